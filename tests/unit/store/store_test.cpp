/*
 * Checks a key-value store against a real SQLite database in a scratch directory, from typed reads
 * and defaults up to refused writes and batches. Many tests write through one Store, destroy it
 * and open another on the same directory, so the second round of checks reads what reached the
 * disk. Some look behind the store through their own SQLite connections, either to see what the
 * file holds or to keep its write lock. The log is checked as a second output: ordinary use must
 * leave it empty, and the refusal tests pick lines by index, so one extra message fails them.
 */
#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "tests/unit/store/store_test_util.h"

namespace lp {
namespace {

namespace fs = std::filesystem;
using test::error_count;
using test::ScratchDir;

class StoreTest : public ::testing::Test {
 protected:
  // Each call uses the same directory and log, so a call made after the first store is gone is a
  // reopen, and log lines add up over both.
  std::unique_ptr<Store> open() { return Store::open(dir_.path(), log_); }

  ScratchDir dir_;
  // Must outlive the stores, since closing one can still append a line; stores are locals of the
  // test bodies and go first.
  Log log_;
};

TEST_F(StoreTest, AbsentKeysReadTheirDefaults) {
  auto store = open();
  EXPECT_EQ(store->get_int("coins"), 0);
  EXPECT_EQ(store->get_int("coins", -7), -7);
  EXPECT_EQ(store->get_float("best_lap"), 0.0f);
  EXPECT_EQ(store->get_float("best_lap", 99.5f), 99.5f);
  EXPECT_FALSE(store->has_key("coins"));
  EXPECT_FALSE(store->has_key(""));
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreTest, CreatesTheDataDirectoryWithParents) {
  // The test creates none of these three levels itself, so the open has to.
  const auto nested = dir_.path() / "a" / "b" / "lplate";
  auto store = Store::open(nested, log_);
  store->set_int("coins", 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(nested / "progress.db"));
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreTest, IntsRoundTripNowAndAfterReopen) {
  const int values[] = {0, 1, -1, 42, -123456789, INT_MAX, INT_MIN};
  {
    auto store = open();
    for (int v : values) {
      const std::string key = "int " + std::to_string(v);
      store->set_int(key, v);
      EXPECT_TRUE(store->has_key(key));
      // The default 5 is not among the values, so a missed read cannot pass for a stored 0.
      EXPECT_EQ(store->get_int(key, 5), v) << key;
    }
  }
  auto store = open();
  for (int v : values) EXPECT_EQ(store->get_int("int " + std::to_string(v), 5), v);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreTest, FloatsRoundTripBitForBit) {
  const float inf = std::numeric_limits<float>::infinity();
  const float values[] = {0.1f,
                          -0.0f,
                          3.14159274f,
                          16777216.0f,
                          1e-45f,  // smallest denormal
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          inf,
                          -inf};
  // The key is made from the bits because std::to_string(float) prints six decimals: 1e-45f and
  // the smallest normal float would both become "0.000000" and share a key.
  const auto key_of = [](float v) { return "float " + std::to_string(std::bit_cast<uint32_t>(v)); };
  {
    auto store = open();
    for (float v : values) {
      store->set_float(key_of(v), v);
      // Bits are compared because -0.0f == 0.0f holds, so a lost sign would go unnoticed with a
      // plain float comparison.
      EXPECT_EQ(std::bit_cast<uint32_t>(store->get_float(key_of(v))), std::bit_cast<uint32_t>(v))
          << v;
    }
  }
  auto store = open();
  for (float v : values) {
    EXPECT_EQ(std::bit_cast<uint32_t>(store->get_float(key_of(v), 5.0f)),
              std::bit_cast<uint32_t>(v))
        << v;
  }
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreTest, NanIsKeptAsNan) {
  // The temporary store is destroyed at the end of this statement, so the database is closed
  // before the next open.
  open()->set_float("ratio", std::numeric_limits<float>::quiet_NaN());
  auto store = open();
  EXPECT_TRUE(store->has_key("ratio"));
  // SQLite turns a NaN bound as a double into NULL; a value lost that way would read as the
  // default 1.0f here.
  EXPECT_TRUE(std::isnan(store->get_float("ratio", 1.0f)));
  EXPECT_EQ(store->get_int("ratio", 3), 3);
  EXPECT_TRUE(log_.lines().empty());
}

// As engine preference stores do: a key read as the other kind is absent for that read.
TEST_F(StoreTest, ReadingTheOtherKindGivesTheDefault) {
  auto store = open();
  store->set_int("coins", 5);
  store->set_float("best_lap", 61.25f);
  // Each mismatch is read with an explicit default and with the implicit zero; neither equals the
  // stored 5 or 61.25f.
  EXPECT_EQ(store->get_float("coins", -1.0f), -1.0f);
  EXPECT_EQ(store->get_float("coins"), 0.0f);
  EXPECT_EQ(store->get_int("best_lap", -1), -1);
  EXPECT_EQ(store->get_int("best_lap"), 0);
  // Presence does not depend on the kind: the key exists even though a read as the other kind
  // misses it.
  EXPECT_TRUE(store->has_key("coins"));
  EXPECT_TRUE(store->has_key("best_lap"));
}

TEST_F(StoreTest, TheLastWriteDecidesTheKind) {
  {
    auto store = open();
    store->set_int("speed", 3);
    // Replaces the int instead of standing beside it. The check is repeated after the reopen,
    // where a leftover int would show up again.
    store->set_float("speed", 0.5f);
    EXPECT_EQ(store->get_float("speed"), 0.5f);
    EXPECT_EQ(store->get_int("speed", -1), -1);
    store->set_int("level", 1);
    store->set_int("level", 2);
  }
  auto store = open();
  EXPECT_EQ(store->get_float("speed"), 0.5f);
  EXPECT_EQ(store->get_int("speed", -1), -1);
  EXPECT_EQ(store->get_int("level"), 2);
}

TEST_F(StoreTest, KeysAreExactStrings) {
  // Near-twins of "coins" catch case folding and trimming. The last key gets its length, 10,
  // explicitly, as the literal would otherwise end at the zero byte; a store that cut it there
  // would make the later has_key("nul") true.
  const std::string keys[] = {"",
                              "coins",
                              "Coins",
                              "coins ",
                              "car.owned[3]",
                              "it's'; DROP TABLE kv; --",
                              "v\xc3\xa9hicule",
                              std::string(1000, 'k'),
                              std::string("nul\0inside", 10)};
  {
    auto store = open();
    // Values start at 1 because 0 is what an absent key reads as. Two keys treated as one would
    // give the earlier of them the later one's number.
    for (size_t i = 0; i < std::size(keys); ++i) store->set_int(keys[i], static_cast<int>(i) + 1);
  }
  auto store = open();
  for (size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(store->get_int(keys[i]), static_cast<int>(i) + 1) << "key #" << i;
  }
  EXPECT_FALSE(store->has_key("nul"));
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreTest, ReopenKeepsEveryValue) {
  constexpr int kKeys = 300;
  {
    auto store = open();
    for (int i = 0; i < kKeys; ++i) {
      store->set_int("level_" + std::to_string(i), i);
      // Eighths are exact in binary, 299 / 8 being 37.375, so the reads can be compared with plain
      // equality.
      store->set_float("time_" + std::to_string(i), static_cast<float>(i) / 8.0f);
    }
    store->set_int("level_7", -7);  // overwritten
  }
  // The second run shows that opening, reading and closing without a write leaves the data as it
  // was.
  for (int run = 0; run < 2; ++run) {
    auto store = open();
    for (int i = 0; i < kKeys; ++i) {
      EXPECT_EQ(store->get_int("level_" + std::to_string(i)), i == 7 ? -7 : i);
      EXPECT_EQ(store->get_float("time_" + std::to_string(i)), static_cast<float>(i) / 8.0f);
    }
  }
  EXPECT_TRUE(log_.lines().empty());
}

// An int as the database file alone holds it, without the frames still in
// its log; none if the file does not have the key.
std::optional<int> in_file_alone(const fs::path& file, const std::string& key) {
  sqlite3* raw = nullptr;
  // With immutable=1 SQLite takes the file as unchanging: it uses no locks and ignores the
  // write-ahead log. Each call opens a new connection, so no page cached by an earlier call is
  // reused.
  const std::string uri = "file:" + file.string() + "?immutable=1";
  std::optional<int> value;
  if (sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    // The key is pasted into the SQL text, so callers must pass one without a single quote.
    const std::string sql = "SELECT value FROM kv WHERE key = '" + key + "'";
    // Any failure, such as a table that is not in the file yet, also ends as no value, which lets
    // callers simply poll again.
    if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      value = sqlite3_column_int(statement, 0);
    }
    // Comes before the close, which SQLite refuses while a statement is still open. Finalizing a
    // null statement does nothing.
    sqlite3_finalize(statement);
  }
  sqlite3_close(raw);
  return value;
}

// A long session's log is folded back into the file while the store stays
// open and idle, and started again from the top, back within its size limit.
// A round's first write is then in the file; its last few dozen may stay in
// the log until the next fold (the log can start again from the top in the
// middle of a round, and what follows is then under the bound).
TEST_F(StoreTest, LogIsFoldedIntoTheFileWhileTheStoreIsOpen) {
  constexpr int kRounds = 4;
  // Past the log's bound of 64 pages and its size limit of 128.
  constexpr int kWritesPerRound = 150;
  // 128 pages of 4096 bytes, 524288 in all.
  constexpr std::uintmax_t kLogLimitBytes = 2 * 64 * 4096;
  const fs::path file = dir_.path() / "progress.db";
  const fs::path log_file = dir_.path() / "progress.db-wal";
  // Polls every 5 ms for up to 20 seconds and tests the condition once more at the end, so success
  // at the deadline still counts.
  const auto wait_for = [](const auto& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  };
  auto store = open();
  store->set_int("coins", 1);
  EXPECT_EQ(in_file_alone(file, "coins"), std::nullopt) << "one write is left in the log";
  for (int round = 1; round <= kRounds; ++round) {
    // 1, 151, 301 and 451 for the four rounds. As they differ, a value folded in an earlier round
    // cannot satisfy this round's wait.
    const int first = (round - 1) * kWritesPerRound + 1;  // the round's value of level_1
    for (int i = 1; i <= kWritesPerRound; ++i) {
      // The same 150 keys are overwritten in each round; in round 2 level_150 becomes 300.
      store->set_int("level_" + std::to_string(i), first + i - 1);
    }
    // The test makes no call on the store while it waits, so the fold has to finish without
    // another write to push it.
    ASSERT_TRUE(wait_for([&] { return in_file_alone(file, "level_1") == first; }))
        << "round " << round << " never reached the file";
  }
  EXPECT_TRUE(wait_for([&] { return fs::file_size(log_file) <= kLogLimitBytes; }))
      << "the log was left at " << fs::file_size(log_file) << " bytes";
  EXPECT_EQ(store->get_int("level_1"), (kRounds - 1) * kWritesPerRound + 1);
  // Closed before the log is checked, so that a complaint made on closing counts too.
  store.reset();
  EXPECT_TRUE(log_.lines().empty());
}

// The child reports each write once set_int has returned; whatever it reported
// before the SIGKILL must be on disk.
TEST_F(StoreTest, WritesSurviveSigkillRightAfterReturning) {
  constexpr int kKillAfter = 300;
  constexpr int kMaxWrites = 100'000;  // never reached: the kill comes first
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Forks before this process opens a store, because a SQLite connection must not be carried
  // across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    Log log;
    auto store = Store::open(dir_.path(), log);
    for (int i = 1; i <= kMaxWrites; ++i) {
      store->set_int("level_" + std::to_string(i), i);
      // Written after level_i and before the report, so a reported i vouches for both keys.
      store->set_int("count", i);
      // An int is far below the size up to which pipe writes are atomic, so the kill cannot leave
      // half a number for the parent. _exit keeps the child from running the test program's own
      // cleanup.
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
    }
    _exit(0);
  }
  // Without this the parent would itself hold a write end, and the draining loop below would never
  // see end of file.
  close(fds[1]);
  int last = 0;
  int n = 0;
  while (last < kKillAfter && read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
    last = n;
  }
  kill(child, SIGKILL);
  // Writes reported between the read above and the kill count as well.
  while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  // Fails if the child stopped reporting early, which would leave too few writes to judge.
  ASSERT_GE(last, kKillAfter);

