#include "single_span/diagrams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/svg_canvas.h"
#include "common/text_printer.h"
#include "single_span/load_combinations.h"
#include "support/recording_canvas.h"

namespace trellis::single_span {
namespace {

using Kind = RecordingCanvas::Primitive::Kind;
using Prim = RecordingCanvas::Primitive;

// Four stations' worth of results, written by hand so that every drawn point can be predicted.
AnalysisResult SmallResult() {
  AnalysisResult r;
  r.outcome = Outcome::Ok();
  r.x = {0, 2.5, 5, 7.5, 10};
  r.shear = {3, 1, -4, 2, 0};
  r.moment = {0, 2, 5, 1, 0};
  r.deflection = {0, 0.1, 0.25, 0.1, 0};
  r.rotation = {0.01, 0.02, 0, -0.02, -0.01};
  r.max_shear = -4;
  r.max_moment = 5;
  r.max_deflection = 0.25;
  r.extremes.shear = {{3, 0}, {-4, 5}};
  r.extremes.moment = {{5, 5}, {0, 0}};
  r.extremes.deflection = {{0.25, 5}, {0, 0}};
  return r;
}

bool Near(double a, double b) { return std::fabs(a - b) < 1e-9; }

bool HasLine(const std::vector<Prim>& items, double x1, double y1, double x2, double y2) {
  return std::any_of(items.begin(), items.end(), [&](const Prim& p) {
    return (Near(p.x1, x1) && Near(p.y1, y1) && Near(p.x2, x2) && Near(p.y2, y2)) ||
           (Near(p.x1, x2) && Near(p.y1, y2) && Near(p.x2, x1) && Near(p.y2, y1));
  });
}

TEST(ResultDiagram, ScalesZeroLineAndPolylineOfEachQuantity) {
  const AnalysisResult r = SmallResult();
  struct Case {
    DiagramKind kind;
    double height;  // 2|max| + 0.2 (2|max|)
    const std::vector<double>* values;
    double sign;  // -1: positive drawn above the zero line
  } cases[] = {
      {DiagramKind::kShear, 9.6, &r.shear, -1},
      {DiagramKind::kMoment, 12, &r.moment, -1},
      {DiagramKind::kDeflection, 0.6, &r.deflection, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    RecordingCanvas canvas;
    DiagramScale s = DrawResultDiagram(canvas, r, c.kind, DiagramScale{});
    EXPECT_DOUBLE_EQ(s.width, 4);
    EXPECT_NEAR(s.height, c.height, 1e-12);
    EXPECT_DOUBLE_EQ(canvas.ScaleWidth(), 4);
    EXPECT_NEAR(canvas.ScaleHeight(), c.height, 1e-12);
    const double mid = c.height / 2;
    auto blue = canvas.Of(Kind::kLine, kBlue);
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_TRUE(HasLine(blue, 0, mid, 4, mid));
    EXPECT_EQ(blue[0].width, 1);
    auto lines = canvas.Of(Kind::kLine, kBlack);
    ASSERT_EQ(lines.size(), 4u);
    for (size_t k = 0; k < 4; ++k)
      EXPECT_TRUE(HasLine(lines, k, mid + c.sign * (*c.values)[k], k + 1,
                          mid + c.sign * (*c.values)[k + 1]))
          << "segment " << k;
  }
}

TEST(ResultDiagram, ALightFillRunsBetweenTheCurveAndTheZeroLineUnderTheLines) {
  const AnalysisResult r = SmallResult();
  RecordingCanvas canvas;
  const DiagramScale s = DrawResultDiagram(canvas, r, DiagramKind::kMoment, DiagramScale{});
  const auto fills = canvas.Of(Kind::kPolygon);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].color, kDiagramFill);
  const double mid = s.height / 2;
  // From the zero line at the left end, along every station, back to the zero line at the right.
  std::vector<std::pair<double, double>> expected{{0, mid}};
  for (size_t k = 0; k < r.moment.size(); ++k) expected.push_back({double(k), mid - r.moment[k]});
  expected.push_back({4, mid});
  ASSERT_EQ(fills[0].points.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(fills[0].points[i].first, expected[i].first, 1e-12) << i;
    EXPECT_NEAR(fills[0].points[i].second, expected[i].second, 1e-12) << i;
  }
  // Drawn first, so that the zero line and the curve stay on top.
  EXPECT_EQ(canvas.Items().front().kind, Kind::kPolygon);

