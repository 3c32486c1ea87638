#include "direct_superposition.h"

#include <cmath>
#include <vector>

namespace trellis::single_span::testing {
namespace {

struct Units {
  double e, i, f, d;  // E', I', f, D' per unit D
};

struct Part {
  double p, a;
};

std::vector<Part> Split(const AppliedLoad& load, double l, int n, int m) {
  std::vector<Part> parts;
  switch (load.kind) {
    case LoadKind::kPoint:
      parts.push_back({load.p, load.a});
      break;
    case LoadKind::kPointMoment: {
      double s = l / n;
      parts.push_back({-load.m / (2 * s), load.a - s});
      parts.push_back({load.m / (2 * s), load.a + s});
      break;
    }
    case LoadKind::kLevelUniform:
    case LoadKind::kSlopedLeftZero:
    case LoadKind::kSlopedRightZero: {
      double s = load.b / m;
      for (int j = 1; j <= m; ++j) {
        double p = load.w * s;
        if (load.kind == LoadKind::kSlopedLeftZero) p = ((j - 0.5) / m) * load.w * s;
        if (load.kind == LoadKind::kSlopedRightZero) p = ((m - (j - 0.5)) / m) * load.w * s;
        parts.push_back({p, load.a + j * s - s / 2});
      }
      break;
    }
    default:
      break;
  }
  return parts;
}

void PointLoad(int type, double P, double a, double L, const Units& u, int n, double& r1,
               double& r2, std::vector<double>& v, std::vector<double>& mo,
               std::vector<double>& y) {
  const double b = L - a, E = u.e, I = u.i, L3 = L * L * L;
  switch (type) {
    case 1:
      r1 = P * b / L;
      r2 = P * a / L;
      break;
    case 2:
      r1 = P * b * (3 * L * L - b * b) / (2 * L3);
      r2 = P * a * a * (b + 2 * L) / (2 * L3);
      break;
    case 3:
      r1 = P * b * b * (a + 2 * L) / (2 * L3);
      r2 = P * a * (3 * L * L - a * a) / (2 * L3);
      break;
    case 6:
      r1 = P;
      r2 = 0;
      break;
    case 7:
      r1 = 0;
      r2 = P;
      break;
    case 8:
      r1 = P * b * b * (3 * a + b) / L3;
      r2 = P * a * a * (3 * b + a) / L3;
      break;
  }
  const double ka = std::floor((a / L) * n);
  for (int k = 0; k <= n; ++k) {
    const double x = k * L / n, w = L - x;
    const bool left = k <= ka;
    double vs = 0, ms = 0, ys = 0;
    switch (type) {
      case 1:
        vs = left ? r1 : -r2;
        ms = left ? P * b * x / L : P * a * (L - x) / L;
        ys = left ? P * b * x * (L * L - b * b - x * x) / (6 * E * I * L)
                  : P * a * w * (L * L - a * a - w * w) / (6 * E * I * L);
        break;
      case 2:
        vs = left ? r1 : -r2;
        ms = left ? r2 * (L - x) - P * ((L - x) - b) : r2 * (L - x);
        ys = left ? P * b / (12 * E * I * L3) * (L - w) * (L - w) *
                        (3 * L * L * w - b * b * w - 2 * b * b * L)
                  : P * a * a * w / (12 * E * I * L3) * (3 * L * L * b - 2 * L * w * w - b * w * w);
        break;
      case 3:
        vs = left ? r1 : -r2;
        ms = left ? r1 * x : r1 * x - P * (x - a);
        ys = left ? P * b * b * x / (12 * E * I * L3) * (3 * a * L * L - 2 * L * x * x - a * x * x)
                  : P * a / (12 * E * I * L3) * (L - x) * (L - x) *
                        (3 * L * L * x - a * a * x - 2 * a * a * L);
        break;
      case 6:
        vs = left ? P : 0;
        ms = left ? P * (a - x) : 0;
        ys = left ? P * x * x * (3 * a - x) / (6 * E * I) : P * a * a * (3 * x - a) / (6 * E * I);
        break;
      case 7:
        vs = left ? 0 : P;
        ms = left ? 0 : P * (x - a);
        ys = left ? P * b * b * (3 * L - 3 * x - b) / (6 * E * I)
                  : P * (L - x) * (L - x) * (3 * b - L + x) / (6 * E * I);
        break;
      case 8:
        vs = left ? r1 : -r2;
        ms = left ? r1 * x - P * a * b * b / (L * L) : r2 * (L - x) - P * b * a * a / (L * L);
        ys = left ? P * b * b * x * x / (6 * E * I * L3) * (3 * a * L - 3 * a * x - b * x)
                  : P * a * a * w * w / (6 * E * I * L3) * (3 * b * L - 3 * b * w - a * w);
        break;
    }
    v[k] += vs;
    mo[k] += ms;
    y[k] += ys * u.f;
  }
}

void Displacement(int type, bool left_support, double D, double L, const Units& u, int n,
                  double& r1, double& r2, std::vector<double>& v, std::vector<double>& mo,
                  std::vector<double>& y) {
  const double E = u.e, I = u.i, Dp = D * u.d, L3 = L * L * L;
  const double F = (type == 8 ? 12 : 3) * E * I * Dp / L3;
  const double G = F / (6 * E * I);
  r1 = left_support ? F : -F;
  r2 = -r1;
  for (int k = 0; k <= n; ++k) {
    const double x = k * L / n, w = L - x;
    double ms = 0, ys = 0;
    if (type == 2) {
      ms = left_support ? -F * (L - x) : F * (L - x);
      const double shape = G * (2 * L3 - 3 * L * L * w + w * w * w);
      ys = left_support ? shape - Dp : -shape;
    } else if (type == 3) {
      ms = left_support ? F * x : -F * x;
      const double shape = G * (2 * L3 - 3 * L * L * x + x * x * x);
      ys = left_support ? -shape : shape - Dp;
    } else {
      ms = left_support ? F * (x - L / 2) : F * (L / 2 - x);
      const double z = left_support ? x : L - x;
      ys = -F * (L - z) * (L - z) * (L + 2 * z) / (12 * E * I);
    }
    v[k] += r1;
    mo[k] += ms;
    y[k] += ys * u.f;
  }
}

void Maximum(const std::vector<double>& v, double& value, int& station) {
  double best = 0;
  value = 0;
  station = 0;
  for (int k = 0; k < static_cast<int>(v.size()); ++k) {
    if (std::fabs(v[k]) > best * (1 + 1e-9)) {
      best = std::fabs(v[k]);
      value = v[k];
      station = k;
    }
  }
}

}  // namespace

AnalysisResult RunDirectSuperposition(const AnalysisInput& in) {
  const int n = in.station_count, m = in.split_count, type = static_cast<int>(in.beam_type);
  const double L = in.length;
  const Units u = in.unit_system == UnitSystem::kSi
                      ? Units{in.e * 1000, in.inertia / 1e8, 100, 1.0 / 100}
                      : Units{in.e * 144, in.inertia / 20736, 12, 1.0 / 12};
  AnalysisResult r;
  r.shear.assign(n + 1, 0);
  r.moment.assign(n + 1, 0);
  r.deflection.assign(n + 1, 0);
  for (const AppliedLoad& load : in.loads) {
    std::vector<double> v(n + 1), mo(n + 1), y(n + 1);
    double r1i = 0, r2i = 0;
    if (load.kind == LoadKind::kAxial) {
      if (!r.axial_force) r.axial_force = load.axial;
      continue;
    }
    if (load.kind == LoadKind::kLeftSupportDisp || load.kind == LoadKind::kRightSupportDisp) {
      if (type == 1 || type == 6 || type == 7) continue;
      Displacement(type, load.kind == LoadKind::kLeftSupportDisp, load.d, L, u, n, r1i, r2i, v, mo,
                   y);
    } else {
      const std::vector<Part> parts = Split(load, L, n, m);
      for (const Part& part : parts) {
        double r1 = 0, r2 = 0;
        PointLoad(type, part.p, part.a, L, u, n, r1, r2, v, mo, y);
        r1i += r1;
        r2i += r2;
      }
      if (load.kind == LoadKind::kPointMoment) {
        int k1 = static_cast<int>(std::floor((parts[0].a / L) * n));
        int k2 = static_cast<int>(std::floor((parts[1].a / L) * n));
        int ref = k1 - 1 < 0 ? 0 : k1 - 1;
        for (int k = k1; k <= k2 && k <= n; ++k) {
          if (k <= ref) continue;
          v[k] = v[ref];
          y[k] = y[ref];
        }
      }
    }
    r.r1 += r1i;
    r.r2 += r2i;
    for (int k = 0; k <= n; ++k) {
      r.shear[k] += v[k];
      r.moment[k] += mo[k];
      r.deflection[k] += y[k];
    }
  }
  const double h = L * u.f / n;
  r.x.resize(n + 1);
  r.rotation.resize(n + 1);
  for (int k = 0; k <= n; ++k) {
    r.x[k] = k * L / n;
    const int prev = k == 0 ? 0 : k - 1, next = k == 0 ? 1 : k;
    r.rotation[k] = std::atan((r.deflection[next] - r.deflection[prev]) / h);
  }
  Maximum(r.shear, r.max_shear, r.max_shear_station);
  Maximum(r.moment, r.max_moment, r.max_moment_station);
  Maximum(r.deflection, r.max_deflection, r.max_deflection_station);
  r.outcome = Outcome::Ok();
  return r;
}

}  // namespace trellis::single_span::testing
