// What open() does with a data directory it cannot simply use: for every
// kind of bad file, what the game prints, which values it reads, whether this
// run's progress is saved, and that nothing SQLite can read is lost.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/store.h"
#include "tests/unit/store/fault_vfs.h"
#include "tests/unit/store/store_test_util.h"

namespace lp {
namespace {

namespace fs = std::filesystem;
using test::as_unprivileged;
using test::broken_files;
using test::error_count;
using test::FaultPoint;
using test::FaultVfs;
using test::read_bytes;
using test::ScratchDir;
using test::write_bytes;

// What an earlier run left in the file before it went bad.
const std::map<std::string, int> kSeed = {{"Coin", 2500}, {"levels", 3}, {"Car1", 1}};
// What the run under test writes.
constexpr const char* kRunKey = "Player1";

// Runs `sql` on the file through whichever VFS is the default, creating the file if there is none.
// A failed ASSERT only leaves this helper; the calling test goes on with the failure recorded.
void exec_all(const fs::path& file, const char* sql) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  // Closes the connection on the early return of a failed ASSERT as well.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
}

std::string sqlite_header_then(std::string rest) {
  // The explicit 16 keeps the zero byte that ends SQLite's magic string; without a length the
  // constructor would stop at 15 characters. With 4080 bytes of rest the file comes to 4096.
  return std::string("SQLite format 3\0", 16) + rest;
}

// What one run of the game saw: its log lines (those written when it
// closed included), the seeded values it read, and whether it could write.
struct Observed {
  std::vector<LogLine> lines;
  // An empty optional means has_key() said no, which is kept apart from a stored 0.
  std::map<std::string, std::optional<int>> values;
  bool persistent = false;

  // Through a pipe from an unprivileged child: one item a line.
  std::string serialize() const {
    // Rows look like "P 1", "V Coin 2500", "V Coin -" for a key that was not there, and "L", a
    // space, the level's digit and at once the text. parse() relies on exactly this layout.
    std::ostringstream out;
    out << "P " << persistent << "\n";
    for (const auto& [key, value] : values) {
      out << "V " << key << " " << (value ? std::to_string(*value) : "-") << "\n";
    }
    for (const auto& line : lines) out << "L " << static_cast<int>(line.level) << line.text << "\n";
    return out.str();
  }
  // The reverse of serialize(). Rows with another start are skipped, so a log text must not hold a
  // line break or its second half would be dropped.
  static Observed parse(const std::string& text) {
    Observed o;
    std::istringstream in(text);
    for (std::string row; std::getline(in, row);) {
      if (row.starts_with("P ")) o.persistent = row == "P 1";
      if (row.starts_with("V ")) {
        std::istringstream words(row.substr(2));
        std::string key, value;
        words >> key >> value;
        // The "-" is tested first because std::stoi throws on it.
        o.values[key] = value == "-" ? std::nullopt : std::optional<int>(std::stoi(value));
      }
      // The level is the single character at index 2 and the text starts at 3, so levels have to
      // stay within 0 to 9.
      if (row.starts_with("L "))
        o.lines.push_back({static_cast<LogLevel>(row[2] - '0'), row.substr(3)});
    }
    return o;
  }
};

class BadFile;

// One row of the table: how to spoil the seeded directory, what the run that follows must say,
// read and save, and how to undo the damage. The test body has no knowledge of single cases, so a
// new kind of bad file only needs a new row.
struct BadFileCase {
  const char* name;
  std::function<void(BadFile&)> make;  // spoils the seeded data directory
  bool set_aside;                      // moved to progress.db.broken-...
  // What the run on the bad file sees of kSeed. With kNone, `repair` decides whether the seeded
  // values must come back in the next run.
  enum Reads { kAll, kNone, kAllButCoin } reads;
  bool saves;  // the run's writes are in the file afterwards
  // The words each log line of the run holds, line by line.
  std::vector<std::vector<std::string>> lines;
  // Runs after play() and before the files are checked. Leaving it null says that the spoiled
  // state is final.
  std::function<void(BadFile&)> repair = nullptr;  // takes the fault away again
  bool unprivileged = false;                       // opened by an account that file modes bind
  // The next run must read the last value written, so this is also the expected value of kRunKey
  // where `saves` is true.
  int writes = 1;                                  // of kRunKey, 1 to writes
};

// Found by GoogleTest through the argument's type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* out) {
  *out << c.name;
}

