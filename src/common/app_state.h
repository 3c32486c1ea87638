#pragma once
// Program-wide values shared by the tools. Owned by the main window, passed by reference.

#include <array>
#include <cstdint>
#include <string>

namespace trellis {

enum class UnitSystem : std::int16_t { kUs = 0, kSi = 1 };

// Section and material of the current member; US units (in, in^2, in^3, in^4, psi for E, ksi for Fy)
// unless a tool says otherwise. Single precision as the tools store it.
struct MemberSection {
  float area = 0;            // A
  float shear_area = 0;      // Av
  float depth = 0;           // d
  float web_thickness = 0;   // tw
  float flange_width = 0;    // bf
  float flange_thickness = 0;  // tf
  float rt = 0;              // rT: compression flange plus a third of the compression web
  float ix = 0;
  float sx = 0;
  float rx = 0;
  float iy = 0;
  float sy = 0;
  float ry = 0;
  float zx = 0;
  float zy = 0;
  float pipe_outside_diameter = 0;
  float pipe_inside_diameter = 0;
  float pipe_wall_thickness = 0;
  float xbar = 0;            // channel: centroid from the back of the web
  float e0 = 0;              // channel: shear centre from the back of the web
  float torsion_j = 0;       // torsion constant J (tubes)
  std::string name;          // "CUSTOM" after a calculator hand-over
  float e = 0;               // Young's modulus
  float fy = 36;             // yield stress, ksi
  std::string member_type = "W";  // "W", "C", "A", "T", "P", "ST", "B" (or "PLT")
  std::int16_t compactness_class = 1;  // 1 compact, 2 non-compact, 3 slender
  float k = 1;               // effective-length factor
  float cm = 0.85f;          // moment coefficient
};

using ReportHeading = std::array<std::string, 4>;

struct AppState {
  UnitSystem unit_system = UnitSystem::kUs;
  std::int16_t span_count = 2;
  MemberSection member_section;
  std::int16_t section_handed_over = 0;  // 1 after the shape browser closed with "OK", 0 after "Cancel"
  ReportHeading report_heading;
};

}  // namespace trellis
