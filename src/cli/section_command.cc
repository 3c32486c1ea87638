// trellis-cli section: one shape of the section-property calculator, computed as the property
// window's RUN computes it and listed as the window lists it.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/batch_prompter.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/refusal.h"
#include "common/svg_canvas.h"
#include "common/text_file.h"
#include "section_props/document.h"

namespace trellis::cli {
namespace {

namespace sp = trellis::section_props;

constexpr int kOk = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

struct SectionOptions {
  int shape = 0;
  std::vector<std::string> pairs;
  bool si = false;
  bool json = false;
  std::string svg;
};

std::string Names(const sp::ShapeDescriptor& shape) {
  std::string names;
  for (const sp::InputRow& row : shape.rows) {
    if (!names.empty()) names += ", ";
    names += std::string(sp::ValueName(row.value));
  }
  return names;
}

// NAME=VALUE into the shape's boxes; the value is the box's text, read as the box reads it.
Outcome FillBoxes(const sp::ShapeDescriptor& shape, const std::vector<std::string>& pairs,
                  sp::Document& doc) {
  const std::string usage = "section " + std::to_string(shape.number) + " (" + shape.title +
                            ") takes NAME=VALUE with the names " + Names(shape);
  if (pairs.empty()) {
    return Refusal(usage);
  }
  std::map<std::string, bool> given;
  for (const std::string& pair : pairs) {
    const auto eq = pair.find('=');
    const std::string name = eq == std::string::npos ? pair : pair.substr(0, eq);
    int row = -1;
    for (size_t i = 0; i < shape.rows.size(); ++i) {
      if (sp::ValueName(shape.rows[i].value) == name) row = static_cast<int>(i);
    }
    if (eq == std::string::npos || row < 0) {
      return Refusal("section: \"", pair, "\" is not one of this shape's inputs. ", usage);
    }
    if (given[name]) {
      return Refusal("section: \"", name, "\" given twice");
    }
    given[name] = true;
    doc.SetBox(row, pair.substr(eq + 1));
  }
  return Outcome::Ok();
}

nlohmann::ordered_json Json(const sp::Document& doc) {
  nlohmann::ordered_json j;
  j["shape"] = doc.shape_number();
  j["title"] = doc.shape().title;
  j["lines"] = doc.lines();
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (sp::V v : sp::ShapeValues(doc.shape())) {
    if (!sp::IsResult(v)) continue;
    const std::optional<double>& slot = doc.values().Slot(v);
    values[std::string(sp::ValueName(v))] =
        slot ? nlohmann::ordered_json(*slot) : nlohmann::ordered_json(nullptr);
  }
  j["values"] = values;
  j["member_type"] = doc.shape().run_member_type;
  return j;
}

int RunSection(const SectionOptions& o, std::ostream& out, std::ostream& err) {
  if (o.shape < 1 || o.shape > sp::kShapeCount) {
    err << "section: SHAPE is a shape number from 1 to " << sp::kShapeCount << "\n";
    return kUsage;
  }
  AppState state;
  state.unit_system = o.si ? UnitSystem::kSi : UnitSystem::kUs;
  sp::Document doc(state);
  doc.Open(o.shape);
  if (const Outcome filled = FillBoxes(doc.shape(), o.pairs, doc); !filled.ok()) {
    err << filled.message() << "\n";
    return kUsage;
  }

  BatchPrompter prompter;
  const Outcome run = doc.Run(prompter);
  if (run.failed()) {
    err << run.message() << "\n";
    return kRefused;
  }
  for (const std::string& m : prompter.messages) err << m << "\n";
  if (o.json) {
    out << JsonText(Json(doc), 2) << "\n";
  } else {
    for (const std::string& line : doc.lines()) out << line << "\n";
  }
  // A step the calculation had to abandon: the listing stands as the window shows it, but the
  // run did not succeed, and no picture is written for it.
  if (!doc.faults().empty()) return kRefused;
  if (!o.svg.empty()) {
    SvgCanvas canvas(325, 289);
    sp::DrawPicture(doc.shape().picture, canvas);
    if (Outcome r = WriteFileAtomic(o.svg, canvas.Svg()); !r.ok()) {
      err << r.message() << "\n";
      return kRefused;
    }
  }
  return kOk;
}

}  // namespace

void AddSectionCommand(CLI::App& app, Context& ctx) {
  auto o = std::make_shared<SectionOptions>();
  auto* cmd = app.add_subcommand(
      "section", "Section properties of one of the 24 shapes of the section calculator.");
  cmd->add_option("SHAPE", o->shape, "shape number, 1 to 24, as in the calculator's catalogue")
      ->required();
  cmd->add_option("NAME=VALUE", o->pairs,
                  "dimensions by their input captions (d, b, d1, b1, t, t1, a, R, R1, n); one "
                  "left out reads 0 like an empty box");
  cmd->add_flag("--si", o->si, "list with SI labels (dimensions in cm)");
  cmd->add_flag("--json", o->json, "print the lines and the values at full precision as JSON");
  cmd->add_option("--svg", o->svg, "write the shape's picture as SVG to PATH");
  cmd->callback([&ctx, o] { ctx.exit_code = RunSection(*o, ctx.out, ctx.err); });
}

}  // namespace trellis::cli
