#include "common/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "common/record_reader.h"

namespace trellis {
namespace {

WriteFault& FaultHook() {
  static WriteFault hook;
  return hook;
}

// The errno injected for `step`, else the outcome of `run` (0 on success, else errno).
template <typename Run>
int Step(WriteStep step, const std::string& path, Run run) {
  if (const WriteFault& hook = FaultHook())
    if (int err = hook(step, path)) return err;
  errno = 0;
  return run() == 0 ? 0 : (errno ? errno : EIO);
}

// Closes `fd` whatever is injected, so that a failure made up by a test leaks nothing.
int Close(int fd, const std::string& path) {
  const int err = ::close(fd) == 0 ? 0 : errno;
  return Step(WriteStep::kClose, path, [err] { return err == 0 ? 0 : (errno = err, -1); });
}

FileResult Failed(const std::string& verb, const std::string& path, int err) {
  return {false, "Cannot " + verb + " " + path + ": " + std::strerror(err)};
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int WriteAll(int fd, const std::string& content, const std::string& path) {
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t n = 0;
    int err = Step(WriteStep::kWrite, path, [&] {
      n = ::write(fd, content.data() + done, content.size() - done);
      return n < 0 ? -1 : 0;
    });
    if (err == EINTR) continue;
    if (err) return err;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// One target of a write: checked and made ready first (Stage), replaced or written afterwards
// (Commit). Dropped before Commit, it removes its temporary file and leaves the target alone.
class StagedFile {
 public:
  explicit StagedFile(std::string path) : path_(std::move(path)) {}
  ~StagedFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  FileResult Stage(const std::string& content) {
    if (FileResult r = Resolve(); !r.ok) return r;
    if (straight_) {
      // Opened now, so that a target that cannot be written stops the set before anything else
      // is replaced; written at commit.
      int err = Step(WriteStep::kCreate, path_, [&] {
        fd_ = own_fd_ >= 0 ? ::fcntl(own_fd_, F_DUPFD_CLOEXEC, 0)
                           : ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        return fd_ < 0 ? -1 : 0;
      });
      if (err) return Failed("write", path_, err);
      content_ = &content;
      return {};
    }
    if (exists_) {
      int err =
          Step(WriteStep::kCheckAccess, path_, [&] { return ::access(target_.c_str(), W_OK); });
      if (err) return Failed("write", path_, err);
    }
    static std::atomic<unsigned> serial{0};
    const std::string temp =
        target_ + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    int fd = -1;
    int err = Step(WriteStep::kCreate, path_, [&] {
      fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      return fd < 0 ? -1 : 0;
    });
    if (err) return Failed("write", path_, err);
    temp_ = temp;
    if (exists_) {
      // The replacement is the same file to its owner: same permissions, and for root the same
      // owner (a chown clears set-id bits, so it goes first).
      if (::geteuid() == 0) (void)::fchown(fd, stat_.st_uid, stat_.st_gid);
      (void)::fchmod(fd, stat_.st_mode & 07777);
    }
    err = WriteAll(fd, content, path_);
    if (!err) err = Step(WriteStep::kSync, path_, [&] { return ::fsync(fd); });
    const int close_err = Close(fd, path_);
    if (!err) err = close_err;
    if (err) return Failed("write", path_, err);
    return {};
  }

  FileResult Commit() {
    if (straight_) {
      int err = WriteAll(fd_, *content_, path_);
      const int close_err = Close(fd_, path_);
      fd_ = -1;
      if (!err) err = close_err;
      return err ? Failed("write", path_, err) : FileResult{};
    }
    int err =
        Step(WriteStep::kReplace, path_, [&] { return ::rename(temp_.c_str(), target_.c_str()); });
    if (err) return Failed("replace", path_, err);
    temp_.clear();
    return {};
  }

 private:
  // Follows symbolic links to the file they lead to; decides whether it is replaced or written.
  FileResult Resolve() {
    std::string current = path_;
    for (int hops = 0; hops < 40; ++hops) {
      // /dev/stdout and its kin lead through /proc to an open file of this process: that file
      // is written, not swapped for another.
      if (StartsWith(current, "/proc/") || StartsWith(current, "/dev/fd/")) {
        target_ = current;
        straight_ = true;
        // One of this process's own descriptors: written through it, at its offset, so that a
        // report to /dev/stdout and the output after it follow each other in a redirected file.
        for (const std::string& own :
             {std::string("/proc/self/fd/"), "/proc/" + std::to_string(::getpid()) + "/fd/",
              std::string("/dev/fd/")})
          if (StartsWith(current, own.c_str())) {
            const std::string number = current.substr(own.size());
            if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos &&
                number.size() < 9)
              own_fd_ = std::stoi(number);
          }
        return {};
      }
      struct stat st {};
      if (::lstat(current.c_str(), &st) != 0) {
        if (errno != ENOENT) return Failed("write", path_, errno);
        target_ = current;  // a new file (also at the end of a dangling link)
        return {};
      }
      if (!S_ISLNK(st.st_mode)) {
        target_ = current;
        if (S_ISDIR(st.st_mode)) return Failed("write", path_, EISDIR);
        if (S_ISREG(st.st_mode)) {
          exists_ = true;
          stat_ = st;
        } else {
          straight_ = true;
        }
        return {};
      }
      std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
      const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
      if (n < 0) return Failed("write", path_, errno);
      link.resize(static_cast<std::size_t>(n));
      current = link.front() == '/' ? link : Folder(current) + "/" + link;
    }
    return Failed("write", path_, ELOOP);
  }

  std::string path_;    // as the user named it, for messages
  std::string target_;  // the file replaced or written
  std::string temp_;    // the temporary file while it exists
  bool straight_ = false;
  bool exists_ = false;
  struct stat stat_ {};
  int fd_ = -1;      // a target written directly, open from Stage to Commit
  int own_fd_ = -1;  // the descriptor a /proc/self/fd or /dev/fd target names
  const std::string* content_ = nullptr;
};

}  // namespace

FileResult ReadLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  std::optional<RecordReader> reader;
  Outcome opened = RecordReader::Open(path, reader);
  if (!opened.ok()) return {false, opened.message()};
  while (auto line = reader->NextLine()) lines.push_back(std::move(*line));
  return {};
}

FileResult WriteFileAtomic(const std::string& path, const std::string& content) {
  return WriteFilesAtomic({{path, content}});
}

FileResult WriteFilesAtomic(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<std::unique_ptr<StagedFile>> staged;
  for (const auto& [path, content] : files) {
    staged.push_back(std::make_unique<StagedFile>(path));
    if (FileResult r = staged.back()->Stage(content); !r.ok) return r;
  }
  for (auto& file : staged)
    if (FileResult r = file->Commit(); !r.ok) return r;
  return {};
}

ScopedWriteFault::ScopedWriteFault(WriteFault fault) : previous_(std::move(FaultHook())) {
  FaultHook() = std::move(fault);
}

ScopedWriteFault::~ScopedWriteFault() { FaultHook() = std::move(previous_); }

}  // namespace trellis
