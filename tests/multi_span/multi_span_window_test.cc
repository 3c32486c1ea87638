// Drives the real "Multi Span Beams" and "Moment Distribution Output" windows offscreen with a
// scripted prompter.

#include "multi_span/multi_span_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/cli_run.h"
#include "common/numbers.h"
#include "common/qt/canvas_widget.h"
#include "multi_span/curve_integrations_dialog.h"
#include "multi_span/input_file.h"
#include "multi_span/multi_span_output_window.h"
#include "multi_span/steel_job.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

// Fontconfig keeps its configuration cache until the process ends; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace trellis::multi_span {
namespace {

namespace fs = std::filesystem;

class MultiSpanWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!qApp) {
      static int argc = 1;
      static char name[] = "multi_span_window_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }

  void SetUp() override { Open(UnitSystem::kUs, 3); }
  void TearDown() override { window_.reset(); }

  void Open(UnitSystem units, int spans) {
    window_.reset();
    state_.unit_system = units;
    state_.span_count = static_cast<std::int16_t>(spans);
    prompter_ = std::make_unique<ScriptedPrompter>();
    window_ = std::make_unique<MultiSpanWindow>(state_, check_, prompter_.get(), nullptr);
    window_->show();
  }

  template <class T>
  T* Find(QWidget* in, const char* name) {
    T* w = in->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  template <class T>
  T* Find(const char* name) {
    return Find<T>(window_.get(), name);
  }
  void Type(const char* name, const std::string& text) {
    if (QLineEdit* e = Find<QLineEdit>(name)) e->setText(QString::fromStdString(text));
  }
  void Click(const char* name) {
    if (QAbstractButton* b = Find<QAbstractButton>(name)) b->click();
  }
  void Trigger(QWidget* in, const char* name) {
    if (QAction* a = in->findChild<QAction*>(name))
      a->trigger();
    else
      ADD_FAILURE() << name;
  }
  std::string Text(QWidget* in, const char* name) {
    if (auto* l = in->findChild<QLabel*>(name)) return l->text().toStdString();
    if (auto* e = in->findChild<QLineEdit*>(name)) return e->text().toStdString();
    ADD_FAILURE() << name;
    return {};
  }
  std::string Text(const char* name) { return Text(window_.get(), name); }
  OutputWindow* Output() {
    OutputWindow* o = window_->output_window();
    EXPECT_NE(o, nullptr);
    return o;
  }
  std::string Cell(const char* grid, int row, int column) {
    QTableWidget* g = Find<QTableWidget>(Output(), grid);
    if (!g || !g->item(row, column)) return "<none>";
    return g->item(row, column)->text().toStdString();
  }
  std::string LastMessage() { return prompter_->LastMessage(); }

  // Span i's boxes: length, uniform load and inertia (the rest as they stand).
  void EnterSpan(const std::string& length, const std::string& load, const std::string& inertia) {
    Type("length", length);
    Type("uniformLoad", load);
    Type("inertia", inertia);
    Click("updateSpan");
  }
  void EnterLoad(const std::string& x, const std::string& p) {
    Type("loadX", x);
    Type("loadP", p);
    Click("updateLoad");
  }

  // The three-span job of the tests: overhang on the left, fixed on the right.
  void EnterThreeSpanJob() {
    Click("leftNone");
    Click("rightFixed");
    EnterSpan("4", "200", "150");
    EnterLoad("0", "900");  // on the free tip
    Click("spanNext");
    EnterSpan("12", "350", "300");
    EnterLoad("3", "1500");
    Click("loadNext");
    EnterLoad("8", "1200");
    Click("spanNext");
    EnterSpan("9", "0", "300");
    EnterLoad("4.5", "2000");
  }

  AppState state_;
  code_check::CodeCheck check_;
  std::unique_ptr<ScriptedPrompter> prompter_;
  std::unique_ptr<MultiSpanWindow> window_;
};

TEST_F(MultiSpanWindowTest, OpensWithTheUnitLabelsAndTheOpeningDefaults) {
  EXPECT_EQ(window_->windowTitle(), "Multi Span Beams");
  EXPECT_EQ(Text("lengthLabel"), "Length(ft)");
  EXPECT_EQ(Text("modulusLabel"), "Youngs Mod.(psi)");
  EXPECT_EQ(Text("spanCount"), "3");
  EXPECT_EQ(Text("spanNumber"), "1");
  EXPECT_EQ(Text("length"), " 10");  // plain number text
  EXPECT_EQ(Text("memberType"), "W");
  EXPECT_FALSE(Find<QPushButton>("loadSame")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("updateLoad")->isEnabled());
  // No section tool window in this window's registry: both buttons disabled.
  EXPECT_FALSE(Find<QPushButton>("sectionPropsButton")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("shapeBrowserButton")->isEnabled());
  Open(UnitSystem::kSi, 2);
  EXPECT_EQ(Text("lengthLabel"), "Length(m)");
  EXPECT_EQ(Text("yieldLabel"), "Yield Stress(kpa)");
}

TEST_F(MultiSpanWindowTest, AThreeSpanJobTypedInRunsAndTheGridsShowTheCoresResults) {
  // Update Span with a missing value.
  Type("inertia", "");
  Click("updateSpan");
  EXPECT_EQ(LastMessage(), "I,E OR L IS MISSING");
  EXPECT_FALSE(Find<QPushButton>("updateLoad")->isEnabled());
  // A length edit disables Update Load until Update Span.
  EnterSpan("4", "200", "150");
  EXPECT_TRUE(Find<QPushButton>("updateLoad")->isEnabled());
  Find<QLineEdit>("length")->textEdited("5");
  EXPECT_FALSE(Find<QPushButton>("updateLoad")->isEnabled());
  Click("updateSpan");

  prompter_->Clear();
  EnterThreeSpanJob();
  EXPECT_TRUE(prompter_->messages.empty()) << LastMessage();
  EXPECT_EQ(Text("pointLoadCount"), "1");
  // Loads in order: a load left of the one before it is refused.
  Click("spanPrevious");
  EXPECT_EQ(Text("spanNumber"), "2");
  EXPECT_EQ(Text("loadX"), " 3");
  Click("loadNext");
  Click("loadNext");
  EnterLoad("2", "700");
  EXPECT_EQ(LastMessage(), "Warning ! You must enter loads in order from left to right.");
  // A third load, then deleted again by a zero magnitude.
  EnterLoad("10", "700");
  EXPECT_EQ(Text("pointLoadCount"), "3");
  EnterLoad("10", "0");
  EXPECT_EQ(Text("pointLoadCount"), "2");
  EXPECT_EQ(window_->document().model().span(2).load_x[2], 8);

  Click("run");
  ASSERT_NE(window_->output_window(), nullptr) << LastMessage();
  EXPECT_TRUE(Output()->isVisible());
  // The grids hold the core's own analysis of the job, "##0.##".
  AnalysisRun core_run = RunAnalysis(window_->document().model());
  ASSERT_TRUE(core_run.outcome.ok()) << core_run.outcome.message();
  const std::optional<Analysis> core = std::move(core_run.analysis);
  const AnalysisResults& r = core->results();
  ASSERT_EQ(Find<QTableWidget>(Output(), "endMomentGrid")->rowCount(), 3);
  ASSERT_EQ(Find<QTableWidget>(Output(), "reactionGrid")->rowCount(), 4);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Cell("endMomentGrid", i - 1, 0), PlainNumber(i));
    EXPECT_EQ(Cell("endMomentGrid", i - 1, 1), FormatNumber(r.end_moment[i][0], "##0.##"));
    EXPECT_EQ(Cell("endMomentGrid", i - 1, 2), FormatNumber(r.end_moment[i][1], "##0.##"));
  }
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(Cell("reactionGrid", k - 1, 1), FormatNumber(r.reactions[k], "##0.##"));
  }
  EXPECT_EQ(r.reactions[1], 0);  // the free end carries nothing
  EXPECT_EQ(Cell("reactionGrid", 0, 1), FormatNumber(0, "##0.##"));
  EXPECT_EQ(Text(Output(), "maxMoment"), FormatNumber(r.max_moment, "#.##"));
  // The first showing formed the deflected shape.
  EXPECT_TRUE(window_->document().shape_computed());
  EXPECT_EQ(Text(Output(), "shapeMax"),
            FormatNumber(window_->document().results().shape.max_value, "0.0000"));
}

