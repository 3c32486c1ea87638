// The AISC 360-16 check of a single span: the published figures of AISC Design Example F.1-1A
// through the whole tool (job, run, check, report), Cb of each unbraced segment against F1-1
// worked by hand from the moments of the loading, the SI job checked as the same US job, and the
// refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "aisc360/section.h"
#include "code_check/code_check.h"
#include "common/app_state.h"
#include "common/load_cases.h"
#include "single_span/aisc360_check.h"
#include "single_span/code_check.h"
#include "single_span/document.h"
#include "single_span/report.h"
#include "support/scripted_prompter.h"

namespace trellis::single_span {
namespace {

using Lines = std::vector<std::string>;

// The shortest text that reads back as the same number, as a box would hold it.
std::string Text(double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, ec == std::errc() ? end : buf);
}

std::shared_ptr<const aisc360::SectionTable> Table() {
  static const std::shared_ptr<const aisc360::SectionTable> table = [] {
    aisc360::TableRead read =
        aisc360::ReadSectionTable(std::string(TRELLIS_DATA_DIR) + "/" + aisc360::kTableFileName);
    EXPECT_TRUE(read.outcome.ok()) << read.outcome.message();
    return std::make_shared<const aisc360::SectionTable>(std::move(read.table));
  }();
  return table;
}

AppliedLoad Uniform(double w, double length, LoadCase c) {
  AppliedLoad l;
  l.kind = LoadKind::kLevelUniform;
  l.w = w;
  l.a = 0;
  l.b = length;
  l.load_case = c;
  return l;
}

AppliedLoad Point(double p, double a, double length, LoadCase c) {
  AppliedLoad l;
  l.kind = LoadKind::kPoint;
  l.p = p;
  l.a = a;
  l.b = length - a;
  l.load_case = c;
  return l;
}

// A W18X50 (Ix = 800 in^4), Fy 50 ksi, on a simple span, in US units.
SingleSpanJob W18x50Job(double length, double unbraced, std::vector<AppliedLoad> loads,
                        SteelCheck check, CombinationSet set) {
  SingleSpanJob job = NewSingleSpanJob(UnitSystem::kUs);
  job.length_text = Text(length);
  job.e_text = "29000000";
  job.inertia_text = "800";
  job.unbraced_text = Text(unbraced);
  job.section_name = "W18X50";
  job.code_check_texts[kFy] = "50";
  job.loads = std::move(loads);
  job.steel_check = check;
  job.combinations = {set, {}};
  return job;
}

struct Checked {
  Outcome outcome;
  Lines messages;
  std::optional<Aisc360SpanCheck> check;
  Lines lines;
  std::string report;
};

Checked Check(const SingleSpanJob& job) {
  AppState state;
  state.unit_system = job.unit_system;
  code_check::CodeCheck tables;
  Document doc(state, tables);
  doc.UseSectionTable(Table());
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
  c.check = doc.aisc360_check();
  c.lines = doc.code_check_lines();
  c.report = ResultsReportText(*doc.report_data());
  return c;
}

// Within 0.5 % of a published figure.
void ExpectPublished(double value, double published, const char* what) {
  EXPECT_NEAR(value, published, 0.005 * published) << what;
}

// AISC Design Examples v15.0, F.1-1A: W18X50, Fy = 50 ksi, simple span 35 ft, continuously
// braced, wD = 0.45 and wL = 0.75 kip/ft. Mn = 421 kip-ft, phi Mn = 379 kip-ft (LRFD, Mu = 266
// kip-ft), Mn/Omega = 252 kip-ft (ASD, Ma = 184 kip-ft).
TEST(Aisc360SingleSpan, ExampleF11AContinuouslyBracedGivesThePublishedStrengths) {
  const std::vector<AppliedLoad> loads = {Uniform(450, 35, LoadCase::kD),
                                          Uniform(750, 35, LoadCase::kL)};
  struct Case {
    SteelCheck check;
    CombinationSet set;
    double available, required;
    const char* governing;
  };
  for (const Case& c :
       {Case{SteelCheck::kAisc360Lrfd, CombinationSet::kAsceStrength, 379, 266, "1.2D + 1.6L"},
        Case{SteelCheck::kAisc360Asd, CombinationSet::kAsceAsd, 252, 184, "D + L"}}) {
    SCOPED_TRACE(std::string(SteelCheckName(c.check)));
    const Checked checked = Check(W18x50Job(35, 0, loads, c.check, c.set));
    ASSERT_TRUE(checked.outcome.ok()) << checked.outcome.message();
    ASSERT_TRUE(checked.check.has_value());
    const Aisc360SpanCheck& a = *checked.check;
    EXPECT_EQ(a.designation, "W18X50");
    EXPECT_EQ(a.fy, 50);
    EXPECT_EQ(a.governing_combination().name, c.governing);
    // Continuously braced: one segment of the whole span, yielding.
    for (const Aisc360Combination& comb : a.combinations) ASSERT_EQ(comb.segments.size(), 1u);
    const Aisc360Segment& s = a.governing_segment();
    EXPECT_EQ(s.lb, 0);
    EXPECT_EQ(s.x1, 35);
    EXPECT_EQ(s.limit_state, "yielding");
    const aisc360::BeamCheck& beam = a.governing_combination().beam;
    ExpectPublished(beam.Governing().check.flexure.Mn / 12, 421, "Mn");
    ExpectPublished(s.moment_available, c.available, "available");
    ExpectPublished(s.moment_required, c.required, "required");
    EXPECT_NEAR(s.ratio, s.moment_required / s.moment_available, 1e-9);
    EXPECT_EQ(s.governing, "flexure");
    EXPECT_EQ(s.equations, (Lines{"F2-1"}));

    // The report: the summary under the check's own title, then the calculation of the governing
    // segment line by line, as CalculationLines writes it.
    const std::string& r = checked.report;
    EXPECT_NE(r.find("CODE CHECK DATA, " + std::string(SteelCheckName(c.check)) + "\n"),
              std::string::npos);
    EXPECT_EQ(r.find("CODE CHECK DATA, AISC (ASD) 9th Ed."), std::string::npos);
    for (const std::string& line : checked.lines) EXPECT_NE(r.find(line + "\n"), std::string::npos);
    for (const std::string& line : aisc360::BeamCalculationLines(beam, UnitSystem::kUs))
      EXPECT_NE(r.find("\n" + line + "\n"), std::string::npos) << line;
    EXPECT_NE(r.find("Mn = 420.8 kip-ft"), std::string::npos) << r;
    EXPECT_NE(r.find("GOVERNING: " + std::string(c.governing)), std::string::npos) << r;
  }
}

// AISC Design Examples v15.0, F.1-2B: the same beam braced at its third points. The centre
// segment governs with Cb = 1.01 (F1-1 from w x (L - x) / 2 at 5L/12, L/2, 7L/12) by lateral-
// torsional buckling: phi Mn = 304.7 kip-ft (LRFD), Mn/Omega = 202.7 kip-ft (ASD).
TEST(Aisc360SingleSpan, ExampleF12BBracedAtTheThirdPoints) {
  const double length = 35;
  auto m = [&](double x) { return x * (length - x) / 2; };  // per unit w
  const double cb_centre =
      12.5 * m(17.5) /
      (2.5 * m(17.5) + 3 * m(5 * length / 12) + 4 * m(17.5) + 3 * m(7 * length / 12));
  EXPECT_NEAR(cb_centre, 1.01, 0.005);
  const std::vector<AppliedLoad> loads = {Uniform(450, length, LoadCase::kD),
                                          Uniform(750, length, LoadCase::kL)};
  struct Case {
    SteelCheck check;
    CombinationSet set;
    double published;
  };
  for (const Case& c : {Case{SteelCheck::kAisc360Lrfd, CombinationSet::kAsceStrength, 304.7},
                        Case{SteelCheck::kAisc360Asd, CombinationSet::kAsceAsd, 202.7}}) {
    SCOPED_TRACE(std::string(SteelCheckName(c.check)));
    const Checked checked = Check(W18x50Job(length, length / 3, loads, c.check, c.set));
    ASSERT_TRUE(checked.outcome.ok()) << checked.outcome.message();
    const Aisc360Combination& g = checked.check->governing_combination();
    ASSERT_EQ(g.segments.size(), 3u);
    EXPECT_EQ(g.governing_segment, 1u);
    const Aisc360Segment& s = g.segments[1];
    EXPECT_NEAR(s.cb, cb_centre, 1e-6);
    EXPECT_NEAR(s.lb, length / 3, 1e-9);
    EXPECT_EQ(s.limit_state, "lateral-torsional buckling");
    // The example rounds Cb to 1.01; below Mp, F2-2 is proportional to Cb.
    ExpectPublished(s.moment_available, c.published * cb_centre / 1.01, "available");
    EXPECT_NE(std::find(s.equations.begin(), s.equations.end(), "F2-2"), s.equations.end());
    // The end segments carry less moment over a gentler diagram: Cb above the centre's.
    EXPECT_GT(g.segments[0].cb, s.cb);
    EXPECT_NEAR(g.segments[2].cb, g.segments[0].cb, 1e-9);
  }
}

// Cb of a simple span under uniform load, braced only at its ends: F1-1 from the moments of
// M(x) = w x (L - x) / 2 at the quarter points, 1.14.
TEST(Aisc360SingleSpan, CbOfAFullSpanUnderUniformLoadIsF11ByHand) {
  const double w = 1000, length = 20;
  auto m = [&](double x) { return w * x * (length - x) / 2; };
  const double m_max = m(length / 2);
  const double by_hand =
      12.5 * m_max / (2.5 * m_max + 3 * m(length / 4) + 4 * m(length / 2) + 3 * m(3 * length / 4));
  EXPECT_NEAR(by_hand, 1.136, 5e-4);
  for (double unbraced : {length, -1.0}) {  // Lb = L, or a negative box: the whole span
    SCOPED_TRACE(unbraced);
    const Checked c = Check(W18x50Job(length, unbraced, {Uniform(w, length, LoadCase::kD)},
                                      SteelCheck::kAisc360Asd, CombinationSet::kNone));
    ASSERT_TRUE(c.outcome.ok()) << c.outcome.message();
    ASSERT_EQ(c.check->combinations.size(), 1u);
    ASSERT_EQ(c.check->combinations[0].segments.size(), 1u);
    const Aisc360Segment& s = c.check->combinations[0].segments[0];
    EXPECT_NEAR(s.cb, by_hand, 1e-9);
    EXPECT_NEAR(c.check->combinations[0].beam.segments[0].check.flexure.Cb, by_hand, 1e-9);
    EXPECT_EQ(s.lb, length);
    EXPECT_EQ(s.limit_state, "lateral-torsional buckling");
    EXPECT_NEAR(s.moment_required, m_max / 1000, 1e-9);
  }
}

// Point loads P at the third points of 30 ft, braced at the loads (Lb = 10 ft): the end segments
// carry M rising linearly from 0 to 10 P, Cb = 12.5 x 10 / (2.5 x 10 + 3 x 2.5 + 4 x 5 + 3 x 7.5)
// = 1.67; the middle one a constant 10 P, Cb = 1.0.
TEST(Aisc360SingleSpan, CbOfEachSegmentBetweenBracesAtThirdPointLoadsIsF11ByHand) {
  const double p = 8000, length = 30;
  auto f11 = [](double mmax, double ma, double mb, double mc) {
    return 12.5 * mmax / (2.5 * mmax + 3 * ma + 4 * mb + 3 * mc);
  };
  const double end = f11(10 * p, 2.5 * p, 5 * p, 7.5 * p);
  const double middle = f11(10 * p, 10 * p, 10 * p, 10 * p);
  EXPECT_NEAR(end, 1.667, 5e-4);
  EXPECT_EQ(middle, 1.0);
  SingleSpanJob job = W18x50Job(
      length, 10, {Point(p, 10, length, LoadCase::kD), Point(p, 20, length, LoadCase::kD)},
      SteelCheck::kAisc360Lrfd, CombinationSet::kNone);
  const Checked c = Check(job);
  ASSERT_TRUE(c.outcome.ok()) << c.outcome.message();
  const std::vector<Aisc360Segment>& segments = c.check->combinations[0].segments;
  ASSERT_EQ(segments.size(), 3u);
  const double expected_cb[] = {end, middle, end};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(segments[k].x0, 10.0 * static_cast<double>(k), 1e-12);
    EXPECT_NEAR(segments[k].x1, 10.0 * static_cast<double>(k + 1), 1e-12);
    EXPECT_NEAR(segments[k].lb, 10, 1e-12);
    EXPECT_NEAR(segments[k].cb, expected_cb[k], 1e-9);
    EXPECT_NEAR(segments[k].moment_required, 10 * p / 1000, 1e-9);
  }
  // Equal moments, the smallest Cb: the middle segment governs.
  EXPECT_EQ(c.check->combinations[0].governing_segment, 1u);
  // LRFD without combinations: the loads were taken as already factored, and the report says so.
  EXPECT_NE(std::find(c.check->notes.begin(), c.check->notes.end(), kTakenAsFactored),
            c.check->notes.end());
  EXPECT_NE(c.report.find(kTakenAsFactored), std::string::npos);
}

