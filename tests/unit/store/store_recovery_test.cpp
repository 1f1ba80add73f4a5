// What open() does with a data directory it cannot simply use.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "platform/store/store.h"
#include "tests/unit/store/store_test_util.h"

namespace lp {
namespace {

namespace fs = std::filesystem;
using test::broken_files;
using test::error_count;
using test::read_bytes;
using test::ScratchDir;
using test::write_bytes;

class StoreRecoveryTest : public ::testing::Test {
 protected:
  fs::path db() const { return dir_.path() / "progress.db"; }
  std::unique_ptr<Store> open() { return Store::open(dir_.path(), log_); }

  // The store started fresh after moving the old file aside with one error
  // line naming both places. Returns where the old file went.
  fs::path expect_moved_aside_and_fresh(Store& store) {
    const auto broken = broken_files(dir_.path());
    EXPECT_EQ(broken.size(), 1u);
    EXPECT_EQ(log_.lines().size(), 1u);
    if (broken.size() != 1 || log_.lines().size() != 1) return {};
    const LogLine& line = log_.lines()[0];
    EXPECT_EQ(line.level, LogLevel::kError);
    EXPECT_NE(line.text.find(db().string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("moved it to " + broken[0].string()), std::string::npos) << line.text;
    EXPECT_TRUE(std::regex_match(broken[0].filename().string(),
                                 std::regex(R"(progress\.db\.broken-\d{8}T\d{6}Z(-\d+)?)")))
        << broken[0];

    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.has_key("coins"));
    store.set_int("coins", 12);
    EXPECT_EQ(store.get_int("coins"), 12);
    return broken[0];
  }

  void expect_fresh_store_kept_its_value() {
    log_.clear();
    auto again = open();
    EXPECT_EQ(again->get_int("coins"), 12);
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(broken_files(dir_.path()).size(), 1u);
  }

  ScratchDir dir_;
  Log log_;
};

struct GarbageCase {
  const char* name;
  std::string bytes;
};

class GarbageFileTest : public StoreRecoveryTest,
                        public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(GarbageFileTest, IsMovedAsideIntactAndAFreshStoreWorks) {
  write_bytes(db(), GetParam().bytes);
  auto store = open();
  const fs::path moved = expect_moved_aside_and_fresh(*store);
  EXPECT_EQ(read_bytes(moved), GetParam().bytes);
  store.reset();
  expect_fresh_store_kept_its_value();
}

std::string sqlite_header_then(std::string rest) {
  return std::string("SQLite format 3\0", 16) + rest;
}

INSTANTIATE_TEST_SUITE_P(
    Store, GarbageFileTest,
    ::testing::Values(GarbageCase{"text", "coins=12\nlevel=3\n"}, GarbageCase{"one_byte", "x"},
                      GarbageCase{"zeros", std::string(8192, '\0')},
                      GarbageCase{"sqlite_header_then_junk",
                                  sqlite_header_then(std::string(4080, '\xa5'))}),
    [](const auto& tc) { return std::string(tc.param.name); });

void exec_all(const fs::path& file, const char* sql) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
}

struct ForeignCase {
  const char* name;
  const char* sql;
};

class ForeignDatabaseTest : public StoreRecoveryTest,
                            public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignDatabaseTest, IsMovedAsideUnmodified) {
  exec_all(db(), GetParam().sql);
  const std::string before = read_bytes(db());
  ASSERT_FALSE(before.empty());

  auto store = open();
  const fs::path moved = expect_moved_aside_and_fresh(*store);
  EXPECT_EQ(read_bytes(moved), before);
  EXPECT_FALSE(fs::exists(moved.string() + "-wal"));
  store.reset();
  expect_fresh_store_kept_its_value();
}

