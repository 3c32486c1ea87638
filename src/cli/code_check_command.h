#pragma once
// The code check as an add-on of the `single-span` command (--code-check).

#include <memory>

#include "cli/single_span_command.h"

namespace trellis::cli {

std::unique_ptr<SingleSpanAddOn> MakeSingleSpanCodeCheckAddOn();

}  // namespace trellis::cli
