// One member checked for all its forces: which checks run, H1.2's Cb factor, the governing ratio,
// the refusals passed on, and the calculation lines.

#include "aisc360/member_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "aisc360/section.h"
#include "support/aisc_shapes.h"

namespace trellis::aisc360 {
namespace {

using trellis::aisc360::test_shapes::Shape;
using trellis::aisc360::test_shapes::Table;

TEST(MemberCheck, CompressionWithFlexureTakesH11aFromTheCheckedStrengths) {
  // H.1B (AISC Design Examples v15.0): W14x99, LRFD, Pr = 400 kips, Mrx = 250, Mry = 80 kip-ft,
  // Lc = Lb = 14 ft; phi Pn = 1,130 kips there.
  MemberCheckInput in;
  in.method = DesignMethod::kLrfd;
  in.fy = 50;
  in.lb = in.lcx = in.lcy = 168;
  in.p = -400;
  in.mx = 250 * 12;
  in.my = 80 * 12;
  const MemberCheck c = CheckMember(Shape("W14X99"), in);
  ASSERT_TRUE(c.outcome.ok()) << c.outcome.message();
  ASSERT_EQ(c.axial, AxialKind::kCompression);
  EXPECT_NEAR(c.AxialAvailable(), 1130, 0.005 * 1130);
  const double pc = c.AxialAvailable(), mcx = c.flexure.lrfd, mcy = c.minor_flexure.lrfd;
  EXPECT_EQ(c.interaction.equation, "H1-1a");
  EXPECT_NEAR(c.interaction.ratio, 400 / pc + 8.0 / 9.0 * (in.mx / mcx + in.my / mcy), 1e-12);
  EXPECT_EQ(c.governing, "interaction");
  EXPECT_EQ(c.ratio, c.interaction.ratio);
  EXPECT_EQ(c.cb_factor, 1.0);  // compression: no enhancement
  EXPECT_TRUE(c.notes.empty());
}

TEST(MemberCheck, TensionRaisesCbByH12AndSaysRuptureIsNotChecked) {
  const Section& w = Shape("W14X99");
  MemberCheckInput in;
  in.fy = 50;
  in.lb = 30 * 12;
  in.cb = 1.14;
  in.mx = 200 * 12;
  in.p = 300;
  for (DesignMethod method : {DesignMethod::kAsd, DesignMethod::kLrfd}) {
    in.method = method;
    const MemberCheck c = CheckMember(w, in);
    ASSERT_TRUE(c.outcome.ok()) << c.outcome.message();
    const double alpha = method == DesignMethod::kLrfd ? 1.0 : 1.6;
    const double pey = std::numbers::pi * std::numbers::pi * 29000 * w.Iy / (in.lb * in.lb);
    const double factor = std::sqrt(1 + alpha * in.p / pey);
    EXPECT_NEAR(c.cb_factor, factor, 1e-12);
    EXPECT_NEAR(c.flexure.Cb, 1.14 * factor, 1e-12);
    // The same flexure as asked for directly with the raised Cb.
    EXPECT_EQ(c.flexure.Mn, Flexure(w, 50, Axis::kMajor, in.lb, 1.14 * factor).Mn);
    ASSERT_EQ(c.axial, AxialKind::kTension);
    EXPECT_NEAR(c.tension.strength.nominal, 50 * w.A, 1e-9);
    ASSERT_EQ(c.notes.size(), 1u);
    EXPECT_EQ(c.notes[0], kTensionRuptureNote);
  }
  // Continuously braced, or no moment: Cb stays as given.
  in.lb = 0;
  EXPECT_EQ(CheckMember(w, in).cb_factor, 1.0);
  in.lb = 360;
  in.mx = 0;
  EXPECT_EQ(CheckMember(w, in).cb_factor, 1.0);
}

TEST(MemberCheck, TheLargestRatioGovernsAndNoForceGivesZero) {
  MemberCheckInput in;
  in.fy = 50;
  const Section& w = Shape("W24X62");
  const MemberCheck none = CheckMember(w, in);
  ASSERT_TRUE(none.outcome.ok());
  EXPECT_EQ(none.ratio, 0);
  EXPECT_TRUE(none.interaction.equation.empty());
  in.v = 150;
  in.mx = 10 * 12;
  const MemberCheck c = CheckMember(w, in);
  EXPECT_EQ(c.governing, "shear");
  EXPECT_NEAR(c.ratio, 150 / c.shear.strength.Available(DesignMethod::kAsd), 1e-12);
}

// A moment alone is its flexure ratio whatever rounding does to the interaction equation, which
// only names what governs when it combines forces (here an axial force with the moment, or both
// moments).
TEST(MemberCheck, InteractionGovernsOnlyWhenItCombinesForces) {
  struct Case {
    double mx, my, p;
    const char* governing;
  };
  const Case cases[] = {
      {96.47 * 12, 0, 0, "flexure"},  // a moment whose H1-1b figure rounds above Mr/Mc
      {0, 12.3 * 12, 0, "minor_flexure"},
      {150 * 12, 20 * 12, 0, "interaction"},
      {150 * 12, 0, 40, "interaction"},
  };
  const Section& w = Shape("W18X50");
  for (const Case& k : cases) {
    MemberCheckInput in;
    in.method = DesignMethod::kLrfd;
    in.fy = 50;
    in.lb = 11.6667 * 12;
    in.cb = 1.0135;
    in.mx = k.mx;
    in.my = k.my;
    in.p = k.p;
    const MemberCheck c = CheckMember(w, in);
    ASSERT_TRUE(c.outcome.ok()) << c.outcome.message();
    EXPECT_EQ(c.governing, k.governing) << k.mx << " " << k.my << " " << k.p;
    EXPECT_GE(c.ratio, c.interaction.ratio - 1e-12);
  }
}

TEST(MemberCheck, RefusalsComeThroughWithTheirReason) {
  MemberCheckInput in;
  in.fy = 36;
  in.p = -10;
  in.lcx = in.lcy = 120;
  const MemberCheck c = CheckMember(Shape("C10X15.3"), in);
  ASSERT_TRUE(c.outcome.failed());
  EXPECT_NE(c.outcome.message().find("E4"), std::string::npos) << c.outcome.message();
  in.lcy = 0;
  EXPECT_NE(CheckMember(Shape("W14X99"), in).outcome.message().find("Lcx and Lcy"),
            std::string::npos);

  // W24x62 given a web noncompact in flexure (F4, not covered): refused with a major-axis
  // moment, checked without one, its major flexure left out of the ratio.
  Section web = Shape("W24X62");
  web.h_tw = 100;  // beyond lambda_p = 3.76 sqrt(E/Fy) = 90.6 at Fy = 50
  MemberCheckInput minor;
  minor.fy = 50;
  minor.my = 20 * 12;
  minor.v = 5;
  const MemberCheck minor_only = CheckMember(web, minor);
  ASSERT_TRUE(minor_only.outcome.ok()) << minor_only.outcome.message();
  EXPECT_TRUE(minor_only.flexure.outcome.failed());
  EXPECT_TRUE(minor_only.minor_flexure.outcome.ok());
  EXPECT_EQ(minor_only.governing, "minor_flexure");  // H1-1b gives the same, My/Mcy: the first wins
  EXPECT_NEAR(minor_only.ratio, minor.my / minor_only.minor_flexure.asd, 1e-12);
  const std::vector<std::string> lines = CalculationLines(minor_only);
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.rfind("Flexure, major axis: not checked, no moment", 0) == 0 &&
                                  l.find("F4") != std::string::npos;
                         }),
            lines.end());
  minor.mx = 1;
  const MemberCheck with_major = CheckMember(web, minor);
  ASSERT_TRUE(with_major.outcome.failed());
  EXPECT_NE(with_major.outcome.message().find("F4"), std::string::npos);
}

