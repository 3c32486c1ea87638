#include "single_span/report.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "common/numbers.h"
#include "common/report_sheet.h"
#include "common/text_printer.h"
#include "single_span/diagrams.h"

namespace trellis::single_span {
namespace {

struct Units {
  const char* length;
  const char* modulus;
  const char* inertia;
  const char* section_modulus;
  const char* deflection;
  const char* moment;
  const char* force;
  const char* distributed;
};

constexpr Units kUsUnits{"(ft)", "(psi)",    "(in^4)", "(in^3)",
                         "(in)", "(ft-lbs)", "(lbs)",  "(lbs/ft)"};
constexpr Units kSiUnits{"(m)", "(kpa)", "(cm^4)", "(cm^3)", "(cm)", "(N-m)", "(N)", "(N/m)"};

const char* EndConditionText(BeamType beam_type) {
  switch (beam_type) {
    case BeamType::kPinnedPinned:
      return "Both ends of the beam are pinned.";
    case BeamType::kFixedPinned:
      return "Left end is fixed, Right end is Pinned.";
    case BeamType::kPinnedFixed:
      return "Left end is pinned, Right end is Fixed.";
    case BeamType::kFixedFree:
      return "Left end is fixed, Right end is free.";
    case BeamType::kFreeFixed:
      return "Left end is free, Right end is Fixed.";
    case BeamType::kFixedFixed:
      return "Both ends of the beam are Fixed.";
    case BeamType::kPinnedFree:
    case BeamType::kFreePinned:
      return nullptr;  // unstable types never reach a report
  }
  return nullptr;
}

// The lines of one load, without the empty line before it.
std::vector<std::string> LoadLines(const AppliedLoad& load, int number, const Units& u) {
  const std::string n = "(" + PlainNumber(number) + ")";
  const std::string located = "Located " + Fixed2(load.a) + u.length + " from the left side.";
  const std::string starting = "Starting " + Fixed2(load.a) + u.length + " from the left side.";
  const std::string over = "Over a length of " + Fixed2(load.b) + u.length + ".";
  switch (load.kind) {
    case LoadKind::kPoint:
      return {n + " Point Load = " + Fixed2(load.p) + u.force, located};
    case LoadKind::kLevelUniform:
      return {n + " Level Unif. Load = " + Fixed2(load.w) + u.distributed, starting, over};
    case LoadKind::kSlopedLeftZero:
      return {n + " Sloped Unif. Load = " + Fixed2(load.w) + u.distributed +
                  " on the right side of the load.",
              starting, over};
    case LoadKind::kSlopedRightZero:
      return {n + " Sloped Unif. Load = " + Fixed2(load.w) + u.distributed +
                  " on the left side of the load.",
              starting, over};
    case LoadKind::kPointMoment:
      return {n + " Point Moment = " + Fixed2(load.m) + u.moment, located};
    case LoadKind::kLeftSupportDisp:
      return {n + " Left support disp. = " + Fixed2(load.d) + u.deflection};
    case LoadKind::kRightSupportDisp:
      return {n + " Right support disp. = " + Fixed2(load.d) + u.deflection};
    case LoadKind::kAxial:
      return {n + " Axial Load = " + Fixed2(load.axial) + u.force};
  }
  return {};
}

Outcome ShowError(Printer& printer, Prompter& prompter) {
  Outcome e = printer.Error();
  if (!e.failed()) return Outcome::Ok();
  const std::string text = e.message().empty() ? "The printer reported an error." : e.message();
  prompter.Message(text);
  return Outcome::Failed(text);
}

}  // namespace

SiStresses UpdateSiStresses(const SiStresses& previous, const SingleSpanJob& job,
                            const AnalysisResult& result) {
  return RunSiStresses(previous, SiStressInputFromJob(job, result.max_moment, result.max_shear,
                                                      /*analysis_done=*/true))
      .values;
}

ReportData MakeReportData(const SingleSpanJob& job, const AnalysisResult& result,
                          std::vector<std::string> code_check_lines, SiStresses si_stresses,
                          std::vector<std::string> code_check_ratios) {
  PreparedAnalysis prepared = PrepareAnalysis(job);
  ReportData d;
  d.job = &job;
  d.result = &result;
  d.length = prepared.input.length;
  d.unbraced_length = prepared.unbraced_length;
  d.e = prepared.input.e;
  d.inertia = prepared.input.inertia;
  d.beam_type = prepared.input.beam_type;
  d.code_check_lines = std::move(code_check_lines);
  d.si_stresses = si_stresses;
  d.code_check_ratios = std::move(code_check_ratios);
  return d;
}

namespace {

// After the report's own lines: the reactions, and the largest and smallest shear, moment and
// deflection of the beam with where each occurs.
void WriteReactionsAndExtremes(ReportSheet& w, const AnalysisResult& result, const Units& u) {
  const DiagramExtremes& e = result.extremes;
  auto at = [&](const ExtremeValue& v, const std::string& value, const std::string& unit) {
    return value + unit + " at x = " + FormatNumber(v.x, "0.000") + u.length;
  };
  auto fixed = [&](const ExtremeValue& v, const std::string& unit) {
    return at(v, Fixed2(v.value), unit);
  };
  auto deflection = [&](const ExtremeValue& v) {
    return at(v, FormatNumber(v.value, "0.0000"), u.deflection);
  };
  const std::vector<std::string> lines = {
      "",
      "REACTIONS AND EXTREMES",
      "",
      "R1 = " + Fixed2(result.r1) + u.force,
      "R2 = " + Fixed2(result.r2) + u.force,
      "",
      "Largest Moment = " + fixed(e.moment.max, u.moment),
      "Smallest Moment = " + fixed(e.moment.min, u.moment),
      "Largest Shear = " + fixed(e.shear.max, u.force),
      "Smallest Shear = " + fixed(e.shear.min, u.force),
      "Largest Deflection = " + deflection(e.deflection.max),
      "Smallest Deflection = " + deflection(e.deflection.min),
  };
  w.Block(6);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == 6) w.Block(6);
    w.Line(lines[i]);
  }
}

