#include "torsion/report.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/report_sheet.h"
#include "common/text_printer.h"

namespace trellis::torsion {
namespace {

const char* Title(SectionKind kind) {
  switch (kind) {
    case SectionKind::kNone:
      return "";
    case SectionKind::kRoundBar:
      return "SOLID ROUND BAR";
    case SectionKind::kPipe:
      return "HOLLOW ROUND PIPE";
    case SectionKind::kRectBar:
      return "SOLID RECT. BAR";
    case SectionKind::kTube:
      return "HOLOW RECT. TUBE";
  }
  return "";
}

}  // namespace

std::vector<ReportLine> ReportLines(const ReportData& data) {
  const bool si = data.units == UnitSystem::kSi;
  // US reports print the calculation's values (in-kips, inches); SI ones the values as entered.
  const Values& v = si ? data.entered : data.result.used;
  const std::string len = si ? " cm" : " in";
  const std::string torque = si ? " N-m" : " in-kips";
  const std::string stress = si ? " Kpa" : " ksi";
  // The length is entered in metres in SI, so it is labelled so.
  const std::string length = si ? " m" : " in";

  std::vector<ReportLine> lines(3);
  for (const char* text : {"", "TORSION CALCULATOR OUTPUT", ""}) lines.push_back({text});
  lines.push_back({Title(data.kind)});
  lines.push_back({""});
  auto value = [&lines](const std::string& label, double x, const std::string& unit) {
    lines.push_back({label + PlainNumber(x) + unit});
  };
  const bool round = data.kind == SectionKind::kRoundBar || data.kind == SectionKind::kPipe;
  switch (data.kind) {
    case SectionKind::kNone:
      break;
    case SectionKind::kRoundBar:
      value("RADIUS = ", v.r, len);
      break;
    case SectionKind::kPipe:
      value("RADIUS(OD) = ", v.r, len);
      value("WALL THICKNESS = ", v.t, len);
      break;
    case SectionKind::kRectBar:
      value("B = ", v.b, len);
      value("D = ", v.d, len);
      break;
    case SectionKind::kTube:
      value("B = ", v.b, len);
      value("D = ", v.d, len);
      for (int i = 0; i < 4; ++i)
        value("Wall thk. side " + std::to_string(i + 1) + " = ", v.walls[i], len);
      value("Stress is based on wall thk of ",
            data.result.tmin_wall >= 0 ? v.walls[data.result.tmin_wall]
                                       : *std::min_element(v.walls.begin(), v.walls.end()),
            len);
      break;
  }
  value("TORSION = ", v.torque, torque);
  if (round) {
    value("LENGTH = ", v.length, length);
    value("SHEAR MODULUS(G) = ", v.g, stress);
  }
  lines.push_back({""});
  lines.push_back({"SHEAR STRESS = " + FormatNumber(data.result.stress, "0.000") + stress, true});
  if (round) {
    const auto& rot = data.result.rotation;
    lines.push_back({"ROTATION = " + (rot ? FormatNumber(*rot, "0.0000") + " deg" : "N/A"), true});
  }
  return lines;
}

Outcome WriteReport(Printer& printer, const ReportData& data, bool on_paper) {
  // The calculator's report carries no job heading.
  static const ReportHeading kNoHeading;
  const std::vector<ReportLine> lines = ReportLines(data);
  ReportSheet sheet(printer, kNoHeading, on_paper);
  sheet.Block(static_cast<int>(lines.size()));
  for (const ReportLine& line : lines) sheet.Line(line.text, line.bold);
  if (sheet.ok()) printer.EndDoc();
  return sheet.Result();
}

std::string ReportText(const ReportData& data) {
  TextPrinter printer;
  (void)WriteReport(printer, data, /*on_paper=*/false);
  return printer.Text();
}

}  // namespace trellis::torsion
