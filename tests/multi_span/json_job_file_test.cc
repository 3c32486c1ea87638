#include "multi_span/json_job_file.h"

#include <gtest/gtest.h>

#include <string>

#include "multi_span/envelope.h"

namespace trellis::multi_span {
namespace {

// The example of the README.
constexpr const char* kExample = R"({"trellis": "multi-span", "version": 1, "units": "US", "left": "pinned", "right": "fixed",
 "spans": [{"length": 12, "E": 29000000, "I": 300,
            "loads": [{"kind": "uniform", "w": 500, "case": "D"},
                      {"kind": "point", "P": 1000, "a": 4, "case": "L"}]},
           {"length": 16, "E": 29000000, "I": 300,
            "loads": [{"kind": "uniform", "w": 500, "case": "D"},
                      {"kind": "uniform", "w": 800, "case": "L"}]}],
 "combinations": "ASCE7-16 ASD", "pattern": ["L"]})";

TEST(MultiSpanJsonJob, ReadsTheExample) {
  const JsonJobRead r = ReadJsonJob(kExample);
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  const Model& m = r.model;
  EXPECT_EQ(m.unit_system, UnitSystem::kUs);
  EXPECT_EQ(m.span_count, 2);
  EXPECT_EQ(m.left_end_support, EndSupport::kPinned);
  EXPECT_EQ(m.right_end_support, EndSupport::kFixed);
  EXPECT_EQ(m.span(1).length, 12);
  EXPECT_EQ(m.span(2).length, 16);
  EXPECT_EQ(m.span(1).e, 29000000);
  EXPECT_EQ(m.span(1).inertia, 300);
  EXPECT_EQ(m.span(1).uniform_load, 500);
  EXPECT_EQ(m.span(1).uniform_case, LoadCase::kD);
  EXPECT_EQ(m.span(1).point_load_count, 1);
  EXPECT_EQ(m.span(1).load_p[1], 1000);
  EXPECT_EQ(m.span(1).load_x[1], 4);
  EXPECT_EQ(m.span(1).load_case[1], LoadCase::kL);
  ASSERT_EQ(m.span(2).more_uniform.size(), 1u);
  EXPECT_EQ(m.span(2).more_uniform[0].w, 800);
  EXPECT_EQ(m.span(2).more_uniform[0].load_case, LoadCase::kL);
  EXPECT_EQ(m.combinations.set, CombinationSet::kAsceAsd);
  EXPECT_TRUE(m.patterned[CaseIndex(LoadCase::kL)]);
  EXPECT_FALSE(m.patterned[CaseIndex(LoadCase::kD)]);
  EXPECT_TRUE(NeedsJsonLayout(m));
  EXPECT_TRUE(CheckRun(m).ok());
  // The job runs: D and L, the ASD combinations over them.
  const JobEnvelopeInput in = EnvelopeInputOf(m);
  EXPECT_EQ(in.cases, (std::vector<LoadCase>{LoadCase::kD, LoadCase::kL}));
}

