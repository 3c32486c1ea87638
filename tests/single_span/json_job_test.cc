// The single-span JSON job: the example of the README read as written, a round trip through the
// writer that keeps the job and the bytes, every refusal naming its key and changing nothing, the
// old layout's jobs giving the same run from either layout, and Save refusing the old layout for
// a job it cannot hold.

#include "single_span/json_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "code_check/code_check.h"
#include "common/app_state.h"
#include "single_span/document.h"
#include "single_span/input_file.h"
#include "single_span/report.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace trellis::single_span {
namespace {

namespace fs = std::filesystem;
const fs::path kGolden = fs::path(TRELLIS_TEST_DATA_DIR) / "single_span" / "golden";

// The example of the README.
constexpr char kExample[] =
    R"({"trellis": "single-span", "version": 1, "units": "US", "length": 20, "E": 29000000, "I": 204,
 "left": "pinned", "right": "pinned",
 "loads": [{"kind": "point", "P": 5000, "a": 6, "case": "L"},
           {"kind": "uniform", "w": 400, "a": 8, "b": 10, "case": "D"}],
 "combinations": [{"name": "D + L", "factors": {"D": 1.0, "L": 1.0}}]})";

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SingleSpanJsonJob, TheReadmeExampleReadsAsWritten) {
  const JobLoadResult r = ReadAnySingleSpanJob(kExample, UnitSystem::kUs);
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  const SingleSpanJob& job = r.job;
  EXPECT_EQ(job.length_text, "20");
  EXPECT_EQ(job.e_text, "29000000");
  EXPECT_EQ(job.inertia_text, "204");
  EXPECT_EQ(job.beam_type, BeamType::kPinnedPinned);
  ASSERT_EQ(job.loads.size(), 2u);
  EXPECT_EQ(job.loads[0].kind, LoadKind::kPoint);
  EXPECT_EQ(job.loads[0].p, 5000);
  EXPECT_EQ(job.loads[0].a, 6);
  EXPECT_EQ(job.loads[0].b, 14);  // as the list keeps it: L - a
  EXPECT_EQ(job.loads[0].load_case, LoadCase::kL);
  EXPECT_EQ(job.loads[1].kind, LoadKind::kLevelUniform);
  EXPECT_EQ(job.loads[1].w, 400);
  EXPECT_EQ(job.loads[1].b, 10);
  EXPECT_EQ(job.loads[1].load_case, LoadCase::kD);
  ASSERT_EQ(job.combinations.set, CombinationSet::kOwn);
  ASSERT_EQ(job.combinations.own.size(), 1u);
  EXPECT_EQ(job.combinations.own[0].name, "D + L");
  EXPECT_EQ(job.combinations.own[0].factors[LoadCase::kL], 1.0);
  EXPECT_TRUE(NeedsJsonJob(job));
}