  auto store = open();
  EXPECT_TRUE(log_.lines().empty());
  // May exceed last: the kill can fall after the count was written but before it was reported.
  EXPECT_GE(store->get_int("count"), last);
  for (int i = 1; i <= last; ++i) {
    ASSERT_EQ(store->get_int("level_" + std::to_string(i)), i) << "write " << i << " of " << last;
  }
}

// Another process holding the write lock past the busy timeout makes the
// database refuse a write; the value must still read back for this run and be
// saved once writes are accepted again.
TEST_F(StoreTest, RefusedWriteIsKeptAndSavedWithTheNextWrite) {
  auto store = open();
  store->set_int("coins", 1);

  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.path() / "progress.db").c_str(), &raw), SQLITE_OK);
  // Closes the connection, and so drops the lock, even when an ASSERT leaves the test early.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and block
  // nobody.
  ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  // Returns only after the busy timeout has run out, with one error logged.
  store->set_int("gems", 5);
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines()[0].level, LogLevel::kError);
  EXPECT_NE(log_.lines()[0].text.find("'gems'"), std::string::npos) << log_.lines()[0].text;
  EXPECT_EQ(store->get_int("gems"), 5);
  EXPECT_TRUE(store->has_key("gems"));
  EXPECT_EQ(store->get_int("coins"), 1);  // reads go on while another connection writes

  ASSERT_EQ(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  other.reset();
  // This write to another key carries the waiting gems along; the log staying at one line shows
  // that neither was refused.
  store->set_int("coins", 2);
  EXPECT_EQ(log_.lines().size(), 1u);
  store.reset();
  // Closing counts the refusals and says that nothing was lost in the end.
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_EQ(log_.lines()[1].level, LogLevel::kWarning);
  EXPECT_NE(log_.lines()[1].text.find("1 write refused"), std::string::npos)
      << log_.lines()[1].text;
  EXPECT_NE(log_.lines()[1].text.find("every value was saved in the end"), std::string::npos)
      << log_.lines()[1].text;

  store = open();
  EXPECT_EQ(store->get_int("gems"), 5);
  EXPECT_EQ(store->get_int("coins"), 2);
  EXPECT_EQ(log_.lines().size(), 2u);
}

