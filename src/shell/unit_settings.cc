#include "shell/unit_settings.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "common/numbers.h"

namespace trellis::shell {
namespace {

// Error texts and numbers follow the classic BASIC run-time error table, which is what users of
// this program have always been shown for a bad settings file.
std::string ErrorText(std::string_view text, int number) {
  return std::string(text) + " " + std::to_string(number);
}

std::string OpenErrorText(int err) {
  if (err == EACCES || err == EPERM) return ErrorText("Permission denied", 70);
  return ErrorText("Path/File access error", 75);
}

std::string_view Trim(std::string_view s) {
  const char* blanks = " \t\r\n";
  size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}

}  // namespace

UnitSettingRead ReadUnitSetting(const std::string& path) {
  UnitSettingRead result;
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    int err = errno;
    result.outcome =
        Outcome::Failed(err == ENOENT ? std::string(kMissingSettingsMessage) : OpenErrorText(err));
    return result;
  }
  std::string data;
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
  bool read_failed = std::ferror(f) != 0;
  int read_errno = errno;
  std::fclose(f);
  if (read_failed) {
    // A directory of that name opens but cannot be read.
    result.outcome = Outcome::Failed(read_errno == EISDIR ? ErrorText("Path/File access error", 75)
                                                          : ErrorText("Device I/O error", 57));
    return result;
  }

  std::vector<std::string_view> lines;
  std::string_view rest(data);
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    lines.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  if (lines.size() < 2) {
    result.outcome = Outcome::Failed(ErrorText("Input past end of file", 62));
    return result;
  }

  std::string_view value_text = Trim(lines[1]);
  if (value_text.empty()) return result;  // an empty field reads as 0
  std::optional<double> value = ParseStrict(value_text);
  if (!value) {
    result.outcome = Outcome::Failed(ErrorText("Type mismatch", 13));
    return result;
  }
  double whole = std::nearbyint(*value);
  if (whole < std::numeric_limits<std::int16_t>::min() ||
      whole > std::numeric_limits<std::int16_t>::max()) {
    result.outcome = Outcome::Failed(ErrorText("Overflow", 6));
    return result;
  }
  if (whole == 1) result.units = UnitSystem::kSi;
  return result;
}

Outcome WriteUnitSetting(UnitSystem units, const std::string& path) {
  return WriteFileAtomic(path, units == UnitSystem::kSi ? "dummy line\n1\n" : "dummy line\n0\n");
}

const char* UnitSystemLabel(UnitSystem units) {
  return units == UnitSystem::kSi ? "SI Units" : "US Units";
}

}  // namespace trellis::shell