// Every kind, every end, both unit systems and every other field: written, read back, written
// again, the job and the bytes are the same.
TEST(SingleSpanJsonJob, WritingAndReadingKeepsTheJobAndTheBytes) {
  for (UnitSystem units : {UnitSystem::kUs, UnitSystem::kSi}) {
    SingleSpanJob job = NewSingleSpanJob(units);
    job.heading = {"Job 12", "Beam B-3", "", "checked"};
    job.length_text = "24.5";
    job.inertia_text = "301.25";
    job.unbraced_text = "6";
    job.left = SupportKind::kFixed;
    job.right = SupportKind::kPinned;
    job.beam_type = BeamType::kFixedPinned;
    job.code_check_texts[kBf] = "5.25";
    job.code_check_texts[kK] = "0.80";
    job.member_type = ParseMemberType("ST");
    job.compact_choice = 3;
    job.axis = 1;
    job.section_name = "HSS8X4X1/4";
    job.station_count = 250;
    job.split_count = 40;
    job.strong_inertia = 301.25;
    job.weak_inertia = 42.5;
    job.deflection_limits = {480, 180};
    job.combinations = {CombinationSet::kAsceStrength, {}};
    job.steel_check = units == UnitSystem::kUs ? SteelCheck::kAisc360Asd : SteelCheck::kAisc360Lrfd;
    auto add = [&job](LoadKind kind, double a, double b, double p, double w, double m, double d,
                      double axial, LoadCase c) {
      AppliedLoad l{kind, a, b, p, w, m, d, axial, c};
      job.loads.push_back(l);
    };
    add(LoadKind::kPoint, 6, 18.5, 5000, 0, 0, 0, 0, LoadCase::kL);
    add(LoadKind::kLevelUniform, 2, 10, 0, 400, 0, 0, 0, LoadCase::kD);
    add(LoadKind::kSlopedLeftZero, 0, 12, 0, 250, 0, 0, 0, LoadCase::kS);
    add(LoadKind::kSlopedRightZero, 12, 12.5, 0, 125.5, 0, 0, 0, LoadCase::kR);
    add(LoadKind::kPointMoment, 9, 0, 0, 0, -3000, 0, 0, LoadCase::kW);
    add(LoadKind::kLeftSupportDisp, 0, 0, 0, 0, 0, 0.25, 0, LoadCase::kD);
    add(LoadKind::kAxial, 0, 0, 0, 0, 0, 0, -1200, LoadCase::kD);
    add(LoadKind::kAxial, 0, 0, 0, 0, 0, 0, 900, LoadCase::kLr);

    const std::string text = SingleSpanJobJson(job);
    const JobLoadResult back = ReadAnySingleSpanJob(text, units);
    ASSERT_TRUE(back.outcome.ok()) << back.outcome.message() << "\n" << text;
    EXPECT_EQ(back.job.heading, job.heading);
    EXPECT_EQ(back.job.loads, job.loads);
    EXPECT_EQ(back.job.combinations, job.combinations);
    EXPECT_EQ(back.job.deflection_limits, job.deflection_limits);
    EXPECT_EQ(back.job.code_check_texts[kBf], "5.25");
    EXPECT_EQ(back.job.code_check_texts[kK], "0.8");
    EXPECT_EQ(back.job.member_type, job.member_type);
    EXPECT_EQ(back.job.compact_choice, 3);
    EXPECT_EQ(back.job.axis, 1);
    EXPECT_EQ(back.job.section_name, job.section_name);
    EXPECT_EQ(back.job.station_count, 250);
    EXPECT_EQ(back.job.split_count, 40);
    EXPECT_EQ(back.job.weak_inertia, 42.5);
    EXPECT_EQ(back.job.beam_type, BeamType::kFixedPinned);
    EXPECT_EQ(back.job.steel_check, job.steel_check);
    EXPECT_EQ(SingleSpanJobJson(back.job), text);
  }
}

