#include "common/record_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace trellis {
namespace {

std::string SizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

RecordReader::RecordReader(std::string content) : content_(std::move(content)) {}

RecordReader RecordReader::OfLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 1;
  std::string content;
  content.reserve(size);
  for (const std::string& line : lines) {
    content += line;
    content += '\n';
  }
  return RecordReader(std::move(content));
}

Outcome RecordReader::Open(const std::string& path, std::optional<RecordReader>& reader,
                           std::size_t max_bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Outcome::Failed("File not found: " + path);
  std::string data;
  char buffer[65536];
  bool too_large = false;
  while (true) {
    std::size_t got = std::fread(buffer, 1, sizeof buffer, f);
    if (got == 0) break;
    if (data.size() + got > max_bytes) {
      too_large = true;
      break;
    }
    data.append(buffer, got);
  }
  bool failed = std::ferror(f) != 0;
  int err = errno;
  std::fclose(f);
  if (too_large)
    return Outcome::Failed(path + " holds more than " + SizeText(max_bytes) +
                           ", far more than any job or shape table; it is not a file of this "
                           "program and was not read further.");
  if (failed) return Outcome::Failed("Cannot read " + path + ": " + std::strerror(err));
  reader.emplace(std::move(data));
  return Outcome::Ok();
}

void RecordReader::EndLine() {
  ++line_;
  field_ = 0;
}

std::optional<std::string> RecordReader::NextLine() {
  if (AtEnd()) return std::nullopt;
  std::size_t end = content_.find('\n', pos_);
  std::size_t stop = end == std::string::npos ? content_.size() : end;
  std::string line = content_.substr(pos_, stop - pos_);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  pos_ = end == std::string::npos ? content_.size() : end + 1;
  EndLine();
  return line;
}

std::optional<Field> RecordReader::NextField() {
  if (AtEnd()) return std::nullopt;
  Field f;
  f.line = line_;
  f.index = ++field_;
  std::size_t i = pos_;
  // A quoted value: blanks before the quote are skipped, the text runs to the closing quote.
  std::size_t j = i;
  while (j < content_.size() && (content_[j] == ' ' || content_[j] == '\t')) ++j;
  if (j < content_.size() && content_[j] == '"') {
    std::size_t close = content_.find('"', j + 1);
    std::size_t line_end = content_.find('\n', j + 1);
    if (close != std::string::npos && (line_end == std::string::npos || close < line_end)) {
      f.text = content_.substr(j + 1, close - j - 1);
      f.quoted = true;
      i = close + 1;
    }
  }
  while (i < content_.size() && content_[i] != ',' && content_[i] != '\n') {
    if (!f.quoted) f.text.push_back(content_[i]);
    ++i;
  }
  if (!f.quoted && !f.text.empty() && f.text.back() == '\r') f.text.pop_back();
  if (i < content_.size() && content_[i] == ',') {
    pos_ = i + 1;
  } else {
    pos_ = i < content_.size() ? i + 1 : i;
    EndLine();
  }
  return f;
}

bool RecordReader::OnlyBlankLeft() const {
  for (std::size_t i = pos_; i < content_.size(); ++i) {
    char c = content_[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

std::size_t RecordReader::LinesLeft() const {
  if (AtEnd()) return 0;
  std::size_t count = 0;
  for (std::size_t i = pos_; i < content_.size(); ++i)
    if (content_[i] == '\n') ++count;
  return content_.back() == '\n' ? count : count + 1;
}

int RecordReader::SkipBlankLines() {
  while (!AtEnd()) {
    const int here = line_;
    std::size_t end = content_.find('\n', pos_);
    if (end == std::string::npos) end = content_.size();
    for (std::size_t i = pos_; i < end; ++i) {
      const char c = content_[i];
      if (c != ' ' && c != '\t' && c != '\r') return here;
    }
    pos_ = end < content_.size() ? end + 1 : end;
    EndLine();
  }
  return 0;
}

}  // namespace trellis
