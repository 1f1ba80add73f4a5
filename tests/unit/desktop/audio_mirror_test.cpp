/*
 * Drives AudioMirror against a mixer that records its requests as text, so each test compares the
 * exact list and order of calls. A test builds a snapshot of sources, passes it to sync and takes
 * the recorded calls. The mirror keeps state from one sync to the next, so each expected list
 * holds only what changed since the last snapshot, and the syncs within a test cannot be
 * reordered. The last test takes its snapshots from a real world through gather instead.
 */
#include "platform/desktop/src/audio_mirror.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/media/audio_source.h"
#include "tests/unit/desktop/desktop_fixture.h"

namespace lp {
namespace {

// Writes down what the mirror asks of the mixer.
class RecordingMixer : public AudioMirror::Mixer {
 public:
  int channels() const override { return count; }
  void allocate_channels(int n) override {
    // A grown channel count appears in the same list as the plays, so a test can tell that room
    // was made before the new channel was used.
    calls.push_back("allocate " + std::to_string(n));
    count = n;
  }
  bool play(int channel, const std::string& clip, bool loop) override {
    calls.push_back("play " + std::to_string(channel) + " " + clip + (loop ? " loop" : ""));
    // The clip name "broken" stands for a failed start; the attempt is still recorded.
    return clip != "broken";
  }
  void halt(int channel) override { calls.push_back("halt " + std::to_string(channel)); }
  void set_volume(int channel, float volume) override {
    // Volume and pitch are written as whole percents, cut off rather than rounded: 0.25 becomes
    // "25" and a pitch of 1.5 becomes "150".
    calls.push_back("volume " + std::to_string(channel) + " " +
                    std::to_string(static_cast<int>(volume * 100)));
  }
  void set_pitch(int channel, float pitch) override {
    calls.push_back("pitch " + std::to_string(channel) + " " +
                    std::to_string(static_cast<int>(pitch * 100)));
  }
  // Not recorded, so asking whether a clip is ready leaves no trace in the expected lists.
  bool made(const std::string& clip) const override { return !unmade.contains(clip); }
  // Empties the list as it returns it, so the next check sees only later calls.
  std::vector<std::string> take() { return std::exchange(calls, {}); }

