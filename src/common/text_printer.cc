#include "common/text_printer.h"

namespace trellis {

void TextPrinter::SetFont(const std::string& name, double size_points, bool bold) {
  font_ = name;
  font_size_ = size_points;
  bold_ = bold;
}

bool TextPrinter::Failing() {
  if (error_.failed()) return true;
  if (fail_after_ >= 0 && static_cast<int>(lines_.size()) >= fail_after_) {
    error_ = Outcome::Failed(fail_text_);
    return true;
  }
  return false;
}

void TextPrinter::PrintLine(const std::string& text) {
  if (Failing()) return;
  lines_.push_back(text);
  drawn_.push_back({Drawn::Kind::kText, x_, y_, 0, 0, text, page_, font_, font_size_, bold_});
  x_ = 0;
  y_ += line_height_;
}

void TextPrinter::Line(double x1, double y1, double x2, double y2, bool dashed) {
  if (Failing()) return;
  Drawn d;
  d.kind = dashed ? Drawn::Kind::kDashedLine : Drawn::Kind::kLine;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2, d.page = page_;
  drawn_.push_back(d);
}

void TextPrinter::Circle(double x, double y, double radius) {
  if (Failing()) return;
  Drawn d;
  d.kind = Drawn::Kind::kCircle;
  d.x1 = x, d.y1 = y, d.x2 = radius, d.page = page_;
  drawn_.push_back(d);
}

void TextPrinter::TextAt(double x, double y, const std::string& text) {
  if (Failing()) return;
  drawn_.push_back({Drawn::Kind::kText, x, y, 0, 0, text, page_, font_, font_size_, bold_});
}

void TextPrinter::NewPage() {
  if (Failing()) return;
  ++page_;
  page_starts_.push_back(lines_.size());
  x_ = 0;
  y_ = 0;
}

void TextPrinter::EndDoc() {
  if (Failing()) return;
  ended_ = true;
}

void TextPrinter::FailAfterLines(int count, std::string text) {
  fail_after_ = count;
  fail_text_ = std::move(text);
}

std::string TextPrinter::Text() const {
  std::string out;
  for (const auto& line : lines_) {
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace trellis
