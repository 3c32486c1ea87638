#include "single_span/beam_rules.h"

#include "common/numbers.h"

namespace trellis::single_span {

BeamType BeamTypeFor(SupportKind left, SupportKind right, BeamType previous) {
  using S = SupportKind;
  using B = BeamType;
  if (left == S::kPinned && right == S::kPinned) return B::kPinnedPinned;
  if (left == S::kFixed && right == S::kPinned) return B::kFixedPinned;
  if (left == S::kPinned && right == S::kFixed) return B::kPinnedFixed;
  if (left == S::kPinned && right == S::kFree) return B::kPinnedFree;
  if (left == S::kFree && right == S::kPinned) return B::kFreePinned;
  if (left == S::kFixed && right == S::kFree) return B::kFixedFree;
  if (left == S::kFree && right == S::kFixed) return B::kFreeFixed;
  if (left == S::kFixed && right == S::kFixed) return B::kFixedFixed;
  return previous;
}

bool IsStable(BeamType type) {
  switch (type) {
    case BeamType::kPinnedPinned:
    case BeamType::kFixedPinned:
    case BeamType::kPinnedFixed:
    case BeamType::kFixedFree:
    case BeamType::kFreeFixed:
    case BeamType::kFixedFixed:
      return true;
    case BeamType::kPinnedFree:
    case BeamType::kFreePinned:
      return false;
  }
  return false;  // a code outside 1..8
}

double SlendernessK(BeamType type) {
  switch (type) {
    case BeamType::kPinnedPinned:
      return 1.0;
    case BeamType::kFixedPinned:
    case BeamType::kPinnedFixed:
      return 0.8;
    case BeamType::kFixedFree:
    case BeamType::kFreeFixed:
      return 2.1;
    case BeamType::kFixedFixed:
      return 0.65;
    case BeamType::kPinnedFree:
    case BeamType::kFreePinned:
      return 0.0;
  }
  return 0.0;
}

std::string SlendernessKText(BeamType type) { return FormatNumber(SlendernessK(type), "0.00"); }

double CodeCheckFactor(BeamType type) { return type == BeamType::kFixedFixed ? 0.85 : 1.0; }

double CodeCheckFactor(SupportKind left, SupportKind right) {
  return left == SupportKind::kFixed && right == SupportKind::kFixed ? 0.85 : 1.0;
}

double UnbracedLengthFor(double field, double span_length) {
  return field > 0 ? field : (field == 0 ? 0.01 : span_length);
}

}  // namespace trellis::single_span
