// trellis-cli multi-span: runs a saved continuous-beam job the way the input window's Run and the
// output window do, and prints the results as text, JSON or the text report.

#include <cmath>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/json_text.h"
#include "common/numbers.h"
#include "multi_span/analysis.h"
#include "multi_span/input_file.h"
#include "multi_span/output.h"
#include "multi_span/report.h"

namespace trellis::cli {
namespace {

namespace ms = trellis::multi_span;

struct MultiSpanOptions {
  std::string file;
  bool json = false;
  std::optional<int> integration_steps;
  std::vector<double> deflection_at;
  bool code_check = false;
  std::optional<std::string> report;
};

constexpr int kOk = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

std::string Pad(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

struct Run {
  ms::Model model;
  ms::JobResults results;
  std::vector<std::pair<double, double>> deflection_at;
};

void PrintText(const Run& run, std::ostream& out) {
  const ms::AnalysisResults& r = run.results.run();
  const bool si = run.model.unit_system == UnitSystem::kSi;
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
  out << (si ? "Max(cm) = " : "Max(in) = ") << FormatNumber(run.results.shape.max_value, "0.0000")
      << "\n";
  for (const auto& [x, value] : run.deflection_at) {
    out << (si ? "Location(m) " : "Location(ft) ") << FormatNumber(x, "0.00")
        << (si ? "  Def.(cm) " : "  Def.(in) ") << FormatNumber(value, "0.00000") << "\n";
  }
  if (!run.results.stresses.lines.empty()) out << "\n";
  for (const std::string& line : run.results.stresses.lines) out << line << "\n";
}

nlohmann::ordered_json Json(const Run& run) {
  const ms::AnalysisResults& r = run.results.run();
  const int n = r.span_count;
  nlohmann::ordered_json j;
  j["unit_system"] = static_cast<int>(run.model.unit_system);
  j["spans"] = n;
  j["left_support"] = static_cast<int>(run.model.left_end_support);
  j["right_support"] = static_cast<int>(run.model.right_end_support);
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
  j["deflection"] = run.results.shape.deflection;
  j["rotation"] = run.results.shape.rotation;
  const ms::SpanMaxima& m = run.results.maxima;
  j["span_max_shear"] = std::vector<double>(m.shear.begin() + 1, m.shear.end());
  j["span_max_moment"] = std::vector<double>(m.moment.begin() + 1, m.moment.end());
  auto& at = j["deflection_at"] = nlohmann::ordered_json::array();
  for (const auto& [x, value] : run.deflection_at) at.push_back({{"x", x}, {"value", value}});
  j["code_check"] = run.results.stresses.lines;
  j["messages"] = run.results.messages;
  return j;
}

int RunMultiSpan(const MultiSpanOptions& o, std::ostream& out, std::ostream& err,
                 code_check::CodeCheck& code_check) {
  if (o.json && o.report && *o.report == "-") {
    err << "--json and --report - both write to standard output; choose one.\n";
    return kUsage;
  }
  ms::JobFileLoad load = ms::ReadJobFile(o.file, std::nullopt);
  if (!load.model) {
    err << o.file << ": " << load.message << "\n";
    return kRefused;
  }
  auto run = std::make_unique<Run>();
  run->model = std::move(*load.model);
  if (o.integration_steps) {
    if (ms::Message m = ms::SetIntegrationSteps(run->model, *o.integration_steps)) {
      err << "--integration-steps: " << *m << "\n";
      return kUsage;
    }
  }
  std::string refusal;
  const std::unique_ptr<ms::StressRules> rules =
      o.code_check ? ms::MakeCodeCheckRules(code_check) : nullptr;
  std::optional<ms::JobResults> results = ms::ComputeJobResults(run->model, rules.get(), &refusal);
  if (!results) {
    err << o.file << ": " << refusal << "\n";
    return kRefused;
  }
  run->results = std::move(*results);
  if (run->results.stresses.error) {
    err << o.file << ": " << *run->results.stresses.error << "\n";
    return kRefused;
  }
  if (o.code_check && run->results.stresses.lines.empty()) {
    // The check was asked for but did not run: say why rather than print results without it.
    for (const std::string& m : run->results.messages) err << m << "\n";
    err << "The stress check did not run.\n";
    return kRefused;
  }
  const double total = run->results.run().total_length;
  for (double x : o.deflection_at) {
    if (!(x >= 0 && x <= total)) {
      err << "--deflection-at " << x << " lies off the beam (0 to " << total << ").\n";
      return kUsage;
    }
    run->deflection_at.push_back({x, run->results.deflection_at(x)});
  }

  if (o.report) {
    ms::ReportResults report =
        ms::ReportResultsFrom(run->results.run(), run->results.stresses.lines);
    if (*o.report == "-") {
      for (const std::string& line : ms::ReportLines(run->model, report)) out << line << "\n";
      for (const std::string& m : run->results.messages) err << m << "\n";
      return kOk;
    }
    Outcome written = ms::WriteReportFile(*o.report, run->model, report);
    if (!written.ok()) {
      err << written.message() << "\n";
      return kRefused;
    }
  }
  if (o.json) {
    out << JsonText(Json(*run), 2) << "\n";
  } else {
    PrintText(*run, out);
    for (const std::string& m : run->results.messages) err << m << "\n";
  }
  return kOk;
}

}  // namespace

void AddMultiSpanCommand(CLI::App& app, Context& ctx) {
  auto o = std::make_shared<MultiSpanOptions>();
  auto* cmd = app.add_subcommand(
      "multi-span", "Analyse a multi-span job file (continuous beam by moment distribution).");
  cmd->add_option("FILE", o->file, "job file, first line MSBFILE7")->required();
  cmd->add_flag("--json", o->json, "print the results as JSON");
  cmd->add_option("--integration-steps", o->integration_steps,
                  "integration stations over the whole beam (default 8000)");
  cmd->add_option("--deflection-at", o->deflection_at,
                  "also give the deflection at X from the far left end (repeatable)")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cmd->add_flag("--code-check", o->code_check,
                "run the stress check: the code check in US units, the actual stresses in SI");
  cmd->add_option("--report", o->report, "write the text report to PATH (- for standard output)");
  cmd->callback([&ctx, o] { ctx.exit_code = RunMultiSpan(*o, ctx.out, ctx.err, ctx.code_check); });
}

}  // namespace trellis::cli
