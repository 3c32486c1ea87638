// The single-span document: what a run owns, and what is derived from it and ends with it.

#include "single_span/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/text_printer.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace trellis::single_span {
namespace {

using Lines = std::vector<std::string>;
using trellis::testing::TempDir;

bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

Lines ReportLines(const Document& doc) {
  const std::optional<ReportData> data = doc.report_data();
  if (!data) return {};
  Lines out;
  std::string text = ResultsReportText(*data), line;
  for (char c : text) {
    if (c == '\n') {
      out.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  out.push_back(line);
  return out;
}

// W12x26, A36, braced at 5 ft, on a 20 ft simple span with a point load P at midspan:
// M = 5 P ft-lb, so fb = 5 P x 12 / 1000 / 33.4 ksi.
struct Fixture {
  explicit Fixture(UnitSystem units)
      : state([units] {
          AppState s;
          s.unit_system = units;
          return s;
        }()),
        doc(state, check) {
    SingleSpanJob& job = doc.model().mutable_job();
    job.length_text = "20";
    job.e_text = units == UnitSystem::kUs ? "29000000" : "200000000";
    job.inertia_text = "204";
    job.unbraced_text = "5";
    const char* texts[] = {"6.49", "12.22", "0.38", "0.23", "",   "7.65", "33.4", "5.34",
                           "",     "1.51",  "5.17", "1.5",  "36", "1.00", "2.81"};
    for (int i = 0; i < kCodeCheckFieldCount; ++i) job.code_check_texts[i] = texts[i];
    job.member_type = ParseMemberType("W");
    job.compact_choice = 1;
    SetLoad(8000);
  }
  void SetLoad(double p) {
    AppliedLoad load;
    load.kind = LoadKind::kPoint;
    load.a = 10;
    load.p = p;
    doc.model().mutable_job().loads = {load};
  }

  AppState state;
  code_check::CodeCheck check;
  Document doc;
  ScriptedPrompter prompter;
};

TEST(SingleSpanDocument, ANewRunEmptiesTheCodeCheckOfTheEarlierRun) {
  Fixture f(UnitSystem::kUs);
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.RunCodeCheck(f.prompter).ok()) << f.prompter.LastMessage();
  // 8000 lb: fb = 14.37 ksi against 0.66 Fy = 23.76 ksi.
  EXPECT_TRUE(Has(f.doc.code_check_lines(), "BENDING STRESS = 14.37 ksi"));
  EXPECT_TRUE(Has(ReportLines(f.doc), "The member bending stress passes !"));
  EXPECT_TRUE(f.doc.check_current());

  // The loads raised: the run and its check are out of date, but still the ones on screen.
  f.SetLoad(100200);
  EXPECT_FALSE(f.doc.results_current());
  EXPECT_FALSE(f.doc.check_current());
  ASSERT_NE(f.doc.results(), nullptr);

  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  EXPECT_DOUBLE_EQ(f.doc.results()->max_moment, 501000);  // 180 ksi of bending
  EXPECT_TRUE(f.doc.results_current());
  EXPECT_TRUE(f.doc.code_check_lines().empty());
  const Lines report = ReportLines(f.doc);
  EXPECT_FALSE(Has(report, "The member bending stress passes !"));
  EXPECT_FALSE(Has(report, "BENDING STRESS = 14.37 ksi"));
  // The block's title stands alone, as it does before any check, up to the reactions and
  // extremes the report adds after it.
  const auto title = std::find(report.begin(), report.end(), "CODE CHECK DATA, AISC (ASD) 9th Ed.");
  const auto added = std::find(report.begin(), report.end(), "REACTIONS AND EXTREMES");
  ASSERT_NE(title, report.end());
  ASSERT_NE(added, report.end());
  EXPECT_LT(title, added);
  for (auto it = title + 1; it != added; ++it) EXPECT_EQ(*it, "");
  EXPECT_FALSE(Has(report, "RATIO OF ACTUAL TO ALLOWABLE:"));

  ASSERT_TRUE(f.doc.RunCodeCheck(f.prompter).ok());
  EXPECT_TRUE(Has(f.doc.code_check_lines(), "BENDING STRESS = 180.00 ksi"));
  EXPECT_TRUE(Has(ReportLines(f.doc), "The member fails due to bending stress !"));
  EXPECT_TRUE(Has(ReportLines(f.doc), "RATIO OF ACTUAL TO ALLOWABLE:"));
}

TEST(SingleSpanDocument, ALoadOrANewJobEndsTheRunAndWhatWasDerived) {
  Fixture f(UnitSystem::kUs);
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.RunCodeCheck(f.prompter).ok());
  const SingleSpanJob same = f.doc.job();
  f.doc.ReplaceJob(same);
  EXPECT_EQ(f.doc.results(), nullptr);
  EXPECT_FALSE(f.doc.results_current());
  EXPECT_TRUE(f.doc.code_check_lines().empty());
  EXPECT_FALSE(f.doc.report_data().has_value());
  f.prompter.Clear();
  EXPECT_FALSE(f.doc.SaveReport(f.prompter).ok());
  EXPECT_EQ(f.prompter.messages, Lines{kNoResultsMessage});
  f.prompter.Clear();
  EXPECT_FALSE(f.doc.RunCodeCheck(f.prompter).ok());
  EXPECT_EQ(f.prompter.messages, Lines{kNoAnalysisMessage});
}

TEST(SingleSpanDocument, SiStressesKeepOnlyValuesOfTheRunOnScreen) {
  Fixture f(UnitSystem::kSi);
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.ComputeSiStresses(f.prompter).ok());
  ASSERT_TRUE(f.doc.si_stresses().has_value());
  // M = 5 P N-m = 40000 N-m over Sx = 33.4 cm^3, in kPa.
  EXPECT_NEAR(f.doc.si_stresses()->bending, 40000 / (33.4 / 1e6) / 1000, 1e-6);

