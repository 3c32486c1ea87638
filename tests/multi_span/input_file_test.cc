/*
 * Tests how a job of several spans is written to its line-based text file, read back, and refused
 * when the text is faulty. RichModel builds a demanding job in memory, and the hand-written
 * fixture supplies a known file of 59 lines. Slurp and SplitLines turn files into bytes and lines,
 * so that one line can be altered before ParseJobFile sees it. ExpectSameJob compares jobs field
 * by field, while JobFileText serves as a compact picture of a job when a test must show that
 * nothing changed. The tests share one scratch directory, so each test that writes there uses file
 * names of its own.
 */
#include "multi_span/input_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "common/record_reader.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace trellis::multi_span {
namespace {

namespace fs = std::filesystem;

// A two-span job in US units. Its 59 lines are 53 fixed ones for two spans, then two for the
// single load of span 1 and four for the two loads of span 2. Many tests below address these lines
// by number, so inserting a line here shifts their expectations.
const std::string kLayoutFixture = std::string(TRELLIS_TEST_DATA_DIR) + "/multi_span/layout_us.msb";

// Opens in binary mode so that CR LF pairs and the final line end reach the comparisons unchanged.
// A file that cannot be opened gives an empty string, not an error, which is why callers also
// check the outcome or the number of lines.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Splits at LF only, so a CR stays at the end of its line. Empty lines in the middle are kept, but
// a final LF adds no extra element: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Creating a directory that already exists is no error, so each test can call this and get the
// same path.
fs::path TempDir() {
  fs::path d = trellis::testing::TestDir() / "ms_file";
  fs::create_directories(d);
  return d;
}

// A job that exercises every field, text with commas, an empty heading line and numbers that
// seven digits do not carry exactly.
Model RichModel() {
  // The units matter beyond this function: later tests rely on this job being SI so that the US
  // fixture is refused against it.
  Model m = NewModel(UnitSystem::kSi, 3);
  m.heading = {"Warehouse, bay 4, grid A-C", "", "  leading blanks kept", "Rev. 2"};
  m.left_end_support = EndSupport::kNone;
  m.right_end_support = EndSupport::kFixed;
  m.handed_over_sx = 1.0e-7f;
  // The float just above 1, about 1.00000012. Written with seven digits it would come back as
  // exactly 1.
  m.handed_over_sy = std::nextafter(1.0f, 2.0f);
  for (int i = 1; i <= 3; ++i) {
    Span& s = m.span(i);
    s.length = 2.5f * i;
    // Gives zero for span 2 and negative values with a fraction for the others, so sign and zero
    // both pass through the file.
    s.uniform_load = i == 2 ? 0.0f : -1234.5678f * i;
    s.e = 199949200.0f;
    s.inertia = 1.0f / 3.0f * i;
    s.section_modulus = 100.0f + i;
    s.shear_area = 0.85f;
    s.ry = 2.1f;
    s.rt = 2.6f;
    s.depth = 30.1f;
    s.flange_width = 15.2f;
    s.flange_thickness = 1.07f;
    s.web_thickness = 0.66f;
    s.yield = 248211.f;
    s.unbraced_length = 1.25f * i;
    s.ix = 1.0e20f;
    // Above 2^24 floats are two apart, so the literal itself rounds to 16777216 and span 1 gets
    // 16777218. Those eight digits are all needed: seven would give 16777220.
    s.iy = 16777217.0f + 2 * i;
    s.axis = static_cast<std::int16_t>(i % 2);
    s.compactness = static_cast<std::int16_t>(1 + i % 2);
    s.member_type = i == 3 ? "ST" : "W";
    s.shape_name = "Shape, no. " + std::to_string(i);
  }
  // Loads are numbered from 1, so slots 1 and 2 are filled and slot 0 plays no part. Span 2 is
  // left without loads, which puts a zero count between two spans that have some.
  m.span(1).point_load_count = 2;
  m.span(1).load_p[1] = 100;
  m.span(1).load_x[1] = 0;
  m.span(1).load_p[2] = -7.125f;
  // The nearest float below 2.5, the length of this span. Rounded to seven digits it would land on
  // the end of the span.
  m.span(1).load_x[2] = 2.4999998f;
  // Replaces the value set in the loop with the largest finite float; rounding it upward in the
  // text would make it too large to read back.
  m.span(2).ix = std::numeric_limits<float>::max();
  // The smallest positive float, far below the normal range. A reader that took underflow for an
  // error would refuse it.
  m.span(3).iy = std::numeric_limits<float>::denorm_min();
  m.span(3).point_load_count = 1;
  m.span(3).load_p[1] = 3.0e6f;
  m.span(3).load_x[1] = 0.001f;
  return m;
}

// Compares floats for exact equality on purpose, since the text must carry enough digits to
// restore the same value. The integration steps are left out because the file does not hold them.
// Only spans and loads up to their counts are compared.
void ExpectSameJob(const Model& a, const Model& b) {
  EXPECT_EQ(a.unit_system, b.unit_system);
  EXPECT_EQ(a.span_count, b.span_count);
  EXPECT_EQ(a.left_end_support, b.left_end_support);
  EXPECT_EQ(a.right_end_support, b.right_end_support);
  EXPECT_EQ(a.heading, b.heading);
  EXPECT_EQ(a.handed_over_sx, b.handed_over_sx);
  EXPECT_EQ(a.handed_over_sy, b.handed_over_sy);
  for (int i = 1; i <= a.span_count; ++i) {
    SCOPED_TRACE("span " + std::to_string(i));
    const Span& x = a.span(i);
    const Span& y = b.span(i);
    EXPECT_EQ(x.length, y.length);
    EXPECT_EQ(x.uniform_load, y.uniform_load);
    EXPECT_EQ(x.e, y.e);
    EXPECT_EQ(x.inertia, y.inertia);
    EXPECT_EQ(x.section_modulus, y.section_modulus);
    EXPECT_EQ(x.shear_area, y.shear_area);
    EXPECT_EQ(x.ry, y.ry);
    EXPECT_EQ(x.rt, y.rt);
    EXPECT_EQ(x.depth, y.depth);
    EXPECT_EQ(x.flange_width, y.flange_width);
    EXPECT_EQ(x.flange_thickness, y.flange_thickness);
    EXPECT_EQ(x.web_thickness, y.web_thickness);
    EXPECT_EQ(x.yield, y.yield);
    EXPECT_EQ(x.unbraced_length, y.unbraced_length);
    EXPECT_EQ(x.ix, y.ix);
    EXPECT_EQ(x.iy, y.iy);
    EXPECT_EQ(x.axis, y.axis);
    EXPECT_EQ(x.compactness, y.compactness);
    EXPECT_EQ(x.member_type, y.member_type);
    EXPECT_EQ(x.shape_name, y.shape_name);
    // Must match before the loop below, which uses the count of the first job to index both. A
    // failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(x.point_load_count, y.point_load_count);
    for (int j = 1; j <= x.point_load_count; ++j) {
      EXPECT_EQ(x.load_p[j], y.load_p[j]) << "load " << j;
      EXPECT_EQ(x.load_x[j], y.load_x[j]) << "load " << j;
    }
  }
}

// Saves, loads and saves again over the same path. Equal fields show that nothing is lost, and
// equal bytes show that the writer gives the same text for the job it read. The step count passed
// to the reader must turn up in the model, as the file has none.
TEST(JobFile, SaveLoadSaveKeepsEveryFieldAndTheBytes) {
  const Model original = RichModel();
  const fs::path path = TempDir() / "rich.msb";
  ASSERT_TRUE(SaveJobFile(path.string(), original).ok());
  const std::string first = Slurp(path.string());

  JobFileLoad load = ReadJobFile(path.string(), UnitSystem::kSi, 1234);
  ASSERT_TRUE(load.model) << load.outcome.message();
  ExpectSameJob(original, *load.model);
  EXPECT_EQ(load.model->integration_steps, 1234);

  ASSERT_TRUE(SaveJobFile(path.string(), *load.model).ok());
  EXPECT_EQ(Slurp(path.string()), first);
}

TEST(JobFile, FieldsSitOnTheLinesOfTheLayout) {
  // The fixture was written by hand from the file layout, so it checks the order of the reader
  // and (through the byte comparison) of the writer independently of each other.
  JobFileLoad load = ReadJobFile(kLayoutFixture, UnitSystem::kUs);
  ASSERT_TRUE(load.model) << load.outcome.message();
  const Model& m = *load.model;
  EXPECT_EQ(m.heading,
            (ReportHeading{"Job 17, Level 2, Grid C", "Beam B-4", "", "Checked: R. J."}));
  EXPECT_EQ(m.unit_system, UnitSystem::kUs);
  EXPECT_EQ(m.span_count, 2);
  EXPECT_EQ(m.left_end_support, EndSupport::kFixed);
  EXPECT_EQ(m.right_end_support, EndSupport::kPinned);
  EXPECT_EQ(m.span(1).axis, 0);
  EXPECT_EQ(m.span(1).ix, 1170.0f);
  EXPECT_EQ(m.span(1).iy, 60.3f);
  EXPECT_EQ(m.span(2).axis, 1);
  EXPECT_EQ(m.span(2).ix, 510.0f);
  EXPECT_EQ(m.span(2).iy, 57.5f);
  EXPECT_EQ(m.handed_over_sx, 128.0f);
  EXPECT_EQ(m.handed_over_sy, 15.8f);

  const Span& a = m.span(1);
  EXPECT_EQ(a.inertia, 1170.0f);
  EXPECT_EQ(a.length, 24.0f);
  EXPECT_EQ(a.unbraced_length, 16.0f);
  EXPECT_EQ(a.uniform_load, 1500.0f);
  EXPECT_EQ(a.e, 29.0e6f);
  EXPECT_EQ(a.yield, 50.0f);
  EXPECT_EQ(a.section_modulus, 128.0f);
  EXPECT_EQ(a.ry, 1.7f);
  EXPECT_EQ(a.rt, 2.04f);
  EXPECT_EQ(a.shear_area, 8.325f);
  EXPECT_EQ(a.shape_name, "W18X71");
  EXPECT_EQ(a.compactness, 1);
  EXPECT_EQ(a.depth, 18.5f);
  EXPECT_EQ(a.flange_width, 7.64f);
  EXPECT_EQ(a.flange_thickness, 0.81f);
  EXPECT_EQ(a.web_thickness, 0.495f);
  EXPECT_EQ(a.member_type, "W");
  ASSERT_EQ(a.point_load_count, 1);
  EXPECT_EQ(a.load_p[1], 1200.0f);
  EXPECT_EQ(a.load_x[1], 12.5f);

  const Span& b = m.span(2);
  // Span 2 bends about axis 1 and its inertia equals its iy of 57.5, while span 1 with axis 0
  // carries its ix of 1170. Mixing up the two axes would therefore show.
  EXPECT_EQ(b.inertia, 57.5f);
  EXPECT_EQ(b.length, 10.5f);
  EXPECT_EQ(b.uniform_load, 0.0f);
  EXPECT_EQ(b.yield, 36.0f);
  EXPECT_EQ(b.shape_name, "W12X40, weak axis");
  EXPECT_EQ(b.compactness, 2);
  EXPECT_EQ(b.web_thickness, 0.295f);
  ASSERT_EQ(b.point_load_count, 2);
  EXPECT_EQ(b.load_p[1], 5000.0f);
  EXPECT_EQ(b.load_x[1], 4.0f);
  EXPECT_EQ(b.load_p[2], -250.5f);
  EXPECT_EQ(b.load_x[2], 7.25f);
  // Slots past the count stay empty.
  EXPECT_EQ(b.load_p[3], 0.0f);
  // Span 3 lies past the count of 2 and has no lines in the file, so this length cannot have been
  // read from it.
  EXPECT_EQ(m.span(3).length, 10.0f);

  EXPECT_EQ(JobFileText(m), Slurp(kLayoutFixture));
}

// Turns each LF of the fixture into CR LF and expects the same job. Writing that job again must
// give plain LF, so the CR may neither end up in a text field nor be remembered.
TEST(JobFile, CrLfReadsLikeLf) {
  std::string lf = Slurp(kLayoutFixture);
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const fs::path path = TempDir() / "crlf.msb";
  { std::ofstream(path, std::ios::binary) << crlf; }
  JobFileLoad a = ReadJobFile(kLayoutFixture, UnitSystem::kUs);
  JobFileLoad b = ReadJobFile(path.string(), UnitSystem::kUs);
  ASSERT_TRUE(a.model && b.model) << b.outcome.message();
  ExpectSameJob(*a.model, *b.model);
  EXPECT_EQ(JobFileText(*b.model), lf);
}

TEST(JobFile, SpanWithoutLoadsWritesZeroAndNoLoadLines) {
  Model m = NewModel(UnitSystem::kUs, 2);
  m.span(1).point_load_count = 1;
  m.span(1).load_p[1] = 50;
  m.span(1).load_x[1] = 3;
  std::vector<std::string> lines = SplitLines(JobFileText(m));
  // 9 head lines, 3 per span, 2 section moduli, 18 per span, 2 per load.
  ASSERT_EQ(lines.size(), 9u + 6 + 2 + 36 + 2);
  // Index 34 follows from 9 + 6 + 2 = 17 lines before the span blocks plus the 18 of span 1, whose
  // last line is the count. The loads themselves come after the blocks of all spans, from index 53
  // on.
  EXPECT_EQ(lines[34], " 1");  // load count of span 1 (line 35)
  EXPECT_EQ(lines[52], " 0");  // load count of span 2 (line 53)
  EXPECT_EQ(lines[53], " 50");
  EXPECT_EQ(lines[54], " 3");
}

// One fault put into an otherwise good file: the line it replaces and the refusal expected for it.
struct Refusal {
  const char* name;
  int line;             // 1-based line to replace
  const char* text;     // its new text
  const char* message;  // expected message, or a part of it when `exact` is false
  bool exact;
};

TEST(JobFile, RefusesFaultyFilesNamingTheLine) {
  // The limits are tested just outside their ranges: 1 and 51 for spans, 51 and -1 for loads, 2
  // for codes that end at 1. The value 1e39 is a valid number but exceeds the largest float, about
  // 3.4e38, so it gets its own message.
  const Refusal cases[] = {
      {"magic", 1, "MSBFILE6", kNotAJobFileMessage, true},
      {"magic with blank", 1, "MSBFILE7 ", kNotAJobFileMessage, true},
      {"si file in us", 6, " 1", kFileIsSiMessage, true},
      {"unit code", 6, " 2", "Line 6: the unit system must be a whole number from 0 to 1", false},
      {"one span", 7, " 1", "Line 7: the number of spans must be a whole number from 2 to 50",
       false},
      {"too many spans", 7, " 51", "Line 7:", false},
      {"fractional count", 7, " 2.5", "Line 7:", false},
      {"support code", 9, " 3", "Line 9: the far right support", false},
      {"axis code", 13, " 2", "Line 13: the bending axis of span 2", false},
      {"text for number", 19, "24 ft", "Line 19: the length of span 1 must be a finite number",
       false},
      {"empty number", 22, "", "Line 22: Young's modulus of span 1", false},
      {"infinite", 21, "inf", "Line 21: the uniform load of span 1", false},
      {"not a number", 36, "nan", "Line 36: the moment of inertia of span 2", false},
      {"beyond float", 37, "1e39", "Line 37: the length of span 2 is too large", false},
      {"hex", 37, "0x10", "Line 37:", false},
      {"too many loads", 53, " 51", "Line 53: the number of point loads of span 2", false},
      {"negative load count", 35, "-1", "Line 35:", false},
      {"load position", 59, "7.25.1", "Line 59: the position of point load 2 of span 2", false},
  };
  const std::vector<std::string> good = SplitLines(Slurp(kLayoutFixture));
  ASSERT_EQ(good.size(), 59u);
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so that only one line is wrong and the reported number can be
    // blamed on it.
    std::vector<std::string> lines = good;
    lines[c.line - 1] = c.text;
    JobFileLoad load = ParseJobFile(lines, UnitSystem::kUs);
    EXPECT_FALSE(load.model);
    EXPECT_EQ(load.line, c.line);
    if (c.exact) {
      EXPECT_EQ(load.outcome.message(), c.message);
    } else {
      EXPECT_NE(load.outcome.message().find(c.message), std::string::npos)
          << load.outcome.message();
    }
  }
}

