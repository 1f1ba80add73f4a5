// progress_kill_test KILLS: plays the game's progress operations on the real
// store (completions of both modes: unlock and reward; settings saves of
// both volumes; garage purchases, with the car 3 record moving when car 2 is
// bought; single coin pays) in a child process, kills it with SIGKILL at a
// random moment, and checks the store at the next start:
//   - it opens without a line and sets nothing aside, also after kills
//     during the very first start;
//   - it holds the state after the last operation the child acknowledged
//     (reported once the store had it all in the file), or after the one in
//     flight at the kill; an older state is a lost operation, any other a
//     torn one (coins paid and the car not owned, a reward without its
//     unlock, the music volume saved without the effects volume).
// Every completion unlocks a level: once a mode's levels are all unlocked,
// the test locks them again, so that there is always an unlock to tear.
// Prints the counts; exit status 0 when nothing was lost or torn.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/coins.h"
#include "core/ownership_rule.h"
#include "core/player_settings.h"
#include "core/store_keys.h"
#include "core/unlock_rule.h"
#include "core/volume_settings.h"
#include "platform/engine/log.h"
#include "platform/store/store.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;
using namespace lplate;

namespace {

constexpr std::array<std::string_view, 8> kKeys = {kCoinKey, kLevelsKey, kLevels2Key, kCar1Key,
                                                   kCar2Key, kCar3Key,   kPlayer1Key, kPlayer2Key};
constexpr std::array<std::string_view, 2> kFloatKeys = {kMusicVolume.key, kSfxVolume.key};

struct State {
  std::array<int, kKeys.size()> ints{};
  std::array<float, kFloatKeys.size()> floats{};
  bool operator==(const State&) const = default;
};

State read_state(const lp::Store& store) {
  State s;
  for (std::size_t i = 0; i < kKeys.size(); ++i) s.ints[i] = store.get_int(kKeys[i]);
  for (std::size_t i = 0; i < kFloatKeys.size(); ++i) s.floats[i] = store.get_float(kFloatKeys[i]);
  return s;
}

void write_state(lp::Store& store, const State& s) {
  for (std::size_t i = 0; i < kKeys.size(); ++i) store.set_int(kKeys[i], s.ints[i]);
  for (std::size_t i = 0; i < kFloatKeys.size(); ++i) store.set_float(kFloatKeys[i], s.floats[i]);
}

enum Kind : int { kCompletion, kRelock, kSettingsSave, kPurchase, kResale, kPay, kKinds };
constexpr std::array<const char*, kKinds> kKindNames = {
    "completions", "relocks", "settings saves", "purchases", "resales", "single coin pays"};

// Completes the highest unlocked level of a mode, which unlocks the next.
Kind complete_or_relock(lp::Store& store, const LevelUnlock& mode, int coins) {
  const int unlocked = store.get_int(mode.key);
  if (unlocked < mode.level_count()) {
    complete_level(store, mode, std::max(1, unlocked), coins);
    return kCompletion;
  }
  // Not a game operation: every level is unlocked, so the test locks them
  // again for the completions to come.
  store.set_int(mode.key, 0);
  return kRelock;
}

// Operation number k on the store as it stands: the same state and k always
// give the same operation.
Kind play(lp::Store& store, long k) {
  if (k % 4 == 0) return complete_or_relock(store, kModeOneUnlock, 1000);
  if (k % 4 == 1) return complete_or_relock(store, kModeTwoUnlock, 250);
  if (k % 4 == 2) {
    // Both volumes differ from those of the save before, in 1/100 steps.
    const long step = k / 4 % 100;
    save_volumes(store, static_cast<float>(step) / 100.0f,
                 static_cast<float>((step + 50) % 100) / 100.0f);
    return kSettingsSave;
  }
  bool unowned = false;
  for (Garage garage : {Garage::kCarGarage, Garage::kDriverGarage}) {
    const int count = garage == Garage::kCarGarage ? 4 : 3;
    for (int i = 1; i < count; ++i) {
      if (is_owned(store, shop_item(garage, i))) continue;
      unowned = true;
      if (purchase(store, garage, i) == PurchaseResult::kBought) return kPurchase;
    }
  }
  if (unowned) {
    add_coins(store, 1);
    return kPay;
  }
  // Not a game operation: everything is owned, so the test sells it all back
  // to buy again, leaving car 3 on the old shared record so that buying
  // car 2 moves it.
  lp::Store::Batch batch(store);
  for (std::string_view key : {kCar1Key, kCar3Key, kPlayer1Key, kPlayer2Key}) store.set_int(key, 0);
  store.set_int(kCar2Key, 3);
  batch.commit();
  return kResale;
}

struct Ack {
  long k;
  int kind;
  State state;
};

[[noreturn]] void child(const fs::path& dir, long first, int fd) {
  lp::Log log;
  auto store = lp::Store::open(dir, log);
  for (long k = first;; ++k) {
    const Kind kind = play(*store, k);
    if (!store->all_saved()) _exit(3);  // never on a sound disk
    const Ack ack{k, kind, read_state(*store)};
    if (write(fd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) _exit(4);
  }
}

// The state operation k leaves after `from`, played on a scratch store.
State after(const State& from, long k, const fs::path& scratch) {
  fs::remove_all(scratch);
  lp::Log log;
  auto store = lp::Store::open(scratch, log);
  write_state(*store, from);
  play(*store, k);
  return read_state(*store);
}

std::string text(const State& s) {
  std::string out;
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    out += std::string(i == 0 ? "" : " ") + std::string(kKeys[i]) + "=" + std::to_string(s.ints[i]);
  }
  for (std::size_t i = 0; i < kFloatKeys.size(); ++i) {
    char value[32];
    std::snprintf(value, sizeof value, "%g", static_cast<double>(s.floats[i]));
    out += " " + std::string(kFloatKeys[i]) + "=" + value;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: progress_kill_test KILLS\n");
    return 2;
  }
  const int kills = std::atoi(argv[1]);
  const lp::test::ScratchDir scratch_dir("lplate-progress-kill");
  const fs::path& root = scratch_dir.path();
  const fs::path dir = root / "data";
  const fs::path scratch = root / "scratch";
  fs::create_directories(dir);

  std::mt19937 rng(2024);  // reproducible kill moments
  // From the fork: the store opens in a few milliseconds (sanitizer
  // build), then an operation takes some 100 us.
  std::uniform_int_distribution<int> delay_us(0, 30000);
  // A first start creates the file within the first few milliseconds.
  std::uniform_int_distribution<int> first_start_delay_us(0, 5000);
  std::array<long, kKinds> acked{};
  long next_k = 0, in_flight_done = 0, torn = 0, lost = 0, noisy = 0, first_starts = 0;
  State expected{}, in_flight{};
  std::vector<State> history;  // the states the last run went through
  for (int kill_no = 0; kill_no <= kills; ++kill_no) {
    // The next start: what the last kill left.
    lp::Log log;
    State found{};
    {
      auto store = lp::Store::open(dir, log);
      found = read_state(*store);
    }
    bool set_aside = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
      set_aside =
          set_aside || entry.path().filename().string().find(".broken-") != std::string::npos;
    }
    if (!log.lines().empty() || set_aside) {
      ++noisy;
      std::printf("kill %d: the next start said \"%s\"%s\n", kill_no,
                  log.lines().empty() ? "" : log.lines()[0].text.c_str(),
                  set_aside ? " and set the file aside" : "");
    }
    if (found == in_flight && found != expected) {
      ++in_flight_done;
    } else if (found != expected) {
      const bool older = std::find(history.begin(), history.end(), found) != history.end();
      ++(older ? lost : torn);
      std::printf("kill %d: found %s\n  acknowledged %s\n  in flight    %s\n", kill_no,
                  text(found).c_str(), text(expected).c_str(), text(in_flight).c_str());
    }
    if (kill_no == kills) break;

    // Every 10th run is a first start, so that kills land in it too.
    const bool first_start = kill_no % 10 == 0;
    if (first_start) {
      fs::remove_all(dir);
      fs::create_directories(dir);
      found = State{};
      ++first_starts;
    }
    int fds[2];
    if (pipe(fds) != 0) return 2;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      child(dir, next_k, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(
        std::chrono::microseconds(first_start ? first_start_delay_us(rng) : delay_us(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    expected = found;
    history.assign(1, found);
    long last_k = next_k - 1;
    for (Ack ack; read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack);) {
      ++acked[static_cast<std::size_t>(ack.kind)];
      expected = ack.state;
      history.push_back(expected);
      last_k = ack.k;
    }
    close(fds[0]);
    if (!WIFSIGNALED(status)) {
      std::printf("kill %d: the child ended by itself (status %d)\n", kill_no, status);
      return 1;
    }
    next_k = last_k + 1;
    in_flight = after(expected, next_k, scratch);
    // The operation in flight may have reached the file; the next run plays
    // it again if not, and from its state either way.
    ++next_k;
  }

  long total = 0;
  for (long n : acked) total += n;
  std::printf("%d kills (%ld of them from a first start): %ld operations acknowledged (", kills,
              first_starts, total);
  for (int i = 0; i < kKinds; ++i) {
    std::printf("%s%ld %s", i == 0 ? "" : ", ", acked[static_cast<std::size_t>(i)],
                kKindNames[static_cast<std::size_t>(i)]);
  }
  std::printf(
      "), %ld in flight at the kill and kept whole, %ld torn, %ld lost, %ld next starts "
      "with a line or a file set aside\n",
      in_flight_done, torn, lost, noisy);
  return torn + lost + noisy == 0 ? 0 : 1;
}