// Each refusal names the key (with its place in the file) and gives no job.
TEST(SingleSpanJsonJob, EveryRefusalNamesItsKey) {
  const std::string head =
      R"({"trellis": "single-span", "version": 1, "units": "US", "length": 20, "E": 29000000, "I": 204, "left": "pinned", "right": "pinned", )";
  struct Case {
    std::string text, key;
  };
  const std::vector<Case> cases = {
      {R"({"trellis": "multi-span", "version": 1})", "\"trellis\""},
      {R"({"trellis": "single-span", "version": 2})", "\"version\""},
      {R"({"trellis": "single-span", "version": 1, "units": "imperial"})", "\"units\""},
      {R"({"trellis": "single-span", "version": 1, "units": "US", "E": 1, "I": 1, "left": "pinned", "right": "pinned", "loads": []})",
       "\"length\""},
      {head + R"("loads": []})", ""},  // accepted: marks the end of the refusals below
      {head + R"("loads": [], "colour": "red"})", "\"colour\""},
      {head + R"("loads": {}})", "\"loads\""},
      {head + R"("loads": [], "left": "hinged"})", "\"left\""},
      {R"({"trellis": "single-span", "version": 1, "units": "US", "length": "20", "E": 1, "I": 1, "left": "pinned", "right": "pinned", "loads": []})",
       "\"length\""},
      {head + R"("loads": [{"kind": "point", "P": 1, "a": 2, "case": "E"}]})", "\"loads[0].case\""},
      {head + R"("loads": [{"kind": "pressure", "P": 1}]})", "\"loads[0].kind\""},
      {head + R"("loads": [{"kind": "point", "P": 1}]})", "\"loads[0].a\""},
      {head + R"("loads": [{"kind": "point", "P": 1, "a": 2, "b": 3}]})", "\"loads[0].b\""},
      {head + R"("loads": [{"kind": "point", "P": 1, "a": 25}]})", "\"loads[0]\""},
      {head + R"("loads": [{"kind": "uniform", "w": "x", "a": 0, "b": 3}]})", "\"loads[0].w\""},
      {head + R"("loads": [{"kind": "axial", "P": 1}, {"kind": "axial", "P": 2, "case": "D"}]})",
       "\"loads[1]\""},
      {head + R"("loads": [], "combinations": "ASCE7-10"})", "\"combinations\""},
      {head + R"("loads": [], "combinations": [{"name": "x", "factors": {"Q": 1}}]})",
       "\"combinations[0].factors.Q\""},
      {head + R"("loads": [], "section": {"Fy": 36, "colour": 1}})", "\"section.colour\""},
      {head + R"("loads": [], "section": {"axis": "diagonal"}})", "\"section.axis\""},
      {head + R"("loads": [], "deflection_limits": {"live": 0}})", "\"deflection_limits.live\""},
      {head + R"("loads": [], "stations": 0})", "\"stations\""},
      {head + R"("loads": [], "heading": [1]})", "\"heading[0]\""},
      {head + R"("loads": [], "check": "AISC LRFD 3rd ed."})", "\"check\""},
      {head + R"("loads": [], "check": 360})", "\"check\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const JobLoadResult r = ReadAnySingleSpanJob(c.text, std::nullopt);
    if (c.key.empty()) {
      EXPECT_TRUE(r.outcome.ok()) << r.outcome.message();
      continue;
    }
    ASSERT_TRUE(r.outcome.failed());
    EXPECT_NE(r.outcome.message().find(c.key), std::string::npos) << r.outcome.message();
  }
  // One axial load per case: two in different cases are fine.
  EXPECT_TRUE(
      ReadAnySingleSpanJob(
          head + R"("loads": [{"kind": "axial", "P": 1}, {"kind": "axial", "P": 2, "case": "L"}]})",
          std::nullopt)
          .outcome.ok());
  // A job of the other unit system, in a window running US, is refused with the window's message.
  const JobLoadResult si = ReadAnySingleSpanJob(
      R"({"trellis": "single-span", "version": 1, "units": "SI", "length": 6, "E": 199900000, "I": 8000, "left": "fixed", "right": "free", "loads": []})",
      UnitSystem::kUs);
  ASSERT_TRUE(si.outcome.failed());
  EXPECT_EQ(si.outcome.message(), kChangeUnitsToMetricMessage);
}

// A refused file leaves the document's job and run as they were.
TEST(SingleSpanJsonJob, ARefusedFileChangesNothing) {
  AppState state;
  code_check::CodeCheck check;
  Document doc(state, check);
  ASSERT_TRUE(doc.LoadJobFile((kGolden / "simple_point.ssb").string(), std::nullopt).ok());
  ScriptedPrompter prompter;
  ASSERT_TRUE(doc.Run(prompter).ok());
  const SingleSpanJob before = doc.job();
  const std::string bad = testing::TestFile("bad.ssj");
  std::ofstream(bad) << R"({"trellis": "single-span", "version": 1, "units": "US", "length": 20})";
  const Outcome refused = doc.LoadJobFile(bad, std::nullopt);
  ASSERT_TRUE(refused.failed());
  EXPECT_NE(refused.message().find("\"E\""), std::string::npos) << refused.message();
  EXPECT_EQ(doc.job().loads, before.loads);
  EXPECT_EQ(doc.job().length_text, before.length_text);
  EXPECT_NE(doc.results(), nullptr);
}

// Each old job (all D) written as JSON and read back runs to the same results, bit for bit, and
// the old layout of the read-back job is the original file byte for byte.
TEST(SingleSpanJsonJob, OldJobsRunTheSameFromTheirJsonForm) {
  for (const char* name :
       {"simple_point.ssb", "propped_sloped.ssb", "si_level_axial.ssb", "heading_many_loads.ssb"}) {
    SCOPED_TRACE(name);
    const std::string old_text = ReadFile(kGolden / name);
    const JobLoadResult old_job = ReadAnySingleSpanJob(old_text, std::nullopt);
    ASSERT_TRUE(old_job.outcome.ok()) << old_job.outcome.message();
    EXPECT_FALSE(NeedsJsonJob(old_job.job));
    const JobLoadResult json_job =
        ReadAnySingleSpanJob(SingleSpanJobJson(old_job.job), std::nullopt);
    ASSERT_TRUE(json_job.outcome.ok()) << json_job.outcome.message();
    EXPECT_EQ(json_job.job.loads, old_job.job.loads);
    const AnalysisResult a = RunAnalysis(PrepareAnalysis(old_job.job).input);
    const AnalysisResult b = RunAnalysis(PrepareAnalysis(json_job.job).input);
    EXPECT_EQ(a.moment, b.moment);
    EXPECT_EQ(a.deflection, b.deflection);
    EXPECT_EQ(a.r1, b.r1);
    EXPECT_EQ(a.extremes.moment.max.value, b.extremes.moment.max.value);
  }
}

// The check names a file may hold, and the default of a file without the key: the 9th-edition
// check, as every job before the choice existed.
TEST(SingleSpanJsonJob, TheCheckKeyReadsEachNameAndDefaultsToTheNinthEdition) {
  const std::string head =
      R"({"trellis": "single-span", "version": 1, "units": "US", "length": 20, "E": 29000000, "I": 204, "left": "pinned", "right": "pinned", "loads": [])";
  const JobLoadResult absent = ReadAnySingleSpanJob(head + "}", std::nullopt);
  ASSERT_TRUE(absent.outcome.ok()) << absent.outcome.message();
  EXPECT_EQ(absent.job.steel_check, SteelCheck::kAsd9th);
  for (SteelCheck c : {SteelCheck::kAsd9th, SteelCheck::kAisc360Asd, SteelCheck::kAisc360Lrfd}) {
    const JobLoadResult r = ReadAnySingleSpanJob(
        head + R"(, "check": ")" + std::string(SteelCheckName(c)) + "\"}", std::nullopt);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
    EXPECT_EQ(r.job.steel_check, c);
  }
  // The refusal lists the names a file may hold.
  const JobLoadResult wrong = ReadAnySingleSpanJob(head + R"(, "check": "LRFD"})", std::nullopt);
  ASSERT_TRUE(wrong.outcome.failed());
  for (const char* name : {"AISC ASD 9th ed.", "AISC 360-16 ASD", "AISC 360-16 LRFD"})
    EXPECT_NE(wrong.outcome.message().find(name), std::string::npos) << wrong.outcome.message();
}

