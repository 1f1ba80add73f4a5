// TempDir: a new empty directory under the system temp directory, removed
// with everything in it when the TempDir ends.
#pragma once

#include <filesystem>
#include <string>

namespace lp {

class TempDir {
 public:
  TempDir() = default;
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  // Makes <temp>/<prefix>XXXXXX. False with `error` set when it cannot.
  bool create(const std::string& prefix, std::string& error);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace lp