bool UsesCombinations(const SingleSpanJob& job) {
  if (job.combinations.set != CombinationSet::kNone) return true;
  for (const AppliedLoad& l : job.loads)
    if (l.load_case != LoadCase::kD) return true;
  return false;
}

// After the reactions and extremes: each load's case, each combination's reactions and extremes,
// the governing ones by name and the deflection limits.
void WriteCombinations(ReportSheet& w, const SingleSpanJob& job, const CombinedRun& run,
                       const Units& u) {
  auto at = [&](double value, double x, const std::string& unit) {
    return Fixed2(value) + unit + " at x = " + FormatNumber(x, "0.000") + u.length;
  };
  auto deflection_at = [&](double value, double x) {
    return FormatNumber(value, "0.0000") + u.deflection + " at x = " + FormatNumber(x, "0.000") +
           u.length;
  };
  w.Block(4);
  w.Line("");
  w.Line("LOAD CASES AND COMBINATIONS");
  w.Line("");
  w.Line("Combinations: " + std::string(CombinationSetTitle(job.combinations.set)));
  for (std::size_t i = 0; i < job.loads.size(); ++i) {
    w.Block(1);
    w.Line("Load (" + std::to_string(i + 1) + ") case " +
           std::string(LoadCaseName(job.loads[i].load_case)));
  }
  for (const std::string& note : run.notes) {
    w.Block(1);
    w.Line(note);
  }
  for (const CombinationResult& c : run.combinations) {
    const DiagramExtremes& e = c.extremes;
    const std::vector<std::string> lines = {
        "",
        c.combination.name,
        "R1 = " + Fixed2(c.r1) + u.force + ", R2 = " + Fixed2(c.r2) + u.force,
        "Largest Moment = " + at(e.moment.max.value, e.moment.max.x, u.moment),
        "Smallest Moment = " + at(e.moment.min.value, e.moment.min.x, u.moment),
        "Largest Shear = " + at(e.shear.max.value, e.shear.max.x, u.force),
        "Smallest Shear = " + at(e.shear.min.value, e.shear.min.x, u.force),
        "Largest Deflection = " + deflection_at(e.deflection.max.value, e.deflection.max.x),
        "Smallest Deflection = " + deflection_at(e.deflection.min.value, e.deflection.min.x),
    };
    w.Block(static_cast<int>(lines.size()));
    for (const std::string& line : lines) w.Line(line);
  }
  const SpanEnvelope& env = run.envelope;
  const DiagramExtremes& e = env.extremes;
  auto by = [](const std::string& name) { return " (" + name + ")"; };
  const std::vector<std::string> governing = {
      "",
      "GOVERNING COMBINATIONS",
      "",
      "R1 largest = " + Fixed2(env.r1_max) + u.force + by(env.r1_max_by) +
          ", smallest = " + Fixed2(env.r1_min) + u.force + by(env.r1_min_by),
      "R2 largest = " + Fixed2(env.r2_max) + u.force + by(env.r2_max_by) +
          ", smallest = " + Fixed2(env.r2_min) + u.force + by(env.r2_min_by),
      "Largest Moment = " + at(e.moment.max.value, e.moment.max.x, u.moment) +
          by(env.moment_extreme_max_by),
      "Smallest Moment = " + at(e.moment.min.value, e.moment.min.x, u.moment) +
          by(env.moment_extreme_min_by),
      "Largest Shear = " + at(e.shear.max.value, e.shear.max.x, u.force) + by(env.shear_max_by),
      "Smallest Shear = " + at(e.shear.min.value, e.shear.min.x, u.force) + by(env.shear_min_by),
      "Largest Deflection = " + deflection_at(e.deflection.max.value, e.deflection.max.x) +
          by(env.deflection_max_by),
      "Smallest Deflection = " + deflection_at(e.deflection.min.value, e.deflection.min.x) +
          by(env.deflection_min_by),
  };
  w.Block(static_cast<int>(governing.size()));
  for (const std::string& line : governing) w.Line(line);
  auto limit = [&](const char* what, const DeflectionCheck& c) {
    std::string n = PlainNumber(c.limit_n);
    while (!n.empty() && n.front() == ' ') n.erase(n.begin());
    return std::string(what) + " L/" + n + " = " + FormatNumber(c.allowed, "0.0000") +
           u.deflection + ": " + FormatNumber(c.deflection, "0.0000") + u.deflection +
           (c.governing.empty() ? std::string() : by(c.governing)) + ", ratio " +
           FormatNumber(c.ratio, "0.000") + (c.passes() ? ", passes" : ", FAILS");
  };
  w.Block(4);
  for (const std::string& line : {std::string(), std::string("DEFLECTION LIMITS"),
                                  limit("Live load", run.live), limit("Total load", run.total)})
    w.Line(line);
}

}  // namespace

