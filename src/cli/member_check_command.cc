// `member-check`: one rolled member of the AISC Shapes Database checked to AISC 360-16 (ASD or
// LRFD) for the required strengths given on the command line.

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "aisc360/member_check.h"
#include "aisc360/section.h"
#include "cli/commands.h"
#include "cli/member_check_json.h"
#include "cli/json_text.h"
#include "cli/number_option.h"

namespace trellis::cli {
namespace {

using aisc360::DesignMethod;
using aisc360::MemberCheck;
using aisc360::MemberCheckInput;

struct Options {
  std::string designation;
  std::string method;
  double fy = 0;  // 0: the family's common grade
  double lb = 0;  // ft
  double cb = 1.0;
  double lcx = 0, lcy = 0;  // ft; 0 when not given
  double mx = 0, my = 0;    // kip-ft
  double v = 0;             // kips
  double vy = 0;            // kips, parallel to the flanges
  double p = 0;             // kips, tension positive
  bool json = false;
  bool fy_given = false, lcx_given = false, lcy_given = false;
};

nlohmann::ordered_json Number(double v) {
  // Infinite ratios (a demand with no capacity) have no JSON number: null.
  return std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json();
}

int Run(const Options& o, Context& ctx) {
  // Values the command line reads as numbers but the check cannot take: refused, nothing run.
  if (o.fy_given && o.fy <= 0) {
    ctx.err << "member-check: --fy must be greater than 0\n";
    return kExitRefused;
  }
  if (o.lb < 0 || (o.lcx_given && o.lcx <= 0) || (o.lcy_given && o.lcy <= 0)) {
    ctx.err << "member-check: --lb must be 0 or more, --lcx and --lcy greater than 0\n";
    return kExitRefused;
  }
  if (o.cb < 1.0) {
    ctx.err << "member-check: --cb must be 1.0 or more\n";
    return kExitRefused;
  }

  const aisc360::TableRead read = aisc360::FindSectionTable(aisc360::ProgramTableCandidates());
  if (!read.outcome.ok()) {
    ctx.err << "member-check: " << read.outcome.message() << "\n";
    return kExitRefused;
  }
  const aisc360::Section* section = read.table.Find(o.designation);
  if (!section) {
    ctx.err << "member-check: no shape \"" << o.designation << "\" in " << aisc360::kTableFileName
            << "\n";
    return kExitRefused;
  }

  MemberCheckInput in;
  in.method = o.method == "lrfd" ? DesignMethod::kLrfd : DesignMethod::kAsd;
  in.fy = o.fy_given ? o.fy : aisc360::CommonFy(section->family);
  in.lb = o.lb * 12;
  in.cb = o.cb;
  in.lcx = o.lcx * 12;
  in.lcy = o.lcy * 12;
  in.mx = o.mx * 12;
  in.my = o.my * 12;
  in.v = o.v;
  in.vy = o.vy;
  in.p = o.p;
  const MemberCheck c = aisc360::CheckMember(*section, in);
  if (!c.outcome.ok()) {
    ctx.err << "member-check: " << c.outcome.message() << "\n";
    return kExitRefused;
  }

  if (!o.json) {
    ctx.out << section->designation << "\n";
    for (const std::string& line : aisc360::CalculationLines(c)) ctx.out << line << "\n";
    return kExitOk;
  }
  nlohmann::ordered_json j;
  j["designation"] = section->designation;
  j["method"] = aisc360::MethodName(in.method);
  j["Fy"] = in.fy;
  // A part not checked (a flexure not covered with no moment about that axis, a force not
  // given) is null.
  AddMemberCheckJson(c, j);
  j["calculation"] = aisc360::CalculationLines(c);
  ctx.out << JsonText(j) << "\n";
  return kExitOk;
}

}  // namespace

void AddMemberCheckCommand(CLI::App& app, Context& ctx) {
  auto o = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand(
      "member-check", "check a rolled member to AISC 360-16 (ASD or LRFD) for given forces");
  cmd->add_option("DESIGNATION", o->designation, "a shape of the AISC Shapes Database, e.g. W18X50")
      ->required();
  cmd->add_option("--method", o->method, "asd or lrfd")
      ->required()
      ->check(CLI::IsMember({"asd", "lrfd"}));
  const CLI::Validator& number = FiniteNumber();
  CLI::Option* fy =
      cmd->add_option("--fy", o->fy,
                      "yield stress, ksi (default the family's common grade: W, HP and rectangular "
                      "HSS 50, round HSS 46, pipe 35, M, S, channels and angles 36)")
          ->check(number);
  cmd->add_option("--lb", o->lb, "unbraced length, ft (default 0: continuously braced)")
      ->check(number);
  cmd->add_option("--cb", o->cb, "lateral-torsional buckling modification factor (default 1.0)")
      ->check(number);
  CLI::Option* lcx =
      cmd->add_option("--lcx", o->lcx, "effective length about x, ft (needed with --p < 0)")
          ->check(number);
  CLI::Option* lcy =
      cmd->add_option("--lcy", o->lcy, "effective length about y, ft (needed with --p < 0)")
          ->check(number);
  cmd->add_option("--mx", o->mx, "required major-axis flexural strength, kip-ft")->check(number);
  cmd->add_option("--my", o->my, "required minor-axis flexural strength, kip-ft")->check(number);
  cmd->add_option("--v", o->v, "required shear strength parallel to the web, kips")->check(number);
  cmd->add_option("--vy", o->vy,
                  "required shear strength parallel to the flanges (minor axis), kips: G6 for "
                  "I-shapes and channels, G4 with the other walls for rectangular HSS, G5 for "
                  "round HSS and pipe")
      ->check(number);
  cmd->add_option("--p", o->p,
                  "required axial strength, kips: positive tension, negative "
                  "compression")
      ->check(number);
  cmd->add_flag("--json", o->json, "write JSON");
  cmd->callback([o, fy, lcx, lcy, &ctx] {
    o->fy_given = fy->count() > 0;
    o->lcx_given = lcx->count() > 0;
    o->lcy_given = lcy->count() > 0;
    // A compression without its effective lengths is an incomplete command line.
    if (o->p < 0 && (!o->lcx_given || !o->lcy_given)) {
      throw CLI::ValidationError("--lcx, --lcy", "both are required when --p < 0 (compression)");
    }
    ctx.exit_code = Run(*o, ctx);
  });
}

}  // namespace trellis::cli
