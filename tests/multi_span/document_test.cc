#include "multi_span/document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/text_printer.h"
#include "multi_span/input_file.h"
#include "multi_span/steel_job.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace trellis::multi_span {
namespace {

namespace fs = std::filesystem;

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Two W12x26 spans of 5 ft (braced: under Lc) under `uniform_load`.
Model BracedSteelJob(std::int16_t compactness, float uniform_load = 1000) {
  Model m = multi_span::SteelJob(5, compactness);
  for (int i = 1; i <= 2; ++i) m.span(i).uniform_load = uniform_load;
  return m;
}

std::string SaveTemp(const Model& m, const std::string& name) {
  const fs::path path = trellis::testing::TestDir() / name;
  EXPECT_TRUE(SaveJobFile(path.string(), m).ok());
  return path.string();
}

struct Fixture {
  AppState state;
  code_check::CodeCheck check;  // the program's one set of code-check tables
  Document doc{state, check};
  ScriptedPrompter prompter;
};

TEST(MultiSpanDocument, EveryCheckStartsFromEmptyTables) {
  Fixture f;
  // A slender member first: its cautions sit in the shared tables at span 1 and 2.
  ASSERT_TRUE(f.doc.LoadFile(SaveTemp(BracedSteelJob(code_check::kSlender), "slender.msb")).ok());
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.PerformCodeCheck(f.prompter).ok());
  EXPECT_TRUE(Has(f.doc.stress_lines(), code_check::kSlenderElementCaution));
  EXPECT_EQ(f.doc.stresses()->lamp, Lamp::kRed);

  // Then another job with a compact member: an earlier check's caution must not reach it.
  ASSERT_TRUE(f.doc.LoadFile(SaveTemp(BracedSteelJob(code_check::kCompact), "compact.msb")).ok());
  EXPECT_FALSE(f.doc.stresses().has_value());  // the load emptied the list
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.PerformCodeCheck(f.prompter).ok());
  EXPECT_FALSE(Has(f.doc.stress_lines(), code_check::kSlenderElementCaution));
  EXPECT_TRUE(Has(f.doc.stress_lines(), "Allowable bending stress = 23.76 PER (F1-1)"));
  EXPECT_EQ(f.doc.stresses()->lamp, Lamp::kGreen);
  EXPECT_TRUE(f.prompter.messages.empty());
}

TEST(MultiSpanDocument, ARunKeepsNoCheckOfAnEarlierRunForTheReport) {
  Fixture f;
  ASSERT_TRUE(
      f.doc.LoadFile(SaveTemp(BracedSteelJob(code_check::kCompact, 200), "light.msb")).ok());
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.PerformCodeCheck(f.prompter).ok());
  ASSERT_EQ(f.doc.stresses()->lamp, Lamp::kGreen);
  EXPECT_TRUE(Has(f.doc.ReportLines(), "Member passes due to Bending!"));

  // Heavier loads, Run again: the report must not claim the member passes.
  SpanForm form = f.doc.Form();
  form.uniform_load = "50000";
  ASSERT_TRUE(f.doc.UpdateSpan(form, f.prompter).ok());
  EXPECT_TRUE(f.doc.results_stale());
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  EXPECT_FALSE(f.doc.results_stale());
  const std::vector<std::string> report = f.doc.ReportLines();
  EXPECT_FALSE(Has(report, "Member passes due to Bending!"));
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "");  // the stress section ends with its heading's empty line

  ASSERT_TRUE(f.doc.PerformCodeCheck(f.prompter).ok());
  EXPECT_EQ(f.doc.stresses()->lamp, Lamp::kRed);
  EXPECT_TRUE(Has(f.doc.ReportLines(), "Member fails due to Bending!"));
}

TEST(MultiSpanDocument, AnEditAfterTheRunLeavesTheRunAndItsReportAsTheyWere) {
  Fixture f;
  ASSERT_TRUE(f.doc.LoadFile(SaveTemp(BracedSteelJob(code_check::kCompact), "edit.msb")).ok());
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  const double moment = f.doc.results().run().end_moment[1][1];
  const std::vector<std::string> before = f.doc.ReportLines();
  f.doc.SetRightSupport(EndSupport::kFixed);
  SpanForm form = f.doc.Form();
  form.length = "30";
  ASSERT_TRUE(f.doc.UpdateSpan(form, f.prompter).ok());
  EXPECT_TRUE(f.doc.results_stale());
  EXPECT_EQ(f.doc.results().run().end_moment[1][1], moment);
  EXPECT_EQ(f.doc.ReportLines(), before);  // the report describes the run on screen
  // The check of the stale run uses the run's job too.
  ASSERT_TRUE(f.doc.PerformCodeCheck(f.prompter).ok());
}

TEST(MultiSpanDocument, ANewSpanCountKeepsTheCommonSpansAndDefaultsTheNewOnes) {
  Fixture f;
  f.state.span_count = 3;
  Document doc(f.state, f.check);
  SpanForm form = doc.Form();
  form.length = "12";
  ASSERT_TRUE(doc.UpdateSpan(form, f.prompter).ok());
  ASSERT_TRUE(doc.UpdateLoad("4", "500", f.prompter).ok());
  doc.NextSpan();
  doc.NextSpan();
  form = doc.Form();
  form.length = "7";
  ASSERT_TRUE(doc.UpdateSpan(form, f.prompter).ok());
  ASSERT_TRUE(doc.Run(f.prompter).ok());

  f.state.span_count = 2;
  doc.TakeSpanCount();
  EXPECT_EQ(doc.model().span_count, 2);
  EXPECT_TRUE(doc.results_stale());
  EXPECT_EQ(doc.current_span(), 1);
  f.state.span_count = 4;
  doc.TakeSpanCount();
  EXPECT_EQ(doc.model().span(1).length, 12);
  EXPECT_EQ(doc.model().span(1).point_load_count, 1);
  EXPECT_EQ(doc.model().span(3).length, 10);  // a new span again, not the old span 3
  EXPECT_EQ(doc.model().span(4).point_load_count, 0);
}

