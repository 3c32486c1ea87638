#pragma once
// Whole-file reading and safe writing of the program's plain-text files.

#include <string>
#include <vector>

namespace trellis {

struct FileResult {
  bool ok = true;
  std::string error;  // what went wrong, in words, when !ok
};

// Reads `path` into lines (at most kMaxTextFileBytes), accepting LF and CR LF endings alike. A last line without a line end
// counts as a line; an empty file has no lines.
FileResult ReadLines(const std::string& path, std::vector<std::string>& lines);

// Writes `content` to a temporary file beside `path`, then renames it over `path`, so that a
// failed write leaves the previous file as it was.
FileResult WriteFileAtomic(const std::string& path, const std::string& content);

}  // namespace trellis
