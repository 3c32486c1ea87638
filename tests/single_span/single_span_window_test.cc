// Drives the real "Multi-Load Single Span" window offscreen with a scripted prompter.

#include "single_span/single_span_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "code_check/code_check.h"
#include "common/numbers.h"
#include "common/qt/canvas_widget.h"
#include "common/qt/qt_prompter.h"
#include "common/qt/widget_helpers.h"
#include "single_span/input_file.h"
#include "support/captions.h"
#include "support/forwarding_prompter.h"
#include "support/pdf_check.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

// Fontconfig keeps its configuration cache until the process ends; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace trellis::single_span {
namespace {

constexpr char kOnSupport[] = "YOUR LOAD IS ON A SUPPORT, NO ACTION !";
constexpr char kOffBeam[] = "YOUR LOAD IS OFF THE BEAM !";
constexpr char kLengthQuestion[] =
    "If you change this value, you will loose all your load input! Continue ?";
constexpr char kNoConstant[] = "YOU NEED A CONSTANT VALUE FOR L,E OR I !";
constexpr char kSecondAxial[] =
    "DELETE YOUR EXISTING AXIAL LOAD, PRIOR TO ADDING A NEW ONE OR EDIT YOUR EXISTING AXIAL LOAD. "
    "ONLY ONE AXIAL LOAD IS PERMITTED!";
constexpr char kTubeWarning[] =
    "This length will cause your tube to be non-compact. Click the more button and select the "
    "non-compact option !";

using trellis::testing::TempDir;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class SingleSpanWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!qApp) {
      static int argc = 1;
      static char name[] = "single_span_window_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }

  void SetUp() override { Open(UnitSystem::kUs); }

  void Open(UnitSystem units) {
    window_.reset();
    state_.unit_system = units;
    prompter_ = std::make_unique<ScriptedPrompter>();
    prompter_->default_yes = false;
    window_ = std::make_unique<SingleSpanWindow>(context_, code_check_);
    window_->show();
  }

  // The section tools as the program offers them: opening one records the receiver it was given.
  void OfferSectionTools() {
    offered_ = {std::string(tool_id::kShapeBrowser), std::string(tool_id::kSectionProps)};
    window_->RefreshActions();
  }
  // A section tool's OK: "Shape Data Base" opened, and the section handed to its receiver.
  void HandOver(const MemberSection& section) {
    OfferSectionTools();
    Trigger("actionShapeDataBase");
    ASSERT_FALSE(opened_.empty());
    ASSERT_TRUE(opened_.back().second);
    opened_.back().second(section);
  }

  template <class T>
  T* Find(const char* name) {
    T* w = window_->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
  std::string Text(const char* name) {
    if (auto* e = window_->findChild<QLineEdit*>(name)) return e->text().toStdString();
    if (auto* l = window_->findChild<QLabel*>(name)) return l->text().toStdString();
    ADD_FAILURE() << "no text widget " << name;
    return {};
  }
  void Type(const char* name, const std::string& text) {
    Edit(name)->setText(QString::fromStdString(text));
  }
  // Types a new span length and leaves the field, as the user does.
  void TypeLength(const std::string& text) {
    Type("lengthEdit", text);
    emit Edit("lengthEdit")->editingFinished();
  }
  void Click(const char* name) { Find<QAbstractButton>(name)->click(); }
  // Loads `from` into a window opened afresh and saves the job to `to` at once.
  void LoadIntoAFreshWindowAndSave(const std::string& from, const std::string& to) {
    Open(UnitSystem::kUs);
    prompter_->file_answers = {from, to};
    Trigger("actionLoad");
    Trigger("actionSave");
    EXPECT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  }
  bool Enabled(const char* name) { return Find<QWidget>(name)->isEnabled(); }
  bool Checked(const char* name) { return Find<QAbstractButton>(name)->isChecked(); }
  bool Visible(const char* name) { return Find<QWidget>(name)->isVisible(); }
  void Trigger(const char* action) {
    QAction* a = Find<QAction>(action);
    ASSERT_TRUE(a->isEnabled()) << action;
    a->trigger();
  }
  QListWidget* List() { return Find<QListWidget>("appliedLoadsList"); }
  std::vector<std::string> ListLines(const char* name = "appliedLoadsList") {
    std::vector<std::string> lines;
    QListWidget* list = Find<QListWidget>(name);
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
  }
  // A mouse click on list row `row`.
  void ClickRow(int row) {
    QListWidget* list = List();
    ASSERT_LT(row, list->count());
    QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }

  struct LoadEntry {
    int kind;
    std::string a, b, p, w, m, disp;
  };
  void Add(const LoadEntry& e) {
    Click(("loadKind" + std::to_string(e.kind)).c_str());
    Type("editA", e.a);
    Type("editB", e.b);
    Type("editP", e.p);
    Type("editW", e.w);
    Type("editM", e.m);
    Type("editDisp", e.disp);
    Click("addButton");
  }
  std::vector<std::string> LoadFieldTexts() {
    return {Text("editA"), Text("editB"), Text("editP"),
            Text("editW"), Text("editM"), Text("editDisp")};
  }

  // Every text, option and list line of the window, to compare before and after a command.
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> s;
    for (QLineEdit* e : window_->findChildren<QLineEdit*>())
      s["edit:" + e->objectName().toStdString()] = e->text().toStdString();
    for (QAbstractButton* b : window_->findChildren<QAbstractButton*>())
      if (b->isCheckable())
        s["option:" + b->objectName().toStdString()] = b->isChecked() ? "1" : "0";
    for (QLabel* l : window_->findChildren<QLabel*>())
      s["label:" + l->objectName().toStdString()] = l->text().toStdString();
    for (QListWidget* l : window_->findChildren<QListWidget*>()) {
      std::string lines;
      for (int i = 0; i < l->count(); ++i) lines += l->item(i)->text().toStdString() + "\n";
      s["list:" + l->objectName().toStdString()] = lines;
    }
    return s;
  }

  void TearDown() override {
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  AppState state_;
  std::unique_ptr<ScriptedPrompter> prompter_;
  code_check::CodeCheck code_check_;
  std::set<std::string> offered_;
  std::vector<std::pair<std::string, SectionReceiver>> opened_;
  std::function<void()> on_open_;  // runs as a tool opens (a test makes it throw)
  ToolContext context_{
      state_,
      [this](Prompter& p) { p.ShowHelp("BEAMS.HLP"); },
      [this](std::string_view tool, SectionReceiver receiver) {
        opened_.emplace_back(std::string(tool), std::move(receiver));
        if (on_open_) on_open_();
      },
      [this](std::string_view tool) { return offered_.count(std::string(tool)) > 0; },
      // The window's own prompter speaks through the scripted one.
      [this](QWidget*) -> std::unique_ptr<Prompter> {
        return std::make_unique<ForwardingPrompter>(*prompter_);
      }};
  std::unique_ptr<SingleSpanWindow> window_;
};

TEST_F(SingleSpanWindowTest, CaptionsFollowTheUnitSystemOfOpening) {
  struct Case {
    UnitSystem units;
    std::map<std::string, std::string> texts;
    bool code_check_enabled;
  };
  const Case cases[] = {
      {UnitSystem::kUs,
       {{"lengthLabel", "L(ft)"},
        {"eLabel", "Young's Mod.,E(psi)"},
        {"inertiaLabel", "Moment of In.,I(in^4)"},
        {"unbracedLabel", "Unbraced Length (ft)"},
        {"labelA", "A(ft)"},
        {"labelB", "B(ft)"},
        {"labelP", "P(lbs)"},
        {"labelM", "M(ft-lbs)"},
        {"labelW", "W(lbs/ft)"},
        {"labelDisp", "Disp.(in)"},
        {"r1Label", "R1(lbs)"},
        {"r2Label", "R2(lbs)"},
        {"axialLabel", "Ax. Ld.(lbs)"},
        {"maxMomentLabel", "Max. Moment(ft-lbs)"},
        {"maxShearLabel", "Max. Shear(lbs)"},
        {"maxDeflectionLabel", "Max. Def.(in)"},
        {"cursorPositionUnit", "(ft)"},
        {"bfLabel", "bf, flng. width(in)"},
        {"avLabel", "Av, shear area(in^2)"},
        {"sxLabel", "Sx, strong sec. mod.(in^3)"},
        {"fyLabel", "Fy, yield strength(ksi)"},
        {"rtLabel", "rt,flng. rad. of gyr.(in)"},
        {"dLabel", "d, memb. depth(in)"},
        {"tfLabel", "tf, flng. thk.(in)"},
        {"twLabel", "tw, web. thk.(in)"},
        {"tLabel", "t, pipe wall thk.(in)"},
        {"areaLabel", "A, gross area(in^2)"},
        {"syLabel", "Sy, weak sec. mod.(in^3)"},
        {"odLabel", "OD, pipe dia.(in)"},
        {"ryLabel", "ry, weak rad. of gyr.(in)"},
        {"rxLabel", "rx, strong rad. of gyr.(in)"},
        {"eEdit", "2.900E+07"},
        {"lengthEdit", "10"},
        {"inertiaEdit", "10"},
        {"unbracedEdit", "10"}},
       true},
      {UnitSystem::kSi,
       {{"lengthLabel", "L(m)"},
        {"eLabel", "Young's Mod.,E(kpa)"},
        {"inertiaLabel", "Moment of In.,I(cm^4)"},
        {"unbracedLabel", "Unbraced Length (m)"},
        {"labelA", "A(m)"},
        {"labelB", "B(m)"},
        {"labelP", "P(N)"},
        {"labelM", "M(N-m)"},
        {"labelW", "W(N/m)"},
        {"labelDisp", "Disp.(cm)"},
        {"r1Label", "R1(N)"},
        {"r2Label", "R2(N)"},
        {"axialLabel", "Ax. Ld.(N)"},
        {"maxMomentLabel", "Max. Moment(N-m)"},
        {"maxShearLabel", "Max. Shear(N)"},
        {"maxDeflectionLabel", "Max. Def.(cm)"},
        {"cursorPositionUnit", "(m)"},
        {"bfLabel", "bf, flng. width(cm)"},
        {"avLabel", "Av, shear area(cm^2)"},
        {"sxLabel", "Sx, strong sec. mod.(cm^3)"},
        {"fyLabel", "Fy, yield strength(kpa)"},
        {"rtLabel", "rt,flng. rad. of gyr.(cm)"},
        {"dLabel", "d, memb. depth(cm)"},
        {"tfLabel", "tf, flng. thk.(cm)"},
        {"twLabel", "tw, web. thk.(cm)"},
        {"tLabel", "t, pipe wall thk.(cm)"},
        {"areaLabel", "A, gross area(cm^2)"},
        {"syLabel", "Sy, weak sec. mod.(cm^3)"},
        {"odLabel", "OD, pipe dia.(cm)"},
        {"ryLabel", "ry, weak rad. of gyr.(cm)"},
        {"rxLabel", "rx, strong rad. of gyr.(cm)"},
        {"eEdit", "1.999E+08"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.units));
    Open(c.units);
    EXPECT_EQ(window_->windowTitle().toStdString(), "Multi-Load Single Span");
    for (const auto& [name, text] : c.texts) EXPECT_EQ(Text(name.c_str()), text) << name;
    EXPECT_EQ(Find<QAction>("actionRunCodeCheck")->isEnabled(), c.code_check_enabled);
    EXPECT_EQ(Find<QAction>("actionMaxStressSi")->isEnabled(), !c.code_check_enabled);
    // A unit change made later does not relabel a window that is already open.
    state_.unit_system = c.units == UnitSystem::kUs ? UnitSystem::kSi : UnitSystem::kUs;
    EXPECT_EQ(Text("lengthLabel"), c.texts.at("lengthLabel"));
  }
}

TEST_F(SingleSpanWindowTest, OpensWithPinnedEndsPointLoadStrongAxisAndNoLoads) {
  EXPECT_TRUE(Checked("leftPinned"));
  EXPECT_TRUE(Checked("rightPinned"));
  EXPECT_TRUE(Checked("loadKind1"));
  EXPECT_TRUE(Checked("strongAxisOption"));
  EXPECT_EQ(List()->count(), 0);
  EXPECT_EQ(Text("kEdit"), "1.00");
  EXPECT_TRUE(Enabled("addButton"));
  EXPECT_FALSE(Enabled("editButton"));
  EXPECT_FALSE(Enabled("deleteButton"));
  EXPECT_FALSE(Enabled("viewDiagButton"));
  EXPECT_FALSE(Find<QAction>("actionShapeDataBase")->isEnabled());
  EXPECT_FALSE(Find<QAction>("actionSectionPropCalc")->isEnabled());
  for (const char* panel : {"codeCheckPanel", "codeCheckResultsPanel", "siStressPanel",
                            "diagramsPanel", "reportHeadingPanel"})
    EXPECT_FALSE(Visible(panel)) << panel;
  EXPECT_EQ(Find<QScrollBar>("diagramCursor")->maximum(), 500);
}

TEST_F(SingleSpanWindowTest, SectionMenusOpenTheSectionToolsAndChangeNothingUntilTheirOk) {
  Add({1, "5", "", "1000", "", "", ""});
  Type("inertiaEdit", "204");
  const auto before = Snapshot();
  const SingleSpanJob job = window_->model().job();
  OfferSectionTools();
  Trigger("actionShapeDataBase");
  Trigger("actionSectionPropCalc");
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(opened_[0].first, tool_id::kShapeBrowser);
  EXPECT_EQ(opened_[1].first, tool_id::kSectionProps);
  EXPECT_TRUE(opened_[0].second && opened_[1].second);
  // Opened and closed without OK (the receiver never called): the job is as it was.
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(SingleSpanJobText(window_->model().job()), SingleSpanJobText(job));

  // Whatever goes wrong inside a command is reported, and the window carries on.
  on_open_ = [] { throw std::runtime_error("catalogue not loaded"); };
  Trigger("actionSectionPropCalc");
  EXPECT_EQ(prompter_->LastMessage(), "Unexpected error: catalogue not loaded");
  Add({1, "6", "", "1000", "", "", ""});
  EXPECT_EQ(List()->count(), 2);
}

TEST_F(SingleSpanWindowTest, EachLoadKindShowsOnlyItsInputPanels) {
  struct Case {
    int kind;
    std::string caption;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {1, "Point Load", {"A", "P"}},           {2, "Level Uniform", {"A", "B", "W"}},
      {3, "Slpd. Unif. L=0", {"A", "B", "W"}}, {4, "Slpd. Unif. R=0", {"A", "B", "W"}},
      {5, "Point Moment", {"A", "M"}},         {6, "Disp. Sup. Left", {"Disp"}},
      {7, "Disp. Sup. Right", {"Disp"}},       {8, "Axial Load", {"P"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string option = "loadKind" + std::to_string(c.kind);
    EXPECT_EQ(Find<QAbstractButton>(option.c_str())->text().toStdString(), c.caption);
    Click(option.c_str());
    for (const char* key : {"A", "B", "P", "W", "M", "Disp"}) {
      bool expected = std::find(c.shown.begin(), c.shown.end(), key) != c.shown.end();
      EXPECT_EQ(Visible(("panel" + std::string(key)).c_str()), expected) << key;
    }
  }
}

TEST_F(SingleSpanWindowTest, AddRefusesWithTheRuleMessageAndKeepsWhatWasTyped) {
  struct Case {
    LoadEntry entry;
    std::string message;
  };
  const Case cases[] = {
      {{1, "0", "", "1000", "", "", ""}, kOnSupport},
      {{1, "10", "", "1000", "", "", ""}, kOnSupport},
      {{1, "11", "", "1000", "", "", ""}, "YOUR LOAD IS OFF OF THE SPAN !"},
      {{1, "5", "", "", "", "", ""}, "YOUR LOAD IS 0 !"},
      {{2, "2", "9", "", "100", "", ""}, kOffBeam},
      {{5, "11", "", "", "", "500", ""}, "YOUR MOMENT IS OFF OF THE SPAN !"},
      {{6, "", "", "", "", "", "0.5"}, "BOTH SIDES ARE PINNED, CAN'T USE SUPPORT DISP!"},
      {{8, "", "", "", "", "", ""}, "YOUR LOAD IS 0!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    prompter_->Clear();
    Add(c.entry);
    EXPECT_EQ(prompter_->messages, std::vector<std::string>{c.message});
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(LoadFieldTexts(), (std::vector<std::string>{c.entry.a, c.entry.b, c.entry.p,
                                                          c.entry.w, c.entry.m, c.entry.disp}));
    EXPECT_TRUE(Checked(("loadKind" + std::to_string(c.entry.kind)).c_str()));
  }
}

TEST_F(SingleSpanWindowTest, AddEditDeleteAndClearDriveTheListAndTheButtons) {
  Add({1, "5", "", "1000", "", "", ""});
  Add({2, "2", "3", "", "100", "", ""});
  Add({8, "", "", "-2500", "", "", ""});
  EXPECT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  EXPECT_EQ(ListLines(),
            (std::vector<std::string>{"( 1)Point Load [D]", "( 2)Unif. Level [D]",
                                      "( 3)Axial Load [D]"}));
  // After an add the fields are empty and the kind is back to "Point Load".
  EXPECT_EQ(LoadFieldTexts(), std::vector<std::string>(6));
  EXPECT_TRUE(Checked("loadKind1"));

  // A second axial load is refused.
  Add({8, "", "", "100", "", "", ""});
  EXPECT_EQ(prompter_->LastMessage(), kSecondAxial);
  EXPECT_EQ(List()->count(), 3);
  Click("clearButton");

  // Selecting a line copies the load into the fields and its kind into the options.
  ClickRow(1);
  EXPECT_FALSE(Enabled("addButton"));
  EXPECT_TRUE(Enabled("editButton"));
  EXPECT_TRUE(Enabled("deleteButton"));
  EXPECT_TRUE(Checked("loadKind2"));
  EXPECT_EQ(Text("editA"), " 2");
  EXPECT_EQ(Text("editB"), " 3");
  EXPECT_EQ(Text("editW"), " 100");

  // A refused edit keeps the load and the selection.
  prompter_->Clear();
  Type("editB", "9");
  Click("editButton");
  EXPECT_EQ(prompter_->messages, std::vector<std::string>{kOffBeam});
  EXPECT_TRUE(Enabled("editButton"));
  ClickRow(1);
  EXPECT_EQ(Text("editB"), " 3");

  // An accepted edit in another kind takes that kind.
  prompter_->Clear();
  Click("loadKind3");
  Type("editW", "250");
  Click("editButton");
  EXPECT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  EXPECT_EQ(ListLines()[1], "( 2)Unif. Sl. L=0 [D]");
  EXPECT_TRUE(Enabled("addButton"));
  EXPECT_FALSE(Enabled("editButton"));
  EXPECT_FALSE(Enabled("deleteButton"));
  EXPECT_EQ(LoadFieldTexts(), std::vector<std::string>(6));

  // Editing the existing axial load is allowed.
  ClickRow(2);
  EXPECT_EQ(Text("editP"), "-2500");
  Type("editP", "-3000");
  Click("editButton");
  EXPECT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();

  // Deleting load 1 renumbers the others and keeps their values.
  ClickRow(0);
  Click("deleteButton");
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"( 1)Unif. Sl. L=0 [D]", "( 2)Axial Load [D]"}));
  EXPECT_FALSE(Enabled("deleteButton"));
  ClickRow(0);
  EXPECT_EQ(Text("editW"), " 250");
  EXPECT_EQ(Text("editA"), " 2");
  Click("clearButton");
  ClickRow(1);
  EXPECT_EQ(Text("editP"), "-3000");

  // Moving through the list with the keys selects too.
  Click("clearButton");
  ClickRow(0);
  QTest::keyClick(List(), Qt::Key_Down);
  EXPECT_EQ(Text("editP"), "-3000");
  EXPECT_TRUE(Checked("loadKind8"));
  QTest::keyClick(List(), Qt::Key_Up);
  EXPECT_EQ(Text("editW"), " 250");

  // Clear ends the selection, empties the fields and leaves the list alone.
  Click("clearButton");
  EXPECT_TRUE(Enabled("addButton"));
  EXPECT_FALSE(Enabled("editButton"));
  EXPECT_FALSE(Enabled("deleteButton"));
  EXPECT_TRUE(Checked("loadKind1"));
  EXPECT_EQ(LoadFieldTexts(), std::vector<std::string>(6));
  EXPECT_EQ(List()->count(), 2);
}

TEST_F(SingleSpanWindowTest, BeamPictureFollowsTheLoadList) {
  // Loads are drawn in red.
  auto red_pixels = [this] {
    QImage image = Find<QWidget>("beamPicture")->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        QColor c = image.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++count;
      }
    return count;
  };
  EXPECT_EQ(red_pixels(), 0);
  Add({1, "5", "", "1000", "", "", ""});
  int one = red_pixels();
  EXPECT_GT(one, 0);
  Add({2, "1", "3", "", "50", "", ""});
  EXPECT_GT(red_pixels(), one);
  ClickRow(1);
  Click("deleteButton");
  EXPECT_EQ(red_pixels(), one);
  // Accepting a new span empties the list, and the picture with it.
  prompter_->yes_no_answers = {true};
  TypeLength("20");
  EXPECT_EQ(red_pixels(), 0);
}

TEST_F(SingleSpanWindowTest, SupportDisplacementNeedsAFixedEnd) {
  Add({6, "", "", "", "", "", "0.5"});
  EXPECT_EQ(List()->count(), 0);
  Click("leftFixed");
  EXPECT_EQ(Text("kEdit"), "0.80");
  prompter_->Clear();
  Add({6, "", "", "", "", "", "0.5"});
  EXPECT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  EXPECT_EQ(ListLines(), std::vector<std::string>{"( 1)Left Sup. Disp."});
}

TEST_F(SingleSpanWindowTest, ChangingTheLengthWithLoadsAsksFirst) {
  // Without loads no question is asked.
  TypeLength("12");
  EXPECT_TRUE(prompter_->shown.empty());
  Add({1, "5", "", "1000", "", "", ""});
  ASSERT_EQ(List()->count(), 1);

  prompter_->yes_no_answers = {false};
  TypeLength("20");
  ASSERT_EQ(prompter_->shown.size(), 1u);
  EXPECT_EQ(prompter_->shown[0].kind, "question");
  EXPECT_EQ(prompter_->shown[0].text, kLengthQuestion);
  EXPECT_EQ(prompter_->shown[0].title, "Caution");
  EXPECT_EQ(Text("lengthEdit"), "12.00");
  EXPECT_EQ(List()->count(), 1);
  // Leaving the field again asks nothing more.
  emit Edit("lengthEdit")->editingFinished();
  EXPECT_EQ(prompter_->shown.size(), 1u);

  prompter_->yes_no_answers = {true};
  TypeLength("20");
  EXPECT_EQ(prompter_->shown.size(), 2u);
  EXPECT_EQ(Text("lengthEdit"), "20");
  EXPECT_EQ(List()->count(), 0);
  // The new span is the one the load rules use.
  Add({1, "15", "", "1000", "", "", ""});
  EXPECT_EQ(List()->count(), 1);
}

TEST_F(SingleSpanWindowTest, ClosingWhileTheLengthIsBeingTypedAsksNothing) {
  Add({1, "5", "", "1000", "", "", ""});
  window_->activateWindow();
  QLineEdit* length = Edit("lengthEdit");
  length->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  ASSERT_TRUE(length->hasFocus());
  length->setText("20");
  prompter_->Clear();
  window_.reset();
  EXPECT_TRUE(prompter_->shown.empty());
}

TEST_F(SingleSpanWindowTest, RunShowsReactionsAndMaximaOfTheRun) {
  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  EXPECT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  EXPECT_EQ(Text("r1Value"), "500.00");
  EXPECT_EQ(Text("r2Value"), "500.00");
  EXPECT_EQ(Text("maxMomentValue"), "2500.00");
  EXPECT_NEAR(std::fabs(ParseLenient(Text("maxShearValue"))), 500.0, 1e-9);
  // Midspan deflection P L^3 / (48 E I) with L = 120 in, E = 29e6 psi, I = 10 in^4.
  EXPECT_EQ(Text("maxDeflectionValue"),
            FormatNumber(1000.0 * std::pow(120.0, 3) / (48 * 29e6 * 10), "0.0000"));
  EXPECT_EQ(Text("axialValue"), "");
  EXPECT_TRUE(Enabled("viewDiagButton"));
  EXPECT_GT(prompter_->busy_calls, 0);
  EXPECT_EQ(prompter_->busy_depth, 0);

  // An axial load shows in its field on the next run.
  Add({8, "", "", "-1500", "", "", ""});
  Click("runButton");
  EXPECT_EQ(Text("axialValue"), "-1500.00");

  // A failed run leaves the previous results on screen.
  Type("inertiaEdit", "0");
  Click("runButton");
  EXPECT_EQ(prompter_->LastMessage(), kNoConstant);
  EXPECT_EQ(Text("r1Value"), "500.00");
  EXPECT_EQ(Text("maxMomentValue"), "2500.00");
  EXPECT_EQ(Text("axialValue"), "-1500.00");
}

TEST_F(SingleSpanWindowTest, UnstableSupportsStopTheRun) {
  Add({1, "5", "", "1000", "", "", ""});
  Click("rightFree");
  EXPECT_EQ(Text("kEdit"), "0.00");
  Click("runButton");
  EXPECT_EQ(prompter_->LastMessage(), "YOUR SUPPORT CONDITION IS UNSTABLE !");
  EXPECT_EQ(Text("r1Value"), "");
  EXPECT_FALSE(Enabled("viewDiagButton"));
}

TEST_F(SingleSpanWindowTest, ViewDiagramsCursorReadsStationZeroAndStationN) {
  Add({1, "5", "", "1000", "", "", ""});
  Trigger("actionAccuracyGeneral");  // Cancel keeps 500 stations
  Click("runButton");
  Click("viewDiagButton");
  EXPECT_TRUE(Visible("diagramsPanel"));
  QScrollBar* cursor = Find<QScrollBar>("diagramCursor");
  EXPECT_EQ(cursor->value(), 0);
  EXPECT_EQ(cursor->maximum(), 500);
  EXPECT_EQ(Text("cursorPosition"), "0.000");
  EXPECT_EQ(Text("cursorShear"), "500.00");
  EXPECT_EQ(Text("cursorMoment"), "0.00");
  EXPECT_EQ(Text("cursorDeflection"), "0.0000");
  // End rotation of a simply supported beam under a central load: P L^2 / (16 E I).
  double theta = 1000.0 * 120.0 * 120.0 / (16 * 29e6 * 10);
  EXPECT_NEAR(std::fabs(ParseLenient(Text("cursorRotation"))), theta, 2e-6);
  EXPECT_EQ(Text("cursorRotationCaption"), "Rot. at X(rad)");

  cursor->setValue(cursor->maximum());
  EXPECT_EQ(Text("cursorPosition"), "10.000");
  EXPECT_EQ(Text("cursorMoment"), "0.00");
  EXPECT_EQ(Text("cursorDeflection"), "0.0000");
  cursor->setValue(250);
  EXPECT_EQ(Text("cursorPosition"), "5.000");
  EXPECT_EQ(Text("cursorMoment"), "2500.00");
  EXPECT_EQ(Text("shearDiagramMaxValue"), Text("maxShearValue"));
  EXPECT_EQ(Text("momentDiagramMaxValue"), "2500.00");
  // The pictures mark the cursor's station with a red line.
  auto red_in_column = [](const QImage& image, int x) {
    for (int y = 0; y < image.height(); ++y) {
      QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
    }
    return false;
  };
  for (const char* name : {"shearDiagram", "momentDiagram", "deflectionDiagram"}) {
    auto* diagram = Find<CanvasWidget>(name);
    QImage image = diagram->grab().toImage().scaled(diagram->size());
    int x = static_cast<int>(250.0 * diagram->width() / 500);
    EXPECT_TRUE(red_in_column(image, x) || red_in_column(image, x - 1)) << name;
    EXPECT_FALSE(red_in_column(image, diagram->width() / 4)) << name;
  }

  // "View Diag." again puts the cursor back at station 0.
  Click("diagramsClose");
  EXPECT_FALSE(Visible("diagramsPanel"));
  Click("viewDiagButton");
  EXPECT_EQ(cursor->value(), 0);
  EXPECT_EQ(Text("cursorPosition"), "0.000");
}

TEST_F(SingleSpanWindowTest, AccuracyMenuAsksWithTheDefaultProposed) {
  struct Case {
    const char* action;
    const char* default_text;
    std::string answer;
    int expected;
  };
  const Case cases[] = {
      {"actionAccuracyGeneral", "500", "1000", 1000}, {"actionAccuracyGeneral", "500", "0", 500},
      {"actionAccuracyGeneral", "500", "abc", 500},   {"actionUniformConversion", "100", "40", 40},
      {"actionUniformConversion", "100", "-3", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + c.answer);
    prompter_->Clear();
    prompter_->input_answers = {c.answer};
    Trigger(c.action);
    ASSERT_EQ(prompter_->shown.size(), 1u);
    EXPECT_EQ(prompter_->shown[0].kind, "input");
    EXPECT_EQ(prompter_->shown[0].title, "Accuracy");
    bool general = std::string(c.action) == "actionAccuracyGeneral";
    EXPECT_EQ(prompter_->shown[0].text.rfind(
                  "Enter accuracy iterations. This value determines the number of ", 0),
              0u);
    EXPECT_NE(prompter_->shown[0].text.find(general ? "cycles the program uses to obtain shears"
                                                    : "convert uniform loads to iterative point"),
              std::string::npos);
    int stored =
        general ? window_->model().job().station_count : window_->model().job().split_count;
    EXPECT_EQ(stored, c.expected);
    if (general) {
      EXPECT_EQ(Find<QScrollBar>("diagramCursor")->maximum(), c.expected);
    }
  }
}

TEST_F(SingleSpanWindowTest, YoungsModulusMenuRewritesE) {
  struct Case {
    UnitSystem units;
    const char* action;
    std::string text;
  };
  const Case cases[] = {
      {UnitSystem::kUs, "actionCarbonSteel", "2.90E+07"},
      {UnitSystem::kUs, "actionStainlessSteel", " 27000000"},
      {UnitSystem::kUs, "actionTungsten", " 100000000"},
      {UnitSystem::kUs, "actionAluminum", " 10000000"},
      {UnitSystem::kSi, "actionCarbonSteel", "2.00E+08"},
      {UnitSystem::kSi, "actionAluminum", PlainNumber(10000000 * 6.8948)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Open(c.units);
    Trigger(c.action);
    EXPECT_EQ(Text("eEdit"), c.text);
  }
  EXPECT_EQ(Find<QAction>("actionTungsten")->text().toStdString(), "Tungston");
}

TEST_F(SingleSpanWindowTest, JobSavedThroughTheMenuLoadsBackIntoAFreshWindow) {
  TempDir dir;
  const std::string first = dir.File("job1"), second = dir.File("job2");
  Click("leftFixed");
  Type("eEdit", "29000000");
  Type("inertiaEdit", "120.5");
  Add({1, "5", "", "1000", "", "", ""});
  Add({3, "1", "4", "", "-75", "", ""});
  Add({5, "6", "", "", "", "300", ""});
  Add({8, "", "", "2000", "", "", ""});
  Trigger("actionCreateReportHeading");
  Type("headingEdit1", "Project X");
  Type("headingEdit3", "Beam B-3");
  Click("reportHeadingOk");
  EXPECT_EQ(state_.report_heading[0], "Project X");
  prompter_->file_answers = {first};
  Trigger("actionSave");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  const std::vector<std::string> lines = ListLines();

  state_.report_heading = {};
  Open(UnitSystem::kUs);
  prompter_->file_answers = {first};
  Trigger("actionLoad");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  EXPECT_EQ(ListLines(), lines);
  EXPECT_TRUE(Checked("leftFixed"));
  EXPECT_TRUE(Checked("rightPinned"));
  EXPECT_EQ(Text("kEdit"), "0.80");
  EXPECT_EQ(Text("eEdit"), "29000000.00");
  EXPECT_EQ(Text("inertiaEdit"), "120.50");
  EXPECT_EQ(state_.report_heading[2], "Beam B-3");
  Trigger("actionCreateReportHeading");
  EXPECT_EQ(Text("headingEdit1"), "Project X");
  ClickRow(1);
  EXPECT_EQ(Text("editW"), "-75");
  EXPECT_TRUE(Checked("loadKind3"));
  Click("clearButton");
  EXPECT_GT(prompter_->busy_calls, 0);
  EXPECT_EQ(prompter_->busy_depth, 0);

  // From here on a load and a save give the same file.
  prompter_->file_answers = {second};
  Trigger("actionSave");
  const std::string third = dir.File("job3");
  LoadIntoAFreshWindowAndSave(second, third);
  EXPECT_EQ(ReadFile(third), ReadFile(second));
  EXPECT_EQ(ListLines(), lines);

  // The loaded job runs like the one typed in.
  Click("runButton");
  EXPECT_TRUE(Enabled("viewDiagButton"));
  EXPECT_EQ(Text("axialValue"), "2000.00");
}

// A JSON job loads through the window's Load; its cases survive the window, RUN gives the loads
// as entered with the combinations beside them, and Save proposes the JSON name, refuses the old
// layout and writes the JSON one.
TEST_F(SingleSpanWindowTest, AJsonJobLoadsRunsAndIsSavedOnlyAsJson) {
  TempDir dir;
  const std::string job = dir.File("beam.ssb.json");
  std::ofstream(job) << R"({"trellis": "single-span", "version": 1, "units": "US", "length": 20,
    "E": 29000000, "I": 204, "left": "pinned", "right": "pinned",
    "loads": [{"kind": "point", "P": 5000, "a": 6, "case": "L"},
              {"kind": "uniform", "w": 400, "a": 8, "b": 10, "case": "D"}],
    "combinations": "ASCE7-16 ASD"})";
  prompter_->file_answers = {job};
  Trigger("actionLoad");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  EXPECT_EQ(ListLines().size(), 2u);
  Click("runButton");
  EXPECT_EQ(Text("r1Value"), "4900.00");
  const single_span::CombinedRun* combined = window_->document().combined();
  ASSERT_NE(combined, nullptr);
  ASSERT_FALSE(combined->combinations.empty());
  EXPECT_EQ(combined->envelope.r1_max, 4900);

  prompter_->Clear();
  prompter_->file_answers = {dir.File("beam.ssb")};
  Trigger("actionSave");
  ASSERT_FALSE(prompter_->shown.empty());
  EXPECT_EQ(prompter_->shown[0].text.rfind("Single Span JSON Job(*.ssj)|*.ssj|", 0), 0u)
      << prompter_->shown[0].text;
  EXPECT_FALSE(std::filesystem::exists(dir.File("beam.ssb")));
  EXPECT_FALSE(prompter_->messages.empty());

  prompter_->Clear();
  prompter_->file_answers = {dir.File("beam.ssj")};
  Trigger("actionSave");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  const single_span::JobLoadResult saved =
      single_span::LoadSingleSpanJob(dir.File("beam.ssj"), std::nullopt);
  ASSERT_TRUE(saved.outcome.ok()) << saved.outcome.message();
  EXPECT_EQ(saved.job.loads, window_->document().job().loads);
  EXPECT_EQ(saved.job.loads[0].load_case, LoadCase::kL);
  EXPECT_EQ(saved.job.combinations.set, CombinationSet::kAsceAsd);
}

