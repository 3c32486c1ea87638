#include "multi_span/json_job_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/json_job.h"
#include "multi_span/span_fields.h"

namespace trellis::multi_span {

namespace {

using json_job::Json;
using json_job::ObjectReader;
using Ordered = nlohmann::ordered_json;

// The span fields besides length, E, I and the loads, with their keys.
struct SpanKey {
  SpanFieldId id;
  const char* key;
};
constexpr SpanKey kSpanKeys[] = {
    {SpanFieldId::kSectionModulus, "S"},     {SpanFieldId::kShearArea, "shear_area"},
    {SpanFieldId::kRy, "ry"},                {SpanFieldId::kRt, "rt"},
    {SpanFieldId::kDepth, "depth"},          {SpanFieldId::kFlangeWidth, "flange_width"},
    {SpanFieldId::kFlangeThickness, "flange_thickness"},
    {SpanFieldId::kWebThickness, "web_thickness"},
    {SpanFieldId::kYield, "Fy"},             {SpanFieldId::kUnbracedLength, "unbraced_length"},
    {SpanFieldId::kIx, "Ix"},                {SpanFieldId::kIy, "Iy"},
    {SpanFieldId::kAxis, "axis"},            {SpanFieldId::kCompactness, "compactness"},
    {SpanFieldId::kMemberType, "member_type"}, {SpanFieldId::kShapeName, "shape"},
};

const SpanField& FieldOf(SpanFieldId id) {
  for (const SpanField& f : kSpanFields) {
    if (f.id == id) return f;
  }
  return kSpanFields[0];
}

// The float as the shortest decimal that reads back to it (0.1f is 0.1, not 0.100000001).
double Decimal(float v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}

const char* EndText(EndSupport e) {
  switch (e) {
    case EndSupport::kFixed: return "fixed";
    case EndSupport::kNone: return "free";
    case EndSupport::kPinned: break;
  }
  return "pinned";
}

void ReadEnd(ObjectReader& r, std::string_view key, EndSupport* out) {
  std::string text;
  r.String(key, &text);
  if (!r.ok()) return;
  if (text == "pinned") {
    *out = EndSupport::kPinned;
  } else if (text == "fixed") {
    *out = EndSupport::kFixed;
  } else if (text == "free") {
    *out = EndSupport::kNone;
  } else {
    r.Refuse(key, "is \"" + text + "\": not \"pinned\", \"fixed\" or \"free\".");
  }
}

// A number that a float field can hold.
bool ReadFloat(ObjectReader& r, std::string_view key, float* out, bool required) {
  double v = 0;
  if (required) {
    r.Number(key, &v);
  } else if (!r.OptionalNumber(key, &v)) {
    return false;
  }
  if (!r.ok()) return false;
  if (std::fabs(v) > std::numeric_limits<float>::max()) {
    r.Refuse(key, "is too large.");
    return false;
  }
  *out = static_cast<float>(v);
  return true;
}

void ReadLoads(ObjectReader& span_reader, const Json& loads, Span& s) {
  bool first_uniform = true;
  int points = 0;
  for (std::size_t j = 0; j < loads.size() && span_reader.ok(); ++j) {
    ObjectReader r = ObjectReader::At(loads[j], span_reader.PathOf("loads", j));
    std::string kind;
    r.String("kind", &kind);
    LoadCase c = LoadCase::kD;
    r.OptionalCase("case", &c);
    if (r.ok() && kind == "uniform") {
      float w = 0;
      ReadFloat(r, "w", &w, true);
      if (r.ok() && first_uniform) {
        s.uniform_load = w;
        s.uniform_case = c;
        first_uniform = false;
      } else if (r.ok()) {
        s.more_uniform.push_back({w, c});
      }
    } else if (r.ok() && kind == "point") {
      float p = 0, a = 0;
      ReadFloat(r, "P", &p, true);
      ReadFloat(r, "a", &a, true);
      if (r.ok() && points == kMaxPointLoads) {
        r.Refuse("kind", "is one point load too many: a span holds at most 50.");
      } else if (r.ok() && (a < 0 || a > s.length)) {
        r.Refuse("a", "must be from 0 to the span's length.");
      } else if (r.ok() && p == 0) {
        r.Refuse("P", "must not be 0.");
      } else if (r.ok()) {
        ++points;
        s.load_p[static_cast<std::size_t>(points)] = p;
        s.load_x[static_cast<std::size_t>(points)] = a;
        s.load_case[static_cast<std::size_t>(points)] = c;
      }
    } else if (r.ok()) {
      r.Refuse("kind", "is \"" + kind + "\": not \"uniform\" or \"point\".");
    }
    span_reader.Take(r.Finish());
  }
  s.point_load_count = static_cast<std::int16_t>(points);
}

void ReadSpan(ObjectReader& root, const Json& value, std::size_t index, Model& m) {
  ObjectReader r = ObjectReader::At(value, root.PathOf("spans", index));
  Span& s = m.span(static_cast<int>(index) + 1);
  ReadFloat(r, "length", &s.length, true);
  ReadFloat(r, "E", &s.e, true);
  ReadFloat(r, "I", &s.inertia, true);
  for (const char* key : {"length", "E", "I"}) {
    if (!r.ok()) break;
    const float v = key[0] == 'l' ? s.length : key[0] == 'E' ? s.e : s.inertia;
    if (!(v > 0)) r.Refuse(key, "must be greater than 0.");
  }
  s.unbraced_length = s.length;
  for (const SpanKey& k : kSpanKeys) {
    if (!r.ok()) break;
    const SpanField& f = FieldOf(k.id);
    if (f.number) {
      ReadFloat(r, k.key, &(s.*(f.number)), false);
    } else if (f.text) {
      r.OptionalString(k.key, &(s.*(f.text)));
    } else if (f.whole) {
      int v = s.*(f.whole);
      if (r.OptionalInteger(k.key, &v) && (v < f.low || v > f.high)) {
        r.Refuse(k.key, "must be from " + std::to_string(f.low) + " to " +
                            std::to_string(f.high) + ".");
      }
      s.*(f.whole) = static_cast<std::int16_t>(v);
    }
  }
  if (const Json* loads = r.Array("loads")) ReadLoads(r, *loads, s);
  root.Take(r.Finish());
}

}  // namespace

bool IsJsonJobText(std::string_view text) {
  const auto at = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  return at != std::string_view::npos && text[at] == '{';
}

JsonJobRead ReadJsonJob(std::string_view text) {
  JsonJobRead out;
  json_job::ParsedJob parsed = json_job::ParseJob(text, "multi-span");
  if (!parsed.outcome.ok()) {
    out.outcome = parsed.outcome;
    return out;
  }
  ObjectReader r(parsed.root, "");
  int version = 0;
  r.Integer("version", &version);
  std::string tool;
  r.String("trellis", &tool);
  std::string units;
  r.String("units", &units);
  UnitSystem system = UnitSystem::kUs;
  if (r.ok() && units == "SI") {
    system = UnitSystem::kSi;
  } else if (r.ok() && units != "US") {
    r.Refuse("units", "is \"" + units + "\": not \"US\" or \"SI\".");
  }
  Model m = NewModel(system, 2);
  ReadEnd(r, "left", &m.left_end_support);
  ReadEnd(r, "right", &m.right_end_support);
  if (const Json* spans = r.Array("spans")) {
    if (spans->size() < kMinSpanCount || spans->size() > kMaxSpanCount) {
      r.Refuse("spans", "must hold from 2 to 50 spans.");
    }
    for (std::size_t i = 0; i < spans->size() && r.ok(); ++i) ReadSpan(r, (*spans)[i], i, m);
    if (r.ok()) m.span_count = static_cast<std::int16_t>(spans->size());
  }
  r.OptionalCombinations("combinations", &m.combinations);
  bool pattern_given = false;
  if (const Json* pattern = r.OptionalArray("pattern")) {
    pattern_given = true;
    for (std::size_t i = 0; i < pattern->size() && r.ok(); ++i) {
      const Json& v = (*pattern)[i];
      const std::optional<LoadCase> c =
          v.is_string() ? ParseLoadCase(v.get<std::string>()) : std::nullopt;
      if (!c) {
        r.Refuse("pattern[" + std::to_string(i) + "]", "must be a load case (" +
                                                     LoadCaseNameList() + ").");
        break;
      }
      m.patterned[CaseIndex(*c)] = true;
    }
  }
  // L is patterned by default once a combination set is chosen.
  if (r.ok() && !pattern_given && m.combinations.set != CombinationSet::kNone) {
    m.patterned[CaseIndex(LoadCase::kL)] = true;
  }
  if (const Json* d = r.OptionalObject("deflection_limits")) {
    ObjectReader limits(*d, r.PathOf("deflection_limits"));
    for (auto [key, target] : {std::pair{"live", &m.deflection_limits.live},
                               std::pair{"total", &m.deflection_limits.total}}) {
      if (limits.OptionalNumber(key, target) && !(*target > 0 && std::isfinite(*target))) {
        limits.Refuse(key, "must be greater than 0 (the n of L/n).");
      }
    }
    r.Take(limits.Finish());
  }
  std::string check;
  if (r.OptionalString("check", &check)) {
    if (const std::optional<SteelCheck> c = ParseSteelCheck(check)) {
      m.check = *c;
    } else {
      r.Refuse("check", "is \"" + check + "\": not \"" +
                            std::string(SteelCheckName(SteelCheck::kAsd9th)) + "\", \"" +
                            std::string(SteelCheckName(SteelCheck::kAisc360Asd)) + "\" or \"" +
                            std::string(SteelCheckName(SteelCheck::kAisc360Lrfd)) + "\".");
    }
  }
  int steps = m.integration_steps;
  if (r.OptionalInteger("integration_steps", &steps) && (steps < 1 || steps > 32767)) {
    r.Refuse("integration_steps", "must be from 1 to 32767.");
  }
  m.integration_steps = static_cast<std::int16_t>(std::clamp(steps, 1, 32767));
  if (const Json* heading = r.OptionalArray("heading")) {
    if (heading->size() > m.heading.size()) r.Refuse("heading", "holds at most 4 lines.");
    for (std::size_t i = 0; i < heading->size() && r.ok(); ++i) {
      if (!(*heading)[i].is_string()) {
        r.Refuse("heading", "must be a list of text lines.");
        break;
      }
      m.heading[i] = (*heading)[i].get<std::string>();
    }
  }
  ReadFloat(r, "handed_over_Sx", &m.handed_over_sx, false);
  ReadFloat(r, "handed_over_Sy", &m.handed_over_sy, false);
  out.outcome = r.Finish();
  if (out.outcome.ok()) out.model = std::move(m);
  return out;
}

std::string WriteJsonJob(const Model& m) {
  Ordered j;
  j["trellis"] = "multi-span";
  j["version"] = json_job::kVersion;
  j["units"] = m.unit_system == UnitSystem::kSi ? "SI" : "US";
  j["left"] = EndText(m.left_end_support);
  j["right"] = EndText(m.right_end_support);
  Ordered spans = Ordered::array();
  for (int i = 1; i <= m.span_count; ++i) {
    const Span& s = m.span(i);
    Ordered o;
    o["length"] = Decimal(s.length);
    o["E"] = Decimal(s.e);
    o["I"] = Decimal(s.inertia);
    Ordered loads = Ordered::array();
    const auto uniform = [&](float w, LoadCase c) {
      loads.push_back({{"kind", "uniform"}, {"w", Decimal(w)}, {"case", std::string(LoadCaseName(c))}});
    };
    if (s.uniform_load != 0 || s.uniform_case != LoadCase::kD || !s.more_uniform.empty()) {
      uniform(s.uniform_load, s.uniform_case);
    }
    for (const Span::CaseUniform& u : s.more_uniform) uniform(u.w, u.load_case);
    const int count = std::clamp<int>(s.point_load_count, 0, kMaxPointLoads);
    for (int k = 1; k <= count; ++k) {
      if (s.load_p[k] == 0) continue;
      loads.push_back({{"kind", "point"},
                       {"P", Decimal(s.load_p[k])},
                       {"a", Decimal(s.load_x[k])},
                       {"case", std::string(LoadCaseName(s.load_case[k]))}});
    }
    o["loads"] = loads;
    for (const SpanKey& k : kSpanKeys) {
      const SpanField& f = FieldOf(k.id);
      if (f.number) o[k.key] = Decimal(s.*(f.number));
      if (f.text) o[k.key] = s.*(f.text);
      if (f.whole) o[k.key] = s.*(f.whole);
    }
    spans.push_back(o);
  }
  j["spans"] = spans;
  j["combinations"] = json_job::CombinationsJson(m.combinations);
  Ordered pattern = Ordered::array();
  for (LoadCase c : kAllLoadCases) {
    if (m.patterned[CaseIndex(c)]) pattern.push_back(std::string(LoadCaseName(c)));
  }
  j["pattern"] = pattern;
  // Written only when they differ from the defaults, so that older jobs save as before.
  if (!(m.deflection_limits == DeflectionLimits{})) {
    j["deflection_limits"] = {{"live", m.deflection_limits.live},
                              {"total", m.deflection_limits.total}};
  }
  if (m.check != SteelCheck::kAsd9th) j["check"] = std::string(SteelCheckName(m.check));
  j["integration_steps"] = m.integration_steps;
  j["heading"] = m.heading;
  j["handed_over_Sx"] = Decimal(m.handed_over_sx);
  j["handed_over_Sy"] = Decimal(m.handed_over_sy);
  return j.dump(2) + "\n";
}

}  // namespace trellis::multi_span