TEST(MultiSpanDocument, AFileLoadReplacesTheProgramsSpanCountAndHeading) {
  Fixture f;
  Model m = BracedSteelJob(code_check::kCompact);
  m.span_count = 2;
  m.heading = {"Job 7", "", "Level 2", ""};
  const std::string path = SaveTemp(m, "heading.msb");
  f.doc.NextSpan();
  ASSERT_TRUE(f.doc.LoadFile(path).ok());
  EXPECT_EQ(f.state.span_count, 2);
  EXPECT_EQ(f.state.report_heading[2], "Level 2");
  EXPECT_EQ(f.doc.current_span(), 1);

  // A refused file changes nothing.
  AppState si_state;
  si_state.unit_system = UnitSystem::kSi;
  Document si(si_state, f.check);
  const Outcome refused = si.LoadFile(path);
  EXPECT_TRUE(refused.failed());
  EXPECT_EQ(refused.message(), kFileIsUsMessage);
  EXPECT_EQ(si.model().span(1).uniform_load, 0);
}

TEST(MultiSpanDocument, RefusalsAreShownOnceAndReturned) {
  Fixture f;
  const Outcome run = f.doc.Run(f.prompter);
  EXPECT_EQ(run.message(), "NO LOAD ON ANY BEAM, NOTHING TO DO!");
  EXPECT_EQ(f.prompter.messages, std::vector<std::string>{run.message()});
  f.prompter.Clear();
  const Outcome load = f.doc.UpdateLoad("20", "100", f.prompter);  // beyond the 10 ft span
  EXPECT_EQ(load.message(), "LOCATION OFF OF SPAN");
  EXPECT_EQ(f.prompter.messages.size(), 1u);
  EXPECT_TRUE(f.doc.SetIntegrationSteps("0", f.prompter).failed());
  ASSERT_TRUE(f.doc.SetIntegrationSteps("1200.6", f.prompter).ok());
  EXPECT_EQ(f.doc.model().integration_steps, 1201);
  f.prompter.file_answers.push_back(std::nullopt);
  EXPECT_TRUE(f.doc.Load(f.prompter).cancelled());
}

// Six spans of W12x26 with point loads, a heading, the code check listed: on Letter paper with
// 0.75 in margins (13680 twips of print height, 240 twips a line) the report takes several pages,
// each after the first opening with the heading.
TEST(MultiSpanDocument, SaveProposesTheJobFileLastSavedOrLoaded) {
  Fixture f;
  const std::string saved = (trellis::testing::TestDir() / "proposed.msb").string();
  const std::string loaded = SaveTemp(BracedSteelJob(code_check::kCompact), "loaded.msb");
  f.prompter.file_answers = {saved, std::nullopt, loaded, std::nullopt};
  ASSERT_TRUE(f.doc.Save(f.prompter).ok());
  EXPECT_TRUE(f.doc.Save(f.prompter).cancelled());
  ASSERT_TRUE(f.doc.Load(f.prompter).ok());
  EXPECT_TRUE(f.doc.Save(f.prompter).cancelled());
  std::vector<std::string> proposed;
  for (const auto& shown : f.prompter.shown)
    if (shown.kind == "save") proposed.push_back(shown.text.substr(shown.text.rfind('|') + 1));
  EXPECT_EQ(proposed, (std::vector<std::string>{"", saved, loaded}));
}

TEST(MultiSpanDocument, PagedReportMatchesItsGoldenFile) {
  Fixture f;
  Model m = BracedSteelJob(code_check::kCompact);
  m.span_count = 6;
  for (int i = 1; i <= 6; ++i) {
    Span& s = m.span(i);
    s = m.span(1);
    s.length = static_cast<float>(5 + i % 3);
    s.unbraced_length = s.length;
    s.uniform_load = static_cast<float>(400 + 100 * i);
    s.point_load_count = static_cast<std::int16_t>(i % 3 + 1);
    for (int j = 1; j <= s.point_load_count; ++j) {
      s.load_p[j] = static_cast<float>(1000 * j + 250 * i);
      s.load_x[j] = s.length * static_cast<float>(j) / (s.point_load_count + 1);
    }
  }
  m.left_end_support = EndSupport::kFixed;
  m.right_end_support = EndSupport::kNone;
  m.heading = {"Trellis Yard - Pergola Beam B2", "Six spans over the terrace", "", "Checked: R.K."};
  ASSERT_TRUE(f.doc.LoadFile(SaveTemp(m, "paged.msb")).ok());
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.PerformCodeCheck(f.prompter).ok());
  TextPrinter paper(13680, 240);
  ASSERT_TRUE(f.doc.PrintReport(paper).ok());
  ASSERT_GE(paper.PageCount(), 3);
  std::string text;
  std::size_t next_page = 0;
  for (std::size_t k = 0; k < paper.Lines().size(); ++k) {
    if (next_page < paper.PageStarts().size() && paper.PageStarts()[next_page] == k) {
      text += "---- page " + std::to_string(++next_page + 1) + " ----\n";
    }
    text += paper.Lines()[k] + "\n";
  }
  const std::string golden =
      std::string(TRELLIS_TEST_DATA_DIR) + "/multi_span/golden_paged_report.txt";
  if (std::getenv("TRELLIS_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << text;
  std::ifstream in(golden, std::ios::binary);
  std::stringstream want;
  want << in.rdbuf();
  EXPECT_EQ(text, want.str());
}

}  // namespace
}  // namespace trellis::multi_span
