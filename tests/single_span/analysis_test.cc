/*
 * Checks the single-span beam solver in three ways: against closed-form elastic solutions, against
 * hand-worked cases, and against a slower direct superposition of the loads. The closed-form tests
 * build an AnalysisInput, run it through RunAnalysis, and hand the same input to ExactBeam after
 * converting stiffness to span units. The random and large-count comparisons feed one input to
 * both engines and compare their curves station by station. The refusal tests pin the exact
 * message texts and their order, and the last group covers PrepareAnalysis, which turns a job's
 * texts into that input. The tests share no state; the builders and comparison helpers at the top
 * of each group carry the common work.
 */
#include "single_span/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "single_span/direct_superposition.h"
#include "single_span/exact_beam.h"

namespace trellis::single_span {
namespace {

using testing::ExactBeam;
using testing::RunDirectSuperposition;

// The end conditions in the form ExactBeam takes them, as opposed to the beam type number that the
// analysis input carries.
struct Supports {
  SupportKind left, right;
};

// Maps a beam type number to its two end conditions. Type 8 is reached through the default branch,
// so 4 and 5 would also come back as fixed-fixed; callers pass only the stable types 1, 2, 3, 6, 7
// and 8.
Supports SupportsOf(int beam_type) {
  using S = SupportKind;
  switch (beam_type) {
    case 1:
      return {S::kPinned, S::kPinned};
    case 2:
      return {S::kFixed, S::kPinned};
    case 3:
      return {S::kPinned, S::kFixed};
    case 6:
      return {S::kFixed, S::kFree};
    case 7:
      return {S::kFree, S::kFixed};
    default:
      return {S::kFixed, S::kFixed};
  }
}

// E'I' in span units and f, from the published conversions (1 ft = 12 in, 1 m = 100 cm,
// 1 kPa = 1000 N/m^2).
struct SpanUnits {
  // f is the number of deflection units in one span unit: 12 inches to the foot, or 100
  // centimetres to the metre.
  double ei, f;
};
SpanUnits SpanUnitsOf(const AnalysisInput& in) {
  // With E = 2e8 kPa and I = 5000 cm^4 this is 2e11 N/m^2 times 5e-5 m^4, or 1e7 N m^2.
  if (in.unit_system == UnitSystem::kSi) return {in.e * 1e3 * in.inertia * 1e-8, 100};
  // 144 turns E from per square inch to per square foot, and 20736 = 12^4 turns in^4 to ft^4. With
  // E = 29e6 and I = 100 the result is about 2.014e7 lb ft^2.
  return {in.e * 144 * in.inertia / 20736, 12};
}

// These builders fill AppliedLoad by position, in the order kind, a, b, p, w, m, d, axial. The
// values after kind are plain numbers, so a reordering of the struct would still compile here and
// silently put them in the wrong fields.
AppliedLoad Point(double a, double p) { return {LoadKind::kPoint, a, 0, p, 0, 0, 0, 0}; }
// b is the loaded length, not the end position: a = 8 with b = 4 covers the span from 8 to 12.
AppliedLoad Distributed(LoadKind kind, double a, double b, double w) {
  return {kind, a, b, 0, w, 0, 0, 0};
}
AppliedLoad Moment(double a, double m) { return {LoadKind::kPointMoment, a, 0, 0, 0, m, 0, 0}; }
// A positive d shows up as a deflection of -d at that support, since deflection counts positive
// downward in these results.
AppliedLoad Displacement(LoadKind kind, double d) { return {kind, 0, 0, 0, 0, 0, d, 0}; }

AnalysisInput UsBeam(int beam_type, std::vector<AppliedLoad> loads) {
  AnalysisInput in;
  in.length = 12;
  in.e = 29e6;
  in.inertia = 100;
  in.beam_type = static_cast<BeamType>(beam_type);
  in.loads = std::move(loads);
  return in;
}

// Gives 0 for an empty vector as well as for one that holds only zeros, so a tolerance scaled by
// it can be 0.
double MaxAbs(const std::vector<double>& v) {
  double m = 0;
  for (double d : v) m = std::max(m, std::fabs(d));
  return m;
}

// Signed value of largest magnitude, first station on a tie (within rounding).
double SignedMax(const std::vector<double>& v) {
  // A later station must beat the best so far by more than one part in 1e9. A shear of +500 on the
  // left and -500 on the right therefore yields +500, even if rounding makes the second a hair
  // larger.
  double best = 0, value = 0;
  for (double d : v)
    if (std::fabs(d) > best * (1 + 1e-9)) best = std::fabs(d), value = d;
  return value;
}

// ---------------------------------------------------------------------------------------------
// Every stable beam type under each kind of load, against the exact elastic solution.

struct LoadCase {
  const char* name;
  AppliedLoad load;  // positions as fractions of L, forces per unit of `force`
};

// Runs one input and compares reactions, extremes and whole diagrams with ExactBeam. The function
// must return void because ASSERT macros return from it; a failed ASSERT leaves only this helper,
// and the calling test goes on with its next combination. The trace label tells which combination
// failed.
void CheckAgainstExact(const AnalysisInput& in, const std::string& label) {
  SCOPED_TRACE(label);
  const AnalysisResult r = RunAnalysis(in);
  ASSERT_TRUE(r.outcome.ok());
  const Supports sup = SupportsOf(static_cast<int>(in.beam_type));
  const SpanUnits su = SpanUnitsOf(in);
  // The loads go in unconverted, as they are already in span units. Only the stiffness is
  // converted, and f brings the exact deflection to the unit the analysis reports.
  const ExactBeam exact(in.length, su.ei, su.f, sup.left, sup.right, in.loads);
  const int n = in.station_count;

  // Both reactions are judged against the larger one. The free end of a cantilever has a reaction
  // of 0, and a tolerance relative to that would leave no room for rounding.
  const double rscale = std::max(std::fabs(exact.R1()), std::fabs(exact.R2()));
  EXPECT_NEAR(r.r1, exact.R1(), 1e-3 * rscale);
  EXPECT_NEAR(r.r2, exact.R2(), 1e-3 * rscale);

  // n strips have n + 1 stations, counting both ends.
  std::vector<double> v(n + 1), m(n + 1), y(n + 1);
  for (int k = 0; k <= n; ++k) {
    const double x = k * in.length / n;
    v[k] = exact.Shear(x);
    m[k] = exact.Moment(x);
    y[k] = exact.Deflection(x);
  }
  // The exact curves are sampled at the same stations as the analysis, with ties going to the
  // first station, so that sign and size are comparable even where equal peaks of opposite sign
  // occur.
  const double ev = SignedMax(v), em = SignedMax(m), ey = SignedMax(y);
  EXPECT_NEAR(r.max_shear, ev, 5e-3 * std::fabs(ev));
  EXPECT_NEAR(r.max_moment, em, 5e-3 * std::fabs(em));
  EXPECT_NEAR(r.max_deflection, ey, 5e-3 * std::fabs(ey));

  // Whole diagrams, loosely: equal strips make the shear a staircase and a point moment is a
  // couple one station either side, whose inner stations (which keep the shear and deflection
  // of the station before them) are left out.
  int skip_from = n + 1, skip_to = -1;
  // Finds the stations between the two halves of the couple. With 500 strips and a moment at 0.36
  // L, the halves sit near stations 179 and 181. Only one range is kept, which is enough because
  // the callers pass a single load.
  for (const AppliedLoad& l : in.loads) {
    if (l.kind != LoadKind::kPointMoment) continue;
    const double s = in.length / n;
    skip_from = static_cast<int>(std::floor((l.a - s) / in.length * n));
    skip_to = static_cast<int>(std::floor((l.a + s) / in.length * n));
  }
  const double sv = MaxAbs(v), sm = MaxAbs(m), sy = MaxAbs(y);
  for (int k = 0; k <= n; ++k) {
    // Shear is checked before the skip, so the stations inside the couple are covered too: the
    // exact shear does not jump at a point moment.
    ASSERT_NEAR(r.shear[k], v[k], 0.02 * sv) << "station " << k;
    if (k >= skip_from && k <= skip_to) continue;
    ASSERT_NEAR(r.moment[k], m[k], 0.02 * sm) << "station " << k;
    ASSERT_NEAR(r.deflection[k], y[k], 0.02 * sy) << "station " << k;
  }
  // Rotation at a quarter of the span, a central difference of the exact curve.
  const int q = n / 4;
  // The stored rotation is the arctangent of the step from station q - 1 to q, so tan recovers the
  // slope, and that slope belongs to the middle of the strip. With n = 500, q is 125 and the exact
  // slope is taken at 124.5 strips. The 1e-12 keeps the tolerance above 0 for a flat beam.
  EXPECT_NEAR(std::tan(r.rotation[q]), exact.Slope((q - 0.5) * in.length / n),
              0.02 * MaxAbs(r.rotation) + 1e-12);
}

// Runs each load shape on each stable beam type in both unit systems. The shapes are stored once
// as fractions and scaled inside the loop, so a new shape needs just one entry in the table.
TEST(AnalysisClosedForm, EveryBeamTypeUnderEveryLoadKind) {
  const std::vector<LoadCase> cases = {
      {"point load", Point(0.36, 1)},
      {"full level load", Distributed(LoadKind::kLevelUniform, 0, 1, 1)},
      {"partial level load", Distributed(LoadKind::kLevelUniform, 0.21, 0.5, 1)},
      {"sloped load rising to the right", Distributed(LoadKind::kSlopedLeftZero, 0.08, 0.75, 1)},
      {"sloped load falling to the right", Distributed(LoadKind::kSlopedRightZero, 0.25, 0.68, 1)},
      {"point moment", Moment(0.36, 1)},
  };
  struct Setting {
    UnitSystem units;
    // The US row uses feet, psi, in^4 and pounds; the SI row uses metres, kPa, cm^4 and newtons.
    // SpanUnitsOf depends on exactly these units.
    double length, e, inertia, force;
  };
  const Setting settings[] = {{UnitSystem::kUs, 12, 29e6, 100, 1000},
                              {UnitSystem::kSi, 4, 2e8, 5000, 4000}};
  for (const Setting& s : settings) {
    for (int type : {1, 2, 3, 6, 7, 8}) {
      for (const LoadCase& c : cases) {
        // A copy, since the scaling below must not alter the table entry that later settings and
        // beam types use again.
        AppliedLoad l = c.load;
        l.a *= s.length;
        l.b *= s.length;
        l.p *= s.force;
        // w is a force per unit length, so the force is divided by the span: 1000 over 12 gives
        // 83.3 per foot, and a full-length level load then totals 1000. The moment is multiplied
        // by the span instead, giving 12000.
        l.w *= s.force / s.length;
        l.m *= s.force * s.length;
        AnalysisInput in = UsBeam(type, {l});
        in.unit_system = s.units;
        in.length = s.length;
        in.e = s.e;
        in.inertia = s.inertia;
        CheckAgainstExact(in, std::string(c.name) + ", beam type " + std::to_string(type) +
                                  (s.units == UnitSystem::kSi ? ", SI" : ", US"));
      }
    }
  }
}

TEST(AnalysisClosedForm, SupportDisplacementOnRestrainedBeams) {
  // These are the stable types in which a settling support bends the beam. Types 1, 6 and 7 can
  // follow the movement without stress and are covered by a separate test.
  for (int type : {2, 3, 8}) {
    for (LoadKind kind : {LoadKind::kLeftSupportDisp, LoadKind::kRightSupportDisp}) {
      const AnalysisInput in = UsBeam(type, {Displacement(kind, 0.4)});
      CheckAgainstExact(in, "displacement kind " + std::to_string(static_cast<int>(kind)) +
                                ", beam type " + std::to_string(type));
      // The displaced support sits at -D, the other at 0, the reactions balance.
      const AnalysisResult r = RunAnalysis(in);
      const bool left = kind == LoadKind::kLeftSupportDisp;
      EXPECT_NEAR(r.deflection.front(), left ? -0.4 : 0, 1e-12);
      EXPECT_NEAR(r.deflection.back(), left ? 0 : -0.4, 1e-12);
      EXPECT_NEAR(r.r1, -r.r2, 1e-9 * std::fabs(r.r1));
      // Without this the balance check above would also be met by two zero reactions.
      EXPECT_NE(r.r1, 0);
      EXPECT_DOUBLE_EQ(r.max_deflection, -0.4);
    }
  }
}

// A propped cantilever (fixed left, prop at the right) under a full uniform load w whose prop
// settles by delta: R_B = 3wL/8 - 3EI delta/L^3, M_A = -wL^2/8 - 3EI delta/L^2 (hogging).
TEST(AnalysisClosedForm, ProppedCantileverWithLoadAndSettlement) {
  // The displacement load takes -0.3, so the prop goes down and the deflection there comes out as
  // +0.3.
  const double w = 600, delta_in = 0.3;
  AnalysisInput in = UsBeam(2, {Distributed(LoadKind::kLevelUniform, 0, 12, w),
                                Displacement(LoadKind::kRightSupportDisp, -delta_in)});
  const AnalysisResult r = RunAnalysis(in);
  ASSERT_TRUE(r.outcome.ok());
  // The settlement is given in inches and must be in feet beside an EI in lb ft^2: 0.3 / 12 =
  // 0.025.
  const double L = 12, ei = 29e6 * 144 * 100 / 20736.0, delta = delta_in / 12;
  // The load gives 3 * 600 * 12 / 8 = 2700 and the settlement takes off about 874, which leaves
  // about 1826.
  const double rb = 3 * w * L / 8 - 3 * ei * delta / (L * L * L);
  // The load gives -10800 and the settlement about -10489, together about -21289. Statics agree:
  // 1826 * 12 - 600 * 144 / 2 is the same value.
  const double ma = -w * L * L / 8 - 3 * ei * delta / (L * L);
  EXPECT_NEAR(r.r2, rb, 1e-3 * std::fabs(rb));
  EXPECT_NEAR(r.r1, w * L - rb, 1e-3 * std::fabs(rb));
  EXPECT_NEAR(r.moment.front(), ma, 1e-3 * std::fabs(ma));
  EXPECT_NEAR(r.moment.back(), 0, 1e-9 * std::fabs(ma));
  // Statics from the right end: M(x) = R_B (L - x) - w (L - x)^2 / 2.
  for (int k : {50, 125, 250, 375}) {
    // Distance from the right end, with 500 as the default station count; station 125 has u = 12 -
    // 3 = 9.
    const double u = L - k * L / 500;
    EXPECT_NEAR(r.moment[k], rb * u - w * u * u / 2, 2e-3 * std::fabs(ma)) << "station " << k;
  }
  EXPECT_NEAR(r.deflection.back(), delta_in, 1e-12);
  EXPECT_NEAR(r.deflection.front(), 0, 1e-12);
}

// ---------------------------------------------------------------------------------------------
// Cases the program is known by.

TEST(AnalysisCases, SimpleBeamCentralPointLoad) {
  // UsBeam sets a 12 ft span, so the length is cut to 10 on the next line to put the load at 5
  // exactly on station 250.
  AnalysisInput in = UsBeam(1, {Point(5, 1000)});
  in.length = 10;
  const AnalysisResult r = RunAnalysis(in);
  ASSERT_TRUE(r.outcome.ok());
  EXPECT_NEAR(r.r1, 500, 1e-9);
  EXPECT_NEAR(r.r2, 500, 1e-9);
  EXPECT_NEAR(r.max_moment, 2500, 1e-9);
  EXPECT_EQ(r.max_moment_station, 250);
  EXPECT_NEAR(r.max_shear, 500, 1e-9);  // +500 at the left support, not -500 at the right
  EXPECT_EQ(r.max_shear_station, 0);
  EXPECT_NEAR(r.shear[250], 500, 1e-9);  // a load on a station counts that station as left of it
  EXPECT_NEAR(r.shear[251], -500, 1e-9);
  // PL^3 / 48EI at midspan, in inches.
  const double ei = 29e6 * 144 * 100 / 20736.0;
  // The first 1000 is the load and the second is L^3 = 10^3. The last factor turns feet into
  // inches, giving about 0.0124.
  EXPECT_NEAR(r.max_deflection, 1000 * 1000 / (48 * ei) * 12, 1e-9);
  EXPECT_EQ(r.max_deflection_station, 250);
}

TEST(AnalysisCases, FixedFixedCentralPointLoad) {
  AnalysisInput in = UsBeam(8, {Point(5, 1000)});
  in.length = 10;
  const AnalysisResult r = RunAnalysis(in);
  ASSERT_TRUE(r.outcome.ok());
  EXPECT_NEAR(r.r1, 500, 1e-9);
  EXPECT_NEAR(r.r2, 500, 1e-9);
  EXPECT_NEAR(r.moment.front(), -1250, 1e-9);
  EXPECT_NEAR(r.moment.back(), -1250, 1e-9);
  EXPECT_NEAR(r.moment[250], 1250, 1e-9);  // PL/8 at midspan
  // The moment has magnitude 1250 at both ends and at midspan. The first of the three wins, so the
  // reported extreme is the negative one at station 0.
  EXPECT_NEAR(r.max_moment, -1250, 1e-9);
  EXPECT_EQ(r.max_moment_station, 0);
}

TEST(AnalysisCases, FullLevelLoadOnSimpleBeam) {
  const double w = 250, L = 12;
  // Each split count is even, which makes the midspan moment exact. With m = 2, parts of 1500 sit
  // at 3 and 9, and 1500 * 6 - 1500 * 3 = 4500 = w L^2 / 8. An odd count puts a part at midspan: m
  // = 3 would give 1500 * 6 - 1000 * 4 = 5000.
  for (int m : {100, 64, 2}) {
    AnalysisInput in = UsBeam(1, {Distributed(LoadKind::kLevelUniform, 0, L, w)});
    in.split_count = m;
    const AnalysisResult r = RunAnalysis(in);
    ASSERT_TRUE(r.outcome.ok());
    EXPECT_NEAR(r.r1, w * L / 2, 1e-9) << "m " << m;
    EXPECT_NEAR(r.r2, w * L / 2, 1e-9) << "m " << m;
    EXPECT_NEAR(r.moment[250], w * L * L / 8, 1e-9) << "m " << m;
    EXPECT_NEAR(r.max_moment, w * L * L / 8, 1e-9) << "m " << m;
  }
}

TEST(AnalysisCases, PointMomentAtMidspanOfSimpleBeam) {
  AnalysisInput in = UsBeam(1, {Moment(6, 1200)});
  const AnalysisResult r = RunAnalysis(in);
  ASSERT_TRUE(r.outcome.ok());
  EXPECT_NEAR(r.r1, -100, 1e-9);  // -M / L
  EXPECT_NEAR(r.r2, 100, 1e-9);
  // The parts sit at stations 249 and 251; the shear stays level across them.
  for (int k = 245; k <= 255; ++k) EXPECT_NEAR(r.shear[k], -100, 1e-9) << "station " << k;
  // Station 249 is at 5.976, still left of the jump, so only the reaction counts: -100 * 5.976 =
  // -597.6.
  EXPECT_NEAR(r.moment[249], -100 * 6 * 249 / 250.0, 1e-9);
  // Station 252 is at 6.048, past both halves, so the full moment has been added: -604.8 + 1200 =
  // 595.2.
  EXPECT_NEAR(r.moment[252], -100 * 12 * 252 / 500.0 + 1200, 1e-9);
  // The jump from station 248 to 252 is 595.2 + 595.2 = 1190.4, a little under 1200 because the
  // reaction keeps acting over the four strips between them.
  EXPECT_GT(r.moment[252] - r.moment[248], 1100);
}

// Cantilever moments are positive at the fixed end here, whereas the end moments of the
// fixed-fixed beam above are negative. The two halves of the test mirror each other, with the
// fixed end swapped.
TEST(AnalysisCases, CantileverTipLoad) {
  const double P = 800, L = 12;
  const double ei = 29e6 * 144 * 100 / 20736.0;
  {  // fixed at the left, load at the free right end
    const AnalysisResult r = RunAnalysis(UsBeam(6, {Point(L, P)}));
    ASSERT_TRUE(r.outcome.ok());
    EXPECT_DOUBLE_EQ(r.r1, P);
    EXPECT_DOUBLE_EQ(r.r2, 0);
    for (int k = 0; k <= 500; k += 50) {
      EXPECT_NEAR(r.shear[k], P, 1e-9);
      EXPECT_NEAR(r.moment[k], P * (L - k * L / 500), 1e-9);
    }
    EXPECT_NEAR(r.deflection.back(), P * L * L * L / (3 * ei) * 12, 1e-12);
    EXPECT_NEAR(r.max_deflection, P * L * L * L / (3 * ei) * 12, 1e-12);
  }
  {  // fixed at the right, load at the free left end
    const AnalysisResult r = RunAnalysis(UsBeam(7, {Point(0, P)}));
    ASSERT_TRUE(r.outcome.ok());
    EXPECT_DOUBLE_EQ(r.r2, P);
    EXPECT_NEAR(r.deflection.front(), P * L * L * L / (3 * ei) * 12, 1e-12);
    EXPECT_NEAR(r.moment.back(), P * L, 1e-9);
  }
}

TEST(AnalysisCases, NoLoadsGiveZerosAtStationZero) {
  for (int type : {1, 2, 3, 6, 7, 8}) {
    const AnalysisResult r = RunAnalysis(UsBeam(type, {}));
    ASSERT_TRUE(r.outcome.ok());
    EXPECT_EQ(MaxAbs(r.shear) + MaxAbs(r.moment) + MaxAbs(r.deflection) + MaxAbs(r.rotation), 0);
    EXPECT_EQ(r.max_shear_station + r.max_moment_station + r.max_deflection_station, 0);
    EXPECT_EQ(r.r1, 0);
    EXPECT_EQ(r.r2, 0);
    // Pins the default of 500 strips, on which the station numbers in the other tests rest.
    EXPECT_EQ(r.x.size(), 501u);
    EXPECT_DOUBLE_EQ(r.x.back(), 12);
    EXPECT_FALSE(r.axial_force.has_value());
  }
}

// On a cantilever fixed at the left the fixed-end moment of a part is P a, so a load split into
// one part shows where that part sits: at the centre of its strip, never past the span.
TEST(AnalysisCases, LastPartOfALoadEndingAtTheSpanEnd) {
  for (int m : {1, 2, 5}) {
    AnalysisInput in = UsBeam(6, {Distributed(LoadKind::kLevelUniform, 8, 4, 100)});
    in.split_count = m;
    const AnalysisResult r = RunAnalysis(in);
    ASSERT_TRUE(r.outcome.ok());
    // The total load of 100 * 4 = 400 has its centre at 8 + 2 = 10. Equal parts at strip centres
    // keep that centre, so the end moment is 4000 for each split count.
    EXPECT_NEAR(r.moment.front(), 400 * 10, 1e-9) << "m " << m;  // W B (A + B/2)
    // Stations past the last part carry no moment; the one just before it does.
    const double s = 4.0 / m, last = 12 - s / 2;
    // For m = 1 the part sits at 10, between stations 416 and 417; for m = 2 at 11, between 458
    // and 459; for m = 5 at 11.6, between 483 and 484.
    const int k_last = static_cast<int>(std::floor(last / 12 * 500));
    EXPECT_GT(r.moment[k_last], 0) << "m " << m;
    EXPECT_EQ(r.moment[k_last + 1], 0) << "m " << m;
  }
}

TEST(AnalysisCases, SlopedLoadsPutTheirPeakWhereTheNameSays) {
  // Total W B / 2 either way; the resultant sits at 2/3 of B from the zero end.
  for (LoadKind kind : {LoadKind::kSlopedLeftZero, LoadKind::kSlopedRightZero}) {
    const AnalysisResult r = RunAnalysis(UsBeam(1, {Distributed(kind, 0, 12, 300)}));
    ASSERT_TRUE(r.outcome.ok());
    const double total = 300 * 12 / 2.0;
    // The zero end decides the side: with zero at the left the centroid is at 8 and the right
    // reaction is 1800 * 8 / 12 = 1200, otherwise it is at 4 and the reaction is 600.
    const double centroid = kind == LoadKind::kSlopedLeftZero ? 8 : 4;
    EXPECT_NEAR(r.r1 + r.r2, total, 1e-9);
    EXPECT_NEAR(r.r2, total * centroid / 12, 1e-3 * total);
  }
}

// An ignored displacement must leave the results bit for bit the same, hence EXPECT_EQ on the
// whole vectors. The run still succeeds, and only the pinned-pinned beam reports a message, once
// for the two displacement loads.
TEST(AnalysisCases, SupportDisplacementIgnoredWhereNothingResists) {
  const AppliedLoad left = Displacement(LoadKind::kLeftSupportDisp, 0.5);
  const AppliedLoad right = Displacement(LoadKind::kRightSupportDisp, 0.5);
  const std::string pinned_message =
      "SINCE BOTH SUPPORTS ARE PINNED, THE PROGRAM IGNORED YOUR SUPPORT DISPLACEMENT LOADS !";
  for (int type : {1, 6, 7}) {
    const AnalysisResult with = RunAnalysis(UsBeam(type, {Point(3, 100), left, right}));
    const AnalysisResult without = RunAnalysis(UsBeam(type, {Point(3, 100)}));
    ASSERT_TRUE(with.outcome.ok());
    EXPECT_EQ(with.deflection, without.deflection) << "type " << type;
    EXPECT_EQ(with.moment, without.moment) << "type " << type;
    EXPECT_EQ(with.r1, without.r1) << "type " << type;
    if (type == 1)
      EXPECT_EQ(with.messages, std::vector<std::string>{pinned_message});
    else
      EXPECT_TRUE(with.messages.empty()) << "type " << type;
  }
  // Where a fixed end resists the settlement the load is used, so no message may appear.
  EXPECT_TRUE(RunAnalysis(UsBeam(2, {left})).messages.empty());
}

TEST(AnalysisCases, AxialLoadIsCarriedButNotDrawn) {
  AppliedLoad axial{LoadKind::kAxial, 0, 0, 0, 0, 0, 0, -3500};
  const AnalysisResult with = RunAnalysis(UsBeam(1, {Point(3, 100), axial}));
  const AnalysisResult without = RunAnalysis(UsBeam(1, {Point(3, 100)}));
  ASSERT_TRUE(with.outcome.ok());
  ASSERT_TRUE(with.axial_force.has_value());
  EXPECT_EQ(*with.axial_force, -3500);
  EXPECT_EQ(with.moment, without.moment);
  EXPECT_EQ(with.r1, without.r1);
}

TEST(AnalysisCases, RotationAtTheLeftEndIsTheFirstDifference) {
  // A fixed-fixed beam whose left support is raised: the beam leaves that support level, so the
  // end rotation is small although the deflection there is -D.
  const AnalysisResult r = RunAnalysis(UsBeam(8, {Displacement(LoadKind::kLeftSupportDisp, 1)}));
  ASSERT_TRUE(r.outcome.ok());
  // The strip width in inches, 0.288, because the deflections are in inches and the slope must be
  // free of units.
  const double h = 12.0 * 12 / 500;
  // Station 0 has no station before it, so it takes the step to station 1. Later stations take the
  // step from the one before, as the last check shows for station 250.
  EXPECT_DOUBLE_EQ(r.rotation[0], std::atan((r.deflection[1] - r.deflection[0]) / h));
  // Near the raised end the curve departs by about 3 (x / L)^2 of the displacement. The first step
  // is then 3 / 500^2 = 1.2e-5 in over 0.288 in, a slope of about 4.2e-5.
  EXPECT_LT(std::fabs(r.rotation[0]), 1e-4);
  // Simple beam, point load: end slope P b (L^2 - b^2) / (6 EI L).
  const AnalysisResult s = RunAnalysis(UsBeam(1, {Point(4, 2000)}));
  const double ei = 29e6 * 144 * 100 / 20736.0, b = 8;
  // The formula gives the slope at the very end, about 8.8e-4, while the analysis gives the mean
  // over the first strip. The tolerance of half a percent leaves room for that.
  EXPECT_NEAR(std::tan(s.rotation[0]), 2000 * b * (144 - b * b) / (6 * ei * 12),
              5e-3 * std::tan(s.rotation[0]));
  EXPECT_NEAR(std::tan(s.rotation[250]), (s.deflection[250] - s.deflection[249]) / h, 1e-12);
}

// ---------------------------------------------------------------------------------------------
// Refusals and their messages.

TEST(AnalysisRefusals, Messages) {
  const std::string constants = "YOU NEED A CONSTANT VALUE FOR L,E OR I !";
  const std::string unstable = "YOUR SUPPORT CONDITION IS UNSTABLE !";
  const std::string length0 = "YOUR LENGTH IS 0";
  struct Case {
    const char* name;
    AnalysisInput in;
    std::vector<std::string> messages;
  };
  // Takes the input by value, so each case changes its own copy and the base beam stays the same
  // for the next one.
  auto with = [](AnalysisInput in, auto change) {
    change(in);
    return in;
  };
  const AnalysisInput base = UsBeam(1, {Point(3, 100)});
  // The order within each list matters. The constants message comes before the unstable one, and
  // the zero length adds its own message only when the beam has loads. The 5e-324 span is the
  // smallest positive double, so dividing it by the station count gives 0.
  const std::vector<Case> cases = {
      {"L 0 with a load", with(base, [](AnalysisInput& i) { i.length = 0; }), {constants, length0}},
      {"L 0 without loads",
       with(UsBeam(1, {}), [](AnalysisInput& i) { i.length = 0; }),
       {constants}},
      {"E negative", with(base, [](AnalysisInput& i) { i.e = -1; }), {constants}},
      {"I 0", with(base, [](AnalysisInput& i) { i.inertia = 0; }), {constants}},
      {"I not a number", with(base, [](AnalysisInput& i) { i.inertia = NAN; }), {constants}},
      {"beam type 4",
       with(base, [](AnalysisInput& i) { i.beam_type = BeamType::kPinnedFree; }),
       {unstable}},
      {"beam type 5 and L 0",
       with(base, [](AnalysisInput& i) { i.beam_type = BeamType::kFreePinned, i.length = 0; }),
       {constants, unstable}},
      {"n 0",
       with(base, [](AnalysisInput& i) { i.station_count = 0; }),
       {CheckStationCount(0).message()}},
      {"n too large",
       with(base, [](AnalysisInput& i) { i.station_count = kMaxStationCount + 1; }),
       {CheckStationCount(kMaxStationCount + 1).message()}},
      {"m too large with a distributed load",
       with(UsBeam(1, {Distributed(LoadKind::kLevelUniform, 0, 1, 1)}),
            [](AnalysisInput& i) { i.split_count = kMaxSplitCount + 1; }),
       {CheckSplitCount(kMaxSplitCount + 1).message()}},
      {"m 0 with a distributed load",
       with(UsBeam(1, {Distributed(LoadKind::kLevelUniform, 0, 1, 1)}),
            [](AnalysisInput& i) { i.split_count = 0; }),
       {CheckSplitCount(0).message()}},
      {"moment on a span too short for its stations",
       with(UsBeam(1, {Moment(0, 1)}), [](AnalysisInput& i) { i.length = 5e-324; }),
       {"An anomoly has occurred, restart the program!"}},
      {"deflection overflows",
       with(base, [](AnalysisInput& i) { i.e = 1e-300, i.inertia = 1e-10; }),
       {"Overflow"}},
  };
  // A refused run must give its messages in order, repeat the last of them as the outcome's
  // message, and return empty curves rather than partly filled ones.
  for (const Case& c : cases) {
    const AnalysisResult r = RunAnalysis(c.in);
    EXPECT_FALSE(r.outcome.ok()) << c.name;
    EXPECT_EQ(r.messages, c.messages) << c.name;
    EXPECT_EQ(r.outcome.message(), c.messages.back()) << c.name;
    EXPECT_TRUE(r.shear.empty() && r.moment.empty() && r.deflection.empty()) << c.name;
  }
  // Splits only matter to distributed loads.
  EXPECT_TRUE(RunAnalysis(with(base, [](AnalysisInput& i) { i.split_count = 0; })).outcome.ok());
}

TEST(AnalysisRefusals, AccuracyLimits) {
  EXPECT_TRUE(CheckStationCount(1).ok());
  EXPECT_TRUE(CheckStationCount(kMaxStationCount).ok());
  // The last value does not fit a 32-bit int, so the check has to look at the count before it is
  // narrowed.
  for (long long bad : {0LL, -5LL, kMaxStationCount + 1, 1LL << 40}) {
    ASSERT_TRUE(CheckStationCount(bad).failed()) << bad;
    EXPECT_NE(CheckStationCount(bad).message().find(std::to_string(kMaxStationCount)),
              std::string::npos);
  }
  EXPECT_TRUE(CheckSplitCount(kMaxSplitCount).ok());
  EXPECT_TRUE(CheckSplitCount(0).failed());
  EXPECT_TRUE(CheckSplitCount(kMaxSplitCount + 1).failed());
}

TEST(AnalysisLarge, MillionStationsRun) {
  const double w = 250, L = 12;
  AnalysisInput in =
      UsBeam(2, {Distributed(LoadKind::kLevelUniform, 0, L, w), Point(5, 700), Moment(7, 900)});
  // The largest run here. It shows that the engine copes with this many stations, and that the
  // results stay near the exact curve when a distributed load, a point load and a moment act
  // together.
  in.station_count = 1'000'000;
  const AnalysisResult r = RunAnalysis(in);
  ASSERT_TRUE(r.outcome.ok());
  ASSERT_EQ(r.moment.size(), 1'000'001u);
  const Supports sup = SupportsOf(2);
  const SpanUnits su = SpanUnitsOf(in);
  const ExactBeam exact(L, su.ei, su.f, sup.left, sup.right, in.loads);
  EXPECT_NEAR(r.r2, exact.R2(), 1e-4 * exact.R2());
  EXPECT_NEAR(r.moment.front(), exact.Moment(0), 1e-4 * std::fabs(exact.Moment(0)));
  // Station 500000 of a million lies at midspan, x = 6.
  EXPECT_NEAR(r.deflection[500'000], exact.Deflection(6), 1e-3 * std::fabs(exact.Deflection(6)));
}

// ---------------------------------------------------------------------------------------------
// The fast engine against the direct station-by-station superposition.

AnalysisInput RandomJob(std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0, 1);
  const int types[] = {1, 2, 3, 6, 7, 8};
  AnalysisInput in;
  in.beam_type = static_cast<BeamType>(types[rng() % 6]);
  in.unit_system = rng() % 2 ? UnitSystem::kSi : UnitSystem::kUs;
  in.length = 1 + 30 * unit(rng);
  in.e = in.unit_system == UnitSystem::kSi ? 2e8 : 29e6;
  in.inertia = 5 + 500 * unit(rng);
  in.station_count = 1 + static_cast<int>(rng() % 800);
  in.split_count = 1 + static_cast<int>(rng() % 150);
  // One job in four gets a multiple of 20 strips, from 20 to 400. Positions rounded to tenths of
  // the span then fall on a station: with 60 strips, 0.3 L is station 18.
  if (rng() % 4 == 0) in.station_count = 20 * (1 + rng() % 20);  // loads land on stations
  const int count = 1 + static_cast<int>(rng() % 7);
  for (int i = 0; i < count; ++i) {
    const int kind = 1 + static_cast<int>(rng() % 8);
    const double sign = rng() % 5 == 0 ? -1 : 1;
    AppliedLoad l;
    l.kind = static_cast<LoadKind>(kind);
    double a = unit(rng) * in.length;
    // The rounding makes loads share positions, meet the span ends or fall on stations, which
    // plain random values would hardly ever do.
    if (rng() % 4 == 0) a = std::round(a / in.length * 10) * in.length / 10;
    switch (l.kind) {
      case LoadKind::kPoint:
        l.a = a, l.p = sign * 5000 * unit(rng);
        break;
      case LoadKind::kLevelUniform:
      case LoadKind::kSlopedLeftZero:
      case LoadKind::kSlopedRightZero:
        // The length is drawn from what remains to the right of a, so the load stays within the
        // span.
        l.a = a, l.b = unit(rng) * (in.length - a), l.w = sign * 800 * unit(rng);
        break;
      case LoadKind::kPointMoment: {
        const double s = in.length / in.station_count;
        // A job file may hold a moment the window would have moved away from the ends.
        l.a = rng() % 5 ? std::clamp(a, 4 * s, in.length - 4 * s) : unit(rng) * 3 * s;
        l.m = sign * 9000 * unit(rng);
        break;
      }
      case LoadKind::kLeftSupportDisp:
      case LoadKind::kRightSupportDisp:
        l.d = sign * unit(rng);
        break;
      case LoadKind::kAxial:
        l.axial = sign * 1000;
        break;
    }
    in.loads.push_back(l);
  }
  return in;
}

// The tolerance amounts to one billionth of the curve's largest value. Stations where the curve
// crosses zero are thus not held to a relative error of their own, and the 1e-300 keeps the
// tolerance positive when the direct curve is all zeros.
void ExpectClose(const std::vector<double>& fast, const std::vector<double>& direct,
                 const char* what, int job) {
  ASSERT_EQ(fast.size(), direct.size()) << what << " job " << job;
  const double floor = 1e-9 * MaxAbs(direct) + 1e-300;
  for (std::size_t k = 0; k < fast.size(); ++k)
    ASSERT_NEAR(fast[k], direct[k], std::max(1e-9 * std::fabs(direct[k]), floor))
        << what << " station " << k << " job " << job;
}

TEST(AnalysisFastVsDirect, RandomJobsAgree) {
  // A fixed seed makes the jobs repeat from run to run, so the job number in a failure message is
  // enough to find the input again.
  std::mt19937 rng(20261221);
  for (int job = 0; job < 300; ++job) {
    const AnalysisInput in = RandomJob(rng);
    const AnalysisResult fast = RunAnalysis(in);
    ASSERT_TRUE(fast.outcome.ok()) << "job " << job;
    const AnalysisResult direct = RunDirectSuperposition(in);
    ExpectClose(fast.shear, direct.shear, "shear", job);
    ExpectClose(fast.moment, direct.moment, "moment", job);
    ExpectClose(fast.deflection, direct.deflection, "deflection", job);
    ExpectClose(fast.rotation, direct.rotation, "rotation", job);
    ExpectClose(fast.x, direct.x, "x", job);
    // The larger reaction sets the scale, as the reaction at a free end is 0.
    const double rs = std::max(std::fabs(direct.r1), std::fabs(direct.r2));
    EXPECT_NEAR(fast.r1, direct.r1, 1e-9 * rs) << "job " << job;
    EXPECT_NEAR(fast.r2, direct.r2, 1e-9 * rs) << "job " << job;
    EXPECT_NEAR(fast.max_moment, direct.max_moment, 1e-9 * std::fabs(direct.max_moment));
    EXPECT_NEAR(fast.max_deflection, direct.max_deflection,
                1e-9 * std::fabs(direct.max_deflection));
    EXPECT_NEAR(fast.max_shear, direct.max_shear, 1e-9 * std::fabs(direct.max_shear));
    EXPECT_EQ(fast.axial_force, direct.axial_force);
  }
}

TEST(AnalysisFastVsDirect, ManyStationsAgree) {
  AnalysisInput in = UsBeam(8, {});
  // Many stations and parts, so that rounding in the running sums would show.
  in.station_count = 20'000;
  in.split_count = 100;
  // Kinds 2 to 4 are the three distributed loads, taken in turn. They start at 0, 0.3, up to 2.7
  // and are 3 to 7 long, so they overlap heavily and many parts add up at each station.
  for (int i = 0; i < 10; ++i)
    in.loads.push_back(Distributed(static_cast<LoadKind>(2 + i % 3), 0.5 * i * 12 / 20, 3 + (i % 5),
                                   100 + 37 * i));
  // Keeps the loads inside the span should the figures above change; as they stand the farthest
  // one ends at 2.7 + 7 = 9.7.
  for (AppliedLoad& l : in.loads) l.b = std::min(l.b, 12 - l.a);
  const AnalysisResult fast = RunAnalysis(in);
  const AnalysisResult direct = RunDirectSuperposition(in);
  ASSERT_TRUE(fast.outcome.ok());
  ExpectClose(fast.shear, direct.shear, "shear", 0);
  ExpectClose(fast.moment, direct.moment, "moment", 0);
  ExpectClose(fast.deflection, direct.deflection, "deflection", 0);
}

// ---------------------------------------------------------------------------------------------
// The run's first steps, from the job's texts.

TEST(PrepareAnalysis, ReadsTheJobTexts) {
  SingleSpanJob job;
  // The trailing unit must be dropped and the number kept, as must the leading blank in the
  // inertia text.
  job.length_text = "12ft";
  job.e_text = "2.9E+07";
  job.inertia_text = " 88.5";
  job.left = SupportKind::kFixed;
  job.right = SupportKind::kPinned;
  job.beam_type = BeamType::kPinnedPinned;  // stale: the supports decide
  job.unit_system = UnitSystem::kSi;
  job.station_count = 400;
  job.split_count = 30;
  job.loads = {Point(3, 100)};
  struct Lb {
    const char* text;
    double expected;
  };
  // An empty or zero unbraced length becomes 0.01, and a negative one becomes the span length, 12.
  for (const Lb& c : {Lb{"7.5", 7.5}, Lb{"", 0.01}, Lb{"0", 0.01}, Lb{"-3", 12}}) {
    job.unbraced_text = c.text;
    const PreparedAnalysis p = PrepareAnalysis(job);
    ASSERT_TRUE(p.outcome.ok()) << c.text;
    EXPECT_TRUE(p.messages.empty());
    EXPECT_DOUBLE_EQ(p.unbraced_length, c.expected) << c.text;
    EXPECT_EQ(p.input.length, 12);
    EXPECT_EQ(p.input.e, 2.9e7);
    EXPECT_EQ(p.input.inertia, 88.5);
    // Fixed left and pinned right make type 2, although the job still carries type 1.
    EXPECT_EQ(static_cast<int>(p.input.beam_type), 2);
    EXPECT_EQ(p.input.unit_system, UnitSystem::kSi);
    EXPECT_EQ(p.input.station_count, 400);
    EXPECT_EQ(p.input.split_count, 30);
    EXPECT_EQ(p.input.loads, job.loads);
  }
}

// The supports of the first two cases make unstable types 4 and 5 while the stored type 1 would
// run, so they pass only if the type is worked out anew. The text "abc" reads as a length of 0,
// and with a load present that brings both messages.
TEST(PrepareAnalysis, StopsBeforeARun) {
  using S = SupportKind;
  struct Case {
    S left, right;
    std::int16_t stale_type;
    const char* length;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {S::kPinned, S::kFree, 1, "10", {"YOUR SUPPORT CONDITION IS UNSTABLE !"}},
      {S::kFree, S::kPinned, 1, "10", {"YOUR SUPPORT CONDITION IS UNSTABLE !"}},
      {S::kFree, S::kFree, 5, "10", {"YOUR SUPPORT CONDITION IS UNSTABLE !"}},
      {S::kPinned,
       S::kPinned,
       1,
       "abc",
       {"YOU NEED A CONSTANT VALUE FOR L,E OR I !", "YOUR LENGTH IS 0"}},
  };
  for (const Case& c : cases) {
    SingleSpanJob job;
    job.e_text = "29000000";
    // Only E is written as a text here; the inertia comes from the job's own default, which has to
    // be a usable value for the expected messages to hold.
    job.left = c.left;
    job.right = c.right;
    job.beam_type = static_cast<BeamType>(c.stale_type);
    job.length_text = c.length;
    job.loads = {Point(3, 100)};
    const PreparedAnalysis p = PrepareAnalysis(job);
    EXPECT_FALSE(p.outcome.ok()) << c.length;
    EXPECT_EQ(p.messages, c.messages) << c.length;
  }
  SingleSpanJob free_free;
  free_free.e_text = "29000000";
  // The table above holds free-free supports with type 5 in force, which is refused. The same
  // supports with type 8 in force are accepted, so the outcome depends on the type that was there
  // before.
  free_free.left = free_free.right = S::kFree;
  free_free.beam_type =
      BeamType::kFixedFixed;  // no row matches free-free, so the beam type in force stays
  const PreparedAnalysis p = PrepareAnalysis(free_free);
  EXPECT_TRUE(p.outcome.ok());
  EXPECT_EQ(static_cast<int>(p.input.beam_type), 8);
}

}  // namespace
}  // namespace trellis::single_span