TEST_F(MultiSpanWindowTest, TheMomentCursorReadsTheStationUnderTheMouseAndDrawsTheOverlay) {
  EnterThreeSpanJob();
  Click("run");
  auto* picture = Find<CanvasWidget>(Output(), "momentPicture");
  ASSERT_NE(picture, nullptr);
  picture->grab();  // the user scale is known once the picture has been painted
  const double total = 25;
  ASSERT_DOUBLE_EQ(picture->ScaleWidth(), total);
  const QPointF at(picture->width() * 0.37, picture->height() / 2.0);
  QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(picture, &move);
  const double x = at.x() * total / picture->width();
  EXPECT_NEAR(picture->CursorX(), x, 1e-9);
  const AnalysisResults& r = window_->document().results().run();
  const auto k = static_cast<std::size_t>(std::floor(x / total * r.integration_steps));
  EXPECT_EQ(Text(Output(), "momentPictureValue"), FormatNumber(r.moment_stations[k], "#.##"));
  EXPECT_EQ(Text(Output(), "momentPictureLocation"), FormatNumber(x, "#.##"));
  // Beyond the last breakpoint the shear reads 0.
  Output()->MoveCursor(false, total + 3);
  EXPECT_EQ(Text(Output(), "shearPictureValue"), FormatNumber(0, "#.##"));
  EXPECT_NEAR(Find<CanvasWidget>(Output(), "shearPicture")->CursorX(), total + 3, 1e-12);
}

