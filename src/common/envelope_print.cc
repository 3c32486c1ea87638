#include "common/envelope_print.h"

#include <algorithm>
#include <cmath>

#include "common/polyline.h"

namespace trellis {

double EnvelopeReach(const std::vector<double>& upper, const std::vector<double>& lower) {
  double reach = 0;
  for (const std::vector<double>* v : {&upper, &lower}) {
    for (double value : *v) {
      if (std::isfinite(value)) reach = std::max(reach, std::fabs(value));
    }
  }
  return reach;
}

void PrintDashedEnvelope(Printer& p, const std::vector<double>& upper,
                         const std::vector<double>& lower, std::size_t count,
                         const std::function<double(std::size_t)>& x_at,
                         const std::function<double(double)>& y_of, std::size_t full_detail) {
  for (const std::vector<double>* v : {&upper, &lower}) {
    if (v->size() != count) continue;
    const std::vector<std::size_t> at = PolylineIndices(*v, full_detail);
    for (std::size_t i = 0; i + 1 < at.size(); ++i) {
      const double a = (*v)[at[i]], b = (*v)[at[i + 1]];
      if (std::isfinite(a) && std::isfinite(b))
        p.Line(x_at(at[i]), y_of(a), x_at(at[i + 1]), y_of(b), true);
    }
  }
}

void PrintEnvelopeLegend(Printer& p, double x, double y, double step,
                         const std::vector<std::string>& lines) {
  p.TextAt(x, y, "Envelope (dashed):");
  for (std::size_t i = 0; i < lines.size(); ++i)
    p.TextAt(x, y + static_cast<double>(i + 1) * step, lines[i]);
}

}  // namespace trellis