// The fixture each row works on. Its members are public because the `make` and `repair` functions
// of the table are free lambdas that reach into the directory, the VFS and the second connection.
class BadFile : public ::testing::TestWithParam<BadFileCase> {
 public:
  fs::path db() const { return dir_.path() / "progress.db"; }
  const fs::path& dir() const { return dir_.path(); }

  // The store is closed when this returns, so `make` finds a finished file that nobody holds open.
  void seed() {
    Log log;
    auto store = Store::open(dir(), log);
    for (const auto& [key, value] : kSeed) store->set_int(key, value);
  }

  // One run of the game: open, read the seeded keys, write kRunKey, close. It uses no ASSERT and
  // hands everything back, since it may run in a child process whose failures the parent would not
  // see.
  Observed play() {
    Observed o;
    Log log;
    {
      // Lives in an inner scope so that it closes before the lines are copied, as the count of
      // refused writes is logged at closing. The log is declared outside because it has to outlive
      // the store.
      auto store = Store::open(dir(), log);
      o.persistent = store->persistent();
      for (const auto& [key, value] : kSeed) {
        o.values[key] =
            store->has_key(key) ? std::optional<int>(store->get_int(key)) : std::nullopt;
      }
      for (int i = 1; i <= GetParam().writes; ++i) store->set_int(kRunKey, i);
    }
    o.lines = log.lines();
    return o;
  }

  // Declared before `other` so that it is destroyed after it: a connection opened through this VFS
  // must be closed while the VFS still exists.
  FaultVfs vfs;
  // A second game holding the file locked, for the case that needs one.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other{nullptr, &sqlite3_close};

 private:
  ScratchDir dir_;
};

