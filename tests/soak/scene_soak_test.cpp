// Soak of scene changes through the real game headless: 1,000 scene loads by
// the game's own Restart, Next and Home of both level kinds, from the menu's
// level choice, and game restarts (a new session on the same data).
//
// Checked:
//   - every load of the same scene and level, reached the same way, leaves
//     the same number of objects, sequences and delayed calls a few frames
//     in: nothing a scene started outlives it;
//   - the peak resident memory after 1,000 loads is within 5% of the peak
//     at the first game start after every scene and level has loaded (about
//     load 390: a parking level comes every third round, and the resident
//     set of a sanitized build steps up at the first few game starts, in the
//     allocator's own regions, while the game's heap stays flat);
//   - under AddressSanitizer, the heap the game holds on the menu at the last
//     game start is within 1% of what it held at that first one;
//   - no error line in the log; LeakSanitizer checks the heap at exit.
// Run with a small ASan quarantine (see CMakeLists.txt), else freed memory
// held for use-after-free checks counts as resident.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/lplate_session.h"
#include "core/scene_index.h"
#include "frontend/main_menu_controller.h"
#include "levels/parking/game_manager.h"
#include "levels/traffic/game_play_controller.h"
#include "platform/engine/log.h"
#include "tests/support/scratch_dir.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of bytes allocated and not yet freed (GCC ships no header
// declaring it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace lplate {
namespace {

constexpr int kLoads = 1000;
constexpr int kSettleFrames = 6;         // frames run after a load before counting
constexpr int kStartUpFrames = 30 * 60;  // 30 s on the menu after each game start
constexpr int kRoundsPerSession = 10;    // the game restarts after this many rounds
constexpr double kMemorySlack = 0.05;    // peak after 1,000 loads vs at the early game start
constexpr double kHeapSlack = 0.01;      // the game's heap on the menu, last start vs early one
constexpr int kParkingLevels = 10;
constexpr int kTrafficLevels = 5;

struct Counts {
  std::size_t objects = 0;
  std::size_t sequences = 0;
  std::size_t delayed = 0;
  bool operator==(const Counts& o) const {
    return std::tie(objects, sequences, delayed) == std::tie(o.objects, o.sequences, o.delayed);
  }
};

std::string describe(const Counts& c) {
  return std::to_string(c.objects) + " objects, " + std::to_string(c.sequences) + " sequences, " +
         std::to_string(c.delayed) + " delayed calls";
}

// A line of /proc/self/status in kB ("VmHWM", "VmRSS"); 0 if missing.
long status_kb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field + ":", 0) == 0) {
      std::istringstream value(line.substr(field.size() + 1));
      long kb = 0;
      value >> kb;
      return kb;
    }
  }
  return 0;
}

class SceneSoak : public ::testing::Test {
 protected:
  void SetUp() override {
    log_.set_keep_limit(16);
    log_.add_sink([this](const lp::LogLine& line) {
      if (line.level == lp::LogLevel::kError && errors_.size() < 5) errors_.push_back(line.text);
    });
  }
  void TearDown() override { session_.reset(); }

  lp::World& world() { return session_->world(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) session_->frame(lp::kHeadlessFrame);
  }

  // A game start on the same data: splash, then the menu.
  void start_game() {
    session_.reset();
    session_ = std::make_unique<LplateSession>(
        // No interstitial fills: none covers the game between the loads.
        lp::SessionConfig{.data_dir = dir_.path(), .settings = {{"ads.fill.interstitial", "off"}}},
        log_);
    ++loads_;  // the splash
    for (int i = 0; i < 30 * 60 && world().scene_index() != kMenuScene; ++i) frames(1);
    // The game's own start-up work (the menu's intro, ads, consent,
    // analytics) runs on for its first seconds; the soak begins after it.
    frames(kStartUpFrames);
    settled(kMenuScene, 0, "start");
    // The early figures: at the first start once every level has loaded.
    if (early_peak_kb_ == 0 && every_level_loaded()) {
      early_peak_kb_ = status_kb("VmHWM");
      early_rss_kb_ = status_kb("VmRSS");
      early_loads_ = loads_;
      early_heap_ = heap_in_use();
    }
    last_heap_ = heap_in_use();
    // The garage registers the player's car when it first shows, as a player
    // passes it on the way to a level.
    world().call_op(MainMenuController::carry_over(), "Play");
    frames(1);
  }

  // After a load was asked for: runs it, lets the scene settle, counts.
  void settled(int scene, int level, const std::string& via) {
    for (int i = 0; i < 60 && world().pending_scene() >= 0; ++i) frames(1);
    frames(kSettleFrames);
    ++loads_;
    ASSERT_EQ(world().scene_index(), scene) << "after " << via << " (load " << loads_ << ")";
    const Counts now{world().object_count(), world().sequence_count(),
                     world().delayed_call_count()};
    const std::string key =
        "scene " + std::to_string(scene) + " level " + std::to_string(level) + " by " + via;
    auto [it, first] = seen_.emplace(key, now);
    if (!first && !(it->second == now) && mismatches_.size() < 5) {
      mismatches_.push_back(key + " at load " + std::to_string(loads_) + ": " + describe(now) +
                            ", first " + describe(it->second));
    }
    levels_loaded_.emplace(scene, level);
  }

