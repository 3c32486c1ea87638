// The continuous beam checked to AISC 360-16 span by span: against CheckMember called directly
// with the span's values worked by hand, Cb of each segment by F1-1 by hand, the governing
// combination and pattern against every arrangement checked separately, and the refusals.

#include "multi_span/aisc360_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "aisc360/member_check.h"
#include "multi_span/document.h"
#include "multi_span/json_job_file.h"
#include "support/scripted_prompter.h"

namespace trellis::multi_span {
namespace {

const std::string kTable = std::string(TRELLIS_DATA_DIR) + "/" + aisc360::kTableFileName;

struct Fixture {
  Fixture() { doc.SetAisc360TablePlaces({kTable}); }
  AppState state;
  code_check::CodeCheck check;
  Document doc{state, check};
  ScriptedPrompter prompter;
};

void Take(Fixture& f, const Model& m) {
  const std::string path = ::testing::TempDir() + "/aisc360_check_test_job.msj";
  ASSERT_TRUE(WriteFileAtomic(path, WriteJsonJob(m)).ok());
  ASSERT_TRUE(f.doc.LoadFile(path, true).ok());
}

// Two 20 ft spans of W18X50, Fy 50 ksi, under `dead` lb/ft (and `live` lb/ft of case L).
Model W18Job(SteelCheck check, float dead, float live = 0,
             CombinationSet set = CombinationSet::kNone) {
  Model m = NewModel(UnitSystem::kUs, 2);
  for (int i = 1; i <= 2; ++i) {
    Span& s = m.span(i);
    s.length = 20;
    s.unbraced_length = 20;
    s.inertia = 800;
    s.yield = 50;
    s.shape_name = "W18X50";
    s.uniform_load = dead;
    if (live != 0) s.more_uniform = {{live, LoadCase::kL}};
  }
  m.check = check;
  m.combinations.set = set;
  if (set != CombinationSet::kNone) m.patterned[CaseIndex(LoadCase::kL)] = true;
  return m;
}

const aisc360::SectionTable& Table() {
  static const aisc360::TableRead read = aisc360::ReadSectionTable(kTable);
  EXPECT_TRUE(read.outcome.ok()) << read.outcome.message();
  return read.table;
}

double F1_1(double m_max, double a, double b, double c) {
  return 12.5 * m_max / (2.5 * m_max + 3 * a + 4 * b + 3 * c);
}

// Two equal spans under w = 1 kip/ft, braced at midspan (Lb = 10 ft): span 1's moment is
// M(x) = 3wL/8 x - w x^2/2 = 7.5x - x^2/2 kip-ft, its shear 7.5 - x kips.
TEST(MultiSpanAisc360, EachSegmentIsCheckMemberWithItsOwnValuesAndCbByHand) {
  for (SteelCheck method : {SteelCheck::kAisc360Asd, SteelCheck::kAisc360Lrfd}) {
    Fixture f;
    Take(f, W18Job(method, 1000));
    ASSERT_TRUE(f.doc.Run(f.prompter).ok());
    ASSERT_TRUE(f.doc.EnterUnbracedLength("10", f.prompter).ok());
    ASSERT_TRUE(f.doc.PerformCodeCheck(f.prompter).ok()) << f.prompter.LastMessage();
    const Aisc360Output& out = *f.doc.aisc360();
    ASSERT_EQ(out.spans.size(), 3u);
    const aisc360::BeamCheck& span1 = out.spans[1].check;
    ASSERT_EQ(span1.segments.size(), 2u);
    const auto m = [](double x) { return 7.5 * x - x * x / 2; };
    struct Segment {
      double x0, x1, m_max, v_max;
    };
    const Segment by_hand[2] = {{0, 10, m(7.5), 7.5}, {10, 20, std::fabs(m(20)), 12.5}};
    const aisc360::Section* w18 = Table().Find("W18X50");
    ASSERT_NE(w18, nullptr);
    for (int k = 0; k < 2; ++k) {
      const Segment& h = by_hand[k];
      const aisc360::BeamSegment& seg = span1.segments[static_cast<std::size_t>(k)];
      const double q = (h.x1 - h.x0) / 4;
      const double cb = F1_1(h.m_max, std::fabs(m(h.x0 + q)), std::fabs(m(h.x0 + 2 * q)),
                             std::fabs(m(h.x0 + 3 * q)));
      EXPECT_NEAR(seg.cb, cb, 1e-4) << "segment " << k;
      EXPECT_NEAR(seg.m_max, h.m_max * 12, 1e-6) << "segment " << k;
      EXPECT_NEAR(seg.v_max, h.v_max, 1e-6) << "segment " << k;
      EXPECT_DOUBLE_EQ(seg.lb, 120);
      aisc360::MemberCheckInput in;
      in.method = method == SteelCheck::kAisc360Lrfd ? aisc360::DesignMethod::kLrfd
                                                      : aisc360::DesignMethod::kAsd;
      in.fy = 50;
      in.lb = 120;
      in.cb = cb;
      in.lcx = seg.check.input.lcx;
      in.lcy = seg.check.input.lcy;
      in.mx = h.m_max * 12;
      in.v = h.v_max;
      const aisc360::MemberCheck direct = aisc360::CheckMember(*w18, in);
      ASSERT_TRUE(direct.outcome.ok()) << direct.outcome.message();
      EXPECT_NEAR(seg.check.ratio, direct.ratio, 1e-6 * direct.ratio) << "segment " << k;
      EXPECT_NEAR(seg.check.Available(seg.check.flexure), direct.Available(direct.flexure),
                  1e-6 * direct.Available(direct.flexure));
    }
    // The hogging segment over the support carries twice the moment: it governs.
    EXPECT_EQ(span1.governing, 1);
    EXPECT_EQ(out.spans[1].governing, "As entered");
    // The note of loads as entered under LRFD, and the calculation in the report.
    const bool lrfd = method == SteelCheck::kAisc360Lrfd;
    EXPECT_EQ(!out.notes.empty(), lrfd);
    const std::vector<std::string> report = f.doc.ReportLines();
    EXPECT_NE(std::find(report.begin(), report.end(), "AISC 360-16 CALCULATION"), report.end());
    EXPECT_TRUE(std::any_of(report.begin(), report.end(), [](const std::string& l) {
      return l.find("(F1-1) Cb = 12.5 Mmax") != std::string::npos;
    }));
  }
}

// Every combination of the strength set and every on/off arrangement of the live load, each
// checked with CheckBeamSpan on its own diagram: the largest ratio is the document's, named.
TEST(MultiSpanAisc360, TheGoverningCombinationAndPatternIsTheWorstArrangement) {
  Fixture f;
  Take(f, W18Job(SteelCheck::kAisc360Lrfd, 800, 1500, CombinationSet::kAsceStrength));
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.PerformCodeCheck(f.prompter).ok()) << f.prompter.LastMessage();
  const Aisc360Output& out = *f.doc.aisc360();
  const JobEnvelopeInput in = EnvelopeInputOf(f.doc.model());
  const aisc360::Section* w18 = Table().Find("W18X50");
  ASSERT_NE(w18, nullptr);
  for (int span = 1; span <= 2; ++span) {
    double worst = 0;
    std::string worst_by;
    for (const CaseCombination& comb : in.job.combinations) {
      for (int mask = 0; mask < 4; ++mask) {
        Beam b = in.job.beam;
        std::string on;
        for (int i = 1; i <= 2; ++i) {
          for (std::size_t c = 0; c < in.job.cases.size(); ++c) {
            if (in.job.cases[c].patterned && !(mask & (1 << (i - 1)))) continue;
            b.spans[static_cast<std::size_t>(i)].uniform_load +=
                comb.factors[c] * in.job.cases[c].uniform[static_cast<std::size_t>(i)];
          }
        }
        const Analysis a(b, 1, UnitSystem::kUs, SettledEndMoments(b));
        const double x0 = span == 1 ? 0 : 20;
        aisc360::BeamCheckInput bi;
        bi.method = aisc360::DesignMethod::kLrfd;
        bi.fy = 50;
        bi.length = 240;
        bi.lb = 240;
        bi.diagram.moment = [&a, x0](double x) { return a.MomentAt(x0 + x / 12) * 12 / 1000; };
        bi.diagram.shear = [&a, x0](double x) {
          return a.ShearAt(x0 + std::min(x / 12, 20 - 1e-9)) / 1000;
        };
        const aisc360::BeamCheck c = aisc360::CheckBeamSpan(*w18, bi);
        ASSERT_TRUE(c.outcome.ok()) << c.outcome.message();
        if (c.ratio > worst + 1e-9) {
          worst = c.ratio;
          const bool has_l =
              std::any_of(comb.factors.begin() + 1, comb.factors.end(), [](double v) { return v != 0; });
          worst_by = comb.name;
          if (has_l) {
            worst_by += mask == 0   ? ", L on no span"
                        : mask == 3 ? ", L on spans 1, 2"
                                    : ", L on span " + std::to_string(mask == 1 ? 1 : 2);
          }
        }
      }
    }
    EXPECT_NEAR(out.spans[static_cast<std::size_t>(span)].check.ratio, worst, 1e-6 * worst)
        << "span " << span;
    EXPECT_EQ(out.spans[static_cast<std::size_t>(span)].governing, worst_by) << "span " << span;
  }
  // The list names the governing loading of each span.
  const std::vector<std::string>& lines = f.doc.stress_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Governed by " + out.spans[1].governing),
            lines.end());
}