TEST(JobFile, RefusesLinesAfterTheLastLoadButNotBlankOnes) {
  const std::vector<std::string> good = SplitLines(Slurp(kLayoutFixture));
  ASSERT_EQ(good.size(), 59u);
  ASSERT_EQ(good[34], " 1");  // span 1 has one point load (lines 54 and 55)
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int refused_at;  // 0: the job is read
  };
  // Takes a copy of the good lines and appends to it, so the shared vector stays intact and the
  // first added line is number 60.
  auto with = [&good](std::vector<std::string> tail) {
    std::vector<std::string> lines = good;
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
  };
  std::vector<std::string> span1_without_loads = good;
  span1_without_loads[34] = " 0";  // span 2 would read span 1's load and leave its own behind
  const Case cases[] = {
      {"a load appended", with({" 1000", " 5"}), 60},
      {"text after blank lines", with({"", "  ", "x"}), 62},
      {"load count one too low", span1_without_loads, 58},
      {"blank lines at the end", with({"", "   ", "\t", ""}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobFileLoad load = ParseJobFile(c.lines, UnitSystem::kUs);
    // Blank lines at the end are accepted, whether empty or made of spaces and tabs. In the
    // refused case with blanks before the "x", they still count towards the number, giving 62.
    if (c.refused_at == 0) {
      ASSERT_TRUE(load.model) << load.outcome.message();
      EXPECT_EQ(load.model->span(1).point_load_count, 1);
      continue;
    }
    EXPECT_FALSE(load.model);
    EXPECT_EQ(load.line, c.refused_at);
    EXPECT_EQ(load.outcome.message(),
              "Line " + std::to_string(c.refused_at) +
                  " follows the last item of the job; the numbers of point loads "
                  "of the spans do not fit the file.");
  }
  // From a file: a missing final line end reads like a present one.
  const fs::path p = TempDir() / "no_final_newline.msb";
  std::string text = Slurp(kLayoutFixture);
  ASSERT_EQ(text.back(), '\n');
  text.pop_back();
  { std::ofstream(p, std::ios::binary) << text; }
  EXPECT_TRUE(ReadJobFile(p.string(), UnitSystem::kUs).model);
  { std::ofstream(p, std::ios::binary) << text << "\n 1000\n 5\n"; }
  EXPECT_EQ(ReadJobFile(p.string(), UnitSystem::kUs).line, 60);
}

TEST(JobFile, UnitMismatchMessagesFollowTheWorkingUnits) {
  std::vector<std::string> lines = SplitLines(Slurp(kLayoutFixture));
  EXPECT_EQ(ParseJobFile(lines, UnitSystem::kSi).outcome.message(), kFileIsUsMessage);
  // Without working units, either unit system is accepted and the model takes the one from the
  // file.
  EXPECT_TRUE(ParseJobFile(lines, std::nullopt).model);
  lines[5] = " 1";
  EXPECT_EQ(ParseJobFile(lines, UnitSystem::kUs).outcome.message(), kFileIsSiMessage);
  JobFileLoad si = ParseJobFile(lines, std::nullopt);
  ASSERT_TRUE(si.model);
  EXPECT_EQ(si.model->unit_system, UnitSystem::kSi);
}

TEST(JobFile, EveryShortenedFileIsRefusedAtItsFirstMissingLine) {
  const std::vector<std::string> good = SplitLines(Slurp(kLayoutFixture));
  for (std::size_t keep = 0; keep < good.size(); ++keep) {
    std::vector<std::string> lines(good.begin(), good.begin() + keep);
    JobFileLoad load = ParseJobFile(lines, UnitSystem::kUs);
    EXPECT_FALSE(load.model) << "kept " << keep << " lines";
    EXPECT_EQ(load.line, static_cast<int>(keep) + 1) << load.outcome.message();
  }
}

// Uses the job's text before and after each refused load to show that no field was partly
// replaced. The integration steps are not part of that text, so they are checked on their own at
// the end.
TEST(JobFile, RefusedLoadLeavesTheJobAsItWas) {
  const fs::path dir = TempDir();
  Model job = RichModel();
  job.integration_steps = 9000;
  const std::string before = JobFileText(job);

  // A US file while working in SI, a short file, a foreign file and a missing one.
  std::string us = Slurp(kLayoutFixture);
  const std::pair<const char*, std::string> files[] = {
      {"us.msb", us},
      {"short.msb", us.substr(0, us.size() / 2)},
      {"other.txt", "SSBFILE7\n"},
  };
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    const fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load opens the file.
    std::ofstream(p, std::ios::binary) << text;
    const Outcome loaded = LoadJobFile(p.string(), job);
    ASSERT_TRUE(loaded.failed());
    EXPECT_FALSE(loaded.message().empty());
    EXPECT_EQ(JobFileText(job), before);
  }
  EXPECT_TRUE(LoadJobFile((dir / "no such file.msb").string(), job).failed());
  EXPECT_EQ(JobFileText(job), before);

  // A valid file replaces the job but keeps the integration steps, which the file does not hold.
  const fs::path si = dir / "si.msb";
  // Differs from the job in its number of spans, first heading line and load counts. The zero
  // checked for span 1 shows that the two loads of the old job do not survive the replacement.
  Model other = NewModel(UnitSystem::kSi, 4);
  other.heading[0] = "other job";
  ASSERT_TRUE(SaveJobFile(si.string(), other).ok());
  EXPECT_TRUE(LoadJobFile(si.string(), job).ok());
  EXPECT_EQ(job.span_count, 4);
  EXPECT_EQ(job.heading[0], "other job");
  EXPECT_EQ(job.span(1).point_load_count, 0);
  EXPECT_EQ(job.integration_steps, 9000);
}

