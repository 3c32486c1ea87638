#pragma once
// Exact elastic-beam solution by the initial-parameter method: the load is written with
// singularity functions, integrated twice to moment and twice more to deflection, and the four
// starting values (reaction R1, moment, slope and deflection at x = 0) come from the two end
// conditions at each support. Independent of the engine's table of formulas.

#include <vector>

#include "single_span/types.h"

namespace trellis::single_span::testing {

struct ExactBeam {
  // Span L, stiffness EI in span units (force x length^2), f = deflection units per span unit,
  // support kinds; loads as the applied-loads list (D in deflection units, kinds 1-7).
  ExactBeam(double length, double ei, double f, SupportKind left, SupportKind right,
            const std::vector<AppliedLoad>& loads);

  // Values at x with the engine's sign conventions: a load exactly at x counts as right of x.
  // Shear and moment follow the beam type's conventions (hogging-positive moment for the
  // cantilevers, and the shear of the right-fixed cantilever positive below a downward load).
  double Shear(double x) const;
  double Moment(double x) const;
  double Deflection(double x) const;  // deflection units, downward positive
  double Slope(double x) const;       // dy/dx, dimensionless
  double R1() const { return r1_; }
  double R2() const;

 private:
  struct Term {  // c <x - a>^n
    double c, a;
    int n;
  };
  double SaggingMoment(double x, bool inclusive) const;
  double UpwardShear(double x, bool inclusive) const;
  double MomentIntegral(double x, int times) const;  // of the particular part only

  double length_, ei_, f_;
  SupportKind left_, right_;
  std::vector<Term> terms_;  // particular part of the sagging moment
  double r1_ = 0, m0_ = 0, theta0_ = 0, y0_ = 0;
};

}  // namespace trellis::single_span::testing
