// A section handed from the section tools to the beam tools, through the program's registry.

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include "app/program_fixture.h"
#include "section_props/catalogue_window.h"
#include "section_props/property_window.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace trellis {
namespace {

using HandOverTest = ProgramTest;

void ChooseShape(ToolWindow* browser, const char* family, const char* designation) {
  ProgramTest::Click(browser, family);
  auto* list = ProgramTest::Find<QListWidget>(browser, "shapeList1");
  auto items = list->findItems(designation, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << designation;
  list->scrollToItem(items[0]);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
}

std::string Text(QWidget* w, const char* name) {
  if (auto* e = w->findChild<QLineEdit*>(name)) return e->text().toStdString();
  if (auto* l = w->findChild<QLabel*>(name)) return l->text().toStdString();
  ADD_FAILURE() << "no " << name;
  return {};
}

TEST_F(HandOverTest, TheBrowsersOkFillsTheSingleSpanJobThatAskedAndNothingElse) {
  ToolWindow* single = Open(tool_id::kSingleSpan);
  Trigger(single, "actionShapeDataBase");
  ToolWindow* browser = main_->LoadedTool(tool_id::kShapeBrowser);
  ASSERT_TRUE(browser && browser->isVisible());
  ChooseShape(browser, "family_W", "W12X40");
  // Choosing is not handing over.
  EXPECT_NE(Text(single, "sectionNameLabel"), "W12X40");
  Click(browser, "okButton");
  EXPECT_FALSE(browser->isVisible());
  EXPECT_EQ(Text(single, "sectionNameLabel"), "W12X40");
  EXPECT_EQ(std::stod(Text(single, "inertiaEdit")), 307);  // Ix of W12X40, in^4

  // Opened again from the main menu, its OK reaches nobody.
  Find<QAbstractButton>(main_.get(), "ShapeDataBaseButton")->click();
  ChooseShape(browser, "family_W", "W14X22");
  Click(browser, "okButton");
  EXPECT_EQ(Text(single, "sectionNameLabel"), "W12X40");
}

void ChooseCheck(ToolWindow* single, const char* check) {
  auto* chooser = ProgramTest::Find<QComboBox>(single, "steelCheckChooser");
  const int i = chooser->findText(check);
  ASSERT_GE(i, 0) << check;
  chooser->setCurrentIndex(i);
  emit chooser->activated(i);
}

// The browser opened by a single-span job proposes the family's grade only when that job is
// checked to AISC 360-16; for a 9th-edition job the yield is the browser's own, as it always was.
TEST_F(HandOverTest, TheBrowserOpenedByAnAisc360SingleSpanJobFillsTheFamilysGrade) {
  ToolWindow* single = Open(tool_id::kSingleSpan);
  ASSERT_EQ(Find<QComboBox>(single, "steelCheckChooser")->currentText(), "AISC ASD 9th ed.");
  Trigger(single, "actionShapeDataBase");
  ToolWindow* browser = main_->LoadedTool(tool_id::kShapeBrowser);
  ASSERT_TRUE(browser && browser->isVisible());
  ChooseShape(browser, "family_W", "W12X40");
  Click(browser, "okButton");
  EXPECT_EQ(Text(single, "sectionNameLabel"), "W12X40");
  EXPECT_EQ(std::stod(Text(single, "fyEdit")), 36);

  // Both AISC 360-16 methods ask for the grade: a W shape is 50 ksi.
  for (const char* check : {"AISC 360-16 ASD", "AISC 360-16 LRFD"}) {
    SCOPED_TRACE(check);
    ChooseCheck(single, check);
    Find<QLineEdit>(single, "fyEdit")->setText("36");
    Trigger(single, "actionShapeDataBase");
    ASSERT_TRUE(browser->isVisible());
    const std::string before = Text(single, "sectionNameLabel");
    ChooseShape(browser, "family_W", "W14X22");
    // Proposed, not yet handed over.
    EXPECT_EQ(Text(single, "sectionNameLabel"), before);
    EXPECT_EQ(std::stod(Text(single, "fyEdit")), 36);
    Click(browser, "okButton");
    EXPECT_EQ(Text(single, "sectionNameLabel"), "W14X22");
    EXPECT_EQ(std::stod(Text(single, "fyEdit")), 50);
    EXPECT_EQ(std::stod(Text(single, "inertiaEdit")), 199);  // Ix of W14X22, in^4
  }

  // Back on the 9th edition: the browser's yield as its user sets it goes over, not the grade.
  ChooseCheck(single, "AISC ASD 9th ed.");
  Trigger(single, "actionShapeDataBase");
  Click(browser, "yieldOption1");
  ChooseShape(browser, "family_W", "W12X40");
  Click(browser, "okButton");
  EXPECT_EQ(Text(single, "sectionNameLabel"), "W12X40");
  EXPECT_EQ(std::stod(Text(single, "fyEdit")), 36);
}

TEST_F(HandOverTest, OpeningTheCalculatorAndLeavingItChangesNothingInTheBeam) {
  ToolWindow* single = Open(tool_id::kSingleSpan);
  Trigger(single, "actionShapeDataBase");
  ToolWindow* browser = main_->LoadedTool(tool_id::kShapeBrowser);
  ChooseShape(browser, "family_W", "W12X40");
  Click(browser, "okButton");
  const std::string inertia = Text(single, "inertiaEdit");

  Trigger(single, "actionSectionPropCalc");
  auto* catalogue =
      static_cast<section_props::CatalogueWindow*>(main_->LoadedTool(tool_id::kSectionProps));
  ASSERT_TRUE(catalogue && catalogue->isVisible());
  catalogue->button(4)->click();  // Rectangle
  section_props::PropertyWindow* properties = catalogue->property_window();
  ASSERT_TRUE(properties);
  EXPECT_TRUE(properties->close());
  EXPECT_TRUE(catalogue->close());
  EXPECT_EQ(Text(single, "inertiaEdit"), inertia);
  EXPECT_EQ(Text(single, "sectionNameLabel"), "W12X40");
}

TEST_F(HandOverTest, TheCalculatorsOkDoneFillsTheMultiSpanSpanOnScreen) {
  main_->findChild<QLineEdit*>("SpanCountField")->setText("2");
  main_->findChild<QAbstractButton*>("MultiSpanButton")->click();
  ToolWindow* multi = main_->LoadedTool(tool_id::kMultiSpan);
  ASSERT_TRUE(multi);
  Click(multi, "sectionPropsButton");
  auto* catalogue =
      static_cast<section_props::CatalogueWindow*>(main_->LoadedTool(tool_id::kSectionProps));
  ASSERT_TRUE(catalogue);
  catalogue->button(4)->click();  // Rectangle d x b: I = b d^3 / 12
  section_props::PropertyWindow* properties = catalogue->property_window();
  ASSERT_TRUE(properties);
  for (auto [box, text] : {std::pair{"inputBox1", "10"}, std::pair{"inputBox2", "2"}}) {
    auto* e = Find<QLineEdit>(properties, box);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  Click(properties, "runButton");
  Click(properties, "okDoneButton");
  EXPECT_NEAR(std::stod(Text(multi, "inertia")), 2.0 * 1000 / 12, 0.01);
}

// The multi-span job's check choice goes with its request for a shape: checked to AISC 360-16 the
// browser proposes the family's grade (50 ksi for a W), to the 9th edition the yield is left as
// the browser has it (36 ksi).
TEST_F(HandOverTest, TheMultiSpanJobsCheckDecidesWhetherTheBrowserProposesTheGrade) {
  main_->findChild<QLineEdit*>("SpanCountField")->setText("2");
  main_->findChild<QAbstractButton*>("MultiSpanButton")->click();
  ToolWindow* multi = main_->LoadedTool(tool_id::kMultiSpan);
  ASSERT_TRUE(multi);
  Click(multi, "shapeBrowserButton");
  ToolWindow* browser = main_->LoadedTool(tool_id::kShapeBrowser);
  ASSERT_TRUE(browser && browser->isVisible());
  ChooseShape(browser, "family_W", "W12X40");
  EXPECT_TRUE(Find<QAbstractButton>(browser, "yieldOption1")->isChecked());
  Click(browser, "okButton");
  EXPECT_EQ(std::stod(Text(multi, "yield")), 36);
  EXPECT_EQ(std::stod(Text(multi, "inertia")), 307);

  auto* check = Find<QComboBox>(multi, "steelCheck");
  ASSERT_TRUE(check);
  const int aisc = check->findText("AISC 360-16 LRFD");
  ASSERT_GE(aisc, 0);
  check->setCurrentIndex(aisc);
  emit check->activated(aisc);
  Click(multi, "shapeBrowserButton");
  ASSERT_TRUE(browser->isVisible());
  ChooseShape(browser, "family_W", "W14X22");
  EXPECT_TRUE(Find<QAbstractButton>(browser, "yieldOption2")->isChecked());
  Click(browser, "okButton");
  EXPECT_EQ(std::stod(Text(multi, "yield")), 50);
  EXPECT_EQ(std::stod(Text(multi, "inertia")), 199);  // Ix of W14X22, in^4
  EXPECT_TRUE(prompter_.messages.empty()) << prompter_.LastMessage();
}

}  // namespace
}  // namespace trellis