// Two spans of W12x26; `overstressed` puts a load on span 2 that the section cannot carry.
std::string SteelJobFile(std::int16_t compactness, bool overstressed, const std::string& name) {
  Model m = SteelJob(5, compactness);
  if (overstressed) m.span(2).uniform_load = 60000;
  const std::string path = (trellis::testing::TestDir() / name).string();
  EXPECT_TRUE(SaveJobFile(path, m).ok());
  return path;
}

TEST_F(MultiSpanWindowTest, CodeCheckLampAndNoCautionOfAnEarlierCheck) {
  // A slender member: the caution row is listed.
  prompter_->file_answers.push_back(SteelJobFile(3, false, "slender_w.msb"));
  Trigger(window_.get(), "loadJob");
  ASSERT_EQ(Text("spanCount"), "2") << LastMessage();
  Click("run");
  Trigger(Output(), "performCodeCheck");
  auto* list = Find<QListWidget>(Output(), "codeCheckList");
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->findItems("Element is slender, see AISC Code!", Qt::MatchExactly).isEmpty());

  // The next job, compact, with span 2 overstressed: no caution, the lamp red.
  prompter_->file_answers.push_back(SteelJobFile(1, true, "compact_w.msb"));
  Trigger(window_.get(), "loadJob");
  EXPECT_FALSE(Find<QLabel>(Output(), "staleNote")->isHidden());  // the open output is stale
  Click("run");
  EXPECT_TRUE(Find<QLabel>(Output(), "staleNote")->isHidden());
  EXPECT_EQ(list->count(), 0);  // fresh grids and lists after a new run
  Trigger(Output(), "performCodeCheck");
  EXPECT_GT(list->count(), 0);
  EXPECT_TRUE(list->findItems("Element is slender, see AISC Code!", Qt::MatchExactly).isEmpty());
  EXPECT_FALSE(list->findItems("Member fails due to Bending!", Qt::MatchExactly).isEmpty());
  EXPECT_EQ(Find<QLabel>(Output(), "resultLamp")->property("lamp").toInt(),
            static_cast<int>(Lamp::kRed));
}

TEST_F(MultiSpanWindowTest, UnbracedLengthEntriesOutsideTheSpanAreReplaced) {
  EnterThreeSpanJob();
  Click("run");
  QWidget* out = Output();
  Click("run");  // a second run re-opens with the unbraced lengths reset
  EXPECT_EQ(Text(out, "unbracedEdit"), "4.00");
  Find<QPushButton>(out, "unbracedNext")->click();
  EXPECT_EQ(Text(out, "unbracedSpan"), "2");
  Find<QLineEdit>(out, "unbracedEdit")->setText("50");
  Find<QPushButton>(out, "unbracedEnter")->click();
  EXPECT_EQ(LastMessage(),
            "Unbraced length is greater than total length of span. Total length will be used for "
            "unbraced length!");
  EXPECT_EQ(Text(out, "unbracedEdit"), "12.00");
  Find<QLineEdit>(out, "unbracedEdit")->setText("0");
  Find<QPushButton>(out, "unbracedEnter")->click();
  EXPECT_EQ(LastMessage(),
            "Unbraced length is less than or equal to 0. Total length will be used for unbraced "
            "lenhth!");
  Find<QLineEdit>(out, "unbracedEdit")->setText("6.5");
  Find<QPushButton>(out, "unbracedEnter")->click();
  EXPECT_EQ(Text(out, "unbracedEdit"), "6.50");
  EXPECT_EQ(window_->document().model().span(2).unbraced_length, 6.5f);
}

