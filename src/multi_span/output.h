#pragma once
// What the output window of the continuous beam computes from an analysis: unbraced lengths,
// the 50-point deflected shape with its rotations, the per-span maxima, the US code check of
// every span and the SI stresses, plus one results record for the report and the batch tool.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code_check/code_check.h"
#include "common/extremes.h"
#include "multi_span/analysis.h"
#include "multi_span/model.h"

namespace trellis::multi_span {

inline constexpr int kDeflectionPointCount = 50;

// Unbraced lengths: every span's reset to its length when the output opens.
void ResetUnbracedLengths(Model& model);
// Stores the typed unbraced length of span i (lenient reader); an entry beyond the span or not
// above 0 is replaced by the span length and Failed with the message that says so.
Outcome SetUnbracedLength(Model& model, int i, std::string_view text);
// The box text of span i's unbraced length ("0.00").
std::string UnbracedLengthText(const Model& model, int i);

struct DeflectedShape {
  // Sample k at x = k * TotalLength / 50, in or cm, positive in the load direction. Sample 0 is
  // the left end (0 where it is supported, the tip deflection of a free end).
  std::array<double, kDeflectionPointCount + 1> deflection{};
  // Rotation at sample k, radians: the angle of the elastic curve's exact slope there
  // (Analysis::SlopeAt), positive where the deflection grows to the right.
  std::array<double, kDeflectionPointCount + 1> rotation{};
  // The sample with the largest magnitude (the first one on ties) and its signed value: what the
  // picture of the 50 samples scales to. The beam's true largest deflection, which may lie
  // between samples, is JobResults::largest_deflection.
  int max_index = 0;
  double max_value = 0;
  double location(int k) const { return total_length * k / kDeflectionPointCount; }
  double total_length = 0;
};

// Index of the sample with the largest magnitude, the first one on ties.
int LargestSample(const std::array<double, kDeflectionPointCount + 1>& samples);

// `progress` is told k = 1..50 as the samples are formed (the window's gauge).
DeflectedShape ComputeDeflectedShape(const Analysis& analysis,
                                     const std::function<void(int)>& progress = {});

struct SpanMaxima {
  std::vector<double> shear;   // 1..N: largest |shear| inside the span, 0.01 length-unit samples
  std::vector<double> moment;  // 1..N: largest |moment| over the span's integration stations
};
SpanMaxima ComputeSpanMaxima(const Analysis& analysis);

// Shear at x by linear interpolation in the shear diagram; at a breakpoint the segment to its
// right counts (the value just right of it); 0 outside the beam.
double ShearAt(const std::vector<ShearBreakpoint>& breakpoints, double x);

enum class Lamp { kWhite, kGreen, kRed };

// What the code check stored for one span index.
struct SpanStresses {
  double actual_shear = 0, allowable_shear = 0;  // ksi (US) or kPa (SI actual stresses)
  double actual_bending = 0, allowable_bending = 0;
  std::string shear_rule, bending_rule;        // "(F4-1)", "(F1-6)" ...
  std::string shear_caution, bending_caution;  // empty when there is none
};

// The allowable-stress operations the stress check calls, in the code-check library's units
// (kips, inches, ksi). Each is Failed, with the refusal's text, when it refused a missing input.
class StressRules {
 public:
  virtual ~StressRules() = default;
  // Called once at the start of every check: results of an earlier check (another span, another
  // job) must not reach this one.
  virtual void Reset() {}
  virtual Outcome ActualShearStress(double v, double av, int index) = 0;
  virtual Outcome ActualBendingStress(double m, double s, int index) = 0;
  virtual Outcome AllowableShearStress(const std::string& member_type, double d, double tf,
                                       double tw, double fy, int index) = 0;
  virtual Outcome AllowableBendingStress(const std::string& member_type, int axis, int compactness,
                                         double bf, double unbraced_length, double fy, double tf,
                                         double rt, double d, int index) = 0;
  virtual SpanStresses Stored(int index) const = 0;
};

// The rules of the shared code-check library. The results go into the library's tables at the
// span numbers; its messages go to `prompter` when one is given, and the last one is the refusal
// text.
class CodeCheckRules : public StressRules {
 public:
  explicit CodeCheckRules(code_check::CodeCheck& check, Prompter* prompter = nullptr);
  CodeCheckRules(const CodeCheckRules&) = delete;
  CodeCheckRules& operator=(const CodeCheckRules&) = delete;

