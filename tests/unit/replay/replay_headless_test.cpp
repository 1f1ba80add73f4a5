// `lplate --headless --replay FILE` met with every kind of bad file: each gives exit 2 or 3
// and one line saying what is wrong, never a crash or a hang. The good file is a golden run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <random>
#include <sstream>

#include "app/replay_run.h"
#include "platform/replay/replay_shelf.h"
#include "tests/support/scratch_dir.h"

namespace lplate {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(LPLATE_GOLDEN_DIR) / "m1-l03.lpr";

std::string golden_bytes() {
  std::string bytes, error;
  EXPECT_TRUE(lp::read_file_bytes(kGolden, bytes, error)) << error;
  return bytes;
}

// The golden run with one change made to what it holds, written back whole and checksummed.
std::string changed(const std::function<void(lp::Replay&)>& change) {
  lp::Replay r;
  std::string error;
  EXPECT_EQ(lp::decode_replay(golden_bytes(), r, error), lp::ReplayRead::kOk) << error;
  change(r);
  return lp::encode_replay(r);
}

void let_go_at_frame_100(lp::Replay& r) {
  std::uint32_t frame = 100;
  auto at = r.steps.begin();
  lp::DriverControls before = r.header.controls;
  for (; at != r.steps.end() && at->frame <= frame; ++at) {
    if (at->frame == frame) ++frame;
    if (at->controls) before = *at->controls;
  }
  lp::ReplayStep step;
  step.frame = frame;
  before.autopilot = false;
  before.throttle = -1.0f;
  step.controls = before;
  r.steps.insert(at, step);
}

struct Played {
  int code;
  std::string out;
};

Played play(const fs::path& file) {
  std::ostringstream out;
  const int code = replay_headless(file, out);
  return {code, out.str()};
}

class ReplayHeadless : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, const std::string& bytes) {
    const fs::path file = dir_.path() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  lp::test::ScratchDir dir_;
};

TEST_F(ReplayHeadless, TheGoldenRunPlaysBackExactly) {
  const Played p = play(kGolden);
  EXPECT_EQ(p.code, 0) << p.out;
  EXPECT_TRUE(p.out.starts_with("replay: mode 1 level 3 finished time ")) << p.out;
}

TEST_F(ReplayHeadless, BadFilesSayWhatIsWrongInOneLine) {
  const std::string good = golden_bytes();
  std::mt19937 random(3);
  std::string noise(good.size(), '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string flipped = good;
  flipped[good.size() * 2 / 3] ^= 0x04;
  std::string other_version = good;
  other_version[4] = 9;
  struct Case {
    const char* name;
    fs::path file;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"empty", write("empty.lpr", ""), 2, "the file is empty"},
      {"random bytes", write("noise.lpr", noise), 2, "not a replay file"},
      {"truncated", write("cut.lpr", good.substr(0, good.size() - 20)), 2, "cut short"},
      {"a flipped byte in the inputs", write("flipped.lpr", flipped), 2, "checksum"},
      {"another format version", write("v9.lpr", other_version), 2, "format version 9"},
      {"missing", dir_.path() / "none.lpr", 2, "cannot read it"},
      {"a directory", dir_.path(), 2, "it is a directory"},
      // A whole file whose inputs went otherwise: from frame 100 on nobody drives.
      {"other inputs", write("let_go.lpr", changed(let_go_at_frame_100)), 3, "diverged at second"},
      {"another level", write("level.lpr", changed([](lp::Replay& r) { r.header.level = 11; })), 2,
       "names no level"},
  };
  for (const Case& c : cases) {
    const Played p = play(c.file);
    EXPECT_EQ(p.code, c.code) << c.name << ": " << p.out;
    EXPECT_NE(p.out.find(c.says), std::string::npos) << c.name << ": " << p.out;
    EXPECT_EQ(std::count(p.out.begin(), p.out.end(), '\n'), 1) << c.name << ": " << p.out;
  }
}

// Scene data changed since the run was recorded (a level's layout, a car's settings): the
// run is refused, not re-simulated against other scenes.
TEST_F(ReplayHeadless, OtherSceneDataIsRefused) {
  const fs::path assets = dir_.path() / "assets";
  fs::copy(LPLATE_ASSETS_DIR, assets, fs::copy_options::recursive);
  std::ofstream(assets / "scenes" / "mode_one.json", std::ios::app) << "\n";
  ::setenv("LPLATE_ASSETS", assets.c_str(), 1);
  const Played p = play(kGolden);
  ::unsetenv("LPLATE_ASSETS");
  EXPECT_EQ(p.code, 2) << p.out;
  EXPECT_NE(p.out.find("other scene data of mode 1"), std::string::npos) << p.out;
}

}  // namespace
}  // namespace lplate