// Braces closer than the span's twelfth: every segment is checked and kept, the summary lists the
// governing one of each combination.
TEST(Aisc360SingleSpan, ManyShortSegmentsAreAllCheckedAndTheSummaryNamesTheGoverningOne) {
  const Checked c = Check(W18x50Job(20, 1, {Uniform(2000, 20, LoadCase::kD)},
                                    SteelCheck::kAisc360Asd, CombinationSet::kNone));
  ASSERT_TRUE(c.outcome.ok()) << c.outcome.message();
  const Aisc360Combination& comb = c.check->combinations[0];
  ASSERT_EQ(comb.segments.size(), 20u);
  // Symmetric loading: the segments either side of midspan carry the largest moment; the first
  // of them governs.
  EXPECT_EQ(comb.governing_segment, 9u);
  EXPECT_NE(std::find(c.lines.begin(), c.lines.end(), "20 unbraced segments; the governing one:"),
            c.lines.end());
  const auto listed = std::count_if(c.lines.begin(), c.lines.end(),
                                    [](const std::string& l) { return l.starts_with("Segment "); });
  EXPECT_EQ(listed, 1);
  EXPECT_TRUE(std::any_of(c.lines.begin(), c.lines.end(), [](const std::string& l) {
    return l.starts_with("Segment 10, x = 9 to 10 ft: Lb = 1 ft");
  }));
}

