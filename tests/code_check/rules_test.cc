// The allowable-stress rules: every branch with its value, rule label, caution and error flag,
// and the values against the AISC ASD 9th-edition tables and closed forms worked separately.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "code_check/code_check.h"
#include "support/scripted_prompter.h"

namespace trellis::code_check {
namespace {

// A check whose messages are recorded.
struct Recorded {
  ScriptedPrompter prompter;
  std::vector<std::string>& messages = prompter.messages;
  CodeCheck check;
  ScriptedPrompter quiet;
  const CodeCheckResults& r() const { return check.results(); }
};

using Messages = std::vector<std::string>;
const Messages kNone;

// --- reference values, written from the ASD equations independently of the code under test ---

// Cc as the rules hold it: sqrt(2 pi^2 E / Fy) with pi = 3.14159, then the nearest whole number.
double WholeCc(double e, double fy) {
  return std::round(std::sqrt(2 * 3.14159 * 3.14159 * e / fy));
}

// E2-1 written with the factor of safety FS = 5/3 + 3/8 (x/Cc) - 1/8 (x/Cc)^3.
double E21(double klr, double cc, double fy) {
  const double x = klr / cc;
  const double fs = 5.0 / 3.0 + 0.375 * x - 0.125 * x * x * x;
  return fy * (1 - 0.5 * x * x) / fs;
}

// E2-2: 12 pi^2 E / (23 (KL/r)^2), pi = 3.14159.
double E22(double klr, double e) {
  const double pi2 = 3.14159 * 3.14159;
  return (12.0 / 23.0) * pi2 * e / (klr * klr);
}

// --- actual stresses ---

TEST(ActualStresses, StoreTheQuotientOrReportTheMissingDivisor) {
  struct Case {
    const char* op;
    double value, divisor;
    double expected;
    std::int16_t flag;
    Messages messages;
  };
  const std::vector<Case> cases = {
      {"axial", -20, 8, -2.5, 0, kNone},
      {"axial", 20, 0, 0, 1, {kMissingGrossAreaMessage}},
      {"axial", 20, -1, 0, 1, {kMissingGrossAreaMessage}},
      {"bending", 480, 32, 15, 0, kNone},
      {"bending", 480, 0, 0, 1, {kMissingSectionModulusMessage}},
      {"shear", 9, 3, 3, 0, kNone},
      {"shear", 9, -3, 0, 1, {kMissingShearAreaMessage}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.divisor));
    Recorded t;
    t.check.ActualBendingStress(t.prompter, 1, 0, 7);  // leaves the flag at 1 before each case
    ASSERT_EQ(t.check.code_check_error(), 1);
    t.messages.clear();
    const std::string op = c.op;
    const double* table = nullptr;
    if (op == "axial") {
      t.check.ActualAxialStress(t.prompter, c.divisor, c.value, 3);
      table = t.r().actual_axial.data();
    } else if (op == "bending") {
      t.check.ActualBendingStress(t.prompter, c.value, c.divisor, 3);
      table = t.r().actual_bending.data();
    } else {
      t.check.ActualShearStress(t.prompter, c.value, c.divisor, 3);
      table = t.r().actual_shear.data();
    }
    EXPECT_DOUBLE_EQ(table[3], c.expected);
    EXPECT_EQ(table[2], 0);
    EXPECT_EQ(table[4], 0);
    EXPECT_EQ(t.check.code_check_error(), c.flag);
    EXPECT_EQ(t.messages, c.messages);
  }
}

// --- allowable axial stress ---

struct AxialCase {
  const char* name;
  double p, k, l, r, e, fy;
  double expected;  // Fa
  const char* rule;
  const char* caution;
  std::int16_t flag;
  Messages messages;
};

void RunAxial(const AxialCase& c) {
  SCOPED_TRACE(c.name);
  Recorded t;
  t.check.AllowableAxialStress(t.prompter, c.p, c.k, c.l, c.r, c.e, c.fy, 1);
  EXPECT_NEAR(t.r().allowable_axial[1], c.expected, 1e-12 * std::max(1.0, c.expected));
  EXPECT_EQ(t.r().axial_rule[1], c.rule);
  EXPECT_EQ(t.r().cautions[kAxialCautionRow][1], c.caution);
  EXPECT_EQ(t.check.code_check_error(), c.flag);
  EXPECT_EQ(t.messages, c.messages);
}

TEST(AllowableAxialStress, EveryBranch) {
  const double e = 29000;
  const double cc36 = WholeCc(e, 36), cc50 = WholeCc(e, 50);
  ASSERT_EQ(cc36, 126);
  ASSERT_EQ(cc50, 107);
  const std::vector<AxialCase> cases = {
      // Missing inputs are tested in order: the first that holds wins.
      {"no load", 0, 0, 0, 0, 0, 0, 0, "", "", 1, {kMissingLoadMessage}},
      {"no K", -1, 0, 0, 0, 0, 0, 0, "", "", 1, {kMissingKMessage}},
      {"negative K", -1, -1, 100, 1, e, 36, 0, "", "", 1, {kMissingKMessage}},
      {"no length", -1, 1, 0, 0, 0, 0, 0, "", "", 1, {kMissingLengthMessage}},
      {"no radius", 1, 1, 100, 0, 0, 0, 0, "", "", 1, {kMissingRadiusMessage}},
      {"no E", 1, 1, 100, 1, 0, 0, 0, "", "", 1, {kMissingEMessage}},
      {"no Fy", 1, 1, 100, 1, e, -36, 0, "", "", 1, {kMissingFyMessage}},
      // Tension: 0.6 Fy whatever the slenderness; the B7 caution above 300 only.
      {"tension 320", 5, 1, 320, 1, e, 36, 0.6 * 36, "(SEC. D1)", kTensionUnstableCaution, 0,
       kNone},
      {"tension 300", 5, 1, 300, 1, e, 36, 0.6 * 36, "(SEC. D1)", "", 0, kNone},
      {"tension 250", 5, 2, 125, 1, e, 50, 0.6 * 50, "(SEC. D1)", "", 0, kNone},
      // Compression.
      {"KL/r 100", -5, 1, 100, 1, e, 36, E21(100, cc36, 36), "(E2-1)", "", 0, kNone},
      {"KL/r = Cc (36)", -5, 1, 126, 1, e, 36, E21(126, 126, 36), "(E2-1)", "", 0, kNone},
      // 126.05 lies between the whole Cc and the exact 126.1: beyond the whole number.
      {"KL/r just past Cc", -5, 1, 126.05, 1, e, 36, E22(126.05, e), "(E2-2)", "", 0, kNone},
      // For Fy = 50 the exact Cc is 106.9987; 107 is still E2-1 because Cc is whole.
      {"KL/r = Cc (50)", -5, 1, 107, 1, e, 50, E21(107, 107, 50), "(E2-1)", "", 0, kNone},
      {"KL/r 200", -5, 1, 200, 1, e, 36, E22(200, e), "(E2-2)", "", 0, kNone},
      {"KL/r 210", -5, 1, 210, 1, e, 36, E22(210, e), "(E2-2)", kSlendernessCaution, 0, kNone},
      {"K, L and r each count", -5, 0.5, 300, 1.5, e, 36, E21(100, cc36, 36), "(E2-1)", "", 0,
       kNone},
      // Cc is held as a 16-bit whole number: sqrt(2 pi^2 E / Fy) = 4.4 million does not fit, so
      // the step reports the overflow, Cc stays 0 and KL/r = 100 lies beyond it.
      {"Cc too large to hold",
       -5,
       1,
       100,
       1,
       1e9,
       0.001,
       E22(100, 1e9),
       "(E2-2)",
       "",
       0,
       {kOverflowText}},
  };
  for (const AxialCase& c : cases) RunAxial(c);
}

// Published allowable compressive stresses of the 9th-edition tables (Fy = 36 and 50 ksi,
// E = 29000 ksi). The tables use the exact Cc; the rules round Cc to a whole number, which moves
// a value by at most about 0.015 ksi.
TEST(AllowableAxialStress, MatchesThePublishedTables) {
  struct Row {
    double fy, klr, published;
  };
  const std::vector<Row> rows = {
      {36, 1, 21.56},   {36, 50, 18.35}, {36, 100, 12.98}, {36, 120, 10.28}, {36, 130, 8.84},
      {36, 150, 6.64},  {36, 200, 3.73}, {50, 1, 29.94},   {50, 50, 24.35},  {50, 100, 14.71},
      {50, 120, 10.37}, {50, 150, 6.64}, {50, 200, 3.73},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.fy) + " " + std::to_string(row.klr));
    CodeCheck check;
    ScriptedPrompter quiet;
    check.AllowableAxialStress(quiet, -10, 1, row.klr, 1, 29000, row.fy, 1);
    const double fa = check.results().allowable_axial[1];
    EXPECT_NEAR(fa, row.published, 0.016);
    // The same value from the textbook form with the exact pi and unrounded Cc.
    const double exact_cc = std::sqrt(2 * M_PI * M_PI * 29000 / row.fy);
    const double textbook =
        row.klr <= exact_cc
            ? (1 - row.klr * row.klr / (2 * exact_cc * exact_cc)) * row.fy /
                  (5.0 / 3 + 3 * row.klr / (8 * exact_cc) - std::pow(row.klr / exact_cc, 3) / 8)
            : 12 * M_PI * M_PI * 29000 / (23 * row.klr * row.klr);
    EXPECT_NEAR(fa, textbook, 0.016);
  }
}

