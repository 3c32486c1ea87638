#include "common/qt/qt_printer.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPen>
#include <cmath>

namespace trellis {

QPageLayout JobPageLayout(UnitSystem units) {
  const QPageSize size(units == UnitSystem::kSi ? QPageSize::A4 : QPageSize::Letter);
  return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0.75, 0.75, 0.75, 0.75),
                     QPageLayout::Inch);
}

QtPrinter::QtPrinter(QPagedPaintDevice* device) : device_(device) {
  font_ = QFont("Times New Roman", 10);
}

QtPrinter::QtPrinter(std::unique_ptr<QPagedPaintDevice> device)
    : owned_(std::move(device)), device_(owned_.get()) {
  font_ = QFont("Times New Roman", 10);
}

QtPrinter::~QtPrinter() {
  if (painter_.isActive()) painter_.end();
}

void QtPrinter::Fail(const std::string& text) {
  if (!error_.failed()) error_ = Outcome::Failed(text);
}

// The painter starts with the first output, so that a printer that cannot start reports it at the
// first line rather than when the object is made.
bool QtPrinter::Begin() {
  if (error_.failed()) return false;
  if (ended_) {
    Fail("The document has already been ended.");
    return false;
  }
  if (painter_.isActive()) return true;
  if (!device_ || !painter_.begin(device_)) {
    Fail("The printer could not be started.");
    return false;
  }
  painter_.setFont(font_);
  painter_.setRenderHint(QPainter::Antialiasing, true);
  return true;
}

QPointF QtPrinter::Device(double x_twips, double y_twips) const {
  return {x_twips * device_->logicalDpiX() / kTwipsPerInch,
          y_twips * device_->logicalDpiY() / kTwipsPerInch};
}

void QtPrinter::SetFont(const std::string& name, double size_points, bool bold) {
  font_ = QFont(QString::fromStdString(name));
  font_.setPointSizeF(size_points > 0 ? size_points : 10);
  font_.setBold(bold);
  if (painter_.isActive()) painter_.setFont(font_);
}

void QtPrinter::DrawText(double x, double y, const std::string& text) {
  QPointF p = Device(x, y);
  if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return;
  painter_.setPen(Qt::black);
  QFontMetricsF metrics(font_, device_);
  painter_.drawText(QPointF(p.x(), p.y() + metrics.ascent()), QString::fromStdString(text));
}

void QtPrinter::PrintLine(const std::string& text) {
  if (!Begin()) return;
  if (!text.empty()) DrawText(x_, y_, text);
  QFontMetricsF metrics(font_, device_);
  x_ = 0;
  y_ += metrics.lineSpacing() * kTwipsPerInch / device_->logicalDpiY();
}

void QtPrinter::TextAt(double x, double y, const std::string& text) {
  if (!Begin()) return;
  DrawText(x, y, text);
}

void QtPrinter::Line(double x1, double y1, double x2, double y2, bool dashed) {
  if (!Begin()) return;
  QPointF a = Device(x1, y1), b = Device(x2, y2);
  if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
      !std::isfinite(b.y()))
    return;
  QPen pen(Qt::black);
  pen.setWidthF(std::max(1.0, device_->logicalDpiX() / 144.0));  // half a point
  pen.setStyle(dashed ? Qt::DashLine : Qt::SolidLine);
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawLine(a, b);
}

void QtPrinter::Circle(double x, double y, double radius) {
  if (!Begin()) return;
  QPointF c = Device(x, y);
  double r = std::fabs(radius) * device_->logicalDpiX() / kTwipsPerInch;
  if (!std::isfinite(c.x()) || !std::isfinite(c.y()) || !std::isfinite(r)) return;
  QPen pen(Qt::black);
  pen.setWidthF(std::max(1.0, device_->logicalDpiX() / 144.0));
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawEllipse(c, r, r);
}

void QtPrinter::NewPage() {
  if (!Begin()) return;
  if (!device_->newPage()) {
    Fail("The printer could not start a new page.");
    return;
  }
  x_ = 0;
  y_ = 0;
}

void QtPrinter::EndDoc() {
  if (!Begin()) return;
  if (!painter_.end()) Fail("The printer could not finish the document.");
  ended_ = true;
}

double QtPrinter::PageHeight() const {
  if (!device_ || device_->logicalDpiY() <= 0) return 0;
  return static_cast<double>(device_->height()) * kTwipsPerInch / device_->logicalDpiY();
}

}  // namespace trellis
