// The browser's model: loading a family (with the data-folder prompt), selecting, the yield
// options, the section OK hands over, and printing.

#include "shapes/document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/text_printer.h"
#include "shapes/shape_view.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace trellis::shapes {
namespace {

const std::string kData = std::string(TRELLIS_DATA_DIR) + "/";

class ShapesDocument : public ::testing::Test {
 protected:
  AppState state;
  ScriptedPrompter prompter;
};

TEST_F(ShapesDocument, LoadsTheIShapesIntoFourListsWithBlankFirstEntries) {
  Document doc(state, kData);
  ASSERT_TRUE(doc.LoadFamily(Family::kW, prompter).ok());
  EXPECT_EQ(prompter.busy_calls, 1);  // busy while reading, normal after
  EXPECT_EQ(prompter.busy_depth, 0);
  ASSERT_EQ(doc.list_count(), 4);
  const char* captions[] = {"'W' MEMBERS", "'M' MEMBERS", "'S' MEMBERS", "'HP' MEMBERS"};
  for (int list = 1; list <= 4; ++list) EXPECT_EQ(doc.ListCaption(list), captions[list - 1]);
  std::vector<std::string> w = doc.ListEntries(1);
  ASSERT_EQ(w.size(), 290u);
  EXPECT_EQ(w[0], " ");
  EXPECT_EQ(w[1], "W44X408");
  // Reading again starts from empty lists: the same lists, not twice as long.
  ASSERT_TRUE(doc.LoadFamily(Family::kW, prompter).ok());
  EXPECT_EQ(doc.ListEntries(1), w);
  EXPECT_TRUE(doc.ListEntries(5).empty());
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ShapesDocument, AskedForTheFolderUntilTheFileOpensOrTheUserCancels) {
  // A folder without the trailing separator runs into the file name and fails like any other.
  std::string no_separator = std::string(TRELLIS_DATA_DIR);
  prompter.input_answers = {no_separator, kData};
  Document doc(state, "/no/such/folder/");
  ASSERT_TRUE(doc.LoadFamily(Family::kP, prompter).ok());
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].kind, "input");
  EXPECT_EQ(prompter.shown[0].title, "RESET PATH");
  EXPECT_EQ(prompter.shown[0].text, std::string(kPathPrompt) + "|/no/such/folder/");
  EXPECT_EQ(doc.data_folder(), kData);
  EXPECT_EQ(doc.ListCaption(4), "ROUND HSS");

  // Cancel ends the prompt: the lists stay empty and the user is told why.
  Document lost(state, "/no/such/folder/");
  prompter.Clear();
  Outcome cancelled = lost.LoadFamily(Family::kW, prompter);
  EXPECT_TRUE(cancelled.failed());
  EXPECT_EQ(cancelled.message(),
            "No shapes were loaded: I.CSV was not found in the data folder \"/no/such/folder/\".");
  EXPECT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(lost.list_count(), 0);
  EXPECT_FALSE(lost.loaded());
}

TEST_F(ShapesDocument, ADamagedFileLeavesNothingHalfRead) {
  const std::filesystem::path dir = trellis::testing::TestDir() / "shapes_doc_bad";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "C.CSV") << "1\n\"A\",\"d\",\"tw\",\"bf\",\"tf\",\"xbar\",\"e0\",\"Ix\","
                                  "\"Sx\",\"rx\",\"Iy\",\"Sy\",\"ry\"\n"
                                  "\"C10X15.3\",4.48,10.0,0.240,2.60,0.436,0.634,0.796,67.3,13.5,"
                                  "3.88,2.27,1.15,0.711\n"
                                  "1\n\"MC12X50\",14.7,12.0,0.835,oops\n";
  std::filesystem::copy_file(kData + "I.CSV", dir / "I.CSV",
                             std::filesystem::copy_options::overwrite_existing);
  Document doc(state, dir.string() + "/");
  ASSERT_TRUE(doc.LoadFamily(Family::kW, prompter).ok());
  ASSERT_EQ(doc.list_count(), 4);
  Outcome loaded = doc.LoadFamily(Family::kC, prompter);
  ASSERT_TRUE(loaded.failed());
  EXPECT_NE(loaded.message().find("line 5, field 5: bf of MC12X50 \"oops\" is not a number"),
            std::string::npos)
      << loaded.message();
  EXPECT_EQ(doc.list_count(), 0);
  EXPECT_TRUE(doc.ListEntries(1).empty());
  std::filesystem::remove_all(dir);
}

