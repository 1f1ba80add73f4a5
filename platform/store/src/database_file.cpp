#include "platform/store/src/database_file.h"

#include <array>
#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace lp {
namespace {

namespace fs = std::filesystem;

// "lplt" in the SQLite header marks the file as ours.
constexpr int kApplicationId = 0x6c706c74;
constexpr int kSchemaVersion = 1;
// Long enough to ride out another connection's commit, short enough that a
// frame never visibly stalls on it. Usual value: 200 ms.
constexpr int kBusyTimeoutMs = 200;
// Files SQLite keeps next to a database, named by suffix.
constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};
// Same-second breakages before giving up on a free name; far more than ever seen.
constexpr int kMaxBrokenNames = 1000;

struct SqlError {
  int code = SQLITE_OK;
  std::string message;
};

bool is_busy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

DbFault fault_for(const SqlError& error, DbFault otherwise) {
  return is_busy(error.code) ? DbFault::kInUse : otherwise;
}

OpenedDb failed(DbFault fault, std::string reason) {
  OpenedDb out;
  out.fault = fault;
  out.reason = std::move(reason);
  return out;
}

std::string column_text(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Runs one statement without parameters, handing each row to on_row.
bool run(sqlite3* db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& on_row,
         SqlError& error) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
      if (on_row) on_row(raw);
    }
    if (rc == SQLITE_DONE) return true;
  }
  error = {rc, sqlite3_errmsg(db)};
  return false;
}

std::optional<sqlite3_int64> query_int(sqlite3* db, const std::string& sql, SqlError& error) {
  std::optional<sqlite3_int64> value;
  const auto first = [&](sqlite3_stmt* row) {
    if (!value) value = sqlite3_column_int64(row, 0);
  };
  if (!run(db, sql, first, error)) return std::nullopt;
  if (!value) error = {SQLITE_ERROR, sql + " gave no answer"};
  return value;
}

