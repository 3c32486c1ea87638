#include "shell/unit_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/help_file.h"
#include "shell/span_count.h"
#include "support/temp_dir.h"

namespace trellis::shell {
namespace {

using trellis::testing::TempDir;

struct SettingsCase {
  const char* what;
  const char* content;  // nullptr: no file at all
  UnitSystem units;
  const char* message;
};

TEST(UnitSettingsTest, ReadingTheFile) {
  const SettingsCase kCases[] = {
      {"missing file", nullptr, UnitSystem::kUs, kMissingSettingsMessage},
      {"as written", "dummy line\n1\n", UnitSystem::kSi, ""},
      {"any first line, CR LF", "whatever the user typed here\r\n1\r\n", UnitSystem::kSi, ""},
      {"blanks around the value, no final line end", "x\n  1 ", UnitSystem::kSi, ""},
      {"US", "dummy line\n0\n", UnitSystem::kUs, ""},
      {"unknown system keeps US", "dummy line\n7\n", UnitSystem::kUs, ""},
      {"negative keeps US", "dummy line\n-1\n", UnitSystem::kUs, ""},
      {"first line holding a 1 is not the value", "1\n0\n", UnitSystem::kUs, ""},
      {"empty file", "", UnitSystem::kUs, "Input past end of file 62"},
      {"one line only", "dummy line\n", UnitSystem::kUs, "Input past end of file 62"},
      {"not a number", "dummy line\nSI\n", UnitSystem::kUs, "Type mismatch 13"},
      {"beyond a 16-bit integer", "dummy line\n40000\n", UnitSystem::kUs, "Overflow 6"},
  };
  for (const SettingsCase& c : kCases) {
    TempDir dir;
    if (c.content) dir.Write("siunits.ini", c.content);
    UnitSettingRead r = ReadUnitSetting(dir.File("siunits.ini"));
    EXPECT_EQ(r.units, c.units) << c.what;
    EXPECT_EQ(r.outcome.ok(), std::string(c.message).empty()) << c.what;
    EXPECT_EQ(r.outcome.message(), c.message) << c.what;
  }
}

TEST(UnitSettingsTest, UnreadableFileReportsTextAndNumber) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "siunits.ini");
  UnitSettingRead r = ReadUnitSetting(dir.File("siunits.ini"));
  EXPECT_EQ(r.units, UnitSystem::kUs);
  EXPECT_EQ(r.outcome.message(), "Path/File access error 75");

  if (::geteuid() != 0) {  // root reads anything
    TempDir locked;
    locked.Write("siunits.ini", "dummy line\n1\n");
    std::filesystem::permissions(locked.path() / "siunits.ini", std::filesystem::perms::none);
    r = ReadUnitSetting(locked.File("siunits.ini"));
    EXPECT_EQ(r.units, UnitSystem::kUs);
    EXPECT_EQ(r.outcome.message(), "Permission denied 70");
  }
}

TEST(UnitSettingsTest, WritingReplacesTheFileAndReadsBack) {
  TempDir dir;
  std::string path = dir.File("siunits.ini");
  dir.Write("siunits.ini", "an old first line\n0\nand more\n");
  ASSERT_TRUE(WriteUnitSetting(UnitSystem::kSi, path).ok());
  EXPECT_EQ(dir.Read("siunits.ini"), "dummy line\n1\n");
  EXPECT_EQ(ReadUnitSetting(path).units, UnitSystem::kSi);
  EXPECT_TRUE(ReadUnitSetting(path).outcome.ok());

  ASSERT_TRUE(WriteUnitSetting(UnitSystem::kUs, path).ok());
  EXPECT_EQ(dir.Read("siunits.ini"), "dummy line\n0\n");
  EXPECT_EQ(ReadUnitSetting(path).units, UnitSystem::kUs);
  // Nothing but the settings file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(UnitSettingsTest, FailedWriteIsReported) {
  TempDir dir;
  Outcome r = WriteUnitSetting(UnitSystem::kSi, dir.File("no-such-folder/siunits.ini"));
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.message().empty());
}

TEST(UnitSettingsTest, Labels) {
  EXPECT_STREQ(UnitSystemLabel(UnitSystem::kUs), "US Units");
  EXPECT_STREQ(UnitSystemLabel(UnitSystem::kSi), "SI Units");
}

