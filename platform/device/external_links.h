// ExternalLinks: opens web pages outside the game (store pages, the privacy
// policy). A World service (world.service<ExternalLinks>()).
//
// Only http and https URLs are opened; anything else is refused with one
// error line. The URL goes to the desktop's opener (xdg-open) as a single
// argument of a new process - never through a shell - and the game does not
// wait for it. In recording mode (headless, automation) nothing is started:
// the link is only recorded, as it is in opening mode too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lp {

class Log;

class ExternalLinks {
 public:
  enum class Mode { kRecord, kOpen };

  explicit ExternalLinks(Log& log, Mode mode = Mode::kRecord) : log_(log), mode_(mode) {}

  // True when the link was accepted (opened, or recorded in recording mode).
  bool open(std::string_view url);
  // Every accepted link, in order.
  const std::vector<std::string>& opened() const { return opened_; }
  Mode mode() const { return mode_; }

  // http:// or https:// (any case), a host, and no blanks or control characters.
  static bool is_web_url(std::string_view url);

 private:
  Log& log_;
  Mode mode_;
  std::vector<std::string> opened_;
};

}  // namespace lp
