/*
 * Tests append_whole_line on real files in a scratch folder: lines land whole and in order, a
 * write stopped part way leaves no trace, and a path that cannot be opened yields an error text.
 */
#include "platform/store/line_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"

namespace lp {
namespace {

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LineFile, AppendsWholeLinesCreatingTheFolder) {
  test::ScratchDir dir;
  const auto file = dir.path() / "nested" / "results.jsonl";
  std::string error;
  ASSERT_TRUE(append_whole_line(file, R"({"a":1})", error)) << error;
  ASSERT_TRUE(append_whole_line(file, R"({"a":2})", error)) << error;
  EXPECT_EQ(contents(file), "{\"a\":1}\n{\"a\":2}\n");
}

TEST(LineFile, AWriteStoppedShortIsCutBack) {
  test::ScratchDir dir;
  const auto file = dir.path() / "results.jsonl";
  std::string error;
  // 99 characters and the newline make the file 100 bytes long.
  ASSERT_TRUE(append_whole_line(file, std::string(99, 'x'), error)) << error;
  // A file size limit 20 bytes past the file's end: the next line's write
  // stops part way, as on a disk that fills up.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going past the limit raises SIGXFSZ, which would end the test process; ignored, the write just
  // comes up short or fails.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Of the next line's 51 bytes only 20 fit between 100 and 120.
  small.rlim_cur = 120;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool appended = append_whole_line(file, std::string(50, 'y'), error);
  // Put back before any check, since the limit holds for every file this process writes.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(appended);
  EXPECT_NE(error.find("results.jsonl"), std::string::npos) << error;
  EXPECT_EQ(contents(file), std::string(99, 'x') + "\n");
}

TEST(LineFile, AFileThatCannotBeOpenedAppendsNothing) {
  test::ScratchDir dir;
  const auto file = dir.path() / "results.jsonl";
  std::filesystem::create_directories(file);  // a folder where the file should be
  std::string error;
  EXPECT_FALSE(append_whole_line(file, "{}", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace lp
