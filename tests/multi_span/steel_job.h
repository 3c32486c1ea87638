#pragma once
// A two-span job of W12x26 members (US units) for the stress-check tests.

#include <cstdint>

#include "multi_span/model.h"

namespace trellis::multi_span {

// Both spans `length` ft under 1000 lb/ft, W12x26 section data, the given compactness class.
inline Model SteelJob(float length = 10, std::int16_t compactness = 1) {
  Model m = NewModel(UnitSystem::kUs, 2);
  for (int i = 1; i <= 2; ++i) {
    Span& s = m.span(i);
    s.length = length;
    s.unbraced_length = length;
    s.uniform_load = 1000;
    s.inertia = 204;
    s.section_modulus = 33.4f;
    s.depth = 12.2f;
    s.web_thickness = 0.23f;
    s.flange_thickness = 0.38f;
    s.flange_width = 6.49f;
    s.shear_area = s.depth * s.web_thickness;
    s.yield = 36;
    s.rt = 1.5f;
    s.compactness = compactness;
    s.shape_name = "W12X26";
  }
  return m;
}

}  // namespace trellis::multi_span
