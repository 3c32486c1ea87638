/*
 * Rates a member against allowable-stress rules and files each value with its rule label at the
 * table index the caller picks. The rules check the index first, then their inputs, then compute
 * through small checked steps that report a fault to the caller's prompter. A rule that stops
 * early leaves the table entry as it was, so only a reset clears results of an earlier check. The
 * combined factor takes its stresses as arguments instead of reading the tables, so the caller
 * must have them worked out first. The rT functions at the end touch no shared state.
 */
#include "code_check/code_check.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

namespace trellis::code_check {
namespace {

// Compares whole strings, case included, so "ST" is not taken for "T".
bool IsOneOf(const std::string& type, std::initializer_list<std::string_view> codes) {
  for (std::string_view c : codes)
    if (type == c) return true;
  return false;
}

// Cc is held as a 16-bit whole number.
constexpr double kInt16Max = 32767.0;

// The steps of one rule, each showing its fault (a zero divisor, a root of a negative number, a
// non-finite result) to the prompter of the call and giving nothing.
class Steps {
 public:
  explicit Steps(Prompter& prompter) : prompter_(prompter) {}

  void Show(const std::string& text) const { prompter_.Message(text); }

  // Runs before any table is touched: the arrays have 100 positions, and an index of 0 or 100 is
  // refused here.
  bool IndexOk(int index) const {
    if (index >= kFirstIndex && index <= kLastIndex) return true;
    Show(kSubscriptText);
    return false;
  }

  std::optional<double> Finite(double value) const {
    if (std::isfinite(value)) return value;
    Show(kOverflowText);
    return std::nullopt;
  }

  // Operands are tested before the divisor, so a NaN or infinite input reports overflow even over
  // zero. The quotient is tested too, because two finite numbers can still overflow, as 1e300 /
  // 1e-300 does.
  std::optional<double> Divide(double numerator, double denominator) const {
    if (!std::isfinite(numerator) || !std::isfinite(denominator)) {
      Show(kOverflowText);
      return std::nullopt;
    }
    if (denominator == 0) {
      Show(kDivisionByZeroText);
      return std::nullopt;
    }
    return Finite(numerator / denominator);
  }

  // The finite test comes first because NaN < 0 is false and would slip past the sign test. The
  // root of a finite number is finite, so the result needs no further test.
  std::optional<double> Root(double value) const {
    if (!std::isfinite(value)) {
      Show(kOverflowText);
      return std::nullopt;
    }
    if (value < 0) {
      Show(kInvalidArgumentText);
      return std::nullopt;
    }
    return std::sqrt(value);
  }

