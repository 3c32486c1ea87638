#include "aisc360/beam_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

namespace trellis::aisc360 {
namespace {

std::string N(double v) { return CalcNumber(v); }

constexpr const char* kNeedsDatabase =
    "the AISC 360-16 check needs a shape from the AISC database (choose one in the shape "
    "browser).";

// Uniform samples per segment; the largest moment is then refined between the samples.
constexpr int kSamples = 96;

// SI conversions of what a window shows.
constexpr double kKnPerKip = 4.4482216152605;
constexpr double kKnmPerKipFt = 1.3558179483314;
constexpr double kMPerFt = 0.3048;
constexpr double kMpaPerKsi = 6.894757293168;

double Interpolate(const std::vector<double>& x, const std::vector<double>& y, double at) {
  auto upper = std::lower_bound(x.begin(), x.end(), at);
  if (upper == x.begin()) return y.front();
  if (upper == x.end()) return y.back();
  const std::size_t i = static_cast<std::size_t>(upper - x.begin());
  if (x[i] == at) return y[i];
  const double t = (at - x[i - 1]) / (x[i] - x[i - 1]);
  return y[i - 1] + t * (y[i] - y[i - 1]);
}

// The largest |M| over [a, b] near a sample, by golden-section search (|M| of a beam's moment
// diagram is unimodal between its breakpoints, which are all samples).
double RefineMaximum(const std::function<double(double)>& f, double a, double b, double* where) {
  constexpr double kGolden = 0.6180339887498949;
  double c = b - kGolden * (b - a), d = a + kGolden * (b - a);
  double fc = std::fabs(f(c)), fd = std::fabs(f(d));
  for (int i = 0; i < 60 && b - a > 1e-10 * (1 + std::fabs(b)); ++i) {
    if (fc >= fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - kGolden * (b - a);
      fc = std::fabs(f(c));
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + kGolden * (b - a);
      fd = std::fabs(f(d));
    }
  }
  *where = fc >= fd ? c : d;
  return std::max(fc, fd);
}

struct SegmentForces {
  double m_max = 0, x_m_max = 0, v_max = 0;
  bool finite = true;
};

SegmentForces ForcesIn(const SpanDiagram& diagram, double x0, double x1, double eps) {
  std::vector<double> xs;
  xs.reserve(kSamples + 2 * diagram.breakpoints.size() + 4);
  for (int i = 0; i <= kSamples; ++i) xs.push_back(x0 + (x1 - x0) * i / kSamples);
  for (double b : diagram.breakpoints) {
    if (b >= x0 && b <= x1) {
      xs.push_back(b);
      if (b - eps > x0) xs.push_back(b - eps);
      if (b + eps < x1) xs.push_back(b + eps);
    }
  }
  // Just inside the ends, where a support's or a brace's point load makes the shear jump.
  xs.push_back(x0 + eps);
  xs.push_back(x1 - eps);
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

  SegmentForces f;
  std::size_t best = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double m = diagram.moment(xs[i]);
    const double v = diagram.shear(xs[i]);
    if (!std::isfinite(m) || !std::isfinite(v)) {
      f.finite = false;
      return f;
    }
    if (std::fabs(m) > f.m_max) {
      f.m_max = std::fabs(m);
      f.x_m_max = xs[i];
      best = i;
    }
    f.v_max = std::max(f.v_max, std::fabs(v));
  }
  if (f.m_max > 0) {
    const double a = xs[best == 0 ? 0 : best - 1];
    const double b = xs[std::min(best + 1, xs.size() - 1)];
    if (b > a) {
      double where = f.x_m_max;
      const double refined = RefineMaximum(diagram.moment, a, b, &where);
      if (refined > f.m_max) {
        f.m_max = refined;
        f.x_m_max = where;
      }
    }
  }
  return f;
}

BeamCheck Refused(BeamCheck c, const std::string& message) {
  c.outcome = Outcome::Failed(message);
  return c;
}

std::string Ft(double inches) { return N(inches / 12) + " ft"; }

std::string SegmentName(const BeamCheck& c, std::size_t i) {
  return "segment " + std::to_string(i + 1) + " of " + std::to_string(c.segments.size());
}

std::string Equations(const std::vector<CalculationStep>& steps) {
  std::string eqs;
  for (const CalculationStep& st : steps) {
    if (st.equation.empty()) continue;
    if (eqs.find(st.equation) != std::string::npos) continue;
    eqs += (eqs.empty() ? "" : ", ") + st.equation;
  }
  return eqs;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& s : items) text += (text.empty() ? "" : ", ") + s;
  return text;
}

