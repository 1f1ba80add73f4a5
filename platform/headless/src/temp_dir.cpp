/*
 * Makes a uniquely named directory with mkdtemp and deletes the whole tree when its owner is
 * destroyed.
 */
#include "platform/headless/src/temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace lp {

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);  // a leftover temp dir is no reason to fail a run
}

bool TempDir::create(const std::string& prefix, std::string& error) {
  std::error_code ec;
  const auto base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = "no temp directory: " + ec.message();
    return false;
  }
  const std::string pattern = (base / (prefix + "XXXXXX")).string();
  // mkdtemp writes the chosen name over the six X's, so it needs a writable buffer ending in a
  // zero byte.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) {
    error = "cannot make a directory in " + base.string() + ": " + std::strerror(errno);
    return false;
  }
  // Set only on success, so after a failed first create the destructor has nothing to remove.
  path_ = buf.data();
  return true;
}

}  // namespace lp