  SvgCanvas svg(600, 200);
  DrawResultDiagram(svg, r, DiagramKind::kMoment, DiagramScale{});
  EXPECT_NE(svg.Svg().find("<polygon points=\""), std::string::npos);
  EXPECT_NE(svg.Svg().find("fill=\"#dce6f5\""), std::string::npos);
}

TEST(ResultDiagram, ZeroMaximumKeepsThePreviousScaleAndStillDraws) {
  AnalysisResult zero = SmallResult();
  std::fill(zero.shear.begin(), zero.shear.end(), 0.0);
  zero.max_shear = 0;
  RecordingCanvas canvas;
  DiagramScale first = DrawResultDiagram(canvas, SmallResult(), DiagramKind::kShear, {});
  DiagramScale second = DrawResultDiagram(canvas, zero, DiagramKind::kShear, first);
  EXPECT_EQ(second, first);
  EXPECT_NEAR(canvas.ScaleHeight(), 9.6, 1e-12);
  EXPECT_TRUE(HasLine(canvas.Of(Kind::kLine, kBlue), 0, 4.8, 4, 4.8));
  EXPECT_EQ(canvas.Of(Kind::kLine, kBlack).size(), 4u);
  // A fresh picture with nothing to scale by keeps its own starting scale, never a zero one.
  DiagramScale fresh = NextDiagramScale(zero, DiagramKind::kShear, DiagramScale{7, 3});
  EXPECT_EQ(fresh, (DiagramScale{4, 3}));
}

TEST(ResultDiagram, ManyStationsKeepTheirOutlineAndExtremes) {
  const size_t n = 200000;
  AnalysisResult r;
  r.shear.resize(n + 1);
  for (size_t k = 0; k <= n; ++k) r.shear[k] = std::sin(k * 1e-4);
  r.shear[123457] = 7;  // a spike the picture must not lose
  r.shear[150001] = -6;
  r.max_shear = 7;
  RecordingCanvas canvas;
  DrawResultDiagram(canvas, r, DiagramKind::kShear, {});
  auto lines = canvas.Of(Kind::kLine, kBlack);
  EXPECT_LE(lines.size(), 4002u);
  const double mid = 8.4;
  bool top = false, bottom = false;
  double reach = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) EXPECT_DOUBLE_EQ(lines[i].x1, lines[i - 1].x2);  // one connected polyline
    top = top || (Near(lines[i].x2, 123457) && Near(lines[i].y2, mid - 7));
    bottom = bottom || (Near(lines[i].x2, 150001) && Near(lines[i].y2, mid + 6));
    reach = std::max(reach, lines[i].x2);
  }
  EXPECT_TRUE(top);
  EXPECT_TRUE(bottom);
  EXPECT_DOUBLE_EQ(lines.front().x1, 0);
  EXPECT_DOUBLE_EQ(reach, static_cast<double>(n));
}

bool Inside(const RecordingCanvas& canvas, const Prim& text) {
  const auto [w, h] = canvas.TextSize(text.text);
  return text.x1 >= -1e-9 && text.y1 >= -1e-9 && text.x1 + w <= canvas.ScaleWidth() + 1e-9 &&
         text.y1 + h <= canvas.ScaleHeight() + 1e-9;
}