// --- allowable bending stress ---

struct BendingCase {
  const char* name;
  const char* type;
  std::int16_t axis, klass;
  double bf, l, fy, tf, rt, d;
  double expected;
  const char* rule;
  const char* caution;
  std::int16_t flag;
  Messages messages;
};

void RunBending(const BendingCase& c) {
  SCOPED_TRACE(c.name);
  Recorded t;
  t.check.AllowableBendingStress(t.prompter, c.type, c.axis, c.klass, c.bf, c.l, c.fy, c.tf, c.rt,
                                 c.d, 1);
  EXPECT_NEAR(t.r().allowable_bending[1], c.expected, 1e-12 * std::max(1.0, c.expected));
  EXPECT_EQ(t.r().bending_rule[1], c.rule);
  EXPECT_EQ(t.r().cautions[kBendingCautionRow][1], c.caution);
  EXPECT_EQ(t.check.code_check_error(), c.flag);
  EXPECT_EQ(t.messages, c.messages);
}

TEST(AllowableBendingStress, MissingInputsAndBracedRules) {
  // Section for the braced cases: bf = 8, tf = 0.5, d = 12, Fy = 36: Af = 4, Lc1 = 76 * 8 / 6 =
  // 101.3 in, Lc2 = 20000 / (3 * 36) = 185.2 in; L = 60 in is braced.
  const double flange = 8 / (2 * 0.5);
  const std::vector<BendingCase> cases = {
      {"no bf", "W", 0, 1, 0, 0, 0, 0.5, 2, 12, 0, "", "", 1, {kMissingBfMessage}},
      {"no length", "W", 0, 1, 8, -5, 0, 0.5, 2, 12, 0, "", "", 1, {kMissingMemberLengthMessage}},
      {"no Fy", "ST", 1, 1, 8, 60, 0, 0.5, 2, 12, 0, "", "", 1, {kCheckMissingFyMessage}},
      {"W compact", "W", 0, 1, 8, 60, 36, 0.5, 2, 12, 0.66 * 36, "(F1-1)", "", 0, kNone},
      {"A compact", "A", 0, 1, 8, 60, 36, 0.5, 2, 12, 0.66 * 36, "(F1-1)", "", 0, kNone},
      {"W non-compact", "W", 0, 2, 8, 60, 36, 0.5, 2, 12, 36 * (0.79 - 0.002 * flange * 6),
       "(F1-3)", "", 0, kNone},
      {"T non-compact", "T", 0, 2, 8, 60, 36, 0.5, 2, 12, 36 * (0.79 - 0.002 * flange * 6),
       "(F1-3)", "", 0, kNone},
      {"C non-compact", "C", 0, 2, 8, 60, 36, 0.5, 2, 12, 36 * (0.79 - 0.002 * flange * 6),
       "(F1-3)", "", 0, kNone},
      {"A non-compact", "A", 0, 2, 8, 60, 36, 0.5, 2, 12, 0.6 * 36, "(F1-5)", "", 0, kNone},
      {"W slender", "W", 0, 3, 8, 60, 36, 0.5, 2, 12, 0, "NA", kSlenderElementCaution, 0, kNone},
      {"ST compact", "ST", 0, 1, 8, 600, 36, 0.5, 0, 12, 0.66 * 36, "(F3-1)", "", 0, kNone},
      {"P non-compact", "P", 0, 2, 8, 600, 36, 0.5, 0, 12, 0.6 * 36, "(F3-3)", "", 0, kNone},
      {"ST slender", "ST", 0, 3, 8, 600, 36, 0.5, 0, 12, 0, "NA", kSlenderElementCaution, 0, kNone},
      {"bar", "B", 0, 3, 8, 600, 36, 0.5, 0, 12, 0.6 * 36, "(.6Fy)", kBarCaution, 0, kNone},
      // Weak axis: the length plays no part.
      {"W weak compact", "W", 1, 1, 8, 600, 50, 0.5, 0, 12, 0.75 * 50, "(F2-1)", "", 0, kNone},
      {"C weak non-compact", "C", 1, 2, 8, 600, 50, 0.5, 0, 12, 0.6 * 50, "(F2-2)", "", 0, kNone},
      {"A weak slender", "A", 1, 3, 8, 600, 50, 0.5, 0, 12, 0, "NA", kSlenderElementCaution, 0,
       kNone},
      {"bar weak, any class", "B", 1, 3, 8, 600, 50, 0.5, 0, 12, 0.75 * 50, "(F2-1)", "", 0, kNone},
      {"P weak compact", "P", 1, 1, 8, 600, 50, 0.5, 0, 12, 0.66 * 50, "(F3-1)", "", 0, kNone},
      {"ST weak non-compact", "ST", 1, 2, 8, 600, 50, 0.5, 0, 12, 0.6 * 50, "(F3-3)", "", 0, kNone},
      {"P weak slender", "P", 1, 3, 8, 600, 50, 0.5, 0, 12, 0, "NA", kSlenderElementCaution, 0,
       kNone},
      // Nothing rates these; the flag stays 0.
      {"plate code", "PLT", 0, 1, 8, 60, 36, 0.5, 2, 12, 0, "", "", 0, kNone},
      {"class 4", "W", 0, 4, 8, 60, 36, 0.5, 2, 12, 0, "", "", 0, kNone},
      {"axis 2", "W", 2, 1, 8, 60, 36, 0.5, 2, 12, 0, "", "", 0, kNone},
  };
  for (const BendingCase& c : cases) RunBending(c);
}

