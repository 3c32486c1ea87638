#pragma once
// The single-span tool as a document: the job being edited, the last successful run (its inputs
// kept by ToolDocument), and what was derived from that run (the code-check lines and the SI
// stresses).
// The window binds its widgets to it and the batch tool drives it, so each command flow exists
// once.
//
// Every command takes the Prompter that speaks for its caller and shows through it what the user
// must read, in the order it arises; the Outcome it returns says how the command went, a Failed
// one carrying the refusal text that was shown.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aisc360/section.h"
#include "code_check/code_check.h"
#include "common/app_state.h"
#include "common/outcome.h"
#include "common/printer.h"
#include "common/prompter.h"
#include "common/steel_check.h"
#include "common/tool_document.h"
#include "single_span/aisc360_check.h"
#include "single_span/analysis.h"
#include "single_span/code_check.h"
#include "single_span/load_combinations.h"
#include "single_span/model.h"
#include "single_span/report.h"

namespace trellis::single_span {

inline constexpr char kUnsavedJobQuestion[] =
    "The single-span job has changed since it was last saved. Save it before the program ends?";

// What the code check and the SI stresses read from the job besides the run: an edit of one of
// these makes only what was derived from the run out of date.
struct CodeCheckInputs {
  std::array<std::string, kCodeCheckFieldCount> fields;
  std::string unbraced, length, e, inertia;
  MemberType member_type;
  std::int16_t compact_choice = 1, axis = 0;
  SteelCheck steel_check = SteelCheck::kAsd9th;
  std::string section_name;  // the AISC 360-16 check finds the member by it
  friend bool operator==(const CodeCheckInputs&, const CodeCheckInputs&) = default;
};

// What a run reads from a job: the analysis input and what forms the cases into combinations.
struct RunInputs {
  AnalysisInput analysis;
  CombinationChoice combinations;
  DeflectionLimits deflection_limits;
  friend bool operator==(const RunInputs&, const RunInputs&) = default;
};

// A run is made from the analysis input (L, E, I, ends, loads with their cases, accuracy, units),
// the combinations and the deflection limits; the code check and the SI stresses from the run and
// the CodeCheckInputs. The job's file text is its saved form.
class Document : public ToolDocument<RunInputs, CodeCheckInputs> {
 public:
  // `code_check` is the program's one set of allowable-stress tables; `state` the program-wide
  // values (units, the report heading).
  Document(AppState& state, code_check::CodeCheck& code_check);

  SingleSpanModel& model() { return model_; }
  const SingleSpanModel& model() const { return model_; }
  const SingleSpanJob& job() const { return model_.job(); }

  // What a run and a check read from a job, for a job as the window's boxes hold it before it is
  // taken in (with CurrentFor / CheckCurrentFor).
  static RunInputs RunInputsOf(const SingleSpanJob& job);
  static CodeCheckInputs CheckInputsOf(const SingleSpanJob& job);

  // RUN. A new run replaces the last one and empties what was derived from it (code-check lines,
  // SI stresses): they described another run.
  Outcome Run(Prompter& prompter);
  // "Run Code Check": the member checked against the run on screen by the job's steel check.
  // AISC ASD 9th ed. (US jobs): with the combination set "none" the loads as entered; with the
  // allowable-stress set or the job's own list every combination, the governing one named after
  // the lines; the strength set is refused (kStrengthSetRefusal). The computed rT goes into the
  // job as soon as the check has it. AISC 360-16 (either unit system): see aisc360_check(). A
  // check that stops keeps the lines of the last complete one.
  Outcome RunCodeCheck(Prompter& prompter);
  // "Run Code Check" can be asked for this job: a US job, or any job with an AISC 360-16 check.
  static bool CodeCheckAvailable(const SingleSpanJob& job);
  // "Max Stress (SI units)": the SI stresses of the run on screen. A stress whose divisor is not
  // positive keeps the value last computed for this run (0 when there is none).
  Outcome ComputeSiStresses(Prompter& prompter);

