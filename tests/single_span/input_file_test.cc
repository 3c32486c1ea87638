#include "single_span/input_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/prompter.h"
#include "common/record_reader.h"
#include "single_span/model.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace trellis::single_span {
namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(TRELLIS_TEST_DATA_DIR) + "/single_span/two_loads_us.ssb";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

using trellis::testing::TempDir;

void WriteRaw(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// A job with one load of every kind, values that need all fifteen digits, and text items with
// commas and quotes.
SingleSpanJob RichJob(UnitSystem units) {
  SingleSpanModel model(units);
  ScriptedPrompter prompter;
  model.mutable_job().heading = {"Client, site \"North\"", "", "  leading blanks", "a,b,c"};
  model.mutable_job().section_name = "W12X26, A992";
  model.SetLeftSupport(SupportKind::kFixed);
  model.SetRightSupport(SupportKind::kFixed);
  const std::vector<std::pair<LoadKind, LoadFields>> loads = {
      {LoadKind::kPoint, {"3.333333333333333", "", "-1234.5", "", "", ""}},
      {LoadKind::kLevelUniform, {"0.1", "0.2", "", "1e-9", "", ""}},
      {LoadKind::kSlopedLeftZero, {"1", "9", "", "250", "", ""}},
      {LoadKind::kSlopedRightZero, {"0", "10", "", "-75.25", "", ""}},
      {LoadKind::kPointMoment, {"0.001", "", "", "", "5000", ""}},
      {LoadKind::kLeftSupportDisp, {"", "", "", "", "", "0.125"}},
      {LoadKind::kRightSupportDisp, {"", "", "", "", "", "-0.5"}},
      {LoadKind::kAxial, {"", "", "123456789012", "", "", ""}},
  };
  for (const auto& [kind, fields] : loads) {
    model.SelectKind(kind);
    EXPECT_TRUE(model.AddNew(fields, prompter).ok()) << prompter.LastMessage();
  }
  SingleSpanJob job = model.job();
  job.station_count = 1234;
  job.split_count = 77;
  job.axis = 1;
  job.strong_inertia = 204;
  job.weak_inertia = 17.3;
  job.compact_choice = 3;
  job.member_type = ParseMemberType("ST");
  job.code_check_texts[kBf] = "6.49";
  job.code_check_texts[kK] = "1.2";
  return job;
}

TEST(SingleSpanInputFileTest, ReadsAHandWrittenFile) {
  JobLoadResult r = LoadSingleSpanJob(kFixture, UnitSystem::kUs);
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  const SingleSpanJob& j = r.job;
  EXPECT_EQ(j.heading, (ReportHeading{"Warehouse, bay 3", "Beam B-12", "", "Checked: A.B., 2026"}));
  EXPECT_EQ(j.length_text, "12.50");
  EXPECT_EQ(j.e_text, "29000000.00");
  EXPECT_EQ(j.inertia_text, "204.00");
  EXPECT_EQ(j.unbraced_text, "6.00");
  const std::vector<std::string> fields = {"6.49", "12.22", "0.38",  "0.23", "0.00",
                                           "7.65", "33.40", "5.34",  "0.00", "1.51",
                                           "5.17", "1.72",  "50.00", "0.80", "2.81"};
  for (int i = 0; i < kCodeCheckFieldCount; ++i)
    EXPECT_EQ(j.code_check_texts[static_cast<std::size_t>(i)], fields[static_cast<std::size_t>(i)])
        << "field " << i;
  EXPECT_EQ(static_cast<int>(j.beam_type), 2);
  EXPECT_EQ(MemberTypeCode(j.member_type), "W");
  EXPECT_EQ(j.compact_choice, 1);
  EXPECT_EQ(j.left, SupportKind::kFixed);
  EXPECT_EQ(j.right, SupportKind::kPinned);
  EXPECT_EQ(j.code_check_factor, 1.0);
  EXPECT_EQ(j.unit_system, UnitSystem::kUs);
  EXPECT_EQ(j.station_count, 500);
  EXPECT_EQ(j.split_count, 100);
  EXPECT_EQ(j.axis, 0);
  EXPECT_EQ(j.section_name, "W12X26, A992");
  ASSERT_EQ(j.loads.size(), 2u);
  EXPECT_EQ(j.loads[0], (AppliedLoad{LoadKind::kPoint, 4, 8.5, 1500, 0, 0, 0, 0}));
  EXPECT_EQ(j.loads[1], (AppliedLoad{LoadKind::kLevelUniform, 0, 12.5, 0, 200, 0, 0, 0}));
  EXPECT_EQ(j.strong_inertia, 204);
  EXPECT_EQ(j.weak_inertia, 17.3);

  // Windows line ends read the same.
  std::string crlf;
  for (char c : ReadAll(kFixture)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  JobLoadResult w = ReadSingleSpanJobText(crlf, UnitSystem::kUs);
  ASSERT_TRUE(w.outcome.ok()) << w.outcome.message();
  EXPECT_EQ(SingleSpanJobText(w.job), SingleSpanJobText(j));
  EXPECT_EQ(w.job.heading, j.heading);
}

TEST(SingleSpanInputFileTest, StartUpJobWritesTheDefaults) {
  const std::string text = SingleSpanJobText(NewSingleSpanJob(UnitSystem::kUs));
  const std::vector<std::string> expected = {
      "SSBFILE7", "",          "",     "",   "",  // magic, heading
      "10",       "2.900E+07", "10",   "10",      // L, E, I, Lb
      "",         "",          "",     "",   "",   "",     "",   "",
      "",         "",          "",     "",   "36", "1.00", "",          // code-check fields
      " 1",       "W",         " 1",   " 2", " 2", " 1",   " 1", " 0",  // lines 25-32
      " 0",       " 500",      " 100", " 0", "",                        // lines 33-37
      " 10",      " 10"};                                               // kept inertias
  EXPECT_EQ(SplitLines(text), expected);
  EXPECT_NE(text.back(), '\n');
  // The same file reads back in SI only as a unit mismatch.
  EXPECT_FALSE(ReadSingleSpanJobText(text, UnitSystem::kSi).outcome.ok());
}

TEST(SingleSpanInputFileTest, SaveLoadSaveGivesTheSameBytes) {
  TempDir dir;
  for (UnitSystem units : {UnitSystem::kUs, UnitSystem::kSi}) {
    SCOPED_TRACE(static_cast<int>(units));
    const SingleSpanJob original = RichJob(units);
    const std::string first = dir.File("first.ssb");
    ASSERT_TRUE(SaveSingleSpanJob(first, original).ok());

    JobLoadResult loaded = LoadSingleSpanJob(first, units);
    ASSERT_TRUE(loaded.outcome.ok()) << loaded.outcome.message();
    // Loads, headings and the section name come back as saved.
    ASSERT_EQ(loaded.job.loads.size(), original.loads.size());
    for (std::size_t i = 0; i < original.loads.size(); ++i) {
      const AppliedLoad& a = original.loads[i];
      const AppliedLoad& b = loaded.job.loads[i];
      EXPECT_EQ(a.kind, b.kind);
      for (auto [x, y] : {std::pair{a.a, b.a},
                          {a.b, b.b},
                          {a.p, b.p},
                          {a.w, b.w},
                          {a.m, b.m},
                          {a.d, b.d},
                          {a.axial, b.axial}})
        EXPECT_NEAR(x, y, 1e-14 * std::abs(x)) << "load " << i + 1;
    }
    EXPECT_EQ(loaded.job.heading, original.heading);
    EXPECT_EQ(loaded.job.section_name, original.section_name);
    EXPECT_EQ(static_cast<int>(loaded.job.beam_type), 8);
    EXPECT_EQ(loaded.job.code_check_factor, 0.85);
    EXPECT_EQ(loaded.job.compact_choice, 3);  // "neither" stays neither
    EXPECT_EQ(MemberTypeCode(loaded.job.member_type), "ST");
    EXPECT_EQ(loaded.job.axis, 1);
    EXPECT_EQ(loaded.job.station_count, 1234);
    EXPECT_EQ(loaded.job.split_count, 77);
    EXPECT_EQ(loaded.job.code_check_texts[kK], "1.20");  // the typed K, not the derived 0.65
    EXPECT_EQ(loaded.job.weak_inertia, 17.3);

    // Saving the loaded job, loading and saving again changes nothing.
    const std::string second = dir.File("second.ssb");
    const std::string third = dir.File("third.ssb");
    ASSERT_TRUE(SaveSingleSpanJob(second, loaded.job).ok());
    JobLoadResult again = LoadSingleSpanJob(second, units);
    ASSERT_TRUE(again.outcome.ok()) << again.outcome.message();
    ASSERT_TRUE(SaveSingleSpanJob(third, again.job).ok());
    EXPECT_EQ(ReadAll(second), ReadAll(third));
    EXPECT_EQ(again.job.length_text, loaded.job.length_text);
  }
}

TEST(SingleSpanInputFileTest, FieldsShowTwoDecimalsWithoutLosingDigits) {
  struct Row {
    const char* in;
    const char* shown;
  };
  const std::vector<Row> rows = {
      {"29000000", "29000000.00"},
      {"2.900E+07", "29000000.00"},
      {"10", "10.00"},
      {"", "0.00"},
      {"12abc", "12.00"},
      {"-3.5", "-3.50"},
      {"0.0625", " .0625"},
      {"1.23456789", " 1.23456789"},
      {"0.1", "0.10"},
      {"1e300", " 1E+300"},
      // More digits than fifteen: the value must not change on loading (nor again on saving).
      {"711111111111111.89", " 711111111111111.9"},
      {"0.12345678901234567", " .12345678901234566"},
      {"1234567890123456789", " 1.2345678901234568E+18"},
  };
  const std::vector<std::string> base =
      SplitLines(SingleSpanJobText(NewSingleSpanJob(UnitSystem::kUs)));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.in);
    std::vector<std::string> lines = base;
    lines[5] = r.in;   // L
    lines[12] = r.in;  // tw
    JobLoadResult loaded = ReadSingleSpanJob(lines, UnitSystem::kUs);
    ASSERT_TRUE(loaded.outcome.ok()) << loaded.outcome.message();
    EXPECT_EQ(loaded.job.length_text, r.shown);
    EXPECT_EQ(loaded.job.code_check_texts[kTw], r.shown);
    EXPECT_EQ(ParseLenient(loaded.job.length_text), ParseLenient(r.in));
    const std::string saved = SingleSpanJobText(loaded.job);
    JobLoadResult again = ReadSingleSpanJobText(saved, UnitSystem::kUs);
    ASSERT_TRUE(again.outcome.ok()) << again.outcome.message();
    EXPECT_EQ(SingleSpanJobText(again.job), saved);
  }
}

