// DrivingCamera: puts its object (the driving camera, which the game shows and hides) behind
// and above the active player vehicle, looking at it. It closes on its place smoothly, in the
// late step after all movement of the frame; the first frame after it is shown, and when the car
// was put down elsewhere, it jumps there.
//
// In the top view (Driving::top_view()) it looks down from high above instead, the car's
// heading up the screen. Where a route lies ahead (the children of the object tagged "Route",
// whose last is where the car is to stop: a parking bay), it frames the car and that end
// together, rising as far as it needs to, both kept in the middle of the picture, clear of
// the controls along its edges.
//
// Scene file:
//   { "type": "DrivingCamera", "distance": 6.5, "height": 3, "topHeight": 24 }
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/component.h"

namespace lp {

class DrivingCamera : public Component {
 public:
  static constexpr std::string_view kClassName = "DrivingCamera";
  static void describe(ClassBuilder<DrivingCamera>& c);

  float distance = 6.5f;    // m behind the car
  float height = 3.0f;      // m above it
  float lookHeight = 1.0f;  // m above the car's origin, where it looks
  float follow = 5.0f;      // 1/s: the share of the way to its place covered, per second
  float topHeight = 24.0f;  // m above the car in the top view, at the least
  // The share of the picture's half height (and half width) from its centre that the car
  // and the route's end are kept within, and the margin round each of them.
  static constexpr float kFrameShare = 0.5f;
  static constexpr float kFrameMargin = 5.0f;   // m
  static constexpr float kJumpDistance = 3.0f;  // m in one frame

  void on_enable() override;
  void on_disable() override;
  void late_update() override;

 private:
  // Where the camera is to be and what it looks at, in the top view.
  void top_view_place(const Object& target, const glm::vec3& ahead, glm::vec3& place,
                      glm::quat& turn) const;
  bool jump_ = true;
  glm::vec3 last_target_{0.0f};
};

}  // namespace lp
