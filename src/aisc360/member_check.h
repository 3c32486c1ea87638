#pragma once
// One member checked to AISC 360-16 for the required strengths it carries: flexure about both
// axes, shear, axial force (tension or compression) and their interaction (H1.1 with
// compression, H1.2 with tension), each written out as a calculation, and the largest
// demand/capacity ratio. Units inside: kips, inches, kip-in, ksi.

#include <string>
#include <vector>

#include "aisc360/axial.h"
#include "aisc360/design_strength.h"
#include "aisc360/flexure.h"
#include "aisc360/member_strengths.h"
#include "aisc360/section.h"
#include "aisc360/shear.h"
#include "common/outcome.h"

namespace trellis::aisc360 {

struct MemberCheckInput {
  DesignMethod method = DesignMethod::kAsd;
  double fy = 0;            // ksi
  double lb = 0;            // unbraced length, in; 0 = continuously braced
  double cb = 1.0;          // as given for the unbraced segment
  double lcx = 0, lcy = 0;  // effective lengths for compression, in
  double mx = 0, my = 0;    // required flexural strengths, kip-in
  double v = 0;             // required shear strength, kips (parallel to the web)
  double vy = 0;            // required shear strength parallel to the flanges (minor axis), kips
  double p = 0;             // required axial strength, kips: positive tension, negative compression
};

enum class AxialKind { kNone, kTension, kCompression };

struct MemberCheck {
  Outcome outcome;  // Failed: refused, with the reason; the rest is then not meaningful
  MemberCheckInput input;
  // Major and minor axis; a flexure the check does not cover (its outcome Failed) is kept only
  // when the member carries no moment about that axis, and is then not checked.
  FlexureResult flexure;
  FlexureResult minor_flexure;
  double cb_factor = 1.0;  // H1.2's sqrt(1 + alpha Pr/Pey) applied to Cb, 1 when not
  ShearResult shear;
  // Shear parallel to the flanges (G6 for I-shapes and channels, G4 with the other walls for
  // rectangular HSS, G5 for round HSS and pipe): checked only when the member carries it.
  bool minor_shear_checked = false;
  ShearResult minor_shear;
  AxialKind axial = AxialKind::kNone;
  CompressionResult compression;   // when axial == kCompression
  TensionResult tension;           // when axial == kTension
  InteractionResult interaction;   // when there is axial force or flexure
  double ratio = 0;                // the largest demand/capacity ratio of all the checks
  std::string governing;           // which check gave it: "flexure", "shear", "interaction" ...
  std::vector<std::string> notes;  // e.g. that tensile rupture is not checked

  // The available strengths of this check's method.
  double Available(const FlexureResult& f) const {
    return input.method == DesignMethod::kLrfd ? f.lrfd : f.asd;
  }
  double AxialAvailable() const;
};

// Checks `s` for `in`; refuses a member or a case outside what the check covers, and a
// compression without both effective lengths.
MemberCheck CheckMember(const Section& s, const MemberCheckInput& in);

// The check as a calculation, one line per step: equation number, formula, values, result.
std::vector<std::string> CalculationLines(const MemberCheck& c);

}  // namespace trellis::aisc360
