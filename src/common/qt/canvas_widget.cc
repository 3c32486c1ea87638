#include "common/qt/canvas_widget.h"

#include <QMouseEvent>
#include <QColor>
#include <QPainter>
#include <QPen>
#include <exception>

#include "common/qt/qt_canvas.h"

namespace trellis {

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(80, 40);
}

void CanvasWidget::SetDraw(DrawFunction draw) {
  draw_ = std::move(draw);
  stale_ = true;
  update();
}

void CanvasWidget::SetCursorX(double x) {
  if (x == cursor_) return;
  cursor_ = x;
  update();
}

void CanvasWidget::SetCursorPen(Color color, bool dashed) {
  cursor_color_ = color;
  cursor_dashed_ = dashed;
  update();
}

void CanvasWidget::Render() {
  const qreal ratio = devicePixelRatioF();
  picture_ = QPixmap(size() * ratio);
  picture_.setDevicePixelRatio(ratio);
  picture_.fill(Qt::white);
  QPainter painter(&picture_);
  QtCanvas canvas(painter, QRectF(rect()));
  canvas.Clear();
  // A drawing must never take the window down from inside a paint event, and a message box
  // cannot open from one either: the picture shows what went wrong instead.
  try {
    if (draw_) draw_(canvas);
  } catch (const std::exception& e) {
    QtCanvas fresh(painter, QRectF(rect()));
    fresh.Clear();
    fresh.Text(4, 4, e.what(), kRed);
  }
  scale_w_ = canvas.ScaleWidth();
  scale_h_ = canvas.ScaleHeight();
  stale_ = false;
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  if (stale_ || picture_.size() != size() * devicePixelRatioF()) Render();
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
  if (cursor_ >= 0 && scale_w_ > 0) {
    const double x = cursor_ * width() / scale_w_;
    painter.setPen(QPen(QColor(cursor_color_.r, cursor_color_.g, cursor_color_.b), 1,
                        cursor_dashed_ ? Qt::DashLine : Qt::SolidLine));
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
  }
  // A disabled picture shows something out of date: washed out, still readable.
  if (!isEnabled()) painter.fillRect(rect(), QColor(255, 255, 255, 150));
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  if (width() > 0 && height() > 0) {
    const QPointF p = event->position();
    emit MouseMovedTo(p.x() * scale_w_ / width(), p.y() * scale_h_ / height());
  }
  QWidget::mouseMoveEvent(event);
}

}  // namespace trellis
