#include "common/record_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace trellis {
namespace {

struct Expected {
  std::string text;
  bool quoted;
  int line, field;
};

TEST(SplitRecordValues, SplitsAtCommasAndLineEndsKeepingPositions) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<Expected> values;
  };
  const Case cases[] = {
      {"commas and LF", "1,2\n3\n", {{"1", false, 1, 1}, {"2", false, 1, 2}, {"3", false, 2, 1}}},
      {"CR LF and no last line end",
       "a,b\r\nc",
       {{"a", false, 1, 1}, {"b", false, 1, 2}, {"c", false, 2, 1}}},
      {"quotes keep commas and blanks",
       "\" x, y \", 2 \n",
       {{" x, y ", true, 1, 1}, {"2", false, 1, 2}}},
      {"blank lines hold nothing but count",
       "1\n\n  \n2\n",
       {{"1", false, 1, 1}, {"2", false, 4, 1}}},
      {"byte-order mark skipped",
       "\xEF\xBB\xBF"
       "5\n",
       {{"5", false, 1, 1}}},
      {"a comma before the line end leaves an empty value",
       "1,\n",
       {{"1", false, 1, 1}, {"", false, 1, 2}}},
      {"blank after the closing quote", "\"a\"  ,b", {{"a", true, 1, 1}, {"b", false, 1, 2}}},
  };
  for (const Case& c : cases) {
    std::vector<RecordValue> values;
    RecordFileResult r = SplitRecordValues(c.content, values);
    ASSERT_TRUE(r.ok()) << c.what << ": " << r.error;
    ASSERT_EQ(values.size(), c.values.size()) << c.what;
    for (std::size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(values[i].text, c.values[i].text) << c.what << " " << i;
      EXPECT_EQ(values[i].quoted, c.values[i].quoted) << c.what << " " << i;
      EXPECT_EQ(values[i].line, c.values[i].line) << c.what << " " << i;
      EXPECT_EQ(values[i].field, c.values[i].field) << c.what << " " << i;
    }
  }
}

TEST(SplitRecordValues, RefusesBrokenQuotesNamingThePlace) {
  const std::pair<std::string, std::string> cases[] = {
      {"1\n2,\"open", "line 2, field 2: the quoted text has no closing quote"},
      {"\"a\"b,1", "line 1, field 1: text follows the closing quote"},
  };
  for (const auto& [content, expected] : cases) {
    std::vector<RecordValue> values{{"kept", false, 1, 1}};
    RecordFileResult r = SplitRecordValues(content, values);
    EXPECT_EQ(r.status, RecordFileResult::Status::kMalformed);
    EXPECT_EQ(r.error, expected);
    ASSERT_EQ(values.size(), 1u);  // nothing half-split replaces what the caller had
    EXPECT_EQ(values[0].text, "kept");
  }
}

TEST(RecordCursor, ReadsTypedValuesAndKeepsTheFirstFault) {
  std::vector<RecordValue> values;
  ASSERT_TRUE(SplitRecordValues("3,\"W8X31\",9.13\n2.5,x\n", values).ok());
  RecordCursor in(values);
  long long n = 0;
  std::string name;
  double a = 0;
  EXPECT_TRUE(in.Integer("the count", 0, 10, n));
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(in.Text("the name", name, false));
  EXPECT_EQ(name, "W8X31");
  EXPECT_TRUE(in.Number("the area", a));
  EXPECT_DOUBLE_EQ(a, 9.13);
  EXPECT_FALSE(in.Integer("the second count", 0, 10, n));
  EXPECT_EQ(in.error(), "line 2, field 1: the second count \"2.5\" is not a whole number");
  EXPECT_FALSE(in.Number("anything", a));  // sticky: the first fault stays the one reported
  EXPECT_EQ(in.error(), "line 2, field 1: the second count \"2.5\" is not a whole number");
}

TEST(RecordCursor, RefusesQuotedNumbersOutOfRangeCountsAndTheEnd) {
  std::vector<RecordValue> values;
  ASSERT_TRUE(SplitRecordValues("\"12\",11,1e400\n", values).ok());
  double x = 0;
  long long n = 0;
  {
    RecordCursor in(values);
    EXPECT_FALSE(in.Number("the area", x));
    EXPECT_EQ(in.error(), "line 1, field 1: the area \"12\" is not a number");
  }
  {
    RecordCursor in(values);
    ASSERT_TRUE(in.Skip("the titles", 1));
    EXPECT_FALSE(in.Integer("the count", 0, 10, n));
    EXPECT_EQ(in.error(), "line 1, field 2: the count \"11\" is not from 0 to 10");
  }
  {
    RecordCursor in(values);
    ASSERT_TRUE(in.Skip("the titles", 2));
    EXPECT_FALSE(in.Number("Ix", x));  // overflows: not a finite number
    EXPECT_FALSE(in.Skip("the rest", 1));
    EXPECT_NE(in.error().find("\"1e400\" is not a number"), std::string::npos);
  }
  {
    RecordCursor in(values);
    EXPECT_FALSE(in.Skip("the titles", 4));
    EXPECT_EQ(in.error(), "the file ends after line 1, before the titles");
  }
}

TEST(ReadRecordFile, TellsAMissingFileFromAnOversizedOne) {
  std::vector<RecordValue> values;
  EXPECT_EQ(ReadRecordFile(::testing::TempDir() + "no/such/file.csv", values).status,
            RecordFileResult::Status::kCannotOpen);
  const std::string path = ::testing::TempDir() + "record_reader_big.csv";
  std::ofstream(path) << std::string(2000, '1') << "\n";
  EXPECT_EQ(ReadRecordFile(path, values, 1000).status, RecordFileResult::Status::kMalformed);
  RecordFileResult ok = ReadRecordFile(path, values, 4000);
  EXPECT_TRUE(ok.ok()) << ok.error;
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].text.size(), 2000u);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace trellis
