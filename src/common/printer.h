#pragma once
// A page printer addressed in twips (1440 per inch) from the top-left of the printable page.

#include <string>

#include "common/outcome.h"

namespace trellis {

inline constexpr int kTwipsPerInch = 1440;

class Printer {
 public:
  virtual ~Printer() = default;
  virtual void SetFont(const std::string& name, double size_points, bool bold = false) = 0;
  virtual double CurrentX() const = 0;
  virtual double CurrentY() const = 0;
  virtual void SetCurrentX(double twips) = 0;
  virtual void SetCurrentY(double twips) = 0;
  // Prints `text` at the current position and moves to the start of the next line.
  virtual void PrintLine(const std::string& text) = 0;
  virtual void Line(double x1, double y1, double x2, double y2, bool dashed = false) = 0;
  virtual void Circle(double x, double y, double radius) = 0;
  // Text at (x, y) without moving to a new line afterwards.
  virtual void TextAt(double x, double y, const std::string& text) = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  virtual double PageHeight() const = 0;
  // Ok, or the first failure since the printer was made; writers stop once it is set.
  virtual Outcome Error() const = 0;
};

}  // namespace trellis
