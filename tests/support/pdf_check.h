#pragma once
// What a printed PDF holds, read back with poppler's pdfinfo and pdftotext: the page size line
// and each word with its box in points from the page's top-left corner.

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace trellis::testing {

inline std::string CommandOutput(const std::string& command) {
  std::string out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  ::pclose(pipe);
  return out;
}

// "Page size:      612 x 792 pts (letter)" and the rest of pdfinfo's report.
inline std::string PdfInfo(const std::string& pdf) {
  return CommandOutput("pdfinfo '" + pdf + "'");
}

inline std::string PdfText(const std::string& pdf) {
  return CommandOutput("pdftotext -layout '" + pdf + "' -");
}

struct PdfPage {
  double width = 0, height = 0;  // points
};

// The size of each page, as pdftotext -bbox reports it.
inline std::vector<PdfPage> PdfPages(const std::string& pdf) {
  const std::string html = CommandOutput("pdftotext -bbox '" + pdf + "' -");
  static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  std::vector<PdfPage> pages;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), page); it != std::sregex_iterator();
       ++it)
    pages.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
  return pages;
}

struct PdfWord {
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;  // points
  std::string text;
};

inline std::vector<PdfWord> PdfWords(const std::string& pdf) {
  const std::string html = CommandOutput("pdftotext -bbox '" + pdf + "' -");
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    words.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
  }
  return words;
}

}  // namespace trellis::testing
