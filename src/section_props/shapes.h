#pragma once
// The catalogue of the section calculator. Each of the 24 shapes is described once, in one entry
// of the table in shapes.cc: its button, title, input rows, checks, formula steps, listed lines,
// picture and what it hands over to the member section.

#include <string>
#include <vector>

#include "common/app_state.h"
#include "section_props/picture.h"
#include "section_props/values.h"

namespace trellis::section_props {

inline constexpr int kShapeCount = 24;
inline constexpr int kInputRows = 6;
inline constexpr int kCatalogueColumns = 8;

using Formula = double (*)(const Values&);
using Condition = bool (*)(const Values&);

// One input row: the value it reads and its caption in US units ("d", "b1", "a (deg.)", "n").
struct InputRow {
  V value;
  std::string us_caption;
};

// Ends the calculation with `message` when `fails` holds for the dimensions as read.
struct Check {
  Condition fails;
  std::string message;
};

// One formula step: computes `target`. A step with `when` runs only if it holds for the
// dimensions as typed (the polygon derives its side or radii only when they were left out).
struct Step {
  V target;
  Formula formula;
  Condition when = nullptr;
};

// One listed line: label in US units, the value, and an SI label where the usual "(in" -> "(cm"
// rule does not give it.
struct ListedLine {
  std::string us_label;
  V value;
  std::string si_label = {};
};

// One field of the member section filled by the hand-over.
struct Transfer {
  float MemberSection::*field;
  Formula value;
};

struct ShapeDescriptor {
  int number = 0;
  std::string button;
  std::string title;
  std::vector<InputRow> rows;
  std::vector<Check> checks;
  std::vector<Step> steps;
  std::vector<ListedLine> lines;
  Picture picture;
  // Member type a calculation sets; the hand-over's own type replaces it.
  std::string run_member_type = "PLT";
  // Empty for shapes that hand nothing over.
  std::vector<Transfer> transfers;
  std::string transfer_member_type;
};

// Shape 1 to 24. Throws std::out_of_range for any other number.
const ShapeDescriptor& Shape(int number);

// Place of the shape's button in the catalogue grid, row and column counted from 1.
int CatalogueRow(int number);
int CatalogueColumn(int number);
int ShapeAt(int row, int column);

}  // namespace trellis::section_props
