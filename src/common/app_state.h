#pragma once
// Program-wide values shared by the tools. Owned by the main window, passed by reference.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace trellis {

enum class UnitSystem : std::int16_t { kUs = 0, kSi = 1 };

// A member's section and material as one tool hands it to another (the section calculator or the
// shape browser to a beam tool). Every geometric field is set, 0 where the shape has none, so
// nothing of an earlier section can remain in the receiver. Lengths in inches (US) or cm (SI),
// areas in^2 / cm^2, moduli in^3 / cm^3, inertias and J in^4 / cm^4; Fy in ksi (US) or kPa (SI).
// Single precision, as the tools store these values.
struct MemberSection {
  float area = 0;              // A
  float shear_area = 0;        // Av
  float depth = 0;             // d
  float web_thickness = 0;     // tw
  float flange_width = 0;      // bf
  float flange_thickness = 0;  // tf
  float rt = 0;                // rT: compression flange plus a third of the compression web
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
  float xbar = 0;                      // channel: centroid from the back of the web
  float e0 = 0;                        // channel: shear centre from the back of the web
  float torsion_j = 0;                 // torsion constant J (tubes)
  std::string name;                    // the designation, or "CUSTOM" from the section calculator
  float fy = 36;                       // yield stress: ksi (US), kPa (SI)
  std::string member_type = "W";       // "W", "C", "A", "T", "P", "ST", "B" (or "PLT")
  std::int16_t compactness_class = 1;  // 1 compact, 2 non-compact, 3 slender
  // Not given by the section tools: the receiving tool keeps what its user has.
  std::optional<float> e;   // Young's modulus: psi (US), kPa (SI)
  std::optional<float> k;   // effective-length factor
  std::optional<float> cm;  // moment coefficient

  friend bool operator==(const MemberSection&, const MemberSection&) = default;
};

// Where a section tool delivers what it hands over: given by the tool that asked for a section,
// called once on the section tool's OK. Made and called as the function it is.
struct SectionReceiver : std::function<void(const MemberSection&)> {
  using std::function<void(const MemberSection&)>::function;

  // Set by an asking tool whose job is checked to AISC 360-16: the shape browser then proposes
  // the family's common grade as the yield of a shape it has in the AISC 360-16 table (the user
  // may choose another before OK). Unset, the hand-over is the 9th-edition one.
  bool aisc360 = false;
};

using ReportHeading = std::array<std::string, 4>;

struct AppState {
  UnitSystem unit_system = UnitSystem::kUs;
  std::int16_t span_count = 2;
  ReportHeading report_heading;
};

}  // namespace trellis