  bool every_level_loaded() const {
    for (int level = 1; level <= kParkingLevels; ++level) {
      if (!levels_loaded_.contains({kModeOneScene, level})) return false;
    }
    for (int level = 1; level <= kTrafficLevels; ++level) {
      if (!levels_loaded_.contains({kModeTwoScene, level})) return false;
    }
    return true;
  }

  // Bytes the game holds on the heap (AddressSanitizer's count); 0 without it.
  static std::size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return 0;
#endif
  }

  void choose_level(int mode, int level) {
    MainMenuController& carry = MainMenuController::carry_over();
    carry.ModeNum = mode;
    carry.leveslNo = level;
    world().load_scene(mode == 0 ? kModeOneScene : kModeTwoScene);
    settled(mode == 0 ? kModeOneScene : kModeTwoScene, level, "level choice");
  }

  template <class Controller>
  void call(const std::shared_ptr<Controller>& controller, const char* op) {
    ASSERT_TRUE(controller) << op << ": no level controller in scene " << world().scene_index();
    world().call_op(*controller, op);
  }

  // One round: the traffic levels one after the other, each restarted once,
  // home after the last; every third round first a parking level, restarted,
  // then the next one and home (a parking scene costs five traffic ones to
  // load, so it comes less often; all ten come in turn).
  void round(int r) {
    if (r % 3 == 0) {
      const int level = (r / 3) % kParkingLevels + 1;
      choose_level(0, level);
      call(GameManager::Intance, "Restart");
      settled(kModeOneScene, level, "Restart");
      call(GameManager::Intance, "Next");
      if (level == kParkingLevels) {
        // The last level's first Next shows the end of the game; the second goes home.
        call(GameManager::Intance, "Next");
        settled(kMenuScene, 0, "Next");
      } else {
        settled(kModeOneScene, level + 1, "Next");
        call(GameManager::Intance, "Home");
        settled(kMenuScene, 0, "Home");
      }
    }
    choose_level(1, 1);
    for (int level = 1; level <= kTrafficLevels && !HasFatalFailure(); ++level) {
      call(GamePlayController::Instance, "Restart");
      settled(kModeTwoScene, level, "Restart");
      if (level < kTrafficLevels) {
        call(GamePlayController::Instance, "Next");
        settled(kModeTwoScene, level + 1, "Next");
      } else {
        call(GamePlayController::Instance, "Home");
        settled(kMenuScene, 0, "Home");
      }
    }
  }

  lp::test::ScratchDir dir_{"lp_scene_soak"};
  lp::Log log_;
  std::unique_ptr<LplateSession> session_;
  int loads_ = 0;
  std::map<std::string, Counts> seen_;
  std::vector<std::string> mismatches_;
  std::vector<std::string> errors_;
  std::set<std::pair<int, int>> levels_loaded_;  // (scene, level)
  long early_peak_kb_ = 0;
  long early_rss_kb_ = 0;
  int early_loads_ = 0;
  std::size_t early_heap_ = 0;
  std::size_t last_heap_ = 0;
};

TEST_F(SceneSoak, ThousandLoadsLeaveNothingBehindAndMemoryFlat) {
  start_game();
  for (int r = 0; loads_ < kLoads && !HasFatalFailure(); ++r) {
    if (r > 0 && r % kRoundsPerSession == 0) start_game();
    round(r);
  }
  ASSERT_FALSE(HasFatalFailure());
  const long late_peak_kb = status_kb("VmHWM");
  const long late_rss_kb = status_kb("VmRSS");
  std::printf(
      "%d loads; peak RSS %ld kB after %d, %ld kB after %d; RSS %ld kB, %ld kB; heap on the menu "
      "%zu kB, %zu kB\n",
      loads_, early_peak_kb_, early_loads_, late_peak_kb, loads_, early_rss_kb_, late_rss_kb,
      early_heap_ / 1024, last_heap_ / 1024);
  EXPECT_GE(loads_, kLoads);
  for (const std::string& m : mismatches_) ADD_FAILURE() << "not the same counts: " << m;
  for (const std::string& e : errors_) ADD_FAILURE() << "error line: " << e;
  ASSERT_GT(early_peak_kb_, 0) << "no VmHWM in /proc/self/status, or a level never loaded";
  EXPECT_GE(loads_ - early_loads_, kLoads / 2) << "too few loads after the early figures";
  EXPECT_LE(static_cast<double>(late_peak_kb),
            static_cast<double>(early_peak_kb_) * (1.0 + kMemorySlack))
      << "peak memory grew from " << early_peak_kb_ << " kB after " << early_loads_ << " loads to "
      << late_peak_kb << " kB after " << loads_;
  EXPECT_LE(static_cast<double>(last_heap_), static_cast<double>(early_heap_) * (1.0 + kHeapSlack))
      << "the heap on the menu grew from " << early_heap_ << " to " << last_heap_ << " bytes";
}

}  // namespace
}  // namespace lplate
