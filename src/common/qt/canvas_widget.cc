#include "common/qt/canvas_widget.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>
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

void CanvasWidget::SetHorizontalMargins(int left, int right) {
  if (left == margin_left_ && right == margin_right_) return;
  margin_left_ = left;
  margin_right_ = right;
  stale_ = true;
  update();
}

QRectF CanvasWidget::DrawingArea() const {
  const double w = std::max(1, width() - margin_left_ - margin_right_);
  return QRectF(margin_left_, 0, w, height());
}

void CanvasWidget::Render() {
  const qreal ratio = devicePixelRatioF();
  picture_ = QPixmap(size() * ratio);
  picture_.setDevicePixelRatio(ratio);
  picture_.fill(Qt::white);
  QPainter painter(&picture_);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QtCanvas canvas(painter, DrawingArea());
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
    const QRectF area = DrawingArea();
    const double x = area.left() + cursor_ * area.width() / scale_w_;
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
    const QRectF area = DrawingArea();
    emit MouseMovedTo((p.x() - area.left()) * scale_w_ / area.width(), p.y() * scale_h_ / height());
  }
  QWidget::mouseMoveEvent(event);
}

namespace {

// Recomputes the plots' margins whenever the bar changes size or range.
class ThumbTravel : public QObject {
 public:
  ThumbTravel(QScrollBar& bar, std::vector<CanvasWidget*> plots)
      : QObject(&bar), bar_(bar), plots_(std::move(plots)) {
    bar.installEventFilter(this);
    QObject::connect(&bar, &QScrollBar::rangeChanged, this, [this] { Apply(); });
    Apply();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &bar_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::StyleChange))
      Apply();
    return false;
  }

 private:
  double ThumbCentreAt(int value) const {
    QStyleOptionSlider option;
    option.initFrom(&bar_);
    option.orientation = bar_.orientation();
    option.minimum = bar_.minimum();
    option.maximum = bar_.maximum();
    option.pageStep = bar_.pageStep();
    option.singleStep = bar_.singleStep();
    option.sliderPosition = value;
    option.sliderValue = value;
    option.upsideDown = false;
    option.subControls = QStyle::SC_All;
    const QRect thumb = bar_.style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                     QStyle::SC_ScrollBarSlider, &bar_);
    return thumb.left() + thumb.width() / 2.0;
  }

  void Apply() {
    if (bar_.width() <= 0) return;
    const int left = static_cast<int>(std::lround(ThumbCentreAt(bar_.minimum())));
    const int right = bar_.width() - static_cast<int>(std::lround(ThumbCentreAt(bar_.maximum())));
    for (CanvasWidget* plot : plots_)
      plot->SetHorizontalMargins(std::max(0, left), std::max(0, right));
  }

  QScrollBar& bar_;
  std::vector<CanvasWidget*> plots_;
};

}  // namespace

void AlignPlotsWithScrollBar(QScrollBar& bar, std::vector<CanvasWidget*> plots) {
  new ThumbTravel(bar, std::move(plots));
}

}  // namespace trellis
