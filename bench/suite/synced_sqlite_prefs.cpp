/*
 * Writes integer keys to an SQLite file through one upsert, prepared when the file is opened and
 * reused for each write. If any step of the opening fails, the statement stays null, and set_int
 * then returns false while the first error is kept.
 */
#include "bench/suite/synced_sqlite_prefs.h"

namespace lplate::bench {

SyncedSqlitePrefs::SyncedSqlitePrefs(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
          SQLITE_OK ||
      sqlite3_exec(db_,
                   "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                   "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL,"
                   " type INTEGER NOT NULL, value) WITHOUT ROWID;",
                   nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_,
                         "INSERT INTO kv(key, type, value) VALUES (?1, 0, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         -1, &upsert_, nullptr) != SQLITE_OK) {
    fail("cannot open " + file.string());
  }
}

SyncedSqlitePrefs::~SyncedSqlitePrefs() {
  // The statement goes first: sqlite3_close refuses a connection that still has one. Both calls
  // accept null.
  sqlite3_finalize(upsert_);
  sqlite3_close(db_);
}

bool SyncedSqlitePrefs::set_int(std::string_view key, int value) {
  if (upsert_ == nullptr) return false;
  // SQLITE_STATIC makes no copy, so the key's bytes must last until the step is done.
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, value);
  const int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  return rc == SQLITE_DONE || fail("cannot write");
}

bool SyncedSqlitePrefs::fail(const std::string& what) {
  // A later failure never replaces the first reason.
  if (error_.empty()) error_ = what + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "no memory");
  return false;
}

}  // namespace lplate::bench
