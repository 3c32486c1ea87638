// The Qt painters behind the seams: the canvas on an image, the printer on a PDF writer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/pdf_output.h"
#include "common/qt/qt_canvas.h"
#include "common/qt/qt_printer.h"
#include "support/temp_dir.h"

// fontconfig keeps a cache for the life of the process; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace trellis {
namespace {

namespace fs = std::filesystem;

int argc = 1;
char name[] = "qt_paint_test";
char* argv[] = {name, nullptr};

class QtPaint : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QGuiApplication::instance()) app_ = new QGuiApplication(argc, argv);
  }
  static QGuiApplication* app_;
};
QGuiApplication* QtPaint::app_ = nullptr;

TEST_F(QtPaint, CanvasDrawsInUserScale) {
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    QtCanvas canvas(painter, QRectF(0, 0, 200, 100));
    canvas.Clear();
    canvas.SetScale(10, 4);
    canvas.SetLineWidth(3);
    canvas.Line(0, 2, 10, 2, kBlue);  // across the middle
    canvas.SetLineWidth(1);
    canvas.Line(2, 0, 2, 4, kRed);          // x = 40 px
    canvas.Line(6, 1, 8, 3, kGreen, true);  // box 120..160 x 25..75
    EXPECT_NEAR(canvas.ToUser(QPointF(100, 50)).x(), 5, 1e-12);
    EXPECT_NEAR(canvas.ToUser(QPointF(100, 50)).y(), 2, 1e-12);
  }
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));  // cleared
  EXPECT_EQ(image.pixelColor(100, 50), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(40, 20), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(120, 40), QColor(0, 128, 0));  // left edge of the box
  EXPECT_EQ(image.pixelColor(140, 40), QColor(Qt::white));  // the box is not filled
}

TEST_F(QtPaint, FilledPolygonCoversItsAreaInUserScale) {
  QImage image(200, 100, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    QtCanvas canvas(painter, QRectF(0, 0, 200, 100));
    canvas.Clear();
    canvas.SetScale(10, 4);
    // The triangle (0,4) (10,4) (10,0): the lower right half.
    canvas.FillPolygon({{0, 4}, {10, 4}, {10, 0}}, Color{200, 210, 230});
  }
  EXPECT_EQ(image.pixelColor(180, 80), QColor(200, 210, 230));
  EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));
}

TEST_F(QtPaint, PrinterAddressesTheLetterPageInTwips) {
  fs::path path = trellis::testing::TestDir() / "qt_printer";
  QPdfWriter writer(QString::fromStdString(path.string()));
  writer.setResolution(1200);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                   QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
  QtPrinter printer(&writer);
  EXPECT_NEAR(printer.PageHeight(), (11 - 0.5) * 1440, 2);
  printer.SetFont("Times New Roman", 10);
  printer.SetCurrentX(1440);
  printer.PrintLine("one");
  EXPECT_DOUBLE_EQ(printer.CurrentX(), 0);
  // A 10-point line takes roughly 11 to 13 points.
  EXPECT_GT(printer.CurrentY(), 200);
  EXPECT_LT(printer.CurrentY(), 280);
  printer.NewPage();
  EXPECT_DOUBLE_EQ(printer.CurrentY(), 0);
  printer.Line(0, 0, 1440, 1440, true);
  printer.EndDoc();
  EXPECT_FALSE(printer.Error().failed()) << printer.Error().message();
  EXPECT_GT(fs::file_size(path), 0u);
  printer.PrintLine("after the end");
  EXPECT_TRUE(printer.Error().failed());
  fs::remove(path);
}

TEST_F(QtPaint, PdfIntoAMissingFolderFailsWithoutAFile) {
  fs::path path = trellis::testing::TestDir() / "no_such_folder" / "x.pdf";
  bool drew = false;
  Outcome r = WritePdf(
      path.string(),
      [&](Printer& p) {
        p.PrintLine("text");
        drew = true;
        p.EndDoc();
      },
      UnitSystem::kUs);
  EXPECT_TRUE(drew);
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.message().empty());
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(QtPaint, APdfThatDoesNotFitKeepsTheOldFileAndSaysWhy) {
  const fs::path path = trellis::testing::TestDir() / "pdf_full.pdf";
  { std::ofstream(path, std::ios::binary) << "old pdf"; }
  auto draw = [](Printer& p) {
    p.PrintLine("text");
    p.EndDoc();
  };
  {
    // A disk without room for the document.
    ScopedWriteFault full(
        [](WriteStep step, const std::string&) { return step == WriteStep::kWrite ? ENOSPC : 0; });
    Outcome r = WritePdf(path.string(), draw, UnitSystem::kUs);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.message(), "Cannot write " + path.string() + ": No space left on device");
  }
  std::ifstream in(path, std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "old pdf");
  // Unhindered, the same document replaces it whole.
  std::string pdf;
  ASSERT_TRUE(RenderPdf(draw, pdf, UnitSystem::kUs).ok());
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  ASSERT_TRUE(WritePdf(path.string(), draw, UnitSystem::kUs).ok());
  EXPECT_EQ(fs::file_size(path), pdf.size());
  fs::remove(path);
}

}  // namespace
}  // namespace trellis