TEST(AllowableBendingStress, UnbracedRules) {
  // Fy = 36: lambda1 = sqrt(102000 / 36) = 53.2, lambda2 = sqrt(510000 / 36) = 119.0.
  // F1-8 = 12000 Af / (L d). F1-6 = (2/3 - Fy lambda^2 / 1530000) Fy. F1-7 = 170000 / lambda^2.
  auto f18 = [](double l, double d, double af) { return 12000 * af / (l * d); };
  auto f16 = [](double lambda) { return (2.0 / 3 - 36 * lambda * lambda / 1530000) * 36; };
  const std::vector<BendingCase> cases = {
      // bf 8, tf 0.5, d 12: Af 4, Lc1 101.3 in; L = 400, rT = 4: lambda 100, F1-6 15.53 > F1-8 10.
      {"F1-6 governs", "W", 0, 1, 8, 400, 36, 0.5, 4, 12, f16(100), "(F1-6)", "", 0, kNone},
      // L = 240, rT = 2.4: lambda 100, F1-6 15.53 < F1-8 16.67.
      {"F1-8 beats F1-6", "T", 0, 2, 8, 240, 36, 0.5, 2.4, 12, f18(240, 12, 4), "(F1-8)", "", 0,
       kNone},
      // Deep section, L = 600, rT = 4: lambda 150 > lambda2, F1-7 7.56 > F1-8 6.67.
      {"F1-7 governs", "W", 0, 1, 8, 600, 36, 0.5, 4, 12, 170000.0 / (150 * 150), "(F1-7)", "", 0,
       kNone},
      // d = 6: F1-8 13.3 > F1-7 7.56.
      {"F1-8 beats F1-7", "W", 0, 1, 8, 600, 36, 0.5, 4, 6, f18(600, 6, 4), "(F1-8)", "", 0, kNone},
      // lambda 52.9 just under lambda1: F1-8 (4.17) alone although F1-6 would give 21.6.
      {"under lambda1", "W", 0, 1, 8, 240, 36, 0.5, 240 / 52.9, 48, f18(240, 48, 4), "(F1-8)", "",
       0, kNone},
      // Shallow flange-heavy section: F1-8 = 12000 * 4 / (120 * 2) = 200 > 0.6 Fy.
      {"F1-8 capped", "W", 0, 1, 8, 120, 36, 0.5, 8, 2, 0.6 * 36, "(.6Fy)", "", 0, kNone},
      {"channel F1-8", "C", 0, 1, 8, 400, 36, 0.5, 0, 12, f18(400, 12, 4), "(F1-8)", "", 0, kNone},
      {"angle capped", "A", 0, 2, 8, 120, 36, 0.5, 0, 2, 0.6 * 36, "(.6Fy)", "", 0, kNone},
      // Fy 64, bf 8: Lc1 = 76 exactly; tf 0.5, d 10: Lc2 = 125. L = Lc1 is unbraced (F1-8 = 63
      // is capped at 0.6 Fy), just under it braced.
      {"L = Lc1", "W", 0, 1, 8, 76, 64, 0.5, 76, 10, 0.6 * 64, "(.6Fy)", "", 0, kNone},
      {"L under Lc1", "W", 0, 1, 8, 75.99, 64, 0.5, 76, 10, 0.66 * 64, "(F1-1)", "", 0, kNone},
      // d 40: Lc2 = 20000 / (10 * 64) = 31.25 exactly, below Lc1.
      {"L = Lc2", "W", 0, 1, 8, 31.25, 64, 0.5, 31.25, 40, f18(31.25, 40, 4), "(F1-8)", "", 0,
       kNone},
      {"L under Lc2", "W", 0, 1, 8, 31.2, 64, 0.5, 31.25, 40, 0.66 * 64, "(F1-1)", "", 0, kNone},
  };
  for (const BendingCase& c : cases) RunBending(c);
}

