#include "single_span/diagram_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <exception>

#include "common/qt/qt_canvas.h"

namespace trellis::single_span {

DiagramWidget::DiagramWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(80, 40);
}

void DiagramWidget::SetPicture(DrawFunction draw) {
  draw_ = std::move(draw);
  stale_ = true;
  update();
}

void DiagramWidget::SetCursorStation(double station) {
  if (station == cursor_) return;
  cursor_ = station;
  update();
}

void DiagramWidget::Render() {
  const qreal ratio = devicePixelRatioF();
  picture_ = QPixmap(size() * ratio);
  picture_.setDevicePixelRatio(ratio);
  picture_.fill(Qt::white);
  QPainter painter(&picture_);
  QtCanvas canvas(painter, QRectF(rect()));
  canvas.Clear();
  // A drawing must never take the window down from inside a paint event.
  try {
    if (draw_) draw_(canvas);
  } catch (const std::exception&) {
  }
  scale_w_ = canvas.ScaleWidth();
  scale_h_ = canvas.ScaleHeight();
  stale_ = false;
}

void DiagramWidget::paintEvent(QPaintEvent*) {
  if (stale_ || picture_.size() != size() * devicePixelRatioF()) Render();
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
  if (cursor_ >= 0 && scale_w_ > 0) {
    const double x = cursor_ * width() / scale_w_;
    painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
  }
}

void DiagramWidget::mouseMoveEvent(QMouseEvent* event) {
  if (width() > 0 && height() > 0) {
    const QPointF p = event->position();
    emit MouseMovedTo(p.x() * scale_w_ / width(), p.y() * scale_h_ / height());
  }
  QWidget::mouseMoveEvent(event);
}

}  // namespace trellis::single_span
