// The progress database on disk: opened as far as it can be read, made when
// there is none, and set aside (never deleted) only when SQLite cannot read it
// as ours.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/src/sqlite_handle.h"

namespace lp {

// The kv table's type column: which of the two value kinds a key holds.
enum class ValueKind : int { kInt = 0, kFloat = 1 };

using Value = std::variant<int, float>;

// The value of a row whose type and value are in columns `type_column` and
// `type_column` + 1; none for a row the table's checks should have refused
// (a hand-edited or damaged cell), which reads as absent.
std::optional<Value> decode_value(sqlite3_stmt* row, int type_column);

enum class DbState {
  kWritable,      // sound and ours: read and written
  kReadOnly,      // ours and read, but this run cannot write it
  kBroken,        // SQLite cannot read it as a progress database of ours: set it aside
  kUnreadable,    // there is a file, but this run may not or cannot read it: leave it alone
  kCannotCreate,  // there is no file and none can be made here
};

struct OpenedDb {
  SqliteDb db;  // set for kWritable and kReadOnly
  DbState state = DbState::kWritable;
  std::string reason;  // what is wrong, for the log line; empty when nothing is
  // Keys whose rows hold a value out of the schema's range: each reads as
  // absent until it is written again. Usually empty.
  std::vector<std::string> bad_rows;
  bool readable = true;  // for kReadOnly: whether this build can read its values
  // Things short of a fault, one log line each: no WAL on this file system;
  // schema objects the game did not make, dropped at open. Usually none.
  std::vector<std::string> warnings;
};

// Opens `file`, creating it if absent (its directory must exist), in WAL mode
// with synchronous=NORMAL. A file found broken or unreadable is left exactly as
// it was. In a file of ours that this run writes, the triggers, views and
// indexes the game did not make are dropped (in one transaction, with a line in
// `warnings`), and other tables are kept; where they cannot be dropped, the
// file is kReadOnly.
OpenedDb open_database_file(const std::filesystem::path& file);

// Frames (pages of 4 KiB) the write-ahead log holds before it is folded back
// into the file. A commit of the game adds a page or two, so the log stays
// near 256 KiB; SQLite's own bound (1000 pages) would need 4 MiB free on the
// disk.
inline constexpr int kLogCheckpointFrames = 64;

// Checkpoints the write-ahead log into the file and truncates it to nothing,
// giving its disk space back. Returns the SQLite result.
int checkpoint_truncate(sqlite3* db);

// A second connection to the open progress database `file`, for checkpoints
// only: it never waits for a lock, never checkpoints at a commit of its own,
// and cuts an overgrown log back when it starts it again. Null if it cannot
// be opened.
SqliteDb open_checkpoint_connection(const std::string& file);

// A one-page write that changes no value (the schema version, rewritten as it
// is), so that a log wholly folded into the file starts again from the top
// here rather than at the next write. Returns the SQLite result.
int start_log_again(sqlite3* db);

struct MovedAside {
  std::filesystem::path to;  // empty when the move failed
  std::string error;
};

// Renames `file` and its -wal/-shm/-journal companions to
// <file>.broken-<UTC time>[-N] (the companions keep their suffixes, so the set
// still opens as one database), choosing a name nothing uses yet.
MovedAside move_aside(const std::filesystem::path& file);

}  // namespace lp