TEST(MultiSpanJsonJob, EveryFieldSurvivesAWriteAndARead) {
  Model m = NewModel(UnitSystem::kSi, 3);
  m.left_end_support = EndSupport::kNone;
  m.right_end_support = EndSupport::kFixed;
  m.heading = {"Job 7", "Level 2", "", "checked"};
  m.integration_steps = 1234;
  m.handed_over_sx = 812.5f;
  m.handed_over_sy = 0.1f;
  for (int i = 1; i <= 3; ++i) {
    Span& s = m.span(i);
    s.length = 4.2f + static_cast<float>(i);
    s.uniform_load = 1500.5f;
    s.uniform_case = i == 2 ? LoadCase::kS : LoadCase::kD;
    s.e = 199949200.0f;
    s.inertia = 8.3e3f;
    s.section_modulus = 512.25f;
    s.shear_area = 30.1f;
    s.ry = 2.2f;
    s.rt = 2.6f;
    s.depth = 31.0f;
    s.flange_width = 16.5f;
    s.flange_thickness = 1.1f;
    s.web_thickness = 0.7f;
    s.yield = 345000;
    s.unbraced_length = 2.5f;
    s.ix = 8.3e3f;
    s.iy = 900;
    s.axis = static_cast<std::int16_t>(i % 2);
    s.compactness = 2;
    s.member_type = "C";
    s.shape_name = "C310x45";
  }
  m.span(1).more_uniform = {{200, LoadCase::kLr}, {-50, LoadCase::kW}};
  m.span(3).point_load_count = 2;
  m.span(3).load_p = {0, 1000, -250};
  m.span(3).load_x = {0, 1.5f, 3.0f};
  m.span(3).load_case = {LoadCase::kD, LoadCase::kR, LoadCase::kL};
  m.combinations.set = CombinationSet::kOwn;
  Combination own;
  own.name = "D + 0.75L";
  own.factors[LoadCase::kD] = 1;
  own.factors[LoadCase::kL] = 0.75;
  m.combinations.own = {own};
  m.patterned[CaseIndex(LoadCase::kS)] = true;
  m.deflection_limits = {480, 300};
  m.check = SteelCheck::kAisc360Lrfd;
  const std::string text = WriteJsonJob(m);
  EXPECT_TRUE(IsJsonJobText(text));
  const JsonJobRead back = ReadJsonJob(text);
  ASSERT_TRUE(back.outcome.ok()) << back.outcome.message() << "\n" << text;
  EXPECT_EQ(back.model, m) << text;
  EXPECT_EQ(WriteJsonJob(back.model), text);
  // Numbers are written as typed, not as their float residue.
  EXPECT_NE(text.find("\"handed_over_Sy\": 0.1\n"), std::string::npos) << text;
}

// The deflection limits and the check choice: absent, the defaults (and the text layout can hold
// the job); given, the job is saved only as JSON.
TEST(MultiSpanJsonJob, DeflectionLimitsAndTheCheckChoice) {
  JsonJobRead r = ReadJsonJob(kExample);
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  EXPECT_EQ(r.model.deflection_limits, DeflectionLimits{});
  EXPECT_EQ(r.model.check, SteelCheck::kAsd9th);
  EXPECT_EQ(WriteJsonJob(r.model).find("deflection_limits"), std::string::npos);
  EXPECT_EQ(WriteJsonJob(r.model).find("\"check\""), std::string::npos);
  std::string text = kExample;
  text.replace(text.find("\"combinations\""), 14,
               "\"deflection_limits\": {\"live\": 480}, \"check\": \"AISC 360-16 ASD\", "
               "\"combinations\"");
  r = ReadJsonJob(text);
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  EXPECT_EQ(r.model.deflection_limits, (DeflectionLimits{480, 240}));
  EXPECT_EQ(r.model.check, SteelCheck::kAisc360Asd);
  // Either alone makes the job one the text layout cannot hold.
  Model plain = NewModel(UnitSystem::kUs, 2);
  EXPECT_FALSE(NeedsJsonLayout(plain));
  Model limits = plain;
  limits.deflection_limits.total = 180;
  EXPECT_TRUE(NeedsJsonLayout(limits));
  Model check = plain;
  check.check = SteelCheck::kAisc360Lrfd;
  EXPECT_TRUE(NeedsJsonLayout(check));
  // The limits are what a run reads, the check what the check reads.
  EXPECT_NE(RunPart(limits), RunPart(plain));
  EXPECT_EQ(CheckPart(limits), CheckPart(plain));
  EXPECT_NE(CheckPart(check), CheckPart(plain));
  EXPECT_EQ(RunPart(check), RunPart(plain));
}

// A set chosen without "pattern" patterns L; "pattern": [] patterns nothing.
TEST(MultiSpanJsonJob, LiveLoadIsPatternedByDefaultWithACombinationSet) {
  std::string text = kExample;
  const std::string pattern = ", \"pattern\": [\"L\"]";
  text.replace(text.find(pattern), pattern.size(), "");
  JsonJobRead r = ReadJsonJob(text);
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  EXPECT_TRUE(r.model.patterned[CaseIndex(LoadCase::kL)]);
  std::string none = kExample;
  none.replace(none.find("[\"L\"]"), 5, "[]");
  r = ReadJsonJob(none);
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  EXPECT_FALSE(r.model.patterned[CaseIndex(LoadCase::kL)]);
}

