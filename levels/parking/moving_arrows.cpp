/*
 * Computes the offset from total time rather than adding a step per frame, so frame rate cannot
 * make it drift; at 10 s it is 7.
 */
#include "levels/parking/moving_arrows.h"

#include "platform/engine/fault.h"
#include "platform/media/material.h"

namespace lplate {

void MovingArrows::update() {
  auto* material = owner().get_component<lp::Material>();
  if (!material) lp::raise_fault(owner().path() + " has no Material");
  material->set_texture_offset(static_cast<float>(time().time()) * kSpeed, 0.0f);
}

}  // namespace lplate
