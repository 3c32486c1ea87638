// The continuous-beam windows with load cases: each span's list of uniform loads with their cases,
// the case of a point load, the combination set and the patterned cases, and the greying of a run
// they change. Driven offscreen with a scripted prompter behind the window's own prompter.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/text_printer.h"
#include "common/qt/canvas_widget.h"
#include "common/qt/combinations_dialog.h"
#include "common/qt/tool_context.h"
#include "multi_span/diagrams.h"
#include "multi_span/multi_span_output_window.h"
#include "multi_span/multi_span_window.h"
#include "support/forwarding_prompter.h"
#include "support/recording_canvas.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

// Fontconfig keeps its configuration cache until the process ends; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace trellis::multi_span {
namespace {

class MultiSpanCasesWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!qApp) {
      static int argc = 1;
      static char name[] = "multi_span_cases_window_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }

  void SetUp() override { Open(); }
  void TearDown() override { window_.reset(); }

  void Open(UnitSystem units = UnitSystem::kUs) {
    window_.reset();
    state_.unit_system = units;
    state_.span_count = 2;
    window_ = std::make_unique<MultiSpanWindow>(context_, check_);
    window_->show();
  }

  ToolContext MakeContext() {
    ToolContext context{state_, {}, {}, {}, {}};
    context.make_prompter = [this](QWidget*) -> std::unique_ptr<Prompter> {
      return std::make_unique<ForwardingPrompter>(prompter_);
    };
    return context;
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
    if (auto* e = Find<QLineEdit>(name)) e->setText(QString::fromStdString(text));
  }
  void Click(const char* name) {
    if (auto* b = Find<QAbstractButton>(name)) b->click();
  }
  void Trigger(QWidget* in, const char* name) {
    if (auto* a = in->findChild<QAction*>(name)) {
      a->trigger();
    } else {
      ADD_FAILURE() << name;
    }
  }
  // Chooses `text` in a chooser as the user does (the activated signal).
  void Choose(const char* name, const std::string& text) {
    auto* box = Find<QComboBox>(name);
    if (!box) return;
    const int i = box->findText(QString::fromStdString(text));
    ASSERT_GE(i, 0) << name << ": " << text;
    box->setCurrentIndex(i);
    emit box->activated(i);
  }
  std::vector<std::string> UniformRows() {
    std::vector<std::string> rows;
    auto* list = Find<QListWidget>("uniformLoadList");
    for (int i = 0; list && i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
    return rows;
  }
  void SelectUniform(int row) { Find<QListWidget>("uniformLoadList")->setCurrentRow(row); }
  void AddUniform(const std::string& w, const std::string& load_case) {
    Type("uniformW", w);
    Choose("uniformCase", load_case);
    Click("uniformAdd");
  }
  void EnterSpan(const std::string& length, const std::string& load, const std::string& inertia) {
    Type("length", length);
    Type("uniformLoad", load);
    Type("inertia", inertia);
    Click("updateSpan");
  }
  void EnterLoad(const std::string& x, const std::string& p, const std::string& load_case) {
    Type("loadX", x);
    Type("loadP", p);
    Choose("loadCase", load_case);
    Click("updateLoad");
  }
  const Span& SpanOf(int i) { return window_->document().model().span(i); }
  std::string Path(const char* name) { return (trellis::testing::TestDir() / name).string(); }
  bool OutputGreyed() {
    OutputWindow* out = window_->output_window();
    EXPECT_NE(out, nullptr);
    return out && !Find<QWidget>(out, "momentPicture")->isEnabled() &&
           !Find<QLabel>(out, "staleNote")->isHidden();
  }

  AppState state_;
  code_check::CodeCheck check_;
  ScriptedPrompter prompter_;
  ToolContext context_ = MakeContext();
  std::unique_ptr<MultiSpanWindow> window_;
};

using Uniform = Span::CaseUniform;

// Every mnemonic of the input window (buttons, the labels of boxes and choosers, the menu bar) is
// its own: Alt and a letter reaches one control.
TEST_F(MultiSpanCasesWindowTest, EveryMnemonicOfTheInputWindowIsItsOwn) {
  Open();
  std::map<QChar, std::string> keys;
  auto key = [&](const QString& text) {
    const qsizetype at = text.indexOf('&');
    if (at < 0 || at + 1 >= text.size()) return;
    const QChar k = text[at + 1].toLower();
    EXPECT_TRUE(keys.emplace(k, text.toStdString()).second)
        << text.toStdString() << " and " << keys[k] << " share Alt+" << QString(k).toStdString();
  };
  for (QAbstractButton* b : window_->findChildren<QAbstractButton*>())
    if (b->window() == window_.get()) key(b->text());
  for (QLabel* l : window_->findChildren<QLabel*>())
    if (l->window() == window_.get() && l->buddy()) key(l->text());
  for (QAction* a : window_->menuBar()->actions()) key(a->text());
  EXPECT_GE(keys.size(), 10u);
}

TEST_F(MultiSpanCasesWindowTest, AUniformLoadListKeepsItsCasesThroughUpdateSpanSaveAndLoad) {
  EnterSpan("12", "500", "300");
  EXPECT_EQ(UniformRows(), std::vector<std::string>{"500 lb/ft   D"});
  AddUniform("800", "L");
  AddUniform("-150", "W");
  EXPECT_EQ(UniformRows(),
            (std::vector<std::string>{"500 lb/ft   D", "800 lb/ft   L", "-150 lb/ft   W"}));
  // Change: the selected row takes the boxes' magnitude and case.
  SelectUniform(2);
  EXPECT_EQ(Find<QLineEdit>("uniformW")->text().toStdString(), "-150");
  EXPECT_EQ(Find<QComboBox>("uniformCase")->currentText().toStdString(), "W");
  Type("uniformW", "120");
  Choose("uniformCase", "S");
  Click("uniformChange");
  EXPECT_EQ(SpanOf(1).more_uniform, (std::vector<Uniform>{{800, LoadCase::kL}, {120, LoadCase::kS}}));
  EXPECT_TRUE(prompter_.messages.empty()) << prompter_.LastMessage();

  // Update Span stores the boxes and keeps the list, cases and all; the box is the first load.
  Type("inertia", "320");
  Type("uniformLoad", "550");
  Click("updateSpan");
  EXPECT_EQ(SpanOf(1).inertia, 320);
  EXPECT_EQ(SpanOf(1).uniform_load, 550);
  EXPECT_EQ(SpanOf(1).uniform_case, LoadCase::kD);
  EXPECT_EQ(SpanOf(1).more_uniform, (std::vector<Uniform>{{800, LoadCase::kL}, {120, LoadCase::kS}}));
  EXPECT_EQ(UniformRows(),
            (std::vector<std::string>{"550 lb/ft   D", "800 lb/ft   L", "120 lb/ft   S"}));

  // Another span has its own list; coming back shows this one again.
  Click("spanNext");
  EnterSpan("16", "0", "300");
  EXPECT_TRUE(UniformRows().empty());
  AddUniform("400", "Lr");
  EXPECT_EQ(SpanOf(2).uniform_load, 400);
  EXPECT_EQ(SpanOf(2).uniform_case, LoadCase::kLr);
  EXPECT_EQ(Find<QLineEdit>("uniformLoad")->text().toStdString(), " 400");
  Click("spanPrevious");
  EXPECT_EQ(UniformRows().size(), 3u);

  // Saved as JSON (the text layout cannot hold the cases) and read back the same.
  prompter_.file_answers = {Path("cases.msj")};
  Trigger(window_.get(), "saveJob");
  std::ifstream in(Path("cases.msj"));
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json job = nlohmann::json::parse(text.str());
  const nlohmann::json& loads = job["spans"][0]["loads"];
  ASSERT_EQ(loads.size(), 3u) << text.str();
  EXPECT_EQ(loads[1]["w"], 800);
  EXPECT_EQ(loads[1]["case"], "L");
  EXPECT_EQ(loads[2]["case"], "S");
  EXPECT_EQ(job["spans"][1]["loads"][0]["case"], "Lr");
  const Model saved = window_->document().model();
  Open();
  prompter_.file_answers = {Path("cases.msj")};
  Trigger(window_.get(), "loadJob");
  EXPECT_EQ(window_->document().model().span(1), saved.span(1));
  EXPECT_EQ(window_->document().model().span(2), saved.span(2));
  EXPECT_EQ(UniformRows(),
            (std::vector<std::string>{"550 lb/ft   D", "800 lb/ft   L", "120 lb/ft   S"}));

  // Removing the first makes the next one the first, the one the span box shows.
  SelectUniform(0);
  Click("uniformRemove");
  EXPECT_EQ(SpanOf(1).uniform_load, 800);
  EXPECT_EQ(SpanOf(1).uniform_case, LoadCase::kL);
  EXPECT_EQ(Find<QLineEdit>("uniformLoad")->text().toStdString(), " 800");
  EXPECT_EQ(UniformRows(), (std::vector<std::string>{"800 lb/ft   L", "120 lb/ft   S"}));
}

TEST_F(MultiSpanCasesWindowTest, AUniformLoadThatIsNotANumberOrZeroIsRefusedAndChangesNothing) {
  EnterSpan("12", "500", "300");
  AddUniform("800", "L");
  const Model before = window_->document().model();
  struct Case {
    const char* text;
    const char* button;
    std::string message;
  };
  const Case cases[] = {
      {"eight", "uniformAdd", "The uniform load must be a number (lb/ft)."},
      {"5k", "uniformChange", "The uniform load must be a number (lb/ft)."},
      {"0", "uniformAdd", "A uniform load of 0 carries nothing; remove it instead."},
      {"1e60", "uniformChange", "The uniform load is not a usable number."},
  };
  for (const Case& c : cases) {
    prompter_.Clear();
    SelectUniform(1);
    Type("uniformW", c.text);
    Click(c.button);
    EXPECT_EQ(prompter_.messages, std::vector<std::string>{c.message}) << c.text;
    EXPECT_EQ(window_->document().model(), before) << c.text;
    EXPECT_EQ(UniformRows(), (std::vector<std::string>{"500 lb/ft   D", "800 lb/ft   L"}));
  }
}

TEST_F(MultiSpanCasesWindowTest, APointLoadTakesTheChosenCaseAndShowsItWhenVisitedAgain) {
  EnterSpan("12", "500", "300");
  EXPECT_EQ(Find<QComboBox>("loadCase")->currentText().toStdString(), "D");
  EnterLoad("4", "1000", "L");
  Click("loadNext");
  // An empty slot offers D, the case of a new load.
  EXPECT_EQ(Find<QComboBox>("loadCase")->currentText().toStdString(), "D");
  EnterLoad("8", "600", "W");
  // A refused load keeps the case the slot had.
  prompter_.Clear();
  Click("loadPrevious");
  EXPECT_EQ(Find<QComboBox>("loadCase")->currentText().toStdString(), "L");
  EnterLoad("20", "900", "S");
  EXPECT_EQ(prompter_.LastMessage(), "LOCATION OFF OF SPAN");
  EXPECT_EQ(SpanOf(1).load_case[1], LoadCase::kL);
  EXPECT_EQ(SpanOf(1).load_case[2], LoadCase::kW);
  EXPECT_EQ(Find<QComboBox>("loadCase")->currentText().toStdString(), "L");
  // Removing the first load (P = 0) moves the second down with its case.
  EnterLoad("4", "0", "D");
  EXPECT_EQ(SpanOf(1).point_load_count, 1);
  EXPECT_EQ(SpanOf(1).load_p[1], 600);
  EXPECT_EQ(SpanOf(1).load_case[1], LoadCase::kW);
  EXPECT_EQ(Find<QComboBox>("loadCase")->currentText().toStdString(), "W");
}

TEST_F(MultiSpanCasesWindowTest, ChoosingACombinationSetPatternsLiveLoadUnlessTheJobPatternsACase) {
  auto patterned = [this](const char* c) { return Find<QCheckBox>((std::string("patterned") + c).c_str())->isChecked(); };
  EXPECT_EQ(Find<QComboBox>("combinationSet")->currentText().toStdString(),
            "None (loads as entered)");
  for (const char* c : {"D", "L", "Lr", "S", "R", "W"}) EXPECT_FALSE(patterned(c)) << c;

  Choose("combinationSet", "ASCE 7-16 allowable stress design (2.4.1)");
  const Model& m = window_->document().model();
  EXPECT_EQ(m.combinations.set, CombinationSet::kAsceAsd);
  EXPECT_TRUE(patterned("L"));
  EXPECT_TRUE(m.patterned[CaseIndex(LoadCase::kL)]);
  // The user's own choice of patterns stands through another set.
  Click("patternedL");
  Click("patternedS");
  Choose("combinationSet", "ASCE 7-16 strength design (2.3.1)");
  EXPECT_EQ(m.combinations.set, CombinationSet::kAsceStrength);
  EXPECT_FALSE(patterned("L"));
  EXPECT_TRUE(patterned("S"));
  EXPECT_EQ(m.patterned[CaseIndex(LoadCase::kS)], true);
  EXPECT_EQ(m.patterned[CaseIndex(LoadCase::kL)], false);
  // Back to none and nothing patterned: the next set chosen patterns L again.
  Click("patternedS");
  Choose("combinationSet", "None (loads as entered)");
  EXPECT_EQ(m.combinations.set, CombinationSet::kNone);
  Choose("combinationSet", "ASCE 7-16 allowable stress design (2.4.1)");
  EXPECT_TRUE(patterned("L"));

  // A loaded job shows its own set and patterns.
  EnterSpan("12", "500", "300");
  Click("spanNext");
  EnterSpan("12", "500", "300");
  Click("patternedW");
  prompter_.file_answers = {Path("set.msj")};
  Trigger(window_.get(), "saveJob");
  Open();
  EXPECT_FALSE(patterned("W"));
  prompter_.file_answers = {Path("set.msj")};
  Trigger(window_.get(), "loadJob");
  EXPECT_EQ(Find<QComboBox>("combinationSet")->currentText().toStdString(),
            "ASCE 7-16 allowable stress design (2.4.1)");
  EXPECT_TRUE(patterned("L"));
  EXPECT_TRUE(patterned("W"));
  EXPECT_FALSE(patterned("D"));
}

TEST_F(MultiSpanCasesWindowTest, TheCombinationsTableShowsTheSetAndMakesTheJobsOwnList) {
  // A published set is shown for reading.
  Choose("combinationSet", "ASCE 7-16 strength design (2.3.1)");
  Click("combinationsButton");
  CombinationsDialog* dialog = window_->combinations_dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->editable());
  auto* table = Find<QTableWidget>(dialog, "combinationsTable");
  EXPECT_EQ(static_cast<std::size_t>(table->rowCount()), AsceStrengthCombinations().size());
  EXPECT_EQ(table->item(0, CombinationsDialog::kNameColumn)->text().toStdString(), "1.4D");
  Find<QPushButton>(dialog, "combinationsOk")->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(window_->document().combinations().set, CombinationSet::kAsceStrength);

