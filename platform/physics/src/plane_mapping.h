// The one place where ground-plane quantities turn into Box2D's and back.
//
// Box2D's x is world X and its y is world Z. Yaw turns +Z towards +X; drawn with x to the right
// and y up that is clockwise, while Box2D's angles run counter-clockwise, so the two have
// opposite signs. Angular velocities follow the angles.
#pragma once

#include <box2d/box2d.h>

#include "platform/physics/physics_world.h"

namespace lp::plane {

inline b2Vec2 to_box2d(PlaneVector v) {
  return {v.x, v.z};
}
inline PlaneVector from_box2d(const b2Vec2& v) {
  return {v.x, v.y};
}

inline float to_box2d_angle(float yaw) {
  return -yaw;
}
inline float from_box2d_angle(float angle) {
  return -angle;
}

inline b2BodyType to_box2d(BodyType type) {
  switch (type) {
    case BodyType::kStatic:
      return b2_staticBody;
    case BodyType::kKinematic:
      return b2_kinematicBody;
    case BodyType::kDynamic:
      return b2_dynamicBody;
  }
  return b2_staticBody;
}

inline BodyType from_box2d(b2BodyType type) {
  switch (type) {
    case b2_staticBody:
      return BodyType::kStatic;
    case b2_kinematicBody:
      return BodyType::kKinematic;
    case b2_dynamicBody:
      return BodyType::kDynamic;
  }
  return BodyType::kStatic;
}

}  // namespace lp::plane
