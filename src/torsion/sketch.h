#pragma once
// The sketch of each section with its dimension letters, drawn in a 100 x 100 user scale; the
// window's picture box and its section buttons both show it.

#include "common/canvas.h"
#include "torsion/torsion.h"

namespace trellis::torsion {

inline constexpr double kSketchScale = 100;

// Clears the canvas and draws the section; kNone leaves it empty.
void DrawSketch(Canvas& canvas, SectionKind kind, bool with_letters = true);

}  // namespace trellis::torsion
