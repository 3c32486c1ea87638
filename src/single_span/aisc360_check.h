#pragma once
// The AISC 360-16 check of a single span (a job whose steel check is "AISC 360-16 ASD" or "AISC
// 360-16 LRFD"): the member of the job's designation, taken from the AISC Shapes Database table,
// checked segment by segment between the braces of the unbraced length, for every load
// combination of the job that its method takes; the combination and segment of the largest
// ratio govern.
//
// The check works in US units (kips, inches, ksi); what it reports for the window and the report
// is in the job's own units: kip-ft, kips, ft for a US job, kN-m, kN, m for an SI job.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "aisc360/beam_check.h"
#include "aisc360/member_check.h"
#include "aisc360/section.h"
#include "common/outcome.h"
#include "common/steel_check.h"
#include "single_span/analysis.h"
#include "single_span/load_combinations.h"
#include "single_span/types.h"

namespace trellis::single_span {

// One unbraced segment of one combination, as the window lists it.
struct Aisc360Segment {
  double x0 = 0, x1 = 0;  // where the segment starts and ends, ft or m from the left support
  double lb = 0;          // its unbraced length, ft or m
  double cb = 1.0;        // by F1-1 from the segment's own moments; 1.0 at a free end
  // The governing flexural limit state ("yielding", "lateral-torsional buckling", ...).
  std::string limit_state;
  // Required (absolute) and available strengths, kip-ft or kN-m and kips or kN. The axial force is
  // signed as the loads are: tension positive; its available strength is 0 without one.
  double moment_required = 0, moment_available = 0;
  double shear_required = 0, shear_available = 0;
  double axial_required = 0, axial_available = 0;
  double ratio = 0;                    // the segment's largest demand/capacity ratio
  std::string governing;               // which check gives it: "flexure", "shear", ...
  std::vector<std::string> equations;  // the equation numbers of that check ("F2-2", "H1-1b")
};

// Every segment of one combination (or of the loads as entered).
struct Aisc360Combination {
  std::string name;
  std::vector<Aisc360Segment> segments;
  std::size_t governing_segment = 0;
  double ratio = 0;  // the governing segment's
  // The span's check in US units: each segment's MemberCheck (beam.segments[k].check), the
  // calculation and the summary.
  aisc360::BeamCheck beam;
};

struct Aisc360SpanCheck {
  SteelCheck check = SteelCheck::kAisc360Asd;
  std::string designation;  // as the table names it, e.g. "W18X50"
  double fy = 0;            // ksi, as the check took it
  bool weak_axis = false;   // bending about the minor axis (G6 shear)
  UnitSystem units = UnitSystem::kUs;
  std::vector<Aisc360Combination> combinations;  // in the order checked
  std::size_t governing = 0;                     // index into `combinations`
  double ratio = 0;                              // the governing combination's
  // What the reader must know besides the figures: the loads taken as already factored (LRFD
  // without combinations), tension rupture left to the connection, ...
  std::vector<std::string> notes;

  const Aisc360Combination& governing_combination() const { return combinations[governing]; }
  const Aisc360Segment& governing_segment() const {
    const Aisc360Combination& c = governing_combination();
    return c.segments[c.governing_segment];
  }
};

// What the check reads besides the run.
struct Aisc360SpanInput {
  SteelCheck check = SteelCheck::kAisc360Asd;
  std::string section_name;  // the job's designation
  double fy = 0;             // the yield box: ksi (US) or kPa (SI)
  double length = 0;         // ft or m, as the run read it
  double unbraced = 0;       // the unbraced length as the run reads it (ft or m)
  BeamType beam_type = BeamType::kPinnedPinned;
  bool weak_axis = false;
  UnitSystem units = UnitSystem::kUs;
  CombinationSet set = CombinationSet::kNone;
};

struct Aisc360SpanRun {
  Outcome outcome;  // Failed: refused, with the reason; `check` is then empty
  Aisc360SpanCheck check;
};

inline constexpr char kTakenAsFactored[] =
    "No load combinations are chosen: the loads as entered were taken as already factored for "
    "LRFD.";

// The refusal of a check whose method the combination set does not suit (LRFD with the ASD set,
// ASD with the strength set); Ok when they go together.
Outcome CheckMethodSuitsSet(SteelCheck check, CombinationSet set);

// Checks the span for every combination of `combined` (the run of `run_input`): each combination's
// factored loads solved exactly, its diagrams checked segment by segment. `table` is the AISC
// Shapes Database table.
Aisc360SpanRun RunAisc360SpanCheck(const aisc360::SectionTable& table,
                                   const Aisc360SpanInput& input, const AnalysisInput& run_input,
                                   const CombinedRun& combined);

// The check as the results list and the report's summary show it: per combination and segment
// the unbraced length, Cb, the governing limit state, available against required strength, the
// ratio and the equations, in the job's units (of a combination of more than twelve segments
// only its governing one); then the governing combination and segment, and that segment's
// strengths (aisc360::SummaryLines).
std::vector<std::string> Aisc360SummaryLines(const Aisc360SpanCheck& check);

// The report's calculation: the governing combination named, then its governing segment's check
// written out (aisc360::BeamCalculationLines: Cb by F1-1, then each equation with its values; US
// units).
std::vector<std::string> Aisc360CalculationLines(const Aisc360SpanCheck& check);

}  // namespace trellis::single_span