TEST(AllowableBendingStress, ZeroRtIsReportedAndTheRuleCarriesOn) {
  Recorded t;
  // lambda = L / rT faults and stays 0, F1-7 faults too; lambda 0 < lambda1 leaves F1-8.
  t.check.AllowableBendingStress(t.prompter, "W", 0, 1, 8, 400, 36, 0.5, 0, 12, 1);
  EXPECT_EQ(t.messages, (Messages{kDivisionByZeroText, kDivisionByZeroText}));
  EXPECT_DOUBLE_EQ(t.r().allowable_bending[1], 12000.0 * 4 / (400 * 12));
  EXPECT_EQ(t.r().bending_rule[1], "(F1-8)");
  EXPECT_EQ(t.check.code_check_error(), 0);
}

// Published properties of the 9th-edition bending rules.
TEST(AllowableBendingStress, MatchesPublishedLimits) {
  for (double fy : {36.0, 50.0}) {
    SCOPED_TRACE(fy);
    CodeCheck check;
    ScriptedPrompter quiet;
    const auto& r = check.results();
    // Compact braced: 0.66 Fy (23.76 ksi for A36, 33 ksi for Fy 50).
    check.AllowableBendingStress(quiet, "W", 0, 1, 10, 12, fy, 0.5, 3, 12, 1);
    EXPECT_NEAR(r.allowable_bending[1], fy == 36 ? 23.76 : 33.0, 1e-9);
    // F1-3 meets 0.66 Fy at the compact flange limit bf/2tf = 65/sqrt(Fy) and 0.60 Fy at the
    // non-compact limit 95/sqrt(Fy).
    for (auto [ratio, fraction] : {std::pair{65.0, 0.66}, std::pair{95.0, 0.60}}) {
      const double tf = 10 / (2 * ratio / std::sqrt(fy));
      check.AllowableBendingStress(quiet, "W", 0, 2, 10, 12, fy, tf, 3, 12, 1);
      EXPECT_NEAR(r.allowable_bending[1], fraction * fy, 1e-9);
      EXPECT_EQ(r.bending_rule[1], "(F1-3)");
    }
    // F1-6 starts at 0.60 Fy at lambda = sqrt(102000/Fy) and meets F1-7 (Fy/3) at
    // lambda = sqrt(510000/Fy); a deep section keeps F1-8 below both.
    const double lambda1 = std::sqrt(102000 / fy), lambda2 = std::sqrt(510000 / fy);
    check.AllowableBendingStress(quiet, "W", 0, 1, 10, 1000, fy, 0.5, 1000 / (lambda1 * 1.0000001),
                                 100, 1);
    EXPECT_NEAR(r.allowable_bending[1], 0.6 * fy, 1e-5);
    EXPECT_EQ(r.bending_rule[1], "(F1-6)");
    check.AllowableBendingStress(quiet, "W", 0, 1, 10, 1000, fy, 0.5, 1000 / (lambda2 * 1.0000001),
                                 100, 1);
    EXPECT_NEAR(r.allowable_bending[1], fy / 3, 1e-4);
    EXPECT_EQ(r.bending_rule[1], "(F1-7)");
    check.AllowableBendingStress(quiet, "W", 0, 1, 10, 1000, fy, 0.5, 1000 / (lambda2 * 0.9999999),
                                 100, 1);
    EXPECT_NEAR(r.allowable_bending[1], fy / 3, 1e-4);
    EXPECT_EQ(r.bending_rule[1], "(F1-6)");
    // Weak-axis compact: 0.75 Fy (27 ksi for A36).
    check.AllowableBendingStress(quiet, "W", 1, 1, 10, 12, fy, 0.5, 3, 12, 1);
    EXPECT_NEAR(r.allowable_bending[1], 0.75 * fy, 1e-9);
  }
}