  // "Save" / "Load" with their file dialogs. Cancel gives Cancelled and changes nothing.
  Outcome SaveJob(Prompter& prompter);
  Outcome LoadJob(Prompter& prompter);
  // Loads `path` without a dialog; with `running_units` unset the job keeps the units its file
  // names (the batch tool). A refusal changes nothing and is returned, not shown.
  Outcome LoadJobFile(const std::string& path, std::optional<UnitSystem> running_units);
  // Replaces the job (a load or a new job): the run and what was derived from it end, and the job
  // counts as saved.
  void ReplaceJob(SingleSpanJob job);
  // modified() for a job as the window's boxes hold it.
  bool ModifiedFor(const SingleSpanJob& job) const;
  // The file last saved or loaded, which Save proposes.
  const std::string& last_path() const { return last_path_; }
  // The window became active: the report heading the other tools left in AppState, when it
  // changed. True when the job took it.
  bool Activate() { return model_.TakeHeading(state_.report_heading); }
  // The "Report Heading" panel's OK: the job's heading and the program's.
  void SetReportHeading(const ReportHeading& heading);
  // The job's steel check (the window's check choice). The last check no longer matches it
  // (check_current()) until "Run Code Check" runs again.
  void SetSteelCheck(SteelCheck check) { model_.mutable_job().steel_check = check; }
  // The AISC Shapes Database table the AISC 360-16 check reads. Without one, the first such check
  // reads AISC360.CSV from the working folder, then from ../share/trellis beside the program, and
  // keeps it; a table that cannot be found refuses the check with where it was looked for.
  void UseSectionTable(std::shared_ptr<const aisc360::SectionTable> table) {
    section_table_ = std::move(table);
  }

  // The last successful run of the job on screen; null after a load or a new job until the next
  // RUN. An edit keeps it (see results_current()).
  const AnalysisResult* results() const { return run_.get(); }
  std::shared_ptr<const AnalysisResult> shared_results() const { return run_; }
  // The cases, combinations and envelopes of the last successful run; null exactly when
  // results() is.
  const CombinedRun* combined() const { return combined_.get(); }
  std::shared_ptr<const CombinedRun> shared_combined() const { return combined_; }
  // The span length the run was made with (ft or m).
  double run_length() const { return run_inputs() ? run_inputs()->analysis.length : 0; }
  // The results list of the last complete code check of this run (either check: for AISC 360-16
  // its summary, Aisc360SummaryLines); empty after a new run.
  const std::vector<std::string>& code_check_lines() const { return check_lines_; }
  // The last complete 9th-edition check of this run; reset by a new run and by an AISC 360-16
  // check.
  const std::optional<SingleSpanCheckResult>& last_check() const { return last_check_; }
  // The last complete AISC 360-16 check of this run, per combination and segment; reset by a new
  // run and by a 9th-edition check.
  const std::optional<Aisc360SpanCheck>& aisc360_check() const { return aisc360_; }
  // The SI stresses of this run, once computed.
  const std::optional<SiStresses>& si_stresses() const { return si_; }

  // The report of the run on screen with what was derived from it while that still matches the
  // inputs (otherwise the code-check and SI blocks are empty); nothing without a run.
  std::optional<ReportData> report_data() const;
  // Printing and the report file need a run that matches the inputs (RequireCurrent).
  Outcome PrintReport(Printer& printer, Prompter& prompter) const;
  Outcome PrintDiagrams(Printer& printer, Prompter& prompter) const;
  Outcome SaveReport(Prompter& prompter) const;
  // "Export values...": the station values of the run as a CSV file, refused like a print.
  Outcome ExportValues(Prompter& prompter) const;

 protected:
  RunInputs CurrentRunInputs() const override { return RunInputsOf(job()); }
  CodeCheckInputs CurrentCheckInputs() const override { return CheckInputsOf(job()); }
  std::string SavedForm() const override;

 private:
  void ForgetDerived();
  Outcome RunAsd9thCheck(Prompter& prompter);
  Outcome RunAisc360Check(Prompter& prompter);

  AppState& state_;
  code_check::CodeCheck& code_check_;
  SingleSpanModel model_;
  std::shared_ptr<const AnalysisResult> run_;  // set exactly when has_run()
  std::shared_ptr<const CombinedRun> combined_;  // set exactly when run_ is
  std::vector<std::string> check_lines_;
  std::optional<SingleSpanCheckResult> last_check_;
  std::optional<Aisc360SpanCheck> aisc360_;
  std::shared_ptr<const aisc360::SectionTable> section_table_;
  std::optional<SiStresses> si_;
  std::string last_path_;
};

}  // namespace trellis::single_span
