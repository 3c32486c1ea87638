#pragma once
// Captions carry their mnemonic as an '&' before the key letter; tests compare what is read.

#include <QString>

namespace trellis {

inline QString Plain(QString caption) { return caption.remove('&'); }

}  // namespace trellis