TEST_F(SingleSpanWindowTest, LoadedNumbersShowALeadingZeroWhileTheFileKeepsItsText) {
  TempDir dir;
  const std::string first = dir.File("job1"), second = dir.File("job2"), third = dir.File("job3");
  TypeLength("16");
  Type("twEdit", "0.505");
  Add({1, "0.5", "", "1000", "", "", ""});
  prompter_->file_answers = {first};
  Trigger("actionSave");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();

  Open(UnitSystem::kUs);
  prompter_->file_answers = {first};
  Trigger("actionLoad");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  EXPECT_EQ(Text("lengthEdit"), "16.00");
  EXPECT_EQ(Text("twEdit"), " 0.505");
  EXPECT_EQ(window_->model().job().code_check_texts[3], " .505");  // the job keeps the file's
  ClickRow(0);
  EXPECT_EQ(Text("editA"), " 0.5");
  Click("clearButton");
  // Nothing was changed, so ending the program asks nothing, and a save gives the same bytes.
  const size_t asked = prompter_->shown.size();
  EXPECT_TRUE(window_->ConfirmQuit());
  EXPECT_EQ(prompter_->shown.size(), asked);
  prompter_->file_answers = {second};
  Trigger("actionSave");
  LoadIntoAFreshWindowAndSave(second, third);
  EXPECT_EQ(ReadFile(third), ReadFile(second));
  EXPECT_NE(ReadFile(second).find("\n .505\n"), std::string::npos);

  // What the user types goes to the file as typed.
  Type("twEdit", "0.5051");
  prompter_->file_answers = {third};
  Trigger("actionSave");
  EXPECT_NE(ReadFile(third).find("\n0.5051\n"), std::string::npos);
}

