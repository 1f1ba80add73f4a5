/*
 * Checks that this build can play a recorded run, then re-simulates it without a window and
 * compares it with the recording. replay_headless gets the run through read_replay, which decodes
 * the file and asks playable, and then steps a PlaybackSession's player until it is done or a
 * state hash differs. After the last frame the end is compared as a whole. A run refused before
 * play gives 2 and a divergence 3, each after one line on the output.
 */
#include "app/replay_run.h"

#include <cstdio>
#include <ctime>
#include <ostream>
#include <string>

#include "app/level_recording.h"
#include "app/playback_session.h"
#include "core/scene_index.h"
#include "levels/shared/level_run.h"
#include "platform/replay/replay_player.h"
#include "platform/replay/replay_shelf.h"

namespace lplate {

namespace {

// Zero-padded to eight digits, so 255 gives 000000ff.
std::string hex(std::uint32_t h) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", h);
  return buf;
}

std::string seconds(lp::Ticks t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", lp::to_seconds(t));
  return buf;
}

double process_cpu_seconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int read_replay(const std::filesystem::path& file, lp::Replay& run, std::ostream& out) {
  const std::string name = file.string();
  std::string bytes, error;
  if (!lp::read_file_bytes(file, bytes, error)) {
    out << "replay: " << name << ": cannot read it: " << error << std::endl;
    return 2;
  }
  if (lp::decode_replay(bytes, run, error) != lp::ReplayRead::kOk) {
    out << "replay: " << name << ": " << error << std::endl;
    return 2;
  }
  if (!playable(run, error)) {
    out << "replay: " << name << ": " << error << std::endl;
    return 2;
  }
  return 0;
}

bool playable(const lp::Replay& run, std::string& why) {
  const lp::ReplayHeader& h = run.header;
  // A mode other than 0 picks the second scene here, so the test below has to refuse modes beyond
  // 1 itself: mode 2 with that scene and level 3 would otherwise pass.
  const int mode_scene = h.mode == 0 ? kModeOneScene : kModeTwoScene;
  if ((h.mode != 0 && h.mode != 1) || h.scene != mode_scene || h.level < 1 ||
      h.level > (h.mode == 0 ? 10 : 5) || h.car > 3) {
    why = "it names no level of this game (mode " + std::to_string(h.mode + 1) + " level " +
          std::to_string(h.level) + ")";
    return false;
  }
  // Hashed only once h.scene is known to be one of the game's two scenes.
  if (scene_data_hash(h.scene) != h.scene_hash) {
    why = "recorded for other scene data of mode " + std::to_string(h.mode + 1) +
          " (the level's scene file has changed since)";
    return false;
  }
  return true;
}

int replay_headless(const std::filesystem::path& file, std::ostream& out, PlaybackCost* cost) {
  lp::Replay run;
  if (const int code = read_replay(file, run, out); code != 0) return code;
  // Copied, because run is moved into the session next and its header is still needed for the
  // messages and the cost.
  const lp::ReplayHeader h = run.header;

  lp::Log log;
  PlaybackSession playback(std::move(run), log);
  const std::string level =
      "mode " + std::to_string(h.mode + 1) + " level " + std::to_string(h.level);
  if (!playback.error().empty()) {
    out << "replay: " << level << ": " << playback.error() << std::endl;
    return 2;
  }
  const double cpu_before = process_cpu_seconds();
  lp::ReplayPlayer& player = playback.player();
  // The count once the level itself has loaded; a higher one later means another load has replaced
  // it.
  const std::uint64_t loads = playback.world().scene_loads();
  int hits = 0;
  lp::ReplayOutcome outcome = lp::ReplayOutcome::kLeft;
  const auto hash = [&playback] { return level_state_hash(playback.world()); };
  while (!player.done()) {
    if (!player.next_frame(hash)) {
      const lp::ReplayCheck& at = *player.diverged();
      out << "replay: " << level << " diverged at second " << at.second << " (frame "
          << at.frame + 1 << "): hash " << hex(player.diverged_hash()) << ", recorded "
          << hex(at.hash) << std::endl;
      return 3;
    }
    // After another load the state is not read: the outcome falls back to left, while hits keeps
    // the last value seen in the level.
    const auto state =
        playback.world().scene_loads() == loads ? level_run_state(playback.world()) : std::nullopt;
    outcome = lp::ReplayOutcome::kLeft;
    if (state) {
      hits = state->hits;
      if (state->finished) {
        outcome = lp::ReplayOutcome::kFinished;
      } else if (state->failed) {
        outcome = lp::ReplayOutcome::kFailed;
      }
    }
  }
  // Filled before the end is compared, so a run that differs only there still reports its cost;
  // the earlier returns leave it untouched.
  if (cost) {
    // The recorded clock need not start at zero: a level that began at 30 s and ends at 42.5 s
    // took 12.5.
    cost->game_seconds =
        playback.world().time().time() - lp::to_seconds(h.clock.time.since_start_scaled);
    cost->cpu_seconds = process_cpu_seconds() - cpu_before;
  }
  // The end as recorded: the same state, and the same outcome, counters and time.
  const std::uint32_t end_hash = hash();
  const int coins = playback.coins_earned();
  const lp::ReplayEnd& e = playback.run().end;
  if (end_hash != e.hash || outcome != e.outcome || hits != e.hits || coins != e.coins ||
      player.level_time() != e.real_time) {
    out << "replay: " << level << " diverged at second "
        << player.level_time() / lp::kTicksPerSecond << " (its end, frame " << player.frame()
        << "): " << lp::outcome_name(outcome) << " hits " << hits << " coins " << coins << " hash "
        << hex(end_hash) << ", recorded " << lp::outcome_name(e.outcome) << " hits " << e.hits
        << " coins " << e.coins << " hash " << hex(e.hash) << std::endl;
    return 3;
  }
  out << "replay: " << level << " " << lp::outcome_name(outcome) << " time "
      << seconds(player.level_time()) << " hits " << hits << " coins " << coins << " hash "
      << hex(end_hash) << std::endl;
  return 0;
}

}  // namespace lplate
