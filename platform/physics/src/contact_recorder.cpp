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

// Box2D begins a contact before it solves the step's velocities: the bodies' velocities are
// still those they met with.
float ContactRecorder::closing_speed(b2Contact& contact) {
  const b2Body& a = *contact.GetFixtureA()->GetBody();
  const b2Body& b = *contact.GetFixtureB()->GetBody();
  b2WorldManifold manifold;
  contact.GetWorldManifold(&manifold);
  const int points = contact.GetManifold()->pointCount;
  float fastest = 0.0f;
  for (int i = 0; i < points; ++i) {
    // The normal points from A to B: A closes on B while its point moves faster along it.
    const b2Vec2 gap = a.GetLinearVelocityFromWorldPoint(manifold.points[i]) -
                       b.GetLinearVelocityFromWorldPoint(manifold.points[i]);
    fastest = std::max(fastest, b2Dot(gap, manifold.normal));
  }
  return fastest;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  const SlotPair bodies = pair_of(*contact);
  auto it = std::lower_bound(
      touching_.begin(), touching_.end(), bodies,
      [](const Touch& t, const SlotPair& key) { return slots_before(t.bodies, key); });
  if (it != touching_.end() && it->bodies.a == bodies.a && it->bodies.b == bodies.b) {
    ++it->fixture_contacts;
    // A second shape of the pair touching in the step the pair began: the harder meeting.
    for (Begun& b : begun_) {
      if (b.bodies.a == bodies.a && b.bodies.b == bodies.b) {
        b.closing_speed = std::max(b.closing_speed, closing_speed(*contact));
      }
    }
    return;
  }
  touching_.insert(it, Touch{bodies, 1});
  begun_.push_back({bodies, closing_speed(*contact)});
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
