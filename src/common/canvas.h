#pragma once
// A drawing box with a user coordinate system, as the diagrams and pictures draw into.
// x grows to the right from 0 to ScaleWidth, y grows downward from 0 to ScaleHeight.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace trellis {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 128, 0};
inline constexpr Color kWhite{255, 255, 255};

enum class LineStyle { kSolid, kDashed };

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void Clear() = 0;
  // Sets the user scale: the box spans 0..width horizontally and 0..height vertically.
  virtual void SetScale(double width, double height) = 0;
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;
  virtual void SetLineWidth(int pixels) = 0;
  virtual void SetLineStyle(LineStyle style) = 0;
  // A line, or with `box` the rectangle with these corners.
  virtual void Line(double x1, double y1, double x2, double y2, Color color, bool box = false) = 0;
  // Circle of `radius` (in horizontal user units); with start/end angles (radians, counter-
  // clockwise from the positive x axis) an arc.
  virtual void Circle(double x, double y, double radius, Color color) = 0;
  virtual void Arc(double x, double y, double radius, double start, double end, Color color) = 0;
  virtual void Point(double x, double y, Color color) = 0;
  // Text with its top-left corner at (x, y).
  virtual void Text(double x, double y, const std::string& text, Color color = kBlack) = 0;
  // The area the points enclose (in order, closed back to the first), filled without an
  // outline. A canvas that cannot fill leaves it out: a fill only shades what lines show.
  virtual void FillPolygon(const std::vector<std::pair<double, double>>& points, Color fill) {
    (void)points;
    (void)fill;
  }
  // Width and height of `text` in user units, so that a label can be kept inside the box. A
  // canvas that cannot measure answers {0, 0}.
  virtual std::pair<double, double> TextSize(const std::string& text) const {
    (void)text;
    return {0, 0};
  }
};

}  // namespace trellis
