#include "torsion/document.h"

#include "common/numbers.h"
#include "torsion/sketch.h"

namespace trellis::torsion {

Panels PanelsFor(SectionKind kind) {
  Panels p;
  switch (kind) {
    case SectionKind::kNone:
      return p;
    case SectionKind::kRoundBar:
      p.radius = p.rotation = true;
      break;
    case SectionKind::kPipe:
      p.radius = p.thickness = p.rotation = true;
      break;
    case SectionKind::kRectBar:
      p.sides = true;
      break;
    case SectionKind::kTube:
      p.sides = p.walls = true;
      break;
  }
  p.torque = true;
  return p;
}

std::vector<Field> FieldsOf(SectionKind kind) {
  const Panels p = PanelsFor(kind);
  std::vector<Field> fields;
  if (p.radius) fields.push_back(Field::kR);
  if (p.thickness) fields.push_back(Field::kT);
  if (p.sides) fields.insert(fields.end(), {Field::kB, Field::kD});
  if (p.walls) fields.insert(fields.end(), {Field::kT1, Field::kT2, Field::kT3, Field::kT4});
  if (p.torque) fields.push_back(Field::kTorque);
  if (p.rotation) fields.insert(fields.end(), {Field::kG, Field::kLength});
  return fields;
}

const char* FieldLetter(Field f) {
  switch (f) {
    case Field::kR:
      return "R";
    case Field::kT:
      return "t";
    case Field::kB:
      return "B";
    case Field::kD:
      return "D";
    case Field::kT1:
      return "t1";
    case Field::kT2:
      return "t2";
    case Field::kT3:
      return "t3";
    case Field::kT4:
      return "t4";
    case Field::kTorque:
      return "T";
    case Field::kG:
      return "G";
    case Field::kLength:
      return "L";
  }
  return "";
}

bool MaterialMenuEnabled(SectionKind kind) {
  return kind == SectionKind::kRoundBar || kind == SectionKind::kPipe;
}

void Document::ChooseSection(SectionKind kind) {
  if (kind == section_) return;
  section_ = kind;
  last_run_.reset();
  stress_text_.clear();
  rotation_text_.clear();
  stale_ = false;
}

void Document::SetText(Field f, std::string text) {
  std::string& slot = texts_[static_cast<int>(f)];
  if (slot == text) return;
  slot = std::move(text);
  if (last_run_) stale_ = true;
}

Values Document::ReadValues() const {
  auto read = [this](Field f) { return ParseLenient(text(f)); };
  Values v;
  v.r = read(Field::kR);
  v.t = read(Field::kT);
  v.b = read(Field::kB);
  v.d = read(Field::kD);
  v.walls = {read(Field::kT1), read(Field::kT2), read(Field::kT3), read(Field::kT4)};
  v.torque = read(Field::kTorque);
  v.g = read(Field::kG);
  v.length = read(Field::kLength);
  return v;
}

Outcome Document::Run(Prompter& prompter) {
  if (section_ == SectionKind::kNone) return Outcome::Ok();
  const Values entered = ReadValues();
  Calculation c = Calculate(section_, entered, units_);
  if (!c.outcome.ok()) {
    prompter.Message(c.outcome.message());
    return c.outcome;
  }
  stress_text_ = StressText(c);
  rotation_text_ = PanelsFor(section_).rotation ? RotationText(c) : "N/A";
  for (const std::string& m : c.messages) prompter.Message(m);
  last_run_ = ReportData{section_, units_, entered, std::move(c)};
  stale_ = false;
  return Outcome::Ok();
}

void Document::CopyT1ToAll() {
  const std::string t1 = text(Field::kT1);
  for (Field f : {Field::kT2, Field::kT3, Field::kT4}) SetText(f, t1);
}

void Document::ChooseMaterial(size_t index) {
  if (!material_menu_enabled() || index >= Materials().size()) return;
  SetText(Field::kG, MaterialGText(Materials()[index], units_));
}

Outcome Document::Print(Printer& printer, Prompter& prompter) const {
  if (!last_run_) {
    prompter.Message(kNothingToPrint);
    return Outcome::Failed(kNothingToPrint);
  }
  Outcome printed = WriteReport(printer, *last_run_, /*on_paper=*/true);
  if (printed.failed()) prompter.Message(printed.message());
  return printed;
}

std::string Document::ReportTextOfLastRun() const {
  return last_run_ ? ReportText(*last_run_) : std::string();
}

void Document::DrawSketch(Canvas& canvas) const { torsion::DrawSketch(canvas, section_); }

}  // namespace trellis::torsion