// Each case starts from a valid job and spoils one value. The message must name that value, and
// the file saved earlier must keep its bytes, so a refusal may not truncate or replace it.
TEST(JobFile, SaveRefusesAJobThatWouldNotLoadAgainAndKeepsTheOldFile) {
  const fs::path path = TempDir() / "kept.msb";
  ASSERT_TRUE(SaveJobFile(path.string(), RichModel()).ok());
  const std::string before = Slurp(path.string());
  Model too_many_spans = RichModel();
  too_many_spans.span_count = 51;
  Model too_many_loads = RichModel();
  too_many_loads.span(2).point_load_count = 51;
  Model negative_loads = RichModel();
  negative_loads.span(3).point_load_count = -1;
  // A box that read 1e39 holds infinity in single precision.
  Model infinite = RichModel();
  infinite.span(2).uniform_load = std::numeric_limits<float>::infinity();
  Model not_a_number = RichModel();
  not_a_number.span(1).load_x[2] = std::numeric_limits<float>::quiet_NaN();
  // Holds pointers to the local models above, which outlive the loop.
  const std::pair<const Model*, const char*> cases[] = {
      {&too_many_spans, "the number of spans"},
      {&too_many_loads, "the number of point loads of span 2"},
      {&negative_loads, "the number of point loads of span 3"},
      {&infinite, "the uniform load of span 2"},
      {&not_a_number, "the position of point load 2 of span 1"},
  };
  for (const auto& [m, what] : cases) {
    SCOPED_TRACE(what);
    Outcome r = SaveJobFile(path.string(), *m);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message().find(what), std::string::npos) << r.message();
    EXPECT_EQ(Slurp(path.string()), before);
  }
}

