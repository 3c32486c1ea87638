#pragma once
// The allowable-stress rules of the AISC ASD 9th edition: actual and allowable axial, bending and
// shear stresses and the combined axial-and-bending factor, for one member at a time.
//
// Units: forces in kips, lengths in inches, areas in in^2, section moduli in in^3, stresses and
// moduli in ksi. No conversion happens here; callers convert before they call.
//
// One CodeCheck object holds the result tables and the error flag that the single-span check and
// the multi-span stress check share; the program has one, made where AppState is made and handed to
// every tool. Each result goes to the table position (index 1 to 99) the caller chooses, with the
// label of the governing rule and, where a rule asks for one, a caution. Every rule reports its
// messages (missing inputs, run-time faults) to the Prompter its caller passes in, so the texts
// reach the window or the batch tool that runs the check and no other.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/prompter.h"
#include "common/units.h"

namespace trellis::code_check {

using trellis::kPi;  // the program's pi, see common/units.h
inline constexpr int kFirstIndex = 1;
inline constexpr int kLastIndex = 99;
inline constexpr int kTableSize = kLastIndex + 1;  // position 0 is not used

// `CompactnessClass`
inline constexpr std::int16_t kCompact = 1;
inline constexpr std::int16_t kNonCompact = 2;
inline constexpr std::int16_t kSlender = 3;
// `BendingAxis`
inline constexpr std::int16_t kStrongAxis = 0;
inline constexpr std::int16_t kWeakAxis = 1;

// Caution rows.
inline constexpr int kAxialCautionRow = 1;
inline constexpr int kBendingCautionRow = 2;
inline constexpr int kShearCautionRow = 3;

// Texts of run-time faults, shown when a step of a rule cannot be computed.
inline constexpr char kDivisionByZeroText[] = "Division by zero";
inline constexpr char kOverflowText[] = "Overflow";
inline constexpr char kInvalidArgumentText[] = "Invalid procedure call or argument";
inline constexpr char kSubscriptText[] = "Subscript out of range";

// `CodeCheckResults`: every table has positions 1..99; position 0 is unused.
struct CodeCheckResults {
  template <typename T>
  using Table = std::array<T, kTableSize>;

  Table<double> actual_axial{};       // fa = P / A, negative for compression
  Table<double> actual_bending{};     // fb = M / S
  Table<double> actual_shear{};       // fv = V / Av
  Table<double> allowable_axial{};    // Fa
  Table<double> allowable_bending{};  // Fb
  Table<double> allowable_shear{};    // Fv
  Table<double> combined{};           // value of the governing interaction equation
  Table<std::string> axial_rule;
  Table<std::string> bending_rule;
  Table<std::string> shear_rule;
  Table<std::string> combined_rule;
  // cautions[row][index], rows 1 (axial), 2 (bending), 3 (shear); row 0 unused.
  std::array<Table<std::string>, 4> cautions;
};

// rT of the compression flange plus one third of the compression web, from the tee the flange
// (bf x tf) and the web (depth d - tf, thickness tw) make; 0 when the tee has no area. A figure
// that is not a real number gives 0 and its fault text to `prompter`. Every tool rates a tee's
// rT by this one rule.
double ComputeRt(Prompter& prompter, double bf, double tf, double d, double tw);
// The same without a message: model updates that only need the value.
double ComputeRt(double bf, double tf, double d, double tw);

// The rT the code check rates a member by. For "W" (W, M, S and HP shapes) and "C" (channels)
// the compression web runs from the flange to mid-depth, so its third is hc = (d/2 - tf) / 3, the
// rule the shape tables' rT column follows; every other member type takes the tee rule above.
double ComputeMemberRt(Prompter& prompter, const std::string& member_type, double bf, double tf,
                       double d, double tw);
double ComputeMemberRt(const std::string& member_type, double bf, double tf, double d, double tw);

class CodeCheck {
 public:
  CodeCheck() = default;
  // One set of tables per program: copies would let two tools disagree about what was checked.
  CodeCheck(const CodeCheck&) = delete;
  CodeCheck& operator=(const CodeCheck&) = delete;

  // Every table at 1..99 back to 0 or empty.
  void ResetCodeCheck();

