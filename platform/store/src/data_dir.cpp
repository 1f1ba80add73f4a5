/*
 * Each lookup returns an empty path for "not usable", which sends the caller on to its next
 * candidate. The result is only a path; nothing here creates the directory.
 */
#include "platform/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace lp {
namespace {

constexpr const char* kAppDir = "lplate";

std::filesystem::path absolute_env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path account_home() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user id without an entry still returns 0 and only leaves found null, so both are checked.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return {};
  }
  // pw_dir points into buffer, so the path copies it before buffer is freed.
  std::filesystem::path home(found->pw_dir);
  return home.is_absolute() ? home : std::filesystem::path();
}

}  // namespace

std::filesystem::path default_data_dir() {
  if (auto xdg = absolute_env("XDG_DATA_HOME"); !xdg.empty()) return xdg / kAppDir;
  auto home = absolute_env("HOME");
  if (home.empty()) home = account_home();
  if (!home.empty()) return home / ".local" / "share" / kAppDir;
  std::error_code ec;
  return std::filesystem::temp_directory_path(ec) / kAppDir;
}

}  // namespace lp