TEST(SingleSpanInputFileTest, EndsAndBeamTypeAreBothRead) {
  std::vector<std::string> lines = SplitLines(SingleSpanJobText(NewSingleSpanJob(UnitSystem::kUs)));
  ASSERT_EQ(lines.size(), 39u);  // no loads: the inertias follow line 37
  EXPECT_EQ(lines[32], " 0");
  lines[24] = " 6";  // first beam type
  lines[27] = " 3";  // left free
  lines[28] = " 3";  // right free
  lines[29] = " 7";  // second beam type: what free-free keeps
  JobLoadResult r = ReadSingleSpanJob(lines, UnitSystem::kUs);
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  EXPECT_EQ(static_cast<int>(r.job.beam_type), 7);
  lines[27] = " 1";  // fixed-free: the ends decide
  r = ReadSingleSpanJob(lines, UnitSystem::kUs);
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  EXPECT_EQ(static_cast<int>(r.job.beam_type), 6);
}

struct Refusal {
  const char* name;
  std::function<void(std::vector<std::string>&)> change;
  int line;
  std::string message_part;
};

TEST(SingleSpanInputFileTest, RefusesABadFileAndNamesTheLine) {
  // The base file: two loads (lines 38-53), the axial one second, inertias on 54 and 55.
  SingleSpanJob job = NewSingleSpanJob(UnitSystem::kUs);
  job.loads = {AppliedLoad{LoadKind::kPoint, 4, 6, 100, 0, 0, 0, 0},
               AppliedLoad{LoadKind::kAxial, 0, 0, 0, 0, 0, 0, 900}};
  const std::vector<std::string> base = SplitLines(SingleSpanJobText(job));
  ASSERT_EQ(base.size(), 55u);
  ASSERT_TRUE(ReadSingleSpanJob(base, UnitSystem::kUs).outcome.ok());

  auto set = [](int line, std::string text) {
    return
        [line, text](std::vector<std::string>& l) { l[static_cast<std::size_t>(line - 1)] = text; };
  };
  auto cut_after = [](int line) {
    return [line](std::vector<std::string>& l) { l.resize(static_cast<std::size_t>(line)); };
  };
  const std::vector<Refusal> cases = {
      {"wrong mark", set(1, "SSBFILE6"), 1,
       "THIS IS NOT A SINGLE SPAN BEAM INPUT FILE FOR VERSION 3.7!"},
      {"empty file", cut_after(0), 1, "THIS IS NOT A SINGLE SPAN BEAM INPUT FILE FOR VERSION 3.7!"},
      {"file of the other units", set(32, " 1"), 32,
       "PLEASE CLOSE THIS SCREEN, GO BACK TO THE MAIN SCREEN AND CHANGE YOU UNITS TO METRIC!"},
      {"short in the span constants", cut_after(8), 9, "The file ends before line 9"},
      {"short before the units", cut_after(30), 31, "The file ends before line 31"},
      {"beam type not a number", set(25, "one"), 25, "Line 25"},
      {"beam type out of range", set(30, " 9"), 30, "Line 30"},
      {"unknown member type", set(26, "X"), 26, "Line 26"},
      {"compact choice", set(27, " 4"), 27, "Line 27"},
      {"left support code", set(28, " 0"), 28, "Line 28"},
      {"right support fraction", set(29, " 2.5"), 29, "Line 29"},
      {"factor not finite", set(31, "inf"), 31, "Line 31"},
      {"unit code", set(32, " 2"), 32, "Line 32"},
      {"load count not a number", set(33, "two"), 33, "Line 33"},
      {"load count too large", set(33, " 3"), 33, "Line 33 gives 3 loads"},
      {"load count absurd", set(33, " 1E+15"), 33, "Line 33"},
      {"load count too small", set(33, " 1"), 48, "Line 48"},
      {"negative load count", set(33, "-1"), 33, "Line 33"},
      {"station count zero", set(34, " 0"), 34, "Line 34"},
      {"split count too large", set(35, " 1E+12"), 35, "Line 35"},
      {"axis code", set(36, " 2"), 36, "Line 36"},
      {"load kind", set(38, " 9"), 38, "Line 38"},
      {"load value not a number", set(40, "100 lb"), 40, "Line 40"},
      {"load value overflows", set(41, " 1E+999"), 41, "Line 41"},
      {"load value nan", set(52, "nan"), 52, "Line 52"},
      {"second axial load", set(38, " 8"), 46, "second axial load"},
      {"inertia missing", cut_after(54), 33, "need lines up to 55, but the file ends at line 54"},
      {"inertia not a number", set(54, "x"), 54, "Line 54"},
      {"text after the end", [](std::vector<std::string>& l) { l.push_back("extra"); }, 56,
       "Line 56"},
  };
  TempDir dir;
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = base;
    c.change(lines);
    JobLoadResult r = ReadSingleSpanJob(lines, UnitSystem::kUs);
    EXPECT_FALSE(r.outcome.ok());
    EXPECT_EQ(r.line, c.line);
    EXPECT_NE(r.outcome.message().find(c.message_part), std::string::npos) << r.outcome.message();

    // Through the Load command: the message is shown and the job the model holds stays.
    const std::string path = dir.File("bad.ssb");
    WriteRaw(path, JoinLines(lines));
    SingleSpanModel model(UnitSystem::kUs);
    ScriptedPrompter prompter;
    ASSERT_TRUE(model.AddNew({"3", "", "250", "", "", ""}, prompter).ok());
    ASSERT_TRUE(model.SelectLoad(0));
    const std::string before = SingleSpanJobText(model.job());
    prompter.file_answers = {path};
    EXPECT_FALSE(LoadJobCommand(model, prompter).ok());
    EXPECT_EQ(SingleSpanJobText(model.job()), before);
    EXPECT_EQ(model.selected_load(), 0u);
    EXPECT_EQ(prompter.LastMessage(), r.outcome.message());
  }
  // Trailing empty lines are harmless.
  std::vector<std::string> padded = base;
  padded.push_back("");
  EXPECT_TRUE(ReadSingleSpanJob(padded, UnitSystem::kUs).outcome.ok());
}

