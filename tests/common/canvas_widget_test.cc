// The picture-box widget and the start of a print job, under the offscreen platform.

#include "common/qt/canvas_widget.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "common/qt/printer_dialog.h"
#include "common/qt/qt_prompter.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

// fontconfig keeps a cache for the life of the process; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace trellis {
namespace {

namespace fs = std::filesystem;

int argc = 1;
char name[] = "canvas_widget_test";
char* argv[] = {name, nullptr};

class Widgets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
};

TEST_F(Widgets, CanvasWidgetPaintsItsDrawingAndReportsUserPositions) {
  CanvasWidget widget;
  widget.resize(200, 100);
  widget.SetDraw([](Canvas& c) {
    c.SetScale(500, 40);
    c.SetLineWidth(3);
    c.Line(0, 20, 500, 20, kBlue);
  });
  QImage image = widget.grab().toImage();
  EXPECT_EQ(image.pixelColor(100, 50), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(100, 10), QColor(Qt::white));
  EXPECT_DOUBLE_EQ(widget.ScaleWidth(), 500);

  QSignalSpy spy(&widget, &CanvasWidget::MouseMovedTo);
  QMouseEvent move(QEvent::MouseMove, QPointF(50, 25), QPointF(50, 25), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
  ASSERT_GE(spy.count(), 1);
  EXPECT_DOUBLE_EQ(spy.last()[0].toDouble(), 125);
  EXPECT_DOUBLE_EQ(spy.last()[1].toDouble(), 10);

  // A drawing that throws shows its text instead of ending the program.
  widget.SetDraw([](Canvas& c) {
    c.Line(0, 0, c.ScaleWidth(), c.ScaleHeight(), kBlue);
    throw std::runtime_error("Division by zero");
  });
  QImage failed = widget.grab().toImage();
  int red = 0, blue = 0;
  for (int y = 0; y < failed.height(); ++y)
    for (int x = 0; x < failed.width(); ++x) {
      QColor c = failed.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++red;
      if (c == QColor(0, 0, 255)) ++blue;
    }
  EXPECT_GT(red, 20);  // the message
  EXPECT_EQ(blue, 0);  // nothing of the failed drawing
}

// Red in column `x` of the picture, anywhere down it.
bool RedColumn(const QImage& image, int x) {
  for (int y = 0; y < image.height(); ++y) {
    const QColor c = image.pixelColor(x, y);
    if (c.red() > 200 && c.green() < 60 && c.blue() < 60) return true;
  }
  return false;
}

TEST_F(Widgets, ABoxAtBothEndsOfTheScaleIsDrawnWholeWithOrWithoutMargins) {
  CanvasWidget widget;
  widget.resize(200, 60);
  widget.SetDraw([](Canvas& c) {
    c.SetScale(16, 2);
    c.Line(0, 1, 16, 0.4, kRed, true);  // a load over the whole span
  });
  // The right side at x = 16 falls on column 200, just outside the picture: it is drawn in the
  // last column, crisp, as the left side is in the first.
  QImage bare = widget.grab().toImage();
  EXPECT_TRUE(RedColumn(bare, 0));
  EXPECT_TRUE(RedColumn(bare, 199));
  widget.SetHorizontalMargins(6, 6);
  QImage kept = widget.grab().toImage();
  EXPECT_TRUE(RedColumn(kept, 6));
  EXPECT_TRUE(RedColumn(kept, 193));  // the drawing spans columns 6..193
  EXPECT_FALSE(RedColumn(kept, 2));
  EXPECT_FALSE(RedColumn(kept, 197));
  // The mouse reads the scale from the margin on.
  QSignalSpy spy(&widget, &CanvasWidget::MouseMovedTo);
  QMouseEvent move(QEvent::MouseMove, QPointF(100, 30), QPointF(100, 30), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
  ASSERT_GE(spy.count(), 1);
  EXPECT_DOUBLE_EQ(spy.last()[0].toDouble(), 8);
}

// The thumb as the style draws it, for the bar's own value.
class ThumbBar : public QScrollBar {
 public:
  ThumbBar() : QScrollBar(Qt::Horizontal) {}
  double ThumbCentre() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    return thumb.left() + thumb.width() / 2.0;
  }
};

// The column of the cursor line in a plot.
int CursorColumn(CanvasWidget& plot) {
  const QImage image = plot.grab().toImage();
  for (int x = 0; x < image.width(); ++x)
    if (RedColumn(image, x)) return x;
  return -1;
}

TEST_F(Widgets, ThePlotsCursorLineStandsUnderTheScrollBarsThumb) {
  QWidget panel;
  auto* layout = new QVBoxLayout(&panel);
  auto* plot = new CanvasWidget;
  auto* bar = new ThumbBar;
  layout->addWidget(plot);
  layout->addWidget(bar);
  bar->setRange(0, 100);
  bar->setPageStep(10);
  AlignPlotsWithScrollBar(*bar, {plot});
  plot->SetDraw([](Canvas& c) { c.SetScale(100, 1); });
  for (int width : {420, 900}) {
    panel.resize(width, 200);
    panel.show();
    QApplication::processEvents();
    ASSERT_EQ(plot->width(), bar->width());
    EXPECT_GT(plot->LeftMargin(), 0);
    for (int value : {0, 37, 100}) {
      bar->setValue(value);
      plot->SetCursorX(value);
      EXPECT_NEAR(CursorColumn(*plot), bar->ThumbCentre(), 1.5) << width << " " << value;
    }
  }
  // A longer range makes a shorter thumb; the drawing follows.
  const int margin = plot->LeftMargin();
  bar->setRange(0, 2000);
  EXPECT_LT(plot->LeftMargin(), margin);
}

TEST_F(Widgets, AnInputBoxWrapsALongPromptAtAReadableWidth) {
  QWidget owner;
  owner.resize(400, 300);
  owner.show();
  QtPrompter prompter(&owner);
  const std::string prompt(600, 'x');
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), &owner);  // over the window that asked
    EXPECT_LT(dialog->sizeHint().width(), 900);
    for (QLabel* label : dialog->findChildren<QLabel*>()) EXPECT_TRUE(label->wordWrap());
    seen = true;
    dialog->reject();
  });
  EXPECT_EQ(prompter.Input(prompt, "Accuracy", "500"), std::nullopt);
  EXPECT_TRUE(seen);
}