TEST(MultiSpanAisc360, RefusalsSayWhyAndLeaveNoCheck) {
  struct Case {
    const char* what;
    SteelCheck check;
    CombinationSet set;
    const char* shape;
    float fy;
    bool table;
    const char* says;
  };
  const Case cases[] = {
      {"a section typed by hand", SteelCheck::kAisc360Asd, CombinationSet::kNone, "Custom", 50,
       true, "Span 1: \"Custom\""},
      {"the strength set under ASD", SteelCheck::kAisc360Asd, CombinationSet::kAsceStrength,
       "W18X50", 50, true, "not the strength design (LRFD) set"},
      {"the allowable-stress set under LRFD", SteelCheck::kAisc360Lrfd, CombinationSet::kAsceAsd,
       "W18X50", 50, true, "not the allowable stress design set"},
      {"no yield stress", SteelCheck::kAisc360Asd, CombinationSet::kNone, "W18X50", 0, true,
       "Span 1 (W18X50)"},
      {"no property table", SteelCheck::kAisc360Asd, CombinationSet::kNone, "W18X50", 50, false,
       "/nowhere/AISC360.CSV"},
  };
  for (const Case& c : cases) {
    Fixture f;
    if (!c.table) f.doc.SetAisc360TablePlaces({"/nowhere/AISC360.CSV"});
    Model m = W18Job(c.check, 800, 1500, c.set);
    for (int i = 1; i <= 2; ++i) {
      m.span(i).shape_name = c.shape;
      m.span(i).yield = c.fy;
    }
    Take(f, m);
    ASSERT_TRUE(f.doc.Run(f.prompter).ok());
    const Outcome o = f.doc.PerformCodeCheck(f.prompter);
    ASSERT_TRUE(o.failed()) << c.what;
    EXPECT_NE(o.message().find(c.says), std::string::npos) << c.what << ": " << o.message();
    EXPECT_EQ(f.prompter.LastMessage(), o.message()) << c.what;
    EXPECT_TRUE(f.doc.stress_lines().empty()) << c.what;
    EXPECT_FALSE(f.doc.check_current()) << c.what;
  }
}

