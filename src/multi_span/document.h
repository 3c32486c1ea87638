#pragma once
// The continuous-beam tool as one document: the job, the span and load the input window shows,
// the last run and what was derived from it (the deflected shape, the code-check or SI stress
// list). The input and output windows and `trellis-cli multi-span` drive the same methods; a
// method that can refuse shows its message through the Prompter it is given and returns it in
// the Outcome as well (callers must not show it again).
//
// The run's results stay current while the job's run part (RunPart) is what the run read; the
// check stays current while, besides, the check part (CheckPart: the section fields and the
// unbraced lengths) is what it read. Reports, prints and the check itself refuse a stale run.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code_check/code_check.h"
#include "common/app_state.h"
#include "common/outcome.h"
#include "common/printer.h"
#include "common/prompter.h"
#include "common/tool_document.h"
#include "multi_span/aisc360_check.h"
#include "multi_span/combined.h"
#include "multi_span/model.h"
#include "multi_span/output.h"
#include "multi_span/report.h"

namespace trellis::multi_span {

// Asked before the program ends while the job differs from its last save or load.
inline constexpr char kUnsavedJobQuestion[] =
    "The multi-span job has changed since it was last saved. Save it before the program ends?";
inline constexpr char kRunButton[] = "Run";

class Document : public ToolDocument<Model, Model> {
 public:
  // A new job of the program's span count in its units, with the program's report heading. The
  // code-check tables belong to the whole program; every check here starts by resetting them.
  Document(AppState& state, code_check::CodeCheck& check);

  const Model& model() const { return model_; }
  UnitSystem units() const { return model_.unit_system; }
  int current_span() const { return span_; }
  int current_load() const { return load_; }
  const Span& span() const { return model_.span(span_); }
  // Magnitude and position of the current load (0 for an empty slot).
  float load_p() const { return span().load_p[static_cast<std::size_t>(load_)]; }
  float load_x() const { return span().load_x[static_cast<std::size_t>(load_)]; }

  // ---- input window ----
  // "Multi-Span" pressed again: the job takes the program's span count, keeping spans 1 to the
  // smaller count with their loads and giving new spans the opening defaults.
  void TakeSpanCount();
  void PreviousSpan();
  void NextSpan();
  void PreviousLoad();
  void NextLoad();
  // The span boxes as the current span fills them.
  SpanForm Form() const { return FormFromSpan(model_, span_); }
  Outcome UpdateSpan(const SpanForm& form, Prompter& prompter);
  Outcome LoadSame(Prompter& prompter);
  Outcome UpdateLoad(std::string_view x_text, std::string_view p_text, Prompter& prompter);
  void SetLeftSupport(EndSupport support);
  void SetRightSupport(EndSupport support);
  // "Curve Integrations" OK: the box rounded to the nearest integer (lenient reader).
  Outcome SetIntegrationSteps(std::string_view text, Prompter& prompter);
  // The heading panel's OK: the job's heading and the program's.
  void SetHeading(const ReportHeading& heading);
  const ReportHeading& heading() const { return model_.heading; }
  // ---- combinations, patterns, deflection limits and the check choice ----
  // (The loads' cases are set with the loads: SetUniformLoads and UpdateLoad with a case.)
  // The job's combination set (an own list as given: a combination naming a case with no load
  // is kept and skipped at Run with a note). Choosing a set other than none the first time
  // patterns L, as a JSON job without "pattern" does.
  void SetCombinations(CombinationChoice choice);
  const CombinationChoice& combinations() const { return model_.combinations; }
  void SetPatterned(LoadCase c, bool patterned);
  bool patterned(LoadCase c) const { return model_.patterned[CaseIndex(c)]; }
  // The n of L/n for the live and the total load, read strictly: each must be a number above 0,
  // otherwise Failed with the message and nothing changed.
  Outcome SetDeflectionLimits(std::string_view live, std::string_view total, Prompter& prompter);
  const DeflectionLimits& deflection_limits() const { return model_.deflection_limits; }
  // "Perform Code Check"'s rules: the 9th-edition allowable stresses or AISC 360-16.
  // A span left continuously braced (0) for an AISC 360-16 check takes its length again under the
  // 9th-edition check, which has no such bracing.
  void SetSteelCheck(SteelCheck check);
  SteelCheck steel_check() const { return model_.check; }

  // A section handed over by a section tool (on its OK) into the boxes of the current span;
  // the span takes them at Update Span.
  void HandOverSection(const MemberSection& section, SpanForm& form);
  void SelectAxis(bool weak, SpanForm& form);

  // ---- the input window's uniform-load list and the case of the point load entered ----
  // The current span's uniform loads with their cases, in order: the first is the one the text
  // layout stores (uniform_load), the rest follow it. Refused, changing nothing, when one is not
  // a usable number or is 0 (a load of nothing is removed instead).
  std::vector<Span::CaseUniform> UniformLoads() const;
  Outcome SetUniformLoads(const std::vector<Span::CaseUniform>& loads, Prompter& prompter);
  // The case of the current point load.
  LoadCase load_case() const { return span().load_case[static_cast<std::size_t>(load_)]; }
  // "Update Load" with the case chosen for the load: stored with it when the load is stored.
  Outcome UpdateLoad(std::string_view x_text, std::string_view p_text, LoadCase load_case,
                     Prompter& prompter);