TEST(SpanCountTest, FieldIsRoundedAndLimited) {
  struct Case {
    const char* text;
    int count;  // 0: refused
    const char* message;
  };
  const Case kCases[] = {
      {"", 0, kTooFewSpansMessage},
      {"1", 0, kTooFewSpansMessage},
      {"1.4", 0, kTooFewSpansMessage},
      {"0", 0, kTooFewSpansMessage},
      {"-5", 0, kTooFewSpansMessage},
      {"abc", 0, kTooFewSpansMessage},
      {"1.6", 2, ""},
      {"2", 2, ""},
      {" 7 spans", 7, ""},
      {"50", 50, ""},
      {"50.4", 50, ""},
      {"50.5", 0, kTooManySpansMessage},
      {"51", 0, kTooManySpansMessage},
      {"1e9", 0, kTooManySpansMessage},
      {"1e999", 0, kTooFewSpansMessage},  // an overflowing reading counts as 0
  };
  for (const Case& c : kCases) {
    SpanCountCheck check = CheckSpanCount(c.text);
    EXPECT_EQ(check.outcome.ok(), c.count != 0) << c.text;
    EXPECT_EQ(check.count, c.count) << c.text;
    EXPECT_EQ(check.outcome.message(), c.message) << c.text;
  }
  EXPECT_STREQ(kTooFewSpansMessage, "ENTER A VALUE GREATER THAN 1, FOR NO. OF SPANS");
  EXPECT_STREQ(kTooManySpansMessage, "Number of spans must be less than 50");
}

TEST(HelpFileTest, SearchOrderAndFallback) {
  TempDir work, program, data;
  std::vector<std::string> candidates =
      HelpFileCandidates(work.path().string(), program.path().string(), data.path().string());
  ASSERT_GE(candidates.size(), 3u);
  EXPECT_EQ(candidates.front(), work.File("BEAMS.HLP"));
  EXPECT_EQ(candidates.back(), data.File("BEAMS.HLP"));

  EXPECT_FALSE(FindHelpFile(candidates));
  std::string missing = MissingHelpMessage(candidates);
  EXPECT_NE(missing.find("BEAMS.HLP could not be found"), std::string::npos);
  EXPECT_NE(missing.find(work.File("BEAMS.HLP")), std::string::npos);

  data.Write("BEAMS.HLP", "<html></html>");
  EXPECT_EQ(FindHelpFile(candidates), data.File("BEAMS.HLP"));
  std::filesystem::create_directory(program.path() / "data");
  program.Write("data/BEAMS.HLP", "<html></html>");
  EXPECT_EQ(FindHelpFile(candidates), program.File("data/BEAMS.HLP"));
  // A folder of that name in the working directory is not a help file.
  std::filesystem::create_directory(work.path() / "BEAMS.HLP");
  EXPECT_EQ(FindHelpFile(candidates), program.File("data/BEAMS.HLP"));
}

TEST(HelpFileTest, ShapeTablesAreLookedForWhereTheHelpFileIs) {
  TempDir work, program, data;
  EXPECT_EQ(ShapeDataFolder(work.path().string(), program.path().string(), data.path().string()),
            "");  // none found: the current folder
  data.Write("I.CSV", "0\n");
  EXPECT_EQ(ShapeDataFolder(work.path().string(), program.path().string(), data.path().string()),
            data.path().string() + "/");
  work.Write("I.CSV", "0\n");
  EXPECT_EQ(ShapeDataFolder(work.path().string(), program.path().string(), data.path().string()),
            work.path().string() + "/");
  EXPECT_EQ(ShapeDataFolder("", "", TRELLIS_DATA_DIR),
            std::filesystem::path(TRELLIS_DATA_DIR).lexically_normal().string() + "/");
}

TEST(HelpFileTest, ShippedGuideIsFoundAndItsLinksResolve) {
  std::optional<std::string> found = FindHelpFile(HelpFileCandidates("", "", TRELLIS_DATA_DIR));
  ASSERT_TRUE(found);
  std::ifstream in(*found, std::ios::binary);
  std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(html.find("<html>"), std::string::npos);
  int links = 0;
  for (size_t at = html.find("href=\"#"); at != std::string::npos;
       at = html.find("href=\"#", at + 1)) {
    size_t start = at + 7;
    std::string target = html.substr(start, html.find('"', start) - start);
    EXPECT_NE(html.find("name=\"" + target + "\""), std::string::npos) << target;
    ++links;
  }
  EXPECT_GT(links, 0);
}

}  // namespace
}  // namespace trellis::shell
