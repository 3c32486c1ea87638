// Drives the real "STEEL SHAPE DATA" window offscreen with a scripted prompter, and hands its
// selection to the receiver a beam tool would give it.

#include "shapes/shape_browser_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "common/qt/widget_helpers.h"
#include "shell/main_window.h"
#include "support/captions.h"
#include "support/forwarding_prompter.h"
#include "support/pdf_check.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

// Fontconfig keeps its configuration cache until the process ends; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace trellis::shapes {
namespace {

class ShapeBrowserWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!qApp) {
      static int argc = 1;
      static char name[] = "shape_browser_window_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }

  void Open(UnitSystem units, const std::string& folder = std::string(TRELLIS_DATA_DIR) + "/") {
    window_.reset();
    state_.unit_system = units;
    window_ = std::make_unique<ShapeBrowserWindow>(context_, folder);
    window_->show();
  }
  // What a beam tool's receiver would be given.
  SectionReceiver Receiver() {
    return [this](const MemberSection& s) { received_.push_back(s); };
  }
  void SetUp() override { Open(UnitSystem::kUs); }

  template <class T>
  T* Find(const QString& name) {
    T* w = window_->findChild<T*>(name);
    if (!w) ADD_FAILURE() << "no widget " << name.toStdString();
    return w;
  }
  void Click(const QString& name) { Find<QAbstractButton>(name)->click(); }
  QListWidget* List(int k) { return Find<QListWidget>(QString("shapeList%1").arg(k)); }
  // Clicks the entry `designation` of list `k` as the user would.
  void ClickShape(int k, const QString& designation) {
    QListWidget* list = List(k);
    auto items = list->findItems(designation, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << designation.toStdString();
    list->scrollToItem(items[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items[0]).center());
  }
  std::string LabelText(const QString& name) { return Find<QLabel>(name)->text().toStdString(); }
  std::vector<std::string> Properties() {
    std::vector<std::string> out;
    QListWidget* p = Find<QListWidget>("properties");
    for (int i = 0; i < p->count(); ++i) out.push_back(p->item(i)->text().toStdString());
    return out;
  }

  AppState state_;
  ScriptedPrompter prompter_;
  // Every window's prompter passes on to the test's; help opens the file the shell would find.
  ToolContext context_{state_,
                       [](Prompter& p) { p.ShowHelp("/help/BEAMS.HLP"); },
                       {},
                       {},
                       [this](QWidget*) -> std::unique_ptr<Prompter> {
                         return std::make_unique<ForwardingPrompter>(prompter_);
                       }};
  std::vector<MemberSection> received_;
  std::unique_ptr<ShapeBrowserWindow> window_;
};

TEST_F(ShapeBrowserWindowTest, OpensEmptyWithTheYieldCaptionsOfTheUnitSystem) {
  EXPECT_EQ(window_->windowTitle(), "STEEL SHAPE DATA");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(List(k)->count(), 0);
  EXPECT_EQ(LabelText("classLabel"), "");
  EXPECT_EQ(Find<QAbstractButton>("yieldOption1")->text(), "Yield = 36 ksi");
  EXPECT_EQ(Find<QAbstractButton>("yieldOption2")->text(), "Yield=50 ksi");
  EXPECT_EQ(Find<QAbstractButton>("yieldOption3")->text(), "Yield = ");
  Open(UnitSystem::kSi);
  EXPECT_EQ(Find<QAbstractButton>("yieldOption1")->text(), "Yield = 248184 Kpa");
  EXPECT_EQ(Find<QAbstractButton>("yieldOption2")->text(), "Yield=344700 Kpa");
}

TEST_F(ShapeBrowserWindowTest, AWShapeClickedShowsItsPropertiesAndOkHandsItOverOnce) {
  window_->SetSectionReceiver(Receiver());
  Click("family_W");
  EXPECT_EQ(List(1)->count(), 290);
  EXPECT_EQ(List(1)->item(0)->text(), " ");
  EXPECT_EQ(LabelText("listCaption1"), "'W' MEMBERS");
  EXPECT_EQ(LabelText("listCaption4"), "'HP' MEMBERS");
  EXPECT_EQ(List(4)->count(), 23);

  Click("yieldOption2");
  ClickShape(1, "W14X99");
  EXPECT_EQ(LabelText("designation"), "W14X99");
  EXPECT_EQ(LabelText("classLabel"), "NON-COMPACT");
  std::vector<std::string> lines = Properties();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "AREA =  29.1");
  EXPECT_EQ(lines[5], "Rt =  4.038");
  // A new yield rates the shape on screen again.
  Click("yieldOption1");
  EXPECT_EQ(LabelText("classLabel"), "COMPACT");

