#pragma once
// The section calculator's property window as a model: the current shape, the texts of the input
// and yield boxes, the result values and the listed lines, and the commands RUN, OK Done and
// Print. The window binds its widgets to it; the batch tool drives it the same way.

#include <array>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/outcome.h"
#include "common/printer.h"
#include "common/prompter.h"
#include "section_props/calculation.h"

namespace trellis::section_props {

inline constexpr char kNeedYieldStrength[] = "You need a yield strength value FY!!!";
inline constexpr int kOtherYield = 2;  // the third option: the typed yield strength

class Document {
 public:
  explicit Document(AppState& state) : state_(state) {}

  // The opening steps for `shape` (1 to 24): the member section's values zeroed, Fy and the
  // labels by the unit system, the shape's rows; boxes, list, status and results empty.
  void Open(int shape);

  int shape_number() const { return shape_; }
  const ShapeDescriptor& shape() const { return Shape(shape_); }
  UnitSystem units() const { return units_; }
  std::string UnitsLabel() const;
  std::string YieldCaption(int option) const;
  std::string Caption(int row) const { return InputCaption(shape(), row, units_); }
  bool RowUsed(int row) const { return row < static_cast<int>(shape().rows.size()); }

  const BoxTexts& boxes() const { return boxes_; }
  // A changed box leaves the listed lines out of date until the next RUN.
  void SetBox(int row, const std::string& text);

  int yield_option() const { return yield_option_; }
  void SelectYield(int option);
  bool YieldBoxEnabled() const { return yield_option_ == kOtherYield; }
  const std::string& yield_text() const { return yield_text_; }
  void SetYieldText(const std::string& text) { yield_text_ = text; }

  // RUN. A refused input returns Failed with the check's message and changes nothing; an
  // arithmetic failure is shown through `prompter` and the calculation goes on.
  Outcome Run(Prompter& prompter);
  // OK Done: the hand-over, then Fy and the section class. Ok means the window may close;
  // Failed (no yield strength) keeps it open.
  Outcome Done(Prompter& prompter);
  // The title, the picture, the input values and the listed lines. After a RUN the inputs are
  // those of that RUN, so that the page never pairs edited boxes with values they did not give.
  Outcome Print(Printer& printer) const;

  const std::vector<std::string>& lines() const { return lines_; }
  bool lines_current() const { return lines_current_; }
  const Values& values() const { return values_; }
  // The steps of the last RUN that could not be computed.
  const std::vector<Fault>& faults() const { return faults_; }
  bool has_run() const { return has_run_; }

  const std::string& status() const { return status_; }
  void ClearStatus() { status_.clear(); }

 private:
  AppState& state_;
  int shape_ = 1;
  UnitSystem units_ = UnitSystem::kUs;
  BoxTexts boxes_{};
  BoxTexts run_boxes_{};  // the boxes the listed lines were computed from
  int yield_option_ = 0;
  std::string yield_text_;
  Values values_;
  std::vector<Fault> faults_;
  std::vector<std::string> lines_;
  bool lines_current_ = true;
  bool has_run_ = false;
  std::string status_;
};

}  // namespace trellis::section_props