TEST(MultiSpanJsonJob, EveryRefusalNamesTheKey) {
  struct Case {
    const char* from;
    const char* to;
    const char* named;  // text the refusal must hold
  };
  const Case cases[] = {
      {"\"units\": \"US\", ", "", "\"units\""},
      {"\"units\": \"US\"", "\"units\": \"metric\"", "\"units\""},
      {"\"left\": \"pinned\"", "\"left\": \"roller\"", "\"left\""},
      {"\"right\": \"fixed\"", "\"right\": 1", "\"right\""},
      {"\"length\": 12", "\"length\": \"12\"", "spans[0].length"},
      {"\"length\": 16", "\"length\": 0", "spans[1].length"},
      {"\"I\": 300,\n            \"loads\": [{\"kind\": \"uniform\", \"w\": 500, \"case\": \"D\"},\n "
       "                     {\"kind\": \"point\"",
       "\"loads\": [{\"kind\": \"uniform\", \"w\": 500, \"case\": \"D\"},\n {\"kind\": \"point\"",
       "spans[0].I"},
      {"\"case\": \"L\"}]},", "\"case\": \"LL\"}]},", "spans[0].loads[1].case"},
      {"\"kind\": \"point\"", "\"kind\": \"moment\"", "spans[0].loads[1].kind"},
      {"\"a\": 4", "\"a\": 13", "spans[0].loads[1].a"},
      {"\"P\": 1000", "\"P\": 1000, \"colour\": \"red\"", "spans[0].loads[1].colour"},
      {"\"w\": 800", "\"W\": 800", "spans[1].loads[1]"},
      {"\"pattern\": [\"L\"]", "\"pattern\": [\"Q\"]", "pattern[0]"},
      {"\"pattern\": [\"L\"]", "\"pattern\": \"L\"", "\"pattern\""},
      {"\"ASCE7-16 ASD\"", "\"ASCE 7-16\"", "\"combinations\""},
      {"\"version\": 1", "\"version\": 2", "\"version\""},
      {"\"trellis\": \"multi-span\"", "\"trellis\": \"single-span\"", "\"trellis\""},
      {"\"combinations\"", "\"integration_steps\": 0, \"combinations\"", "\"integration_steps\""},
      {"\"combinations\"", "\"heading\": [1], \"combinations\"", "\"heading\""},
      {"\"combinations\"", "\"spanCount\": 2, \"combinations\"", "\"spanCount\""},
      {"{\"length\": 16, \"E\": 29000000, \"I\": 300,", "{\"length\": 16, \"E\": 29000000, "
       "\"I\": 300, \"axis\": 3,", "spans[1].axis"},
      {"\"combinations\"", "\"deflection_limits\": {\"live\": 0}, \"combinations\"",
       "deflection_limits.live"},
      {"\"combinations\"", "\"deflection_limits\": {\"total\": \"240\"}, \"combinations\"",
       "deflection_limits.total"},
      {"\"combinations\"", "\"deflection_limits\": {\"dead\": 120}, \"combinations\"",
       "deflection_limits.dead"},
      {"\"combinations\"", "\"deflection_limits\": 360, \"combinations\"", "\"deflection_limits\""},
      {"\"combinations\"", "\"check\": \"AISC 360-10\", \"combinations\"", "\"check\""},
      {"\"combinations\"", "\"check\": 360, \"combinations\"", "\"check\""},
  };
  for (const Case& c : cases) {
    std::string text = kExample;
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    const JsonJobRead r = ReadJsonJob(text);
    ASSERT_FALSE(r.outcome.ok()) << c.to;
    EXPECT_NE(r.outcome.message().find(c.named), std::string::npos)
        << c.to << " gave: " << r.outcome.message();
    EXPECT_EQ(r.model, Model{}) << c.to;
  }
  // Fewer than two spans.
  const std::string one = R"({"trellis": "multi-span", "version": 1, "units": "US",
    "left": "pinned", "right": "pinned", "spans": [{"length": 12, "E": 29000000, "I": 300, "loads": []}]})";
  const JsonJobRead r = ReadJsonJob(one);
  ASSERT_FALSE(r.outcome.ok());
  EXPECT_NE(r.outcome.message().find("spans"), std::string::npos) << r.outcome.message();
  EXPECT_FALSE(ReadJsonJob("not json").outcome.ok());
  EXPECT_FALSE(IsJsonJobText("   2\n 1\n"));
  EXPECT_TRUE(IsJsonJobText("\n  {\"trellis\": 1}"));
}

}  // namespace
}  // namespace trellis::multi_span
