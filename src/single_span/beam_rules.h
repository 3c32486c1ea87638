#pragma once
// The rules of the span's end conditions that the model, the engine and the code check all use:
// the beam type of two ends, its slenderness K and code-check factor, and the unbraced length.
// Kept apart from the model and the engine so that neither includes the other.

#include <string>

#include "single_span/types.h"

namespace trellis::single_span {

// The beam type of the two end conditions; free-free matches none and gives `previous`.
BeamType BeamTypeFor(SupportKind left, SupportKind right, BeamType previous);

// Beam types the engine can run: every type with at least one support that holds the span.
bool IsStable(BeamType type);

// Slenderness K of a beam type: 1.00, 0.80, 0.80, 0, 0, 2.10, 2.10, 0.65.
double SlendernessK(BeamType type);
// The K field text ("0.00").
std::string SlendernessKText(BeamType type);
// The code-check factor: 0.85 for fixed-fixed, otherwise 1.0.
double CodeCheckFactor(BeamType type);
// The factor as the end options set it: 0.85 when both ends are fixed, otherwise 1.0 (free-free
// keeps the previous beam type but not its factor).
double CodeCheckFactor(SupportKind left, SupportKind right);

// The unbraced length the code check uses, from the field's value and the span length (ft or
// m): the field when it is positive, 0.01 for 0 (no length at all would make every member
// braced by accident), the whole span when negative.
double UnbracedLengthFor(double field, double span_length);

}  // namespace trellis::single_span
