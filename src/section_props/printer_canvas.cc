#include "section_props/printer_canvas.h"

#include <cmath>

namespace trellis::section_props {

void PrinterCanvas::Line(double x1, double y1, double x2, double y2, Color, bool box) {
  if (!box) {
    printer_.Line(X(x1), Y(y1), X(x2), Y(y2), dashed_);
    return;
  }
  printer_.Line(X(x1), Y(y1), X(x2), Y(y1), dashed_);
  printer_.Line(X(x2), Y(y1), X(x2), Y(y2), dashed_);
  printer_.Line(X(x2), Y(y2), X(x1), Y(y2), dashed_);
  printer_.Line(X(x1), Y(y2), X(x1), Y(y1), dashed_);
}

void PrinterCanvas::Circle(double x, double y, double radius, Color) {
  printer_.Circle(X(x), Y(y), radius * width_ / scale_w_);
}

void PrinterCanvas::Arc(double x, double y, double radius, double start, double end, Color) {
  double sweep = end - start;
  while (sweep < 0) sweep += 2 * M_PI;
  const int pieces = std::max(4, static_cast<int>(sweep / (M_PI / 36)));
  const double r = radius * width_ / scale_w_;
  // Angles count counter-clockwise on the page, where y grows downward.
  auto px = [&](double a) { return X(x) + r * std::cos(a); };
  auto py = [&](double a) { return Y(y) - r * std::sin(a); };
  for (int i = 0; i < pieces; ++i) {
    const double a0 = start + sweep * i / pieces, a1 = start + sweep * (i + 1) / pieces;
    printer_.Line(px(a0), py(a0), px(a1), py(a1), dashed_);
  }
}

void PrinterCanvas::Point(double x, double y, Color) {
  printer_.Line(X(x), Y(y), X(x) + 10, Y(y), false);
}

void PrinterCanvas::Text(double x, double y, const std::string& text, Color) {
  printer_.TextAt(X(x), Y(y), text);
}

}  // namespace trellis::section_props
