#include "single_span/model.h"

#include <cmath>
#include <exception>
#include <utility>

#include "code_check/code_check.h"
#include "common/numbers.h"
#include "single_span/analysis.h"

namespace trellis::single_span {
namespace {

constexpr char kOffSpan[] = "YOUR LOAD IS OFF OF THE SPAN !";
constexpr char kOnSupport[] = "YOUR LOAD IS ON A SUPPORT, NO ACTION !";
constexpr char kLoadZero[] = "YOUR LOAD IS 0 !";
constexpr char kOffBeam[] = "YOUR LOAD IS OFF THE BEAM !";
constexpr char kMomentOffSpan[] = "YOUR MOMENT IS OFF OF THE SPAN !";
constexpr char kDispZero[] = "YOUR DISPLACEMENT IS 0 !";
constexpr char kDispPinned[] = "BOTH SIDES ARE PINNED, CAN'T USE SUPPORT DISP!";
constexpr char kDispFree[] = "WITH ONE SIDE FREE, SUPPORT DISP. GIVES NO AFFECT!";
constexpr char kSecondAxial[] =
    "DELETE YOUR EXISTING AXIAL LOAD, PRIOR TO ADDING A NEW ONE OR EDIT YOUR EXISTING AXIAL LOAD. "
    "ONLY ONE AXIAL LOAD IS PERMITTED!";
constexpr char kAxialZero[] = "YOUR LOAD IS 0!";
constexpr char kLengthQuestion[] =
    "If you change this value, you will loose all your load input! Continue ?";
constexpr char kLengthCaption[] = "Caution";
constexpr char kTubeWarning[] =
    "This length will cause your tube to be non-compact. Click the more button and select the "
    "non-compact option !";

constexpr double kPsiToKpa = 6.8948;

// The values a kind reads from the six fields.
struct Typed {
  double a, b, p, w, m, d;
};

Typed Read(const LoadFields& f) {
  return {ParseLenient(f.a), ParseLenient(f.b), ParseLenient(f.p),
          ParseLenient(f.w), ParseLenient(f.m), ParseLenient(f.disp)};
}

LoadCheck Refuse(const char* message) { return {Outcome::Failed(message), std::nullopt}; }
LoadCheck Accept(const AppliedLoad& load) { return {Outcome::Ok(), load}; }

// A distributed load must lie on the span; a negative length would reverse it, so it counts as
// off the beam as well. A load typed to end exactly at L (0.1 + 0.2 on 0.3) may overshoot it by
// the rounding of the sum, which must not refuse it.
const char* DistributedRefusal(double a, double b, double w, double length) {
  if (a > length || a < 0) return kOffBeam;
  if (a + b > length + 1e-12 * std::fabs(length)) return kOffBeam;
  if (b < 0) return kOffBeam;
  if (w == 0) return kLoadZero;
  return nullptr;
}

// True when the job holds an axial load of case `load_case` other than load `skip`: a case holds
// at most one.
bool HasAxialOtherThan(const SingleSpanJob& job, std::optional<std::size_t> skip,
                       LoadCase load_case) {
  for (std::size_t i = 0; i < job.loads.size(); ++i)
    if (job.loads[i].kind == LoadKind::kAxial && job.loads[i].load_case == load_case &&
        (!skip || *skip != i))
      return true;
  return false;
}

// The shortest decimal of a single-precision value, as a double, so that a section value kept in
// the job prints as the section tool showed it.
double FromFloat(float v) { return ParseLenient(PlainNumber(v, true)); }

std::string FloatText(float v) { return PlainNumber(v, true); }

AccuracyAnswer CountAnswer(std::string_view answer, int default_count, long long max_count,
                           Outcome (*check)(long long)) {
  const double v = ParseLenient(answer);
  if (!(v > 0)) return {Outcome::Ok(), default_count};
  if (v > static_cast<double>(max_count) + 0.5) return {check(max_count + 1), std::nullopt};
  const long long n = std::llround(v);
  if (n < 1) return {Outcome::Ok(), default_count};
  if (Outcome refused = check(n); refused.failed()) return {std::move(refused), std::nullopt};
  return {Outcome::Ok(), static_cast<int>(n)};
}

}  // namespace

// ---- load kinds -----------------------------------------------------------------------------

std::string_view LoadOptionCaption(LoadKind kind) {
  switch (kind) {
    case LoadKind::kPoint:
      return "Point Load";
    case LoadKind::kLevelUniform:
      return "Level Uniform";
    case LoadKind::kSlopedLeftZero:
      return "Slpd. Unif. L=0";
    case LoadKind::kSlopedRightZero:
      return "Slpd. Unif. R=0";
    case LoadKind::kPointMoment:
      return "Point Moment";
    case LoadKind::kLeftSupportDisp:
      return "Disp. Sup. Left";
    case LoadKind::kRightSupportDisp:
      return "Disp. Sup. Right";
    case LoadKind::kAxial:
      return "Axial Load";
  }
  return "";
}

std::string_view LoadListText(LoadKind kind) {
  switch (kind) {
    case LoadKind::kPoint:
      return "Point Load";
    case LoadKind::kLevelUniform:
      return "Unif. Level";
    case LoadKind::kSlopedLeftZero:
      return "Unif. Sl. L=0";
    case LoadKind::kSlopedRightZero:
      return "Unif. Sl. R=0";
    case LoadKind::kPointMoment:
      return "Point Moment";
    case LoadKind::kLeftSupportDisp:
      return "Left Sup. Disp.";
    case LoadKind::kRightSupportDisp:
      return "Right Sup. Disp.";
    case LoadKind::kAxial:
      return "Axial Load";
  }
  return "";
}

std::string LoadListLine(int number, LoadKind kind) {
  return "(" + PlainNumber(number) + ")" + std::string(LoadListText(kind));
}

LoadPanels PanelsFor(LoadKind kind) {
  LoadPanels p;
  switch (kind) {
    case LoadKind::kPoint:
      p.a = p.p = true;
      break;
    case LoadKind::kLevelUniform:
    case LoadKind::kSlopedLeftZero:
    case LoadKind::kSlopedRightZero:
      p.a = p.b = p.w = true;
      break;
    case LoadKind::kPointMoment:
      p.a = p.m = true;
      break;
    case LoadKind::kLeftSupportDisp:
    case LoadKind::kRightSupportDisp:
      p.disp = true;
      break;
    case LoadKind::kAxial:
      p.p = true;
      break;
  }
  return p;
}

double ClampMomentPosition(double a, double length, int station_count) {
  const double n = station_count > 0 ? station_count : kDefaultStationCount;
  if (a < (4 / n) * length) a = (4 / n) * length;
  if (a > ((n - 4) / n) * length) a = length - (4 / n) * length;
  return a;
}

LoadCheck CheckNewLoad(const SingleSpanJob& job, LoadKind kind, const LoadFields& fields,
                       LoadCase load_case) {
  const double length = ParseLenient(job.length_text);
  const Typed t = Read(fields);
  const bool left_free = job.left == SupportKind::kFree;
  const bool right_free = job.right == SupportKind::kFree;
  AppliedLoad load;
  load.kind = kind;
  load.load_case = load_case;
  switch (kind) {
    case LoadKind::kPoint:
      if (t.a < 0 || t.a > length) return Refuse(kOffSpan);
      if (!left_free && t.a == 0) return Refuse(kOnSupport);
      if (!right_free && t.a == length) return Refuse(kOnSupport);
      if (t.p == 0) return Refuse(kLoadZero);
      load.a = t.a;
      load.p = t.p;
      load.b = length - t.a;
      return Accept(load);
    case LoadKind::kLevelUniform:
    case LoadKind::kSlopedLeftZero:
    case LoadKind::kSlopedRightZero:
      if (const char* refusal = DistributedRefusal(t.a, t.b, t.w, length)) return Refuse(refusal);
      load.a = t.a;
      load.b = t.b;
      load.w = t.w;
      return Accept(load);
    case LoadKind::kPointMoment:
      if (t.a < 0 || t.a > length) return Refuse(kMomentOffSpan);
      if (t.m == 0) return Refuse(kLoadZero);
      load.a = ClampMomentPosition(t.a, length, job.station_count);
      load.m = t.m;
      return Accept(load);
    case LoadKind::kLeftSupportDisp:
    case LoadKind::kRightSupportDisp:
      if (t.d == 0) return Refuse(kDispZero);
      if (job.beam_type == BeamType::kPinnedPinned) return Refuse(kDispPinned);
      if (job.beam_type == BeamType::kFixedFree || job.beam_type == BeamType::kFreeFixed)
        return Refuse(kDispFree);
      load.d = t.d;
      load.load_case = LoadCase::kD;  // self-straining: factor 1.0 in every combination
      return Accept(load);
    case LoadKind::kAxial:
      if (HasAxialOtherThan(job, std::nullopt, load_case)) return Refuse(kSecondAxial);
      if (t.p == 0) return Refuse(kAxialZero);
      load.axial = t.p;
      return Accept(load);
  }
  return Refuse(kLoadZero);
}

LoadCheck CheckEditedLoad(const SingleSpanJob& job, std::size_t index, LoadKind kind,
                          const LoadFields& fields, std::optional<LoadCase> load_case) {
  if (index >= job.loads.size()) return Refuse("There is no load to edit.");
  const double length = ParseLenient(job.length_text);
  const Typed t = Read(fields);
  const bool left_free = job.left == SupportKind::kFree;
  const bool right_free = job.right == SupportKind::kFree;
  // A load that changes kind keeps nothing of its old kind, so that no stale value of another
  // kind travels into the job file. It keeps its case.
  const bool kind_changed = job.loads[index].kind != kind;
  AppliedLoad load = kind_changed ? AppliedLoad{} : job.loads[index];
  load.kind = kind;
  load.load_case = load_case.value_or(job.loads[index].load_case);
  switch (kind) {
    case LoadKind::kPoint:
      if (!left_free && t.a == 0) return Refuse(kOnSupport);
      if (!right_free && t.a == length) return Refuse(kOnSupport);
      if (t.a < 0 || t.a > length) return Refuse(kOffSpan);
      if (t.p == 0) return Refuse(kLoadZero);
      load.a = t.a;
      load.p = t.p;
      if (kind_changed) load.b = length - t.a;
      return Accept(load);
    case LoadKind::kLevelUniform:
    case LoadKind::kSlopedLeftZero:
    case LoadKind::kSlopedRightZero:
      if (const char* refusal = DistributedRefusal(t.a, t.b, t.w, length)) return Refuse(refusal);
      load.a = t.a;
      load.b = t.b;
      load.w = t.w;
      return Accept(load);
    case LoadKind::kPointMoment:
      if (t.a < 0 || t.a > length) return Refuse(kOffSpan);
      if (t.m == 0) return Refuse(kLoadZero);
      load.a = ClampMomentPosition(t.a, length, job.station_count);
      load.m = t.m;
      return Accept(load);
    case LoadKind::kLeftSupportDisp:
    case LoadKind::kRightSupportDisp:
      if (t.d == 0) return Refuse(kDispZero);
      load.d = t.d;
      load.load_case = LoadCase::kD;  // self-straining: factor 1.0 in every combination
      return Accept(load);
    case LoadKind::kAxial:
      // Turning another load into an axial one would make a second axial load.
      if (HasAxialOtherThan(job, index, load.load_case)) return Refuse(kSecondAxial);
      if (t.p == 0) return Refuse(kAxialZero);
      load.axial = t.p;
      return Accept(load);
  }
  return Refuse(kLoadZero);
}

LoadFields FieldsOf(const AppliedLoad& load) {
  LoadFields f;
  f.a = PlainNumber(load.a);
  f.b = PlainNumber(load.b);
  f.p = PlainNumber(load.kind == LoadKind::kAxial ? load.axial : load.p);
  f.w = PlainNumber(load.w);
  f.m = PlainNumber(load.m);
  f.disp = PlainNumber(load.d);
  return f;
}

// ---- captions and materials -----------------------------------------------------------------

InputCaptions InputCaptionsFor(UnitSystem units) {
  const bool si = units == UnitSystem::kSi;
  InputCaptions c;
  c.length = si ? "L(m)" : "L(ft)";
  c.e = si ? "Young's Mod.,E(kpa)" : "Young's Mod.,E(psi)";
  c.inertia = si ? "Moment of In.,I(cm^4)" : "Moment of In.,I(in^4)";
  c.unbraced = si ? "Unbraced Length (m)" : "Unbraced Length (ft)";
  c.a = si ? "A(m)" : "A(ft)";
  c.b = si ? "B(m)" : "B(ft)";
  c.p = si ? "P(N)" : "P(lbs)";
  c.m = si ? "M(N-m)" : "M(ft-lbs)";
  c.w = si ? "W(N/m)" : "W(lbs/ft)";
  c.disp = si ? "Disp.(cm)" : "Disp.(in)";
  const std::string len = si ? "(cm)" : "(in)";
  const std::string area = si ? "(cm^2)" : "(in^2)";
  const std::string modulus = si ? "(cm^3)" : "(in^3)";
  c.code_check[kBf] = "bf, flng. width" + len;
  c.code_check[kD] = "d, memb. depth" + len;
  c.code_check[kTf] = "tf, flng. thk." + len;
  c.code_check[kTw] = "tw, web. thk." + len;
  c.code_check[kT] = "t, pipe wall thk." + len;
  c.code_check[kArea] = "A, gross area" + area;
  c.code_check[kSx] = "Sx, strong sec. mod." + modulus;
  c.code_check[kSy] = "Sy, weak sec. mod." + modulus;
  c.code_check[kOd] = "OD, pipe dia." + len;
  c.code_check[kRy] = "ry, weak rad. of gyr." + len;
  c.code_check[kRx] = "rx, strong rad. of gyr." + len;
  c.code_check[kRt] = "rt,flng. rad. of gyr." + len;
  c.code_check[kFy] = si ? "Fy, yield strength(kpa)" : "Fy, yield strength(ksi)";
  c.code_check[kK] = "Slenderness \"K\"";
  c.code_check[kAv] = "Av, shear area" + area;
  c.run_code_check_enabled = !si;
  c.max_stress_enabled = si;
  return c;
}

std::string_view YoungsMenuCaption(YoungsMaterial material) {
  switch (material) {
    case YoungsMaterial::kCarbonSteel:
      return "Carbon Steel";
    case YoungsMaterial::kStainlessSteel:
      return "Stainless Steel";
    case YoungsMaterial::kTungsten:
      return "Tungston";
    case YoungsMaterial::kAluminum:
      return "Aluminum";
  }
  return "";
}

double YoungsModulusOf(YoungsMaterial material, UnitSystem units) {
  double psi = 0;
  switch (material) {
    case YoungsMaterial::kCarbonSteel:
      psi = 29000000;
      break;
    case YoungsMaterial::kStainlessSteel:
      psi = 27000000;
      break;
    case YoungsMaterial::kTungsten:
      psi = 100000000;
      break;
    case YoungsMaterial::kAluminum:
      psi = 10000000;
      break;
  }
  return units == UnitSystem::kSi ? psi * kPsiToKpa : psi;
}

std::string YoungsModulusText(YoungsMaterial material, UnitSystem units) {
  const double e = YoungsModulusOf(material, units);
  return material == YoungsMaterial::kCarbonSteel ? FormatNumber(e, "0.00E+00") : PlainNumber(e);
}

double DefaultYoungsModulus(UnitSystem units) {
  return units == UnitSystem::kSi ? 199900000.0 : 29000000.0;
}

std::string DefaultYoungsModulusText(UnitSystem units) {
  return FormatNumber(DefaultYoungsModulus(units), "0.000E+00");
}

SingleSpanJob NewSingleSpanJob(UnitSystem units) {
  SingleSpanJob job;
  job.unit_system = units;
  job.e_text = DefaultYoungsModulusText(units);
  job.length_text = "10";
  job.inertia_text = "10";
  job.unbraced_text = "10";
  // 36 ksi, in the unit of the box: 248212.8 kPa in SI.
  job.code_check_texts[kFy] =
      units == UnitSystem::kSi ? FormatNumber(36000 * kPsiToKpa, "0.##") : std::string("36");
  job.left = job.right = SupportKind::kPinned;
  job.beam_type = BeamType::kPinnedPinned;
  job.code_check_texts[kK] = SlendernessKText(job.beam_type);
  job.code_check_factor = 1.0;
  job.station_count = kDefaultStationCount;
  job.split_count = kDefaultSplitCount;
  job.axis = 0;
  job.strong_inertia = job.weak_inertia = 10;
  return job;
}

// ---- section helpers ------------------------------------------------------------------------

double ShearAreaFor(int axis, const MemberType& type, double d, double tw, double area, double tf,
                    double bf, double current) {
  const bool strong = axis == 0;
  switch (type.kind) {
    case MemberKind::kW:
    case MemberKind::kC:
      return strong ? d * tw : 2 * tf * bf;
    case MemberKind::kA:
    case MemberKind::kT:
      return strong ? d * tw : tf * bf;
    case MemberKind::kP:
    case MemberKind::kST:
      return area;
    case MemberKind::kB:
      return strong ? area : current;
    case MemberKind::kPLT:
    case MemberKind::kOther:
      return current;
  }
  return current;
}

bool IsMemberTypeCode(std::string_view code) {
  const MemberKind kind = ParseMemberType(code).kind;
  return kind != MemberKind::kPLT && kind != MemberKind::kOther;
}

bool TubeTooLongForCompact(const MemberType& member_type, int compact_choice,
                           double unbraced_length, double bf, double fy) {
  if (member_type.kind != MemberKind::kST || compact_choice == 2 || !(fy > 0)) return false;
  return unbraced_length * 12 > 1950 * bf / fy;
}

// ---- Accuracy menu --------------------------------------------------------------------------

AccuracyAnswer StationCountAnswer(std::string_view answer) {
  return CountAnswer(answer, kDefaultStationCount, kMaxStationCount, &CheckStationCount);
}

AccuracyAnswer SplitCountAnswer(std::string_view answer) {
  return CountAnswer(answer, kDefaultSplitCount, kMaxSplitCount, &CheckSplitCount);
}

// ---- the window model -----------------------------------------------------------------------

SingleSpanModel::SingleSpanModel(UnitSystem units) : job_(NewSingleSpanJob(units)) {}

void SingleSpanModel::ReplaceJob(SingleSpanJob job) {
  job_ = std::move(job);
  selected_.reset();
}

void SingleSpanModel::Rederive() {
  job_.beam_type = BeamTypeFor(job_.left, job_.right, job_.beam_type);
  const bool both_free = job_.left == SupportKind::kFree && job_.right == SupportKind::kFree;
  // Free at both ends derives nothing, so a K the user typed stays.
  if (!both_free) job_.code_check_texts[kK] = SlendernessKText(job_.beam_type);
  job_.code_check_factor = CodeCheckFactor(job_.left, job_.right);
}

bool SingleSpanModel::SetLeftSupport(SupportKind kind) {
  const bool changed = job_.left != kind;
  job_.left = kind;
  Rederive();
  return changed;
}

bool SingleSpanModel::SetRightSupport(SupportKind kind) {
  const bool changed = job_.right != kind;
  job_.right = kind;
  Rederive();
  return changed;
}

bool SingleSpanModel::SetAxis(int axis) {
  if (axis != 0 && axis != 1) return false;
  bool changed = job_.axis != axis;
  job_.axis = static_cast<std::int16_t>(axis);
  const double kept = axis == 0 ? job_.strong_inertia : job_.weak_inertia;
  if (kept != 0) {
    std::string text = Fixed2(kept);
    changed = changed || text != job_.inertia_text;
    job_.inertia_text = std::move(text);
  }
  return changed;
}

bool SingleSpanModel::SetMemberType(std::string_view code) {
  if (!IsMemberTypeCode(code)) return false;
  job_.member_type = ParseMemberType(code);
  return true;
}

bool SingleSpanModel::SetCompactChoice(int choice) {
  if (choice < 1 || choice > 3) return false;
  job_.compact_choice = static_cast<std::int16_t>(choice);
  return true;
}

bool SingleSpanModel::ChangeLength(const std::string& text, Prompter& prompter) {
  if (text == job_.length_text) return false;
  if (!job_.loads.empty()) {
    if (!prompter.AskYesNo(kLengthQuestion, kLengthCaption)) {
      job_.length_text = Fixed2(ParseLenient(job_.length_text));
      return false;
    }
    job_.loads.clear();
    selected_.reset();
  }
  job_.length_text = text;
  return true;
}

void SingleSpanModel::ChangeUnbracedLength(const std::string& text, Prompter& prompter) {
  job_.unbraced_text = text;
  if (TubeTooLongForCompact(job_.member_type, job_.compact_choice, ParseLenient(text),
                            ParseLenient(job_.code_check_texts[kBf]),
                            ParseLenient(job_.code_check_texts[kFy])))
    prompter.Message(kTubeWarning);
}

void SingleSpanModel::SelectYoungsModulus(YoungsMaterial material) {
  job_.e_text = YoungsModulusText(material, job_.unit_system);
}

std::vector<std::string> SingleSpanModel::ListLines() const {
  std::vector<std::string> lines;
  lines.reserve(job_.loads.size());
  for (std::size_t i = 0; i < job_.loads.size(); ++i)
    lines.push_back(LoadListLine(static_cast<int>(i + 1), job_.loads[i].kind));
  return lines;
}

void SingleSpanModel::EndSelection() {
  selected_.reset();
  current_kind_ = LoadKind::kPoint;
  fields_ = LoadFields{};
}

Outcome SingleSpanModel::AddNew(const LoadFields& typed, Prompter& prompter) {
  fields_ = typed;
  try {
    LoadCheck check = CheckNewLoad(job_, current_kind_, typed, current_case_);
    if (!check.outcome.ok()) {
      prompter.Message(check.outcome.message());
      return check.outcome;
    }
    job_.loads.push_back(*check.load);
  } catch (const std::exception& e) {
    prompter.Message(e.what());
    return Outcome::Failed(e.what());
  }
  EndSelection();
  return Outcome::Ok();
}

bool SingleSpanModel::SelectLoad(std::size_t index) {
  if (index >= job_.loads.size()) return false;
  selected_ = index;
  fields_ = FieldsOf(job_.loads[index]);
  current_kind_ = job_.loads[index].kind;
  current_case_ = job_.loads[index].load_case;
  return true;
}

Outcome SingleSpanModel::Edit(const LoadFields& typed, Prompter& prompter) {
  if (!selected_) return Outcome::Cancelled();
  fields_ = typed;
  LoadCheck check = CheckEditedLoad(job_, *selected_, current_kind_, typed, current_case_);
  if (!check.outcome.ok()) {
    prompter.Message(check.outcome.message());
    return check.outcome;
  }
  job_.loads[*selected_] = *check.load;
  EndSelection();
  return Outcome::Ok();
}

bool SingleSpanModel::Delete() {
  if (!selected_ || *selected_ >= job_.loads.size()) return false;
  job_.loads.erase(job_.loads.begin() + static_cast<std::ptrdiff_t>(*selected_));
  EndSelection();
  return true;
}

void SingleSpanModel::Clear() { EndSelection(); }

Outcome SingleSpanModel::AskStationCount(Prompter& prompter) {
  auto answer = prompter.Input(kStationCountPrompt, kAccuracyTitle, "500");
  if (!answer) return Outcome::Cancelled();
  AccuracyAnswer a = StationCountAnswer(*answer);
  if (!a.outcome.ok()) {
    prompter.Message(a.outcome.message(), kAccuracyTitle);
    return a.outcome;
  }
  job_.station_count = *a.count;
  return Outcome::Ok();
}

Outcome SingleSpanModel::AskSplitCount(Prompter& prompter) {
  auto answer = prompter.Input(kSplitCountPrompt, kAccuracyTitle, "100");
  if (!answer) return Outcome::Cancelled();
  AccuracyAnswer a = SplitCountAnswer(*answer);
  if (!a.outcome.ok()) {
    prompter.Message(a.outcome.message(), kAccuracyTitle);
    return a.outcome;
  }
  job_.split_count = *a.count;
  return Outcome::Ok();
}

bool SingleSpanModel::TakeHeading(const ReportHeading& heading) {
  if (heading == taken_heading_) return false;
  job_.heading = heading;
  taken_heading_ = heading;
  return true;
}

void SingleSpanModel::ApplySection(const MemberSection& section) {
  MemberSection s = section;
  if (s.member_type == "P") {
    s.ry = s.rx;
    s.sy = s.sx;
    s.flange_width = s.pipe_outside_diameter;
    s.depth = s.pipe_outside_diameter;
    s.flange_thickness = s.pipe_wall_thickness;
  }
  auto& f = job_.code_check_texts;
  f[kBf] = FloatText(s.flange_width);
  f[kD] = FloatText(s.depth);
  f[kTf] = FloatText(s.flange_thickness);
  f[kOd] = FloatText(s.pipe_outside_diameter);
  f[kT] = FloatText(s.pipe_wall_thickness);
  f[kRy] = FloatText(s.ry);
  f[kRx] = FloatText(s.rx);
  f[kFy] = FloatText(s.fy);
  f[kArea] = FloatText(s.area);
  f[kSx] = FloatText(s.sx);
  f[kSy] = FloatText(s.sy);
  f[kTw] = FloatText(s.web_thickness);

  const double bf = FromFloat(s.flange_width), tf = FromFloat(s.flange_thickness);
  const double d = FromFloat(s.depth), tw = FromFloat(s.web_thickness);
  const double rt = s.member_type == "T" ? code_check::ComputeRt(bf, tf, d, tw) : FromFloat(s.rt);
  f[kRt] = Fixed2(rt);

  job_.inertia_text = FloatText(job_.axis == 0 ? s.ix : s.iy);
  job_.strong_inertia = FromFloat(s.ix);
  job_.weak_inertia = FromFloat(s.iy);

  job_.member_type =
      IsMemberTypeCode(s.member_type) ? ParseMemberType(s.member_type) : MemberType{};
  job_.compact_choice = s.compactness_class == 1 || s.compactness_class == 2
                            ? s.compactness_class
                            : static_cast<std::int16_t>(3);
  if (TubeTooLongForCompact(job_.member_type, job_.compact_choice, ParseLenient(job_.unbraced_text),
                            bf, FromFloat(s.fy)))
    job_.compact_choice = 2;

  job_.section_name = s.name;
  // What the section does not give stays as the user has it.
  if (s.e && *s.e > 0) job_.e_text = FloatText(*s.e);
  if (s.k) f[kK] = Fixed2(FromFloat(*s.k));
  if (s.cm) job_.code_check_factor = FromFloat(*s.cm);

  const double av = ShearAreaFor(job_.axis, job_.member_type, d, tw, FromFloat(s.area), tf, bf,
                                 FromFloat(s.shear_area));
  f[kAv] = Fixed2(av);
}

void SingleSpanModel::RecalcShearArea() {
  const auto& f = job_.code_check_texts;
  const double av = ShearAreaFor(job_.axis, job_.member_type, ParseLenient(f[kD]),
                                 ParseLenient(f[kTw]), ParseLenient(f[kArea]), ParseLenient(f[kTf]),
                                 ParseLenient(f[kBf]), ParseLenient(f[kAv]));
  job_.code_check_texts[kAv] = Fixed2(av);
}

}  // namespace trellis::single_span
