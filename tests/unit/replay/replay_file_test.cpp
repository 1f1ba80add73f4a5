// The replay file: what is written reads back the same, and damaged bytes are refused.
#include <gtest/gtest.h>

#include <random>

#include "platform/replay/replay.h"

namespace lp {
namespace {

// A replay that uses every kind of record and field.
Replay sample() {
  Replay r;
  r.header.build_id = "0.1.0-abc";
  r.header.scene_hash = 0x0123456789abcdefull;
  r.header.scene = 2;
  r.header.mode = 0;
  r.header.level = 3;
  r.header.car = 2;
  r.header.driver = 1;
  r.header.start_time = 1'800'000'000;
  r.header.start_coins = -5;
  r.header.music_volume = 0.5f;
  r.header.sfx_volume = 0.25f;
  r.header.clock.time.since_start_scaled = 12 * kTicksPerSecond;
  r.header.clock.time.since_start_real = 13 * kTicksPerSecond;
  r.header.clock.time.frame_count = 780;
  r.header.clock.fixed_accumulator = kFixedStep / 3;
  r.header.controls.scheme = 2;
  r.header.controls.indicator = Indicator::kLeft;

  ReplayStep first;
  first.frame = 0;
  first.frame_length = kHeadlessFrame;
  ReplayCall click;
  click.kind = ReplayCall::Kind::kClick;
  click.root = "Canvas";
  click.root_ordinal = 1;
  click.path = {0, 4, 2};
  ReplayCall op;
  op.root = "GameManager";
  op.class_name = "GameManager";
  op.op = "LevelSelection";
  op.arg = std::string("level3");
  ReplayCall back;
  back.kind = ReplayCall::Kind::kBack;
  first.calls = {click, op, back};
  ReplayStep second;
  second.frame = 61;
  DriverControls c = r.header.controls;
  c.throttle = -0.75f;
  c.steer = 1.0f;
  c.autopilot = true;
  c.buttons = 0b1010;
  c.wheel_angle = -90.0f;
  second.controls = c;
  second.placement = ReplayPlacement{{1.0f, 0.0f, -2.5f}, {0.0f, 0.0f, 1.0f, 0.0f}};
  second.covered = true;
  second.time_scale = 0.0f;
  ReplayStep third;
  third.frame = 200;
  third.covered = false;
  third.calls = {ReplayCall{ReplayCall::Kind::kOperation, "Car", 0, {1}, "X", "Y", 7}};
  r.steps = {first, second, third};
  r.checks = {{59, 1, 0xdeadbeef}, {61, 2, 0x01020304}, {250, 4, 7}};
  r.end = {300, ReplayOutcome::kFinished, 300 * kHeadlessFrame, 2, 1000, 0xcafef00d};
  return r;
}

TEST(ReplayFile, ReadsBackWhatWasWritten) {
  const Replay r = sample();
  Replay back;
  std::string error;
  ASSERT_EQ(decode_replay(encode_replay(r), back, error), ReplayRead::kOk) << error;
  EXPECT_EQ(back.header.build_id, r.header.build_id);
  EXPECT_EQ(back.header.scene_hash, r.header.scene_hash);
  EXPECT_EQ(back.header.level, 3);
  EXPECT_EQ(back.header.car, 2);
  EXPECT_EQ(back.header.start_coins, -5);
  EXPECT_EQ(back.header.clock.time.since_start_real, r.header.clock.time.since_start_real);
  EXPECT_EQ(back.header.clock.fixed_accumulator, r.header.clock.fixed_accumulator);
  EXPECT_EQ(back.header.controls, r.header.controls);
  EXPECT_EQ(back.steps, r.steps);
  EXPECT_EQ(back.checks, r.checks);
  EXPECT_EQ(back.end, r.end);
}

// Every way a file can be wrong, each refused with a reason and never read as a run.
TEST(ReplayFile, RefusesDamagedBytes) {
  const std::string good = encode_replay(sample());
  std::string other_version = good;
  other_version[4] = 2;
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  std::mt19937 random(25);
  std::string noise(good.size(), '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string magic_noise = good.substr(0, 6) + noise.substr(6);  // a right magic and version
  struct Case {
    const char* name;
    std::string bytes;
    ReplayRead expected;
    const char* says;
  };
  const Case cases[] = {
      {"empty", "", ReplayRead::kUnreadable, "empty"},
      {"random bytes", noise, ReplayRead::kUnreadable, "not a replay"},
      {"random bytes behind the magic", magic_noise, ReplayRead::kUnreadable, ""},
      {"truncated", good.substr(0, good.size() - 9), ReplayRead::kUnreadable, "cut short"},
      {"one byte more", good + "x", ReplayRead::kUnreadable, "after its end"},
      {"a flipped byte", flipped, ReplayRead::kUnreadable, "checksum"},
      {"another version", other_version, ReplayRead::kOtherVersion, "version 2"},
  };
  for (const Case& c : cases) {
    Replay r;
    std::string error;
    EXPECT_EQ(decode_replay(c.bytes, r, error), c.expected) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(r.steps.empty() && r.checks.empty()) << c.name;
  }
}

// Each prefix of a file, however short, is refused: a torn write is never a run.
TEST(ReplayFile, NoPrefixReadsAsARun) {
  const std::string good = encode_replay(sample());
  for (std::size_t n = 0; n < good.size(); ++n) {
    Replay r;
    std::string error;
    EXPECT_NE(decode_replay(std::string_view(good).substr(0, n), r, error), ReplayRead::kOk) << n;
  }
}

}  // namespace
}  // namespace lp

namespace lp {
namespace {

// A minute in a window: every frame as long as the display made it (a jitter of up to 2 ms),
// a check each second and the car's pose ten times a second - within 15 KB, and read back
// frame for frame.
TEST(ReplayFile, AWindowsMinuteFitsIn15KB) {
  Replay r = sample();
  r.steps.clear();
  r.checks.clear();
  std::mt19937 random(60);
  std::uniform_int_distribution<Ticks> jitter(-1440, 1440);
  constexpr std::uint32_t kFrames = 60 * 60;
  for (std::uint32_t f = 0; f < kFrames; ++f) {
    ReplayStep st;
    st.frame = f;
    st.frame_length = kHeadlessFrame + jitter(random);
    if (f % 97 == 0) {  // now and then the player's input changes too
      DriverControls c;
      c.throttle = (f % 2 == 0) ? 1.0f : 0.0f;
      st.controls = c;
    }
    r.steps.push_back(st);
    if (f % 60 == 59) r.checks.push_back({f, f / 60 + 1, f * 2654435761u});
  }
  for (std::uint32_t i = 0; i < 600; ++i) {
    r.poses.push_back({static_cast<Ticks>(i) * kReplayPoseEvery, 0.01f * static_cast<float>(i),
                       -2.0f + 0.02f * static_cast<float>(i), 0.0f});
  }
  r.end.frames = kFrames;
  const std::string bytes = encode_replay(r);
  EXPECT_LE(bytes.size(), 15u * 1024u);
  Replay back;
  std::string error;
  ASSERT_EQ(decode_replay(bytes, back, error), ReplayRead::kOk) << error;
  EXPECT_EQ(back.steps, r.steps);
  EXPECT_EQ(back.checks, r.checks);
  EXPECT_EQ(back.poses.size(), r.poses.size());
}

}  // namespace
}  // namespace lp
