// TimeCounter: the level countdown, 180 s of driving, shown as
// minutes:seconds ("02:59"; past zero it reads on into negative values,
// "-01:-01"). It counts from the engine start (not before LetsStarted in
// mode two) and holds while the pause panel is up, so that a paused level
// does not run out. 2.1 s after it reaches zero it fails the level through
// the controller of the running mode.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/time.h"
#include "platform/ui/widgets.h"

namespace lplate {

class TimeCounter : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "TimeCounter";
  static void describe(lp::ClassBuilder<TimeCounter>& c);

  static std::shared_ptr<TimeCounter> Instance;

  lp::Ref<lp::Text> levelTime;  // the display, and where the starting value is read from
  float timer = 0.0f;           // seconds left; goes below 0
  float timerMinuts = 0.0f;     // whole minutes of timer, rounded down
  float timerSeconds = 0.0f;    // whole seconds within the minute, rounded down

  static constexpr double kFailDelay = 2.1;  // s from zero to the controller's Fail

  // The display as it reads with `seconds` left ("00:59", "-01:-01").
  static std::string format_time(float seconds);

  void awake() override;
  void start() override;
  void update() override;
  // Writes the starting value, "180", into levelTime.
  void LevelsTimer();

 private:
  lp::Sequence time_out();

  std::string str;        // the starting text read back from levelTime
  bool isTimer = false;   // the expiry is still to be handled
  bool fail = false;      // the time-out sequence started
  lp::Ticks left_ = 0;    // timer, exactly
  float written_ = 0.0f;  // the timer value the last frame wrote
  // The display's text for these whole minutes and seconds: it changes once a second, and is
  // made only then rather than in every frame.
  std::string shown_;
  float shown_minutes_ = 0.0f;
  float shown_seconds_ = 0.0f;
};

}  // namespace lplate
