#pragma once
// The single-span analysis: equivalent point loads superposed from closed-form beam formulas.

#include <optional>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "single_span/types.h"

namespace trellis::single_span {

struct AnalysisInput {
  double length = 0;   // L, ft or m
  double e = 0;        // psi or kPa
  double inertia = 0;  // in^4 or cm^4
  UnitSystem unit_system = UnitSystem::kUs;
  int beam_type = 1;   // 1..8
  std::vector<AppliedLoad> loads;
  int station_count = 500;  // n
  int split_count = 100;    // m
};

struct AnalysisResult {
  bool ok = false;                    // false: the run stopped; messages say why
  std::vector<std::string> messages;  // texts the window shows, in order
  // Stations k = 0..n: x in span units, shear, moment in load units, deflection in in or cm,
  // rotation in radians.
  std::vector<double> x, shear, moment, deflection, rotation;
  double r1 = 0, r2 = 0;
  double max_shear = 0, max_moment = 0, max_deflection = 0;  // signed
  int max_shear_station = 0, max_moment_station = 0, max_deflection_station = 0;
  std::optional<double> axial_force;  // the kind-8 load's force, if the list holds one
};

AnalysisResult RunAnalysis(const AnalysisInput& input);

}  // namespace trellis::single_span
