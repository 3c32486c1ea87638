#include "common/report_sheet.h"

#include "common/page_break.h"

namespace trellis {

ReportSheet::ReportSheet(Printer& printer, const ReportHeading& heading, SheetKind kind)
    : printer_(printer),
      heading_(heading),
      fonts_(kind != SheetKind::kTextFile),
      breaks_(kind != SheetKind::kTextFile),
      indent_(kind == SheetKind::kPaper ? kPrintZoneTwips : 0) {
  if (fonts_) printer_.SetFont(kReportFont, kReportFontSize, false);
}

bool ReportSheet::ok() const { return !printer_.Error().failed(); }

void ReportSheet::Block(int lines) {
  if (breaks_ && ok()) PageBreakIfNeeded(printer_, lines, heading_);
}

void ReportSheet::Line(const std::string& text, bool bold) {
  if (!ok()) return;
  if (fonts_ && bold) printer_.SetFont(kReportFont, kReportFontSize, true);
  if (indent_ > 0 && !text.empty()) printer_.SetCurrentX(indent_);
  printer_.PrintLine(text);
  if (fonts_ && bold) printer_.SetFont(kReportFont, kReportFontSize, false);
}

Outcome ReportSheet::Result() const {
  Outcome e = printer_.Error();
  if (e.failed()) return Outcome::Failed(e.message());
  return Outcome::Ok();
}

}  // namespace trellis
