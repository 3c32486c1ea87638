#pragma once
// A picture box: paints whatever its draw function draws on a QtCanvas, and reports mouse
// positions in the user scale of the last drawing. The picture is drawn once per drawing (or
// size) and kept, so that a cursor line can follow the scroll bar and the mouse without drawing
// every station again.

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <vector>

#include "common/canvas.h"

class QScrollBar;

namespace trellis {

class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  using DrawFunction = std::function<void(Canvas&)>;

  explicit CanvasWidget(QWidget* parent = nullptr);

  // Replaces the drawing and repaints.
  void SetDraw(DrawFunction draw);
  // The drawing it shows (empty when none), to draw the same on another canvas.
  const DrawFunction& draw() const { return draw_; }
  // Draws a red cursor line at `x` in the drawing's horizontal user scale; a negative value hides
  // it.
  void SetCursorX(double x);
  double CursorX() const { return cursor_; }
  // The cursor line's pen: red and dashed unless a tool asks for another.
  void SetCursorPen(Color color, bool dashed);
  // Blank pixels left and right of the drawing: the user scale spans what lies between, so that
  // a line at either end of the scale is drawn whole, and so that a drawing can line up with a
  // scroll bar's thumb travel.
  void SetHorizontalMargins(int left, int right);
  int LeftMargin() const { return margin_left_; }
  int RightMargin() const { return margin_right_; }
  // The user scale the last painting ended with.
  double ScaleWidth() const { return scale_w_; }
  double ScaleHeight() const { return scale_h_; }

 signals:
  void MouseMovedTo(double x, double y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Render();
  QRectF DrawingArea() const;

  DrawFunction draw_;
  QPixmap picture_;
  bool stale_ = true;
  double scale_w_ = 1, scale_h_ = 1;
  double cursor_ = -1;
  Color cursor_color_ = kRed;
  bool cursor_dashed_ = true;
  int margin_left_ = 0, margin_right_ = 0;
};

// Keeps the horizontal margins of `plots` such that their drawings span exactly the travel of
// the centre of `bar`'s thumb, with the bar as wide as the plots: the thumb then stands over the
// cursor line at every value. The plots and the bar must be laid out to one width.
void AlignPlotsWithScrollBar(QScrollBar& bar, std::vector<CanvasWidget*> plots);

}  // namespace trellis
