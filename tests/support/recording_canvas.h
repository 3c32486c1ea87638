#pragma once
// A Canvas that records every primitive with the pen it was drawn with, so that tests can check
// what a diagram draws without a screen.

#include <string>
#include <vector>

#include "common/canvas.h"

namespace trellis {

class RecordingCanvas : public Canvas {
 public:
  struct Primitive {
    enum class Kind { kLine, kBox, kCircle, kArc, kPoint, kText, kPolygon } kind = Kind::kLine;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // circle/arc: centre (x1, y1), radius x2
    double start = 0, end = 0;              // arc angles
    Color color;
    int width = 1;
    LineStyle style = LineStyle::kSolid;
    std::string text;
    std::vector<std::pair<double, double>> points;  // polygon corners
  };

  RecordingCanvas(double width = 1, double height = 1) : width_(width), height_(height) {}

  void Clear() override;
  void SetScale(double width, double height) override;
  double ScaleWidth() const override { return width_; }
  double ScaleHeight() const override { return height_; }
  void SetLineWidth(int pixels) override { line_width_ = pixels; }
  void SetLineStyle(LineStyle style) override { style_ = style; }
  void Line(double x1, double y1, double x2, double y2, Color color, bool box = false) override;
  void Circle(double x, double y, double radius, Color color) override;
  void Arc(double x, double y, double radius, double start, double end, Color color) override;
  void Point(double x, double y, Color color) override;
  void Text(double x, double y, const std::string& text, Color color = kBlack) override;
  void FillPolygon(const std::vector<std::pair<double, double>>& points, Color fill) override;
  // Texts measure as if the box were `pixel_width` x `pixel_height` with a 7 x 14 pixel
  // character cell, so that tests can check that a label stays inside the picture.
  std::pair<double, double> TextSize(const std::string& text) const override;
  void SetPixelSize(double pixel_width, double pixel_height) {
    pixel_w_ = pixel_width;
    pixel_h_ = pixel_height;
  }

  // What is on the canvas since the last Clear().
  const std::vector<Primitive>& Items() const { return items_; }
  int ClearCount() const { return clears_; }
  int SetScaleCount() const { return scale_sets_; }

  // The items of one kind (and, when given, one colour).
  std::vector<Primitive> Of(Primitive::Kind kind) const;
  std::vector<Primitive> Of(Primitive::Kind kind, Color color) const;

 private:
  void Add(Primitive p);

  double width_, height_;
  int line_width_ = 1;
  LineStyle style_ = LineStyle::kSolid;
  std::vector<Primitive> items_;
  int clears_ = 0;
  int scale_sets_ = 0;
  double pixel_w_ = 400, pixel_h_ = 100;
};

}  // namespace trellis
