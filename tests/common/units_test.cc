#include "common/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace trellis {
namespace {

double AsDouble(float (*f)(double), double x) { return f(x); }

struct Row {
  const char* name;
  double (*fn)(double);
  double x;
  double expected;  // worked out by hand with the factor as published
};

double M3ToFt3d(double x) { return M3ToFt3(x); }
double MiToKmd(double x) { return MiToKm(x); }

const Row kRows[] = {
    {"cm4->in4", Cm4ToIn4, 41.62314256, 1.0},
    {"cm4->in4", Cm4ToIn4, 100, 2.40250961002883},
    {"cm->in", CmToIn, 1, 0.3933},
    {"cm->in", CmToIn, 10, 3.933},
    {"ft-lb->N.m", FtLbToNm, 2, 2.7116},
    {"ft3->m3", Ft3ToM3, 10, 0.28317},
    {"ft->m", FtToM, 1, 0.304},
    {"ft->m", FtToM, 25, 7.6},
    {"in-lb->N.m", InLbToNm, 100, 11.298},
    {"in3->mm3", In3ToMm3, 2, 32774},
    {"in4->cm4", In4ToCm4, 3, 124.86942768},
    {"in->cm", InToCm, 12, 30.48},
    {"in->m", InToM, 12, 0.3048},
    {"in->mm", InToMm, 2, 50.8},
    {"kg->lb", KgToLb, 10, 22.04},
    {"km->mi", KmToMi, 10, 6.214},
    {"kPa->psi", KpaToPsi, 1000, 145},
    {"lb/ft->N/m", LbPerFtToNPerM, 0.06858, 1.0},
    {"lb/ft->N/m", LbPerFtToNPerM, 2.5, 36.4537766112569},
    {"lb->kg", LbToKg, 10, 4.53},
    {"lbf->N", LbfToN, 10, 44.48},
    {"m3->ft3", M3ToFt3d, 2, 70.628},
    {"mi->km", MiToKmd, 3, 4.827},
    {"mm3->in3", Mm3ToIn3, 1e6, 61.023},
    {"mm->in", MmToIn, 100, 3.937},
    {"m->ft", MToFt, 2, 6.562},
    {"N.m->ft-lb", NmToFtLb, 10, 7.376},
    {"N.m->in-lb", NmToInLb, 10, 88.51},
    {"N/m->lb/ft", NPerMToLbPerFt, 100, 6.858},
    {"N->lbf", NToLbf, 10, 2.248},
    {"psi->kPa", PsiToKpa, 29e6, 199949200},
};

TEST(ConversionsTest, EachFunctionAppliesItsPublishedFactor) {
  for (const Row& r : kRows) {
    bool single = r.fn == M3ToFt3d || r.fn == MiToKmd;
    double tolerance = std::fabs(r.expected) * (single ? 1e-7 : 1e-13);
    EXPECT_NEAR(r.fn(r.x), r.expected, tolerance) << r.name << " of " << r.x;
  }
}

TEST(ConversionsTest, UnrefinedFactorsComeOutExactly) {
  // 0.3933 and 0.304 are used as they stand, not the exact 0.3937 and 0.3048.
  EXPECT_EQ(FtToM(1), 0.304);
  EXPECT_EQ(CmToIn(1), 0.3933);
  EXPECT_EQ(LbPerFtToNPerM(0.06858), 1.0);
  EXPECT_EQ(NPerMToLbPerFt(1), 0.06858);
}

TEST(ConversionsTest, LineLoadConversionsAreInverses) {
  for (double x : {1.0, 0.5, 123.456, 1e6, -42.0, 3.3e-5}) {
    EXPECT_DOUBLE_EQ(NPerMToLbPerFt(LbPerFtToNPerM(x)), x) << x;
    EXPECT_DOUBLE_EQ(LbPerFtToNPerM(NPerMToLbPerFt(x)), x) << x;
  }
}

TEST(ConversionsTest, VolumeAndDistanceToKeepSinglePrecision) {
  static_assert(std::is_same_v<decltype(M3ToFt3(1.0)), float>);
  static_assert(std::is_same_v<decltype(MiToKm(1.0)), float>);
  // Rounded to the nearest float, not carried in double.
  EXPECT_EQ(AsDouble(M3ToFt3, 0.1), static_cast<double>(static_cast<float>(3.5314)));
  EXPECT_NE(AsDouble(M3ToFt3, 0.1), 0.1 * 35.314);
  EXPECT_EQ(MiToKm(1.0 / 3), static_cast<float>(0.536333333333333));
}

TEST(ConversionsTest, SignAndZeroCarryThrough) {
  for (const Row& r : kRows) {
    EXPECT_EQ(r.fn(0), 0) << r.name;
    EXPECT_EQ(r.fn(-r.x), -r.fn(r.x)) << r.name;
    EXPECT_LT(r.fn(-r.x), 0) << r.name;
  }
}

}  // namespace
}  // namespace trellis
