#include "common/page_break.h"

namespace trellis {

bool PageBreakIfNeeded(Printer& printer, int lines, const ReportHeading& heading) {
  if (printer.CurrentY() <= printer.PageHeight() - lines * kReportLineTwips) return false;
  printer.NewPage();
  printer.PrintLine("");
  printer.PrintLine("");
  for (const auto& line : heading) printer.PrintLine(line);
  printer.PrintLine("");
  return true;
}

}  // namespace trellis