TEST_F(Widgets, WithoutAPrinterBothChoicesOfferAPdf) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  const fs::path pdf = trellis::testing::TestDir() / "print_job.pdf";
  for (PrintChoice choice : {PrintChoice::kDefaultPrinter, PrintChoice::kPrintDialog}) {
    ScriptedPrompter declined;
    declined.yes_no_answers = {false};
    EXPECT_EQ(StartPrintJob(choice, declined, nullptr, "Report", UnitSystem::kUs), nullptr);
    ASSERT_EQ(declined.shown.size(), 1u);
    EXPECT_NE(declined.shown[0].text.find("No printer is installed"), std::string::npos);

    ScriptedPrompter cancelled;  // yes, then Cancel in the save dialog
    EXPECT_EQ(StartPrintJob(choice, cancelled, nullptr, "Report", UnitSystem::kUs), nullptr);
    ASSERT_EQ(cancelled.shown.size(), 2u);
    EXPECT_EQ(cancelled.shown[1].kind, "save");
    EXPECT_NE(cancelled.shown[1].title.find("No printer is installed"), std::string::npos);
    EXPECT_NE(cancelled.shown[1].text.find("Report.pdf"), std::string::npos);

    ScriptedPrompter to_file;
    to_file.file_answers = {pdf.string()};
    std::unique_ptr<Printer> printer =
        StartPrintJob(choice, to_file, nullptr, "Report", UnitSystem::kUs);
    ASSERT_NE(printer, nullptr);
    printer->PrintLine("Trellis");
    printer->EndDoc();
    EXPECT_FALSE(printer->Error().failed()) << printer->Error().message();
    printer.reset();
    EXPECT_GT(fs::file_size(pdf), 0u);
    fs::remove(pdf);
  }
}

}  // namespace
}  // namespace trellis
