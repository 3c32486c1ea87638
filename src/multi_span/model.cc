#include "multi_span/model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "code_check/code_check.h"
#include "common/numbers.h"
#include "multi_span/span_fields.h"

namespace trellis::multi_span {

namespace {

float Lenient(const std::string& text) {
  const double v = ParseLenient(text);
  // A float field cannot hold more; an overflowing entry is treated like any unusable entry.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return 0;
  return static_cast<float>(v);
}

std::string Plain(float v) { return PlainNumber(v, true); }

}  // namespace

Model NewModel(UnitSystem units, std::int16_t span_count) {
  Model model;
  model.unit_system = units;
  model.span_count = span_count;
  model.integration_steps = kDefaultIntegrationSteps;
  for (Span& s : model.spans) {
    s = Span{};
    s.e = units == UnitSystem::kSi ? kCarbonSteelESi : kCarbonSteelEUs;
  }
  return model;
}

namespace {

// The model with only the fields of `use` (the units and span count besides) taken from `model`.
Model PartOf(const Model& model, SpanUse use) {
  Model part;
  part.unit_system = model.unit_system;
  part.span_count = model.span_count;
  for (int i = 1; i <= std::min<int>(model.span_count, kSpanSlots); ++i) {
    const Span& from = model.span(i);
    Span& to = part.span(i);
    for (const SpanField& f : kSpanFields) {
      if (f.use != use) continue;
      if (f.number) to.*(f.number) = from.*(f.number);
      if (f.text) to.*(f.text) = from.*(f.text);
      if (f.whole) to.*(f.whole) = from.*(f.whole);
    }
    if (use == SpanUse::kRun) {
      to.load_p = from.load_p;
      to.load_x = from.load_x;
      to.load_case = from.load_case;
      to.uniform_case = from.uniform_case;
      to.more_uniform = from.more_uniform;
    }
  }
  return part;
}

}  // namespace

Model RunPart(const Model& model) {
  Model part = PartOf(model, SpanUse::kRun);
  part.left_end_support = model.left_end_support;
  part.right_end_support = model.right_end_support;
  part.integration_steps = model.integration_steps;
  part.combinations = model.combinations;
  part.patterned = model.patterned;
  part.deflection_limits = model.deflection_limits;
  return part;
}

Model CheckPart(const Model& model) {
  Model part = PartOf(model, SpanUse::kCheck);
  part.check = model.check;
  return part;
}

bool NeedsJsonLayout(const Model& model) {
  if (model.combinations.set != CombinationSet::kNone) return true;
  if (!(model.deflection_limits == DeflectionLimits{})) return true;
  if (model.check != SteelCheck::kAsd9th) return true;
  for (bool p : model.patterned) {
    if (p) return true;
  }
  for (int i = 1; i <= std::min<int>(model.span_count, kSpanSlots); ++i) {
    const Span& s = model.span(i);
    if (s.uniform_case != LoadCase::kD || !s.more_uniform.empty()) return true;
    for (LoadCase c : s.load_case) {
      if (c != LoadCase::kD) return true;
    }
  }
  return false;
}

CasesPresent LoadedCases(const Model& model) {
  CasesPresent present;
  for (int i = 1; i <= std::min<int>(model.span_count, kSpanSlots); ++i) {
    const Span& s = model.span(i);
    if (s.uniform_load != 0) present.Add(s.uniform_case);
    for (const Span::CaseUniform& u : s.more_uniform) {
      if (u.w != 0) present.Add(u.load_case);
    }
    const int count = std::clamp<int>(s.point_load_count, 0, kMaxPointLoads);
    if (count > 0 && s.load_p[1] != 0) {
      for (int j = 1; j <= count; ++j) {
        if (s.load_p[j] != 0) present.Add(s.load_case[j]);
      }
    }
  }
  return present;
}

Outcome UpdateSpan(Model& model, int i, const SpanForm& form) {
  if (i < 1 || i > model.span_count) return Outcome::Failed("SPAN NUMBER OUT OF RANGE");
  Span& s = model.span(i);
  for (const SpanField* f : SpanBoxes()) s.*(f->number) = Lenient(form.*(f->form));
  s.unbraced_length = s.length;
  s.shape_name = form.shape_name;
  if (form.compact_selected) {
    s.compactness = 1;
  } else if (form.non_compact_selected) {
    s.compactness = 2;
  }
  s.member_type = form.member_type;
  if (s.inertia <= 0 || s.e <= 0 || s.length <= 0) return Outcome::Failed("I,E OR L IS MISSING");
  s.axis = form.strong_axis_selected ? 0 : 1;
  return Outcome::Ok();
}

SpanForm FormFromSpan(const Model& model, int i) {
  const Span& s = model.span(i);
  SpanForm f;
  for (const SpanField* field : SpanBoxes()) f.*(field->form) = Plain(s.*(field->number));
  f.shape_name = s.shape_name;
  f.member_type = s.member_type;
  f.compact_selected = s.compactness == 1;
  f.non_compact_selected = s.compactness == 2;
  f.strong_axis_selected = s.axis != 1;
  return f;
}

Outcome LoadSame(Model& model, int i) {
  if (i <= 1 || i > model.span_count) return Outcome::Failed("THERE IS NO PREVIOUS SPAN TO COPY");
  const Span& from = model.span(i - 1);
  Span& to = model.span(i);
  const std::int16_t count = to.point_load_count;
  const auto p = to.load_p;
  const auto x = to.load_x;
  const auto cases = to.load_case;
  to = from;
  to.point_load_count = count;
  to.load_p = p;
  to.load_x = x;
  to.load_case = cases;
  return Outcome::Ok();
}

int CompactLoads(Span& span) {
  int kept = 0;
  for (int j = 1; j <= kMaxPointLoads; ++j) {
    if (span.load_p[j] != 0) {
      ++kept;
      span.load_p[kept] = span.load_p[j];
      span.load_x[kept] = span.load_x[j];
      span.load_case[kept] = span.load_case[j];
    }
  }
  for (int j = kept + 1; j <= kMaxPointLoads; ++j) {
    span.load_p[j] = 0;
    span.load_x[j] = 0;
    span.load_case[j] = LoadCase::kD;
  }
  span.load_p[0] = 0;
  span.load_x[0] = 0;
  span.load_case[0] = LoadCase::kD;
  span.point_load_count = static_cast<std::int16_t>(kept);
  return kept;
}

Outcome UpdateLoad(Model& model, int i, int n, double x_in, double p_in) {
  if (i < 1 || i > model.span_count) return Outcome::Failed("SPAN NUMBER OUT OF RANGE");
  if (n < 1 || n > kMaxPointLoads)
    return Outcome::Failed("ONLY 50 POINT LOADS MAY BE APPLIED TO A SPAN");
  Span& s = model.span(i);
  if (!std::isfinite(x_in) || !std::isfinite(p_in) ||
      std::fabs(p_in) > std::numeric_limits<float>::max() ||
      std::fabs(x_in) > std::numeric_limits<float>::max()) {
    return Outcome::Failed("THE LOAD OR ITS LOCATION IS NOT A USABLE NUMBER");
  }
  // Stored and compared as the job keeps them.
  const float x = static_cast<float>(x_in);
  const float p = static_cast<float>(p_in);
  const float l = s.length;
  const bool last = i == model.span_count;
  if (x == l && i < model.span_count) {
    return Outcome::Failed("YOUR LOAD IS DIRECTLY ON SUPPORT, NO AFFECT ON BEAM!");
  }
  if (x == 0 && i > 1) return Outcome::Failed("YOU LOAD IS DIRECTLY ON SUPPORT, NO AFFECT ON BEAM");
  if (model.right_end_support != EndSupport::kNone && x == l && last) {
    return Outcome::Failed("YOUR LOAD IS DIRECTLY ON THE RIGHT END SUPPORT, NO AFFECT!");
  }
  if (model.left_end_support != EndSupport::kNone && x == 0 && i == 1) {
    return Outcome::Failed("YOUR LOAD IS DIRECTLY ON THE LEFT END SUPPORT, NO AFFECT!");
  }
  if (x > l || x < 0) return Outcome::Failed("LOCATION OFF OF SPAN");
  if (x < s.load_x[n - 1])
    return Outcome::Failed("Warning ! You must enter loads in order from left to right.");
  if (n > 1) {
    for (int j = 1; j <= n - 1; ++j) {
      if (x == s.load_x[j]) {
        return Outcome::Failed(
            "You already have a point load at this location, increase your first point load "
            "by the amount of this load, since only one point load may be applied at any one "
            "point.");
      }
    }
  }
  s.load_p[n] = p;
  s.load_x[n] = x;
  CompactLoads(s);
  return Outcome::Ok();
}

int PreviousLoad(Span& span, int n) {
  CompactLoads(span);
  return n > 1 ? n - 1 : n;
}

int NextLoad(Span& span, int n) {
  CompactLoads(span);
  if (n >= 1 && n < kMaxPointLoads && span.load_p[n] != 0) return n + 1;
  return n;
}

int PreviousSpan(const Model&, int i) { return i > 1 ? i - 1 : 1; }

int NextSpan(const Model& model, int i) { return i < model.span_count ? i + 1 : model.span_count; }

Outcome CheckRun(const Model& model) {
  if (model.span_count < kMinSpanCount || model.span_count > kMaxSpanCount) {
    return Outcome::Failed("THE NUMBER OF SPANS MUST BE FROM 2 TO 50");
  }
  bool loaded = false;
  for (int i = 1; i <= model.span_count; ++i) {
    const Span& s = model.span(i);
    if (s.point_load_count != 0 || s.uniform_load != 0) loaded = true;
    for (const Span::CaseUniform& u : s.more_uniform) {
      if (u.w != 0) loaded = true;
    }
  }
  if (!loaded) return Outcome::Failed("NO LOAD ON ANY BEAM, NOTHING TO DO!");
  for (int i = 1; i <= model.span_count; ++i) {
    const Span& s = model.span(i);
    const std::string span = std::to_string(i);
    if (!(s.inertia > 0) || !(s.e > 0) || !(s.length > 0) || !std::isfinite(s.inertia) ||
        !std::isfinite(s.e) || !std::isfinite(s.length)) {
      return Outcome::Failed("I,E OR L IS MISSING ON SPAN " + span);
    }
    if (!std::isfinite(s.uniform_load))
      return Outcome::Failed("THE UNIFORM LOAD OF SPAN " + span + " IS NOT A NUMBER");
    for (const Span::CaseUniform& u : s.more_uniform) {
      if (!std::isfinite(u.w))
        return Outcome::Failed("THE UNIFORM LOAD OF SPAN " + span + " IS NOT A NUMBER");
    }
    if (s.point_load_count < 0 || s.point_load_count > kMaxPointLoads) {
      return Outcome::Failed("SPAN " + span + " HAS AN INVALID NUMBER OF POINT LOADS");
    }
    for (int j = 1; j <= s.point_load_count; ++j) {
      if (!std::isfinite(s.load_p[j]) || !std::isfinite(s.load_x[j])) {
        return Outcome::Failed("POINT LOAD " + std::to_string(j) + " OF SPAN " + span +
                               " IS NOT A NUMBER");
      }
      if (s.load_x[j] < 0 || s.load_x[j] > s.length) {
        return Outcome::Failed("POINT LOAD " + std::to_string(j) + " OF SPAN " + span +
                               " IS OFF THE SPAN");
      }
    }
  }
  if (model.integration_steps < 1) {
    return Outcome::Failed("THE NUMBER OF CURVE INTEGRATIONS MUST BE AT LEAST 1");
  }
  return Outcome::Ok();
}

Outcome SetIntegrationSteps(Model& model, double value) {
  if (!std::isfinite(value))
    return Outcome::Failed("THE NUMBER OF CURVE INTEGRATIONS MUST BE FROM 1 TO 32767");
  const double rounded = std::round(value);
  if (rounded < 1 || rounded > 32767) {
    return Outcome::Failed("THE NUMBER OF CURVE INTEGRATIONS MUST BE FROM 1 TO 32767");
  }
  model.integration_steps = static_cast<std::int16_t>(rounded);
  return Outcome::Ok();
}

double YoungsModulus(Material material, UnitSystem units) {
  const bool si = units == UnitSystem::kSi;
  switch (material) {
    case Material::kCarbonSteel:
      return si ? 199949200.0 : 29000000.0;
    case Material::kStainlessSteel:
      return si ? 186159600.0 : 27000000.0;
    case Material::kTungsten:
      return si ? 689480000.0 : 100000000.0;
    case Material::kAluminum:
      return si ? 68948000.0 : 10000000.0;
  }
  return 0;
}

std::string YoungsModulusText(Material material, UnitSystem units) {
  return FormatNumber(YoungsModulus(material, units), "0.00E+00");
}

void HandOverSection(Model& model, int i, const MemberSection& sec, SpanForm& form) {
  Span& s = model.span(i);
  form.member_type = sec.member_type;
  form.shape_name = sec.name;
  form.compact_selected = sec.compactness_class == 1;
  form.non_compact_selected = !form.compact_selected;
  if (form.strong_axis_selected) {
    form.inertia = Plain(sec.ix);
    form.section_modulus = Plain(sec.sx);
  } else {
    form.inertia = Plain(sec.iy);
    form.section_modulus = Plain(sec.sy);
  }
  form.depth = Plain(sec.depth);
  form.flange_width = Plain(sec.flange_width);
  form.flange_thickness = Plain(sec.flange_thickness);
  form.web_thickness = Plain(sec.web_thickness);
  if (sec.member_type == "T") {
    form.rt = FormatNumber(
        code_check::ComputeRt(sec.flange_width, sec.flange_thickness, sec.depth, sec.web_thickness),
        "0.00");
  } else if (sec.rt > 0) {
    // The section's own rT (the shape tables carry it): the box must not keep the rT of the
    // section handed over before, which the bending check would pair with this one.
    form.rt = FormatNumber(sec.rt, "0.00");
  }
  if (sec.member_type == "P") {
    form.depth = Plain(sec.pipe_outside_diameter);
    form.flange_thickness = Plain(sec.pipe_wall_thickness);
  }
  form.ry = Plain(sec.ry);
  s.ix = sec.ix;
  s.iy = sec.iy;
  model.handed_over_sx = sec.sx;
  model.handed_over_sy = sec.sy;
  const std::string& t = sec.member_type;
  if (t == "W" || t == "C" || t == "A" || t == "T") {
    form.shear_area = Plain(static_cast<float>(static_cast<double>(sec.depth) * sec.web_thickness));
  } else if (t == "P" || t == "B" || t == "ST") {
    form.shear_area = Plain(sec.shear_area);
  }
  form.yield = FormatNumber(sec.fy, "0");
}

void SelectAxis(Model& model, int i, bool weak, SpanForm& form) {
  Span& s = model.span(i);
  if (weak) {
    form.inertia = Plain(s.iy);
    form.section_modulus = Plain(model.handed_over_sy);
    s.axis = 1;
  } else {
    form.inertia = Plain(s.ix);
    form.section_modulus = Plain(model.handed_over_sx);
    s.axis = 0;
  }
  form.strong_axis_selected = !weak;
}

}  // namespace trellis::multi_span
