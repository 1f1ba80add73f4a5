/*
 * Records a respawn pose in two stages: a contact starts record_point, which copies the volume's
 * pose into the marker P after a short wait. RespawnButton later reads only P, so it needs no link
 * to the volume that was passed.
 */
#include "levels/r_spawn_car.h"

#include "core/class_ref.h"
#include "levels/trigger_tags.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace lplate {

std::shared_ptr<RSpawnCar> RSpawnCar::Intance;

void RSpawnCar::describe(lp::ClassBuilder<RSpawnCar>& c) {
  c.instance(&RSpawnCar::Intance);
  c.field("P", &RSpawnCar::P);
  c.field("REspawnButton", &RSpawnCar::REspawnButton);
  c.field("Enb", &RSpawnCar::Enb);
  c.op("RespawnButton", &RSpawnCar::RespawnButton);
}

void RSpawnCar::start() {
  Intance = shared_self(*this);
}

void RSpawnCar::on_trigger_enter(lp::ObjectRef other) {
  start_sequence(record_point(other), "Respawn");
}

lp::Sequence RSpawnCar::record_point(lp::ObjectRef volume) {
  if (!volume->compare_tag(trigger_tag::kRespawn)) co_return;
  // Enb drops to false at the first respawn point, so later points update the pose without
  // activating the button again.
  if (Enb) {
    REspawnButton->set_active(true);
    Enb = false;
  }
  co_await lp::Wait{kRecordDelay};
  // Until the wait ends P keeps its previous pose, and a press in that time uses it.
  P->set_position(volume->position());
  P->set_rotation(volume->rotation());
}

// At rest: a car that kept its speed would leave the respawn pose at once.
void RSpawnCar::RespawnButton() {
  lp::Object& car = owner();
  if (auto* vehicle = car.get_component<lp::VehicleController>()) {
    vehicle->place(P->position(), P->rotation());
    return;
  }
  car.set_position(P->position());
  car.set_rotation(P->rotation());
  // Without a vehicle model the pose is set directly, so linear and angular velocity have to be
  // cleared separately.
  if (auto* body = car.get_component<lp::Rigidbody>()) {
    body->set_velocity(glm::vec3(0.0f));
    body->set_angular_velocity(0.0f);
  }
}

}  // namespace lplate