// A segment that ends at a free end takes Cb = 1.0; the others their own F1-1.
TEST(Aisc360SingleSpan, ASegmentEndingAtAFreeEndTakesCbOne) {
  SingleSpanJob job = W18x50Job(12, 5, {Uniform(2000, 12, LoadCase::kD)}, SteelCheck::kAisc360Asd,
                                CombinationSet::kNone);
  job.left = SupportKind::kFixed;
  job.right = SupportKind::kFree;
  job.beam_type = BeamType::kFixedFree;
  const Checked c = Check(job);
  ASSERT_TRUE(c.outcome.ok()) << c.outcome.message();
  const std::vector<Aisc360Segment>& s = c.check->combinations[0].segments;
  ASSERT_EQ(s.size(), 3u);  // 0-5, 5-10, 10-12 ft
  EXPECT_NEAR(s[2].lb, 2, 1e-12);
  EXPECT_EQ(s[2].cb, 1.0);
  // M(x) = w (L - x)^2 / 2 from the fixed end: the first segment's F1-1 by hand.
  auto m = [](double x) { return 2000 * (12 - x) * (12 - x) / 2; };
  const double first = 12.5 * m(0) / (2.5 * m(0) + 3 * m(1.25) + 4 * m(2.5) + 3 * m(3.75));
  EXPECT_NEAR(s[0].cb, first, 1e-4);
  EXPECT_GT(s[1].cb, 1.0);
}

