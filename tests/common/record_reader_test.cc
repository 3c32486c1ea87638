#include "common/record_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/member_type.h"
#include "common/text_file.h"

namespace trellis {
namespace {

std::vector<Field> AllFields(const std::string& content) {
  RecordReader r(content);
  std::vector<Field> out;
  while (auto f = r.NextField()) out.push_back(*f);
  return out;
}

TEST(RecordReader, FieldsKnowTheirLineAndIndexAcrossCommasQuotesAndLineEnds) {
  auto f = AllFields("3, 1.5,\"W14X22\"\r\n\"A, B\",x\n\n7");
  ASSERT_EQ(f.size(), 7u);
  EXPECT_EQ(f[0].text, "3");
  EXPECT_EQ(f[1].text, " 1.5");
  EXPECT_EQ(f[1].index, 2);
  EXPECT_EQ(f[2].text, "W14X22");
  EXPECT_TRUE(f[2].quoted);
  EXPECT_EQ(f[2].line, 1);
  EXPECT_EQ(f[3].text, "A, B");  // a comma inside quotes belongs to the text
  EXPECT_EQ(f[3].line, 2);
  EXPECT_EQ(f[3].index, 1);
  EXPECT_EQ(f[4].text, "x");
  EXPECT_EQ(f[5].text, "");  // an empty line is an empty value
  EXPECT_EQ(f[5].line, 3);
  EXPECT_EQ(f[5].index, 1);
  EXPECT_EQ(f[6].text, "7");  // a last line without a line end
  EXPECT_EQ(f[6].line, 4);
}

TEST(RecordReader, WholeLinesKeepCommasAndQuotesAndTrailingBlankLinesAreSeen) {
  RecordReader r("SSBFILE7\r\nHeading, with \"quotes\"\n 5\n\n  \n");
  EXPECT_EQ(*r.NextLine(), "SSBFILE7");
  EXPECT_EQ(*r.NextLine(), "Heading, with \"quotes\"");
  EXPECT_EQ(r.line(), 3);
  EXPECT_FALSE(r.OnlyBlankLeft());
  EXPECT_EQ(*r.NextLine(), " 5");
  EXPECT_TRUE(r.OnlyBlankLeft());
  EXPECT_EQ(*r.NextLine(), "");
  EXPECT_EQ(*r.NextLine(), "  ");
  EXPECT_FALSE(r.NextLine().has_value());
}

TEST(RecordReader, RefusesAFileAboveTheBoundWithoutReadingItAll) {
  std::string path = testing::TempDir() + "record_reader_big.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << std::string(3000, '\n');
  }
  std::optional<RecordReader> reader;
  Outcome o = RecordReader::Open(path, reader, 2048);
  EXPECT_TRUE(o.failed());
  EXPECT_FALSE(reader.has_value());
  EXPECT_TRUE(RecordReader::Open(path, reader, 4096).ok());
  std::vector<std::string> lines;
  EXPECT_TRUE(ReadLines(path, lines).ok);
  EXPECT_EQ(lines.size(), 3000u);
  std::remove(path.c_str());
  EXPECT_TRUE(RecordReader::Open(path, reader).failed());
}

TEST(MemberType, KnownCodesRoundTripAndOtherTextIsKeptAsItWasRead) {
  for (const char* code : {"W", "C", "A", "T", "P", "ST", "B", "PLT"}) {
    MemberType t = ParseMemberType(code);
    EXPECT_NE(t.kind, MemberKind::kOther) << code;
    EXPECT_EQ(MemberTypeCode(t), code);
  }
  for (const char* text : {"w", "WT", " W", "", "Tube 4x4"}) {
    MemberType t = ParseMemberType(text);
    EXPECT_EQ(t.kind, MemberKind::kOther) << text;
    EXPECT_EQ(MemberTypeCode(t), text);
  }
}

}  // namespace
}  // namespace trellis
