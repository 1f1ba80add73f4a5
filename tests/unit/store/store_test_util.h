// File helpers for the store tests, and their scratch directories.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/log.h"
#include "tests/support/scratch_dir.h"

namespace lp::test {

namespace fs = std::filesystem;

inline std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << file;
}

// Database files set aside in `dir` (without their -wal/-shm companions).
inline std::vector<fs::path> broken_files(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.starts_with("progress.db.broken-") && !companion) found.push_back(entry.path());
  }
  return found;
}

inline int error_count(const std::vector<LogLine>& lines) {
  int n = 0;
  for (const auto& line : lines) n += line.level == LogLevel::kError ? 1 : 0;
  return n;
}

inline int error_count(const Log& log) {
  return error_count(log.lines());
}

// Runs `body` as an account without root's power over files, so that file
// modes mean what they say: in this process when it is not root; as root (how
// CI runs) in a forked child that hands `dir` to the user nobody and becomes
// that user. Returns what the body returned; an empty string when the child
// failed to become nobody or did not finish.
inline std::string as_unprivileged(const fs::path& dir, const std::function<std::string()>& body) {
  if (geteuid() != 0) return body();
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) {
    ADD_FAILURE() << "no user nobody to run as";
    return {};
  }
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    EXPECT_EQ(lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0) << entry.path();
  }
  EXPECT_EQ(chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
      _exit(3);
    }
    const std::string report = body();
    const bool sent =
        write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    _exit(sent ? 0 : 4);
  }
  close(fds[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? report : std::string();
}

}  // namespace lp::test
