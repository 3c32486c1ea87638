// The run's cases, combinations and envelope as the document keeps them: the envelope against
// the one built directly, the deflection limits by hand, the report's added lines and the
// 9th-edition check per combination and pattern against every arrangement tried separately.

#include "multi_span/combined.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "multi_span/document.h"
#include "multi_span/json_job_file.h"
#include "multi_span/steel_job.h"
#include "support/scripted_prompter.h"

namespace trellis::multi_span {
namespace {

struct Fixture {
  AppState state;
  code_check::CodeCheck check;
  Document doc{state, check};
  ScriptedPrompter prompter;
};

// Loads a model into the document through its JSON form, as a user's .msj job would come in.
void Take(Fixture& f, const Model& m) {
  const std::string path = ::testing::TempDir() + "/combined_test_job.msj";
  ASSERT_TRUE(WriteFileAtomic(path, WriteJsonJob(m)).ok());
  ASSERT_TRUE(f.doc.LoadFile(path, true).ok());
}

// Two (or more) equal spans, every span carrying `dead` and `live` lb/ft, the W12x26 section.
Model DeadAndLive(int spans, float length, float dead, float live, CombinationSet set) {
  Model m = SteelJob(length);
  m.span_count = static_cast<std::int16_t>(spans);
  for (int i = 1; i <= spans; ++i) {
    m.span(i) = m.span(1);
    m.span(i).uniform_load = dead;
    m.span(i).uniform_case = LoadCase::kD;
    m.span(i).more_uniform = {{live, LoadCase::kL}};
  }
  m.combinations.set = set;
  m.patterned[CaseIndex(LoadCase::kL)] = true;
  return m;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

TEST(MultiSpanCombined, TheDocumentsEnvelopeIsTheOneBuiltFromTheJobDirectly) {
  Fixture f;
  Model m = DeadAndLive(3, 12, 400, 900, CombinationSet::kAsceStrength);
  m.span(2).point_load_count = 1;
  m.span(2).load_p[1] = 3000;
  m.span(2).load_x[1] = 4;
  m.span(2).load_case[1] = LoadCase::kS;
  m.integration_steps = 600;
  Take(f, m);
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_NE(f.doc.combined(), nullptr);
  const PatternEnvelope direct(EnvelopeInputOf(f.doc.model()).job);
  const PatternEnvelope& kept = *f.doc.combined()->envelope;
  EXPECT_EQ(kept.x(), direct.x());
  for (Effect e : {Effect::kShear, Effect::kMoment, Effect::kDeflection}) {
    for (bool largest : {true, false}) {
      EXPECT_EQ(kept.Values(e, largest), direct.Values(e, largest));
      EXPECT_EQ(kept.GoverningBy(e, largest), direct.GoverningBy(e, largest));
    }
  }
  EXPECT_EQ(kept.reactions_max(), direct.reactions_max());
  EXPECT_EQ(kept.reactions_min(), direct.reactions_min());

  // The chooser: the envelope, each case, each combination; a combination's diagram is its
  // cases' diagrams times its factors, every span loaded.
  const std::vector<DiagramChoice> choices = f.doc.DiagramChoices();
  ASSERT_GE(choices.size(), 1u + 3u + 1u);
  EXPECT_EQ(choices[0].kind, DiagramChoice::Kind::kEnvelope);
  EXPECT_EQ(choices[1].label, "Case D");
  EXPECT_EQ(choices[2].label, "Case L");
  EXPECT_EQ(choices[3].label, "Case S");
  const StationDiagrams env = f.doc.Diagrams(choices[0]);
  EXPECT_TRUE(env.envelope);
  EXPECT_EQ(env.moment_max, direct.moment_max());
  const auto combo = std::find_if(choices.begin(), choices.end(), [](const DiagramChoice& c) {
    return c.label == "1.2D + 1.6L + 0.5S";
  });
  ASSERT_NE(combo, choices.end());
  const StationDiagrams one = f.doc.Diagrams(*combo);
  EXPECT_FALSE(one.envelope);
  const std::size_t k = one.x.size() / 2;
  const double by_hand = 1.2 * kept.CaseValues(0, Effect::kMoment)[k] +
                         1.6 * kept.CaseValues(1, Effect::kMoment)[k] +
                         0.5 * kept.CaseValues(2, Effect::kMoment)[k];
  EXPECT_NEAR(one.moment_max[k], by_hand, 1e-9 * std::fabs(by_hand));
  EXPECT_EQ(one.moment_min, one.moment_max);
  // Every station's governing combination lies on or outside the single combination's value.
  for (std::size_t s = 0; s < one.x.size(); ++s) {
    EXPECT_GE(env.moment_max[s] + 1e-6, one.moment_max[s]);
    EXPECT_LE(env.moment_min[s] - 1e-6, one.moment_min[s]);
  }
  EXPECT_FALSE(f.doc.GoverningAt(Effect::kMoment, true, static_cast<int>(k)).empty());
  // A choice of another run shows nothing rather than another loading.
  EXPECT_TRUE(f.doc.Diagrams({DiagramChoice::Kind::kCase, 7, "Case W"}).x.empty());
  EXPECT_TRUE(f.doc.Diagrams({DiagramChoice::Kind::kCombination, -1, "?"}).moment_max.empty());
}

// Two equal spans under a uniform live load w patterned span by span: the largest deflection is
// with live load on one span alone, 0.0092 wL^4/EI (AISC Manual, Beam Diagrams case 30), at
// 0.472 L. By hand: span 1 simply supported under w with the support moment wL^2/16 at its right
// end: y(x) = w x (L^3 - 2 L x^2 + x^3) / 24EI - M x (L^2 - x^2) / 6EIL.
TEST(MultiSpanCombined, LiveLoadDeflectionLimitOfTwoEqualSpans) {
  Fixture f;
  const float length = 20, w = 1000;
  Model m = DeadAndLive(2, length, 0, w, CombinationSet::kAsceAsd);
  m.span(1).uniform_load = m.span(2).uniform_load = 300;  // some dead load for the total limit
  Take(f, m);
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  const CombinedRun& run = *f.doc.combined();
  const double ei = 29e6 * 204.0 / 144.0;  // lb-ft^2
  double hand = 0;
  const double mb = w * length * length / 16;
  for (int k = 0; k <= 20000; ++k) {
    const double x = length * k / 20000.0;
    const double y = w * x * (std::pow(length, 3) - 2 * length * x * x + x * x * x) / (24 * ei) -
                     mb * x * (length * length - x * x) / (6 * ei * length);
    hand = std::max(hand, y * 12);
  }
  const double coefficient = 0.0092 * w * std::pow(length, 4) / ei * 12;
  for (int i = 1; i <= 2; ++i) {
    const DeflectionLimitCheck& live = run.deflection_limits[static_cast<std::size_t>(i)].live;
    EXPECT_NEAR(live.deflection, hand, 2e-4 * hand) << "span " << i;
    EXPECT_NEAR(live.deflection, coefficient, 0.01 * coefficient) << "span " << i;
    EXPECT_DOUBLE_EQ(live.allowed, length * 12 / 360.0);
    EXPECT_NEAR(live.ratio, live.deflection / live.allowed, 1e-12);
    EXPECT_TRUE(live.passes());
    EXPECT_EQ(live.governing, "L, L on span " + std::to_string(i));
    EXPECT_DOUBLE_EQ(run.deflection_limits[static_cast<std::size_t>(i)].total.allowed,
                     length * 12 / 240.0);
  }
  EXPECT_NEAR(run.deflection_limits[1].live.x, 0.472 * length, 0.01 * length);
  // The total load: D + L, L on the span alone, larger than the live load's.
  const DeflectionLimitCheck& total = run.deflection_limits[1].total;
  EXPECT_EQ(total.governing, "D + L, L on span 1");
  EXPECT_GT(total.deflection, run.deflection_limits[1].live.deflection);

  // A limit the beam fails: L/5000.
  ASSERT_TRUE(f.doc.SetDeflectionLimits("5000", "240", f.prompter).ok());
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  EXPECT_FALSE(f.doc.combined()->deflection_limits[1].live.passes());
  EXPECT_NEAR(f.doc.combined()->deflection_limits[1].live.ratio, hand / (length * 12 / 5000.0),
              1e-3);
}

TEST(MultiSpanCombined, ACantileverEndSpanTakesItsLimitOnTwiceItsLength) {
  Fixture f;
  Model m = DeadAndLive(2, 10, 200, 500, CombinationSet::kAsceAsd);
  m.right_end_support = EndSupport::kNone;
  m.span(2).length = 4;
  m.span(2).unbraced_length = 4;
  Take(f, m);
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  const CombinedRun& run = *f.doc.combined();
  EXPECT_DOUBLE_EQ(run.deflection_limits[1].live.length, 10);
  EXPECT_DOUBLE_EQ(run.deflection_limits[2].live.length, 8);
  EXPECT_DOUBLE_EQ(run.deflection_limits[2].live.allowed, 8 * 12 / 360.0);
  // The tip governs the overhang: the larger of live load on span 1 alone (lifting it) and on
  // the overhang alone (dropping it), each analysed on its own.
  double tip[3] = {0, 0, 0};
  for (int loaded = 1; loaded <= 2; ++loaded) {
    Beam b = BeamFromModel(f.doc.model());
    for (int i = 1; i <= 2; ++i) {
      b.spans[static_cast<std::size_t>(i)].uniform_load = i == loaded ? 500 : 0;
    }
    tip[loaded] = Analysis(b, 1, UnitSystem::kUs).DeflectionAt(14);
  }
  EXPECT_LT(tip[1], 0);
  EXPECT_GT(tip[2], 0);
  const int governs = std::fabs(tip[1]) > std::fabs(tip[2]) ? 1 : 2;
  EXPECT_EQ(run.deflection_limits[2].live.governing, "L, L on span " + std::to_string(governs));
  EXPECT_NEAR(run.deflection_limits[2].live.deflection, std::fabs(tip[governs]), 1e-6);
  EXPECT_NEAR(run.deflection_limits[2].live.x, 14, 1e-9);
  const std::vector<std::string> report = f.doc.ReportLines();
  EXPECT_TRUE(HasLine(report, "SPAN NO.  2 (cantilever: limits on twice its length)"))
      << testing::PrintToString(report);
  EXPECT_TRUE(HasLineStarting(report, "Live load L/360 = 0.2667 in, deflection "));
}

// A combination of the job's own list naming a case without loads is skipped at the run, and the
// report's notes say so; the combinations formed are listed.
TEST(MultiSpanCombined, TheReportListsTheOwnCombinationsAndTheRunsNotes) {
  Fixture f;
  Model m = DeadAndLive(2, 10, 200, 500, CombinationSet::kOwn);
  Combination dl, ds;
  dl.name = "Service";
  dl.factors[LoadCase::kD] = 1;
  dl.factors[LoadCase::kL] = 0.5;
  ds.name = "Snow";
  ds.factors[LoadCase::kD] = 1;
  ds.factors[LoadCase::kS] = 1;
  m.combinations.own = {dl, ds};
  Take(f, m);
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_EQ(f.doc.combined()->notes().size(), 1u);
  const std::vector<std::string> report = f.doc.ReportLines();
  EXPECT_TRUE(HasLine(report, "COMBINATION Service (every span loaded)"));
  EXPECT_FALSE(HasLine(report, "COMBINATION Snow (every span loaded)"));
  EXPECT_TRUE(HasLine(report, "NOTES"));
  EXPECT_TRUE(HasLine(report, f.doc.combined()->notes()[0]));
  // Over the middle support with live load on both spans: (200 + 0.5 x 500) 10^2 / 8, and the
  // reaction there 5wL/4.
  EXPECT_TRUE(HasLine(report, "Span  1 end moments(ft-lbs) = 0.00, 5625.00"))
      << testing::PrintToString(report);
  EXPECT_TRUE(HasLineStarting(report, "Support No.  2: largest 5625.00 lbs by Service, L on spans 1, 2"));
}

// The document's setters of cases, sets and patterns: what they store, and what they refuse.
TEST(MultiSpanCombined, CasesSetsAndPatternsThroughTheDocument) {
  Fixture f;
  // The point load's case travels with the load; a refused load keeps the slot as it was.
  ASSERT_TRUE(f.doc.UpdateLoad("2", "500", LoadCase::kS, f.prompter).ok());
  EXPECT_EQ(f.doc.span().load_case[1], LoadCase::kS);
  EXPECT_TRUE(f.doc.UpdateLoad("99", "700", LoadCase::kW, f.prompter).failed());
  EXPECT_EQ(f.doc.span().load_case[1], LoadCase::kS);
  EXPECT_EQ(f.doc.span().load_p[1], 500);
  // The uniform loads: the first is the span's own, the rest follow it with their cases.
  ASSERT_TRUE(f.doc.SetUniformLoads({{120, LoadCase::kLr}, {300, LoadCase::kL}, {-40, LoadCase::kW}},
                                    f.prompter).ok());
  EXPECT_EQ(f.doc.span().uniform_load, 120);
  EXPECT_EQ(f.doc.span().uniform_case, LoadCase::kLr);
  ASSERT_EQ(f.doc.span().more_uniform.size(), 2u);
  EXPECT_EQ(f.doc.span().more_uniform[1].load_case, LoadCase::kW);
  EXPECT_EQ(f.doc.UniformLoads().size(), 3u);
  // A load of 0 is refused and the list stays as it was.
  EXPECT_TRUE(f.doc.SetUniformLoads({{300, LoadCase::kL}, {0, LoadCase::kS}}, f.prompter).failed());
  EXPECT_EQ(f.doc.span().uniform_case, LoadCase::kLr);
  EXPECT_EQ(f.doc.span().more_uniform.size(), 2u);
  // A first set patterns L; a later choice keeps the patterns the user set.
  EXPECT_FALSE(f.doc.patterned(LoadCase::kL));
  f.doc.SetCombinations({CombinationSet::kAsceAsd, {}});
  EXPECT_TRUE(f.doc.patterned(LoadCase::kL));
  f.doc.SetPatterned(LoadCase::kL, false);
  f.doc.SetPatterned(LoadCase::kS, true);
  f.doc.SetCombinations({CombinationSet::kAsceStrength, {}});
  EXPECT_FALSE(f.doc.patterned(LoadCase::kL));
  EXPECT_TRUE(f.doc.patterned(LoadCase::kS));
  // A named set keeps no own list.
  Combination own;
  own.name = "Mine";
  own.factors[LoadCase::kD] = 1;
  f.doc.SetCombinations({CombinationSet::kAsceAsd, {own}});
  EXPECT_TRUE(f.doc.combinations().own.empty());
  f.doc.SetCombinations({CombinationSet::kOwn, {own}});
  ASSERT_EQ(f.doc.combinations().own.size(), 1u);
  EXPECT_TRUE(NeedsJsonLayout(f.doc.model()));
}

TEST(MultiSpanCombined, DeflectionLimitsAreReadStrictlyAndRefusedWithoutChange) {
  Fixture f;
  for (const auto& [live, total] : {std::pair{"0", "240"}, std::pair{"360", "-1"},
                                    std::pair{"abc", "240"}, std::pair{"360", ""}}) {
    const Outcome o = f.doc.SetDeflectionLimits(live, total, f.prompter);
    EXPECT_TRUE(o.failed()) << live << " " << total;
    EXPECT_EQ(f.doc.deflection_limits(), DeflectionLimits{});
  }
  EXPECT_EQ(f.prompter.LastMessage(),
            "The total-load deflection limit L/n needs a number n greater than 0.");
  ASSERT_TRUE(f.doc.SetDeflectionLimits("480", "360", f.prompter).ok());
  EXPECT_EQ(f.doc.deflection_limits(), (DeflectionLimits{480, 360}));
}

// Every combination of the set and every on/off arrangement of the live load on the spans, each
// analysed on its own: the largest |moment| and |shear| of span i over all of them.
struct Brute {
  double moment = 0, shear = 0;
  std::string moment_by;
};
Brute BruteForce(const Model& m, int span) {
  const JobEnvelopeInput in = EnvelopeInputOf(m);
  const int n = m.span_count;
  Brute out;
  for (const CaseCombination& comb : in.job.combinations) {
    for (int mask = 0; mask < (1 << n); ++mask) {
      Beam b = in.job.beam;
      for (int i = 1; i <= n; ++i) {
        for (std::size_t c = 0; c < in.job.cases.size(); ++c) {
          const CaseLoads& cl = in.job.cases[c];
          if (cl.patterned && !(mask & (1 << (i - 1)))) continue;
          b.spans[static_cast<std::size_t>(i)].uniform_load +=
              comb.factors[c] * cl.uniform[static_cast<std::size_t>(i)];
        }
      }
      const Analysis a(b, 1, m.unit_system, SettledEndMoments(b));
      const DiagramExtremes e = ComputeExtremes(a).spans[static_cast<std::size_t>(span)];
      const double mom = std::max(std::fabs(e.moment.max.value), std::fabs(e.moment.min.value));
      if (mom > out.moment + 1e-9) {
        out.moment = mom;
        out.moment_by = comb.name;
      }
      out.shear = std::max({out.shear, std::fabs(e.shear.max.value), std::fabs(e.shear.min.value)});
    }
  }
  return out;
}

TEST(MultiSpanCombined, TheCheckTakesEachCombinationAndPatternAndNamesTheGoverningOne) {
  Fixture f;
  // Three spans, the middle one short: its largest sagging comes with live load on it alone.
  Model m = DeadAndLive(3, 10, 300, 1500, CombinationSet::kAsceAsd);
  m.span(2).length = 6;
  m.span(2).unbraced_length = 6;
  Take(f, m);
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.PerformCodeCheck(f.prompter).ok());
  const StressOutput& s = *f.doc.stresses();
  for (int i = 1; i <= 3; ++i) {
    const Brute b = BruteForce(f.doc.model(), i);
    const Span& sp = f.doc.model().span(i);
    EXPECT_NEAR(s.spans[static_cast<std::size_t>(i)].actual_bending,
                b.moment * 12 / 1000 / sp.section_modulus, 1e-3)
        << "span " << i;
    EXPECT_NEAR(s.spans[static_cast<std::size_t>(i)].actual_shear,
                b.shear / 1000 / sp.shear_area, 1e-3)
        << "span " << i;
    const SpanDemand& d = f.doc.combined()->demand[1][static_cast<std::size_t>(i)];  // D + L
    EXPECT_EQ(d.moment_by.rfind(b.moment_by, 0), 0u) << d.moment_by;
  }
  // The supports govern the outer spans with live load on both spans beside the support; each
  // span's governing pattern is named under its allowable stress.
  const std::vector<std::string>& lines = f.doc.stress_lines();
  EXPECT_TRUE(HasLine(lines, "Governed by D + L, L on spans 1, 2")) << testing::PrintToString(lines);
  EXPECT_TRUE(HasLine(lines, "Governed by D + L, L on spans 2, 3"));
  // The report lists the check with the governing names and the envelope after today's lines.
  const std::vector<std::string> report = f.doc.ReportLines();
  EXPECT_TRUE(HasLine(report, "Governed by D + L, L on spans 1, 2"));
  EXPECT_TRUE(HasLine(report, "ENVELOPE (every combination and pattern)"));
  EXPECT_TRUE(HasLine(report, "Set: ASCE 7-16 allowable stress design (2.4.1)"));
  EXPECT_TRUE(HasLine(report, "Patterned (span by span): L"));
  EXPECT_TRUE(HasLine(report, "COMBINATION D + L (every span loaded)"));
  EXPECT_TRUE(HasLineStarting(report, "Live load L/360 = 0.3333 in, deflection "));
  EXPECT_TRUE(HasLineStarting(report, "Largest negative moment(ft-lbs) = "));
}

TEST(MultiSpanCombined, TheStrengthSetIsRefusedByTheAllowableStressCheck) {
  Fixture f;
  Take(f, DeadAndLive(2, 10, 300, 800, CombinationSet::kAsceStrength));
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  const Outcome o = f.doc.PerformCodeCheck(f.prompter);
  ASSERT_TRUE(o.failed());
  EXPECT_EQ(o.message(), kStrengthSetRefusal);
  EXPECT_EQ(f.prompter.LastMessage(), kStrengthSetRefusal);
  EXPECT_TRUE(f.doc.stress_lines().empty());
  EXPECT_FALSE(f.doc.check_current());
}

// The SI stress list takes any set: each span's largest stresses over the combinations and
// patterns, named.
TEST(MultiSpanCombined, TheSiStressListTakesEachCombinationAndPattern) {
  Fixture f;
  f.state.unit_system = UnitSystem::kSi;
  Model m = DeadAndLive(2, 6, 3000, 9000, CombinationSet::kAsceStrength);
  m.unit_system = UnitSystem::kSi;
  for (int i = 1; i <= 2; ++i) m.span(i).e = kCarbonSteelESi;
  Take(f, m);
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.ShowSiStresses(f.prompter).ok()) << f.prompter.LastMessage();
  for (int i = 1; i <= 2; ++i) {
    const Brute b = BruteForce(f.doc.model(), i);
    const Span& sp = f.doc.model().span(i);
    EXPECT_NEAR(f.doc.stresses()->spans[static_cast<std::size_t>(i)].actual_bending,
                b.moment / 1000 / (sp.section_modulus / 1e6), 1e-3 * b.moment / sp.section_modulus)
        << "span " << i;
  }
  EXPECT_TRUE(HasLine(f.doc.stress_lines(), "Governed by 1.2D + 1.6L, L on spans 1, 2"))
      << testing::PrintToString(f.doc.stress_lines());
}

// The report of an envelope: the textbook coefficients of two equal spans with live load
// patterned (+0.0957 wL^2 in the loaded span, -0.125 wL^2 at the support with both loaded). The
// job has no dead load, so the set's "D + L" is the live load alone.
TEST(MultiSpanCombined, TheReportNamesTheEnvelopesGoverningPatternPerSpan) {
  Fixture f;
  const float w = 1000, length = 20;
  Take(f, DeadAndLive(2, length, 0, w, CombinationSet::kAsceAsd));
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  const SpanEnvelopeExtremes& e = f.doc.combined()->span_envelope[1];
  EXPECT_NEAR(e.moment_max.value, 0.0957 * w * length * length, 5e-4 * w * length * length);
  EXPECT_EQ(e.moment_max.by, "D + L, L on span 1");
  EXPECT_NEAR(e.moment_min.value, -0.125 * w * length * length, 1e-6 * w * length * length);
  EXPECT_EQ(e.moment_min.by, "D + L, L on spans 1, 2");
  EXPECT_NEAR(e.moment_min.x, length, 1e-9);
  // Shear just left of the middle support: 5wL/8 with both spans loaded.
  EXPECT_NEAR(e.shear_min.value, -0.625 * w * length, 1e-6 * w * length);
  const std::vector<std::string> report = f.doc.ReportLines();
  EXPECT_TRUE(HasLine(report, "Min. Moment(ft-lbs) = -50000.00 at x = 20.00 ft by D + L, L on spans 1, 2"))
      << testing::PrintToString(report);
}

TEST(MultiSpanCombined, ADeadLoadJobWithoutASetReportsAsItAlwaysHas) {
  Fixture f, g;
  Model m = SteelJob(10);
  Take(f, m);
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.PerformCodeCheck(f.prompter).ok());
  // The same job checked with the span maxima of the loads as entered, as before the cases.
  CodeCheckRules rules(g.check);
  const StressOutput before = PerformCodeCheck(f.doc.model(), f.doc.results().maxima, rules);
  EXPECT_EQ(f.doc.stress_lines(), before.lines);
  const std::vector<std::string> report = f.doc.ReportLines();
  EXPECT_FALSE(HasLineStarting(report, "DEFLECTION LIMITS"));
  EXPECT_FALSE(HasLineStarting(report, "LOAD COMBINATIONS"));
  EXPECT_FALSE(HasLineStarting(report, "Governed by"));
}

}  // namespace
}  // namespace trellis::multi_span
