/*
 * Turns Box2D's callbacks per fixture contact into one report per pair of bodies, by keeping a
 * count for each touching pair in a sorted list that BeginContact raises and EndContact lowers.
 */
#include "platform/physics/src/contact_recorder.h"

#include <algorithm>
#include <utility>

namespace lp {
namespace {

bool slots_before(const SlotPair& x, const SlotPair& y) {
  return x.a != y.a ? x.a < y.a : x.b < y.b;
}

}  // namespace

SlotPair ContactRecorder::pair_of(b2Contact& contact) {
  auto a = static_cast<std::uint32_t>(contact.GetFixtureA()->GetBody()->GetUserData().pointer);
  auto b = static_cast<std::uint32_t>(contact.GetFixtureB()->GetBody()->GetUserData().pointer);
  // Box2D may hand over the fixtures in either order; the lower slot goes first so that a pair has
  // one key.
  if (b < a) std::swap(a, b);
  return {a, b};
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  const SlotPair bodies = pair_of(*contact);
  auto it = std::lower_bound(
      touching_.begin(), touching_.end(), bodies,
      [](const Touch& t, const SlotPair& key) { return slots_before(t.bodies, key); });
  if (it != touching_.end() && it->bodies.a == bodies.a && it->bodies.b == bodies.b) {
    ++it->fixture_contacts;
    return;
  }
  touching_.insert(it, Touch{bodies, 1});
  begun_.push_back(bodies);
}

void ContactRecorder::EndContact(b2Contact* contact) {
  const SlotPair bodies = pair_of(*contact);
  auto it = std::lower_bound(
      touching_.begin(), touching_.end(), bodies,
      [](const Touch& t, const SlotPair& key) { return slots_before(t.bodies, key); });
  if (it == touching_.end() || it->bodies.a != bodies.a || it->bodies.b != bodies.b) return;
  // A car of two boxes against a wall counts 2; the pair ends when both contacts have ended.
  if (--it->fixture_contacts == 0) touching_.erase(it);
}

}  // namespace lp