  // fa = P / A (P positive in tension).
  void ActualAxialStress(Prompter& prompter, double a, double p, int index);
  // fb = M / S.
  void ActualBendingStress(Prompter& prompter, double m, double s, int index);
  // fv = V / Av.
  void ActualShearStress(Prompter& prompter, double v, double av, int index);

  // Fa by E2-1 / E2-2 in compression, 0.6 Fy in tension; caution row 1.
  void AllowableAxialStress(Prompter& prompter, double p, double k, double l, double r, double e,
                            double fy, int index);
  // Fb by the F1, F2 and F3 rules; caution row 2. L is the unbraced length.
  void AllowableBendingStress(Prompter& prompter, const std::string& member_type,
                              std::int16_t bending_axis, std::int16_t compactness_class, double bf,
                              double l, double fy, double tf, double rt, double d, int index);
  // The H1 / H2 interaction factor. `cm` of 0 becomes 1.0, in the caller's variable too.
  void CombinedStressFactor(Prompter& prompter, double fa, double fa_allowable, double l, double r,
                            double e, double& cm, double fb, double fb_allowable, double fy,
                            int index, double k);
  // Fv by F4-1 / F4-2; caution row 3. Leaves `CodeCheckError` as it was.
  void AllowableShearStress(Prompter& prompter, const std::string& member_type, double d, double tf,
                            double tw, double fy, int index);

  // `CodeCheckError`: 1 when a required input of the last operation that tests inputs was
  // missing, else 0.
  std::int16_t code_check_error() const { return error_; }
  const CodeCheckResults& results() const { return results_; }

 private:
  CodeCheckResults results_;
  std::int16_t error_ = 0;
};

// Messages of missing inputs, exactly as the rules show them.
inline constexpr char kMissingGrossAreaMessage[] = "CODE CHECK IS MISSING GROSS AREA!";
inline constexpr char kMissingSectionModulusMessage[] = "CODE CHECK IS MISSING SECTION MODULUS!";
inline constexpr char kMissingShearAreaMessage[] = "CODE CHECK IS MISSING SHEAR AREA!";
inline constexpr char kMissingLoadMessage[] = "YOU ARE MISSING REQUIRED INPUT, LOAD!";
inline constexpr char kMissingKMessage[] = "YOU ARE MISSING REQUIRED INPUT, K !";
inline constexpr char kMissingLengthMessage[] = "YOU ARE MISSING REQUIRED INPUT, LENGTH !";
inline constexpr char kMissingRadiusMessage[] = "YOU ARE MISSING REQUIRED INPUT, Ry or Rx !";
inline constexpr char kMissingEMessage[] = "YOU ARE MISSING REQUIRED INPUT, E !";
inline constexpr char kMissingFyMessage[] = "YOU ARE MISSING REQUIRED INPUT, Fy !";
inline constexpr char kMissingBfMessage[] = "CODE CHECK IS MISSING Bf!";
inline constexpr char kMissingMemberLengthMessage[] = "CODE CHECK IS MISSING MEMBER LENGTH!";
inline constexpr char kCheckMissingFyMessage[] = "CODE CHECK IS MISSING Fy!";
inline constexpr char kCombinedMissingLengthMessage[] = "CODE CHECK IS MISSING THE MEMBER LENGTH!";
inline constexpr char kCombinedMissingRadiusMessage[] = "CODE CHECK IS MISSING RADIUS OF GYRATION!";
inline constexpr char kCombinedMissingEMessage[] = "CODE CHECK IS MISSING YOUNGS MODULUS!";
inline constexpr char kCombinedMissingFyMessage[] = "CODE CHECK IS MISSING YIELD STRENGTH!";
inline constexpr char kCombinedMissingKMessage[] = "CODE CHECK IS MISSING K FACTOR!";

// Cautions.
inline constexpr char kTensionUnstableCaution[] = "Caution, per sec. B7 member may be unstable.";
inline constexpr char kSlendernessCaution[] = "Caution, KL/r > 200, see sec. B7";
inline constexpr char kSlenderElementCaution[] = "Element is slender, see AISC Code!";
inline constexpr char kBarCaution[] = "This is a conservative est., AISC may allowa larger value!";
inline constexpr char kStiffenerCaution[] = "Stiffeners may increas the allowable shear, see AISC!";

}  // namespace trellis::code_check
