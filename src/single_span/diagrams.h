#pragma once
// What the single-span tool draws: the three result diagrams, the beam-system picture, the load
// sketch of each load kind, and the printed diagram page. Drawing only reads the results.

#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/canvas.h"
#include "common/printer.h"
#include "single_span/analysis.h"
#include "single_span/load_combinations.h"
#include "single_span/types.h"

namespace trellis::single_span {

// The light fill under a screen diagram's curve.
inline constexpr Color kDiagramFill{220, 230, 245};
// The marks and labels of a screen diagram's extremes.
inline constexpr Color kExtremeMark{90, 0, 120};

enum class DiagramKind { kShear, kMoment, kDeflection };

// The user scale of one result picture. A picture keeps it between runs: a quantity whose
// maximum is 0 cannot set a scale height, so the picture goes on with the one it had.
struct DiagramScale {
  double width = 1;
  double height = 1;
  friend bool operator==(const DiagramScale&, const DiagramScale&) = default;
};

// The signed maximum of `kind` in `result`.
double DiagramMaximum(const AnalysisResult& result, DiagramKind kind);

// Scale for the next drawing: width n, height 2|max| + 0.2(2|max|); the previous height when
// the maximum is 0 (or not finite).
DiagramScale NextDiagramScale(const AnalysisResult& result, DiagramKind kind,
                              const DiagramScale& previous);

// Clears the canvas and draws one result picture: a light fill between the curve and the zero
// line, the blue zero line at mid height and the polyline through the stations, shear and moment
// upward, deflection downward. The largest positive and the largest negative value are marked
// and labelled with their value and position on a span of `length` (none when `length` is not
// positive), inside the picture. Returns the scale used, which the caller keeps for the next
// drawing.
DiagramScale DrawResultDiagram(Canvas& canvas, const AnalysisResult& result, DiagramKind kind,
                               const DiagramScale& previous, double length = 0,
                               UnitSystem units = UnitSystem::kUs);

// The label of an extreme: "13000.00 at x = 6.000 ft" (no position without a length).
std::string ExtremeLabel(DiagramKind kind, double value, double x, double length, UnitSystem units);

// A label's box in user units.
struct LabelBox {
  double left = 0, top = 0, width = 0, height = 0;
};

// Where a label of `size` goes beside the point (x, y) of a curve whose drawn height at station k
// (x = k) is curve[k], in a picture `width` x `height` with the zero line at `mid`: right of the
// point, else left; away from the zero line, else towards it; clear of the curve under it, of
// the zero line and of the `taken` boxes. Where nothing is clear, beside the point inside the
// picture. Returns the label's top-left corner.
std::pair<double, double> PlaceLabel(const std::vector<double>& curve, double x, double y,
                                     double mid, std::pair<double, double> size, double width,
                                     double height, const std::vector<LabelBox>& taken = {});

// The texts of the result fields after a run.
struct ResultTexts {
  std::string r1, r2, max_moment, max_shear, max_deflection;
  std::string axial;  // empty when the list holds no axial load
};
ResultTexts FormatResults(const AnalysisResult& result);

// The diagram cursor read-out at station k (clamped to 0..n).
struct CursorTexts {
  std::string x, shear, moment, deflection, rotation;
};
CursorTexts FormatCursor(const AnalysisResult& result, double length, int k);

// The result-field captions of the unit system ("Max. Shear(lbs)" ...).
struct ResultCaptions {
  std::string r1, r2, axial, max_moment, max_shear, max_deflection, position_unit;
};
ResultCaptions ResultCaptionsFor(UnitSystem units);

// The beam-system picture of the input screen: supports in green, loads in red, at their
// positions on a scale of L by L/8; the net axial load as arrows along the axis at both ends,
// pulling outward for tension, pushing inward for compression. Without a positive length it shows
// "YOU NEED A VALUE FOR LENGTH !" and leaves the scale as it was.
void DrawBeamSystem(Canvas& canvas, double length, SupportKind left, SupportKind right,
                    const std::vector<AppliedLoad>& loads);

// A small sketch of what the fields of `kind` mean (A, B, P, W, M, Disp), on its own scale.
void DrawLoadSketch(Canvas& canvas, LoadKind kind);

// ---- load cases and combinations -------------------------------------------------------------

// The two curves of an envelope picture: the largest value at each station and the smallest.
inline constexpr Color kEnvelopeMaxColor{170, 0, 0};
inline constexpr Color kEnvelopeMinColor{0, 130, 60};

// The scale of an envelope picture: width n, height 2 max(|largest|, |smallest|) plus a fifth;
// the previous height when both are 0 (or not finite).
DiagramScale NextEnvelopeScale(const SpanEnvelope& envelope, DiagramKind kind,
                               const DiagramScale& previous);

// Clears the canvas and draws the envelope of `kind` over all combinations: the light fill
// between the largest and the smallest value at each station, the blue zero line, the two curves
// (kEnvelopeMaxColor, kEnvelopeMinColor), and the envelope's largest positive and largest
// negative value marked and labelled, with the combination that gives it on a second line
// ("13000.00 at x = 6.000 ft" over "(1.2D + 1.6L)"). Returns the scale used.
DiagramScale DrawEnvelopeDiagram(Canvas& canvas, const SpanEnvelope& envelope, DiagramKind kind,
                                 const DiagramScale& previous, double length = 0,
                                 UnitSystem units = UnitSystem::kUs);

// The cursor read-out of an envelope at station k (clamped): "largest / smallest" of shear,
// moment and deflection; no rotation (an envelope has none).
CursorTexts FormatEnvelopeCursor(const SpanEnvelope& envelope, double length, int k);

// The lines the window's combination results list shows after a run: the set and how many
// combinations it formed, the notes of the run, the envelope's extremes with their positions and
// governing combinations, the reactions' largest and smallest, and each deflection limit passed
// or failed with its ratio.
std::vector<std::string> CombinedResultLines(const CombinedRun& run, UnitSystem units);

// The printed diagram page (heading, shear, moment, deflection and beam-system bands) on the
// current page; the caller ends the document. `length` is the span the results belong to.
// With `combined` of a combination set, each band also carries the envelope's largest and
// smallest curves, dashed, on one scale with the loads as entered, and the envelope's extremes
// with their governing combinations are printed under the band's own.
void PrintDiagramPage(Printer& printer, const AnalysisResult& result, const SingleSpanJob& job,
                      double length, const CombinedRun* combined = nullptr);

}  // namespace trellis::single_span
