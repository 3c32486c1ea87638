#include "multi_span/diagrams.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/numbers.h"

namespace trellis::multi_span {

namespace {

// Interior supports of the analysed beam, from the far left end.
std::vector<double> InteriorSupports(const Beam& beam) {
  std::vector<double> x;
  double s = 0;
  for (int i = 1; i < beam.n(); ++i) {
    s += beam.spans[i].length;
    x.push_back(s);
  }
  return x;
}

// The shear value list as the diagram joins it: each breakpoint's value just left, then just
// right (the first breakpoint's left value is 0).
struct ShearPoint {
  double x, v;
};
std::vector<ShearPoint> ShearPoints(const AnalysisResults& run) {
  std::vector<ShearPoint> p;
  p.reserve(run.breakpoints.size() * 2);
  for (const ShearBreakpoint& b : run.breakpoints) {
    p.push_back({b.x, b.left});
    p.push_back({b.x, b.right});
  }
  return p;
}

double UsableScale(double scale) { return scale > 0 && std::isfinite(scale) ? scale : 1.0; }

void Frame(Canvas& c, const std::vector<double>& supports, const DiagramFrame& f) {
  c.SetScale(f.width, f.height);
  for (double x : supports) c.Line(x, f.height, x, 0, kBlack);
  c.SetLineWidth(2);
  c.Line(0, f.base(), f.width, f.base(), kBlack);
  c.SetLineWidth(1);
}

// A far end in a sketch of height h: a full-height line for Fixed, a circle for Pinned, nothing
// for a free end.
void SketchFarEnd(Canvas& c, double x, double h, double radius, EndSupport code) {
  switch (code) {
    case EndSupport::kFixed:
      c.SetLineWidth(3);
      c.Line(x, 0, x, h, kBlack);
      c.SetLineWidth(1);
      break;
    case EndSupport::kPinned:
      c.Circle(x, h / 2, radius, kBlack);
      break;
    case EndSupport::kNone:
      break;
  }
}

std::string Hash2(double v) { return FormatNumber(v, "#.##"); }

// The first value of largest magnitude, with its sign.
template <typename It>
double SignedLargest(It first, It last) {
  double best = 0;
  for (It it = first; it != last; ++it) {
    if (std::fabs(*it) > std::fabs(best)) best = *it;
  }
  return best;
}

}  // namespace

void DrawBeamSystemSketch(Canvas& c, const Model& model, int current_span) {
  const double w_total = c.ScaleWidth(), h = c.ScaleHeight();
  const double m = h / 2;
  const int n = std::max<int>(model.span_count, 1);
  const double w = w_total / n;
  const double r = m / 4;
  for (int i = 1; i <= n; ++i) {
    c.SetLineWidth(2);
    c.Line((i - 1) * w, m, i * w, m, i == current_span ? kRed : kBlack);
    c.SetLineWidth(1);
    // Interior supports; the far ends follow their codes below.
    if (i < n) c.Circle(i * w, m, r, kBlack);
  }
  SketchFarEnd(c, 0, h, r, model.left_end_support);
  SketchFarEnd(c, w_total, h, r, model.right_end_support);
}

void DrawCurrentSpanSketch(Canvas& c, const Model& model, int span) {
  span = std::clamp<int>(span, 1, std::max<int>(model.span_count, 1));
  const Span& s = model.span(span);
  const double l = s.length > 0 && std::isfinite(s.length) ? s.length : 1.0;
  const double h = kSpanSketchHeight;
  c.SetScale(l, h);
  const double m = h / 2;
  c.Line(0, m, l, m, kBlack);
  const auto end = [&](double x, bool far, EndSupport code) {
    // A support between spans is a circle; a far end follows its code.
    SketchFarEnd(c, x, h, 0.01 * l, far ? code : EndSupport::kPinned);
  };
  end(0, span == 1, model.left_end_support);
  end(l, span == model.span_count, model.right_end_support);
  if (s.uniform_load > 0) {
    c.Line(0, m / 2, l, m / 2, kBlue);
    for (int k = 1; k <= 10; ++k) c.Line(k * l / 10, m / 2, k * l / 10, m, kBlue);
  }
  const int count = std::clamp<int>(s.point_load_count, 0, kMaxPointLoads);
  for (int j = 1; j <= count; ++j) {
    if (s.load_p[j] == 0) continue;
    const double x = s.load_x[j];
    c.Line(x, 0, x, m, kRed);
    c.SetLineWidth(2);
    c.Line(x, m - 20, x, m - 40, kRed);
    c.SetLineWidth(3);
    c.Line(x, m - 60, x, m - 80, kRed);
    c.SetLineWidth(1);
  }
}

DiagramFrame ShearFrame(const AnalysisResults& run) {
  const std::vector<ShearPoint> p = ShearPoints(run);
  double largest = 0;
  for (std::size_t k = 0; k + 1 < p.size(); ++k) {
    largest = std::max(largest, std::fabs(p[k].v) + std::fabs(p[k + 1].v));
  }
  return {UsableScale(run.total_length), UsableScale(2 * largest)};
}

void DrawShearDiagram(Canvas& c, const Analysis& analysis) {
  const AnalysisResults& run = analysis.results();
  const DiagramFrame f = ShearFrame(run);
  Frame(c, InteriorSupports(analysis.beam()), f);
  const std::vector<ShearPoint> p = ShearPoints(run);
  for (std::size_t k = 0; k + 1 < p.size(); ++k) {
    c.Line(p[k].x, f.base() - p[k].v, p[k + 1].x, f.base() - p[k + 1].v, kRed);
  }
}

DiagramFrame MomentFrame(const AnalysisResults& run) {
  // The picture's height comes from a coarse integration of every shear segment (101 equal
  // sub-steps), made before the stations are known.
  double m = run.end_moment.size() > 1 ? run.end_moment[1][0] : 0.0;
  double largest = std::fabs(m);
  for (std::size_t k = 0; k + 1 < run.breakpoints.size(); ++k) {
    const ShearBreakpoint& a = run.breakpoints[k];
    const ShearBreakpoint& b = run.breakpoints[k + 1];
    const double len = b.x - a.x;
    if (len != 0) {
      for (int t = 1; t <= 101; ++t) {
        const double d = len * t / 101;
        largest =
            std::max(largest, std::fabs(m + a.right * d - (a.right - b.left) / len * d * d / 2));
      }
    }
    m += 0.5 * (a.right + b.left) * len;
  }
  return {UsableScale(run.total_length), UsableScale(4 * largest)};
}

void DrawMomentDiagram(Canvas& c, const Analysis& analysis) {
  const AnalysisResults& run = analysis.results();
  const DiagramFrame f = MomentFrame(run);
  Frame(c, InteriorSupports(analysis.beam()), f);
  const int steps = run.integration_steps;
  for (int k = 0; k < static_cast<int>(run.moment_stations.size()); ++k) {
    const double x = steps > 0 ? run.total_length * k / steps : 0.0;
    c.Point(x, f.base() - run.moment_stations[static_cast<std::size_t>(k)], kBlue);
  }
}

CursorReadout ShearCursor(const AnalysisResults& run, double x) {
  CursorReadout r;
  r.location = Hash2(x);
  r.value = ShearAt(run.breakpoints, x);
  r.value_text = Hash2(r.value);
  return r;
}

CursorReadout MomentCursor(const AnalysisResults& run, double x) {
  CursorReadout r;
  r.location = Hash2(x);
  if (!run.moment_stations.empty() && run.total_length > 0) {
    const double at = std::floor(x / run.total_length * run.integration_steps);
    const double last = static_cast<double>(run.moment_stations.size() - 1);
    const auto k = static_cast<std::size_t>(std::isfinite(at) ? std::clamp(at, 0.0, last) : 0.0);
    r.value = run.moment_stations[k];
  }
  r.value_text = Hash2(r.value);
  return r;
}

void DrawDeflectedShape(Canvas& c, const DeflectedShape& shape) {
  const double w = c.ScaleWidth(), h = c.ScaleHeight();
  c.Line(0, h / 2, w, h / 2, kBlue);
  const double largest = std::fabs(shape.max_value);
  const double per_unit = largest > 0 && std::isfinite(largest) ? 0.5 * h / (largest * 1.1) : 0.0;
  c.SetLineWidth(2);
  // Sample 0 too: 0 at a supported end, the tip of a free one.
  for (int k = 0; k <= kDeflectionPointCount; ++k) {
    c.Point(k * w / kDeflectionPointCount, h / 2 + shape.deflection[k] * per_unit, kRed);
  }
  c.SetLineWidth(1);
}

ShapeReadout ShapeAt(const DeflectedShape& shape, int k) {
  k = std::clamp(k, 0, kDeflectionPointCount);
  return {FormatNumber(shape.location(k), "0.00"),
          FormatNumber(shape.deflection[static_cast<std::size_t>(k)], "0.00000"),
          FormatNumber(shape.rotation[static_cast<std::size_t>(k)], "0.000000")};
}

std::string ShapeMaxText(const DeflectedShape& shape) {
  return FormatNumber(shape.max_value, "0.0000");
}

void PrintDiagramSheet(Printer& p, const Model& model, const JobResults& results, bool with_shape) {
  const AnalysisResults& run = results.run();
  const Beam& beam = results.analysis->beam();
  p.SetFont("Times New Roman", 10, false);
  p.SetCurrentY(500);
  for (const std::string& line : model.heading) {
    p.SetCurrentX(700);
    p.PrintLine(line);
  }
  p.PrintLine("");

  const double x0 = 1440;
  const double total = run.total_length > 0 ? run.total_length : 1.0;
  const double s = 5760 / total;
  const double x_end = x0 + total * s;
  const double label_x = x_end + 100;

  // Shear. Scaled by the magnitude of the largest value so that positive shear stays upward
  // whatever the sign of that value.
  p.TextAt(1000, p.CurrentY(), "SHEAR DIAGRAM");
  double y0 = 2880;
  p.Line(x0, y0, x_end, y0);
  const std::vector<ShearPoint> sp = ShearPoints(run);
  std::vector<double> shear_values;
  for (const ShearPoint& q : sp) shear_values.push_back(q.v);
  const double vmax = SignedLargest(shear_values.begin(), shear_values.end());
  const double vscale = vmax != 0 ? 720 / std::fabs(vmax) : 0.0;
  for (std::size_t k = 0; k + 1 < sp.size(); ++k) {
    p.Line(x0 + sp[k].x * s, y0 - sp[k].v * vscale, x0 + sp[k + 1].x * s,
           y0 - sp[k + 1].v * vscale);
  }
  p.TextAt(label_x, 1440, "Max. Shear = " + FormatNumber(vmax, "0.00"));

  // Moment: stations 1 .. steps - 1 joined.
  p.TextAt(1000, 4000, "MOMENT DIAGRAM");
  y0 = 5760;
  p.Line(x0, y0, x_end, y0);
  const int steps = run.integration_steps;
  const auto& ms = run.moment_stations;
  const double mmax = ms.size() > 1 ? SignedLargest(ms.begin() + 1, ms.end()) : 0.0;
  const double mscale = mmax != 0 ? 720 / std::fabs(mmax) : 0.0;
  const auto mx = [&](int k) { return x0 + k * (total / steps) * s; };
  const auto my = [&](int k) { return y0 - ms[static_cast<std::size_t>(k)] * mscale; };
  for (int k = 1; k + 1 <= steps - 1 && k + 1 < static_cast<int>(ms.size()); ++k) {
    p.Line(mx(k), my(k), mx(k + 1), my(k + 1));
  }
  p.TextAt(label_x, 4320, "Max. MOMENT = " + FormatNumber(mmax, "0.00"));

  if (with_shape) {
    const DeflectedShape& shape = results.shape;
    p.TextAt(1000, 6950, "DEFLECTED SHAPE");
    y0 = 1440 + 7200;
    p.Line(x0, y0, x_end, y0);
    const double dmax = std::fabs(shape.max_value);
    const double dscale = dmax > 0 ? 720 / dmax : 0.0;
    for (int k = 1; k <= kDeflectionPointCount; ++k) {
      p.Circle(x0 + k * (total / kDeflectionPointCount) * s,
               y0 + shape.deflection[static_cast<std::size_t>(k)] * dscale, 30);
    }
    p.TextAt(label_x, 7200, "Max. Def. = " + ShapeMaxText(shape));
  }

  p.TextAt(1000, 9830, "BEAM SYSTEM");
  y0 = 11520;
  p.Line(x0, y0, x_end, y0);
  const auto far_end = [&](double x, EndSupport code) {
    switch (code) {
      case EndSupport::kFixed:
        p.Line(x, y0 - 180, x, y0 + 180);
        break;
      case EndSupport::kPinned:
        p.Circle(x, y0, 90);
        break;
      case EndSupport::kNone:
        break;
    }
  };
  far_end(x0, model.left_end_support);
  far_end(x_end, model.right_end_support);
  for (double x : InteriorSupports(beam)) p.Circle(x0 + x * s, y0, 90);
  double left = 0;
  for (int i = 1; i <= beam.n(); ++i) {
    const BeamSpan& span = beam.spans[i];
    const double a = x0 + left * s, b = x0 + (left + span.length) * s;
    if (span.uniform_load != 0) {
      p.Line(a, y0, a, y0 - 150);
      p.Line(a, y0 - 150, b, y0 - 150);
      p.Line(b, y0 - 150, b, y0);
    }
    for (const PointLoad& load : span.loads) {
      const double x = x0 + (left + load.x) * s;
      const double dir = load.p > 0 ? -1 : 1;  // the shaft above the beam for a downward load
      p.Line(x, y0 + dir * 300, x, y0);
      p.Line(x, y0, x - 75, y0 + dir * 75);
      p.Line(x, y0, x + 75, y0 + dir * 75);
    }
    left += span.length;
  }
}

}  // namespace trellis::multi_span
