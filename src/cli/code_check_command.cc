// `code-check`: one allowable-stress rule from the command line, and the --code-check add-on of
// `single-span`.

#include "cli/code_check_command.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cli/batch_prompter.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/member_check_json.h"
#include "cli/name_values.h"
#include "cli/refusal.h"
#include "code_check/code_check.h"
#include "common/numbers.h"
#include "common/prompter.h"
#include "common/steel_check.h"
#include "single_span/aisc360_check.h"
#include "single_span/code_check.h"

namespace trellis::cli {
namespace {

using code_check::CodeCheck;
using code_check::CodeCheckResults;

struct Operation {
  const char* name;
  std::vector<const char*> parameters;  // in the order the rule takes them
};

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> kOperations = {
      {"axial", {"P", "K", "L", "r", "E", "Fy"}},
      {"bending", {"type", "axis", "class", "bf", "L", "Fy", "tf", "rT", "d"}},
      {"shear", {"type", "d", "tf", "tw", "Fy"}},
      {"combined", {"fa", "Fa", "L", "r", "E", "Cm", "fb", "Fb", "Fy", "K"}},
  };
  return kOperations;
}

const Operation* FindOperation(const std::string& name) {
  for (const Operation& op : Operations())
    if (name == op.name) return &op;
  return nullptr;
}

// Reads the rule's NAME=VALUE pairs: every name exactly once, numbers as numbers, and the codes
// one of those the rule rates.
Outcome ReadArguments(const Operation& op, const std::vector<std::string>& pairs,
                      NameValues& args) {
  NameRules rules{std::string("code-check ") + op.name, {}, {"type"}, /*all_required=*/true};
  rules.names.assign(op.parameters.begin(), op.parameters.end());
  if (Outcome read = ReadNameValues(rules, pairs, args); !read.ok()) return read;
  for (const char* name : {"axis", "class"}) {
    if (!args.Has(name)) continue;
    const double value = args.Number(name);
    if (value != std::floor(value) || std::fabs(value) > 32767) {
      return Refusal(rules.command, ": ", name, " must be a whole number");
    }
  }
  // A code no rule rates would give 0 with an empty rule, which reads like a result.
  struct Accepted {
    const char* name;
    std::set<std::string> values;
    const char* listed;
  };
  static const Accepted kCodes[] = {
      {"type", {"W", "C", "A", "T", "P", "ST", "B"}, "W, C, A, T, P, ST or B"},
      {"axis", {"0", "1"}, "0 strong or 1 weak"},
      {"class", {"1", "2", "3"}, "1 compact, 2 non-compact or 3 slender"},
  };
  for (const Accepted& code : kCodes) {
    if (!args.Has(code.name)) continue;
    const std::string value = std::string(code.name) == "type"
                                  ? args.Text(code.name)
                                  : std::to_string(static_cast<long long>(args.Number(code.name)));
    if (!code.values.count(value)) {
      return Refusal(rules.command, ": ", code.name, " must be ", code.listed, ", got \"",
                     args.Text(code.name), "\"");
    }
  }
  return Outcome::Ok();
}

std::int16_t Code(const NameValues& args, const std::string& name) {
  return static_cast<std::int16_t>(args.Number(name));
}

int RunOperation(const std::string& op_name, const std::vector<std::string>& pairs, Context& ctx) {
  const Operation* op = FindOperation(op_name);
  if (!op) {
    ctx.err << "code-check: unknown operation \"" << op_name
            << "\" (axial, bending, shear or combined)\n";
    return kExitUsage;
  }
  NameValues a;
  if (const Outcome read = ReadArguments(*op, pairs, a); !read.ok()) {
    ctx.err << read.message() << "\n";
    return kExitUsage;
  }

  MessageLog messages;
  CodeCheck& check = ctx.code_check;
  check.ResetCodeCheck();
  const CodeCheckResults& r = check.results();
  nlohmann::ordered_json j;
  const std::string name = op->name;
  if (name == "axial") {
    check.AllowableAxialStress(messages, a.Number("P"), a.Number("K"), a.Number("L"), a.Number("r"),
                               a.Number("E"), a.Number("Fy"), 1);
    j["value"] = r.allowable_axial[1];
    j["rule"] = r.axial_rule[1];
    j["caution"] = r.cautions[code_check::kAxialCautionRow][1];
  } else if (name == "bending") {
    check.AllowableBendingStress(messages, ParseMemberType(a.Text("type")), Code(a, "axis"),
                                 Code(a, "class"), a.Number("bf"), a.Number("L"), a.Number("Fy"),
                                 a.Number("tf"), a.Number("rT"), a.Number("d"), 1);
    j["value"] = r.allowable_bending[1];
    j["rule"] = r.bending_rule[1];
    j["caution"] = r.cautions[code_check::kBendingCautionRow][1];
  } else if (name == "shear") {
    check.AllowableShearStress(messages, ParseMemberType(a.Text("type")), a.Number("d"),
                               a.Number("tf"), a.Number("tw"), a.Number("Fy"), 1);
    j["value"] = r.allowable_shear[1];
    j["rule"] = r.shear_rule[1];
    j["caution"] = r.cautions[code_check::kShearCautionRow][1];
  } else {
    double cm = a.Number("Cm");
    check.CombinedStressFactor(messages, a.Number("fa"), a.Number("Fa"), a.Number("L"),
                               a.Number("r"), a.Number("E"), cm, a.Number("fb"), a.Number("Fb"),
                               a.Number("Fy"), 1, a.Number("K"));
    j["value"] = r.combined[1];
    j["rule"] = r.combined_rule[1];
    j["caution"] = "";
    j["Cm"] = cm;
  }
  j["error"] = check.code_check_error();
  j["messages"] = messages.messages();
  ctx.out << JsonText(j) << "\n";
  return kExitOk;
}

// The AISC 360-16 check of a single span as JSON: the check, its governing combination, and per
// combination the member-check keys of its governing segment (kip-ft, kips, ft) with every
// segment in the job's units.
nlohmann::ordered_json Aisc360Json(const single_span::Aisc360SpanCheck& a) {
  nlohmann::ordered_json j;
  j["check"] = std::string(SteelCheckName(a.check));
  j["designation"] = a.designation;
  j["Fy"] = a.fy;
  j["axis"] = a.weak_axis ? "minor" : "major";
  j["ratio"] = std::isfinite(a.ratio) ? nlohmann::ordered_json(a.ratio) : nlohmann::ordered_json();
  j["governing_combination"] = a.governing_combination().name;
  j["notes"] = a.notes;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const single_span::Aisc360Combination& c : a.combinations) {
    nlohmann::ordered_json one;
    one["name"] = c.name;
    one["governing_segment"] = c.governing_segment;
    AddMemberCheckJson(c.beam.Governing().check, one);
    nlohmann::ordered_json segments = nlohmann::ordered_json::array();
    for (const single_span::Aisc360Segment& s : c.segments) {
      segments.push_back({{"x0", s.x0},
                          {"x1", s.x1},
                          {"Lb", s.lb},
                          {"Cb", s.cb},
                          {"limit_state", s.limit_state},
                          {"moment_required", s.moment_required},
                          {"moment_available", s.moment_available},
                          {"shear_required", s.shear_required},
                          {"shear_available", s.shear_available},
                          {"axial_required", s.axial_required},
                          {"axial_available", s.axial_available},
                          {"ratio", std::isfinite(s.ratio) ? nlohmann::ordered_json(s.ratio)
                                                           : nlohmann::ordered_json()},
                          {"governing", s.governing},
                          {"equations", s.equations}});
    }
    one["segments"] = std::move(segments);
    list.push_back(std::move(one));
  }
  j["combinations"] = std::move(list);
  j["calculation"] = single_span::Aisc360CalculationLines(a);
  return j;
}