TEST_F(SingleSpanWindowTest, RefusedLoadLeavesTheWindowAsItWas) {
  TempDir dir;
  // An SI job, a file that is not a job, and a job cut short.
  Open(UnitSystem::kSi);
  Add({1, "2", "", "10", "", "", ""});
  const std::string si_job = dir.File("si"), short_job = dir.File("short");
  prompter_->file_answers = {si_job};
  Trigger("actionSave");
  std::string text = ReadFile(si_job);
  std::ofstream(short_job, std::ios::binary) << text.substr(0, text.size() / 2);
  const std::string not_job = dir.File("other");
  std::ofstream(not_job, std::ios::binary) << "MSBFILE7\nsomething else\n";

  struct Case {
    UnitSystem units;
    std::string path;
    std::string message_start;
  };
  const Case cases[] = {
      {UnitSystem::kUs, si_job,
       "PLEASE CLOSE THIS SCREEN, GO BACK TO THE MAIN SCREEN AND CHANGE YOU UNITS TO METRIC!"},
      {UnitSystem::kUs, not_job, "THIS IS NOT A SINGLE SPAN BEAM INPUT FILE FOR VERSION 3.7!"},
      {UnitSystem::kSi, short_job, ""},
      {UnitSystem::kUs, dir.File("missing"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Open(c.units);
    Click("rightFixed");
    Type("eEdit", "123");
    Type("bfEdit", "7.5");
    Add({1, "4", "", "250", "", "", ""});
    Add({2, "1", "2", "", "30", "", ""});
    ClickRow(0);
    const auto before = Snapshot();
    prompter_->Clear();
    prompter_->file_answers = {c.path};
    Trigger("actionLoad");
    ASSERT_EQ(prompter_->messages.size(), 1u);
    EXPECT_EQ(prompter_->messages[0].rfind(c.message_start, 0), 0u) << prompter_->messages[0];
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(state_.unit_system, c.units);
    // The selection survives too: the selected load can still be edited.
    EXPECT_TRUE(Enabled("editButton"));
  }
}

MemberSection W8X31() {
  MemberSection s;
  s.name = "W8X31";
  s.member_type = "W";
  s.flange_width = 8.0f;
  s.depth = 8.0f;
  s.flange_thickness = 0.435f;
  s.web_thickness = 0.285f;
  s.area = 9.13f;
  s.sx = 27.5f;
  s.sy = 9.27f;
  s.rx = 3.47f;
  s.ry = 2.02f;
  s.ix = 110.0f;
  s.iy = 37.1f;
  s.compactness_class = 1;
  return s;
}

TEST_F(SingleSpanWindowTest, ASectionHandedOverFillsTheJobAndActivationTakesNoSection) {
  Type("eEdit", "1.5E+07");  // typed, not yet taken in: the hand-over keeps it
  HandOver(W8X31());
  EXPECT_EQ(Text("sectionNameLabel"), "W8X31");
  EXPECT_EQ(Text("bfEdit"), " 8");
  EXPECT_EQ(Text("inertiaEdit"), " 110");
  EXPECT_EQ(Text("eEdit"), "1.5E+07");
  EXPECT_TRUE(Checked("memberTypeW"));
  EXPECT_TRUE(Checked("compactYes"));
  EXPECT_EQ(Text("avEdit"), FormatNumber(8.0 * 0.285, "0.00"));

  // The weak axis takes the weak inertia kept from the section.
  Click("weakAxisOption");
  EXPECT_EQ(Text("inertiaEdit"), "37.10");

  // Coming back to the window brings no section (there is nothing to poll): what was typed stays.
  Type("bfEdit", "9.5");
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(window_.get(), &activate);
  EXPECT_EQ(Text("bfEdit"), "9.5");
  EXPECT_EQ(Text("sectionNameLabel"), "W8X31");

  // A new hand-over replaces it.
  MemberSection tube = W8X31();
  tube.member_type = "ST";
  tube.name = "TS6X6";
  HandOver(tube);
  EXPECT_EQ(Text("sectionNameLabel"), "TS6X6");
  EXPECT_EQ(Text("bfEdit"), " 8");
  EXPECT_TRUE(Checked("memberTypeST"));
}

TEST_F(SingleSpanWindowTest, AWShapeAfterAPipeKeepsNothingOfThePipe) {
  MemberSection pipe;
  pipe.member_type = "P";
  pipe.name = "P6STD";
  pipe.pipe_outside_diameter = 6.625f;
  pipe.pipe_inside_diameter = 6.065f;
  pipe.pipe_wall_thickness = 0.28f;
  pipe.area = 5.58f;
  pipe.rx = 2.25f;
  pipe.sx = 8.5f;
  pipe.ix = pipe.iy = 28.1f;
  HandOver(pipe);
  ASSERT_EQ(Text("odEdit"), " 6.625");
  ASSERT_EQ(Text("tEdit"), " 0.28");
  MemberSection w = W8X31();
  w.name = "W14X22";
  HandOver(w);
  EXPECT_EQ(Text("odEdit"), " 0");
  EXPECT_EQ(Text("tEdit"), " 0");
  EXPECT_EQ(Text("bfEdit"), " 8");
  EXPECT_EQ(Text("tfEdit"), " 0.435");
  EXPECT_EQ(Text("ryEdit"), " 2.02");
  EXPECT_EQ(Text("sectionNameLabel"), "W14X22");
  EXPECT_TRUE(Checked("memberTypeW"));
  // E, K and Cm are not given by the section tools: the user's stay.
  EXPECT_EQ(Text("kEdit"), "1.00");
  EXPECT_EQ(Text("eEdit"), "2.900E+07");
}

TEST_F(SingleSpanWindowTest, AReceiverHandsNothingOverWhileTheProgramEndsOrOnceTheWindowIsGone) {
  OfferSectionTools();
  Trigger("actionShapeDataBase");
  ASSERT_EQ(opened_.size(), 1u);
  const SectionReceiver receiver = opened_[0].second;
  const std::string job = SingleSpanJobText(window_->model().job());
  context_.ending = true;
  receiver(W8X31());
  EXPECT_EQ(SingleSpanJobText(window_->model().job()), job);
  EXPECT_EQ(Text("sectionNameLabel"), "");
  context_.ending = false;
  window_.reset();
  receiver(W8X31());  // nothing to receive it: no crash, no effect
  EXPECT_TRUE(prompter_->messages.empty());
}

TEST_F(SingleSpanWindowTest, LongTubeWarningComesAsTheUnbracedLengthIsTyped) {
  Click("moreButton");
  EXPECT_TRUE(Visible("codeCheckPanel"));
  Click("memberTypeST");
  Click("compactYes");
  Type("bfEdit", "4");
  Type("fyEdit", "36");
  // 1950 x 4 / 36 = 216.7 in, so 18.06 ft is the longest compact length.
  QLineEdit* lb = Edit("unbracedEdit");
  lb->clear();
  QTest::keyClicks(lb, "18");
  EXPECT_TRUE(prompter_->messages.empty());
  QTest::keyClicks(lb, "5");  // 185 ft
  EXPECT_EQ(prompter_->messages, std::vector<std::string>{kTubeWarning});
  // Nothing else is changed by the warning.
  EXPECT_TRUE(Checked("compactYes"));
  // Non-compact tubes are not warned about.
  prompter_->Clear();
  Click("compactNo");
  QTest::keyClicks(lb, "0");
  EXPECT_TRUE(prompter_->messages.empty());
  // Nor are other member types.
  Click("compactYes");
  Click("memberTypeW");
  QTest::keyClicks(lb, "0");
  EXPECT_TRUE(prompter_->messages.empty());
}

TEST_F(SingleSpanWindowTest, ReportsNeedARunOfTheJobOnScreen) {
  TempDir dir;
  const std::string report = dir.File("beamout.txt");
  prompter_->file_answers = {report};
  Trigger("actionReportToFile");
  EXPECT_EQ(prompter_->messages.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(report));

  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  prompter_->Clear();
  prompter_->file_answers = {report};
  Trigger("actionReportToFile");
  EXPECT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  std::string text = ReadFile(report);
  EXPECT_NE(text.find("Trellis Beam Design, V 3.6 - Results"), std::string::npos);
  EXPECT_NE(text.find("Max. Moment = 2500.00(ft-lbs)"), std::string::npos) << text;
  EXPECT_NE(text.find("( 1) Point Load = 1000.00(lbs)"), std::string::npos) << text;
}

// "Export values...": the station values as CSV through a save dialog with a CSV filter; refused
// without a run and with one that no longer matches the boxes, as printing is.
TEST_F(SingleSpanWindowTest, ExportValuesWritesTheStationsOfTheRunOnScreen) {
  TempDir dir;
  const std::string csv = dir.File("values.csv");
  QAction* action = Find<QAction>("actionExportValues");
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text().toStdString(), "Export values\u2026");
  prompter_->file_answers = {csv};
  Trigger("actionExportValues");
  ASSERT_EQ(prompter_->messages.size(), 1u);
  EXPECT_NE(prompter_->LastMessage().find("no results"), std::string::npos)
      << prompter_->LastMessage();
  EXPECT_FALSE(std::filesystem::exists(csv));

  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  prompter_->Clear();
  prompter_->file_answers = {csv};
  Trigger("actionExportValues");
  EXPECT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  ASSERT_FALSE(prompter_->shown.empty());
  EXPECT_EQ(prompter_->shown.back().kind, "save");
  EXPECT_EQ(prompter_->shown.back().text, "CSV File(*.csv)|*.csv| all(*.*)|*.*|beamvalues.csv");
  std::istringstream lines(ReadFile(csv));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "x (ft),shear (lb),moment (ft-lb),deflection (in),rotation (rad)");
  int rows = 0;
  std::string middle;
  for (; std::getline(lines, line); ++rows)
    if (rows == 250) middle = line;
  EXPECT_EQ(rows, 501);  // n = 500
  EXPECT_EQ(middle.substr(0, middle.find(',', middle.find(',', middle.find(',') + 1) + 1)),
            "5,500,2500");  // x, the shear left of the load, PL/4

  // Stale: refused with the one note, and the file stays as it was.
  std::filesystem::remove(csv);
  Type("inertiaEdit", "300");
  prompter_->Clear();
  prompter_->file_answers = {csv};
  Trigger("actionExportValues");
  EXPECT_EQ(prompter_->LastMessage(), "Inputs changed \u2014 press RUN");
  EXPECT_FALSE(std::filesystem::exists(csv));
}