  // Another run with no section modulus: the divisor rule keeps the value of this run, and this
  // run has none yet, so the earlier run's stress does not come back.
  f.doc.model().mutable_job().code_check_texts[kSx] = "0";
  f.SetLoad(16000);
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  EXPECT_FALSE(f.doc.si_stresses().has_value());
  ASSERT_TRUE(f.doc.ComputeSiStresses(f.prompter).ok());
  EXPECT_EQ(f.doc.si_stresses()->bending, 0);
  EXPECT_NEAR(f.doc.si_stresses()->shear, 8000 / (2.81 / 1e4) / 1000, 1e-6);
  EXPECT_TRUE(Has(ReportLines(f.doc), "Bending Stress = 0.00(kpa)"));
}

TEST(SingleSpanDocument, ACodeCheckFieldAloneMakesOnlyTheCheckOutOfDate) {
  Fixture f(UnitSystem::kUs);
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.RunCodeCheck(f.prompter).ok());
  f.doc.model().mutable_job().code_check_texts[kFy] = "50";
  EXPECT_TRUE(f.doc.results_current());
  EXPECT_FALSE(f.doc.check_current());
  f.doc.model().mutable_job().code_check_texts[kFy] = "36";
  EXPECT_TRUE(f.doc.check_current());
  f.doc.SetReportHeading({"A heading", "", "", ""});
  EXPECT_TRUE(f.doc.check_current());
  EXPECT_EQ(f.state.report_heading[0], "A heading");
}

// The printed diagrams and the exported values of a run follow its combination set: with one,
// the envelope beside the loads as entered; with "none", the loads as entered alone.
TEST(SingleSpanDocument, PrintedDiagramsAndExportedValuesCarryTheEnvelopeOfACombinationSet) {
  Fixture f(UnitSystem::kUs);
  SingleSpanJob& job = f.doc.model().mutable_job();
  AppliedLoad live = job.loads[0];
  live.p = 4000;
  live.load_case = LoadCase::kL;
  job.loads.push_back(live);
  Combination strength;
  strength.name = "1.2D + 1.6L";
  strength.factors[LoadCase::kD] = 1.2;
  strength.factors[LoadCase::kL] = 1.6;
  const CombinationChoice own{CombinationSet::kOwn, {strength}};
  TempDir dir;
  for (const CombinationChoice& choice : {own, CombinationChoice{}}) {
    const bool with_set = choice.set != CombinationSet::kNone;
    SCOPED_TRACE(with_set ? "own list" : "none");
    f.doc.model().mutable_job().combinations = choice;
    ASSERT_TRUE(f.doc.Run(f.prompter).ok());
    ASSERT_NE(f.doc.combined(), nullptr);
    f.prompter.Clear();

    TextPrinter printer;
    ASSERT_TRUE(f.doc.PrintDiagrams(printer, f.prompter).ok());
    int legends = 0, governing = 0;
    for (const TextPrinter::Drawn& d : printer.DrawnItems()) {
      legends += d.text == "Envelope (dashed):";
      governing += d.text == "  (1.2D + 1.6L)";
    }
    EXPECT_EQ(legends, with_set ? 3 : 0);
    EXPECT_EQ(governing, with_set ? 6 : 0);  // both extremes of each band: the only combination
    // The moment's largest: 20 ft, (1.2 x 8000 + 1.6 x 4000) x 20 / 4 = 80000 ft-lb at midspan.
    bool largest = false;
    const std::vector<TextPrinter::Drawn>& drawn = printer.DrawnItems();
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i)
      largest = largest || (drawn[i].text == "Largest = 80000.00 ft-lbs" &&
                            drawn[i + 1].text == "  at x = 10.000 ft");
    EXPECT_EQ(largest, with_set);

    const std::string csv = dir.File(with_set ? "set.csv" : "none.csv");
    f.prompter.file_answers = {csv};
    ASSERT_TRUE(f.doc.ExportValues(f.prompter).ok());
    std::ifstream in(csv);
    std::string header;
    ASSERT_TRUE(std::getline(in, header));
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), with_set ? 10 : 4) << header;
    EXPECT_EQ(header.rfind("x (ft),shear (lb),moment (ft-lb),deflection (in),rotation (rad)", 0),
              0u)
        << header;
  }
}

