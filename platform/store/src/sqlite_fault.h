// What kind of trouble an SQLite result code means, in the words the store's
// log lines use.
#pragma once

#include <sqlite3.h>

#include <array>
#include <cstddef>

namespace lp {

// The values index kWords and the store's refusal counts, so they run from 0 without gaps, in
// kWords' order.
enum class SqliteFault {
  kDiskFull,
  kIo,
  kPermission,
  kLocked,
  kDamaged,
  kOther,
};
inline constexpr std::size_t kSqliteFaultKinds = 6;

inline SqliteFault sqlite_fault(int code) {
  // Extended codes keep the primary code in the low byte: SQLITE_IOERR_WRITE is 778, and 778 &
  // 0xff is 10, SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_FULL:
      return SqliteFault::kDiskFull;
    case SQLITE_IOERR:
      return SqliteFault::kIo;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return SqliteFault::kPermission;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SqliteFault::kLocked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      // The store renames a file aside on this kind, so a passing trouble must not map here.
      return SqliteFault::kDamaged;
    default:
      // SQLITE_OK lands here too.
      return SqliteFault::kOther;
  }
}

inline const char* describe(SqliteFault fault) {
  static constexpr std::array<const char*, kSqliteFaultKinds> kWords = {
      "the disk is full",          "an I/O error",
      "no permission to write it", "another process holds it locked",
      "the file is damaged",       "the database refused it",
  };
  return kWords[static_cast<std::size_t>(fault)];
}

}  // namespace lp
