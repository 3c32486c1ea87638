#pragma once
// The single-span JSON job file (".ssj"): one object, versioned, in the job's own units as the
// window shows them (US: ft, lb, lb/ft, ft-lb, psi, in^4, settlements in in; SI: m, N, N/m, N-m,
// kPa, cm^4, settlements in cm). It holds what the line layout cannot: a case per load, the
// combinations, the deflection limits, the steel check. The README lists the keys.
//
// A file is read completely into a new job; a missing required key, an unknown key, a wrong type
// or a case or kind the program does not know is refused with the key named, and nothing of the
// job on screen changes.

#include <optional>
#include <string>
#include <string_view>

#include "common/app_state.h"
#include "single_span/input_file.h"
#include "single_span/types.h"

namespace trellis::single_span {

inline constexpr char kJsonJobExtension[] = ".ssj";
inline constexpr int kJsonJobVersion = 1;

// True when the job holds something the line layout cannot: a case other than D, a combination
// set, deflection limits other than L/360 and L/240, an AISC 360-16 check.
bool NeedsJsonJob(const SingleSpanJob& job);

// The job as JSON text (two-space indentation, a line end at the end).
std::string SingleSpanJobJson(const SingleSpanJob& job);

// What only the JSON form holds (each load's case, the combinations, the deflection limits, the
// steel check), as one text: with the line layout's text it tells whether a job changed.
std::string JsonOnlyItems(const SingleSpanJob& job);

// True when the text looks like a JSON job (its first character that is not white space is "{").
bool LooksLikeJsonJob(std::string_view content);

// Reads a JSON job. With `running_units` set, a job of the other unit system is refused with the
// message that tells the user to change units.
JobLoadResult ReadSingleSpanJsonJob(std::string_view content,
                                    std::optional<UnitSystem> running_units);

// Reads a job file of either layout, told apart by its content.
JobLoadResult ReadAnySingleSpanJob(std::string_view content,
                                   std::optional<UnitSystem> running_units);

// "name.ssb" -> "name.ssj"; a name with another or no extension gets ".ssj" added.
std::string JsonJobName(const std::string& path);

}  // namespace trellis::single_span
