#pragma once

#include <QWidget>

namespace trellis {

// Places `w` at left = (screen width - window width) / 2, top = (screen height - height) / 2.
void CentreWindow(QWidget& w);

}  // namespace trellis