TEST(MemberCheck, TheCalculationNamesEachEquationWithItsValues) {
  MemberCheckInput in;
  in.method = DesignMethod::kAsd;
  in.fy = 50;
  in.v = 100;
  const std::vector<std::string> lines = CalculationLines(CheckMember(Shape("W24X62"), in));
  auto has = [&](const std::string& text) {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("AISC 360-16 ASD, Fy = 50 ksi, E = 29000 ksi"));
  EXPECT_TRUE(has("Aw = d tw: 23.7 x 0.43 = 10.19 in^2"));
  EXPECT_TRUE(has("(G2.1(a))"));
  EXPECT_TRUE(has("(G2-1) Vn = 0.6 Fy Aw Cv1: 0.6 x 50 x 10.19 x 1 = 305.7 kips"));
  EXPECT_TRUE(has("Vn/Omega = 305.7 / 1.5 = 203.8 kips"));
  EXPECT_TRUE(has("required 100 kips, ratio 0.4906"));
}

// Every shape of the table, loaded every way: checked with finite strengths and ratios, or
// refused with a message naming the shape; never a NaN or a zero strength that passes for one.
TEST(MemberCheck, ShearParallelToTheFlangesIsItsOwnRatio) {
  // Each family's minor-axis shear written out here from its rule, Cv2 = 1 for these shapes.
  struct Case {
    const char* designation;
    double fy;
    double vn;  // kips
    double omega;
    double tolerance;  // relative
  };
  const Section& w = Shape("W21X48");
  const Section& c = Shape("C9X20");
  const Section& hss = Shape("HSS8X4X1/4");
  const Section& round = Shape("HSS10.000X0.250");
  const std::vector<Case> cases = {
      {"W21X48", 50, 2 * 0.6 * 50 * w.bf * w.tf, 1.67, 1e-9},  // G6, bf/2tf, two flanges
      {"C9X20", 36, 2 * 0.6 * 36 * c.bf * c.tf, 1.67, 1e-9},   // G6, bf/tf
      // G4 with the walls along the width, h = B - 3t (the database rounds b/t: 0.5 %).
      {"HSS8X4X1/4", 50, 0.6 * 50 * 2 * (hss.bf - 3 * hss.tdes) * hss.tdes, 1.67, 5e-3},
      // G5: the same either way.
      {"HSS10.000X0.250", 46, ShearStrength(round, 46, Axis::kMajor).shear.strength.nominal, 1.67,
       1e-9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.designation);
    MemberCheckInput in;
    in.method = DesignMethod::kAsd;
    in.fy = k.fy;
    in.v = 1;
    in.vy = 30;
    const MemberCheck m = CheckMember(Shape(k.designation), in);
    ASSERT_TRUE(m.outcome.ok()) << m.outcome.message();
    ASSERT_TRUE(m.minor_shear_checked);
    EXPECT_NEAR(m.minor_shear.strength.nominal, k.vn, k.tolerance * k.vn);
    EXPECT_NEAR(m.minor_shear.strength.Available(DesignMethod::kAsd),
                m.minor_shear.strength.nominal / k.omega, 1e-12 * k.vn);
    EXPECT_EQ(m.governing, "minor_shear");
    EXPECT_NEAR(m.ratio, 30 / (k.vn / k.omega), k.tolerance * m.ratio + 1e-12);
    // Shear takes no part in the interaction: none without moment or axial force.
    EXPECT_TRUE(m.interaction.equation.empty());
    const std::vector<std::string> lines = CalculationLines(m);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Shear parallel to the flanges"), lines.end());
  }
  // Without it, it is not checked and the calculation does not show it.
  MemberCheckInput in;
  in.fy = 50;
  in.v = 10;
  const MemberCheck none = CheckMember(w, in);
  EXPECT_FALSE(none.minor_shear_checked);
  const std::vector<std::string> lines = CalculationLines(none);
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Shear parallel to the flanges"), lines.end());
  // An angle carrying it is refused with the reason; without it, the angle's shear refusal is
  // the major axis's as before.
  in.vy = 1;
  in.v = 0;
  const MemberCheck angle = CheckMember(Shape("L4X4X1/2"), in);
  ASSERT_TRUE(angle.outcome.failed());
  EXPECT_NE(angle.outcome.message().find("shear of single angles (G3)"), std::string::npos);
}

