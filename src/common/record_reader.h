#pragma once
// The one reader of the program's comma-separated text files: values separated by commas or line
// ends, text optionally in double quotes. Each value keeps its line and field number so that a
// refusal can say where the file is wrong. The whole file is read before anything is used.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trellis {

struct RecordValue {
  std::string text;  // without the quotes; blanks around an unquoted value removed
  bool quoted = false;
  int line = 0;   // 1-based
  int field = 0;  // 1-based position on its line
};

// Files larger than this are refused before they are parsed: the program's data files are far
// smaller, and a bound keeps a wrong file (a disk image picked by mistake) from exhausting memory.
inline constexpr std::size_t kMaxRecordFileBytes = 8 * 1024 * 1024;

struct RecordFileResult {
  enum class Status { kOk, kCannotOpen, kMalformed };
  Status status = Status::kOk;
  std::string error;  // in words, naming the line, when not kOk
  bool ok() const { return status == Status::kOk; }
};

// Splits `content` into values. A UTF-8 byte-order mark at the start is skipped; LF and CR LF line
// ends are accepted; blank lines hold no values. A comma before a line end leaves an empty value.
// Refuses an unclosed quote or text after a closing quote on the line.
RecordFileResult SplitRecordValues(std::string_view content, std::vector<RecordValue>& values);

// Reads and splits the file at `path`. kCannotOpen when it does not exist or cannot be read;
// kMalformed when it is larger than `max_bytes` or does not split.
RecordFileResult ReadRecordFile(const std::string& path, std::vector<RecordValue>& values,
                                std::size_t max_bytes = kMaxRecordFileBytes);

// Walks the values of one file in order. The first failure sticks: later calls return false and
// `error()` keeps the first message, which names the line and field (or the end of the file).
class RecordCursor {
 public:
  explicit RecordCursor(const std::vector<RecordValue>& values) : values_(values) {}

  bool Text(const std::string& what, std::string& out, bool may_be_empty = true);
  // A finite decimal number.
  bool Number(const std::string& what, double& out);
  // A whole number from `min` to `max`.
  bool Integer(const std::string& what, long long min, long long max, long long& out);
  // Skips `count` values of any content.
  bool Skip(const std::string& what, int count);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool AtEnd() const { return next_ >= values_.size(); }

 private:
  const RecordValue* Take(const std::string& what);
  bool Fail(const RecordValue& v, const std::string& what, const std::string& problem);

  const std::vector<RecordValue>& values_;
  std::size_t next_ = 0;
  std::string error_;
};

}  // namespace trellis
