#include "aisc360/member_check.h"

#include <cmath>
#include <limits>

namespace trellis::aisc360 {
namespace {

std::string N(double v) { return CalcNumber(v); }

bool DoublySymmetric(Family f) {
  return IsIShape(f) || f == Family::kHssRect || f == Family::kHssRound || f == Family::kPipe;
}

double Ratio(double demand, double capacity) {
  if (demand == 0) return 0;
  if (capacity <= 0) return std::numeric_limits<double>::infinity();
  return std::fabs(demand) / capacity;
}

}  // namespace

double MemberCheck::AxialAvailable() const {
  switch (axial) {
    case AxialKind::kTension:
      return tension.strength.Available(input.method);
    case AxialKind::kCompression:
      return compression.strength.Available(input.method);
    case AxialKind::kNone:
      break;
  }
  return 0;
}

MemberCheck CheckMember(const Section& s, const MemberCheckInput& in) {
  MemberCheck c;
  c.input = in;
  const Classification classes = Classify(s, in.fy);

  // Axial force first: H1.2's Cb factor needs the tension.
  if (in.p < 0) {
    const MemberCompression m = CompressionStrength(s, classes, in.fy, in.lcx, in.lcy);
    if (!m.outcome.ok()) {
      c.outcome = m.outcome;
      return c;
    }
    c.axial = AxialKind::kCompression;
    c.compression = m.compression;
  } else if (in.p > 0) {
    c.axial = AxialKind::kTension;
    c.tension = TensionStrength(s, in.fy);
    c.notes.push_back(kTensionRuptureNote);
  }

  double cb = in.cb;
  if (c.axial == AxialKind::kTension && in.mx != 0 && in.lb > 0 && DoublySymmetric(s.family)) {
    c.cb_factor = TensionCbFactor(in.method, in.p, s.Iy, in.lb);
    cb *= c.cb_factor;
  }
  // A flexure the check does not cover refuses the member only when it carries that moment;
  // otherwise the report says it was not checked.
  c.flexure = Flexure(s, in.fy, Axis::kMajor, in.lb, cb);
  if (!c.flexure.outcome.ok() && in.mx != 0) {
    c.outcome = c.flexure.outcome;
    return c;
  }
  c.minor_flexure = Flexure(s, in.fy, Axis::kMinor);
  if (!c.minor_flexure.outcome.ok() && in.my != 0) {
    c.outcome = c.minor_flexure.outcome;
    return c;
  }
  const MemberShear shear = ShearStrength(s, in.fy, Axis::kMajor);
  if (!shear.outcome.ok()) {
    c.outcome = shear.outcome;
    return c;
  }
  c.shear = shear.shear;
  if (in.vy != 0) {
    const MemberShear minor = ShearStrength(s, in.fy, Axis::kMinor);
    if (!minor.outcome.ok()) {
      c.outcome = minor.outcome;
      return c;
    }
    c.minor_shear_checked = true;
    c.minor_shear = minor.shear;
  }

  struct Part {
    const char* name;
    double ratio;
  };
  std::vector<Part> parts = {{"shear", Ratio(in.v, c.shear.strength.Available(in.method))}};
  if (c.minor_shear_checked)
    parts.push_back({"minor_shear", Ratio(in.vy, c.minor_shear.strength.Available(in.method))});
  if (c.flexure.outcome.ok()) parts.push_back({"flexure", Ratio(in.mx, c.Available(c.flexure))});
  if (c.minor_flexure.outcome.ok())
    parts.push_back({"minor_flexure", Ratio(in.my, c.Available(c.minor_flexure))});
  if (c.axial == AxialKind::kCompression)
    parts.push_back({"compression", Ratio(in.p, c.AxialAvailable())});
  if (c.axial == AxialKind::kTension) parts.push_back({"tension", Ratio(in.p, c.AxialAvailable())});
  if (in.p != 0 || in.mx != 0 || in.my != 0) {
    // Moments in kip-ft, as the calculation shows them everywhere else.
    c.interaction = Interaction({in.p, c.AxialAvailable(), in.mx / 12, c.Available(c.flexure) / 12,
                                 in.my / 12, c.Available(c.minor_flexure) / 12});
    parts.push_back({"interaction", c.interaction.ratio});
  }
  c.governing = parts.front().name;
  for (const Part& p : parts) {
    if (p.ratio > c.ratio) {
      c.ratio = p.ratio;
      c.governing = p.name;
    }
  }
  return c;
}

namespace {

void AddSteps(std::vector<std::string>& lines, const std::vector<CalculationStep>& steps) {
  for (const CalculationStep& st : steps) {
    std::string line = "  ";
    if (!st.equation.empty()) line += "(" + st.equation + ") ";
    // "= 306 kips" follows its values; a conclusion ("Cv1 = 1") stands after a semicolon.
    const bool equals = st.result.rfind("=", 0) == 0;
    line += st.formula + ": " + st.values + (equals ? " " : "; ") + st.result;
    lines.push_back(line);
  }
}

void AddAvailable(std::vector<std::string>& lines, DesignMethod method, const DesignStrength& d,
                  const std::string& symbol, const std::string& unit) {
  if (method == DesignMethod::kLrfd) {
    lines.push_back("  phi " + symbol + " = " + N(d.phi) + " x " + N(d.nominal) + " = " +
                    N(d.Available(method)) + " " + unit);
  } else {
    lines.push_back("  " + symbol + "/Omega = " + N(d.nominal) + " / " + N(d.omega) + " = " +
                    N(d.Available(method)) + " " + unit);
  }
}

void AddFlexure(std::vector<std::string>& lines, const MemberCheck& c, const FlexureResult& f,
                const char* title, double demand) {
  if (!f.outcome.ok()) {
    lines.push_back(std::string(title) + ": not checked, no moment (" + f.outcome.message() + ")");
    return;
  }
  lines.push_back(std::string(title) + " (" + f.limit_state + ")");
  std::string eqs;
  for (const std::string& e : f.equations) eqs += (eqs.empty() ? "" : ", ") + e;
  if (!eqs.empty()) lines.push_back("  equations " + eqs);
  if (f.Lp > 0 || f.Lr > 0) {
    lines.push_back("  Lb = " + N(f.Lb / 12) + " ft, Lp = " + N(f.Lp / 12) +
                    " ft, Lr = " + N(f.Lr / 12) + " ft, Cb = " + N(f.Cb));
  }
  lines.push_back("  Mn = " + N(f.Mn / 12) + " kip-ft");
  DesignStrength d;
  d.nominal = f.Mn / 12;
  d.phi = kPhiFlexure;
  d.omega = kOmegaFlexure;
  AddAvailable(lines, c.input.method, d, "Mn", "kip-ft");
  lines.push_back("  required " + N(std::fabs(demand) / 12) + " kip-ft, ratio " +
                  N(Ratio(demand, c.Available(f))));
}

}  // namespace

std::vector<std::string> CalculationLines(const MemberCheck& c) {
  std::vector<std::string> lines;
  const MemberCheckInput& in = c.input;
  lines.push_back(std::string("AISC 360-16 ") + MethodName(in.method) + ", Fy = " + N(in.fy) +
                  " ksi, E = " + N(kE) + " ksi");
  AddFlexure(lines, c, c.flexure, "Flexure, major axis", in.mx);
  if (c.cb_factor != 1.0) {
    lines.push_back("  (H1.2) Cb multiplied by sqrt(1 + alpha Pr/Pey) = " + N(c.cb_factor));
  }
  AddFlexure(lines, c, c.minor_flexure, "Flexure, minor axis", in.my);
  lines.push_back("Shear");
  AddSteps(lines, c.shear.steps);
  AddAvailable(lines, in.method, c.shear.strength, "Vn", "kips");
  lines.push_back("  required " + N(std::fabs(in.v)) + " kips, ratio " +
                  N(Ratio(in.v, c.shear.strength.Available(in.method))));
  if (c.minor_shear_checked) {
    lines.push_back("Shear parallel to the flanges");
    AddSteps(lines, c.minor_shear.steps);
    AddAvailable(lines, in.method, c.minor_shear.strength, "Vn", "kips");
    lines.push_back("  required " + N(std::fabs(in.vy)) + " kips, ratio " +
                    N(Ratio(in.vy, c.minor_shear.strength.Available(in.method))));
  }
  if (c.axial == AxialKind::kCompression) {
    lines.push_back("Compression, flexural buckling");
    AddSteps(lines, c.compression.steps);
    AddAvailable(lines, in.method, c.compression.strength, "Pn", "kips");
  } else if (c.axial == AxialKind::kTension) {
    lines.push_back("Tension, yielding in the gross section");
    AddSteps(lines, c.tension.steps);
    AddAvailable(lines, in.method, c.tension.strength, "Pn", "kips");
  }
  if (c.axial != AxialKind::kNone) {
    lines.push_back("  required " + N(std::fabs(in.p)) + " kips, ratio " +
                    N(Ratio(in.p, c.AxialAvailable())));
  }
  if (!c.interaction.equation.empty()) {
    lines.push_back(c.axial == AxialKind::kTension ? "Tension and flexure (H1.2)"
                                                   : "Combined forces (H1.1)");
    AddSteps(lines, c.interaction.steps);
  }
  for (const std::string& note : c.notes) lines.push_back(note);
  lines.push_back("Largest ratio " + N(c.ratio) + " (" + c.governing + ")");
  return lines;
}

}  // namespace trellis::aisc360
