#pragma once
// The envelope on a printed diagram, as both beam tools print it: the largest and the smallest
// value at each station as two dashed curves over the diagram of the loads as entered, on one
// scale with it, and its extremes as text lines beside the diagram.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/printer.h"

namespace trellis {

// The larger magnitude of an envelope's two curves (values that are not finite left out).
double EnvelopeReach(const std::vector<double>& upper, const std::vector<double>& lower);

// The two curves, dashed, through (x_at(k), y_of(value k)), thinned as a printed polyline is to
// `full_detail` points; a segment with an end that is not finite is left out. Nothing is drawn
// for a curve whose size is not `count`.
void PrintDashedEnvelope(Printer& printer, const std::vector<double>& upper,
                         const std::vector<double>& lower, std::size_t count,
                         const std::function<double(std::size_t)>& x_at,
                         const std::function<double(double)>& y_of, std::size_t full_detail);

// "Envelope (dashed):" at (x, y) and the `lines` under it, `step` apart.
void PrintEnvelopeLegend(Printer& printer, double x, double y, double step,
                         const std::vector<std::string>& lines);

}  // namespace trellis