// Bending about the weak axis: F6 for the moment, G6 (the two flanges) for the shear, no
// lateral-torsional buckling. W18X50: Zy = 16.6 in^3, Sy = 10.7 in^3, bf = 7.50 in, tf = 0.570 in:
// Mn = min(Fy Zy, 1.6 Fy Sy) = 830 kip-in; Vn = 2 x 0.6 Fy bf tf Cv2, Cv2 = 1.0 for bf/2tf = 6.57.
TEST(Aisc360SingleSpan, TheWeakAxisTakesF6AndTheFlangesShear) {
  SingleSpanJob job = W18x50Job(10, 10, {Uniform(3000, 10, LoadCase::kD)}, SteelCheck::kAisc360Asd,
                                CombinationSet::kNone);
  job.axis = 1;
  const Checked c = Check(job);
  ASSERT_TRUE(c.outcome.ok()) << c.outcome.message();
  EXPECT_TRUE(c.check->weak_axis);
  const Aisc360Combination& comb = c.check->combinations[0];
  ASSERT_EQ(comb.segments.size(), 1u);
  const Aisc360Segment& s = comb.segments[0];
  const double mn = std::min(50 * 16.6, 1.6 * 50 * 10.7);
  const double vn = 2 * 0.6 * 50 * 7.50 * 0.570;
  EXPECT_EQ(s.limit_state, "yielding");
  EXPECT_NEAR(s.moment_available, mn / 1.67 / 12, 1e-6);
  EXPECT_NEAR(s.shear_available, vn / 1.67, 1e-6);
  EXPECT_NEAR(s.moment_required, 3000 * 10 * 10 / 8 / 1000.0, 1e-9);
  EXPECT_NEAR(s.shear_required, 3000 * 10 / 2 / 1000.0, 1e-9);
  const aisc360::MemberCheck& m = comb.beam.segments[0].check;
  EXPECT_EQ(m.input.mx, 0);
  EXPECT_NEAR(m.input.my, s.moment_required * 12, 1e-9);
  EXPECT_EQ(m.input.v, 0);
  EXPECT_TRUE(m.minor_shear_checked);
  EXPECT_NE(c.lines.front().find("minor axis"), std::string::npos) << c.lines.front();
}

