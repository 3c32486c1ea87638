// The torsion report's lines, against stored copies.

#include "torsion/report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/text_printer.h"
#include "torsion/expected_report.h"

namespace trellis::torsion {
namespace {

using testing::ExpectedReport;

ReportData Ran(SectionKind kind, const Values& v, UnitSystem units) {
  ReportData d{kind, units, v, Calculate(kind, v, units)};
  EXPECT_TRUE(d.result.outcome.ok()) << d.result.outcome.message();
  return d;
}

TEST(TorsionReport, MatchesStoredCopies) {
  Values round;
  round.r = 1;
  round.torque = 1000;
  round.length = 10;
  round.g = 12000;
  Values pipe = round;
  pipe.t = 0.25;
  pipe.g = 0;
  Values rect;
  rect.b = 3.5;
  rect.d = 1;
  rect.torque = 1000;
  Values tube;
  tube.b = 10;
  tube.d = 10;
  tube.walls = {1.27, 0.635, 0.635, 0.635};
  tube.torque = 1355.8;
  struct Case {
    const char* file;
    ReportData data;
  };
  const Case cases[] = {
      {"round_us_report.txt", Ran(SectionKind::kRoundBar, round, UnitSystem::kUs)},
      {"pipe_us_report.txt", Ran(SectionKind::kPipe, pipe, UnitSystem::kUs)},
      {"rect_us_report.txt", Ran(SectionKind::kRectBar, rect, UnitSystem::kUs)},
      {"tube_si_report.txt", Ran(SectionKind::kTube, tube, UnitSystem::kSi)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string expected = ExpectedReport(c.file);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ReportText(c.data), expected);
  }
}

TEST(TorsionReport, PrintsInTimesWithBoldResultsAndEndsThePage) {
  Values v;
  v.r = 1;
  v.torque = 1000;
  TextPrinter printer;
  EXPECT_TRUE(WriteReport(printer, Ran(SectionKind::kRoundBar, v, UnitSystem::kUs), true).ok());
  ASSERT_TRUE(printer.Ended());
  ASSERT_FALSE(printer.DrawnItems().empty());
  int bold = 0;
  for (const auto& item : printer.DrawnItems()) {
    EXPECT_EQ(item.font, "Times New Roman");
    EXPECT_EQ(item.font_size, 10);
    if (item.bold) {
      ++bold;
      EXPECT_TRUE(item.text.starts_with("SHEAR STRESS = ") || item.text.starts_with("ROTATION = "))
          << item.text;
    }
  }
  EXPECT_EQ(bold, 2);
  EXPECT_EQ(printer.Lines().back(), "ROTATION = N/A");
}

TEST(TorsionReport, StopsAtAPrinterError) {
  Values v;
  v.b = 2;
  v.d = 1;
  v.torque = 1000;
  TextPrinter printer;
  printer.FailAfterLines(5, "Out of paper");
  const Outcome outcome =
      WriteReport(printer, Ran(SectionKind::kRectBar, v, UnitSystem::kUs), true);
  EXPECT_EQ(printer.Lines().size(), 5u);
  EXPECT_TRUE(outcome.failed());
  EXPECT_EQ(outcome.message(), "Out of paper");
  EXPECT_FALSE(printer.Ended());
}

}  // namespace
}  // namespace trellis::torsion
