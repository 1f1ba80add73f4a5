/*
 * Checks the order in which default_data_dir() looks for a place: an absolute XDG_DATA_HOME, then
 * HOME, then the home directory in the account's entry. Each test sets or clears both variables
 * through EnvVar, so the environment of whoever runs it has no say in the result.
 */
#include "platform/store/data_dir.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace lp {
namespace {

// Sets or unsets one environment variable, restoring it afterwards.
class EnvVar {
 public:
  EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied before the variable changes, since the pointer from getenv may not survive setenv or
    // unsetenv. An unset variable leaves old_ empty, which differs from one set to "".
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, at the wrong moment.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

struct DirCase {
  const char* name;
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> home;
  std::string expected;
};

class DataDirTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(DataDirTest, FollowsXdgThenHome) {
  EnvVar xdg("XDG_DATA_HOME", GetParam().xdg_data_home);
  EnvVar home("HOME", GetParam().home);
  EXPECT_EQ(default_data_dir(), std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Store, DataDirTest,
    ::testing::Values(
        DirCase{"xdg_absolute", "/srv/data", "/home/ann", "/srv/data/lplate"},
        DirCase{"xdg_trailing_slash", "/srv/data/", "/home/ann", "/srv/data/lplate"},
        DirCase{"xdg_relative_is_ignored", "data", "/home/ann", "/home/ann/.local/share/lplate"},
        DirCase{"xdg_empty", "", "/home/ann", "/home/ann/.local/share/lplate"},
        DirCase{"xdg_unset", std::nullopt, "/home/ann", "/home/ann/.local/share/lplate"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(DataDir, WithoutHomeUsesTheAccountsHome) {
  const passwd* account = getpwuid(getuid());
  if (account == nullptr || account->pw_dir == nullptr || account->pw_dir[0] != '/') {
    GTEST_SKIP() << "this account has no home directory entry";
  }
  // Built before default_data_dir() runs, because getpwuid returns storage that a later call may
  // overwrite.
  const std::filesystem::path expected =
      std::filesystem::path(account->pw_dir) / ".local" / "share" / "lplate";
  EnvVar xdg("XDG_DATA_HOME", std::nullopt);
  EnvVar home("HOME", std::nullopt);
  EXPECT_EQ(default_data_dir(), expected);
}

}  // namespace
}  // namespace lp
