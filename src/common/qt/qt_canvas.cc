#include "common/qt/qt_canvas.h"

#include <QFontMetricsF>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace trellis {
namespace {

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

bool Usable(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, const QRectF& target)
    : painter_(painter), target_(target), scale_w_(target.width()), scale_h_(target.height()) {}

void QtCanvas::Clear() { painter_.fillRect(target_, Qt::white); }

void QtCanvas::SetScale(double width, double height) {
  scale_w_ = width;
  scale_h_ = height;
}

// A zero or non-finite scale maps every point to NaN, and NaN points are not drawn.
QPointF QtCanvas::ToDevice(double x, double y) const {
  double fx = scale_w_ != 0 && std::isfinite(scale_w_) ? target_.width() / scale_w_ : NAN;
  double fy = scale_h_ != 0 && std::isfinite(scale_h_) ? target_.height() / scale_h_ : NAN;
  return {target_.left() + x * fx, target_.top() + y * fy};
}

QPointF QtCanvas::ToUser(const QPointF& device) const {
  if (target_.width() <= 0 || target_.height() <= 0) return {};
  return {(device.x() - target_.left()) * scale_w_ / target_.width(),
          (device.y() - target_.top()) * scale_h_ / target_.height()};
}

void QtCanvas::UsePen(Color color) {
  QPen pen(ToQColor(color));
  pen.setWidth(line_width_);
  pen.setStyle(style_ == LineStyle::kDashed ? Qt::DashLine : Qt::SolidLine);
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
}

// An antialiased line of odd width along a pixel boundary smears over two half-lit columns:
// lines and box sides that run along an axis go through pixel centres instead, inside the box.
double QtCanvas::Snap(double v, double low, double high) const {
  if (!painter_.testRenderHint(QPainter::Antialiasing) || line_width_ % 2 == 0) return v;
  const double half = line_width_ / 2.0;
  return std::clamp(std::floor(v) + 0.5, low + half, std::max(low + half, high - half));
}

void QtCanvas::Line(double x1, double y1, double x2, double y2, Color color, bool box) {
  QPointF a = ToDevice(x1, y1), b = ToDevice(x2, y2);
  if (!Usable(a) || !Usable(b)) return;
  const double left = target_.left(), right = target_.left() + target_.width();
  const double top = target_.top(), bottom = target_.top() + target_.height();
  if (box || a.x() == b.x()) {
    a.setX(Snap(a.x(), left, right));
    b.setX(Snap(b.x(), left, right));
  }
  if (box || a.y() == b.y()) {
    a.setY(Snap(a.y(), top, bottom));
    b.setY(Snap(b.y(), top, bottom));
  }
  UsePen(color);
  if (box)
    painter_.drawRect(QRectF(a, b).normalized());
  else
    painter_.drawLine(a, b);
}

void QtCanvas::FillPolygon(const std::vector<std::pair<double, double>>& points, Color fill) {
  if (points.size() < 3) return;
  QPolygonF polygon;
  for (const auto& [x, y] : points) {
    const QPointF p = ToDevice(x, y);
    if (!Usable(p)) return;
    polygon << p;
  }
  painter_.save();
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(QColor(fill.r, fill.g, fill.b));
  painter_.drawPolygon(polygon);
  painter_.restore();
}

void QtCanvas::Circle(double x, double y, double radius, Color color) {
  QPointF c = ToDevice(x, y);
  double r = std::fabs(ToDevice(radius, 0).x() - target_.left());
  if (!Usable(c) || !std::isfinite(r)) return;
  UsePen(color);
  painter_.drawEllipse(c, r, r);
}

void QtCanvas::Arc(double x, double y, double radius, double start, double end, Color color) {
  QPointF c = ToDevice(x, y);
  double r = std::fabs(ToDevice(radius, 0).x() - target_.left());
  if (!Usable(c) || !std::isfinite(r) || !std::isfinite(start) || !std::isfinite(end)) return;
  double span = end - start;
  while (span < 0) span += 2 * M_PI;
  UsePen(color);
  painter_.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r),
                   static_cast<int>(std::lround(start * 180 / M_PI * 16)),
                   static_cast<int>(std::lround(span * 180 / M_PI * 16)));
}

void QtCanvas::Point(double x, double y, Color color) {
  QPointF p = ToDevice(x, y);
  if (!Usable(p)) return;
  UsePen(color);
  painter_.drawPoint(p);
}

void QtCanvas::Text(double x, double y, const std::string& text, Color color) {
  QPointF p = ToDevice(x, y);
  if (!Usable(p)) return;
  painter_.setPen(ToQColor(color));
  QFontMetricsF metrics(painter_.font());
  painter_.drawText(QPointF(p.x(), p.y() + metrics.ascent()), QString::fromStdString(text));
}

std::pair<double, double> QtCanvas::TextSize(const std::string& text) const {
  if (target_.width() <= 0 || target_.height() <= 0) return {0, 0};
  const QFontMetricsF metrics(painter_.font());
  return {metrics.horizontalAdvance(QString::fromStdString(text)) * scale_w_ / target_.width(),
          metrics.height() * scale_h_ / target_.height()};
}

}  // namespace trellis
