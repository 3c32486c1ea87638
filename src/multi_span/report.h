#pragma once
// The results report of the continuous beam: the input, the end moments of every span, the
// support reactions and the stress lines; then each span's extremes, the true largest deflection
// and the code check's ratios. Written once against the Printer; on paper it is
// indented, titled in bold and paged with the shared page-break routine, in a text file it is
// the bare lines.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/printer.h"
#include "common/prompter.h"
#include "common/report_sheet.h"
#include "common/text_file.h"
#include "multi_span/analysis.h"
#include "multi_span/combined.h"
#include "multi_span/model.h"
#include "multi_span/output.h"

namespace trellis::multi_span {

inline constexpr const char* kReportDefaultName = "beamout.txt";
inline constexpr const char* kReportFilter = "Text File(*.TXT)|*.TXT| all(*.*)|*.*";

// What the report needs of an analysis, in the job's working units.
struct ReportResults {
  std::vector<std::array<double, 2>> end_moments;  // per span from 1: {left, right}
  std::vector<double> reactions;                   // supports 1..N+1
  // The code-check list (US) or the SI stress list, as last produced; empty before either ran.
  std::vector<std::string> stress_lines;

  // Listed after all of the above, so that those lines read the same with or without them.
  // Each span's true extremes of moment and shear (per span from 1); none when empty.
  std::vector<DiagramExtremes> span_extremes;
  // The beam's true largest deflection; not listed when unset.
  std::optional<LargestDeflection> largest_deflection;
  // The US code check per span from 1 (actual and allowable stresses and their rules), for the
  // ratios actual/allowable; empty when no code check ran (and always in SI).
  std::vector<SpanStresses> code_check;
  // The run's cases and combinations (not owned; the run outlives the report). With a set other
  // than none: each combination's results, the governing ones, the envelope's span extremes;
  // for every job the deflection limits and the run's notes. Nothing listed when null.
  const CombinedRun* combined = nullptr;
  // The AISC 360-16 check written out as a calculation, listed last; empty without one.
  std::vector<std::string> calculation;
};

// The end moments and reactions of an analysis with the stress lines to list under them.
ReportResults ReportResultsFrom(const AnalysisResults& analysis,
                                std::vector<std::string> stress_lines);

// All of a job's report: the above plus the span extremes, the true largest deflection and,
// when `stresses` holds a finished US code check, its ratios.
ReportResults ReportResultsFrom(const JobResults& job, const StressOutput* stresses,
                                UnitSystem units);

// The deflection limits of a run as the report lists them, under kDeflectionLimitsHeading: per
// span its title and the live- and total-load lines (the allowed deflection, the largest with
// where it is and what gives it, the ratio and pass or fail).
inline constexpr char kDeflectionLimitsHeading[] =
    "DEFLECTION LIMITS (live: L, Lr, S, R; total: D + L + the largest of Lr, S, R)";
std::vector<std::array<std::string, 3>> DeflectionLimitLines(const Model& model,
                                                             const CombinedRun& run);
// Whether the report lists the run's cases, combinations and deflection limits: a job of dead
// loads alone without a set, at the default limits, reads as it always has.
bool ReportsCombined(const Model& model, const CombinedRun& run);

// Prints the report. `on_paper` selects the paper layout (font, bold titles, indent, page breaks
// carrying the job's heading). Stops at the printer's first failure and returns it.
// `end_document` false leaves the document open for more pages (the diagram sheet after it).
Outcome PrintReport(Printer& printer, const Model& model, const ReportResults& results,
                    bool on_paper, bool end_document = true);

// The report as the text file holds it, one line per entry.
std::vector<std::string> ReportLines(const Model& model, const ReportResults& results);

// Writes the text report beside `path` and renames it over `path`.
Outcome WriteReportFile(const std::string& path, const Model& model, const ReportResults& results);

// The report menu's text-file entry: asks for the name ("beamout.txt" offered) and writes the
// file; a failure is shown as a message. Cancelled when no name was given.
Outcome SaveReportCommand(const Model& model, const ReportResults& results, Prompter& prompter);

}  // namespace trellis::multi_span
