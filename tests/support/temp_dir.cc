#include "support/temp_dir.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace trellis::testing {

namespace fs = std::filesystem;

namespace {

// mkdtemp under `parent`; the program stops when it cannot, since no test could write a file.
fs::path MakeUniqueDir(const fs::path& parent, const std::string& stem) {
  std::string pattern = (parent / (stem + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "cannot make a folder %s: %s\n", pattern.c_str(), std::strerror(errno));
    std::abort();
  }
  return pattern;
}

void RemoveAll(const fs::path& dir) {
  std::error_code ec;
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
  }
  fs::remove_all(dir, ec);
}

class ProcessDir {
 public:
  ProcessDir()
      : owner_(::getpid()),
        path_(MakeUniqueDir(fs::temp_directory_path(),
                            std::string("trellis-") + program_invocation_short_name)) {}
  // A forked child that ends normally must not take its parent's folder with it.
  ~ProcessDir() {
    if (::getpid() == owner_) RemoveAll(path_);
  }
  const fs::path& path() const { return path_; }

 private:
  pid_t owner_;
  fs::path path_;
};

}  // namespace

const fs::path& TestDir() {
  static const ProcessDir dir;
  return dir.path();
}

std::string TestFile(const std::string& name) { return (TestDir() / name).string(); }

TempDir::TempDir() : path_(MakeUniqueDir(TestDir(), "dir")) {}

TempDir::~TempDir() { RemoveAll(path_); }

void TempDir::Write(const std::string& name, const std::string& content) const {
  std::ofstream(path_ / name, std::ios::binary) << content;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace trellis::testing
