// The torsion document: the command flow the window and the batch tool share.

#include "torsion/document.h"

#include <gtest/gtest.h>

#include "common/text_printer.h"
#include "support/scripted_prompter.h"

namespace trellis::torsion {
namespace {

TEST(TorsionDocument, PanelsAndBoxesOfEachSection) {
  struct Case {
    SectionKind kind;
    std::vector<Field> fields;
    bool material_menu;
  };
  const std::vector<Case> cases = {
      {SectionKind::kNone, {}, false},
      {SectionKind::kRoundBar, {Field::kR, Field::kTorque, Field::kG, Field::kLength}, true},
      {SectionKind::kPipe, {Field::kR, Field::kT, Field::kTorque, Field::kG, Field::kLength}, true},
      {SectionKind::kRectBar, {Field::kB, Field::kD, Field::kTorque}, false},
      {SectionKind::kTube,
       {Field::kB, Field::kD, Field::kT1, Field::kT2, Field::kT3, Field::kT4, Field::kTorque},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(FieldsOf(c.kind), c.fields);
    EXPECT_EQ(MaterialMenuEnabled(c.kind), c.material_menu);
    EXPECT_EQ(PanelsFor(c.kind).rotation, c.material_menu);
  }
}

TEST(TorsionDocument, RunWithoutASectionComputesNothing) {
  Document doc(UnitSystem::kUs);
  doc.SetText(Field::kR, "1");
  doc.SetText(Field::kTorque, "1000");
  ScriptedPrompter p;
  EXPECT_TRUE(doc.Run(p).ok());
  EXPECT_TRUE(p.shown.empty());
  EXPECT_EQ(doc.stress_text(), "");
  EXPECT_FALSE(doc.last_run());
}

TEST(TorsionDocument, RunRefusalKeepsTheOutputsAndEditsMarkThemStale) {
  Document doc(UnitSystem::kUs);
  doc.ChooseSection(SectionKind::kRoundBar);
  doc.SetText(Field::kR, "1in");  // read the lenient way: 1
  doc.SetText(Field::kTorque, "1000");
  ScriptedPrompter p;
  EXPECT_TRUE(doc.Run(p).ok());
  EXPECT_EQ(doc.stress_text(), "7.639");
  EXPECT_EQ(doc.rotation_text(), "N/A");
  EXPECT_EQ(p.messages, std::vector<std::string>{kRotationMissing});
  EXPECT_FALSE(doc.results_stale());

  doc.SetText(Field::kR, "");
  EXPECT_TRUE(doc.results_stale());
  p.Clear();
  const Outcome refused = doc.Run(p);
  EXPECT_TRUE(refused.failed());
  EXPECT_EQ(refused.message(), kRoundBarError);
  EXPECT_EQ(p.messages, std::vector<std::string>{kRoundBarError});
  EXPECT_EQ(doc.stress_text(), "7.639");
  EXPECT_TRUE(doc.results_stale());
  EXPECT_EQ(doc.last_run()->entered.r, 1);  // the report stays that of the run shown

  doc.SetText(Field::kR, "2");
  doc.SetText(Field::kLength, "10");
  doc.SetText(Field::kG, "12000");
  p.Clear();
  EXPECT_TRUE(doc.Run(p).ok());
  EXPECT_TRUE(p.messages.empty());
  EXPECT_EQ(doc.stress_text(), "0.955");  // 12 * 2 / (3.14159 * 16 / 2)
  EXPECT_EQ(doc.rotation_text(), "0.274");
  EXPECT_FALSE(doc.results_stale());

  // Another section: its own results only.
  doc.ChooseSection(SectionKind::kRectBar);
  EXPECT_EQ(doc.stress_text(), "");
  EXPECT_FALSE(doc.last_run());
  EXPECT_EQ(doc.text(Field::kTorque), "1000");
}

TEST(TorsionDocument, T1AllAndMaterials) {
  Document doc(UnitSystem::kSi);
  doc.ChooseSection(SectionKind::kTube);
  doc.SetText(Field::kT1, "0.635");
  doc.CopyT1ToAll();
  for (Field f : {Field::kT2, Field::kT3, Field::kT4}) EXPECT_EQ(doc.text(f), "0.635");
  EXPECT_FALSE(doc.material_menu_enabled());
  doc.ChooseMaterial(6);
  EXPECT_EQ(doc.text(Field::kG), "");

  doc.ChooseSection(SectionKind::kPipe);
  EXPECT_TRUE(doc.material_menu_enabled());
  doc.ChooseMaterial(6);  // Aluminum
  EXPECT_EQ(doc.text(Field::kG), "27579200");
  Document us(UnitSystem::kUs);
  us.ChooseSection(SectionKind::kRoundBar);
  us.ChooseMaterial(3);
  EXPECT_EQ(us.text(Field::kG), "9500");
  us.ChooseMaterial(99);
  EXPECT_EQ(us.text(Field::kG), "9500");
}

TEST(TorsionDocument, PrintTheLastRun) {
  Document doc(UnitSystem::kUs);
  doc.ChooseSection(SectionKind::kRectBar);
  ScriptedPrompter p;
  TextPrinter nothing;
  EXPECT_TRUE(doc.Print(nothing, p).failed());
  EXPECT_EQ(p.LastMessage(), kNothingToPrint);
  EXPECT_TRUE(nothing.Lines().empty());

  doc.SetText(Field::kB, "3.5");
  doc.SetText(Field::kD, "1");
  doc.SetText(Field::kTorque, "1000");
  ASSERT_TRUE(doc.Run(p).ok());
  TextPrinter paper;
  EXPECT_TRUE(doc.Print(paper, p).ok());
  EXPECT_TRUE(paper.Ended());
  EXPECT_EQ(paper.Text(), doc.ReportTextOfLastRun());
  EXPECT_NE(paper.Text().find("SHEAR STRESS = 12.490 ksi"), std::string::npos);

  TextPrinter failing;
  failing.FailAfterLines(2, "Printer is out of paper");
  p.Clear();
  const Outcome printed = doc.Print(failing, p);
  EXPECT_TRUE(printed.failed());
  EXPECT_EQ(p.messages, std::vector<std::string>{"Printer is out of paper"});
}

}  // namespace
}  // namespace trellis::torsion
