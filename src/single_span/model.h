#pragma once
// The input model of the "Multi-Load Single Span" window: the job being edited plus the state of
// the window's controls (current load kind, list selection, the six load input fields and which
// of Add New / Edit / Delete is enabled). Every rule and message of the input lives here; the
// window only copies texts in, calls an operation and copies texts out.
//
// Operations that may refuse take the field texts as typed and a Prompter for their messages and
// questions, and return true when they changed the job.
//
// Units follow the job's unit system: lengths (L, A, B, Lb) in ft or m; forces in lb or N; W in
// lb/ft or N/m; M in ft-lb or N-m; D in in or cm; E in psi or kPa; I in in^4 or cm^4; section
// data in in, in^2, in^3, ksi or cm, cm^2, cm^3, kPa.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/app_state.h"
#include "common/outcome.h"
#include "common/prompter.h"
#include "single_span/beam_rules.h"
#include "single_span/types.h"

namespace trellis::single_span {

// ---- load kinds ------------------------------------------------------------------------------

// Caption of the kind's option button ("Point Load", "Level Uniform", ...).
std::string_view LoadOptionCaption(LoadKind kind);
// Text of the kind in the applied-loads list ("Point Load", "Unif. Level", ...).
std::string_view LoadListText(LoadKind kind);
// "(" + PlainNumber(number) + ")" + list text, e.g. "( 1)Point Load". `number` counts from 1.
std::string LoadListLine(int number, LoadKind kind);

// Which input panels a kind shows.
struct LoadPanels {
  bool a = false, b = false, p = false, w = false, m = false, disp = false;
  friend bool operator==(const LoadPanels&, const LoadPanels&) = default;
};
LoadPanels PanelsFor(LoadKind kind);

// The six load input fields as typed.
struct LoadFields {
  std::string a, b, p, w, m, disp;
  friend bool operator==(const LoadFields&, const LoadFields&) = default;
};

// The outcome of checking the load fields: Failed with the message that refuses them, or Ok and
// the load to store.
struct LoadCheck {
  Outcome outcome;
  std::optional<AppliedLoad> load;  // set exactly when the outcome is Ok
};

// The "Add New" rules for `kind`, in their order, against the job (L, supports, beam type, station
// count, existing loads). The new load is of case `load_case`; an axial load is refused when the
// job holds one of that case already (one per case).
LoadCheck CheckNewLoad(const SingleSpanJob& job, LoadKind kind, const LoadFields& fields,
                       LoadCase load_case = LoadCase::kD);

// The "Edit" rules for `kind` applied to load `index` (0-based) of the job. The accepted load
// takes `kind` and keeps its case, or takes `load_case` when one is given.
LoadCheck CheckEditedLoad(const SingleSpanJob& job, std::size_t index, LoadKind kind,
                          const LoadFields& fields,
                          std::optional<LoadCase> load_case = std::nullopt);

// Keeps a point moment at least four station spacings from either end (n = station count).
double ClampMomentPosition(double a, double length, int station_count);

// The load's values as the input fields show them after a list click (plain number strings; the
// P field shows the axial force of an axial load).
LoadFields FieldsOf(const AppliedLoad& load);

// ---- captions and materials ------------------------------------------------------------------

// Every unit-dependent caption of the window's input side. The result-field captions (R1, R2,
// maxima, cursor unit) are ResultCaptionsFor() in diagrams.h.
struct InputCaptions {
  std::string length, e, inertia, unbraced;                  // "L(ft)", "Young's Mod.,E(psi)", ...
  std::string a, b, p, m, w, disp;                           // "A(ft)", "B(ft)", "P(lbs)", ...
  std::array<std::string, kCodeCheckFieldCount> code_check;  // indexed by CodeCheckField
  bool run_code_check_enabled = true;                        // menu "Run Code Check": US only
  bool max_stress_enabled = false;  // menu "Max Stress (SI units)": SI only
};
InputCaptions InputCaptionsFor(UnitSystem units);

// The "Youngs Modulus" menu.
enum class YoungsMaterial { kCarbonSteel, kStainlessSteel, kTungsten, kAluminum };
std::string_view YoungsMenuCaption(YoungsMaterial material);  // "Carbon Steel", ..., "Tungston"
double YoungsModulusOf(YoungsMaterial material, UnitSystem units);  // psi or kPa
// The E field text the menu writes: "0.00E+00" for carbon steel, plain number otherwise.
std::string YoungsModulusText(YoungsMaterial material, UnitSystem units);

// E at opening: 29000000 psi or 199900000 kPa, and its field text ("0.000E+00").
double DefaultYoungsModulus(UnitSystem units);
std::string DefaultYoungsModulusText(UnitSystem units);

// The job as the window opens it in `units`: L, I, Lb = 10, default E, Fy 36 ksi (as kPa in SI:
// 248212.8), K 1.00, both ends pinned, beam type 1, strong axis, no loads, n = 500, m = 100, kept
// inertias 10.
SingleSpanJob NewSingleSpanJob(UnitSystem units);

// ---- section helpers -------------------------------------------------------------------------

// Shear area by axis (0 strong, 1 weak) and member type; `current` is kept for a weak-axis bar
// and for a type with no rule.
double ShearAreaFor(int axis, const MemberType& member_type, double d, double tw, double area,
                    double tf, double bf, double current);

// True for the seven member-type codes of the "Valid Member Types" options.
bool IsMemberTypeCode(std::string_view code);

// The long-tube warning condition: type "ST", class not 2, and Lb x 12 > 1950 x bf / Fy
// (false when Fy is not positive).
bool TubeTooLongForCompact(const MemberType& member_type, int compact_choice,
                           double unbraced_length, double bf, double fy);

// ---- Accuracy menu ---------------------------------------------------------------------------

inline constexpr char kStationCountPrompt[] =
    "Enter accuracy iterations. This value determines the number of cycles the program uses to "
    "obtain shears, moments and deflections. The larger the number the more accurate the answer. "
    "Caution, a large value will slow your machine down.";
inline constexpr char kSplitCountPrompt[] =
    "Enter accuracy iterations. This value determines the number of equivalent point loads that "
    "the program uses to convert uniform loads to iterative point loads. The larger the number "
    "the more accurate the answer. Caution, a large value will slow your machine down.";
inline constexpr char kAccuracyTitle[] = "Accuracy";

// An answer to one of the two Accuracy questions: Failed with the refusal message, or Ok and the
// count to store.
struct AccuracyAnswer {
  Outcome outcome;
  std::optional<int> count;  // set exactly when the outcome is Ok
};
// Reads an answer: rounded to the nearest whole number; a value <= 0 or a non-number gives
// `default_count`; a value the run cannot hold is refused with the engine's message.
AccuracyAnswer StationCountAnswer(std::string_view answer);
AccuracyAnswer SplitCountAnswer(std::string_view answer);

// ---- the window model ------------------------------------------------------------------------

class SingleSpanModel {
 public:
  // The model as the window opens in `units` (NewSingleSpanJob), load kind "Point Load", nothing
  // selected.
  explicit SingleSpanModel(UnitSystem units);