TEST(MemberCheck, EveryShapeOfTheTableIsCheckedOrRefusedByName) {
  ASSERT_GT(Table().sections().size(), 1000u);
  int checked = 0;
  for (const Section& s : Table().sections()) {
    for (double p : {-50.0, 0.0, 50.0}) {
      MemberCheckInput in;
      in.method = p > 0 ? DesignMethod::kLrfd : DesignMethod::kAsd;
      in.fy = CommonFy(s.family);
      in.lb = in.lcx = in.lcy = 120;
      in.mx = 100, in.my = 50, in.v = 10, in.p = p;
      const MemberCheck c = CheckMember(s, in);
      SCOPED_TRACE(s.designation + " P = " + std::to_string(p));
      if (!c.outcome.ok()) {
        EXPECT_NE(c.outcome.message().find(s.designation), std::string::npos)
            << c.outcome.message();
        continue;
      }
      ++checked;
      EXPECT_GT(c.flexure.Mn, 0);
      EXPECT_GT(c.minor_flexure.Mn, 0);
      EXPECT_GT(c.shear.strength.nominal, 0);
      EXPECT_TRUE(std::isfinite(c.ratio));
      EXPECT_GT(c.ratio, 0);
      if (p < 0) {
        EXPECT_GT(c.compression.fcr, 0);
        EXPECT_LE(c.compression.fcr, in.fy);
      }
      if (p != 0) {
        EXPECT_FALSE(c.interaction.equation.empty());
        EXPECT_GE(c.ratio, c.interaction.ratio);
      }
    }
  }
  EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace trellis::aisc360
