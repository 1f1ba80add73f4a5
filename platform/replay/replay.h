// Replay: one recorded level, as the game keeps it in replays/ and plays it back.
//
// A level is recorded from its first frame to its end as what reached it from outside its
// frames, frame by frame: the player's controls when they changed, the calls made between
// frames (clicks, a script's calls, the back key, leaving the app), a car put somewhere by
// hand, the frame length when it changed, whether a full-screen ad covered the game and the
// time scale. Everything else follows from the same code on the same clock. A state hash
// every second of the level and at its end shows that a playback went the same way.
// docs/replays.md gives the file byte by byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/time.h"
#include "platform/engine/value.h"
#include "platform/engine/world.h"
#include "platform/vehicle/driving.h"

namespace lp {

inline constexpr std::uint16_t kReplayFormatVersion = 1;

// How the level ended.
enum class ReplayOutcome : std::uint8_t { kFinished = 0, kFailed = 1, kLeft = 2 };
const char* outcome_name(ReplayOutcome outcome);

struct ReplayHeader {
  std::uint16_t version = kReplayFormatVersion;
  std::string build_id;          // the build that recorded it (informative)
  std::uint64_t scene_hash = 0;  // of the scene data the level was built from
  int scene = 0;                 // build index of the level's scene
  int mode = 0;                  // 0 mode one, 1 mode two
  int level = 0;                 // 1-based within the mode
  int car = 0;                   // garage index
  int driver = 0;                // garage index
  std::int64_t start_time = 0;   // Unix seconds when the level started
  int start_coins = 0;           // the coin balance at the start
  float music_volume = 0.0f;     // 0 .. 1
  float sfx_volume = 0.0f;       // 0 .. 1
  ClockState clock;              // the clocks as the level scene was loaded
  bool covered = false;
  DriverControls controls;  // as the level scene was loaded
};

// A call between frames, and where it went. The object is named by the name of its root
// object, which of the roots of that name it is, and the child index at each level down.
struct ReplayCall {
  enum class Kind : std::uint8_t {
    kOperation = 1,  // an operation of a component (class_name, op, arg)
    kClick = 2,      // a click on the object's Button
    kBack = 3,       // the back key
    kLeave = 4,      // the app left the player (background, focus lost)
  };
  Kind kind = Kind::kOperation;
  std::string root;
  std::uint32_t root_ordinal = 0;
  std::vector<std::uint32_t> path;
  std::string class_name;
  std::string op;
  OpArg arg;

  bool operator==(const ReplayCall&) const = default;
};

// A car put somewhere between frames (a script's `place car at`).
struct ReplayPlacement {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool operator==(const ReplayPlacement&) const = default;
};

// What changed before one frame of the level (0 is its first).
struct ReplayStep {
  std::uint32_t frame = 0;
  std::vector<ReplayCall> calls;  // made first, in order
  std::optional<ReplayPlacement> placement;
  std::optional<DriverControls> controls;
  std::optional<Ticks> frame_length;  // real time of this frame and the next ones
  std::optional<bool> covered;
  std::optional<float> time_scale;

  bool operator==(const ReplayStep&) const = default;
};

// The state hash after a frame.
struct ReplayCheck {
  std::uint32_t frame = 0;
  std::uint32_t second = 0;  // whole seconds of the level's real time, 0 at the end check
  std::uint32_t hash = 0;
  bool operator==(const ReplayCheck&) const = default;
};

// Where the player car was, ten times a second of the level's real time: what a ghost of
// the run drives by. The plane's x and z (world X and Z) and the yaw about world Y.
struct ReplayPose {
  Ticks time = 0;  // level real time, whole milliseconds
  float x = 0.0f;  // m, to the centimetre
  float z = 0.0f;
  float yaw = 0.0f;  // radians, -pi .. pi, to 1/65536 of a turn
  bool operator==(const ReplayPose&) const = default;
};
inline constexpr Ticks kReplayPoseEvery = kTicksPerSecond / 10;

struct ReplayEnd {
  std::uint32_t frames = 0;  // frames the level ran
  ReplayOutcome outcome = ReplayOutcome::kLeft;
  Ticks real_time = 0;  // from the first frame to the end
  int hits = 0;
  int coins = 0;  // earned in the level
  std::uint32_t hash = 0;
  bool operator==(const ReplayEnd&) const = default;
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayStep> steps;    // by frame
  std::vector<ReplayCheck> checks;  // by frame
  std::vector<ReplayPose> poses;    // by time
  ReplayEnd end;
};

// The file's bytes.
std::string encode_replay(const Replay& replay);

enum class ReplayRead {
  kOk,
  kUnreadable,    // not a replay, damaged or cut short
  kOtherVersion,  // a replay of another format version
};
// Reads a whole file's bytes; on failure `error` says what is wrong in a few words. Never
// reads past `bytes`, and bounds every count by what the bytes can hold.
ReplayRead decode_replay(std::string_view bytes, Replay& replay, std::string& error);

}  // namespace lp