void WriteResultsReport(Printer& printer, const ReportData& data) {
  const SingleSpanJob& job = *data.job;
  const AnalysisResult& result = *data.result;
  const bool si = job.unit_system == UnitSystem::kSi;
  const Units& u = si ? kSiUnits : kUsUnits;
  // After a printer error nothing more is printed.
  ReportSheet w(printer, job.heading, SheetKind::kFlushLeft);

  for (int i = 0; i < 3; ++i) w.Line("");
  bool any_heading = false;
  for (const auto& line : job.heading) any_heading = any_heading || !line.empty();
  if (any_heading) {
    for (const auto& line : job.heading) w.Line(line);
    w.Line("");
  }
  w.Line("Trellis Beam Design, V 3.6 - Results", /*bold=*/true);

  std::vector<std::string> lines = {
      "",
      "INPUT DATA",
      "",
      "Beam Type = " + job.section_name,
      "Beam Classification = " + MemberTypeCode(job.member_type),
      "",
      "Total Length = " + Fixed2(data.length) + u.length,
      "Unbraced Length = " + Fixed2(data.unbraced_length) + u.length,
      "Young's Modulus = " + FormatNumber(data.e, "0.00E+00") + u.modulus,
      "Moment of Inertia = " + Fixed2(data.inertia) + u.inertia,
  };
  const bool weak = job.axis == 1;
  const double s = ParseLenient(job.code_check_texts[weak ? kSy : kSx]);
  lines.push_back("Section Modlus = " + Fixed2(s) + u.section_modulus);
  lines.push_back(weak ? "Weak Axis Bending!" : "Strong Axis Bending!");
  if (const char* ends = EndConditionText(data.beam_type)) lines.push_back(ends);
  lines.push_back("");
  lines.push_back("LOADS");
  for (const auto& line : lines) w.Line(line);

  for (size_t i = 0; i < job.loads.size(); ++i) {
    w.Block(3);
    w.Line("");
    for (const auto& line : LoadLines(job.loads[i], static_cast<int>(i + 1), u)) w.Line(line);
  }

  w.Block(3);
  const ResultTexts shown = FormatResults(result);
  for (const std::string& line :
       {std::string(), std::string("OUTPUT"), std::string(),
        "Max. Moment = " + shown.max_moment + u.moment, "Max. Shear = " + shown.max_shear + u.force,
        "Max Deflection = " + shown.max_deflection + u.deflection, std::string()})
    w.Line(line);

  const std::string aisc360_title =
      "CODE CHECK DATA, " + std::string(SteelCheckName(job.steel_check));
  if (!si) {
    w.Line(IsAisc360(job.steel_check) ? aisc360_title : "CODE CHECK DATA, AISC (ASD) 9th Ed.");
    w.Line("");
    for (const auto& line : data.code_check_lines) {
      w.Block(1);
      w.Line(line);
    }
  } else {
    w.Block(4);
    for (const std::string& line :
         {std::string("STRESS OUTPUT DATA"), std::string(),
          "Bending Stress = " + Fixed2(data.si_stresses.bending) + "(kpa)",
          "Shear Stress = " + Fixed2(data.si_stresses.shear) + "(kpa)",
          "Axial Stress = " + Fixed2(data.si_stresses.axial) + "(kpa)"})
      w.Line(line);
    if (IsAisc360(job.steel_check)) {
      w.Block(2);
      w.Line("");
      w.Line(aisc360_title);
      w.Line("");
      for (const auto& line : data.code_check_lines) {
        w.Block(1);
        w.Line(line);
      }
    }
  }
  if (data.aisc360) {
    // The governing segment's check written out, so that a reviewer can follow it by hand.
    w.Block(3);
    w.Line("");
    w.Line("CALCULATION, " + std::string(SteelCheckName(data.aisc360->check)) + " (kips, in, ksi)");
    w.Line("");
    for (const auto& line : Aisc360CalculationLines(*data.aisc360)) {
      w.Block(1);
      w.Line(line);
    }
  }
  for (const auto& line : data.code_check_ratios) {
    w.Block(1);
    w.Line(line);
  }
  WriteReactionsAndExtremes(w, result, u);
  if (data.combined && UsesCombinations(job)) WriteCombinations(w, job, *data.combined, u);
}

