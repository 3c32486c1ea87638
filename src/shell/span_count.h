#pragma once
// The number of spans typed in the main window before the multi-span tool is opened.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/outcome.h"

namespace trellis::shell {

inline constexpr char kTooFewSpansMessage[] = "ENTER A VALUE GREATER THAN 1, FOR NO. OF SPANS";
inline constexpr char kTooManySpansMessage[] = "Number of spans must be less than 50";
inline constexpr int kMaxSpans = 50;

struct SpanCountCheck {
  Outcome outcome;         // Failed with the message the main window shows
  std::int16_t count = 0;  // 2..50 when Ok; 0 otherwise
};

// Reads the field leniently (empty or non-numeric text is 0), rounds to the nearest whole number
// and accepts 2 to 50.
SpanCountCheck CheckSpanCount(std::string_view field_text);

}  // namespace trellis::shell
