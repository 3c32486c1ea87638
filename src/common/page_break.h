#pragma once

#include "common/app_state.h"
#include "common/printer.h"

namespace trellis {

inline constexpr int kReportLineTwips = 592;

// Before a block of `lines` lines: when the printer is past the page height less lines x 592
// twips, starts a new page and prints two empty lines, the four heading lines and an empty line.
// Returns true when a new page was started.
bool PageBreakIfNeeded(Printer& printer, int lines, const ReportHeading& heading);

}  // namespace trellis