  // Own list: made in the table; Cancel leaves the job's set as it was.
  Choose("combinationSet", "Own list");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->editable());
  Find<QPushButton>(dialog, "combinationsCancel")->click();
  EXPECT_EQ(window_->document().combinations().set, CombinationSet::kAsceStrength);
  EXPECT_EQ(Find<QComboBox>("combinationSet")->currentText().toStdString(),
            "ASCE 7-16 strength design (2.3.1)");

  // OK hands the list to the job.
  Choose("combinationSet", "Own list");
  Find<QPushButton>(dialog, "combinationAdd")->click();
  table->item(0, CombinationsDialog::kNameColumn)->setText("Service");
  table->item(0, CombinationsDialog::FactorColumn(LoadCase::kL))->setText("0.75");
  Find<QPushButton>(dialog, "combinationsOk")->click();
  EXPECT_TRUE(prompter_.messages.empty()) << prompter_.LastMessage();
  const CombinationChoice& own = window_->document().combinations();
  ASSERT_EQ(own.set, CombinationSet::kOwn);
  ASSERT_EQ(own.own.size(), 1u);
  EXPECT_EQ(own.own[0].name, "Service");
  EXPECT_EQ(own.own[0].factors[LoadCase::kD], 1);
  EXPECT_EQ(own.own[0].factors[LoadCase::kL], 0.75);
  EXPECT_EQ(Find<QComboBox>("combinationSet")->currentText().toStdString(), "Own list");
  // The button opens the job's own list for editing again.
  Click("combinationsButton");
  EXPECT_TRUE(dialog->editable());
  ASSERT_EQ(table->rowCount(), 1);
  EXPECT_EQ(table->item(0, CombinationsDialog::kNameColumn)->text().toStdString(), "Service");
  Find<QPushButton>(dialog, "combinationsCancel")->click();
}

