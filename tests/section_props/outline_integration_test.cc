// An independent check of the formulas: each shape's outline is traced as a fine polygon from its
// dimensions, and its area and second moments are integrated over the outline (Green's theorem),
// then compared with what the calculator lists.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "section_props/calculation.h"

namespace trellis::section_props {
namespace {

constexpr double kTruePi = 3.14159265358979323846;
constexpr int kArcPoints = 4000;

struct Pt {
  double x, y;
};
// Rings counter-clockwise add, clockwise ones (holes) subtract.
using Region = std::vector<std::vector<Pt>>;

struct Moments {
  double area = 0, sx = 0, sy = 0, ixx = 0, iyy = 0;  // about the origin's axes
  double cx() const { return sy / area; }
  double cy() const { return sx / area; }
  // Second moment about the horizontal line y = c, and the vertical line x = c.
  double IAboutY(double c) const { return ixx - 2 * c * sx + c * c * area; }
  double IAboutX(double c) const { return iyy - 2 * c * sy + c * c * area; }
  double IxCentroid() const { return IAboutY(cy()); }
  double IyCentroid() const { return IAboutX(cx()); }
};

Moments Integrate(const Region& region) {
  Moments m;
  for (const auto& ring : region) {
    for (size_t i = 0; i < ring.size(); ++i) {
      const Pt p = ring[i], q = ring[(i + 1) % ring.size()];
      const double c = p.x * q.y - q.x * p.y;
      m.area += c / 2;
      m.sx += c * (p.y + q.y) / 6;
      m.sy += c * (p.x + q.x) / 6;
      m.ixx += c * (p.y * p.y + p.y * q.y + q.y * q.y) / 12;
      m.iyy += c * (p.x * p.x + p.x * q.x + q.x * q.x) / 12;
    }
  }
  return m;
}

std::vector<Pt> Rect(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}
std::vector<Pt> Reversed(std::vector<Pt> ring) { return {ring.rbegin(), ring.rend()}; }
std::vector<Pt> Rotated(std::vector<Pt> ring, double angle) {
  for (Pt& p : ring) {
    const double x = p.x * std::cos(angle) - p.y * std::sin(angle);
    p.y = p.x * std::sin(angle) + p.y * std::cos(angle);
    p.x = x;
  }
  return ring;
}
// Points of the curve (x(s), y(s)) for s from s0 to s1.
void Trace(std::vector<Pt>& ring, double s0, double s1, const std::function<Pt(double)>& f) {
  for (int i = 0; i <= kArcPoints; ++i) ring.push_back(f(s0 + (s1 - s0) * i / kArcPoints));
}
std::vector<Pt> Ellipse(double cx, double cy, double rx, double ry, double a0, double a1) {
  std::vector<Pt> ring;
  Trace(ring, a0, a1, [&](double s) { return Pt{cx + rx * std::cos(s), cy + ry * std::sin(s)}; });
  return ring;
}

struct Case {
  std::string name;
  int shape;
  BoxTexts boxes;
  // What the integration gives, against the value the calculator names.
  std::vector<std::pair<V, double>> expected;
  // The calculator's constants (3.14159, 0.288675 ...) carry about six figures.
  double tolerance = 2e-5;
};

Values Calculated(const Case& c) {
  Values v;
  const RunResult r = Calculate(Shape(c.shape), c.boxes, v);
  EXPECT_TRUE(r.outcome.ok());
  EXPECT_TRUE(r.faults.empty());
  return v;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const double d = 4, b = 2.5, d1 = 2.2, b1 = 1.2;
  {
    const Moments m = Integrate({Rect(-1.5, -1.5, 1.5, 1.5)});
    cases.push_back({"square about centroid",
                     1,
                     {"3"},
                     {{V::kArea, m.area}, {V::kIx, m.IxCentroid()}, {V::kIy, m.IyCentroid()}}});
  }
  {
    const Moments m = Integrate({Rect(0, 0, 3, 3)});
    cases.push_back({"square about base",
                     2,
                     {"3"},
                     {{V::kArea, m.area}, {V::kIx, m.IAboutY(0)}, {V::kIy, m.IAboutX(0)}}});
  }
  {
    const Moments m = Integrate({Rotated(Rect(-1.5, -1.5, 1.5, 1.5), kTruePi / 4)});
    cases.push_back({"square about diagonal",
                     3,
                     {"3"},
                     {{V::kArea, m.area}, {V::kIx, m.IxCentroid()}, {V::kIy, m.IyCentroid()}}});
  }
  {
    const Moments m = Integrate({Rect(-b / 2, -d / 2, b / 2, d / 2)});
    cases.push_back({"rectangle about centroid",
                     4,
                     {"4", "2.5"},
                     {{V::kArea, m.area}, {V::kIx, m.IxCentroid()}, {V::kIy, m.IyCentroid()}}});
  }
  {
    const Moments m = Integrate({Rect(0, 0, b, d)});
    cases.push_back({"rectangle about base",
                     5,
                     {"4", "2.5"},
                     {{V::kArea, m.area}, {V::kIx, m.IAboutY(0)}, {V::kIy, m.IAboutX(0)}}});
  }
  {
    const Moments m = Integrate({Rotated(Rect(-b / 2, -d / 2, b / 2, d / 2), -std::atan2(d, b))});
    cases.push_back({"rectangle about diagonal",
                     6,
                     {"4", "2.5"},
                     {{V::kArea, m.area}, {V::kIx, m.IxCentroid()}}});
  }
  for (double angle : {25.0, 70.0, -40.0, 130.0}) {
    // The bending axis turned by the angle is the rectangle turned the other way.
    const Moments m =
        Integrate({Rotated(Rect(-b / 2, -d / 2, b / 2, d / 2), -angle * 3.14159 / 180)});
    cases.push_back({"rectangle at " + std::to_string(angle),
                     7,
                     {"4", "2.5", std::to_string(angle)},
                     {{V::kArea, m.area}, {V::kIx, m.IxCentroid()}}});
  }
  {
    const Moments m = Integrate(
        {Rect(-b / 2, -d / 2, b / 2, d / 2), Reversed(Rect(-b1 / 2, -d1 / 2, b1 / 2, d1 / 2))});
    cases.push_back({"hollow rectangle",
                     8,
                     {"4", "2.2", "2.5", "1.2"},
                     {{V::kArea, m.area}, {V::kIx, m.IxCentroid()}, {V::kIy, m.IyCentroid()}}});
  }
  {
    const Moments m = Integrate({Rect(0, d1 / 2, b, d / 2), Rect(0, -d / 2, b, -d1 / 2)});
    cases.push_back(
        {"equal rectangles", 9, {"4", "2.2", "2.5"}, {{V::kArea, m.area}, {V::kIx, m.IAboutY(0)}}});
  }
  {
    // Top 6 x 1.2 and bottom 3.5 x 0.8, outer faces 9 apart; y upward from the bottom face.
    const Moments m = Integrate({Rect(0, 9 - 1.2, 6, 9), Rect(1, 0, 4.5, 0.8)});
    cases.push_back({"unequal rectangles",
                     10,
                     {"9", "7", "6", "3.5", "1.2", "0.8"},
                     {{V::kArea, m.area}, {V::kIx, m.IxCentroid()}, {V::kCTop, 9 - m.cy()}}});
  }
  {
    const Moments m = Integrate({{{0, 0}, {b, 0}, {0.7, d}}});
    cases.push_back({"triangle about centroid",
                     11,
                     {"4", "2.5"},
                     {{V::kArea, m.area}, {V::kIx, m.IxCentroid()}, {V::kCx, d - m.cy()}}});
    cases.push_back(
        {"triangle about base", 12, {"4", "2.5"}, {{V::kArea, m.area}, {V::kIx, m.IAboutY(0)}}});
  }
  {
    const Moments m = Integrate({{{0, 0}, {b, 0}, {(b + b1) / 2, d}, {(b - b1) / 2, d}}});
    cases.push_back({"trapezoid",
                     13,
                     {"4", "2.5", "1.2"},
                     {{V::kArea, m.area}, {V::kIx, m.IxCentroid()}, {V::kCx, d - m.cy()}}});
  }
  {
    const Moments m = Integrate({Ellipse(0, 0, 1.7, 1.7, 0, 2 * kTruePi)});
    cases.push_back({"circle",
                     14,
                     {"1.7"},
                     {{V::kArea, m.area}, {V::kIx, m.IxCentroid()}, {V::kIy, m.IyCentroid()}}});
  }
  {
    const Moments m = Integrate(
        {Ellipse(0, 0, 2, 2, 0, 2 * kTruePi), Reversed(Ellipse(0, 0, 1.3, 1.3, 0, 2 * kTruePi))});
    cases.push_back({"hollow circle",
                     15,
                     {"4", "2.6"},
                     {{V::kArea, m.area}, {V::kIx, m.IxCentroid()}, {V::kIy, m.IyCentroid()}}});
  }
  {
    const Moments m = Integrate({Ellipse(0, 0, 1.7, 1.7, 0, kTruePi)});
    cases.push_back({"half circle",
                     16,
                     {"1.7"},
                     {{V::kArea, m.area}, {V::kIx, m.IxCentroid()}, {V::kCx, 1.7 - m.cy()}}});
  }
  {
    std::vector<Pt> ring = {{0, 0}};
    for (const Pt& p : Ellipse(0, 0, 1.7, 1.7, 0, kTruePi / 2)) ring.push_back(p);
    const Moments m = Integrate({ring});
    cases.push_back({"quarter circle",
                     17,
                     {"1.7"},
                     {{V::kArea, m.area},
                      {V::kM, m.cy()},
                      {V::kN, m.cx()},
                      {V::kI1, m.IxCentroid()},
                      {V::kI2, m.IyCentroid()},
                      {V::kI3, m.IAboutY(0)},
                      {V::kI4, m.IAboutX(0)}}});
  }
  const double pa = 3, pb = 1.6;  // height and half-width (parabolas), semi-axes (ellipses)
  {
    std::vector<Pt> ring;
    Trace(ring, pb, -pb, [&](double x) { return Pt{x, pa * (1 - (x / pb) * (x / pb))}; });
    const Moments m = Integrate({ring});
    cases.push_back({"parabola",
                     18,
                     {"3", "1.6"},
                     {{V::kArea, m.area},
                      {V::kM, m.cy()},
                      {V::kI1, m.IxCentroid()},
                      {V::kI2, m.IAboutX(0)},
                      {V::kI3, m.IAboutY(0)}}});
  }
  {
    std::vector<Pt> ring = {{0, 0}};
    Trace(ring, pb, 0, [&](double x) { return Pt{x, pa * (1 - (x / pb) * (x / pb))}; });
    const Moments m = Integrate({ring});
    cases.push_back({"half parabola",
                     19,
                     {"3", "1.6"},
                     {{V::kArea, m.area},
                      {V::kM, m.cy()},
                      {V::kN, m.cx()},
                      {V::kI1, m.IxCentroid()},
                      {V::kI2, m.IyCentroid()},
                      {V::kI3, m.IAboutY(0)},
                      {V::kI4, m.IAboutX(0)}}});
  }
  {
    // The parabola touching both legs at t from the corner: sqrt(x/t) + sqrt(y/t) = 1.
    const double t = 2.3;
    std::vector<Pt> ring = {{0, 0}};
    Trace(ring, 1, 0, [&](double s) { return Pt{t * s * s, t * (1 - s) * (1 - s)}; });
    const Moments m = Integrate({ring});
    cases.push_back({"parabolic fillet",
                     20,
                     {"2.3"},
                     {{V::kArea, m.area},
                      {V::kN, t - m.cy()},
                      {V::kM, t - m.cx()},
                      {V::kI1, m.IxCentroid()},
                      {V::kI2, m.IyCentroid()}}});
  }
  {
    const Moments m = Integrate({Ellipse(0, 0, pb, pa, 0, kTruePi)});
    cases.push_back({"half ellipse",
                     21,
                     {"3", "1.6"},
                     {{V::kArea, m.area},
                      {V::kM, m.cy()},
                      {V::kI1, m.IxCentroid()},
                      {V::kI2, m.IAboutX(0)},
                      {V::kI3, m.IAboutY(0)}}});
  }
  {
    std::vector<Pt> ring = {{0, 0}};
    for (const Pt& p : Ellipse(0, 0, pb, pa, 0, kTruePi / 2)) ring.push_back(p);
    const Moments m = Integrate({ring});
    cases.push_back({"quarter ellipse",
                     22,
                     {"3", "1.6"},
                     {{V::kArea, m.area},
                      {V::kM, m.cy()},
                      {V::kN, m.cx()},
                      {V::kI1, m.IxCentroid()},
                      {V::kI2, m.IyCentroid()},
                      {V::kI3, m.IAboutY(0)},
                      {V::kI4, m.IAboutX(0)}}});
  }
  {
    // The rectangle's corner beyond the quarter ellipse centred at the origin.
    std::vector<Pt> ring = {{pb, pa}};
    for (const Pt& p : Ellipse(0, 0, pb, pa, kTruePi / 2, 0)) ring.push_back(p);
    const Moments m = Integrate({ring});
    // Its moments are small differences of large terms, each carrying the error of 3.14159:
    // about 7.5e-5 of I1.
    cases.push_back({"elliptic complement",
                     23,
                     {"3", "1.6"},
                     {{V::kArea, m.area},
                      {V::kM, m.cy()},
                      {V::kN, m.cx()},
                      {V::kI1, m.IxCentroid()},
                      {V::kI2, m.IyCentroid()}},
                     1.2e-4});
  }
  for (int sides : {3, 5, 6, 8}) {
    const double side = 1.9;
    const double r = side / (2 * std::sin(kTruePi / sides));
    std::vector<Pt> ring;
    for (int k = 0; k < sides; ++k) {
      const double ang = 2 * kTruePi * k / sides + 0.3;
      ring.push_back({r * std::cos(ang), r * std::sin(ang)});
    }
    const Moments m = Integrate({ring});
    cases.push_back(
        {"polygon of " + std::to_string(sides),
         24,
         {std::to_string(sides), "1.9"},
         {{V::kArea, m.area}, {V::kI1, m.IxCentroid()}, {V::kI2, m.IyCentroid()}, {V::kR, r}}});
  }
  return cases;
}

TEST(OutlineIntegration, AreaAndSecondMomentsOfEveryShape) {
  std::set<int> covered;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    covered.insert(c.shape);
    const Values v = Calculated(c);
    for (const auto& [value, integrated] : c.expected) {
      EXPECT_NEAR(v(value), integrated, c.tolerance * std::fabs(integrated)) << ValueName(value);
    }
  }
  EXPECT_EQ(covered.size(), static_cast<size_t>(kShapeCount));
}

// The plastic modulus of the unequal rectangles by slicing: the axis that halves the area, then
// the first moments of both halves about it.
double PlasticModulusBySlices(double d, double b, double t, double b1, double t1) {
  auto width = [&](double y) {  // y from the top face down
    return y < t ? b : (y > d - t1 ? b1 : 0.0);
  };
  const int n = 200000;
  const double h = d / n;
  double total = 0;
  for (int i = 0; i < n; ++i) total += width((i + 0.5) * h) * h;
  double above = 0, axis = 0;
  for (int i = 0; i < n; ++i) {
    const double a = width((i + 0.5) * h) * h;
    if (above + a >= total / 2) {
      axis = i * h + (total / 2 - above) / width((i + 0.5) * h);
      break;
    }
    above += a;
  }
  double z = 0;
  for (int i = 0; i < n; ++i) {
    const double y = (i + 0.5) * h;
    z += width(y) * h * std::fabs(y - axis);
  }
  return z;
}

TEST(OutlineIntegration, UnequalRectanglesPlasticModulusAboutTheEqualAreaAxis) {
  const std::vector<BoxTexts> cases = {{"10", "8", "6", "4", "1", "1"},
                                       {"10", "8", "4", "6", "1", "1"},
                                       {"12", "9", "5", "5", "1", "1"},
                                       {"9", "7", "6", "3.5", "1.2", "0.8"},
                                       {"9", "7", "2", "3.5", "0.6", "2"}};
  for (const BoxTexts& boxes : cases) {
    Values v;
    Calculate(Shape(10), boxes, v);
    const double z = PlasticModulusBySlices(v(V::kD), v(V::kB), v(V::kT), v(V::kB1), v(V::kT1));
    EXPECT_NEAR(v(V::kZx), z, 1e-3 * z) << boxes[2] << " x " << boxes[4];
  }
  Values v;
  Calculate(Shape(10), {"10", "8", "6", "4", "1", "1"}, v);
  EXPECT_NEAR(v(V::kZx), 36.8333, 1e-4);
}

}  // namespace
}  // namespace trellis::section_props
