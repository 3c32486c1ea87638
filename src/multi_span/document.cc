#include "multi_span/document.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>
#include <tuple>
#include <utility>

#include "common/numbers.h"
#include "multi_span/diagrams.h"
#include "multi_span/input_file.h"
#include "multi_span/json_job_file.h"

namespace trellis::multi_span {

namespace {

const std::vector<std::string> kNoLines;

}  // namespace

Document::Document(AppState& state, code_check::CodeCheck& check)
    : state_(state), check_(check), model_(NewModel(state.unit_system, state.span_count)) {
  model_.heading = state.report_heading;
  ShowSpan();
  MarkSaved();
}

Outcome Document::ShowRefusal(Prompter& prompter, Outcome refused) {
  if (refused.failed()) prompter.Message(refused.message());
  return refused;
}

std::string Document::NoRunMessage() const {
  return std::string("There are no results for the job on screen yet. Press ") + kRunButton +
         " first.";
}

std::string Document::SavedForm() const {
  // A job the text layout cannot hold is compared in its JSON form, cases and all.
  return NeedsJsonLayout(model_) ? WriteJsonJob(model_) : JobFileText(model_);
}

void Document::ShowSpan() {
  span_ = std::clamp(span_, 1, std::max<int>(model_.span_count, 1));
  update_load_allowed_ = span().inertia != 0;
}

void Document::TakeSpanCount() {
  const int count = state_.span_count;
  const int old = model_.span_count;
  if (count == old) return;
  const Model fresh = NewModel(model_.unit_system, static_cast<std::int16_t>(count));
  for (int i = old + 1; i <= count; ++i) model_.span(i) = fresh.span(i);
  model_.span_count = static_cast<std::int16_t>(count);
  span_ = 1;
  load_ = 1;
  ShowSpan();
}

void Document::PreviousSpan() {
  const int to = multi_span::PreviousSpan(model_, span_);
  if (to != span_) load_ = 1;
  span_ = to;
  ShowSpan();
}

void Document::NextSpan() {
  const int to = multi_span::NextSpan(model_, span_);
  if (to != span_) load_ = 1;
  span_ = to;
  ShowSpan();
}

void Document::PreviousLoad() { load_ = multi_span::PreviousLoad(model_.span(span_), load_); }

void Document::NextLoad() { load_ = multi_span::NextLoad(model_.span(span_), load_); }

Outcome Document::UpdateSpan(const SpanForm& form, Prompter& prompter) {
  // What was read stays stored, even when refused.
  const Outcome updated = multi_span::UpdateSpan(model_, span_, form);
  if (updated.failed()) {
    update_load_allowed_ = false;
    return ShowRefusal(prompter, updated);
  }
  update_load_allowed_ = true;
  return {};
}

Outcome Document::LoadSame(Prompter& prompter) {
  if (const Outcome copied = multi_span::LoadSame(model_, span_); copied.failed()) {
    return ShowRefusal(prompter, copied);
  }
  ShowSpan();
  return {};
}

Outcome Document::UpdateLoad(std::string_view x_text, std::string_view p_text, Prompter& prompter) {
  const double x = ParseLenient(x_text);
  const double p = ParseLenient(p_text);
  return ShowRefusal(prompter, multi_span::UpdateLoad(model_, span_, load_, x, p));
}

// ---- the input window's uniform-load list and the case of the point load entered ----

std::vector<Span::CaseUniform> Document::UniformLoads() const {
  std::vector<Span::CaseUniform> loads;
  const Span& s = span();
  if (s.uniform_load != 0 || !s.more_uniform.empty()) loads.push_back({s.uniform_load, s.uniform_case});
  loads.insert(loads.end(), s.more_uniform.begin(), s.more_uniform.end());
  return loads;
}

Outcome Document::SetUniformLoads(const std::vector<Span::CaseUniform>& loads, Prompter& prompter) {
  for (const Span::CaseUniform& u : loads) {
    if (!std::isfinite(u.w)) {
      return ShowRefusal(prompter, Outcome::Failed("The uniform load is not a usable number."));
    }
    if (u.w == 0) {
      return ShowRefusal(prompter,
                         Outcome::Failed("A uniform load of 0 carries nothing; remove it instead."));
    }
  }
  Span& s = model_.span(span_);
  s.uniform_load = loads.empty() ? 0.0f : loads.front().w;
  s.uniform_case = loads.empty() ? LoadCase::kD : loads.front().load_case;
  s.more_uniform.assign(loads.empty() ? loads.end() : loads.begin() + 1, loads.end());
  return {};
}

Outcome Document::UpdateLoad(std::string_view x_text, std::string_view p_text, LoadCase load_case,
                             Prompter& prompter) {
  // The case travels with the load through the list's compaction; a refused load keeps the old.
  auto& cases = model_.span(span_).load_case;
  const std::size_t n = static_cast<std::size_t>(std::clamp(load_, 0, kMaxPointLoads));
  const LoadCase before = cases[n];
  cases[n] = load_case;
  Outcome updated = UpdateLoad(x_text, p_text, prompter);
  if (!updated.ok()) cases[n] = before;
  return updated;
}

void Document::SetLeftSupport(EndSupport support) { model_.left_end_support = support; }

void Document::SetRightSupport(EndSupport support) { model_.right_end_support = support; }

Outcome Document::SetIntegrationSteps(std::string_view text, Prompter& prompter) {
  return ShowRefusal(prompter, multi_span::SetIntegrationSteps(model_, ParseLenient(text)));
}

void Document::SetHeading(const ReportHeading& heading) {
  model_.heading = heading;
  state_.report_heading = heading;
}

void Document::HandOverSection(const MemberSection& section, SpanForm& form) {
  multi_span::HandOverSection(model_, span_, section, form);
  update_load_allowed_ = true;
}

void Document::SelectAxis(bool weak, SpanForm& form) {
  multi_span::SelectAxis(model_, span_, weak, form);
}

Outcome Document::Save(Prompter& prompter) {
  const Outcome saved = SaveJobCommand(model_, prompter, &last_path_);
  if (saved.ok()) MarkSaved();
  return saved;
}

Outcome Document::Load(Prompter& prompter) {
  return LoadJobCommand(prompter, [this](const std::string& path) {
    Outcome loaded = LoadFile(path);
    if (loaded.ok()) last_path_ = path;
    return loaded;
  });
}

Outcome Document::LoadFile(const std::string& path, bool any_units) {
  if (any_units) {
    JobFileLoad load = ReadJobFile(path, std::nullopt, model_.integration_steps);
    if (!load.outcome.ok()) return load.outcome;
    model_ = std::move(*load.model);
    state_.unit_system = model_.unit_system;
  } else if (Outcome loaded = LoadJobFile(path, model_); !loaded.ok()) {
    return loaded;
  }
  state_.span_count = model_.span_count;
  state_.report_heading = model_.heading;
  span_ = 1;
  load_ = 1;
  ShowSpan();
  // Everything derived from a run belongs to that run and that job.
  ForgetRun();
  results_.reset();
  combined_.reset();
  shape_computed_ = false;
  unbraced_span_ = 1;
  stresses_.reset();
  aisc360_.reset();
  MarkSaved();
  return {};
}

Outcome Document::Run(Prompter& prompter) {
  JobRun run;
  {
    BusyScope busy(prompter);
    run = AnalyseJob(model_);
  }
  if (!run.outcome.ok()) return ShowRefusal(prompter, run.outcome);
  results_ = std::move(run.results);
  {
    BusyScope busy(prompter);
    combined_ = RunCombined(model_);
  }
  RecordRun(RunPart(model_));
  shape_computed_ = false;
  unbraced_span_ = 1;
  stresses_.reset();
  aisc360_.reset();
  return {};
}

std::vector<DiagramChoice> Document::DiagramChoices() const {
  if (!combined_) return {};
  return multi_span::DiagramChoices(*combined_);
}

StationDiagrams Document::Diagrams(const DiagramChoice& choice) const {
  if (!combined_) return {};
  return DiagramsOf(*combined_, choice);
}

std::string Document::GoverningAt(Effect effect, bool largest, int k) const {
  if (!combined_) return {};
  return multi_span::GoverningAt(*combined_, effect, largest, k);
}

void Document::SetCombinations(CombinationChoice choice) {
  if (model_.combinations.set == CombinationSet::kNone && choice.set != CombinationSet::kNone) {
    bool any = false;
    for (bool p : model_.patterned) any = any || p;
    if (!any) model_.patterned[CaseIndex(LoadCase::kL)] = true;
  }
  if (choice.set != CombinationSet::kOwn) choice.own.clear();
  model_.combinations = std::move(choice);
}

void Document::SetPatterned(LoadCase c, bool patterned) {
  model_.patterned[CaseIndex(c)] = patterned;
}

Outcome Document::SetDeflectionLimits(std::string_view live, std::string_view total,
                                      Prompter& prompter) {
  DeflectionLimits limits;
  for (auto [text, target, what] : {std::tuple{live, &limits.live, "live-load"},
                                    std::tuple{total, &limits.total, "total-load"}}) {
    const std::optional<double> n = ParseStrict(text);
    if (!n || !std::isfinite(*n) || *n <= 0) {
      return Refuse(prompter, std::string("The ") + what +
                                  " deflection limit L/n needs a number n greater than 0.");
    }
    *target = *n;
  }
  model_.deflection_limits = limits;
  return {};
}

void Document::ComputeDeflectedShape(const std::function<void(int)>& progress) {
  if (!results_ || shape_computed_) return;
  results_->shape = multi_span::ComputeDeflectedShape(*results_->analysis, progress);
  shape_computed_ = true;
}

void Document::PreviousUnbracedSpan() { unbraced_span_ = std::max(1, unbraced_span_ - 1); }

void Document::NextUnbracedSpan() {
  unbraced_span_ = std::clamp<int>(unbraced_span_ + 1, 1, model_.span_count);
}

std::string Document::UnbracedLengthText() const {
  if (unbraced_span_ > model_.span_count) return {};
  return multi_span::UnbracedLengthText(model_, unbraced_span_);
}

Outcome Document::EnterUnbracedLength(std::string_view text, Prompter& prompter) {
  if (!results_) return Outcome::Cancelled();
  return ShowRefusal(prompter, SetUnbracedLength(model_, unbraced_span_, text));
}

void Document::SetSteelCheck(SteelCheck check) {
  model_.check = check;
  if (IsAisc360(check)) return;
  for (int i = 1; i <= model_.span_count; ++i) {
    Span& s = model_.span(i);
    if (s.unbraced_length <= 0) s.unbraced_length = s.length;
  }
}

std::string Document::CheckCommand() const {
  if (IsAisc360(model_.check)) return "Perform Code Check";
  return model_.unit_system == UnitSystem::kSi ? "Show (SI) Stresses" : "Perform Code Check";
}

void Document::SetAisc360TablePlaces(std::vector<std::string> candidates) {
  table_places_ = std::move(candidates);
  table_.reset();
}

Outcome Document::CheckToAisc360(Prompter& prompter) {
  std::string refusal;
  if (!table_) {
    std::vector<std::string> places = table_places_;
    if (places.empty()) places = aisc360::ProgramTableCandidates();
    aisc360::TableRead read = aisc360::FindSectionTable(places);
    if (read.outcome.ok()) {
      table_ = std::make_shared<const aisc360::SectionTable>(std::move(read.table));
    } else {
      refusal = read.outcome.message();
    }
  }
  Aisc360Output out;
  {
    BusyScope busy(prompter);
    out = CheckAisc360(model_, *combined_, table_.get(), refusal);
  }
  StressOutput list;
  list.outcome = out.outcome;
  if (out.outcome.ok()) {
    list.lines = out.lines;
    list.lamp = out.all_pass() ? Lamp::kGreen : Lamp::kRed;
  }
  stresses_ = std::move(list);
  aisc360_ = std::move(out);
  if (!aisc360_->outcome.ok()) {
    ForgetCheck();
    return ShowRefusal(prompter, aisc360_->outcome);
  }
  RecordCheck(CheckPart(model_));
  return {};
}

Outcome Document::PerformCodeCheck(Prompter& prompter) {
  if (Outcome o = RequireCurrent(prompter); !o.ok()) return o;
  if (IsAisc360(model_.check)) return CheckToAisc360(prompter);
  if (model_.unit_system != UnitSystem::kUs) {
    return Refuse(prompter, "The code check works in US units; use Show (SI) Stresses.");
  }
  return ShowSiOrCheck(prompter);
}

Outcome Document::ShowSiStresses(Prompter& prompter) {
  if (Outcome o = RequireCurrent(prompter); !o.ok()) return o;
  if (model_.unit_system != UnitSystem::kSi) {
    return Refuse(prompter, "The SI stresses are for SI jobs; use Perform Code Check.");
  }
  return ShowSiOrCheck(prompter);
}

Outcome Document::ShowSiOrCheck(Prompter& prompter) {
  // The rules' own messages (a missing input, a fault) reach the user through this prompter.
  aisc360_.reset();
  CodeCheckRules rules(check_, &prompter);
  if (model_.combinations.set == CombinationSet::kNone || !combined_) {
    stresses_ = CheckStresses(model_, results_->maxima, rules);
  } else {
    stresses_ = CheckCombinations(model_, *combined_, rules);
    if (stresses_->outcome.failed() && stresses_->outcome.message() == kStrengthSetRefusal) {
      prompter.Message(kStrengthSetRefusal);
    }
  }
  if (stresses_->outcome.ok()) {
    RecordCheck(CheckPart(model_));
  } else {
    ForgetCheck();
  }
  return stresses_->outcome;
}

const std::vector<std::string>& Document::stress_lines() const {
  return stresses_ ? stresses_->lines : kNoLines;
}

Outcome Document::RunRefusal() const {
  if (!has_run()) return Outcome::Failed(NoRunMessage());
  if (!results_current()) return Outcome::Failed(StaleNote());
  return {};
}

Outcome Document::ReportRefusal() const {
  if (Outcome refused = RunRefusal(); !refused.ok()) return refused;
  // A check made on other section data would be printed as this job's.
  if (stresses_ && stresses_->outcome.ok() && !check_current()) {
    return Outcome::Failed(CheckStaleNote());
  }
  return {};
}

Outcome Document::RequireReport(Prompter& prompter) const {
  if (Outcome refused = RequireCurrent(prompter); !refused.ok()) return refused;
  return ShowRefusal(prompter, ReportRefusal());
}

ReportResults Document::ReportData() const {
  const StressOutput* stresses = stresses_ && stresses_->outcome.ok() ? &*stresses_ : nullptr;
  ReportResults r = ReportResultsFrom(*results_, stresses, model_.unit_system);
  r.combined = combined_ ? &*combined_ : nullptr;
  if (stresses && aisc360_ && aisc360_->outcome.ok()) r.calculation = aisc360_->calculation;
  return r;
}

Outcome Document::PrintReport(Printer& printer, bool end_document) const {
  if (Outcome refused = ReportRefusal(); !refused.ok()) return refused;
  return multi_span::PrintReport(printer, model_, ReportData(), true, end_document);
}

Outcome Document::SaveReport(Prompter& prompter) const {
  if (Outcome refused = RequireReport(prompter); !refused.ok()) return refused;
  return SaveReportCommand(model_, ReportData(), prompter);
}

Outcome Document::SaveReportFile(const std::string& path) const {
  if (Outcome refused = ReportRefusal(); !refused.ok()) return refused;
  return WriteReportFile(path, model_, ReportData());
}

std::vector<std::string> Document::ReportLines() const {
  if (!ReportRefusal().ok()) return {};
  return multi_span::ReportLines(model_, ReportData());
}

Outcome Document::PrintDiagrams(Printer& printer, bool end_document) const {
  if (Outcome refused = RunRefusal(); !refused.ok()) return refused;
  // The envelope's curves too, where combinations or patterns make one.
  const std::optional<StationDiagrams> envelope = PrintedEnvelope(combined());
  PrintDiagramSheet(printer, model_, *results_, shape_computed_, envelope ? &*envelope : nullptr);
  if (!printer.Error().failed() && end_document) printer.EndDoc();
  return printer.Error();
}

}  // namespace trellis::multi_span