// Drives the save and load commands through a scripted prompter, whose file answers stand for the
// user's choices. The order of the steps matters: the cancelled save must come first, while the
// target file does not exist yet.
TEST(JobFile, FilesMenuAsksShowsAndChangesNothingOnFailure) {
  const fs::path dir = TempDir();
  const std::string path = (dir / "menu.msb").string();
  ScriptedPrompter p;
  Model job = RichModel();

  // Cancelled dialogs do nothing.
  EXPECT_TRUE(SaveJobCommand(job, p).cancelled());
  EXPECT_TRUE(LoadJobCommand(job, p).cancelled());
  EXPECT_TRUE(p.messages.empty());
  EXPECT_FALSE(fs::exists(path));

  p.file_answers = {path};
  EXPECT_TRUE(SaveJobCommand(job, p).ok());
  EXPECT_EQ(Slurp(path), JobFileText(job));
  EXPECT_GT(p.busy_calls, 0);
  // The busy state was entered during the save, and its depth must be back at zero afterwards.
  EXPECT_EQ(p.busy_depth, 0);

  // A save that cannot be written and a refused load are shown; the job stays.
  p.file_answers = {(dir / "no dir" / "x.msb").string(), kLayoutFixture};
  // The directory "no dir" is never created, so writing fails. This uses the first of the two
  // answers and leaves the fixture for the load that follows.
  EXPECT_TRUE(SaveJobCommand(job, p).failed());
  EXPECT_TRUE(LoadJobCommand(job, p).failed());  // a US file while the job works in SI
  ASSERT_EQ(p.messages.size(), 2u);
  EXPECT_EQ(p.messages[1], kFileIsUsMessage);
  EXPECT_EQ(JobFileText(job), Slurp(path));

  Model other = NewModel(UnitSystem::kSi, 5);
  p.file_answers = {path};
  EXPECT_TRUE(LoadJobCommand(other, p).ok());
  EXPECT_EQ(JobFileText(other), JobFileText(job));
  // Still the two messages from the failures above: a successful load shows none.
  EXPECT_EQ(p.messages.size(), 2u);
}

