// kill_test GAME KILLS: starts the game headless on a script that writes the
// progress store many times, kills it with SIGKILL at a random moment, and
// checks the store after every kill:
//   - the database opens and passes SQLite's integrity check;
//   - its values are those of some prefix of the script's writes: each run
//     writes "A" = i and then "B" = i for i = base+1, base+2, ..., so a kill
//     leaves either A = B (between steps) or A = B + 1 (between the two
//     writes of a step), never anything else;
//   - nothing committed is lost: each run starts again from the last whole
//     step the previous kill left (its B), so A never falls below the A that
//     inspection saw.
// Exit status 0 when every kill passed, 1 otherwise, with one line per fault.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSteps = 3000;  // about 0.5 s of writes in the sanitizer build

void write_script(const fs::path& file, int base) {
  std::ofstream out(file);
  out << "# Written by kill_test: two keys per step, A first.\n";
  for (int i = base + 1; i <= base + kSteps; ++i) {
    out << "set store int A " << i << "\nset store int B " << i << "\n";
    if (i % 50 == 0) out << "frames 1\n";
  }
}

struct Found {
  bool ok = false;
  int a = 0, b = 0;
  std::string error;
};

int read_int(sqlite3* db, const char* key, bool& present) {
  sqlite3_stmt* st = nullptr;
  present = false;
  int v = 0;
  if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) {
      present = true;
      v = sqlite3_column_int(st, 0);
    }
  }
  sqlite3_finalize(st);
  return v;
}

Found inspect(const fs::path& db_file) {
  Found f;
  if (!fs::exists(db_file)) {  // killed before the store was created
    f.ok = true;
    return f;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(db_file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    f.error = std::string("does not open: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return f;
  }
  sqlite3_stmt* st = nullptr;
  std::string check = "no answer";
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    check = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  }
  sqlite3_finalize(st);
  if (check != "ok") {
    f.error = "integrity check: " + check;
    sqlite3_close(db);
    return f;
  }
  bool has_a = false, has_b = false;
  f.a = read_int(db, "A", has_a);
  f.b = read_int(db, "B", has_b);
  sqlite3_close(db);
  if (has_b && !has_a) {
    f.error = "B is stored without A";
    return f;
  }
  f.ok = true;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kill_test GAME KILLS\n");
    return 2;
  }
  const std::string game = argv[1];
  const int kills = std::atoi(argv[2]);
  const lp::test::ScratchDir scratch("lplate-kill");
  const fs::path& dir = scratch.path();
  fs::create_directories(dir / "data");
  const fs::path script = dir / "writes.auto";

  std::mt19937 rng(12345);  // reproducible kill moments
  std::uniform_int_distribution<int> delay_ms(80, 500);
  int faults = 0, base = 0, last_a = 0;
  for (int k = 0; k < kills; ++k) {
    write_script(script, base);
    const pid_t pid = fork();
    if (pid == 0) {
      const std::string data = (dir / "data").string();
      int null_fd = open("/dev/null", O_WRONLY);
      dup2(null_fd, 1);
      dup2(null_fd, 2);
      execl(game.c_str(), game.c_str(), "--headless", "--script", script.c_str(), "--data-dir",
            data.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
      std::printf("kill %d: the game did not start\n", k);
      return 1;
    }
    const Found f = inspect(dir / "data" / "progress.db");
    const bool prefix = f.a == f.b || f.a == f.b + 1;
    if (!f.ok || !prefix || f.a < last_a) {
      const char* what = !f.ok     ? f.error.c_str()
                         : !prefix ? "values of no prefix of the writes"
                                   : "a committed write was lost";
      std::printf("kill %d: %s (A=%d B=%d, earlier A=%d)\n", k, what, f.a, f.b, last_a);
      ++faults;
    }
    last_a = std::max(last_a, f.a);
    base = std::max(base, f.b);
  }
  std::printf("%d kills, %d passed, %d failed, %d steps written in all\n", kills, kills - faults,
              faults, base);
  return faults == 0 ? 0 : 1;
}