TEST_F(ShapesDocument, SelectingAWShapeShowsItsLinesRatesItAndMakesItsSection) {
  Document doc(state, kData);
  ASSERT_TRUE(doc.LoadFamily(Family::kW, prompter).ok());
  EXPECT_FALSE(doc.selected_section());
  auto at = doc.Find("W14X99");
  ASSERT_TRUE(at);
  doc.SetYield(YieldOption::k50);
  ASSERT_TRUE(doc.Select(at->first, at->second).ok());
  EXPECT_EQ(doc.designation(), "W14X99");
  EXPECT_EQ(doc.lines().front(), "AREA =  29.1");
  EXPECT_EQ(doc.class_text(), "NON-COMPACT");  // bf / 2tf = 9.36 > 65 / sqrt(50) = 9.19
  auto s = [&doc] { return *doc.selected_section(); };
  EXPECT_EQ(s().member_type, "W");
  EXPECT_EQ(s().name, "W14X99");
  EXPECT_FLOAT_EQ(s().flange_width, 14.6f);
  EXPECT_FLOAT_EQ(s().fy, 50);
  EXPECT_EQ(s().compactness_class, 2);
  EXPECT_EQ(s().shear_area, 0);  // left for "Recalc. shear area"

  doc.SetYield(YieldOption::kTyped, "36abc");  // the box reads its leading number
  ASSERT_TRUE(doc.Select(at->first, at->second).ok());
  EXPECT_EQ(doc.class_text(), "COMPACT");
  EXPECT_FLOAT_EQ(s().fy, 36);
  EXPECT_EQ(s().compactness_class, 1);

  // A yield not above zero: the section is made all the same, the class keeps its text.
  doc.SetYield(YieldOption::kTyped, "0");
  auto w14x22 = doc.Find("W14X22");
  Outcome refused = doc.Select(w14x22->first, w14x22->second);
  EXPECT_EQ(refused.message(), "Your yield stress is <= 0");
  EXPECT_EQ(s().name, "W14X22");
  EXPECT_FLOAT_EQ(s().depth, 13.7f);
  EXPECT_EQ(doc.class_text(), "COMPACT");
  EXPECT_EQ(s().compactness_class, 1);

  // The blank first entry selects nothing.
  EXPECT_TRUE(doc.Select(1, 0).ok());
  EXPECT_EQ(doc.designation(), "W14X22");
  EXPECT_TRUE(doc.Select(1, 291).failed());
  EXPECT_TRUE(doc.Select(5, 1).failed());

  // Another family starts with nothing selected.
  ASSERT_TRUE(doc.LoadFamily(Family::kC, prompter).ok());
  EXPECT_FALSE(doc.selected_section());
}

// The section is complete: every geometric field is the shape's own or 0, whatever was selected
// before, and E, K and Cm are not given, so the receiving tool keeps its user's.
TEST_F(ShapesDocument, TheSectionOfAShapeCarriesNothingOfAnEarlierOne) {
  Document doc(state, kData);
  auto select = [&](Family family, const std::string& designation) {
    EXPECT_TRUE(doc.LoadFamily(family, prompter).ok());
    auto at = doc.Find(designation);
    EXPECT_TRUE(at) << designation;
    if (at) {
      EXPECT_TRUE(doc.Select(at->first, at->second).ok()) << designation;
    }
  };
  select(Family::kP, "Pipe4STD");
  EXPECT_FLOAT_EQ(doc.selected_section()->pipe_outside_diameter, 4.5f);
  select(Family::kW, "W14X22");
  MemberSection w;  // W14X22 as the I.CSV file has it
  w.name = "W14X22";
  w.member_type = "W";
  w.area = 6.49f;
  w.depth = 13.7f;
  w.web_thickness = 0.23f;
  w.flange_width = 5;
  w.flange_thickness = 0.335f;
  w.rt = 1.267f;
  w.ix = 199;
  w.sx = 29;
  w.rx = 5.54f;
  w.iy = 7;
  w.sy = 2.8f;
  w.ry = 1.04f;
  w.zx = 33.2f;
  w.zy = 4.39f;
  w.fy = 36;
  w.compactness_class = 1;
  EXPECT_EQ(*doc.selected_section(), w);  // no OD, ID or wall of the pipe

  select(Family::kP, "Pipe4STD");
  select(Family::kT, "WT22X184");
  const MemberSection wt = *doc.selected_section();
  EXPECT_EQ(wt.member_type, "T");
  EXPECT_FLOAT_EQ(wt.depth, 22.2f);
  EXPECT_FLOAT_EQ(wt.ix, 2380);
  for (float x : {wt.pipe_outside_diameter, wt.pipe_inside_diameter, wt.pipe_wall_thickness, wt.rt,
                  wt.zx, wt.zy, wt.xbar, wt.e0, wt.torsion_j, wt.shear_area})
    EXPECT_EQ(x, 0);
  EXPECT_FALSE(wt.e);
  EXPECT_FALSE(wt.k);
  EXPECT_FALSE(wt.cm);
}