TEST(SingleSpanInputFileTest, UnitMismatchLeavesTheRunningJob) {
  TempDir dir;
  const std::string si_path = dir.File("si.ssb");
  const std::string us_path = dir.File("us.ssb");
  ASSERT_TRUE(SaveSingleSpanJob(si_path, RichJob(UnitSystem::kSi)).ok());
  ASSERT_TRUE(SaveSingleSpanJob(us_path, RichJob(UnitSystem::kUs)).ok());

  struct Row {
    UnitSystem running;
    std::string path;
    const char* message;
  };
  const std::vector<Row> rows = {
      {UnitSystem::kUs, si_path,
       "PLEASE CLOSE THIS SCREEN, GO BACK TO THE MAIN SCREEN AND CHANGE YOU UNITS TO METRIC!"},
      {UnitSystem::kSi, us_path,
       "PLEASE CLOSE THIS SCREEN, GO BACK TO THE MAIN SCREEN AND CHANGE YOU UNITS TO U.S."},
  };
  for (const Row& r : rows) {
    SingleSpanModel model(r.running);
    ScriptedPrompter prompter;
    ASSERT_TRUE(model.AddNew({"3", "", "250", "", "", ""}, prompter).ok());
    const SingleSpanJob before = model.job();
    prompter.file_answers = {r.path};
    EXPECT_FALSE(LoadJobCommand(model, prompter).ok());
    EXPECT_EQ(prompter.LastMessage(), r.message);
    EXPECT_EQ(model.job().unit_system, r.running);
    EXPECT_EQ(model.job().loads, before.loads);
    EXPECT_EQ(model.job().code_check_texts, before.code_check_texts);
    EXPECT_EQ(model.job().heading, before.heading);
  }
  // The batch tool reads a job in the units its file names.
  JobLoadResult any = LoadSingleSpanJob(si_path, std::nullopt);
  ASSERT_TRUE(any.outcome.ok()) << any.outcome.message();
  EXPECT_EQ(any.job.unit_system, UnitSystem::kSi);
}

