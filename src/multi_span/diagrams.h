#pragma once
// What the continuous-beam tool draws: the beam-system and current-span sketches of the input
// window, the shear and moment diagrams with their cursor read-outs, the deflected shape, and the
// printed diagram sheet. Drawing only reads the job and its results.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/canvas.h"
#include "common/extremes.h"
#include "common/printer.h"
#include "multi_span/analysis.h"
#include "multi_span/combined.h"
#include "multi_span/model.h"
#include "multi_span/output.h"

namespace trellis::multi_span {

// Shear red, moment blue, the cursor green.
inline constexpr Color kCursorGreen{0, 255, 0};
// The output window's light fill between a curve and its zero line, and the marks and labels of
// the extremes.
inline constexpr Color kDiagramFill{220, 230, 245};
inline constexpr Color kExtremeMark{90, 0, 120};

// The label of an extreme as the window and the sheet write it: "-4100.00 lbs at x = 18.00 ft"
// (deflections "0.2756 in at ...").
enum class Quantity { kShear, kMoment, kDeflection };
std::string ExtremeLabel(Quantity quantity, const ExtremeValue& extreme, UnitSystem units);
// The unit texts of the job's units: "lbs", "ft-lbs", "in", "ft" (US) or "N", "N-m", "cm", "m".
std::string UnitText(Quantity quantity, UnitSystem units);
std::string LengthUnitText(UnitSystem units);

// Where a label of `size` goes beside the point (x, y) of a picture `width` x `height` whose zero
// line is at `mid`: right of the point, else left; on the side of the point away from the zero
// line, else towards it; never across the zero line nor over a box in `taken`; always inside
// the picture. Returns the top-left corner.
struct LabelBox {
  double left = 0, top = 0, width = 0, height = 0;
};
std::pair<double, double> PlaceExtremeLabel(double x, double y, double mid,
                                            std::pair<double, double> size, double width,
                                            double height, const std::vector<LabelBox>& taken);

// The beam-system sketch in the canvas's own scale: N equal widths, a circle at every support,
// the far ends by their support codes, the current span in red.
void DrawBeamSystemSketch(Canvas& canvas, const Model& model, int current_span);

// The current-span sketch on a scale of the span length by kSpanSketchHeight: the supports (the
// far ends by their codes on the first and last span), the uniform load with ten ticks, every
// point load as an arrow from the top edge.
// Each load is labelled with its case: the uniform loads over their line ("500 D + 800 L", as
// UniformLoadsText), each point load's case beside its shaft.
inline constexpr double kSpanSketchHeight = 1500;
void DrawCurrentSpanSketch(Canvas& canvas, const Model& model, int span);
// A span's uniform loads with their cases, "500 D + 800 L"; empty for a span without one.
std::string UniformLoadsText(const Span& span);

// The user scale of a result diagram.
struct DiagramFrame {
  double width = 1;   // TotalLength
  double height = 1;  // see the functions below
  double base() const { return height / 2; }
};

// Shear: height 2 x the largest |V(k)| + |V(k+1)| of consecutive values; interior-support
// lines, the zero axis (width 2) and the red shear lines, positive upward.
// With `extremes` (the window's picture): a light fill between the curve and the zero axis under
// the lines, and the largest positive and negative value marked where they occur and labelled
// with value, unit and position inside the picture (a zero value is not marked).
DiagramFrame ShearFrame(const AnalysisResults& run);
void DrawShearDiagram(Canvas& canvas, const Analysis& analysis,
                      const ValueRange* extremes = nullptr);

// Moment: height 4 x the largest |M| found with 101 sub-steps per shear segment; the stations
// as blue points, positive upward. `extremes` as for the shear.
DiagramFrame MomentFrame(const AnalysisResults& run);
void DrawMomentDiagram(Canvas& canvas, const Analysis& analysis,
                       const ValueRange* extremes = nullptr);

// A diagram of station values (x from the beam's left end) in the output window's picture: with
// both `upper` and `lower` the envelope, two curves with the light fill between them; with
// `lower` null one curve (a case or a combination alone) filled to the zero axis. The frame's
// height is 2.4 x the largest magnitude drawn, so that both signs fit about the middle axis; the
// interior supports are drawn, and the largest value of `upper` and the smallest of `lower` (of
// the one curve) marked and labelled where they are. Positive is upward; `colour` draws the
// curve (the envelope's upper one), kEnvelopeLower the envelope's lower one. Nothing is drawn for
// an empty or mismatched list.
struct StationCurves {
  const std::vector<double>* x = nullptr;
  const std::vector<double>* upper = nullptr;
  const std::vector<double>* lower = nullptr;
};
inline constexpr Color kEnvelopeFill{215, 225, 245};
inline constexpr Color kEnvelopeLower{0, 128, 0};
DiagramFrame StationFrame(const StationCurves& curves, double total_length);
void DrawStationDiagram(Canvas& canvas, const Beam& beam, const StationCurves& curves,
                        Quantity quantity, UnitSystem units, Color colour);
// The largest value of `upper` and the smallest of `lower` (or of `upper` alone) with where
// they are.
ValueRange StationRange(const StationCurves& curves);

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
// With `marks` (the window's picture): the supports on the axis (a circle at every interior
// support, the far ends by their codes) and the beam's true largest downward and upward
// deflection marked and labelled where they occur; the scale then puts the larger of the true
// largest and the largest sample 0.5 H / 1.1 from the axis, so that the mark stays inside.
struct ShapeMarks {
  const Beam* beam = nullptr;
  ValueRange extremes;
  UnitSystem units = UnitSystem::kUs;
};
void DrawDeflectedShape(Canvas& canvas, const DeflectedShape& shape,
                        const ShapeMarks* marks = nullptr);

// The scroll-bar read-out of sample k (0..50): location "0.00", deflection "0.00000",
// rotation "0.000000"; and the "Max" text ("0.0000").
struct ShapeReadout {
  std::string location, deflection, rotation;
};
ShapeReadout ShapeAt(const DeflectedShape& shape, int k);
std::string ShapeMaxText(const DeflectedShape& shape);
// The beam's true largest deflection as the window's "Max" shows it: the signed value ("0.0000")
// and where it is, "x = 649.37 ft, span 12".
std::string TrueMaxText(const LargestDeflection& largest);
std::string TrueMaxPlace(const LargestDeflection& largest, UnitSystem units);

// The printed diagram sheet in twips on the current page: the heading, the shear and moment
// diagrams, the deflected shape when `with_shape`, and the beam system. The caller ends the
// document.
// True when a run's envelope is no more than the loads as entered (the set none, nothing
// patterned): the diagrams are then the run's own.
bool EnvelopeIsEnteredLoads(const CombinedRun& run);
// The envelope's diagrams of a run for the printed sheet; nothing when EnvelopeIsEnteredLoads.
std::optional<StationDiagrams> PrintedEnvelope(const CombinedRun* run);

// With `envelope` (a run whose combinations or patterns make an envelope of more than the loads
// as entered) the shear and moment plots also carry the envelope's two curves, dashed, on one
// scale with the loads as entered, and its extremes are printed beside them.
void PrintDiagramSheet(Printer& printer, const Model& model, const JobResults& results,
                       bool with_shape, const StationDiagrams* envelope = nullptr);

}  // namespace trellis::multi_span
