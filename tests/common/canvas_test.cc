// The toolkit-free seams: SVG and recording canvases, and the text printer.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "common/page_break.h"
#include "support/recording_canvas.h"
#include "common/svg_canvas.h"
#include "common/text_printer.h"

namespace trellis {
namespace {

std::vector<std::string> Elements(const std::string& svg, const std::string& tag) {
  std::vector<std::string> out;
  std::regex re("<" + tag + "[^>]*>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it)
    out.push_back(it->str());
  return out;
}

TEST(SvgCanvas, UserScaleMapsOntoThePicture) {
  SvgCanvas c(200, 100);
  c.SetScale(10, 4);  // 20 px per unit across, 25 px per unit down
  c.SetLineWidth(3);
  c.Line(1, 1, 9, 3, kRed);
  c.SetLineWidth(1);
  c.SetLineStyle(LineStyle::kDashed);
  c.Line(8, 3, 2, 1, kBlue, true);
  c.SetLineStyle(LineStyle::kSolid);
  c.Circle(5, 2, 1, kGreen);  // radius in horizontal units: 20 px
  c.Text(0.5, 0.5, "M < 0 & \"x\"");
  const std::string svg = c.Svg();
  auto lines = Elements(svg, "line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("x1=\"20.00\" y1=\"25.00\" x2=\"180.00\" y2=\"75.00\""),
            std::string::npos);
  EXPECT_NE(lines[0].find("stroke=\"#ff0000\" stroke-width=\"3\""), std::string::npos);
  EXPECT_EQ(lines[0].find("dasharray"), std::string::npos);
  auto rects = Elements(svg, "rect");
  ASSERT_EQ(rects.size(), 2u);  // the white background, then the box
  EXPECT_NE(rects[1].find("x=\"40.00\" y=\"25.00\" width=\"120.00\" height=\"50.00\""),
            std::string::npos);
  EXPECT_NE(rects[1].find("stroke-dasharray"), std::string::npos);
  auto circles = Elements(svg, "circle");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NE(circles[0].find("cx=\"100.00\" cy=\"50.00\" r=\"20.00\""), std::string::npos);
  EXPECT_NE(svg.find(">M &lt; 0 &amp; &quot;x&quot;</text>"), std::string::npos);
}

TEST(SvgCanvas, ClearEmptiesAndUnmappablePointsAreSkipped) {
  SvgCanvas c(100, 100);
  c.Line(0, 0, 10, 10, kBlack);
  c.Clear();
  EXPECT_TRUE(Elements(c.Svg(), "line").empty());
  c.Line(0, NAN, 10, 10, kBlack);
  c.Line(0, INFINITY, 10, 10, kBlack);
  c.SetScale(0, 10);  // a zero scale cannot map anything
  c.Line(0, 0, 1, 1, kBlack);
  c.Circle(1, 1, 1, kBlack);
  const std::string svg = c.Svg();
  EXPECT_TRUE(Elements(svg, "line").empty());
  EXPECT_TRUE(Elements(svg, "circle").empty());
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
}

TEST(RecordingCanvas, RecordsThePenOfEachPrimitive) {
  RecordingCanvas c;
  c.SetScale(4, 2);
  c.SetLineWidth(3);
  c.Line(0, 0, 1, 1, kGreen);
  c.SetLineWidth(1);
  c.SetLineStyle(LineStyle::kDashed);
  c.Line(0, 0, 2, 2, kRed, true);
  c.Clear();
  EXPECT_TRUE(c.Items().empty());
  c.Line(1, 1, 3, 1, kRed);
  c.Arc(1, 1, 0.5, 0, M_PI, kBlue);
  ASSERT_EQ(c.Items().size(), 2u);
  EXPECT_EQ(c.Items()[0].style, LineStyle::kDashed);
  EXPECT_EQ(c.Items()[1].kind, RecordingCanvas::Primitive::Kind::kArc);
  EXPECT_DOUBLE_EQ(c.Items()[1].end, M_PI);
  EXPECT_EQ(c.Of(RecordingCanvas::Primitive::Kind::kLine, kRed).size(), 1u);
  EXPECT_EQ(c.ClearCount(), 1);
  EXPECT_EQ(c.SetScaleCount(), 1);
}

TEST(TextPrinter, LinesMoveDownAndNewPagesStartAtTheTop) {
  TextPrinter p(1000, 240);
  p.SetCurrentX(720);
  p.PrintLine("first");
  EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(p.CurrentY(), 240);
  p.TextAt(100, 500, "not a line");
  EXPECT_DOUBLE_EQ(p.CurrentY(), 240);
  p.NewPage();
  EXPECT_DOUBLE_EQ(p.CurrentY(), 0);
  p.PrintLine("second");
  p.EndDoc();
  EXPECT_EQ(p.Lines(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(p.PageStarts(), (std::vector<size_t>{1}));
  EXPECT_EQ(p.PageCount(), 2);
  EXPECT_TRUE(p.Ended());
  EXPECT_EQ(p.Text(), "first\nsecond\n");
  EXPECT_EQ(p.DrawnItems()[0].x1, 720);
  EXPECT_EQ(p.DrawnItems()[1].text, "not a line");
}

TEST(TextPrinter, AFailureStopsEverythingAfterIt) {
  TextPrinter p;
  p.FailAfterLines(2, "Disk full");
  p.PrintLine("a");
  p.PrintLine("b");
  EXPECT_FALSE(p.Error().failed);
  p.PrintLine("c");
  p.Line(0, 0, 1, 1);
  p.EndDoc();
  EXPECT_TRUE(p.Error().failed);
  EXPECT_EQ(p.Error().text, "Disk full");
  EXPECT_EQ(p.Lines().size(), 2u);
  EXPECT_EQ(p.DrawnItems().size(), 2u);
  EXPECT_FALSE(p.Ended());
}

// The shared page-break routine run on the text printer with a small page.
TEST(TextPrinter, PageBreakRuleOnAFakePage) {
  const ReportHeading heading = {"H1", "H2", "H3", "H4"};
  struct Case {
    double y;
    int lines;
    bool breaks;
  } cases[] = {
      {10000 - 3 * 592, 3, false},  // exactly at the limit: still fits
      {10000 - 3 * 592 + 1, 3, true},
      {10000 - 592 + 1, 1, true},
      {10000 - 4 * 592 + 1, 3, false},
  };
  for (const Case& c : cases) {
    TextPrinter p(10000, 240);
    p.SetCurrentY(c.y);
    EXPECT_EQ(PageBreakIfNeeded(p, c.lines, heading), c.breaks) << c.y << " " << c.lines;
    if (c.breaks) {
      EXPECT_EQ(p.Lines(), (std::vector<std::string>{"", "", "H1", "H2", "H3", "H4", ""}));
      EXPECT_DOUBLE_EQ(p.CurrentY(), 7 * 240);
    } else {
      EXPECT_TRUE(p.Lines().empty());
    }
  }
}

}  // namespace
}  // namespace trellis