TEST(SingleSpanInputFileTest, CommandsSaveAndLoadThroughTheDialogs) {
  TempDir dir;
  const std::string path = dir.File("job.ssb");
  SingleSpanModel model(UnitSystem::kUs);
  model.ReplaceJob(RichJob(UnitSystem::kUs));
  ScriptedPrompter prompter;

  prompter.file_answers = {std::nullopt};  // Cancel
  EXPECT_FALSE(SaveJobCommand(model, prompter).ok());
  EXPECT_FALSE(fs::exists(path));

  WriteRaw(path, "previous contents");
  prompter.file_answers = {path};
  EXPECT_TRUE(SaveJobCommand(model, prompter).ok());
  EXPECT_EQ(ReadAll(path), SingleSpanJobText(model.job()));
  EXPECT_EQ(prompter.busy_depth, 0);
  EXPECT_GT(prompter.busy_calls, 0);

  // A save that cannot be written says why; nothing else is created.
  const std::string missing_dir = dir.File("no_such_dir") + "/job.ssb";
  prompter.file_answers = {missing_dir};
  EXPECT_FALSE(SaveJobCommand(model, prompter).ok());
  EXPECT_NE(prompter.LastMessage().find("no_such_dir"), std::string::npos);
  EXPECT_FALSE(SaveSingleSpanJob(missing_dir, model.job()).ok());

  SingleSpanModel other(UnitSystem::kUs);
  ASSERT_TRUE(other.AddNew({"3", "", "250", "", "", ""}, prompter).ok());
  ASSERT_TRUE(other.SelectLoad(0));
  prompter.file_answers = {path};
  EXPECT_TRUE(LoadJobCommand(other, prompter).ok());
  EXPECT_EQ(other.job().loads.size(), 8u);
  EXPECT_FALSE(other.edit_enabled());  // the old selection does not point into the new list
  EXPECT_EQ(other.ListLines()[7], "( 8)Axial Load");

  prompter.file_answers = {dir.File("absent.ssb")};
  EXPECT_FALSE(LoadJobCommand(other, prompter).ok());
  EXPECT_NE(prompter.LastMessage().find("absent.ssb"), std::string::npos);
  EXPECT_EQ(other.job().loads.size(), 8u);
}