Outcome PrintResultsReport(Printer& printer, const ReportData& data, Prompter& prompter) {
  WriteResultsReport(printer, data);
  if (!printer.Error().failed()) printer.EndDoc();
  return ShowError(printer, prompter);
}

std::string ResultsReportText(const ReportData& data) {
  TextPrinter text;
  WriteResultsReport(text, data);
  return text.Text();
}

Outcome WriteResultsReportFile(const std::string& path, const ReportData& data) {
  return WriteFileAtomic(path, ResultsReportText(data));
}

Outcome SaveResultsReport(Prompter& prompter, const ReportData& data) {
  std::optional<std::string> path =
      prompter.SaveFileName("Save Report", kReportFileFilter, kReportDefaultName);
  if (!path || path->empty()) return Outcome::Cancelled();
  BusyScope busy(prompter);
  Outcome r = WriteResultsReportFile(*path, data);
  if (!r.ok()) {
    prompter.Message(r.message());
    return Outcome::Failed(r.message());
  }
  return Outcome::Ok();
}

std::string StationValuesCsv(const AnalysisResult& result, UnitSystem units,
                             const CombinedRun* combined) {
  const bool si = units == UnitSystem::kSi;
  const SpanEnvelope* env =
      HasSetEnvelope(combined, result.x.size()) ? &combined->envelope : nullptr;
  std::string out = si ? "x (m),shear (N),moment (N-m),deflection (cm),rotation (rad)"
                       : "x (ft),shear (lb),moment (ft-lb),deflection (in),rotation (rad)";
  if (env) {
    out += si ? ",largest shear (N),smallest shear (N),largest moment (N-m),"
                "smallest moment (N-m),largest deflection (cm),smallest deflection (cm)"
              : ",largest shear (lb),smallest shear (lb),largest moment (ft-lb),"
                "smallest moment (ft-lb),largest deflection (in),smallest deflection (in)";
  }
  out += '\n';
  // The shortest text that reads back as the same number.
  auto put = [&out](double v, char end) {
    char buf[32];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? ptr : buf);
    out += end;
  };
  const std::size_t n = result.x.size();
  for (std::size_t k = 0; k < n; ++k) {
    put(result.x[k], ',');
    put(k < result.shear.size() ? result.shear[k] : 0, ',');
    put(k < result.moment.size() ? result.moment[k] : 0, ',');
    put(k < result.deflection.size() ? result.deflection[k] : 0, ',');
    put(k < result.rotation.size() ? result.rotation[k] : 0, env ? ',' : '\n');
    if (env) {
      put(env->shear_max[k], ',');
      put(env->shear_min[k], ',');
      put(env->moment_max[k], ',');
      put(env->moment_min[k], ',');
      put(env->deflection_max[k], ',');
      put(env->deflection_min[k], '\n');
    }
  }
  return out;
}

Outcome SaveStationValues(Prompter& prompter, const AnalysisResult& result, UnitSystem units,
                          const CombinedRun* combined) {
  std::optional<std::string> path =
      prompter.SaveFileName("Export values", kValuesFileFilter, kValuesDefaultName);
  if (!path || path->empty()) return Outcome::Cancelled();
  BusyScope busy(prompter);
  Outcome r = WriteFileAtomic(*path, StationValuesCsv(result, units, combined));
  if (!r.ok()) {
    prompter.Message(r.message());
    return Outcome::Failed(r.message());
  }
  return Outcome::Ok();
}

Outcome PrintDiagrams(Printer& printer, const SingleSpanJob& job, const AnalysisResult& result,
                      Prompter& prompter, const CombinedRun* combined) {
  PrintDiagramPage(printer, result, job, PrepareAnalysis(job).input.length, combined);
  if (!printer.Error().failed()) printer.EndDoc();
  return ShowError(printer, prompter);
}

}  // namespace trellis::single_span