  ClickShape(1, "W14X22");
  EXPECT_TRUE(received_.empty());  // a click is not OK
  Click("okButton");
  EXPECT_FALSE(window_->isVisible());
  ASSERT_EQ(received_.size(), 1u);
  const MemberSection& s = received_[0];
  EXPECT_EQ(s.name, "W14X22");
  EXPECT_EQ(s.member_type, "W");
  EXPECT_FLOAT_EQ(s.flange_width, 5);
  EXPECT_FLOAT_EQ(s.ix, 199);
  EXPECT_FLOAT_EQ(s.zy, 4.39f);
  EXPECT_FLOAT_EQ(s.fy, 36);
  EXPECT_EQ(s.compactness_class, 1);
  EXPECT_FALSE(s.e);
  EXPECT_FALSE(s.k);
  EXPECT_FALSE(s.cm);
  EXPECT_EQ(s, *window_->document().selected_section());
  EXPECT_TRUE(prompter_.messages.empty()) << prompter_.LastMessage();

  // Once: opened again without a new receiver, OK hands over to nobody.
  window_->show();
  Click("okButton");
  EXPECT_EQ(received_.size(), 1u);
}

// A beam tool whose job is checked to AISC 360-16 asks with a receiver that says so: a shape
// chosen is proposed with its family's grade, which the user may still change before OK. Asked
// without it, the hand-over is the 9th-edition one, with the yield as the user left it.
TEST_F(ShapeBrowserWindowTest, ForAnAisc360JobAShapeIsProposedWithItsFamilysGrade) {
  SectionReceiver aisc = Receiver();
  aisc.aisc360 = true;
  window_->SetSectionReceiver(aisc);
  Click("family_P");
  ClickShape(1, "Pipe4STD");
  EXPECT_TRUE(Find<QAbstractButton>("yieldOption3")->isChecked());
  EXPECT_EQ(Find<QLineEdit>("yieldText")->text(), "35");
  ClickShape(4, "HSS10.000X0.250");
  EXPECT_EQ(Find<QLineEdit>("yieldText")->text(), "46");
  Click("okButton");
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_FLOAT_EQ(received_[0].fy, 46);
  EXPECT_EQ(received_[0].name, "HSS10.000X0.250");

  // A W shape: 50 ksi, the second option; the user's own choice after it is what goes over.
  window_->SetSectionReceiver(aisc);
  window_->show();
  Click("family_W");
  ClickShape(1, "W14X22");
  EXPECT_TRUE(Find<QAbstractButton>("yieldOption2")->isChecked());
  EXPECT_EQ(window_->document().selected_section()->fy, 50);
  Click("yieldOption1");
  Click("okButton");
  ASSERT_EQ(received_.size(), 2u);
  EXPECT_FLOAT_EQ(received_[1].fy, 36);
  EXPECT_TRUE(prompter_.messages.empty()) << prompter_.LastMessage();

  // The same clicks for a 9th-edition job: nothing is proposed, the yield stays 36 ksi, and the
  // section is the one the browser always handed over.
  Open(UnitSystem::kUs);
  window_->SetSectionReceiver(Receiver());
  Click("family_P");
  ClickShape(1, "Pipe4STD");
  EXPECT_TRUE(Find<QAbstractButton>("yieldOption1")->isChecked());
  EXPECT_EQ(Find<QLineEdit>("yieldText")->text(), "");
  Click("okButton");
  ASSERT_EQ(received_.size(), 3u);
  Document plain(state_, std::string(TRELLIS_DATA_DIR) + "/");
  ASSERT_TRUE(plain.LoadFamily(Family::kP, prompter_).ok());
  const auto at = plain.Find("Pipe4STD");
  ASSERT_TRUE(plain.Select(at->first, at->second).ok());
  EXPECT_EQ(received_[2], *plain.selected_section());
  EXPECT_FLOAT_EQ(received_[2].fy, 36);
}

