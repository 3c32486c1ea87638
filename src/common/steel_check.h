#pragma once
// The steel check a beam job asks for: the AISC 9th-edition allowable-stress check (the default,
// and the only one the text job layouts can hold) or AISC 360-16 by allowable strength (ASD) or
// load and resistance factors (LRFD). Both beam tools and their JSON jobs share these names.

#include <optional>
#include <string_view>

namespace trellis {

enum class SteelCheck { kAsd9th, kAisc360Asd, kAisc360Lrfd };

// "AISC ASD 9th ed.", "AISC 360-16 ASD", "AISC 360-16 LRFD": the windows' choice, the JSON
// jobs' "check" key and the reports.
inline std::string_view SteelCheckName(SteelCheck c) {
  switch (c) {
    case SteelCheck::kAsd9th: return "AISC ASD 9th ed.";
    case SteelCheck::kAisc360Asd: return "AISC 360-16 ASD";
    case SteelCheck::kAisc360Lrfd: return "AISC 360-16 LRFD";
  }
  return "AISC ASD 9th ed.";
}

// The check of an exact name; nothing for any other text.
inline std::optional<SteelCheck> ParseSteelCheck(std::string_view name) {
  for (SteelCheck c : {SteelCheck::kAsd9th, SteelCheck::kAisc360Asd, SteelCheck::kAisc360Lrfd})
    if (SteelCheckName(c) == name) return c;
  return std::nullopt;
}

inline bool IsAisc360(SteelCheck c) { return c != SteelCheck::kAsd9th; }

}  // namespace trellis
