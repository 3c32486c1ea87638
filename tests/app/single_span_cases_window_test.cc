// The load cases and combinations of the single-span window, driven offscreen with a scripted
// prompter: the case chooser, the combination set and its table, the envelope diagrams and their
// chooser, the results list, greying on every change and saving such a job.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "code_check/code_check.h"
#include "common/numbers.h"
#include "common/qt/canvas_widget.h"
#include "common/qt/combinations_dialog.h"
#include "common/qt/widget_helpers.h"
#include "single_span/diagrams.h"
#include "single_span/input_file.h"
#include "single_span/single_span_window.h"
#include "support/forwarding_prompter.h"
#include "support/recording_canvas.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace trellis::single_span {
namespace {

using trellis::testing::TempDir;
using Kind = RecordingCanvas::Primitive::Kind;

// The texts a canvas holds, in the order drawn.
std::vector<std::string> TextsOf(const RecordingCanvas& c) {
  std::vector<std::string> texts;
  for (const auto& p : c.Of(RecordingCanvas::Primitive::Kind::kText)) texts.push_back(p.text);
  return texts;
}

constexpr char kSecondAxial[] =
    "DELETE YOUR EXISTING AXIAL LOAD, PRIOR TO ADDING A NEW ONE OR EDIT YOUR EXISTING AXIAL LOAD. "
    "ONLY ONE AXIAL LOAD IS PERMITTED!";

class CasesWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!qApp) {
      static int argc = 1;
      static char name[] = "single_span_cases_window_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }
  void SetUp() override { Open(); }
  void OpenIn(UnitSystem units) {
    state_.unit_system = units;
    Open();
  }
  void TearDown() override {
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void Open() {
    window_.reset();
    prompter_ = std::make_unique<ScriptedPrompter>();
    prompter_->default_yes = false;
    window_ = std::make_unique<SingleSpanWindow>(context_, code_check_);
    window_->show();
  }

  template <class T>
  T* Find(const char* name) {
    T* w = window_->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Type(const char* name, const std::string& text) {
    Find<QLineEdit>(name)->setText(QString::fromStdString(text));
  }
  void Click(const char* name) { Find<QAbstractButton>(name)->click(); }
  void Trigger(const char* action) { Find<QAction>(action)->trigger(); }
  // A choice in a combo box as the user makes it.
  void Choose(const char* name, const std::string& text) {
    auto* box = Find<QComboBox>(name);
    const int i = box->findText(Q(text));
    ASSERT_GE(i, 0) << name << ": no " << text;
    box->setCurrentIndex(i);
    emit box->activated(i);
  }
  std::string Current(const char* name) { return S(Find<QComboBox>(name)->currentText()); }
  std::vector<std::string> Items(const char* name) {
    std::vector<std::string> items;
    auto* box = Find<QComboBox>(name);
    for (int i = 0; i < box->count(); ++i) items.push_back(S(box->itemText(i)));
    return items;
  }
  std::vector<std::string> Lines(const char* name) {
    std::vector<std::string> lines;
    auto* list = Find<QListWidget>(name);
    for (int i = 0; i < list->count(); ++i) lines.push_back(S(list->item(i)->text()));
    return lines;
  }
  void ClickRow(int row) {
    auto* list = Find<QListWidget>("appliedLoadsList");
    list->setCurrentRow(row);
    emit list->itemClicked(list->item(row));
  }
  // Adds a load of `kind` ("loadKind<n>") with the fields given, in the case chosen first.
  void Add(const char* load_case, int kind, const std::string& a, const std::string& b,
           const std::string& p, const std::string& w) {
    Click(("loadKind" + std::to_string(kind)).c_str());
    Choose("loadCaseChooser", load_case);
    Type("editA", a);
    Type("editB", b);
    Type("editP", p);
    Type("editW", w);
    Click("addButton");
  }
  // A 20 ft simple span, E 29000000 psi, I 204 in^4: 400 lb/ft dead over the span and a
  // 5000 lb live point load at midspan.
  void EnterDeadAndLiveJob() {
    Type("lengthEdit", "20");
    emit Find<QLineEdit>("lengthEdit")->editingFinished();
    Type("eEdit", "29000000");
    Type("inertiaEdit", "204");
    Add("D", 2, "0", "20", "", "400");
    Add("L", 1, "10", "", "5000", "");
    ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  }
  bool Stale() { return Find<QLabel>("staleNote")->isVisible(); }
  const SingleSpanJob& Job() { return window_->document().job(); }
  CombinationsDialog* Dialog() { return window_->combinations_dialog(); }
  QTableWidget* Table() { return Dialog()->findChild<QTableWidget*>("combinationsTable"); }
  // What a result picture draws, replayed on a recording canvas.
  RecordingCanvas Drawn(const char* diagram) {
    RecordingCanvas canvas(100, 100);
    canvas.SetPixelSize(600, 200);
    const auto& draw = Find<CanvasWidget>(diagram)->draw();
    EXPECT_TRUE(static_cast<bool>(draw)) << diagram;
    if (draw) draw(canvas);
    return canvas;
  }

  AppState state_;
  std::unique_ptr<ScriptedPrompter> prompter_;
  code_check::CodeCheck code_check_;
  ToolContext context_{state_, [](Prompter& p) { p.ShowHelp("BEAMS.HLP"); },
                       [](std::string_view, SectionReceiver) {},
                       [](std::string_view) { return false; },
                       [this](QWidget*) -> std::unique_ptr<Prompter> {
                         return std::make_unique<ForwardingPrompter>(*prompter_);
                       }};
  std::unique_ptr<SingleSpanWindow> window_;
};

TEST_F(CasesWindowTest, TheCaseChooserGivesTheLoadEnteredItsCaseAndTheListShowsIt) {
  EXPECT_EQ(Items("loadCaseChooser"), (std::vector<std::string>{"D", "L", "Lr", "S", "R", "W"}));
  EXPECT_EQ(Current("loadCaseChooser"), "D");
  Type("lengthEdit", "20");
  emit Find<QLineEdit>("lengthEdit")->editingFinished();
  // A new load takes the case chosen, and the choice stays for the next load.
  Click("loadKind1");
  Choose("loadCaseChooser", "L");
  Type("editA", "5");
  Type("editP", "1000");
  Click("addButton");
  Click("loadKind2");
  EXPECT_EQ(Current("loadCaseChooser"), "L");
  Type("editA", "0");
  Type("editB", "20");
  Type("editW", "100");
  Click("addButton");
  Add("W", 5, "8", "", "", "");  // a point moment without M is refused
  EXPECT_FALSE(prompter_->messages.empty());
  prompter_->Clear();
  Type("editM", "2500");
  Click("addButton");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  EXPECT_EQ(Lines("appliedLoadsList"),
            (std::vector<std::string>{"( 1)Point Load [L]", "( 2)Unif. Level [L]",
                                      "( 3)Point Moment [W]"}));

  // A click shows the load's case; an Edit of its values keeps it, a case chosen before the Edit
  // becomes the load's.
  ClickRow(0);
  EXPECT_EQ(Current("loadCaseChooser"), "L");
  Type("editP", "1500");
  Click("editButton");
  EXPECT_EQ(Job().loads[0].load_case, LoadCase::kL);
  EXPECT_EQ(Job().loads[0].p, 1500);
  ClickRow(1);
  Choose("loadCaseChooser", "S");
  Click("editButton");
  EXPECT_EQ(Job().loads[1].load_case, LoadCase::kS);
  EXPECT_EQ(Job().loads[1].w, 100);
  // Deleting a load leaves the others their cases.
  ClickRow(0);
  Click("deleteButton");
  EXPECT_EQ(Lines("appliedLoadsList"),
            (std::vector<std::string>{"( 1)Unif. Level [S]", "( 2)Point Moment [W]"}));

  // One axial load per case.
  Add("D", 8, "", "", "-2500", "");
  Add("L", 8, "", "", "-1000", "");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  Add("L", 8, "", "", "-500", "");
  EXPECT_EQ(prompter_->messages, std::vector<std::string>{kSecondAxial});
  EXPECT_EQ(Job().loads.size(), 4u);
  EXPECT_EQ(Job().loads[3].load_case, LoadCase::kL);

  // A support displacement counts in every combination: no case to choose, none shown.
  Click("leftFixed");
  Click("loadKind6");
  EXPECT_FALSE(Find<QComboBox>("loadCaseChooser")->isEnabled());
  Type("editDisp", "0.25");
  Click("addButton");
  EXPECT_EQ(Lines("appliedLoadsList").back(), "( 5)Left Sup. Disp.");
  EXPECT_EQ(Job().loads.back().load_case, LoadCase::kD);
}

TEST_F(CasesWindowTest, AJobOfTheOldLayoutLoadsAsAllDeadWithNoCombinations) {
  prompter_->file_answers = {std::string(TRELLIS_TEST_DATA_DIR) + "/single_span/two_loads_us.ssb"};
  Trigger("actionLoad");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  const std::vector<std::string> lines = Lines("appliedLoadsList");
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_EQ(line.substr(line.size() - 4), " [D]") << line;
  EXPECT_EQ(Current("combinationSetChooser"), "None (loads as entered)");
  EXPECT_EQ(S(Find<QLineEdit>("liveLimitEdit")->text()), "360");
  EXPECT_EQ(S(Find<QLineEdit>("totalLimitEdit")->text()), "240");
  // Its run draws the loads as entered, with nothing to choose.
  Click("runButton");
  EXPECT_FALSE(Find<QComboBox>("diagramChooser")->isVisibleTo(window_.get()));
  EXPECT_TRUE(Drawn("momentDiagram").Of(Kind::kLine, kEnvelopeMaxColor).empty());
}

TEST_F(CasesWindowTest, TheCombinationTableReadsThePublishedSetsAndEditsTheJobsOwnList) {
  EnterDeadAndLiveJob();
  EXPECT_EQ(Items("combinationSetChooser"),
            (std::vector<std::string>{"None (loads as entered)",
                                      "ASCE 7-16 allowable stress design (2.4.1)",
                                      "ASCE 7-16 strength design (2.3.1)", "Own list"}));
  // The published set, read-only and in full.
  Choose("combinationSetChooser", "ASCE 7-16 strength design (2.3.1)");
  EXPECT_EQ(Job().combinations.set, CombinationSet::kAsceStrength);
  Click("combinationsButton");
  ASSERT_TRUE(Dialog()->isVisible());
  EXPECT_EQ(Dialog()->parentWidget(), window_.get());
  EXPECT_FALSE(Dialog()->editable());
  EXPECT_EQ(Table()->rowCount(), static_cast<int>(AsceStrengthCombinations().size()));
  EXPECT_EQ(Table()->editTriggers(), QAbstractItemView::NoEditTriggers);
  Dialog()->findChild<QPushButton*>("combinationsOk")->click();
  EXPECT_FALSE(Dialog()->isVisible());

  // An own list starts as the set chosen before, reduced to the job's cases, and opens to be
  // edited.
  Choose("combinationSetChooser", "Own list");
  ASSERT_TRUE(Dialog()->isVisible());
  EXPECT_TRUE(Dialog()->editable());
  const std::vector<Combination> seeded =
      CombinationsFor(CombinationChoice{CombinationSet::kAsceStrength, {}},
                      [] {
                        CasesPresent p;
                        p.Add(LoadCase::kD);
                        p.Add(LoadCase::kL);
                        return p;
                      }())
          .combinations;
  EXPECT_EQ(Job().combinations, (CombinationChoice{CombinationSet::kOwn, seeded}));
  ASSERT_EQ(Table()->rowCount(), static_cast<int>(seeded.size()));
  // A factor that is not a number is refused and changes nothing; Cancel keeps the list.
  Table()->item(0, CombinationsDialog::FactorColumn(LoadCase::kL))->setText("1.6x");
  Dialog()->findChild<QPushButton*>("combinationsOk")->click();
  EXPECT_TRUE(Dialog()->isVisible());
  EXPECT_NE(prompter_->LastMessage().find("is not a number"), std::string::npos)
      << prompter_->LastMessage();
  Dialog()->findChild<QPushButton*>("combinationsCancel")->click();
  EXPECT_EQ(Job().combinations.own, seeded);

  // Renamed and refactored, the list is the job's.
  Click("combinationsButton");
  Table()->item(0, 0)->setText("Service");
  Table()->item(0, CombinationsDialog::FactorColumn(LoadCase::kD))->setText("1");
  Table()->item(0, CombinationsDialog::FactorColumn(LoadCase::kL))->setText("1");
  Dialog()->findChild<QPushButton*>("combinationsOk")->click();
  ASSERT_FALSE(Dialog()->isVisible());
  EXPECT_EQ(Job().combinations.own[0].name, "Service");
  EXPECT_EQ(Job().combinations.own[0].factors[LoadCase::kL], 1);
  // Another set and back: the list typed is still there.
  const CombinationChoice own = Job().combinations;
  Choose("combinationSetChooser", "ASCE 7-16 allowable stress design (2.4.1)");
  EXPECT_EQ(Job().combinations, (CombinationChoice{CombinationSet::kAsceAsd, {}}));
  Choose("combinationSetChooser", "Own list");
  EXPECT_EQ(Job().combinations, own);
  Dialog()->reject();
}

TEST_F(CasesWindowTest, ARunWithASetDrawsTheEnvelopeAndTheChooserShowsAnyCaseOrCombination) {
  EnterDeadAndLiveJob();
  Choose("combinationSetChooser", "ASCE 7-16 allowable stress design (2.4.1)");
  Click("runButton");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  Click("viewDiagButton");
  const CombinedRun* run = window_->document().combined();
  ASSERT_NE(run, nullptr);
  std::vector<std::string> want{"Envelope", "Case D", "Case L"};
  for (const CombinationResult& c : run->combinations) want.push_back(c.combination.name);
  EXPECT_EQ(Items("diagramChooser"), want);
  EXPECT_EQ(Current("diagramChooser"), "Envelope");
  EXPECT_NE(std::find(want.begin(), want.end(), "D + L"), want.end());

  // The envelope: two curves with the fill between them, the largest moment named by its
  // combination. D + L at midspan: wL^2/8 + PL/4 = 20000 + 25000 ft-lb.
  RecordingCanvas moment = Drawn("momentDiagram");
  EXPECT_FALSE(moment.Of(Kind::kLine, kEnvelopeMaxColor).empty());
  EXPECT_FALSE(moment.Of(Kind::kLine, kEnvelopeMinColor).empty());
  EXPECT_TRUE(moment.Of(Kind::kLine, kBlack).empty());
  ASSERT_EQ(moment.Of(Kind::kPolygon).size(), 1u);
  const std::vector<std::string> labels = TextsOf(moment);
  const auto label = std::find(labels.begin(), labels.end(), "45000.00 at x = 10.000 ft");
  ASSERT_NE(label, labels.end()) << (labels.empty() ? "" : labels[0]);
  ASSERT_NE(label + 1, labels.end());
  EXPECT_EQ(label[1], "(D + L)");
  // The band runs from the smallest to the largest moment at every station: the polygon's
  // highest point is the largest moment (drawn upward from mid height).
  double top = 1e300;
  const auto band = moment.Of(Kind::kPolygon);
  for (const auto& [x, y] : band[0].points) top = std::min(top, y);
  EXPECT_NEAR(moment.ScaleHeight() / 2 - top, 45000, 1e-6 * 45000);
  // The cursor reads the largest and the smallest at its station: D alone at the ends.
  EXPECT_EQ(S(Find<QLabel>("cursorMoment")->text()), "0.00 / 0.00");
  EXPECT_EQ(S(Find<QLabel>("cursorRotation")->text()), "");

  // The results list names the governing combinations and the deflection limits.
  const std::vector<std::string> results = Lines("combinedResultsList");
  EXPECT_EQ(results[0], "ASCE 7-16 allowable stress design (2.4.1)");
  EXPECT_NE(std::find(results.begin(), results.end(),
                      "Largest Moment = 45000.00 ft-lbs at x = 10.000 ft (D + L)"),
            results.end());
  // Live load alone: PL^3/48EI = 5000 (240 in)^3 / (48 x 29e6 x 204) = 0.2434 in of L/360 =
  // 0.6667 in.
  const double live = 5000.0 * 240 * 240 * 240 / (48.0 * 29e6 * 204);
  auto line_starting = [&](const std::string& start) {
    for (const std::string& l : results)
      if (l.rfind(start, 0) == 0) return l;
    return std::string();
  };
  const std::string live_line = line_starting("Live load L/360 = 0.6667 in: ");
  ASSERT_FALSE(live_line.empty());
  EXPECT_NE(live_line.find(FormatNumber(live, "0.0000") + " in (L), ratio " +
                           FormatNumber(live / (240.0 / 360), "0.000") + ", passes"),
            std::string::npos)
      << live_line;
  EXPECT_FALSE(line_starting("Total load L/240 = 1.0000 in: ").empty());

  // One combination instead: its own curve, no envelope.
  Choose("diagramChooser", "D");
  moment = Drawn("momentDiagram");
  EXPECT_TRUE(moment.Of(Kind::kLine, kEnvelopeMaxColor).empty());
  EXPECT_FALSE(moment.Of(Kind::kLine, kBlack).empty());
  const std::vector<std::string> d_labels = TextsOf(moment);
  EXPECT_NE(std::find(d_labels.begin(), d_labels.end(), "20000.00 at x = 10.000 ft"),
            d_labels.end());
  EXPECT_EQ(S(Find<QLabel>("momentDiagramMaxValue")->text()), "20000.00");
  // A case alone: the live load's moment PL/4.
  Choose("diagramChooser", "Case L");
  EXPECT_EQ(S(Find<QLabel>("momentDiagramMaxValue")->text()), "25000.00");
  const std::vector<std::string> l_labels = TextsOf(Drawn("momentDiagram"));
  EXPECT_NE(std::find(l_labels.begin(), l_labels.end(), "25000.00 at x = 10.000 ft"),
            l_labels.end());
  // A new run keeps the choice.
  Click("runButton");
  EXPECT_EQ(Current("diagramChooser"), "Case L");
  Choose("diagramChooser", "Envelope");
  EXPECT_FALSE(Drawn("momentDiagram").Of(Kind::kLine, kEnvelopeMaxColor).empty());

  // A job loaded leaves nothing of this run on screen.
  prompter_->file_answers = {std::string(TRELLIS_TEST_DATA_DIR) + "/single_span/two_loads_us.ssb"};
  Trigger("actionLoad");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  EXPECT_FALSE(Find<QComboBox>("diagramChooser")->isVisibleTo(window_.get()));
  EXPECT_EQ(Find<QComboBox>("diagramChooser")->count(), 0);
  EXPECT_FALSE(Find<QListWidget>("combinedResultsList")->isVisibleTo(window_.get()));
  EXPECT_EQ(Find<QListWidget>("combinedResultsList")->count(), 0);
  EXPECT_FALSE(static_cast<bool>(Find<CanvasWidget>("momentDiagram")->draw()));
  EXPECT_EQ(Current("combinationSetChooser"), "None (loads as entered)");
}

TEST_F(CasesWindowTest, WithoutASetTheChooserShowsTheLoadsAsEnteredOrOneCase) {
  EnterDeadAndLiveJob();
  Click("runButton");
  Click("viewDiagButton");
  EXPECT_EQ(Items("diagramChooser"), (std::vector<std::string>{"As entered", "Case D", "Case L"}));
  // The loads as entered, drawn as one curve: wL^2/8 + PL/4.
  RecordingCanvas moment = Drawn("momentDiagram");
  EXPECT_TRUE(moment.Of(Kind::kLine, kEnvelopeMaxColor).empty());
  EXPECT_EQ(S(Find<QLabel>("momentDiagramMaxValue")->text()), "45000.00");
  Choose("diagramChooser", "Case D");
  EXPECT_EQ(S(Find<QLabel>("momentDiagramMaxValue")->text()), "20000.00");
  EXPECT_EQ(S(Find<QLabel>("cursorMoment")->text()), "0.00");
  Choose("diagramChooser", "As entered");
  EXPECT_EQ(S(Find<QLabel>("momentDiagramMaxValue")->text()), "45000.00");
}

TEST_F(CasesWindowTest, ACaseTheSetTheOwnListOrALimitChangedGreysTheResults) {
  EnterDeadAndLiveJob();
  Choose("combinationSetChooser", "ASCE 7-16 allowable stress design (2.4.1)");
  Click("runButton");
  ASSERT_FALSE(Stale());
  auto* combined = Find<QListWidget>("combinedResultsList");
  struct Change {
    const char* what;
    std::function<void()> change, undo;
  };
  const std::vector<Change> changes = {
      {"a load's case",
       [&] {
         ClickRow(1);
         Choose("loadCaseChooser", "S");
         Click("editButton");
       },
       [&] {
         ClickRow(1);
         Choose("loadCaseChooser", "L");
         Click("editButton");
       }},
      {"the set", [&] { Choose("combinationSetChooser", "ASCE 7-16 strength design (2.3.1)"); },
       [&] { Choose("combinationSetChooser", "ASCE 7-16 allowable stress design (2.4.1)"); }},
      {"the live limit", [&] { Type("liveLimitEdit", "480"); },
       [&] { Type("liveLimitEdit", "360"); }},
      {"the total limit", [&] { Type("totalLimitEdit", "180"); },
       [&] { Type("totalLimitEdit", "240.0"); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_TRUE(Stale());
    EXPECT_FALSE(combined->isEnabled());
    EXPECT_TRUE(combined->property(kStaleProperty).toBool());
    // Put back as it was, the run on screen is the job's again.
    c.undo();
    EXPECT_FALSE(Stale());
    EXPECT_TRUE(combined->isEnabled());
  }
  EXPECT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  // The job's own list edited in its table.
  Choose("combinationSetChooser", "Own list");
  Dialog()->findChild<QPushButton*>("combinationsOk")->click();
  Click("runButton");
  ASSERT_FALSE(Stale());
  Click("combinationsButton");
  Table()->item(0, CombinationsDialog::FactorColumn(LoadCase::kL))->setText("0.5");
  Dialog()->findChild<QPushButton*>("combinationsOk")->click();
  EXPECT_TRUE(Stale());

  // A limit that does not read: RUN refuses it with the reason and the run stays as it was.
  Click("runButton");
  ASSERT_FALSE(Stale());
  const std::vector<std::string> before = Lines("combinedResultsList");
  Type("liveLimitEdit", "0");
  EXPECT_TRUE(Stale());
  prompter_->Clear();
  Click("runButton");
  EXPECT_EQ(prompter_->messages,
            std::vector<std::string>{"The live-load deflection limit is L/n with n a positive "
                                     "number, not \u201c0\u201d."});
  EXPECT_EQ(Job().deflection_limits.live, 360);
  EXPECT_EQ(Lines("combinedResultsList"), before);
  EXPECT_TRUE(Stale());
  EXPECT_EQ(S(Find<QLineEdit>("liveLimitEdit")->text()), "0");  // kept to be put right
}

TEST_F(CasesWindowTest, AJobWithCasesIsSavedOnlyAsJsonAndLoadsBackTheSame) {
  TempDir dir;
  EnterDeadAndLiveJob();
  Choose("combinationSetChooser", "Own list");
  Table()->item(0, 0)->setText("Service");
  Dialog()->findChild<QPushButton*>("combinationsOk")->click();
  Type("totalLimitEdit", "180");
  // The old layout cannot hold the case of the live load: the JSON name is proposed, and the
  // old name is refused with nothing written.
  prompter_->Clear();
  prompter_->file_answers = {dir.File("beam.ssb")};
  Trigger("actionSave");
  ASSERT_FALSE(prompter_->shown.empty());
  EXPECT_EQ(prompter_->shown[0].kind, "save");
  EXPECT_EQ(prompter_->shown[0].text.rfind("Single Span JSON Job(*.ssj)|*.ssj|", 0), 0u)
      << prompter_->shown[0].text;
  const std::string proposed =
      prompter_->shown[0].text.substr(prompter_->shown[0].text.rfind('|') + 1);
  EXPECT_EQ(proposed.substr(proposed.size() - 4), ".ssj") << proposed;
  EXPECT_FALSE(std::filesystem::exists(dir.File("beam.ssb")));
  ASSERT_EQ(prompter_->messages.size(), 1u);
  EXPECT_FALSE(prompter_->messages[0].empty());

  prompter_->Clear();
  prompter_->file_answers = {dir.File("beam.ssj")};
  Trigger("actionSave");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  const SingleSpanJob saved = Job();

  Open();
  prompter_->file_answers = {dir.File("beam.ssj")};
  Trigger("actionLoad");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  EXPECT_EQ(Job().loads, saved.loads);
  EXPECT_EQ(Job().combinations, saved.combinations);
  EXPECT_EQ(Job().combinations.own[0].name, "Service");
  EXPECT_EQ(Job().deflection_limits, (DeflectionLimits{360, 180}));
  EXPECT_EQ(Current("combinationSetChooser"), "Own list");
  EXPECT_EQ(S(Find<QLineEdit>("totalLimitEdit")->text()), "180");
  EXPECT_EQ(Lines("appliedLoadsList"),
            (std::vector<std::string>{"( 1)Unif. Level [D]", "( 2)Point Load [L]"}));
}

// AISC Design Examples v15.0, F.1-2B: a W18X50 (Fy 50 ksi) on a 35 ft simple span, 450 lb/ft dead
// and 750 lb/ft live, braced at its third points. The centre segment governs by lateral-torsional
// buckling with Cb = 1.01: Mn/Omega = 202.7 kip-ft, phi Mn = 304.7 kip-ft.
std::string WriteF12BJob(const TempDir& dir, const char* combinations) {
  const std::string path = dir.File("f12b.ssj");
  std::ofstream(path) << R"({"trellis": "single-span", "version": 1, "units": "US", "length": 35,
    "E": 29000000, "I": 800, "left": "pinned", "right": "pinned", "unbraced_length": )"
                      << 35.0 / 3 << R"(,
    "section": {"name": "W18X50", "Fy": 50},
    "loads": [{"kind": "uniform", "w": 450, "a": 0, "b": 35, "case": "D"},
              {"kind": "uniform", "w": 750, "a": 0, "b": 35, "case": "L"}],
    "combinations": ")"
                      << combinations << R"("})";
  return path;
}

TEST_F(CasesWindowTest, TheCheckChooserRunsTheAisc360CheckAndShowsItsSegmentsAndRatios) {
  TempDir dir;
  prompter_->file_answers = {WriteF12BJob(dir, "ASCE7-16 ASD")};
  Trigger("actionLoad");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  Click("runButton");
  Click("moreButton");
  EXPECT_EQ(Items("steelCheckChooser"),
            (std::vector<std::string>{"AISC ASD 9th ed.", "AISC 360-16 ASD", "AISC 360-16 LRFD"}));
  EXPECT_EQ(Current("steelCheckChooser"), "AISC ASD 9th ed.");
  Choose("steelCheckChooser", "AISC 360-16 ASD");
  EXPECT_EQ(Job().steel_check, SteelCheck::kAisc360Asd);
  prompter_->Clear();
  Trigger("actionRunCodeCheck");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  EXPECT_EQ(S(Find<QGroupBox>("codeCheckResultsPanel")->title()), "AISC 360-16 ASD Check Results");
  const std::vector<std::string> lines = Lines("codeCheckResultsList");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "AISC 360-16 ASD: W18X50, Fy = 50 ksi, major axis");
  // The calculation's long lines wrap at the list's width: nothing is hidden to the right.
  QApplication::processEvents();
  EXPECT_EQ(Find<QListWidget>("codeCheckResultsList")->horizontalScrollBar()->maximum(), 0);
  const Aisc360SpanCheck& check = *window_->document().aisc360_check();
  const Aisc360Segment& centre = check.governing_segment();
  EXPECT_NEAR(centre.moment_available, 202.7 * centre.cb / 1.01, 0.005 * 202.7);
  EXPECT_EQ(check.governing_combination().name, "D + L");
  auto has = [&](const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("Segment 2, x = "));
  EXPECT_TRUE(has("Cb = 1.01, lateral-torsional buckling"));
  EXPECT_TRUE(has("Mn/Omega"));
  EXPECT_TRUE(has("GOVERNING: D + L, segment 2, ratio " + FormatNumber(check.ratio, "0.000")));
  EXPECT_TRUE(has("F2-2"));