// 1819307124 is 0x6c706c74, "lplt": the application id of our files.
INSTANTIATE_TEST_SUITE_P(
    Store, ForeignDatabaseTest,
    ::testing::Values(
        ForeignCase{"other_schema",
                    "CREATE TABLE scores(name TEXT, points INTEGER);"
                    "INSERT INTO scores VALUES ('ann', 3), ('bob', 5);"},
        ForeignCase{"our_table_without_our_id",
                    "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID;"
                    "INSERT INTO kv VALUES ('coins', 0, 99);"},
        ForeignCase{"other_application_id",
                    "PRAGMA application_id = 1234; CREATE TABLE t(x); INSERT INTO t VALUES (1);"},
        ForeignCase{"our_id_newer_schema",
                    "PRAGMA application_id = 1819307124; PRAGMA user_version = 2;"
                    "CREATE TABLE kv2(k, v);"},
        ForeignCase{"our_id_no_table",
                    "PRAGMA application_id = 1819307124;"
                    "PRAGMA user_version = 1; CREATE TABLE other(x);"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A database in WAL mode that is not ours keeps its log: it is not
// checkpointed into the file, and the -wal moves along under the new name.
TEST_F(StoreRecoveryTest, ForeignWalMovesAlongUncheckpointed) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &raw), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
  ASSERT_EQ(sqlite3_exec(raw,
                         "PRAGMA journal_mode=WAL; CREATE TABLE t(x);"
                         "PRAGMA wal_autocheckpoint=0; INSERT INTO t VALUES (1), (2);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
  other.reset();
  const std::string file_before = read_bytes(db());
  const std::string wal_before = read_bytes(db().string() + "-wal");
  ASSERT_FALSE(wal_before.empty());

  auto store = open();
  const fs::path moved = expect_moved_aside_and_fresh(*store);
  EXPECT_EQ(read_bytes(moved), file_before);
  EXPECT_EQ(read_bytes(moved.string() + "-wal"), wal_before);
}

// Our own file with a page overwritten: the integrity check catches it.
TEST_F(StoreRecoveryTest, DamagedPageIsMovedAside) {
  {
    auto store = open();
    for (int i = 0; i < 500; ++i) store->set_int("level_" + std::to_string(i), i);
  }
  std::string bytes = read_bytes(db());
  ASSERT_GT(bytes.size(), 3u * 4096u);
  bytes.replace(2 * 4096, 4096, std::string(4096, '\x5a'));
  write_bytes(db(), bytes);

  auto store = open();
  const fs::path moved = expect_moved_aside_and_fresh(*store);
  EXPECT_EQ(read_bytes(moved), bytes);
}

// Breaking twice within a second must not overwrite the first broken file.
TEST_F(StoreRecoveryTest, EachBreakageGetsItsOwnName) {
  write_bytes(db(), "first garbage");
  open().reset();
  write_bytes(db(), "second garbage");
  open().reset();
  const auto broken = broken_files(dir_.path());
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_NE(read_bytes(broken[0]), read_bytes(broken[1]));
  for (const auto& file : broken) {
    const std::string bytes = read_bytes(file);
    EXPECT_TRUE(bytes == "first garbage" || bytes == "second garbage") << file;
  }
  EXPECT_EQ(error_count(log_), 2);
}

TEST_F(StoreRecoveryTest, DirectoryInPlaceOfTheFileIsMovedAside) {
  fs::create_directory(db());
  write_bytes(db() / "keep.txt", "mine");
  auto store = open();
  const fs::path moved = expect_moved_aside_and_fresh(*store);
  EXPECT_EQ(read_bytes(moved / "keep.txt"), "mine");
}

// What a crash before the first commit leaves: nothing to keep, so no alarm.
TEST_F(StoreRecoveryTest, EmptyFileIsTakenOverQuietly) {
  write_bytes(db(), "");
  {
    auto store = open();
    EXPECT_TRUE(store->persistent());
    store->set_int("coins", 3);
  }
  EXPECT_EQ(open()->get_int("coins"), 3);
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_TRUE(broken_files(dir_.path()).empty());
}

// A second game holding our file locked: not ours to move; this run keeps
// nothing, and the file is left as it was.
TEST_F(StoreRecoveryTest, LockedFileIsLeftAlone) {
  open()->set_int("coins", 4);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &raw), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
  ASSERT_EQ(sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);

  auto store = open();
  EXPECT_FALSE(store->persistent());
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines()[0].level, LogLevel::kError);
  EXPECT_NE(log_.lines()[0].text.find("will not be kept"), std::string::npos);
  store->set_int("coins", 9);
  EXPECT_EQ(store->get_int("coins"), 9);
  store.reset();

  ASSERT_EQ(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  other.reset();
  EXPECT_TRUE(broken_files(dir_.path()).empty());
  EXPECT_EQ(open()->get_int("coins"), 4);
  EXPECT_EQ(log_.lines().size(), 1u);
}

// The game must start even where nothing can be written.
void expect_memory_store(Store& store, const Log& log) {
  EXPECT_FALSE(store.persistent());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::kError);
  EXPECT_NE(log.lines()[0].text.find("progress will not be kept this run"), std::string::npos)
      << log.lines()[0].text;
  store.set_int("coins", 8);
  store.set_float("best_lap", 1.5f);
  EXPECT_EQ(store.get_int("coins"), 8);
  EXPECT_EQ(store.get_float("best_lap"), 1.5f);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(StoreRecoveryTest, DataDirBlockedByAFileFallsBackToMemory) {
  write_bytes(dir_.path() / "blocker", "a file, not a directory");
  auto store = Store::open(dir_.path() / "blocker" / "lplate", log_);
  expect_memory_store(*store, log_);
}

// Restores a directory's permissions however the test ends.
class ChmodGuard {
 public:
  ChmodGuard(fs::path path, fs::perms perms) : path_(std::move(path)) {
    fs::permissions(path_, perms);
  }
  ~ChmodGuard() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, ec);
  }
  ChmodGuard(const ChmodGuard&) = delete;
  ChmodGuard& operator=(const ChmodGuard&) = delete;

 private:
  fs::path path_;
};

TEST_F(StoreRecoveryTest, UnwritableDirectoryFallsBackToMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes to any directory, so none is unwritable";
  const fs::path locked = dir_.path() / "locked";
  fs::create_directory(locked);
  ChmodGuard guard(locked, fs::perms::owner_read | fs::perms::owner_exec);
  auto store = Store::open(locked, log_);
  expect_memory_store(*store, log_);
  EXPECT_TRUE(fs::is_empty(locked));
}

TEST_F(StoreRecoveryTest, ReadOnlyFileIsReadButNotWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes to any file, so none is read-only";
  open()->set_int("coins", 6);
  ChmodGuard guard(db(), fs::perms::owner_read);
  const std::string before = read_bytes(db());

  auto store = open();
  EXPECT_FALSE(store->persistent());
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].text.find("read-only"), std::string::npos) << log_.lines()[0].text;
  EXPECT_EQ(store->get_int("coins"), 6);
  store->set_int("coins", 7);
  EXPECT_EQ(store->get_int("coins"), 7);
  store.reset();
  EXPECT_EQ(read_bytes(db()), before);
  EXPECT_EQ(log_.lines().size(), 1u);
}

}  // namespace
}  // namespace lp
