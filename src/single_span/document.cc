#include "single_span/document.h"

#include <new>
#include <system_error>
#include <utility>

#include "common/numbers.h"
#include "single_span/input_file.h"
#include "single_span/json_job.h"

namespace trellis::single_span {
namespace {

constexpr char kCombinationsOutOfMemory[] =
    "There is not enough memory for the load cases and combinations at this number of stations; "
    "the results are those of the loads as entered. Lower the accuracy and press RUN again.";
constexpr char kCheckOutOfMemory[] =
    "There is not enough memory to check the load combinations at this number of stations. "
    "Lower the accuracy and press RUN again.";
constexpr char kNoCombinationsToCheck[] =
    "The run holds no load combinations to check: there was not enough memory for them at this "
    "number of stations. Lower the accuracy and press RUN again.";

}  // namespace

Document::Document(AppState& state, code_check::CodeCheck& code_check)
    : state_(state), code_check_(code_check), model_(state.unit_system) {
  MarkSaved();
}

RunInputs Document::RunInputsOf(const SingleSpanJob& job) {
  return {PrepareAnalysis(job).input, job.combinations, job.deflection_limits};
}

bool Document::CodeCheckAvailable(const SingleSpanJob& job) {
  return job.unit_system == UnitSystem::kUs || IsAisc360(job.steel_check);
}

CodeCheckInputs Document::CheckInputsOf(const SingleSpanJob& j) {
  CodeCheckInputs in;
  in.fields = j.code_check_texts;
  in.unbraced = j.unbraced_text;
  in.length = j.length_text;
  in.e = j.e_text;
  in.inertia = j.inertia_text;
  in.member_type = j.member_type;
  in.compact_choice = j.compact_choice;
  in.axis = j.axis;
  in.steel_check = j.steel_check;
  in.section_name = j.section_name;
  return in;
}

// The line layout keeps the texts as typed; the JSON form adds what only it holds (the cases,
// the combinations, the deflection limits).
std::string Document::SavedForm() const {
  return SingleSpanJobText(job()) + '\0' + JsonOnlyItems(job());
}

Outcome Document::Run(Prompter& prompter) {
  const PreparedAnalysis prepared = PrepareAnalysis(job());
  for (const std::string& m : prepared.messages) prompter.Message(m);
  if (!prepared.outcome.ok()) return prepared.outcome;
  AnalysisResult result;
  CombinedRun combined;
  {
    BusyScope busy(prompter);
    result = RunAnalysis(prepared.input);
    if (result.outcome.ok()) {
      try {
        combined =
            RunCombinations(prepared.input, result, job().combinations, job().deflection_limits);
      } catch (const std::bad_alloc&) {
        // The loads as entered stand; only the cases and combinations are missing.
        combined = CombinedRun{};
        combined.set = job().combinations.set;
        combined.formed = false;
        combined.notes.push_back(kCombinationsOutOfMemory);
      }
    }
  }
  for (const std::string& m : result.messages) prompter.Message(m);
  if (!result.outcome.ok()) return result.outcome;
  for (const std::string& m : combined.notes) prompter.Message(m);
  run_ = std::make_shared<const AnalysisResult>(std::move(result));
  combined_ = std::make_shared<const CombinedRun>(std::move(combined));
  RecordRun({prepared.input, job().combinations, job().deflection_limits});
  ForgetDerived();
  return Outcome::Ok();
}

void Document::ForgetDerived() {
  check_lines_.clear();
  last_check_.reset();
  aisc360_.reset();
  si_.reset();
  ForgetCheck();
}

Outcome Document::RunCodeCheck(Prompter& prompter) {
  try {
    return IsAisc360(job().steel_check) ? RunAisc360Check(prompter) : RunAsd9thCheck(prompter);
  } catch (const std::bad_alloc&) {
    // Each combination's stations are formed for the check; nothing is kept of a check that
    // stopped.
    return Refuse(prompter, kCheckOutOfMemory);
  }
}

Outcome Document::RunAsd9thCheck(Prompter& prompter) {
  const SingleSpanCheckInput input = CheckInputFromJob(job(), run_ ? run_->max_moment : 0,
                                                       run_ ? run_->max_shear : 0, run_ != nullptr);
  // The combinations are those of the run on screen.
  const CombinationSet set = combined_ ? combined_->set : CombinationSet::kNone;
  if (run_ && set != CombinationSet::kNone && !combined_->formed)
    return Refuse(prompter, kNoCombinationsToCheck);
  if (run_ && set == CombinationSet::kAsceStrength) return Refuse(prompter, kStrengthSetRefusal);
  SingleSpanCheckResult checked;
  if (!run_ || set == CombinationSet::kNone) {
    checked = RunSingleSpanCodeCheck(code_check_, input, prompter);
  } else {
    std::vector<CombinationForces> forces;
    for (const CombinationResult& c : combined_->combinations) {
      const StationCurves curves = CurvesOf(*combined_, c.combination.factors);
      forces.push_back({c.combination.name, StationMaximum(curves.moment),
                        StationMaximum(curves.shear), c.axial_force.value_or(0.0)});
    }
    checked = RunCombinationsCodeCheck(code_check_, input, forces, prompter);
  }
  SingleSpanJob& j = model_.mutable_job();
  if (checked.rt_computed) j.code_check_texts[kRt] = Fixed2(checked.rt);
  if (!checked.outcome.ok()) return checked.outcome;
  j.code_check_factor = checked.cm;
  check_lines_ = checked.lines;
  last_check_ = std::move(checked);
  aisc360_.reset();
  RecordCheck(CheckInputsOf(job()));
  return Outcome::Ok();
}

Outcome Document::RunAisc360Check(Prompter& prompter) {
  if (!run_ || !combined_) return Refuse(prompter, kNoAnalysisMessage);
  if (!combined_->formed) return Refuse(prompter, kNoCombinationsToCheck);
  if (!section_table_) {
    aisc360::TableRead read = aisc360::FindSectionTable(aisc360::ProgramTableCandidates());
    if (!read.outcome.ok()) return Refuse(prompter, read.outcome.message());
    section_table_ = std::make_shared<const aisc360::SectionTable>(std::move(read.table));
  }
  const SingleSpanJob& j = job();
  Aisc360SpanInput in;
  in.check = j.steel_check;
  in.section_name = j.section_name;
  in.fy = ParseLenient(j.code_check_texts[kFy]);
  // The span the run was made with; the unbraced length as the box holds it now.
  in.length = run_inputs()->analysis.length;
  in.unbraced = ParseLenient(j.unbraced_text);
  in.beam_type = run_inputs()->analysis.beam_type;
  in.weak_axis = j.axis == 1;
  in.units = run_inputs()->analysis.unit_system;
  in.set = combined_->set;
  Aisc360SpanRun checked =
      RunAisc360SpanCheck(*section_table_, in, run_inputs()->analysis, *combined_);
  if (!checked.outcome.ok()) return Refuse(prompter, checked.outcome.message());
  check_lines_ = Aisc360SummaryLines(checked.check);
  aisc360_ = std::move(checked.check);
  last_check_.reset();
  RecordCheck(CheckInputsOf(job()));
  return Outcome::Ok();
}

Outcome Document::ComputeSiStresses(Prompter& prompter) {
  const SiStressRun run =
      RunSiStresses(si_.value_or(SiStresses{}),
                    SiStressInputFromJob(job(), run_ ? run_->max_moment : 0,
                                         run_ ? run_->max_shear : 0, run_ != nullptr));
  for (const std::string& m : run.messages) prompter.Message(m);
  if (!run.outcome.ok()) return run.outcome;
  si_ = run.values;
  RecordCheck(CheckInputsOf(job()));
  return Outcome::Ok();
}

Outcome Document::SaveJob(Prompter& prompter) {
  Outcome saved = SaveJobCommand(model_, prompter, &last_path_);
  if (saved.ok()) MarkSaved();
  return saved;
}

bool Document::ModifiedFor(const SingleSpanJob& job) const {
  return SingleSpanJobText(job) + '\0' + JsonOnlyItems(job) != saved_form();
}

Outcome Document::LoadJob(Prompter& prompter) {
  // Only a completely valid file replaces the job; a refusal has been shown and changed nothing.
  Outcome loaded = LoadJobCommand(model_, prompter, &last_path_);
  if (!loaded.ok()) return loaded;
  ReplaceJob(model_.job());
  return loaded;
}

Outcome Document::LoadJobFile(const std::string& path, std::optional<UnitSystem> running_units) {
  JobLoadResult loaded = LoadSingleSpanJob(path, running_units);
  if (!loaded.outcome.ok()) return loaded.outcome;
  ReplaceJob(std::move(loaded.job));
  return Outcome::Ok();
}

void Document::ReplaceJob(SingleSpanJob job) {
  model_.ReplaceJob(std::move(job));
  MarkSaved();
  state_.report_heading = model_.job().heading;
  run_.reset();
  combined_.reset();
  ForgetRun();
  ForgetDerived();
}

void Document::SetReportHeading(const ReportHeading& heading) {
  model_.mutable_job().heading = heading;
  state_.report_heading = heading;
}

std::optional<ReportData> Document::report_data() const {
  if (!run_) return std::nullopt;
  // Lines of a check made with other section values would describe another member.
  ReportData data =
      check_current()
          ? MakeReportData(job(), *run_, check_lines_, si_.value_or(SiStresses{}),
                           last_check_ ? last_check_->ratio_lines : std::vector<std::string>{})
          : MakeReportData(job(), *run_);
  data.combined = combined_.get();
  if (check_current() && aisc360_) data.aisc360 = &*aisc360_;
  return data;
}

Outcome Document::PrintReport(Printer& printer, Prompter& prompter) const {
  if (Outcome ready = RequireCurrent(prompter); !ready.ok()) return ready;
  BusyScope busy(prompter);
  return PrintResultsReport(printer, *report_data(), prompter);
}

Outcome Document::PrintDiagrams(Printer& printer, Prompter& prompter) const {
  if (Outcome ready = RequireCurrent(prompter); !ready.ok()) return ready;
  BusyScope busy(prompter);
  return single_span::PrintDiagrams(printer, job(), *run_, prompter, combined_.get());
}

Outcome Document::SaveReport(Prompter& prompter) const {
  if (Outcome ready = RequireCurrent(prompter); !ready.ok()) return ready;
  return SaveResultsReport(prompter, *report_data());
}

Outcome Document::ExportValues(Prompter& prompter) const {
  if (Outcome ready = RequireCurrent(prompter); !ready.ok()) return ready;
  return SaveStationValues(prompter, *run_, job().unit_system, combined_.get());
}

}  // namespace trellis::single_span
