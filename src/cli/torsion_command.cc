// `torsion`: the torsion calculator's "Run" from the command line.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "torsion/report.h"
#include "torsion/torsion.h"

namespace trellis::cli {
namespace {

using torsion::SectionKind;
using torsion::Values;

struct Section {
  const char* name;
  SectionKind kind;
  std::vector<const char*> names;  // the letters of the section's input captions
};

const std::vector<Section>& Sections() {
  static const std::vector<Section> kSections = {
      {"round", SectionKind::kRoundBar, {"R", "T", "G", "L"}},
      {"pipe", SectionKind::kPipe, {"R", "t", "T", "G", "L"}},
      {"rect", SectionKind::kRectBar, {"B", "D", "T"}},
      {"tube", SectionKind::kTube, {"B", "D", "t1", "t2", "t3", "t4", "T"}},
  };
  return kSections;
}

double* Slot(Values& v, const std::string& name) {
  if (name == "R") return &v.r;
  if (name == "t") return &v.t;
  if (name == "B") return &v.b;
  if (name == "D") return &v.d;
  if (name == "t1") return &v.walls[0];
  if (name == "t2") return &v.walls[1];
  if (name == "t3") return &v.walls[2];
  if (name == "t4") return &v.walls[3];
  if (name == "T") return &v.torque;
  if (name == "G") return &v.g;
  if (name == "L") return &v.length;
  return nullptr;
}

struct Options {
  std::string section;
  std::vector<std::string> pairs;
  bool si = false;
  bool json = false;
  std::string report;
};

// NAME=VALUE pairs of the section's names, each at most once; a name left out is an empty box.
bool ReadValues(const Section& section, const std::vector<std::string>& pairs, Values& values,
                std::ostream& err) {
  std::map<std::string, bool> seen;
  for (const char* name : section.names) seen[name] = false;
  const std::string where = std::string("torsion ") + section.name + ": ";
  for (const std::string& pair : pairs) {
    const auto eq = pair.find('=');
    if (eq == std::string::npos || eq == 0) {
      err << where << "expected NAME=VALUE, got \"" << pair << "\"\n";
      return false;
    }
    const std::string name = pair.substr(0, eq);
    auto it = seen.find(name);
    if (it == seen.end()) {
      err << where << "unknown name \"" << name << "\"\n";
      return false;
    }
    if (it->second) {
      err << where << "\"" << name << "\" given twice\n";
      return false;
    }
    it->second = true;
    const std::optional<double> value = ParseStrict(pair.substr(eq + 1));
    if (!value) {
      err << where << name << " must be a number, got \"" << pair.substr(eq + 1) << "\"\n";
      return false;
    }
    *Slot(values, name) = *value;
  }
  return true;
}

int Run(const Options& o, Context& ctx) {
  const Section* section = nullptr;
  for (const Section& s : Sections())
    if (o.section == s.name) section = &s;
  if (!section) {
    ctx.err << "torsion: unknown section \"" << o.section << "\" (round, pipe, rect or tube)\n";
    return 2;
  }
  Values values;
  if (!ReadValues(*section, o.pairs, values, ctx.err)) return 2;
  const UnitSystem units = o.si ? UnitSystem::kSi : UnitSystem::kUs;
  const torsion::Calculation c = torsion::Calculate(section->kind, values, units);
  if (!c.ok) {
    ctx.err << c.error << "\n";
    return 1;
  }
  const bool round = section->kind == SectionKind::kRoundBar || section->kind == SectionKind::kPipe;
  std::string report;
  if (!o.report.empty()) {
    report = torsion::ReportText({section->kind, units, values, c});
    if (o.report != "-") {
      if (FileResult r = WriteFileAtomic(o.report, report); !r.ok) {
        ctx.err << r.error << "\n";
        return 1;
      }
    }
  }
  if (o.json) {
    nlohmann::ordered_json j;
    j["section"] = section->name;
    j["stress"] = c.stress;
    j["rotation"] = c.rotation ? nlohmann::ordered_json(*c.rotation) : nullptr;
    j["messages"] = c.messages;
    if (o.report == "-") j["report"] = report;
    ctx.out << j.dump() << "\n";
    return 0;
  }
  const torsion::Captions captions = torsion::CaptionsFor(units);
  auto line = [&ctx](const std::string& caption, const std::string& value) {
    ctx.out << caption << std::string(caption.size() < 26 ? 26 - caption.size() : 1, ' ') << value
            << "\n";
  };
  line(captions.stress, torsion::StressText(c));
  if (round) line(captions.rotation, torsion::RotationText(c));
  if (o.report == "-") ctx.out << report;
  for (const std::string& m : c.messages) ctx.err << m << "\n";
  return 0;
}

}  // namespace

void AddTorsionCommand(CLI::App& app, Context& ctx) {
  auto* cmd = app.add_subcommand(
      "torsion",
      "Maximum torsional shear stress of a solid round bar, hollow round pipe, solid rectangular "
      "bar or hollow rectangular tube, and the angle of twist of the round ones.");
  auto o = std::make_shared<Options>();
  cmd->add_option("SECTION", o->section, "round, pipe, rect or tube")->required();
  cmd->add_option("PAIRS", o->pairs, "the section's inputs as NAME=VALUE, each name at most once")
      ->option_text("NAME=VALUE ...");
  cmd->add_flag("--si", o->si, "values in SI units (cm, N-m, kPa, m); the stress in kPa");
  cmd->add_flag("--json", o->json,
                "print one JSON object {section, stress, rotation, messages}, numbers at full "
                "precision (rotation null when not calculated)");
  cmd->add_option("--report", o->report,
                  "write the torsion report as text to PATH (\"-\" prints it after the results, "
                  "or puts it in \"report\" with --json)");
  cmd->footer(
      "Names (the window's captions):\n"
      "  round  R T G L\n"
      "  pipe   R t T G L\n"
      "  rect   B D T\n"
      "  tube   B D t1 t2 t3 t4 T   (walls t1 top, t2 right, t3 bottom, t4 left)\n"
      "Units: R t B D t1-t4 in (cm with --si), T ft-lbs (N-m), G ksi (kPa), L ft (m). A name\n"
      "left out counts as an empty box. The stress is in ksi (kPa with --si), the rotation in\n"
      "degrees; without L or G the rotation is not calculated (\"N/A\", null in JSON) and the\n"
      "message goes to stderr or into \"messages\".\n"
      "Exit status: 0 success; 1 the input was refused (the message on stderr) or the report\n"
      "could not be written; 2 a usage error (unknown section; an unknown or repeated name; a\n"
      "value that is not a number).\n");
  cmd->callback([o, &ctx] {
    try {
      ctx.exit_code = Run(*o, ctx);
    } catch (const std::exception& e) {
      ctx.err << e.what() << "\n";
      ctx.exit_code = 1;
    }
  });
}

}  // namespace trellis::cli