// --- allowable shear stress ---

struct ShearCase {
  const char* name;
  const char* type;
  double d, tf, tw, fy;
  double expected;
  const char* rule;
  const char* caution;
  Messages messages;
};

TEST(AllowableShearStress, EveryBranch) {
  // Fy 36: limit 380 / 6 = 63.3. h/tw 80 (between the limit and 91.34): the 190 form of Cv.
  const double cv80 = 190.0 / 80 * std::sqrt(5.34 / 36);
  // h/tw exactly 91.34: the 45000 * 5.34 form.
  const double cv9134 = 45000 * 5.34 / (36 * 91.34 * 91.34);
  // Fy 10: limit 120.2.
  const std::vector<ShearCase> cases = {
      {"no Fy", "W", 12, 0.5, 0.25, 0, 0, "", "", {kCheckMissingFyMessage}},
      {"stocky W", "W", 12, 0.5, 0.25, 36, 0.4 * 36, "(F4-1)", "", kNone},
      {"W at the limit", "W", 380.0 / 6, 0, 1, 36, 0.4 * 36, "(F4-1)", "", kNone},
      {"W 190 form", "W", 81, 0.5, 1, 36, 36 / 2.89 * cv80, "(F4-2)", kStiffenerCaution, kNone},
      {"C 190 form", "C", 82, 1, 1, 36, 36 / 2.89 * cv80, "(F4-2)", kStiffenerCaution, kNone},
      {"T uses d - tf", "T", 80.5, 0.5, 1, 36, 36 / 2.89 * cv80, "(F4-2)", kStiffenerCaution,
       kNone},
      {"A uses d - tf", "A", 81, 1, 1, 36, 36 / 2.89 * cv80, "(F4-2)", kStiffenerCaution, kNone},
      // The same depths rate a W (h = d - 2 tf) stocky and a T (h = d - tf) slender.
      {"W 63 stocky", "W", 64.3, 0.5, 1, 36, 0.4 * 36, "(F4-1)", "", kNone},
      {"T 63.8 slender", "T", 64.3, 0.5, 1, 36, 36 / 2.89 * (190 / 63.8 * std::sqrt(5.34 / 36)),
       "(F4-2)", kStiffenerCaution, kNone},
      {"h/tw 91.34", "W", 91.34, 0, 1, 36, 36 / 2.89 * cv9134, "(F4-2)", kStiffenerCaution, kNone},
      // Fy 10: the Cv forms meet at 91.34 sqrt(3.6) = 173.3, so h/tw 121 takes the 190 form, just
      // under 0.4 Fy (at h/tw above 380 / sqrt(Fy) that form never reaches the 0.4 Fy cap).
      {"low Fy", "W", 121, 0, 1, 10, 10 / 2.89 * (190 / 121.0 * std::sqrt(5.34 / 10)), "(F4-2)",
       kStiffenerCaution, kNone},
      {"tube", "ST", 500, 0, 0, 50, 0.4 * 50, "(F4-1)", "", kNone},
      {"pipe", "P", 500, 0, 0, 50, 0.4 * 50, "(F4-1)", "", kNone},
      {"bar", "B", 500, 0, 0, 50, 0.4 * 50, "(F4-1)", "", kNone},
      {"plate code", "PLT", 12, 0.5, 0.25, 36, 0, "", "", kNone},
      // A zero web thickness faults; h/tw stays 0 and the stocky rule follows.
      {"zero tw", "W", 12, 0.5, 0, 36, 0.4 * 36, "(F4-1)", "", {kDivisionByZeroText}},
  };
  for (const ShearCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorded t;
    t.check.AllowableShearStress(t.prompter, c.type, c.d, c.tf, c.tw, c.fy, 1);
    EXPECT_NEAR(t.r().allowable_shear[1], c.expected, 1e-12 * std::max(1.0, c.expected));
    EXPECT_EQ(t.r().shear_rule[1], c.rule);
    EXPECT_EQ(t.r().cautions[kShearCautionRow][1], c.caution);
    EXPECT_EQ(t.messages, c.messages);
  }
  // The two Cv forms differ at 91.34, so the boundary case tells them apart.
  EXPECT_GT(std::fabs(36 / 2.89 * cv9134 - 36 / 2.89 * (190 / 91.34 * std::sqrt(5.34 / 36))), 0.01);
}

