#include "single_span/analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "common/numbers.h"
#include "single_span/beam_rules.h"
#include "single_span/extremes.h"

// How the engine stays linear in (parts + stations):
// every formula of a point load is a cubic in t = x / L whose coefficients depend on the part
// only, and which of its two branches applies depends only on whether the station lies left of
// the part's station index. So the value at station k is
//     sum over all parts of the right branch  +  sum over parts with k_a >= k of (left - right).
// The first sum is one cubic for the whole run; the second is a running sum of per-station
// buckets taken from station n down to 0. Coefficients are in t (not x) so that they all carry
// the same physical scale and the sums do not cancel.

namespace trellis::single_span {
namespace {

constexpr char kConstantsMessage[] = "YOU NEED A CONSTANT VALUE FOR L,E OR I !";
constexpr char kUnstableMessage[] = "YOUR SUPPORT CONDITION IS UNSTABLE !";
constexpr char kLengthMessage[] = "YOUR LENGTH IS 0";
constexpr char kAnomalyMessage[] = "An anomoly has occurred, restart the program!";
constexpr char kPinnedDispMessage[] =
    "SINCE BOTH SUPPORTS ARE PINNED, THE PROGRAM IGNORED YOUR SUPPORT DISPLACEMENT LOADS !";
constexpr char kOverflowMessage[] = "Overflow";
constexpr char kOutOfMemoryMessage[] = "Out of memory";

// A later station takes the maximum only when it is larger by more than rounding, so that two
// stations holding the same value in exact arithmetic report the first.
constexpr double kTieTolerance = 1e-9;

struct Cubic {
  std::array<double, 4> c{};  // c[0] + c[1] t + c[2] t^2 + c[3] t^3

  static Cubic Constant(double v) { return Cubic{{v, 0, 0, 0}}; }
  static Cubic T() { return Cubic{{0, 1, 0, 0}}; }
  static Cubic OneMinusT() { return Cubic{{1, -1, 0, 0}}; }

  double operator()(double t) const { return ((c[3] * t + c[2]) * t + c[1]) * t + c[0]; }
  Cubic& operator+=(const Cubic& o) {
    for (int i = 0; i < 4; ++i) c[i] += o.c[i];
    return *this;
  }
  friend Cubic operator+(Cubic a, const Cubic& b) { return a += b; }
  friend Cubic operator-(Cubic a, const Cubic& b) {
    for (int i = 0; i < 4; ++i) a.c[i] -= b.c[i];
    return a;
  }
  friend Cubic operator*(double s, Cubic a) {
    for (double& v : a.c) v *= s;
    return a;
  }
  friend Cubic operator+(Cubic a, double s) {
    a.c[0] += s;
    return a;
  }
  friend Cubic operator+(double s, Cubic a) { return a + s; }
  friend Cubic operator-(Cubic a, double s) { return a + (-s); }
  friend Cubic operator-(double s, const Cubic& a) { return Cubic::Constant(s) - a; }
  // The formulas never exceed degree 3; terms beyond it would be a coding error and are zero here.
  friend Cubic operator*(const Cubic& a, const Cubic& b) {
    Cubic r;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; i + j < 4; ++j) r.c[i + j] += a.c[i] * b.c[j];
    return r;
  }
};

// Deflection units: E' and I' in span units, f converts span units to deflection units and
// d_to_span converts a support displacement to span units.
struct UnitSet {
  double e, inertia, f, d_to_span;
};

UnitSet MakeUnitSet(const AnalysisInput& in) {
  if (in.unit_system == UnitSystem::kSi)
    return {in.e * 1000.0, in.inertia / (100.0 * 100.0 * 100.0 * 100.0), 100.0, 0.01};
  return {in.e * 144.0, in.inertia / (12.0 * 12.0 * 12.0 * 12.0), 12.0, 1.0 / 12.0};
}

// One quantity set of a branch: shear is constant, moment and deflection are cubics in t.
struct Branch {
  double shear = 0;
  Cubic moment, deflection;