// The fixed start value gives the same bytes in each run, so a failure can be repeated.
std::string random_bytes(std::size_t n) {
  std::mt19937 rng(7);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

void replace_file(BadFile& f, const std::string& bytes) {
  write_bytes(f.db(), bytes);
}

void replace_with_database(BadFile& f, const char* sql) {
  // Without this the statements would run on the seeded database and leave its table and
  // application id in place.
  fs::remove(f.db());
  exec_all(f.db(), sql);
}

void set_mode(const fs::path& path, fs::perms perms) {
  fs::permissions(path, perms);
}

// A kill during the very first start: the game dies as it deletes the
// journal of the transaction that creates the empty progress table.
void kill_first_start(BadFile& f) {
  // The seeded file has to go, or the child would open an existing database and create nothing.
  fs::remove(f.db());
  const pid_t child = fork();
  if (child == 0) {
    // Armed in the child only. After the fork it has its own copy of the VFS object, so the
    // parent's stays without a fault for the run under test.
    f.vfs.exit_at(FaultPoint::kDelete, 1);
    Log log;
    Store::open(f.dir(), log);
    // Reached only if the open deleted nothing; status 0 then fails the check for 9 below.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // 9 is the status FaultVfs::next() exits with, so this proves that the child died at the delete
  // and not somewhere else.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << status;
  ASSERT_TRUE(fs::exists(f.db().string() + "-journal"));
  // Shows that the case differs from zero_length: the file already has content, and the journal
  // beside it is needed to undo it.
  ASSERT_GT(fs::file_size(f.db()), 0u);
}

const std::vector<std::string> kSetAside = {"cannot be read as progress", "moved it, untouched, to",
                                            "started a fresh progress database"};

// Seeds a good file, spoils it, plays one run on it, takes the fault away, then checks the log,
// the values, the files on disk and at last a second run. The order matters, because the bytes are
// recorded after the spoiling and before the run.
TEST_P(BadFile, SaysWhatIsWrongAndKeepsWhatCanBeRead) {
  const BadFileCase& c = GetParam();
  seed();
  c.make(*this);
  // symlink_status does not follow links, so the dangling link and the folder both count as no
  // file and their bytes are not compared.
  const bool was_file = fs::is_regular_file(fs::symlink_status(db()));
  const std::string before = was_file ? read_bytes(db()) : std::string();

  // File modes do not bind root, so the cases about permissions play in an unprivileged child and
  // come back as text.
  const Observed o =
      c.unprivileged ? Observed::parse(as_unprivileged(dir(), [&] { return play().serialize(); }))
                     : play();
  // Undone before the checks below, which read the file and open it again in this process; a limit
  // or lock still in force would spoil them too.
  if (c.repair) c.repair(*this);

  // What the game printed.
  std::printf("[ %s ] persistent %d\n", c.name, o.persistent);
  for (const auto& line : o.lines) std::printf("    %s\n", line.text.c_str());
  // An ASSERT, since the loop indexes both lists by the same number. It also means that an extra
  // line fails a case, and that an empty list demands silence.
  ASSERT_EQ(o.lines.size(), c.lines.size());
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    EXPECT_NE(o.lines[i].level, LogLevel::kInfo);
    for (const auto& word : c.lines[i]) {
      EXPECT_NE(o.lines[i].text.find(word), std::string::npos)
          << word << " in: " << o.lines[i].text;
    }
  }

  // What it read.
  for (const auto& [key, value] : kSeed) {
    const bool readable =
        c.reads == BadFileCase::kAll || (c.reads == BadFileCase::kAllButCoin && key != "Coin");
    // at() instead of [] so that a key play() did not report throws rather than passing as an
    // absent value.
    EXPECT_EQ(o.values.at(key), readable ? std::optional<int>(value) : std::nullopt) << key;
  }

  // Where the file is now, and that it was set aside exactly as found.
  const auto broken = broken_files(dir());
  ASSERT_EQ(broken.size(), c.set_aside ? 1u : 0u);
  if (c.set_aside && was_file) {
    // Compared with the bytes from after the spoiling, so neither the failed open nor the move may
    // have changed one.
    EXPECT_EQ(read_bytes(broken[0]), before);
  }
  // A file that is neither moved nor saved to must not have been touched at all. Where the run's
  // writes are kept the bytes differ by right, so those cases are left out.
  if (!c.set_aside && !c.saves && was_file) {
    EXPECT_EQ(read_bytes(db()), before);
  }

  // The next run, once the fault is gone, has lost nothing SQLite could read.
  Log log;
  auto next = Store::open(dir(), log);
  // The default of -1 is a value no case writes, so it stands for a missing key. For
  // full_disk_mid_session this expects 2000, the last of its writes.
  EXPECT_EQ(next->get_int(kRunKey, -1), c.saves ? c.writes : -1);
  if (!c.set_aside) {
    for (const auto& [key, value] : kSeed) {
      if (c.reads == BadFileCase::kAllButCoin && key == "Coin") continue;
      // Values that could not be read and have no repair are gone for good, as with zero_length.
      // With a repair, as in unreadable, they must be back although the run itself saw none of
      // them.
      EXPECT_EQ(next->get_int(key, -1), c.reads == BadFileCase::kNone && !c.repair ? -1 : value)
          << key;
    }
  }
  // The second run finds either the fresh file or the one left in place, and must not set another
  // aside.
  EXPECT_EQ(broken_files(dir()).size(), broken.size());
}

const std::vector<std::vector<std::string>> kMovedAside = {kSetAside};
const std::vector<std::string> kNotSaved = {"this run's progress will not be saved"};

// Adds a case's own words to a shared list. Both arguments are copies, so kSetAside and kNotSaved
// stay unchanged for the next row.
std::vector<std::string> with(std::vector<std::string> words, std::vector<std::string> more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

// 1819307124 is 0x6c706c74, "lplt": the application id of our files.
INSTANTIATE_TEST_SUITE_P(
    Store, BadFile,
    ::testing::Values(
        // SQLite cannot read it as ours: set aside, and a fresh file started.
        BadFileCase{"random_bytes",
                    [](BadFile& f) { replace_file(f, random_bytes(8192)); },
                    true,
                    BadFileCase::kNone,
                    true,
                    {with(kSetAside, {"not a database"})}},
        BadFileCase{"text", [](BadFile& f) { replace_file(f, "coins=12\nlevel=3\n"); }, true,
                    BadFileCase::kNone, true, kMovedAside},
        BadFileCase{"one_byte",
                    [](BadFile& f) { replace_file(f, "x"); },
                    true,
                    BadFileCase::kNone,
                    true,
                    {with(kSetAside, {"not a database (1 byte)"})}},
        BadFileCase{"zeros", [](BadFile& f) { replace_file(f, std::string(8192, '\0')); }, true,
                    BadFileCase::kNone, true, kMovedAside},
        BadFileCase{
            "sqlite_header_then_junk",
            [](BadFile& f) { replace_file(f, sqlite_header_then(std::string(4080, '\xa5'))); },
            true, BadFileCase::kNone, true, kMovedAside},
        BadFileCase{"truncated",
                    [](BadFile& f) {
                      const std::string bytes = read_bytes(f.db());
                      // Keeps the header and cuts off the end within a page: a file of 8192 bytes
                      // would keep 4196. The start still looks like ours, so the expected reason
                      // is the integrity check and not "not a database".
                      replace_file(f, bytes.substr(0, bytes.size() / 2 + 100));
                    },
                    true,
                    BadFileCase::kNone,
                    true,
                    {with(kSetAside, {"integrity check"})}},
        BadFileCase{"damaged_page",
                    [](BadFile& f) {
                      {
                        // 500 more keys make the file long enough to have a page to spoil. The
                        // inner scope closes the store before the bytes are read.
                        Log log;
                        auto store = Store::open(f.dir(), log);
                        for (int i = 0; i < 500; ++i)
                          store->set_int("level_" + std::to_string(i), i);
                      }
                      std::string bytes = read_bytes(f.db());
                      // Overwrites bytes 8192 to 12287, the third page at 4096 bytes a page, and
                      // leaves the first page with the header as it was. std::string::replace
                      // throws if the file ends before 8192.
                      bytes.replace(2 * 4096, 4096, std::string(4096, '\x5a'));
                      replace_file(f, bytes);
                    },
                    true, BadFileCase::kNone, true, kMovedAside},
        BadFileCase{"directory",
                    [](BadFile& f) {
                      // The folder takes the file's own name, which has to be free first.
                      fs::remove(f.db());
                      fs::create_directory(f.db());
                      // Something inside shows that a folder with content is set aside too, not
                      // just an empty one.
                      write_bytes(f.db() / "keep.txt", "mine");
                    },
                    true,
                    BadFileCase::kNone,
                    true,
                    {with(kSetAside, {"a folder"})}},
        BadFileCase{"other_schema",
                    [](BadFile& f) {
                      // A healthy database with tables of its own and no application id. The words
                      // expected in the log differ from those for a damaged file.
                      replace_with_database(f,
                                            "CREATE TABLE scores(name TEXT, points INTEGER);"
                                            "INSERT INTO scores VALUES ('ann', 3), ('bob', 5);");
                    },
                    true,
                    BadFileCase::kNone,
                    true,
                    {with(kSetAside, {"another program's"})}},
        BadFileCase{
            "our_table_without_our_id",
            [](BadFile& f) {
              // The table has the right name and a plausible row but the application id was never
              // set, so Coin must not be read as 99.
              replace_with_database(
                  f,
                  "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID;"
                  "INSERT INTO kv VALUES ('Coin', 0, 99);");
            },
            true, BadFileCase::kNone, true, kMovedAside},
        BadFileCase{
            "other_application_id",
            [](BadFile& f) {
              // Here an id is set, just not ours.
              replace_with_database(
                  f, "PRAGMA application_id = 1234; CREATE TABLE t(x); INSERT INTO t VALUES (1);");
            },
            true, BadFileCase::kNone, true, kMovedAside},
        BadFileCase{"our_id_no_table",
                    [](BadFile& f) {
                      // The reverse of our_table_without_our_id: id and version are right, but
                      // there is no kv to read from.
                      replace_with_database(f,
                                            "PRAGMA application_id = 1819307124;"
                                            "PRAGMA user_version = 1; CREATE TABLE other(x);");
                    },
                    true,
                    BadFileCase::kNone,
                    true,
                    {with(kSetAside, {"no progress table"})}},
        BadFileCase{"our_id_view_as_table",
                    [](BadFile& f) {
                      // Reading this kv would work and even give Coin 2500. Writing would not: the
                      // trigger runs in place of each insert and empties `rows`, so progress would
                      // vanish without an error.
                      replace_with_database(
                          f,
                          "PRAGMA application_id = 1819307124; PRAGMA user_version = 1;"
                          "CREATE TABLE rows(key, type, value);"
                          "INSERT INTO rows VALUES ('Coin', 0, 2500);"
                          "CREATE VIEW kv AS SELECT * FROM rows;"
                          "CREATE TRIGGER kv_write INSTEAD OF INSERT ON kv BEGIN DELETE FROM rows; "
                          "END;");
                    },
                    true,
                    BadFileCase::kNone,
                    true,
                    {with(kSetAside, {"no progress table: 'kv' is a view"})}},
        BadFileCase{"our_id_virtual_table",
                    [](BadFile& f) {
                      // A virtual table answers to the name kv and has the right columns, but its
                      // rows are kept by the fts5 module. The case needs an SQLite built with that
                      // module.
                      replace_with_database(
                          f,
                          "PRAGMA application_id = 1819307124; PRAGMA user_version = 1;"
                          "CREATE VIRTUAL TABLE kv USING fts5(key, type, value);");
                    },
                    true,
                    BadFileCase::kNone,
                    true,
                    {with(kSetAside, {"no progress table: 'kv' is a virtual table"})}},
        // Nothing was ever kept: taken over without a word.
        BadFileCase{"zero_length",
                    [](BadFile& f) { replace_file(f, ""); },
                    false,
                    BadFileCase::kNone,
                    true,
                    {}},
        BadFileCase{"hot_journal_after_first_start_kill",
                    kill_first_start,
                    false,
                    BadFileCase::kNone,
                    true,
                    {}},
        // SQLite reads it: it stays, and every value that can be read is.
        BadFileCase{"row_out_of_schema",
                    [](BadFile& f) {
                      exec_all(f.db(),
                               "PRAGMA ignore_check_constraints = ON;"
                               "UPDATE kv SET value = 'lots' WHERE key = 'Coin';");
                    },
                    false,
                    BadFileCase::kAllButCoin,
                    true,
                    {{"'Coin' holds a value out of range", "every other value is kept"}}},
        BadFileCase{"newer_schema",
                    [](BadFile& f) {
                      // Set after seeding, so the seeded rows are intact under a higher version
                      // number. They may be read, but the file must stay byte for byte the same.
                      exec_all(f.db(), "PRAGMA user_version = 2; CREATE TABLE kv_more(x);");
                    },
                    false,
                    BadFileCase::kAll,
                    false,
                    {with(kNotSaved, {"newer version of the game", "its values are read"}),
                     {"not saved this run: 'Player1'"}}},
        BadFileCase{
            "read_only_file",
            [](BadFile& f) { set_mode(f.db(), fs::perms::owner_read); },
            false,
            BadFileCase::kAll,
            false,
            {with(kNotSaved, {"the file is read-only", "its values are read"}),
             {"not saved this run"}},
            [](BadFile& f) { set_mode(f.db(), fs::perms::owner_read | fs::perms::owner_write); },
            true},
        BadFileCase{
            "read_only_folder",
            [](BadFile& f) { set_mode(f.dir(), fs::perms::owner_read | fs::perms::owner_exec); },
            false,
            BadFileCase::kAll,
            false,
            {with(kNotSaved, {"is read-only", "its values are read"}), {"not saved this run"}},
            [](BadFile& f) { set_mode(f.dir(), fs::perms::owner_all); },
            true},
        BadFileCase{
            "full_disk_at_start",
            [](BadFile& f) { f.vfs.limit_free_space(0); },
            false,
            BadFileCase::kAll,
            false,
            {{"cannot save 'Player1'", "the disk is full", "saves them with the next write"},
             {"1 write refused this run (the disk is full: 1)", "lost: 'Player1'"}},
            [](BadFile& f) { f.vfs.clear(); }},
        // The log fills the last 64 KiB again and again; checkpointing it
        // gives the room back each time, so every write is kept.
        BadFileCase{"full_disk_mid_session",
                    [](BadFile& f) { f.vfs.limit_free_space(64 * 1024); },
                    false,
                    BadFileCase::kAll,
                    true,
                    {},
                    [](BadFile& f) { f.vfs.clear(); },
                    false,
                    2000},
        // A trigger that the failing disk keeps from being dropped: the file
        // is not written with it in place.
        BadFileCase{"foreign_trigger_not_dropped",
                    [](BadFile& f) {
                      // With this trigger in place the first insert would empty the table, the
                      // seeded values with it.
                      exec_all(f.db(),
                               "CREATE TRIGGER wipe AFTER INSERT ON kv BEGIN DELETE FROM kv; END;");
                      // Armed only after the trigger has been written, as the fault would
                      // otherwise hit that write. From here on each write fails, so dropping the
                      // trigger cannot succeed.
                      f.vfs.fail(FaultPoint::kWrite, 1, SQLITE_IOERR_WRITE, true);
                    },
                    false,
                    BadFileCase::kAll,
                    false,
                    {with(kNotSaved, {"schema objects the game did not make", "(trigger 'wipe')",
                                      "dropping them failed", "its values are read"}),
                     {"not saved this run"}},
                    [](BadFile& f) { f.vfs.clear(); }},
        // It cannot be read now, but may be later: left exactly where it is.
        BadFileCase{"dangling_link",
                    [](BadFile& f) {
                      // The seeded file is parked under another name so that the repair can bring
                      // it back.
                      fs::rename(f.db(), f.dir() / "away.db");
                      // Neither the link's target nor its folder `usb` exists yet, like a drive
                      // that is not plugged in.
                      fs::create_symlink(f.dir() / "usb" / "progress.db", f.db());
                    },
                    false,
                    BadFileCase::kNone,
                    false,
                    {with(kNotSaved, {"links to", "which does not exist", "left as it is"}),
                     {"not saved this run"}},
                    [](BadFile& f) {
                      // Creates the missing folder and puts the file where the link points. The
                      // next run then reads the seeded values through the unchanged link.
                      fs::create_directory(f.dir() / "usb");
                      fs::rename(f.dir() / "away.db", f.dir() / "usb" / "progress.db");
                    }},
        BadFileCase{
            "unreadable",
            [](BadFile& f) { set_mode(f.db(), fs::perms::none); },
            false,
            BadFileCase::kNone,
            false,
            {with(kNotSaved, {"cannot read", "Permission denied", "left as it is"}),
             {"not saved this run"}},
            [](BadFile& f) { set_mode(f.db(), fs::perms::owner_read | fs::perms::owner_write); },
            true},
        BadFileCase{
            "locked_by_another_process",
            [](BadFile& f) {
              sqlite3* raw = nullptr;
              ASSERT_EQ(sqlite3_open(f.db().c_str(), &raw), SQLITE_OK);
              // Handed over before the next ASSERT can return, and kept by the fixture so that the
              // lock lasts through the whole run.
              f.other.reset(raw);
              // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking
              // mode shuts them out as well. SQLite also keeps connections within one process
              // apart, so no second process is needed.
              ASSERT_EQ(sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                                     nullptr, nullptr, nullptr),
                        SQLITE_OK);
            },
            false,
            BadFileCase::kNone,
            false,
            {with(kNotSaved, {"cannot read", "locked", "left as it is"}), {"not saved this run"}},
            [](BadFile& f) {
              // Ends the transaction first, then closes the connection, which gives up the lock
              // before the next run opens the file.
              sqlite3_exec(f.other.get(), "COMMIT", nullptr, nullptr, nullptr);
              f.other.reset();
            }},
        BadFileCase{
            "io_error_at_open",
            [](BadFile& f) { f.vfs.fail(FaultPoint::kOpen, 1, SQLITE_IOERR, true); },
            false,
            BadFileCase::kNone,
            false,
            {with(kNotSaved, {"cannot read", "I/O", "left as it is"}), {"not saved this run"}},
            [](BadFile& f) { f.vfs.clear(); }}),
    [](const auto& tc) { return std::string(tc.param.name); });

// For cases that need more than one run or a look at the raw file. There is no FaultVfs here, so
// these tests go through the system's own VFS.
class StoreRecoveryTest : public ::testing::Test {
 protected:
  fs::path db() const { return dir_.path() / "progress.db"; }
  // Each call is a new run of the game on the same directory. All of them write to log_, so its
  // lines add up over the runs.
  std::unique_ptr<Store> open() { return Store::open(dir_.path(), log_); }

  ScratchDir dir_;
  Log log_;
};

// Schema objects another program put in our file: the triggers, views and
// indexes go before the game's first write, every row of ours and of the
// other program's table stays, and one line says so.
TEST_F(StoreRecoveryTest, ForeignSchemaObjectsAreDroppedAndEveryRowKept) {
  {
    // Closed at the end of this block, so exec_all below changes a file that no store has open.
    auto store = open();
    for (const auto& [key, value] : kSeed) store->set_int(key, value);
    // 0.25 and 0.75 are exact in binary, so the values can be compared for equality later.
    store->set_float("voluemvalue", 0.25f);
  }
  // Each would lose or refuse the writes below: the triggers wipe the table
  // on an insert or an update, the unique index refuses a second key holding
  // 1 (Car1 has it). The trigger's name needs quoting and holds a line break.
  exec_all(db(),
           "CREATE TABLE notes(line TEXT); INSERT INTO notes VALUES ('mine');"
           "CREATE INDEX notes_by_line ON notes(line);"
           "CREATE TRIGGER \"wipe \"\"all\"\"\nnow\" AFTER INSERT ON kv BEGIN DELETE FROM kv; END;"
           "CREATE TRIGGER wipe_on_update AFTER UPDATE ON kv BEGIN DELETE FROM kv; "
           "DELETE FROM notes; END;"
           "CREATE VIEW coins AS SELECT value FROM kv WHERE key = 'Coin';"
           "CREATE UNIQUE INDEX kv_one_value ON kv(value);");
  {
    auto store = open();
    store->set_int("Coin", 2600);  // an update
    store->set_int(kRunKey, 1);    // an insert, and a second 1
    store->set_float("Sfxvalue", 0.75f);
    // Asked while the store is still open: the writes must have gone through during the run.
    EXPECT_TRUE(store->all_saved());
  }
  // A copy from before the second open. The objects are gone from the file by then, so that open
  // must not add a line.
  const std::vector<LogLine> said = log_.lines();
  auto store = open();
  EXPECT_EQ(log_.lines().size(), said.size()) << "said again: " << log_.lines().back().text;
  EXPECT_EQ(store->get_int("Coin"), 2600);
  EXPECT_EQ(store->get_int("levels"), kSeed.at("levels"));
  EXPECT_EQ(store->get_int("Car1"), kSeed.at("Car1"));
  EXPECT_EQ(store->get_int(kRunKey), 1);
  EXPECT_EQ(store->get_float("voluemvalue"), 0.25f);
  EXPECT_EQ(store->get_float("Sfxvalue"), 0.75f);
  sqlite3* raw = nullptr;
  // Read-only, so that looking at the file cannot alter what is being checked.
  ASSERT_EQ(sqlite3_open_v2(db().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
  std::vector<std::string> rows;
  // SQLite calls this once a row, with the columns as C strings; returning 0 asks for the next
  // row. The columns are joined by spaces, as in "table kv". A NULL column would come as a null
  // pointer, which the queries below do not produce.
  const auto collect = [](void* out, int columns, char** values, char**) {
    std::string row;
    for (int i = 0; i < columns; ++i) row += std::string(i == 0 ? "" : " ") + values[i];
    static_cast<std::vector<std::string>*>(out)->push_back(row);
    return 0;
  };
  ASSERT_EQ(sqlite3_exec(raw,
                         "SELECT type, name FROM sqlite_schema ORDER BY name;"
                         "SELECT 'notes', line FROM notes",
                         collect, &rows, nullptr),
            SQLITE_OK);
  // Two tables left in the schema and no trigger, view or index, followed by the one row of notes,
  // which shows that wipe_on_update never ran.
  EXPECT_EQ(rows, (std::vector<std::string>{"table kv", "table notes", "notes mine"}));

  // One line for all five dropped objects and the kept table, over both opens.
  ASSERT_EQ(said.size(), 1u);
  const LogLine& line = said[0];
  std::printf("    %s\n", line.text.c_str());
  EXPECT_EQ(line.level, LogLevel::kWarning);
  // The quotes in the trigger's name appear as they are, but its line break is spelled out as
  // \x0a, which keeps the message on one line.
  for (const char* words :
       {"dropped triggers 'wipe \"all\"\\x0anow', 'wipe_on_update', view 'coins', indexes "
        "'kv_one_value', 'notes_by_line', which the game did not make",
        "every value is kept", "table 'notes', not the game's either, holds data and is kept"}) {
    EXPECT_NE(line.text.find(words), std::string::npos) << words << " in: " << line.text;
  }
}

// A database in WAL mode that is not ours keeps its log: it is not
// checkpointed into the file, and the -wal moves along under the new name.
TEST_F(StoreRecoveryTest, ForeignWalMovesAlongUncheckpointed) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &raw), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
  // With automatic checkpoints off, the two rows stay in the -wal file and do not reach the
  // database file.
  ASSERT_EQ(sqlite3_exec(raw,
                         "PRAGMA journal_mode=WAL; CREATE TABLE t(x);"
                         "PRAGMA wal_autocheckpoint=0; INSERT INTO t VALUES (1), (2);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Closing the last connection would normally checkpoint the log and delete it. This setting
  // leaves it behind, as a crashed program would.
  ASSERT_EQ(sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
  other.reset();
  // Both are read only after the connection is closed, so they are the final bytes on disk.
  const std::string file_before = read_bytes(db());
  const std::string wal_before = read_bytes(db().string() + "-wal");
  // Guards the test itself: with an empty log the comparison below would prove nothing.
  ASSERT_FALSE(wal_before.empty());

  auto store = open();
  const auto broken = broken_files(dir_.path());
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(read_bytes(broken[0]), file_before);
  // The log must carry the database's new name plus "-wal", since SQLite finds a log by that name
  // alone; under any other the two rows would be lost to their owner.
  EXPECT_EQ(read_bytes(broken[0].string() + "-wal"), wal_before);
  // Eight digits, T, six digits and Z, then a dash and a number where the name needs one to be
  // unique.
  EXPECT_TRUE(std::regex_match(broken[0].filename().string(),
                               std::regex(R"(progress\.db\.broken-\d{8}T\d{6}Z(-\d+)?)")))
      << broken[0];
  // Moving the foreign file away has made room for a fresh one, so this run can save.
  EXPECT_TRUE(store->persistent());
}

// Breaking twice within a second must not overwrite the first broken file.
TEST_F(StoreRecoveryTest, EachBreakageGetsItsOwnName) {
  write_bytes(db(), "first garbage");
  // Opens and closes at once. Nothing slows the two rounds down, so both normally fall into the
  // same second and compete for one name.
  open().reset();
  write_bytes(db(), "second garbage");
  open().reset();
  const auto broken = broken_files(dir_.path());
  ASSERT_EQ(broken.size(), 2u);
  // Together with the loop below this shows that both texts survived, in whichever order the files
  // are listed.
  EXPECT_NE(read_bytes(broken[0]), read_bytes(broken[1]));
  for (const auto& file : broken) {
    const std::string bytes = read_bytes(file);
    EXPECT_TRUE(bytes == "first garbage" || bytes == "second garbage") << file;
  }
  // One error for each file set aside, counted over both runs.
  EXPECT_EQ(error_count(log_), 2);
}

// The game must start even where nothing can be written.
void expect_memory_store(Store& store, const Log& log) {
  EXPECT_FALSE(store.persistent());
  // An ASSERT because the next checks index the first line.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::kError);
  EXPECT_NE(log.lines()[0].text.find("this run's progress will not be saved"), std::string::npos)
      << log.lines()[0].text;
  store.set_int("coins", 8);
  store.set_float("best_lap", 1.5f);
  EXPECT_EQ(store.get_int("coins"), 8);
  EXPECT_EQ(store.get_float("best_lap"), 1.5f);
  // The two writes above must not complain again while the store is open.
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(StoreRecoveryTest, DataDirBlockedByAFileFallsBackToMemory) {
  // A path that leads through a regular file cannot be created by any account, so this test needs
  // no unprivileged child.
  write_bytes(dir_.path() / "blocker", "a file, not a directory");
  auto store = Store::open(dir_.path() / "blocker" / "lplate", log_);
  expect_memory_store(*store, log_);
}

TEST_F(StoreRecoveryTest, UnwritableDirectoryFallsBackToMemory) {
  const fs::path locked = dir_.path() / "locked";
  fs::create_directory(locked);
  // Read and enter, but no write: the folder can be opened and listed, while creating a file in it
  // fails.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string report = as_unprivileged(dir_.path(), [&] {
    // Local to the child's work and not log_, since what a child process adds to its memory never
    // reaches the parent.
    Log log;
    auto store = Store::open(locked, log);
    expect_memory_store(*store, log);
    // Failed checks inside the child are recorded only there. The returned word carries the
    // outcome over, and the parent's comparison turns it into a failure of this test.
    return ::testing::Test::HasFailure() ? std::string("failed") : std::string("ok");
  });
  EXPECT_EQ(report, "ok");
  // Falling back to memory must leave no half-made database or journal behind.
  EXPECT_TRUE(fs::is_empty(locked));
}

}  // namespace
}  // namespace lp
