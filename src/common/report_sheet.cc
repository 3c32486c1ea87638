#include "common/report_sheet.h"

#include "common/page_break.h"

namespace trellis {

ReportSheet::ReportSheet(Printer& printer, const ReportHeading& heading, bool on_paper)
    : printer_(printer), heading_(heading), on_paper_(on_paper) {
  if (on_paper_) printer_.SetFont(kReportFont, kReportFontSize, false);
}

bool ReportSheet::ok() const { return !printer_.Error().failed; }

void ReportSheet::Block(int lines) {
  if (on_paper_ && ok()) PageBreakIfNeeded(printer_, lines, heading_);
}

void ReportSheet::Line(const std::string& text, bool bold) {
  if (!ok()) return;
  if (on_paper_) {
    if (bold) printer_.SetFont(kReportFont, kReportFontSize, true);
    if (!text.empty()) printer_.SetCurrentX(kPrintZoneTwips);
  }
  printer_.PrintLine(text);
  if (on_paper_ && bold) printer_.SetFont(kReportFont, kReportFontSize, false);
}

Outcome ReportSheet::Result() const {
  PrintError e = printer_.Error();
  if (e.failed) return Outcome::Failed(e.text);
  return Outcome::Ok();
}

}  // namespace trellis
