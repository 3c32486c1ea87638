// The property window's model on its own: RUN, refused input, the out-of-date mark, OK Done's
// hand-over and yield, and the printed page.

#include "section_props/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/report_sheet.h"
#include "common/text_printer.h"
#include "section_props/picture.h"
#include "support/scripted_prompter.h"

namespace trellis::section_props {
namespace {

constexpr int kRectangle = 4;

class SectionDocument : public ::testing::Test {
 protected:
  void Type(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) doc.SetBox(static_cast<int>(i), texts[i]);
  }

  AppState state;
  ScriptedPrompter prompter;
  Document doc{state};
};

const std::vector<std::string> kRectangle4x2 = {
    "d(in) = 4.",    "b(in) =2.",     "A(in^2) = 8.",    "Ix(in^4) = 10.67", "Sx(in^3) = 5.33",
    "Rx(in) = 1.15", "Zx(in^3) = 8.", "Iy(in^4) = 2.67", "Sy(in^3) = 2.67",  "Ry(in) = 0.58",
    "Zy(in^3) = 4.", "Cx(in) = 2.",   "Cy(in) = 1."};

TEST_F(SectionDocument, RunListsARefusalKeepsTheListAndAnEditMarksItOutOfDate) {
  state.member_section.area = 77;
  doc.Open(kRectangle);
  EXPECT_EQ(state.member_section.area, 0);
  EXPECT_TRUE(doc.lines().empty());
  Type({"4", "2"});
  EXPECT_TRUE(doc.lines_current());  // nothing listed yet, so nothing is out of date
  ASSERT_TRUE(doc.Run(prompter).ok());
  EXPECT_EQ(doc.lines(), kRectangle4x2);
  EXPECT_TRUE(doc.lines_current());
  EXPECT_TRUE(prompter.messages.empty());
  EXPECT_EQ(state.member_section.member_type, "PLT");

  doc.SetBox(0, "4");  // the same text again changes nothing
  EXPECT_TRUE(doc.lines_current());
  doc.SetBox(0, "0");
  EXPECT_FALSE(doc.lines_current());
  const Outcome refused = doc.Run(prompter);
  EXPECT_TRUE(refused.failed());
  EXPECT_EQ(refused.message(), "YOU NEED A 'd'OR 'b' DIMENSION");
  EXPECT_EQ(doc.lines(), kRectangle4x2);
  EXPECT_FALSE(doc.lines_current());  // still the lines of 4 x 2, not of what the boxes say
  EXPECT_DOUBLE_EQ(doc.values()(V::kD), 4);
  EXPECT_DOUBLE_EQ(doc.values()(V::kIx), 32.0 / 3);

  doc.SetBox(0, "6");
  ASSERT_TRUE(doc.Run(prompter).ok());
  EXPECT_TRUE(doc.lines_current());
  EXPECT_EQ(doc.lines()[3], "Ix(in^4) = 36.");

  // Opening again, even on the same shape, starts afresh.
  doc.Open(kRectangle);
  EXPECT_TRUE(doc.lines().empty());
  EXPECT_EQ(doc.boxes()[0], "");
  EXPECT_FALSE(doc.has_run());
}

TEST_F(SectionDocument, AStepThatCannotBeComputedIsShownAndTheRestListed) {
  doc.Open(8);  // hollow rectangle with the inside as large as the outside
  Type({"4", "4", "3", "3"});
  ASSERT_TRUE(doc.Run(prompter).ok());
  EXPECT_EQ(prompter.messages, (std::vector<std::string>{"Division by zero", "Division by zero"}));
  EXPECT_EQ(doc.faults().size(), 2u);
  EXPECT_EQ(doc.lines().size(), 13u);
  EXPECT_TRUE(doc.lines_current());
}

TEST_F(SectionDocument, OkDoneHandsOverAndTakesTheYield) {
  struct Case {
    UnitSystem units;
    int option;
    std::string typed;
    bool ok;
    float fy;
  };
  const std::vector<Case> cases = {
      {UnitSystem::kUs, 0, "", true, 36},     {UnitSystem::kUs, 1, "", true, 50},
      {UnitSystem::kUs, 2, "42", true, 42},   {UnitSystem::kUs, 2, "", false, 36},
      {UnitSystem::kUs, 2, "-5", false, 36},  {UnitSystem::kSi, 0, "", true, 248184},
      {UnitSystem::kSi, 1, "", true, 344700}, {UnitSystem::kSi, 2, "300000", true, 300000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.option) + " '" + c.typed + "'");
    state.unit_system = c.units;
    doc.Open(kRectangle);
    Type({"4", "2"});
    ASSERT_TRUE(doc.Run(prompter).ok());
    doc.SelectYield(c.option);
    EXPECT_EQ(doc.YieldBoxEnabled(), c.option == kOtherYield);
    if (c.option == kOtherYield) doc.SetYieldText(c.typed);
    const Outcome o = doc.Done(prompter);
    EXPECT_EQ(o.ok(), c.ok) << o.message();
    EXPECT_EQ(o.message(), c.ok ? "" : kNeedYieldStrength);
    EXPECT_EQ(state.member_section.fy, c.fy);
    // The section is handed over whatever the yield: the yield only decides whether the window
    // may close.
    EXPECT_EQ(state.member_section.area, 8);
    EXPECT_EQ(state.member_section.depth, 4);
    EXPECT_EQ(state.member_section.name, "CUSTOM");
    EXPECT_EQ(state.member_section.member_type, "B");
    EXPECT_EQ(doc.status(), kTransferComplete);
  }