TEST_F(SingleSpanWindowTest, KAndCmFollowTheSupports) {
  struct Case {
    const char* left;
    const char* right;
    std::string k;
    double cm;
  };
  const Case cases[] = {
      {"leftPinned", "rightPinned", "1.00", 1.0}, {"leftFixed", "rightPinned", "0.80", 1.0},
      {"leftPinned", "rightFixed", "0.80", 1.0},  {"leftFixed", "rightFree", "2.10", 1.0},
      {"leftFree", "rightFixed", "2.10", 1.0},    {"leftFixed", "rightFixed", "0.65", 0.85},
      {"leftPinned", "rightFree", "0.00", 1.0},   {"leftFree", "rightPinned", "0.00", 1.0},
  };
  Click("moreButton");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " " + c.right);
    Click(c.left);
    Click(c.right);
    EXPECT_EQ(Text("kEdit"), c.k);
    EXPECT_DOUBLE_EQ(window_->model().job().code_check_factor, c.cm);
  }
  // Free at both ends derives nothing: the K typed by the user and the beam type stay.
  Click("leftFree");
  Click("rightFixed");
  Type("kEdit", "1.2");
  Click("rightFree");
  EXPECT_EQ(Text("kEdit"), "1.2");
  EXPECT_EQ(static_cast<int>(window_->model().job().beam_type), 7);
}