  // "Update Load" is allowed while the boxes of the shown span hold a stored, usable span: not
  // after the length box was edited, nor while the I box reads 0, until "Update Span".
  bool update_load_allowed() const { return update_load_allowed_; }
  void LengthEdited() { update_load_allowed_ = false; }

  // "&Files": Save asks for the name; Load replaces the whole job (the program's span count and
  // heading with it) and shows span 1, or changes nothing when the file is refused. A loaded job
  // has no run: nothing of the earlier job's results, shape or check remains.
  Outcome Save(Prompter& prompter);
  Outcome Load(Prompter& prompter);
  // `any_units`: the job keeps the units its file names (the batch tool), instead of refusing a
  // file of the other unit system.
  Outcome LoadFile(const std::string& path, bool any_units = false);

  // ---- run and output window ----
  // Analyses the job, resets the unbraced lengths and forms the span maxima. The deflected shape,
  // the code check and the SI stresses of an earlier run are dropped.
  Outcome Run(Prompter& prompter);
  // A run exists (it may be stale: see results_current()).
  bool has_results() const { return results_.has_value(); }
  const JobResults& results() const { return *results_; }
  // The cases, combinations, envelope and deflection limits of the last run (made with it; with
  // the set none the envelope is the loads as entered); null before a run or after a load.
  const CombinedRun* combined() const { return combined_ ? &*combined_ : nullptr; }
  // The diagrams a chooser offers (empty without a run) and one of them at the run's stations.
  std::vector<DiagramChoice> DiagramChoices() const;
  StationDiagrams Diagrams(const DiagramChoice& choice) const;
  // The combination and pattern that give the envelope's value at station k ("" without a run).
  std::string GoverningAt(Effect effect, bool largest, int k) const;
  // Forms the 50-point deflected shape of the last run once; `progress` is told 1..50.
  void ComputeDeflectedShape(const std::function<void(int)>& progress = {});
  bool shape_computed() const { return shape_computed_; }

  int unbraced_span() const { return unbraced_span_; }
  void PreviousUnbracedSpan();
  void NextUnbracedSpan();
  std::string UnbracedLengthText() const;
  Outcome EnterUnbracedLength(std::string_view text, Prompter& prompter);

  // "Perform Code Check" (US) and "Show (SI) Stresses" (SI), on the last run while it is current.
  Outcome PerformCodeCheck(Prompter& prompter);
  Outcome ShowSiStresses(Prompter& prompter);
  // Where the AISC 360-16 property table (AISC360.CSV) is looked for, in order (by default
  // aisc360::ProgramTableCandidates()); it is read at the first AISC 360-16 check.
  void SetAisc360TablePlaces(std::vector<std::string> candidates);
  // The last AISC 360-16 check of this run (its list is stress_lines()); null otherwise.
  const Aisc360Output* aisc360() const { return aisc360_ ? &*aisc360_ : nullptr; }
  // The list of the last check of this run (empty before one ran, after a new Run or a load); it
  // may be stale: see check_current().
  const std::optional<StressOutput>& stresses() const { return stresses_; }
  const std::vector<std::string>& stress_lines() const;
  // The command that makes the check again: "Perform Code Check" or "Show (SI) Stresses".
  std::string CheckCommand() const;
  std::string CheckStaleNote() const { return InputsChangedNoteFor(CheckCommand()); }

  // Printing and the report file take a current run, and a current check when one was made:
  // otherwise the refusal is shown through `prompter` and returned.
  Outcome RequireReport(Prompter& prompter) const;
  // Reports of the last run: on paper (the caller's printer) or as a text file. `end_document`
  // false leaves the printer's document open for more pages. Each fails, without a word, when
  // RequireReport would refuse.
  Outcome PrintReport(Printer& printer, bool end_document = true) const;
  Outcome SaveReport(Prompter& prompter) const;
  Outcome SaveReportFile(const std::string& path) const;
  // Empty unless RequireReport would allow the report.
  std::vector<std::string> ReportLines() const;
  // The diagram sheet (a current run); its deflection part only once the shape has been computed.
  Outcome PrintDiagrams(Printer& printer, bool end_document = true) const;

 protected:
  Model CurrentRunInputs() const override { return RunPart(model_); }
  Model CurrentCheckInputs() const override { return CheckPart(model_); }
  std::string RunButton() const override { return kRunButton; }
  std::string NoRunMessage() const override;
  std::string SavedForm() const override;

 private:
  // Shows a refusal (a Failed outcome) through `prompter` and returns it.
  static Outcome ShowRefusal(Prompter& prompter, Outcome refused);
  Outcome ShowSiOrCheck(Prompter& prompter);
  Outcome CheckToAisc360(Prompter& prompter);
  // Why the run's results cannot go out now (none, or stale); Ok when they can.
  Outcome RunRefusal() const;
  // The same for the report, which also carries the check.
  Outcome ReportRefusal() const;
  void ShowSpan();
  ReportResults ReportData() const;

  AppState& state_;
  code_check::CodeCheck& check_;
  Model model_;
  int span_ = 1;
  int load_ = 1;
  bool update_load_allowed_ = true;

  std::optional<JobResults> results_;
  std::optional<CombinedRun> combined_;
  bool shape_computed_ = false;
  int unbraced_span_ = 1;
  std::optional<StressOutput> stresses_;
  std::optional<Aisc360Output> aisc360_;
  std::vector<std::string> table_places_;
  std::shared_ptr<const aisc360::SectionTable> table_;
  std::string last_path_;  // the job file last saved or loaded, proposed by the next Save
};

}  // namespace trellis::multi_span