TEST_F(ShapesDocument, InSiTheLinesAndTheSectionAreConvertedAndFyIsInKpa) {
  state.unit_system = UnitSystem::kSi;
  Document doc(state, kData);
  state.unit_system = UnitSystem::kUs;  // a later change does not reach a loaded window
  ASSERT_TRUE(doc.LoadFamily(Family::kW, prompter).ok());
  auto at = doc.Find("W14X22");
  ASSERT_TRUE(doc.Select(at->first, at->second).ok());
  EXPECT_EQ(doc.lines()[7], "Sx(cm^3) = 475.225");
  EXPECT_EQ(doc.class_text(), "COMPACT");  // rated at 36 ksi
  EXPECT_FLOAT_EQ(doc.selected_section()->fy, 248184);
  EXPECT_NEAR(doc.selected_section()->sx, 475.225, 1e-3);
  EXPECT_EQ(doc.selected_section()->pipe_outside_diameter, 0);
  doc.SetYield(YieldOption::k50);
  ASSERT_TRUE(doc.Select(at->first, at->second).ok());
  EXPECT_FLOAT_EQ(doc.selected_section()->fy, 344700);
  // A typed yield is in kPa: 344700 kPa is 49.98 ksi.
  doc.SetYield(YieldOption::kTyped, "344700");
  EXPECT_NEAR(doc.YieldKsi(), 49.9815, 1e-9);
  ASSERT_TRUE(doc.Select(at->first, at->second).ok());
  EXPECT_FLOAT_EQ(doc.selected_section()->fy, 344700);
  EXPECT_EQ(Document::YieldCaption(YieldOption::k36, UnitSystem::kSi), "Yield = 248184 Kpa");
  EXPECT_EQ(Document::YieldCaption(YieldOption::k50, UnitSystem::kUs), "Yield=50 ksi");
}

TEST_F(ShapesDocument, OkGivesTheSelectionWithTheYieldNowChosen) {
  Document doc(state, kData);
  ASSERT_TRUE(doc.LoadFamily(Family::kP, prompter).ok());
  Document::Accepted nothing = doc.Accept();
  EXPECT_TRUE(nothing.outcome.ok());
  EXPECT_FALSE(nothing.section);  // nothing selected: nothing to hand over
  auto at = doc.Find("Pipe4STD");
  ASSERT_TRUE(doc.Select(at->first, at->second).ok());
  EXPECT_EQ(doc.class_text(), "COMPACT");
  // The yield chosen after the click is the one OK hands over.
  doc.SetYield(YieldOption::k50);
  Document::Accepted ok = doc.Accept();
  ASSERT_TRUE(ok.outcome.ok());
  ASSERT_TRUE(ok.section);
  EXPECT_FLOAT_EQ(ok.section->area, 2.96f);
  EXPECT_EQ(ok.section->member_type, "P");
  EXPECT_FLOAT_EQ(ok.section->fy, 50);
  EXPECT_EQ(*ok.section, *doc.selected_section());

  // A yield not above zero cannot rate the section: OK refuses and hands nothing over.
  doc.SetYield(YieldOption::kTyped, "-5");
  Document::Accepted refused = doc.Accept();
  EXPECT_EQ(refused.outcome.message(), kYieldNotPositive);
  EXPECT_FALSE(refused.section);
  EXPECT_FLOAT_EQ(doc.selected_section()->fy, 50);  // the selection is as it was
}

