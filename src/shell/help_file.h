#pragma once
// Where the help file and the shape tables are looked for: the working directory first (as the
// settings file), then the data folder shipped beside the program, then the data folder of the
// source tree.

#include <optional>
#include <string>
#include <vector>

namespace trellis::shell {

inline constexpr char kHelpFileName[] = "BEAMS.HLP";

// Paths of the data file `file_name` to try, in order. Empty directory arguments are skipped.
std::vector<std::string> DataFileCandidates(const std::string& file_name,
                                            const std::string& working_dir,
                                            const std::string& program_dir,
                                            const std::string& data_dir);

// The same for the help file.
std::vector<std::string> HelpFileCandidates(const std::string& working_dir,
                                            const std::string& program_dir,
                                            const std::string& data_dir);

// The first candidate that is a readable regular file.
std::optional<std::string> FindDataFile(const std::vector<std::string>& candidates);
std::optional<std::string> FindHelpFile(const std::vector<std::string>& candidates);

// The folder the shape tables are read from, as the shape browser appends file names to it: the
// folder of the first candidate holding I.CSV, ending in a separator; empty (the current folder)
// when none does.
std::string ShapeDataFolder(const std::string& working_dir, const std::string& program_dir,
                            const std::string& data_dir);

// What the user is told when no help file is found.
std::string MissingHelpMessage(const std::vector<std::string>& candidates);

}  // namespace trellis::shell
