#include "single_span/json_job.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/json_job.h"
#include "common/numbers.h"
#include "single_span/analysis.h"
#include "single_span/beam_rules.h"
#include "single_span/model.h"

namespace trellis::single_span {
namespace {

using Json = nlohmann::ordered_json;

constexpr char kToolName[] = "single-span";

// The section keys in the order of the code-check fields.
constexpr const char* kSectionKeys[kCodeCheckFieldCount] = {
    "bf", "d", "tf", "tw", "t", "A", "Sx", "Sy", "OD", "ry", "rx", "rt", "Fy", "K", "Av"};

const std::vector<std::pair<std::string, LoadKind>>& KindNames() {
  static const std::vector<std::pair<std::string, LoadKind>> names = {
      {"point", LoadKind::kPoint},
      {"uniform", LoadKind::kLevelUniform},
      {"sloped-zero-left", LoadKind::kSlopedLeftZero},
      {"sloped-zero-right", LoadKind::kSlopedRightZero},
      {"moment", LoadKind::kPointMoment},
      {"settlement-left", LoadKind::kLeftSupportDisp},
      {"settlement-right", LoadKind::kRightSupportDisp},
      {"axial", LoadKind::kAxial},
  };
  return names;
}

std::string KindName(LoadKind kind) {
  for (const auto& [name, k] : KindNames())
    if (k == kind) return name;
  return "point";
}

std::string SupportName(SupportKind s) {
  switch (s) {
    case SupportKind::kFixed:
      return "fixed";
    case SupportKind::kFree:
      return "free";
    case SupportKind::kPinned:
      break;
  }
  return "pinned";
}

std::optional<SupportKind> ReadSupport(json_job::ObjectReader& o, const char* key) {
  std::string s;
  o.String(key, &s);
  if (!o.ok()) return std::nullopt;
  if (s == "pinned") return SupportKind::kPinned;
  if (s == "fixed") return SupportKind::kFixed;
  if (s == "free") return SupportKind::kFree;
  o.Refuse(key, "is \"" + s + "\": it must be \"pinned\", \"fixed\" or \"free\".");
  return std::nullopt;
}

// A number as the job's boxes show it: the shortest text that reads back as the same value,
// without the blank before a positive number and with a 0 before a leading point ("0.8").
std::string BoxText(double v) {
  std::string s = ExactPlainNumber(v);
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  if (s.starts_with(".")) s.insert(0, "0");
  if (s.starts_with("-.")) s.insert(1, "0");
  return s;
}

// One load of the list, checked with the list's own rules as "Add New" applies them; at most one
// axial load per case.
std::optional<AppliedLoad> ReadLoad(const json_job::Json& j, const std::string& path,
                                    const SingleSpanJob& job, Outcome& refused) {
  json_job::ObjectReader o = json_job::ObjectReader::At(j, path);
  std::string kind_text;
  o.String("kind", &kind_text);
  std::optional<LoadKind> kind;
  for (const auto& [name, k] : KindNames())
    if (name == kind_text) kind = k;
  if (o.ok() && !kind) {
    std::string names;
    for (const auto& [name, k] : KindNames())
      names += (names.empty() ? "\"" : ", \"") + name + "\"";
    o.Refuse("kind", "is \"" + kind_text + "\": not a load kind (" + names + ").");
  }
  LoadCase load_case = LoadCase::kD;
  o.OptionalCase("case", &load_case);
  LoadFields fields;
  auto number = [&](const char* key, std::string& field) {
    double v = 0;
    o.Number(key, &v);
    field = BoxText(v);
  };
  if (o.ok()) {
    switch (*kind) {
      case LoadKind::kPoint:
        number("P", fields.p);
        number("a", fields.a);
        break;
      case LoadKind::kPointMoment:
        number("M", fields.m);
        number("a", fields.a);
        break;
      case LoadKind::kLevelUniform:
      case LoadKind::kSlopedLeftZero:
      case LoadKind::kSlopedRightZero:
        number("w", fields.w);
        number("a", fields.a);
        number("b", fields.b);
        break;
      case LoadKind::kLeftSupportDisp:
      case LoadKind::kRightSupportDisp:
        number("D", fields.disp);
        break;
      case LoadKind::kAxial:
        number("P", fields.p);
        break;
    }
  }
  refused = o.Finish();
  if (refused.failed()) return std::nullopt;
  // The list's rule of one axial load, applied within the load's case: CheckNewLoad looks at
  // the axial loads of case D, so the ones of this case stand as D and the others as L.
  SingleSpanJob others = job;
  for (AppliedLoad& l : others.loads)
    if (l.kind == LoadKind::kAxial)
      l.load_case = l.load_case == load_case ? LoadCase::kD : LoadCase::kL;
  LoadCheck checked = CheckNewLoad(others, *kind, fields);
  if (!checked.outcome.ok()) {
    refused = Outcome::Failed("\"" + path + "\" is refused: " + checked.outcome.message());
    return std::nullopt;
  }
  AppliedLoad load = *checked.load;
  load.load_case = load_case;
  return load;
}

JobLoadResult ReadJob(std::string_view content, std::optional<UnitSystem> running_units) {
  JobLoadResult r;
  json_job::ParsedJob parsed = json_job::ParseJob(content, kToolName);
  if (parsed.outcome.failed()) {
    r.outcome = parsed.outcome;
    return r;
  }
  const auto refuse = [](Outcome outcome) {
    JobLoadResult refused;
    refused.outcome = std::move(outcome);
    return refused;
  };
  json_job::ObjectReader root(parsed.root, "");
  int version = 0;
  root.Integer("version", &version);
  std::string tool;
  root.String("trellis", &tool);
  std::string units_text;
  root.String("units", &units_text);
  UnitSystem units = UnitSystem::kUs;
  if (root.ok()) {
    if (units_text == "SI")
      units = UnitSystem::kSi;
    else if (units_text != "US")
      root.Refuse("units", "is \"" + units_text + "\": it must be \"US\" or \"SI\".");
  }
  if (!root.ok()) return refuse(root.Finish());
  if (running_units && *running_units != units)
    return refuse(Outcome::Failed(*running_units == UnitSystem::kUs ? kChangeUnitsToMetricMessage
                                                                    : kChangeUnitsToUsMessage));

  SingleSpanJob job = NewSingleSpanJob(units);
  double length = 0, e = 0, inertia = 0;
  root.Number("length", &length);
  root.Number("E", &e);
  root.Number("I", &inertia);
  job.length_text = BoxText(length);
  job.e_text = BoxText(e);
  job.inertia_text = BoxText(inertia);
  if (auto left = ReadSupport(root, "left")) job.left = *left;
  if (auto right = ReadSupport(root, "right")) job.right = *right;
  job.beam_type = BeamTypeFor(job.left, job.right, job.beam_type);
  job.code_check_factor = CodeCheckFactor(job.left, job.right);
  job.code_check_texts[kK] = SlendernessKText(job.beam_type);

  if (const json_job::Json* h = root.OptionalArray("heading")) {
    if (h->size() > job.heading.size())
      root.Refuse("heading", "holds " + std::to_string(h->size()) + " lines; a heading has " +
                                 std::to_string(job.heading.size()) + ".");
    for (std::size_t i = 0; i < h->size() && root.ok(); ++i) {
      if (!(*h)[i].is_string())
        root.Refuse("heading[" + std::to_string(i) + "]", "must be text.");
      else
        job.heading[i] = (*h)[i].get<std::string>();
    }
  }
  double unbraced = 0;
  if (root.OptionalNumber("unbraced_length", &unbraced)) job.unbraced_text = BoxText(unbraced);
  const auto count = [&root](const char* key, long long high, int* out) {
    if (root.OptionalInteger(key, out) && (*out < 1 || *out > high))
      root.Refuse(key, "must be from 1 to " + std::to_string(high) + ".");
  };
  count("stations", kMaxStationCount, &job.station_count);
  count("splits", kMaxSplitCount, &job.split_count);

  if (const json_job::Json* s = root.OptionalObject("section")) {
    json_job::ObjectReader section(*s, root.PathOf("section"));
    section.OptionalString("name", &job.section_name);
    std::string text;
    if (section.OptionalString("member_type", &text)) {
      if (IsMemberTypeCode(text))
        job.member_type = ParseMemberType(text);
      else
        section.Refuse("member_type", "is \"" + text + "\": it must be W, C, A, T, P, ST or B.");
    }
    if (section.OptionalString("compact", &text)) {
      if (text == "yes")
        job.compact_choice = 1;
      else if (text == "no")
        job.compact_choice = 2;
      else if (text == "neither")
        job.compact_choice = 3;
      else
        section.Refuse("compact",
                       "is \"" + text + "\": it must be \"yes\", \"no\" or \"neither\".");
    }
    if (section.OptionalString("axis", &text)) {
      if (text == "strong")
        job.axis = 0;
      else if (text == "weak")
        job.axis = 1;
      else
        section.Refuse("axis", "is \"" + text + "\": it must be \"strong\" or \"weak\".");
    }
    for (std::size_t i = 0; i < kCodeCheckFieldCount; ++i) {
      double v = 0;
      if (section.OptionalNumber(kSectionKeys[i], &v)) job.code_check_texts[i] = BoxText(v);
    }
    section.OptionalNumber("I_strong", &job.strong_inertia);
    section.OptionalNumber("I_weak", &job.weak_inertia);
    root.Take(section.Finish());
  }

  if (const json_job::Json* d = root.OptionalObject("deflection_limits")) {
    json_job::ObjectReader limits(*d, root.PathOf("deflection_limits"));
    for (auto [key, target] : {std::pair{"live", &job.deflection_limits.live},
                               std::pair{"total", &job.deflection_limits.total}}) {
      if (limits.OptionalNumber(key, target) && !(*target > 0))
        limits.Refuse(key, "must be greater than 0 (the n of L/n).");
    }
    root.Take(limits.Finish());
  }

  root.OptionalCombinations("combinations", &job.combinations);

  std::string check_text;
  if (root.OptionalString("check", &check_text)) {
    if (std::optional<SteelCheck> check = ParseSteelCheck(check_text)) {
      job.steel_check = *check;
    } else {
      root.Refuse("check", "is \"" + check_text + "\": it must be \"" +
                               std::string(SteelCheckName(SteelCheck::kAsd9th)) + "\", \"" +
                               std::string(SteelCheckName(SteelCheck::kAisc360Asd)) + "\" or \"" +
                               std::string(SteelCheckName(SteelCheck::kAisc360Lrfd)) + "\".");
    }
  }

  if (const json_job::Json* loads = root.Array("loads")) {
    for (std::size_t i = 0; i < loads->size() && root.ok(); ++i) {
      Outcome refused;
      std::optional<AppliedLoad> load =
          ReadLoad((*loads)[i], root.PathOf("loads", i), job, refused);
      root.Take(refused);
      if (load) job.loads.push_back(*load);
    }
  }
  if (Outcome finished = root.Finish(); finished.failed()) return refuse(finished);
  r.job = std::move(job);
  return r;
}

Json LoadJson(const AppliedLoad& l) {
  Json j;
  j["kind"] = KindName(l.kind);
  switch (l.kind) {
    case LoadKind::kPoint:
      j["P"] = l.p;
      j["a"] = l.a;
      break;
    case LoadKind::kPointMoment:
      j["M"] = l.m;
      j["a"] = l.a;
      break;
    case LoadKind::kLevelUniform:
    case LoadKind::kSlopedLeftZero:
    case LoadKind::kSlopedRightZero:
      j["w"] = l.w;
      j["a"] = l.a;
      j["b"] = l.b;
      break;
    case LoadKind::kLeftSupportDisp:
    case LoadKind::kRightSupportDisp:
      j["D"] = l.d;
      break;
    case LoadKind::kAxial:
      j["P"] = l.axial;
      break;
  }
  j["case"] = std::string(LoadCaseName(l.load_case));
  return j;
}

}  // namespace

bool NeedsJsonJob(const SingleSpanJob& job) {
  if (job.combinations.set != CombinationSet::kNone) return true;
  if (job.steel_check != SteelCheck::kAsd9th) return true;
  if (!(job.deflection_limits == DeflectionLimits{})) return true;
  for (const AppliedLoad& l : job.loads)
    if (l.load_case != LoadCase::kD) return true;
  return false;
}

std::string SingleSpanJobJson(const SingleSpanJob& job) {
  Json j;
  j["trellis"] = kToolName;
  j["version"] = kJsonJobVersion;
  j["units"] = job.unit_system == UnitSystem::kSi ? "SI" : "US";
  j["length"] = ParseLenient(job.length_text);
  j["E"] = ParseLenient(job.e_text);
  j["I"] = ParseLenient(job.inertia_text);
  j["left"] = SupportName(job.left);
  j["right"] = SupportName(job.right);
  Json loads = Json::array();
  for (const AppliedLoad& l : job.loads) loads.push_back(LoadJson(l));
  j["loads"] = std::move(loads);
  j["combinations"] = json_job::CombinationsJson(job.combinations);
  j["deflection_limits"] = {{"live", job.deflection_limits.live},
                            {"total", job.deflection_limits.total}};
  j["check"] = std::string(SteelCheckName(job.steel_check));
  j["heading"] = job.heading;
  j["unbraced_length"] = ParseLenient(job.unbraced_text);
  j["stations"] = job.station_count;
  j["splits"] = job.split_count;
  Json section;
  section["name"] = job.section_name;
  section["member_type"] = MemberTypeCode(job.member_type);
  section["compact"] = job.compact_choice == 1 ? "yes" : job.compact_choice == 2 ? "no" : "neither";
  section["axis"] = job.axis == 1 ? "weak" : "strong";
  for (int i = 0; i < kCodeCheckFieldCount; ++i)
    section[kSectionKeys[i]] = ParseLenient(job.code_check_texts[static_cast<std::size_t>(i)]);
  section["I_strong"] = job.strong_inertia;
  section["I_weak"] = job.weak_inertia;
  j["section"] = std::move(section);
  // JSON holds UTF-8 only: a byte of another encoding in a text becomes U+FFFD.
  return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string JsonOnlyItems(const SingleSpanJob& job) {
  Json j;
  Json cases = Json::array();
  for (const AppliedLoad& l : job.loads) cases.push_back(std::string(LoadCaseName(l.load_case)));
  j["cases"] = std::move(cases);
  j["combinations"] = json_job::CombinationsJson(job.combinations);
  j["deflection_limits"] = {job.deflection_limits.live, job.deflection_limits.total};
  j["check"] = std::string(SteelCheckName(job.steel_check));
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool LooksLikeJsonJob(std::string_view content) {
  for (char c : content) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == '{';
  }
  return false;
}

JobLoadResult ReadSingleSpanJsonJob(std::string_view content,
                                    std::optional<UnitSystem> running_units) {
  return ReadJob(content, running_units);
}

JobLoadResult ReadAnySingleSpanJob(std::string_view content,
                                   std::optional<UnitSystem> running_units) {
  if (LooksLikeJsonJob(content)) return ReadSingleSpanJsonJob(content, running_units);
  return ReadSingleSpanJobText(content, running_units);
}

std::string JsonJobName(const std::string& path) {
  std::filesystem::path p(path);
  if (p.extension() == ".ssb" || p.extension() == ".SSB")
    p.replace_extension(kJsonJobExtension);
  else if (p.extension() != kJsonJobExtension)
    p += kJsonJobExtension;
  return p.string();
}

}  // namespace trellis::single_span
