// The kinds of verification case: each works a case through one tool's core, as the tool's
// window or batch command would, and returns the one value the case compares.

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "aisc360/beam_check.h"
#include "aisc360/flexure.h"
#include "aisc360/member_check.h"
#include "aisc360/section.h"
#include "cli/batch_prompter.h"
#include "cli/verify.h"
#include "common/member_type.h"
#include "common/numbers.h"
#include "multi_span/aisc360_check.h"
#include "multi_span/analysis.h"
#include "multi_span/combined.h"
#include "multi_span/model.h"
#include "multi_span/output.h"
#include "section_props/calculation.h"
#include "section_props/shapes.h"
#include "shapes/shape_data.h"
#include "single_span/analysis.h"
#include "torsion/torsion.h"

namespace trellis::cli::verify {

double Inputs::Number(const std::string& name) const {
  const std::optional<double> v = ParseStrict(values_.at(name));
  if (!v) throw std::invalid_argument("input " + name + " is not a number");
  return *v;
}

int Inputs::Whole(const std::string& name, int low, int high) const {
  const double v = Number(name);
  if (!(v >= low && v <= high) || v != std::floor(v))
    throw std::invalid_argument("input " + name + " must be a whole number from " +
                                std::to_string(low) + " to " + std::to_string(high));
  return static_cast<int>(v);
}

namespace {

Worked Value(double v) { return Worked{Outcome::Ok(), v}; }
Worked Fails(const std::string& why) { return Worked{Outcome::Failed(why), 0}; }

// The station at x of a run of `n` stations over `length`; x must fall on one.
std::optional<std::size_t> StationAt(double x, double length, long long n) {
  const double k = std::round(x / length * static_cast<double>(n));
  if (k < 0 || k > static_cast<double>(n)) return std::nullopt;
  if (std::fabs(k * length / static_cast<double>(n) - x) > 1e-9 * length) return std::nullopt;
  return static_cast<std::size_t>(k);
}

// ---- single-span -----------------------------------------------------------------------------

struct EndsName {
  const char* name;
  single_span::BeamType type;
};
constexpr EndsName kEnds[] = {
    {"pinned-pinned", single_span::BeamType::kPinnedPinned},
    {"fixed-pinned", single_span::BeamType::kFixedPinned},
    {"pinned-fixed", single_span::BeamType::kPinnedFixed},
    {"pinned-free", single_span::BeamType::kPinnedFree},
    {"free-pinned", single_span::BeamType::kFreePinned},
    {"fixed-free", single_span::BeamType::kFixedFree},
    {"free-fixed", single_span::BeamType::kFreeFixed},
    {"fixed-fixed", single_span::BeamType::kFixedFixed},
};

Worked WorkSingleSpan(const Inputs& in, const std::string& quantity, const Environment&) {
  single_span::AnalysisInput a;
  bool known = false;
  for (const EndsName& e : kEnds)
    if (in.Text("ends") == e.name) a.beam_type = e.type, known = true;
  if (!known) return Fails("unknown ends \"" + in.Text("ends") + "\"");
  a.length = in.Number("L");
  a.e = in.Number("E");
  a.inertia = in.Number("I");
  a.unit_system = UnitSystem::kUs;
  a.station_count = in.Whole("stations", 1, static_cast<int>(single_span::kMaxStationCount));
  a.split_count = in.Whole("splits", 1, static_cast<int>(single_span::kMaxSplitCount));
  if (const double p = in.Number("P"); p != 0) {
    single_span::AppliedLoad load;
    load.kind = single_span::LoadKind::kPoint;
    load.p = p;
    load.a = in.Number("a");
    a.loads.push_back(load);
  }
  if (const double w = in.Number("w"); w != 0) {
    single_span::AppliedLoad load;
    load.kind = single_span::LoadKind::kLevelUniform;
    load.w = w;
    load.a = 0;
    load.b = a.length;
    a.loads.push_back(load);
  }
  const single_span::AnalysisResult r = single_span::RunAnalysis(a);
  if (!r.outcome.ok()) return Fails(r.outcome.message());
  if (quantity == "R1") return Value(r.r1);
  if (quantity == "R2") return Value(r.r2);
  const std::optional<std::size_t> k = StationAt(in.Number("x"), a.length, a.station_count);
  if (!k) return Fails("x is not at a station of the run");
  if (quantity == "V") return Value(r.shear[*k]);
  if (quantity == "M") return Value(r.moment[*k]);
  return Value(r.deflection[*k]);  // "D"
}

// ---- multi-span ------------------------------------------------------------------------------

bool EndSupportFrom(const std::string& text, multi_span::EndSupport& end) {
  if (text == "pinned")
    end = multi_span::EndSupport::kPinned;
  else if (text == "fixed")
    end = multi_span::EndSupport::kFixed;
  else if (text == "none")
    end = multi_span::EndSupport::kNone;
  else
    return false;
  return true;
}

Worked WorkMultiSpan(const Inputs& in, const std::string& quantity, const Environment&) {
  const int spans = in.Whole("spans", multi_span::kMinSpanCount, multi_span::kMaxSpanCount);
  multi_span::Model model = multi_span::NewModel(UnitSystem::kUs, static_cast<std::int16_t>(spans));
  if (!EndSupportFrom(in.Text("left"), model.left_end_support) ||
      !EndSupportFrom(in.Text("right"), model.right_end_support))
    return Fails("an end support is not pinned, fixed or none");
  model.integration_steps = static_cast<std::int16_t>(in.Whole("steps", 1, 32767));
  for (int i = 1; i <= spans; ++i) {
    multi_span::Span& s = model.span(i);
    s.length = static_cast<float>(in.Number("L"));
    s.uniform_load = static_cast<float>(in.Number("w"));
    s.e = static_cast<float>(in.Number("E"));
    s.inertia = static_cast<float>(in.Number("I"));
  }
  const multi_span::AnalysisRun run = multi_span::RunAnalysis(model);
  if (!run.outcome.ok()) return Fails(run.outcome.message());
  const multi_span::AnalysisResults& r = run.analysis->results();
  if (quantity == "R") {
    const int s = in.Whole("support", 1, spans + 1);
    return Value(r.reactions[static_cast<std::size_t>(s)]);
  }
  const double x = in.Number("x");
  if (quantity == "D") return Value(run.analysis->DeflectionAt(x));
  const std::optional<std::size_t> k = StationAt(x, r.total_length, r.integration_steps);
  if (!k) return Fails("x is not at an integration station");
  return Value(r.moment_stations[*k]);  // "M"
}

// ---- code-check ------------------------------------------------------------------------------

Worked WorkCodeCheck(const Inputs& in, const std::string& quantity, const Environment& env) {
  if (!env.code_check) return Fails("no code-check tables");
  code_check::CodeCheck& check = *env.code_check;
  check.ResetCodeCheck();
  BatchPrompter prompter;
  const double fy = in.Number("Fy");
  const MemberType type = ParseMemberType(in.Text("type"));
  constexpr int kAt = 1;
  if (quantity == "Fa") {
    // A compression member of K = 1 and r = 1: the slenderness is L.
    check.AllowableAxialStress(prompter, -1, 1, in.Number("KLr"), 1, in.Number("E"), fy, kAt);
  } else if (quantity == "Fb") {
    check.AllowableBendingStress(prompter, type, static_cast<std::int16_t>(in.Whole("axis", 0, 1)),
                                 static_cast<std::int16_t>(in.Whole("class", 1, 3)),
                                 in.Number("bf"), in.Number("Lb"), fy, in.Number("tf"),
                                 in.Number("rt"), in.Number("d"), kAt);
  } else {  // "Fv"
    check.AllowableShearStress(prompter, type, in.Number("d"), in.Number("tf"), in.Number("tw"), fy,
                               kAt);
  }
  if (!prompter.messages.empty()) return Fails(prompter.messages.front());
  const code_check::CodeCheckResults& r = check.results();
  if (quantity == "Fa") return Value(r.allowable_axial[kAt]);
  if (quantity == "Fb") return Value(r.allowable_bending[kAt]);
  return Value(r.allowable_shear[kAt]);
}

// ---- section (the section calculator) --------------------------------------------------------

constexpr const char* kSectionQuantities[] = {"A", "Ix", "Iy", "Sx", "Sy", "Rx", "Ry", "Zx", "Zy"};

Worked WorkSection(const Inputs& in, const std::string& quantity, const Environment&) {
  const int number = in.Whole("shape", 1, section_props::kShapeCount);
  const section_props::ShapeDescriptor& shape = section_props::Shape(number);
  // The boxes the shape reads, from the inputs named as the batch tool's JSON names the values.
  section_props::BoxTexts boxes;
  for (std::size_t row = 0; row < shape.rows.size(); ++row) {
    const std::string name(section_props::ValueName(shape.rows[row].value));
    const std::string& text = in.Text(name);
    if (text.empty()) return Fails("shape " + std::to_string(number) + " needs " + name);
    boxes[row] = text;
  }
  section_props::Values values;
  const section_props::RunResult run = section_props::Calculate(shape, boxes, values);
  if (!run.outcome.ok()) return Fails(run.outcome.message());
  if (!run.faults.empty()) return Fails(run.faults.front().description);
  for (std::size_t v = 0; v < section_props::kValueCount; ++v) {
    const auto value = static_cast<section_props::V>(v);
    if (section_props::ValueName(value) == quantity) {
      if (!values.Slot(value))
        return Fails("shape " + std::to_string(number) + " gives no " + quantity);
      return Value(*values.Slot(value));
    }
  }
  return Fails("no value " + quantity);
}

// ---- shape (the steel shape tables) ----------------------------------------------------------

Worked WorkShape(const Inputs& in, const std::string& quantity, const Environment& env) {
  shapes::Family family;
  if (!shapes::FamilyFromCode(in.Text("family"), family))
    return Fails("unknown family \"" + in.Text("family") + "\"");
  const shapes::FamilyInfo& info = shapes::Info(family);
  const shapes::ShapeFileRead read = shapes::ReadShapeFile(env.shape_folder + info.file, family);
  if (!read.outcome.ok()) return Fails(read.outcome.message());
  const std::string& designation = in.Text("designation");
  for (const shapes::ShapeTable& table : read.file->tables)
    for (const shapes::ShapeRecord& record : table.records)
      if (record.designation == designation) {
        for (const shapes::Property& p : info.fields)
          if (quantity == p.key) return Value(record.Get(info, quantity));
        return Fails(std::string("the ") + info.code + " tables have no " + quantity);
      }
  return Fails("no shape " + designation + " in " + info.file);
}

// ---- member-check (AISC 360-16) --------------------------------------------------------------

// The shape a case names in AISC360.CSV, with its method and Fy (the family's common grade unless
// fy is given); `refusal` says why the case cannot be worked. `section` points into `read`.
struct AiscShape {
  aisc360::TableRead read;
  const aisc360::Section* section = nullptr;
  aisc360::DesignMethod method = aisc360::DesignMethod::kAsd;
  double fy = 0;
  std::string refusal;
};

std::unique_ptr<AiscShape> ReadAiscShape(const Inputs& in, const Environment& env,
                                         bool by_lookup) {
  auto a = std::make_unique<AiscShape>();
  a->read = aisc360::ReadSectionTable(env.shape_folder + aisc360::kTableFileName);
  if (!a->read.outcome.ok()) {
    a->refusal = a->read.outcome.message();
    return a;
  }
  const std::string& designation = in.Text("designation");
  if (by_lookup) {
    // As the beam tools find a section by its name.
    const aisc360::SectionLookup look = aisc360::LookUpSection(a->read.table, designation);
    if (!look.outcome.ok()) {
      a->refusal = look.outcome.message();
      return a;
    }
    a->section = look.section;
  } else {
    a->section = a->read.table.Find(designation);
    if (!a->section) {
      a->refusal = "no shape " + designation + " in " + aisc360::kTableFileName;
      return a;
    }
  }
  const std::string& method = in.Text("method");
  if (method != "asd" && method != "lrfd") {
    a->refusal = "method must be asd or lrfd, not \"" + method + "\"";
    return a;
  }
  a->method = method == "lrfd" ? aisc360::DesignMethod::kLrfd : aisc360::DesignMethod::kAsd;
  a->fy = in.Number("fy") > 0 ? in.Number("fy") : aisc360::CommonFy(a->section->family);
  return a;
}

// Of a span check's governing segment: Cb, Mn, phiMn, Mn/Omega, Mmax kip-ft, or the span's ratio.
Worked SegmentQuantity(const aisc360::BeamCheck& c, const std::string& quantity) {
  const aisc360::BeamSegment& g = c.Governing();
  if (quantity == "Cb") return Value(g.cb);
  if (quantity == "Mn") return Value(g.check.flexure.Mn / 12);
  if (quantity == "phiMn") return Value(g.check.flexure.lrfd / 12);
  if (quantity == "Mn/Omega") return Value(g.check.flexure.asd / 12);
  if (quantity == "Mmax") return Value(g.m_max / 12);
  return Value(c.ratio);  // "ratio"
}

// One member of AISC360.CSV checked as `member-check` checks it. The flexure and shear
// quantities are of `axis` (the minor axis's shear is parallel to the flanges, `--vy`); the
// available strengths are given both ways (phi Rn and Rn/Omega), `method` chooses
// the one the ratio takes.
Worked WorkMemberCheck(const Inputs& in, const std::string& quantity, const Environment& env) {
  const std::unique_ptr<AiscShape> shape = ReadAiscShape(in, env, false);
  if (!shape->refusal.empty()) return Fails(shape->refusal);
  const aisc360::Section* s = shape->section;
  const std::string& axis = in.Text("axis");
  if (axis != "major" && axis != "minor")
    return Fails("axis must be major or minor, not \"" + axis + "\"");
  aisc360::MemberCheckInput m;
  m.method = shape->method;
  m.fy = shape->fy;
  m.lb = in.Number("lb") * 12;
  m.cb = in.Number("cb");
  m.lcx = in.Number("lcx") * 12;
  m.lcy = in.Number("lcy") * 12;
  m.mx = in.Number("mx") * 12;
  m.my = in.Number("my") * 12;
  m.v = in.Number("v");
  m.p = in.Number("p");
  const aisc360::MemberCheck c = aisc360::CheckMember(*s, m);
  if (!c.outcome.ok()) return Fails(c.outcome.message());
  const aisc360::FlexureResult& f = axis == "major" ? c.flexure : c.minor_flexure;
  const bool flexure = quantity == "Mn" || quantity == "phiMn" || quantity == "Mn/Omega" ||
                       quantity == "Lp" || quantity == "Lr";
  if (flexure && !f.outcome.ok()) return Fails(f.outcome.message());
  if (quantity == "Mn") return Value(f.Mn / 12);
  if (quantity == "phiMn") return Value(f.lrfd / 12);
  if (quantity == "Mn/Omega") return Value(f.asd / 12);
  if (quantity == "Lp") return Value(f.Lp / 12);
  if (quantity == "Lr") return Value(f.Lr / 12);
  const bool shear_quantity = quantity == "Vn" || quantity == "phiVn" || quantity == "Vn/Omega";
  aisc360::DesignStrength shear = c.shear.strength;
  if (shear_quantity && axis == "minor") {
    const aisc360::MemberShear minor = aisc360::ShearStrength(*s, m.fy, aisc360::Axis::kMinor);
    if (!minor.outcome.ok()) return Fails(minor.outcome.message());
    shear = minor.shear.strength;
  }
  if (quantity == "Vn") return Value(shear.nominal);
  if (quantity == "phiVn") return Value(shear.Available(aisc360::DesignMethod::kLrfd));
  if (quantity == "Vn/Omega") return Value(shear.Available(aisc360::DesignMethod::kAsd));
  if (quantity == "ratio") return Value(c.ratio);
  if (c.axial != aisc360::AxialKind::kCompression) return Fails(quantity + " needs p < 0");
  const aisc360::DesignStrength& axial = c.compression.strength;
  if (quantity == "Pn") return Value(axial.nominal);
  if (quantity == "phiPn") return Value(axial.Available(aisc360::DesignMethod::kLrfd));
  if (quantity == "Pn/Omega") return Value(axial.Available(aisc360::DesignMethod::kAsd));
  return Value(c.compression.fcr);  // "Fcr"
}

// One simply supported span of a shape of AISC360.CSV under a uniform load, checked from its
// diagram as the beam tools check a span: braces every lb from the left end, each segment's Cb
// by F1-1 from the diagram, the governing segment's values.
Worked WorkBeamCheck(const Inputs& in, const std::string& quantity, const Environment& env) {
  const std::unique_ptr<AiscShape> shape = ReadAiscShape(in, env, true);
  if (!shape->refusal.empty()) return Fails(shape->refusal);
  aisc360::BeamCheckInput b;
  b.method = shape->method;
  b.fy = shape->fy;
  const double length = in.Number("L") * 12;
  const double w = in.Number("w") / 12;  // kips/in
  b.length = length;
  b.lb = in.Number("lb") * 12;
  b.diagram.moment = [=](double x) { return w * x * (length - x) / 2; };
  b.diagram.shear = [=](double x) { return w * (length / 2 - x); };
  const aisc360::BeamCheck c = aisc360::CheckBeamSpan(*shape->section, b);
  if (!c.outcome.ok()) return Fails(c.outcome.message());
  return SegmentQuantity(c, quantity);
}

// The multi-span tool's AISC 360-16 check of a simple span: span 1 of L ft between pinned
// supports and, since the tool takes two spans at least, a stub of `stub` ft beyond the right
// support with a free end, so short that span 1 is the simple span. Both spans the shape of
// AISC360.CSV (E 29 000 ksi, its Ix), w kip/ft, the unbraced length lb ft entered after the run
// (0: continuously braced); the job's check of the method, without combinations. Of span 1's
// governing segment: Cb, Mn, phiMn, Mn/Omega, Mmax kip-ft and the span's ratio.
Worked WorkMultiSpanCheck(const Inputs& in, const std::string& quantity, const Environment& env) {
  const std::unique_ptr<AiscShape> shape = ReadAiscShape(in, env, true);
  if (!shape->refusal.empty()) return Fails(shape->refusal);
  const aisc360::Section* section = shape->section;
  const double fy = shape->fy;
  multi_span::Model model = multi_span::NewModel(UnitSystem::kUs, 2);
  model.left_end_support = multi_span::EndSupport::kPinned;
  model.right_end_support = multi_span::EndSupport::kNone;
  model.check = shape->method == aisc360::DesignMethod::kLrfd ? SteelCheck::kAisc360Lrfd
                                                                : SteelCheck::kAisc360Asd;
  for (int i = 1; i <= 2; ++i) {
    multi_span::Span& s = model.span(i);
    s.length = static_cast<float>(i == 1 ? in.Number("L") : in.Number("stub"));
    s.uniform_load = static_cast<float>(in.Number("w") * 1000);  // lb/ft
    s.e = 29e6f;
    s.inertia = static_cast<float>(section->Ix);
    s.yield = static_cast<float>(fy);
    s.shape_name = section->designation;
  }
  multi_span::JobRun run = multi_span::AnalyseJob(model);
  if (!run.outcome.ok()) return Fails(run.outcome.message());
  const double lb = in.Number("lb");
  if (lb < 0 || lb > in.Number("L")) return Fails("lb must be from 0 to L");
  model.span(1).unbraced_length = static_cast<float>(lb);
  model.span(2).unbraced_length = 0;
  const multi_span::CombinedRun combined = multi_span::RunCombined(model);
  const multi_span::Aisc360Output out =
      multi_span::CheckAisc360(model, combined, &shape->read.table, "");
  if (!out.outcome.ok()) return Fails(out.outcome.message());
  return SegmentQuantity(out.spans[1].check, quantity);
}

// ---- torsion ---------------------------------------------------------------------------------

Worked WorkTorsion(const Inputs& in, const std::string& quantity, const Environment&) {
  const std::string& name = in.Text("section");
  torsion::SectionKind kind = torsion::SectionKind::kNone;
  if (name == "round") kind = torsion::SectionKind::kRoundBar;
  if (name == "pipe") kind = torsion::SectionKind::kPipe;
  if (name == "rect") kind = torsion::SectionKind::kRectBar;
  if (name == "tube") kind = torsion::SectionKind::kTube;
  if (kind == torsion::SectionKind::kNone) return Fails("unknown section \"" + name + "\"");
  torsion::Values v;
  v.r = in.Number("R");
  v.t = in.Number("t");
  v.b = in.Number("B");
  v.d = in.Number("D");
  v.walls = {in.Number("t"), in.Number("t"), in.Number("t"), in.Number("t")};
  v.torque = in.Number("T");
  v.g = in.Number("G");
  v.length = in.Number("L");
  const torsion::Calculation c = torsion::Calculate(kind, v, UnitSystem::kUs);
  if (!c.outcome.ok()) return Fails(c.outcome.message());
  if (quantity == "stress") return Value(c.stress);
  if (quantity == "J") return Value(c.j);
  if (!c.rotation) return Fails("no rotation for this section or without L and G");
  return Value(*c.rotation);  // "rotation"
}

// Every field key of the shape families, each once.
std::vector<const char*> ShapeFieldKeys() {
  std::vector<const char*> keys;
  for (shapes::Family f : shapes::kFamilies)
    for (const shapes::Property& p : shapes::Info(f).fields)
      if (std::none_of(keys.begin(), keys.end(),
                       [&](const char* k) { return std::string(k) == p.key; }))
        keys.push_back(p.key);
  return keys;
}

}  // namespace

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"single-span",
       "the single-span analysis, US units: ends (pinned-pinned, fixed-pinned, pinned-fixed, "
       "pinned-free, free-pinned, fixed-free, free-fixed, fixed-fixed; left end first), L ft, "
       "E psi, I in^4, a point load P lb at a ft, a uniform load w lb/ft over the span, "
       "stations, splits; R1 R2 lb, and at the station x ft: V lb, M ft-lb, D in",
       {{"ends", false, nullptr},
        {"L", true, nullptr},
        {"E", true, "29000000"},
        {"I", true, nullptr},
        {"P", true, "0"},
        {"a", true, "0"},
        {"w", true, "0"},
        {"x", true, "0"},
        {"stations", true, "500"},
        {"splits", true, "100"}},
       {"R1", "R2", "V", "M", "D"},
       WorkSingleSpan},
      {"multi-span",
       "the multi-span analysis, US units: spans equal spans of L ft, w lb/ft, E psi, I in^4, "
       "far ends left and right (pinned, fixed, none), integration steps; R lb at support "
       "(1 = left end), M ft-lb at the station x ft, D in at x ft",
       {{"spans", true, "2"},
        {"L", true, nullptr},
        {"w", true, nullptr},
        {"E", true, "29000000"},
        {"I", true, nullptr},
        {"left", false, "pinned"},
        {"right", false, "pinned"},
        {"steps", true, "8000"},
        {"support", true, "1"},
        {"x", true, "0"}},
       {"R", "M", "D"},
       WorkMultiSpan},
      {"code-check",
       "the AISC ASD allowable stresses, ksi and in: Fa of Fy at KLr with E; Fb of type, axis "
       "(0 strong, 1 weak), class (1 compact, 2 non-compact), bf, Lb, tf, rt, d; Fv of type, "
       "d, tf, tw",
       {{"Fy", true, nullptr},
        {"E", true, "29000"},
        {"KLr", true, "0"},
        {"type", false, "W"},
        {"axis", true, "0"},
        {"class", true, "1"},
        {"bf", true, "0"},
        {"Lb", true, "0"},
        {"tf", true, "0"},
        {"tw", true, "0"},
        {"rt", true, "0"},
        {"d", true, "0"}},
       {"Fa", "Fb", "Fv"},
       WorkCodeCheck},
      {"section",
       "the section calculator: shape (its catalogue number, 1-24) and the boxes it reads, named "
       "d b d1 b1 t t1 a R R1 n; the values A Ix Iy Sx Sy Rx Ry Zx Zy, in",
       {{"shape", true, nullptr},
        {"d", true, ""},
        {"b", true, ""},
        {"d1", true, ""},
        {"b1", true, ""},
        {"t", true, ""},
        {"t1", true, ""},
        {"a", true, ""},
        {"R", true, ""},
        {"R1", true, ""},
        {"n", true, ""}},
       std::vector<const char*>(std::begin(kSectionQuantities), std::end(kSectionQuantities)),
       WorkSection},
      {"shape",
       "the steel shape tables the shape browser reads: family (W, C, T, A, P, ST) and "
       "designation; a field of the family's records (A d tw bf tf Ix Sx rx Iy Sy ry Zx ...), in",
       {{"family", false, "W"}, {"designation", false, nullptr}},
       ShapeFieldKeys(),
       WorkShape},
      {"torsion",
       "the torsion calculator, US units: section (round, pipe, rect, tube), R t B D in (a "
       "tube's four walls all t), T ft-lb, G ksi, L ft; stress ksi, J in^4, rotation degrees",
       {{"section", false, nullptr},
        {"R", true, "0"},
        {"t", true, "0"},
        {"B", true, "0"},
        {"D", true, "0"},
        {"T", true, nullptr},
        {"G", true, "0"},
        {"L", true, "0"}},
       {"stress", "J", "rotation"},
       WorkTorsion},
      {"member-check",
       "the AISC 360-16 member check of a shape of AISC360.CSV: designation, method (asd, lrfd; "
       "for the ratio), fy ksi (0: the family's common grade), lb ft (0: continuously braced), "
       "cb, axis (major, minor) of the flexure and shear values, lcx lcy ft, mx my kip-ft, v kips, "
       "p kips "
       "(negative compression); Mn, phiMn, Mn/Omega kip-ft, Lp, Lr ft, Vn, phiVn, Vn/Omega, Pn, "
       "phiPn, Pn/Omega kips, Fcr ksi, ratio",
       {{"designation", false, nullptr},
        {"method", false, "asd"},
        {"fy", true, "0"},
        {"lb", true, "0"},
        {"cb", true, "1"},
        {"axis", false, "major"},
        {"lcx", true, "0"},
        {"lcy", true, "0"},
        {"mx", true, "0"},
        {"my", true, "0"},
        {"v", true, "0"},
        {"p", true, "0"}},
       {"Mn", "phiMn", "Mn/Omega", "Lp", "Lr", "Vn", "phiVn", "Vn/Omega", "Pn", "phiPn", "Pn/Omega",
        "Fcr", "ratio"},
       WorkMemberCheck},
      {"beam-check",
       "the AISC 360-16 check of a simply supported span from its diagram, as the beam tools "
       "check a span: designation, method (asd, lrfd), fy ksi (0: the family's common grade), L "
       "ft, lb ft (braces every lb from the left end; 0: continuously braced), w kip/ft uniform "
       "load; of the governing segment: Cb (F1-1 from the diagram), Mn, phiMn, Mn/Omega, Mmax "
       "kip-ft, ratio",
       {{"designation", false, nullptr},
        {"method", false, "lrfd"},
        {"fy", true, "0"},
        {"L", true, nullptr},
        {"lb", true, "0"},
        {"w", true, "0"}},
       {"Cb", "Mn", "phiMn", "Mn/Omega", "Mmax", "ratio"},
       WorkBeamCheck},
      {"multi-span-check",
       "the multi-span tool's AISC 360-16 check of span 1, L ft between pinned supports, with "
       "a stub span of stub ft and a free end beyond it: designation, method (asd, lrfd), fy ksi "
       "(0: the family's common grade), w kip/ft on both spans, lb ft the unbraced length of "
       "span 1 (0: continuously braced); of span 1's governing segment: Cb, Mn, phiMn, Mn/Omega, "
       "Mmax kip-ft, ratio",
       {{"designation", false, nullptr},
        {"method", false, "lrfd"},
        {"fy", true, "0"},
        {"L", true, nullptr},
        {"stub", true, "0.01"},
        {"lb", true, "0"},
        {"w", true, "0"}},
       {"Cb", "Mn", "phiMn", "Mn/Omega", "Mmax", "ratio"},
       WorkMultiSpanCheck},
  };
  return kinds;
}

const Kind* FindKind(const std::string& name) {
  for (const Kind& k : Kinds())
    if (name == k.name) return &k;
  return nullptr;
}

}  // namespace trellis::cli::verify