  Branch& operator+=(const Branch& o) {
    shear += o.shear;
    moment += o.moment;
    deflection += o.deflection;
    return *this;
  }
  Branch operator-(const Branch& o) const {
    return Branch{shear - o.shear, moment - o.moment, deflection - o.deflection};
  }
};

struct PartFormulas {
  double r1 = 0, r2 = 0;
  Branch left, right;  // left applies at stations 0..k_a, right at k_a + 1..n
};

// The closed-form formulas of one equivalent point load P at a (b = L - a), rewritten in
// t = x / L with alpha = a / L and beta = b / L.
PartFormulas PointLoadFormulas(BeamType beam_type, double p, double a, double length,
                               const UnitSet& u) {
  const double b = length - a;
  const double al = a / length, be = b / length;
  const Cubic t = Cubic::T(), s = Cubic::OneMinusT();  // s = (L - x) / L
  const double ei = u.e * u.inertia;
  const double y6 = p * length * length * length * u.f / (6.0 * ei);
  const double y12 = y6 / 2.0;
  PartFormulas r;
  switch (beam_type) {
    case BeamType::kPinnedPinned:
      r.r1 = p * b / length;
      r.r2 = p * a / length;
      r.left = {r.r1, p * b * t, y6 * (be * t * ((1.0 - be * be) - t * t))};
      r.right = {-r.r2, p * a * s, y6 * (al * s * ((1.0 - al * al) - s * s))};
      break;
    case BeamType::kFixedPinned:
      r.r1 = p * be * (3.0 - be * be) / 2.0;
      r.r2 = p * al * al * (be + 2.0) / 2.0;
      r.left = {r.r1, length * (r.r2 * s - p * (s - be)),
                y12 * (be * (t * t) * ((3.0 - be * be) * s - 2.0 * be * be))};
      r.right = {-r.r2, (length * r.r2) * s,
                 y12 * (al * al * s * ((3.0 * be) - (2.0 + be) * (s * s)))};
      break;
    case BeamType::kPinnedFixed:
      r.r1 = p * be * be * (al + 2.0) / 2.0;
      r.r2 = p * al * (3.0 - al * al) / 2.0;
      r.left = {r.r1, (length * r.r1) * t,
                y12 * (be * be * t * ((3.0 * al) - (2.0 + al) * (t * t)))};
      r.right = {-r.r2, length * (r.r1 * t - p * (t - al)),
                 y12 * (al * (s * s) * ((3.0 - al * al) * t - 2.0 * al * al))};
      break;
    case BeamType::kFixedFree:
      r.r1 = p;
      r.r2 = 0;
      r.left = {p, (p * length) * (al - t), y6 * ((t * t) * ((3.0 * al) - t))};
      r.right = {0, Cubic{}, y6 * (al * al * ((3.0 * t) - al))};
      break;
    case BeamType::kFreeFixed:
      r.r1 = 0;
      r.r2 = p;
      r.left = {0, Cubic{}, y6 * (be * be * ((3.0 - be) - 3.0 * t))};
      r.right = {p, (p * length) * (t - al), y6 * ((s * s) * ((3.0 * be - 1.0) + t))};
      break;
    case BeamType::kFixedFixed:
      r.r1 = p * be * be * (3.0 * al + be);
      r.r2 = p * al * al * (3.0 * be + al);
      r.left = {r.r1, length * (r.r1 * t - p * al * be * be),
                y6 * (be * be * (t * t) * ((3.0 * al) - (3.0 * al + be) * t))};
      r.right = {-r.r2, length * (r.r2 * s - p * be * al * al),
                 y6 * (al * al * (s * s) * ((3.0 * be) - (3.0 * be + al) * s))};
      break;
    case BeamType::kPinnedFree:
    case BeamType::kFreePinned:
      break;  // unstable: never run
  }
  return r;
}

// A support displacement acts over the whole span; returns false when the beam type ignores it.
bool DisplacementFormulas(BeamType beam_type, bool left_support, double d, double length,
                          const UnitSet& u, double& r1, double& r2, Branch& whole) {
  const double ei = u.e * u.inertia;
  const double dd = d * u.d_to_span;
  const double l3 = length * length * length;
  const Cubic t = Cubic::T(), s = Cubic::OneMinusT();
  double force;
  if (beam_type == BeamType::kFixedPinned || beam_type == BeamType::kPinnedFixed)
    force = 3.0 * ei * dd / l3;
  else if (beam_type == BeamType::kFixedFixed)
    force = 12.0 * ei * dd / l3;
  else
    return false;
  r1 = left_support ? force : -force;
  r2 = -r1;
  whole.shear = r1;
  const double g3 = force / (6.0 * ei) * l3;  // G L^3
  // dM/dx equals the shear R1 everywhere and the moment vanishes at a pinned end (types 2, 3)
  // or at midspan by antisymmetry (type 8).
  switch (beam_type) {
    case BeamType::kFixedPinned: {
      const Cubic shape = g3 * (2.0 - 3.0 * s + s * s * s);
      whole.moment = (left_support ? -force * length : force * length) * s;
      whole.deflection = u.f * (left_support ? shape - dd : -1.0 * shape);
      break;
    }
    case BeamType::kPinnedFixed: {
      const Cubic shape = g3 * (2.0 - 3.0 * t + t * t * t);
      whole.moment = (left_support ? force * length : -force * length) * t;
      whole.deflection = u.f * (left_support ? -1.0 * shape : shape - dd);
      break;
    }
    default: {  // 8
      const double k = -force * l3 / (12.0 * ei) * u.f;
      whole.moment = left_support ? (force * length) * (t - 0.5) : (force * length) * (0.5 - t);
      whole.deflection =
          left_support ? k * (s * s * (1.0 + 2.0 * t)) : k * (t * t * (1.0 + 2.0 * s));
      break;
    }
  }
  return true;
}

// k_a = Int((a / L) n), clamped to -1 (every station right of the part) .. n (every station left).
long long StationIndex(double a, double length, long long n) {
  const double k = std::floor((a / length) * static_cast<double>(n));
  if (!(k >= -1.0)) return -1;
  if (k > static_cast<double>(n)) return n;
  return static_cast<long long>(k);
}

bool IsBeamLoad(LoadKind kind) {
  switch (kind) {
    case LoadKind::kPoint:
    case LoadKind::kLevelUniform:
    case LoadKind::kSlopedLeftZero:
    case LoadKind::kSlopedRightZero:
    case LoadKind::kPointMoment:
      return true;
    case LoadKind::kLeftSupportDisp:
    case LoadKind::kRightSupportDisp:
    case LoadKind::kAxial:
      return false;
  }
  return false;
}

bool IsDisplacement(LoadKind kind) {
  return kind == LoadKind::kLeftSupportDisp || kind == LoadKind::kRightSupportDisp;
}

bool IsDistributed(LoadKind kind) {
  return kind == LoadKind::kLevelUniform || kind == LoadKind::kSlopedLeftZero ||
         kind == LoadKind::kSlopedRightZero;
}

// Calls part(P, a) for each equivalent point load of a load of kind 1..5.
template <class PartFn>
void ForEachPart(const AppliedLoad& load, double length, long long n, long long m, PartFn&& part) {
  switch (load.kind) {
    case LoadKind::kPoint:
      part(load.p, load.a);
      return;
    case LoadKind::kPointMoment: {
      const double s = length / static_cast<double>(n);
      part(-load.m / (2.0 * s), load.a - s);
      part(load.m / (2.0 * s), load.a + s);
      return;
    }
    case LoadKind::kLevelUniform:
    case LoadKind::kSlopedLeftZero:
    case LoadKind::kSlopedRightZero: {
      const double s = load.b / static_cast<double>(m);
      const double md = static_cast<double>(m);
      for (long long j = 1; j <= m; ++j) {
        const double jd = static_cast<double>(j);
        const double a = load.a + jd * s - s / 2.0;
        double p = load.w * s;
        if (load.kind == LoadKind::kSlopedLeftZero) p = ((jd - 0.5) / md) * load.w * s;
        if (load.kind == LoadKind::kSlopedRightZero) p = ((md - (jd - 0.5)) / md) * load.w * s;
        part(p, a);
      }
      return;
    }
    case LoadKind::kLeftSupportDisp:
    case LoadKind::kRightSupportDisp:
    case LoadKind::kAxial:
      return;
  }
}

// Steps that stop a run before anything is computed, with the window's messages in its order.
bool ValidInput(const AnalysisInput& in, std::vector<std::string>& messages) {
  const bool constants_ok = std::isfinite(in.length) && std::isfinite(in.e) &&
                            std::isfinite(in.inertia) && in.length > 0 && in.e > 0 &&
                            in.inertia > 0;
  if (!constants_ok) messages.push_back(kConstantsMessage);
  if (!IsStable(in.beam_type)) {
    messages.push_back(kUnstableMessage);
    return false;
  }
  if (const Outcome stations = CheckStationCount(in.station_count); stations.failed()) {
    messages.push_back(stations.message());
    return false;
  }
  const bool has_distributed = std::any_of(
      in.loads.begin(), in.loads.end(), [](const AppliedLoad& l) { return IsDistributed(l.kind); });
  if (has_distributed) {
    if (const Outcome splits = CheckSplitCount(in.split_count); splits.failed()) {
      messages.push_back(splits.message());
      return false;
    }
  }
  if (!constants_ok) {
    const bool has_beam_load = std::any_of(in.loads.begin(), in.loads.end(),
                                           [](const AppliedLoad& l) { return IsBeamLoad(l.kind); });
    if (!(in.length > 0) && has_beam_load) messages.push_back(kLengthMessage);
    return false;
  }
  return true;
}

// The same as an outcome: a refusal reads as the last message it added.
Outcome ValidateInput(const AnalysisInput& in, std::vector<std::string>& messages) {
  if (ValidInput(in, messages)) return Outcome::Ok();
  return Outcome::Failed(messages.back());
}

// Signed value at the station of largest magnitude; the first station wins a tie.
void FindMaximum(const std::vector<double>& v, double& value, int& station) {
  double best = 0;
  station = 0;
  value = 0;
  for (std::size_t k = 0; k < v.size(); ++k) {
    const double mag = std::fabs(v[k]);
    if (mag > best + kTieTolerance * best) {
      best = mag;
      station = static_cast<int>(k);
      value = v[k];
    }
  }
}

bool AllFinite(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
}

// Neumaier's compensated sum: a sum over many thousands of parts or stations stays within a few
// roundings of the exact sum, which keeps the rotations (differences of neighbouring
// deflections) accurate at large station counts.
struct AccurateSum {
  double sum = 0, carry = 0;
  void Add(double x) {
    const double t = sum + x;
    carry += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
    sum = t;
  }
  double Value() const { return sum + carry; }
};

// A branch's coefficients laid out flat: shear, moment c0..c3, deflection c0..c3.
constexpr int kFlat = 9;
std::array<double, kFlat> Flatten(const Branch& b) {
  return {b.shear,           b.moment.c[0],     b.moment.c[1],     b.moment.c[2],    b.moment.c[3],
          b.deflection.c[0], b.deflection.c[1], b.deflection.c[2], b.deflection.c[3]};
}

struct BranchSum {
  std::array<AccurateSum, kFlat> terms;
  void Add(const Branch& b) {
    const auto f = Flatten(b);
    for (int i = 0; i < kFlat; ++i) terms[i].Add(f[i]);
  }
};

// Sums of the (left - right) branch differences of the parts whose station index is k. The
// moment of a part is linear in t, so its c2 and c3 are not kept.
struct Bucket {
  std::array<double, 7> v{};  // shear, moment c0, c1, deflection c0..c3
  void Add(const Branch& d) {
    v[0] += d.shear;
    v[1] += d.moment.c[0];
    v[2] += d.moment.c[1];
    for (int i = 0; i < 4; ++i) v[3 + i] += d.deflection.c[i];
  }
};

AnalysisResult Compute(const AnalysisInput& in) {
  AnalysisResult r;
  const double length = in.length;
  const long long n = in.station_count;
  const long long m = in.split_count;
  const UnitSet units = MakeUnitSet(in);
  const std::size_t count = static_cast<std::size_t>(n) + 1;

  std::vector<Bucket> buckets(count);
  BranchSum everywhere;  // right branches of every part plus the support displacements
  AccurateSum r1_sum, r2_sum;
  bool displacement_ignored = false;

  struct MomentPart {
    double p, a;
    long long k;
  };
  struct PointMoment {
    std::array<MomentPart, 2> parts;
  };
  std::vector<PointMoment> point_moments;

  for (const AppliedLoad& load : in.loads) {
    if (load.kind == LoadKind::kAxial) {
      if (!r.axial_force) r.axial_force = load.axial;
      continue;
    }
    if (IsDisplacement(load.kind)) {
      double r1 = 0, r2 = 0;
      Branch whole;
      if (DisplacementFormulas(in.beam_type, load.kind == LoadKind::kLeftSupportDisp, load.d,
                               length, units, r1, r2, whole)) {
        r1_sum.Add(r1);
        r2_sum.Add(r2);
        everywhere.Add(whole);
      } else if (in.beam_type == BeamType::kPinnedPinned) {
        displacement_ignored = true;
      }
      continue;
    }
    if (!IsBeamLoad(load.kind)) continue;
    if (load.kind == LoadKind::kPointMoment && length / static_cast<double>(n) == 0) {
      r.messages.push_back(kAnomalyMessage);
      r.outcome = Outcome::Failed(kAnomalyMessage);
      return r;
    }
    PointMoment pm{};
    int part_index = 0;
    ForEachPart(load, length, n, m, [&](double p, double a) {
      const PartFormulas f = PointLoadFormulas(in.beam_type, p, a, length, units);
      r1_sum.Add(f.r1);
      r2_sum.Add(f.r2);
      everywhere.Add(f.right);
      const long long k = StationIndex(a, length, n);
      if (k >= 0) buckets[static_cast<std::size_t>(k)].Add(f.left - f.right);
      if (load.kind == LoadKind::kPointMoment) pm.parts[part_index++] = {p, a, k};
    });
    if (load.kind == LoadKind::kPointMoment) point_moments.push_back(pm);
  }

  r.x.resize(count);
  r.shear.resize(count);
  r.moment.resize(count);
  r.deflection.resize(count);
  r.rotation.resize(count);
  r.r1 = r1_sum.Value();
  r.r2 = r2_sum.Value();
  std::array<double, kFlat> all{};
  for (int j = 0; j < kFlat; ++j) all[j] = everywhere.terms[j].Value();
  const double nd = static_cast<double>(n);
  std::array<AccurateSum, 7> acc;
  for (long long k = n; k >= 0; --k) {
    const std::size_t i = static_cast<std::size_t>(k);
    for (int j = 0; j < 7; ++j) acc[j].Add(buckets[i].v[j]);
    const double t = static_cast<double>(k) / nd;
    r.x[i] = static_cast<double>(k) * length / nd;
    r.shear[i] = all[0] + acc[0].Value();
    const Cubic mo{{all[1] + acc[1].Value(), all[2] + acc[2].Value(), all[3], all[4]}};
    r.moment[i] = mo(t);
    const Cubic y{{all[5] + acc[3].Value(), all[6] + acc[4].Value(), all[7] + acc[5].Value(),
                   all[8] + acc[6].Value()}};
    r.deflection[i] = y(t);
  }
  buckets = {};

  // A point moment is modelled by a couple one station either side; the stations between its two
  // parts keep the shear and deflection of the station just before it.
  for (const PointMoment& pm : point_moments) {
    auto contribution = [&](long long k, bool shear) {
      const double t = static_cast<double>(k) / nd;
      double v = 0;
      for (const MomentPart& part : pm.parts) {
        const PartFormulas f = PointLoadFormulas(in.beam_type, part.p, part.a, length, units);
        const Branch& br = k <= part.k ? f.left : f.right;
        v += shear ? br.shear : br.deflection(t);
      }
      return v;
    };
    const long long k1 = pm.parts[0].k, k2 = pm.parts[1].k;
    const long long ref = std::max<long long>(k1 - 1, 0);
    const double v_ref = contribution(ref, true), y_ref = contribution(ref, false);
    for (long long k = std::max(k1, ref + 1); k <= std::min(k2, n); ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      r.shear[i] += v_ref - contribution(k, true);
      r.deflection[i] += y_ref - contribution(k, false);
    }
  }

  const double h = length * units.f / nd;
  for (std::size_t k = 1; k < count; ++k)
    r.rotation[k] = std::atan((r.deflection[k] - r.deflection[k - 1]) / h);
  r.rotation[0] = std::atan((r.deflection[1] - r.deflection[0]) / h);

  if (!std::isfinite(r.r1) || !std::isfinite(r.r2) || !AllFinite(r.shear) || !AllFinite(r.moment) ||
      !AllFinite(r.deflection) || !AllFinite(r.rotation)) {
    AnalysisResult failed;
    failed.messages = std::move(r.messages);
    failed.messages.push_back(kOverflowMessage);
    failed.outcome = Outcome::Failed(kOverflowMessage);
    return failed;
  }

  FindMaximum(r.shear, r.max_shear, r.max_shear_station);
  FindMaximum(r.moment, r.max_moment, r.max_moment_station);
  FindMaximum(r.deflection, r.max_deflection, r.max_deflection_station);
  if (displacement_ignored) r.messages.push_back(kPinnedDispMessage);
  return r;
}

}  // namespace