// The axial force is the combination's: each case's axial load times its factor, compression
// checked by E3 with Lcx the span and Lcy the segment between braces, with flexure by H1-1.
TEST(Aisc360SingleSpan, TheAxialForceIsTheCombinationsAndCompressionTakesTheBraces) {
  std::vector<AppliedLoad> loads = {Uniform(450, 30, LoadCase::kD), Uniform(750, 30, LoadCase::kL)};
  for (auto [p, c] : {std::pair{-10000.0, LoadCase::kD}, std::pair{-20000.0, LoadCase::kL}}) {
    AppliedLoad a;
    a.kind = LoadKind::kAxial;
    a.axial = p;
    a.load_case = c;
    loads.push_back(a);
  }
  SingleSpanJob job = W18x50Job(30, 10, loads, SteelCheck::kAisc360Lrfd, CombinationSet::kOwn);
  Combination strength;
  strength.name = "1.2D + 1.6L";
  strength.factors[LoadCase::kD] = 1.2;
  strength.factors[LoadCase::kL] = 1.6;
  job.combinations.own = {strength};
  // A column shape: the W18X50's web is slender in compression (E7, not covered).
  job.section_name = "W12X65";
  job.inertia_text = "533";
  const Checked c = Check(job);
  ASSERT_TRUE(c.outcome.ok()) << c.outcome.message();
  ASSERT_EQ(c.check->combinations.size(), 1u);
  const Aisc360Combination& comb = c.check->combinations[0];
  ASSERT_EQ(comb.segments.size(), 3u);
  const double p = -(1.2 * 10 + 1.6 * 20);  // kips
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const aisc360::MemberCheck& m = comb.beam.segments[k].check;
    EXPECT_NEAR(m.input.p, p, 1e-9);
    EXPECT_NEAR(comb.segments[k].axial_required, p, 1e-9);
    EXPECT_EQ(m.axial, aisc360::AxialKind::kCompression);
    EXPECT_NEAR(m.input.lcx, 30 * 12, 1e-9);
    EXPECT_NEAR(m.input.lcy, 10 * 12, 1e-9);
    EXPECT_NEAR(comb.segments[k].axial_available, m.AxialAvailable(), 1e-9);
    EXPECT_FALSE(m.interaction.equation.empty());
  }
  EXPECT_NE(c.report.find("Compression, flexural buckling"), std::string::npos);
}

// "Run Code Check" asks for a US job, or for an AISC 360-16 check in either unit system (the
// 9th-edition check of an SI job is the SI stresses).
TEST(Aisc360SingleSpan, RunCodeCheckIsOfferedForUsJobsAndForEveryAisc360Job) {
  for (UnitSystem units : {UnitSystem::kUs, UnitSystem::kSi}) {
    for (SteelCheck check :
         {SteelCheck::kAsd9th, SteelCheck::kAisc360Asd, SteelCheck::kAisc360Lrfd}) {
      SingleSpanJob job = NewSingleSpanJob(units);
      job.steel_check = check;
      EXPECT_EQ(Document::CodeCheckAvailable(job),
                units == UnitSystem::kUs || check != SteelCheck::kAsd9th);
    }
  }
}