  // The report file writes the check out as a calculation after the summary.
  prompter_->file_answers = {dir.File("report.txt")};
  Trigger("actionReportToFile");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  std::ifstream in(dir.File("report.txt"));
  const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t calculation = report.find("CALCULATION, AISC 360-16 ASD (kips, in, ksi)");
  ASSERT_NE(calculation, std::string::npos) << report;
  EXPECT_NE(report.find("Governing load combination: D + L", calculation), std::string::npos);
  EXPECT_NE(report.find("F2-2", calculation), std::string::npos);
  EXPECT_NE(report.find("GOVERNING: D + L, segment 2"), std::string::npos);

  // Another check greys the list; the LRFD check refuses the allowable-stress set.
  auto* list = Find<QListWidget>("codeCheckResultsList");
  EXPECT_TRUE(list->isEnabled());
  Choose("steelCheckChooser", "AISC 360-16 LRFD");
  EXPECT_FALSE(list->isEnabled());
  EXPECT_FALSE(Stale());  // the run itself still stands
  prompter_->Clear();
  Trigger("actionRunCodeCheck");
  ASSERT_EQ(prompter_->messages.size(), 1u);
  EXPECT_NE(prompter_->messages[0].find("takes strength design combinations"), std::string::npos)
      << prompter_->messages[0];
  EXPECT_EQ(Lines("codeCheckResultsList"), lines);
  // With the strength set: phi Mn.
  Choose("combinationSetChooser", "ASCE 7-16 strength design (2.3.1)");
  Click("runButton");
  prompter_->Clear();
  Trigger("actionRunCodeCheck");
  ASSERT_TRUE(prompter_->messages.empty()) << prompter_->LastMessage();
  EXPECT_EQ(S(Find<QGroupBox>("codeCheckResultsPanel")->title()), "AISC 360-16 LRFD Check Results");
  const Aisc360Segment& lrfd = window_->document().aisc360_check()->governing_segment();
  EXPECT_NEAR(lrfd.moment_available, 304.7 * lrfd.cb / 1.01, 0.005 * 304.7);
  EXPECT_TRUE(list->isEnabled());
  EXPECT_EQ(Lines("codeCheckResultsList")[0], "AISC 360-16 LRFD: W18X50, Fy = 50 ksi, major axis");
  // Back to the 9th edition, which refuses the strength set of the run on screen: the last
  // complete check stays on screen, greyed, under that check's title.
  const std::vector<std::string> lrfd_lines = Lines("codeCheckResultsList");
  Choose("steelCheckChooser", "AISC ASD 9th ed.");
  prompter_->Clear();
  Trigger("actionRunCodeCheck");
  ASSERT_EQ(prompter_->messages.size(), 1u);
  EXPECT_EQ(
      prompter_->messages[0].rfind("The AISC ASD 9th ed. check is an allowable-stress check", 0),
      0u)
      << prompter_->messages[0];
  EXPECT_EQ(S(Find<QGroupBox>("codeCheckResultsPanel")->title()), "AISC 360-16 LRFD Check Results");
  EXPECT_EQ(Lines("codeCheckResultsList"), lrfd_lines);
  EXPECT_FALSE(list->isEnabled());
}

