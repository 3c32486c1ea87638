#pragma once
// The code check of a single-span member ("Run Code Check", US units) and the stresses of the
// "SI Units Stress Output" panel ("Max Stress (SI units)").
//
// The check reads the member data as the window holds it (ft, psi, lb, ft-lb, section data in
// in, in^2, in^3, Fy in ksi), converts to kips, inches and ksi, runs the allowable-stress rules at
// indices 1 and 2 and words the results as the numbered lines of the results list.

#include <cstdint>
#include <string>
#include <vector>

#include "code_check/code_check.h"
#include "common/outcome.h"
#include "single_span/types.h"

namespace trellis::single_span {

// Shown instead of a check when there are no analysis results to check: without a completed run
// every stress would read 0 and pass.
inline constexpr char kNoAnalysisMessage[] =
    "PLEASE RUN THE BEAM ANALYSIS FIRST, THE CODE CHECK USES ITS RESULTS !";
inline constexpr char kNeedLeiMessage[] = "YOU NEED A CONSTANT VALUE FOR L,E OR I !";

struct SingleSpanCheckInput {
  // Set once a RUN has succeeded for the job on screen.
  bool analysis_done = false;
  // Span constants as the fields read: ft, psi, in^4 (I is only checked for a value).
  double length = 0, e = 0, inertia = 0;
  // The unbraced-length field, ft: used when > 0; 0 reads as 0.01 ft, a negative value as L.
  double unbraced = 0;
  // Section and material, in, in^2, in^3, ksi. rT is computed from bf, tf, d and tw.
  double bf = 0, d = 0, tf = 0, tw = 0, area = 0, sx = 0, sy = 0, r_weak = 0, r_strong = 0;
  double fy = 0, k = 0, av = 0;
  MemberType member_type;                                 // W, C, A, T, P, ST or B
  std::int16_t compactness_class = code_check::kCompact;  // 1 compact, 2 non-compact, 3 slender
  std::int16_t bending_axis = code_check::kStrongAxis;    // 0 strong, 1 weak
  double cm = 1.0;
  // From the analysis: signed maxima in ft-lb and lb, and the last non-zero axial force of the
  // load list in lb (positive = tension, 0 when there is none).
  double max_moment = 0, max_shear = 0, axial_force = 0;
};

// The numbers behind the lines, in kips, inches and ksi (index 1, and index 2 for the strong-axis
// buckling values).
struct SingleSpanStresses {
  double fa = 0, fa1 = 0, fa2 = 0, fb = 0, fb_allowable = 0, fv = 0, fv_allowable = 0;
  double combined1 = 0, combined2 = 0;
};

// One combination's largest ratio of actual to allowable and the check that gives it.
struct CombinationRatio {
  std::string combination;
  double ratio = 0;
  std::string check;  // "Axial", "Bending", "Shear" or "Combined"
};

struct SingleSpanCheckResult {
  // Failed when the check stopped (no analysis, no L/E/I, a missing input), with the last of the
  // `messages`; `lines` is then empty and the results list keeps what it showed.
  Outcome outcome;
  std::vector<std::string> messages;  // every text shown, in order (faults included)
  std::vector<std::string> lines;     // the results list, 23 lines (22 for a slender member)
  // What the report adds after the results list: each check's ratio actual/allowable with its
  // governing rule, so that a failure reads with how much.
  std::vector<std::string> ratio_lines;
  SingleSpanStresses stresses;
  double rt = 0;             // computed rT, in; replaces the member's rT
  bool rt_computed = false;  // the check got as far as computing rT (it may have stopped later)
  double cm = 1;             // Cm after the check (0 became 1.0)
  bool axial_fails = false, bending_fails = false, shear_fails = false, combined_fails = false;
  // Checked per combination: the governing one's name (empty for the loads as entered) and every
  // combination's largest ratio, in the order checked.
  std::string combination;
  std::vector<CombinationRatio> by_combination;
};

// Runs the check on `check` (reset first; its tables hold indices 1 and 2 afterwards). Each text
// is shown through `prompter` when it arises and is also kept in the result.
SingleSpanCheckResult RunSingleSpanCodeCheck(code_check::CodeCheck& check,
                                             const SingleSpanCheckInput& input, Prompter& prompter);

// The forces of one load combination as the check reads them: signed maxima at the stations
// (ft-lb, lb) and the combination's axial force (lb, positive = tension).
struct CombinationForces {
  std::string name;
  double max_moment = 0, max_shear = 0, axial_force = 0;
};

inline constexpr char kStrengthSetRefusal[] =
    "The AISC ASD 9th ed. check is an allowable-stress check: it takes the ASCE 7-16 allowable "
    "stress design combinations (or a list of your own), not the strength design set. Choose the "
    "allowable stress set, or the AISC 360-16 LRFD check.";
inline constexpr char kNoCombinationToCheck[] =
    "There is no load combination to check: every combination of the job's list names a case "
    "without loads.";

// The largest ratio of actual to allowable of a completed check, and the check that gives it
// (the first of "Axial", "Bending", "Shear", "Combined" on a tie).
CombinationRatio LargestRatio(const SingleSpanCheckResult& checked);

// The check of every combination: each is checked with `input`'s member and its own forces, and
// the one of the largest ratio (the first on a tie) governs; its check is the result, shown
// through `prompter` as RunSingleSpanCodeCheck shows one, its lines followed by the governing
// combination's name and its ratio lines by every combination's largest ratio. A check that
// stops for one combination stops the whole, with that combination's texts. Refuses an empty
// list (kNoCombinationToCheck).
SingleSpanCheckResult RunCombinationsCodeCheck(code_check::CodeCheck& check,
                                               const SingleSpanCheckInput& input,
                                               const std::vector<CombinationForces>& combinations,
                                               Prompter& prompter);

// The input read from the job's fields (lenient number reading, as the window reads them) and the
// analysis maxima.
SingleSpanCheckInput CheckInputFromJob(const SingleSpanJob& job, double max_moment,
                                       double max_shear, bool analysis_done);

// The "SI Units Stress Output" panel, kPa.
struct SiStressValues {
  double bending = 0, shear = 0, axial = 0;
  friend bool operator==(const SiStressValues&, const SiStressValues&) = default;
};

struct SiStressInput {
  bool analysis_done = false;
  double max_moment = 0;    // N-m
  double max_shear = 0;     // N
  double axial_force = 0;   // N, the last non-zero axial force of the load list
  double sx = 0, sy = 0;    // cm^3
  double av = 0, area = 0;  // cm^2
  std::int16_t bending_axis = code_check::kStrongAxis;
};

struct SiStressRun {
  Outcome outcome;                    // Failed: no analysis yet, with that message; nothing changed
  std::vector<std::string> messages;  // texts to show, in order (also a fault after a success)
  SiStressValues values;              // what the panel shows
};

// A stress whose divisor is not positive keeps its value from `previous`.
SiStressRun RunSiStresses(const SiStressValues& previous, const SiStressInput& input);

SiStressInput SiStressInputFromJob(const SingleSpanJob& job, double max_moment, double max_shear,
                                   bool analysis_done);

// The last non-zero axial force of the load list, 0 when there is none.
double LastAxialForce(const std::vector<AppliedLoad>& loads);

}  // namespace trellis::single_span