// An SI job is checked in kips and inches inside: the same beam entered in SI gives the same
// ratios, segments and Cb as in US units.
TEST(MultiSpanAisc360, AnSiJobGivesTheRatiosOfTheSameBeamInUsUnits) {
  Fixture us, si;
  Take(us, W18Job(SteelCheck::kAisc360Asd, 1000, 600, CombinationSet::kAsceAsd));
  Model m = W18Job(SteelCheck::kAisc360Asd, 1000, 600, CombinationSet::kAsceAsd);
  m.unit_system = UnitSystem::kSi;
  const double n_per_lb = 4.4482216152605, m_per_ft = 0.3048;
  for (int i = 1; i <= 2; ++i) {
    Span& s = m.span(i);
    s.length = static_cast<float>(20 * m_per_ft);
    s.unbraced_length = s.length;
    s.e = static_cast<float>(29e6 * 6.894757293168);  // kPa
    s.inertia = static_cast<float>(800 * std::pow(2.54, 4));
    s.yield = static_cast<float>(50 * 6894.757293168);
    s.uniform_load = static_cast<float>(1000 * n_per_lb / m_per_ft);
    s.more_uniform = {{static_cast<float>(600 * n_per_lb / m_per_ft), LoadCase::kL}};
  }
  Take(si, m);
  for (Fixture* f : {&us, &si}) {
    ASSERT_TRUE(f->doc.Run(f->prompter).ok());
    ASSERT_TRUE(f->doc.PerformCodeCheck(f->prompter).ok()) << f->prompter.LastMessage();
  }
  for (std::size_t i = 1; i <= 2; ++i) {
    const SpanAisc360& a = us.doc.aisc360()->spans[i];
    const SpanAisc360& b = si.doc.aisc360()->spans[i];
    EXPECT_NEAR(b.check.ratio, a.check.ratio, 1e-5 * a.check.ratio) << "span " << i;
    EXPECT_EQ(b.governing, a.governing);
    EXPECT_NEAR(b.check.Governing().cb, a.check.Governing().cb, 1e-5);
    EXPECT_NEAR(b.check.input.fy, 50, 1e-5);
  }
}

