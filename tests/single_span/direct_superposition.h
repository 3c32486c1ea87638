#pragma once
// Reference for the single-span engine: the beam formulas evaluated part by part at every station,
// written in x as a textbook states them. Slow (parts x stations) by design.

#include "single_span/analysis.h"

namespace trellis::single_span::testing {

// Expects an input the engine accepts (stable beam type, positive constants, n >= 1, m >= 1).
AnalysisResult RunDirectSuperposition(const AnalysisInput& input);

}  // namespace trellis::single_span::testing
