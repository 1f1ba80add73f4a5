// Gathers Box2D's solid contacts while a step runs, so that the game can act on them after it:
// changing a body from inside a contact callback aborts in Box2D.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace lp {

// Body slots are stored in each b2Body's user data.
struct SlotPair {
  std::uint32_t a = 0;  // the lower slot
  std::uint32_t b = 0;
};

class ContactRecorder : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  // Box2D also calls this from inside DestroyBody, SetEnabled and SetType: it only counts.
  void EndContact(b2Contact* contact) override;

  // A body pair that started touching, and how fast they met.
  struct Begun {
    SlotPair bodies;
    float closing_speed = 0.0f;  // m/s, see CollisionEvent
  };
  // Body pairs that started touching since the last clear, in Box2D's order.
  const std::vector<Begun>& begun() const { return begun_; }
  void clear_begun() { begun_.clear(); }

 private:
  static SlotPair pair_of(b2Contact& contact);
  static float closing_speed(b2Contact& contact);

  // Touching fixture contacts per body pair, sorted by slots; a pair begins at its first.
  struct Touch {
    SlotPair bodies;
    int fixture_contacts = 0;
  };
  std::vector<Touch> touching_;
  std::vector<Begun> begun_;
};

}  // namespace lp
