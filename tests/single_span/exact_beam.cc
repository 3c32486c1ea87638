#include "exact_beam.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace trellis::single_span::testing {
namespace {

double Factorial(int n) {
  double r = 1;
  for (int i = 2; i <= n; ++i) r *= i;
  return r;
}

// <x - a>^n, with <0>^0 = 1 only when inclusive.
double Bracket(double x, double a, int n, bool inclusive) {
  if (x < a || (x == a && !inclusive)) return 0;
  return n == 0 ? 1.0 : std::pow(x - a, n);
}

}  // namespace

ExactBeam::ExactBeam(double length, double ei, double f, SupportKind left, SupportKind right,
                     const std::vector<AppliedLoad>& loads)
    : length_(length), ei_(ei), f_(f), left_(left), right_(right) {
  double y_left = 0, y_right = 0;  // support positions, span units, downward positive
  for (const AppliedLoad& l : loads) {
    switch (l.kind) {
      case LoadKind::kPoint:
        terms_.push_back({-l.p, l.a, 1});
        break;
      case LoadKind::kLevelUniform:
      case LoadKind::kSlopedLeftZero:
      case LoadKind::kSlopedRightZero: {
        const double w1 = l.kind == LoadKind::kSlopedLeftZero ? 0 : l.w;
        const double w2 = l.kind == LoadKind::kSlopedRightZero ? 0 : l.w;
        const double slope = (w2 - w1) / l.b;
        const double end = l.a + l.b;
        // w(x) = w1<x-A>^0 + k<x-A>^1 - w2<x-E>^0 - k<x-E>^1, integrated twice with a minus sign.
        terms_.push_back({-w1 / 2, l.a, 2});
        terms_.push_back({-slope / 6, l.a, 3});
        terms_.push_back({w2 / 2, end, 2});
        terms_.push_back({slope / 6, end, 3});
        break;
      }
      case LoadKind::kPointMoment:
        terms_.push_back({l.m, l.a, 0});
        break;
      case LoadKind::kLeftSupportDisp:
        y_left -= l.d / f;
        break;
      case LoadKind::kRightSupportDisp:
        y_right -= l.d / f;
        break;
      case LoadKind::kAxial:
        break;
    }
  }

  // Each end condition is linear in (R1, M0, theta0, y0); build rows from unit states.
  using Row = std::array<double, 5>;  // four coefficients and the right-hand side
  std::vector<Row> rows;
  auto state = [this](double r1, double m0, double th, double y0, bool with_loads) {
    ExactBeam b = *this;
    if (!with_loads) b.terms_.clear();
    b.r1_ = r1, b.m0_ = m0, b.theta0_ = th, b.y0_ = y0;
    return b;
  };
  enum Quantity { kV, kM, kTheta, kY };
  auto value = [this](const ExactBeam& b, Quantity q, double x) {
    switch (q) {
      case kV:
        return b.UpwardShear(x, true);
      case kM:
        return b.SaggingMoment(x, true);
      case kTheta:
        return b.theta0_ - (b.m0_ * x + b.r1_ * x * x / 2 + b.MomentIntegral(x, 1)) / ei_;
      case kY:
        return b.y0_ + b.theta0_ * x -
               (b.m0_ * x * x / 2 + b.r1_ * x * x * x / 6 + b.MomentIntegral(x, 2)) / ei_;
    }
    return 0.0;
  };
  auto add = [&](Quantity q, double x, double target) {
    Row row{};
    const ExactBeam p = state(0, 0, 0, 0, true);
    for (int j = 0; j < 4; ++j) {
      std::array<double, 4> unit{};
      unit[j] = 1;
      row[j] = value(state(unit[0], unit[1], unit[2], unit[3], false), q, x);
    }
    row[4] = target - value(p, q, x);
    rows.push_back(row);
  };
  // A free left end carries neither reaction nor moment: R1 = 0 and M0 = 0 directly.
  switch (left_) {
    case SupportKind::kFixed:
      add(kY, 0, y_left);
      add(kTheta, 0, 0);
      break;
    case SupportKind::kPinned:
      add(kY, 0, y_left);
      add(kM, 0, 0);
      break;
    case SupportKind::kFree: {
      Row r1{1, 0, 0, 0, 0}, m0{0, 1, 0, 0, 0};
      rows.push_back(r1);
      rows.push_back(m0);
      break;
    }
  }
  switch (right_) {
    case SupportKind::kFixed:
      add(kY, length, y_right);
      add(kTheta, length, 0);
      break;
    case SupportKind::kPinned:
      add(kY, length, y_right);
      add(kM, length, 0);
      break;
    case SupportKind::kFree:
      add(kV, length, 0);
      add(kM, length, 0);
      break;
  }
  // Gaussian elimination with partial pivoting.
  for (int c = 0; c < 4; ++c) {
    int piv = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(rows[r][c]) > std::fabs(rows[piv][c])) piv = r;
    if (rows[piv][c] == 0) throw std::runtime_error("unstable beam");
    std::swap(rows[c], rows[piv]);
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      const double k = rows[r][c] / rows[c][c];
      for (int j = c; j < 5; ++j) rows[r][j] -= k * rows[c][j];
    }
  }
  r1_ = rows[0][4] / rows[0][0];
  m0_ = rows[1][4] / rows[1][1];
  theta0_ = rows[2][4] / rows[2][2];
  y0_ = rows[3][4] / rows[3][3];
}

double ExactBeam::SaggingMoment(double x, bool inclusive) const {
  double m = m0_ + r1_ * x;
  for (const Term& t : terms_) m += t.c * Bracket(x, t.a, t.n, inclusive);
  return m;
}

double ExactBeam::UpwardShear(double x, bool inclusive) const {
  double v = r1_;
  for (const Term& t : terms_)
    if (t.n > 0) v += t.c * t.n * Bracket(x, t.a, t.n - 1, inclusive);
  return v;
}

double ExactBeam::MomentIntegral(double x, int times) const {
  double s = 0;
  for (const Term& t : terms_) {
    if (x <= t.a) continue;
    s += t.c * Factorial(t.n) / Factorial(t.n + times) * std::pow(x - t.a, t.n + times);
  }
  return s;
}

double ExactBeam::Shear(double x) const {
  const double v = UpwardShear(x, false);
  return left_ == SupportKind::kFree && right_ == SupportKind::kFixed ? -v : v;
}

double ExactBeam::Moment(double x) const {
  const double m = SaggingMoment(x, false);
  const bool cantilever = left_ == SupportKind::kFree || right_ == SupportKind::kFree;
  return cantilever ? -m : m;
}

double ExactBeam::Deflection(double x) const {
  return f_ *
         (y0_ + theta0_ * x - (m0_ * x * x / 2 + r1_ * x * x * x / 6 + MomentIntegral(x, 2)) / ei_);
}

double ExactBeam::Slope(double x) const {
  return theta0_ - (m0_ * x + r1_ * x * x / 2 + MomentIntegral(x, 1)) / ei_;
}

double ExactBeam::R2() const { return -UpwardShear(length_, true); }

}  // namespace trellis::single_span::testing
