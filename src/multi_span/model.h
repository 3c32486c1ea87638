#pragma once
// The continuous-beam job: spans, their point loads, the far-end supports and the job settings,
// plus the input rules the multi-span windows apply to it. Tables are indexed from 1 like the
// rest of the tool (slot 0 exists and stays at its default), sized for 99 spans and 50 point
// loads per span. Engineering fields are single precision because the job file stores them so.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/app_state.h"
#include "common/load_cases.h"
#include "common/outcome.h"
#include "common/steel_check.h"

namespace trellis::multi_span {

inline constexpr int kSpanSlots = 99;     // span tables hold spans 1..99
inline constexpr int kMaxSpanCount = 50;  // the tool analyses 2..50 spans
inline constexpr int kMinSpanCount = 2;
inline constexpr int kMaxPointLoads = 50;  // per span, slots 1..50
inline constexpr std::int16_t kDefaultIntegrationSteps = 8000;

// Far-end support codes as the job file stores them.
enum class EndSupport : std::int16_t { kNone = 0, kFixed = 1, kPinned = 2 };

// Young's modulus defaults: psi (US) and kPa (SI).
inline constexpr float kCarbonSteelEUs = 29000000.0f;
inline constexpr float kCarbonSteelESi = 199949200.0f;

struct Span {
  float length = 10;           // SpanLength, ft or m
  float uniform_load = 0;      // SpanUniformLoad, lb/ft or N/m
  float e = kCarbonSteelEUs;   // SpanE, psi or kPa
  float inertia = 1;           // SpanI, in^4 or cm^4: the value the analysis uses
  float section_modulus = 0;   // SpanSectionModulus, in^3 or cm^3
  float shear_area = 0;        // SpanShearArea, in^2 or cm^2
  float ry = 0;                // SpanRy
  float rt = 0;                // SpanRt
  float depth = 0;             // SpanDepth
  float flange_width = 0;      // SpanFlangeWidth
  float flange_thickness = 0;  // SpanFlangeThickness
  float web_thickness = 0;     // SpanWebThickness
  float yield = 0;             // SpanYield, ksi (US) or kPa (SI)
  float unbraced_length = 10;  // SpanUnbracedLength, set to the length by Update Span
  float ix = 0;                // SpanIx: strong-axis inertia of the handed-over section
  float iy = 0;                // SpanIy: weak-axis inertia of the handed-over section
  float extra_a = 0;           // two section fields carried by Load Same, otherwise unused
  float extra_b = 0;
  std::int16_t axis = 0;              // SpanAxis: 0 strong, 1 weak
  std::int16_t compactness = 1;       // SpanCompactness: 1 compact, 2 non-compact
  std::string member_type = "W";      // SpanMemberType
  std::string shape_name = "Custom";  // SpanShapeName

  // Point loads, slots 1..50; slot 0 is always 0. Lb/N at ft/m from the span's left end.
  std::int16_t point_load_count = 0;               // PointLoadCount
  std::array<float, kMaxPointLoads + 1> load_p{};  // PointLoadP(i, j)
  std::array<float, kMaxPointLoads + 1> load_x{};  // PointLoadX(i, j)
  std::array<LoadCase, kMaxPointLoads + 1> load_case{};  // the case of each point load (D)

  // The case of uniform_load, and the span's further uniform loads with theirs (the JSON job
  // format holds them; the text layout holds uniform_load alone, as D).
  LoadCase uniform_case = LoadCase::kD;
  struct CaseUniform {
    float w = 0;  // lb/ft or N/m
    LoadCase load_case = LoadCase::kD;
    friend bool operator==(const CaseUniform&, const CaseUniform&) = default;
  };
  std::vector<CaseUniform> more_uniform;

  friend bool operator==(const Span&, const Span&) = default;
};

// The deflection limits L/n of every span: n for the live load and for the total load.
struct DeflectionLimits {
  double live = 360, total = 240;
  friend bool operator==(const DeflectionLimits&, const DeflectionLimits&) = default;
};

struct Model {
  UnitSystem unit_system = UnitSystem::kUs;                   // the units the job is entered in
  std::int16_t span_count = 2;                                // SpanCount
  EndSupport left_end_support = EndSupport::kPinned;          // LeftEndSupport
  EndSupport right_end_support = EndSupport::kPinned;         // RightEndSupport
  ReportHeading heading;                                      // ReportHeading
  std::int16_t integration_steps = kDefaultIntegrationSteps;  // IntegrationSteps
  float handed_over_sx = 0;  // section moduli of the last section a section tool handed over
  float handed_over_sy = 0;
  std::array<Span, kSpanSlots + 1> spans;  // spans[1..span_count] are the beam
  CombinationChoice combinations;                   // none: the loads as entered
  std::array<bool, kLoadCaseCount> patterned{};    // cases placed span by span
  DeflectionLimits deflection_limits;               // L/360 live, L/240 total by default
  SteelCheck check = SteelCheck::kAsd9th;           // "Perform Code Check"'s rules

