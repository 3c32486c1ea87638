#pragma once
// The single-span job file: first line "SSBFILE7", one item per line in a fixed order, text items
// as typed and numbers as plain number text. Lines end with "\n" and the last line has none;
// files with CR LF endings read the same.
//
// A file is read and checked completely into a new job; only a fully valid file is returned, and
// a refusal names the line and what was wrong with it. After a load the fields of lines 6 to 24
// (L, E, I, Lb and the fifteen code-check fields) hold their value as "0.00" text, or as plain
// number text where "0.00" would lose digits, so that saving the loaded job and loading that file
// again gives the same job and the same bytes.

#include <string>
#include <string_view>

#include "common/app_state.h"
#include "common/text_file.h"
#include "single_span/types.h"

namespace trellis::single_span {

inline constexpr char kSingleSpanMagic[] = "SSBFILE7";
inline constexpr char kNotSingleSpanFileMessage[] =
    "THIS IS NOT A SINGLE SPAN BEAM INPUT FILE FOR VERSION 3.7!";
inline constexpr char kChangeUnitsToMetricMessage[] =
    "PLEASE CLOSE THIS SCREEN, GO BACK TO THE MAIN SCREEN AND CHANGE YOU UNITS TO METRIC!";
inline constexpr char kChangeUnitsToUsMessage[] =
    "PLEASE CLOSE THIS SCREEN, GO BACK TO THE MAIN SCREEN AND CHANGE YOU UNITS TO U.S.";

struct JobLoadResult {
  bool ok = false;
  std::string message;  // what is wrong and on which line, when !ok
  int line = 0;         // the offending line (1-based), 0 when no single line is to blame
  SingleSpanJob job;    // the loaded job when ok
};

// The file text of `job` (no line end after the last line). Refuses a text item that holds a line
// break, since it could not be read back as one line.
FileResult WriteSingleSpanJob(const SingleSpanJob& job, std::string& content);

// Reads a whole file text; `running_units` is the unit system the window runs in.
JobLoadResult ReadSingleSpanJob(std::string_view content, UnitSystem running_units);

// Saves through a temporary file beside `path` that is renamed over it.
FileResult SaveSingleSpanJob(const std::string& path, const SingleSpanJob& job);

// Loads `path`; a file that cannot be read is refused with the reason.
JobLoadResult LoadSingleSpanJob(const std::string& path, UnitSystem running_units);

}  // namespace trellis::single_span
