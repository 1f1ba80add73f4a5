/*
 * Appends one line to a file, creating the file and its directories when absent, and on a failed
 * write tries to restore the earlier length.
 */
#include "platform/store/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lp {

namespace {

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads errno, so call it straight after the failing call, before another can overwrite it.
std::string what_failed(std::string_view doing, const std::filesystem::path& file) {
  return std::string(doing) + " " + file.string() + ": " + std::strerror(errno);
}

}  // namespace

bool append_whole_line(const std::filesystem::path& file, std::string_view line,
                       std::string& error) {
  std::error_code ec;
  // A failure here is not reported from `ec`; the open below then fails and gives the reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  Fd f;
  f.fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (f.fd < 0) {
    error = what_failed("cannot open", file);
    return false;
  }
  struct stat before {};
  if (::fstat(f.fd, &before) != 0) {
    error = what_failed("cannot read the size of", file);
    return false;
  }
  std::string text(line);
  text.push_back('\n');
  std::size_t done = 0;
  // A write may take only part: with 10 of 40 bytes done, the next pass sends the other 30.
  while (done < text.size()) {
    const ssize_t n = ::write(f.fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too, or the loop might never end.
    if (n <= 0) {
      error = what_failed("cannot write", file);
      // Half a record is worse than none: cut the file back to where it was.
      if (done > 0 && ::ftruncate(f.fd, before.st_size) != 0) {
        error += "; a part of the line may be left at its end";
      }
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace lp