TEST_F(SingleSpanWindowTest, RecalcShearAreaByAxisAndMemberType) {
  struct Case {
    const char* axis;
    const char* member;
    std::string av;
  };
  // d = 10, tw = 0.5, A = 12, tf = 0.6, bf = 8.
  const Case cases[] = {
      {"strongAxisOption", "memberTypeW", "5.00"},  {"strongAxisOption", "memberTypeA", "5.00"},
      {"strongAxisOption", "memberTypeT", "5.00"},  {"strongAxisOption", "memberTypeC", "5.00"},
      {"strongAxisOption", "memberTypeP", "12.00"}, {"strongAxisOption", "memberTypeST", "12.00"},
      {"strongAxisOption", "memberTypeB", "12.00"}, {"weakAxisOption", "memberTypeW", "9.60"},
      {"weakAxisOption", "memberTypeC", "9.60"},    {"weakAxisOption", "memberTypeA", "4.80"},
      {"weakAxisOption", "memberTypeT", "4.80"},    {"weakAxisOption", "memberTypeP", "12.00"},
      {"weakAxisOption", "memberTypeST", "12.00"},  {"weakAxisOption", "memberTypeB", "3.33"},
  };
  Click("moreButton");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.axis) + " " + c.member);
    Type("dEdit", "10");
    Type("twEdit", "0.5");
    Type("areaEdit", "12");
    Type("tfEdit", "0.6");
    Type("bfEdit", "8");
    Type("avEdit", "3.33");
    Click(c.axis);
    Click(c.member);
    Click("recalcShearAreaButton");
    EXPECT_EQ(Text("avEdit"), c.av);
  }
}

TEST_F(SingleSpanWindowTest, ZeroDiagramsKeepThePreviousScale) {
  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  Click("viewDiagButton");
  auto* shear = Find<CanvasWidget>("shearDiagram");
  shear->grab();
  // 2 |Vmax| plus a fifth of it.
  EXPECT_NEAR(shear->ScaleHeight(), 1.2 * 2 * 500, 1e-6);
  EXPECT_DOUBLE_EQ(shear->ScaleWidth(), 500);
  ClickRow(0);
  Click("deleteButton");
  Add({8, "", "", "700", "", "", ""});
  Click("runButton");
  EXPECT_EQ(Text("maxShearValue"), "0.00");
  shear->grab();
  EXPECT_NEAR(shear->ScaleHeight(), 1200, 1e-6);
  // A later run with loads scales again.
  Add({1, "2", "", "-100", "", "", ""});
  Click("runButton");
  shear->grab();
  EXPECT_NEAR(shear->ScaleHeight(), 1.2 * 2 * 80, 1e-6);
}

