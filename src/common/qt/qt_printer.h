#pragma once
// Printer on a Qt paged device (QPrinter or QPdfWriter). Positions are twips from the top-left of
// the printable area, as the report code addresses them.

#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>

#include "common/app_state.h"
#include "common/printer.h"

namespace trellis {

// The page a job prints on: Letter for US jobs, A4 for SI, portrait, 0.75 in margins.
QPageLayout JobPageLayout(UnitSystem units);

class QtPrinter : public Printer {
 public:
  // Prints on `device`, which must outlive the printer.
  explicit QtPrinter(QPagedPaintDevice* device);
  // Prints on a device the printer owns.
  explicit QtPrinter(std::unique_ptr<QPagedPaintDevice> device);
  ~QtPrinter() override;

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
  double PageHeight() const override;
  Outcome Error() const override { return error_; }

 private:
  bool Begin();
  void Fail(const std::string& text);
  QPointF Device(double x_twips, double y_twips) const;
  void DrawText(double x, double y, const std::string& text);

  std::unique_ptr<QPagedPaintDevice> owned_;
  QPagedPaintDevice* device_;
  QPainter painter_;
  QFont font_;
  double x_ = 0, y_ = 0;
  bool ended_ = false;
  Outcome error_;
};

}  // namespace trellis
