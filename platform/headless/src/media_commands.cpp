// expect volume REF V, expect playing REF true|false, expect tween REF
// playing|paused|idle: the audio sources and tweens of the game.
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/command_support.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/tween.h"

namespace lp {

namespace {

Check check_volume(RunContext& ctx, const Command& cmd) {
  std::string got;
  const AudioSource* a = find_on_object<AudioSource>(ctx, *cmd.arg(0).ref, got);
  if (!a) return Check::fail(got);
  // The script's number is a double: a volume of 0.7f differs from 0.7 by about 1e-8, so an exact
  // comparison would fail.
  return Check::is(near(a->volume, cmd.arg(1).number), number_text(a->volume));
}

Check check_playing(RunContext& ctx, const Command& cmd) {
  std::string got;
  const AudioSource* a = find_on_object<AudioSource>(ctx, *cmd.arg(0).ref, got);
  if (!a) return Check::fail(got);
  // Compares with the flag of the literal, which read_literal sets only for an unquoted true or
  // false.
  return Check::is(a->playing() == cmd.arg(1).flag, bool_text(a->playing()));
}

Check check_tween(RunContext& ctx, const Command& cmd) {
  std::string got;
  const Tween* t = find_on_object<Tween>(ctx, *cmd.arg(0).ref, got);
  if (!t) return Check::fail(got);
  // The state is compared by name, so the words in the shape "playing|paused|idle" below must stay
  // the same as those tween_state_name returns.
  const std::string_view state = tween_state_name(t->state());
  return Check::is(state == cmd.arg(1).text(), std::string(state));
}

Check check_animation(RunContext& ctx, const Command& cmd) {
  std::string got;
  const Animator* a = find_on_object<Animator>(ctx, *cmd.arg(0).ref, got);
  if (!a) return Check::fail(got);
  // Goes by the name in last_state() alone, matched exactly. The quotes keep an empty name visible
  // in the failure text.
  return Check::is(a->last_state() == cmd.arg(1).text(), "\"" + a->last_state() + "\"");
}

}  // namespace

// In each shape REF comes first, since the checks look up their object from argument 0 and take
// the expected value from argument 1.
std::vector<CommandSpec> media_commands() {
  return {
      expectation("volume", "REF V", check_volume),
      expectation("playing", "REF true|false", check_playing),
      expectation("tween", "REF playing|paused|idle", check_tween),
      expectation("animation", "REF STATE", check_animation),
  };
}

}  // namespace lp
