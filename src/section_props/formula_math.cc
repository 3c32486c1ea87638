#include "section_props/formula_math.h"

#include <cmath>

namespace trellis::section_props {

double Div(double numerator, double denominator) {
  if (denominator == 0) throw ArithmeticFault(kDivisionByZero);
  return numerator / denominator;
}

double Root(double x) {
  if (x < 0) throw ArithmeticFault(kInvalidArgument);
  return std::pow(x, 0.5);
}

double Pow(double x, int power) {
  double r = 1;
  for (int i = 0; i < power; ++i) r *= x;
  return r;
}

double RotatedP(double b, double d, double theta) {
  const double s = std::sin(theta), c = std::cos(theta);
  return b * b * s * s + d * d * c * c;
}

double TrapezoidK(double b, double b1) { return b * b + 4 * b * b1 + b1 * b1; }

double TwoFlangePlasticModulus(double d, double b, double t, double b1, double t1) {
  const double top = b * t, bottom = b1 * t1, half = (top + bottom) / 2;
  if (top >= bottom) {
    // Axis at depth yp inside the top rectangle.
    const double yp = Div(half, b);
    return b * yp * yp / 2 + b * (t - yp) * (t - yp) / 2 + bottom * (d - t1 / 2 - yp);
  }
  const double yq = Div(half, b1);  // above the bottom face, inside the bottom rectangle
  return b1 * yq * yq / 2 + b1 * (t1 - yq) * (t1 - yq) / 2 + top * (d - t / 2 - yq);
}

}  // namespace trellis::section_props
