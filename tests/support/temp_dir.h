#pragma once
// Where a test program writes its files. Every test program has a folder of its own, so that
// programs run side by side (ctest -j) never read or replace each other's files, whatever names
// their tests use.

#include <filesystem>
#include <string>

namespace trellis::testing {

// This process's own folder under the system temporary folder, made on first use and removed
// with everything in it when the program ends.
const std::filesystem::path& TestDir();
// A path inside TestDir() (nothing is created).
std::string TestFile(const std::string& name);

// A fresh folder inside TestDir(), removed with everything in it when it goes out of scope. Parts
// a test made read-only are made writable again first, so that they can be removed.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace trellis::testing
