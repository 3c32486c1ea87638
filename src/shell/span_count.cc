#include "shell/span_count.h"

#include <cmath>

#include "common/numbers.h"

namespace trellis::shell {

SpanCountCheck CheckSpanCount(std::string_view field_text) {
  SpanCountCheck check;
  double n = std::round(ParseLenient(field_text));
  // Written so that a non-finite reading can never slip through as a count.
  if (!(n > 1)) {
    check.outcome = Outcome::Failed(kTooFewSpansMessage);
  } else if (!(n <= kMaxSpans)) {
    check.outcome = Outcome::Failed(kTooManySpansMessage);
  } else {
    check.count = static_cast<std::int16_t>(n);
  }
  return check;
}

}  // namespace trellis::shell
