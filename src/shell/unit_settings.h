#pragma once
// The program-wide unit setting and its two-line file "siunits.ini" in the working directory:
// line 1 is ignored on reading ("dummy line" is written), line 2 holds 0 (US) or 1 (SI).

#include <string>

#include "common/app_state.h"
#include "common/outcome.h"
#include "common/text_file.h"

namespace trellis::shell {

inline constexpr char kUnitSettingsFile[] = "siunits.ini";

inline constexpr char kMissingSettingsMessage[] =
    "You are missing the file siunits.ini. When the main screen comes up, click on the units "
    "option menu item then click either US or SI units. The file will be created.";

struct UnitSettingRead {
  // US unless the file was read cleanly and its second line is 1; any other value keeps US.
  UnitSystem units = UnitSystem::kUs;
  // Ok after a clean read. Otherwise Failed with what to tell the user, the program then starting
  // in US units: the missing-file message, or an error text followed by a blank and its error
  // number (for example "Input past end of file 62").
  Outcome outcome;
};

UnitSettingRead ReadUnitSetting(const std::string& path = kUnitSettingsFile);

// Creates or replaces the file with "dummy line" and "0" or "1". A failed write leaves any
// previous file untouched.
Outcome WriteUnitSetting(UnitSystem units, const std::string& path = kUnitSettingsFile);

// "US Units" or "SI Units", as the main window shows the active system.
const char* UnitSystemLabel(UnitSystem units);

}  // namespace trellis::shell
