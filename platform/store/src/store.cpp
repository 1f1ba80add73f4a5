#include "platform/store/store.h"

#include <array>
#include <cassert>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/store/src/database_file.h"
#include "platform/store/src/log_checkpointer.h"
#include "platform/store/src/name_list.h"
#include "platform/store/src/sqlite_fault.h"
#include "platform/store/src/sqlite_handle.h"

namespace lp {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "progress.db";
constexpr const char* kNotSaved = "this run's progress will not be saved";
constexpr const char* kSelectSql = "SELECT type, value FROM kv WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO kv(key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

using Values = std::map<std::string, Value, std::less<>>;

// Log frames past which a writer checkpoints itself after all, when the
// checkpoint thread cannot keep up (hundreds of writes a second): SQLite's
// own bound, 4 MiB of log. A disk too full for that is met by the truncating
// checkpoint and retry of a refused write.
constexpr int kWriterCheckpointFrames = 1000;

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

std::string quoted(const Values& values) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values) keys.push_back(key);
  return lp::quoted(keys);
}

}  // namespace

struct Store::Impl {
  Impl(Log& l, std::string f) : log(l), file(std::move(f)) {}

  std::optional<Value> lookup(std::string_view key);
  void write(std::string_view key, Value value);
  // Saves what is waiting; a refusal counts as one refused write unless
  // this is only a retry of values already counted.
  void flush(bool counted = true);
  int save_waiting();
  int save(const std::string& key, const Value& value);
  int step(sqlite3_stmt* statement);
  void close();
  // SQLite's commit hook: `frames` is the length of the log after the commit.
  static int committed(void* self, sqlite3* db, const char* schema, int frames);

  Log& log;
  std::string file;  // as the log lines name it
  SqliteDb db;       // null when this run has no file to read
  SqliteStatement select;
  SqliteStatement upsert;  // null when this run cannot write the file
  SqliteStatement begin;
  SqliteStatement commit;
  bool persistent = false;
  // Held around every write transaction of this connection, so that the
  // checkpoint thread starts the log again only between them.
  std::mutex write_lock;
  // Folds the log back into the file off the write path; null where SQLite
  // is built without threads or the file cannot be written.
  std::unique_ptr<LogCheckpointer> checkpointer;

  // Reads look in `batch`, then `waiting`, then `saved`, then the file.
  Values batch;  // writes of the open batch
  int batch_depth = 0;
  // Written but not in the file: refused by the database (and saved with the
  // next write that succeeds), or with no file to go to. Usually empty.
  Values waiting;
  // What the file holds, as far as this run has read or saved it: a key's
  // value, or none for a key the file does not have. Filled by the file's
  // reads and by flushes that succeed, so that a key is read from SQLite
  // once a run (the HUD reads the coins every frame). Nobody else writes the
  // file while the game runs.
  std::map<std::string, std::optional<Value>, std::less<>> saved;

  std::array<int, kSqliteFaultKinds> refusals{};  // refused saves this run, by kind
  // A failing read is reported once, not once a frame, until reads work again.
  bool read_fault_reported = false;
};

std::optional<Value> Store::Impl::lookup(std::string_view key) {
  for (const Values* held : {&batch, &waiting}) {
    if (held->empty()) continue;
    if (auto it = held->find(key); it != held->end()) return it->second;
  }
  if (auto it = saved.find(key); it != saved.end()) return it->second;
  if (!select) return std::nullopt;
  sqlite3_stmt* statement = select.get();
  StatementReset reset(statement);
  bind_key(statement, key);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    read_fault_reported = false;
    const std::optional<Value> value = rc == SQLITE_ROW ? decode_value(statement, 0) : std::nullopt;
    saved.emplace(std::string(key), value);
    return value;
  }
  if (!read_fault_reported) {
    read_fault_reported = true;
    log.error("store: cannot read '" + std::string(key) + "' from " + file + " (" +
              sqlite3_errmsg(db.get()) + "); reads give their defaults until they work again");
  }
  return std::nullopt;
}

