#include "torsion/sketch.h"

#include <utility>

namespace trellis::torsion {
namespace {

constexpr Color kSection{0, 0, 160};
constexpr Color kDimension{128, 0, 0};

// Draws in a 100 x 100 square centred in the box, so that circles stay round and rectangles
// keep their proportions whatever the box's shape.
class Sketch {
 public:
  Sketch(Canvas& c, bool letters) : c_(c), letters_(letters) {
    const double w = c.ScaleWidth(), h = c.ScaleHeight();
    double sw = kSketchScale, sh = kSketchScale;
    if (w > 0 && h > 0) {
      if (w > h)
        sw = kSketchScale * w / h;
      else
        sh = kSketchScale * h / w;
    }
    c.Clear();
    c.SetScale(sw, sh);
    dx_ = (sw - kSketchScale) / 2;
    dy_ = (sh - kSketchScale) / 2;
    c.SetLineStyle(LineStyle::kSolid);
  }

  void Width(int pixels) { c_.SetLineWidth(pixels); }
  void Line(double x1, double y1, double x2, double y2, Color color, bool box = false) {
    c_.Line(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_, color, box);
  }
  void Circle(double x, double y, double r) { c_.Circle(x + dx_, y + dy_, r, kSection); }
  void Point(double x, double y) { c_.Point(x + dx_, y + dy_, kDimension); }
  void Letter(double x, double y, const char* text) {
    if (letters_) c_.Text(x + dx_, y + dy_, text);
  }
  // A dimension line with end ticks, and its letter beside the middle.
  void Dimension(double x1, double y1, double x2, double y2, const char* letter, double text_dx,
                 double text_dy) {
    Line(x1, y1, x2, y2, kDimension);
    const bool horizontal = y1 == y2;
    for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
      if (horizontal)
        Line(x, y - 3, x, y + 3, kDimension);
      else
        Line(x - 3, y, x + 3, y, kDimension);
    }
    Letter((x1 + x2) / 2 + text_dx, (y1 + y2) / 2 + text_dy, letter);
  }

 private:
  Canvas& c_;
  bool letters_;
  double dx_ = 0, dy_ = 0;
};

}  // namespace

void DrawSketch(Canvas& canvas, SectionKind kind, bool letters) {
  Sketch s(canvas, letters);
  s.Width(2);
  switch (kind) {
    case SectionKind::kNone:
      return;
    case SectionKind::kRoundBar:
    case SectionKind::kPipe: {
      const bool pipe = kind == SectionKind::kPipe;
      s.Circle(50, 50, 36);
      if (pipe) s.Circle(50, 50, 27);
      s.Width(1);
      s.Point(50, 50);
      s.Dimension(50, 50, 86, 50, "R", -4, -12);
      if (pipe) {
        // The wall, marked across the bottom of the ring.
        s.Line(50, 77, 50, 86, kDimension);
        s.Letter(53, 76, "t");
      }
      return;
    }
    case SectionKind::kRectBar:
      s.Line(20, 28, 80, 72, kSection, true);
      s.Width(1);
      s.Dimension(20, 84, 80, 84, "B", -3, 2);
      s.Dimension(90, 28, 90, 72, "D", 3, -6);
      return;
    case SectionKind::kTube:
      s.Line(20, 22, 76, 70, kSection, true);
      s.Line(26, 28, 70, 64, kSection, true);
      s.Width(1);
      s.Letter(44, 12, "t1");
      s.Letter(78, 40, "t2");
      s.Letter(44, 71, "t3");
      s.Letter(8, 40, "t4");
      s.Dimension(20, 88, 76, 88, "B", -3, 2);
      s.Dimension(92, 22, 92, 70, "D", 2, -16);
      return;
  }
}

}  // namespace trellis::torsion