  void Reset() override;
  Outcome ActualShearStress(double v, double av, int index) override;
  Outcome ActualBendingStress(double m, double s, int index) override;
  Outcome AllowableShearStress(const std::string& member_type, double d, double tf, double tw,
                               double fy, int index) override;
  Outcome AllowableBendingStress(const std::string& member_type, int axis, int compactness,
                                 double bf, double unbraced_length, double fy, double tf, double rt,
                                 double d, int index) override;
  SpanStresses Stored(int index) const override;

 private:
  // Failed with the last message when the library refused.
  Outcome Checked() const;

  code_check::CodeCheck& check_;
  MessageLog log_;
};

struct StressOutput {
  std::vector<std::string> lines;   // the results list as the window shows it
  Lamp lamp = Lamp::kWhite;         // US code check: green when every span passes, else red
  Outcome outcome;                  // Failed with a code-check refusal; the list is then empty
  std::vector<SpanStresses> spans;  // 1..N as stored by the rules (up to a refusal)
  bool all_pass() const { return lamp == Lamp::kGreen; }
};

// The ASD code check of every span (US units): per span the actual shear (kip over in^2), actual
// bending (kip-in over in^3), allowable shear and allowable bending calls in that order, the
// whole check stopping at the first refusal; then the result lines and the lamp.
StressOutput PerformCodeCheck(const Model& model, const SpanMaxima& maxima, StressRules& rules);

// The result lines and the lamp of a finished check's `out.spans` (1..N), as PerformCodeCheck
// lists them; `governing` (per span from 1: shear's, bending's) adds "Governed by ..." under each
// allowable stress when given and not empty.
void AppendCheckLines(const Model& model, StressOutput& out,
                      const std::vector<std::array<std::string, 2>>* governing = nullptr);

// The SI stress list: only the two actual-stress calls per span (kN over m^2, kN-m over m^3,
// giving kPa), stopping at the first refusal.
StressOutput ShowSiStresses(const Model& model, const SpanMaxima& maxima, StressRules& rules);

// The deflection of largest magnitude on the beam, with its sign (positive downward), where it
// is (from the far left end, ft or m) and the span holding it (1..N).
struct LargestDeflection {
  double value = 0;
  double x = 0;
  int span = 1;
};

// The true extremes of the diagrams, found where they occur, not at stations or samples:
// shear at the breakpoints (both sides of a point load or support), moment at the breakpoints
// and the points of zero shear, deflection at the supports, tips, breakpoints and the points of
// zero slope (the roots of each piece's cubic slope, solved to rounding). Values in lb, ft-lb
// and in (N, N-m and cm in SI), moments sagging positive, deflection positive downward; x from
// the far left end in ft or m. On ties the leftmost position is kept.
struct JobExtremes {
  DiagramExtremes beam;
  std::vector<DiagramExtremes> spans;  // 1..N (slot 0 unused): each span's own, ends included
  LargestDeflection largest;           // the larger in magnitude of beam.deflection max and min
};
JobExtremes ComputeExtremes(const Analysis& analysis);

// Everything the report writer and the batch tool read after a run.
struct JobResults {
  std::shared_ptr<const Analysis> analysis;
  DeflectedShape shape;
  SpanMaxima maxima;
  std::vector<std::string> messages;
  // Set by AnalyseJob (no need to wait for the deflected shape). extremes: the whole beam's;
  // span_extremes[i] span i's for i = 1..N (slot 0 unused); largest_deflection: the value for
  // "Max(in)"/"Max(cm)" and the printed sheet's "Max. Def.", with position and span.
  DiagramExtremes extremes;
  std::vector<DiagramExtremes> span_extremes;
  LargestDeflection largest_deflection;

  const AnalysisResults& run() const { return analysis->results(); }
  double deflection_at(double x) const { return analysis->DeflectionAt(x); }
};

// A job's run and how it went: `results` is set exactly when `outcome` is Ok.
struct JobRun {
  Outcome outcome;
  std::optional<JobResults> results;
};

// Runs the analysis of `model` (Failed with the refusal message when it cannot run), resets the
// unbraced lengths as the output window does when it opens and forms the span maxima; the
// deflected shape is left to the caller (the output window forms it on its first activation).
JobRun AnalyseJob(Model& model);

// The stress list of the job's units: the code check (US) or the SI stresses.
StressOutput CheckStresses(const Model& model, const SpanMaxima& maxima, StressRules& rules);

}  // namespace trellis::multi_span