double Ratio(double demand, double capacity) {
  if (demand == 0) return 0;
  if (capacity <= 0) return HUGE_VAL;
  return std::fabs(demand) / capacity;
}

}  // namespace

SectionLookup LookUpSection(const SectionTable& table, const std::string& name) {
  SectionLookup r;
  std::string key = name;
  // The multiplication sign (UTF-8) reads as the letter.
  for (std::size_t at; (at = key.find("\xC3\x97")) != std::string::npos;) key.replace(at, 2, "X");
  const bool blank =
      std::all_of(key.begin(), key.end(), [](unsigned char ch) { return std::isspace(ch) != 0; });
  if (blank) {
    r.outcome = Outcome::Failed(std::string("The section has no designation: ") + kNeedsDatabase);
    return r;
  }
  r.section = table.Find(key);
  if (!r.section) {
    r.outcome = Outcome::Failed("\"" + name +
                                "\" is not a shape of the AISC Shapes Database: " + kNeedsDatabase);
  }
  return r;
}

SpanDiagram DiagramFromStations(std::vector<double> x, std::vector<double> m,
                                std::vector<double> v) {
  SpanDiagram d;
  d.breakpoints = x;
  auto xs = std::make_shared<const std::vector<double>>(std::move(x));
  auto ms = std::make_shared<const std::vector<double>>(std::move(m));
  auto vs = std::make_shared<const std::vector<double>>(std::move(v));
  const bool usable = xs->size() >= 2 && ms->size() == xs->size() && vs->size() == xs->size();
  if (!usable) return d;  // no callables: the check refuses the diagram
  d.moment = [xs, ms](double at) { return Interpolate(*xs, *ms, at); };
  d.shear = [xs, vs](double at) { return Interpolate(*xs, *vs, at); };
  return d;
}

BeamCheck CheckBeamSpan(const Section& section, const BeamCheckInput& in) {
  BeamCheck c;
  c.designation = section.designation;
  c.input = in;
  if (!(in.fy > 0) || !std::isfinite(in.fy)) {
    return Refused(std::move(c), "The AISC 360-16 check needs a yield stress Fy greater than 0.");
  }
  if (!(in.length > 0) || !std::isfinite(in.length)) {
    return Refused(std::move(c), "The AISC 360-16 check needs a span longer than 0.");
  }
  if (!std::isfinite(in.lb) || !std::isfinite(in.p)) {
    return Refused(std::move(c),
                   "The AISC 360-16 check needs an unbraced length and an axial force that are "
                   "numbers.");
  }
  if (!in.diagram.moment || !in.diagram.shear) {
    return Refused(std::move(c),
                   "The AISC 360-16 check needs the span's moment and shear diagrams.");
  }

  const double span = in.length;
  const double tolerance = 1e-9 * span;
  // The braces: none (continuously braced, or unbraced between the ends) or every lb.
  const bool braced_continuously = in.lb == 0;
  const bool braced_at_points = in.lb > 0 && in.lb < span - tolerance;
  std::vector<std::pair<double, double>> bounds;
  if (braced_at_points) {
    for (double x0 = 0; x0 < span - tolerance; x0 += in.lb) {
      bounds.emplace_back(x0, std::min(x0 + in.lb, span));
    }
    // A last piece shorter than the tolerance is the rounding of the sum, not a segment.
    if (bounds.size() > 1 && bounds.back().second - bounds.back().first < tolerance) {
      bounds.pop_back();
      bounds.back().second = span;
    }
  } else {
    bounds.emplace_back(0, span);
  }
  c.lcx = span;

  const double eps = 1e-7 * span;
  for (const auto& [x0, x1] : bounds) {
    BeamSegment seg;
    seg.x_start = x0;
    seg.x_end = x1;
    seg.lb = braced_continuously ? 0 : x1 - x0;
    seg.free_end = (x0 <= tolerance && in.left_free) || (x1 >= span - tolerance && in.right_free);
    const SegmentForces f = ForcesIn(in.diagram, x0, x1, eps);
    if (!f.finite) {
      return Refused(std::move(c), "The span's diagram holds a value that is not a number.");
    }
    seg.m_max = f.m_max;
    seg.x_m_max = f.x_m_max;
    seg.v_max = f.v_max;
    const double q = (x1 - x0) / 4;
    seg.ma = std::fabs(in.diagram.moment(x0 + q));
    seg.mb = std::fabs(in.diagram.moment(x0 + 2 * q));
    seg.mc = std::fabs(in.diagram.moment(x0 + 3 * q));
    seg.cb = seg.lb == 0 || seg.free_end ? 1.0 : CbFromMoments(seg.m_max, seg.ma, seg.mb, seg.mc);

    MemberCheckInput mi;
    mi.method = in.method;
    mi.fy = in.fy;
    mi.lb = seg.lb;
    mi.cb = seg.cb;
    mi.lcx = span;
    mi.lcy = braced_at_points ? x1 - x0 : span;
    if (in.axis == Axis::kMajor) {
      mi.mx = seg.m_max;
      mi.v = seg.v_max;
    } else {
      mi.my = seg.m_max;
      mi.vy = seg.v_max;
    }
    mi.p = in.p;
    seg.check = CheckMember(section, mi);
    if (!seg.check.outcome.ok()) {
      c.segments.clear();
      return Refused(std::move(c), seg.check.outcome.message());
    }
    c.lcy = std::max(c.lcy, mi.lcy);
    c.segments.push_back(std::move(seg));
  }
  for (std::size_t i = 0; i < c.segments.size(); ++i) {
    if (c.governing < 0 || c.segments[i].check.ratio > c.ratio) {
      c.governing = static_cast<int>(i);
      c.ratio = c.segments[i].check.ratio;
    }
  }
  return c;
}

