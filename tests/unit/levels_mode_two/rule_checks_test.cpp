// The rule checks of the traffic-school car: each tag's branch, its message,
// its coins and their timing, and what stays armed.
#include <gtest/gtest.h>

#include "platform/engine/scene_file.h"
#include "tests/unit/levels_mode_two/traffic_fixture.h"

namespace lplate::test {
namespace {

struct TurnCase {
  lp::Indicator indicator;
  bool followed;
};

class TurnRule : public ::testing::TestWithParam<TurnCase> {};

// Times count from the entry at 60 frames a second: the panel goes off at frame 150 (2.5 s) and
// the coins arrive at frame 180 (3.0 s). An unfollowed turn keeps the same panel times, but has no
// burst, vibration or coins.
TEST_P(TurnRule, OnlyTheLeftIndicatorPaysAndOnlyOnTheCounter) {
  TrafficFixture f;
  f.enter_level();
  f.game().LetsStarted();  // the controls the indicator belongs to
  f.driving().set_indicator(GetParam().indicator);
  f.enter("Course/Turn");
  EXPECT_TRUE(f.warning());
  EXPECT_TRUE(f.visible("Canvas/Warning/Sign1"));
  // A fault's text depends on the indicator that was on, so off, right and all are each compared
  // with their own wording.
  EXPECT_EQ(f.message(), GetParam().followed
                             ? "Left Turn Rule Followed 50 Coins +"
                             : fault_text::left_turn(static_cast<int>(GetParam().indicator)));
  EXPECT_EQ(f.vibrations(), GetParam().followed ? 1 : 0);
  f.frames(149);  // 2.4833 s
  EXPECT_TRUE(f.warning());
  f.frames(1);  // 2.5 s: the panel (which carries the text) goes off either way
  EXPECT_FALSE(f.warning());
  EXPECT_EQ(f.bursts(), GetParam().followed ? 1 : 0);
  f.frames(29);
  EXPECT_EQ(f.counter(), 0);
  f.frames(1);  // 3.0 s
  EXPECT_EQ(f.counter(), GetParam().followed ? 50 : 0);
  // The reward is on the level's counter only; the stored coins do not change here.
  EXPECT_EQ(f.coins(), 0);
  // The volume stays armed: another entry shows the message again.
  f.enter("Course/Turn");
  EXPECT_TRUE(f.warning());
  // Just past the 3.0 s a reward takes, so the second 50 has arrived and the counter reads 100.
  f.seconds(3.1);
  EXPECT_EQ(f.counter(), GetParam().followed ? 100 : 0);
}

INSTANTIATE_TEST_SUITE_P(Indicators, TurnRule,
                         ::testing::Values(TurnCase{lp::Indicator::kOff, false},
                                           TurnCase{lp::Indicator::kRight, false},
                                           TurnCase{lp::Indicator::kLeft, true},
                                           TurnCase{lp::Indicator::kAll, false}));

// Brake and handbrake each count only when fully on: 0.99 and 0.5 do not pay, 1.0 does. Either is
// enough alone, but the car must be stopped as well.
struct BrakeCase {
  float brake;
  float handbrake;
  float speed;  // m/s, the car's when the stay is reported
  bool pays;
};

class StopLine : public ::testing::TestWithParam<BrakeCase> {};

TEST_P(StopLine, PaysOnlyAStopWithTheBrakeFullyOnOrTheHandbrake) {
  TrafficFixture f;
  f.enter_level();
  f.game().LetsStarted();
  f.driving().hold_brake(GetParam().brake);
  f.driving().set_handbrake(GetParam().handbrake);
  // One frame lets the driving take over the inputs. The speed is set after it, right before the
  // stay, so that braking in that frame cannot change the speed being judged.
  f.frames(1);
  f.car().get_component<lp::Rigidbody>()->set_velocity({0.0f, 0.0f, GetParam().speed});
  f.stay("Course/Break");
  // A paid stop switches the volume off, so it pays once. Otherwise it stays on, and the driver
  // can still stop properly before leaving.
  EXPECT_EQ(f.active("Course/Break"), !GetParam().pays);
  // A stay that does not qualify is no fault yet and shows nothing; the fault comes on leaving, as
  // the next test shows.
  if (!GetParam().pays) {
    EXPECT_FALSE(f.warning());
    f.seconds(1.0);
    EXPECT_EQ(f.counter(), 0);
    return;
  }
  EXPECT_EQ(f.message(), "Stop Sign Followed  Followed 50 Coin +");
  EXPECT_EQ(f.bursts(), 1);
  f.frames(29);
  EXPECT_EQ(f.counter(), 0);
  f.frames(1);  // 0.5 s
  EXPECT_EQ(f.counter(), 50);
  EXPECT_EQ(f.obj("Canvas/LevelCoins")->get_component<lp::Text>()->text, "50");
  // With the 30 frames before the coins this makes 120, so the panel goes off 2.0 s after the
  // stop.
  f.frames(89);
  EXPECT_TRUE(f.warning());
  f.frames(1);  // 1.5 s more
  EXPECT_FALSE(f.warning());
  EXPECT_EQ(f.coins(), 0);
}

// Stopped is below 1 km/h: 0.27 m/s is 0.97 km/h, 0.28 m/s 1.01 km/h.
INSTANTIATE_TEST_SUITE_P(
    Inputs, StopLine,
    ::testing::Values(BrakeCase{0.0f, 0.0f, 0.0f, false}, BrakeCase{0.99f, 0.0f, 0.0f, false},
                      BrakeCase{1.0f, 0.0f, 0.0f, true}, BrakeCase{1.0f, 0.0f, 0.27f, true},
                      // Rolling through with the brake held at 20 km/h.
                      BrakeCase{1.0f, 0.0f, 5.6f, false}, BrakeCase{1.0f, 0.0f, 0.28f, false},
                      BrakeCase{0.0f, 1.0f, 0.0f, true}, BrakeCase{0.0f, 1.0f, 2.0f, false},
                      BrakeCase{0.0f, 0.5f, 0.0f, false}));

TEST(RuleChecks, LeavingAStopLineUnbrakedIsAFaultAndPaysNothing) {
  TrafficFixture f;
  f.enter_level();
  // The line is left with no stay reported before it, so the volume is still on and the missed
  // stop is judged here. It is then switched off, so the same line is not judged twice.
  f.leave("Course/Break");
  EXPECT_FALSE(f.active("Course/Break"));
  EXPECT_EQ(f.message(),
            "No full stop at the stop line: the brake was not held; stop means below 1 km/h, "
            "braking fully");
  ASSERT_EQ(f.driver().checks().size(), 1u);
  EXPECT_EQ(f.driver().checks()[0].rule, "stop-line");
  EXPECT_FALSE(f.driver().checks()[0].followed);
  EXPECT_EQ(f.driver().checks()[0].severity, Severity::kSerious);
  EXPECT_TRUE(f.warning());
  // The fault's panel stays for 90 frames, 1.5 s; the further second after it shows that no late
  // reward follows.
  f.frames(89);
  EXPECT_TRUE(f.warning());
  f.frames(1);
  EXPECT_FALSE(f.warning());
  f.seconds(1.0);
  EXPECT_EQ(f.counter(), 0);
  EXPECT_EQ(f.bursts(), 0);
}

TEST(RuleChecks, ZebraStartsBothWalkersOnTheFirstContactOnly) {
  TrafficFixture f;
  f.enter_level();
  f.enter("Course/Zebra");
  // The crossing is disarmed through its tag, not by switching it off, since the walkers are its
  // children and would go off with it.
  EXPECT_EQ(f.obj("Course/Zebra")->tag(), "Untagged");
  auto* first = f.obj("Course/Zebra/Walker1")->get_component<lp::Animator>();
  auto* second = f.obj("Course/Zebra/Walker2")->get_component<lp::Animator>();
  EXPECT_EQ(first->last_state(), "Walk");
  EXPECT_EQ(second->last_state(), "Walk");
  f.seconds(1.0);
  // Starting "Walk" again would put the state's time back near zero, so a time above this one
  // shows that the second entry left the walk running.
  const lp::Ticks walked = first->state_time();
  f.enter("Course/Zebra");  // disarmed: the walkers walk on from where they are
  f.frames(1);
  EXPECT_GT(first->state_time(), walked);
  EXPECT_FALSE(f.warning());
}

TEST(RuleChecks, DeathFreezesAtOnceAndFailsThreeSecondsLaterSayingWhy) {
  TrafficFixture f;
  f.enter_level();
  f.enter("Course/Death");
  EXPECT_TRUE(f.frozen());
  EXPECT_EQ(f.obj("Course/Death")->get_component<lp::Animator>()->last_state(), "Death");
  // 179 frames and then one more make 180, the 3.0 s between the contact and the fail panel.
  f.frames(179);
  EXPECT_FALSE(f.visible("Canvas/FailPanel"));
  f.frames(1);
  EXPECT_TRUE(f.visible("Canvas/FailPanel"));
  EXPECT_EQ(f.fail_reason(), "Fell into the pit");
  // Opening the fail panel makes the two banner calls and the interstitial call once, in this
  // order.
  EXPECT_EQ(f.take_calls(), (std::vector<std::string>{"Show_BannerAd 1", "Show_BannerAd 2",
                                                      "ShowInterstitialAd 0"}));
  // The countdown running out behind the panel keeps the hazard as the reason.
  f.game().Fail();
  EXPECT_EQ(f.fail_reason(), "Fell into the pit");
}

TEST(RuleChecks, FinishSnapsStoresTheCoinsAfterOneSecondAndFinishesAfterFiveAndAHalf) {
  TrafficFixture f(2);
  f.enter_level();
  // A starting balance shows that the reward is added to what is stored: 100 + 250 = 350.
  f.store->set_int("Coin", 100);
  f.enter("Course/Finish");
  EXPECT_TRUE(f.frozen());
  const lp::Object& pose = *f.obj("Course/Finish/Pose");
  EXPECT_EQ(f.car().position(), pose.position());
  // A dot product of 1 between two unit quaternions means the same rotation.
  EXPECT_FLOAT_EQ(glm::dot(f.car().rotation(), pose.rotation()), 1.0f);
  f.frames(59);
  EXPECT_EQ(f.coins(), 100);
  EXPECT_FALSE(f.visible("Car/Dancing"));
  f.frames(1);  // 1 s
  EXPECT_EQ(f.coins(), 350);
  // Finishing level 2 stores 3 while the panel is still 4.5 s away, so leaving during the
  // celebration loses neither the coins nor the progress.
  EXPECT_EQ(f.store->get_int("levels2"), 3);  // stored with the reward, in one batch
  EXPECT_TRUE(f.visible("Car/Dancing"));
  EXPECT_TRUE(f.visible("Scene/FinishMusic"));
  EXPECT_FALSE(f.visible("Canvas/Controls"));
  EXPECT_FALSE(f.active("Course/Finish"));
  EXPECT_TRUE(f.visible("Car/FinishCam"));
  // 60 frames up to the reward and 270 more make 330, which is 5.5 s after the contact.
  f.frames(269);
  EXPECT_FALSE(f.visible("Canvas/CompletePanel"));
  f.frames(1);  // 5.5 s
  EXPECT_TRUE(f.visible("Canvas/CompletePanel"));
  // Still 3: opening the panel does not move the progress on a second time. The reward went
  // straight to the store, so the level's counter stays at 0.
  EXPECT_EQ(f.store->get_int("levels2"), 3);
  EXPECT_EQ(f.counter(), 0);
}

TEST(RuleChecks, DoubleLineIsAFaultOnEveryEntryAndLeavingHidesTheText) {
  TrafficFixture f(5);
  f.enter_level();
  // Two entries with no frames between them, each judged anew because the volume keeps its tag and
  // stays on.
  for (int entry = 0; entry < 2; ++entry) {
    f.enter("Course/Line");
    EXPECT_TRUE(f.warning());
    EXPECT_TRUE(f.visible("Canvas/Warning/Sign5"));
    EXPECT_EQ(f.message(), "Crossed the double line: stay on your side of it");
    f.leave("Course/Line");
    EXPECT_FALSE(f.warning());  // the panel carries the text
  }
  EXPECT_TRUE(f.active("Course/Line"));
  EXPECT_EQ(f.counter(), 0);
  // Each crossing is a serious fault of 15 points, so two leave 70.
  EXPECT_EQ(f.driver().score(), 100 - 2 * 15);
}

TEST(RuleChecks, TrafficLightsShowInsideAndPayHalfASecondAfterLeavingOverTheLineOnGreen) {
  TrafficFixture f(3);
  f.enter_level();
  f.enter("Course/Signal");
  f.stay("Course/Signal");
  EXPECT_TRUE(f.visible("Scene/TrafficLights"));
  EXPECT_FALSE(f.warning());
  f.leave("Course/Signal");
  EXPECT_FALSE(f.visible("Scene/TrafficLights"));
  EXPECT_EQ(f.message(), "Traffic Rules Followed 50 Coin +");
  EXPECT_EQ(f.bursts(), 1);
  // From the leaving, the coins take 30 frames (0.5 s) and the panel stays 120 more, so it goes
  // off after 2.5 s.
  f.frames(29);
  EXPECT_EQ(f.counter(), 0);
  f.frames(1);
  EXPECT_EQ(f.counter(), 50);
  f.frames(119);
  EXPECT_TRUE(f.warning());
  f.frames(1);
  EXPECT_FALSE(f.warning());
  // The volume stays on, unlike a paid stop line, so the next pass is judged too.
  EXPECT_TRUE(f.active("Course/Signal"));
}

TEST(RuleChecks, TrafficLightsCrossedOnRedAreAFaultAndPayNothing) {
  TrafficFixture f(3);
  f.enter_level();
  // The cycle is put at the start of its red before the car arrives. The 60 and 30 frames that
  // follow are 1.5 s, well inside the 8 s, so the car leaves on red.
  f.obj("Course/Cycle")->get_component<TrafficLightCycle>()->offset = 0.0f;  // red 8 s
  f.frames(60);
  f.enter("Course/Signal");
  f.stay("Course/Signal");
  f.frames(30);
  f.leave("Course/Signal");
  // rfind from position 0 tests only the beginning, so the digits after "1." may vary with the
  // frames spent entering the level.
  EXPECT_EQ(f.message().rfind("Ran a red light: crossed on red, 1.", 0), 0u) << f.message();
  EXPECT_TRUE(f.visible("Canvas/Warning/Sign3"));  // the lights' sign
  f.seconds(1.0);
  EXPECT_EQ(f.counter(), 0);
  EXPECT_EQ(f.bursts(), 0);
  // Left again without crossing the line (turned back): nothing is judged.
  f.obj("Course/Signal/StopLine")->set_position({170.0f, 0.0f, 100.0f});
  f.enter("Course/Signal");
  f.stay("Course/Signal");
  f.leave("Course/Signal");
  f.seconds(1.0);
  // The one check is the red light from the first pass; the second pass adds neither a fault nor a
  // followed rule.
  EXPECT_EQ(f.driver().checks().size(), 1u);
}

TEST(RuleChecks, CheckpointPlaysItsSoundAndEffectForTwoSeconds) {
  TrafficFixture f;
  f.enter_level();
  f.enter("Course/Check");
  // The volume goes off at once, yet the effect still ends 120 frames later, so the wait does not
  // depend on the volume staying on.
  EXPECT_FALSE(f.active("Course/Check"));
  EXPECT_TRUE(f.game().CheckSound->playing());
  EXPECT_TRUE(f.visible("Canvas/CheckParticle"));
  f.frames(119);
  EXPECT_TRUE(f.visible("Canvas/CheckParticle"));
  f.frames(1);
  EXPECT_FALSE(f.visible("Canvas/CheckParticle"));
}

TEST(RuleChecks, AVolumeRetaggedDuringTheWaitGetsTheRulesAfterTheBranch) {
  TrafficFixture f;
  f.enter_level();
  f.driving().set_indicator(lp::Indicator::kRight);
  f.enter("Course/Turn");
  // The tag changes while the turn's 2.5 s wait is running. It is read again after the wait, so
  // the rest of the sequence sees "Line".
  f.obj("Course/Turn")->set_tag("Line");
  f.seconds(2.5);
  // After the turn's branch the tests go on from "Zebra": "Line" now matches.
  EXPECT_EQ(f.message(), "Crossed the double line: stay on your side of it");
  // The turn's branch switches the panel off at 2.5 s, so finding it on shows that the line's
  // branch ran after it and opened it again.
  EXPECT_TRUE(f.warning());

  // Before the finish's branch comes nothing: a volume retagged "Death"
  // during a finish is not tested for it again.
  f.obj("Course/Turn")->set_tag("Turn");
  f.enter("Course/Finish");
  f.obj("Course/Finish")->set_tag("Death");
  // Longer than the 5.5 s of a whole finish, so the sequence has run to its end before the fail
  // panel is looked for.
  f.seconds(6.0);
  EXPECT_FALSE(f.visible("Canvas/FailPanel"));
}

TEST(RuleChecks, UntaggedVolumesAndOtherContactsDoNothing) {
  TrafficFixture f;
  f.enter_level();
  f.enter("Course/Plain");
  f.stay("Course/Plain");
  f.leave("Course/Plain");
  // The turn acts on entry only and the zebra does not act on leaving, so these contacts find the
  // right tag but the wrong event. The 3.0 s below are as long as a turn's reward takes to arrive.
  f.stay("Course/Turn");
  f.leave("Course/Turn");
  f.leave("Course/Zebra");
  f.seconds(3.0);
  EXPECT_FALSE(f.warning());
  EXPECT_EQ(f.obj("Course/Zebra")->tag(), "Zebra");
  EXPECT_EQ(f.counter(), 0);
}

TEST(RuleChecks, WithoutACoinCounterTheRewardEndsAtTheBurstAndTheLevelGoesOn) {
  TrafficFixture f(3);
  f.enter_level();
  // Dropped after the level has started, so the reward sequence finds it missing halfway through:
  // the message is already up, but the coins and the closing of the panel never follow.
  CoinParticles::Instance.reset();
  f.stay("Course/Signal");
  f.leave("Course/Signal");
  EXPECT_FALSE(f.visible("Scene/TrafficLights"));
  EXPECT_EQ(f.message(), "Traffic Rules Followed 50 Coin +");
  f.seconds(3.0);
  EXPECT_TRUE(f.warning());  // the step that hides it never came
  // The failure is logged once, naming the handler and the missing object, and it ends only that
  // one sequence: the next contact is judged as usual.
  EXPECT_EQ(f.log.count("DrivingPlayerController.LeaveCheck: no CoinParticles.Instance"), 1);
  f.enter("Course/Line");
  EXPECT_EQ(f.message(), "Crossed the double line: stay on your side of it");
}

}  // namespace
}  // namespace lplate::test

