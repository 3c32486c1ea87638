#pragma once
// Canvas on a QPainter: a widget, an image or a printer page. The user scale maps onto `target`
// (device pixels).

#include <QPainter>
#include <QRectF>

#include "common/canvas.h"

namespace trellis {

class QtCanvas : public Canvas {
 public:
  // The scale starts as the target's size in pixels.
  QtCanvas(QPainter& painter, const QRectF& target);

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
  std::pair<double, double> TextSize(const std::string& text) const override;

  // Device position of a user point, and back (for mouse read-outs).
  QPointF ToDevice(double x, double y) const;
  QPointF ToUser(const QPointF& device) const;

 private:
  void UsePen(Color color);
  double Snap(double v, double low, double high) const;

  QPainter& painter_;
  QRectF target_;
  double scale_w_, scale_h_;
  int line_width_ = 1;
  LineStyle style_ = LineStyle::kSolid;
};

}  // namespace trellis