TEST_F(MultiSpanCasesWindowTest, EachCaseEditGreysTheRunUntilTheNextRun) {
  EnterSpan("12", "500", "300");
  Click("spanNext");
  EnterSpan("16", "500", "300");
  EnterLoad("4", "1000", "D");
  struct Edit {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Edit> edits = {
      {"a uniform load added", [this] { AddUniform("800", "L"); }},
      {"a uniform load's case", [this] {
         SelectUniform(1);
         Choose("uniformCase", "S");
         Click("uniformChange");
       }},
      {"a uniform load removed", [this] {
         SelectUniform(1);
         Click("uniformRemove");
       }},
      {"a point load's case", [this] {
         Click("loadPrevious");
         EnterLoad("4", "1000", "L");
       }},
      {"the combination set", [this] { Choose("combinationSet", "ASCE 7-16 strength design (2.3.1)"); }},
      {"a patterned case", [this] { Click("patternedW"); }},
      {"the job's own list", [this] {
         Choose("combinationSet", "Own list");
         CombinationsDialog* dialog = window_->combinations_dialog();
         Find<QPushButton>(dialog, "combinationAdd")->click();
         Find<QPushButton>(dialog, "combinationsOk")->click();
       }},
  };
  for (const Edit& e : edits) {
    prompter_.Clear();
    Click("run");
    ASSERT_TRUE(window_->document().results_current()) << e.what << ": " << prompter_.LastMessage();
    EXPECT_FALSE(OutputGreyed()) << e.what;
    e.apply();
    EXPECT_TRUE(OutputGreyed()) << e.what;
  }
}

TEST_F(MultiSpanCasesWindowTest, AnSiJobShowsItsUnitsAndOffersTheAisc360CheckInItsOutput) {
  Open(UnitSystem::kSi);
  for (int i = 1; i <= 2; ++i) {
    EnterSpan("4", "1500", "8000");
    AddUniform("2000", "L");
    Click("spanNext");
  }
  EXPECT_EQ(UniformRows(), (std::vector<std::string>{"1500 N/m   D", "2000 N/m   L"}));
  Click("run");
  OutputWindow* out = window_->output_window();
  ASSERT_NE(out, nullptr) << prompter_.LastMessage();
  const auto visible = [&](const char* action) {
    QAction* a = out->findChild<QAction*>(action);
    EXPECT_NE(a, nullptr) << action;
    return a && a->isVisible();
  };
  // The 9th-edition check of an SI job is its SI stress list; AISC 360-16 checks it in US units.
  EXPECT_FALSE(visible("performCodeCheck"));
  EXPECT_TRUE(visible("showSiStresses"));
  Choose("steelCheck", "AISC 360-16 ASD");
  EXPECT_TRUE(visible("performCodeCheck"));
  Choose("steelCheck", "AISC ASD 9th ed.");
  EXPECT_FALSE(visible("performCodeCheck"));
  Click("run");
  auto* grid = Find<QTableWidget>(out, "deflectionLimitsGrid");
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text().toStdString(), "LIVE (cm)");
}

