#include "levels/shared/time_counter.h"

#include <cmath>
#include <cstdio>

#include "core/assists.h"
#include "core/carry_over.h"
#include "core/class_ref.h"
#include "levels/parking/game_manager.h"
#include "levels/shared/level_hold.h"
#include "levels/traffic/game_play_controller.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"

namespace lplate {

namespace {

constexpr int kModeOne = 0;
constexpr int kModeTwo = 1;

// "00" format: at least two digits, the sign in front (-1 reads -01).
std::string two_digits(float v) {
  const long n = std::lround(v);
  char buf[24];
  std::snprintf(buf, sizeof buf, n < 0 ? "-%02ld" : "%02ld", n < 0 ? -n : n);
  return buf;
}

lp::Ticks signed_ticks(double seconds) {
  return seconds < 0 ? -lp::to_ticks(-seconds) : lp::to_ticks(seconds);
}

// The countdown runs while the level can be driven on: from the engine start
// (mode one's timer only starts with the driving interface the engine shows)
// and not while the pause panel is up.
bool counting(const lp::World& world) {
  const int mode = carry_over(world).mode();
  const auto& parking = GameManager::Intance;
  if (mode == kModeOne && parking && parking->alive()) return !parking->paused();
  const auto& traffic = GamePlayController::Instance;
  if (mode == kModeTwo && traffic && traffic->alive())
    return traffic->started() && !traffic->paused();
  return true;
}

// The running level's course clock, which stands still behind the pause
// panel; game time where no controller runs.
lp::Ticks course_time(const lp::World& world) {
  const int mode = carry_over(world).mode();
  const auto& parking = GameManager::Intance;
  if (mode == kModeOne && parking && parking->alive()) return parking->course_time();
  const auto& traffic = GamePlayController::Instance;
  if (mode == kModeTwo && traffic && traffic->alive()) return traffic->course_time();
  return world.time().since_start_scaled;
}

}  // namespace

std::shared_ptr<TimeCounter> TimeCounter::Instance;

void TimeCounter::describe(lp::ClassBuilder<TimeCounter>& c) {
  c.instance(&TimeCounter::Instance);
  c.field("levelTime", &TimeCounter::levelTime);
  c.field("timer", &TimeCounter::timer);
  c.field("timerMinuts", &TimeCounter::timerMinuts);
  c.field("timerSeconds", &TimeCounter::timerSeconds);
  c.op("LevelsTimer", &TimeCounter::LevelsTimer);
}

std::string TimeCounter::format_time(float seconds) {
  const float minutes = std::floor(seconds / 60.0f);
  const float within = std::floor(std::fmod(seconds, 60.0f));  // sign of `seconds`
  return two_digits(minutes) + ":" + two_digits(within);
}

void TimeCounter::awake() {
  Instance = shared_self(*this);
}

void TimeCounter::start() {
  LevelsTimer();
  str = levelTime->text;
  try {
    timer = static_cast<float>(std::stoi(str));
    left_ = signed_ticks(timer);
  } catch (const std::exception&) {
    lp::raise_fault("levelTime reads \"" + str + "\", not a number of seconds");
  }
  isTimer = true;
}

void TimeCounter::LevelsTimer() {
  levelTime->text = std::to_string(level_seconds(world().service<lp::Store>()));
}

void TimeCounter::update() {
  // Counted in ticks so that 10,800 frames of 1/60 s end exactly at zero;
  // a timer value set from outside (the automation) is taken over.
  if (timer != written_) left_ = signed_ticks(timer);
  if (counting(world())) left_ -= time().frame_scaled;
  timer = static_cast<float>(lp::to_seconds(left_));
  written_ = timer;
  timerMinuts = std::floor(timer / 60.0f);
  timerSeconds = std::floor(std::fmod(timer, 60.0f));
  // format_time reads nothing of `timer` but these two.
  if (shown_.empty() || timerMinuts != shown_minutes_ || timerSeconds != shown_seconds_) {
    shown_ = format_time(timer);
    shown_minutes_ = timerMinuts;
    shown_seconds_ = timerSeconds;
  }
  levelTime->text = shown_;
  if (timer <= 0.0f && isTimer) {
    isTimer = false;
    if (!fail) start_sequence(time_out(), "TimeOut");
  }
}

lp::Sequence TimeCounter::time_out() {
  fail = true;
  // A pause in the 2.1 s holds the fail panel until Resume.
  CourseWait wait(course_time(world()));
  wait.add(kFailDelay);
  while (!wait.over(course_time(world()))) co_await lp::NextFrame{};
  const int mode = carry_over(world()).mode();
  if (mode == kModeOne) class_ref(GameManager::Intance, "GameManager.Intance").Fail();
  if (mode == kModeTwo) {
    class_ref(GamePlayController::Instance, "GamePlayController.Instance").Fail();
  }
}

}  // namespace lplate
