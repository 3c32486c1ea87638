#pragma once
// Whole-file reading and safe writing of the program's plain-text files.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace trellis {

struct FileResult {
  bool ok = true;
  std::string error;  // what went wrong, in words, when !ok
};

// Reads `path` into lines (at most kMaxTextFileBytes), accepting LF and CR LF endings alike. A
// last line without a line end counts as a line; an empty file has no lines.
FileResult ReadLines(const std::string& path, std::vector<std::string>& lines);

// Replaces the file `path` names by `content` so that a failed write leaves the previous file as
// it was: the content goes to a temporary file beside the target, which is then renamed over it.
// - A symbolic link stays: the file it leads to is the one replaced.
// - A file the user may not write is refused, not replaced.
// - A replaced file keeps its permissions (and, for root, its owner); a new one gets the usual
//   0666 less the umask.
// - A target that is not a regular file (a device such as /dev/null, a FIFO, a terminal,
//   /dev/stdout) is written into directly; there is nothing to replace.
FileResult WriteFileAtomic(const std::string& path, const std::string& content);

// Several files written as one: every target is checked and every temporary file written before
// the first rename, so a failure up to then changes none of the files.
FileResult WriteFilesAtomic(const std::vector<std::pair<std::string, std::string>>& files);

// A seam for tests, to make a step of the writing fail as a full disk or a refused permission
// would, where the test cannot make that happen (as root, mode bits do not refuse a write).
enum class WriteStep { kCheckAccess, kCreate, kWrite, kSync, kClose, kReplace };
// Returns the errno `step` on `path` (the file as the user named it) shall fail with, 0 to run it.
using WriteFault = std::function<int(WriteStep step, const std::string& path)>;

class ScopedWriteFault {
 public:
  explicit ScopedWriteFault(WriteFault fault);
  ~ScopedWriteFault();
  ScopedWriteFault(const ScopedWriteFault&) = delete;
  ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

 private:
  WriteFault previous_;
};

}  // namespace trellis
