#pragma once
// The single-span analysis: every load becomes equivalent point loads, each point load is
// evaluated with the closed-form formulas of the beam type at every station, and the results are
// superposed into shear, moment and deflection diagrams.
//
// Units: lengths (L, A, B, x) in ft or m; forces in lb or N; moments in ft-lb or N-m; E in psi or
// kPa; I in in^4 or cm^4; support displacements and deflections in in or cm; rotations in radians.

#include <optional>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/extremes.h"
#include "common/outcome.h"
#include "single_span/types.h"

namespace trellis::single_span {

inline constexpr int kDefaultStationCount = 500;  // n
inline constexpr int kDefaultSplitCount = 100;    // m

// Largest accuracy settings a run accepts. A run keeps about a hundred bytes per station, so the
// station limit keeps a run near one gigabyte; the split limit keeps a run of a few loads within
// seconds (splits cost time only, never memory).
inline constexpr long long kMaxStationCount = 10'000'000;
inline constexpr long long kMaxSplitCount = 10'000'000;

// Ok when a station count or a split count can be run, else Failed with the refusal text. The
// Accuracy menu checks its answer with these before storing it.
Outcome CheckStationCount(long long n);
Outcome CheckSplitCount(long long m);

struct AnalysisInput {
  double length = 0;   // L, ft or m
  double e = 0;        // psi or kPa
  double inertia = 0;  // in^4 or cm^4
  UnitSystem unit_system = UnitSystem::kUs;
  BeamType beam_type = BeamType::kPinnedPinned;
  std::vector<AppliedLoad> loads;
  int station_count = kDefaultStationCount;  // n
  int split_count = kDefaultSplitCount;      // m
  friend bool operator==(const AnalysisInput&, const AnalysisInput&) = default;
};

struct AnalysisResult {
  Outcome outcome;                    // Failed: the run stopped, with the last of the messages
  std::vector<std::string> messages;  // texts the window shows, in order (also after a success)
  // Stations k = 0..n: x in span units, shear, moment in load units, deflection in in or cm,
  // rotation in radians.
  std::vector<double> x, shear, moment, deflection, rotation;
  double r1 = 0, r2 = 0;
  double max_shear = 0, max_moment = 0, max_deflection = 0;  // signed
  int max_shear_station = 0, max_moment_station = 0, max_deflection_station = 0;
  // The true extremes of the beam under its real loads, with their positions (ft or m): see
  // single_span/extremes.h. The maxima above keep the stations' rule.
  DiagramExtremes extremes;
  std::optional<double> axial_force;  // the kind-8 load's force, if the list holds one
};

// Runs the analysis. The cost grows with (equivalent point loads + stations).
AnalysisResult RunAnalysis(const AnalysisInput& input);

// The signed value at the station of largest magnitude (the first station wins a tie): the rule
// of the run's max_shear, max_moment and max_deflection.
double StationMaximum(const std::vector<double>& values);

// The first steps of a run, shared by the window and the batch tool: the span constants read from
// the job's texts, the unbraced length, and the checks that stop a run before it starts.
struct PreparedAnalysis {
  Outcome outcome;                    // Failed: do not run, with the last of the messages
  std::vector<std::string> messages;  // texts the window shows, in order
  AnalysisInput input;
  double unbraced_length = 0;  // field value if > 0, 0.01 if 0, L if negative
};

PreparedAnalysis PrepareAnalysis(const SingleSpanJob& job);

}  // namespace trellis::single_span