TEST_F(CasesWindowTest, AnSiJobOffersRunCodeCheckForTheAisc360ChecksOnly) {
  OpenIn(UnitSystem::kSi);
  auto* action = Find<QAction>("actionRunCodeCheck");
  EXPECT_FALSE(action->isEnabled());
  Click("moreButton");
  Choose("steelCheckChooser", "AISC 360-16 LRFD");
  EXPECT_TRUE(action->isEnabled());
  Choose("steelCheckChooser", "AISC ASD 9th ed.");
  EXPECT_FALSE(action->isEnabled());
  state_.unit_system = UnitSystem::kUs;
}

TEST_F(CasesWindowTest, TheNewControlsHaveMnemonicsOfTheirOwn) {
  // Every mnemonic of the window itself (its dialogs have their own): buttons, the labels of
  // boxes and choosers, the menu bar.
  std::map<QChar, std::string> keys;
  auto key = [&](const QString& text) {
    const qsizetype at = text.indexOf('&');
    if (at < 0 || at + 1 >= text.size()) return;
    const QChar k = text[at + 1].toLower();
    EXPECT_TRUE(keys.emplace(k, S(text)).second)
        << S(text) << " and " << keys[k] << " share Alt+" << S(QString(k));
  };
  for (QAbstractButton* b : window_->findChildren<QAbstractButton*>())
    if (b->window() == window_.get()) key(b->text());
  for (QLabel* l : window_->findChildren<QLabel*>())
    if (l->window() == window_.get() && l->buddy()) key(l->text());
  for (QAction* a : window_->menuBar()->actions()) key(a->text());
  for (const char* name : {"labelCase", "diagramChooserLabel", "steelCheckLabel", "liveLimitLabel"})
    EXPECT_NE(Find<QLabel>(name)->text().indexOf('&'), -1) << name;
  EXPECT_NE(Find<QPushButton>("combinationsButton")->text().indexOf('&'), -1);
  EXPECT_EQ(Find<QLabel>("labelCase")->buddy(), Find<QComboBox>("loadCaseChooser"));
  EXPECT_EQ(Find<QLabel>("steelCheckLabel")->buddy(), Find<QComboBox>("steelCheckChooser"));
}