// The check choice belongs to the check: changing it greys the check, not the run.
TEST(MultiSpanAisc360, TheCheckChoiceMakesOnlyTheCheckStale) {
  Fixture f;
  Take(f, W18Job(SteelCheck::kAisc360Asd, 1000));
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.PerformCodeCheck(f.prompter).ok());
  EXPECT_TRUE(f.doc.check_current());
  f.doc.SetSteelCheck(SteelCheck::kAisc360Lrfd);
  EXPECT_TRUE(f.doc.results_current());
  EXPECT_FALSE(f.doc.check_current());
  EXPECT_EQ(f.doc.CheckCommand(), "Perform Code Check");
}

// An unbraced length of 0 is a span braced continuously for the AISC 360-16 check (W18X50 then
// reaches Mp = Fy Zx = 50 x 101 = 5050 kip-in, F2-1); the 9th-edition check refuses it as it always
// has and takes the span's length, and a span so braced takes its length again when the job goes
// back to that check.
TEST(MultiSpanAisc360, ZeroUnbracedLengthBracesTheSpanContinuouslyOnlyForAisc360) {
  Fixture f;
  Take(f, W18Job(SteelCheck::kAisc360Asd, 1000));
  ASSERT_TRUE(f.doc.Run(f.prompter).ok());
  ASSERT_TRUE(f.doc.EnterUnbracedLength("0", f.prompter).ok()) << f.prompter.LastMessage();
  EXPECT_EQ(f.doc.model().span(1).unbraced_length, 0);
  ASSERT_TRUE(f.doc.PerformCodeCheck(f.prompter).ok()) << f.prompter.LastMessage();
  const aisc360::BeamCheck& braced = f.doc.aisc360()->spans[1].check;
  ASSERT_EQ(braced.segments.size(), 1u);
  const aisc360::FlexureResult& fl = braced.Governing().check.flexure;
  EXPECT_EQ(fl.limit_state, "yielding");
  EXPECT_NEAR(fl.Mn, 50 * Table().Find("W18X50")->Zx, 1e-9);
  EXPECT_NEAR(fl.Mn, 5050, 0.5);

  f.doc.SetSteelCheck(SteelCheck::kAsd9th);
  EXPECT_EQ(f.doc.model().span(1).unbraced_length, 20);
  EXPECT_TRUE(f.doc.EnterUnbracedLength("0", f.prompter).failed());
  EXPECT_NE(f.prompter.LastMessage().find("less than or equal to 0"), std::string::npos)
      << f.prompter.LastMessage();
  EXPECT_EQ(f.doc.model().span(1).unbraced_length, 20);
}

}  // namespace
}  // namespace trellis::multi_span
