/*
 * Starts coroutine sequences on a bare component and steps the world by fixed frames of 1/60 s,
 * checking in which frame a step resumes and what ends a sequence. SeqFixture loads a scene with
 * one Runner before the test body begins, so runner and obj are set from the start. The coroutines
 * are lambdas that capture locals by reference. A suspended body reaches those captures through
 * the lambda object, so each such lambda is a named local that outlives the frames run on it.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace lp::test {
namespace {

// A component whose sequences the tests write inline.
class Runner : public Component {
 public:
  static constexpr std::string_view kClassName = "Runner";
  static void describe(ClassBuilder<Runner>&) {}
};

struct SeqFixture : Fixture {
  Runner* runner = nullptr;
  ObjectRef obj;
  SeqFixture() {
    registry.add<Runner>();
    scenes.push_back([this](World& w) {
      obj = w.create_object("runner");
      runner = &obj->add_component<Runner>();
    });
    // A fatal ASSERT cannot be used in a constructor, because it returns from the function.
    EXPECT_TRUE(world->load_scene_now(0));
  }
  double now() const { return to_seconds(world->time().since_start_scaled); }
};

TEST(Sequence, ChainOf120WaitsOf35msEndsAtExactly4_2s) {
  SeqFixture f;
  int steps = 0;
  Ticks done_at = -1;
  auto seq = [&]() -> Sequence {
    for (int i = 0; i < 120; ++i) {
      // Each wait counts from the previous target, not from the frame that resumed it. 120 times
      // 0.035 s is 4.2 s, or 252 frames; counted from the resuming frame, each wait would round up
      // from 2.1 to 3 frames and the chain would take 360.
      co_await Wait{0.035};
      ++steps;
    }
    done_at = f.world->time().since_start_scaled;
  };
  f.runner->start_sequence(seq());
  f.frames(251);
  EXPECT_EQ(steps, 119);  // each step in the first frame at or after its target
  f.frames(1);
  EXPECT_EQ(steps, 120);
  EXPECT_EQ(done_at, to_ticks(4.2));
  EXPECT_EQ(f.world->sequence_count(), 0u);
}

TEST(Sequence, AtMostOneStepPerFrame) {
  SeqFixture f;
  std::vector<std::int64_t> frames;
  auto seq = [&]() -> Sequence {
    for (int i = 0; i < 3; ++i) {
      co_await Wait{0.001};  // shorter than a frame
      frames.push_back(f.world->time().frame_count);
    }
  };
  f.runner->start_sequence(seq());
  f.frames(5);
  // The targets at 1, 2 and 3 ms all lie inside the first frame of about 16.7 ms, yet each resume
  // takes a frame of its own.
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(Sequence, RealtimeWaitsIgnoreTimeScaleZeroAndGameWaitsStall) {
  SeqFixture f;
  bool real_done = false, game_done = false;
  auto real = [&]() -> Sequence {
    co_await WaitRealtime{1.0};
    real_done = true;
  };
  auto game = [&]() -> Sequence {
    co_await Wait{1.0};
    game_done = true;
  };
  f.world->set_time_scale(0.0f);
  f.runner->start_sequence(real());
  f.runner->start_sequence(game());
  f.frames(59);
  EXPECT_FALSE(real_done);
  f.frames(1);
  EXPECT_TRUE(real_done);
  f.frames(600);
  EXPECT_FALSE(game_done);
  f.world->set_time_scale(1.0f);
  // The game wait made no progress at scale zero, so it still needs its full second of 60 frames.
  f.frames(60);
  EXPECT_TRUE(game_done);
}

TEST(Sequence, NamedSequenceStoppedWhileWaitingNeverResumes) {
  SeqFixture f;
  int a = 0, b = 0;
  auto count = [](int& n) -> Sequence {
    while (true) {
      co_await Wait{0.1};
      ++n;
    }
  };
  f.runner->start_sequence(count(a), "A");
  f.runner->start_sequence(count(b), "B");
  // 12 frames are 0.2 s, two waits of 0.1 s. A stops at 2 while B runs on to 4.
  f.frames(12);
  EXPECT_TRUE(f.runner->sequence_running("A"));
  f.runner->stop_sequence("A");
  EXPECT_FALSE(f.runner->sequence_running("A"));
  f.frames(12);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
}

TEST(Sequence, FaultingStepEndsOnlyItsSequenceWithOneLine) {
  SeqFixture f;
  int before = 0, after = 0, other = 0;
  auto faulty = [&]() -> Sequence {
    ++before;
    co_await Wait{0.1};
    ObjectRef unset;
    unset->set_active(true);
    ++after;
  };
  auto steady = [&]() -> Sequence {
    for (;;) {
      co_await NextFrame{};
      ++other;
    }
  };
  f.runner->start_sequence(faulty(), "Faulty");
  f.runner->start_sequence(steady());
  // The fault comes in frame 6, at 0.1 s; the steady sequence still resumes in all 20 frames, that
  // one included.
  f.frames(20);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(other, 20);
  EXPECT_EQ(f.log.count("Runner.Faulty: missing object (unset)"), 1);
  EXPECT_EQ(f.world->sequence_count(), 1u);
}

TEST(Sequence, EndsWithItsComponentAndWhenItsObjectGoesInactive) {
  SeqFixture f;
  int n = 0;
  auto tick = [&]() -> Sequence {
    for (;;) {
      co_await NextFrame{};
      ++n;
    }
  };
  f.runner->start_sequence(tick());
  f.frames(3);
  f.obj->set_active(false);
  f.frames(3);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(f.world->sequence_count(), 0u);
  // Becoming active again does not bring the old sequence back. The new one goes with its
  // component before any frame runs, so n stays 3.
  f.obj->set_active(true);
  f.runner->start_sequence(tick());
  f.runner->remove();
  f.frames(3);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(f.world->sequence_count(), 0u);
}

TEST(Sequence, StartingOnAnInactiveObjectIsRefusedWithOneLine) {
  SeqFixture f;
  bool ran = false;
  auto seq = [&]() -> Sequence {
    ran = true;
    co_return;
  };
  f.obj->set_active(false);
  f.runner->start_sequence(seq(), "Late");
  // Calling seq() only creates the coroutine, suspended before its body, so a refused sequence
  // leaves no side effects.
  EXPECT_FALSE(ran);
  EXPECT_EQ(f.log.count("Runner: sequence Late not started: its object is inactive"), 1);
}

TEST(Sequence, SequenceMayDestroyItsOwnObject) {
  SeqFixture f;
  auto seq = [&]() -> Sequence {
    co_await Wait{0.05};
    f.world->destroy(f.obj);
    co_await Wait{0.05};  // never reached: the sequence ended with its object
    ADD_FAILURE();
  };
  f.runner->start_sequence(seq());
  // Both waits together need 6 frames, so a wrong resume would show within these 10.
  f.frames(10);
  EXPECT_FALSE(f.obj);
  EXPECT_EQ(f.world->sequence_count(), 0u);
}

TEST(Sequence, CoveredWorldRunsNoGameStepsButRealTimeGoesOn) {
  SeqFixture f;
  bool done = false;
  auto seq = [&]() -> Sequence {
    co_await WaitRealtime{0.5};
    done = true;
  };
  f.runner->start_sequence(seq());
  f.world->set_covered(true);
  // One second, twice the wait. The target passes while the world is covered, so a single
  // uncovered frame is enough to resume.
  f.frames(60);
  EXPECT_FALSE(done);
  EXPECT_EQ(f.world->time().since_start_scaled, 0);
  f.world->set_covered(false);
  f.frames(1);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace lp::test