// --code-check of `single-span`: the window's "Run Code Check" (US) or "Max Stress (SI units)"
// (SI) on the job's own code-check properties, after the run; for a job whose steel check is AISC
// 360-16, that check in either unit system.
class SingleSpanCodeCheck : public SingleSpanAddOn {
 public:
  void AddOptions(CLI::App& command) override {
    command.add_flag("--code-check", enabled_,
                     "after the run, check the member by the job's steel check: AISC ASD 9th ed. "
                     "with the job's code-check properties (US jobs; SI jobs give the maximum "
                     "stresses), or AISC 360-16 with the shape of the job's designation");
  }

  Outcome AfterRun(const SingleSpanRun& run, nlohmann::ordered_json* json, Context& ctx) override {
    if (!enabled_) return Outcome::Ok();
    // The messages are kept, to go into the JSON or after the lines.
    BatchPrompter kept(ctx.err, /*echo=*/false);
    const std::vector<std::string>& messages = kept.messages;
    if (IsAisc360(run.job.steel_check)) {
      if (!run.document.RunCodeCheck(kept).ok()) return Refuse(messages);
      const single_span::Aisc360SpanCheck& a = *run.document.aisc360_check();
      if (json) {
        (*json)["aisc360"] = Aisc360Json(a);
        for (const std::string& m : messages) (*json)["messages"].push_back(m);
      } else {
        ctx.out << "\n";
        for (const std::string& line : run.document.code_check_lines()) ctx.out << line << "\n";
        ctx.out << "\n";
        for (const std::string& line : single_span::Aisc360CalculationLines(a))
          ctx.out << line << "\n";
        for (const std::string& m : messages) ctx.err << m << "\n";
      }
      return Outcome::Ok();
    }
    if (run.job.unit_system == UnitSystem::kSi) {
      if (!run.document.ComputeSiStresses(kept).ok()) return Refuse(messages);
      const single_span::SiStresses& si = *run.document.si_stresses();
      if (json) {
        (*json)["stresses"] = {{"bending", si.bending}, {"shear", si.shear}, {"axial", si.axial}};
        for (const std::string& m : messages) (*json)["messages"].push_back(m);
      } else {
        ctx.out << "\n";
        Line(ctx.out, "Max. Bending Stress(kpa)", si.bending);
        Line(ctx.out, "Max. Shear Stress(kpa)", si.shear);
        Line(ctx.out, "Max. Axial Stress(kpa)", si.axial);
        for (const std::string& m : messages) ctx.err << m << "\n";
      }
      return Outcome::Ok();
    }

    if (!run.document.RunCodeCheck(kept).ok()) return Refuse(messages);
    const single_span::SingleSpanCheckResult& c = *run.document.last_check();
    if (json) {
      (*json)["code_check"] = c.lines;
      const single_span::SingleSpanStresses& s = c.stresses;
      (*json)["stresses"] = {{"fa", s.fa},
                             {"Fa1", s.fa1},
                             {"Fa2", s.fa2},
                             {"fb", s.fb},
                             {"Fb", s.fb_allowable},
                             {"fv", s.fv},
                             {"Fv", s.fv_allowable},
                             {"combined1", s.combined1},
                             {"combined2", s.combined2}};
      // Checked per load combination: the governing one and each one's largest ratio.
      if (!c.by_combination.empty()) {
        (*json)["code_check_combination"] = c.combination;
        nlohmann::ordered_json ratios = nlohmann::ordered_json::array();
        for (const single_span::CombinationRatio& r : c.by_combination)
          ratios.push_back({{"name", r.combination},
                            {"ratio", std::isfinite(r.ratio) ? nlohmann::ordered_json(r.ratio)
                                                             : nlohmann::ordered_json()},
                            {"check", r.check}});
        (*json)["code_check_ratios"] = std::move(ratios);
      }
      for (const std::string& m : c.messages) (*json)["messages"].push_back(m);
    } else {
      ctx.out << "\n";
      for (const std::string& line : c.lines) ctx.out << line << "\n";
      for (const std::string& m : c.messages) ctx.err << m << "\n";
    }
    return Outcome::Ok();
  }

