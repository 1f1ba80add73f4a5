// SyncedSqlitePrefs: the progress store's table and single-key upsert in
// SQLite's write-ahead log with synchronous=FULL, so that every commit is
// synced to the disk before it returns. That is what keeping every write
// through a power cut costs in SQLite, the promise of the whole-file form
// that syncs the file and its directory on each write. The game's store runs
// with synchronous=NORMAL (kept through a kill; a power cut may take back its
// last writes but never the file), so this form is for the comparison only.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace lplate::bench {

class SyncedSqlitePrefs {
 public:
  explicit SyncedSqlitePrefs(const std::filesystem::path& file);
  ~SyncedSqlitePrefs();
  SyncedSqlitePrefs(const SyncedSqlitePrefs&) = delete;
  SyncedSqlitePrefs& operator=(const SyncedSqlitePrefs&) = delete;

  // Sets the key in a commit of its own; false (with the reason in error())
  // if the database refused it or could not be opened.
  bool set_int(std::string_view key, int value);
  const std::string& error() const { return error_; }

 private:
  bool fail(const std::string& what);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::string error_;
};

}  // namespace lplate::bench