TEST_F(ShapesDocument, ProposesTheFamilysGradeForAnAisc360Check) {
  struct Case {
    Family family;
    const char* designation;
    YieldOption option;
    double ksi;
  };
  const std::vector<Case> cases = {
      {Family::kW, "W18X50", YieldOption::k50, 50},
      {Family::kW, "HP12X84", YieldOption::k50, 50},
      {Family::kW, "M12X11.8", YieldOption::k36, 36},
      {Family::kW, "S10X35", YieldOption::k36, 36},
      {Family::kC, "C10X20", YieldOption::k36, 36},
      {Family::kC, "MC12X31", YieldOption::k36, 36},
      {Family::kSt, "HSS6X6X1/2", YieldOption::k50, 50},
      {Family::kP, "HSS10.000X0.250", YieldOption::kTyped, 46},
      {Family::kP, "Pipe4STD", YieldOption::kTyped, 35},
      {Family::kA, "L4X4X1/2", YieldOption::k36, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designation);
    Document doc(state, kData);
    ASSERT_TRUE(doc.LoadFamily(c.family, prompter).ok());
    auto at = doc.Find(c.designation);
    ASSERT_TRUE(at);
    doc.SetYield(c.option == YieldOption::k50 ? YieldOption::k36 : YieldOption::k50);
    ASSERT_TRUE(doc.Select(at->first, at->second).ok());
    ASSERT_EQ(doc.Aisc360GradeKsi(), c.ksi);
    ASSERT_TRUE(doc.ProposeAisc360Grade().ok());
    EXPECT_EQ(doc.yield_option(), c.option);
    EXPECT_DOUBLE_EQ(doc.YieldKsi(), c.ksi);
    // The section handed over carries it, rated with it.
    EXPECT_FLOAT_EQ(doc.selected_section()->fy, static_cast<float>(c.ksi));
    EXPECT_EQ(doc.class_text(),
              ClassText(*ClassifySection(*doc.selected_section(), c.ksi).section_class));
    // OK keeps what was proposed (the user may still choose another yield before it).
    EXPECT_FLOAT_EQ(doc.Accept().section->fy, static_cast<float>(c.ksi));
  }

  // Tees: the check does not cover them, and nothing is proposed.
  Document tees(state, kData);
  ASSERT_TRUE(tees.LoadFamily(Family::kT, prompter).ok());
  auto tee = tees.Find("WT9X25");
  ASSERT_TRUE(tee);
  tees.SetYield(YieldOption::k50);
  ASSERT_TRUE(tees.Select(tee->first, tee->second).ok());
  EXPECT_FALSE(tees.Aisc360GradeKsi());
  ASSERT_TRUE(tees.ProposeAisc360Grade().ok());
  EXPECT_EQ(tees.yield_option(), YieldOption::k50);

  // SI: 46 ksi typed in kPa, read back as 46 ksi by the browser's own factor.
  state.unit_system = UnitSystem::kSi;
  Document si(state, kData);
  ASSERT_TRUE(si.LoadFamily(Family::kP, prompter).ok());
  auto round = si.Find("HSS10.000X0.250");
  ASSERT_TRUE(si.Select(round->first, round->second).ok());
  ASSERT_TRUE(si.ProposeAisc360Grade().ok());
  EXPECT_EQ(si.typed_yield(), "317241");
  EXPECT_NEAR(si.YieldKsi(), 46, 1e-4);
  EXPECT_FLOAT_EQ(si.selected_section()->fy, 317241);
  state.unit_system = UnitSystem::kUs;

  // A shape of a table of one's own, not in the AISC 360-16 table: nothing is proposed.
  trellis::testing::TempDir dir;
  std::filesystem::copy_file(kData + "PIPE.CSV", dir.File("PIPE.CSV"));
  {
    std::ifstream in(kData + "AISC360.CSV");
    std::ofstream out(dir.File("AISC360.CSV"));
    std::string line;
    std::getline(in, line);
    out << "0\n";  // an empty table
    std::getline(in, line);
    out << line << "\n";
  }
  Document own(state, dir.path().string() + "/");
  ASSERT_TRUE(own.LoadFamily(Family::kP, prompter).ok());
  auto pipe = own.Find("Pipe4STD");
  ASSERT_TRUE(own.Select(pipe->first, pipe->second).ok());
  EXPECT_FALSE(own.Aisc360GradeKsi());
  ASSERT_TRUE(own.ProposeAisc360Grade().ok());
  EXPECT_EQ(own.yield_option(), YieldOption::k36);
  EXPECT_FLOAT_EQ(own.selected_section()->fy, 36);
  // Nor without the table, nor before a shape is chosen.
  std::filesystem::remove(dir.File("AISC360.CSV"));
  Document none(state, dir.path().string() + "/");
  ASSERT_TRUE(none.LoadFamily(Family::kP, prompter).ok());
  EXPECT_FALSE(none.Aisc360GradeKsi());
  pipe = none.Find("Pipe4STD");
  ASSERT_TRUE(none.Select(pipe->first, pipe->second).ok());
  EXPECT_FALSE(none.Aisc360GradeKsi());
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ShapesDocument, PrintsTheDesignationItsLinesAndTheClass) {
  Document doc(state, kData);
  ASSERT_TRUE(doc.LoadFamily(Family::kA, prompter).ok());
  auto at = doc.Find("L8X6X1/2");
  ASSERT_TRUE(doc.Select(at->first, at->second).ok());
  std::vector<std::string> lines = doc.PrintLines();
  ASSERT_EQ(lines.size(), 2u + 14u + 2u);
  EXPECT_EQ(lines.front(), "L8X6X1/2");
  EXPECT_EQ(lines[2], "AREA =  6.8");
  EXPECT_EQ(lines.back(), "SLENDER");

  TextPrinter paper;
  ASSERT_TRUE(doc.Print(paper).ok());
  EXPECT_EQ(paper.Lines(), lines);
  EXPECT_TRUE(paper.Ended());
  TextPrinter jammed;
  jammed.FailAfterLines(3, "Out of paper");
  EXPECT_EQ(doc.Print(jammed).message(), "Out of paper");
}

}  // namespace
}  // namespace trellis::shapes
