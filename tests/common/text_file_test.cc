#include "common/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace trellis {
namespace {

namespace fs = std::filesystem;

fs::path TempDir() {
  fs::path d = fs::temp_directory_path() / ("trellis_text_file_" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}

TEST(TextFile, ReadsLfAndCrLfAlike) {
  fs::path p = TempDir() / "lines.txt";
  std::vector<std::string> a, b;
  ASSERT_TRUE(WriteFileAtomic(p.string(), "one\ntwo, three\n\nlast").ok());
  ASSERT_TRUE(ReadLines(p.string(), a).ok());
  ASSERT_TRUE(WriteFileAtomic(p.string(), "one\r\ntwo, three\r\n\r\nlast").ok());
  ASSERT_TRUE(ReadLines(p.string(), b).ok());
  EXPECT_EQ(a, (std::vector<std::string>{"one", "two, three", "", "last"}));
  EXPECT_EQ(a, b);
}

TEST(TextFile, FailedWriteKeepsThePreviousFile) {
  fs::path d = TempDir();
  fs::path p = d / "keep.txt";
  ASSERT_TRUE(WriteFileAtomic(p.string(), "precious\n").ok());
  // A target inside a missing folder cannot be written; nothing else may change.
  Outcome r = WriteFileAtomic((d / "missing" / "x.txt").string(), "data");
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.message().empty());
  // Renaming over a directory fails after the temporary was written: it must be cleaned up.
  fs::create_directories(d / "adir");
  EXPECT_FALSE(WriteFileAtomic((d / "adir").string(), "data").ok());
  for (const auto& e : fs::directory_iterator(d))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(p.string(), lines).ok());
  EXPECT_EQ(lines, std::vector<std::string>{"precious"});
}

TEST(TextFile, MissingFileIsReported) {
  std::vector<std::string> lines{"stale"};
  Outcome r = ReadLines((TempDir() / "nope.txt").string(), lines);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace trellis
