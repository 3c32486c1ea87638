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

// kPaper: fonts, lines one print zone in, the page-break rule. kTextFile: none of them.
// kFlushLeft: fonts and the page-break rule on whatever printer it is given (a text file's page
// never fills), lines from the left margin.
enum class SheetKind { kPaper, kTextFile, kFlushLeft };

class ReportSheet {
 public:
  ReportSheet(Printer& printer, const ReportHeading& heading, SheetKind kind);
  // `on_paper` false: a text file.
  ReportSheet(Printer& printer, const ReportHeading& heading, bool on_paper)
      : ReportSheet(printer, heading, on_paper ? SheetKind::kPaper : SheetKind::kTextFile) {}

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
  bool fonts_;
  bool breaks_;
  double indent_;
};

}  // namespace trellis