int Store::Impl::step(sqlite3_stmt* statement) {
  StatementReset reset(statement);
  const int rc = sqlite3_step(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Store::Impl::save(const std::string& key, const Value& value) {
  sqlite3_stmt* statement = upsert.get();
  bind_key(statement, key);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(statement, 2, static_cast<int>(ValueKind::kInt));
    sqlite3_bind_int(statement, 3, *i);
  } else {
    sqlite3_bind_int(statement, 2, static_cast<int>(ValueKind::kFloat));
    sqlite3_bind_double(statement, 3, std::get<float>(value));  // NaN binds as NULL
  }
  return step(statement);
}

// Everything waiting goes in one transaction, so values written together
// (a batch, or writes refused one after another) reach the file together.
int Store::Impl::save_waiting() {
  if (waiting.size() == 1) return save(waiting.begin()->first, waiting.begin()->second);
  int rc = step(begin.get());
  for (auto it = waiting.begin(); rc == SQLITE_OK && it != waiting.end(); ++it) {
    rc = save(it->first, it->second);
  }
  if (rc == SQLITE_OK) rc = step(commit.get());
  // A failed statement may already have rolled the transaction back.
  if (rc != SQLITE_OK && sqlite3_get_autocommit(db.get()) == 0) {
    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return rc;
}

int Store::Impl::committed(void* self, sqlite3* db, const char* /*schema*/, int frames) {
  LogCheckpointer* checkpointer = static_cast<Impl*>(self)->checkpointer.get();
  const bool due = frames >= kLogCheckpointFrames;
  if (checkpointer != nullptr) checkpointer->committed(due);
  if (due &&
      (checkpointer == nullptr || !checkpointer->usable() || frames >= kWriterCheckpointFrames)) {
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
  return SQLITE_OK;
}

void Store::Impl::flush(bool counted) {
  if (!upsert || waiting.empty()) return;
  std::lock_guard lock(write_lock);
  int rc = save_waiting();
  if (sqlite_fault(rc) == SqliteFault::kDiskFull) {
    // The log may have grown into the last free space: fold it into the file,
    // give its space back and try once more.
    checkpoint_truncate(db.get());
    rc = save_waiting();
  }
  if (rc == SQLITE_OK) {
    for (auto& [key, value] : waiting) saved.insert_or_assign(key, value);
    waiting.clear();
    return;
  }
  const SqliteFault kind = sqlite_fault(rc);
  if (!counted || refusals[static_cast<std::size_t>(kind)]++ > 0) return;
  const std::string why =
      kind == SqliteFault::kOther ? std::string("SQLite: ") + sqlite3_errstr(rc) : describe(kind);
  log.error("store: cannot save " + quoted(waiting) + " to " + file + " (" + why +
            "); this run keeps the values and saves them with the next write that succeeds");
}

void Store::Impl::write(std::string_view key, Value value) {
  if (batch_depth > 0) {
    batch.insert_or_assign(std::string(key), value);
    return;
  }
  waiting.insert_or_assign(std::string(key), value);
  flush();
}

void Store::Impl::close() {
  assert(batch_depth == 0 && "a Store::Batch outlived its store");
  checkpointer.reset();  // a checkpoint under way ends first
  flush(false);
  if (upsert) checkpoint_truncate(db.get());
  const int refused = std::accumulate(refusals.begin(), refusals.end(), 0);
  if (refused == 0 && (waiting.empty() || !persistent)) {
    // A store that could not keep anything said so when it opened.
    if (!waiting.empty()) log.warning("store: not saved this run: " + quoted(waiting));
    return;
  }
  std::string counts;
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    if (refusals[i] == 0) continue;
    counts += (counts.empty() ? "" : ", ") + std::string(describe(static_cast<SqliteFault>(i))) +
              ": " + std::to_string(refusals[i]);
  }
  const std::string refusals_text = "store: " + std::to_string(refused) + " write" +
                                    (refused == 1 ? "" : "s") + " refused this run (" + counts +
                                    "); ";
  if (waiting.empty()) {
    log.warning(refusals_text + "every value was saved in the end");
  } else {
    log.error(refusals_text +
              "not saved, so this run's changes to them are lost: " + quoted(waiting));
  }
}

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Store::~Store() {
  impl_->close();
}

std::unique_ptr<Store> Store::open(const fs::path& dir, Log& log) {
  const fs::path file = dir / kFileName;
  auto impl = std::make_unique<Impl>(log, file.string());
  const auto in_memory = [&](const std::string& why) {
    log.error("store: " + why + "; " + kNotSaved);
    return std::unique_ptr<Store>(new Store(std::move(impl)));
  };

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return in_memory("cannot create " + dir.string() + " (" + ec.message() + ")");

  OpenedDb opened = open_database_file(file);
  if (opened.state == DbState::kBroken) {
    const MovedAside moved = move_aside(file);
    if (moved.to.empty()) {
      return in_memory(file.string() + " cannot be read as progress (" + opened.reason +
                       ") nor moved aside (" + moved.error + "); it is left as it is");
    }
    log.error("store: " + file.string() + " cannot be read as progress (" + opened.reason +
              "); moved it, untouched, to " + moved.to.string() +
              " and started a fresh progress database, where this run's progress is saved");
    opened = open_database_file(file);
  }
  switch (opened.state) {
    case DbState::kWritable:
    case DbState::kReadOnly:
      break;
    case DbState::kBroken:  // only a fresh file can get here
      return in_memory("the fresh " + file.string() + " cannot be read either (" + opened.reason +
                       ")");
    case DbState::kUnreadable:
      return in_memory("cannot read " + file.string() + " (" + opened.reason +
                       "); it is left as it is for a later run, and this one starts without it");
    case DbState::kCannotCreate:
      return in_memory("cannot create " + file.string() + " (" + opened.reason + ")");
  }

  impl->db = std::move(opened.db);
  sqlite3* db = impl->db.get();
  const bool writable = opened.state == DbState::kWritable;
  if (opened.readable) impl->select = prepare(db, kSelectSql);
  if (writable) {
    impl->upsert = prepare(db, kUpsertSql);
    impl->begin = prepare(db, "BEGIN IMMEDIATE");
    impl->commit = prepare(db, "COMMIT");
  }
  if ((opened.readable && !impl->select) ||
      (writable && (!impl->upsert || !impl->begin || !impl->commit))) {
    const std::string why = sqlite3_errmsg(db);
    for (SqliteStatement* statement : {&impl->select, &impl->upsert, &impl->begin, &impl->commit}) {
      statement->reset();
    }
    impl->db.reset();
    return in_memory("cannot use " + file.string() + " (" + why + ")");
  }
  impl->persistent = writable;
  if (writable) {
    if (sqlite3_threadsafe() != 0) {
      impl->checkpointer =
          std::make_unique<LogCheckpointer>(sqlite3_db_filename(db, "main"), impl->write_lock);
    }
    sqlite3_wal_hook(db, &Impl::committed, impl.get());
  }
  for (const std::string& warning : opened.warnings) {
    log.warning("store: " + file.string() + ": " + warning);
  }
  if (!writable) {
    log.error("store: " + file.string() + " cannot be written: " + opened.reason + "; " +
              (opened.readable ? "its values are read, but "
                               : "this build cannot read its values, and ") +
              kNotSaved);
  }
  if (!opened.bad_rows.empty()) {
    const bool one = opened.bad_rows.size() == 1;
    log.warning("store: " + file.string() + ": " + quoted(opened.bad_rows) +
                (one ? " holds a value" : " hold values") +
                " out of range, read as absent until written again; every other value is kept, "
                "and this run's progress is saved");
  }
  return std::unique_ptr<Store>(new Store(std::move(impl)));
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

bool Store::all_saved() const {
  return impl_->persistent && impl_->batch_depth == 0 && impl_->waiting.empty();
}

Store::Batch::Batch(Store& store) : store_(store), outermost_(store.impl_->batch_depth == 0) {
  ++store_.impl_->batch_depth;
}

Store::Batch::~Batch() {
  if (done_) return;
  Impl& impl = *store_.impl_;
  --impl.batch_depth;
  if (outermost_) impl.batch.clear();
}

void Store::Batch::commit() {
  if (done_) return;
  done_ = true;
  Impl& impl = *store_.impl_;
  --impl.batch_depth;
  if (!outermost_) return;
  for (auto& [key, value] : impl.batch) impl.waiting.insert_or_assign(key, value);
  impl.batch.clear();
  impl.flush();
}

}  // namespace lp