TEST(SingleSpanInputFileTest, ALineBreakInATextItemCannotShiftTheFile) {
  SingleSpanJob job = NewSingleSpanJob(UnitSystem::kUs);
  job.heading[1] = "two\nlines";
  job.section_name = "W8\r\nX10";
  job.loads = {AppliedLoad{LoadKind::kPoint, 4, 6, 100, 0, 0, 0, 0}};
  const std::string text = SingleSpanJobText(job);
  EXPECT_EQ(SplitLines(text).size(), 47u);
  JobLoadResult r = ReadSingleSpanJobText(text, UnitSystem::kUs);
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  EXPECT_EQ(r.job.heading[1], "two lines");
  EXPECT_EQ(r.job.loads, job.loads);
}

TEST(SingleSpanInputFileTest, AFileOfEmptyLinesIsRefusedAtItsFirstBadLineOrAtTheBound) {
  const std::string path = trellis::testing::TestFile("empty_lines_job.ssb");
  struct Case {
    std::size_t empty_lines;
    int line;
    std::string message;
  };
  for (const Case& c : {Case{kMaxTextFileBytes - 100, 25,
                             "Line 25 should hold the beam type as a number, but it reads \"\"."},
                        Case{kMaxTextFileBytes + 1, 0,
                             path + " holds more than 16 MiB, far more than any job or shape "
                                    "table; it is not a file of this program and was not read "
                                    "further."}}) {
    SCOPED_TRACE(c.empty_lines);
    { std::ofstream(path, std::ios::binary) << "SSBFILE7\n" << std::string(c.empty_lines, '\n'); }
    const auto loaded = LoadSingleSpanJob(path, UnitSystem::kUs);
    EXPECT_FALSE(loaded.outcome.ok());
    EXPECT_EQ(loaded.line, c.line);
    EXPECT_EQ(loaded.outcome.message(), c.message);
  }
  std::remove(path.c_str());
}

}  // namespace
}  // namespace trellis::single_span
