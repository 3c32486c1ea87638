#pragma once
// Where the help file is looked for: the working directory first (as the settings file), then the
// data folder shipped beside the program, then the data folder of the source tree.

#include <optional>
#include <string>
#include <vector>

namespace trellis::shell {

inline constexpr char kHelpFileName[] = "BEAMS.HLP";

// Paths to try, in order. Empty directory arguments are skipped.
std::vector<std::string> HelpFileCandidates(const std::string& working_dir,
                                            const std::string& program_dir,
                                            const std::string& data_dir);

// The first candidate that is a readable regular file.
std::optional<std::string> FindHelpFile(const std::vector<std::string>& candidates);

// What the user is told when none is found.
std::string MissingHelpMessage(const std::vector<std::string>& candidates);

}  // namespace trellis::shell
