#pragma once
// Load cases and combinations of a single-span run: each case is analysed once, on its own loads,
// and every combination is formed from the cases by superposition (the analysis is linear).
// Support displacements are self-straining and count with factor 1.0 in every combination; the
// axial loads (one per case at most) combine with the factors too.
//
// Units and signs are those of AnalysisResult.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/extremes.h"
#include "common/load_cases.h"
#include "single_span/analysis.h"
#include "single_span/types.h"

namespace trellis::single_span {

struct CaseResult {
  LoadCase load_case = LoadCase::kD;
  AnalysisResult result;  // the case's own loads, without support displacements
};

struct CombinationResult {
  Combination combination;
  double r1 = 0, r2 = 0;
  DiagramExtremes extremes;  // exact, under the factored loads
  std::optional<double> axial_force;
};

// Largest and smallest at every station over all combinations, with the combination that gives
// the moment's (its name).
struct SpanEnvelope {
  std::vector<double> x, shear_max, shear_min, moment_max, moment_min, deflection_max,
      deflection_min;
  std::vector<std::string> moment_max_by, moment_min_by;
  double r1_max = 0, r1_min = 0, r2_max = 0, r2_min = 0;
  std::string r1_max_by, r1_min_by, r2_max_by, r2_min_by;
  // The envelope's own extremes, each with the combination that reaches it.
  DiagramExtremes extremes;
  std::string shear_max_by, shear_min_by, moment_extreme_max_by, moment_extreme_min_by,
      deflection_max_by, deflection_min_by;
};

// A deflection limit L/n checked against the largest deflection of its loads.
struct DeflectionCheck {
  double limit_n = 0;     // n of L/n
  double allowed = 0;     // in or cm, on twice the length for a cantilever
  double deflection = 0;  // the largest |deflection|, in or cm
  double x = 0;           // where it occurs, ft or m
  std::string governing;  // the loads that give it, e.g. "D + L + S"
  double ratio = 0;       // deflection / allowed
  bool passes() const { return ratio <= 1.0; }
};

// Shear, moment and deflection at the stations of a run (x as the run's), and the reactions.
struct StationCurves {
  std::vector<double> shear, moment, deflection;
  double r1 = 0, r2 = 0;
};

struct CombinedRun {
  CombinationSet set = CombinationSet::kNone;
  std::vector<CaseResult> cases;  // the cases that hold loads, in case order
  std::vector<CombinationResult> combinations;
  SpanEnvelope envelope;
  std::vector<std::string> notes;  // e.g. a combination of the job's list that was left out
  DeflectionCheck live, total;
  // The support displacements on their own (empty when the job has none): factor 1.0 in every
  // combination.
  StationCurves displacements;
  // False when the cases and combinations could not be formed (not enough memory at the run's
  // number of stations): the run then stands for the loads as entered only.
  bool formed = true;
};

// True when `run` is of a combination set (not "none"), was formed, and its envelope holds a
// value of each curve at each of `stations` stations: what the printed diagrams and the station
// values then show beside the loads as entered.
bool HasSetEnvelope(const CombinedRun* run, std::size_t stations);

// The stations of the loads `factors` make of the run's cases: each case's stations times its
// factor, plus the support displacements. With every factor 1 they are the loads as entered.
StationCurves CurvesOf(const CombinedRun& run, const CaseFactors& factors);

// Runs every case and combination of an input RunAnalysis accepted. `as_entered` is the run of
// all loads with factor 1 (the set "none" is that run alone).
CombinedRun RunCombinations(const AnalysisInput& input, const AnalysisResult& as_entered,
                            const CombinationChoice& choice, const DeflectionLimits& limits);

// The loads of `input` with every load of a case multiplied by the case's factor (a load whose
// factor is 0 left out); support displacements unchanged.
std::vector<AppliedLoad> FactoredLoads(const std::vector<AppliedLoad>& loads,
                                       const CaseFactors& factors);

}  // namespace trellis::single_span
