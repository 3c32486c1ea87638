#include "multi_span/model.h"

#include <gtest/gtest.h>

#include <string>

#include "code_check/code_check.h"

namespace trellis::multi_span {
namespace {

const char kOnSupport[] = "YOUR LOAD IS DIRECTLY ON SUPPORT, NO AFFECT ON BEAM!";
const char kOnSupportLeft[] = "YOU LOAD IS DIRECTLY ON SUPPORT, NO AFFECT ON BEAM";
const char kOnRightEnd[] = "YOUR LOAD IS DIRECTLY ON THE RIGHT END SUPPORT, NO AFFECT!";
const char kOnLeftEnd[] = "YOUR LOAD IS DIRECTLY ON THE LEFT END SUPPORT, NO AFFECT!";
const char kOff[] = "LOCATION OFF OF SPAN";
const char kOrder[] = "Warning ! You must enter loads in order from left to right.";
const char kTwice[] =
    "You already have a point load at this location, increase your first point load by the "
    "amount of this load, since only one point load may be applied at any one point.";

// Three spans of 10, 12 and 8 with loads at 2 and 6 on span 2.
Model ThreeSpans(EndSupport left, EndSupport right) {
  Model m = NewModel(UnitSystem::kUs, 3);
  m.left_end_support = left;
  m.right_end_support = right;
  m.span(2).length = 12;
  m.span(3).length = 8;
  EXPECT_TRUE(UpdateLoad(m, 2, 1, 2, 100).ok());
  EXPECT_TRUE(UpdateLoad(m, 2, 2, 6, 200).ok());
  return m;
}

TEST(MultiSpanModel, UpdateLoadAppliesItsTestsInOrder) {
  using S = EndSupport;
  const struct {
    S left, right;
    int span, n;
    double x;
    const char* message;  // nullptr: accepted
  } table[] = {
      {S::kPinned, S::kPinned, 1, 1, 10, kOnSupport},     // X = L, not the last span
      {S::kNone, S::kNone, 2, 3, 12, kOnSupport},         // first test before the range test
      {S::kPinned, S::kPinned, 3, 1, 0, kOnSupportLeft},  // X = 0, not the first span
      {S::kPinned, S::kFixed, 3, 1, 8, kOnRightEnd},
      {S::kPinned, S::kNone, 3, 1, 8, nullptr},  // free tip takes it
      {S::kFixed, S::kPinned, 1, 1, 0, kOnLeftEnd},
      {S::kNone, S::kPinned, 1, 1, 0, nullptr},
      {S::kPinned, S::kPinned, 1, 1, 10.5, kOff},
      {S::kNone, S::kPinned, 1, 1, -0.5, kOff},
      {S::kPinned, S::kPinned, 2, 3, 5, kOrder},  // behind load 2 at 6
      {S::kPinned, S::kPinned, 2, 3, 6, kTwice},
      {S::kPinned, S::kPinned, 2, 1, 9, nullptr},  // beyond the next load: accepted
      {S::kPinned, S::kPinned, 2, 2, 2, kTwice},   // editing load 2 onto load 1
      {S::kPinned, S::kPinned, 2, 3, 11.9, nullptr},
  };
  for (const auto& t : table) {
    Model m = ThreeSpans(t.left, t.right);
    const Model before = m;
    const Outcome got = UpdateLoad(m, t.span, t.n, t.x, 500);
    if (t.message == nullptr) {
      EXPECT_TRUE(got.ok()) << t.span << " " << t.x << ": " << got.message();
      EXPECT_EQ(m.span(t.span).load_x[t.n], static_cast<float>(t.x));
    } else {
      EXPECT_TRUE(got.failed()) << t.span << " " << t.x;
      EXPECT_EQ(got.message(), t.message) << t.span << " " << t.x;
      for (int j = 0; j <= kMaxPointLoads; ++j) {
        EXPECT_EQ(m.span(t.span).load_p[j], before.span(t.span).load_p[j]);
        EXPECT_EQ(m.span(t.span).load_x[j], before.span(t.span).load_x[j]);
      }
      EXPECT_EQ(m.span(t.span).point_load_count, before.span(t.span).point_load_count);
    }
  }
}

TEST(MultiSpanModel, ZeroMagnitudeDeletesALoadAndRenumbersTheRest) {
  Model m = NewModel(UnitSystem::kUs, 2);
  for (int j = 1; j <= 4; ++j) ASSERT_TRUE(UpdateLoad(m, 1, j, j * 2.0, j * 100.0).ok());
  ASSERT_EQ(m.span(1).point_load_count, 4);
  ASSERT_TRUE(UpdateLoad(m, 1, 2, 4, 0).ok());
  const Span& s = m.span(1);
  EXPECT_EQ(s.point_load_count, 3);
  EXPECT_EQ(s.load_p[1], 100);
  EXPECT_EQ(s.load_p[2], 300);
  EXPECT_EQ(s.load_x[2], 6);
  EXPECT_EQ(s.load_p[3], 400);
  EXPECT_EQ(s.load_p[4], 0);
  EXPECT_EQ(s.load_x[4], 0);
}

TEST(MultiSpanModel, AtMostFiftyLoadsAndNavigationStopsAtAnEmptySlot) {
  Model m = NewModel(UnitSystem::kUs, 2);
  m.span(1).length = 100;
  int n = 1;
  for (int j = 1; j <= kMaxPointLoads; ++j) {
    ASSERT_TRUE(UpdateLoad(m, 1, n, j * 1.5, 10).ok()) << j;
    n = NextLoad(m.span(1), n);
  }
  EXPECT_EQ(m.span(1).point_load_count, 50);
  EXPECT_EQ(n, 50);  // no 51st slot to move to
  EXPECT_TRUE(UpdateLoad(m, 1, 51, 99, 10).failed());
  EXPECT_EQ(m.span(1).point_load_count, 50);

  Model e = NewModel(UnitSystem::kUs, 2);
  EXPECT_EQ(NextLoad(e.span(1), 1), 1);  // empty slot: stays
  ASSERT_TRUE(UpdateLoad(e, 1, 1, 3, 10).ok());
  EXPECT_EQ(NextLoad(e.span(1), 1), 2);
  EXPECT_EQ(PreviousLoad(e.span(1), 2), 1);
  EXPECT_EQ(PreviousLoad(e.span(1), 1), 1);
}

TEST(MultiSpanModel, SpanNavigationStaysInsideTheBeam) {
  const Model m = NewModel(UnitSystem::kUs, 3);
  EXPECT_EQ(PreviousSpan(m, 1), 1);
  EXPECT_EQ(PreviousSpan(m, 3), 2);
  EXPECT_EQ(NextSpan(m, 2), 3);
  EXPECT_EQ(NextSpan(m, 3), 3);
}

TEST(MultiSpanModel, UpdateSpanReadsLenientlyAndKeepsWhatWasReadWhenRefused) {
  Model m = NewModel(UnitSystem::kUs, 2);
  SpanForm f = FormFromSpan(m, 2);
  f.length = "15.5ft";
  f.uniform_load = "250";
  f.inertia = "";  // missing
  f.shape_name = "W12X26";
  f.strong_axis_selected = false;
  m.span(2).axis = 0;
  EXPECT_EQ(UpdateSpan(m, 2, f).message(), "I,E OR L IS MISSING");
  EXPECT_EQ(m.span(2).length, 15.5f);
  EXPECT_EQ(m.span(2).unbraced_length, 15.5f);
  EXPECT_EQ(m.span(2).uniform_load, 250);
  EXPECT_EQ(m.span(2).inertia, 0);
  EXPECT_EQ(m.span(2).shape_name, "W12X26");
  EXPECT_EQ(m.span(2).axis, 0);  // the axis is only taken by an accepted update

  f.inertia = "204";
  f.non_compact_selected = true;
  f.compact_selected = false;
  EXPECT_TRUE(UpdateSpan(m, 2, f).ok());
  EXPECT_EQ(m.span(2).inertia, 204);
  EXPECT_EQ(m.span(2).axis, 1);
  EXPECT_EQ(m.span(2).compactness, 2);

  for (const char* bad_e : {"0", "-2", "abc"}) {
    SpanForm g = f;
    g.e = bad_e;
    EXPECT_EQ(UpdateSpan(m, 2, g).message(), "I,E OR L IS MISSING") << bad_e;
  }
}

TEST(MultiSpanModel, LoadSameCopiesTheSpanButNotItsLoads) {
  Model m = NewModel(UnitSystem::kUs, 3);
  Span& a = m.span(1);
  a.length = 22;
  a.inertia = 310;
  a.member_type = "C";
  a.shape_name = "C15X50";
  a.axis = 1;
  a.yield = 50;
  a.extra_a = 3;
  ASSERT_TRUE(UpdateLoad(m, 1, 1, 5, 900).ok());
  ASSERT_TRUE(UpdateLoad(m, 2, 1, 4, 300).ok());
  EXPECT_TRUE(LoadSame(m, 2).ok());
  const Span& b = m.span(2);
  EXPECT_EQ(b.length, 22);
  EXPECT_EQ(b.inertia, 310);
  EXPECT_EQ(b.member_type, "C");
  EXPECT_EQ(b.shape_name, "C15X50");
  EXPECT_EQ(b.axis, 1);
  EXPECT_EQ(b.yield, 50);
  EXPECT_EQ(b.extra_a, 3);
  EXPECT_EQ(b.point_load_count, 1);
  EXPECT_EQ(b.load_p[1], 300);
  EXPECT_TRUE(LoadSame(m, 1).failed());
}

TEST(MultiSpanModel, RunNeedsALoadSomewhere) {
  Model m = NewModel(UnitSystem::kSi, 4);
  EXPECT_EQ(CheckRun(m).message(), "NO LOAD ON ANY BEAM, NOTHING TO DO!");
  m.span(3).uniform_load = 50;  // a uniform load alone is enough
  EXPECT_TRUE(CheckRun(m).ok());
  m.span(2).e = 0;
  EXPECT_TRUE(CheckRun(m).failed());
  m.span(2).e = 2e8;
  m.integration_steps = 0;
  EXPECT_TRUE(CheckRun(m).failed());
  m.integration_steps = 100;
  // A job read from a file can hold loads the input rules would not have taken.
  m.span(1).point_load_count = 1;
  m.span(1).load_p[1] = 10;
  m.span(1).load_x[1] = 10.5f;
  EXPECT_EQ(CheckRun(m).message(), "POINT LOAD 1 OF SPAN 1 IS OFF THE SPAN");
  m.span(1).load_x[1] = 5;
  EXPECT_TRUE(CheckRun(m).ok());
}

TEST(MultiSpanModel, IntegrationStepsAreAPositiveSixteenBitCount) {
  Model m = NewModel(UnitSystem::kUs, 2);
  EXPECT_EQ(m.integration_steps, 8000);
  EXPECT_TRUE(SetIntegrationSteps(m, 12000.6).ok());
  EXPECT_EQ(m.integration_steps, 12001);
  for (double bad : {0.0, 0.4, -5.0, 32767.6, 1e9}) {
    EXPECT_TRUE(SetIntegrationSteps(m, bad).failed()) << bad;
    EXPECT_EQ(m.integration_steps, 12001);
  }
  EXPECT_TRUE(SetIntegrationSteps(m, 32767).ok());
  EXPECT_EQ(m.integration_steps, 32767);
}

TEST(MultiSpanModel, YoungsModulusPresetsAndDefaults) {
  EXPECT_EQ(YoungsModulus(Material::kCarbonSteel, UnitSystem::kUs), 29e6);
  EXPECT_EQ(YoungsModulus(Material::kStainlessSteel, UnitSystem::kUs), 27e6);
  EXPECT_EQ(YoungsModulus(Material::kTungsten, UnitSystem::kUs), 100e6);
  EXPECT_EQ(YoungsModulus(Material::kAluminum, UnitSystem::kUs), 10e6);
  EXPECT_EQ(YoungsModulus(Material::kCarbonSteel, UnitSystem::kSi), 199949200);
  EXPECT_EQ(YoungsModulus(Material::kStainlessSteel, UnitSystem::kSi), 186159600);
  EXPECT_EQ(YoungsModulus(Material::kTungsten, UnitSystem::kSi), 689480000);
  EXPECT_EQ(YoungsModulus(Material::kAluminum, UnitSystem::kSi), 68948000);
  EXPECT_EQ(YoungsModulusText(Material::kStainlessSteel, UnitSystem::kUs), "2.70E+07");
  EXPECT_EQ(YoungsModulusText(Material::kAluminum, UnitSystem::kSi), "6.89E+07");
  // The box text goes through Update Span like a typed one.
  Model m = NewModel(UnitSystem::kUs, 2);
  SpanForm f = FormFromSpan(m, 1);
  f.e = YoungsModulusText(Material::kTungsten, UnitSystem::kUs);
  ASSERT_TRUE(UpdateSpan(m, 1, f).ok());
  EXPECT_EQ(m.span(1).e, 1e8f);
  const Model si = NewModel(UnitSystem::kSi, 2);
  EXPECT_EQ(si.span(99).e, 199949200.0f);
  EXPECT_EQ(si.span(7).length, 10);
  EXPECT_EQ(si.span(7).inertia, 1);
}

TEST(MultiSpanModel, TeeRadiusOfGyration) {
  // d 10, bf 8, tf 1, tw 0.5: centroid 7.7 from the stem tip, h = 0.4333, A = 8.21667.
  EXPECT_NEAR(code_check::ComputeRt(8, 1, 10, 0.5), 2.2788697036989154, 1e-12);
  EXPECT_EQ(code_check::ComputeRt(0, 0, 0, 0), 0);
}

TEST(MultiSpanModel, SectionHandOverFillsTheBoxesByType) {
  MemberSection sec;
  sec.ix = 204;
  sec.iy = 17.3f;
  sec.sx = 33.4f;
  sec.sy = 5.34f;
  sec.depth = 12.2f;
  sec.web_thickness = 0.23f;
  sec.flange_width = 6.49f;
  sec.flange_thickness = 0.38f;
  sec.ry = 1.51f;
  sec.shear_area = 9;
  sec.fy = 50;
  sec.name = "W12X26";
  sec.compactness_class = 2;

  const struct {
    const char* type;
    double av;
  } table[] = {{"W", 12.2 * 0.23}, {"T", 12.2 * 0.23}, {"P", 9}, {"ST", 9}, {"B", 9}};
  sec.rt = 1.66f;  // as the shape tables give it
  for (const auto& t : table) {
    Model m = NewModel(UnitSystem::kUs, 2);
    sec.member_type = t.type;
    sec.pipe_outside_diameter = 12.75f;
    sec.pipe_wall_thickness = 0.375f;
    SpanForm f = FormFromSpan(m, 1);
    f.rt = "9.99";
    HandOverSection(m, 1, sec, f);
    EXPECT_NEAR(std::stod(f.shear_area), t.av, 1e-5) << t.type;
    EXPECT_EQ(f.member_type, t.type);
    EXPECT_EQ(f.shape_name, "W12X26");
    EXPECT_TRUE(f.non_compact_selected);
    EXPECT_EQ(std::stod(f.inertia), 204);
    EXPECT_NEAR(std::stod(f.section_modulus), 33.4, 1e-5);
    EXPECT_EQ(f.yield, "50");
    EXPECT_EQ(m.span(1).ix, 204);
    EXPECT_EQ(m.span(1).iy, 17.3f);
    if (std::string(t.type) == "P") {
      EXPECT_NEAR(std::stod(f.depth), 12.75, 1e-6);
      EXPECT_NEAR(std::stod(f.flange_thickness), 0.375, 1e-6);
    }
    if (std::string(t.type) == "T") {
      EXPECT_EQ(f.rt, "1.79");  // rT of this tee worked by hand: 1.7917
    }
    // The section's rT (a tee's worked out), never the one of the section handed over before.
    if (std::string(t.type) != "T") EXPECT_EQ(f.rt, "1.66") << t.type;
    // Nothing is stored in the span's analysis fields until Update Span.
    EXPECT_EQ(m.span(1).inertia, 1);
    // The weak axis shows Iy and the handed-over Sy.
    SelectAxis(m, 1, true, f);
    EXPECT_NEAR(std::stod(f.inertia), 17.3, 1e-5);
    EXPECT_NEAR(std::stod(f.section_modulus), 5.34, 1e-5);
    EXPECT_EQ(m.span(1).axis, 1);
  }
}

}  // namespace
}  // namespace trellis::multi_span
