// trellis-cli multi-span: runs a saved continuous-beam job the way the input window's Run and the
// output window do, and prints the results as text, JSON or the text report.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <ostream>
#include <string>
#include <vector>

#include "aisc360/section.h"
#include "cli/batch_prompter.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/member_check_json.h"
#include "cli/name_values.h"
#include "code_check/code_check.h"
#include "common/extremes.h"
#include "common/json_job.h"
#include "common/load_cases.h"
#include "common/numbers.h"
#include "common/pdf_output.h"
#include "common/svg_canvas.h"
#include "common/text_file.h"
#include "multi_span/analysis.h"
#include "multi_span/diagrams.h"
#include "multi_span/document.h"
#include "multi_span/envelope.h"
#include "multi_span/input_file.h"
#include "multi_span/output.h"
#include "multi_span/report.h"
#include "multi_span/station_values.h"

namespace trellis::cli {
namespace {

namespace ms = trellis::multi_span;
namespace fs = std::filesystem;

struct MultiSpanOptions {
  std::string file;
  bool json = false;
  std::optional<int> integration_steps;
  std::vector<double> deflection_at;
  std::vector<std::string> unbraced;  // SPAN=FT words
  bool code_check = false;
  std::optional<std::string> report;
  std::string svg_dir;
  std::string pdf;
  std::string csv;
};

std::string Pad(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The job as the windows would hold it after Run, the output window's first activation and, when
// asked for, its stress command.
struct Run {
  explicit Run(code_check::CodeCheck& check) : document(state, check) {}
  AppState state;
  ms::Document document;
  std::vector<std::pair<double, double>> deflection_at;
  const ms::Model& model() const { return document.model(); }
  const ms::JobResults& results() const { return document.results(); }
};

// Picture sizes as the windows show them.
constexpr int kDiagramWidth = 600, kDiagramHeight = 200;
constexpr int kBeamWidth = 800, kBeamHeight = 120;

using OutputFiles = std::vector<std::pair<std::string, std::string>>;  // path, content

void AddSvgs(const Run& run, const std::string& dir, OutputFiles& files) {
  const ms::Analysis& analysis = *run.results().analysis;
  SvgCanvas beam(kBeamWidth, kBeamHeight), shear(kDiagramWidth, kDiagramHeight),
      moment(kDiagramWidth, kDiagramHeight), deflection(kDiagramWidth, kDiagramHeight);
  // The input window opens on span 1.
  ms::DrawBeamSystemSketch(beam, run.model(), 1);
  ms::DrawShearDiagram(shear, analysis);
  ms::DrawMomentDiagram(moment, analysis);
  ms::DrawDeflectedShape(deflection, run.results().shape);
  for (auto [file, canvas] :
       {std::pair{"beam.svg", &beam}, std::pair{"shear.svg", &shear},
        std::pair{"moment.svg", &moment}, std::pair{"deflection.svg", &deflection}}) {
    files.emplace_back((std::filesystem::path(dir) / file).string(), canvas->Svg());
  }
}

Outcome AddPdf(const Run& run, const std::string& path, OutputFiles& files) {
  Outcome printed;
  std::string pdf;
  Outcome r = RenderPdf(
      [&](Printer& printer) {
        // The report and the diagram sheet as the output window prints them, one after the other.
        printed = run.document.PrintReport(printer, false);
        if (!printed.ok()) return;
        printer.NewPage();
        printed = run.document.PrintDiagrams(printer);
      },
      pdf, run.model().unit_system);
  if (!r.ok() || !printed.ok())
    return Outcome::Failed(path + ": " + (printed.ok() ? r.message() : printed.message()));
  files.emplace_back(path, std::move(pdf));
  return Outcome::Ok();
}

nlohmann::ordered_json ExtremeJson(const ExtremeValue& e) {
  return {{"value", e.value}, {"x", e.x}};
}

nlohmann::ordered_json ExtremesJson(const DiagramExtremes& e) {
  nlohmann::ordered_json j;
  for (const auto& [name, range] :
       {std::pair{"shear", &e.shear}, {"moment", &e.moment}, {"deflection", &e.deflection}}) {
    j[name] = {{"max", ExtremeJson(range->max)}, {"min", ExtremeJson(range->min)}};
  }
  return j;
}

void PrintText(const Run& run, std::ostream& out) {
  const ms::AnalysisResults& r = run.results().run();
  const bool si = run.model().unit_system == UnitSystem::kSi;
  const int n = r.span_count;
  out << "Span End Moments\n";
  out << Pad("SPAN", 8) << Pad("LEFT MOM.", 16) << "RIGHT MOM.\n";
  for (int i = 1; i <= n; ++i) {
    out << Pad(PlainNumber(i), 8) << Pad(FormatNumber(r.end_moment[i][0], "##0.##"), 16)
        << FormatNumber(r.end_moment[i][1], "##0.##") << "\n";
  }
  out << "\nSupport Reactions\n";
  out << Pad("Supt.", 8) << "Reaction\n";
  for (int k = 1; k <= n + 1; ++k) {
    out << Pad(PlainNumber(k), 8) << FormatNumber(r.reactions[k], "##0.##") << "\n";
  }
  out << "\nMax Moment = " << FormatNumber(r.max_moment, "#.##") << "\n";
  out << (si ? "Units are N and N-m" : "Units are lbs and ft-lbs") << "\n";
  // The beam's true largest deflection, which may lie between the 50 samples.
  const ms::LargestDeflection& big = run.results().largest_deflection;
  out << (si ? "Max(cm) = " : "Max(in) = ") << FormatNumber(big.value, "0.0000") << "\n";
  out << "Max. Def. at x = " << FormatNumber(big.x, "0.00") << (si ? " m" : " ft") << ", span "
      << std::to_string(big.span) << "\n";
  for (const auto& [x, value] : run.deflection_at) {
    out << (si ? "Location(m) " : "Location(ft) ") << FormatNumber(x, "0.00")
        << (si ? "  Def.(cm) " : "  Def.(in) ") << FormatNumber(value, "0.00000") << "\n";
  }
  // The deflection limits per span, as the report lists them for a job with cases or a set.
  if (const ms::CombinedRun* combined = run.document.combined();
      combined && combined->deflection_limits.size() > 1 &&
      ms::ReportsCombined(run.model(), *combined)) {
    out << "\n" << ms::kDeflectionLimitsHeading << "\n";
    for (const auto& lines : ms::DeflectionLimitLines(run.model(), *combined)) {
      for (const std::string& line : lines) out << line << "\n";
    }
  }
  if (!run.document.stress_lines().empty()) out << "\n";
  for (const std::string& line : run.document.stress_lines()) out << line << "\n";
}

nlohmann::ordered_json EndMomentsJson(const std::vector<ms::EndPair>& em) {
  auto a = nlohmann::ordered_json::array();
  for (std::size_t i = 1; i < em.size(); ++i) a.push_back({em[i][0], em[i][1]});
  return a;
}

// One deflection limit of a span as the JSON output gives it.
nlohmann::ordered_json DeflectionLimitJson(const ms::DeflectionLimitCheck& c) {
  std::string n = PlainNumber(c.limit_n);
  n.erase(0, n.find_first_not_of(' '));
  return {{"limit", "L/" + n},
          {"length", c.length},
          {"allowed", c.allowed},
          {"deflection", c.deflection},
          {"x", c.x},
          {"by", c.governing},
          {"ratio", c.ratio},
          {"passes", c.passes()}};
}

// Each case's results, each combination's, and the envelope over every combination and pattern.
void AddCaseResults(const Run& run, nlohmann::ordered_json& j, std::vector<std::string>& notes) {
  const ms::CombinedRun& combined = *run.document.combined();
  const ms::JobEnvelopeInput& in = combined.input;
  for (const std::string& note : in.notes) notes.push_back(note);
  const ms::PatternEnvelope& env = *combined.envelope;
  auto& cases = j["cases"] = nlohmann::ordered_json::object();
  for (std::size_t c = 0; c < in.cases.size(); ++c) {
    const ms::Analysis& a = env.CaseAnalysis(static_cast<int>(c));
    const ms::AnalysisResults& r = a.results();
    cases[std::string(LoadCaseName(in.cases[c]))] = {
        {"end_moments", EndMomentsJson(r.end_moment)},
        {"reactions", std::vector<double>(r.reactions.begin() + 1, r.reactions.end())},
        {"extremes", ExtremesJson(ms::ComputeExtremes(a).beam)}};
  }
  auto& combinations = j["combinations"] = nlohmann::ordered_json::array();
  for (std::size_t k = 0; k < env.combinations().size(); ++k) {
    const ms::CombinationResults& cr = env.combinations()[k];
    combinations.push_back(
        {{"name", cr.name},
         {"factors", json_job::FactorsJson(in.combinations[k].factors)},
         {"reactions", std::vector<double>(cr.reactions.begin() + 1, cr.reactions.end())},
         {"end_moments", EndMomentsJson(cr.end_moment)},
         {"extremes", ExtremesJson(combined.combination_extremes[k].beam)}});
  }
  const auto names = [&](const std::vector<int>& by) {
    std::vector<std::string> out;
    out.reserve(by.size());
    for (int c : by) out.push_back(c < 0 ? "" : env.combinations()[static_cast<std::size_t>(c)].name);
    return out;
  };
  nlohmann::ordered_json e;
  e["x"] = env.x();
  e["shear_max"] = env.shear_max();
  e["shear_min"] = env.shear_min();
  e["moment_max"] = env.moment_max();
  e["moment_min"] = env.moment_min();
  e["deflection_max"] = env.deflection_max();
  e["deflection_min"] = env.deflection_min();
  e["moment_max_by"] = names(env.moment_max_by());
  e["moment_min_by"] = names(env.moment_min_by());
  e["reactions_max"] =
      std::vector<double>(env.reactions_max().begin() + 1, env.reactions_max().end());
  e["reactions_min"] =
      std::vector<double>(env.reactions_min().begin() + 1, env.reactions_min().end());
  auto& governing = e["reactions_by"] = nlohmann::ordered_json::array();
  for (int s = 1; s < static_cast<int>(env.reactions_max().size()); ++s) {
    governing.push_back({{"max", env.Describe(env.ReactionPattern(s, true))},
                         {"min", env.Describe(env.ReactionPattern(s, false))}});
  }
  j["envelope"] = std::move(e);
  auto& limits = j["deflection_limits"] = nlohmann::ordered_json::array();
  for (std::size_t i = 1; i < combined.deflection_limits.size(); ++i) {
    const ms::SpanDeflectionLimits& l = combined.deflection_limits[i];
    limits.push_back({{"span", static_cast<int>(i)},
                      {"live", DeflectionLimitJson(l.live)},
                      {"total", DeflectionLimitJson(l.total)}});
  }
}

// The AISC 360-16 check per span, in kip-ft, kips and ft as `member-check --json` gives them.
nlohmann::ordered_json Aisc360Json(const ms::Aisc360Output& a) {
  nlohmann::ordered_json j;
  j["method"] = std::string(SteelCheckName(a.method));
  j["notes"] = a.notes;
  auto& spans = j["spans"] = nlohmann::ordered_json::array();
  const auto number = [](double v) {
    return std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json();
  };
  for (std::size_t i = 1; i < a.spans.size(); ++i) {
    const aisc360::BeamCheck& c = a.spans[i].check;
    const aisc360::BeamSegment& seg = c.Governing();
    const aisc360::MemberCheck& m = seg.check;
    nlohmann::ordered_json s;
    s["span"] = static_cast<int>(i);
    s["designation"] = c.designation;
    s["Fy"] = c.input.fy;
    s["by"] = a.spans[i].governing;
    s["segment"] = {{"x_start", seg.x_start / 12}, {"x_end", seg.x_end / 12},
                    {"Lb", seg.lb / 12},           {"Cb", seg.cb}};
    // The governing segment's check with member-check's keys, and the forces it was given.
    AddMemberCheckJson(m, s);
    s["required"] = {{"Mx", m.input.mx / 12},
                     {"My", m.input.my / 12},
                     {"V", m.input.v},
                     {"Vy", m.input.vy},
                     {"P", m.input.p}};
    s["ratio"] = number(c.ratio);
    s["passes"] = c.ratio <= 1.0;
    spans.push_back(std::move(s));
  }
  return j;
}

nlohmann::ordered_json Json(const Run& run) {
  const ms::AnalysisResults& r = run.results().run();
  const int n = r.span_count;
  nlohmann::ordered_json j;
  j["unit_system"] = static_cast<int>(run.model().unit_system);
  j["spans"] = n;
  j["left_support"] = static_cast<int>(run.model().left_end_support);
  j["right_support"] = static_cast<int>(run.model().right_end_support);
  j["total_length"] = r.total_length;
  j["integration_steps"] = r.integration_steps;
  auto& moments = j["end_moments"] = nlohmann::ordered_json::array();
  for (int i = 1; i <= n; ++i) moments.push_back({r.end_moment[i][0], r.end_moment[i][1]});
  j["reactions"] = std::vector<double>(r.reactions.begin() + 1, r.reactions.end());
  j["max_moment"] = r.max_moment;
  auto& breaks = j["shear_breakpoints"] = nlohmann::ordered_json::array();
  for (const ms::ShearBreakpoint& b : r.breakpoints) {
    breaks.push_back({{"x", b.x}, {"left", b.left}, {"right", b.right}});
  }
  j["moment_stations"] = r.moment_stations;
  j["deflection"] = run.results().shape.deflection;
  j["rotation"] = run.results().shape.rotation;
  const ms::SpanMaxima& m = run.results().maxima;
  j["span_max_shear"] = std::vector<double>(m.shear.begin() + 1, m.shear.end());
  j["span_max_moment"] = std::vector<double>(m.moment.begin() + 1, m.moment.end());
  auto& at = j["deflection_at"] = nlohmann::ordered_json::array();
  for (const auto& [x, value] : run.deflection_at) at.push_back({{"x", x}, {"value", value}});
  j["extremes"] = ExtremesJson(run.results().extremes);
  auto& spans = j["span_extremes"] = nlohmann::ordered_json::array();
  for (int i = 1; i <= n; ++i) {
    spans.push_back(ExtremesJson(run.results().span_extremes[static_cast<std::size_t>(i)]));
  }
  const ms::LargestDeflection& big = run.results().largest_deflection;
  j["largest_deflection"] = {{"value", big.value}, {"x", big.x}, {"span", big.span}};
  j["code_check"] = run.document.stress_lines();
  if (const ms::Aisc360Output* a = run.document.aisc360()) j["aisc360"] = Aisc360Json(*a);
  std::vector<std::string> messages = run.results().messages;
  AddCaseResults(run, j, messages);
  j["messages"] = messages;
  return j;
}

// The unbraced lengths given as SPAN=LENGTH, entered after the run as the output window's
// "Unbraced Lengths" entry takes them: each above 0 and at most its span's length (0 too, braced
// continuously, for an AISC 360-16 check). False, with
// the message, for a word the reader refuses or a length the entry would not take.
bool EnterUnbracedLengths(ms::Document& doc, const std::vector<std::string>& words,
                          std::ostream& err) {
  const int n = doc.model().span_count;
  NameRules rules{"multi-span --unbraced", {}};
  for (int i = 1; i <= n; ++i) rules.names.push_back(std::to_string(i));
  NameValues values;
  if (const Outcome read = ReadNameValues(rules, words, values); !read.ok()) {
    err << read.message() << "\n";
    return false;
  }
  const char* unit = doc.units() == UnitSystem::kSi ? " m" : " ft";
  for (const std::string& name : values.given()) {
    const int span = std::stoi(name);
    const double length = doc.model().span(span).length;
    const double lb = values.Number(name);
    const bool braced = lb == 0 && IsAisc360(doc.steel_check());  // continuously braced
    if (!braced && !(lb > 0 && lb <= length)) {
      err << rules.command << ": " << name << "=" << values.Text(name)
          << ": the unbraced length of span " << name
          << (IsAisc360(doc.steel_check()) ? " must be 0 (braced continuously) or more"
                                           : " must be above 0")
          << " and at most its length (" << Fixed2(length) << unit << ")\n";
      return false;
    }
    while (doc.unbraced_span() > span) doc.PreviousUnbracedSpan();
    while (doc.unbraced_span() < span) doc.NextUnbracedSpan();
    BatchPrompter prompter(err);
    prompter.prefix = rules.command + ": ";
    if (!doc.EnterUnbracedLength(values.Text(name), prompter).ok()) return false;
  }
  return true;
}

int RunMultiSpan(const MultiSpanOptions& o, std::ostream& out, std::ostream& err,
                 code_check::CodeCheck& code_check) {
  if (o.json && o.report && *o.report == "-") {
    err << "--json and --report - both write to standard output; choose one.\n";
    return kExitUsage;
  }
  auto run = std::make_unique<Run>(code_check);
  ms::Document& doc = run->document;
  BatchPrompter prompter(err);
  if (Outcome loaded = doc.LoadFile(o.file, true); !loaded.ok()) {
    err << o.file << ": " << loaded.message() << "\n";
    return kExitRefused;
  }
  if (o.integration_steps) {
    prompter.prefix = "--integration-steps: ";
    if (!doc.SetIntegrationSteps(std::to_string(*o.integration_steps), prompter).ok()) {
      return kExitUsage;
    }
  }
  prompter.prefix = o.file + ": ";
  if (!doc.Run(prompter).ok()) return kExitRefused;
  doc.ComputeDeflectedShape();
  if (!o.unbraced.empty() && !EnterUnbracedLengths(doc, o.unbraced, err)) return kExitUsage;
  if (o.code_check) {
    const Outcome checked = doc.units() == UnitSystem::kSi && !IsAisc360(doc.steel_check())
                                ? doc.ShowSiStresses(prompter)
                                : doc.PerformCodeCheck(prompter);
    if (!checked.ok()) return kExitRefused;
  }
  prompter.prefix.clear();
  const double total = run->results().run().total_length;
  for (double x : o.deflection_at) {
    if (!(x >= 0 && x <= total)) {
      err << "--deflection-at " << x << " lies off the beam (0 to " << total << ").\n";
      return kExitUsage;
    }
    run->deflection_at.push_back({x, run->results().deflection_at(x)});
  }

  // Every output file is made first and written as one set at the end, so that a failure
  // leaves the old files as they were.
  OutputFiles files;
  if (!o.svg_dir.empty()) AddSvgs(*run, o.svg_dir, files);
  if (!o.pdf.empty()) {
    if (const Outcome added = AddPdf(*run, o.pdf, files); !added.ok()) {
      err << added.message() << "\n";
      return kExitRefused;
    }
  }
  if (!o.csv.empty()) files.emplace_back(o.csv, ms::StationValuesCsv(*run->results().analysis));
  bool report_to_stdout = false;
  if (o.report) {
    report_to_stdout = *o.report == "-";
    std::string text;
    for (const std::string& line : doc.ReportLines()) text += line + "\n";
    if (report_to_stdout) {
      out << text;
    } else {
      files.emplace_back(*o.report, std::move(text));
    }
  }
  // The folder of the pictures is made for the set, and removed again when the set fails.
  std::vector<std::string> notes;
  const Outcome written = o.svg_dir.empty() ? WriteFilesAtomic(files, &notes)
                                            : WriteFilesIntoFolder(o.svg_dir, files, &notes);
  for (const std::string& note : notes) err << note << "\n";
  if (!written.ok()) {
    err << written.message() << "\n";
    return kExitRefused;
  }
  if (report_to_stdout) {
    for (const std::string& m : run->results().messages) err << m << "\n";
    return kExitOk;
  }
  if (o.json) {
    out << JsonText(Json(*run), 2) << "\n";
  } else {
    PrintText(*run, out);
    for (const std::string& m : run->results().messages) err << m << "\n";
  }
  return kExitOk;
}

}  // namespace

void AddMultiSpanCommand(CLI::App& app, Context& ctx) {
  auto o = std::make_shared<MultiSpanOptions>();
  auto* cmd = app.add_subcommand(
      "multi-span", "Analyse a multi-span job file (continuous beam by moment distribution).");
  cmd->add_option("FILE", o->file, "job file: the text layout (first line MSBFILE7) or a .msj JSON job")->required();
  cmd->add_flag("--json", o->json, "print the results as JSON");
  cmd->add_option("--integration-steps", o->integration_steps,
                  "integration stations over the whole beam (default 8000)");
  cmd->add_option("--deflection-at", o->deflection_at,
                  "also give the deflection at X from the far left end (repeatable)")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cmd->add_option("--unbraced", o->unbraced,
                  "the unbraced length of span SPAN (1 to the job's span count) for the code "
                  "check, in the job's length unit: above 0 and at most the span's length "
                  "(repeatable; a span not named keeps its own length)")
      ->option_text("SPAN=LENGTH")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cmd->add_flag("--code-check", o->code_check,
                "run the stress check: the code check in US units, the actual stresses in SI");
  cmd->add_option("--report", o->report, "write the text report to PATH (- for standard output)");
  cmd->add_option("--svg", o->svg_dir,
                  "write the pictures beam.svg, shear.svg, moment.svg and deflection.svg into DIR "
                  "(made if missing)")
      ->option_text("DIR");
  cmd->add_option("--pdf", o->pdf, "write the printed report and the diagram sheet to PATH")
      ->option_text("PATH");
  cmd->add_option("--csv", o->csv,
                  "write x, shear, moment, deflection and rotation at every integration station "
                  "to PATH (a header line names the units)")
      ->option_text("PATH");
  cmd->callback([&ctx, o] { ctx.exit_code = RunMultiSpan(*o, ctx.out, ctx.err, ctx.code_check); });
}

}  // namespace trellis::cli
