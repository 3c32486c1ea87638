#include "single_span/code_check.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/numbers.h"
#include "single_span/beam_rules.h"

namespace trellis::single_span {

using namespace code_check;  // the rules, their texts and codes
namespace {

double Field(const SingleSpanJob& job, CodeCheckField field) {
  return ParseLenient(job.code_check_texts[static_cast<std::size_t>(field)]);
}

}  // namespace

double LastAxialForce(const std::vector<AppliedLoad>& loads) {
  double force = 0;
  for (const AppliedLoad& load : loads)
    if (load.axial != 0) force = load.axial;
  return force;
}

namespace {

// "Bending = 1.23, PER F1-6 - fails": actual / allowable of one check. Without an allowable
// stress a check with a stress has no ratio.
std::string RatioLine(const std::string& name, double actual, double allowable,
                      const std::string& which, const std::string& rule) {
  std::string ratio;
  bool fails = false;
  if (allowable > 0) {
    ratio = Fixed2(std::fabs(actual) / allowable);
    fails = std::fabs(actual) > allowable;
  } else if (actual == 0) {
    ratio = Fixed2(0);
  } else {
    return name + " = no allowable stress";
  }
  // A check that has no rule (no axial load) has no axis to name either.
  const std::string per = rule.empty() ? std::string() : which + (", PER " + rule);
  return name + " = " + ratio + per + (fails ? " - fails" : " - passes");
}

std::vector<std::string> RatioLines(const SingleSpanStresses& st, const CodeCheckResults& r) {
  // Axial and combined: the buckling axis with the larger ratio governs.
  const double axial1 = st.fa1 > 0 ? std::fabs(st.fa) / st.fa1 : 0;
  const double axial2 = st.fa2 > 0 ? std::fabs(st.fa) / st.fa2 : 0;
  const bool axial_strong = axial2 > axial1 || (st.fa1 <= 0 && st.fa2 > 0);
  const bool combined_strong = std::fabs(st.combined2) > std::fabs(st.combined1);
  const char* weak = " (Weak axis buckling)";
  const char* strong = " (Strong axis buckling)";
  return {
      "",
      "RATIO OF ACTUAL TO ALLOWABLE:",
      "",
      RatioLine("Axial", st.fa, axial_strong ? st.fa2 : st.fa1, axial_strong ? strong : weak,
                r.axial_rule[axial_strong ? 2 : 1]),
      RatioLine("Bending", st.fb, st.fb_allowable, "", r.bending_rule[1]),
      RatioLine("Shear", st.fv, st.fv_allowable, "", r.shear_rule[1]),
      RatioLine("Combined", combined_strong ? st.combined2 : st.combined1, 1,
                combined_strong ? strong : weak, r.combined_rule[combined_strong ? 2 : 1]),
  };
}

// `completed` is set when the check ran to its end.
SingleSpanCheckResult CheckWith(CodeCheck& check, const SingleSpanCheckInput& in, Prompter& say,
                                bool& completed) {
  completed = false;
  SingleSpanCheckResult out;
  out.cm = in.cm;
  if (!in.analysis_done) {
    say.Message(kNoAnalysisMessage);
    return out;
  }
  // Without the span constants there is nothing sound to check; the run stops here.
  if (!(in.length > 0) || !(in.e > 0) || !(in.inertia > 0)) {
    say.Message(kNeedLeiMessage);
    return out;
  }
  const double unbraced = UnbracedLengthFor(in.unbraced, in.length);

  check.ResetCodeCheck();
  out.rt = ComputeMemberRt(say, in.member_type, in.bf, in.tf, in.d, in.tw);
  out.rt_computed = true;

  const double m = std::fabs(in.max_moment * 12 / 1000);  // kip-in
  const double v = std::fabs(in.max_shear / 1000);        // kips
  const double lu = unbraced * 12;                        // in
  const double span = in.length * 12;                     // in
  const double e = in.e / 1000;                           // ksi
  const double p = in.axial_force / 1000;                 // kips
  auto stopped = [&check] { return check.code_check_error() == 1; };

  if (p != 0) {
    check.ActualAxialStress(say, in.area, p, 1);
    if (stopped()) return out;
  }
  const double s = in.bending_axis == kWeakAxis ? in.sy : in.sx;
  check.ActualBendingStress(say, m, s, 1);
  if (stopped()) return out;
  check.ActualShearStress(say, v, in.av, 1);
  if (stopped()) return out;
  if (p != 0) {
    // Index 1: buckling about the weak axis over the unbraced length; index 2: about the strong
    // axis over the whole span.
    check.AllowableAxialStress(say, p, in.k, lu, in.r_weak, e, in.fy, 1);
    if (stopped()) return out;
    check.AllowableAxialStress(say, p, in.k, span, in.r_strong, e, in.fy, 2);
    if (stopped()) return out;
  }
  check.AllowableBendingStress(say, in.member_type, in.bending_axis, in.compactness_class, in.bf,
                               lu, in.fy, in.tf, out.rt, in.d, 1);
  if (stopped()) return out;
  check.AllowableShearStress(say, in.member_type, in.d, in.tf, in.tw, in.fy, 1);
  if (stopped()) return out;

  const CodeCheckResults& r = check.results();
  double cm = in.cm;
  check.CombinedStressFactor(say, r.actual_axial[1], r.allowable_axial[1], lu, in.r_weak, e, cm,
                             std::fabs(r.actual_bending[1]), r.allowable_bending[1], in.fy, 1,
                             in.k);
  check.CombinedStressFactor(say, r.actual_axial[1], r.allowable_axial[2], span, in.r_strong, e, cm,
                             std::fabs(r.actual_bending[1]), r.allowable_bending[1], in.fy, 2,
                             in.k);
  out.cm = cm;
  if (stopped()) return out;

  SingleSpanStresses& st = out.stresses;
  st.fa = r.actual_axial[1];
  st.fa1 = r.allowable_axial[1];
  st.fa2 = r.allowable_axial[2];
  st.fb = r.actual_bending[1];
  st.fb_allowable = r.allowable_bending[1];
  st.fv = r.actual_shear[1];
  st.fv_allowable = r.allowable_shear[1];
  st.combined1 = r.combined[1];
  st.combined2 = r.combined[2];

  out.axial_fails = std::fabs(st.fa) > st.fa1 || std::fabs(st.fa) > st.fa2;
  out.bending_fails = std::fabs(st.fb) > st.fb_allowable;
  out.shear_fails = std::fabs(st.fv) > st.fv_allowable;
  out.combined_fails = std::fabs(st.combined1) > 1 || std::fabs(st.combined2) > 1;

  std::vector<std::string>& l = out.lines;
  l.push_back("AXIAL STRESS = " + Fixed2(st.fa) + " ksi");
  l.push_back("ALLOWABLE AXIAL STRESS(Weak axis buckling) = " + Fixed2(st.fa1) + " ksi, PER " +
              r.axial_rule[1]);
  l.push_back(r.cautions[kAxialCautionRow][1]);
  l.push_back("ALLOWABLE AXIAL STRESS(Strong axis buckling) = " + Fixed2(st.fa2) + " ksi, PER " +
              r.axial_rule[2]);
  l.push_back("");
  l.push_back("BENDING STRESS = " + Fixed2(st.fb) + " ksi");
  l.push_back("ALLOWABLE BENDING STRESS = " + Fixed2(st.fb_allowable) + " ksi, PER " +
              r.bending_rule[1]);
  l.push_back(r.cautions[kBendingCautionRow][1]);
  l.push_back("");
  l.push_back("SHEAR STRESS = " + Fixed2(st.fv) + " ksi");
  l.push_back("ALLOWABLE SHEAR STRESS = " + Fixed2(st.fv_allowable) + " ksi, PER " +
              r.shear_rule[1]);
  l.push_back(r.cautions[kShearCautionRow][1]);
  l.push_back("");
  l.push_back("COMBINED AXIAL AND BENDING FACTOR(Weak axis buckling) IS " + Fixed2(st.combined1) +
              " PER " + r.combined_rule[1]);
  l.push_back("COMBINED AXIAL AND BENDING FACTOR(Strong axis buckling) IS " + Fixed2(st.combined2) +
              " PER " + r.combined_rule[2]);
  l.push_back("");
  l.push_back("CONCLUSION:");
  l.push_back("");
  l.push_back(out.axial_fails ? "The member fails due to axial stress !"
                              : "The member axial stress passes !");
  l.push_back(out.bending_fails ? "The member fails due to bending stress !"
                                : "The member bending stress passes !");
  l.push_back(out.shear_fails ? "The member fails due to shear stress !"
                              : "The member shear stress passes !");
  l.push_back(out.combined_fails ? "The member fails due to combined stress !"
                                 : "The member combined stress passes !");
  if (in.compactness_class == kCompact) l.push_back("Member is treated as compact.");
  if (in.compactness_class == kNonCompact) l.push_back("Member is treated as non-compact.");
  out.ratio_lines = RatioLines(st, r);
  completed = true;
  return out;
}

}  // namespace

SingleSpanCheckResult RunSingleSpanCodeCheck(CodeCheck& check, const SingleSpanCheckInput& in,
                                             Prompter& prompter) {
  // Every text is kept for the result as well as shown, in the order it arose.
  MessageLog log(&prompter);
  bool completed = false;
  SingleSpanCheckResult out = CheckWith(check, in, log, completed);
  out.messages = log.messages();
  if (!completed) out.outcome = Outcome::Failed(out.messages.empty() ? "" : out.messages.back());
  return out;
}

CombinationRatio LargestRatio(const SingleSpanCheckResult& checked) {
  const SingleSpanStresses& st = checked.stresses;
  // A stress without an allowable one has no finite ratio: it governs.
  auto ratio = [](double actual, double allowable) {
    if (allowable > 0) return std::fabs(actual) / allowable;
    return actual == 0 ? 0.0 : HUGE_VAL;
  };
  const double axial = std::max(st.fa1 > 0 ? std::fabs(st.fa) / st.fa1 : 0.0,
                                st.fa2 > 0 ? std::fabs(st.fa) / st.fa2 : 0.0);
  const std::pair<const char*, double> checks[] = {
      {"Axial", axial},
      {"Bending", ratio(st.fb, st.fb_allowable)},
      {"Shear", ratio(st.fv, st.fv_allowable)},
      {"Combined", std::max(std::fabs(st.combined1), std::fabs(st.combined2))},
  };
  CombinationRatio largest{checked.combination, checks[0].second, checks[0].first};
  for (const auto& [name, value] : checks)
    if (value > largest.ratio) largest = {checked.combination, value, name};
  return largest;
}

SingleSpanCheckResult RunCombinationsCodeCheck(CodeCheck& check, const SingleSpanCheckInput& input,
                                               const std::vector<CombinationForces>& combinations,
                                               Prompter& prompter) {
  if (combinations.empty()) {
    SingleSpanCheckResult refused;
    prompter.Message(kNoCombinationToCheck);
    refused.messages = {kNoCombinationToCheck};
    refused.outcome = Outcome::Failed(kNoCombinationToCheck);
    return refused;
  }
  auto input_for = [&input](const CombinationForces& c) {
    SingleSpanCheckInput in = input;
    in.max_moment = c.max_moment;
    in.max_shear = c.max_shear;
    in.axial_force = c.axial_force;
    return in;
  };
  // Each combination quietly first; its texts are shown only for the one that governs (or stops).
  std::vector<CombinationRatio> ratios;
  std::size_t governing = 0;
  for (std::size_t i = 0; i < combinations.size(); ++i) {
    MessageLog quiet;
    SingleSpanCheckResult checked =
        RunSingleSpanCodeCheck(check, input_for(combinations[i]), quiet);
    if (!checked.outcome.ok()) {
      // Shown again through the caller's prompter, as a check of this combination alone shows it.
      return RunSingleSpanCodeCheck(check, input_for(combinations[i]), prompter);
    }
    checked.combination = combinations[i].name;
    ratios.push_back(LargestRatio(checked));
    if (ratios.back().ratio > ratios[governing].ratio) governing = i;
  }
  SingleSpanCheckResult out =
      RunSingleSpanCodeCheck(check, input_for(combinations[governing]), prompter);
  if (!out.outcome.ok()) return out;
  out.combination = combinations[governing].name;
  out.by_combination = ratios;
  out.lines.push_back("");
  out.lines.push_back("GOVERNING LOAD COMBINATION: " + out.combination);
  out.ratio_lines.push_back("");
  out.ratio_lines.push_back("LARGEST RATIO BY LOAD COMBINATION:");
  out.ratio_lines.push_back("");
  for (std::size_t i = 0; i < ratios.size(); ++i) {
    const CombinationRatio& r = ratios[i];
    const std::string value = std::isfinite(r.ratio) ? Fixed2(r.ratio) : "no allowable stress";
    out.ratio_lines.push_back(r.combination + " = " + value + " (" + r.check + ")" +
                              (i == governing ? " - governs" : ""));
  }
  return out;
}

SingleSpanCheckInput CheckInputFromJob(const SingleSpanJob& job, double max_moment,
                                       double max_shear, bool analysis_done) {
  SingleSpanCheckInput in;
  in.analysis_done = analysis_done;
  in.length = ParseLenient(job.length_text);
  in.e = ParseLenient(job.e_text);
  in.inertia = ParseLenient(job.inertia_text);
  in.unbraced = ParseLenient(job.unbraced_text);
  in.bf = Field(job, kBf);
  in.d = Field(job, kD);
  in.tf = Field(job, kTf);
  in.tw = Field(job, kTw);
  in.area = Field(job, kArea);
  in.sx = Field(job, kSx);
  in.sy = Field(job, kSy);
  in.r_weak = Field(job, kRy);
  in.r_strong = Field(job, kRx);
  in.fy = Field(job, kFy);
  in.k = Field(job, kK);
  in.av = Field(job, kAv);
  in.member_type = job.member_type;
  in.compactness_class = job.compact_choice;
  in.bending_axis = job.axis;
  in.cm = job.code_check_factor;
  in.max_moment = max_moment;
  in.max_shear = max_shear;
  in.axial_force = LastAxialForce(job.loads);
  return in;
}

SiStressRun RunSiStresses(const SiStressValues& previous, const SiStressInput& in) {
  SiStressRun run;
  run.values = previous;
  if (!in.analysis_done) {
    run.messages.push_back(kNoAnalysisMessage);
    run.outcome = Outcome::Failed(kNoAnalysisMessage);
    return run;
  }
  auto update = [&run](double& value, double force, double divisor, double scale) {
    if (!(divisor > 0)) return;
    const double stress = force / (divisor / scale) / 1000;
    if (std::isfinite(stress))
      value = stress;
    else
      run.messages.push_back(kOverflowText);
  };
  const double s = in.bending_axis == kWeakAxis ? in.sy : in.sx;
  update(run.values.bending, in.max_moment, s, 100.0 * 100.0 * 100.0);
  update(run.values.shear, in.max_shear, in.av, 100.0 * 100.0);
  update(run.values.axial, in.axial_force, in.area, 100.0 * 100.0);
  return run;
}

SiStressInput SiStressInputFromJob(const SingleSpanJob& job, double max_moment, double max_shear,
                                   bool analysis_done) {
  SiStressInput in;
  in.analysis_done = analysis_done;
  in.max_moment = max_moment;
  in.max_shear = max_shear;
  in.axial_force = LastAxialForce(job.loads);
  in.sx = Field(job, kSx);
  in.sy = Field(job, kSy);
  in.av = Field(job, kAv);
  in.area = Field(job, kArea);
  in.bending_axis = job.axis;
  return in;
}

}  // namespace trellis::single_span