std::vector<std::string> BeamCalculationLines(const BeamCheck& c, UnitSystem units) {
  std::vector<std::string> lines;
  if (!c.outcome.ok()) {
    lines.push_back("AISC 360-16 check refused: " + c.outcome.message());
    return lines;
  }
  const BeamCheckInput& in = c.input;
  const std::size_t g = static_cast<std::size_t>(c.governing);
  const BeamSegment& seg = c.Governing();
  if (units == UnitSystem::kSi) {
    lines.push_back(
        "The check is computed in kips and inches (moments in kip-ft, lengths in ft); "
        "the summary shows its results in SI units.");
  }
  std::string bracing;
  if (in.lb == 0) {
    bracing = "continuously braced";
  } else if (c.segments.size() == 1) {
    bracing = "unbraced between its ends";
  } else {
    bracing = "braced every " + Ft(in.lb) + " from its left end";
  }
  lines.push_back(c.designation + ", span " + Ft(in.length) + ", bending about the " +
                  (in.axis == Axis::kMajor ? "major" : "minor") + " axis, " + bracing);
  if (c.segments.size() > 1) {
    for (std::size_t i = 0; i < c.segments.size(); ++i) {
      const BeamSegment& s = c.segments[i];
      lines.push_back("  " + SegmentName(c, i) + ": x = " + Ft(s.x_start) + " to " + Ft(s.x_end) +
                      ", Cb = " + N(s.cb) + ", ratio " + N(s.check.ratio));
    }
  }
  lines.push_back("Governing " + SegmentName(c, g) + ": x = " + Ft(seg.x_start) + " to " +
                  Ft(seg.x_end) + ", Lb = " + Ft(seg.lb));
  lines.push_back("  Mmax = " + N(seg.m_max / 12) + " kip-ft at x = " + Ft(seg.x_m_max) +
                  "; MA = " + N(seg.ma / 12) + ", MB = " + N(seg.mb / 12) +
                  ", MC = " + N(seg.mc / 12) + " kip-ft at the quarter points");
  if (in.axis == Axis::kMinor) {
    lines.push_back("  Bending about the minor axis: no lateral-torsional buckling, Cb not used");
  } else if (seg.lb == 0) {
    lines.push_back("  Continuously braced: no lateral-torsional buckling, Cb not used");
  } else if (seg.free_end) {
    lines.push_back("  Cb = 1.0: the segment ends at a free end");
  } else {
    const std::string mmax = N(seg.m_max / 12);
    lines.push_back("  (F1-1) Cb = 12.5 Mmax / (2.5 Mmax + 3 MA + 4 MB + 3 MC) = 12.5 x " + mmax +
                    " / (2.5 x " + mmax + " + 3 x " + N(seg.ma / 12) + " + 4 x " + N(seg.mb / 12) +
                    " + 3 x " + N(seg.mc / 12) + ") = " + N(seg.cb));
  }
  if (in.p != 0) {
    lines.push_back("  P = " + N(std::fabs(in.p)) + " kips " +
                    (in.p > 0 ? "tension" : "compression") + ", Lcx = " + Ft(seg.check.input.lcx) +
                    " (the span), Lcy = " + Ft(seg.check.input.lcy));
  }
  for (const std::string& line : CalculationLines(seg.check)) lines.push_back(line);
  return lines;
}

