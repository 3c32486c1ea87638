#pragma once
// One sheet for every text report, on paper or as a text file: lines, bold titles, the page-break
// rule before a block, and a sticky error. Once the printer reports a failure nothing more is
// printed, so a report stops at its first fault instead of writing half a page after it.

#include <string>

#include "common/app_state.h"
#include "common/outcome.h"
#include "common/printer.h"

namespace trellis {

inline constexpr const char* kReportFont = "Times New Roman";
inline constexpr double kReportFontSize = 10;
// Non-empty lines on paper start one print zone in.
inline constexpr double kPrintZoneTwips = 1440;

class ReportSheet {
 public:
  // `on_paper` false: a text file; no fonts, no indent, no page breaks.
  ReportSheet(Printer& printer, const ReportHeading& heading, bool on_paper);

  bool ok() const;
  // Before a block of `lines` lines: the page-break rule (on paper only).
  void Block(int lines);
  void Line(const std::string& text, bool bold = false);
  // The printer's state after the last line: Ok, or Failed with its text.
  Outcome Result() const;
  Printer& printer() { return printer_; }

 private:
  Printer& printer_;
  const ReportHeading& heading_;
  bool on_paper_;
};

}  // namespace trellis