TEST_F(StoreTest, ValueStillRefusedAtCloseIsReportedLost) {
  auto store = open();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.path() / "progress.db").c_str(), &raw), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
  ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->set_int("gems", 5);
  store.reset();
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_EQ(log_.lines()[1].level, LogLevel::kError);
  EXPECT_NE(log_.lines()[1].text.find("'gems'"), std::string::npos) << log_.lines()[1].text;
  EXPECT_NE(log_.lines()[1].text.find("lost"), std::string::npos) << log_.lines()[1].text;

  ASSERT_EQ(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  other.reset();
  // Opened after the lock is gone, to show that the lost value does not turn up later.
  EXPECT_FALSE(open()->has_key("gems"));
}

// Holds the write lock from another connection, as a second game would.
class WriteLock {
 public:
  explicit WriteLock(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    // EXPECT is used since gtest's ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    db_.reset(raw);
    EXPECT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~WriteLock() { release(); }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

  // Can be called early and again by the destructor: the second call finds db_ null and does
  // nothing.
  void release() {
    if (db_) sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
    db_.reset();
  }
  // What another process reading the file sees now.
  std::optional<int> read(const char* key) {
    sqlite3_stmt* st = nullptr;
    std::optional<int> value;
    sqlite3_prepare_v2(db_.get(), "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr);
    // SQLITE_STATIC makes no copy, so key must stay valid until the statement is finalized.
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return value;
  }

 private:
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db_{nullptr, &sqlite3_close};
};

TEST_F(StoreTest, BatchReachesTheFileWhole) {
  auto store = open();
  store->set_int("coins", 3000);
  {
    Store::Batch batch(*store);
    store->set_int("coins", 1000);
    store->set_int("car1", 1);
    EXPECT_EQ(store->get_int("coins"), 1000);  // the writer reads its own batch
    EXPECT_TRUE(store->has_key("car1"));
    // Writes in an open batch count as unsaved, although the store already reads them back.
    EXPECT_FALSE(store->all_saved());
    {
      Store::Batch inner(*store);  // joins: the outer batch decides
      store->set_int("car", 1);
      inner.commit();
    }
    // Taking the lock succeeds only if the store holds no write transaction, so this also shows
    // that an open batch does not lock the file.
    WriteLock reader(dir_.path() / "progress.db");
    EXPECT_EQ(reader.read("coins"), 3000);
    // The inner commit has already run, yet car is not in the file.
    EXPECT_EQ(reader.read("car"), std::nullopt);
    // Has to come before the commit, which would otherwise be refused.
    reader.release();
    batch.commit();
  }
  EXPECT_TRUE(store->all_saved());
  store.reset();
  store = open();
  EXPECT_EQ(store->get_int("coins"), 1000);
  EXPECT_EQ(store->get_int("car1"), 1);
  EXPECT_EQ(store->get_int("car"), 1);
  EXPECT_TRUE(log_.lines().empty());
}

// An operation that a fault ends halfway stores none of its writes.
TEST_F(StoreTest, BatchLeftWithoutCommitStoresNothing) {
  auto store = open();
  store->set_int("coins", 3000);
  {
    Store::Batch batch(*store);
    store->set_int("coins", 1000);
    store->set_int("car1", 1);
  }
  // Reads fall back to the value from before the batch, in this same run and not just after a
  // reopen.
  EXPECT_EQ(store->get_int("coins"), 3000);
  EXPECT_FALSE(store->has_key("car1"));
  // Dropped writes are not waiting to be saved, so nothing is pending.
  EXPECT_TRUE(store->all_saved());
  store.reset();
  store = open();
  EXPECT_EQ(store->get_int("coins"), 3000);
  EXPECT_FALSE(store->has_key("car1"));
}

// A refused batch waits whole, and is saved whole with the next write.
TEST_F(StoreTest, RefusedBatchIsSavedWholeLater) {
  auto store = open();
  store->set_int("coins", 3000);
  {
    // Declared before the batch so that it is destroyed after it; the lock covers the commit and
    // the checks that follow.
    WriteLock lock(dir_.path() / "progress.db");
    Store::Batch batch(*store);
    store->set_int("coins", 1000);
    store->set_int("car1", 1);
    batch.commit();
    EXPECT_FALSE(store->all_saved());
    EXPECT_EQ(store->get_int("coins"), 1000);
    EXPECT_EQ(lock.read("coins"), 3000);
    EXPECT_EQ(lock.read("car1"), std::nullopt);
  }
  // An unrelated key, and the first write after the lock is gone; it takes coins and car1 to the
  // file with it.
  store->set_int("music", 1);
  EXPECT_TRUE(store->all_saved());
  store.reset();
  store = open();
  EXPECT_EQ(store->get_int("coins"), 1000);
  EXPECT_EQ(store->get_int("car1"), 1);
  // Two writes were refused but they make one error, since the batch is refused as a unit.
  ASSERT_EQ(error_count(log_), 1);
  // The message lists the keys in sorted order, not in the order written, which was coins first.
  EXPECT_NE(log_.lines()[0].text.find("cannot save 'car1', 'coins'"), std::string::npos)
      << log_.lines()[0].text;
  EXPECT_NE(log_.lines()[0].text.find("another process holds it locked"), std::string::npos)
      << log_.lines()[0].text;
}

}  // namespace
}  // namespace lp
