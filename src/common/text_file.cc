#include "common/text_file.h"

#include "common/record_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace trellis {

FileResult ReadLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  std::optional<RecordReader> reader;
  Outcome opened = RecordReader::Open(path, reader);
  if (!opened.ok()) return {false, opened.message()};
  while (auto line = reader->NextLine()) lines.push_back(std::move(*line));
  return {};
}

FileResult WriteFileAtomic(const std::string& path, const std::string& content) {
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return {false, "Cannot create " + tmp + ": " + std::strerror(errno)};
  bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  ok = (std::fflush(f) == 0) && ok;
  int err = errno;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    std::remove(tmp.c_str());
    return {false, "Cannot write " + path + ": " + std::strerror(err ? err : EIO)};
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    std::remove(tmp.c_str());
    return {false, "Cannot replace " + path + ": " + std::strerror(err)};
  }
  return {};
}

}  // namespace trellis