TEST(AllowableShearStress, TheCvFormsMeetWhereCvIsPointEight) {
  // ASD F4: Cv = 45000 kv / (Fy (h/tw)^2) when Cv <= 0.8, else 190 / (h/tw) sqrt(kv / Fy), kv 5.34.
  // The forms meet at h/tw = sqrt(45000 kv / (0.8 Fy)): 91.34 at Fy 36, 77.50 at 50, 100.06 at 30.
  // Worked by hand: Fy 50, h/tw 91 gives Cv 0.580 and Fv 10.04 (the 190 form would give 11.81);
  // h/tw 85 gives Cv 0.665, Fv 11.51 (12.64).
  struct Case {
    double fy, h_tw, fv;
  };
  for (const Case& c : {Case{50, 91, 10.04}, Case{50, 85, 11.51}, Case{50, 80, 12.99},
                        Case{50, 77.6, 13.81}, Case{50, 77.4, 13.88}, Case{30, 95, 8.76},
                        Case{30, 100.1, 8.30}, Case{36, 91.34, 9.97}, Case{36, 91.3, 9.98}}) {
    SCOPED_TRACE(testing::Message() << "Fy " << c.fy << " h/tw " << c.h_tw);
    // 91.34 is sqrt(45000 kv / (0.8 * 36)) to four figures; the boundary scales with 1/sqrt(Fy).
    const double boundary = 91.34 * std::sqrt(36 / c.fy);
    EXPECT_NEAR(boundary, std::sqrt(45000 * 5.34 / (0.8 * c.fy)), 0.005);
    const double cv = c.h_tw >= boundary ? 45000 * 5.34 / (c.fy * c.h_tw * c.h_tw)
                                         : 190 / c.h_tw * std::sqrt(5.34 / c.fy);
    Recorded t;
    t.check.AllowableShearStress(t.prompter, "W", c.h_tw, 0, 1, c.fy, 1);
    EXPECT_NEAR(t.r().allowable_shear[1], c.fy / 2.89 * cv, 1e-9);
    EXPECT_NEAR(t.r().allowable_shear[1], c.fv, 0.005);
    EXPECT_EQ(t.r().shear_rule[1], "(F4-2)");
  }
}

TEST(AllowableShearStress, LeavesTheErrorFlagAlone) {
  for (std::int16_t before : {0, 1}) {
    CodeCheck check;
    ScriptedPrompter quiet;
    if (before == 1) check.ActualShearStress(quiet, 1, 0, 1);
    ASSERT_EQ(check.code_check_error(), before);
    check.AllowableShearStress(quiet, "W", 12, 0.5, 0.25, 0, 1);
    EXPECT_EQ(check.code_check_error(), before);
    check.AllowableShearStress(quiet, "W", 12, 0.5, 0.25, 36, 1);
    EXPECT_EQ(check.code_check_error(), before);
  }
}

