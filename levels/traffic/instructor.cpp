/*
 * Shows the player a short hint before a rule applies, at most once per rule in a level. The first
 * update in play collects the level's tagged volumes into ahead_, and later updates compare the
 * car's distance and heading with those still listed. Rules broken often get their hint from
 * another distance and with the limit in the text. hinted_ remembers the rules already spoken of,
 * and shown_ tells overlapping hints apart.
 */
#include "levels/traffic/instructor.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "core/licence_record.h"
#include "core/player_settings.h"
#include "levels/traffic/driving_player_controller.h"
#include "levels/traffic/game_play_controller.h"
#include "levels/traffic/level_load.h"
#include "levels/traffic/speed_limit.h"
#include "levels/traffic/speed_limit_rule.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/store.h"

namespace lplate {

namespace {

void collect(lp::Object& o, std::vector<lp::ObjectRef>& out) {
  for (const lp::ObjectRef& child : o.children()) {
    out.push_back(child);
    collect(*child, out);
  }
}

}  // namespace

void Instructor::describe(lp::ClassBuilder<Instructor>& c) {
  c.field("Hint", &Instructor::Hint);
  c.field("lead", &Instructor::lead);
  c.field("earlyLead", &Instructor::earlyLead);
}

void Instructor::start() {
  off_ = switch_on(world().service<lp::Store>(), kHintsOff);
  Hint.object()->set_active(false);
}

// Adds this run's faults to the stored count; each check not followed adds 1. Without a live car
// the stored count decides alone.
bool Instructor::broken_often(const RuleKind& kind) const {
  int faults = world().service<lp::Store>().get_int(fault_count_key(kind.id));
  if (const auto& car = DrivingPlayerController::Instance; car && car->alive()) {
    for (const RuleCheck& c : car->checks()) faults += !c.followed && c.rule == kind.id;
  }
  return faults >= kFaultsForEarly;
}

void Instructor::begin_drive() {
  // Set before the root is looked up, so a level without one is not searched again on each update.
  begun_ = true;
  const auto& load = LevelLoad::Instance;
  lp::Object* found = load && load->alive() ? load->current_root() : nullptr;
  if (!found) return;
  lp::Object& root = *found;
  std::vector<lp::ObjectRef> all;
  collect(root, all);
  for (const lp::ObjectRef& o : all) {
    const RuleKind* kind = rule_for_tag(o->tag());
    if (kind && !kind->hint.empty() && o->get_component<lp::BoxCollider>()) {
      ahead_.push_back({kind, o});
    }
  }
  if (const auto* limit = root.get_component<SpeedLimit>()) {
    // Marked as hinted because this hint is said at once, for the whole level, and not on
    // approach.
    hinted_.insert(rule::kSpeedLimit.id);
    say(speed_hint(limit->limit, limit->grace, broken_often(rule::kSpeedLimit)));
  }
}

void Instructor::update() {
  if (off_) return;
  const auto& game = GamePlayController::Instance;
  const auto& car = DrivingPlayerController::Instance;
  if (!game || !game->alive() || !game->in_play() || !car || !car->alive()) return;
  if (!begun_) begin_drive();
  lp::Object& body = car->owner();
  const auto* rb = body.get_component<lp::Rigidbody>();
  // The floor gives a standing car, or one without a Rigidbody, the reach of kSlowest.
  const float speed = std::max(kSlowest, rb ? glm::length(rb->velocity()) : 0.0f);
  for (auto it = ahead_.begin(); it != ahead_.end();) {
    if (!it->volume || hinted_.contains(it->kind->id)) {
      it = ahead_.erase(it);
      continue;
    }
    lp::Object& v = *it->volume;
    const glm::vec3 forward = v.forward();
    // Only a rule the car is heading for: its near edge ahead, its way the car's.
    const float half = v.get_component<lp::BoxCollider>()->size().z * 0.5f;
    // Distance along the volume's own forward axis to its near edge. A centre 20 ahead with a
    // depth of 4 gives 18; at speed 10 and a lead of 2 the reach is 20, so the hint shows.
    const float to_edge = glm::dot(v.position() - body.position(), forward) - half;
    const bool towards = glm::dot(body.forward(), forward) > 0.5f;
    const bool early = broken_often(*it->kind);
    if (towards && to_edge > 0.0f && to_edge <= speed * (early ? earlyLead : lead) &&
        v.active_in_hierarchy()) {
      hinted_.insert(it->kind->id);
      say(std::string(early ? it->kind->hint_with_limit : it->kind->hint));
      it = ahead_.erase(it);
      continue;
    }
    ++it;
  }
}

void Instructor::say(std::string text) {
  start_sequence(show(std::move(text)), "Hint");
}

lp::Sequence Instructor::show(std::string text) {
  // Each hint takes a number. If hint 2 appears while hint 1 waits, hint 1 wakes to find shown_ at
  // 2 and leaves the newer text up.
  const int mine = ++shown_;
  Hint->text = std::move(text);
  Hint.object()->set_active(true);
  co_await lp::Wait{kShown};
  if (mine == shown_) Hint.object()->set_active(false);
}

}  // namespace lplate
