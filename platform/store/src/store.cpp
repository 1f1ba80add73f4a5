#include "platform/store/store.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <variant>

#include "platform/store/src/database_file.h"
#include "platform/store/src/sqlite_handle.h"

namespace lp {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float>;

constexpr const char* kFileName = "progress.db";
constexpr const char* kNotKept = "progress will not be kept this run";
constexpr const char* kSelectSql = "SELECT type, value FROM kv WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO kv(key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

SqliteStatement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return SqliteStatement(raw);
}

void bind_key(sqlite3_stmt* statement, std::string_view key) {
  // SQLITE_STATIC: the key is read only by the step that follows, while the
  // caller's string is alive. An empty view may have no data pointer, which
  // would bind NULL rather than "".
  sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC,
                      SQLITE_UTF8);
}

std::optional<Value> decode(sqlite3_stmt* row) {
  const int kind = sqlite3_column_int(row, 0);
  const int stored = sqlite3_column_type(row, 1);
  if (kind == static_cast<int>(ValueKind::kInt) && stored == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(row, 1);
    if (v >= INT_MIN && v <= INT_MAX) return Value(static_cast<int>(v));
  } else if (kind == static_cast<int>(ValueKind::kFloat)) {
    if (stored == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
    if (stored == SQLITE_FLOAT) {
      // Floats are stored widened to double, so narrowing is exact; only a
      // hand-edited file holds a double no float can carry.
      const double v = sqlite3_column_double(row, 1);
      if (!(std::isfinite(v) && std::fabs(v) > FLT_MAX)) return Value(static_cast<float>(v));
    }
  }
  return std::nullopt;  // a row the table's checks should have refused: read as absent
}

}  // namespace

struct Store::Impl {
  explicit Impl(Log& l) : log(l) {}

  std::optional<Value> lookup(std::string_view key);
  void write(std::string_view key, Value value);
  bool save(std::string_view key, const Value& value, std::string* error);
  void save_unsaved();

  Log& log;
  SqliteDb db;  // null only if not even an in-memory database could be made
  SqliteStatement select;
  SqliteStatement upsert;  // null when writes cannot reach a database
  bool persistent = false;
  // Values whose write the database refused (or that have no database to go
  // to): kept here so that reads for the rest of this run still see them, and
  // saved again after the next write that succeeds. Usually empty.
  std::map<std::string, Value, std::less<>> unsaved;
  // A failing read is reported once, not once a frame, until reads work again.
  bool read_fault_reported = false;
};

std::optional<Value> Store::Impl::lookup(std::string_view key) {
  if (!unsaved.empty()) {
    if (auto it = unsaved.find(key); it != unsaved.end()) return it->second;
  }
  if (!select) return std::nullopt;
  sqlite3_stmt* statement = select.get();
  StatementReset reset(statement);
  bind_key(statement, key);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    read_fault_reported = false;
    return rc == SQLITE_ROW ? decode(statement) : std::nullopt;
  }
  if (!read_fault_reported) {
    read_fault_reported = true;
    log.error("store: cannot read '" + std::string(key) + "' (" + sqlite3_errmsg(db.get()) +
              "); reads give their defaults until they work again");
  }
  return std::nullopt;
}

bool Store::Impl::save(std::string_view key, const Value& value, std::string* error) {
  sqlite3_stmt* statement = upsert.get();
  StatementReset reset(statement);
  bind_key(statement, key);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(statement, 2, static_cast<int>(ValueKind::kInt));
    sqlite3_bind_int(statement, 3, *i);
  } else {
    sqlite3_bind_int(statement, 2, static_cast<int>(ValueKind::kFloat));
    sqlite3_bind_double(statement, 3, std::get<float>(value));  // NaN binds as NULL
  }
  // Autocommit: this one upsert is its own transaction, committed on return.
  if (sqlite3_step(statement) == SQLITE_DONE) return true;
  if (error != nullptr) *error = sqlite3_errmsg(db.get());
  return false;
}