  const SingleSpanJob& job() const { return job_; }
  // For the plain text fields that have no rule of their own: heading lines, E, I and the
  // code-check fields. L and Lb go through ChangeLength / ChangeUnbracedLength.
  SingleSpanJob& mutable_job() { return job_; }

  // Replaces the job after a file load: the list selection ends (Add New enabled, Edit and Delete
  // disabled); the load input fields and the current kind stay.
  void ReplaceJob(SingleSpanJob job);

  // -- end conditions, beam type, axis
  // Stores the end, re-derives the beam type, writes K ("0.00") and the code-check factor.
  // Returns true when the end changed.
  bool SetLeftSupport(SupportKind kind);
  bool SetRightSupport(SupportKind kind);
  // Stores the axis (0 strong, 1 weak); writes the kept inertia of that axis into the I text
  // ("0.00") when it is not 0. Returns true when anything changed.
  bool SetAxis(int axis);

  // -- member options
  // Stores a member-type code; false (and nothing stored) for an unknown code.
  bool SetMemberType(std::string_view code);
  // 1 "Yes", 2 "No", 3 neither.
  bool SetCompactChoice(int choice);

  // -- span length and unbraced length
  // The L text was edited to `text`. With loads in the list asks "If you change this value, you
  // will loose all your load input! Continue ?" (caption "Caution"): No puts the current length
  // back into the L text as "0.00" and keeps everything else; Yes empties the list. Returns true
  // when L took the new text.
  bool ChangeLength(const std::string& text, Prompter& prompter);
  // The Lb text was edited: stores it and, for a structural tube that the length makes
  // non-compact, shows the long-tube warning.
  void ChangeUnbracedLength(const std::string& text, Prompter& prompter);

