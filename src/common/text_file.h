#pragma once
// Whole-file reading and safe writing of the program's plain-text files.

#include <string>
#include <vector>

#include "common/outcome.h"

namespace trellis {

// Reads `path` into lines (at most kMaxTextFileBytes), accepting LF and CR LF endings alike. A last line without a line end
// counts as a line; an empty file has no lines.
Outcome ReadLines(const std::string& path, std::vector<std::string>& lines);

// Writes `content` to a temporary file beside `path`, then renames it over `path`, so that a
// failed write leaves the previous file as it was.
Outcome WriteFileAtomic(const std::string& path, const std::string& content);

}  // namespace trellis