  // Before a RUN there is nothing to hand over; a shape without a hand-over says so.
  state.unit_system = UnitSystem::kUs;
  doc.Open(kRectangle);
  ASSERT_TRUE(doc.Done(prompter).ok());
  EXPECT_EQ(state.member_section.area, 0);
  EXPECT_EQ(doc.status(), "");
  prompter.Clear();
  doc.Open(18);
  doc.SetBox(0, "3");
  doc.SetBox(1, "2");
  ASSERT_TRUE(doc.Run(prompter).ok());
  ASSERT_TRUE(doc.Done(prompter).ok());
  EXPECT_EQ(prompter.messages, std::vector<std::string>{kNoTransfer});
  EXPECT_EQ(state.member_section.area, 0);
}

TEST_F(SectionDocument, PrintsTitlePictureInputsAndTheListedLines) {
  doc.Open(kRectangle);
  Type({"4", "2"});
  ASSERT_TRUE(doc.Run(prompter).ok());
  // An edit after the RUN does not reach the page: its inputs are those of the listed values.
  doc.SetBox(0, "9");

  TextPrinter paper;
  ASSERT_TRUE(doc.Print(paper).ok());
  std::vector<std::string> expected = {"RECTANGLE, Bending about CG",
                                       "",
                                       "Units are in inches",
                                       "Input Values",
                                       "d = 4",
                                       "b = 2",
                                       "",
                                       "OutPut Values"};
  expected.insert(expected.end(), kRectangle4x2.begin(), kRectangle4x2.end());
  EXPECT_EQ(paper.Lines(), expected);
  EXPECT_TRUE(paper.Ended());

  // The picture lies in its box one print zone in, between the title and the inputs.
  const std::vector<TextPrinter::Drawn>& drawn = paper.DrawnItems();
  auto units_line = std::find_if(drawn.begin(), drawn.end(), [](const TextPrinter::Drawn& d) {
    return d.text == "Units are in inches";
  });
  ASSERT_NE(units_line, drawn.end());
  ASSERT_GE(units_line - drawn.begin(), 2);  // after the title and the empty line
  int strokes = 0;
  std::vector<std::string> labels;
  const double top = 480, left = kPrintZoneTwips;
  for (auto it = drawn.begin() + 2; it != units_line; ++it) {
    const TextPrinter::Drawn& d = *it;
    if (d.kind == TextPrinter::Drawn::Kind::kText) {
      labels.push_back(d.text);
    } else {
      ++strokes;
    }
    std::vector<std::pair<double, double>> points = {{d.x1, d.y1}};
    if (d.kind == TextPrinter::Drawn::Kind::kLine) points.push_back({d.x2, d.y2});
    for (auto [x, y] : points) {
      EXPECT_GE(x, left) << d.text;
      EXPECT_LE(x, left + kPictureWidth) << d.text;
      EXPECT_GE(y, top) << d.text;
      EXPECT_LE(y, top + kPictureHeight) << d.text;
    }
  }
  EXPECT_GE(strokes, 8);
  for (const char* label : {"b", "d", "X", "Y"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
  EXPECT_GE(units_line->y1, top + kPictureHeight);

  // The longest listing fits on one Letter page within 0.75 in margins (9.5 in of 10-point lines);
  // a longer one breaks before the output list, carrying the heading.
  doc.Open(10);
  Type({"10", "8", "6", "4", "1", "1"});
  ASSERT_TRUE(doc.Run(prompter).ok());
  TextPrinter letter(9.5 * kTwipsPerInch, 230);
  ASSERT_TRUE(doc.Print(letter).ok());
  EXPECT_EQ(letter.PageCount(), 1);
  TextPrinter short_page(7000, 230);
  ASSERT_TRUE(doc.Print(short_page).ok());
  ASSERT_EQ(short_page.PageCount(), 2);
  EXPECT_EQ(short_page.Lines()[short_page.PageStarts()[0] + 7], "OutPut Values");

  // Before any RUN the page shows the boxes as typed and no values.
  state.unit_system = UnitSystem::kSi;
  doc.Open(15);
  Type({"10", "8"});
  TextPrinter before;
  ASSERT_TRUE(doc.Print(before).ok());
  EXPECT_EQ(before.Lines(), (std::vector<std::string>{
                                "HOLLOW CIRCLE, Bending about CG", "", "Units are in cm",
                                "Input Values", "d(cm) = 10", "d1(cm) = 8", "", "OutPut Values"}));

  TextPrinter jammed;
  jammed.FailAfterLines(3, "Out of paper");
  const Outcome o = doc.Print(jammed);
  EXPECT_TRUE(o.failed());
  EXPECT_EQ(o.message(), "Out of paper");
  EXPECT_EQ(jammed.Lines().size(), 3u);
}

}  // namespace
}  // namespace trellis::section_props
