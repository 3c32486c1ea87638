// The 9th-edition check of a job with load combinations: each combination is checked as the
// loads it factors would be checked on their own, the largest ratio governs and is named, the
// strength set is refused, and with the set "none" the check is the one of the loads as entered.
// Also what makes a run or a check out of date.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "code_check/code_check.h"
#include "common/app_state.h"
#include "common/load_cases.h"
#include "single_span/document.h"
#include "single_span/load_combinations.h"
#include "single_span/report.h"
#include "support/scripted_prompter.h"

namespace trellis::single_span {
namespace {

using Lines = std::vector<std::string>;

AppliedLoad Point(double p, double a, LoadCase c) {
  AppliedLoad l;
  l.kind = LoadKind::kPoint;
  l.p = p;
  l.a = a;
  l.b = 20 - a;
  l.load_case = c;
  return l;
}

AppliedLoad Axial(double p, LoadCase c) {
  AppliedLoad l;
  l.kind = LoadKind::kAxial;
  l.axial = p;
  l.load_case = c;
  return l;
}

Combination Own(std::string name, std::vector<std::pair<LoadCase, double>> factors) {
  Combination c;
  c.name = std::move(name);
  for (auto [lc, f] : factors) c.factors[lc] = f;
  return c;
}

// W12x26, A36, braced at 5 ft, on a 20 ft simple span (the document test's member).
SingleSpanJob Job(std::vector<AppliedLoad> loads, CombinationChoice combinations) {
  SingleSpanJob job = NewSingleSpanJob(UnitSystem::kUs);
  job.length_text = "20";
  job.e_text = "29000000";
  job.inertia_text = "204";
  job.unbraced_text = "5";
  const char* texts[] = {"6.49", "12.22", "0.38", "0.23", "",   "7.65", "33.4", "5.34",
                         "",     "1.51",  "5.17", "1.5",  "36", "1.00", "2.81"};
  for (int i = 0; i < kCodeCheckFieldCount; ++i) job.code_check_texts[i] = texts[i];
  job.member_type = ParseMemberType("W");
  job.loads = std::move(loads);
  job.combinations = std::move(combinations);
  return job;
}

struct Checked {
  Outcome outcome;
  Lines lines, ratio_lines, messages, report;
  std::string combination;
  std::vector<CombinationRatio> by_combination;
  std::optional<SingleSpanCheckResult> result;
};

Lines Split(const std::string& text) {
  Lines out(1);
  for (char c : text) {
    if (c == '\n')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

Checked Check(const SingleSpanJob& job) {
  AppState state;
  code_check::CodeCheck tables;
  Document doc(state, tables);
  doc.ReplaceJob(job);
  ScriptedPrompter prompter;
  Checked c;
  if (Outcome run = doc.Run(prompter); !run.ok()) {
    c.outcome = run;
    return c;
  }
  prompter.Clear();
  c.outcome = doc.RunCodeCheck(prompter);
  c.messages = prompter.messages;
  c.lines = doc.code_check_lines();
  if (doc.last_check()) {
    c.ratio_lines = doc.last_check()->ratio_lines;
    c.combination = doc.last_check()->combination;
    c.by_combination = doc.last_check()->by_combination;
    c.result = doc.last_check();
  }
  c.report = Split(ResultsReportText(*doc.report_data()));
  return c;
}

// The loads of `job` factored as `factors` do, all of case D and their axial forces added into one
// axial load, checked with no combinations: what the check of that one combination must give.
Checked CheckAlone(const SingleSpanJob& job, const CaseFactors& factors) {
  SingleSpanJob alone = job;
  alone.combinations = {};
  alone.loads.clear();
  double axial = 0;
  for (AppliedLoad l : FactoredLoads(job.loads, factors)) {
    if (l.kind == LoadKind::kAxial) {
      axial += l.axial;
      continue;
    }
    l.load_case = LoadCase::kD;
    alone.loads.push_back(l);
  }
  if (axial != 0) alone.loads.push_back(Axial(axial, LoadCase::kD));
  return Check(alone);
}

Lines Without(Lines lines, std::size_t last) {
  lines.resize(lines.size() - last);
  return lines;
}

// Each combination of the set or list is checked as its factored loads alone would be; the
// largest ratio governs and its lines are the check's, followed by its name.
TEST(CombinationCodeCheck, EachCombinationIsCheckedAsItsFactoredLoadsAndTheLargestGoverns) {
  using enum LoadCase;
  struct Case {
    const char* what;
    std::vector<AppliedLoad> loads;
    CombinationChoice choice;
  };
  const std::vector<Case> cases = {
      {"the allowable-stress set on dead and live point loads",
       {Point(4000, 10, kD), Point(6000, 10, kL)},
       {CombinationSet::kAsceAsd, {}}},
      {"the allowable-stress set with wind reversing the live load's moment",
       {Point(4000, 10, kD), Point(3000, 6, kL), Point(-9000, 14, kW)},
       {CombinationSet::kAsceAsd, {}}},
      {"an own list, each combination with an axial load of its cases",
       {Point(4000, 10, kD), Point(2000, 5, kS), Axial(-3000, kD), Axial(-8000, kS)},
       {CombinationSet::kOwn,
        {Own("dead", {{kD, 1.0}}), Own("snow", {{kD, 1.0}, {kS, 1.0}}),
         Own("three-quarter snow", {{kD, 1.0}, {kS, 0.75}})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SingleSpanJob job = Job(c.loads, c.choice);
    const Checked checked = Check(job);
    ASSERT_TRUE(checked.outcome.ok()) << checked.outcome.message();

    // The combinations the run formed, each against its loads checked alone.
    const PreparedAnalysis prepared = PrepareAnalysis(job);
    const AnalysisResult as_entered = RunAnalysis(prepared.input);
    const CombinedRun run =
        RunCombinations(prepared.input, as_entered, job.combinations, job.deflection_limits);
    ASSERT_GT(run.combinations.size(), 1u);
    ASSERT_EQ(checked.by_combination.size(), run.combinations.size());
    // The largest ratio of the loads alone governs; the first of equal ones.
    std::vector<Checked> alone;
    std::size_t governing = 0;
    for (std::size_t i = 0; i < run.combinations.size(); ++i) {
      const Combination& combination = run.combinations[i].combination;
      SCOPED_TRACE(combination.name);
      alone.push_back(CheckAlone(job, combination.factors));
      ASSERT_TRUE(alone.back().outcome.ok()) << alone.back().outcome.message();
      EXPECT_EQ(checked.by_combination[i].combination, combination.name);
      const CombinationRatio expected = LargestRatio(*alone.back().result);
      EXPECT_NEAR(checked.by_combination[i].ratio, expected.ratio, 1e-9);
      EXPECT_EQ(checked.by_combination[i].check, expected.check);
      if (expected.ratio > LargestRatio(*alone[governing].result).ratio) governing = i;
    }
    const std::string name = run.combinations[governing].combination.name;
    EXPECT_EQ(checked.combination, name);
    ASSERT_FALSE(checked.lines.empty());
    EXPECT_EQ(checked.lines.back(), "GOVERNING LOAD COMBINATION: " + name);
    // The governing combination's lines are those of its loads alone, word for word.
    EXPECT_EQ(Without(checked.lines, 2), alone[governing].lines);
    const Lines& own_ratios = alone[governing].ratio_lines;
    EXPECT_EQ(Lines(checked.ratio_lines.begin(),
                    checked.ratio_lines.begin() + static_cast<long>(own_ratios.size())),
              own_ratios);

    // The report prints the lines and every combination's ratio, the governing one marked.
    EXPECT_NE(std::find(checked.report.begin(), checked.report.end(),
                        "GOVERNING LOAD COMBINATION: " + name),
              checked.report.end());
    EXPECT_NE(std::find(checked.report.begin(), checked.report.end(),
                        "LARGEST RATIO BY LOAD COMBINATION:"),
              checked.report.end());
    const auto marked =
        std::count_if(checked.report.begin(), checked.report.end(),
                      [](const std::string& l) { return l.ends_with(" - governs"); });
    EXPECT_EQ(marked, 1);
  }
}

// The hand figures of the first case: D + L puts 10 000 lb at midspan, M = 50 000 ft-lb, fb =
// 50 x 12 / 33.4 = 17.96 ksi; D alone 7.19 ksi.
TEST(CombinationCodeCheck, TheGoverningCombinationsStressesByHand) {
  using enum LoadCase;
  const Checked c =
      Check(Job({Point(4000, 10, kD), Point(6000, 10, kL)}, {CombinationSet::kAsceAsd, {}}));
  ASSERT_TRUE(c.outcome.ok()) << c.outcome.message();
  EXPECT_NE(std::find(c.lines.begin(), c.lines.end(), "BENDING STRESS = 17.96 ksi"), c.lines.end());
  ASSERT_FALSE(c.by_combination.empty());
  EXPECT_EQ(c.by_combination[0].combination, "D");
  // Fb = 0.66 Fy for the compact braced W: 23.76 ksi.
  EXPECT_NEAR(c.by_combination[0].ratio, 4000 * 5 * 12 / 1000.0 / 33.4 / 23.76, 1e-3);
  EXPECT_EQ(c.by_combination[0].check, "Bending");
}

TEST(CombinationCodeCheck, TheStrengthSetIsRefusedAndChangesNothing) {
  using enum LoadCase;
  AppState state;
  code_check::CodeCheck tables;
  Document doc(state, tables);
  doc.ReplaceJob(Job({Point(4000, 10, kD), Point(6000, 10, kL)}, {CombinationSet::kAsceAsd, {}}));
  ScriptedPrompter prompter;
  ASSERT_TRUE(doc.Run(prompter).ok());
  ASSERT_TRUE(doc.RunCodeCheck(prompter).ok());
  const Lines before = doc.code_check_lines();

  doc.model().mutable_job().combinations = {CombinationSet::kAsceStrength, {}};
  ASSERT_TRUE(doc.Run(prompter).ok());
  prompter.Clear();
  const Outcome refused = doc.RunCodeCheck(prompter);
  ASSERT_TRUE(refused.failed());
  EXPECT_EQ(refused.message(), kStrengthSetRefusal);
  EXPECT_EQ(prompter.messages, Lines{kStrengthSetRefusal});
  EXPECT_TRUE(doc.code_check_lines().empty());  // the new run has no check, and none was made
  EXPECT_FALSE(doc.last_check().has_value());
}

// With "none" the check is of the loads as entered, whatever their cases: the lines of the same
// loads all of case D, with no combination named.
TEST(CombinationCodeCheck, WithNoSetTheCheckIsOfTheLoadsAsEntered) {
  using enum LoadCase;
  const std::vector<AppliedLoad> loads = {Point(4000, 10, kD), Point(6000, 6, kL),
                                          Axial(-2000, kL)};
  const Checked cased = Check(Job(loads, {}));
  std::vector<AppliedLoad> all_d = loads;
  for (AppliedLoad& l : all_d) l.load_case = kD;
  const Checked plain = Check(Job(all_d, {}));
  ASSERT_TRUE(cased.outcome.ok()) << cased.outcome.message();
  EXPECT_EQ(cased.lines, plain.lines);
  EXPECT_EQ(cased.ratio_lines, plain.ratio_lines);
  EXPECT_TRUE(cased.combination.empty());
  EXPECT_TRUE(cased.by_combination.empty());
  EXPECT_EQ(std::find(cased.lines.begin(), cased.lines.end(), "GOVERNING LOAD COMBINATION: "),
            cased.lines.end());
  EXPECT_EQ(cased.lines.size(), 23u);
}

// An own list whose every combination names a case without loads leaves nothing to check.
TEST(CombinationCodeCheck, AListOfOnlySkippedCombinationsIsRefused) {
  using enum LoadCase;
  const Checked c = Check(
      Job({Point(4000, 10, kD)}, {CombinationSet::kOwn, {Own("D + S", {{kD, 1.0}, {kS, 1.0}})}}));
  ASSERT_TRUE(c.outcome.failed());
  EXPECT_EQ(c.outcome.message(), kNoCombinationToCheck);
  EXPECT_TRUE(c.lines.empty());
}

// The run reads the cases, the combinations and the deflection limits: an edit of any makes the
// results out of date. The check reads the steel check and the designation besides the section
// boxes: an edit of either makes only the check out of date.
TEST(CombinationCodeCheck, WhatMakesTheRunOrTheCheckOutOfDate) {
  using enum LoadCase;
  AppState state;
  code_check::CodeCheck tables;
  Document doc(state, tables);
  doc.ReplaceJob(Job({Point(4000, 10, kD), Point(6000, 10, kL)}, {CombinationSet::kAsceAsd, {}}));
  ScriptedPrompter prompter;
  ASSERT_TRUE(doc.Run(prompter).ok());
  ASSERT_TRUE(doc.RunCodeCheck(prompter).ok());
  ASSERT_TRUE(doc.check_current());
  const SingleSpanJob checked = doc.job();

  struct Edit {
    const char* what;
    void (*edit)(SingleSpanJob&);
    bool run_stale;
  };
  const Edit edits[] = {
      {"a load's case", [](SingleSpanJob& j) { j.loads[1].load_case = kS; }, true},
      {"the combination set", [](SingleSpanJob& j) { j.combinations = {}; }, true},
      {"an own list's factor",
       [](SingleSpanJob& j) {
         j.combinations = {CombinationSet::kOwn, {Own("D + L", {{kD, 1.0}, {kL, 1.0}})}};
       },
       true},
      {"the live-load deflection limit", [](SingleSpanJob& j) { j.deflection_limits.live = 480; },
       true},
      {"the total-load deflection limit", [](SingleSpanJob& j) { j.deflection_limits.total = 180; },
       true},
      {"the steel check", [](SingleSpanJob& j) { j.steel_check = SteelCheck::kAisc360Asd; }, false},
      {"the designation", [](SingleSpanJob& j) { j.section_name = "W12X26"; }, false},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    SingleSpanJob typed = checked;
    e.edit(typed);
    const RunInputs run = Document::RunInputsOf(typed);
    EXPECT_EQ(doc.CurrentFor(run), !e.run_stale);
    EXPECT_FALSE(doc.CheckCurrentFor(run, Document::CheckInputsOf(typed)));
    EXPECT_TRUE(
        doc.CheckCurrentFor(Document::RunInputsOf(checked), Document::CheckInputsOf(checked)));
  }
  doc.SetSteelCheck(SteelCheck::kAisc360Lrfd);
  EXPECT_EQ(doc.job().steel_check, SteelCheck::kAisc360Lrfd);
  EXPECT_TRUE(doc.results_current());
  EXPECT_FALSE(doc.check_current());
}

}  // namespace
}  // namespace trellis::single_span
