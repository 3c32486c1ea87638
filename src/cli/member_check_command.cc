// `member-check`: one rolled member of the AISC Shapes Database checked to AISC 360-16 (ASD or
// LRFD) for the required strengths given on the command line.

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "aisc360/member_check.h"
#include "aisc360/section.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/number_option.h"

namespace trellis::cli {
namespace {

namespace fs = std::filesystem;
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

std::string ProgramDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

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

  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  const aisc360::TableRead read = aisc360::FindSectionTable(
      aisc360::TableCandidates(ec ? std::string() : here.string(), ProgramDir()));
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
  const DesignMethod m = in.method;
  nlohmann::ordered_json j;
  j["designation"] = section->designation;
  j["method"] = aisc360::MethodName(m);
  j["Fy"] = in.fy;
  // A flexure not checked (not covered, and no moment about that axis): null.
  j["flexure"] = nullptr;
  if (c.flexure.outcome.ok()) {
    j["flexure"] = {{"Mn", c.flexure.Mn / 12},
                    {"available", c.Available(c.flexure) / 12},
                    {"limit_state", c.flexure.limit_state},
                    {"Lp", c.flexure.Lp / 12},
                    {"Lr", c.flexure.Lr / 12},
                    {"Cb", c.flexure.Cb}};
  }
  j["minor_flexure"] = nullptr;
  if (c.minor_flexure.outcome.ok()) {
    j["minor_flexure"] = {{"Mn", c.minor_flexure.Mn / 12},
                          {"available", c.Available(c.minor_flexure) / 12}};
  }
  j["shear"] = {{"Vn", c.shear.strength.nominal},
                {"available", c.shear.strength.Available(m)},
                {"Cv1", c.shear.cv}};
  // Shear parallel to the flanges: checked only when --vy is given.
  j["minor_shear"] = nullptr;
  if (c.minor_shear_checked) {
    j["minor_shear"] = {{"Vn", c.minor_shear.strength.nominal},
                        {"available", c.minor_shear.strength.Available(m)},
                        {"Cv2", c.minor_shear.cv}};
  }
  if (c.axial == aisc360::AxialKind::kCompression) {
    j["compression"] = {{"Pn", c.compression.strength.nominal},
                        {"available", c.compression.strength.Available(m)},
                        {"Fcr", c.compression.fcr}};
  } else {
    j["compression"] = nullptr;
  }
  if (c.axial == aisc360::AxialKind::kTension) {
    j["tension"] = {{"Pn", c.tension.strength.nominal},
                    {"available", c.tension.strength.Available(m)},
                    {"note", aisc360::kTensionRuptureNote}};
  } else {
    j["tension"] = nullptr;
  }
  if (!c.interaction.equation.empty()) {
    j["interaction"] = {{"ratio", Number(c.interaction.ratio)},
                        {"equation", c.interaction.equation}};
  } else {
    j["interaction"] = nullptr;
  }
  j["ratio"] = Number(c.ratio);
  j["governing"] = c.governing;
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