 private:
  // A check that stopped: every text it showed, one per line.
  static Outcome Refuse(const std::vector<std::string>& messages) {
    std::string text;
    for (std::size_t i = 0; i < messages.size(); ++i) text += (i ? "\n" : "") + messages[i];
    return Outcome::Failed(text);
  }
  static void Line(std::ostream& out, const std::string& caption, double value) {
    out << caption << std::string(caption.size() < 26 ? 26 - caption.size() : 1, ' ')
        << Fixed2(value) << "\n";
  }

  bool enabled_ = false;
};

}  // namespace

std::unique_ptr<SingleSpanAddOn> MakeSingleSpanCodeCheckAddOn() {
  return std::make_unique<SingleSpanCodeCheck>();
}

void AddCodeCheckCommand(CLI::App& app, Context& ctx) {
  auto* cmd = app.add_subcommand(
      "code-check",
      "Run one allowable-stress rule (AISC ASD 9th ed.) at table index 1 and print JSON "
      "{value, rule, caution, error, messages} (combined adds Cm). Units: kips, inches, ksi.");
  struct State {
    std::string operation;
    std::vector<std::string> pairs;
  };
  auto state = std::make_shared<State>();
  cmd->add_option("OPERATION", state->operation, "axial, bending, shear or combined")->required();
  cmd->add_option("PAIRS", state->pairs, "the rule's inputs as NAME=VALUE, each name once")
      ->option_text("NAME=VALUE ...");
  cmd->footer(
      "Names:\n"
      "  axial     P K L r E Fy              (P > 0 tension)\n"
      "  bending   type axis class bf L Fy tf rT d\n"
      "            (type W C A T P ST B; axis 0 strong, 1 weak; class 1 compact, 2 non-compact,\n"
      "             3 slender)\n"
      "  shear     type d tf tw Fy\n"
      "  combined  fa Fa L r E Cm fb Fb Fy K  (fa < 0 compression)\n"
      "\"value\" is Fa, Fb, Fv or the combined factor. \"error\" is 1 when the rule found a\n"
      "required input missing (its message is in \"messages\").\n"
      "Each name is given once, as NAME=VALUE, spelled as above; every value but type is a\n"
      "number.\n"
      "Exit status: 0 the rule ran; 2 a usage error (unknown operation; an unknown, missing or\n"
      "repeated name; an argument without \"=\" or with an empty value; a value that is not a\n"
      "number or a code no rule rates).\n");
  cmd->callback([state, &ctx] {
    try {
      ctx.exit_code = RunOperation(state->operation, state->pairs, ctx);
    } catch (const std::exception& e) {
      ctx.err << e.what() << "\n";
      ctx.exit_code = kExitRefused;
    }
  });
}

}  // namespace trellis::cli
