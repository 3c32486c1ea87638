#include "common/record_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/member_type.h"
#include "common/text_file.h"
#include "support/temp_dir.h"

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
  std::string path = trellis::testing::TestFile("record_reader_big.txt");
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
  EXPECT_TRUE(ReadLines(path, lines).ok());
  EXPECT_EQ(lines.size(), 3000u);
  std::remove(path.c_str());
  EXPECT_TRUE(RecordReader::Open(path, reader).failed());
}

TEST(RecordReader, TheRefusalOfAnOversizedFileSaysWhy) {
  std::string path = trellis::testing::TestFile("record_reader_oversized.ssb");
  {
    std::ofstream out(path, std::ios::binary);
    out << "SSBFILE7\n" << std::string(kMaxTextFileBytes, '\n');
  }
  std::optional<RecordReader> reader;
  Outcome o = RecordReader::Open(path, reader);
  ASSERT_TRUE(o.failed());
  EXPECT_EQ(o.message(), path +
                             " holds more than 16 MiB, far more than any job or shape table; it "
                             "is not a file of this program and was not read further.");
  std::vector<std::string> lines{"stale"};
  Outcome r = ReadLines(path, lines);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.message(), o.message());
  EXPECT_TRUE(lines.empty());
  std::remove(path.c_str());
}

TEST(RecordReader, AFifoIsReadNoFurtherThanTheBound) {
  const std::string path = trellis::testing::TestFile("record_reader_fifo");
  std::remove(path.c_str());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // The writer offers 256 MiB and stops when the reader has gone (EPIPE, not a signal).
  auto old_handler = std::signal(SIGPIPE, SIG_IGN);
  std::size_t written = 0;
  std::thread writer([&] {
    int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return;
    const std::string chunk(1 << 16, '\n');
    while (written < (256u << 20)) {
      ssize_t n = ::write(fd, chunk.data(), chunk.size());
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    ::close(fd);
  });
  std::optional<RecordReader> reader;
  Outcome o = RecordReader::Open(path, reader);
  writer.join();
  std::signal(SIGPIPE, old_handler);
  std::remove(path.c_str());
  EXPECT_TRUE(o.failed());
  EXPECT_NE(o.message().find("holds more than 16 MiB"), std::string::npos) << o.message();
  EXPECT_LT(written, kMaxTextFileBytes + (4u << 20));
}

TEST(RecordReader, CountsAndSkipsTheLinesLeft) {
  struct Case {
    const char* content;
    std::size_t lines_left;
    int first_not_blank;  // after SkipBlankLines, from the start
  };
  for (const Case& c :
       {Case{"", 0, 0}, Case{"\n", 1, 0}, Case{"a", 1, 1}, Case{"a\n", 1, 1},
        Case{"\n \t\r\n\nx\n", 4, 4}, Case{"\n\n  \n", 3, 0}, Case{"\r\n\r\n y", 3, 3}}) {
    SCOPED_TRACE(::testing::Message() << '"' << c.content << '"');
    RecordReader r{std::string(c.content)};
    EXPECT_EQ(r.LinesLeft(), c.lines_left);
    std::size_t read = 0;
    for (RecordReader count{std::string(c.content)}; count.NextLine(); ++read) {
    }
    EXPECT_EQ(read, c.lines_left);
    EXPECT_EQ(r.SkipBlankLines(), c.first_not_blank);
    if (c.first_not_blank)
      EXPECT_EQ(r.line(), c.first_not_blank);
    else
      EXPECT_TRUE(r.AtEnd());
  }
  // The lines of a list read back as they were, an empty last one included.
  RecordReader r = RecordReader::OfLines({"one", "", "two, three", ""});
  EXPECT_EQ(r.LinesLeft(), 4u);
  std::vector<std::string> back;
  while (auto line = r.NextLine()) back.push_back(*line);
  EXPECT_EQ(back, (std::vector<std::string>{"one", "", "two, three", ""}));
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
