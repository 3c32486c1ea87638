#pragma once
// What the continuous-beam tool draws: the beam-system and current-span sketches of the input
// window, the shear and moment diagrams with their cursor read-outs, the deflected shape, and the
// printed diagram sheet. Drawing only reads the job and its results.

#include <string>

#include "common/canvas.h"
#include "common/printer.h"
#include "multi_span/analysis.h"
#include "multi_span/model.h"
#include "multi_span/output.h"

namespace trellis::multi_span {

// Shear red, moment blue, the cursor green.
inline constexpr Color kCursorGreen{0, 255, 0};

// The beam-system sketch in the canvas's own scale: N equal widths, a circle at every support,
// the far ends by their support codes, the current span in red.
void DrawBeamSystemSketch(Canvas& canvas, const Model& model, int current_span);

// The current-span sketch on a scale of the span length by kSpanSketchHeight: the supports (the
// far ends by their codes on the first and last span), the uniform load with ten ticks, every
// point load as an arrow from the top edge.
inline constexpr double kSpanSketchHeight = 1500;
void DrawCurrentSpanSketch(Canvas& canvas, const Model& model, int span);

// The user scale of a result diagram.
struct DiagramFrame {
  double width = 1;   // TotalLength
  double height = 1;  // see the functions below
  double base() const { return height / 2; }
};

// Shear: height 2 x the largest |V(k)| + |V(k+1)| of consecutive values; interior-support
// lines, the zero axis (width 2) and the red shear lines, positive upward.
DiagramFrame ShearFrame(const AnalysisResults& run);
void DrawShearDiagram(Canvas& canvas, const Analysis& analysis);

// Moment: height 4 x the largest |M| found with 101 sub-steps per shear segment; the stations
// as blue points, positive upward.
DiagramFrame MomentFrame(const AnalysisResults& run);
void DrawMomentDiagram(Canvas& canvas, const Analysis& analysis);

// The cursor read-out at x (diagram scale): the location text ("#.##"), the value text ("#.##")
// and the value. Shear: interpolated in the last segment holding x, 0 off the beam. Moment: the
// station Int(x / TotalLength * IntegrationSteps), clamped to the stations.
struct CursorReadout {
  std::string location;
  std::string value_text;
  double value = 0;
};
CursorReadout ShearCursor(const AnalysisResults& run, double x);
CursorReadout MomentCursor(const AnalysisResults& run, double x);

// The deflected shape in the canvas's own scale W x H: the blue axis at H/2 and the samples 0..50
// as red points (width 2), downward deflection plotted downward, the largest 0.5 H / 1.1 from
// the axis.
void DrawDeflectedShape(Canvas& canvas, const DeflectedShape& shape);

// The scroll-bar read-out of sample k (0..50): location "0.00", deflection "0.00000",
// rotation "0.000000"; and the "Max" text ("0.0000").
struct ShapeReadout {
  std::string location, deflection, rotation;
};
ShapeReadout ShapeAt(const DeflectedShape& shape, int k);
std::string ShapeMaxText(const DeflectedShape& shape);

// The printed diagram sheet in twips on the current page: the heading, the shear and moment
// diagrams, the deflected shape when `with_shape`, and the beam system. The caller ends the
// document.
void PrintDiagramSheet(Printer& printer, const Model& model, const JobResults& results,
                       bool with_shape);

}  // namespace trellis::multi_span