void Store::Impl::write(std::string_view key, Value value) {
  std::string error;
  if (upsert && save(key, value, &error)) {
    if (!unsaved.empty()) {
      if (auto it = unsaved.find(key); it != unsaved.end()) unsaved.erase(it);
      save_unsaved();
    }
    return;
  }
  if (upsert) {
    log.error("store: cannot save '" + std::string(key) + "' (" + error +
              "); keeping it for this run and saving it with the next write that succeeds");
  }
  unsaved.insert_or_assign(std::string(key), value);
}

// Stops at the first refusal; the next successful write tries again.
void Store::Impl::save_unsaved() {
  for (auto it = unsaved.begin(); it != unsaved.end();) {
    if (!save(it->first, it->second, nullptr)) return;
    it = unsaved.erase(it);
  }
}

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Store::~Store() {
  if (!impl_->upsert || impl_->unsaved.empty()) return;
  impl_->save_unsaved();
  if (impl_->unsaved.empty()) return;
  std::string keys;
  for (const auto& [key, value] : impl_->unsaved) keys += (keys.empty() ? "'" : ", '") + key + "'";
  impl_->log.error("store: could not save " + keys + " before closing; this run's values are lost");
}

std::unique_ptr<Store> Store::open(const fs::path& dir, Log& log) {
  const auto make = [&log](SqliteDb db, bool persistent, bool writable) {
    auto impl = std::make_unique<Impl>(log);
    impl->db = std::move(db);
    if (impl->db) {
      impl->select = prepare(impl->db.get(), kSelectSql);
      if (writable) impl->upsert = prepare(impl->db.get(), kUpsertSql);
      if (!impl->select || (writable && !impl->upsert)) {
        log.error(std::string("store: cannot prepare statements (") +
                  sqlite3_errmsg(impl->db.get()) + "); " + kNotKept);
        impl->select.reset();
        impl->upsert.reset();
        persistent = false;
      }
    }
    impl->persistent = persistent;
    return std::unique_ptr<Store>(new Store(std::move(impl)));
  };
  const auto in_memory = [&](const std::string& why) {
    log.error("store: " + why + "; " + kNotKept);
    return make(open_database_in_memory().db, false, true);
  };

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return in_memory("cannot create " + dir.string() + " (" + ec.message() + ")");

  const fs::path file = dir / kFileName;
  OpenedDb opened = open_database_file(file);
  if (opened.fault == DbFault::kBroken) {
    const MovedAside moved = move_aside(file);
    if (moved.to.empty()) {
      return in_memory(file.string() + " is unusable (" + opened.reason +
                       ") and cannot be moved aside (" + moved.error + ")");
    }
    log.error("store: " + file.string() + " was unusable (" + opened.reason + "); moved it to " +
              moved.to.string() + " and started a fresh progress database");
    opened = open_database_file(file);
  }
  switch (opened.fault) {
    case DbFault::kNone:
      break;
    case DbFault::kBroken:  // only a fresh file can get here
      return in_memory("the fresh " + file.string() + " is unusable too (" + opened.reason + ")");
    case DbFault::kInUse:
      return in_memory(file.string() + " is locked by another process (" + opened.reason + ")");
    case DbFault::kCannotCreate:
      return in_memory("cannot create " + file.string() + " (" + opened.reason + ")");
  }
  if (!opened.warning.empty()) log.warning("store: " + file.string() + ": " + opened.warning);
  if (opened.read_only) {
    log.error("store: " + file.string() + " is read-only; " + kNotKept);
  }
  return make(std::move(opened.db), !opened.read_only, !opened.read_only);
}

int Store::get_int(std::string_view key, int def) const {
  const auto value = impl_->lookup(key);
  const int* i = value ? std::get_if<int>(&*value) : nullptr;
  return i != nullptr ? *i : def;
}

float Store::get_float(std::string_view key, float def) const {
  const auto value = impl_->lookup(key);
  const float* f = value ? std::get_if<float>(&*value) : nullptr;
  return f != nullptr ? *f : def;
}

bool Store::has_key(std::string_view key) const {
  return impl_->lookup(key).has_value();
}

void Store::set_int(std::string_view key, int v) {
  impl_->write(key, v);
}

void Store::set_float(std::string_view key, float v) {
  impl_->write(key, v);
}

bool Store::persistent() const {
  return impl_->persistent;
}

}  // namespace lp
