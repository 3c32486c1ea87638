#pragma once
// The refusal of a command-line argument: its parts written one after the other, as an Outcome
// whose message the command prints on stderr (before exiting with the usage status).

#include <sstream>
#include <string>

#include "common/outcome.h"

namespace trellis::cli {

template <class... Parts>
Outcome Refusal(const Parts&... parts) {
  std::ostringstream text;
  (text << ... << parts);
  return Outcome::Failed(text.str());
}

}  // namespace trellis::cli