// Pixels of exactly `colour` in a picture: its fill.
int PixelsOf(QWidget* picture, Color colour) {
  const QImage image = picture->grab().toImage();
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == qRgb(colour.r, colour.g, colour.b)) ++n;
    }
  }
  return n;
}

// Two equal pinned spans of 10 ft, 100 lb/ft dead and 200 lb/ft live on each, under the ASD set
// with L patterned (the set's default).
class EnvelopeWindowTest : public MultiSpanCasesWindowTest {
 protected:
  void SetUp() override {
    MultiSpanCasesWindowTest::SetUp();
    for (int i = 1; i <= 2; ++i) {
      EnterSpan("10", "100", "300");
      AddUniform("200", "L");
      Click("spanNext");
    }
    Choose("combinationSet", "ASCE 7-16 allowable stress design (2.4.1)");
    Click("run");
    ASSERT_TRUE(window_->document().results_current()) << prompter_.LastMessage();
    out_ = window_->output_window();
    ASSERT_NE(out_, nullptr);
  }
  QComboBox* Chooser() { return Find<QComboBox>(out_, "diagramChoice"); }
  void Show(const std::string& label) {
    const int i = Chooser()->findText(QString::fromStdString(label));
    ASSERT_GE(i, 0) << label;
    Chooser()->setCurrentIndex(i);
  }
  std::string Label(const char* name) { return Find<QLabel>(out_, name)->text().toStdString(); }
  OutputWindow* Output() { return out_; }
  OutputWindow* out_ = nullptr;
};