 private:
  Prompter& prompter_;
};

}  // namespace

// Clears positions 1 to 99 of the tables, cautions included. The error flag is not part of the
// tables and keeps its value.
void CodeCheck::ResetCodeCheck() {
  for (int i = kFirstIndex; i <= kLastIndex; ++i) {
    results_.actual_axial[i] = 0;
    results_.actual_bending[i] = 0;
    results_.actual_shear[i] = 0;
    results_.allowable_axial[i] = 0;
    results_.allowable_bending[i] = 0;
    results_.allowable_shear[i] = 0;
    results_.combined[i] = 0;
    results_.axial_rule[i].clear();
    results_.bending_rule[i].clear();
    results_.shear_rule[i].clear();
    results_.combined_rule[i].clear();
    for (int row = kAxialCautionRow; row <= kShearCautionRow; ++row)
      results_.cautions[row][i].clear();
  }
}

void CodeCheck::ActualAxialStress(Prompter& prompter, double a, double p, int index) {
  const Steps step(prompter);
  // Cleared before the index test, so a bad index leaves the flag at 0 although nothing was
  // stored; the flag speaks of missing inputs only.
  error_ = 0;
  if (!step.IndexOk(index)) return;
  // Written as a negated comparison so that NaN counts as missing along with zero and negative
  // areas.
  if (!(a > 0)) {
    step.Show(kMissingGrossAreaMessage);
    error_ = 1;
    return;
  }
  // The sign of the load carries through: p = -50 and a = 10 store -5, and the interaction rule
  // reads a negative axial stress as compression.
  if (auto fa = step.Divide(p, a)) results_.actual_axial[index] = *fa;
}

void CodeCheck::ActualBendingStress(Prompter& prompter, double m, double s, int index) {
  const Steps step(prompter);
  error_ = 0;
  if (!step.IndexOk(index)) return;
  if (!(s > 0)) {
    step.Show(kMissingSectionModulusMessage);
    error_ = 1;
    return;
  }
  // Only the section modulus must be positive; a negative moment stores a negative stress.
  if (auto fb = step.Divide(m, s)) results_.actual_bending[index] = *fb;
}

void CodeCheck::ActualShearStress(Prompter& prompter, double v, double av, int index) {
  const Steps step(prompter);
  error_ = 0;
  if (!step.IndexOk(index)) return;
  if (!(av > 0)) {
    step.Show(kMissingShearAreaMessage);
    error_ = 1;
    return;
  }
  if (auto fv = step.Divide(v, av)) results_.actual_shear[index] = *fv;
}

// Only the sign of `p` matters here: it chooses between the tension and compression rules, and its
// size does not enter Fa.
void CodeCheck::AllowableAxialStress(Prompter& prompter, double p, double k, double l, double r,
                                     double e, double fy, int index) {
  const Steps step(prompter);
  error_ = 0;
  if (!step.IndexOk(index)) return;
  const char* missing = nullptr;
  // The chain stops at the first missing input, so one message is shown per call. A zero load
  // counts as missing because it has no sign to choose a rule by.
  if (p == 0) {
    missing = kMissingLoadMessage;
  } else if (!(k > 0)) {
    missing = kMissingKMessage;
  } else if (!(l > 0)) {
    missing = kMissingLengthMessage;
  } else if (!(r > 0)) {
    missing = kMissingRadiusMessage;
  } else if (!(e > 0)) {
    missing = kMissingEMessage;
  } else if (!(fy > 0)) {
    missing = kMissingFyMessage;
  }
  if (missing) {
    step.Show(missing);
    error_ = 1;
    return;
  }

  const bool tension = p > 0;
  // A step that faults leaves its variable at the value it had, as the rules are written to.
  double klr = 0;
  if (auto v = step.Divide(k * l, r)) klr = *v;
  std::int16_t cc = 0;
  // Cc = sqrt(2 pi^2 E / Fy), rounded to a whole number. With E 29000 and Fy 36 the root is 126.1
  // and cc becomes 126; with Fy 50 it becomes 107.
  if (auto ratio = step.Divide(2 * kPi * kPi * e, fy)) {
    if (auto root = step.Root(*ratio)) {
      const double whole = std::nearbyint(*root);
      // Must come before the cast, since converting a double outside the 16-bit range is
      // undefined. On overflow cc stays 0, which sends any positive klr to E2-2.
      if (whole > kInt16Max)
        step.Show(kOverflowText);
      else
        cc = static_cast<std::int16_t>(whole);
    }
  }

  auto write = [&](double fa, const char* rule) {
    results_.allowable_axial[index] = fa;
    results_.axial_rule[index] = rule;
  };
  if (tension) {
    // The caution only accompanies the result; the allowable is still written.
    if (klr > 300) results_.cautions[kAxialCautionRow][index] = kTensionUnstableCaution;
    write(0.6 * fy, "(SEC. D1)");
    return;
  }
  if (klr > 200) results_.cautions[kAxialCautionRow][index] = kSlendernessCaution;
  const double c = cc;
  // Inelastic buckling up to and including Cc. With klr 60, cc 126 and Fy 36 the slenderness term
  // is 0.113, the safety factor 1.832 and Fa about 17.4.
  if (klr <= c) {
    if (auto slender_ratio = step.Divide(klr * klr, 2 * c * c))
      if (auto safety_term = step.Divide(3 * klr, 8 * c))
        if (auto cube_term = step.Divide(klr * klr * klr, 8 * c * c * c)) {
          // At klr = c this is 5/3 + 3/8 - 1/8 = 23/12, the same factor E2-2 carries, so the two
          // curves meet there apart from the rounding of Cc.
          const double safety = 5.0 / 3.0 + *safety_term - *cube_term;
          if (auto fa = step.Divide((1 - *slender_ratio) * fy, safety)) write(*fa, "(E2-1)");
        }
  } else {
    // Elastic buckling, independent of Fy: E 29000 and klr 150 give about 6.64.
    if (auto fa = step.Divide(12 * kPi * kPi * e, 23 * klr * klr)) write(*fa, "(E2-2)");
  }
}

void CodeCheck::AllowableBendingStress(Prompter& prompter, const std::string& member_type,
                                       std::int16_t bending_axis, std::int16_t compactness_class,
                                       double bf, double l, double fy, double tf, double rt,
                                       double d, int index) {
  const Steps step(prompter);
  error_ = 0;
  if (!step.IndexOk(index)) return;
  const char* missing = nullptr;
  // These three are required for every member type and axis, even where the chosen rule does not
  // use them. `tf`, `rt` and `d` are not tested here.
  if (!(bf > 0)) {
    missing = kMissingBfMessage;
  } else if (!(l > 0)) {
    missing = kMissingMemberLengthMessage;
  } else if (!(fy > 0)) {
    missing = kCheckMissingFyMessage;
  }
  if (missing) {
    step.Show(missing);
    error_ = 1;
    return;
  }

  auto write = [&](double fb, const char* rule) {
    results_.allowable_bending[index] = fb;
    results_.bending_rule[index] = rule;
  };
  // A zero allowable also makes CombinedStressFactor return without a result when it is passed on
  // as `fb_allowable`.
  auto slender = [&] {
    write(0, "NA");
    results_.cautions[kBendingCautionRow][index] = kSlenderElementCaution;
  };
  // Tubes and pipes rate the same about either axis.
  auto tube = [&] {
    if (compactness_class == kCompact)
      write(0.66 * fy, "(F3-1)");
    else if (compactness_class == kNonCompact)
      write(0.6 * fy, "(F3-3)");
    else if (compactness_class == kSlender)
      slender();
  };
  // Needs no checked step because fy > 0 was established above.
  const double root_fy = std::sqrt(fy);

  if (bending_axis == kStrongAxis && IsOneOf(member_type, {"W", "T", "C", "A"})) {
    double lc1 = 0, af = 0, lc2 = 0;
    // Limits on the unbraced length. For bf 8, tf 0.5, d 14 and Fy 36, lc1 = 608 / 6 = 101.3 and
    // lc2 = 20000 / (3.5 * 36) = 158.7.
    if (auto v = step.Divide(76 * bf, root_fy)) lc1 = *v;
    if (auto v = step.Finite(bf * tf)) af = *v;
    if (auto depth_ratio = step.Divide(d, af))
      if (auto v = step.Divide(20000, *depth_ratio * fy)) lc2 = *v;

    // Reaching either limit is enough, so the smaller one governs: a length of 120 is unbraced in
    // the example above. A limit left at 0 by a fault also leads here.
    const bool unbraced = l >= lc1 || l >= lc2;
    if (unbraced) {
      // F1-8 is 12000 / (l d / Af), with no Cb factor, which amounts to Cb = 1. With d 14 and Af
      // 4, a length of 240 gives 14.3, while 120 gives 28.6 and is capped at 0.6 Fy = 21.6.
      double f18 = 0;
      if (auto ld_af = step.Divide(l * d, af))
        if (auto v = step.Divide(12000, *ld_af)) f18 = *v;
      auto by_f18 = [&] {
        if (f18 > 0.6 * fy)
          write(0.6 * fy, "(.6Fy)");
        else
          write(f18, "(F1-8)");
      };
      // Channels and angles are rated by F1-8 alone; rT plays no part for them.
      if (IsOneOf(member_type, {"C", "A"})) {
        by_f18();
        return;
      }
      double lambda = 0, f16 = 0, f17 = 0, lambda1 = 0, lambda2 = 0;
      if (auto v = step.Divide(l, rt)) lambda = *v;
      if (auto v = step.Finite((2.0 / 3.0 - fy * lambda * lambda / 1530000) * fy)) f16 = *v;
      if (auto v = step.Divide(170000, lambda * lambda)) f17 = *v;
      // Bounds of the F1-6 range of l / rT: 53.2 and 119.0 for Fy 36. Both ends belong to the
      // range.
      if (auto v = step.Root(102000 / fy)) lambda1 = *v;
      if (auto v = step.Root(510000 / fy)) lambda2 = *v;
      if (lambda1 <= lambda && lambda <= lambda2) {
        // The larger of the two values governs, capped at 0.6 Fy. At Fy 36 and lambda 80, f16 is
        // 18.6; against an f18 of 14.3 the result is F1-6.
        if (f16 > f18) {
          if (f16 > 0.6 * fy)
            write(0.6 * fy, "(.6fY)");
          else
            write(f16, "(F1-6)");
        } else {
          by_f18();
        }
      } else if (lambda > lambda2) {
        // Same choice for slender lengths, with the elastic form: lambda 130 gives f17 = 170000 /
        // 16900 = 10.1.
        if (f17 > f18) {
          if (f17 > 0.6 * fy)
            write(0.6 * fy, "(.6fY)");
          else
            write(f17, "(F1-7)");
        } else {
          by_f18();
        }
      } else {
        by_f18();
      }
      return;
    }

    if (compactness_class == kCompact) {
      write(0.66 * fy, "(F1-1)");
    } else if (compactness_class == kNonCompact) {
      if (member_type == "A") {
        write(0.6 * fy, "(F1-5)");
      } else if (auto flange_ratio = step.Divide(bf, 2 * tf)) {
        // The allowable falls as the flange gets wider: bf 12, tf 0.5 and Fy 36 give a ratio of 12
        // and 36 * (0.79 - 0.144) = 23.3.
        write(fy * (0.79 - 0.002 * *flange_ratio * root_fy), "(F1-3)");
      }
    } else if (compactness_class == kSlender) {
      slender();
    }
    return;
  }

  // Tubes, pipes and bars have no unbraced-length test. A member type not listed in these branches
  // writes nothing.
  if (bending_axis == kStrongAxis) {
    if (IsOneOf(member_type, {"ST", "P"})) {
      tube();
    } else if (member_type == "B") {
      write(0.6 * fy, "(.6Fy)");
      results_.cautions[kBendingCautionRow][index] = kBarCaution;
    }
    return;
  }

  if (bending_axis == kWeakAxis) {
    if (IsOneOf(member_type, {"W", "T", "C", "A"})) {
      if (compactness_class == kCompact)
        write(0.75 * fy, "(F2-1)");
      else if (compactness_class == kNonCompact)
        write(0.6 * fy, "(F2-2)");
      else if (compactness_class == kSlender)
        slender();
    } else if (member_type == "B") {
      write(0.75 * fy, "(F2-1)");
    } else if (IsOneOf(member_type, {"ST", "P"})) {
      tube();
    }
  }
}

void CodeCheck::AllowableShearStress(Prompter& prompter, const std::string& member_type, double d,
                                     double tf, double tw, double fy, int index) {
  const Steps step(prompter);
  if (!step.IndexOk(index)) return;
  if (!(fy > 0)) {
    step.Show(kCheckMissingFyMessage);
    return;
  }
  auto write = [&](double fv, const char* rule) {
    results_.allowable_shear[index] = fv;
    results_.shear_rule[index] = rule;
  };
  const double root_fy = std::sqrt(fy);
  // The h/tw up to which the web takes the full 0.4 Fy: 63.3 for Fy 36.
  const double limit = 380 / root_fy;

  if (IsOneOf(member_type, {"W", "C", "T", "A"})) {
    double h_tw = 0;
    // W and C lose two flange thicknesses from the depth, T and A only one.
    const double h = IsOneOf(member_type, {"W", "C"}) ? d - 2 * tf : d - tf;
    if (auto v = step.Divide(h, tw)) h_tw = *v;
    if (h_tw <= limit) {
      write(0.4 * fy, "(F4-1)");
      return;
    }
    // The two Cv forms meet where Cv = 0.8, at h/tw = sqrt(45000 * 5.34 / (0.8 Fy)): 91.34 for
    // Fy 36 only. A boundary fixed at 91.34 keeps the 190 form too long for higher Fy, and that
    // form overstates Fv there (by 17 % at Fy 50, h/tw 91).
    const double boundary = 91.34 * std::sqrt(36 / fy);
    double cv = 0;
    if (h_tw >= boundary) {
      if (auto v = step.Divide(45000 * 5.34, fy * h_tw * h_tw)) cv = *v;
    } else if (auto v = step.Divide(190, h_tw)) {
      cv = *v * std::sqrt(5.34 / fy);
    }
    // For Fy 36, h/tw 80 gives cv 0.915 and Fv 11.4; h/tw 120 gives cv 0.464 and Fv 5.8. At the
    // limit 380 / sqrt(Fy) cv is 1.155, so the curve starts at practically 0.4 Fy and joins F4-1.
    const double fv = (fy / 2.89) * cv;
    if (fv > 0.4 * fy)
      write(0.4 * fy, "(.4Fy)");
    else
      write(fv, "(F4-2)");
    results_.cautions[kShearCautionRow][index] = kStiffenerCaution;
  } else if (IsOneOf(member_type, {"ST", "P", "B"})) {
    write(0.4 * fy, "(F4-1)");
  }
}

// Reports missing inputs by message only and leaves the error flag alone. A negative `fa` takes
// the H1 compression equations; zero or positive takes H2-1.
void CodeCheck::CombinedStressFactor(Prompter& prompter, double fa, double fa_allowable, double l,
                                     double r, double e, double& cm, double fb, double fb_allowable,
                                     double fy, int index, double k) {
  const Steps step(prompter);
  // Done before the tests, so the caller's variable changes even when the rule then stops.
  if (cm == 0) cm = 1.0;
  if (!step.IndexOk(index)) return;
  // A member without axial load (or without an allowable bending stress) has no interaction.
  if (!(fa_allowable > 0) || !(fb_allowable > 0)) return;
  const char* missing = nullptr;
  if (!(l > 0)) {
    missing = kCombinedMissingLengthMessage;
  } else if (!(r > 0)) {
    missing = kCombinedMissingRadiusMessage;
  } else if (!(e > 0)) {
    missing = kCombinedMissingEMessage;
  } else if (!(fy > 0)) {
    missing = kCombinedMissingFyMessage;
  } else if (!(k > 0)) {
    missing = kCombinedMissingKMessage;
  }
  if (missing) {
    step.Show(missing);
    return;
  }

  auto write = [&](double factor, const char* rule) {
    results_.combined[index] = factor;
    results_.combined_rule[index] = rule;
  };
  if (fa < 0) {
    const double f = std::fabs(fa);
    // The same expression as E2-2, used here to amplify bending as the axial stress nears the
    // buckling stress.
    double euler = 0;  // F'e
    if (auto klr = step.Divide(k * l, r))
      if (auto v = step.Divide(12 * kPi * kPi * e, 23 * *klr * *klr)) euler = *v;
    const auto axial_ratio = step.Divide(f, fa_allowable);
    const auto bending_ratio = step.Divide(fb, fb_allowable);
    if (!axial_ratio || !bending_ratio) return;
    // At or below 0.15 the amplification is left out. With f 2, Fa 15, fb 12 and Fb 24 the sum is
    // 0.133 + 0.5 = 0.633.
    if (*axial_ratio <= 0.15) {
      if (auto v = step.Finite(*axial_ratio + *bending_ratio)) write(*v, "(H1-3)");
      return;
    }
    // The larger of the two equations is stored. With f 5, Fa 15, F'e 20, cm 0.85, fb 10, Fb 24
    // and Fy 36, h11 = 0.333 + 8.5 / 18 = 0.806 and h12 = 0.231 + 0.417 = 0.648, so H1-1 governs.
    double h11 = 0, h12 = 0;
    if (auto euler_ratio = step.Divide(f, euler))
      if (auto amplified = step.Divide(cm * fb, (1 - *euler_ratio) * fb_allowable))
        if (auto v = step.Finite(*axial_ratio + *amplified)) h11 = *v;
    if (auto yield_ratio = step.Divide(f, 0.6 * fy))
      if (auto v = step.Finite(*yield_ratio + *bending_ratio)) h12 = *v;
    if (h11 > h12)
      write(h11, "(H1-1)");
    else
      write(h12, "(H1-2)");
    return;
  }
  // No amplification in tension, and none of `l`, `r`, `e`, `k` or `cm` enters, though the first
  // four must still be positive to get here.
  auto axial_ratio = step.Divide(fa, fa_allowable);
  auto bending_ratio = step.Divide(fb, fb_allowable);
  if (axial_ratio && bending_ratio)
    if (auto v = step.Finite(*axial_ratio + *bending_ratio)) write(*v, "(H2-1)");
}

namespace {

// rT = sqrt(I / A) of the compression flange and the web part `hc`; 0 when there is no area, 0
// with the text of the fault when the ratio has no real root.
double RtOrFault(double bf, double tf, double tw, double hc, const char** fault) {
  const double af = bf * tf;
  const double a3 = hc * tw;
  // Both rectangles are centred on the web's own axis, so their inertias add with no offset terms.
  // With bf 8, tf 0.5, tw 0.3 and hc 2.17 the inertia is 21.34 and the area 4.65, giving rT 2.14.
  const double inertia = tf * bf * bf * bf / 12 + hc * tw * tw * tw / 12;
  // Must precede the division; an empty section is a plain 0 and sets no fault.
  if (af + a3 == 0) return 0;
  const double ratio = inertia / (af + a3);
  if (!std::isfinite(ratio)) {
    *fault = kOverflowText;
    return 0;
  }
  if (ratio < 0) {
    *fault = kInvalidArgumentText;
    return 0;
  }
  return std::sqrt(ratio);
}

// One third of the compression web of the tee: from the flange to the tee's centroid.
double TeeRt(double bf, double tf, double d, double tw, const char** fault) {
  const double h = d - tf;
  const double af = bf * tf;
  const double aw = h * tw;
  const double at = af + aw;
  if (at == 0) return 0;
  // Measured from the free tip of the web, so h - y_bar runs from the centroid to the underside of
  // the flange. For bf 8, tf 0.5, d 8 and tw 0.3, y_bar is 6.31 of h 7.5, and a third of the rest
  // is 0.40.
  const double y_bar = (aw * h / 2 + af * (d - tf / 2)) / at;
  return RtOrFault(bf, tf, tw, (h - y_bar) / 3, fault);
}

double MemberRt(const std::string& member_type, double bf, double tf, double d, double tw,
                const char** fault) {
  // With d 14 and tf 0.5 the web part is (7 - 0.5) / 3 = 2.17, whatever the web thickness.
  if (member_type == "W" || member_type == "C")
    return RtOrFault(bf, tf, tw, (d / 2 - tf) / 3, fault);
  return TeeRt(bf, tf, d, tw, fault);
}

}  // namespace

double ComputeRt(Prompter& prompter, double bf, double tf, double d, double tw) {
  const char* fault = nullptr;
  const double rt = TeeRt(bf, tf, d, tw, &fault);
  if (fault) prompter.Message(fault);
  return rt;
}

// Same number as the overload with a prompter; the fault text is collected and dropped, so a 0
// here may mean either no area or a fault.
double ComputeRt(double bf, double tf, double d, double tw) {
  const char* fault = nullptr;
  return TeeRt(bf, tf, d, tw, &fault);
}

// Shows at most one message, after the value is worked out, and returns the 0 that goes with it.
double ComputeMemberRt(Prompter& prompter, const std::string& member_type, double bf, double tf,
                       double d, double tw) {
  const char* fault = nullptr;
  const double rt = MemberRt(member_type, bf, tf, d, tw, &fault);
  if (fault) prompter.Message(fault);
  return rt;
}

double ComputeMemberRt(const std::string& member_type, double bf, double tf, double d, double tw) {
  const char* fault = nullptr;
  return MemberRt(member_type, bf, tf, d, tw, &fault);
}

}  // namespace trellis::code_check