TEST_F(SingleSpanWindowTest, MouseOverADiagramMovesTheCursor) {
  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  Click("viewDiagButton");
  auto* diagram = Find<CanvasWidget>("momentDiagram");
  diagram->grab();  // the user scale is known once the picture has been painted
  QPointF centre(diagram->width() / 2.0, diagram->height() / 2.0);
  QMouseEvent move(QEvent::MouseMove, centre, diagram->mapToGlobal(centre), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(diagram, &move);
  int station = Find<QScrollBar>("diagramCursor")->value();
  EXPECT_NEAR(station, 250, 500.0 / diagram->width() + 1);
  EXPECT_EQ(Text("cursorPosition"), FormatNumber(station * 10.0 / 500, "0.000"));
}

TEST_F(SingleSpanWindowTest, PrintingWithoutAPrinterWritesAPdf) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  TempDir dir;
  Add({1, "5", "", "1000", "", "", ""});
  // Without a run there is nothing to print, and nothing is asked.
  Trigger("actionPrintDiagramsDefault");
  EXPECT_EQ(prompter_->messages.size(), 1u);
  EXPECT_TRUE(prompter_->file_answers.empty());
  Click("runButton");
  struct Case {
    const char* action;
    std::string file;
  };
  const Case cases[] = {{"actionPrintDiagramsDefault", "diagrams.pdf"},
                        {"actionPrintReportDefault", "report.pdf"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    prompter_->Clear();
    prompter_->yes_no_answers = {true};
    prompter_->file_answers = {dir.File(c.file)};
    Trigger(c.action);
    EXPECT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
    EXPECT_EQ(ReadFile(dir.File(c.file)).substr(0, 4), "%PDF");
  }
}

// A W8X31 typed into the code-check panel, braced (Lb = 0 reads as 0.01 ft), with a 1000 lb load
// at midspan of a 10 ft simple span: M = 30 kip-in, V = 0.5 kip.
class CodeCheckTest : public SingleSpanWindowTest {
 protected:
  static constexpr double kArea = 9.13, kSx = 27.5, kRy = 2.02, kRx = 3.47, kFy = 36;

  void TypeSection() {
    Click("moreButton");
    const std::pair<const char*, std::string> fields[] = {
        {"bfEdit", "8"},      {"dEdit", "8"},     {"tfEdit", ".435"}, {"twEdit", ".285"},
        {"areaEdit", "9.13"}, {"sxEdit", "27.5"}, {"syEdit", "9.27"}, {"ryEdit", "2.02"},
        {"rxEdit", "3.47"},   {"fyEdit", "36"},   {"avEdit", "2.28"}};
    for (const auto& [name, text] : fields) Type(name, text);
    Type("unbracedEdit", "0");
  }
  std::vector<std::string> Lines() { return ListLines("codeCheckResultsList"); }

  // Allowable compression of a column of slenderness kl_r, E = 29000 ksi, by the column formula.
  static double ColumnFa(double kl_r) {
    double cc = std::round(std::sqrt(2 * 3.14159 * 3.14159 * 29000 / kFy));
    double ratio = kl_r / cc;
    return (1 - ratio * ratio / 2) * kFy / (5.0 / 3 + 3 * ratio / 8 - ratio * ratio * ratio / 8);
  }
  static std::string F(double v) { return FormatNumber(v, "0.00"); }
};

TEST_F(CodeCheckTest, FullCheckAfterARunWithAndWithoutAnAxialLoad) {
  const double fb = 30 / kSx, fv = 0.5 / 2.28, fb_allowed = 0.66 * kFy;
  struct Case {
    std::string axial;                     // lb, empty for none
    std::vector<std::string> axial_lines;  // lines 1 to 4
    std::string combined_weak, combined_strong;
  };
  const double fa = 2.0 / kArea;
  const double fa_weak = ColumnFa(0.12 / kRy), fa_strong = ColumnFa(120 / kRx);
  const Case cases[] = {
      {"",
       {"AXIAL STRESS = 0.00 ksi", "ALLOWABLE AXIAL STRESS(Weak axis buckling) = 0.00 ksi, PER ",
        "", "ALLOWABLE AXIAL STRESS(Strong axis buckling) = 0.00 ksi, PER "},
       "COMBINED AXIAL AND BENDING FACTOR(Weak axis buckling) IS 0.00 PER ",
       "COMBINED AXIAL AND BENDING FACTOR(Strong axis buckling) IS 0.00 PER "},
      {"2000",
       {"AXIAL STRESS = " + F(fa) + " ksi",
        "ALLOWABLE AXIAL STRESS(Weak axis buckling) = 21.60 ksi, PER (SEC. D1)", "",
        "ALLOWABLE AXIAL STRESS(Strong axis buckling) = 21.60 ksi, PER (SEC. D1)"},
       "COMBINED AXIAL AND BENDING FACTOR(Weak axis buckling) IS " +
           F(fa / 21.6 + fb / fb_allowed) + " PER (H2-1)",
       "COMBINED AXIAL AND BENDING FACTOR(Strong axis buckling) IS " +
           F(fa / 21.6 + fb / fb_allowed) + " PER (H2-1)"},
      {"-2000",
       {"AXIAL STRESS = " + F(-fa) + " ksi",
        "ALLOWABLE AXIAL STRESS(Weak axis buckling) = " + F(fa_weak) + " ksi, PER (E2-1)", "",
        "ALLOWABLE AXIAL STRESS(Strong axis buckling) = " + F(fa_strong) + " ksi, PER (E2-1)"},
       "COMBINED AXIAL AND BENDING FACTOR(Weak axis buckling) IS " +
           F(fa / fa_weak + fb / fb_allowed) + " PER (H1-3)",
       "COMBINED AXIAL AND BENDING FACTOR(Strong axis buckling) IS " +
           F(fa / fa_strong + fb / fb_allowed) + " PER (H1-3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axial);
    Open(UnitSystem::kUs);
    TypeSection();
    Add({1, "5", "", "1000", "", "", ""});
    if (!c.axial.empty()) Add({8, "", "", c.axial, "", "", ""});
    Click("runButton");
    Click("viewDiagButton");
    prompter_->Clear();
    Trigger("actionRunCodeCheck");
    EXPECT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
    EXPECT_TRUE(Visible("codeCheckResultsPanel"));
    EXPECT_FALSE(Visible("diagramsPanel"));
    std::vector<std::string> expected = c.axial_lines;
    expected.insert(expected.end(),
                    {"", "BENDING STRESS = " + F(fb) + " ksi",
                     "ALLOWABLE BENDING STRESS = " + F(fb_allowed) + " ksi, PER (F1-1)", "", "",
                     "SHEAR STRESS = " + F(fv) + " ksi",
                     "ALLOWABLE SHEAR STRESS = 14.40 ksi, PER (F4-1)", "", "", c.combined_weak,
                     c.combined_strong, "", "CONCLUSION:", "", "The member axial stress passes !",
                     "The member bending stress passes !", "The member shear stress passes !",
                     "The member combined stress passes !", "Member is treated as compact."});
    EXPECT_EQ(Lines(), expected);
    // The W's rT (flange and web to mid-depth) replaces the rt field; W8x31 is listed at 2.20.
    EXPECT_EQ(Text("rtEdit"), F(code_check::ComputeMemberRt("W", 8, .435, 8, .285)));
    EXPECT_EQ(Text("rtEdit"), "2.20");

    // The report carries the lines under the code-check heading.
    TempDir dir;
    prompter_->file_answers = {dir.File("beamout.txt")};
    Trigger("actionReportToFile");
    std::string report = ReadFile(dir.File("beamout.txt"));
    size_t heading = report.find("CODE CHECK DATA, AISC (ASD) 9th Ed.");
    ASSERT_NE(heading, std::string::npos);
    EXPECT_NE(report.find(expected[0], heading), std::string::npos);
    EXPECT_NE(report.find(expected.back(), heading), std::string::npos);
    Click("codeCheckResultsClose");
    EXPECT_FALSE(Visible("codeCheckResultsPanel"));
  }
}

TEST_F(CodeCheckTest, AFailingSlenderMemberHasNoCompactnessLine) {
  MemberSection slender;
  slender.member_type = "W";
  slender.compactness_class = 3;
  slender.name = "SLENDER";
  slender.ix = 110;
  HandOver(slender);
  EXPECT_FALSE(Checked("compactYes"));
  EXPECT_FALSE(Checked("compactNo"));
  TypeSection();
  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  Trigger("actionRunCodeCheck");
  EXPECT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[6], "ALLOWABLE BENDING STRESS = 0.00 ksi, PER NA");
  EXPECT_EQ(lines[19], "The member fails due to bending stress !");
  EXPECT_EQ(lines.back(), "The member combined stress passes !");
}

TEST_F(CodeCheckTest, NoCheckWithoutARunOfTheJobOnScreen) {
  TypeSection();
  Add({1, "5", "", "1000", "", "", ""});
  // Before any run: a message and no list.
  Trigger("actionRunCodeCheck");
  EXPECT_EQ(prompter_->messages,
            std::vector<std::string>{
                "PLEASE RUN THE BEAM ANALYSIS FIRST, THE CODE CHECK USES ITS RESULTS !"});
  EXPECT_FALSE(Visible("codeCheckResultsPanel"));
  EXPECT_TRUE(Lines().empty());

  Click("runButton");
  Trigger("actionRunCodeCheck");
  const std::vector<std::string> checked = Lines();
  ASSERT_EQ(checked.size(), 23u);
  Click("codeCheckResultsClose");

  // A loaded job has not been run: the same message, and the list no longer holds the lines of
  // the earlier job's run (they belonged to that run).
  TempDir dir;
  prompter_->file_answers = {dir.File("job"), dir.File("job")};
  Trigger("actionSave");
  Trigger("actionLoad");
  prompter_->Clear();
  Trigger("actionRunCodeCheck");
  EXPECT_EQ(prompter_->messages.size(), 1u);
  EXPECT_EQ(prompter_->LastMessage().rfind("PLEASE RUN THE BEAM ANALYSIS FIRST", 0), 0u);
  EXPECT_FALSE(Visible("codeCheckResultsPanel"));
  EXPECT_TRUE(Lines().empty());

  // After a run of the loaded job the check runs again; a missing constant stops it and the
  // list keeps the lines of the last complete check.
  Click("runButton");
  Trigger("actionRunCodeCheck");
  EXPECT_EQ(Lines().size(), 23u);
  Click("codeCheckResultsClose");
  Type("inertiaEdit", "0");
  prompter_->Clear();
  Trigger("actionRunCodeCheck");
  EXPECT_EQ(prompter_->messages, std::vector<std::string>{kNoConstant});
  EXPECT_FALSE(Visible("codeCheckResultsPanel"));
  EXPECT_EQ(Lines().size(), 23u);
}

TEST_F(CodeCheckTest, ACheckStoppedByAMissingInputStillTakesTheNewRt) {
  TypeSection();
  Type("rtEdit", "9.99");
  Type("sxEdit", "0");  // stops the check at the bending stress, after rT is computed
  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  prompter_->Clear();
  Trigger("actionRunCodeCheck");
  EXPECT_FALSE(prompter_->messages.empty());
  EXPECT_FALSE(Visible("codeCheckResultsPanel"));
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Text("rtEdit"), F(code_check::ComputeMemberRt("W", 8, .435, 8, .285)));
}

TEST_F(CodeCheckTest, SiStressPanelAfterARun) {
  Open(UnitSystem::kSi);
  EXPECT_FALSE(Find<QAction>("actionRunCodeCheck")->isEnabled());
  Click("moreButton");
  Type("sxEdit", "100");
  Type("avEdit", "5");
  Type("areaEdit", "10");
  Add({1, "5", "", "1000", "", "", ""});
  Add({8, "", "", "2000", "", "", ""});
  Trigger("actionMaxStressSi");
  EXPECT_EQ(prompter_->messages.size(), 1u);
  EXPECT_FALSE(Visible("siStressPanel"));

  Click("runButton");
  prompter_->Clear();
  Trigger("actionMaxStressSi");
  EXPECT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  EXPECT_TRUE(Visible("siStressPanel"));
  // M = 2500 N-m on 100 cm^3, V = 500 N on 5 cm^2, 2000 N on 10 cm^2, in kPa.
  EXPECT_EQ(Text("siBendingValue"), F(2500 / (100 / 1e6) / 1000));
  EXPECT_EQ(Text("siShearValue"), F(ParseLenient(Text("maxShearValue")) / (5 / 1e4) / 1000));
  EXPECT_EQ(Text("siAxialValue"), F(2000 / (10 / 1e4) / 1000));
  EXPECT_EQ(Text("siBendingCaption"), "Max. Bending Stress(kpa)");

  // A section value that is not positive keeps the stress shown before.
  Type("sxEdit", "0");
  Trigger("actionMaxStressSi");
  EXPECT_EQ(Text("siBendingValue"), "25000.00");
  Click("siStressOk");
  EXPECT_FALSE(Visible("siStressPanel"));

  // The SI report lists the panel's values.
  TempDir dir;
  prompter_->file_answers = {dir.File("beamout.txt")};
  Trigger("actionReportToFile");
  std::string report = ReadFile(dir.File("beamout.txt"));
  EXPECT_NE(report.find("STRESS OUTPUT DATA"), std::string::npos);
  EXPECT_NE(report.find("Bending Stress = 25000.00(kpa)"), std::string::npos) << report;
}

TEST_F(CodeCheckTest, WithEveryPanelOpenTheWindowStaysOnTheScreen) {
  TypeSection();
  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  Click("moreButton");
  Trigger("actionRunCodeCheck");
  Click("viewDiagButton");
  Trigger("actionCreateReportHeading");
  for (const char* panel :
       {"codeCheckPanel", "codeCheckResultsPanel", "diagramsPanel", "reportHeadingPanel"})
    EXPECT_TRUE(Visible(panel)) << panel;
  QRect screen = window_->screen()->availableGeometry();
  EXPECT_LE(window_->frameGeometry().height(), screen.height());
  // The last panel shown is scrolled into view.
  auto* area = Find<QScrollArea>("panelsArea");
  QWidget* heading = Find<QWidget>("reportHeadingPanel");
  QPoint top = heading->mapTo(area->viewport(), QPoint(0, 0));
  EXPECT_GE(top.y(), 0);
  EXPECT_LE(top.y() + heading->height(), area->viewport()->height());
  // Closing them all takes the panel area away again.
  Click("codeCheckPanelClose");
  Click("codeCheckResultsClose");
  Click("diagramsClose");
  Click("reportHeadingOk");
  EXPECT_FALSE(area->isVisible());
}

// ---- window conventions ------------------------------------------------------------------------

TEST_F(SingleSpanWindowTest, MessageBoxesAndFileDialogsBelongToTheWindow) {
  ToolContext plain{state_};
  SingleSpanWindow own(plain, code_check_);
  auto* prompter = dynamic_cast<QtPrompter*>(&own.prompter());
  ASSERT_NE(prompter, nullptr);
  EXPECT_EQ(prompter->owner(), &own);
}

TEST_F(SingleSpanWindowTest, RunRefreshesTheCursorReadOut) {
  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  Click("viewDiagButton");
  Find<QScrollBar>("diagramCursor")->setValue(250);
  const std::string before = Text("cursorDeflection");
  Type("editP", "3000");
  ClickRow(0);
  Type("editP", "3000");
  Click("editButton");
  Click("runButton");
  const CursorTexts expected =
      FormatCursor(*window_->document().results(), window_->document().run_length(), 250);
  EXPECT_EQ(Text("cursorDeflection"), expected.deflection);
  EXPECT_EQ(Text("cursorShear"), expected.shear);
  EXPECT_NE(Text("cursorDeflection"), before);
}