std::vector<std::string> SummaryLines(const BeamCheck& c, UnitSystem units) {
  std::vector<std::string> lines;
  if (!c.outcome.ok()) {
    lines.push_back("AISC 360-16 check refused: " + c.outcome.message());
    return lines;
  }
  const bool si = units == UnitSystem::kSi;
  const char* moment_unit = si ? " kN-m" : " kip-ft";
  const char* force_unit = si ? " kN" : " kips";
  const char* length_unit = si ? " m" : " ft";
  auto moment = [&](double kip_in) {
    return N(kip_in / 12 * (si ? kKnmPerKipFt : 1)) + moment_unit;
  };
  auto force = [&](double kips) { return N(kips * (si ? kKnPerKip : 1)) + force_unit; };
  auto length = [&](double in) { return N(in / 12 * (si ? kMPerFt : 1)) + length_unit; };

  const BeamCheckInput& in = c.input;
  const BeamSegment& seg = c.Governing();
  const MemberCheck& m = seg.check;
  const DesignMethod method = in.method;
  lines.push_back(std::string("AISC 360-16 ") + MethodName(method) + ", " + c.designation +
                  ", Fy = " + (si ? N(in.fy * kMpaPerKsi) + " MPa" : N(in.fy) + " ksi") +
                  ": ratio " + N(c.ratio) + " (" + m.governing + ")" +
                  (c.segments.size() > 1
                       ? ", " + SegmentName(c, static_cast<std::size_t>(c.governing))
                       : std::string()));
  const bool major = in.axis == Axis::kMajor;
  const FlexureResult& f = major ? m.flexure : m.minor_flexure;
  const double mr = major ? m.input.mx : m.input.my;
  if (!f.outcome.ok()) {
    lines.push_back("Flexure: not checked, no moment (" + f.outcome.message() + ")");
  } else {
    lines.push_back(std::string("Flexure (") + f.limit_state + "): available " +
                    moment(m.Available(f)) + ", required " + moment(mr) + ", ratio " +
                    N(Ratio(mr, m.Available(f))) + " (" + Joined(f.equations) + ")");
  }
  if (major && f.outcome.ok()) {
    lines.push_back("Lb = " + length(seg.lb) + ", Cb = " + N(seg.cb) +
                    (m.cb_factor != 1.0 ? " (" + N(f.Cb) + " with H1.2)" : std::string()) +
                    (f.Lp > 0 || f.Lr > 0 ? ", Lp = " + length(f.Lp) + ", Lr = " + length(f.Lr)
                                          : std::string()));
  }
  const ShearResult& v = major ? m.shear : m.minor_shear;
  const double vr = major ? m.input.v : m.input.vy;
  if (major || m.minor_shear_checked) {
    lines.push_back(std::string(major ? "Shear" : "Shear parallel to the flanges") +
                    ": available " + force(v.strength.Available(method)) + ", required " +
                    force(vr) + ", ratio " + N(Ratio(vr, v.strength.Available(method))) + " (" +
                    Equations(v.steps) + ")");
  }
  if (m.axial == AxialKind::kCompression) {
    lines.push_back("Compression: available " + force(m.AxialAvailable()) + ", required " +
                    force(m.input.p) + ", ratio " + N(Ratio(m.input.p, m.AxialAvailable())) + " (" +
                    Equations(m.compression.steps) + ")");
  } else if (m.axial == AxialKind::kTension) {
    lines.push_back("Tension: available " + force(m.AxialAvailable()) + ", required " +
                    force(m.input.p) + ", ratio " + N(Ratio(m.input.p, m.AxialAvailable())) + " (" +
                    Equations(m.tension.steps) + ")");
  }
  if (!m.interaction.equation.empty() && m.axial != AxialKind::kNone) {
    lines.push_back("Interaction (" + m.interaction.equation + "): ratio " +
                    N(m.interaction.ratio));
  }
  return lines;
}

}  // namespace trellis::aisc360
