// Owning handles for SQLite connections and prepared statements.
#pragma once

#include <sqlite3.h>

#include <memory>

namespace lp {

struct SqliteCloser {
  // close_v2 so that a connection outliving one of its statements is still
  // closed once that statement is finalized.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Resets a statement when leaving scope, so that it never keeps a read
// transaction open between calls (which would stop checkpoints).
class StatementReset {
 public:
  explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementReset() { sqlite3_reset(statement_); }
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace lp
