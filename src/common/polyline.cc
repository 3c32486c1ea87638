#include "common/polyline.h"

#include <algorithm>

namespace trellis {

std::vector<std::size_t> PolylineIndices(const std::vector<double>& v, std::size_t full_detail) {
  std::vector<std::size_t> out;
  if (v.empty()) return out;
  const std::size_t n = v.size() - 1;
  if (n <= full_detail) {
    out.resize(v.size());
    for (std::size_t k = 0; k <= n; ++k) out[k] = k;
    return out;
  }
  const std::size_t buckets = std::max<std::size_t>(full_detail / 2, 1);
  const std::size_t width = (n + buckets - 1) / buckets;
  out.push_back(0);
  for (std::size_t start = 1; start < n; start += width) {
    const std::size_t end = std::min(start + width, n);  // points start .. end - 1
    std::size_t lo = start, hi = start;
    for (std::size_t k = start; k < end; ++k) {
      if (v[k] < v[lo]) lo = k;
      if (v[k] > v[hi]) hi = k;
    }
    out.push_back(std::min(lo, hi));
    if (lo != hi) out.push_back(std::max(lo, hi));
  }
  out.push_back(n);
  return out;
}

}  // namespace trellis
