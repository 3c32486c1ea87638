#pragma once
// A Printer that keeps what is printed: the text lines (that is how a report becomes a plain-text
// file) and the drawing calls, page by page. The default page never fills, so a report written
// to a file has no page breaks; tests set a page height to see where the breaks fall.

#include <limits>
#include <string>
#include <vector>

#include "common/printer.h"

namespace trellis {

class TextPrinter : public Printer {
 public:
  struct Drawn {
    enum class Kind { kLine, kDashedLine, kCircle, kText } kind = Kind::kText;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // circle: centre in (x1, y1), radius in x2
    std::string text;
    int page = 0;
    std::string font;  // font name and size in effect, for text
    double font_size = 0;
    bool bold = false;
  };

  // `page_height_twips` is what PageHeight() reports; each printed line moves the current y down
  // by `line_height_twips`.
  explicit TextPrinter(double page_height_twips = std::numeric_limits<double>::infinity(),
                       double line_height_twips = 240)
      : page_height_(page_height_twips), line_height_(line_height_twips) {}

  void SetFont(const std::string& name, double size_points, bool bold = false) override;
  double CurrentX() const override { return x_; }
  double CurrentY() const override { return y_; }
  void SetCurrentX(double twips) override { x_ = twips; }
  void SetCurrentY(double twips) override { y_ = twips; }
  void PrintLine(const std::string& text) override;
  void Line(double x1, double y1, double x2, double y2, bool dashed = false) override;
  void Circle(double x, double y, double radius) override;
  void TextAt(double x, double y, const std::string& text) override;
  void NewPage() override;
  void EndDoc() override;
  double PageHeight() const override { return page_height_; }
  Outcome Error() const override { return error_; }

  // Makes every output call after the first `count` printed lines fail with `text`, as a printer
  // that runs out of paper or a disk that fills would.
  void FailAfterLines(int count, std::string text);

  // The printed lines in order, across pages.
  const std::vector<std::string>& Lines() const { return lines_; }
  // Index into Lines() of the first line of each page after the first.
  const std::vector<size_t>& PageStarts() const { return page_starts_; }
  const std::vector<Drawn>& DrawnItems() const { return drawn_; }
  int PageCount() const { return page_ + 1; }
  bool Ended() const { return ended_; }
  // The lines joined with a line end after each, as the report file holds them.
  std::string Text() const;

 private:
  bool Failing();

  double page_height_;
  double line_height_;
  double x_ = 0, y_ = 0;
  std::string font_ = "Times New Roman";
  double font_size_ = 10;
  bool bold_ = false;
  int page_ = 0;
  bool ended_ = false;
  std::vector<std::string> lines_;
  std::vector<size_t> page_starts_;
  std::vector<Drawn> drawn_;
  int fail_after_ = -1;
  std::string fail_text_;
  Outcome error_;
};

}  // namespace trellis
