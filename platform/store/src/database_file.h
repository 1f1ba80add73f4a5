// The progress database on disk: opened only when it is sound and ours, made
// when there is none, and set aside (never deleted) when it is broken.
#pragma once

#include <filesystem>
#include <string>

#include "platform/store/src/sqlite_handle.h"

namespace lp {

// The kv table's type column: which of the two value kinds a key holds.
enum class ValueKind : int { kInt = 0, kFloat = 1 };

enum class DbFault {
  kNone,
  kBroken,        // there is a file, but not a sound progress database: set it aside
  kInUse,         // another process holds it locked: leave it alone
  kCannotCreate,  // there is no file and none can be made here
};

struct OpenedDb {
  SqliteDb db;  // null unless fault is kNone
  DbFault fault = DbFault::kNone;
  std::string reason;      // what went wrong, for the log line
  bool read_only = false;  // sound and ours, but the system refuses writes to it
  std::string warning;     // something short of a fault worth one log line; usually empty
};

// Opens `file`, creating it if absent (its directory must exist), in WAL mode
// with synchronous=NORMAL. A file found broken is left exactly as it was.
OpenedDb open_database_file(const std::filesystem::path& file);

// The same schema in memory, for a run whose progress cannot be kept.
OpenedDb open_database_in_memory();

struct MovedAside {
  std::filesystem::path to;  // empty when the move failed
  std::string error;
};

// Renames `file` and its -wal/-shm/-journal companions to
// <file>.broken-<UTC time>[-N] (the companions keep their suffixes, so the set
// still opens as one database), choosing a name nothing uses yet.
MovedAside move_aside(const std::filesystem::path& file);

}  // namespace lp
