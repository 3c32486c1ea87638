#pragma once
// A shape's schematic: a fixed list of strokes in twips of the 3255 x 2895 drawing box, drawn
// through the Canvas seam so that the window, the printed page and an SVG file show the same.

#include <string>
#include <vector>

#include "common/canvas.h"

namespace trellis::section_props {

inline constexpr double kPictureWidth = 3255;
inline constexpr double kPictureHeight = 2895;

struct Stroke {
  enum class Kind { kLine, kBox, kCircle, kArc, kText } kind = Kind::kLine;
  // The outline and the bending axis also make the catalogue icon; the rest is annotation.
  enum class Layer { kOutline, kBendingAxis, kNote } layer = Layer::kNote;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // circle and arc: centre (x1, y1), radius x2
  double start = 0, end = 0;              // arc, radians counter-clockwise on screen
  std::string text;
  friend bool operator==(const Stroke&, const Stroke&) = default;
};

class Picture {
 public:
  using Layer = Stroke::Layer;

  Picture& Line(double x1, double y1, double x2, double y2, Layer layer = Layer::kOutline);
  Picture& Polyline(const std::vector<std::pair<double, double>>& points,
                    Layer layer = Layer::kOutline);
  Picture& Box(double x1, double y1, double x2, double y2);
  Picture& Circle(double x, double y, double r);
  Picture& Arc(double x, double y, double r, double start, double end,
               Layer layer = Layer::kOutline);
  Picture& Text(double x, double y, const std::string& text);
  // Bending axis (part of the icon) and further axes or reference lines (annotation).
  Picture& Axis(double x1, double y1, double x2, double y2);
  Picture& OtherAxis(double x1, double y1, double x2, double y2);
  // Dimension lines with an arrowhead at each end: horizontal ones 90 back and 30 to each side,
  // vertical ones 70 back and 35 to each side.
  Picture& HDim(double x1, double x2, double y);
  Picture& VDim(double x, double y1, double y2);
  // An arrowhead at (x, y) for a line arriving from (from_x, from_y), 90 back and 30 aside.
  Picture& Head(double x, double y, double from_x, double from_y);
  // An inclined dimension line with an arrowhead at each end.
  Picture& Dim(double x1, double y1, double x2, double y2);
  // Adds every stroke of `other`.
  Picture& Add(const Picture& other);

  const std::vector<Stroke>& Strokes() const { return strokes_; }
  friend bool operator==(const Picture&, const Picture&) = default;

 private:
  std::vector<Stroke> strokes_;
};

// The whole schematic, in the box's twip scale.
void DrawPicture(const Picture& picture, Canvas& canvas);
// Outline and bending axis only, for the 32 x 32 catalogue buttons: in a square scale about them,
// so that they fill the icon.
void DrawIcon(const Picture& picture, Canvas& canvas);

}  // namespace trellis::section_props