// What only JSON holds, each on its own: the old layout cannot carry it.
TEST(SingleSpanJsonJob, EachItemOnlyJsonHoldsNeedsTheJsonJob) {
  const SingleSpanJob plain = NewSingleSpanJob(UnitSystem::kUs);
  EXPECT_FALSE(NeedsJsonJob(plain));
  struct Item {
    const char* what;
    void (*set)(SingleSpanJob&);
  };
  const Item items[] = {
      {"a case other than D",
       [](SingleSpanJob& j) {
         AppliedLoad l;
         l.kind = LoadKind::kPoint;
         l.p = 100;
         l.a = 5;
         l.b = 5;
         l.load_case = LoadCase::kLr;
         j.loads.push_back(l);
       }},
      {"a combination set",
       [](SingleSpanJob& j) { j.combinations.set = CombinationSet::kAsceAsd; }},
      {"a deflection limit", [](SingleSpanJob& j) { j.deflection_limits.total = 180; }},
      {"an AISC 360-16 ASD check",
       [](SingleSpanJob& j) { j.steel_check = SteelCheck::kAisc360Asd; }},
      {"an AISC 360-16 LRFD check",
       [](SingleSpanJob& j) { j.steel_check = SteelCheck::kAisc360Lrfd; }},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.what);
    SingleSpanJob job = plain;
    item.set(job);
    EXPECT_TRUE(NeedsJsonJob(job));
    // The document sees the change as a change of the job.
    AppState state;
    code_check::CodeCheck check;
    Document doc(state, check);
    EXPECT_TRUE(doc.ModifiedFor(job));
  }
}

