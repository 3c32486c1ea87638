#pragma once
// The points a long diagram's polyline passes through. Up to `full_detail` segments every point
// is drawn; beyond that no picture can show them apart, so each run of points is reduced to its
// lowest and highest value in order, which keeps the outline and the extremes while a repaint
// stays quick for any station count.

#include <cstddef>
#include <vector>

namespace trellis {

inline constexpr std::size_t kFullDetailPoints = 4000;

// Indices into `values`, ascending, always with the first and the last.
std::vector<std::size_t> PolylineIndices(const std::vector<double>& values,
                                         std::size_t full_detail = kFullDetailPoints);

}  // namespace trellis
