#include "common/qt/canvas_widget.h"

#include <QMouseEvent>
#include <QPainter>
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
  update();
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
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
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  if (width() <= 0 || height() <= 0) return;
  QPointF p = event->position();
  emit MouseMovedTo(p.x() * scale_w_ / width(), p.y() * scale_h_ / height());
  QWidget::mouseMoveEvent(event);
}

}  // namespace trellis