TEST_F(SingleSpanWindowTest, AnEditAfterARunShowsTheResultsOutOfDateAndRefusesToPrintThem) {
  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  EXPECT_FALSE(Find<QWidget>("staleNote")->isVisible());
  EXPECT_TRUE(Enabled("maxMomentValue"));

  Type("eEdit", "1.5E+07");
  EXPECT_TRUE(Find<QWidget>("staleNote")->isVisible());
  EXPECT_EQ(Text("staleNote"), "Inputs changed \u2014 press RUN");
  EXPECT_EQ(Text("staleNote"), window_->document().StaleNote());
  EXPECT_FALSE(Enabled("maxMomentValue"));
  EXPECT_FALSE(Enabled("shearDiagram"));
  EXPECT_EQ(Edit("maxMomentValue")->toolTip().toStdString(), window_->document().StaleNote());
  // Typing the value of the run back makes them current again.
  Type("eEdit", "2.900E+07");
  EXPECT_FALSE(Find<QWidget>("staleNote")->isVisible());
  Type("eEdit", "1.5E+07");

  // The old results are not printed with the edited job.
  TempDir dir;
  prompter_->file_answers = {dir.File("beamout.txt")};
  prompter_->Clear();
  Trigger("actionReportToFile");
  EXPECT_EQ(prompter_->messages, std::vector<std::string>{kInputsChangedNote});
  EXPECT_FALSE(std::filesystem::exists(dir.File("beamout.txt")));

  Click("runButton");
  EXPECT_FALSE(Find<QWidget>("staleNote")->isVisible());
  EXPECT_TRUE(Enabled("maxMomentValue"));
  prompter_->Clear();
  Trigger("actionReportToFile");
  EXPECT_TRUE(prompter_->messages.empty());
  EXPECT_TRUE(std::filesystem::exists(dir.File("beamout.txt")));
}

// Every pixel of the widget's picture has one colour: nothing is drawn on it.
bool Blank(QWidget* w) {
  const QImage image = w->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
  return true;
}

TEST_F(CodeCheckTest, ALoadedJobShowsNothingOfTheEarlierJobsRun) {
  TempDir dir;
  TypeSection();
  Add({1, "5", "", "1000", "", "", ""});
  prompter_->file_answers = {dir.File("a.ssb")};
  Trigger("actionSave");
  Click("runButton");
  Trigger("actionRunCodeCheck");
  Click("viewDiagButton");
  Find<QScrollBar>("diagramCursor")->setValue(100);
  // An edit greys the run: the load must not leave it on screen even greyed.
  Type("eEdit", "1.5E+07");
  ASSERT_FALSE(Enabled("maxMomentValue"));
  ASSERT_FALSE(Blank(Find<QWidget>("momentDiagram")));
  ASSERT_FALSE(Lines().empty());

  prompter_->Clear();
  prompter_->file_answers = {dir.File("a.ssb")};
  Trigger("actionLoad");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  for (const char* box : {"r1Value", "r2Value", "axialValue", "maxMomentValue", "maxShearValue",
                          "maxDeflectionValue"}) {
    EXPECT_EQ(Text(box), "") << box;
    EXPECT_TRUE(Enabled(box)) << box;  // empty, not greyed
  }
  for (const char* label : {"shearDiagramMaxValue", "momentDiagramMaxValue",
                            "deflectionDiagramMaxValue", "cursorPosition", "cursorShear",
                            "cursorMoment", "cursorDeflection", "cursorRotation"})
    EXPECT_EQ(Text(label), "") << label;
  for (const char* diagram : {"shearDiagram", "momentDiagram", "deflectionDiagram"}) {
    EXPECT_TRUE(Blank(Find<QWidget>(diagram))) << diagram;
    EXPECT_TRUE(Enabled(diagram)) << diagram;
  }
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(Find<QWidget>("staleNote")->isVisible());
  EXPECT_FALSE(Visible("diagramsPanel"));
  EXPECT_FALSE(Visible("codeCheckResultsPanel"));
  EXPECT_FALSE(Enabled("viewDiagButton"));
  EXPECT_EQ(Text("eEdit"), "29000000.00");  // the job as loaded, not the edit
  // Printing refuses for want of a run, not for a stale one.
  prompter_->Clear();
  Trigger("actionReportToFile");
  EXPECT_EQ(prompter_->messages, std::vector<std::string>{kNoResultsMessage});

  // The loaded job runs afresh.
  Click("runButton");
  EXPECT_EQ(Text("maxMomentValue"), "2500.00");
  EXPECT_TRUE(Enabled("viewDiagButton"));
  EXPECT_FALSE(Blank(Find<QWidget>("momentDiagram")));
}

TEST_F(SingleSpanWindowTest, CtrlSCtrlOAndCtrlPSaveLoadAndPrint) {
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  struct Case {
    Qt::Key key;
    const char* action;
    const char* shown;  // the kind of the first dialog it brings up
  };
  for (const Case& c : {Case{Qt::Key_S, "actionSave", "save"}, Case{Qt::Key_O, "actionLoad", "open"},
                        Case{Qt::Key_P, "actionPrintReportDefault", "message"}}) {
    SCOPED_TRACE(c.action);
    prompter_->Clear();
    QTest::keyClick(Edit("lengthEdit"), c.key, Qt::ControlModifier);
    ASSERT_FALSE(prompter_->shown.empty());
    EXPECT_EQ(prompter_->shown[0].kind, c.shown);
    // The shortcut comes from the window's table of actions.
    bool in_table = false;
    for (const auto& [action, spec] : window_->actions())
      in_table = in_table || (action->objectName() == c.action && !action->shortcut().isEmpty());
    EXPECT_TRUE(in_table);
  }
  // Ctrl+P without a run: the refusal, and no print job.
  EXPECT_EQ(prompter_->messages, std::vector<std::string>{kNoResultsMessage});
}

TEST_F(SingleSpanWindowTest, EveryNumberBoxWarnsAndTheHeadingBoxesDoNot) {
  int boxes = 0;
  for (QLineEdit* edit : window_->findChildren<QLineEdit*>()) {
    if (edit->isReadOnly()) continue;
    const std::string name = edit->objectName().toStdString();
    SCOPED_TRACE(name);
    edit->setText("1k");
    const bool heading = name.rfind("headingEdit", 0) == 0;
    EXPECT_EQ(edit->property(kNotANumberProperty).toBool(), !heading);
    if (!heading) ++boxes;
  }
  // L, E, I, Lb, the six load fields, the two deflection limits and the fifteen code-check
  // fields.
  EXPECT_EQ(boxes, 4 + 6 + 2 + kCodeCheckFieldCount);
}

TEST_F(SingleSpanWindowTest, ANewJobShowsTheDefaultYieldInTheUnitOfItsBox) {
  EXPECT_EQ(Text("fyEdit"), "36");
  Open(UnitSystem::kSi);
  EXPECT_EQ(Text("fyLabel"), "Fy, yield strength(kpa)");
  EXPECT_EQ(Text("fyEdit"), "248212.8");  // 36 ksi = 36000 psi x 6.8948
  EXPECT_FALSE(window_->document().modified());
}

TEST_F(CodeCheckTest, ACodeCheckFieldAloneGreysOnlyTheCheckAndEmptiesItsReportBlock) {
  TypeSection();
  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  Trigger("actionRunCodeCheck");
  ASSERT_EQ(Lines().size(), 23u);
  EXPECT_TRUE(Enabled("codeCheckResultsList"));
  Type("fyEdit", "50");
  EXPECT_FALSE(Enabled("codeCheckResultsList"));
  EXPECT_TRUE(Enabled("maxMomentValue"));
  EXPECT_FALSE(Find<QWidget>("staleNote")->isVisible());
  TempDir dir;
  prompter_->file_answers = {dir.File("beamout.txt")};
  Trigger("actionReportToFile");
  const std::string report = ReadFile(dir.File("beamout.txt"));
  EXPECT_NE(report.find("CODE CHECK DATA"), std::string::npos);
  EXPECT_EQ(report.find("BENDING STRESS"), std::string::npos) << report;
  // The next RUN empties the list; checking again fills it.
  Click("runButton");
  EXPECT_TRUE(Lines().empty());
  Trigger("actionRunCodeCheck");
  EXPECT_EQ(Lines().size(), 23u);
  EXPECT_TRUE(Enabled("codeCheckResultsList"));
}

TEST_F(SingleSpanWindowTest, TheRunClickThatEndedALengthEditGoesOnAfterTheCaution) {
  Add({1, "5", "", "1000", "", "", ""});
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QLineEdit* length = Edit("lengthEdit");
  length->setFocus();
  length->setText("20");
  prompter_->yes_no_answers = {false};  // No: keep the loads and the length
  auto* run = Find<QPushButton>("runButton");
  // The press moves the focus and brings up the Caution; its box takes the release.
  QTest::mousePress(run, Qt::LeftButton);
  ASSERT_EQ(prompter_->shown.size(), 1u);
  EXPECT_EQ(prompter_->shown[0].title, "Caution");
  QTest::qWait(20);
  EXPECT_EQ(ParseLenient(Text("lengthEdit")), 10);
  EXPECT_FALSE(run->isDown());
  EXPECT_FALSE(Text("maxMomentValue").empty());
  EXPECT_NE(window_->document().results(), nullptr);
}

TEST_F(SingleSpanWindowTest, ABoxNotEntirelyANumberShowsHowItIsRead) {
  struct Case {
    const char* text;
    bool warned;
    const char* tip;
  };
  for (const Case& c :
       {Case{"5k", true, "read as 5"}, Case{"eight", true, "read as 0"},
        Case{"1,5", true, "read as 1"}, Case{".5x", true, "read as 0.5"}, Case{" 1500", false, ""},
        Case{" .0625", false, ""}, Case{"-2", false, ""}, Case{"1.5E3", false, ""}}) {
    SCOPED_TRACE(c.text);
    for (const char* box : {"editP", "lengthEdit", "fyEdit"}) {
      Type(box, c.text);
      EXPECT_EQ(Edit(box)->property(kNotANumberProperty).toBool(), c.warned) << box;
      EXPECT_EQ(Edit(box)->toolTip().toStdString(), c.tip) << box;
    }
  }
}

