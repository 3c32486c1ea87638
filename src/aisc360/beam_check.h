#pragma once
// One span of a beam checked to AISC 360-16 from its diagrams: the span divided into unbraced
// segments by braces every Lb from its left end, each segment's Cb by F1-1 from the diagram's
// quarter-point moments, each segment checked by CheckMember for the largest forces it carries,
// and the governing segment (the largest ratio). The beam tools call this once per span and per
// combination; it knows nothing of their models.
//
// Units inside: kips, inches, kip-in, ksi. SummaryLines converts what a window shows to SI for an
// SI job; the calculation stays in kips and inches and says so.

#include <functional>
#include <string>
#include <vector>

#include "aisc360/design_strength.h"
#include "aisc360/flexure.h"
#include "aisc360/member_check.h"
#include "aisc360/section.h"
#include "common/app_state.h"  // UnitSystem
#include "common/outcome.h"

namespace trellis::aisc360 {

// The section of a beam tool's section name, looked up in the AISC 360-16 property table.
// Accepted spellings: the Manual's designation as the shape browser writes it ("W18X50",
// "HSS6X6X1/2", "HSS6.625X0.280", "Pipe6STD", "L4X4X1/2", "C12X20.7"), in any case, with "x",
// "X" or the multiplication sign "×" between the figures, blanks anywhere ignored ("w 18 x 50").
// A name not in the table (a section from the section calculator, "CUSTOM", or one typed by hand)
// is refused naming it: the check needs a shape from the AISC database.
struct SectionLookup {
  Outcome outcome;
  const Section* section = nullptr;  // into the table; set when outcome is Ok
};
SectionLookup LookUpSection(const SectionTable& table, const std::string& name);

// A span's diagrams as functions of x, the distance from the span's left end in inches: the
// bending moment (kip-in, any sign convention: only magnitudes are used) and the shear (kips).
// `breakpoints` are the places (in) where the diagram has a jump or a kink (point loads, the ends
// of partial loads, supports inside the span); the check looks at both sides of each, so a
// shear's jump is seen whichever side the callable returns there.
struct SpanDiagram {
  std::function<double(double)> moment;
  std::function<double(double)> shear;
  std::vector<double> breakpoints;
};

// A diagram given at stations x (ascending, in; a repeated station holds the values on its left
// and right sides) with moments m (kip-in) and shears v (kips), read linearly between stations;
// every station is a breakpoint. The three vectors must have the same length, at least 2.
SpanDiagram DiagramFromStations(std::vector<double> x, std::vector<double> m,
                                std::vector<double> v);

struct BeamCheckInput {
  DesignMethod method = DesignMethod::kAsd;
  double fy = 0;             // ksi
  Axis axis = Axis::kMajor;  // the axis the beam bends about (the weak axis: F6 and G6)
  double length = 0;         // span length, in
  // Unbraced length, in: 0 = continuously braced (no lateral-torsional buckling), negative = the
  // span unbraced between its ends; braces every `lb` from the left end, the last segment shorter.
  double lb = 0;
  bool left_free = false;   // the span's left end is free (a cantilever's tip)
  bool right_free = false;  // the span's right end is free
  SpanDiagram diagram;
  double p = 0;  // axial force, kips: positive tension, negative compression
};

// One unbraced segment and its check. Moments are magnitudes.
struct BeamSegment {
  double x_start = 0, x_end = 0;  // in, from the span's left end
  double lb = 0;                  // the segment's unbraced length for flexure, in (0: braced)
  double cb = 1.0;
  bool free_end = false;          // the segment ends at a free end: Cb = 1.0, F1-1 not used
  double m_max = 0;               // largest |M| in the segment, kip-in
  double x_m_max = 0;             // where it is, in
  double ma = 0, mb = 0, mc = 0;  // |M| at the quarter, middle and three-quarter points
  double v_max = 0;               // largest |V| in the segment, kips
  MemberCheck check;              // of this segment; its input holds lb, cb, lcx, lcy, mx/my, v
};

struct BeamCheck {
  Outcome outcome;  // Failed: refused, with the plain reason; the rest then not meaningful
  std::string designation;
  BeamCheckInput input;  // as given (the diagram's callables kept)
  // Effective lengths for compression, in: about the major axis the span length (the supports
  // are the only restraint in the plane of bending); about the minor axis the segment's length
  // when braced every Lb, the span length when continuously braced or unbraced (continuous
  // bracing of one flange is not taken as bracing against flexural buckling of the member).
  double lcx = 0, lcy = 0;
  std::vector<BeamSegment> segments;  // from the left end
  int governing = -1;                 // index of the segment with the largest ratio
  double ratio = 0;                   // its ratio

  const BeamSegment& Governing() const { return segments.at(static_cast<std::size_t>(governing)); }
};

// Checks one span of `section` for `in`. Refused: a yield stress, span length or diagram that is
// missing or not usable, and every refusal of CheckMember (a family or limit state this check does
// not cover, a section without the database's properties), passed on with its reason.
BeamCheck CheckBeamSpan(const Section& section, const BeamCheckInput& in);

// The check written out for the report: a heading naming the governing segment and where it
// lies, the Cb derivation by F1-1 with its values ("Cb = 12.5 Mmax / (2.5 Mmax + 3 MA + 4 MB +
// 3 MC) = 12.5 x ... = ..."), then CalculationLines of its check. Always in kips and inches; for
// an SI job a line says so. A refused check gives one line with its reason.
std::vector<std::string> BeamCalculationLines(const BeamCheck& c, UnitSystem units);

// The short results a window shows: the governing segment's limit state, available against
// required strength, ratio and equation numbers of flexure and shear (and axial force, the
// interaction when there is one), Lb and Cb; in US units (kip-ft, kips, ft) or SI (kN-m, kN, m).
// A refused check gives one line with its reason.
std::vector<std::string> SummaryLines(const BeamCheck& c, UnitSystem units);

}  // namespace trellis::aisc360
