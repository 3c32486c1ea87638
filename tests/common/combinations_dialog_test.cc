// The combinations table under the offscreen platform: the published sets shown for reading in
// full, a job's own list edited (rows added, removed, renamed, factors typed), text that does not
// read refused with the dialog left open, and Cancel handing nothing back.

#include "common/qt/combinations_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <optional>
#include <string>
#include <vector>

#include "common/qt/widget_helpers.h"
#include "support/scripted_prompter.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace trellis {
namespace {

Combination Make(const std::string& name, std::initializer_list<std::pair<LoadCase, double>> f) {
  Combination c{name, {}};
  for (const auto& [lc, v] : f) c.factors[lc] = v;
  return c;
}

class CombinationsDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!qApp) {
      static int argc = 1;
      static char name[] = "combinations_dialog_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }
  void SetUp() override {
    window_.show();
    dialog_ = new CombinationsDialog(prompter_, &window_);
  }

  void Open(const CombinationChoice& choice) {
    handed_.reset();
    calls_ = 0;
    dialog_->Edit(choice, [this](const CombinationChoice& c) {
      handed_ = c;
      ++calls_;
    });
  }
  QTableWidget* Table() { return dialog_->findChild<QTableWidget*>("combinationsTable"); }
  QPushButton* Button(const char* name) { return dialog_->findChild<QPushButton*>(name); }
  std::string Cell(int row, int col) {
    QTableWidgetItem* item = Table()->item(row, col);
    return item ? S(item->text()) : std::string("<none>");
  }
  void Type(int row, int col, const char* text) { Table()->item(row, col)->setText(text); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int r = 0; r < Table()->rowCount(); ++r)
      names.push_back(Cell(r, CombinationsDialog::kNameColumn));
    return names;
  }

  QMainWindow window_;
  ScriptedPrompter prompter_;
  CombinationsDialog* dialog_ = nullptr;
  std::optional<CombinationChoice> handed_;
  int calls_ = 0;
};

