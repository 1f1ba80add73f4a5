// The component classes of the media module.
#pragma once

namespace lp {
class Registry;
// Adds every media class (meshes, cameras, audio sources, tweens, animation,
// particles, materials) to a registry.
void register_media(Registry& registry);
}  // namespace lp