// An SI job is checked in US units inside: the same beam in metres and newtons gives the same
// ratios, its strengths shown in kN-m and kN.
TEST(Aisc360SingleSpan, AnSiJobIsTheSameCheckShownInItsOwnUnits) {
  const std::vector<AppliedLoad> loads = {Uniform(450, 35, LoadCase::kD),
                                          Uniform(750, 35, LoadCase::kL)};
  const Checked us =
      Check(W18x50Job(35, 12, loads, SteelCheck::kAisc360Asd, CombinationSet::kAsceAsd));
  SingleSpanJob si = NewSingleSpanJob(UnitSystem::kSi);
  const double m_per_ft = 0.3048, n_per_lb = 4.4482216152605;
  si.length_text = Text(35 * m_per_ft);
  si.e_text = Text(29e6 * 6.894757293168);
  si.inertia_text = Text(800 * std::pow(2.54, 4));
  si.unbraced_text = Text(12 * m_per_ft);
  si.section_name = "W18X50";
  si.code_check_texts[kFy] = Text(50 * 6894.757293168);
  si.steel_check = SteelCheck::kAisc360Asd;
  si.combinations = {CombinationSet::kAsceAsd, {}};
  for (const AppliedLoad& l : loads)
    si.loads.push_back(Uniform(l.w * n_per_lb / m_per_ft, 35 * m_per_ft, l.load_case));
  const Checked metric = Check(si);
  ASSERT_TRUE(us.outcome.ok()) << us.outcome.message();
  ASSERT_TRUE(metric.outcome.ok()) << metric.outcome.message();
  EXPECT_NEAR(metric.check->fy, 50, 1e-6);
  ASSERT_EQ(metric.check->combinations.size(), us.check->combinations.size());
  const Aisc360Segment& a = us.check->governing_segment();
  const Aisc360Segment& b = metric.check->governing_segment();
  EXPECT_NEAR(b.ratio, a.ratio, 1e-6 * a.ratio);
  EXPECT_NEAR(b.cb, a.cb, 1e-6);
  EXPECT_NEAR(b.lb, 12 * m_per_ft, 1e-9);
  const double kn_m_per_kip_ft = n_per_lb * m_per_ft;  // 1.3558
  EXPECT_NEAR(b.moment_available, a.moment_available * kn_m_per_kip_ft, 1e-6 * b.moment_available);
  EXPECT_NEAR(b.shear_available, a.shear_available * n_per_lb, 1e-6 * b.shear_available);
  EXPECT_TRUE(std::any_of(metric.lines.begin(), metric.lines.end(), [](const std::string& l) {
    return l.starts_with("Segment 1, x = 0 to 3.658 m: Lb = 3.658 m");
  }));
  EXPECT_NE(metric.report.find("kN-m"), std::string::npos);
  EXPECT_EQ(metric.lines.front(), "AISC 360-16 ASD: W18X50, Fy = 344.7 MPa (50 ksi), major axis");
  EXPECT_NE(metric.report.find("CODE CHECK DATA, AISC 360-16 ASD"), std::string::npos);
}