namespace lplate::test {
namespace {

// The rule card's signs are checked when the scene loads: each an Image
// showing a rule's sign, and every rule's sign there; anything else refuses
// the scene in one line naming it.
TEST(RuleCard, ASceneWithAnUnknownOrAMissingSignIsRefused) {
  // An empty line means that the scene must load; otherwise it is the exact log line of the
  // refusal.
  struct Case {
    std::string signs;  // sprites of the card's signs
    std::string line;
  };
  const std::string all = R"("sign_turn", "sign_stop", "sign_lights", "sign_zebra",
                             "sign_double_line", "sign_speed")";
  const std::vector<Case> cases = {
      {all, ""},
      {R"("sign_turn", "sign_parking")",
       "card.json: /objects/1/components/0/Signals/1: expected an Image showing a rule's sign, "
       "got \"Card/Sign1\""},
      {R"("sign_turn", "sign_stop", "sign_lights", "sign_zebra", "sign_double_line")",
       "card.json: /objects/1/components/0/Signals: expected a sign for every rule, sign_speed "
       "for speed-limit too, got an array"},
  };
  for (const Case& c : cases) {
    TrafficFixture f;
    std::string signs, paths;
    int k = 0;
    // Takes the quoted names out one by one: `at` finds an opening quote, `end` its closing one,
    // and the search goes on behind that. The k-th sprite becomes the child Sign<k> of Card, so
    // "sign_parking", second in its list, is Card/Sign1 in the expected line.
    for (std::size_t at = 0; (at = c.signs.find('"', at)) != std::string::npos;) {
      const std::size_t end = c.signs.find('"', at + 1);
      const std::string name = "Sign" + std::to_string(k++);
      signs += (signs.empty() ? "" : ",") + std::string(R"({"name": ")") + name +
               R"(", "components": [{"type": "Image", "sprite": ")" +
               c.signs.substr(at + 1, end - at - 1) + "\"}]}";
      paths += (paths.empty() ? "\"" : ", \"") + std::string("Card/") + name + "\"";
      at = end + 1;
    }
    // Card comes first and GC second, which gives the /objects/1 in the expected lines. Signals
    // refers to the signs by their paths.
    const std::string scene = R"({"objects": [{"name": "Card", "children": [)" + signs +
                              R"(]}, {"name": "GC", "components": [{"type": "GamePlayController",
                                  "Signals": [)" +
                              paths + "]}]}]}";
    // Replaces the fixture's own builder and ignores the index. It holds `scene` by reference, so
    // the load has to happen within this pass of the loop.
    f.world->set_scene_builder(
        [&](lp::World& w, int) { return lp::load_scene_text(w, scene, "card.json"); });
    const bool loaded = f.world->load_scene_now(3);
    EXPECT_EQ(loaded, c.line.empty()) << c.signs;
    if (!c.line.empty()) {
      EXPECT_EQ(f.log.count(c.line), 1) << c.signs;
    }
  }
}

}  // namespace
}  // namespace lplate::test

namespace lplate::test {
namespace {

// A hazard names the rule it breaks by its id; an id no rule has is refused
// with the scene.
TEST(RuleCard, AHazardOfAnUnknownRuleIsRefused) {
  // One id that a rule has and one that differs by a single letter, so a match on the beginning of
  // the id would not be enough.
  for (const std::string rule : {"zebra", "zebraa"}) {
    TrafficFixture f;
    const std::string scene = R"({"objects": [{"name": "Walker", "components": [
        {"type": "Hazard", "reason": "Hit a pedestrian", "rule": ")" +
                              rule + "\"}]}]}";
    f.world->set_scene_builder(
        [&](lp::World& w, int) { return lp::load_scene_text(w, scene, "walker.json"); });
    const bool known = rule == "zebra";
    EXPECT_EQ(f.world->load_scene_now(3), known) << rule;
    // The text names "zebraa" in both passes: it must be logged once for the unknown id and not at
    // all for the known one.
    EXPECT_EQ(f.log.count("walker.json: /objects/0/components/0/rule: expected the id of a rule "
                          "(rule_kind.h), got \"zebraa\""),
              known ? 0 : 1);
  }
}

}  // namespace
}  // namespace lplate::test