TEST(AllowableShearStress, MatchesPublishedValues) {
  // Fv = 0.40 Fy for a stocky web: 14.4 ksi for A36, 20 ksi for Fy 50; the stocky limit
  // h/tw = 380/sqrt(Fy) is 63.3 and 53.7.
  for (auto [fy, fv, limit] : {std::tuple{36.0, 14.4, 63.33}, std::tuple{50.0, 20.0, 53.74}}) {
    CodeCheck check;
    ScriptedPrompter quiet;
    check.AllowableShearStress(quiet, "W", limit - 0.05, 0, 1, fy, 1);
    EXPECT_NEAR(check.results().allowable_shear[1], fv, 1e-9);
    EXPECT_EQ(check.results().shear_rule[1], "(F4-1)");
    check.AllowableShearStress(quiet, "W", limit + 0.05, 0, 1, fy, 1);
    EXPECT_EQ(check.results().shear_rule[1], "(F4-2)");
    // F4-2 joins F4-1 at the limit: Cv = 0.5 sqrt(5.34) = 1.155 there, Fv = 0.3998 Fy.
    EXPECT_NEAR(check.results().allowable_shear[1], 0.4 * fy, 0.001 * fy);
  }
}

// --- combined factor ---

struct CombinedCase {
  const char* name;
  double fa, fa_allowable, l, r, e, cm, fb, fb_allowable, fy, k;
  double expected;
  const char* rule;
  double cm_after;
  Messages messages;
};

TEST(CombinedStressFactor, EveryBranch) {
  const double e = 29000;
  // KL/r = 100: F'e = 12 pi^2 E / (23 * 100^2) = 14.93 ksi.
  const double fe = E22(100, e);
  const double h11 = 3 / 12.0 + 0.85 * 10 / ((1 - 3 / fe) * 22);
  const double h12 = 3 / (0.6 * 36) + 10 / 22.0;
  ASSERT_GT(h11, h12);
  const std::vector<CombinedCase> cases = {
      {"no axial allowable", -3, 0, 100, 1, e, 0, 10, 22, 36, 1, 0, "", 1.0, kNone},
      {"no bending allowable", -3, 12, 100, 1, e, 0.85, 10, 0, 36, 1, 0, "", 0.85, kNone},
      {"no length", -3, 12, 0, 1, e, 1, 10, 22, 36, 1, 0, "", 1, {kCombinedMissingLengthMessage}},
      {"no radius", -3, 12, 100, 0, 0, 1, 10, 22, 36, 1, 0, "", 1, {kCombinedMissingRadiusMessage}},
      {"no E", -3, 12, 100, 1, 0, 1, 10, 22, 0, 0, 0, "", 1, {kCombinedMissingEMessage}},
      {"no Fy", -3, 12, 100, 1, e, 1, 10, 22, -1, 0, 0, "", 1, {kCombinedMissingFyMessage}},
      {"no K", -3, 12, 100, 1, e, 1, 10, 22, 36, 0, 0, "", 1, {kCombinedMissingKMessage}},
      {"small axial", -1.2, 12, 100, 1, e, 1, 10, 22, 36, 1, 0.1 + 10 / 22.0, "(H1-3)", 1, kNone},
      {"f/Fa exactly 0.15", -1.5, 10, 100, 1, e, 1, 11, 22, 36, 1, 0.15 + 0.5, "(H1-3)", 1, kNone},
      {"H1-1", -3, 12, 100, 1, e, 0.85, 10, 22, 36, 1, h11, "(H1-1)", 0.85, kNone},
      {"H1-2", -3, 12, 100, 1, e, 0.2, 10, 22, 36, 1,
       std::max(h12, 3 / 12.0 + 0.2 * 10 / ((1 - 3 / fe) * 22)), "(H1-2)", 0.2, kNone},
      // fb = 0 and Fa = 0.6 Fy make H11 and H12 the same number: H1-2.
      {"H11 = H12", -6, 0.6 * 36, 100, 1, e, 1, 0, 22, 36, 1, 6 / (0.6 * 36), "(H1-2)", 1, kNone},
      {"tension", 4, 20, 100, 1, e, 0, 11, 22, 36, 1, 0.2 + 0.5, "(H2-1)", 1, kNone},
      {"no axial stress", 0, 20, 100, 1, e, 1, 11, 22, 36, 1, 0.5, "(H2-1)", 1, kNone},
  };
  for (const CombinedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorded t;
    double cm = c.cm;
    t.check.CombinedStressFactor(t.prompter, c.fa, c.fa_allowable, c.l, c.r, c.e, cm, c.fb,
                                 c.fb_allowable, c.fy, 1, c.k);
    EXPECT_NEAR(t.r().combined[1], c.expected, 1e-12);
    EXPECT_EQ(t.r().combined_rule[1], c.rule);
    EXPECT_EQ(cm, c.cm_after);
    EXPECT_EQ(t.messages, c.messages);
    EXPECT_EQ(t.check.code_check_error(), 0);
  }
}

TEST(CombinedStressFactor, NeverRaisesOrClearsTheFlag) {
  CodeCheck check;
  ScriptedPrompter quiet;
  check.ActualAxialStress(quiet, 0, 1, 1);
  ASSERT_EQ(check.code_check_error(), 1);
  double cm = 1;
  check.CombinedStressFactor(quiet, -3, 12, 0, 1, 29000, cm, 10, 22, 36, 1, 1);  // missing length
  EXPECT_EQ(check.code_check_error(), 1);
  check.CombinedStressFactor(quiet, -3, 12, 100, 1, 29000, cm, 10, 22, 36, 1, 1);
  EXPECT_EQ(check.code_check_error(), 1);
  EXPECT_GT(check.results().combined[1], 0);
}

