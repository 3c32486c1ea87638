#pragma once
// A Canvas onto a rectangle of a printed page, so that a picture drawn for the screen is printed
// by the same code. Arcs become short strokes: the printer draws lines and full circles only.

#include "common/canvas.h"
#include "common/printer.h"

namespace trellis::section_props {

class PrinterCanvas : public Canvas {
 public:
  // The box's top-left corner and size on the page, in twips.
  PrinterCanvas(Printer& printer, double left, double top, double width, double height)
      : printer_(printer), left_(left), top_(top), width_(width), height_(height) {}

  void Clear() override {}
  void SetScale(double width, double height) override {
    scale_w_ = width;
    scale_h_ = height;
  }
  double ScaleWidth() const override { return scale_w_; }
  double ScaleHeight() const override { return scale_h_; }
  void SetLineWidth(int) override {}
  void SetLineStyle(LineStyle style) override { dashed_ = style == LineStyle::kDashed; }
  void Line(double x1, double y1, double x2, double y2, Color color, bool box = false) override;
  void Circle(double x, double y, double radius, Color color) override;
  void Arc(double x, double y, double radius, double start, double end, Color color) override;
  void Point(double x, double y, Color color) override;
  void Text(double x, double y, const std::string& text, Color color = kBlack) override;

 private:
  double X(double x) const { return left_ + x * width_ / scale_w_; }
  double Y(double y) const { return top_ + y * height_ / scale_h_; }

  Printer& printer_;
  double left_, top_, width_, height_;
  double scale_w_ = 1, scale_h_ = 1;
  bool dashed_ = false;
};

}  // namespace trellis::section_props
