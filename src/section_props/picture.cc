#include "section_props/picture.h"

#include <cmath>

namespace trellis::section_props {

Picture& Picture::Line(double x1, double y1, double x2, double y2, Layer layer) {
  strokes_.push_back({.kind = Stroke::Kind::kLine,
                      .layer = layer,
                      .x1 = x1,
                      .y1 = y1,
                      .x2 = x2,
                      .y2 = y2,
                      .text = {}});
  return *this;
}

Picture& Picture::Polyline(const std::vector<std::pair<double, double>>& points, Layer layer) {
  for (size_t i = 1; i < points.size(); ++i) {
    Line(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, layer);
  }
  return *this;
}

Picture& Picture::Box(double x1, double y1, double x2, double y2) {
  strokes_.push_back({.kind = Stroke::Kind::kBox,
                      .layer = Layer::kOutline,
                      .x1 = x1,
                      .y1 = y1,
                      .x2 = x2,
                      .y2 = y2,
                      .text = {}});
  return *this;
}

Picture& Picture::Circle(double x, double y, double r) {
  strokes_.push_back({.kind = Stroke::Kind::kCircle,
                      .layer = Layer::kOutline,
                      .x1 = x,
                      .y1 = y,
                      .x2 = r,
                      .text = {}});
  return *this;
}

Picture& Picture::Arc(double x, double y, double r, double start, double end, Layer layer) {
  strokes_.push_back({.kind = Stroke::Kind::kArc,
                      .layer = layer,
                      .x1 = x,
                      .y1 = y,
                      .x2 = r,
                      .start = start,
                      .end = end,
                      .text = {}});
  return *this;
}

Picture& Picture::Text(double x, double y, const std::string& text) {
  strokes_.push_back(
      {.kind = Stroke::Kind::kText, .layer = Layer::kNote, .x1 = x, .y1 = y, .text = text});
  return *this;
}

Picture& Picture::Axis(double x1, double y1, double x2, double y2) {
  return Line(x1, y1, x2, y2, Layer::kBendingAxis);
}

Picture& Picture::OtherAxis(double x1, double y1, double x2, double y2) {
  return Line(x1, y1, x2, y2, Layer::kNote);
}

Picture& Picture::HDim(double x1, double x2, double y) {
  Line(x1, y, x2, y, Layer::kNote);
  const double s = x2 > x1 ? 1 : -1;
  Line(x1, y, x1 + s * 90, y - 30, Layer::kNote);
  Line(x1, y, x1 + s * 90, y + 30, Layer::kNote);
  Line(x2, y, x2 - s * 90, y - 30, Layer::kNote);
  Line(x2, y, x2 - s * 90, y + 30, Layer::kNote);
  return *this;
}

Picture& Picture::VDim(double x, double y1, double y2) {
  Line(x, y1, x, y2, Layer::kNote);
  const double s = y2 > y1 ? 1 : -1;
  Line(x, y1, x - 35, y1 + s * 70, Layer::kNote);
  Line(x, y1, x + 35, y1 + s * 70, Layer::kNote);
  Line(x, y2, x - 35, y2 - s * 70, Layer::kNote);
  Line(x, y2, x + 35, y2 - s * 70, Layer::kNote);
  return *this;
}

Picture& Picture::Head(double x, double y, double from_x, double from_y) {
  const double dx = from_x - x, dy = from_y - y;
  const double len = std::hypot(dx, dy);
  if (len == 0) return *this;
  const double ux = dx / len, uy = dy / len;
  Line(x, y, x + 90 * ux - 30 * uy, y + 90 * uy + 30 * ux, Layer::kNote);
  Line(x, y, x + 90 * ux + 30 * uy, y + 90 * uy - 30 * ux, Layer::kNote);
  return *this;
}

Picture& Picture::Dim(double x1, double y1, double x2, double y2) {
  Line(x1, y1, x2, y2, Layer::kNote);
  Head(x1, y1, x2, y2);
  return Head(x2, y2, x1, y1);
}

Picture& Picture::Add(const Picture& other) {
  strokes_.insert(strokes_.end(), other.strokes_.begin(), other.strokes_.end());
  return *this;
}

namespace {

void DrawStrokes(const Picture& picture, Canvas& canvas, bool icon) {
  canvas.Clear();
  canvas.SetScale(kPictureWidth, kPictureHeight);
  for (const Stroke& s : picture.Strokes()) {
    if (icon && s.layer == Stroke::Layer::kNote) continue;
    const Color color = icon && s.layer == Stroke::Layer::kBendingAxis ? kRed : kBlack;
    switch (s.kind) {
      case Stroke::Kind::kLine:
        canvas.Line(s.x1, s.y1, s.x2, s.y2, color);
        break;
      case Stroke::Kind::kBox:
        canvas.Line(s.x1, s.y1, s.x2, s.y2, color, true);
        break;
      case Stroke::Kind::kCircle:
        canvas.Circle(s.x1, s.y1, s.x2, color);
        break;
      case Stroke::Kind::kArc:
        canvas.Arc(s.x1, s.y1, s.x2, s.start, s.end, color);
        break;
      case Stroke::Kind::kText:
        canvas.Text(s.x1, s.y1, s.text, color);
        break;
    }
  }
}

}  // namespace

void DrawPicture(const Picture& picture, Canvas& canvas) { DrawStrokes(picture, canvas, false); }

void DrawIcon(const Picture& picture, Canvas& canvas) { DrawStrokes(picture, canvas, true); }

}  // namespace trellis::section_props