TEST(CombinedStressFactor, AxialStressAtTheEulerStressIsAFault) {
  // f = F'e makes 1 - f/F'e zero: the amplified H1-1 cannot be formed, H1-2 is what is left.
  Recorded t;
  // F'e formed exactly as the rule forms it, so that f / F'e is exactly 1.
  const double fe = (12 * kPi * kPi * 29000.0) / (23 * 100.0 * 100.0);
  double cm = 1;
  t.check.CombinedStressFactor(t.prompter, -fe, 12, 100, 1, 29000, cm, 10, 22, 36, 1, 1);
  EXPECT_EQ(t.messages, Messages{kDivisionByZeroText});
  EXPECT_EQ(t.r().combined_rule[1], "(H1-2)");
  EXPECT_NEAR(t.r().combined[1], fe / (0.6 * 36) + 10 / 22.0, 1e-12);
}

// --- tables ---

TEST(CodeCheckTables, EachOperationWritesOnlyItsIndexAndResetClearsAll) {
  CodeCheck check;
  ScriptedPrompter quiet;
  const auto& r = check.results();
  double cm = 0;
  for (int i : {1, 50, 99}) {
    check.ActualAxialStress(quiet, 2, -10, i);
    check.ActualBendingStress(quiet, 100, 10, i);
    check.ActualShearStress(quiet, 4, 2, i);
    check.AllowableAxialStress(quiet, -10, 1, 250, 1, 29000, 36, i);
    check.AllowableBendingStress(quiet, "W", 0, 3, 8, 60, 36, 0.5, 2, 12, i);
    check.AllowableShearStress(quiet, "W", 81, 0.5, 1, 36, i);
    check.CombinedStressFactor(quiet, -5, 12, 100, 1, 29000, cm, 10, 22, 36, i, 1);
  }
  for (int i : {2, 49, 51, 98}) {
    EXPECT_EQ(r.actual_axial[i], 0);
    EXPECT_EQ(r.allowable_axial[i], 0);
    EXPECT_EQ(r.axial_rule[i], "");
    EXPECT_EQ(r.cautions[kAxialCautionRow][i], "");
  }
  EXPECT_EQ(r.actual_axial[99], -5);
  EXPECT_EQ(r.cautions[kAxialCautionRow][99], kSlendernessCaution);
  EXPECT_EQ(r.cautions[kBendingCautionRow][50], kSlenderElementCaution);
  EXPECT_EQ(r.cautions[kShearCautionRow][1], kStiffenerCaution);
  EXPECT_EQ(cm, 1.0);

  // Without a reset a caution stays although its condition no longer holds.
  check.AllowableAxialStress(quiet, -10, 1, 100, 1, 29000, 36, 99);
  EXPECT_EQ(r.cautions[kAxialCautionRow][99], kSlendernessCaution);
  EXPECT_EQ(r.axial_rule[99], "(E2-1)");

  check.ResetCodeCheck();
  for (int i : {1, 50, 99}) {
    for (const auto* table :
         {&r.actual_axial, &r.actual_bending, &r.actual_shear, &r.allowable_axial,
          &r.allowable_bending, &r.allowable_shear, &r.combined})
      EXPECT_EQ((*table)[i], 0);
    for (const auto* table : {&r.axial_rule, &r.bending_rule, &r.shear_rule, &r.combined_rule})
      EXPECT_EQ((*table)[i], "");
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(r.cautions[row][i], "");
  }
}

TEST(CodeCheckTables, AnIndexOutsideTheTablesIsRefused) {
  Recorded t;
  for (int index : {0, 100, -1}) {
    t.messages.clear();
    t.check.ActualAxialStress(t.prompter, 2, 4, index);
    t.check.AllowableShearStress(t.prompter, "W", 12, 0.5, 0.25, 36, index);
    EXPECT_EQ(t.messages, (Messages{kSubscriptText, kSubscriptText}));
  }
  EXPECT_EQ(t.r().actual_axial[0], 0);
  EXPECT_EQ(t.r().allowable_shear[0], 0);
}

TEST(CodeCheckTables, MessagesGoToThePrompterOfTheCall) {
  ScriptedPrompter prompter;
  CodeCheck check;
  check.AllowableAxialStress(prompter, 0, 1, 1, 1, 1, 1, 1);
  EXPECT_EQ(prompter.messages, Messages{kMissingLoadMessage});
  // The same tables checked for another caller: its message reaches that caller only.
  ScriptedPrompter elsewhere;
  check.ActualShearStress(elsewhere, 1, 0, 1);
  EXPECT_EQ(elsewhere.messages, Messages{kMissingShearAreaMessage});
  EXPECT_EQ(prompter.messages.size(), 1u);
}

}  // namespace
}  // namespace trellis::code_check
