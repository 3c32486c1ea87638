#include "shell/help_file.h"

#include <filesystem>
#include <fstream>

namespace trellis::shell {
namespace fs = std::filesystem;

std::vector<std::string> HelpFileCandidates(const std::string& working_dir,
                                            const std::string& program_dir,
                                            const std::string& data_dir) {
  std::vector<std::string> out;
  auto add = [&out](const fs::path& p) {
    std::string s = p.lexically_normal().string();
    for (const std::string& have : out)
      if (have == s) return;
    out.push_back(s);
  };
  if (!working_dir.empty()) add(fs::path(working_dir) / kHelpFileName);
  if (!program_dir.empty()) {
    fs::path dir(program_dir);
    add(dir / kHelpFileName);
    add(dir / "data" / kHelpFileName);
    add(dir / ".." / "data" / kHelpFileName);
    add(dir / ".." / "share" / "trellis" / kHelpFileName);
  }
  if (!data_dir.empty()) add(fs::path(data_dir) / kHelpFileName);
  return out;
}

std::optional<std::string> FindHelpFile(const std::vector<std::string>& candidates) {
  for (const std::string& c : candidates) {
    std::error_code ec;
    if (!fs::is_regular_file(c, ec)) continue;
    std::ifstream probe(c, std::ios::binary);
    if (probe) return c;
  }
  return std::nullopt;
}

std::string MissingHelpMessage(const std::vector<std::string>& candidates) {
  std::string text = "The help file " + std::string(kHelpFileName) + " could not be found.";
  if (!candidates.empty()) {
    text += " It was looked for in:";
    for (const std::string& c : candidates) text += "\n" + c;
  }
  return text;
}

}  // namespace trellis::shell
