#include "shell/help_file.h"

#include <filesystem>
#include <fstream>

namespace trellis::shell {
namespace fs = std::filesystem;

std::vector<std::string> DataFileCandidates(const std::string& file_name,
                                            const std::string& working_dir,
                                            const std::string& program_dir,
                                            const std::string& data_dir) {
  std::vector<std::string> out;
  auto add = [&out](const fs::path& p) {
    std::string s = p.lexically_normal().string();
    for (const std::string& have : out)
      if (have == s) return;
    out.push_back(s);
  };
  if (!working_dir.empty()) add(fs::path(working_dir) / file_name);
  if (!program_dir.empty()) {
    fs::path dir(program_dir);
    add(dir / file_name);
    add(dir / "data" / file_name);
    add(dir / ".." / "data" / file_name);
    add(dir / ".." / "share" / "trellis" / file_name);
  }
  if (!data_dir.empty()) add(fs::path(data_dir) / file_name);
  return out;
}

std::vector<std::string> HelpFileCandidates(const std::string& working_dir,
                                            const std::string& program_dir,
                                            const std::string& data_dir) {
  return DataFileCandidates(kHelpFileName, working_dir, program_dir, data_dir);
}

std::optional<std::string> FindHelpFile(const std::vector<std::string>& candidates) {
  return FindDataFile(candidates);
}

std::optional<std::string> FindDataFile(const std::vector<std::string>& candidates) {
  for (const std::string& c : candidates) {
    std::error_code ec;
    if (!fs::is_regular_file(c, ec)) continue;
    std::ifstream probe(c, std::ios::binary);
    if (probe) return c;
  }
  return std::nullopt;
}

std::string ShapeDataFolder(const std::string& working_dir, const std::string& program_dir,
                            const std::string& data_dir) {
  std::optional<std::string> found =
      FindDataFile(DataFileCandidates("I.CSV", working_dir, program_dir, data_dir));
  if (!found) return "";
  std::string folder = fs::path(*found).parent_path().string();
  if (folder.empty()) return "";
  return folder + std::string(1, fs::path::preferred_separator);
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