// Refused with the reason, nothing kept: a job without a designation of the database, a
// designation it does not hold, a method the combination set does not suit, no run.
TEST(Aisc360SingleSpan, RefusalsNameTheirReasonAndKeepNoCheck) {
  const std::vector<AppliedLoad> loads = {Uniform(450, 20, LoadCase::kD),
                                          Uniform(750, 20, LoadCase::kL)};
  struct Case {
    const char* what;
    SingleSpanJob job;
    std::string reason;
  };
  SingleSpanJob unnamed =
      W18x50Job(20, 0, loads, SteelCheck::kAisc360Asd, CombinationSet::kAsceAsd);
  unnamed.section_name.clear();
  SingleSpanJob typed = unnamed;
  typed.section_name = "BUILT-UP 1";
  const std::vector<Case> cases = {
      {"no designation", unnamed, "shape browser"},
      {"a designation the database does not hold", typed,
       "\"BUILT-UP 1\" is not a shape of the AISC Shapes Database"},
      {"LRFD with the allowable-stress set",
       W18x50Job(20, 0, loads, SteelCheck::kAisc360Lrfd, CombinationSet::kAsceAsd),
       "The AISC 360-16 LRFD check takes strength design combinations"},
      {"ASD with the strength set",
       W18x50Job(20, 0, loads, SteelCheck::kAisc360Asd, CombinationSet::kAsceStrength),
       "The AISC 360-16 ASD check takes allowable-stress combinations"},
      {"a family the check does not cover",
       [&] {
         SingleSpanJob angle =
             W18x50Job(20, 0, loads, SteelCheck::kAisc360Asd, CombinationSet::kAsceAsd);
         angle.section_name = "L4X4X1/2";
         return angle;
       }(),
       "angle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Checked checked = Check(c.job);
    ASSERT_TRUE(checked.outcome.failed());
    EXPECT_NE(checked.outcome.message().find(c.reason), std::string::npos)
        << checked.outcome.message();
    EXPECT_EQ(checked.messages, Lines{checked.outcome.message()});
    EXPECT_FALSE(checked.check.has_value());
    EXPECT_TRUE(checked.lines.empty());
  }

  AppState state;
  code_check::CodeCheck tables;
  Document doc(state, tables);
  doc.UseSectionTable(Table());
  doc.ReplaceJob(W18x50Job(20, 0, loads, SteelCheck::kAisc360Asd, CombinationSet::kAsceAsd));
  ScriptedPrompter prompter;
  EXPECT_TRUE(doc.RunCodeCheck(prompter).failed());
  EXPECT_EQ(prompter.messages, Lines{kNoAnalysisMessage});
}

// A check of the other kind ends the last one: the document holds one check at a time, and the
// report prints the one that matches the job's choice.
TEST(Aisc360SingleSpan, OneCheckAtATimeAndTheChoiceMakesItOutOfDate) {
  AppState state;
  code_check::CodeCheck tables;
  Document doc(state, tables);
  doc.UseSectionTable(Table());
  SingleSpanJob job = W18x50Job(20, 0, {Uniform(450, 20, LoadCase::kD)}, SteelCheck::kAisc360Asd,
                                CombinationSet::kNone);
  const char* w18x50[] = {"7.5", "18",   "0.57", "0.355", "",   "14.7", "88.9", "10.7",
                          "",    "1.65", "7.38", "",      "50", "1.00", "6.39"};
  for (int i = 0; i < kCodeCheckFieldCount; ++i) job.code_check_texts[i] = w18x50[i];
  job.member_type = ParseMemberType("W");
  doc.ReplaceJob(job);
  ScriptedPrompter prompter;
  ASSERT_TRUE(doc.Run(prompter).ok());
  ASSERT_TRUE(doc.RunCodeCheck(prompter).ok()) << prompter.LastMessage();
  ASSERT_TRUE(doc.aisc360_check().has_value());
  EXPECT_TRUE(doc.check_current());

  doc.SetSteelCheck(SteelCheck::kAsd9th);
  EXPECT_FALSE(doc.check_current());
  EXPECT_TRUE(doc.results_current());
  // Out of date: the report carries no check lines and no calculation.
  std::string report = ResultsReportText(*doc.report_data());
  EXPECT_EQ(report.find("CALCULATION, AISC 360-16"), std::string::npos);
  EXPECT_EQ(report.find("GOVERNING: "), std::string::npos);

  ASSERT_TRUE(doc.RunCodeCheck(prompter).ok()) << prompter.LastMessage();
  EXPECT_FALSE(doc.aisc360_check().has_value());
  ASSERT_TRUE(doc.last_check().has_value());
  report = ResultsReportText(*doc.report_data());
  EXPECT_NE(report.find("CODE CHECK DATA, AISC (ASD) 9th Ed.\n"), std::string::npos);
  EXPECT_NE(report.find("BENDING STRESS = "), std::string::npos);

  doc.SetSteelCheck(SteelCheck::kAisc360Lrfd);
  ASSERT_TRUE(doc.RunCodeCheck(prompter).ok());
  EXPECT_FALSE(doc.last_check().has_value());
  ASSERT_TRUE(doc.aisc360_check().has_value());
  EXPECT_EQ(doc.aisc360_check()->check, SteelCheck::kAisc360Lrfd);
}

}  // namespace
}  // namespace trellis::single_span