Outcome CheckStationCount(long long n) {
  if (n < 1 || n > kMaxStationCount) {
    return Outcome::Failed("THE NUMBER OF STATIONS MUST BE FROM 1 TO " +
                           std::to_string(kMaxStationCount) + " !");
  }
  return Outcome::Ok();
}

Outcome CheckSplitCount(long long m) {
  if (m < 1 || m > kMaxSplitCount) {
    return Outcome::Failed("THE NUMBER OF UNIFORM LOAD SPLITS MUST BE FROM 1 TO " +
                           std::to_string(kMaxSplitCount) + " !");
  }
  return Outcome::Ok();
}

double StationMaximum(const std::vector<double>& values) {
  double value = 0;
  int station = 0;
  FindMaximum(values, value, station);
  return value;
}

AnalysisResult RunAnalysis(const AnalysisInput& input) {
  AnalysisResult result;
  result.outcome = ValidateInput(input, result.messages);
  if (!result.outcome.ok()) return result;
  try {
    AnalysisResult run = Compute(input);
    if (run.outcome.ok()) run.extremes = FindExtremes(SolveExactly(input));
    return run;
  } catch (const std::bad_alloc&) {
    result.messages.push_back(kOutOfMemoryMessage);
    result.outcome = Outcome::Failed(kOutOfMemoryMessage);
    return result;
  }
}

PreparedAnalysis PrepareAnalysis(const SingleSpanJob& job) {
  PreparedAnalysis p;
  AnalysisInput& in = p.input;
  in.length = ParseLenient(job.length_text);
  in.e = ParseLenient(job.e_text);
  in.inertia = ParseLenient(job.inertia_text);
  in.unit_system = job.unit_system;
  in.beam_type = BeamTypeFor(job.left, job.right, job.beam_type);
  in.loads = job.loads;
  in.station_count = job.station_count;
  in.split_count = job.split_count;
  p.unbraced_length = UnbracedLengthFor(ParseLenient(job.unbraced_text), in.length);
  p.outcome = ValidateInput(in, p.messages);
  return p;
}

}  // namespace trellis::single_span