TEST(SingleSpanDocument, StaleAndMissingResultsAreRefusedInTheOneWording) {
  Fixture f(UnitSystem::kUs);
  EXPECT_EQ(f.doc.StaleNote(), "Inputs changed \u2014 press RUN");
  // No run: the no-results message, and nothing else is shown.
  EXPECT_TRUE(f.doc.RequireCurrent(f.prompter).failed());
  EXPECT_EQ(f.prompter.messages, Lines{kNoResultsMessage});
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  f.prompter.Clear();
  EXPECT_TRUE(f.doc.RequireCurrent(f.prompter).ok());
  EXPECT_TRUE(f.prompter.messages.empty());
  // An analysis input changed: every output refuses with the stale note.
  f.doc.model().mutable_job().inertia_text = "250";
  TempDir dir;
  f.prompter.file_answers = {dir.File("beamout.txt")};
  const Outcome refused = f.doc.SaveReport(f.prompter);
  EXPECT_TRUE(refused.failed());
  EXPECT_EQ(refused.message(), f.doc.StaleNote());
  EXPECT_EQ(f.prompter.messages, Lines{f.doc.StaleNote()});
  EXPECT_EQ(f.prompter.shown.size(), 1u);  // no file dialog
}

TEST(SingleSpanDocument, ChangedSinceSavedFollowsTheJobFileText) {
  Fixture f(UnitSystem::kUs);  // the fixture's job differs from the opening one
  EXPECT_TRUE(f.doc.modified());
  TempDir dir;
  f.prompter.file_answers = {dir.File("a.ssb")};
  ASSERT_TRUE(f.doc.SaveJob(f.prompter).ok());
  EXPECT_FALSE(f.doc.modified());
  EXPECT_FALSE(f.doc.ModifiedFor(f.doc.job()));

  // A change, and the same change undone.
  f.SetLoad(9000);
  EXPECT_TRUE(f.doc.modified());
  SingleSpanJob typed = f.doc.job();
  typed.loads[0].p = 8000;
  EXPECT_FALSE(f.doc.ModifiedFor(typed));
  f.SetLoad(8000);
  EXPECT_FALSE(f.doc.modified());

  // A run makes results; the job is as saved.
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  EXPECT_FALSE(f.doc.modified());

  // A loaded job counts as saved, and its run is gone.
  f.SetLoad(500);
  ASSERT_TRUE(f.doc.LoadJobFile(dir.File("a.ssb"), UnitSystem::kUs).ok());
  EXPECT_FALSE(f.doc.modified());
  EXPECT_FALSE(f.doc.has_run());
  EXPECT_DOUBLE_EQ(f.doc.job().loads.at(0).p, 8000);
}

TEST(SingleSpanDocument, ANewSiJobHasTheDefaultYieldInKpa) {
  AppState state;
  state.unit_system = UnitSystem::kSi;
  code_check::CodeCheck check;
  Document doc(state, check);
  EXPECT_EQ(doc.job().code_check_texts[kFy], "248212.8");
  EXPECT_FALSE(doc.modified());
  AppState us_state;
  Document us(us_state, check);
  EXPECT_EQ(us.job().code_check_texts[kFy], "36");
}

}  // namespace
}  // namespace trellis::single_span
