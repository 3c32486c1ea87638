#pragma once
// The torsion calculator's document: the chosen section, the texts of the input boxes, the last
// successful run and the output texts it gave. The window and the batch tool both drive it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/outcome.h"
#include "common/printer.h"
#include "common/prompter.h"
#include "torsion/report.h"
#include "torsion/torsion.h"

namespace trellis::torsion {

// The input boxes; t1..t4 are the tube walls top, right, bottom, left.
enum class Field { kR, kT, kB, kD, kT1, kT2, kT3, kT4, kTorque, kG, kLength };
inline constexpr int kFieldCount = 11;

// Which input panels and outputs a section shows.
struct Panels {
  bool radius = false;     // R
  bool thickness = false;  // t of the pipe
  bool sides = false;      // B and D
  bool walls = false;      // t1..t4 and "t1 all"
  bool torque = false;
  bool rotation = false;  // the rotation output and the "Input for Rotation" panel (L, G)
};
Panels PanelsFor(SectionKind kind);
// The boxes a section reads, in the order of its panels.
std::vector<Field> FieldsOf(SectionKind kind);
// The letter of a box's caption ("R", "t", "B", "D", "t1".."t4", "T", "G", "L").
const char* FieldLetter(Field f);
bool MaterialMenuEnabled(SectionKind kind);

inline constexpr const char* kNothingToPrint = "Press Run first: there are no results to print.";

class Document {
 public:
  explicit Document(UnitSystem units) : units_(units), captions_(CaptionsFor(units)) {}

  UnitSystem units() const { return units_; }
  const Captions& captions() const { return captions_; }

  SectionKind section() const { return section_; }
  // A section button. Choosing another section drops the results of the previous one.
  void ChooseSection(SectionKind kind);
  Panels panels() const { return PanelsFor(section_); }
  bool material_menu_enabled() const { return MaterialMenuEnabled(section_); }

  const std::string& text(Field f) const { return texts_[static_cast<int>(f)]; }
  // An edited box: the results shown no longer match the inputs.
  void SetText(Field f, std::string text);
  // The boxes read the lenient way (empty or not a number reads 0).
  Values ReadValues() const;

  // "Run": refusals and the missing-rotation note are shown through `prompter`. A refusal keeps
  // the previous outputs and returns Failed with its text; no section chosen computes nothing.
  Outcome Run(Prompter& prompter);
  // "t1 all": t1's text into t2, t3 and t4.
  void CopyT1ToAll();
  // A material menu item (index into Materials()); only for the round sections.
  void ChooseMaterial(size_t index);
  // "&Print": the report of the last run on `printer`; a printer fault is shown and returned.
  Outcome Print(Printer& printer, Prompter& prompter) const;

  // The output boxes, as the last successful run left them (empty before one).
  const std::string& stress_text() const { return stress_text_; }
  const std::string& rotation_text() const { return rotation_text_; }
  // True once an input changed after the run the outputs come from.
  bool results_stale() const { return stale_; }
  const std::optional<ReportData>& last_run() const { return last_run_; }

  // The report of the last run as text; empty before one.
  std::string ReportTextOfLastRun() const;
  // The sketch of the chosen section.
  void DrawSketch(Canvas& canvas) const;

 private:
  UnitSystem units_;
  Captions captions_;
  SectionKind section_ = SectionKind::kNone;
  std::array<std::string, kFieldCount> texts_;
  std::optional<ReportData> last_run_;
  std::string stress_text_, rotation_text_;
  bool stale_ = false;
};

}  // namespace trellis::torsion
