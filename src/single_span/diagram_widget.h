#pragma once
// A result diagram on screen. The picture is drawn once per run (or size) and kept, so that the
// cursor line can follow the scroll bar and the mouse without drawing every station again.

#include <QPixmap>
#include <QWidget>
#include <functional>

#include "common/canvas.h"

namespace trellis::single_span {

class DiagramWidget : public QWidget {
  Q_OBJECT
 public:
  using DrawFunction = std::function<void(Canvas&)>;

  explicit DiagramWidget(QWidget* parent = nullptr);

  // Replaces the picture.
  void SetPicture(DrawFunction draw);
  // Draws the cursor line at `station` (in the picture's horizontal user scale); a negative value
  // hides it.
  void SetCursorStation(double station);
  // The user scale the picture was last drawn with.
  double ScaleWidth() const { return scale_w_; }
  double ScaleHeight() const { return scale_h_; }

 signals:
  void MouseMovedTo(double x, double y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Render();

  DrawFunction draw_;
  QPixmap picture_;
  bool stale_ = true;
  double scale_w_ = 1, scale_h_ = 1;
  double cursor_ = -1;
};

}  // namespace trellis::single_span
