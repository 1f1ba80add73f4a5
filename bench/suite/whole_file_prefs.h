// WholeFilePrefs: the way engines' preference files commonly keep their keys -
// every key in memory, and on every write the whole set rewritten to a
// temporary file that is then renamed over the old one, so a kill leaves the
// old file or the new one, never half of one.
//
// With `sync` the data and the directory entry are also forced to disk
// (fsync of the file, rename, fsync of the directory): the form that also
// survives a power cut. Without it the rename alone is already safe against
// a killed process, the same guarantee the progress store's WAL gives.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace lplate::bench {

class WholeFilePrefs {
 public:
  WholeFilePrefs(std::filesystem::path file, bool sync);

  // Sets the key and rewrites the file; false (with the reason in error())
  // if the file could not be written.
  bool set_int(std::string_view key, int value);
  const std::string& error() const { return error_; }

 private:
  bool rewrite();

  std::filesystem::path file_;
  std::filesystem::path temp_;
  bool sync_;
  std::map<std::string, int, std::less<>> values_;
  std::string text_;  // reused between writes
  std::string error_;
};

}  // namespace lplate::bench
