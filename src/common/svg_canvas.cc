#include "common/svg_canvas.h"

#include <cmath>
#include <cstdio>

namespace trellis {
namespace {

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string Rgb(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

SvgCanvas::SvgCanvas(int width_px, int height_px)
    : width_px_(width_px), height_px_(height_px), scale_w_(width_px), scale_h_(height_px) {}

void SvgCanvas::Clear() { elements_.clear(); }

void SvgCanvas::SetScale(double width, double height) {
  scale_w_ = width;
  scale_h_ = height;
}

// A scale that cannot map (zero or not finite) draws nothing rather than dividing by it.
double SvgCanvas::Px(double x) const {
  return scale_w_ != 0 && std::isfinite(scale_w_) ? x * width_px_ / scale_w_ : NAN;
}
double SvgCanvas::Py(double y) const {
  return scale_h_ != 0 && std::isfinite(scale_h_) ? y * height_px_ / scale_h_ : NAN;
}

std::string SvgCanvas::Stroke(Color color) const {
  std::string s = "fill=\"none\" stroke=\"" + Rgb(color) + "\" stroke-width=\"" +
                  std::to_string(line_width_) + "\"";
  if (style_ == LineStyle::kDashed) s += " stroke-dasharray=\"6,4\"";
  return s;
}

void SvgCanvas::Line(double x1, double y1, double x2, double y2, Color color, bool box) {
  double a = Px(x1), b = Py(y1), c = Px(x2), d = Py(y2);
  if (!Finite({a, b, c, d})) return;
  if (box) {
    elements_.push_back("<rect x=\"" + Num(std::min(a, c)) + "\" y=\"" + Num(std::min(b, d)) +
                        "\" width=\"" + Num(std::fabs(c - a)) + "\" height=\"" +
                        Num(std::fabs(d - b)) + "\" " + Stroke(color) + "/>");
  } else {
    elements_.push_back("<line x1=\"" + Num(a) + "\" y1=\"" + Num(b) + "\" x2=\"" + Num(c) +
                        "\" y2=\"" + Num(d) + "\" " + Stroke(color) + "/>");
  }
}

void SvgCanvas::FillPolygon(const std::vector<std::pair<double, double>>& points, Color fill) {
  if (points.size() < 3) return;
  std::string list;
  for (const auto& [x, y] : points) {
    const double px = Px(x), py = Py(y);
    if (!Finite({px, py})) return;
    if (!list.empty()) list += ' ';
    list += Num(px) + "," + Num(py);
  }
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x", fill.r, fill.g, fill.b);
  elements_.push_back("<polygon points=\"" + list + "\" fill=\"" + colour + "\" stroke=\"none\"/>");
}

void SvgCanvas::Circle(double x, double y, double radius, Color color) {
  double cx = Px(x), cy = Py(y), r = std::fabs(Px(radius));
  if (!Finite({cx, cy, r})) return;
  elements_.push_back("<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) +
                      "\" " + Stroke(color) + "/>");
}

void SvgCanvas::Arc(double x, double y, double radius, double start, double end, Color color) {
  double cx = Px(x), cy = Py(y), r = std::fabs(Px(radius));
  if (!Finite({cx, cy, r, start, end})) return;
  double sweep = end - start;
  while (sweep < 0) sweep += 2 * M_PI;
  // Angles count counter-clockwise as seen on screen, where y grows downward.
  double sx = cx + r * std::cos(start), sy = cy - r * std::sin(start);
  double ex = cx + r * std::cos(end), ey = cy - r * std::sin(end);
  int large = sweep > M_PI ? 1 : 0;
  elements_.push_back("<path d=\"M " + Num(sx) + " " + Num(sy) + " A " + Num(r) + " " + Num(r) +
                      " 0 " + std::to_string(large) + " 0 " + Num(ex) + " " + Num(ey) + "\" " +
                      Stroke(color) + "/>");
}

void SvgCanvas::Point(double x, double y, Color color) {
  double cx = Px(x), cy = Py(y);
  if (!Finite({cx, cy})) return;
  elements_.push_back("<rect x=\"" + Num(cx) + "\" y=\"" + Num(cy) +
                      "\" width=\"1\" height=\"1\" fill=\"" + Rgb(color) + "\"/>");
}

void SvgCanvas::Text(double x, double y, const std::string& text, Color color) {
  double px = Px(x), py = Py(y);
  if (!Finite({px, py})) return;
  elements_.push_back("<text x=\"" + Num(px) + "\" y=\"" + Num(py) +
                      "\" dominant-baseline=\"hanging\" font-family=\"Times New Roman, serif\" "
                      "font-size=\"12\" fill=\"" +
                      Rgb(color) + "\">" + Escape(text) + "</text>");
}

std::pair<double, double> SvgCanvas::TextSize(const std::string& text) const {
  // A serif digit or capital is about half the font size wide; the line is 1.2 font sizes.
  constexpr double kCharPx = 7, kLinePx = 14.4;
  if (width_px_ <= 0 || height_px_ <= 0) return {0, 0};
  return {static_cast<double>(text.size()) * kCharPx * scale_w_ / width_px_,
          kLinePx * scale_h_ / height_px_};
}

std::string SvgCanvas::Svg() const {
  std::string w = std::to_string(width_px_), h = std::to_string(height_px_);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
      "\">\n"
      "<rect x=\"0\" y=\"0\" width=\"" +
      w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
  for (const auto& e : elements_) out += e + "\n";
  out += "</svg>\n";
  return out;
}

}  // namespace trellis
