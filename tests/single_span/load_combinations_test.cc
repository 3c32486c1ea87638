// Cases and combinations of the single-span tool: every combination formed by superposing the
// cases must be what a separate run of the factored loads gives, the envelope the largest and
// smallest of those runs with the one that gives each, and the deflection limits L/n as a hand
// calculation finds them.

#include "single_span/load_combinations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/load_cases.h"
#include "single_span/analysis.h"
#include "single_span/extremes.h"

namespace trellis::single_span {
namespace {

AppliedLoad Point(double p, double a, double length, LoadCase c) {
  AppliedLoad l;
  l.kind = LoadKind::kPoint;
  l.p = p;
  l.a = a;
  l.b = length - a;
  l.load_case = c;
  return l;
}

AppliedLoad Uniform(double w, double a, double b, LoadCase c,
                    LoadKind kind = LoadKind::kLevelUniform) {
  AppliedLoad l;
  l.kind = kind;
  l.w = w;
  l.a = a;
  l.b = b;
  l.load_case = c;
  return l;
}

AppliedLoad Moment(double m, double a, LoadCase c) {
  AppliedLoad l;
  l.kind = LoadKind::kPointMoment;
  l.m = m;
  l.a = a;
  l.load_case = c;
  return l;
}

AppliedLoad Settlement(double d, bool left) {
  AppliedLoad l;
  l.kind = left ? LoadKind::kLeftSupportDisp : LoadKind::kRightSupportDisp;
  l.d = d;
  return l;
}

AppliedLoad Axial(double p, LoadCase c) {
  AppliedLoad l;
  l.kind = LoadKind::kAxial;
  l.axial = p;
  l.load_case = c;
  return l;
}

AnalysisInput Beam(BeamType type, std::vector<AppliedLoad> loads, double length = 20) {
  AnalysisInput in;
  in.length = length;
  in.e = 29e6;
  in.inertia = 204;
  in.beam_type = type;
  in.loads = std::move(loads);
  in.station_count = 200;
  in.split_count = 50;
  return in;
}

Combination Own(std::string name, std::vector<std::pair<LoadCase, double>> factors) {
  Combination c;
  c.name = std::move(name);
  for (auto [lc, f] : factors) c.factors[lc] = f;
  return c;
}

double Tolerance(const std::vector<double>& v) {
  double largest = 0;
  for (double d : v) largest = std::max(largest, std::fabs(d));
  return 1e-9 * std::max(largest, 1.0);
}

struct BeamCase {
  const char* name;
  AnalysisInput input;
};

std::vector<BeamCase> Beams() {
  using enum LoadCase;
  return {
      {"simple beam, point, uniform, sloped and moment in four cases",
       Beam(BeamType::kPinnedPinned, {Point(5000, 6, 20, kL), Uniform(400, 8, 10, kD),
                                      Uniform(300, 0, 20, kS, LoadKind::kSlopedLeftZero),
                                      Moment(-2000, 15, kW), Axial(-1500, kD), Axial(800, kL)})},
      {"fixed-pinned with a settlement of the left end",
       Beam(BeamType::kFixedPinned,
            {Uniform(500, 0, 20, kD), Point(-3000, 12, 20, kW), Settlement(0.25, true),
             Uniform(200, 4, 6, kLr, LoadKind::kSlopedRightZero)})},
      {"cantilever fixed at the left",
       Beam(BeamType::kFixedFree,
            {Uniform(100, 0, 8, kD), Point(1000, 8, 8, kL), Point(-600, 5, 8, kW)}, 8)},
      {"fixed-fixed with both settlements",
       Beam(BeamType::kFixedFixed,
            {Point(4000, 5, 20, kR), Uniform(250, 0, 20, kD), Point(-800, 10, 20, kW),
             Settlement(0.1, true), Settlement(-0.2, false)})},
  };
}

// Every combination of every set on a table of beams: the superposed stations and reactions are
// those of a run of the factored loads, the exact extremes are the factored loads' own, and the
// envelope is the largest and smallest over the separate runs with the name of the one giving it.
TEST(SingleSpanCombinations, SuperposedCasesAgreeWithSeparateRunsOfTheFactoredLoads) {
  using enum LoadCase;
  const CombinationChoice own{
      CombinationSet::kOwn,
      {Own("service", {{kD, 1}, {kL, 1}, {kS, 1}}), Own("uplift", {{kD, 0.6}, {kW, -1.0}}),
       Own("all", {{kD, 1.2}, {kL, 0.5}, {kLr, 1.6}, {kS, 0.5}, {kR, 0.7}, {kW, 1.0}})}};
  for (const BeamCase& beam : Beams()) {
    for (const CombinationChoice& choice :
         {CombinationChoice{CombinationSet::kAsceAsd, {}},
          CombinationChoice{CombinationSet::kAsceStrength, {}}, own}) {
      SCOPED_TRACE(beam.name);
      const AnalysisResult as_entered = RunAnalysis(beam.input);
      ASSERT_TRUE(as_entered.outcome.ok());
      const CombinedRun run = RunCombinations(beam.input, as_entered, choice, DeflectionLimits{});
      ASSERT_FALSE(run.combinations.empty());

      std::vector<AnalysisResult> separate;
      for (const CombinationResult& c : run.combinations) {
        SCOPED_TRACE(c.combination.name);
        AnalysisInput factored = beam.input;
        factored.loads = FactoredLoads(beam.input.loads, c.combination.factors);
        AnalysisResult alone = RunAnalysis(factored);
        ASSERT_TRUE(alone.outcome.ok());
        EXPECT_NEAR(c.r1, alone.r1, 1e-9 * std::max(1.0, std::fabs(alone.r1)));
        EXPECT_NEAR(c.r2, alone.r2, 1e-9 * std::max(1.0, std::fabs(alone.r2)));
        EXPECT_NEAR(c.extremes.moment.max.value, alone.extremes.moment.max.value,
                    Tolerance(alone.moment));
        EXPECT_NEAR(c.extremes.deflection.min.value, alone.extremes.deflection.min.value,
                    Tolerance(alone.deflection));
        // The combination's own stations, as the window's chooser and the code check read them.
        const StationCurves curves = CurvesOf(run, c.combination.factors);
        ASSERT_EQ(curves.moment.size(), alone.moment.size());
        for (std::size_t k = 0; k < alone.moment.size(); ++k) {
          EXPECT_NEAR(curves.moment[k], alone.moment[k], Tolerance(alone.moment) * 10) << k;
          EXPECT_NEAR(curves.shear[k], alone.shear[k], Tolerance(alone.shear) * 10) << k;
          EXPECT_NEAR(curves.deflection[k], alone.deflection[k], Tolerance(alone.deflection) * 10)
              << k;
        }
        EXPECT_NEAR(curves.r1, alone.r1, 1e-9 * std::max(1.0, std::fabs(alone.r1)));
        separate.push_back(std::move(alone));
      }

      const SpanEnvelope& env = run.envelope;
      ASSERT_EQ(env.x.size(), as_entered.x.size());
      for (std::size_t k = 0; k < env.x.size(); ++k) {
        double m_max = -INFINITY, m_min = INFINITY, v_max = -INFINITY, v_min = INFINITY,
               y_max = -INFINITY, y_min = INFINITY;
        for (const AnalysisResult& r : separate) {
          m_max = std::max(m_max, r.moment[k]);
          m_min = std::min(m_min, r.moment[k]);
          v_max = std::max(v_max, r.shear[k]);
          v_min = std::min(v_min, r.shear[k]);
          y_max = std::max(y_max, r.deflection[k]);
          y_min = std::min(y_min, r.deflection[k]);
        }
        const double tm = Tolerance(separate[0].moment) * 10,
                     ts = Tolerance(separate[0].shear) * 10,
                     ty = Tolerance(separate[0].deflection) * 10;
        EXPECT_NEAR(env.moment_max[k], m_max, tm) << k;
        EXPECT_NEAR(env.moment_min[k], m_min, tm) << k;
        EXPECT_NEAR(env.shear_max[k], v_max, ts) << k;
        EXPECT_NEAR(env.shear_min[k], v_min, ts) << k;
        EXPECT_NEAR(env.deflection_max[k], y_max, ty) << k;
        EXPECT_NEAR(env.deflection_min[k], y_min, ty) << k;
        // The combination named as governing reaches the envelope's value there.
        const auto by = std::find_if(
            run.combinations.begin(), run.combinations.end(),
            [&](const CombinationResult& c) { return c.combination.name == env.moment_max_by[k]; });
        ASSERT_NE(by, run.combinations.end()) << env.moment_max_by[k];
        EXPECT_NEAR(separate[static_cast<std::size_t>(by - run.combinations.begin())].moment[k],
                    m_max, tm);
      }
      double r1_max = -INFINITY, r1_min = INFINITY;
      for (const AnalysisResult& r : separate) {
        r1_max = std::max(r1_max, r.r1);
        r1_min = std::min(r1_min, r.r1);
      }
      EXPECT_NEAR(env.r1_max, r1_max, 1e-9 * std::max(1.0, std::fabs(r1_max)));
      EXPECT_NEAR(env.r1_min, r1_min, 1e-9 * std::max(1.0, std::fabs(r1_min)));
    }
  }
}

TEST(SingleSpanCombinations, AxialLoadsCombineWithTheirCasesFactors) {
  using enum LoadCase;
  const AnalysisInput in =
      Beam(BeamType::kPinnedPinned, {Point(1000, 10, 20, kD), Axial(-1500, kD), Axial(800, kL)});
  const CombinedRun run = RunCombinations(
      in, RunAnalysis(in),
      CombinationChoice{CombinationSet::kOwn,
                        {Own("1.2D + 1.6L", {{kD, 1.2}, {kL, 1.6}}), Own("D", {{kD, 1}})}},
      DeflectionLimits{});
  ASSERT_EQ(run.combinations.size(), 2u);
  ASSERT_TRUE(run.combinations[0].axial_force);
  EXPECT_DOUBLE_EQ(*run.combinations[0].axial_force, 1.2 * -1500 + 1.6 * 800);
  EXPECT_DOUBLE_EQ(*run.combinations[1].axial_force, -1500);
}

// With "none" the envelope is the one analysis of the loads as entered, both curves the same.
TEST(SingleSpanCombinations, WithNoSetTheEnvelopeIsTheRunOfTheLoadsAsEntered) {
  const AnalysisInput in = Beams()[1].input;
  const AnalysisResult as_entered = RunAnalysis(in);
  const CombinedRun run = RunCombinations(in, as_entered, CombinationChoice{}, DeflectionLimits{});
  ASSERT_EQ(run.combinations.size(), 1u);
  EXPECT_EQ(run.combinations[0].combination.name, kAsEnteredName);
  EXPECT_EQ(run.envelope.moment_max, as_entered.moment);
  EXPECT_EQ(run.envelope.moment_min, as_entered.moment);
  EXPECT_EQ(run.envelope.deflection_max, as_entered.deflection);
  EXPECT_EQ(run.envelope.shear_min, as_entered.shear);
  EXPECT_EQ(run.envelope.r1_max, as_entered.r1);
  EXPECT_EQ(run.envelope.extremes.moment.max.value, as_entered.extremes.moment.max.value);
}

TEST(SingleSpanCombinations, AnOwnCombinationNamingACaseWithoutLoadsIsSkippedWithANote) {
  using enum LoadCase;
  const AnalysisInput in = Beam(BeamType::kPinnedPinned, {Point(1000, 10, 20, kD)});
  const CombinedRun run =
      RunCombinations(in, RunAnalysis(in),
                      CombinationChoice{CombinationSet::kOwn,
                                        {Own("D", {{kD, 1}}), Own("D + S", {{kD, 1}, {kS, 1}})}},
                      DeflectionLimits{});
  ASSERT_EQ(run.combinations.size(), 1u);
  EXPECT_EQ(run.combinations[0].combination.name, "D");
  ASSERT_EQ(run.notes.size(), 1u);
  EXPECT_NE(run.notes[0].find("D + S"), std::string::npos) << run.notes[0];
}

// Deflection limits by hand: a simple beam of 20 ft under 400 lb/ft dead and 800 lb/ft live,
// E = 29e6 psi, I = 204 in^4: 5wL^4/384EI against L/360 = 0.667 in and L/240 = 1.0 in; a
// cantilever of 8 ft is checked on 16 ft, its tip under P: PL^3/3EI.
TEST(SingleSpanCombinations, DeflectionLimitsAreCheckedWithTheLiveCasesAndTheTotal) {
  using enum LoadCase;
  const double ei = 29e6 * 204;  // lb in^2
  {
    const AnalysisInput in =
        Beam(BeamType::kPinnedPinned, {Uniform(400, 0, 20, kD), Uniform(800, 0, 20, kL),
                                       Uniform(100, 0, 20, kS), Uniform(300, 0, 20, kW)});
    const CombinedRun run =
        RunCombinations(in, RunAnalysis(in), CombinationChoice{}, DeflectionLimits{});
    const auto simple = [&](double w) { return 5 * (w / 12) * std::pow(240.0, 4) / (384 * ei); };
    EXPECT_NEAR(run.live.deflection, simple(900), 1e-9);
    EXPECT_EQ(run.live.governing, "L + S");
    EXPECT_NEAR(run.live.allowed, 240.0 / 360, 1e-12);
    EXPECT_NEAR(run.live.ratio, simple(900) / (240.0 / 360), 1e-9);
    EXPECT_NEAR(run.live.x, 10, 1e-9);
    EXPECT_NEAR(run.total.deflection, simple(1300), 1e-9);  // W left out
    EXPECT_NEAR(run.total.allowed, 1.0, 1e-12);
    EXPECT_EQ(run.total.passes(), simple(1300) <= 1.0);
    EXPECT_EQ(run.live.passes(), simple(900) <= 240.0 / 360);
  }
  {
    const AnalysisInput in =
        Beam(BeamType::kFixedFree, {Point(500, 8, 8, kD), Point(2000, 8, 8, kL)}, 8);
    const CombinedRun run =
        RunCombinations(in, RunAnalysis(in), CombinationChoice{}, DeflectionLimits{180, 120});
    const auto tip = [&](double p) { return p * std::pow(96.0, 3) / (3 * ei); };
    EXPECT_NEAR(run.live.deflection, tip(2000), 1e-9);
    EXPECT_NEAR(run.live.allowed, 2 * 96.0 / 180, 1e-12);
    EXPECT_NEAR(run.total.deflection, tip(2500), 1e-9);
    EXPECT_NEAR(run.total.allowed, 2 * 96.0 / 120, 1e-12);
    EXPECT_NEAR(run.total.x, 8, 1e-9);
  }
}

}  // namespace
}  // namespace trellis::single_span
