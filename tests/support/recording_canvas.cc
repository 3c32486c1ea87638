#include "support/recording_canvas.h"

namespace trellis {

void RecordingCanvas::Clear() {
  items_.clear();
  ++clears_;
}

void RecordingCanvas::SetScale(double width, double height) {
  width_ = width;
  height_ = height;
  ++scale_sets_;
}

std::pair<double, double> RecordingCanvas::TextSize(const std::string& text) const {
  return {static_cast<double>(text.size()) * 7 * width_ / pixel_w_, 14 * height_ / pixel_h_};
}

void RecordingCanvas::Add(Primitive p) {
  p.width = line_width_;
  p.style = style_;
  items_.push_back(std::move(p));
}

void RecordingCanvas::Line(double x1, double y1, double x2, double y2, Color color, bool box) {
  Primitive p;
  p.kind = box ? Primitive::Kind::kBox : Primitive::Kind::kLine;
  p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2, p.color = color;
  Add(p);
}

void RecordingCanvas::Circle(double x, double y, double radius, Color color) {
  Primitive p;
  p.kind = Primitive::Kind::kCircle;
  p.x1 = x, p.y1 = y, p.x2 = radius, p.color = color;
  Add(p);
}

void RecordingCanvas::Arc(double x, double y, double radius, double start, double end,
                          Color color) {
  Primitive p;
  p.kind = Primitive::Kind::kArc;
  p.x1 = x, p.y1 = y, p.x2 = radius, p.start = start, p.end = end, p.color = color;
  Add(p);
}

void RecordingCanvas::Point(double x, double y, Color color) {
  Primitive p;
  p.kind = Primitive::Kind::kPoint;
  p.x1 = x, p.y1 = y, p.color = color;
  Add(p);
}

void RecordingCanvas::Text(double x, double y, const std::string& text, Color color) {
  Primitive p;
  p.kind = Primitive::Kind::kText;
  p.x1 = x, p.y1 = y, p.text = text, p.color = color;
  Add(p);
}

std::vector<RecordingCanvas::Primitive> RecordingCanvas::Of(Primitive::Kind kind) const {
  std::vector<Primitive> out;
  for (const auto& p : items_)
    if (p.kind == kind) out.push_back(p);
  return out;
}

std::vector<RecordingCanvas::Primitive> RecordingCanvas::Of(Primitive::Kind kind,
                                                            Color color) const {
  std::vector<Primitive> out;
  for (const auto& p : items_)
    if (p.kind == kind && p.color == color) out.push_back(p);
  return out;
}

void RecordingCanvas::FillPolygon(const std::vector<std::pair<double, double>>& points,
                                  Color fill) {
  Primitive p;
  p.kind = Primitive::Kind::kPolygon;
  p.points = points;
  p.color = fill;
  Add(p);
}

}  // namespace trellis