// After a pipe, a W shape arrives with no OD, ID or wall: every field is the shape's own or 0.
TEST_F(ShapeBrowserWindowTest, APipeHandsOverItsDiameterAndWallAndAWShapeAfterItNone) {
  window_->SetSectionReceiver(Receiver());
  Click("family_P");
  EXPECT_EQ(LabelText("listCaption1"), "STANDARD PIPE");
  EXPECT_EQ(LabelText("listCaption4"), "ROUND HSS");
  ClickShape(1, "Pipe4STD");
  EXPECT_EQ(LabelText("classLabel"), "COMPACT");
  EXPECT_EQ(Properties()[1], "OD =  4.5");
  // One shape at a time.
  ClickShape(2, "Pipe4XS");
  EXPECT_EQ(List(1)->currentRow(), -1);
  EXPECT_EQ(LabelText("designation"), "Pipe4XS");
  Click("okButton");
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].name, "Pipe4XS");
  EXPECT_EQ(received_[0].member_type, "P");
  EXPECT_FLOAT_EQ(received_[0].pipe_outside_diameter, 4.5f);
  EXPECT_FLOAT_EQ(received_[0].pipe_wall_thickness, 0.315f);

  window_->SetSectionReceiver(Receiver());
  window_->show();
  Click("family_W");
  ClickShape(1, "W14X22");
  Click("okButton");
  ASSERT_EQ(received_.size(), 2u);
  const MemberSection& w = received_[1];
  EXPECT_EQ(w.name, "W14X22");
  EXPECT_EQ(w.pipe_outside_diameter, 0);
  EXPECT_EQ(w.pipe_inside_diameter, 0);
  EXPECT_EQ(w.pipe_wall_thickness, 0);
  EXPECT_FLOAT_EQ(w.depth, 13.7f);
}

