#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/unit/store/store_test_util.h"

namespace lp {
namespace {

using test::ScratchDir;

class StoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<Store> open() { return Store::open(dir_.path(), log_); }

  ScratchDir dir_;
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
  const auto key_of = [](float v) { return "float " + std::to_string(std::bit_cast<uint32_t>(v)); };
  {
    auto store = open();
    for (float v : values) {
      store->set_float(key_of(v), v);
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
  open()->set_float("ratio", std::numeric_limits<float>::quiet_NaN());
  auto store = open();
  EXPECT_TRUE(store->has_key("ratio"));
  EXPECT_TRUE(std::isnan(store->get_float("ratio", 1.0f)));
  EXPECT_EQ(store->get_int("ratio", 3), 3);
  EXPECT_TRUE(log_.lines().empty());
}

// As engine preference stores do: a key read as the other kind is absent for that read.
TEST_F(StoreTest, ReadingTheOtherKindGivesTheDefault) {
  auto store = open();
  store->set_int("coins", 5);
  store->set_float("best_lap", 61.25f);
  EXPECT_EQ(store->get_float("coins", -1.0f), -1.0f);
  EXPECT_EQ(store->get_float("coins"), 0.0f);
  EXPECT_EQ(store->get_int("best_lap", -1), -1);
  EXPECT_EQ(store->get_int("best_lap"), 0);
  EXPECT_TRUE(store->has_key("coins"));
  EXPECT_TRUE(store->has_key("best_lap"));
}

TEST_F(StoreTest, TheLastWriteDecidesTheKind) {
  {
    auto store = open();
    store->set_int("speed", 3);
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
      store->set_float("time_" + std::to_string(i), static_cast<float>(i) / 8.0f);
    }
    store->set_int("level_7", -7);  // overwritten
  }
  for (int run = 0; run < 2; ++run) {
    auto store = open();
    for (int i = 0; i < kKeys; ++i) {
      EXPECT_EQ(store->get_int("level_" + std::to_string(i)), i == 7 ? -7 : i);
      EXPECT_EQ(store->get_float("time_" + std::to_string(i)), static_cast<float>(i) / 8.0f);
    }
  }
  EXPECT_TRUE(log_.lines().empty());
}

// The child reports each write once set_int has returned; whatever it reported
// before the SIGKILL must be on disk.
TEST_F(StoreTest, WritesSurviveSigkillRightAfterReturning) {
  constexpr int kKillAfter = 300;
  constexpr int kMaxWrites = 100'000;  // never reached: the kill comes first
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    Log log;
    auto store = Store::open(dir_.path(), log);
    for (int i = 1; i <= kMaxWrites; ++i) {
      store->set_int("level_" + std::to_string(i), i);
      store->set_int("count", i);
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
    }
    _exit(0);
  }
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
  ASSERT_GE(last, kKillAfter);

  auto store = open();
  EXPECT_TRUE(log_.lines().empty());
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
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
  ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->set_int("gems", 5);
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines()[0].level, LogLevel::kError);
  EXPECT_NE(log_.lines()[0].text.find("'gems'"), std::string::npos) << log_.lines()[0].text;
  EXPECT_EQ(store->get_int("gems"), 5);
  EXPECT_TRUE(store->has_key("gems"));
  EXPECT_EQ(store->get_int("coins"), 1);  // reads go on while another connection writes

  ASSERT_EQ(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  other.reset();
  store->set_int("coins", 2);
  EXPECT_EQ(log_.lines().size(), 1u);
  store.reset();

  store = open();
  EXPECT_EQ(store->get_int("gems"), 5);
  EXPECT_EQ(store->get_int("coins"), 2);
  EXPECT_EQ(log_.lines().size(), 1u);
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
  EXPECT_FALSE(open()->has_key("gems"));
}

}  // namespace
}  // namespace lp