// The file gives each text one line, so a break kept inside a heading would push all later lines
// down by one. Each break character becomes one blank, which is why CR LF after the shape name
// turns into two.
TEST(JobFile, LineBreakInsideTextCannotShiftTheLayout) {
  Model m = NewModel(UnitSystem::kUs, 2);
  m.heading[0] = "two\nlines";
  m.span(1).shape_name = "W8X10\r\n";
  JobFileLoad load = ParseJobFile(SplitLines(JobFileText(m)), UnitSystem::kUs);
  ASSERT_TRUE(load.model) << load.outcome.message();
  EXPECT_EQ(load.model->heading[0], "two lines");
  EXPECT_EQ(load.model->span(1).shape_name, "W8X10  ");
}

TEST(JobFile, AFileOfEmptyLinesIsRefusedAtItsFirstBadLineOrAtTheBound) {
  const std::string path = trellis::testing::TestFile("empty_lines_job.msb");
  struct Case {
    std::size_t empty_lines;
    int line;
    std::string message;
  };
  for (const Case& c : {Case{kMaxTextFileBytes - 100, 6,
                             "Line 6: the unit system must be a finite number; found \"\"."},
                        Case{kMaxTextFileBytes + 1, 0,
                             path + " holds more than 16 MiB, far more than any job or shape "
                                    "table; it is not a file of this program and was not read "
                                    "further."}}) {
    SCOPED_TRACE(c.empty_lines);
    { std::ofstream(path, std::ios::binary) << "MSBFILE7\n" << std::string(c.empty_lines, '\n'); }
    const auto loaded = ReadJobFile(path, UnitSystem::kUs);
    EXPECT_FALSE(loaded.model.has_value());
    EXPECT_EQ(loaded.line, c.line);
    EXPECT_EQ(loaded.outcome.message(), c.message);
  }
  // Removes a file of about 16 MiB. The loop above uses only EXPECT checks, so a failed one does
  // not skip this.
  std::remove(path.c_str());
}

}  // namespace
}  // namespace trellis::multi_span
