#pragma once
// Data of a single-span job: what the window shows, what the job file stores and what the
// analysis reads.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/load_cases.h"
#include "common/member_type.h"
#include "common/steel_check.h"

namespace trellis::single_span {

// The beam type of the two end conditions, the code the job file stores (1..8).
enum class BeamType : std::int16_t {
  kPinnedPinned = 1,
  kFixedPinned = 2,  // left end fixed, right end pinned
  kPinnedFixed = 3,
  kPinnedFree = 4,
  kFreePinned = 5,
  kFixedFree = 6,
  kFreeFixed = 7,
  kFixedFixed = 8,
};

enum class SupportKind : std::int16_t { kFixed = 1, kPinned = 2, kFree = 3 };

enum class LoadKind : std::int16_t {
  kPoint = 1,
  kLevelUniform = 2,
  kSlopedLeftZero = 3,   // "Slpd. Unif. L=0": zero at the left end of the load
  kSlopedRightZero = 4,  // "Slpd. Unif. R=0": zero at the right end of the load
  kPointMoment = 5,
  kLeftSupportDisp = 6,
  kRightSupportDisp = 7,
  kAxial = 8,
};

// One entry of the applied-loads list. Lengths in ft or m, forces in lb or N, W per unit length,
// M in ft-lb or N-m, D in in or cm. Fields a kind does not use hold 0.
struct AppliedLoad {
  LoadKind kind = LoadKind::kPoint;
  double a = 0, b = 0, p = 0, w = 0, m = 0, d = 0, axial = 0;
  // The load case; a support displacement keeps D here but counts with factor 1.0 in every
  // combination.
  LoadCase load_case = LoadCase::kD;
  friend bool operator==(const AppliedLoad&, const AppliedLoad&) = default;
};

// Deflection limits as L/n: the live-load cases alone and the total load. A cantilever is checked
// on twice its length.
struct DeflectionLimits {
  double live = 360, total = 240;
  friend bool operator==(const DeflectionLimits&, const DeflectionLimits&) = default;
};

// The fifteen code-check property fields in job-file order.
enum CodeCheckField : int {
  kBf = 0,  // flange width
  kD,       // member depth
  kTf,      // flange thickness
  kTw,      // web thickness
  kT,       // pipe wall thickness
  kArea,    // gross area A
  kSx,
  kSy,
  kOd,  // outside diameter
  kRy,  // weak-axis radius of gyration
  kRx,  // strong-axis radius of gyration
  kRt,
  kFy,
  kK,   // slenderness K
  kAv,  // shear area
  kCodeCheckFieldCount
};

// Everything the window holds for a job. Text items are the field contents exactly as typed.
struct SingleSpanJob {
  ReportHeading heading;
  std::string length_text = "10";
  std::string e_text;  // set from the unit system when the window opens
  std::string inertia_text = "10";
  std::string unbraced_text = "10";
  std::array<std::string, kCodeCheckFieldCount> code_check_texts;
  BeamType beam_type = BeamType::kPinnedPinned;
  MemberType member_type;           // one of the seven codes of the "Valid Member Types" options
  std::int16_t compact_choice = 1;  // 1 Yes, 2 No, 3 neither
  SupportKind left = SupportKind::kPinned;
  SupportKind right = SupportKind::kPinned;
  double code_check_factor = 1.0;  // 1.0, or 0.85 for fixed-fixed
  UnitSystem unit_system = UnitSystem::kUs;
  int station_count = 500;   // n
  int split_count = 100;     // m
  std::int16_t axis = 0;     // 0 strong, 1 weak
  std::string section_name;  // the caption beside "Member"
  std::vector<AppliedLoad> loads;
  double strong_inertia = 10;  // kept from the shape database
  double weak_inertia = 10;
  CombinationChoice combinations;
  DeflectionLimits deflection_limits;
  // The steel check "Run Code Check" makes: the 9th-edition allowable-stress check unless the job
  // chooses AISC 360-16 (a JSON job only).
  SteelCheck steel_check = SteelCheck::kAsd9th;
};

}  // namespace trellis::single_span
