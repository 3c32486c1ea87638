// One span of a beam checked from its diagrams: the unbraced segments, each segment's Cb from the
// diagram by F1-1, the forces each segment takes, the governing segment, the effective lengths,
// the section lookup and the refusals, and the lines a report and a window show.

#include "aisc360/beam_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "aisc360/section.h"
#include "support/aisc_shapes.h"

namespace trellis::aisc360 {
namespace {

using trellis::aisc360::test_shapes::Shape;
using trellis::aisc360::test_shapes::Table;

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// A simply supported span of `length` (in) under a uniform load `w` (kips/in).
SpanDiagram Uniform(double length, double w) {
  SpanDiagram d;
  d.moment = [=](double x) { return w * x * (length - x) / 2; };
  d.shear = [=](double x) { return w * (length / 2 - x); };
  return d;
}

// A simply supported span with loads P at its third points.
SpanDiagram ThirdPointLoads(double length, double p) {
  SpanDiagram d;
  const double a = length / 3;
  d.moment = [=](double x) { return p * std::min({x, a, length - x}); };
  d.shear = [=](double x) { return x < a ? p : x > 2 * a ? -p : 0.0; };
  d.breakpoints = {a, 2 * a};
  return d;
}

// A cantilever fixed at x = 0, free at `length`, under a uniform load.
SpanDiagram Cantilever(double length, double w) {
  SpanDiagram d;
  d.moment = [=](double x) { return -w * (length - x) * (length - x) / 2; };
  d.shear = [=](double x) { return w * (length - x); };
  return d;
}

BeamCheckInput Input(double length, double lb, SpanDiagram diagram) {
  BeamCheckInput in;
  in.method = DesignMethod::kLrfd;
  in.fy = 50;
  in.length = length;
  in.lb = lb;
  in.diagram = std::move(diagram);
  return in;
}

// F1-1 written out here from the moment function at the segment's quarter points and its
// largest moment.
double CbByHand(const std::function<double(double)>& m, double x0, double x1, double m_max) {
  const double q = (x1 - x0) / 4;
  const double ma = std::fabs(m(x0 + q)), mb = std::fabs(m(x0 + 2 * q)),
               mc = std::fabs(m(x0 + 3 * q));
  return 12.5 * m_max / (2.5 * m_max + 3 * ma + 4 * mb + 3 * mc);
}

TEST(BeamCheck, CbOfEachSegmentComesFromTheDiagramByF11) {
  const double L = 35 * 12;
  struct Case {
    const char* what;
    SpanDiagram diagram;
    double lb;
    bool right_free;
    std::vector<double> cb;  // expected per segment, by hand
  };
  const std::vector<Case> cases = {
      // Unbraced between the supports: MA = MC = 3/4 Mmax -> 12.5 / 11 = 1.136 (1.14).
      {"uniform, unbraced", Uniform(L, 0.1), -1, false, {12.5 / 11}},
      {"uniform, Lb = span", Uniform(L, 0.1), L, false, {12.5 / 11}},
      // Point loads at the third points, braced at the loads: the end segments rise linearly
      // (12.5 / 7.5 = 1.67), the middle one is constant (1.0).
      {"third-point loads", ThirdPointLoads(L, 10), L / 3, false, {12.5 / 7.5, 1.0, 12.5 / 7.5}},
      // Uniform load braced at the third points: ends 1.46, middle 1.01 (F.1-2B's centre Cb).
      {"uniform, thirds",
       Uniform(L, 0.1),
       L / 3,
       false,
       {CbByHand(Uniform(L, 0.1).moment, 0, L / 3, 0.1 * L * L / 9),
        CbByHand(Uniform(L, 0.1).moment, L / 3, 2 * L / 3, 0.1 * L * L / 8),
        CbByHand(Uniform(L, 0.1).moment, 2 * L / 3, L, 0.1 * L * L / 9)}},
      // A cantilever braced at mid-length: the segment at the free end takes 1.0, the segment at
      // the support F1-1 (Mmax at the support).
      {"cantilever",
       Cantilever(L, 0.1),
       L / 2,
       true,
       {CbByHand(Cantilever(L, 0.1).moment, 0, L / 2, 0.1 * L * L / 2), 1.0}},
  };
  for (const Case& c : cases) {
    BeamCheckInput in = Input(L, c.lb, c.diagram);
    in.right_free = c.right_free;
    const BeamCheck r = CheckBeamSpan(Shape("W18X50"), in);
    ASSERT_TRUE(r.outcome.ok()) << c.what << ": " << r.outcome.message();
    ASSERT_EQ(r.segments.size(), c.cb.size()) << c.what;
    for (std::size_t i = 0; i < c.cb.size(); ++i) {
      EXPECT_NEAR(r.segments[i].cb, c.cb[i], 1e-6) << c.what << ", segment " << i;
      // The check of the segment used that Cb.
      EXPECT_EQ(r.segments[i].check.input.cb, r.segments[i].cb) << c.what;
    }
  }
  // The figures the Manual prints for these cases, to its two decimals.
  const BeamCheck thirds = CheckBeamSpan(Shape("W18X50"), Input(L, L / 3, Uniform(L, 0.1)));
  ASSERT_EQ(thirds.segments.size(), 3u);
  EXPECT_NEAR(thirds.segments[1].cb, 1.01, 0.005);
  EXPECT_NEAR(thirds.segments[0].cb, 1.46, 0.005);
  const BeamCheck unbraced = CheckBeamSpan(Shape("W18X50"), Input(L, -1, Uniform(L, 0.1)));
  EXPECT_NEAR(unbraced.segments[0].cb, 1.14, 0.005);
}

TEST(BeamCheck, CantileverFreeOnTheLeftTakesCbOneInItsTipSegment) {
  const double L = 10 * 12;
  SpanDiagram d;  // fixed at x = L, free at x = 0
  d.moment = [](double x) { return -0.2 * x * x / 2; };
  d.shear = [](double x) { return -0.2 * x; };
  BeamCheckInput in = Input(L, -1, d);
  in.left_free = true;
  BeamCheck r = CheckBeamSpan(Shape("W18X50"), in);
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  ASSERT_EQ(r.segments.size(), 1u);
  EXPECT_TRUE(r.segments[0].free_end);
  EXPECT_EQ(r.segments[0].cb, 1.0);
  EXPECT_TRUE(
      Has(BeamCalculationLines(r, UnitSystem::kUs), "Cb = 1.0: the segment ends at a free end"));
  // The same diagram with both ends supported would take F1-1's value, not 1.0.
  in.left_free = false;
  r = CheckBeamSpan(Shape("W18X50"), in);
  EXPECT_NEAR(r.segments[0].cb, CbByHand(d.moment, 0, L, 0.2 * L * L / 2), 1e-9);
  EXPECT_GT(r.segments[0].cb, 1.0);
}

TEST(BeamCheck, SegmentsAreTheSpanDividedByBracesEveryLbFromTheLeft) {
  const double L = 35 * 12;
  struct Case {
    double lb;
    std::vector<double> ends;  // x_end of each segment, in
    double segment_lb;         // of the first segment
  };
  const std::vector<Case> cases = {
      {120, {120, 240, 360, 420}, 120},  // 10 ft braces, the last segment 5 ft
      {L / 3, {L / 3, 2 * L / 3, L}, L / 3},
      {0, {L}, 0},      // continuously braced: one segment without lateral-torsional buckling
      {-1, {L}, L},     // unbraced between the ends
      {2 * L, {L}, L},  // braces farther apart than the span: the span between its supports
  };
  for (const Case& c : cases) {
    const BeamCheck r = CheckBeamSpan(Shape("W18X50"), Input(L, c.lb, Uniform(L, 0.1)));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
    ASSERT_EQ(r.segments.size(), c.ends.size()) << "lb " << c.lb;
    double start = 0;
    for (std::size_t i = 0; i < c.ends.size(); ++i) {
      EXPECT_NEAR(r.segments[i].x_start, start, 1e-9) << "lb " << c.lb;
      EXPECT_NEAR(r.segments[i].x_end, c.ends[i], 1e-9) << "lb " << c.lb;
      EXPECT_NEAR(r.segments[i].check.input.lb, c.lb == 0 ? 0 : c.ends[i] - start, 1e-9);
      start = c.ends[i];
    }
    EXPECT_NEAR(r.segments[0].lb, c.segment_lb, 1e-9);
  }
}

TEST(BeamCheck, EachSegmentTakesItsOwnLargestMomentAndShear) {
  const double L = 30 * 12;
  // Braced every 10 ft under a uniform load: the end segments carry Mmax at their inner ends
  // (x = 10 ft, 20 ft) and the support's shear; the middle segment the midspan moment.
  const double w = 2.0 / 12;  // 2 kips/ft
  const BeamCheck r = CheckBeamSpan(Shape("W18X50"), Input(L, 120, Uniform(L, w)));
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  ASSERT_EQ(r.segments.size(), 3u);
  const double m_third = w * 120 * 240 / 2, m_mid = w * L * L / 8;
  EXPECT_NEAR(r.segments[0].m_max, m_third, 1e-6 * m_mid);
  EXPECT_NEAR(r.segments[0].x_m_max, 120, 1e-3);
  EXPECT_NEAR(r.segments[1].m_max, m_mid, 1e-9 * m_mid);
  EXPECT_NEAR(r.segments[1].x_m_max, 180, 1e-3);
  EXPECT_NEAR(r.segments[0].v_max, w * L / 2, 1e-4);
  EXPECT_NEAR(r.segments[1].v_max, w * 60, 1e-4);
  EXPECT_EQ(r.segments[1].check.input.mx, r.segments[1].m_max);
  EXPECT_EQ(r.segments[0].check.input.v, r.segments[0].v_max);
  // The middle segment has the largest moment and the smallest Cb: it governs.
  EXPECT_EQ(r.governing, 1);
  EXPECT_EQ(r.ratio, r.segments[1].check.ratio);
  for (const BeamSegment& s : r.segments) EXPECT_LE(s.check.ratio, r.ratio);

  // A moment peak between samples is found where it is: a point load off any sample grid.
  SpanDiagram peak;
  const double a = 101.2345;
  peak.moment = [=](double x) { return x < a ? 20 * x * (L - a) / L : 20 * a * (L - x) / L; };
  peak.shear = [=](double x) { return x < a ? 20 * (L - a) / L : -20 * a / L; };
  const BeamCheck p = CheckBeamSpan(Shape("W18X50"), Input(L, -1, peak));
  EXPECT_NEAR(p.segments[0].m_max, 20 * a * (L - a) / L, 1e-6);
  EXPECT_NEAR(p.segments[0].x_m_max, a, 1e-3);
}

TEST(BeamCheck, StationDiagramSeesBothSidesOfAShearJump) {
  // A point load of 12 kips at 8 ft of a 20 ft simple span, given at stations with the load's
  // station repeated (left and right values).
  const double L = 240, a = 96, P = 12;
  const double rl = P * (L - a) / L, rr = P * a / L;
  const SpanDiagram d =
      DiagramFromStations({0, a, a, L}, {0, rl * a, rl * a, 0}, {rl, rl, -rr, -rr});
  const BeamCheck r = CheckBeamSpan(Shape("W18X50"), Input(L, 120, d));
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  ASSERT_EQ(r.segments.size(), 2u);
  EXPECT_NEAR(r.segments[0].v_max, rl, 1e-9);
  EXPECT_NEAR(r.segments[1].v_max, rr, 1e-9);
  EXPECT_NEAR(r.segments[0].m_max, rl * a, 1e-9);
  // Between stations the diagram is read linearly: the quarter point of segment 1 (x = 30 in).
  EXPECT_NEAR(r.segments[0].ma, rl * 30, 1e-9);
  // Unusable arrays give no diagram, and the check refuses.
  const BeamCheck bad =
      CheckBeamSpan(Shape("W18X50"), Input(L, 0, DiagramFromStations({0}, {0}, {0})));
  EXPECT_TRUE(bad.outcome.failed());
}

TEST(BeamCheck, PublishedExamplesThroughTheSpanCheck) {
  const double L = 35 * 12;
  // F.1-1A (AISC Design Examples v15.0): W18X50, Fy 50, simple span 35 ft, continuously braced:
  // Mn = 421 kip-ft, phi Mn = 379 kip-ft, Mn/Omega = 252 kip-ft. Loads wD = 0.45, wL = 0.75
  // kip/ft: wu = 1.74 kip/ft LRFD, 1.20 kip/ft ASD.
  struct Case {
    const char* id;
    double lb;
    DesignMethod method;
    double w;          // kip/ft
    double available;  // kip-ft, published
    double cb;         // published, 0 when not given
    const char* limit_state;
  };
  const std::vector<Case> cases = {
      {"F.1-1A LRFD", 0, DesignMethod::kLrfd, 1.74, 379, 0, kYielding},
      {"F.1-1A ASD", 0, DesignMethod::kAsd, 1.20, 252, 0, kYielding},
      // F.1-2B (Design Examples v15.0, quoted by the STAAD.Pro verification "AISC 360-16 W LTB
      // Test F.1-2B"): braced at the third points, centre segment Cb = 1.01, phi Mn = 304.7
      // kip-ft, Mn/Omega = 202.7 kip-ft.
      {"F.1-2B LRFD", L / 3, DesignMethod::kLrfd, 1.74, 304.7, 1.01, kLateralTorsional},
      {"F.1-2B ASD", L / 3, DesignMethod::kAsd, 1.20, 202.7, 1.01, kLateralTorsional},
  };
  for (const Case& c : cases) {
    BeamCheckInput in = Input(L, c.lb, Uniform(L, c.w / 12));
    in.method = c.method;
    const BeamCheck r = CheckBeamSpan(Shape("W18X50"), in);
    ASSERT_TRUE(r.outcome.ok()) << c.id << ": " << r.outcome.message();
    const BeamSegment& g = r.Governing();
    EXPECT_EQ(g.check.flexure.limit_state, c.limit_state) << c.id;
    const double available = g.check.Available(g.check.flexure) / 12;
    if (c.cb > 0) {
      // The example rounds Cb to 1.01 (1.0135 from the diagram) and Lb to 11.7 ft; in F2-2 Mn is
      // proportional to Cb, so the published strength is compared at the published Cb.
      EXPECT_NEAR(g.cb, c.cb, 0.005) << c.id;
      EXPECT_LT(g.check.flexure.Mn, g.check.flexure.Mp) << c.id;
      EXPECT_NEAR(available * c.cb / g.cb, c.available, 0.005 * c.available) << c.id;
      EXPECT_EQ(g.check.flexure.Mn, Flexure(Shape("W18X50"), 50, Axis::kMajor, g.lb, g.cb).Mn);
    } else {
      EXPECT_NEAR(available, c.available, 0.005 * c.available) << c.id;
    }
    // wL^2/8 = 266 kip-ft (LRFD), 184 kip-ft (ASD) against the available strength.
    const double required = c.w * 35 * 35 / 8;
    EXPECT_NEAR(g.check.input.mx / 12, required, 1e-6 * required) << c.id;
    EXPECT_NEAR(r.ratio,
                std::max(g.check.ratio, required / (g.check.Available(g.check.flexure) / 12)), 1e-9)
        << c.id;
  }
  // F.1-1A's nominal strength: Mn = Fy Zx = 421 kip-ft.
  const BeamCheck braced = CheckBeamSpan(Shape("W18X50"), Input(L, 0, Uniform(L, 0.1)));
  EXPECT_NEAR(braced.Governing().check.flexure.Mn / 12, 421, 0.005 * 421);
}

TEST(BeamCheck, EffectiveLengthsForCompressionAreTheSpanAndTheBraceSpacing) {
  const double L = 30 * 12;
  struct Case {
    double lb, lcy;
  };
  for (const Case& c : std::vector<Case>{{120, 120}, {0, L}, {-1, L}}) {
    BeamCheckInput in = Input(L, c.lb, Uniform(L, 0.05));
    in.p = -50;
    const BeamCheck r = CheckBeamSpan(Shape("W14X99"), in);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
    EXPECT_EQ(r.lcx, L);
    EXPECT_NEAR(r.lcy, c.lcy, 1e-9);
    for (const BeamSegment& s : r.segments) {
      EXPECT_EQ(s.check.input.lcx, L);
      EXPECT_NEAR(s.check.input.lcy, c.lcy, 1e-9);
      EXPECT_EQ(s.check.axial, AxialKind::kCompression);
      EXPECT_EQ(s.check.input.p, -50);
    }
  }
}

TEST(BeamCheck, WeakAxisBendsAboutTheMinorAxisWithFlangeShear) {
  const double L = 12 * 12;
  BeamCheckInput in = Input(L, -1, Uniform(L, 0.5 / 12));
  in.axis = Axis::kMinor;
  const BeamCheck r = CheckBeamSpan(Shape("W18X50"), in);
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  const MemberCheck& m = r.Governing().check;
  EXPECT_EQ(m.input.mx, 0);
  EXPECT_EQ(m.input.v, 0);
  EXPECT_NEAR(m.input.my, 0.5 / 12 * L * L / 8, 1e-6);
  EXPECT_NEAR(m.input.vy, 0.5 / 12 * L / 2, 1e-6);
  ASSERT_TRUE(m.minor_shear_checked);
  // G6: two flanges, Aw = bf tf each, Cv2 = 1 for this bf/2tf: Vn = 2 x 0.6 Fy bf tf.
  const Section& s = Shape("W18X50");
  EXPECT_NEAR(m.minor_shear.strength.nominal, 2 * 0.6 * 50 * s.bf * s.tf, 1e-9);
  EXPECT_TRUE(Has(SummaryLines(r, UnitSystem::kUs), "Shear parallel to the flanges"));
  EXPECT_TRUE(Has(BeamCalculationLines(r, UnitSystem::kUs), "minor axis: no lateral-torsional"));
}

TEST(BeamCheck, RefusesWhatItCannotCheckWithThePlainReason) {
  const double L = 240;
  struct Case {
    const char* what;
    const char* shape;
    BeamCheckInput in;
    const char* text;
  };
  BeamCheckInput no_fy = Input(L, 0, Uniform(L, 0.1));
  no_fy.fy = 0;
  BeamCheckInput no_length = Input(0, 0, Uniform(L, 0.1));
  BeamCheckInput no_diagram = Input(L, 0, SpanDiagram{});
  BeamCheckInput nan_diagram = Input(L, 0, Uniform(L, NAN));
  const std::vector<Case> cases = {
      {"yield stress", "W18X50", no_fy, "yield stress Fy greater than 0"},
      {"length", "W18X50", no_length, "span longer than 0"},
      {"diagram", "W18X50", no_diagram, "moment and shear diagrams"},
      {"nan", "W18X50", nan_diagram, "not a number"},
      // CheckMember's refusal passes through: an angle's shear is not covered.
      {"angle", "L4X4X1/2", Input(L, 0, Uniform(L, 0.01)), "not covered"},
  };
  for (const Case& c : cases) {
    const BeamCheck r = CheckBeamSpan(Shape(c.shape), c.in);
    ASSERT_TRUE(r.outcome.failed()) << c.what;
    EXPECT_NE(r.outcome.message().find(c.text), std::string::npos) << r.outcome.message();
    EXPECT_EQ(SummaryLines(r, UnitSystem::kUs),
              std::vector<std::string>{"AISC 360-16 check refused: " + r.outcome.message()});
  }
}

TEST(BeamCheck, LookUpTakesTheBrowsersNamesAndRefusesOthers) {
  for (const char* name : {"W18X50", "w18x50", "W 18 X 50",
                           "W18\xC3\x97"
                           "50",
                           "HSS6X6X1/2", "hss6.625x0.280", "Pipe6STD", "PIPE 6 STD", "C12X20.7",
                           "L4X4X1/2", "WT9X25"}) {
    const SectionLookup l = LookUpSection(Table(), name);
    ASSERT_TRUE(l.outcome.ok()) << name << ": " << l.outcome.message();
    ASSERT_NE(l.section, nullptr);
  }
  EXPECT_EQ(LookUpSection(Table(), "w 18 x 50").section->designation, "W18X50");
  for (const char* name : {"CUSTOM", "W18X51", "", "  "}) {
    const SectionLookup l = LookUpSection(Table(), name);
    ASSERT_TRUE(l.outcome.failed()) << name;
    EXPECT_EQ(l.section, nullptr);
    EXPECT_NE(l.outcome.message().find("needs a shape from the AISC database"), std::string::npos)
        << l.outcome.message();
    if (std::string(name) == "CUSTOM") {
      EXPECT_NE(l.outcome.message().find("\"CUSTOM\""), std::string::npos);
    }
  }
}

TEST(BeamCheck, ReportLinesWriteOutTheGoverningSegmentAndItsCb) {
  const double L = 35 * 12;
  const BeamCheck r = CheckBeamSpan(Shape("W18X50"), Input(L, L / 3, Uniform(L, 1.74 / 12)));
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  const std::vector<std::string> lines = BeamCalculationLines(r, UnitSystem::kUs);
  const BeamSegment& g = r.Governing();
  EXPECT_TRUE(Has(lines, "Governing segment 2 of 3: x = 11.67 ft to 23.33 ft, Lb = 11.67 ft"));
  const std::string mmax = CalcNumber(g.m_max / 12);
  EXPECT_TRUE(Has(lines, "(F1-1) Cb = 12.5 Mmax / (2.5 Mmax + 3 MA + 4 MB + 3 MC) = 12.5 x " +
                             mmax + " / (2.5 x " + mmax + " + 3 x " + CalcNumber(g.ma / 12) +
                             " + 4 x " + CalcNumber(g.mb / 12) + " + 3 x " + CalcNumber(g.mc / 12) +
                             ") = " + CalcNumber(g.cb)));
  // The member check's own calculation follows, unchanged.
  const std::vector<std::string> member = CalculationLines(g.check);
  ASSERT_GE(lines.size(), member.size());
  EXPECT_TRUE(std::equal(member.begin(), member.end(), lines.end() - member.size()));
  EXPECT_FALSE(Has(lines, "SI units"));
  // An SI job: the same calculation in US units, and a line saying so.
  const std::vector<std::string> si = BeamCalculationLines(r, UnitSystem::kSi);
  EXPECT_TRUE(Has(si, "computed in kips and inches"));
  EXPECT_EQ(si.size(), lines.size() + 1);
}

TEST(BeamCheck, SummaryShowsTheGoverningResultsInTheJobsUnits) {
  const double L = 35 * 12;
  const BeamCheck r = CheckBeamSpan(Shape("W18X50"), Input(L, L / 3, Uniform(L, 1.74 / 12)));
  ASSERT_TRUE(r.outcome.ok());
  const MemberCheck& m = r.Governing().check;
  const std::vector<std::string> us = SummaryLines(r, UnitSystem::kUs);
  const std::vector<std::string> si = SummaryLines(r, UnitSystem::kSi);
  ASSERT_EQ(us.size(), si.size());
  EXPECT_TRUE(Has(us, "AISC 360-16 LRFD, W18X50, Fy = 50 ksi: ratio " + CalcNumber(r.ratio)));
  EXPECT_TRUE(Has(us, "Flexure (lateral-torsional buckling): available " +
                          CalcNumber(m.flexure.lrfd / 12) + " kip-ft, required " +
                          CalcNumber(m.input.mx / 12) + " kip-ft"));
  EXPECT_TRUE(Has(us, "Lb = 11.67 ft, Cb = " + CalcNumber(r.Governing().cb)));
  EXPECT_TRUE(Has(us, "G2-1")) << testing::PrintToString(us);
  // SI: kN-m, kN, m and MPa, converted from the same figures.
  EXPECT_TRUE(Has(si, "Fy = 344.7 MPa"));
  EXPECT_TRUE(Has(si, "available " + CalcNumber(m.flexure.lrfd / 12 * 1.3558179483314) + " kN-m"));
  EXPECT_TRUE(Has(si, "Lb = " + CalcNumber(35.0 / 3 * 0.3048) + " m"));
  EXPECT_TRUE(Has(si, "required " + CalcNumber(r.Governing().v_max * 4.4482216152605) + " kN"));
  EXPECT_FALSE(Has(si, "kip"));
}

TEST(BeamCheck, SummaryShowsAxialForceAndTheTensionRaisedCb) {
  const double L = 30 * 12;
  BeamCheckInput in = Input(L, -1, Uniform(L, 1.0 / 12));
  in.p = 40;  // tension: H1.2 raises Cb
  const BeamCheck t = CheckBeamSpan(Shape("W14X99"), in);
  ASSERT_TRUE(t.outcome.ok()) << t.outcome.message();
  const MemberCheck& m = t.Governing().check;
  ASSERT_GT(m.cb_factor, 1.0);
  const std::vector<std::string> lines = SummaryLines(t, UnitSystem::kUs);
  EXPECT_TRUE(Has(lines, "Cb = " + CalcNumber(t.Governing().cb) + " (" +
                             CalcNumber(t.Governing().cb * m.cb_factor) + " with H1.2)"))
      << testing::PrintToString(lines);
  EXPECT_TRUE(Has(
      lines, "Tension: available " + CalcNumber(m.AxialAvailable()) + " kips, required 40 kips"));
  EXPECT_TRUE(Has(lines, "Interaction (" + m.interaction.equation + ")"));
  // Compression: E3 with Lcx = the span, Lcy = the span (unbraced between the ends).
  in.p = -40;
  const BeamCheck c = CheckBeamSpan(Shape("W14X99"), in);
  ASSERT_TRUE(c.outcome.ok()) << c.outcome.message();
  const std::vector<std::string> cl = SummaryLines(c, UnitSystem::kUs);
  EXPECT_TRUE(Has(cl, "Compression: available")) << testing::PrintToString(cl);
  EXPECT_TRUE(Has(cl, "E3-"));
  EXPECT_FALSE(Has(cl, "with H1.2"));
  EXPECT_TRUE(Has(BeamCalculationLines(c, UnitSystem::kUs),
                  "P = 40 kips compression, Lcx = 30 ft (the span), Lcy = 30 ft"));
}

}  // namespace
}  // namespace trellis::aisc360
