// Flexure to AISC 360-16 Chapter F against the published AISC Design Examples v15.0 (figures as
// the examples state them, within 0.5 %) and against the equations written out here.

#include "aisc360/flexure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/aisc_shapes.h"

namespace trellis::aisc360 {
namespace {

using trellis::aisc360::test_shapes::Shape;
using trellis::aisc360::test_shapes::Table;

constexpr double kFt = 12.0;  // in per ft, kip-in per kip-ft

// Within 0.5 % of a published figure.
void ExpectPublished(double value, double published, const std::string& what) {
  EXPECT_NEAR(value, published, 0.005 * std::abs(published)) << what;
}

struct Published {
  const char* example;
  const char* designation;
  double fy;
  Axis axis;
  double lb_ft, cb;
  const char* limit_state;
  double mn, phi_mn, mn_omega;  // kip-ft; 0 where the example states none
  double lp_ft, lr_ft;          // 0 where the example states none
};

TEST(Flexure, AgreesWithTheDesignExamples) {
  const Published cases[] = {
      // F.1-1A: W18X50, continuously braced.
      {"F.1-1A", "W18X50", 50, Axis::kMajor, 0, 1.0, kYielding, 421, 379, 252, 0, 0},
      // F.1-2B: W18X50 braced at the third points of 35 ft, centre segment Cb = 1.01.
      {"F.1-2B", "W18X50", 50, Axis::kMajor, 35.0 / 3, 1.01, kLateralTorsional, 338.5, 304.7, 202.7,
       5.83, 16.9},
      // F.2B: C15X33.9, A36, braced at the fifth points of 25 ft, Cb = 1.0.
      {"F.2B", "C15X33.9", 36, Axis::kMajor, 5, 1.0, kLateralTorsional, 145, 131, 86.8, 3.75, 14.5},
      // F.3A: W21X48, noncompact flanges, continuously braced.
      {"F.3A", "W21X48", 50, Axis::kMajor, 0, 1.0, kFlangeLocal, 0, 397.7, 264.6, 0, 0},
      // F.4: W24X55, continuously braced.
      {"F.4", "W24X55", 50, Axis::kMajor, 0, 1.0, kYielding, 0, 502.5, 334.3, 0, 0},
      // F.5: W12X58 about its minor axis.
      {"F.5", "W12X58", 50, Axis::kMinor, 0, 1.0, kYielding, 135.4, 121.9, 81.2, 0, 0},
      // H.1B: W14X99 about its minor axis, noncompact flanges (F6-2).
      {"H.1B", "W14X99", 50, Axis::kMinor, 0, 1.0, kFlangeLocal, 346, 311, 207, 0, 0},
      // F.7B: HSS10X6X3/16, noncompact flanges, braced at the ends of 21 ft, Cb = 1.14.
      {"F.7B", "HSS10X6X3/16", 50, Axis::kMajor, 21, 1.14, kFlangeLocal, 66.4, 0, 0, 210 / kFt,
       5580 / kFt},
      // F.8B: HSS8X8X3/16, slender flanges (F7-3), continuously braced.
      {"F.8B", "HSS8X8X3/16", 50, Axis::kMajor, 0, 1.0, kFlangeLocal, 50.4, 45.4, 30.2, 0, 0},
      // F.9B: Pipe8XS, A53 Gr. B.
      {"F.9B", "Pipe8XS", 35, Axis::kMajor, 16, 1.0, kYielding, 90.4, 81.4, 54.1, 0, 0},
  };
  for (const Published& c : cases) {
    const std::string what = std::string(c.example) + " " + c.designation;
    FlexureResult r = Flexure(Shape(c.designation), c.fy, c.axis, c.lb_ft * kFt, c.cb);
    ASSERT_TRUE(r.outcome.ok()) << what << ": " << r.outcome.message();
    EXPECT_EQ(r.limit_state, c.limit_state) << what;
    if (c.mn > 0) ExpectPublished(r.Mn / kFt, c.mn, what + " Mn");
    if (c.phi_mn > 0) ExpectPublished(r.lrfd / kFt, c.phi_mn, what + " phi Mn");
    if (c.mn_omega > 0) ExpectPublished(r.asd / kFt, c.mn_omega, what + " Mn/Omega");
    if (c.lp_ft > 0) ExpectPublished(r.Lp / kFt, c.lp_ft, what + " Lp");
    if (c.lr_ft > 0) ExpectPublished(r.Lr / kFt, c.lr_ft, what + " Lr");
    EXPECT_DOUBLE_EQ(r.lrfd, 0.90 * r.Mn) << what;
    EXPECT_DOUBLE_EQ(r.asd, r.Mn / 1.67) << what;
  }
}

// F2 written out again: Lp (F2-5), Lr (F2-6), and the three ranges of Lb.
double F2(const Section& s, double fy, double lb, double cb, double* lp_out = nullptr,
          double* lr_out = nullptr) {
  const double E = 29000;
  const double mp = fy * s.Zx;
  const double c = IsChannel(s.family) ? s.ho / 2 * std::sqrt(s.Iy / s.Cw) : 1.0;
  const double lp = 1.76 * s.ry * std::sqrt(E / fy);
  const double a = s.J * c / (s.Sx * s.ho);
  const double lr = 1.95 * s.rts * E / (0.7 * fy) *
                    std::sqrt(a + std::sqrt(a * a + 6.76 * std::pow(0.7 * fy / E, 2)));
  if (lp_out) *lp_out = lp;
  if (lr_out) *lr_out = lr;
  if (lb <= lp) return mp;
  if (lb <= lr) return std::min(mp, cb * (mp - (mp - 0.7 * fy * s.Sx) * (lb - lp) / (lr - lp)));
  const double fcr = cb * M_PI * M_PI * E / std::pow(lb / s.rts, 2) *
                     std::sqrt(1 + 0.078 * a * std::pow(lb / s.rts, 2));
  return std::min(mp, fcr * s.Sx);
}

TEST(Flexure, LateralTorsionalBucklingFollowsF2OverTheWholeRangeOfLb) {
  for (const char* d :
       {"W18X50", "W14X22", "W36X150", "M12X11.8", "S10X35", "HP12X84", "C10X20", "MC12X31"}) {
    const Section& s = Shape(d);
    const double fy = CommonFy(s.family);
    ASSERT_EQ(Classify(s, fy).flexure_flange.slenderness, Slenderness::kCompact) << d;
    double lp = 0, lr = 0;
    F2(s, fy, 0, 1, &lp, &lr);
    for (double lb : {0.0, 0.5 * lp, lp, 0.5 * (lp + lr), 0.99 * lr, 1.01 * lr, 3 * lr}) {
      for (double cb : {1.0, 1.3, 2.3}) {
        FlexureResult r = Flexure(s, fy, Axis::kMajor, lb, cb);
        ASSERT_TRUE(r.outcome.ok()) << d << ": " << r.outcome.message();
        EXPECT_NEAR(r.Mn, F2(s, fy, lb, cb), 1e-9 * r.Mn) << d << " Lb " << lb << " Cb " << cb;
        EXPECT_NEAR(r.Lp, lp, 1e-9) << d;
        EXPECT_NEAR(r.Lr, lr, 1e-9) << d;
        const bool buckles = lb > lp && r.Mn < fy * s.Zx;
        EXPECT_EQ(r.limit_state, buckles ? kLateralTorsional : kYielding)
            << d << " Lb " << lb << " Cb " << cb;
      }
    }
  }
  // The equations of each range, for the report.
  const Section& w = Shape("W18X50");
  FlexureResult elastic = Flexure(w, 50, Axis::kMajor, 30 * kFt);
  EXPECT_EQ(elastic.equations, (std::vector<std::string>{"F2-5", "F2-6", "F2-8a", "F2-4", "F2-3"}));
  FlexureResult inelastic = Flexure(w, 50, Axis::kMajor, 10 * kFt);
  EXPECT_EQ(inelastic.equations, (std::vector<std::string>{"F2-5", "F2-6", "F2-8a", "F2-2"}));
  EXPECT_EQ(Flexure(w, 50, Axis::kMajor, 0).equations, std::vector<std::string>{"F2-1"});
  EXPECT_EQ(Flexure(Shape("C10X20"), 36, Axis::kMajor, 10 * kFt).equations[2], "F2-8b");
}

TEST(Flexure, NoncompactAndSlenderFlangesFollowF3AndF6) {
  const double E = 29000;
  // W14X99 at 50 ksi, flanges noncompact: F3-1 about the major axis, F6-2 about the minor.
  const Section& w = Shape("W14X99");
  const double root = std::sqrt(E / 50);
  const double lp = 0.38 * root, lr = 1.0 * root;
  const double f31 = 50 * w.Zx - (50 * w.Zx - 0.7 * 50 * w.Sx) * (w.bf_2tf - lp) / (lr - lp);
  FlexureResult major = Flexure(w, 50, Axis::kMajor);
  EXPECT_EQ(major.limit_state, kFlangeLocal);
  EXPECT_NEAR(major.Mn, f31, 1e-9 * f31);
  EXPECT_EQ(major.equations, std::vector<std::string>{"F3-1"});
  const double mpy = std::min(50 * w.Zy, 1.6 * 50 * w.Sy);
  const double f62 = mpy - (mpy - 0.7 * 50 * w.Sy) * (w.bf_2tf - lp) / (lr - lp);
  FlexureResult minor = Flexure(w, 50, Axis::kMinor);
  EXPECT_NEAR(minor.Mn, f62, 1e-9 * f62);
  EXPECT_EQ(minor.Lp, 0);
  // At 36 ksi the same flanges are compact and yielding governs.
  EXPECT_EQ(Flexure(w, 36, Axis::kMajor).limit_state, kYielding);

  // A slender flange (F3-2 with kc, F6-3/F6-4): no rolled shape has one, so widen W21X48's.
  Section s = Shape("W21X48");
  s.bf_2tf = 30;  // > 1.0 sqrt(E/Fy) = 24.1
  const double fy = 50;
  FlexureResult slender = Flexure(s, fy, Axis::kMajor);
  ASSERT_TRUE(slender.outcome.ok()) << slender.outcome.message();
  const double kc = std::clamp(4 / std::sqrt(s.h_tw), 0.35, 0.76);
  EXPECT_NEAR(slender.Mn, 0.9 * E * kc * s.Sx / (s.bf_2tf * s.bf_2tf), 1e-9 * slender.Mn);
  EXPECT_EQ(slender.equations, std::vector<std::string>{"F3-2"});
  FlexureResult slender_minor = Flexure(s, fy, Axis::kMinor);
  EXPECT_NEAR(slender_minor.Mn, 0.69 * E / (s.bf_2tf * s.bf_2tf) * s.Sy, 1e-9 * slender_minor.Mn);
}

TEST(Flexure, HssFollowF7AndF8) {
  const double E = 29000;
  // Rectangular HSS with noncompact flanges (F7-2), about each axis; about the minor axis the
  // walls of height h are the flanges, and these are compact.
  const Section& h = Shape("HSS10X6X3/16");
  const double f72 = 50 * h.Zx - (50 * h.Zx - 50 * h.Sx) * (3.57 * h.b_t * std::sqrt(50 / E) - 4.0);
  FlexureResult major = Flexure(h, 50, Axis::kMajor);
  EXPECT_NEAR(major.Mn, f72, 1e-9 * f72);
  EXPECT_EQ(major.equations, std::vector<std::string>{"F7-2"});
  // About the minor axis its 10 in walls (h/t 54.5 > 1.40 sqrt(E/Fy) = 33.7) are slender
  // flanges: F7-3 with be of F7-4, b - be taken out of both 10 in walls, 6 in apart.
  {
    const double t = h.tdes, b = h.h_t * t, root = std::sqrt(E / 50);
    const double be = 1.92 * t * root * (1 - 0.38 / h.h_t * root);
    const double arm = (h.bf - t) / 2;
    const double i_eff = h.Iy - 2 * ((b - be) * t * t * t / 12 + (b - be) * t * arm * arm);
    FlexureResult turned = Flexure(h, 50, Axis::kMinor);
    ASSERT_TRUE(turned.outcome.ok()) << turned.outcome.message();
    EXPECT_EQ(turned.limit_state, kFlangeLocal);
    EXPECT_NEAR(turned.Mn, 50 * i_eff / (h.bf / 2), 1e-9 * turned.Mn);
    EXPECT_EQ(turned.equations, (std::vector<std::string>{"F7-4", "F7-3"}));
  }
  const Section& square = Shape("HSS8X8X1/2");
  FlexureResult minor = Flexure(square, 50, Axis::kMinor);
  EXPECT_EQ(minor.limit_state, kYielding);
  EXPECT_DOUBLE_EQ(minor.Mn, 50 * square.Zy);
  EXPECT_EQ(minor.Lp, 0);

  // A noncompact web (F7-5), on every rectangular HSS of the table whose web is noncompact.
  int webs = 0;
  for (const Section& s : Table().sections()) {
    if (s.family != Family::kHssRect) continue;
    FlexureResult r = Flexure(s, 50, Axis::kMajor);
    if (!r.outcome.ok()) continue;
    if (r.classification.flexure_web.slenderness != Slenderness::kNoncompact) continue;
    ++webs;
    const double mp = 50 * s.Zx;
    const double f75 = mp - (mp - 50 * s.Sx) * (0.305 * s.h_t * std::sqrt(50 / E) - 0.738);
    bool found = false;
    for (const LimitState& ls : r.limit_states) {
      if (ls.name == kWebLocal) {
        found = true;
        EXPECT_NEAR(ls.Mn, std::min(mp, f75), 1e-9 * mp) << s.designation;
      }
    }
    EXPECT_TRUE(found) << s.designation;
  }
  EXPECT_GT(webs, 0);

  // Lateral-torsional buckling of a rectangular HSS about its major axis (F7-10, F7-11).
  const Section& deep = Shape("HSS10X6X3/16");
  const double ja = std::sqrt(deep.J * deep.A);
  const double lp = 0.13 * E * deep.ry * ja / (50 * deep.Zx);
  const double lr = 2 * E * deep.ry * ja / (0.7 * 50 * deep.Sx);
  FlexureResult beyond = Flexure(deep, 50, Axis::kMajor, 1.5 * lr, 1.0);
  EXPECT_EQ(beyond.limit_state, kLateralTorsional);
  EXPECT_NEAR(beyond.Mn, 2 * E * ja / (1.5 * lr / deep.ry), 1e-9 * beyond.Mn);
  FlexureResult between = Flexure(deep, 50, Axis::kMajor, 0.5 * (lp + lr), 1.0);
  const double mp = 50 * deep.Zx;
  double ltb = mp - (mp - 0.7 * 50 * deep.Sx) * 0.5;
  bool seen = false;
  for (const LimitState& ls : between.limit_states) {
    if (ls.name == kLateralTorsional) {
      seen = true;
      EXPECT_NEAR(ls.Mn, ltb, 1e-9 * mp);
    }
  }
  EXPECT_TRUE(seen);

  // Round HSS and pipe (F8): compact, noncompact (F8-2) and slender (F8-3, F8-4) walls.
  const Section& pipe = Shape("Pipe8STD");
  EXPECT_DOUBLE_EQ(Flexure(pipe, 35, Axis::kMajor).Mn, 35 * pipe.Zx);
  for (const Section& s : Table().sections()) {
    if (s.family != Family::kHssRound) continue;
    FlexureResult r = Flexure(s, 46, Axis::kMajor);
    ASSERT_TRUE(r.outcome.ok()) << s.designation;
    double expected = 46 * s.Zx;
    if (s.D_t > 0.07 * E / 46) expected = std::min(expected, (0.021 * E / s.D_t + 46) * s.Sx);
    if (s.D_t > 0.31 * E / 46) expected = std::min(46 * s.Zx, 0.33 * E / s.D_t * s.Sx);
    EXPECT_NEAR(r.Mn, expected, 1e-9 * expected) << s.designation;
    EXPECT_EQ(r.limit_state, s.D_t > 0.07 * E / 46 && r.Mn < 46 * s.Zx ? kLocal : kYielding)
        << s.designation;
  }
}

TEST(Flexure, RefusesWhatItDoesNotCoverNamingIt) {
  struct Case {
    Section section;
    double fy, lb, cb;
    Axis axis;
    const char* expected;
  } cases[] = {
      {Shape("L4X4X1/2"), 36, 0, 1, Axis::kMajor, "single angles (F10) is not covered"},
      {Shape("WT9X20"), 50, 0, 1, Axis::kMajor, "tees (F9) is not covered"},
      {Shape("W18X50"), 0, 0, 1, Axis::kMajor, "yield stress"},
      {Shape("W18X50"), NAN, 0, 1, Axis::kMajor, "yield stress"},
      {Shape("W18X50"), 50, -1, 1, Axis::kMajor, "unbraced length"},
      {Shape("W18X50"), 50, 0, 0.5, Axis::kMajor, "Cb"},
      {Shape("W18X50"), 50, INFINITY, 1, Axis::kMajor, "unbraced length"},
      // A section typed by hand has no J, Cw, rts or ho.
      {Section{.designation = "typed",
               .family = Family::kW,
               .A = 10,
               .d = 12,
               .bf = 6,
               .tf = 0.5,
               .tw = 0.3,
               .bf_2tf = 6,
               .h_tw = 30,
               .Ix = 300,
               .Zx = 55,
               .Sx = 50,
               .rx = 5,
               .Iy = 20,
               .Zy = 10,
               .Sy = 7,
               .ry = 1.4},
       50, 0, 1, Axis::kMajor, "typed has no J, rts, ho: choose a designation from the AISC"},
  };
  for (const Case& c : cases) {
    FlexureResult r = Flexure(c.section, c.fy, c.axis, c.lb, c.cb);
    ASSERT_TRUE(r.outcome.failed()) << c.expected;
    EXPECT_NE(r.outcome.message().find(c.expected), std::string::npos) << r.outcome.message();
  }
  // A slender HSS web (F7-6) is refused: no rolled HSS has one, so make one.
  Section tall = Shape("HSS8X8X1/2");
  tall.h_t = 150;  // > 5.70 sqrt(E/Fy) = 137
  FlexureResult tall_web = Flexure(tall, 50, Axis::kMajor);
  ASSERT_TRUE(tall_web.outcome.failed());
  EXPECT_NE(tall_web.outcome.message().find("slender webs in flexure (F7-6) is not covered"),
            std::string::npos)
      << tall_web.outcome.message();
  // A web noncompact in flexure (F4) is refused: no W-shape has one at 50 ksi, so thin one.
  Section thin = Shape("W18X50");
  thin.h_tw = 100;  // between 3.76 and 5.70 sqrt(E/Fy)
  FlexureResult web = Flexure(thin, 50, Axis::kMajor);
  ASSERT_TRUE(web.outcome.failed());
  EXPECT_NE(web.outcome.message().find("web that is noncompact in flexure (F4, F5)"),
            std::string::npos)
      << web.outcome.message();
}

TEST(CbFromMoments, IsF1Dash1) {
  // Uniform load on a simply supported segment: MA = MC = 3/4 Mmax, MB = Mmax -> 1.14.
  EXPECT_NEAR(CbFromMoments(1, 0.75, 1, 0.75), 12.5 / (2.5 + 2.25 + 4 + 2.25), 1e-12);
  EXPECT_NEAR(CbFromMoments(8, 6, 8, 6), 1.136, 0.001);
  // Point loads P at the third points of L braced at its ends: M = PL/3 over the middle third,
  // MA = MC = PL/4 -> 1.14 (the Manual's Table 3-1 gives 1.14 for this case).
  EXPECT_NEAR(CbFromMoments(1.0 / 3, 0.25, 1.0 / 3, 0.25),
              12.5 / 3 / (2.5 / 3 + 0.75 + 4.0 / 3 + 0.75), 1e-12);
  EXPECT_NEAR(CbFromMoments(1.0 / 3, 0.25, 1.0 / 3, 0.25), 1.136, 0.001);
  // The same loads braced at the third points, centre segment: constant moment -> 1.0; an end
  // segment, moment rising linearly from 0 to PL/3: 12.5 / (2.5 + 0.75 + 2 + 2.25) = 1.67.
  EXPECT_NEAR(CbFromMoments(1, 0.25, 0.5, 0.75), 12.5 / 7.5, 1e-12);
  // Uniform moment: 1.0; a moment falling linearly to 0: 1.67; signs do not matter.
  EXPECT_DOUBLE_EQ(CbFromMoments(5, 5, 5, 5), 1.0);
  EXPECT_NEAR(CbFromMoments(-4, -3, -2, -1), 12.5 * 4 / (10 + 9 + 8 + 3), 1e-12);
  EXPECT_DOUBLE_EQ(CbFromMoments(0, 0, 0, 0), 1.0);
}

// A simply supported span's moment diagram at n + 1 equal stations.
struct Diagram {
  std::vector<double> x, m;
};
Diagram Sampled(double length, int n, double (*moment)(double x, double length)) {
  Diagram d;
  for (int i = 0; i <= n; ++i) {
    const double x = length * i / n;
    d.x.push_back(x);
    d.m.push_back(moment(x, length));
  }
  return d;
}

TEST(CbFromDiagram, AgreesWithF1Dash1WorkedByHand) {
  // Uniform load w = 1 on L = 35: M = x (L - x) / 2.
  auto uniform = [](double x, double l) { return x * (l - x) / 2; };
  // Loads P = 1 at the third points: M = x for x <= L/3, L/3 between the loads.
  auto thirds = [](double x, double l) { return std::min({x, l / 3, l - x}); };
  struct Case {
    const char* what;
    double (*moment)(double, double);
    double x0, x1;  // fractions of L
    double cb;      // F1-1 by hand
  } cases[] = {
      // Braced at the ends: MA = MC = 3/4 Mmax -> 12.5 / (2.5 + 2.25 + 4 + 2.25) = 1.136.
      {"uniform, ends", uniform, 0, 1, 12.5 / 11},
      // Braced at the third points, centre segment: Mmax = wL^2/8, MA = MC at 5L/12 and 7L/12:
      // x(L - x)/2 = 35/288 L^2, Mmax = 36/288 L^2 -> 12.5*36 / (2.5*36 + 6*35 + 4*36) = 1.014.
      {"uniform, centre third", uniform, 1.0 / 3, 2.0 / 3, 12.5 * 36 / (90.0 + 210 + 144)},
      // End segment 0..L/3: M at L/12, L/6, L/4 = 11, 20, 27 (x L^2/288); Mmax = 32 at L/3.
      {"uniform, end third", uniform, 0, 1.0 / 3,
       12.5 * 32 / (2.5 * 32 + 3 * 11 + 4 * 20 + 3 * 27)},
      // Third-point loads braced at the ends: Mmax = PL/3, MA = MC = PL/4, MB = PL/3 -> 1.136.
      {"third points, ends", thirds, 0, 1, 12.5 / 3 / (2.5 / 3 + 0.75 + 4.0 / 3 + 0.75)},
      // Braced at the loads: the centre segment has uniform moment (1.0) and each end segment a
      // moment rising linearly from 0 (12.5 / (2.5 + 0.75 + 2 + 2.25) = 1.667).
      {"third points, centre third", thirds, 1.0 / 3, 2.0 / 3, 1.0},
      {"third points, end third", thirds, 0, 1.0 / 3, 12.5 / 7.5},
  };
  const double length = 35;
  for (const Case& c : cases) {
    Diagram d = Sampled(length, 840, c.moment);
    EXPECT_NEAR(CbFromDiagram(d.x, d.m, c.x0 * length, c.x1 * length), c.cb, 1e-9) << c.what;
  }
  // Quarter points between stations are read linearly: a coarse diagram of a linear moment.
  Diagram coarse{{0, 10}, {0, 10}};
  EXPECT_NEAR(CbFromDiagram(coarse.x, coarse.m, 0, 10), 12.5 * 10 / (25 + 7.5 + 20 + 22.5), 1e-12);
  // Nothing to read: 1.0.
  EXPECT_EQ(CbFromDiagram(coarse.x, coarse.m, 5, 5), 1.0);
  EXPECT_EQ(CbFromDiagram(coarse.x, coarse.m, -1, 5), 1.0);
  EXPECT_EQ(CbFromDiagram({}, {}, 0, 1), 1.0);
}

}  // namespace
}  // namespace trellis::aisc360
