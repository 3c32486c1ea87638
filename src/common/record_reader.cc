#include "common/record_reader.h"

#include <cmath>
#include <fstream>

#include "common/numbers.h"

namespace trellis {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Where(int line, int field) {
  return "line " + std::to_string(line) + ", field " + std::to_string(field);
}

// Splits one line (no line end) into values.
RecordFileResult SplitLine(std::string_view line, int line_number,
                           std::vector<RecordValue>& values) {
  if (Trim(line).empty()) return {};
  std::size_t pos = 0;
  int field = 1;
  while (true) {
    RecordValue v;
    v.line = line_number;
    v.field = field;
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos < line.size() && line[pos] == '"') {
      std::size_t close = line.find('"', pos + 1);
      if (close == std::string_view::npos)
        return {RecordFileResult::Status::kMalformed,
                Where(line_number, field) + ": the quoted text has no closing quote"};
      v.text = std::string(line.substr(pos + 1, close - pos - 1));
      v.quoted = true;
      pos = close + 1;
      while (pos < line.size() && IsBlank(line[pos])) ++pos;
      if (pos < line.size() && line[pos] != ',')
        return {RecordFileResult::Status::kMalformed,
                Where(line_number, field) + ": text follows the closing quote"};
    } else {
      std::size_t comma = line.find(',', pos);
      std::size_t end = comma == std::string_view::npos ? line.size() : comma;
      v.text = std::string(Trim(line.substr(pos, end - pos)));
      pos = end;
    }
    values.push_back(std::move(v));
    if (pos >= line.size()) break;
    ++pos;  // the comma
    ++field;
  }
  return {};
}

}  // namespace

RecordFileResult SplitRecordValues(std::string_view content, std::vector<RecordValue>& values) {
  std::vector<RecordValue> out;
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  int line_number = 0;
  while (!content.empty()) {
    ++line_number;
    std::size_t nl = content.find('\n');
    std::string_view line = content.substr(0, nl);
    content.remove_prefix(nl == std::string_view::npos ? content.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    RecordFileResult r = SplitLine(line, line_number, out);
    if (!r.ok()) return r;
  }
  values = std::move(out);
  return {};
}

RecordFileResult ReadRecordFile(const std::string& path, std::vector<RecordValue>& values,
                                std::size_t max_bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return {RecordFileResult::Status::kCannotOpen, "The file " + path + " cannot be opened."};
  std::string content;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    content.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (content.size() > max_bytes)
      return {RecordFileResult::Status::kMalformed,
              "The file " + path + " is larger than " + std::to_string(max_bytes) +
                  " bytes and is not one of the program's files."};
  }
  if (in.bad())
    return {RecordFileResult::Status::kCannotOpen, "The file " + path + " cannot be read."};
  RecordFileResult r = SplitRecordValues(content, values);
  if (!r.ok()) r.error = path + ", " + r.error + ".";
  return r;
}

const RecordValue* RecordCursor::Take(const std::string& what) {
  if (!ok()) return nullptr;
  if (AtEnd()) {
    int line = values_.empty() ? 0 : values_.back().line;
    error_ = "the file ends after line " + std::to_string(line) + ", before " + what;
    return nullptr;
  }
  return &values_[next_++];
}

bool RecordCursor::Fail(const RecordValue& v, const std::string& what, const std::string& problem) {
  error_ = Where(v.line, v.field) + ": " + what + " \"" + v.text + "\" " + problem;
  return false;
}

bool RecordCursor::Text(const std::string& what, std::string& out, bool may_be_empty) {
  const RecordValue* v = Take(what);
  if (!v) return false;
  if (!may_be_empty && v->text.empty()) return Fail(*v, what, "is empty");
  out = v->text;
  return true;
}

bool RecordCursor::Number(const std::string& what, double& out) {
  const RecordValue* v = Take(what);
  if (!v) return false;
  std::optional<double> x = v->quoted ? std::nullopt : ParseStrict(v->text);
  if (!x) return Fail(*v, what, "is not a number");
  out = *x;
  return true;
}

bool RecordCursor::Integer(const std::string& what, long long min, long long max, long long& out) {
  const RecordValue* v = Take(what);
  if (!v) return false;
  std::optional<double> x = v->quoted ? std::nullopt : ParseStrict(v->text);
  if (!x || *x != std::floor(*x)) return Fail(*v, what, "is not a whole number");
  if (*x < static_cast<double>(min) || *x > static_cast<double>(max))
    return Fail(*v, what, "is not from " + std::to_string(min) + " to " + std::to_string(max));
  out = static_cast<long long>(*x);
  return true;
}

bool RecordCursor::Skip(const std::string& what, int count) {
  for (int i = 0; i < count; ++i)
    if (!Take(what)) return false;
  return true;
}

}  // namespace trellis
