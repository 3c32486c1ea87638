#pragma once
// A Canvas that writes an SVG picture of a given pixel size; the user scale maps onto the whole
// picture, as it does onto a picture box on screen.

#include <string>
#include <vector>

#include "common/canvas.h"

namespace trellis {

class SvgCanvas : public Canvas {
 public:
  SvgCanvas(int width_px, int height_px);

  void Clear() override;
  void SetScale(double width, double height) override;
  double ScaleWidth() const override { return scale_w_; }
  double ScaleHeight() const override { return scale_h_; }
  void SetLineWidth(int pixels) override { line_width_ = pixels < 1 ? 1 : pixels; }
  void SetLineStyle(LineStyle style) override { style_ = style; }
  void Line(double x1, double y1, double x2, double y2, Color color, bool box = false) override;
  void Circle(double x, double y, double radius, Color color) override;
  void Arc(double x, double y, double radius, double start, double end, Color color) override;
  void Point(double x, double y, Color color) override;
  void Text(double x, double y, const std::string& text, Color color = kBlack) override;
  void FillPolygon(const std::vector<std::pair<double, double>>& points, Color fill) override;
  // Estimated for the 12 px serif font the texts are written in.
  std::pair<double, double> TextSize(const std::string& text) const override;

  // The complete SVG document.
  std::string Svg() const;

 private:
  double Px(double x) const;
  double Py(double y) const;
  std::string Stroke(Color color) const;

  int width_px_, height_px_;
  double scale_w_, scale_h_;
  int line_width_ = 1;
  LineStyle style_ = LineStyle::kSolid;
  std::vector<std::string> elements_;
};

}  // namespace trellis