TEST(ResultDiagram, EachExtremeIsMarkedAndLabelledInsideThePicture) {
  const AnalysisResult r = SmallResult();  // stations every 2.5 on a span of 10
  struct Case {
    DiagramKind kind;
    UnitSystem units;
    std::vector<std::string> labels;
    std::vector<std::pair<double, double>> marks;  // (station, value) of each extreme
  } cases[] = {
      // The largest positive shear is at the left end, the largest negative at midspan.
      {DiagramKind::kShear,
       UnitSystem::kUs,
       {"3.00 at x = 0.000 ft", "-4.00 at x = 5.000 ft"},
       {{0, 3}, {2, -4}}},
      // A moment that is never negative has one extreme.
      {DiagramKind::kMoment, UnitSystem::kSi, {"5.00 at x = 5.000 m"}, {{2, 5}}},
      {DiagramKind::kDeflection, UnitSystem::kUs, {"0.2500 at x = 5.000 ft"}, {{2, 0.25}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    for (auto [w, h] : {std::pair{400.0, 100.0}, std::pair{360.0, 90.0}, std::pair{900.0, 300.0}}) {
      RecordingCanvas canvas;
      canvas.SetPixelSize(w, h);
      const DiagramScale s = DrawResultDiagram(canvas, r, c.kind, DiagramScale{}, 10, c.units);
      const double mid = s.height / 2, sign = c.kind == DiagramKind::kDeflection ? 1 : -1;
      std::vector<std::string> got;
      for (const Prim& t : canvas.Of(Kind::kText, kExtremeMark)) {
        got.push_back(t.text);
        EXPECT_TRUE(Inside(canvas, t)) << t.text << " at " << t.x1 << ", " << t.y1;
      }
      EXPECT_EQ(got, c.labels);
      // No label lies over the curve: at every station under it the curve is above or below.
      const auto& values = c.kind == DiagramKind::kShear    ? r.shear
                           : c.kind == DiagramKind::kMoment ? r.moment
                                                            : r.deflection;
      for (const Prim& t : canvas.Of(Kind::kText, kExtremeMark)) {
        const auto [tw, th] = canvas.TextSize(t.text);
        EXPECT_FALSE(t.y1 < mid && mid < t.y1 + th) << t.text << " lies across the zero line";
        for (size_t k = 0; k < values.size(); ++k) {
          if (k < t.x1 || k > t.x1 + tw) continue;
          const double drawn = mid + sign * values[k];
          EXPECT_TRUE(drawn <= t.y1 + 1e-9 || drawn >= t.y1 + th - 1e-9) << t.text << " " << k;
        }
      }
      const auto marks = canvas.Of(Kind::kCircle, kExtremeMark);
      ASSERT_EQ(marks.size(), c.marks.size());
      for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_DOUBLE_EQ(marks[i].x1, c.marks[i].first);
        EXPECT_DOUBLE_EQ(marks[i].y1, mid + sign * c.marks[i].second);
      }
    }
  }
  // Without a span the value alone; rounding noise beside a real extreme is not one.
  AnalysisResult noisy = SmallResult();
  noisy.moment[4] = -1e-12;
  noisy.extremes.moment.min = {-1e-12, 10};
  RecordingCanvas canvas;
  DrawResultDiagram(canvas, noisy, DiagramKind::kMoment, DiagramScale{});
  ASSERT_EQ(canvas.Of(Kind::kText, kExtremeMark).size(), 1u);
  EXPECT_EQ(canvas.Of(Kind::kText, kExtremeMark)[0].text, "5.00");
}

TEST(ResultDiagram, LabelsGoBesideTheirPointClearOfTheCurveAndOfEachOther) {
  const std::pair<double, double> size{2, 1};  // in a picture 10 x 10, zero line at 5
  struct Case {
    double x, y;
    double left, top;
  } cases[] = {
      {3, 3, 3.2, 1.8},    // above the line: right of the point and above it
      {3, 7, 3.2, 7.2},    // below the line: below it
      {9, 3, 6.8, 1.8},    // too near the right edge: left of the point
      {3, 0.5, 3.2, 0.7},  // no room above: towards the zero line instead
      {3, 9.5, 3.2, 8.3},  // no room below: above it
      {9.9, 0, 7.7, 0.2},
  };
  for (const Case& c : cases) {
    const auto [left, top] = PlaceLabel({}, c.x, c.y, 5, size, 10, 10);
    EXPECT_NEAR(left, c.left, 1e-12) << c.x << ", " << c.y;
    EXPECT_NEAR(top, c.top, 1e-12) << c.x << ", " << c.y;
  }
  // A text wider than the picture starts at its left edge.
  EXPECT_DOUBLE_EQ(PlaceLabel({}, 5, 3, 5, {20, 1}, 10, 10).first, 0);

  // Clear of the curve under the label: beside a peak at station 2 (drawn at y = 1) the curve
  // falls away to y = 4 under the label's span, so the label goes under all of it.
  const std::vector<double> peak{5, 3, 1, 1.5, 2, 3, 4, 5, 5, 5, 5};
  const auto [px, py] = PlaceLabel(peak, 2, 1, 8, {3, 1}, 10, 10);
  EXPECT_NEAR(px, 2.2, 1e-12);
  EXPECT_NEAR(py, 4.2, 1e-12);
  // With the zero line at y = 5 that place lies across it: the label goes beyond the line.
  EXPECT_NEAR(PlaceLabel(peak, 2, 1, 5, {3, 1}, 10, 10).second, 5.2, 1e-12);
  // And clear of the labels already placed: over, under, beyond the zero line, then on the left.
  const std::vector<double> flat(11, 3.0);
  const LabelBox first{5.2, 1.8, 2, 1}, second{5.2, 3.2, 2, 1};
  const auto over = PlaceLabel(flat, 5, 3, 5, {2, 1}, 10, 10);
  EXPECT_NEAR(over.first, 5.2, 1e-12);
  EXPECT_NEAR(over.second, 1.8, 1e-12);
  EXPECT_NEAR(PlaceLabel(flat, 5, 3, 5, {2, 1}, 10, 10, {first}).second, 3.2, 1e-12);
  const LabelBox third{5.2, 5.2, 2, 1};
  EXPECT_NEAR(PlaceLabel(flat, 5, 3, 5, {2, 1}, 10, 10, {first, second}).second, 5.2, 1e-12);
  const auto left = PlaceLabel(flat, 5, 3, 5, {2, 1}, 10, 10, {first, second, third});
  EXPECT_NEAR(left.first, 2.8, 1e-12);
  EXPECT_NEAR(left.second, 1.8, 1e-12);
}

TEST(ResultTexts, FieldsAndCursorUseTheirFormats) {
  AnalysisResult r = SmallResult();
  r.r1 = 499.996;
  r.r2 = -0.004;
  r.axial_force = 1250;
  ResultTexts t = FormatResults(r);
  EXPECT_EQ(t.r1, "500.00");
  EXPECT_EQ(t.r2, "0.00");
  EXPECT_EQ(t.max_shear, "-4.00");
  EXPECT_EQ(t.max_moment, "5.00");
  EXPECT_EQ(t.max_deflection, "0.2500");
  EXPECT_EQ(t.axial, "1250.00");
  r.axial_force.reset();
  EXPECT_EQ(FormatResults(r).axial, "");

  CursorTexts end = FormatCursor(r, 10, 4);
  EXPECT_EQ(end.x, "10.000");
  CursorTexts c = FormatCursor(r, 10, 1);
  EXPECT_EQ(c.x, "2.500");
  EXPECT_EQ(c.shear, "1.00");
  EXPECT_EQ(c.moment, "2.00");
  EXPECT_EQ(c.deflection, "0.1000");
  EXPECT_EQ(c.rotation, "0.020000");
  EXPECT_EQ(FormatCursor(r, 10, 99).x, "10.000");  // past the end: station n
}

// L = 16 gives H = 2 and the axis at y = 1.
TEST(BeamSystem, SupportsAndLoadsAtTheirPositions) {
  std::vector<AppliedLoad> loads(7);
  loads[0] = {LoadKind::kPoint, 4, 12, -100};
  loads[1] = {LoadKind::kPoint, 8, 8, 100};
  loads[2].kind = LoadKind::kLevelUniform, loads[2].a = 2, loads[2].b = 4, loads[2].w = 50;
  loads[3].kind = LoadKind::kSlopedLeftZero, loads[3].a = 9, loads[3].b = 3, loads[3].w = -20;
  loads[4].kind = LoadKind::kPointMoment, loads[4].a = 10, loads[4].m = -300;
  loads[5].kind = LoadKind::kRightSupportDisp, loads[5].d = 0.5;
  loads[6].kind = LoadKind::kSlopedRightZero, loads[6].a = 12, loads[6].b = 2, loads[6].w = 20;
  RecordingCanvas canvas;
  DrawBeamSystem(canvas, 16, SupportKind::kPinned, SupportKind::kFixed, loads);
  EXPECT_DOUBLE_EQ(canvas.ScaleWidth(), 16);
  EXPECT_DOUBLE_EQ(canvas.ScaleHeight(), 2);

  auto blue = canvas.Of(Kind::kLine, kBlue);
  ASSERT_EQ(blue.size(), 1u);
  EXPECT_TRUE(HasLine(blue, 0, 1, 16, 1));
  EXPECT_EQ(blue[0].width, 2);

  auto green = canvas.Of(Kind::kLine, kGreen);
  // Pinned left: a triangle, apex on the axis, base H/4 below and H/4 wide; fixed right: one
  // vertical of width 3 at L - 0.05 spanning H/4 either side of the axis.
  const double apex = 0.25;
  EXPECT_TRUE(HasLine(green, apex, 1, apex - 0.25, 1.5));
  EXPECT_TRUE(HasLine(green, apex - 0.25, 1.5, apex + 0.25, 1.5));
  EXPECT_TRUE(HasLine(green, apex + 0.25, 1.5, apex, 1));
  EXPECT_TRUE(HasLine(green, 15.95, 0.5, 15.95, 1.5));
  ASSERT_EQ(green.size(), 4u);
  for (const Prim& p : green) EXPECT_EQ(p.width, Near(p.x1, 15.95) ? 3 : 2);

  auto red = canvas.Of(Kind::kLine, kRed);
  for (const Prim& p : red) EXPECT_EQ(p.width, 1);
  // Negative point load: shaft 0.4 H below the axis, ending on it, heads below too.
  EXPECT_TRUE(HasLine(red, 4, 1.8, 4, 1));
  int below = 0, above = 0;
  for (const Prim& p : red) {
    if (Near(p.x1, 4) && Near(p.y1, 1) && p.y2 > 1 && std::fabs(p.x2 - 4) > 0) {
      ++below;
      EXPECT_NEAR(std::hypot(p.x2 - 4, p.y2 - 1), 0.2, 1e-12);  // 0.1 H
    }
    if (Near(p.x1, 8) && Near(p.y1, 1) && p.y2 < 1 && std::fabs(p.x2 - 8) > 0) ++above;
  }
  EXPECT_EQ(below, 2);
  EXPECT_EQ(above, 2);
  EXPECT_TRUE(HasLine(red, 8, 0.2, 8, 1));  // positive load stands above
  // Level load: a box 0.3 H high above the axis.
  auto boxes = canvas.Of(Kind::kBox, kRed);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(HasLine(boxes, 2, 1, 6, 0.4));
  // "L=0" is high at A + B, and a negative one hangs below; "R=0" is high at A.
  EXPECT_TRUE(HasLine(red, 12, 1, 12, 1.6));
  EXPECT_TRUE(HasLine(red, 12, 0.4, 14, 1));
  // Point moment: circle of radius 0.25 H.
  auto circles = canvas.Of(Kind::kCircle, kRed);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_DOUBLE_EQ(circles[0].x1, 10);
  EXPECT_DOUBLE_EQ(circles[0].y1, 1);
  EXPECT_DOUBLE_EQ(circles[0].x2, 0.5);
  // Right support displacement: dashed, at the right end, moved up for a positive D.
  int dashed = 0;
  for (const Prim& p : red)
    if (p.style == LineStyle::kDashed) {
      ++dashed;
      EXPECT_TRUE(Near(p.x1, 15.95) || Near(p.x2, 15.95));
      EXPECT_LE(std::min(p.y1, p.y2), 1);
    }
  EXPECT_EQ(dashed, 2);
}

TEST(BeamSystem, MomentArrowFollowsItsSign) {
  auto tip_direction = [](double m) {
    RecordingCanvas canvas;
    AppliedLoad load;
    load.kind = LoadKind::kPointMoment, load.a = 8, load.m = m;
    DrawBeamSystem(canvas, 16, SupportKind::kFree, SupportKind::kFree, {load});
    double dx = 0;
    for (const Prim& p : canvas.Of(Kind::kLine, kRed)) dx += p.x2 - p.x1;
    return dx;
  };
  EXPECT_LT(tip_direction(100), 0);  // strokes trail to the left: arrow points right
  EXPECT_GT(tip_direction(-100), 0);
  RecordingCanvas free_ends;
  DrawBeamSystem(free_ends, 16, SupportKind::kFree, SupportKind::kFree, {});
  EXPECT_TRUE(free_ends.Of(Kind::kLine, kGreen).empty());
}

TEST(BeamSystem, AxialLoadArrowsPullOutwardForTensionAndPushInwardForCompression) {
  // Shafts along the axis at both ends; the arrow heads show the sense of the net load.
  auto heads = [](std::vector<double> forces) {
    std::vector<AppliedLoad> loads;
    for (double f : forces) {
      AppliedLoad load;
      load.kind = LoadKind::kAxial, load.axial = f;
      loads.push_back(load);
    }
    RecordingCanvas canvas;
    DrawBeamSystem(canvas, 16, SupportKind::kPinned, SupportKind::kPinned, loads);
    std::vector<Prim> shafts, strokes;
    for (const Prim& p : canvas.Of(Kind::kLine, kRed))
      (Near(p.y1, p.y2) ? shafts : strokes).push_back(p);
    // Each head stroke runs from the tip back along the shaft: the tip's x minus the stroke's
    // end x says which way the head points.
    std::vector<double> pointing;
    for (const Prim& p : strokes) pointing.push_back(p.x1 - p.x2);
    return std::pair{shafts, pointing};
  };
  const auto [tension, t_dir] = heads({1500});
  ASSERT_EQ(tension.size(), 2u);
  for (const Prim& p : tension) {
    EXPECT_LT(p.y1, 1);  // just above the axis (y = 1)
    EXPECT_GE(std::min(p.x1, p.x2), 0);
    EXPECT_LE(std::max(p.x1, p.x2), 16);
  }
  ASSERT_EQ(t_dir.size(), 4u);
  // Left end first: its head points left (outward), the right end's points right.
  EXPECT_LT(t_dir[0], 0);
  EXPECT_LT(t_dir[1], 0);
  EXPECT_GT(t_dir[2], 0);
  EXPECT_GT(t_dir[3], 0);
  const auto [compression, c_dir] = heads({500, -2000});  // net compression
  ASSERT_EQ(c_dir.size(), 4u);
  EXPECT_GT(c_dir[0], 0);
  EXPECT_LT(c_dir[3], 0);
  EXPECT_TRUE(heads({700, -700}).first.empty());  // no net axial load, no arrows
}

TEST(BeamSystem, WithoutPositiveLengthAsksForOneAndKeepsTheScale) {
  for (double length : {0.0, -3.0, std::nan("")}) {
    RecordingCanvas canvas(640, 80);
    DrawBeamSystem(canvas, length, SupportKind::kFixed, SupportKind::kPinned,
                   {{LoadKind::kPoint, 1, 1, 10}});
    EXPECT_EQ(canvas.SetScaleCount(), 0);
    EXPECT_DOUBLE_EQ(canvas.ScaleWidth(), 640);
    auto texts = canvas.Of(Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "YOU NEED A VALUE FOR LENGTH !");
    EXPECT_EQ(canvas.Of(Kind::kLine).size(), 0u);
  }
}

TEST(LoadSketch, EachKindDrawsItsOwnFieldNames) {
  struct Case {
    LoadKind kind;
    std::vector<std::string> labels;
  } cases[] = {
      {LoadKind::kPoint, {"P", "A"}},
      {LoadKind::kLevelUniform, {"W", "A", "B"}},
      {LoadKind::kSlopedLeftZero, {"W", "A", "B"}},
      {LoadKind::kSlopedRightZero, {"W", "A", "B"}},
      {LoadKind::kPointMoment, {"M", "A"}},
      {LoadKind::kLeftSupportDisp, {"Disp"}},
      {LoadKind::kRightSupportDisp, {"Disp"}},
      {LoadKind::kAxial, {"P"}},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    DrawLoadSketch(canvas, c.kind);
    std::vector<std::string> got;
    for (const Prim& p : canvas.Of(Kind::kText)) got.push_back(p.text);
    std::sort(got.begin(), got.end());
    auto want = c.labels;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << static_cast<int>(c.kind);
  }
}

TEST(LoadSketch, EveryLabelStaysInsideThePictureAtAnySize) {
  for (LoadKind kind :
       {LoadKind::kPoint, LoadKind::kLevelUniform, LoadKind::kSlopedLeftZero,
        LoadKind::kSlopedRightZero, LoadKind::kPointMoment, LoadKind::kLeftSupportDisp,
        LoadKind::kRightSupportDisp, LoadKind::kAxial}) {
    // The smallest sketch the window allows, a wide short one and a roomy one.
    for (auto [w, h] : {std::pair{140.0, 80.0}, std::pair{300.0, 80.0}, std::pair{400.0, 200.0}}) {
      RecordingCanvas canvas;
      canvas.SetPixelSize(w, h);
      DrawLoadSketch(canvas, kind);
      for (const Prim& t : canvas.Of(Kind::kText))
        EXPECT_TRUE(Inside(canvas, t))
            << static_cast<int>(kind) << " " << t.text << " at " << w << "x" << h;
      for (const Prim& p : canvas.Of(Kind::kLine))
        EXPECT_LE(std::max(p.y1, p.y2), canvas.ScaleHeight());
    }
  }
}

using Drawn = TextPrinter::Drawn;
constexpr double kIn = 1440;

bool HasPrintedLine(const TextPrinter& p, double x1, double y1, double x2, double y2,
                    bool dashed = false) {
  for (const Drawn& d : p.DrawnItems()) {
    if (d.kind != (dashed ? Drawn::Kind::kDashedLine : Drawn::Kind::kLine)) continue;
    if ((Near(d.x1, x1) && Near(d.y1, y1) && Near(d.x2, x2) && Near(d.y2, y2)) ||
        (Near(d.x1, x2) && Near(d.y1, y2) && Near(d.x2, x1) && Near(d.y2, y1)))
      return true;
  }
  return false;
}

const Drawn* TextNamed(const TextPrinter& p, const std::string& text) {
  for (const Drawn& d : p.DrawnItems())
    if (d.kind == Drawn::Kind::kText && d.text == text) return &d;
  return nullptr;
}

TEST(DiagramPage, BandsTitlesAndMaximaAtTheirInchPositions) {
  SingleSpanJob job;
  job.heading = {"Project 12", "Beam B-3", "", "checked"};
  job.left = SupportKind::kPinned;
  job.right = SupportKind::kFixed;
  job.loads.push_back({LoadKind::kPoint, 5, 5, 1000});
  AppliedLoad axial;
  axial.kind = LoadKind::kAxial, axial.axial = -5000;
  job.loads.push_back(axial);
  TextPrinter p;
  AnalysisResult r = SmallResult();
  PrintDiagramPage(p, r, job, 10);

  struct Title {
    const char* text;
    double x, y;
    int size = 10;
  } titles[] = {{"SHEAR DIAGRAM", 1, 1},
                {"MOMENT DIAGRAM", 1, 3},
                {"DEFLECTED SHAPE", 1, 5},
                {"BEAM SYSTEM", 1, 7},
                {"Max. Shear = -4.00 lbs", 5.5, 2},
                {"Max. Moment = 5.00 ft-lbs", 5.5, 4},
                {"Max. Def. = 0.2500 in", 5.5, 6},
                // Under each maximum, the beam's largest and smallest value, its position on the
                // next line, in 9 point so that the column fits beside the band.
                {"Largest = 3.00 lbs", 5.5, 2.2, 9},
                {"Smallest = -4.00 lbs", 5.5, 2.5, 9},
                {"  at x = 5.000 ft", 5.5, 2.65, 9},
                {"Largest = 5.00 ft-lbs", 5.5, 4.2, 9},
                {"Smallest = 0.00 ft-lbs", 5.5, 4.5, 9},
                {"Largest = 0.2500 in", 5.5, 6.2, 9},
                {"Smallest = 0.0000 in", 5.5, 6.5, 9},
                {"Compression Axial Load", 1 + 4.0 / 3, 8.25}};
  for (const Title& t : titles) {
    const Drawn* d = TextNamed(p, t.text);
    ASSERT_NE(d, nullptr) << t.text;
    EXPECT_NEAR(d->x1, t.x * kIn, 1e-9) << t.text;
    EXPECT_NEAR(d->y1, t.y * kIn, 1e-9) << t.text;
    EXPECT_EQ(d->font, "Times New Roman");
    EXPECT_EQ(d->font_size, t.size) << t.text;
  }
  // The extreme lines end inside the printable width of a Letter page with 0.75 in margins (7 in
  // from the left margin), at the width of the widest Times figure (0.5 em a character).
  for (const Drawn& d : p.DrawnItems()) {
    if (d.kind != Drawn::Kind::kText || d.font_size != 9) continue;
    const double width = 0.5 * d.font_size / 72.0 * kIn * static_cast<double>(d.text.size());
    EXPECT_LE(d.x1 + width, 7.0 * kIn + 1e-9) << d.text;
  }
  // The heading starts 1.7 in above the shear zero line, one line after another.
  const Drawn* first = TextNamed(p, "Project 12");
  const Drawn* last = TextNamed(p, "checked");
  ASSERT_TRUE(first && last);
  EXPECT_NEAR(first->y1, 0.3 * kIn, 1e-9);
  EXPECT_GT(last->y1, first->y1);
  EXPECT_LT(last->y1, 1 * kIn);

  // Shear: 1 in per station (4 in / 4), 0.5 in for |Vmax| = 4, so 180 twips per lb, upward.
  EXPECT_TRUE(HasPrintedLine(p, kIn, 2 * kIn, 5 * kIn, 2 * kIn));
  EXPECT_TRUE(HasPrintedLine(p, kIn, 2 * kIn - 3 * 180, 2 * kIn, 2 * kIn - 1 * 180));
  EXPECT_TRUE(HasPrintedLine(p, 2 * kIn, 2 * kIn - 180, 3 * kIn, 2 * kIn + 4 * 180));
  EXPECT_TRUE(HasPrintedLine(p, kIn, 2 * kIn, kIn, 2 * kIn - 3 * 180));  // closing vertical
  EXPECT_TRUE(HasPrintedLine(p, 5 * kIn, 2 * kIn, 5 * kIn, 2 * kIn));
  // Deflection is drawn downward: 720 twips / 0.25 in.
  EXPECT_TRUE(HasPrintedLine(p, 2 * kIn, 6 * kIn + 0.1 * 2880, 3 * kIn, 6 * kIn + 0.25 * 2880));
  // Beam band: pinned left as a circle of 0.07 in, fixed right as a vertical 0.15 in each way,
  // the point load at mid-span a 0.25 in arrow above the line.
  EXPECT_TRUE(HasPrintedLine(p, kIn, 8 * kIn, 5 * kIn, 8 * kIn));
  bool circle = false;
  for (const Drawn& d : p.DrawnItems())
    if (d.kind == Drawn::Kind::kCircle && Near(d.x1, kIn) && Near(d.x2, 0.07 * kIn)) circle = true;
  EXPECT_TRUE(circle);
  EXPECT_TRUE(HasPrintedLine(p, 5 * kIn, 8 * kIn - 0.15 * kIn, 5 * kIn, 8 * kIn + 0.15 * kIn));
  EXPECT_TRUE(HasPrintedLine(p, 3 * kIn, 8 * kIn - 0.25 * kIn, 3 * kIn, 8 * kIn));
  EXPECT_FALSE(p.Ended());  // the caller ends the document
}

// The load primitives of the beam band, on an 8 ft span: A and B scale by 4 in / 8 ft = 720
// twips per ft from the band's left end at 1 in.
TEST(DiagramPage, BeamBandDrawsEachLoadKindAtItsScaledPosition) {
  const double y = 8 * kIn, high = 0.1875 * kIn;
  auto at = [](double feet) { return kIn + feet * 720; };
  SingleSpanJob job;
  job.left = SupportKind::kFree;
  job.right = SupportKind::kFree;
  AppliedLoad level, left_zero, right_zero, moment, left_disp, right_disp;
  level.kind = LoadKind::kLevelUniform, level.a = 2, level.b = 2, level.w = 100;
  left_zero.kind = LoadKind::kSlopedLeftZero, left_zero.a = 4, left_zero.b = 2, left_zero.w = -50;
  right_zero.kind = LoadKind::kSlopedRightZero, right_zero.a = 0, right_zero.b = 2;
  right_zero.w = 50;
  moment.kind = LoadKind::kPointMoment, moment.a = 6, moment.m = 100;
  left_disp.kind = LoadKind::kLeftSupportDisp, left_disp.d = 0.5;
  right_disp.kind = LoadKind::kRightSupportDisp, right_disp.d = -0.5;
  job.loads = {level, left_zero, right_zero, moment, left_disp, right_disp};
  TextPrinter p;
  PrintDiagramPage(p, SmallResult(), job, 8);

  // Level load: a box 0.1875 in high standing on the beam line over A .. A + B.
  EXPECT_TRUE(HasPrintedLine(p, at(2), y, at(2), y - high));
  EXPECT_TRUE(HasPrintedLine(p, at(2), y - high, at(4), y - high));
  EXPECT_TRUE(HasPrintedLine(p, at(4), y - high, at(4), y));
  // "L=0" is high at A + B (here hanging below for a negative W), "R=0" high at A.
  EXPECT_TRUE(HasPrintedLine(p, at(6), y, at(6), y + high));
  EXPECT_TRUE(HasPrintedLine(p, at(6), y + high, at(4), y));
  EXPECT_FALSE(HasPrintedLine(p, at(4), y, at(4), y + high));
  EXPECT_TRUE(HasPrintedLine(p, at(0), y, at(0), y - high));
  EXPECT_TRUE(HasPrintedLine(p, at(0), y - high, at(2), y));
  // Point moment: a circle of 0.2 in around A.
  int moment_circles = 0;
  for (const Drawn& d : p.DrawnItems())
    if (d.kind == Drawn::Kind::kCircle && Near(d.x1, at(6)) && Near(d.y1, y) &&
        Near(d.x2, 0.2 * kIn))
      ++moment_circles;
  EXPECT_EQ(moment_circles, 1);
  // Support displacements: dashed, 0.2 to 0.4 in from the line at the displaced end.
  EXPECT_TRUE(HasPrintedLine(p, kIn, y - 0.2 * kIn, kIn, y - 0.4 * kIn, true));
  EXPECT_TRUE(HasPrintedLine(p, 5 * kIn, y + 0.2 * kIn, 5 * kIn, y + 0.4 * kIn, true));
  // Free ends draw no support, and without an axial load there is no axial text.
  for (const Drawn& d : p.DrawnItems()) {
    if (d.kind == Drawn::Kind::kCircle) {
      EXPECT_FALSE(Near(d.x2, 0.07 * kIn));
    }
    if (d.kind == Drawn::Kind::kText) {
      EXPECT_EQ(d.text.find("Axial Load"), std::string::npos) << d.text;
    }
  }
}

TEST(DiagramPage, ZeroMaximumUsesOneTwipPerUnitAndSiUnits) {
  SingleSpanJob job;
  job.unit_system = UnitSystem::kSi;
  AppliedLoad axial;
  axial.kind = LoadKind::kAxial, axial.axial = 200;
  job.loads.push_back(axial);
  AnalysisResult r = SmallResult();
  r.max_moment = 0;  // the band has nothing to scale by
  TextPrinter p;
  PrintDiagramPage(p, r, job, 10);
  EXPECT_TRUE(HasPrintedLine(p, kIn, 4 * kIn, 2 * kIn, 4 * kIn - 2));
  EXPECT_TRUE(HasPrintedLine(p, 2 * kIn, 4 * kIn - 2, 3 * kIn, 4 * kIn - 5));
  EXPECT_NE(TextNamed(p, "Max. Shear = -4.00 N"), nullptr);
  EXPECT_NE(TextNamed(p, "Max. Moment = 0.00 N-m"), nullptr);
  EXPECT_NE(TextNamed(p, "Max. Def. = 0.2500 cm"), nullptr);
  EXPECT_NE(TextNamed(p, "Tension Axial Load"), nullptr);
  EXPECT_NE(TextNamed(p, "Smallest = -4.00 N"), nullptr);
  EXPECT_NE(TextNamed(p, "  at x = 5.000 m"), nullptr);
}

// A simple span of 10 ft on 21 stations, 500 lb dead and 1000 lb live at midspan, run with the
// job's own list {1.2D + 1.6L, D}. By hand, M = P x / 2 left of the load: at midspan 2200 x 2.5 =
// 5500 ft-lb (the largest), 1250 under D alone (the smallest there), and 3750 under the loads as
// entered; at 4.5 ft 4950, 1125 and 3375. The end shear under 1.2D + 1.6L is 1100 lb.
struct EnvelopeBeam {
  SingleSpanJob job;
  AnalysisInput in;
  AnalysisResult result;
  CombinedRun run;
};
EnvelopeBeam SimpleSpanWithDeadAndLive(const CombinationChoice& choice) {
  EnvelopeBeam b;
  b.in.length = 10;
  b.in.e = 29e6;
  b.in.inertia = 100;
  AppliedLoad dead{LoadKind::kPoint, 5, 0, 500};
  AppliedLoad live{LoadKind::kPoint, 5, 0, 1000};
  live.load_case = LoadCase::kL;
  b.in.loads = {dead, live};
  b.in.station_count = 20;
  b.in.split_count = 3;
  b.job.loads = b.in.loads;
  b.result = RunAnalysis(b.in);
  b.run = RunCombinations(b.in, b.result, choice, DeflectionLimits{});
  return b;
}

Combination Factored(std::string name, double d, double l) {
  Combination c;
  c.name = std::move(name);
  c.factors[LoadCase::kD] = d;
  c.factors[LoadCase::kL] = l;
  return c;
}

TEST(DiagramPage, WithACombinationSetEachBandCarriesTheEnvelopeDashedWithItsExtremes) {
  const EnvelopeBeam b = SimpleSpanWithDeadAndLive(CombinationChoice{
      CombinationSet::kOwn, {Factored("1.2D + 1.6L", 1.2, 1.6), Factored("D", 1, 0)}});
  ASSERT_TRUE(b.result.outcome.ok());
  ASSERT_EQ(b.run.combinations.size(), 2u);
  TextPrinter p;
  PrintDiagramPage(p, b.result, b.job, 10, &b.run);

  // Moment band: one scale for the loads as entered and the envelope, the envelope's 5500 half
  // an inch above the zero line; 0.2 in per station.
  const double y0 = 4 * kIn, per = 0.5 * kIn / 5500;
  const auto x = [](int k) { return kIn + k * 0.2 * kIn; };
  EXPECT_TRUE(HasPrintedLine(p, x(9), y0 - 4950 * per, x(10), y0 - 5500 * per, true));
  EXPECT_TRUE(HasPrintedLine(p, x(9), y0 - 1125 * per, x(10), y0 - 1250 * per, true));
  EXPECT_TRUE(HasPrintedLine(p, x(9), y0 - 3375 * per, x(10), y0 - 3750 * per));
  // Two dashed curves of 20 segments in each of the three bands, nothing else dashed.
  int dashed[3] = {0, 0, 0};
  for (const Drawn& d : p.DrawnItems()) {
    if (d.kind != Drawn::Kind::kDashedLine) continue;
    const int band = static_cast<int>(std::floor((d.y1 / kIn - 1) / 2));
    ASSERT_TRUE(band >= 0 && band < 3) << d.y1;
    ++dashed[band];
  }
  EXPECT_EQ(dashed[0], 40);
  EXPECT_EQ(dashed[1], 40);
  EXPECT_EQ(dashed[2], 40);

  // Under each band's own extremes, the envelope's, each with the combination that gives it.
  struct Line {
    const char* text;
    double y;
  } lines[] = {{"Largest = 1100.00 lbs", 3.025},
               {"  at x = 0.000 ft", 3.175},
               {"  (1.2D + 1.6L)", 3.325},
               {"Largest = 5500.00 ft-lbs", 5.025},
               {"  at x = 5.000 ft", 5.175},
               {"  (1.2D + 1.6L)", 5.325},
               {"Smallest = 0.00 ft-lbs", 5.475}};
  for (const Line& l : lines) {
    bool found = false;
    for (const Drawn& d : p.DrawnItems())
      found = found || (d.kind == Drawn::Kind::kText && d.text == l.text &&
                        std::fabs(d.x1 - 5.5 * kIn) < 1e-9 && std::fabs(d.y1 - l.y * kIn) < 1e-9);
    EXPECT_TRUE(found) << l.text << " at " << l.y;
  }
  int legends = 0;
  for (const Drawn& d : p.DrawnItems()) legends += d.text == "Envelope (dashed):";
  EXPECT_EQ(legends, 3);
  // The loads as entered keep their own maximum line.
  EXPECT_NE(TextNamed(p, "Max. Moment = 3750.00 ft-lbs"), nullptr);
}

// Without a set (or with a run that has none) the page is the one of the loads as entered alone.
TEST(DiagramPage, WithoutACombinationSetThePageIsTheLoadsAsEnteredAlone) {
  const EnvelopeBeam b = SimpleSpanWithDeadAndLive(CombinationChoice{});
  ASSERT_EQ(b.run.set, CombinationSet::kNone);
  TextPrinter with_run, without;
  PrintDiagramPage(with_run, b.result, b.job, 10, &b.run);
  PrintDiagramPage(without, b.result, b.job, 10);
  ASSERT_EQ(with_run.DrawnItems().size(), without.DrawnItems().size());
  for (std::size_t i = 0; i < without.DrawnItems().size(); ++i) {
    const Drawn &a = with_run.DrawnItems()[i], &c = without.DrawnItems()[i];
    EXPECT_TRUE(a.kind == c.kind && a.text == c.text && a.x1 == c.x1 && a.y1 == c.y1 &&
                a.x2 == c.x2 && a.y2 == c.y2)
        << i << ": " << a.text;
    EXPECT_NE(a.kind, Drawn::Kind::kDashedLine);
  }
  // Its moment band is on the scale of 3750 alone.
  EXPECT_TRUE(HasPrintedLine(without, kIn + 1.8 * kIn, 4 * kIn - 3375.0 * 720 / 3750, kIn + 2 * kIn,
                             4 * kIn - 720));
}

// A run whose extremes lie between stations: the marks and labels stand where the values truly
// are, not at the nearest station. A uniform load on 6 m with 7 stations (none at midspan) peaks
// at 3.000 m; a point load at 17.98 ft on 20 ft with 10 stations drops the shear to -R2 there.
TEST(ResultDiagram, MarksStandAtTheTrueExtremesBetweenStations) {
  struct Case {
    UnitSystem units;
    double length;
    AppliedLoad load;
    DiagramKind kind;
    std::string label;
    double station;  // where the mark stands, in stations
    double value;
  } cases[] = {
      {UnitSystem::kSi,
       6,
       {LoadKind::kLevelUniform, 0, 6, 0, 1000},
       DiagramKind::kMoment,
       "4500.00 at x = 3.000 m",
       3.5,
       4500},
      {UnitSystem::kUs,
       20,
       {LoadKind::kPoint, 17.98, 0, 5000},
       DiagramKind::kShear,
       "-4495.00 at x = 17.980 ft",
       8.99,
       -4495},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AnalysisInput in;
    in.unit_system = c.units;
    in.length = c.length;
    in.e = 29e6;
    in.inertia = 100;
    in.loads = {c.load};
    in.station_count = c.kind == DiagramKind::kMoment ? 7 : 10;
    in.split_count = 3;
    const AnalysisResult r = RunAnalysis(in);
    ASSERT_TRUE(r.outcome.ok());
    RecordingCanvas canvas;
    canvas.SetPixelSize(600, 200);
    const DiagramScale s = DrawResultDiagram(canvas, r, c.kind, DiagramScale{}, c.length, c.units);
    std::vector<std::string> labels;
    for (const Prim& t : canvas.Of(Kind::kText, kExtremeMark)) labels.push_back(t.text);
    EXPECT_NE(std::find(labels.begin(), labels.end(), c.label), labels.end());
    const auto marks = canvas.Of(Kind::kCircle, kExtremeMark);
    const double sign = c.kind == DiagramKind::kDeflection ? 1 : -1;
    EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](const Prim& m) {
      return std::fabs(m.x1 - c.station) < 1e-9 &&
             std::fabs(m.y1 - (s.height / 2 + sign * c.value)) < 1e-6 * std::fabs(c.value);
    }));
  }
}

}  // namespace
}  // namespace trellis::single_span
