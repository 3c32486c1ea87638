// The single-span document: what a run owns, and what is derived from it and ends with it.

#include "single_span/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "support/scripted_prompter.h"

namespace trellis::single_span {
namespace {

using Lines = std::vector<std::string>;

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
  EXPECT_TRUE(f.doc.code_check_current());

  // The loads raised: the run and its check are out of date, but still the ones on screen.
  f.SetLoad(100200);
  EXPECT_FALSE(f.doc.results_current());
  EXPECT_FALSE(f.doc.code_check_current());
  ASSERT_NE(f.doc.results(), nullptr);

  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  EXPECT_DOUBLE_EQ(f.doc.results()->max_moment, 501000);  // 180 ksi of bending
  EXPECT_TRUE(f.doc.results_current());
  EXPECT_TRUE(f.doc.code_check_lines().empty());
  const Lines report = ReportLines(f.doc);
  EXPECT_FALSE(Has(report, "The member bending stress passes !"));
  EXPECT_FALSE(Has(report, "BENDING STRESS = 14.37 ksi"));
  // The block's title stands alone, as it does before any check.
  const auto title = std::find(report.begin(), report.end(), "CODE CHECK DATA, AISC (ASD) 9th Ed.");
  ASSERT_NE(title, report.end());
  for (auto it = title + 1; it != report.end(); ++it) EXPECT_EQ(*it, "");

  ASSERT_TRUE(f.doc.RunCodeCheck(f.prompter).ok());
  EXPECT_TRUE(Has(f.doc.code_check_lines(), "BENDING STRESS = 180.00 ksi"));
  EXPECT_TRUE(Has(ReportLines(f.doc), "The member fails due to bending stress !"));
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
  EXPECT_FALSE(f.doc.code_check_current());
  f.doc.model().mutable_job().code_check_texts[kFy] = "36";
  EXPECT_TRUE(f.doc.code_check_current());
  f.doc.SetReportHeading({"A heading", "", "", ""});
  EXPECT_TRUE(f.doc.code_check_current());
  EXPECT_EQ(f.state.report_heading[0], "A heading");
}

}  // namespace
}  // namespace trellis::single_span