TEST_F(MultiSpanWindowTest, AHandedOverSectionFillsTheBoxesOnActivation) {
  MemberSection& s = state_.member_section;
  s.name = "W14X30";
  s.member_type = "W";
  s.compactness_class = 2;
  s.ix = 291;
  s.iy = 19.6f;
  s.sx = 42;
  s.sy = 5.82f;
  s.depth = 13.84f;
  s.web_thickness = 0.27f;
  s.flange_width = 6.73f;
  s.flange_thickness = 0.385f;
  s.ry = 1.49f;
  s.fy = 50;
  state_.section_handed_over = 1;
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(window_.get(), &activate);
  EXPECT_EQ(Text("shapeName"), "W14X30");
  EXPECT_EQ(Text("inertia"), " 291");
  EXPECT_EQ(Text("sectionModulus"), " 42");
  EXPECT_EQ(Text("yield"), "50");
  EXPECT_TRUE(Find<QRadioButton>("nonCompact")->isChecked());
  EXPECT_EQ(state_.section_handed_over, 0);
  // Boxes only: the span takes them at Update Span.
  EXPECT_EQ(window_->document().model().span(1).inertia, 1);
  Click("updateSpan");
  EXPECT_EQ(window_->document().model().span(1).inertia, 291);
  EXPECT_EQ(window_->document().model().span(1).shape_name, "W14X30");
  // The weak axis swaps in Iy and Sy.
  Click("axisWeak");
  EXPECT_EQ(Text("inertia"), " 19.6");
}

TEST_F(MultiSpanWindowTest, AnOpenSectionToolLocksRunUntilItsWindowGoesAway) {
  QWidget tool;
  window_->SetToolOpeners(
      [&tool] {
        tool.show();
        return &tool;
      },
      nullptr);
  ASSERT_TRUE(Find<QPushButton>("sectionPropsButton")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("shapeBrowserButton")->isEnabled());
  Click("sectionPropsButton");
  EXPECT_FALSE(Find<QPushButton>("run")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("updateSpan")->isEnabled());
  tool.close();  // closed without a hand-over (Cancel, or its close box)
  EXPECT_TRUE(Find<QPushButton>("run")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("updateLoad")->isEnabled());
}

TEST_F(MultiSpanWindowTest, CurveIntegrationsRoundsAndRefusesCountsBelowOne) {
  Trigger(window_.get(), "integrations");
  CurveIntegrationsDialog* dialog = window_->integrations_dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Curve Integrations");
  EXPECT_EQ(Text(dialog, "curveIntegrationsText"), kCurveIntegrationsText);
  EXPECT_EQ(Text(dialog, "integrationSteps"), "8000");
  Find<QLineEdit>(dialog, "integrationSteps")->setText("0");
  Find<QPushButton>(dialog, "integrationsOk")->click();
  EXPECT_FALSE(LastMessage().empty());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(window_->document().model().integration_steps, 8000);
  Find<QLineEdit>(dialog, "integrationSteps")->setText("4000.5");
  Find<QPushButton>(dialog, "integrationsOk")->click();
  EXPECT_EQ(window_->document().model().integration_steps, 4001);
  EXPECT_FALSE(dialog->isVisible());
  // Closing the input window closes the dialog and the output window.
  EnterThreeSpanJob();
  Click("run");
  Trigger(window_.get(), "integrations");
  window_->close();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(Output()->isVisible());
}

TEST_F(MultiSpanWindowTest, AnotherSpanCountKeepsTheCommonSpansAndMarksTheOutputStale) {
  EnterThreeSpanJob();
  Click("run");
  ASSERT_TRUE(Find<QLabel>(Output(), "staleNote")->isHidden());
  state_.span_count = 4;
  window_->TakeSpanCount();
  EXPECT_EQ(Text("spanCount"), "4");
  EXPECT_EQ(Text("spanNumber"), "1");
  EXPECT_EQ(Text("length"), " 4");
  EXPECT_FALSE(Find<QLabel>(Output(), "staleNote")->isHidden());
  EXPECT_EQ(window_->document().model().span(4).length, 10);
}

