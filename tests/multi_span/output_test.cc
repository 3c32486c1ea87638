#include "multi_span/output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace trellis::multi_span {
namespace {

Beam MakeBeam(EndSupport left, EndSupport right, std::vector<BeamSpan> spans) {
  Beam b;
  b.left = left;
  b.right = right;
  b.spans.push_back({});
  for (auto& s : spans) b.spans.push_back(s);
  return b;
}

TEST(MultiSpanOutput, UnbracedLengthEntriesOutsideTheSpanFallBackToItsLength) {
  Model m = NewModel(UnitSystem::kUs, 3);
  m.span(2).length = 14;
  m.span(2).unbraced_length = 3;
  ResetUnbracedLengths(m);
  EXPECT_EQ(m.span(2).unbraced_length, 14);
  const struct {
    const char* text;
    float stored;
    const char* message;
  } table[] = {
      {"6.5", 6.5f, nullptr},
      {"14", 14, nullptr},
      {"14.01", 14,
       "Unbraced length is greater than total length of span. Total length will be used for "
       "unbraced length!"},
      {"0", 14,
       "Unbraced length is less than or equal to 0. Total length will be used for unbraced "
       "lenhth!"},
      {"abc", 14,
       "Unbraced length is less than or equal to 0. Total length will be used for unbraced "
       "lenhth!"},
  };
  for (const auto& t : table) {
    m.span(2).unbraced_length = 1;
    const Message msg = SetUnbracedLength(m, 2, t.text);
    EXPECT_EQ(msg.value_or(""), t.message ? t.message : "") << t.text;
    EXPECT_EQ(m.span(2).unbraced_length, t.stored) << t.text;
  }
  EXPECT_EQ(UnbracedLengthText(m, 2), "14.00");
}

TEST(MultiSpanOutput, ShearIsInterpolatedAndTheRightSideWinsAtABreakpoint) {
  const std::vector<ShearBreakpoint> bp = {{0, 0, 10}, {4, 6, 1}, {4, 1, -3}, {10, -9, 0}};
  EXPECT_DOUBLE_EQ(ShearAt(bp, 0), 10);
  EXPECT_DOUBLE_EQ(ShearAt(bp, 2), 8);
  EXPECT_DOUBLE_EQ(ShearAt(bp, 4), -3);  // past the zero-length segment at 4
  EXPECT_DOUBLE_EQ(ShearAt(bp, 7), -6);
  EXPECT_DOUBLE_EQ(ShearAt(bp, 10), -9);
  EXPECT_EQ(ShearAt(bp, 10.5), 0);
}

TEST(MultiSpanOutput, SpanMaximaSkipTheSamplesAtTheSupports) {
  // Two pinned spans of 10 under 1 per ft: shear 3.75 - x in span 1, support moment 12.5.
  const Analysis a(MakeBeam(EndSupport::kPinned, EndSupport::kPinned,
                            {{10, 1, 29e6, 100, {}}, {10, 1, 29e6, 100, {}}}),
                   8000, UnitSystem::kUs);
  const SpanMaxima mx = ComputeSpanMaxima(a);
  // Samples 0.02 .. 9.99 of span 1: the largest is at 9.99, the support's own sample is left out.
  EXPECT_NEAR(mx.shear[1], 9.99 - 3.75, 1e-9);
  // Span 2 starts at 10.02, two samples past the support: 6.25 - 0.02.
  EXPECT_NEAR(mx.shear[2], 6.25 - 0.02, 1e-9);
  EXPECT_NEAR(mx.moment[1], 12.5, 1e-9);
  EXPECT_NEAR(mx.moment[2], 12.5, 1e-9);

  // A span of 0.02 has no sample inside it.
  const Analysis tiny(
      MakeBeam(EndSupport::kFixed, EndSupport::kPinned,
               {{6, 100, 29e6, 100, {}}, {0.02f, 100, 29e6, 100, {}}, {5, 100, 29e6, 100, {}}}),
      8000, UnitSystem::kUs);
  EXPECT_EQ(ComputeSpanMaxima(tiny).shear[2], 0);
  EXPECT_GT(ComputeSpanMaxima(tiny).shear[3], 0);
}

TEST(MultiSpanOutput, SpanMaximumMomentReadsTheSpansOwnStations) {
  // A heavy point load on span 2 only: span 2 peaks at its load, span 1 only at its support.
  const Analysis a(MakeBeam(EndSupport::kPinned, EndSupport::kPinned,
                            {{10, 0, 29e6, 100, {}}, {10, 0, 29e6, 100, {{1000, 5}}}}),
                   8000, UnitSystem::kUs);
  const SpanMaxima mx = ComputeSpanMaxima(a);
  const AnalysisResults& r = a.results();
  // Closed form (equal spans, load P at mid-span 2): support moment 3PL/32, under the load
  // PL/4 - 3PL/64 = 13PL/64.
  EXPECT_NEAR(r.end_moment[1][1], 3.0 * 1000 * 10 / 32, 1e-9);
  EXPECT_NEAR(mx.moment[1], 3.0 * 1000 * 10 / 32, 1e-9);
  EXPECT_NEAR(mx.moment[2], 13.0 * 1000 * 10 / 64, 1e-9);
  EXPECT_NEAR(mx.shear[1], 3.0 * 1000 / 32, 1e-9);
}

TEST(MultiSpanOutput, LargestSampleTakesTheFirstOnTies) {
  std::array<double, kDeflectionPointCount + 1> s{};
  s[7] = -0.25;
  s[12] = 0.25;
  s[30] = 0.1;
  EXPECT_EQ(LargestSample(s), 7);
  s[3] = 0.26;
  EXPECT_EQ(LargestSample(s), 3);
  EXPECT_EQ(LargestSample({}), 0);
}

TEST(MultiSpanOutput, DeflectedShapeStartsAtTheFreeTipAndRotationsUseNeighbouringSamples) {
  // Tip load P on a left overhang a beside a pinned span L: tip deflection P a^2 (L + a)/(3 EI).
  const double p = 1000, a_ft = 4, l_ft = 12, e = 29e6, i = 200;
  const Analysis a(MakeBeam(EndSupport::kNone, EndSupport::kPinned,
                            {{a_ft, 0, e, i, {{p, 0}}}, {l_ft, 0, e, i, {}}}),
                   8000, UnitSystem::kUs);
  const DeflectedShape shape = ComputeDeflectedShape(a);
  const double ain = a_ft * 12, lin = l_ft * 12;
  const double tip = p * ain * ain * (lin + ain) / (3 * e * i);
  EXPECT_NEAR(shape.deflection[0], tip, 25.0 / 8000 * tip);
  EXPECT_EQ(shape.max_index, 0);
  EXPECT_EQ(shape.max_value, shape.deflection[0]);
  // The far right support is sample 50.
  EXPECT_NEAR(shape.deflection[50], 0, 1e-12);
  const double spacing = 16.0 * 12 / 50;
  for (int k = 1; k <= 50; ++k) {
    EXPECT_DOUBLE_EQ(shape.rotation[k],
                     std::atan((shape.deflection[k] - shape.deflection[k - 1]) / spacing));
  }
  // The first rotation is the chord from the tip, not from a zero at the tip.
  EXPECT_DOUBLE_EQ(shape.rotation[0], shape.rotation[1]);
  EXPECT_GT(std::fabs(std::atan(shape.deflection[1] / spacing) - shape.rotation[0]), 0.001);
}

TEST(MultiSpanOutput, DeflectedShapeOfASupportedLeftEndStartsAtZero) {
  const Analysis a(MakeBeam(EndSupport::kFixed, EndSupport::kFixed,
                            {{10, 500, 29e6, 300, {}}, {10, 500, 29e6, 300, {}}}),
                   8000, UnitSystem::kSi);
  std::vector<int> told;
  const DeflectedShape shape = ComputeDeflectedShape(a, [&](int k) { told.push_back(k); });
  EXPECT_EQ(shape.deflection[0], 0);
  ASSERT_EQ(told.size(), 50u);
  EXPECT_EQ(told.front(), 1);
  EXPECT_EQ(told.back(), 50);
  // Two fixed-ended equal spans act as two fixed-fixed beams: w L^4 / (384 EI) at mid-span,
  // here in cm from m, N/m and kPa: sample 12 is x = 4.8, close to mid-span of span 1.
  const double w = 500.0 / 100, l = 1000, ei = 29e6 * 0.1 * 300;
  const double x = 480;
  const double want = w * x * x * (l - x) * (l - x) / (24 * ei);
  EXPECT_NEAR(shape.deflection[12], want, 25.0 / 8000 * want);
  EXPECT_EQ(LargestSample(shape.deflection), shape.max_index);
  EXPECT_NEAR(std::fabs(shape.max_value), w * l * l * l * l / (384 * ei), 0.01 * want);
}

}  // namespace
}  // namespace trellis::multi_span
