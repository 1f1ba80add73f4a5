#include "platform/device/external_links.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/log.h"

namespace lp {

namespace {

constexpr const char* kOpener = "xdg-open";

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The URL as a log line shows it: control characters as \xNN, so that a
// refused link stays on one line.
std::string printable(std::string_view url) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '\\') {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

// Starts the opener on `url` without waiting for it. The child forks again
// and exits at once, so the opener is adopted by init and never lingers as
// a zombie of the game; the game only waits for that short-lived child.
bool spawn_opener(const std::string& url, std::string& error) {
  // Everything the children need is made before fork: after it, a
  // multi-threaded process may only make async-signal-safe calls.
  std::string program = kOpener;
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) {
    error = std::strerror(errno);
    return false;
  }
  if (child == 0) {
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      error = std::strerror(errno);
      return false;
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "could not start " + std::string(kOpener);
    return false;
  }
  return true;
}

}  // namespace

bool ExternalLinks::is_web_url(std::string_view url) {
  std::size_t host_start = 0;
  if (starts_with_nocase(url, "https://")) {
    host_start = 8;
  } else if (starts_with_nocase(url, "http://")) {
    host_start = 7;
  } else {
    return false;
  }
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  const std::size_t host_end = url.find_first_of("/?#", host_start);
  const std::size_t host_len =
      (host_end == std::string_view::npos ? url.size() : host_end) - host_start;
  return host_len > 0;
}

bool ExternalLinks::open(std::string_view url) {
  if (!is_web_url(url)) {
    log_.error("refused to open a link that is not an http(s) URL: \"" + printable(url) + "\"");
    return false;
  }
  std::string link(url);
  if (mode_ == Mode::kOpen) {
    std::string error;
    if (!spawn_opener(link, error)) {
      log_.error("could not open " + link + ": " + error);
      return false;
    }
  }
  opened_.push_back(std::move(link));
  return true;
}

}  // namespace lp
