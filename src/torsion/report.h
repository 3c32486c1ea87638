#pragma once
// The torsion report: the section, its inputs and the results of one run, through the Printer
// seam (paper, PDF, or text for the batch tool).

#include <string>
#include <vector>

#include "common/outcome.h"
#include "common/printer.h"
#include "torsion/torsion.h"

namespace trellis::torsion {

struct ReportLine {
  std::string text;
  bool bold = false;
};

// A successful run and what it was made from.
struct ReportData {
  SectionKind kind = SectionKind::kNone;
  UnitSystem units = UnitSystem::kUs;
  Values entered;
  Calculation result;
};

// Every line of the report, from the three empty lines at the top to the results.
std::vector<ReportLine> ReportLines(const ReportData& data);

// Writes the report and ends the document: on paper in Times New Roman 10 with the results in
// bold, or as a text file. Stops at the first printer error and hands back its text.
Outcome WriteReport(Printer& printer, const ReportData& data, bool on_paper);

// The report as plain text, one line per line.
std::string ReportText(const ReportData& data);

}  // namespace trellis::torsion
