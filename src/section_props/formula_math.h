#pragma once
// Arithmetic of the shape formulas. C++ does not trap floating-point faults, so the operations
// that can fail throw ArithmeticFault with the description the user reads, and the calculation
// abandons that one step.

#include <stdexcept>
#include <string>

namespace trellis::section_props {

struct ArithmeticFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr char kDivisionByZero[] = "Division by zero";
inline constexpr char kInvalidArgument[] = "Invalid procedure call or argument";
inline constexpr char kOverflow[] = "Overflow";

double Div(double numerator, double denominator);
// Square root as the power 0.5; a negative argument is a fault, not a NaN.
double Root(double x);
double Pow(double x, int power);

// b^2 sin^2(theta) + d^2 cos^2(theta): the rectangle's depth term about an inclined axis.
double RotatedP(double b, double d, double theta);
// b^2 + 4 b b1 + b1^2 of the trapezoid.
double TrapezoidK(double b, double b1);
// Plastic modulus of a b x t rectangle on top and a b1 x t1 rectangle at the bottom, outer faces
// d apart, about the axis that halves the area.
double TwoFlangePlasticModulus(double d, double b, double t, double b1, double t1);

}  // namespace trellis::section_props