TEST_F(MultiSpanWindowTest, TheWindowAndTheBatchToolGiveTheSameResults) {
  EnterThreeSpanJob();
  const std::string path = (trellis::testing::TestDir() / "window_job.msb").string();
  prompter_->file_answers.push_back(path);
  Trigger(window_.get(), "saveJob");
  ASSERT_TRUE(fs::exists(path)) << LastMessage();
  Click("run");
  const testing::CliRun cli = testing::RunCli("multi-span '" + path + "' --json");
  ASSERT_EQ(cli.status, 0) << cli.err;
  const nlohmann::json j = nlohmann::json::parse(cli.out);
  const AnalysisResults& r = window_->document().results().run();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Cell("endMomentGrid", i - 1, 1),
              FormatNumber(j["end_moments"][i - 1][0].get<double>(), "##0.##"));
    EXPECT_EQ(Cell("endMomentGrid", i - 1, 2),
              FormatNumber(j["end_moments"][i - 1][1].get<double>(), "##0.##"));
    EXPECT_DOUBLE_EQ(r.end_moment[i][0], j["end_moments"][i - 1][0].get<double>());
  }
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(Cell("reactionGrid", k - 1, 1),
              FormatNumber(j["reactions"][k - 1].get<double>(), "##0.##"));
  }
  EXPECT_EQ(Text(Output(), "maxMoment"), FormatNumber(j["max_moment"].get<double>(), "#.##"));
  fs::remove(path);
}

TEST_F(MultiSpanWindowTest, ACalculatorHandsOverByChangingTheSectionTheBrowserByItsOk) {
  QWidget calculator, browser;
  window_->SetToolOpeners(
      [&calculator] {
        calculator.show();
        return &calculator;
      },
      [&browser] {
        browser.show();
        return &browser;
      });
  QEvent activate(QEvent::WindowActivate);
  // The browser: a pick (the section changes) and Cancel fills nothing.
  Click("shapeBrowserButton");
  state_.member_section.name = "W8X10";
  state_.member_section.ix = 30.8f;
  browser.close();
  QApplication::sendEvent(window_.get(), &activate);
  EXPECT_EQ(Text("shapeName"), "Custom");
  // The calculator's "OK Done" writes the section and closes; that is its hand-over.
  Click("sectionPropsButton");
  state_.member_section.name = "CUSTOM";
  state_.member_section.member_type = "B";
  state_.member_section.ix = 12;
  state_.member_section.shear_area = 3;
  calculator.close();
  QApplication::sendEvent(window_.get(), &activate);
  EXPECT_EQ(Text("shapeName"), "CUSTOM");
  EXPECT_EQ(Text("memberType"), "B");
  EXPECT_EQ(Text("inertia"), " 12");
  EXPECT_EQ(Text("shearArea"), " 3");  // a bar keeps the section's Av
  // Activated again with nothing new: the boxes keep what the user typed.
  Type("inertia", "99");
  QApplication::sendEvent(window_.get(), &activate);
  EXPECT_EQ(Text("inertia"), "99");
}

TEST_F(MultiSpanWindowTest, MenusFillTheModulusChooseTheMemberTypeAndOpenTheHelp) {
  Trigger(window_.get(), "Aluminum");
  EXPECT_EQ(Text("modulus"), FormatNumber(10000000, "0.00E+00"));
  Click("updateSpan");
  EXPECT_EQ(window_->document().model().span(1).e, 10000000);
  // "Select" with a label no option matches selects W.
  Find<QLabel>("memberType")->setText("PLT");
  Click("selectMemberType");
  EXPECT_EQ(Text("memberType"), "W");
  EXPECT_TRUE(Find<QRadioButton>("memberTypeW")->isChecked());
  Click("memberTypeST");  // written at once
  EXPECT_EQ(Text("memberType"), "ST");
  Click("memberTypeOk");
  EXPECT_TRUE(Find<QWidget>("memberTypePanel")->isHidden());
  bool helped = false;
  MultiSpanWindow with_help(state_, check_, prompter_.get(),
                            [&helped](Prompter&) { helped = true; });
  Trigger(&with_help, "help");
  EXPECT_TRUE(helped);
}

