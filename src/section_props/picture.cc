#include "section_props/picture.h"

#include <algorithm>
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

// The part of the drawing box a picture is drawn from: the whole box for the picture, a square
// about the outline and bending axis for the icon.
struct Frame {
  double left = 0, top = 0, width = kPictureWidth, height = kPictureHeight;
};

void DrawStrokes(const Picture& picture, Canvas& canvas, bool icon, const Frame& frame) {
  canvas.Clear();
  canvas.SetScale(frame.width, frame.height);
  auto x = [&frame](double v) { return v - frame.left; };
  auto y = [&frame](double v) { return v - frame.top; };
  for (const Stroke& s : picture.Strokes()) {
    if (icon && s.layer == Stroke::Layer::kNote) continue;
    const Color color = icon && s.layer == Stroke::Layer::kBendingAxis ? kRed : kBlack;
    switch (s.kind) {
      case Stroke::Kind::kLine:
        canvas.Line(x(s.x1), y(s.y1), x(s.x2), y(s.y2), color);
        break;
      case Stroke::Kind::kBox:
        canvas.Line(x(s.x1), y(s.y1), x(s.x2), y(s.y2), color, true);
        break;
      case Stroke::Kind::kCircle:
        canvas.Circle(x(s.x1), y(s.y1), s.x2, color);
        break;
      case Stroke::Kind::kArc:
        canvas.Arc(x(s.x1), y(s.y1), s.x2, s.start, s.end, color);
        break;
      case Stroke::Kind::kText:
        canvas.Text(x(s.x1), y(s.y1), s.text, color);
        break;
    }
  }
}

// The outline sits small in the middle of the drawing box, among its dimension lines; drawn from
// the whole box a 32-pixel icon would show it at half its size. A square a little larger than
// the outline and axis, centred on them, fills the icon and keeps the shape's proportions.
Frame IconFrame(const Picture& picture) {
  double x0 = kPictureWidth, y0 = kPictureHeight, x1 = 0, y1 = 0;
  auto take = [&](double x, double y) {
    x0 = std::min(x0, x), x1 = std::max(x1, x);
    y0 = std::min(y0, y), y1 = std::max(y1, y);
  };
  for (const Stroke& s : picture.Strokes()) {
    if (s.layer == Stroke::Layer::kNote) continue;
    if (s.kind == Stroke::Kind::kCircle || s.kind == Stroke::Kind::kArc) {
      take(s.x1 - s.x2, s.y1 - s.x2);
      take(s.x1 + s.x2, s.y1 + s.x2);
    } else {
      take(s.x1, s.y1);
      take(s.x2, s.y2);
    }
  }
  if (x1 <= x0 && y1 <= y0) return {};
  const double side = std::max(x1 - x0, y1 - y0) * 1.12;
  return {(x0 + x1 - side) / 2, (y0 + y1 - side) / 2, side, side};
}

}  // namespace

void DrawPicture(const Picture& picture, Canvas& canvas) {
  DrawStrokes(picture, canvas, false, Frame{});
}

void DrawIcon(const Picture& picture, Canvas& canvas) {
  DrawStrokes(picture, canvas, true, IconFrame(picture));
}

}  // namespace trellis::section_props
