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

#include "code_check/code_check.h"
#include "common/app_state.h"
#include "common/outcome.h"
#include "common/printer.h"
#include "common/prompter.h"
#include "common/tool_document.h"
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
  friend bool operator==(const CodeCheckInputs&, const CodeCheckInputs&) = default;
};

// A run is made from the analysis input (L, E, I, ends, loads, accuracy, units); the code check
// and the SI stresses from the run and the CodeCheckInputs. The job's file text is its saved form.
class Document : public ToolDocument<AnalysisInput, CodeCheckInputs> {
 public:
  // `code_check` is the program's one set of allowable-stress tables; `state` the program-wide
  // values (units, the report heading).
  Document(AppState& state, code_check::CodeCheck& code_check);

  SingleSpanModel& model() { return model_; }
  const SingleSpanModel& model() const { return model_; }
  const SingleSpanJob& job() const { return model_.job(); }

  // What a run and a check read from a job, for a job as the window's boxes hold it before it is
  // taken in (with CurrentFor / CheckCurrentFor).
  static AnalysisInput RunInputsOf(const SingleSpanJob& job);
  static CodeCheckInputs CheckInputsOf(const SingleSpanJob& job);

  // RUN. A new run replaces the last one and empties what was derived from it (code-check lines,
  // SI stresses): they described another run.
  Outcome Run(Prompter& prompter);
  // "Run Code Check" (US): the member checked against the run on screen. The computed rT goes
  // into the job as soon as the check has it; a check that stops keeps the lines of the last
  // complete one.
  Outcome RunCodeCheck(Prompter& prompter);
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

  // The last successful run of the job on screen; null after a load or a new job until the next
  // RUN. An edit keeps it (see results_current()).
  const AnalysisResult* results() const { return run_.get(); }
  std::shared_ptr<const AnalysisResult> shared_results() const { return run_; }
  // The cases, combinations and envelopes of the last successful run; null exactly when
  // results() is.
  const CombinedRun* combined() const { return combined_.get(); }
  std::shared_ptr<const CombinedRun> shared_combined() const { return combined_; }
  // The span length the run was made with (ft or m).
  double run_length() const { return run_inputs() ? run_inputs()->length : 0; }
  // The results list of the last complete code check of this run; empty after a new run.
  const std::vector<std::string>& code_check_lines() const { return check_lines_; }
  const std::optional<SingleSpanCheckResult>& last_check() const { return last_check_; }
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
  AnalysisInput CurrentRunInputs() const override { return RunInputsOf(job()); }
  CodeCheckInputs CurrentCheckInputs() const override { return CheckInputsOf(job()); }
  std::string SavedForm() const override;

 private:
  void ForgetDerived();

  AppState& state_;
  code_check::CodeCheck& code_check_;
  SingleSpanModel model_;
  std::shared_ptr<const AnalysisResult> run_;  // set exactly when has_run()
  std::shared_ptr<const CombinedRun> combined_;  // set exactly when run_ is
  std::vector<std::string> check_lines_;
  std::optional<SingleSpanCheckResult> last_check_;
  std::optional<SiStresses> si_;
  std::string last_path_;
};

}  // namespace trellis::single_span