// One transaction, so a crash leaves either an empty file or a complete one.
// A NULL value is a float NaN: SQLite stores a bound NaN as NULL.
bool create_schema(sqlite3* db, SqlError& error) {
  const std::string sql =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE kv("
      "  key TEXT PRIMARY KEY NOT NULL,"
      "  type INTEGER NOT NULL CHECK (type IN (0, 1)),"
      "  value CHECK ((type = 0 AND typeof(value) = 'integer'"
      "                AND value BETWEEN -2147483648 AND 2147483647)"
      "               OR (type = 1 AND typeof(value) IN ('real', 'null')))"
      ") WITHOUT ROWID;"
      "PRAGMA application_id = " +
      std::to_string(kApplicationId) +
      ";"
      "PRAGMA user_version = " +
      std::to_string(kSchemaVersion) +
      ";"
      "COMMIT;";
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  error = {rc, message != nullptr ? message : sqlite3_errstr(rc)};
  sqlite3_free(message);
  if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

// An existing, non-empty database: is it sound, ours and of our schema?
std::optional<OpenedDb> check_existing(sqlite3* db) {
  SqlError error;
  std::vector<std::string> problems;
  const auto collect = [&](sqlite3_stmt* row) { problems.push_back(column_text(row, 0)); };
  if (!run(db, "PRAGMA quick_check", collect, error)) {
    return failed(fault_for(error, DbFault::kBroken), error.message);
  }
  if (problems.size() != 1 || problems.front() != "ok") {
    return failed(DbFault::kBroken,
                  "failed its integrity check: " + (problems.empty() ? "no answer" : problems[0]));
  }
  const auto id = query_int(db, "PRAGMA application_id", error);
  if (!id) return failed(fault_for(error, DbFault::kBroken), error.message);
  if (*id != kApplicationId) {
    return failed(DbFault::kBroken,
                  "another program's database (application id " + std::to_string(*id) + ")");
  }
  const auto version = query_int(db, "PRAGMA user_version", error);
  if (!version) return failed(fault_for(error, DbFault::kBroken), error.message);
  if (*version != kSchemaVersion) {
    return failed(DbFault::kBroken, "schema version " + std::to_string(*version) +
                                        ", this build reads " + std::to_string(kSchemaVersion));
  }
  if (!run(db, "SELECT key, type, value FROM kv LIMIT 0", nullptr, error)) {
    return failed(fault_for(error, DbFault::kBroken), "no progress table: " + error.message);
  }
  return std::nullopt;
}

// WAL with synchronous=NORMAL: a commit is one append to the log, durable once
// set_* returns even if the game is killed; a power loss may roll back the
// last few commits but never corrupts the file. Where WAL is unavailable the
// rollback journal needs synchronous=FULL for the same safety.
std::string configure(sqlite3* db) {
  SqlError error;
  std::string mode;
  const auto read_mode = [&](sqlite3_stmt* row) { mode = column_text(row, 0); };
  run(db, "PRAGMA journal_mode=WAL", read_mode, error);
  if (mode == "wal") {
    run(db, "PRAGMA synchronous=NORMAL", nullptr, error);
    return {};
  }
  run(db, "PRAGMA synchronous=FULL", nullptr, error);
  return "no WAL on this file system (journal mode '" + mode + "'" +
         (error.message.empty() ? "" : ", " + error.message) + "); writes will be slower";
}

std::string utc_stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
  return text.data();
}

bool path_taken(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool name_taken(const fs::path& path) {
  if (path_taken(path)) return true;
  for (auto suffix : kCompanions) {
    if (path_taken(path.string() + std::string(suffix))) return true;
  }
  return false;
}

}  // namespace

OpenedDb open_database_file(const fs::path& file) {
  const bool existed = path_taken(file);
  // SQLite reads a file shorter than its header as an empty database and
  // would write over it; only a truly empty file is ours to fill.
  std::error_code size_error;
  const auto size = existed ? fs::file_size(file, size_error) : 0;
  const bool empty = !existed || (!size_error && size == 0);
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteDb db(raw);  // handed back even on failure, and must still be closed
  const DbFault unopenable = existed ? DbFault::kBroken : DbFault::kCannotCreate;
  if (rc != SQLITE_OK) return failed(unopenable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Until the file proves ours, closing must not checkpoint a WAL into it: a
  // foreign or broken set is moved aside exactly as found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  SqlError error;
  const auto pages = query_int(raw, "PRAGMA page_count", error);
  if (!pages) return failed(fault_for(error, unopenable), error.message);
  if (*pages == 0 && !empty) {
    return failed(DbFault::kBroken, "not a database (" + std::to_string(size) + " bytes)");
  }
  if (*pages == 0) {
    if (!create_schema(raw, error)) {
      return failed(fault_for(error, DbFault::kCannotCreate), error.message);
    }
  } else if (auto problem = check_existing(raw)) {
    return std::move(*problem);
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  OpenedDb out;
  out.read_only = sqlite3_db_readonly(raw, "main") == 1;
  if (!out.read_only) out.warning = configure(raw);
  out.db = std::move(db);
  return out;
}

OpenedDb open_database_in_memory() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(
      ":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteDb db(raw);
  if (rc != SQLITE_OK) {
    return failed(DbFault::kCannotCreate, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  }
  SqlError error;
  if (!create_schema(raw, error)) return failed(DbFault::kCannotCreate, error.message);
  OpenedDb out;
  out.db = std::move(db);
  return out;
}

MovedAside move_aside(const fs::path& file) {
  const std::string base = file.string() + ".broken-" + utc_stamp();
  fs::path target;
  for (int n = 1; n <= kMaxBrokenNames && target.empty(); ++n) {
    fs::path candidate = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (!name_taken(candidate)) target = std::move(candidate);
  }
  if (target.empty()) return {{}, "no free name like " + base};

  // Checked, then renamed: only a second game process breaking the same file
  // in the same second could slip between, and one data directory has one game.
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) return {{}, "cannot rename it to " + target.string() + ": " + ec.message()};
  for (auto suffix : kCompanions) {
    const fs::path from = file.string() + std::string(suffix);
    if (!path_taken(from)) continue;
    // A companion left behind would be read into the fresh database, so
    // failing to move one fails the whole move.
    const fs::path to = target.string() + std::string(suffix);
    fs::rename(from, to, ec);
    if (ec) {
      return {{}, "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message()};
    }
  }
  return {target, {}};
}

}  // namespace lp