// The envelope picture and texts on their own, from an envelope made by hand.
SpanEnvelope HandEnvelope() {
  SpanEnvelope e;
  e.x = {0, 1, 2, 3, 4};
  e.moment_max = {0, 3, 5, 3, 0};
  e.moment_min = {0, -1, -2, -1, 0};
  e.shear_max = {4, 2, 1, -1, -2};
  e.shear_min = {2, 1, -1, -2, -4};
  e.deflection_max = {0, 0.2, 0.3, 0.2, 0};
  e.deflection_min = {0, -0.1, -0.1, -0.1, 0};
  e.extremes.moment = {{5, 2}, {-2, 2}};
  e.moment_extreme_max_by = "1.2D + 1.6L";
  e.moment_extreme_min_by = "0.9D - 1.0W";
  return e;
}

TEST(EnvelopePicture, TheBandRunsBetweenTheCurvesAndTheExtremesNameTheirCombination) {
  const SpanEnvelope env = HandEnvelope();
  RecordingCanvas canvas(100, 100);
  const DiagramScale scale =
      DrawEnvelopeDiagram(canvas, env, DiagramKind::kMoment, {}, 4, UnitSystem::kUs);
  // Width n, height 2 x 5 plus a fifth; the zero line at mid height, moments drawn upward.
  EXPECT_EQ(scale, (DiagramScale{4, 12}));
  const std::vector<std::pair<double, double>> band = {{0, 6}, {1, 3}, {2, 1}, {3, 3}, {4, 6},
                                                       {4, 6}, {3, 7}, {2, 8}, {1, 7}, {0, 6}};
  const auto polygons = canvas.Of(Kind::kPolygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].points, band);
  EXPECT_EQ(polygons[0].color, kDiagramFill);
  // Each curve through its own values, in its own colour.
  for (const auto& [color, values] : {std::pair{kEnvelopeMaxColor, env.moment_max},
                                      std::pair{kEnvelopeMinColor, env.moment_min}}) {
    const auto lines = canvas.Of(Kind::kLine, color);
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_DOUBLE_EQ(lines[k].y1, 6 - values[k]);
      EXPECT_DOUBLE_EQ(lines[k].y2, 6 - values[k + 1]);
    }
  }
  EXPECT_EQ(canvas.Of(Kind::kLine, kBlue).size(), 1u);  // the zero line
  EXPECT_EQ(TextsOf(canvas), (std::vector<std::string>{"5.00 at x = 2.000 ft", "(1.2D + 1.6L)",
                                                       "-2.00 at x = 2.000 ft", "(0.9D - 1.0W)"}));
  // The name stands right under its value.
  const auto texts = canvas.Of(Kind::kText);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_DOUBLE_EQ(texts[1].x1, texts[0].x1);
  EXPECT_GT(texts[1].y1, texts[0].y1);
  // Deflection is drawn downward.
  RecordingCanvas deflection(100, 100);
  DrawEnvelopeDiagram(deflection, env, DiagramKind::kDeflection, {}, 4, UnitSystem::kSi);
  const auto down = deflection.Of(Kind::kLine, kEnvelopeMaxColor);
  ASSERT_FALSE(down.empty());
  EXPECT_GT(down[1].y1, deflection.ScaleHeight() / 2);
  // An envelope of nothing but zeros keeps the scale it had.
  SpanEnvelope zero = env;
  zero.moment_max.assign(5, 0.0);
  zero.moment_min.assign(5, 0.0);
  EXPECT_EQ(NextEnvelopeScale(zero, DiagramKind::kMoment, {4, 7}), (DiagramScale{4, 7}));
}

