// File helpers for the store tests, and their scratch directories.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

inline int error_count(const Log& log) {
  int n = 0;
  for (const auto& line : log.lines()) n += line.level == LogLevel::kError ? 1 : 0;
  return n;
}

}  // namespace lp::test
