// ScratchDir: a fresh empty directory under the system's temp folder for a
// test or a benchmark, removed with everything in it when it goes. One that
// cannot be made throws std::runtime_error, which fails the test that asked
// for it (or ends the benchmark) with the reason.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace lp::test {

class ScratchDir {
 public:
  // <temp>/<stem>.XXXXXX
  explicit ScratchDir(const std::string& stem = "lp_test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + ".XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("no scratch directory " + pattern + ": " + std::strerror(errno));
    }
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace lp::test