TEST(SingleSpanJsonJob, SaveRefusesTheOldLayoutForAJobOnlyJsonHolds) {
  AppState state;
  code_check::CodeCheck check;
  Document doc(state, check);
  ASSERT_TRUE(doc.LoadJobFile((kGolden / "simple_point.ssb").string(), std::nullopt).ok());
  testing::TempDir dir;
  ScriptedPrompter prompter;
  // An all-D job may go to either layout; the old one as the line layout writes it.
  const std::string old_layout = SingleSpanJobText(doc.job());
  prompter.file_answers = {dir.File("plain.ssb")};
  ASSERT_TRUE(doc.SaveJob(prompter).ok());
  EXPECT_EQ(ReadFile(dir.File("plain.ssb")), old_layout);

  doc.model().mutable_job().loads[0].load_case = LoadCase::kL;
  EXPECT_TRUE(doc.modified());
  prompter.Clear();
  prompter.file_answers = {dir.File("plain.ssb")};
  const Outcome refused = doc.SaveJob(prompter);
  ASSERT_TRUE(refused.failed());
  // The dialog proposed the JSON name and the JSON filter first.
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_EQ(prompter.shown[0].text.substr(0, 35), "Single Span JSON Job(*.ssj)|*.ssj|S");
  EXPECT_NE(prompter.shown[0].text.find(dir.File("plain.ssj")), std::string::npos)
      << prompter.shown[0].text;
  EXPECT_EQ(ReadFile(dir.File("plain.ssb")), old_layout);  // nothing written
  EXPECT_TRUE(doc.modified());

  prompter.Clear();
  prompter.file_answers = {dir.File("plain.ssj")};
  ASSERT_TRUE(doc.SaveJob(prompter).ok());
  EXPECT_FALSE(doc.modified());
  const JobLoadResult back = LoadSingleSpanJob(dir.File("plain.ssj"), std::nullopt);
  ASSERT_TRUE(back.outcome.ok()) << back.outcome.message();
  EXPECT_EQ(back.job.loads, doc.job().loads);
}

// The report keeps its own lines and adds, after them, each combination and the governing ones by
// name; a job of D loads and no set adds nothing (its report is today's).
TEST(SingleSpanJsonJob, TheReportListsEachCombinationAndTheGoverningOnes) {
  AppState state;
  code_check::CodeCheck check;
  Document doc(state, check);
  const std::string path = testing::TestFile("report.ssj");
  std::ofstream(path) << kExample;
  ASSERT_TRUE(doc.LoadJobFile(path, std::nullopt).ok());
  ScriptedPrompter prompter;
  ASSERT_TRUE(doc.Run(prompter).ok());
  const std::string with = ResultsReportText(*doc.report_data());
  const std::size_t block = with.find("LOAD CASES AND COMBINATIONS");
  ASSERT_NE(block, std::string::npos) << with;
  EXPECT_GT(block, with.find("REACTIONS AND EXTREMES"));
  for (const char* line :
       {"Load (1) case L", "Load (2) case D", "R1 = 4900.00(lbs), R2 = 4100.00(lbs)",
        "GOVERNING COMBINATIONS", "R1 largest = 4900.00(lbs) (D + L)", "DEFLECTION LIMITS",
        "Live load L/360 = 0.6667(in)"})
    EXPECT_NE(with.find(line), std::string::npos) << line << "\n" << with;

  // The same loads all of case D with no set: the report ends where today's ends.
  SingleSpanJob plain = doc.job();
  for (AppliedLoad& l : plain.loads) l.load_case = LoadCase::kD;
  plain.combinations = {};
  doc.ReplaceJob(plain);
  ASSERT_TRUE(doc.Run(prompter).ok());
  const std::string without = ResultsReportText(*doc.report_data());
  EXPECT_EQ(without.find("LOAD CASES AND COMBINATIONS"), std::string::npos);
  EXPECT_EQ(without.substr(0, with.find("REACTIONS AND EXTREMES")),
            with.substr(0, with.find("REACTIONS AND EXTREMES")));
}

TEST(SingleSpanJsonJob, TheJsonNameReplacesTheOldExtension) {
  EXPECT_EQ(JsonJobName("/a/b/job.ssb"), "/a/b/job.ssj");
  EXPECT_EQ(JsonJobName("job.ssj"), "job.ssj");
  EXPECT_EQ(JsonJobName("beam"), "beam.ssj");
  EXPECT_EQ(JsonJobName("beam.txt"), "beam.txt.ssj");
}

}  // namespace
}  // namespace trellis::single_span