  int count = 2;
  std::vector<std::string> calls;
  std::set<std::string> unmade;  // clips still being made
};

const int kA = 0, kB = 0, kC = 0;  // their addresses tell the sources apart

AudioMirror::Source source(const int& id, std::string clip, bool playing = true,
                           std::uint64_t plays = 1, float volume = 1.0f, bool loop = false,
                           float pitch = 1.0f) {
  // Every source shares one ObjectId, leaving the address of id as the difference. Pass a named
  // constant: a literal would bind to a temporary whose address means nothing after the call.
  return {ObjectId{1, 1}, &id, std::move(clip), volume, pitch, loop, playing, plays};
}

using Calls = std::vector<std::string>;

TEST(AudioMirror, StartsStopsAndRestartsChannelsAsTheSourcesDo) {
  RecordingMixer m;
  AudioMirror mirror(m);
  mirror.sync({source(kA, "menu_music", true, 1, 1.0f, true), source(kB, "click", false)});
  EXPECT_EQ(m.take(), (Calls{"volume 0 100", "pitch 0 100", "play 0 menu_music loop"}));

  mirror.sync({source(kA, "menu_music", true, 1, 1.0f, true), source(kB, "click", false)});
  EXPECT_TRUE(m.take().empty()) << "nothing changed, nothing asked";

  // A loop's pitch follows its source, as the engine's note follows the car.
  mirror.sync({source(kA, "menu_music", true, 1, 1.0f, true, 1.5f)});
  EXPECT_EQ(m.take(), (Calls{"pitch 0 150"}));
  mirror.sync({source(kA, "menu_music", true, 1, 1.0f, true), source(kB, "click", false)});
  EXPECT_EQ(m.take(), (Calls{"pitch 0 100"}));

  mirror.sync({source(kA, "menu_music", true, 1, 0.5f, true), source(kB, "click", true, 1)});
  // Click already had a play count of 1 while silent, so turning to playing is enough to start it.
  // It is not a loop, and no pitch is asked for.
  EXPECT_EQ(m.take(), (Calls{"volume 0 50", "volume 1 100", "play 1 click"}));

  // Play while playing starts the clip again, on the channel it holds.
  mirror.sync({source(kA, "menu_music", true, 1, 0.5f, true), source(kB, "click", true, 2)});
  EXPECT_EQ(m.take(), (Calls{"halt 1", "volume 1 100", "play 1 click"}));

  // The music stops; the click's source goes away with its object.
  mirror.sync({source(kA, "menu_music", false, 1, 0.5f, true)});
  EXPECT_EQ(m.take(), (Calls{"halt 0", "halt 1"}));
  EXPECT_EQ(mirror.playing(), 0u);

  // A freed channel is taken again.
  mirror.sync({source(kC, "hit")});
  // Both channels are free here, and the lower one is taken.
  EXPECT_EQ(m.take(), (Calls{"volume 0 100", "play 0 hit"}));
}

TEST(AudioMirror, MoreSourcesThanChannelsGrowTheChannels) {
  RecordingMixer m;
  AudioMirror mirror(m);
  mirror.sync({source(kA, "a"), source(kB, "b"), source(kC, "c")});
  // The first two sources start on the existing two channels; only the third makes the mirror ask
  // for more, up to 8.
  EXPECT_EQ(m.take(), (Calls{"volume 0 100", "play 0 a", "volume 1 100", "play 1 b", "allocate 8",
                             "volume 2 100", "play 2 c"}));
  EXPECT_EQ(mirror.playing(), 3u);
}

TEST(AudioMirror, AClipThatCannotPlayIsNotAskedForAgainUntilPlayedAgain) {
  RecordingMixer m;
  AudioMirror mirror(m);
  mirror.sync({source(kA, "broken")});
  EXPECT_EQ(m.take(), (Calls{"volume 0 100", "play 0 broken", "halt 0"}));
  mirror.sync({source(kA, "broken")});
  EXPECT_TRUE(m.take().empty());
  mirror.sync({source(kA, "broken", true, 2)});
  // The raised play count allows one new attempt, which halts the channel first and again after
  // the failure.
  EXPECT_EQ(m.take(), (Calls{"halt 0", "volume 0 100", "play 0 broken", "halt 0"}));
}

TEST(AudioMirror, AClipStillBeingMadeStartsOnceMadeWithItsSourceAsItStandsThen) {
  RecordingMixer m;
  m.unmade = {"menu_music", "click"};
  AudioMirror mirror(m);
  mirror.sync(
      {source(kA, "menu_music", true, 1, 1.0f, true), source(kB, "click"), source(kC, "horn")});
  EXPECT_EQ(m.take(), (Calls{"allocate 8", "volume 2 100", "play 2 horn"}))
      << "nothing asked of the mixer for a clip not made, but its channel is held";
  EXPECT_EQ(mirror.playing(), 3u);
  mirror.sync({source(kA, "menu_music", true, 1, 0.5f, true, 1.5f), source(kB, "click", false)});
  // Horn is missing from this snapshot, hence halt 2. The music's new volume and pitch cause no
  // call while its clip is unmade.
  EXPECT_EQ(m.take(), (Calls{"halt 1", "halt 2"}))
      << "a one-shot stopped while waiting never plays";

  m.unmade.clear();
  mirror.sync({source(kA, "menu_music", true, 1, 0.5f, true, 1.5f)});
  // The play count is still 1: the waiting start goes ahead by itself, with volume 50 and not the
  // 100 it was first seen with.
  EXPECT_EQ(m.take(), (Calls{"volume 0 50", "pitch 0 150", "play 0 menu_music loop"}));
  mirror.sync({source(kA, "menu_music", true, 1, 0.5f, true, 1.5f)});
  EXPECT_TRUE(m.take().empty()) << "started once";
}

TEST(AudioMirror, GathersTheWorldsAudioSources) {
  test::DesktopFixture f(R"([
    {"name": "Music", "components": [
      {"type": "AudioSource", "clip": "menu_music", "loop": true, "volume": 0.25}]},
    {"name": "Click", "components": [
      {"type": "AudioSource", "clip": "click", "playOnAwake": false}]}
  ])");
  const auto sources = AudioMirror::gather(*f.world);
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].clip, "menu_music");
  EXPECT_TRUE(sources[0].playing);
  EXPECT_TRUE(sources[0].loop);
  EXPECT_FLOAT_EQ(sources[0].volume, 0.25f);
  EXPECT_EQ(sources[1].clip, "click");
  EXPECT_FALSE(sources[1].playing);
  EXPECT_NE(sources[0].id, sources[1].id);

  RecordingMixer m;
  AudioMirror mirror(m);
  mirror.sync(sources);
  EXPECT_EQ(m.take(), (Calls{"volume 0 25", "pitch 0 100", "play 0 menu_music loop"}));
  // Play changes only the source; the mixer hears of it through the next gather and sync. Music is
  // unchanged and keeps channel 0, so click gets channel 1.
  f.get<AudioSource>("Click").Play();
  mirror.sync(AudioMirror::gather(*f.world));
  EXPECT_EQ(m.take(), (Calls{"volume 1 100", "play 1 click"}));
}

}  // namespace
}  // namespace lp
