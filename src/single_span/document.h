#pragma once
// The single-span tool as a document: the job being edited, the last successful run with what it
// was made from, and what was derived from that run (the code-check lines and the SI stresses).
// The window binds its widgets to it and the batch tool drives it, so each command flow exists
// once.
//
// Every command takes the Prompter that speaks for its caller and shows through it what the user
// must read, in the order it arises; the Outcome it returns says how the command went, a Failed
// one carrying the refusal text that was shown.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "code_check/code_check.h"
#include "common/app_state.h"
#include "common/outcome.h"
#include "common/printer.h"
#include "common/prompter.h"
#include "single_span/analysis.h"
#include "single_span/code_check.h"
#include "single_span/model.h"
#include "single_span/report.h"

namespace trellis::single_span {

inline constexpr char kNoResultsMessage[] =
    "There are no results for the job on screen yet. Press RUN first.";
// The note beside results that no longer match the inputs, and the refusal to print them.
inline constexpr char kUnsavedJobQuestion[] =
    "The single-span job has changed since it was last saved. Save it before the program ends?";
inline constexpr char kInputsChangedNote[] = "Inputs changed \u2014 press RUN";

class Document {
 public:
  // `code_check` is the program's one set of allowable-stress tables; `state` the program-wide
  // values (units, the member section handed over by the section tools, the report heading).
  Document(AppState& state, code_check::CodeCheck& code_check);

  SingleSpanModel& model() { return model_; }
  const SingleSpanModel& model() const { return model_; }
  const SingleSpanJob& job() const { return model_.job(); }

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
  // Replaces the job (a load or a new job): the run and what was derived from it end.
  void ReplaceJob(SingleSpanJob job);
  // True when the job differs from what was last saved or loaded (or from the opening job).
  bool modified() const { return ModifiedFor(job()); }
  bool ModifiedFor(const SingleSpanJob& job) const;
  // The file last saved or loaded, which Save proposes.
  const std::string& last_path() const { return last_path_; }
  // The window became active: the section and heading the other tools left in AppState.
  bool Activate() { return model_.Activate(state_.member_section, state_.report_heading); }
  // The "Report Heading" panel's OK: the job's heading and the program's.
  void SetReportHeading(const ReportHeading& heading);

  // The last successful run of the job on screen; null after a load or a new job until the next
  // RUN. An edit keeps it (see results_current()).
  const AnalysisResult* results() const { return run_.get(); }
  std::shared_ptr<const AnalysisResult> shared_results() const { return run_; }
  // The span length the run was made with (ft or m).
  double run_length() const { return run_input_.length; }
  // False once an input of the analysis (L, E, I, ends, loads, accuracy, units) differs from
  // what the run was made with.
  bool results_current() const { return ResultsCurrentFor(job()); }
  // The same for a job as the window's boxes hold it before it is taken into the document.
  bool ResultsCurrentFor(const SingleSpanJob& job) const;
  // The results list of the last complete code check of this run; empty after a new run.
  const std::vector<std::string>& code_check_lines() const { return check_lines_; }
  const std::optional<SingleSpanCheckResult>& last_check() const { return last_check_; }
  // The SI stresses of this run, once computed.
  const std::optional<SiStresses>& si_stresses() const { return si_; }
  // False once a code-check input (section properties, Fy, K, Lb, member type ...) or the run
  // differs from what the code-check lines or SI stresses were made with.
  bool code_check_current() const { return CodeCheckCurrentFor(job()); }
  bool CodeCheckCurrentFor(const SingleSpanJob& job) const;

  // The report of the run on screen with what was derived from it while that still matches the
  // inputs (otherwise the code-check and SI blocks are empty); nothing without a run.
  std::optional<ReportData> report_data() const;
  // Printing and the report file need a run that matches the inputs; without one they refuse
  // with kNoResultsMessage, after an edit with kInputsChangedNote.
  Outcome PrintReport(Printer& printer, Prompter& prompter) const;
  Outcome PrintDiagrams(Printer& printer, Prompter& prompter) const;
  Outcome SaveReport(Prompter& prompter) const;
  // The refusal, shown and returned, when there is no current run to print.
  Outcome RequireRun(Prompter& prompter) const;

 private:
  // What the code check reads from the job besides the run.
  struct CheckInputs {
    std::array<std::string, kCodeCheckFieldCount> fields;
    std::string unbraced, length, e, inertia;
    MemberType member_type;
    std::int16_t compact_choice = 1, axis = 0;
    friend bool operator==(const CheckInputs&, const CheckInputs&) = default;
  };
  static CheckInputs CheckInputsOf(const SingleSpanJob& job);
  void ForgetDerived();

  AppState& state_;
  code_check::CodeCheck& code_check_;
  SingleSpanModel model_;
  std::shared_ptr<const AnalysisResult> run_;
  AnalysisInput run_input_;
  std::vector<std::string> check_lines_;
  std::optional<SingleSpanCheckResult> last_check_;
  std::optional<SiStresses> si_;
  std::optional<CheckInputs> derived_from_;  // inputs of the lines / stresses shown
  std::string last_path_;
  std::string saved_text_;  // the job's file text when it was last saved or loaded
};

}  // namespace trellis::single_span