TEST_F(MultiSpanWindowTest, SaveLoadAndTheReportHaveTheirKeys) {
  EXPECT_EQ(Find<QAction>("saveJob")->shortcut(), QKeySequence(QKeySequence::Save));
  EXPECT_EQ(Find<QAction>("loadJob")->shortcut(), QKeySequence(QKeySequence::Open));
  EnterThreeSpanJob();
  Click("run");
  OutputWindow* out = Output();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->findChild<QAction*>("printReportDefault")->shortcut(),
            QKeySequence(QKeySequence::Print));
}

TEST_F(MultiSpanWindowTest, SiWindowShowsTheSiStressesAndHidesTheCodeCheck) {
  Open(UnitSystem::kSi, 2);
  EnterSpan("4", "5000", "8000");
  Type("sectionModulus", "500");
  Type("shearArea", "30");
  Click("updateSpan");
  Click("spanNext");
  EnterSpan("6", "2000", "12000");
  Type("sectionModulus", "700");
  Type("shearArea", "40");
  Click("updateSpan");
  Click("run");
  ASSERT_NE(window_->output_window(), nullptr) << LastMessage();
  OutputWindow* out = Output();
  EXPECT_EQ(Text(out, "unitsNote"), "Units are N and N-m");
  EXPECT_FALSE(out->findChild<QAction*>("performCodeCheck")->isVisible());
  EXPECT_TRUE(out->findChild<QAction*>("showSiStresses")->isVisible());
  EXPECT_TRUE(Find<QWidget>(out, "unbracedPanel")->isHidden());
  Trigger(out, "showSiStresses");
  auto* list = Find<QListWidget>(out, "siStressList");
  ASSERT_GT(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "ACTUAL STRESSES");
  EXPECT_FALSE(list->findItems("Span ( 2) ", Qt::MatchExactly).isEmpty());
  // The report lists them under "Stress Output".
  const std::vector<std::string> report = window_->document().ReportLines();
  EXPECT_NE(std::find(report.begin(), report.end(), "ACTUAL STRESSES"), report.end());
}

TEST_F(MultiSpanWindowTest, ReportHeadingAndPrintingWithoutAPrinterWritesPdfs) {
  EnterThreeSpanJob();
  Click("run");
  OutputWindow* out = Output();
  Trigger(out, "createReportHeader");
  Find<QLineEdit>(out, "headingLine1")->setText("Pergola B2");
  for (QPushButton* b : Find<QWidget>(out, "reportHeadingPanel")->findChildren<QPushButton*>()) {
    if (b->text() == "OK") b->click();
  }
  EXPECT_EQ(state_.report_heading[0], "Pergola B2");
  EXPECT_EQ(window_->document().ReportLines()[2], "Pergola B2");
  // The text-file report proposes "beamout.txt".
  const fs::path dir = trellis::testing::TestDir() / "ms_print";
  fs::create_directories(dir);
  prompter_->file_answers = {(dir / "beamout.txt").string()};
  Trigger(out, "reportToFile");
  ASSERT_FALSE(prompter_->shown.empty());
  EXPECT_EQ(prompter_->shown.back().kind, "save");
  EXPECT_EQ(prompter_->shown.back().text, std::string(kReportFilter) + "|beamout.txt");
  EXPECT_TRUE(fs::exists(dir / "beamout.txt")) << LastMessage();
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  for (auto [action, file] : {std::pair{"printReportDefault", "report.pdf"},
                              std::pair{"printDiagramsDefault", "diagrams.pdf"}}) {
    prompter_->Clear();
    prompter_->yes_no_answers = {true};
    prompter_->file_answers = {(dir / file).string()};
    Trigger(out, action);
    EXPECT_TRUE(prompter_->messages.empty()) << LastMessage();
    std::ifstream in(dir / file, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF") << file;
  }
  fs::remove_all(dir);
}

TEST_F(MultiSpanWindowTest, TheRunsNotesAreShownWithItsResults) {
  Open(UnitSystem::kUs, 2);
  Click("leftNone");
  Click("rightNone");
  EnterSpan("5", "100", "100");
  Click("spanNext");
  EnterSpan("4", "100", "100");
  Click("run");
  ASSERT_NE(window_->output_window(), nullptr) << LastMessage();
  const std::vector<std::string>& notes = window_->document().results().messages;
  ASSERT_FALSE(notes.empty());
  auto* shown = Find<QLabel>(Output(), "runNotes");
  EXPECT_FALSE(shown->isHidden());
  EXPECT_NE(shown->text().toStdString().find(notes.front()), std::string::npos);
}

}  // namespace
}  // namespace trellis::multi_span
