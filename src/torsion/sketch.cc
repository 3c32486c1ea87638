#include "torsion/sketch.h"

namespace trellis::torsion {
namespace {

constexpr Color kSection{0, 0, 160};
constexpr Color kDimension{128, 0, 0};

// A dimension line with end ticks, and its letter beside the middle.
void Dimension(Canvas& c, double x1, double y1, double x2, double y2, const char* letter,
               double text_dx, double text_dy, bool letters) {
  c.Line(x1, y1, x2, y2, kDimension);
  const bool horizontal = y1 == y2;
  for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    if (horizontal)
      c.Line(x, y - 3, x, y + 3, kDimension);
    else
      c.Line(x - 3, y, x + 3, y, kDimension);
  }
  if (letters) c.Text((x1 + x2) / 2 + text_dx, (y1 + y2) / 2 + text_dy, letter);
}

}  // namespace

void DrawSketch(Canvas& c, SectionKind kind, bool letters) {
  c.Clear();
  c.SetScale(kSketchScale, kSketchScale);
  c.SetLineStyle(LineStyle::kSolid);
  c.SetLineWidth(2);
  switch (kind) {
    case SectionKind::kNone:
      return;
    case SectionKind::kRoundBar:
    case SectionKind::kPipe: {
      const bool pipe = kind == SectionKind::kPipe;
      c.Circle(50, 50, 36, kSection);
      if (pipe) c.Circle(50, 50, 27, kSection);
      c.SetLineWidth(1);
      c.Point(50, 50, kDimension);
      Dimension(c, 50, 50, 86, 50, "R", -4, -12, letters);
      if (pipe) {
        // The wall, measured straight down through the bottom of the ring.
        c.Line(50, 77, 50, 86, kDimension);
        if (letters) c.Text(53, 76, "t");
      }
      return;
    }
    case SectionKind::kRectBar:
      c.Line(20, 28, 80, 72, kSection, true);
      c.SetLineWidth(1);
      Dimension(c, 20, 84, 80, 84, "B", -3, 2, letters);
      Dimension(c, 90, 28, 90, 72, "D", 3, -6, letters);
      return;
    case SectionKind::kTube:
      c.Line(20, 22, 76, 70, kSection, true);
      c.Line(26, 28, 70, 64, kSection, true);
      c.SetLineWidth(1);
      if (letters) {
        c.Text(44, 10, "t1");
        c.Text(78, 40, "t2");
        c.Text(44, 71, "t3");
        c.Text(5, 40, "t4");
      }
      Dimension(c, 20, 88, 76, 88, "B", -3, 2, letters);
      Dimension(c, 92, 22, 92, 70, "D", 2, -16, letters);
      return;
  }
}

}  // namespace trellis::torsion