TEST_F(CombinationsDialogTest, ThePublishedSetsAreShownInFullForReadingOnly) {
  struct Case {
    CombinationSet set;
    std::vector<Combination> rows;
  };
  Combination as_entered{std::string(kAsEnteredName), {}};
  for (LoadCase c : kAllLoadCases) as_entered.factors[c] = 1;
  const Case kCases[] = {
      {CombinationSet::kAsceAsd, AsceAsdCombinations()},
      {CombinationSet::kAsceStrength, AsceStrengthCombinations()},
      {CombinationSet::kNone, {as_entered}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(CombinationSetTitle(c.set)));
    // Even a choice carrying a list shows the set's own rows.
    Open(CombinationChoice{c.set, {Make("mine", {{LoadCase::kD, 2}})}});
    ASSERT_TRUE(dialog_->isVisible());
    EXPECT_EQ(dialog_->parentWidget(), &window_);
    EXPECT_EQ(S(dialog_->findChild<QLabel*>("combinationsSetTitle")->text()),
              CombinationSetTitle(c.set));
    ASSERT_EQ(Table()->rowCount(), static_cast<int>(c.rows.size()));
    for (int r = 0; r < Table()->rowCount(); ++r) {
      EXPECT_EQ(Cell(r, 0), c.rows[r].name);
      for (LoadCase lc : kAllLoadCases) {
        const std::string text = Cell(r, CombinationsDialog::FactorColumn(lc));
        if (c.rows[r].factors[lc] == 0)
          EXPECT_EQ(text, "") << c.rows[r].name;
        else
          EXPECT_DOUBLE_EQ(std::stod(text), c.rows[r].factors[lc]) << c.rows[r].name;
        EXPECT_FALSE(Table()->item(r, CombinationsDialog::FactorColumn(lc))->flags() &
                     Qt::ItemIsEditable);
      }
    }
    EXPECT_EQ(Table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(Button("combinationAdd")->isVisible());
    EXPECT_FALSE(Button("combinationRemove")->isVisible());
    Button("combinationsOk")->click();
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(calls_, 0);
  }
  // The strength set as published: 1.2D + 1.6L + 0.5(Lr or S or R) gives three rows, and wind
  // enters in both directions.
  Open(CombinationChoice{CombinationSet::kAsceStrength, {}});
  const std::vector<std::string> names = Names();
  for (const char* n : {"1.4D", "1.2D + 1.6L + 0.5Lr", "1.2D + 1.6L + 0.5S", "1.2D + 1.6L + 0.5R",
                        "0.9D + 1.0W", "0.9D - 1.0W"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  Button("combinationsOk")->click();
}

TEST_F(CombinationsDialogTest, AnOwnListIsEditedAndHandedBackOnOk) {
  Open(CombinationChoice{CombinationSet::kOwn,
                         {Make("D + L", {{LoadCase::kD, 1}, {LoadCase::kL, 1}}),
                          Make("Wind", {{LoadCase::kD, 0.6}, {LoadCase::kW, 0.6}})}});
  EXPECT_NE(Table()->editTriggers(), QAbstractItemView::NoEditTriggers);
  ASSERT_EQ(Names(), (std::vector<std::string>{"D + L", "Wind"}));
  EXPECT_EQ(Cell(1, CombinationsDialog::FactorColumn(LoadCase::kW)), "0.6");

  // Rename the first, change a factor and clear another, add a row, remove the wind row.
  Type(0, 0, "  Service  ");
  Type(0, CombinationsDialog::FactorColumn(LoadCase::kL), "0.75");
  Type(0, CombinationsDialog::FactorColumn(LoadCase::kS), "0.75");
  Button("combinationAdd")->click();
  ASSERT_EQ(Table()->rowCount(), 3);
  EXPECT_EQ(Cell(2, 0), "Combination 3");
  EXPECT_EQ(Cell(2, CombinationsDialog::FactorColumn(LoadCase::kD)), "1");
  Type(2, CombinationsDialog::FactorColumn(LoadCase::kR), "-1.5e0");
  Table()->setCurrentCell(1, 0);
  Button("combinationRemove")->click();
  ASSERT_EQ(Names(), (std::vector<std::string>{"  Service  ", "Combination 3"}));
  Button("combinationsOk")->click();

  EXPECT_FALSE(dialog_->isVisible());
  ASSERT_EQ(calls_, 1);
  EXPECT_TRUE(prompter_.messages.empty()) << prompter_.LastMessage();
  const CombinationChoice want{
      CombinationSet::kOwn,
      {Make("Service", {{LoadCase::kD, 1}, {LoadCase::kL, 0.75}, {LoadCase::kS, 0.75}}),
       Make("Combination 3", {{LoadCase::kD, 1}, {LoadCase::kR, -1.5}})}};
  EXPECT_EQ(*handed_, want);
}

TEST_F(CombinationsDialogTest, RowsThatDoNotReadAreRefusedAndTheDialogKeepsWhatWasTyped) {
  struct Case {
    const char* what;
    int row, col;
    const char* text;
    const char* message_has;
  };
  const int kL = CombinationsDialog::FactorColumn(LoadCase::kL);
  const int kD = CombinationsDialog::FactorColumn(LoadCase::kD);
  const Case kCases[] = {
      {"a factor with a unit", 1, kL, "1.6k",
       "The factor of L in \u201cStrength\u201d is not a number: \u201c1.6k\u201d."},
      {"a word", 0, kD, "one", "The factor of D in \u201cService\u201d is not a number"},
      {"a comma", 0, kD, "1,2", "not a number"},
      {"no name", 1, 0, "  ", "Combination 2 has no name."},
      {"the same name twice", 1, 0, "Service", "\u201cService\u201d is there twice"},
  };
  const CombinationChoice start{CombinationSet::kOwn,
                                {Make("Service", {{LoadCase::kD, 1}, {LoadCase::kL, 1}}),
                                 Make("Strength", {{LoadCase::kD, 1.2}, {LoadCase::kL, 1.6}})}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    prompter_.Clear();
    Open(start);
    Type(c.row, c.col, c.text);
    Button("combinationsOk")->click();
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(calls_, 0);
    ASSERT_EQ(prompter_.messages.size(), 1u);
    EXPECT_NE(prompter_.LastMessage().find(c.message_has), std::string::npos)
        << prompter_.LastMessage();
    EXPECT_EQ(Cell(c.row, c.col), c.text);  // the text stays to be put right
    Button("combinationsCancel")->click();
  }
  // A row with every factor blank or zero, and a list with nothing left in it.
  prompter_.Clear();
  Open(start);
  Type(1, kD, "0");
  Type(1, kL, "");
  Button("combinationsOk")->click();
  EXPECT_EQ(prompter_.LastMessage(), "\u201cStrength\u201d gives no case a factor.");
  Table()->setCurrentCell(1, 0);
  Button("combinationRemove")->click();
  Table()->setCurrentCell(0, 0);
  Button("combinationRemove")->click();
  EXPECT_EQ(Table()->rowCount(), 0);
  Button("combinationRemove")->click();
  EXPECT_EQ(prompter_.LastMessage(), "Choose the combination to remove first.");
  Button("combinationsOk")->click();
  EXPECT_NE(prompter_.LastMessage().find("holds no combination"), std::string::npos);
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(calls_, 0);
  // Put right, the same dialog hands the list over.
  Button("combinationAdd")->click();
  Button("combinationsOk")->click();
  ASSERT_EQ(calls_, 1);
  EXPECT_EQ(handed_->own, (std::vector<Combination>{Make("Combination 1", {{LoadCase::kD, 1}})}));
}

TEST_F(CombinationsDialogTest, CancelAndClosingHandNothingBack) {
  const CombinationChoice start{CombinationSet::kOwn,
                                {Make("D + L", {{LoadCase::kD, 1}, {LoadCase::kL, 1}})}};
  Open(start);
  Type(0, 0, "Changed");
  Button("combinationAdd")->click();
  Button("combinationsCancel")->click();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(calls_, 0);
  Open(start);
  Type(0, CombinationsDialog::FactorColumn(LoadCase::kL), "2");
  dialog_->reject();  // Escape or the window's close box
  EXPECT_EQ(calls_, 0);
  // Opened again, it shows the list it is given, not what was typed before.
  Open(start);
  EXPECT_EQ(Names(), std::vector<std::string>{"D + L"});
  EXPECT_EQ(Cell(0, CombinationsDialog::FactorColumn(LoadCase::kL)), "1");
  Button("combinationsOk")->click();
  ASSERT_EQ(calls_, 1);
  EXPECT_EQ(*handed_, start);
}

}  // namespace
}  // namespace trellis
