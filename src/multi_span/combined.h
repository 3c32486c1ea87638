#pragma once
// What a run of the continuous beam gives besides the loads as entered: each case, each
// combination of the job's set, the envelope over every combination and pattern, the deflection
// limits of every span, and the diagrams a chooser can show (the envelope, one case or one
// combination) at the run's stations.

#include <memory>
#include <string>
#include <vector>

#include "multi_span/envelope.h"
#include "multi_span/model.h"
#include "multi_span/output.h"

namespace trellis::multi_span {

// One deflection limit L/n of one span against the largest deflection in it of its combinations
// (the live load's or the total load's), over every pattern.
struct DeflectionLimitCheck {
  double limit_n = 0;     // n of L/n
  double length = 0;      // the length the limit is taken on: the span's, twice it for a cantilever
  double allowed = 0;     // in or cm
  double deflection = 0;  // the largest |deflection| in the span, in or cm (0 without such loads)
  double x = 0;           // where it is, ft or m from the far left end
  std::string governing;  // the combination and pattern that give it; empty without such loads
  double ratio = 0;       // deflection / allowed
  bool passes() const { return ratio <= 1.0; }
};

struct SpanDeflectionLimits {
  DeflectionLimitCheck live, total;
};

// One combination's largest moment and shear in each span over its patterns (the envelope of that
// combination alone), each with the pattern that gives it.
struct SpanDemand {
  double moment = 0;  // largest |moment|, ft-lb or N-m
  double shear = 0;   // largest |shear|, lb or N
  std::string moment_by, shear_by;  // "1.2D + 1.6L, L on spans 1, 3"
  // The patterns of the largest sagging and hogging moment and of the largest |shear|.
  GoverningPattern sagging, hogging, shear_pattern;
};

// One extreme of the envelope in a span: its value, where it is and what gives it.
struct GovernedExtreme {
  double value = 0;
  double x = 0;     // ft or m from the far left end
  std::string by;   // "1.2D + 1.6L, L on spans 1, 3"; empty when nothing reaches it
};

// The envelope's extremes in one span over every combination and pattern: moment and shear
// exactly at the span's ends and at the stations inside, deflection at the stations.
struct SpanEnvelopeExtremes {
  GovernedExtreme moment_max, moment_min, shear_max, shear_min, deflection_max, deflection_min;
};

struct CombinedRun {
  JobEnvelopeInput input;  // the cases (case order), the combinations formed and the run's notes
  std::shared_ptr<const PatternEnvelope> envelope;
  std::vector<SpanDeflectionLimits> deflection_limits;  // 1..N (slot 0 unused)
  // demand[c][i]: combination c (index into the envelope's combinations) in span i (1..N).
  std::vector<std::vector<SpanDemand>> demand;
  std::vector<SpanEnvelopeExtremes> span_envelope;  // 1..N (slot 0 unused)
  // Each combination with every span loaded, solved exactly: its extremes with their positions.
  std::vector<JobExtremes> combination_extremes;
  const std::vector<std::string>& notes() const { return input.notes; }
};

// Forms every case, combination (the set "none": the loads as entered, one combination) and
// pattern of a job the analysis accepts (CheckRun Ok).
CombinedRun RunCombined(const Model& model);

// The 9th-edition allowable-stress check takes allowable-stress combinations only.
inline constexpr char kStrengthSetRefusal[] =
    "The AISC ASD 9th ed. check works with allowable stresses: it takes the ASCE 7-16 "
    "allowable stress design combinations or a list of your own, not the strength design "
    "(LRFD) set. Choose another set, or the check AISC 360-16 LRFD.";

// The check of a run with a combination set (the ASCE allowable-stress set or the job's own
// list): each combination checked with each span's largest moment and shear over its patterns
// (CombinedRun::demand), and per span the combination that gives the largest ratio (shear and
// bending each), named under its allowable stress ("Governed by ..."). SI: the stresses of the
// combination with the largest moment and shear per span, of any set. The US check refuses the
// strength set (kStrengthSetRefusal); a rule's refusal stops the check as without a set.
StressOutput CheckCombinations(const Model& model, const CombinedRun& run, StressRules& rules);

// What the diagrams can show besides the loads as entered.
struct DiagramChoice {
  enum class Kind { kEnvelope, kCase, kCombination };
  Kind kind = Kind::kEnvelope;
  int index = 0;      // the case (in the run's case order) or the combination
  std::string label;  // "Envelope", "Case L", "1.2D + 1.6L"
  friend bool operator==(const DiagramChoice&, const DiagramChoice&) = default;
};

// The envelope first, then each case with loads, then each combination formed.
std::vector<DiagramChoice> DiagramChoices(const CombinedRun& run);

// The diagrams of one choice at the run's stations (k = 0..steps, as the output window's): the
// envelope's largest and smallest values with the governing combination's name per station, or
// one case or combination with every span loaded (max and min then equal, `by` its label).
// Shear just right of x, moment sagging positive, deflection positive downward in in or cm. A
// choice the run does not have (an index out of its range) gives empty diagrams.
struct StationDiagrams {
  std::string title;
  bool envelope = false;
  std::vector<double> x;
  std::vector<double> shear_max, shear_min, moment_max, moment_min, deflection_max, deflection_min;
  std::vector<std::string> shear_max_by, shear_min_by, moment_max_by, moment_min_by,
      deflection_max_by, deflection_min_by;
};
StationDiagrams DiagramsOf(const CombinedRun& run, const DiagramChoice& choice);

// The combination and pattern that give the envelope's largest (smallest) `effect` at station k:
// "1.2D + 1.6L, L on spans 1, 3".
std::string GoverningAt(const CombinedRun& run, Effect effect, bool largest, int k);

// The beam of the run carrying the cases times `factors` (one per case, in the run's order). With
// `loaded_spans` (one list per case), a patterned case loads only the spans its list names;
// without it, every span.
Beam FactoredBeam(const EnvelopeJob& job, const std::vector<double>& factors,
                  const std::vector<std::vector<int>>* loaded_spans = nullptr);

// The envelope's factors (one per case of `run`, in its order) of a combination over all cases.
std::vector<double> FactorsOf(const CombinedRun& run, const Combination& combination);

}  // namespace trellis::multi_span