TEST_F(EnvelopeWindowTest, TheEnvelopeIsDrawnAfterRunAndTheChooserShowsOneCaseOrCombination) {
  const Document& doc = window_->document();
  // The chooser: the envelope, then each case, then each combination formed.
  std::vector<std::string> items;
  for (int i = 0; i < Chooser()->count(); ++i) items.push_back(Chooser()->itemText(i).toStdString());
  std::vector<std::string> expected;
  for (const DiagramChoice& c : doc.DiagramChoices()) expected.push_back(c.label);
  EXPECT_EQ(items, expected);
  ASSERT_GE(items.size(), 4u);
  EXPECT_EQ(items[0], "Envelope");
  EXPECT_EQ(Chooser()->currentText().toStdString(), "Envelope");
  EXPECT_FALSE(Find<QLabel>(out_, "enteredLoadsNote")->isHidden());

  auto* moment = Find<CanvasWidget>(out_, "momentPicture");
  auto* shear = Find<CanvasWidget>(out_, "shearPicture");
  // The envelope: the band between its two curves is filled, its height the larger of the
  // envelope's extremes. With L patterned the envelope is wider than D + L on both spans.
  const StationDiagrams env = doc.Diagrams(doc.DiagramChoices()[0]);
  double reach = 0;
  for (std::size_t k = 0; k < env.x.size(); ++k)
    reach = std::max({reach, std::fabs(env.moment_max[k]), std::fabs(env.moment_min[k])});
  EXPECT_GT(PixelsOf(moment, kEnvelopeFill), 100);
  EXPECT_LT(PixelsOf(moment, kDiagramFill), 20);
  EXPECT_NEAR(moment->ScaleHeight(), 2.4 * reach, 1e-9 * reach);
  EXPECT_GT(PixelsOf(shear, kEnvelopeFill), 100);

  // The cursor reads the envelope's largest and smallest at the station under it.
  Output()->MoveCursor(true, 4.0);
  const auto k = static_cast<std::size_t>(std::floor(4.0 / 20.0 * (env.x.size() - 1)));
  EXPECT_EQ(Label("momentPictureValue"), FormatNumber(env.moment_max[k], "#.##") + " / " +
                                            FormatNumber(env.moment_min[k], "#.##"));

  // One combination alone: one curve filled to the axis, at its own height.
  const std::string combination = items.back();
  Show(combination);
  const StationDiagrams one = doc.Diagrams(doc.DiagramChoices().back());
  double own_reach = 0;
  for (double m : one.moment_max) own_reach = std::max(own_reach, std::fabs(m));
  EXPECT_LT(PixelsOf(moment, kEnvelopeFill), 20);  // a few antialiased edge pixels at most
  EXPECT_GT(PixelsOf(moment, kDiagramFill), 100);
  EXPECT_NEAR(moment->ScaleHeight(), 2.4 * own_reach, 1e-9 * own_reach);
  EXPECT_EQ(Label("momentPictureValue"), FormatNumber(one.moment_max[k], "#.##"));
  EXPECT_TRUE(Find<QLabel>(out_, "envelopeGoverning")->isHidden());
  // A case alone.
  Show("Case L");
  const StationDiagrams live = doc.Diagrams(doc.DiagramChoices()[2]);
  ASSERT_EQ(live.title, "Case L");
  EXPECT_EQ(Label("momentPictureValue"), FormatNumber(live.moment_max[k], "#.##"));
  Show("Envelope");
  EXPECT_GT(PixelsOf(moment, kEnvelopeFill), 100);
}

