#pragma once
// Reading numbers the lenient way the input fields do, and writing them the way the screens,
// reports and job files show them.

#include <optional>
#include <string>
#include <string_view>

namespace trellis {

// The number formed by the leading numeric part of `text` (after leading blanks); 0 when there is
// none. "12abc" -> 12, "abc" -> 0, "" -> 0, " -.5e1x" -> -5.
double ParseLenient(std::string_view text);

// True when the lenient reader uses every character of `text` but the blanks around it (or
// there is nothing but blanks): " 1500", " .0625", "-2", "1.5E3" read whole; "5k" (read as 5),
// "eight" (read as 0) and "1,5" do not.
bool ReadsWhole(std::string_view text);

// Strict reading for files: the whole text (blanks around it allowed) must be one finite number.
std::optional<double> ParseStrict(std::string_view text);

// Plain number text: a leading blank before a non-negative number, no leading zero before the
// decimal point (0.85 -> " .85", -0.5 -> "-.5"), up to 15 significant digits for doubles (7 when
// `single_precision`), exponent form ("1E+20", " 1.5E-07") for very large or small magnitudes.
std::string PlainNumber(double value, bool single_precision = false);
// Plain number text that reads back as exactly `value`: 15 significant digits where they are
// enough, else 16 or 17.
std::string ExactPlainNumber(double value);

// Format pattern text as the screens use it: "0.00", "0.0000", "0.00000", "0.000", "0.000000",
// "0.00E+00", "0.000E+00", "#.##", "##0.##", "0.##", "0". Rounds half away from zero.
std::string FormatNumber(double value, std::string_view pattern);

// "0.00", the pattern of nearly every figure the screens and reports show.
inline std::string Fixed2(double value) { return FormatNumber(value, "0.00"); }

// A number text as an input box shows it: with a zero before a leading decimal point (" .505" as
// " 0.505", "-.5" as "-0.5"); a text that is not entirely a number stays as it is. What a job
// file keeps is the text itself.
std::string WithLeadingZero(std::string_view text);

}  // namespace trellis
