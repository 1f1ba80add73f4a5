/*
 * Checks which URLs count as web links, what is recorded or logged when one is opened, and how an
 * accepted one reaches the desktop's opener. The last part runs a real child process: the fixture
 * puts a script named xdg-open in a scratch directory and that directory at the front of PATH, the
 * link is opened, and the test then polls for the file the script writes.
 */
#include "platform/device/external_links.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/log.h"
#include "tests/support/scratch_dir.h"

namespace lp {
namespace {

TEST(ExternalLinks, OnlyWebUrlsWithAHostAreLinks) {
  const struct {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://lplate.example/privacy", true},
      {"http://lplate.example", true},
      {"HTTPS://lplate.example/a?b=c#d", true},
      {"https://lplate.example/x;$(id)`id`|z", true},  // odd, but one argument: harmless
      {"https://", false},
      {"https:///path", false},
      {"ftp://lplate.example", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"lplate.example/privacy", false},
      {"https://lplate.example/a b", false},
      {"https://lplate.example/\n", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ExternalLinks::is_web_url(c.url), c.ok) << c.url;
}

TEST(ExternalLinks, RecordsAcceptedLinksAndRefusesOthersOnOneLine) {
  Log log;
  ExternalLinks links(log);
  EXPECT_TRUE(links.open("https://lplate.example/privacy"));
  // Besides the wrong scheme, this URL holds a line break. It has to be logged as the four
  // characters \x0a, or one refusal would spread over two lines of the log.
  EXPECT_FALSE(links.open("file:///etc/passwd\nsecond line"));
  EXPECT_EQ(links.opened(), std::vector<std::string>{"https://lplate.example/privacy"});
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::kError);
  EXPECT_EQ(log.lines()[0].text,
            "refused to open a link that is not an http(s) URL: "
            "\"file:///etc/passwd\\x0asecond line\"");
}

// An opener standing in for the desktop's: writes each argument it gets on a
// line of its own, so the test sees how the URL arrived.
class FakeOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto script = dir_ / "xdg-open";
    // The script fills args.tmp and only then renames it to args. received() waits for args to
    // exist, so it cannot read a half-written file.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                          << (dir_ / "args.tmp").string() << "\"\nmv \""
                          << (dir_ / "args.tmp").string() << "\" \"" << (dir_ / "args").string()
                          << "\"\n";
    chmod(script.c_str(), 0755);
    if (const char* p = getenv("PATH")) old_path_ = p;
    // This must come before the link is opened, as the opener is looked up along PATH and the
    // first match wins.
    setenv("PATH", (dir_.string() + ":" + old_path_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", old_path_.c_str(), 1); }
  // What the opener wrote; empty if it has not run within a few seconds.
  std::string received() {
    const auto file = dir_ / "args";
    // At most 500 waits of 10 ms, so about 5 s; the opener runs on its own and may finish after
    // open() has returned.
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  test::ScratchDir scratch_{"lp_links"};
  // Refers into scratch_, so it must stay declared after it: members are built in the order of
  // declaration.
  const std::filesystem::path& dir_ = scratch_.path();
  std::string old_path_;
};

TEST_F(FakeOpener, TheUrlReachesTheOpenerAsOneArgumentWithoutAShell) {
  Log log;
  ExternalLinks links(log, ExternalLinks::Mode::kOpen);
  // Holds characters a shell would act on. The script prints one line per argument, so a URL that
  // was split or expanded would not come back as this text and one newline.
  const std::string url = "https://lplate.example/a;echo${IFS}x|cat&b=$(id)'\"";
  ASSERT_TRUE(links.open(url));
  EXPECT_EQ(received(), url + "\n");
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace lp