TEST_F(EnvelopeWindowTest, TheEnvelopesExtremesNameTheirCombinationAndPattern) {
  auto* governing = Find<QLabel>(out_, "envelopeGoverning");
  ASSERT_FALSE(governing->isHidden());
  const std::string text = governing->text().toStdString();
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << text;
  // Two equal spans: the largest sagging moment with live load on one span only, the largest
  // hogging at the middle support with live load on both (-wL^2/8 of the whole load, 300 lb/ft).
  // Live load on span 1 alone gives the end reaction 7/16 wL = 875 lb, dead load on both 3/8 wL
  // = 375 lb; so M(x) = 1250 x - 150 x^2, largest 1250^2 / 600 at x = 1250 / 300.
  EXPECT_EQ(lines[0].rfind("Largest moment ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(": D + L, L on span 1"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("Smallest moment -3750.00 ft-lbs at x = 10.00 ft: D + L, L on spans 1, 2", 0),
            0u)
      << lines[1];
  EXPECT_EQ(lines[2].rfind("Largest shear ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3].rfind("Smallest shear ", 0), 0u) << lines[3];
  const double sagging = 1250.0 * 1250.0 / 600.0;
  const std::string value = lines[0].substr(15, lines[0].find(' ', 15) - 15);
  EXPECT_NEAR(std::stod(value), sagging, 0.006) << lines[0];
  EXPECT_NE(lines[0].find("at x = 4.17 ft"), std::string::npos) << lines[0];
}

TEST_F(EnvelopeWindowTest, ALoadsAsEnteredJobKeepsItsDiagramsAndAnEditGreysTheChooser) {
  // Back to the set none with nothing patterned: the run's own diagrams, as always.
  Choose("combinationSet", "None (loads as entered)");
  Click("patternedL");
  EXPECT_FALSE(Find<QComboBox>(out_, "diagramChoice")->isEnabled());  // greyed: stale
  EXPECT_FALSE(Find<QWidget>(out_, "envelopeGoverning")->isEnabled());
  Click("run");
  auto* moment = Find<CanvasWidget>(out_, "momentPicture");
  EXPECT_LT(PixelsOf(moment, kEnvelopeFill), 20);  // a few antialiased edge pixels at most
  EXPECT_GT(PixelsOf(moment, kDiagramFill), 100);
  const AnalysisResults& r = window_->document().results().run();
  Output()->MoveCursor(true, 4.0);
  const auto k = static_cast<std::size_t>(std::floor(4.0 / 20.0 * r.integration_steps));
  EXPECT_EQ(Label("momentPictureValue"), FormatNumber(r.moment_stations[k], "#.##"));
  EXPECT_TRUE(Find<QLabel>(out_, "envelopeGoverning")->isHidden());
  EXPECT_TRUE(Find<QLabel>(out_, "enteredLoadsNote")->isHidden());
}

TEST_F(EnvelopeWindowTest, TheReactionsGridAddsEachSupportsLargestAndSmallestReaction) {
  auto* grid = Find<QTableWidget>(out_, "reactionGrid");
  ASSERT_EQ(grid->columnCount(), 4);
  ASSERT_EQ(grid->rowCount(), 3);
  // wL = 1000 lb dead and 2000 lb live a span. Middle support: largest 1.25 wL of both on both
  // spans; end support: 3/8 of the dead load plus 7/16 of the live load on its own span. The
  // smallest of each is 0.6D (the set's "0.6D + 0.6W" without wind): 0.6 x 3/8 and 0.6 x 1.25 of
  // the dead load, below D + L with the live load on the far span only (3/8 - 1/16 x 2 of it).
  const struct {
    int row;
    const char *max, *max_by, *min, *min_by;
  } expected[] = {{0, "1250.", "D + L, L on span 1", "225.", "0.6D"},
                  {1, "3750.", "D + L, L on spans 1, 2", "750.", "0.6D"},
                  {2, "1250.", "D + L, L on span 2", "225.", "0.6D"}};
  for (const auto& e : expected) {
    EXPECT_EQ(grid->item(e.row, 2)->text().toStdString(), e.max) << e.row;
    EXPECT_EQ(grid->item(e.row, 2)->toolTip().toStdString(), e.max_by) << e.row;
    EXPECT_EQ(grid->item(e.row, 3)->text().toStdString(), e.min) << e.row;
    EXPECT_EQ(grid->item(e.row, 3)->toolTip().toStdString(), e.min_by) << e.row;
  }
  // The loads as entered (every case at factor 1 on every span) stay in their column.
  EXPECT_EQ(grid->item(1, 1)->text().toStdString(), "3750.");
}

TEST_F(EnvelopeWindowTest, ThePrintedDiagramsCarryTheEnvelopeDashedWithItsExtremes) {
  const auto texts = [](const TextPrinter& p) {
    std::vector<std::string> t;
    for (const auto& d : p.DrawnItems()) {
      if (d.kind == TextPrinter::Drawn::Kind::kText) t.push_back(d.text);
    }
    return t;
  };
  const auto dashed = [](const TextPrinter& p) {
    return std::count_if(p.DrawnItems().begin(), p.DrawnItems().end(), [](const auto& d) {
      return d.kind == TextPrinter::Drawn::Kind::kDashedLine;
    });
  };
  TextPrinter sheet;
  ASSERT_TRUE(window_->document().PrintDiagrams(sheet).ok());
  const std::vector<std::string> t = texts(sheet);
  EXPECT_EQ(std::count(t.begin(), t.end(), "Envelope (dashed):"), 2);
  // The sagging and hogging moments of the patterns worked out above.
  EXPECT_NE(std::find(t.begin(), t.end(), "Max.: 2604.17 ft-lbs at x = 4.17 ft"), t.end());
  EXPECT_NE(std::find(t.begin(), t.end(), "Min.: -3750.00 ft-lbs at x = 10.00 ft"), t.end());
  EXPECT_GT(dashed(sheet), 8);

  // A job of the loads as entered prints its sheet as always: no envelope.
  Choose("combinationSet", "None (loads as entered)");
  Click("patternedL");
  Click("run");
  TextPrinter plain;
  ASSERT_TRUE(window_->document().PrintDiagrams(plain).ok());
  const std::vector<std::string> p = texts(plain);
  EXPECT_EQ(std::count(p.begin(), p.end(), "Envelope (dashed):"), 0);
  EXPECT_EQ(dashed(plain), 0);
}

TEST_F(EnvelopeWindowTest, EachSpansDeflectionLimitsAreShownWithTheirRatios) {
  Trigger(out_, "showDeflectionLimits");
  ASSERT_FALSE(Find<QWidget>(out_, "deflectionLimitsPanel")->isHidden());
  auto* grid = Find<QTableWidget>(out_, "deflectionLimitsGrid");
  ASSERT_EQ(grid->rowCount(), 2);
  // Live load on one of two equal spans: the largest deflection in it 0.0092 wL^4 / EI (the
  // published coefficient, to its three figures): w = 200 lb/ft, L = 120 in, E = 29e6 psi,
  // I = 300 in^4; the limit L/360 = 0.3333 in.
  const double live = 0.0092 * (200.0 / 12) * std::pow(120.0, 4) / (29e6 * 300);
  const DeflectionLimitCheck& check = window_->document().combined()->deflection_limits[1].live;
  EXPECT_NEAR(check.deflection, live, 0.01 * live);
  EXPECT_EQ(grid->item(0, 1)->text().toStdString(), FormatNumber(check.deflection, "0.0000"));
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text().toStdString(), "L/360");
  EXPECT_EQ(grid->item(0, 2)->text().toStdString(), "0.3333");
  EXPECT_EQ(grid->item(0, 3)->text().toStdString(),
            FormatNumber(check.deflection / (120.0 / 360), "0.000") + " OK");
  EXPECT_EQ(grid->horizontalHeaderItem(5)->text().toStdString(), "L/240");
  EXPECT_EQ(grid->item(0, 5)->text().toStdString(), "0.5000");
  EXPECT_NE(grid->item(0, 1)->toolTip().toStdString().find("L on span 1"), std::string::npos)
      << grid->item(0, 1)->toolTip().toStdString();

  // New limits: refused text changes nothing and stops the run; accepted ones show after it.
  Type("liveDeflectionLimit", "50000");
  Type("totalDeflectionLimit", "none");
  prompter_.Clear();
  Click("run");
  EXPECT_EQ(prompter_.messages, std::vector<std::string>{
                                    "The total-load deflection limit L/n needs a number n greater "
                                    "than 0."});
  EXPECT_EQ(window_->document().deflection_limits(), DeflectionLimits{});
  EXPECT_TRUE(window_->document().results_current());
  Type("totalDeflectionLimit", "10000");
  Click("run");
  EXPECT_EQ(window_->document().deflection_limits(), (DeflectionLimits{50000, 10000}));
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text().toStdString(), "L/50000");
  EXPECT_EQ(grid->item(0, 2)->text().toStdString(), "0.0024");
  EXPECT_EQ(grid->item(0, 3)->text().toStdString().substr(6), "FAILS");
  // Enter in a box takes the limits at once, and the run greys.
  Type("liveDeflectionLimit", "400");
  emit Find<QLineEdit>("liveDeflectionLimit")->returnPressed();
  EXPECT_EQ(window_->document().deflection_limits().live, 400);
  EXPECT_FALSE(grid->isEnabled());
}

TEST_F(MultiSpanCasesWindowTest, TheSteelCheckChosenForTheJobIsTheOnePerformCodeCheckMakes) {
  EXPECT_EQ(Find<QComboBox>("steelCheck")->currentText().toStdString(), "AISC ASD 9th ed.");
  std::ofstream(Path("w18.msj")) << R"({"trellis": "multi-span", "version": 1, "units": "US",
      "left": "pinned", "right": "pinned", "check": "AISC 360-16 ASD",
      "combinations": "ASCE7-16 ASD", "pattern": ["L"], "spans": [
      {"length": 20, "E": 29000000, "I": 800, "shape": "W18X50", "Fy": 50, "unbraced_length": 20,
       "S": 88.9, "shear_area": 6.39, "ry": 1.65, "rt": 1.94, "depth": 18.0, "flange_width": 7.5,
       "flange_thickness": 0.57, "web_thickness": 0.355,
       "loads": [{"kind": "uniform", "w": 1000, "case": "D"}, {"kind": "uniform", "w": 1500, "case": "L"}]},
      {"length": 20, "E": 29000000, "I": 800, "shape": "W18X50", "Fy": 50, "unbraced_length": 20,
       "S": 88.9, "shear_area": 6.39, "ry": 1.65, "rt": 1.94, "depth": 18.0, "flange_width": 7.5,
       "flange_thickness": 0.57, "web_thickness": 0.355,
       "loads": [{"kind": "uniform", "w": 1000, "case": "D"}, {"kind": "uniform", "w": 1500, "case": "L"}]}]})";
  prompter_.file_answers = {Path("w18.msj")};
  Trigger(window_.get(), "loadJob");
  ASSERT_TRUE(prompter_.messages.empty()) << prompter_.LastMessage();
  EXPECT_EQ(Find<QComboBox>("steelCheck")->currentText().toStdString(), "AISC 360-16 ASD");
  Click("run");
  OutputWindow* out = window_->output_window();
  ASSERT_NE(out, nullptr);
  Trigger(out, "performCodeCheck");
  ASSERT_NE(window_->document().aisc360(), nullptr) << prompter_.LastMessage();
  auto* panel = Find<QGroupBox>(out, "codeCheckPanel");
  EXPECT_FALSE(panel->isHidden());
  EXPECT_EQ(panel->title().toStdString(), "AISC 360-16 ASD Check Results");
  auto* list = Find<QListWidget>(out, "codeCheckList");
  const std::vector<std::string>& lines = window_->document().aisc360()->lines;
  ASSERT_EQ(list->count(), static_cast<int>(lines.size()));
  for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->text().toStdString(), lines[i]);
  // The calculation's long lines wrap at the list's width: nothing is hidden to the right.
  QApplication::processEvents();
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
  // Each span's governing combination and pattern is in the list.
  const std::string& governing = window_->document().aisc360()->spans[1].governing;
  EXPECT_NE(governing.find("D + L"), std::string::npos) << governing;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(governing) != std::string::npos;
  }));

  // Another check greys the list; LRFD on the allowable-stress set is refused with its reason.
  Choose("steelCheck", "AISC 360-16 LRFD");
  EXPECT_EQ(window_->document().steel_check(), SteelCheck::kAisc360Lrfd);
  EXPECT_FALSE(list->isEnabled());
  prompter_.Clear();
  Trigger(out, "performCodeCheck");
  ASSERT_FALSE(prompter_.messages.empty());
  EXPECT_NE(prompter_.LastMessage().find("not the allowable stress design set"), std::string::npos)
      << prompter_.LastMessage();
  // The 9th-edition check again: its own list under its own title.
  Choose("steelCheck", "AISC ASD 9th ed.");
  prompter_.Clear();
  Trigger(out, "performCodeCheck");
  EXPECT_TRUE(prompter_.messages.empty()) << prompter_.LastMessage();
  EXPECT_EQ(window_->document().aisc360(), nullptr);
  EXPECT_EQ(panel->title().toStdString(), "ASD 9th Edition Code Check Results");
  EXPECT_TRUE(list->isEnabled());
  EXPECT_EQ(list->count(), static_cast<int>(window_->document().stress_lines().size()));
}

