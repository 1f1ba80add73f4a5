#include "platform/store/src/database_file.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/store/src/name_list.h"
#include "platform/store/src/sqlite_fault.h"

namespace lp {
namespace {

namespace fs = std::filesystem;

// "lplt" in the SQLite header marks the file as ours.
constexpr int kApplicationId = 0x6c706c74;
constexpr int kSchemaVersion = 1;
// Long enough to ride out another connection's commit, short enough that a
// frame never visibly stalls on it. Usual value: 200 ms.
constexpr int kBusyTimeoutMs = 200;
// What a log started again is cut back to on disk: twice its usual length
// at a checkpoint, so that the usual cycle never pays for a truncation
// (several ms on a file system that trims freed blocks).
constexpr int kWalSizeLimitBytes = 2 * kLogCheckpointFrames * 4096;
// Files SQLite keeps next to a database, named by suffix.
constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};
// Same-second breakages before giving up on a free name; far more than ever seen.
constexpr int kMaxBrokenNames = 1000;

struct SqlError {
  int code = SQLITE_OK;
  std::string message;
};

SqlError error_of(sqlite3* db, int code) {
  SqlError error{code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
  // For a file that does not open, the system's word says more than
  // SQLite's ("Permission denied").
  const int os = db != nullptr ? sqlite3_system_errno(db) : 0;
  if (os != 0 && (code & 0xff) == SQLITE_CANTOPEN) {
    error.message += std::string(": ") + std::strerror(os);
  }
  return error;
}

// Damage is set aside; anything else may pass (a permission granted, a disk
// replugged, a lock let go), so the file stays where it is.
DbState state_for(const SqlError& error) {
  return sqlite_fault(error.code) == SqliteFault::kDamaged ? DbState::kBroken
                                                           : DbState::kUnreadable;
}

OpenedDb failed(DbState state, std::string reason) {
  OpenedDb out;
  out.state = state;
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
  error = error_of(db, rc);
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

// Runs a script of statements; a transaction a failing statement left open
// is rolled back.
bool exec_script(sqlite3* db, const std::string& sql, SqlError& error) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  error = {rc, message != nullptr ? message : sqlite3_errstr(rc)};
  sqlite3_free(message);
  if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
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
  return exec_script(db, sql, error);
}

// Schema objects of a file of ours that the game did not make. The game makes
// the table kv alone; SQLite's own objects (its automatic indexes,
// sqlite_sequence, sqlite_stat1) are not counted.
struct ForeignObjects {
  struct Object {
    std::string type;  // "trigger", "view" or "index", as SQLite names them
    std::string name;
  };
  std::vector<Object> droppable;
  std::vector<std::string> tables;  // kept: they hold data
};

bool find_foreign_objects(sqlite3* db, ForeignObjects& found, SqlError& error) {
  const auto sort = [&](sqlite3_stmt* row) {
    std::string type = column_text(row, 0);
    std::string name = column_text(row, 1);
    if (type == "table") {
      found.tables.push_back(std::move(name));
    } else {
      found.droppable.push_back({std::move(type), std::move(name)});
    }
  };
  // Names are compared as SQLite looks them up: "KV" is the table kv.
  return run(db,
             "SELECT type, name FROM sqlite_schema"
             " WHERE (type IN ('trigger', 'view', 'index') AND sql IS NOT NULL)"
             "    OR (type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
             "        AND name <> 'kv' COLLATE NOCASE)"
             " ORDER BY type, name",
             sort, error);
}

// "trigger 'wipe', views 'a', 'b', index 'c'"
std::string listed(const ForeignObjects& found) {
  struct Kind {
    const char* type;
    const char* one;
    const char* many;
  };
  static constexpr std::array<Kind, 3> kKinds = {{{"trigger", "trigger ", "triggers "},
                                                  {"view", "view ", "views "},
                                                  {"index", "index ", "indexes "}}};
  std::string out;
  for (const Kind& kind : kKinds) {
    std::vector<std::string> names;
    for (const auto& object : found.droppable) {
      if (object.type == kind.type) names.push_back(object.name);
    }
    if (names.empty()) continue;
    out += (out.empty() ? "" : ", ") + std::string(names.size() == 1 ? kind.one : kind.many) +
           quoted(names);
  }
  return out;
}

// In one transaction: all of them go, or none.
bool drop_foreign_objects(sqlite3* db, const ForeignObjects& found, SqlError& error) {
  std::string sql = "BEGIN IMMEDIATE;";
  for (const auto& object : found.droppable) {
    // The kind is ours, never the file's text; the name is quoted as an
    // identifier, so no name can change what the statement does.
    const char* kind = object.type == "trigger" ? "TRIGGER"
                       : object.type == "view"  ? "VIEW"
                                                : "INDEX";
    // IF EXISTS: dropping a view takes its triggers with it.
    char* drop = sqlite3_mprintf("DROP %s IF EXISTS \"%w\";", kind, object.name.c_str());
    if (drop == nullptr) {
      error = {SQLITE_NOMEM, sqlite3_errstr(SQLITE_NOMEM)};
      return false;
    }
    sql += drop;
    sqlite3_free(drop);
  }
  sql += "COMMIT;";
  return exec_script(db, sql, error);
}

// What an existing, non-empty database turned out to be.
struct Verdict {
  DbState state = DbState::kWritable;
  std::string reason;
  std::vector<std::string> bad_rows;
  bool readable = true;
};

Verdict verdict_of(DbState state, std::string reason) {
  Verdict verdict;
  verdict.state = state;
  verdict.reason = std::move(reason);
  return verdict;
}

// A structure that holds together, apart from single rows: a value out of
// range is that row's trouble, not the file's.
std::optional<Verdict> check_structure(sqlite3* db) {
  SqlError error;
  std::vector<std::string> problems;
  // One answer may hold several lines, under a "*** in database main ***" heading.
  const auto collect = [&](sqlite3_stmt* row) {
    std::istringstream answer(column_text(row, 0));
    for (std::string problem; std::getline(answer, problem);) {
      if (problem == "ok" || problem.starts_with("*** ") || problem.starts_with("NULL value in ")) {
        continue;
      }
      problems.push_back(std::move(problem));
    }
  };
  run(db, "PRAGMA ignore_check_constraints = ON", nullptr, error);
  const bool checked = run(db, "PRAGMA quick_check", collect, error);
  SqlError ignored;
  run(db, "PRAGMA ignore_check_constraints = OFF", nullptr, ignored);
  if (!checked) return verdict_of(state_for(error), error.message);
  if (!problems.empty()) {
    return verdict_of(DbState::kBroken, "failed its integrity check: " + problems.front());
  }
  return std::nullopt;
}

// The keys whose rows read as absent; an error when the table cannot be read.
bool find_bad_rows(sqlite3* db, std::vector<std::string>& bad, SqlError& error) {
  const auto check = [&](sqlite3_stmt* row) {
    if (!decode_value(row, 1)) bad.push_back(column_text(row, 0));
  };
  return run(db, "SELECT key, type, value FROM kv", check, error);
}

Verdict check_existing(sqlite3* db) {
  if (auto broken = check_structure(db)) return std::move(*broken);
  SqlError error;
  const auto id = query_int(db, "PRAGMA application_id", error);
  if (!id) return verdict_of(state_for(error), error.message);
  if (*id != kApplicationId) {
    return verdict_of(DbState::kBroken,
                      "another program's database (application id " + std::to_string(*id) + ")");
  }
  const auto version = query_int(db, "PRAGMA user_version", error);
  if (!version) return verdict_of(state_for(error), error.message);
  Verdict verdict;
  if (*version > kSchemaVersion) {
    // A newer game's file: read what this build understands, write nothing.
    verdict.state = DbState::kReadOnly;
    verdict.reason = "it was written by a newer version of the game (schema " +
                     std::to_string(*version) + ", this build reads " +
                     std::to_string(kSchemaVersion) + ")";
    verdict.readable = find_bad_rows(db, verdict.bad_rows, error);
    return verdict;
  }
  if (*version < kSchemaVersion) {
    return verdict_of(DbState::kBroken, "schema version " + std::to_string(*version) +
                                            ", which no version of the game wrote");
  }
  // A view or a virtual table in the progress table's place would run what
  // another program defined on every write of the game.
  std::string kind;
  const auto read_kind = [&](sqlite3_stmt* row) {
    kind = column_text(row, 0);
    if (kind == "table" && column_text(row, 1).starts_with("CREATE VIRTUAL")) {
      kind = "virtual table";
    }
  };
  if (!run(db, "SELECT type, sql FROM sqlite_schema WHERE name = 'kv' COLLATE NOCASE", read_kind,
           error)) {
    return verdict_of(state_for(error), error.message);
  }
  if (!kind.empty() && kind != "table") {
    return verdict_of(DbState::kBroken, "no progress table: 'kv' is a " + kind);
  }
  if (!find_bad_rows(db, verdict.bad_rows, error)) {
    const bool damaged =
        state_for(error) == DbState::kBroken || (error.code & 0xff) == SQLITE_ERROR;
    return verdict_of(damaged ? DbState::kBroken : DbState::kUnreadable,
                      "no progress table: " + error.message);
  }
  return verdict;
}

// Drops the triggers, views and indexes the game did not make, adding the
// line that says so to `warnings`. False, with `reason` set, when they may be
// there and could not be dropped: the file must not be written this run.
bool clear_foreign_objects(sqlite3* db, std::vector<std::string>& warnings, std::string& reason) {
  ForeignObjects foreign;
  SqlError error;
  if (!find_foreign_objects(db, foreign, error)) {
    reason = "its schema cannot be read to drop what the game did not make (" + error.message + ")";
    return false;
  }
  if (foreign.droppable.empty()) return true;
  if (!drop_foreign_objects(db, foreign, error)) {
    reason = "it holds schema objects the game did not make, which could run on its writes (" +
             listed(foreign) + "), and dropping them failed (" + error.message + ")";
    return false;
  }
  std::string line = "dropped " + listed(foreign) +
                     ", which the game did not make (a trigger or an index runs on the game's "
                     "writes, and could delete or refuse them); they held no data, and every "
                     "value is kept";
  if (!foreign.tables.empty()) {
    const bool one = foreign.tables.size() == 1;
    line += std::string("; ") + (one ? "table " : "tables ") + quoted(foreign.tables) +
            ", not the game's either, " +
            (one ? "holds data and is kept as it is" : "hold data and are kept as they are");
  }
  warnings.push_back(std::move(line));
  return true;
}

// WAL with synchronous=NORMAL: a commit is one append to the log, durable once
// set_* returns even if the game is killed; a power loss may roll back the
// last few commits but never corrupts the file. Where WAL is unavailable the
// rollback journal needs synchronous=FULL for the same safety. When the log is
// folded back into the file is the store's choice (its commit hook), not
// SQLite's.
std::string configure(sqlite3* db) {
  SqlError error;
  run(db, "PRAGMA journal_size_limit = " + std::to_string(kWalSizeLimitBytes), nullptr, error);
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

enum class Access {
  kReadWrite,
  kReadOnly,
  // Read-only without the -shm index, for a WAL file in a folder this run
  // cannot write: the file as last checkpointed.
  kImmutable,
};

// A path as an SQLite URI's path: everything but plain characters
// percent-encoded, so no '?' or '#' in a folder name is read as a parameter.
std::string uri_path(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) != 0 || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

int connect(const fs::path& file, Access access, SqliteDb& db) {
  std::string name = file.string();
  int flags = SQLITE_OPEN_NOMUTEX;
  flags |= access == Access::kReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                        : SQLITE_OPEN_READONLY;
  if (access == Access::kImmutable) {
    name = "file:" + uri_path(name) + "?immutable=1";
    flags |= SQLITE_OPEN_URI;
  }
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  db.reset(raw);  // handed back even on failure, and must still be closed
  if (raw != nullptr) {
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    // Until the file proves ours, closing must not checkpoint a WAL into it: a
    // foreign or broken set is moved aside exactly as found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  return rc;
}

bool writable(const fs::path& path) {
  return ::access(path.c_str(), W_OK) == 0;
}

}  // namespace

std::optional<Value> decode_value(sqlite3_stmt* row, int type_column) {
  const int kind = sqlite3_column_int(row, type_column);
  const int stored = sqlite3_column_type(row, type_column + 1);
  if (sqlite3_column_type(row, type_column) != SQLITE_INTEGER) return std::nullopt;
  if (kind == static_cast<int>(ValueKind::kInt) && stored == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(row, type_column + 1);
    if (v >= INT_MIN && v <= INT_MAX) return Value(static_cast<int>(v));
  } else if (kind == static_cast<int>(ValueKind::kFloat)) {
    if (stored == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
    if (stored == SQLITE_FLOAT) {
      // Floats are stored widened to double, so narrowing is exact; only a
      // hand-edited file holds a double no float can carry.
      const double v = sqlite3_column_double(row, type_column + 1);
      if (!(std::isfinite(v) && std::fabs(v) > FLT_MAX)) return Value(static_cast<float>(v));
    }
  }
  return std::nullopt;
}

OpenedDb open_database_file(const fs::path& file) {
  std::error_code ec;
  const fs::file_status entry = fs::symlink_status(file, ec);
  const fs::file_status target = fs::status(file, ec);
  const bool existed = fs::exists(entry);
  if (fs::is_symlink(entry) && !fs::exists(target)) {
    // Perhaps a drive not plugged in: making a file there, or moving the
    // link, would hide the progress it leads to.
    return failed(DbState::kUnreadable,
                  "it links to " + fs::read_symlink(file, ec).string() + ", which does not exist");
  }
  if (fs::is_directory(target)) return failed(DbState::kBroken, "a folder, not a file");
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const bool folder_writable = writable(folder);
  if (!existed && !folder_writable) {
    return failed(DbState::kCannotCreate, "the folder " + folder.string() + " is read-only");
  }

  SqliteDb db;
  Access access = folder_writable ? Access::kReadWrite : Access::kReadOnly;
  int rc = connect(file, access, db);
  if (rc != SQLITE_OK) {
    const SqlError error = error_of(db.get(), rc);
    return failed(existed ? state_for(error) : DbState::kCannotCreate, error.message);
  }
  // The first read rolls back a hot journal a kill left behind, so the size
  // is taken after it.
  SqlError error;
  auto pages = query_int(db.get(), "PRAGMA page_count", error);
  if (!pages && access == Access::kReadOnly && !path_taken(file.string() + "-journal") &&
      sqlite_fault(error.code) == SqliteFault::kPermission) {
    // A WAL file whose -shm this run may not make: read the file alone.
    access = Access::kImmutable;
    rc = connect(file, access, db);
    pages = rc == SQLITE_OK ? query_int(db.get(), "PRAGMA page_count", error) : std::nullopt;
    if (rc != SQLITE_OK) error = error_of(db.get(), rc);
  }
  if (!pages) return failed(state_for(error), error.message);
  const auto size = fs::file_size(file, ec);
  const bool read_only = access != Access::kReadWrite || sqlite3_db_readonly(db.get(), "main") == 1;

  OpenedDb out;
  if (*pages == 0) {
    // SQLite reads a file shorter than its header as an empty database and
    // would write over it; only a truly empty file is ours to fill.
    if (ec || size > 0) {
      return failed(DbState::kBroken,
                    "not a database (" + std::to_string(size) + (size == 1 ? " byte)" : " bytes)"));
    }
    if (read_only) return failed(DbState::kCannotCreate, "the empty file is read-only");
    if (!create_schema(db.get(), error)) return failed(DbState::kCannotCreate, error.message);
  } else {
    Verdict verdict = check_existing(db.get());
    if (verdict.state == DbState::kBroken || verdict.state == DbState::kUnreadable) {
      return failed(verdict.state, verdict.reason);
    }
    out.state = verdict.state;
    out.reason = std::move(verdict.reason);
    out.readable = verdict.readable;
    out.bad_rows = std::move(verdict.bad_rows);
  }
  if (out.state == DbState::kWritable && read_only) {
    out.state = DbState::kReadOnly;
    out.reason = !folder_writable ? "the folder " + folder.string() + " is read-only"
                                  : "the file is read-only";
    if (access == Access::kImmutable && fs::file_size(file.string() + "-wal", ec) > 0 && !ec) {
      out.reason += "; the last writes still in its log cannot be read";
    }
  }
  if (out.state == DbState::kWritable) {
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (std::string warning = configure(db.get()); !warning.empty()) {
      out.warnings.push_back(std::move(warning));
    }
  }
  if (out.state == DbState::kWritable && *pages > 0 &&
      !clear_foreign_objects(db.get(), out.warnings, out.reason)) {
    out.state = DbState::kReadOnly;  // never written with them in place
  }
  out.db = std::move(db);
  return out;
}

int checkpoint_truncate(sqlite3* db) {
  return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

SqliteDb open_checkpoint_connection(const std::string& file) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteDb db(raw);
  if (rc != SQLITE_OK) return nullptr;
  sqlite3_wal_autocheckpoint(raw, 0);
  // Asking for the mode reads the file, so the connection knows its log.
  SqlError error;
  std::string mode;
  const auto read_mode = [&](sqlite3_stmt* row) { mode = column_text(row, 0); };
  if (!run(raw, "PRAGMA journal_mode", read_mode, error) || mode != "wal" ||
      !run(raw, "PRAGMA journal_size_limit = " + std::to_string(kWalSizeLimitBytes), nullptr,
           error)) {
    return nullptr;
  }
  return db;
}

int start_log_again(sqlite3* db) {
  const std::string sql = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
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