// X, Escape and Cancel hide the window and hand nothing over, not even on a later OK; nor does
// the end of the program, which closes the window whatever it holds.
TEST_F(ShapeBrowserWindowTest, ClosingAnyWayHandsNothingOver) {
  struct Case {
    const char* how;
    std::function<void()> close;
  };
  const std::vector<Case> cases = {
      {"X", [this] { EXPECT_TRUE(window_->close()); }},
      {"Escape",
       [this] {
         window_->activateWindow();
         QApplication::processEvents();
         ASSERT_EQ(QApplication::activeWindow(), window_.get());  // window shortcuts need it
         QTest::keyClick(List(1), Qt::Key_Escape);
       }},
      {"Cancel", [this] { Click("cancelButton"); }},
      {"the end of the program", [this] { window_->EndForQuit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Open(UnitSystem::kUs);
    window_->SetSectionReceiver(Receiver());
    Click("family_W");
    ClickShape(1, "W14X22");
    c.close();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(received_.empty());
    window_->show();
    Click("okButton");
    EXPECT_TRUE(received_.empty());
    EXPECT_EQ(window_->document().designation(), "W14X22");  // the selection stays
  }

  // While the program ends, a close is never refused and OK hands over nothing.
  Open(UnitSystem::kUs);
  window_->SetSectionReceiver(Receiver());
  Click("family_W");
  ClickShape(1, "W14X22");
  context_.ending = true;
  Click("okButton");
  EXPECT_TRUE(received_.empty());
  window_->show();
  EXPECT_TRUE(window_->close());
  EXPECT_FALSE(window_->isVisible());
  context_.ending = false;
}

// A typed yield that is not a whole number warns as the user types; one not above zero is refused
// on OK, which keeps the window open and hands nothing over.
TEST_F(ShapeBrowserWindowTest, TheYieldBoxWarnsAndOkRefusesAYieldNotAboveZero) {
  window_->SetSectionReceiver(Receiver());
  Click("family_W");
  ClickShape(1, "W14X22");
  Click("yieldOption3");
  QLineEdit* yield = Find<QLineEdit>("yieldText");
  QTest::keyClicks(yield, "5k");
  EXPECT_TRUE(yield->property(kNotANumberProperty).toBool());
  EXPECT_EQ(yield->toolTip(), "read as 5");
  yield->clear();
  QTest::keyClicks(yield, "0");
  EXPECT_FALSE(yield->property(kNotANumberProperty).toBool());
  prompter_.Clear();
  Click("okButton");
  EXPECT_EQ(prompter_.messages, std::vector<std::string>{"Your yield stress is <= 0"});
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(received_.empty());
  yield->clear();
  QTest::keyClicks(yield, "50");
  Click("okButton");
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_FLOAT_EQ(received_[0].fy, 50);
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(ShapeBrowserWindowTest, SiLinesAndAYieldNotAboveZero) {
  Open(UnitSystem::kSi);
  Click("family_W");
  ClickShape(1, "W14X22");
  EXPECT_EQ(Properties()[7], "Sx(cm^3) = 475.225");
  EXPECT_FLOAT_EQ(window_->document().selected_section()->fy, 248184);
  EXPECT_EQ(LabelText("classLabel"), "COMPACT");

  Click("yieldOption3");  // the box is empty: 0 kPa
  EXPECT_EQ(prompter_.LastMessage(), "Your yield stress is <= 0");
  EXPECT_EQ(LabelText("classLabel"), "COMPACT");  // keeps its text
  QTest::keyClicks(Find<QLineEdit>("yieldText"), "344700");
  EXPECT_EQ(LabelText("classLabel"), "COMPACT");
  EXPECT_FLOAT_EQ(window_->document().selected_section()->fy, 344700);
}

TEST_F(ShapeBrowserWindowTest, CancellingTheFolderPromptLeavesTheListsEmptyWithAMessage) {
  Open(UnitSystem::kUs, "/no/such/folder/");
  Click("family_W");
  ASSERT_FALSE(prompter_.shown.empty());
  EXPECT_EQ(prompter_.shown[0].title, "RESET PATH");
  EXPECT_EQ(prompter_.LastMessage(),
            "No shapes were loaded: I.CSV was not found in the data folder \"/no/such/folder/\".");
  EXPECT_EQ(List(1)->count(), 0);
  EXPECT_EQ(LabelText("listCaption1"), "");

  prompter_.Clear();
  prompter_.input_answers = {std::string(TRELLIS_DATA_DIR) + "/"};
  Click("family_ST");
  EXPECT_TRUE(prompter_.messages.empty());
  EXPECT_EQ(LabelText("listCaption2"), "RECTANGULAR HSS");
  EXPECT_EQ(List(3)->count(), 0);
  EXPECT_FALSE(List(3)->isEnabled());
}

TEST_F(ShapeBrowserWindowTest, HelpAndPrintGoThroughThePrompter) {
  window_->findChild<QAction*>("helpAction")->trigger();
  ASSERT_FALSE(prompter_.shown.empty());
  EXPECT_EQ(prompter_.shown.back().kind, "help");
  EXPECT_EQ(prompter_.shown.back().text, "/help/BEAMS.HLP");
  QAction* print = window_->findChild<QAction*>("printAction");
  EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  print->trigger();
  EXPECT_EQ(prompter_.LastMessage(), "Select a shape to print first.");
}

// Without a printer the page goes to a PDF file: Letter for US units, A4 for SI, every word at
// least 0.75 in (54 pt) inside each edge.
TEST_F(ShapeBrowserWindowTest, PrintingWithoutAPrinterWritesTheShapeToAPdf) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  struct Case {
    UnitSystem units;
    const char* paper;
    double width, height;  // points
    std::vector<const char*> expected;
  };
  const std::vector<Case> cases = {
      {UnitSystem::kUs, "(letter)", 612, 792, {"L8X6X1/2", "AREA = 6.8", "Rz = 1.3", "SLENDER"}},
      {UnitSystem::kSi,
       "(A4)",
       595,
       842,
       {"L8X6X1/2", "AREA(cm^2) = 43.871", "D(cm) = 20.320", "SLENDER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    Open(c.units);
    prompter_.Clear();
    const std::string pdf = trellis::testing::TestFile("shape_browser_print.pdf");
    Click("family_A");
    ClickShape(1, "L8X6X1/2");
    prompter_.yes_no_answers = {true};
    prompter_.file_answers = {pdf};
    window_->findChild<QAction*>("printAction")->trigger();
    EXPECT_TRUE(prompter_.messages.empty()) << prompter_.LastMessage();
    EXPECT_NE(testing::PdfInfo(pdf).find(c.paper), std::string::npos) << testing::PdfInfo(pdf);
    const std::string text = testing::PdfText(pdf);
    for (const char* expected : c.expected)
      EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    const std::vector<testing::PdfPage> pages = testing::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, c.width, 1);
    EXPECT_NEAR(pages[0].height, c.height, 1);
    const std::vector<testing::PdfWord> words = testing::PdfWords(pdf);
    ASSERT_GE(words.size(), 20u);
    for (const testing::PdfWord& w : words) {
      EXPECT_GE(w.x_min, 53.99) << w.text;
      EXPECT_GE(w.y_min, 53.99) << w.text;
      EXPECT_LE(w.x_max, pages[0].width - 53.99) << w.text;
      EXPECT_LE(w.y_max, pages[0].height - 53.99) << w.text;
    }
    std::filesystem::remove(pdf);
  }
}

TEST_F(ShapeBrowserWindowTest, TheMainWindowsButtonOpensOneBrowserForTheRun) {
  int made = 0;
  shell::ToolRegistry tools = {{tool_id::kShapeBrowser, "Shape &Data Base", "ShapeDataBaseButton",
                                "Steel shape data base",
                                [this, &made](ToolContext&, QWidget* owner) -> ToolWindow* {
                                  ++made;
                                  return new ShapeBrowserWindow(context_, "", owner);
                                }}};
  shell::MainWindow main(state_, prompter_, std::move(tools), nullptr,
                         {trellis::testing::TestFile("shapes_siunits.ini"), {}});
  QPushButton* button = nullptr;
  for (QPushButton* b : main.findChildren<QPushButton*>())
    if (Plain(b->text()) == "Shape Data Base") button = b;
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  button->click();
  auto* browser = qobject_cast<ShapeBrowserWindow*>(main.LoadedTool(tool_id::kShapeBrowser));
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->isVisible());
  browser->close();
  button->click();
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(browser->isVisible());

  // Once the browser has been open, the program still ends: closing the main menu closes it.
  QPointer<ShapeBrowserWindow> gone(browser);
  browser->findChild<QPushButton*>("cancelButton")->click();
  EXPECT_FALSE(browser->isVisible());
  EXPECT_TRUE(main.close());
  EXPECT_EQ(main.LoadedTool(tool_id::kShapeBrowser), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
}

TEST_F(ShapeBrowserWindowTest, ClosingOnlyHidesTheWindow) {
  Click("family_A");
  window_->close();
  EXPECT_FALSE(window_->isVisible());
  window_->show();
  EXPECT_EQ(List(1)->count(), 138);  // still loaded
}

}  // namespace
}  // namespace trellis::shapes