// The station diagram's drawing: the envelope a band between two curves, one curve filled to
// the axis, the extremes marked where they are.
TEST(StationDiagramTest, TheEnvelopeIsABandAndOneCurveIsFilledToTheAxis) {
  Beam beam;
  beam.spans.resize(3);
  beam.spans[1].length = 4;
  beam.spans[2].length = 6;
  const std::vector<double> x = {0, 2.5, 5, 7.5, 10};
  const std::vector<double> hi = {0, 30, 10, 40, 0};
  const std::vector<double> lo = {0, -5, -60, -10, 0};
  RecordingCanvas c(1, 1);
  c.SetPixelSize(800, 200);
  DrawStationDiagram(c, beam, {&x, &hi, &lo}, Quantity::kMoment, UnitSystem::kUs, kBlue);
  EXPECT_DOUBLE_EQ(c.ScaleWidth(), 10);
  EXPECT_DOUBLE_EQ(c.ScaleHeight(), 2.4 * 60);
  const double mid = 1.2 * 60;
  const auto fill = c.Of(RecordingCanvas::Primitive::Kind::kPolygon, kEnvelopeFill);
  ASSERT_EQ(fill.size(), 1u);
  // Along the upper curve, then back along the lower one.
  const std::vector<std::pair<double, double>> band = {
      {0, mid}, {2.5, mid - 30}, {5, mid - 10}, {7.5, mid - 40}, {10, mid},
      {10, mid}, {7.5, mid + 10}, {5, mid + 60}, {2.5, mid + 5}, {0, mid}};
  EXPECT_EQ(fill[0].points, band);
  // The upper curve in the given colour, the lower in the envelope's own, four segments each;
  // the interior support at 4 ft.
  EXPECT_EQ(c.Of(RecordingCanvas::Primitive::Kind::kLine, kBlue).size(), 4u);
  EXPECT_EQ(c.Of(RecordingCanvas::Primitive::Kind::kLine, kEnvelopeLower).size(), 4u);
  bool support = false;
  for (const auto& l : c.Of(RecordingCanvas::Primitive::Kind::kLine, kBlack))
    support = support || (l.x1 == 4 && l.x2 == 4);
  EXPECT_TRUE(support);
  // The marks: the largest of the upper curve and the smallest of the lower one.
  std::vector<std::string> labels;
  for (const auto& t : c.Of(RecordingCanvas::Primitive::Kind::kText)) labels.push_back(t.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"40.00 ft-lbs at x = 7.50 ft",
                                              "-60.00 ft-lbs at x = 5.00 ft"}));

  // One curve: filled down to the axis, marked at its own extremes.
  RecordingCanvas one(1, 1);
  one.SetPixelSize(800, 200);
  DrawStationDiagram(one, beam, {&x, &lo, nullptr}, Quantity::kShear, UnitSystem::kUs, kRed);
  EXPECT_DOUBLE_EQ(one.ScaleHeight(), 2.4 * 60);
  ASSERT_EQ(one.Of(RecordingCanvas::Primitive::Kind::kPolygon, kDiagramFill).size(), 1u);
  const auto area = one.Of(RecordingCanvas::Primitive::Kind::kPolygon, kDiagramFill)[0].points;
  EXPECT_EQ(area.front(), (std::pair<double, double>{0, mid}));
  EXPECT_EQ(area.back(), (std::pair<double, double>{10, mid}));
  EXPECT_EQ(one.Of(RecordingCanvas::Primitive::Kind::kLine, kRed).size(), 4u);
  labels.clear();
  for (const auto& t : one.Of(RecordingCanvas::Primitive::Kind::kText)) labels.push_back(t.text);
  EXPECT_EQ(labels, std::vector<std::string>{"-60.00 lbs at x = 5.00 ft"});

  // A list that does not match its stations draws nothing.
  RecordingCanvas none(1, 1);
  const std::vector<double> short_list = {1, 2};
  DrawStationDiagram(none, beam, {&x, &short_list, nullptr}, Quantity::kShear, UnitSystem::kUs,
                     kRed);
  EXPECT_TRUE(none.Items().empty());
}

}  // namespace
}  // namespace trellis::multi_span
