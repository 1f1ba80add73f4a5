/*
 * Each set_int changes the map in memory, then rewrite() turns the whole map into key=value lines,
 * writes them to the temporary file and renames it over the real one. The first step that fails
 * stores its reason in error_ and ends the rewrite with false. The map keeps the new value even
 * then, so the next successful write carries it.
 */
#include "bench/suite/whole_file_prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lplate::bench {
namespace {

// Closes the descriptor when it goes.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    // Gives up ownership, so the destructor will not close the descriptor again.
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

}  // namespace

WholeFilePrefs::WholeFilePrefs(std::filesystem::path file, bool sync)
    : file_(std::move(file)), temp_(file_.string() + ".tmp"), sync_(sync) {}

bool WholeFilePrefs::set_int(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  return rewrite();
}

bool WholeFilePrefs::rewrite() {
  text_.clear();
  for (const auto& [key, value] : values_) {
    text_ += key;
    text_ += '=';
    text_ += std::to_string(value);
    text_ += '\n';
  }
  Fd fd(::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) {
    error_ = "cannot open " + temp_.string() + ": " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < text_.size()) {
    const ssize_t n = ::write(fd.get(), text_.data() + done, text_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = "cannot write " + temp_.string() + ": " + std::strerror(errno);
      return false;
    }
    // A write may take only part of the text; the loop goes on from there.
    done += static_cast<std::size_t>(n);
  }
  // Must come before the rename, or a power cut could leave the new name on unwritten data.
  if (sync_ && ::fsync(fd.get()) != 0) {
    error_ = "cannot sync " + temp_.string() + ": " + std::strerror(errno);
    return false;
  }
  // Closed by hand because the destructor would drop the error.
  if (::close(fd.release()) != 0) {
    error_ = "cannot close " + temp_.string() + ": " + std::strerror(errno);
    return false;
  }
  if (std::rename(temp_.c_str(), file_.c_str()) != 0) {
    error_ = "cannot rename " + temp_.string() + ": " + std::strerror(errno);
    return false;
  }
  if (sync_) {
    // The rename itself lives in the directory, which needs its own fsync.
    Fd dir(::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
      error_ = "cannot sync " + file_.parent_path().string() + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace lplate::bench