TEST_F(SingleSpanWindowTest, KeyboardEnterAddsOrEditsAndReadOnlyBoxesAreOutOfTheTabOrder) {
  Click("loadKind1");
  Type("editA", "5");
  Type("editP", "1000");
  QTest::keyClick(Edit("editP"), Qt::Key_Return);
  EXPECT_EQ(List()->count(), 1);
  ClickRow(0);
  Type("editP", "2500");
  QTest::keyClick(Edit("editP"), Qt::Key_Enter);
  EXPECT_EQ(List()->count(), 1);
  EXPECT_EQ(window_->model().job().loads[0].p, 2500);
  for (const char* box : {"r1Value", "r2Value", "axialValue", "maxMomentValue", "maxShearValue",
                          "maxDeflectionValue"})
    EXPECT_EQ(Edit(box)->focusPolicy(), Qt::NoFocus) << box;
  EXPECT_EQ(Find<QAction>("actionSave")->shortcut(), QKeySequence(QKeySequence::Save));
  EXPECT_EQ(Find<QAction>("actionLoad")->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(Find<QAction>("actionPrintReportDefault")->shortcut(),
            QKeySequence(QKeySequence::Print));
}

TEST_F(SingleSpanWindowTest, TheDiagramCursorMovesWithTheKeys) {
  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  Click("viewDiagButton");
  auto* cursor = Find<QScrollBar>("diagramCursor");
  cursor->setValue(100);
  cursor->setFocus();
  QTest::keyClick(cursor, Qt::Key_Right);
  EXPECT_EQ(cursor->value(), 101);
  QTest::keyClick(cursor, Qt::Key_PageUp);
  EXPECT_EQ(cursor->value(), 111);
  QTest::keyClick(cursor, Qt::Key_PageDown);
  QTest::keyClick(cursor, Qt::Key_Left);
  EXPECT_EQ(cursor->value(), 100);
  QTest::keyClick(cursor, Qt::Key_End);
  EXPECT_EQ(cursor->value(), 500);
  QTest::keyClick(cursor, Qt::Key_Home);
  EXPECT_EQ(cursor->value(), 0);
  EXPECT_EQ(Text("cursorPosition"), FormatCursor(*window_->document().results(), 10, 0).x);
}

TEST_F(SingleSpanWindowTest, TheCursorBarSpansExactlyThePlotsAndTheBeamPictureKeepsItsEnds) {
  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  Click("viewDiagButton");
  for (QSize size : {QSize(1366, 740), QSize(1800, 1000)}) {
    window_->resize(size);
    QApplication::processEvents();
    auto* cursor = Find<QScrollBar>("diagramCursor");
    const QRect bar(cursor->mapTo(window_.get(), QPoint(0, 0)), cursor->size());
    for (const char* name : {"shearDiagram", "momentDiagram", "deflectionDiagram"}) {
      auto* plot = Find<CanvasWidget>(name);
      const QRect at(plot->mapTo(window_.get(), QPoint(0, 0)), plot->size());
      EXPECT_EQ(at.left(), bar.left()) << name;
      EXPECT_EQ(at.width(), bar.width()) << name;
      // The drawing starts where the thumb's centre does at station 0.
      EXPECT_GT(plot->LeftMargin(), 0) << name;
      EXPECT_GT(plot->RightMargin(), 0) << name;
    }
  }
  EXPECT_GT(Find<CanvasWidget>("beamPicture")->LeftMargin(), 0);
  EXPECT_GT(Find<CanvasWidget>("beamPicture")->RightMargin(), 0);
}

TEST_F(SingleSpanWindowTest, ButtonsAndMenusCarryMnemonicsOfTheirOwn) {
  const std::pair<const char*, const char*> buttons[] = {
      {"addButton", "Add New"},
      {"editButton", "Edit"},
      {"deleteButton", "Delete"},
      {"clearButton", "Clear"},
      {"runButton", "RUN"},
      {"moreButton", "More"},
      {"viewDiagButton", "View Diag."},
      {"recalcShearAreaButton", "Recalc. shear area"}};
  std::set<QChar> keys;
  auto key = [&](const QString& text) {
    const qsizetype at = text.indexOf('&');
    ASSERT_GE(at, 0) << text.toStdString();
    EXPECT_TRUE(keys.insert(text[at + 1].toLower()).second) << text.toStdString();
  };
  for (auto [name, caption] : buttons) {
    const QString text = Find<QAbstractButton>(name)->text();
    EXPECT_EQ(Plain(text), caption);
    key(text);
  }
  QStringList bar;
  for (QAction* a : window_->menuBar()->actions()) {
    bar << Plain(a->text());
    key(a->text());
  }
  EXPECT_EQ(bar, (QStringList{"Files", "Youngs Modulus", "Accuracy", "Shape Data Base",
                              "Section Prop. Calc.", "Run Code Check", "Max Stress (SI units)",
                              "Print"}));
  // Alt and the letter presses the button.
  Add({1, "5", "", "1000", "", "", ""});
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(Edit("editP"), Qt::Key_R, Qt::AltModifier);
  // A mnemonic presses the button the way a click looks: drawn down for a moment first.
  for (int i = 0; i < 50 && Text("maxMomentValue").empty(); ++i) QTest::qWait(20);
  EXPECT_EQ(Text("maxMomentValue"), "2500.00");
}

TEST_F(SingleSpanWindowTest, JobDialogsProposeTheExtensionAndTheLastName) {
  TempDir dir;
  prompter_->file_answers = {dir.File("first.ssb")};
  Trigger("actionSave");
  ASSERT_EQ(prompter_->shown.size(), 1u);
  // Both layouts are offered; a job of D loads and no combination set may go to either.
  const std::string filter =
      "Single Span Job(*.ssb)|*.ssb|Single Span JSON Job(*.ssj)|*.ssj|all(*.*)|*.*|";
  EXPECT_EQ(prompter_->shown[0].text, filter + "job.ssb");
  prompter_->Clear();
  prompter_->file_answers = {dir.File("second.ssb")};
  Trigger("actionSave");
  EXPECT_EQ(prompter_->shown[0].text, filter + dir.File("first.ssb"));
}

TEST_F(SingleSpanWindowTest, EndingTheProgramOffersAChangedJobForSaving) {
  // Nothing typed: nothing asked.
  EXPECT_TRUE(window_->ConfirmQuit());
  EXPECT_TRUE(prompter_->shown.empty());

  Add({1, "5", "", "1000", "", "", ""});
  prompter_->save_choices = {SaveChoice::kCancel};
  EXPECT_FALSE(window_->ConfirmQuit());
  ASSERT_EQ(prompter_->shown.size(), 1u);
  EXPECT_EQ(prompter_->shown[0].text, kUnsavedJobQuestion);
  prompter_->save_choices = {SaveChoice::kDiscard};
  EXPECT_TRUE(window_->ConfirmQuit());

  // Save: the file dialog; a cancelled dialog keeps the program open, a written file lets it end.
  prompter_->Clear();
  prompter_->save_choices = {SaveChoice::kSave};
  EXPECT_FALSE(window_->ConfirmQuit());
  TempDir dir;
  prompter_->save_choices = {SaveChoice::kSave};
  prompter_->file_answers = {dir.File("kept.ssb")};
  EXPECT_TRUE(window_->ConfirmQuit());
  EXPECT_TRUE(std::filesystem::exists(dir.File("kept.ssb")));
  prompter_->Clear();
  EXPECT_TRUE(window_->ConfirmQuit());
  EXPECT_TRUE(prompter_->shown.empty());
  // A length typed but not yet taken in counts as a change too.
  Edit("lengthEdit")->setText("12");
  prompter_->save_choices = {SaveChoice::kDiscard};
  EXPECT_TRUE(window_->ConfirmQuit());
  EXPECT_EQ(prompter_->shown.size(), 1u);
}

TEST_F(SingleSpanWindowTest, ThePrintedReportHasThreeQuarterInchMarginsOnTheJobsPaper) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  if (!QPrinterInfo::availablePrinters().isEmpty())
    GTEST_SKIP() << "a printer is installed: the report would go to it";
  for (UnitSystem units : {UnitSystem::kUs, UnitSystem::kSi}) {
    Open(units);
    Add({1, "5", "", "1000", "", "", ""});
    Click("runButton");
    TempDir dir;
    const std::string pdf = dir.File("report.pdf");
    prompter_->yes_no_answers = {true};  // no printer: write a PDF instead
    prompter_->file_answers = {pdf};
    Trigger("actionPrintReportDefault");
    ASSERT_TRUE(std::filesystem::exists(pdf)) << (units == UnitSystem::kUs ? "US" : "SI");
    const auto pages = trellis::testing::PdfPages(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_NEAR(pages[0].width, units == UnitSystem::kUs ? 612 : 595, 1);
    EXPECT_NEAR(pages[0].height, units == UnitSystem::kUs ? 792 : 842, 1);
    double left = 1e9;
    for (const auto& w : trellis::testing::PdfWords(pdf)) left = std::min(left, w.x_min);
    EXPECT_GE(left, 0.75 * 72 - 0.5);
  }
}

// Visible controls of `area` that overlap one another or leave the window, by name.
std::vector<std::string> Overlaps(QWidget& window, QWidget& area) {
  std::vector<std::pair<std::string, QRect>> boxes;
  for (QWidget* w : area.findChildren<QWidget*>()) {
    const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                         qobject_cast<QLabel*>(w) || qobject_cast<QListWidget*>(w) ||
                         qobject_cast<CanvasWidget*>(w);
    if (!control || !w->isVisibleTo(&window) || w->width() == 0) continue;
    boxes.push_back(
        {w->objectName().toStdString(), QRect(w->mapTo(&window, QPoint(0, 0)), w->size())});
  }
  std::vector<std::string> found;
  const QRect inside = window.rect();
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (!inside.contains(boxes[i].second)) found.push_back(boxes[i].first + " leaves the window");
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if (boxes[i].second.intersects(boxes[j].second))
        found.push_back(boxes[i].first + " overlaps " + boxes[j].first);
  }
  return found;
}

TEST_F(CodeCheckTest, NothingOverlapsAtTheMinimumSizeOrAt1366By768WithEveryPanelOpen) {
  TypeSection();
  Add({1, "5", "", "1000", "", "", ""});
  Click("runButton");
  Click("moreButton");
  Trigger("actionRunCodeCheck");
  Click("viewDiagButton");
  Trigger("actionCreateReportHeading");
  const QSize minimum = window_->minimumSizeHint().expandedTo(window_->minimumSize());
  EXPECT_LE(minimum.width(), 1366);
  EXPECT_LE(minimum.height(), 768 - 40);
  // The window cannot be made smaller than what its layout needs.
  EXPECT_EQ(window_->minimumSize().expandedTo(window_->minimumSizeHint()), window_->minimumSize());
  for (QSize size : {QSize(400, 300), minimum, QSize(1366, 768 - 40), QSize(1920, 1080 - 40)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    window_->resize(size);
    QCoreApplication::processEvents();
    window_->layout()->activate();
    for (const char* area : {"inputArea", "resultsArea"})
      EXPECT_EQ(Overlaps(*window_, *Find<QWidget>(area)), std::vector<std::string>{}) << area;
    // The input column never scrolls away: it is outside the panel area.
    EXPECT_FALSE(Find<QScrollArea>("panelsArea")->isAncestorOf(Find<QWidget>("lengthEdit")));
  }
  // Extra room goes to the diagrams, not to the input column.
  window_->resize(1300, 700);
  QCoreApplication::processEvents();
  const int narrow_diagram = Find<QWidget>("shearDiagram")->width();
  const int narrow_input = Find<QWidget>("inputArea")->width();
  window_->resize(1900, 1000);
  QCoreApplication::processEvents();
  EXPECT_GT(Find<QWidget>("shearDiagram")->width(), narrow_diagram);
  EXPECT_EQ(Find<QWidget>("inputArea")->width(), narrow_input);
}

}  // namespace
}  // namespace trellis::single_span
