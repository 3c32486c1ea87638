#pragma once
// The single-span results report: the same lines go to the printer and to the plain-text report
// file. Also the SI stress panel, whose values the SI report lists.

#include <string>
#include <vector>

#include "common/outcome.h"
#include "common/printer.h"
#include "common/prompter.h"
#include "common/text_file.h"
#include "single_span/aisc360_check.h"
#include "single_span/analysis.h"
#include "single_span/code_check.h"
#include "single_span/load_combinations.h"
#include "single_span/types.h"

namespace trellis::single_span {

// The "SI Units Stress Output" panel, kPa. A value whose divisor is not positive keeps what the
// panel showed before (0 at first), so the panel is carried from one display to the next.
using SiStresses = SiStressValues;

// The panel after a completed run: the code check's SI stresses from the run's maxima and the
// job's code-check fields.
SiStresses UpdateSiStresses(const SiStresses& previous, const SingleSpanJob& job,
                            const AnalysisResult& result);

// Everything the report prints. `job` and `result` must outlive it.
struct ReportData {
  const SingleSpanJob* job = nullptr;
  const AnalysisResult* result = nullptr;
  double length = 0, unbraced_length = 0, e = 0, inertia = 0;  // as the run read them
  BeamType beam_type = BeamType::kPinnedPinned;
  std::vector<std::string> code_check_lines;  // US units: the code-check results list
  std::vector<std::string> code_check_ratios;  // and the ratios after it (ratio_lines)
  SiStresses si_stresses;                     // SI units: what the stress panel shows
  // The cases and combinations of the run. Their block follows everything else when the job
  // uses a combination set or a case other than D.
  const CombinedRun* combined = nullptr;
  // The AISC 360-16 check of the run (a job whose steel check is AISC 360-16), when it matches the
  // inputs: `code_check_lines` then hold its summary, and the report adds its calculation.
  const Aisc360SpanCheck* aisc360 = nullptr;
};

// The span constants and beam type are read from the job as a run reads them.
ReportData MakeReportData(const SingleSpanJob& job, const AnalysisResult& result,
                          std::vector<std::string> code_check_lines = {},
                          SiStresses si_stresses = {},
                          std::vector<std::string> code_check_ratios = {});

// Writes the report onto the printer from its current position, running the page-break rule
// before each load, the output block, each code-check line and the SI stress block. Stops at the
// first printer error. Does not end the document.
void WriteResultsReport(Printer& printer, const ReportData& data);

// Prints the report and ends the document; a printer error shows its text and ends the output.
// Ok when everything was printed.
Outcome PrintResultsReport(Printer& printer, const ReportData& data, Prompter& prompter);

// The report as the text file holds it, one line per line.
std::string ResultsReportText(const ReportData& data);

// Writes the text report to `path` (created or replaced; a failed write leaves what was there).
Outcome WriteResultsReportFile(const std::string& path, const ReportData& data);

inline constexpr const char* kReportFileFilter = "Text File(*.TXT)|*.TXT| all(*.*)|*.*";
inline constexpr const char* kReportDefaultName = "beamout.txt";

// Asks for the file name (proposing "beamout.txt") and writes the text report; Cancel writes
// nothing (Cancelled), a failure shows its text. Ok when a file was written.
Outcome SaveResultsReport(Prompter& prompter, const ReportData& data);

// The station values as a spreadsheet reads them: a header naming each column's unit
// ("x (ft),shear (lb),moment (ft-lb),deflection (in),rotation (rad)"; m, N, N-m, cm in SI), then
// one line per station, numbers at full precision. With `combined` of a combination set
// (HasSetEnvelope), the envelope's largest and smallest shear, moment and deflection at the
// station follow in six more columns ("largest shear (lb),smallest shear (lb),...").
std::string StationValuesCsv(const AnalysisResult& result, UnitSystem units,
                             const CombinedRun* combined = nullptr);

inline constexpr const char* kValuesFileFilter = "CSV File(*.csv)|*.csv| all(*.*)|*.*";
inline constexpr const char* kValuesDefaultName = "beamvalues.csv";

// "Export values...": asks for the file name and writes StationValuesCsv; Cancel writes nothing
// (Cancelled), a failure shows its text.
Outcome SaveStationValues(Prompter& prompter, const AnalysisResult& result, UnitSystem units,
                          const CombinedRun* combined = nullptr);

// Prints the diagram page and ends the document; a printer error shows its text. With
// `combined` of a combination set the page carries the envelope (PrintDiagramPage).
Outcome PrintDiagrams(Printer& printer, const SingleSpanJob& job, const AnalysisResult& result,
                      Prompter& prompter, const CombinedRun* combined = nullptr);

}  // namespace trellis::single_span