  // -- Young's modulus menu
  void SelectYoungsModulus(YoungsMaterial material);

  // -- load kinds and input fields
  LoadKind current_kind() const { return current_kind_; }
  void SelectKind(LoadKind kind) { current_kind_ = kind; }
  LoadPanels visible_panels() const { return PanelsFor(current_kind_); }
  const LoadFields& fields() const { return fields_; }
  void SetFields(const LoadFields& fields) { fields_ = fields; }
  // The case of the load being entered: Add New gives it to the new load, Edit to the selected
  // one; a list click shows the clicked load's. D until another is chosen; it stays chosen for
  // the next load.
  LoadCase current_case() const { return current_case_; }
  void SelectCase(LoadCase c) { current_case_ = c; }

  // -- applied-loads list
  std::vector<std::string> ListLines() const;
  std::optional<std::size_t> selected_load() const { return selected_; }  // 0-based
  bool add_enabled() const { return !selected_.has_value(); }
  bool edit_enabled() const { return selected_.has_value(); }
  bool delete_enabled() const { return selected_.has_value(); }

  // "Add New" with the fields as typed: on success appends the load, clears the fields and
  // selects "Point Load"; on refusal shows the message and keeps the typed fields.
  Outcome AddNew(const LoadFields& typed, Prompter& prompter);
  // Click on list row `index` (0-based): copies the load into the fields and selects its kind;
  // Edit and Delete become enabled. False when there is no such row.
  bool SelectLoad(std::size_t index);
  // "Edit" of the selected load with the fields as typed; a refusal leaves the load as it was.
  Outcome Edit(const LoadFields& typed, Prompter& prompter);
  // "Delete" of the selected load; later loads move up.
  bool Delete();
  // "Clear": ends the selection, selects "Point Load" and empties the six fields.
  void Clear();

  // -- Accuracy menu: asks with the default proposed; Cancel keeps the current value.
  Outcome AskStationCount(Prompter& prompter);
  Outcome AskSplitCount(Prompter& prompter);

  // -- what other tools hand over
  // The program's report heading (set by the other tools and by a job load) when it differs from
  // the one last taken, so that coming back to the window never overwrites a heading typed since.
  // Returns true when it took it.
  bool TakeHeading(const ReportHeading& heading);
  // A section handed over by a section tool. The section is complete, so every field it fills is
  // set from it and nothing of an earlier section stays: pipe completion, the twelve section
  // fields, rT, I by axis, member type (unknown codes become "W"), compact choice, long-tube rule,
  // section name and the kept inertias, shear area by axis and type. E, K and Cm only when the
  // section gives them; otherwise the job keeps the user's.
  void ApplySection(const MemberSection& section);
  // "Recalc. shear area": Av from the d, tw, A, tf and bf texts by axis and member type ("0.00").
  void RecalcShearArea();

 private:
  void Rederive();
  void EndSelection();

  SingleSpanJob job_;
  LoadKind current_kind_ = LoadKind::kPoint;
  LoadCase current_case_ = LoadCase::kD;
  LoadFields fields_;
  std::optional<std::size_t> selected_;
  ReportHeading taken_heading_;
};

}  // namespace trellis::single_span