TEST(EnvelopePicture, TheCursorReadsBothCurvesAndTheResultLinesNameWhatGoverns) {
  const SpanEnvelope env = HandEnvelope();
  CursorTexts t = FormatEnvelopeCursor(env, 8, 2);
  EXPECT_EQ(t.x, "4.000");
  EXPECT_EQ(t.moment, "5.00 / -2.00");
  EXPECT_EQ(t.shear, "1.00 / -1.00");
  EXPECT_EQ(t.deflection, "0.3000 / -0.1000");
  EXPECT_EQ(t.rotation, "");
  EXPECT_EQ(FormatEnvelopeCursor(env, 8, 99).x, "8.000");  // clamped to the last station

  CombinedRun run;
  run.set = CombinationSet::kAsceStrength;
  run.envelope = env;
  run.combinations.resize(2);
  run.notes = {"a note of the run"};
  run.envelope.r1_max = 10;
  run.envelope.r1_max_by = "1.4D";
  run.envelope.r1_min = -3;
  run.envelope.r1_min_by = "0.9D - 1.0W";
  run.live = DeflectionCheck{360, 0.5, 0, 0, "", 0};
  run.total = DeflectionCheck{240, 0.75, 0.9, 2, "D + L", 1.2};
  const std::vector<std::string> lines = CombinedResultLines(run, UnitSystem::kUs);
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_EQ(lines[0], "ASCE 7-16 strength design (2.3.1)");
  EXPECT_TRUE(has("2 combinations of the job's cases"));
  EXPECT_TRUE(has("a note of the run"));
  EXPECT_TRUE(has("Largest Moment = 5.00 ft-lbs at x = 2.000 ft (1.2D + 1.6L)"));
  EXPECT_TRUE(has("Smallest Moment = -2.00 ft-lbs at x = 2.000 ft (0.9D - 1.0W)"));
  EXPECT_TRUE(has("R1 largest = 10.00 lbs (1.4D), smallest = -3.00 lbs (0.9D - 1.0W)"));
  EXPECT_TRUE(has("Live load L/360 = 0.5000 in: no load of these cases"));
  EXPECT_TRUE(has("Total load L/240 = 0.7500 in: 0.9000 in (D + L), ratio 1.200, FAILS"));
  // In SI, and without a set the loads as entered govern unnamed.
  run.set = CombinationSet::kNone;
  const std::vector<std::string> si = CombinedResultLines(run, UnitSystem::kSi);
  EXPECT_NE(std::find(si.begin(), si.end(), "Largest Moment = 5.00 N-m at x = 2.000 m"), si.end());
  EXPECT_EQ(std::count_if(si.begin(), si.end(),
                          [](const std::string& l) { return l.find("combinations of") != l.npos; }),
            0);
}

}  // namespace
}  // namespace trellis::single_span