  Span& span(int i) { return spans.at(static_cast<std::size_t>(i)); }
  const Span& span(int i) const { return spans.at(static_cast<std::size_t>(i)); }

  friend bool operator==(const Model&, const Model&) = default;
};

// What a run reads of the job: the units, the span count, the far-end supports, the integration
// steps, the combinations, patterns and deflection limits, and of spans 1..SpanCount the length,
// uniform loads, E, I and point loads with their cases. Everything else
// is left at its default, so that two jobs the analysis cannot tell apart compare equal.
Model RunPart(const Model& model);
// What the code check reads besides the run: the section fields, unbraced lengths, axes, classes,
// member types and shape names of spans 1..SpanCount, and the job's check choice (everything else
// at its default).
Model CheckPart(const Model& model);

// True when the job holds what the text layout cannot: a case other than D, a combination set,
// a patterned case, a second uniform load on a span, deflection limits other than L/360 and L/240
// or a check other than the 9th-edition one. Such a job is saved only as JSON.
bool NeedsJsonLayout(const Model& model);

// The cases that carry a load on spans 1..SpanCount.
CasesPresent LoadedCases(const Model& model);

// A fresh model as the input window opens it: every span slot L = 10, w = 0, I = 1 and E the
// carbon-steel value of `units`; 8000 integration steps.
Model NewModel(UnitSystem units, std::int16_t span_count);

// ---- input rules; each is Ok, or Failed with the message shown to the user ----

// The span boxes as typed (read with the lenient reader) and the window's selections. The number
// boxes are listed with their span fields in span_fields.h.
struct SpanForm {
  std::string inertia, length, uniform_load, e, yield, section_modulus, ry, rt, shear_area, depth,
      flange_width, flange_thickness, web_thickness;
  std::string shape_name = "Custom";
  std::string member_type = "W";
  bool compact_selected = true;       // "Compact"
  bool non_compact_selected = false;  // "Non-Compact"
  bool strong_axis_selected = true;   // "Strong Axis"
};

// Stores the boxes into span i. On "I,E OR L IS MISSING" the values read stay stored but the
// axis is left alone (the window then keeps "Update Load" disabled).
Outcome UpdateSpan(Model& model, int i, const SpanForm& form);

// The boxes as a span shows them (plain number text).
SpanForm FormFromSpan(const Model& model, int i);

// Copies every span field of span i-1 into span i (point loads stay). Refused for span 1.
Outcome LoadSame(Model& model, int i);

// Stores point load n of span i after the seven placement tests, then compacts the list.
Outcome UpdateLoad(Model& model, int i, int n, double x, double p);

// Removes every zero-magnitude load, moves later loads down and recounts. Returns the count.
int CompactLoads(Span& span);

// Load navigation: both compact first. Return the new load number.
int PreviousLoad(Span& span, int n);
int NextLoad(Span& span, int n);

// Span navigation within 1..span_count.
int PreviousSpan(const Model& model, int i);
int NextSpan(const Model& model, int i);

// "NO LOAD ON ANY BEAM, NOTHING TO DO!" unless some span carries a load; also checks what the
// analysis needs (span count range, positive I, E, L, a valid step count).
Outcome CheckRun(const Model& model);

// The "Curve Integrations" entry: rounded to the nearest integer, 1..32767.
Outcome SetIntegrationSteps(Model& model, double value);

// Young's modulus presets of the menu.
enum class Material { kCarbonSteel, kStainlessSteel, kTungsten, kAluminum };
double YoungsModulus(Material material, UnitSystem units);
// The E box text a preset fills in ("0.00E+00"); the span takes it at Update Span.
std::string YoungsModulusText(Material material, UnitSystem units);

// Section hand-over from a section tool into the span boxes (the user stores them with Update
// Span). Also writes SpanIx/SpanIy of span i and the last handed-over Sx/Sy into the model.
void HandOverSection(Model& model, int i, const MemberSection& section, SpanForm& form);

// Strong/Weak axis option: the I and S boxes follow the axis; SpanAxis(i) is set.
void SelectAxis(Model& model, int i, bool weak, SpanForm& form);

}  // namespace trellis::multi_span
