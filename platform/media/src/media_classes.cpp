/*
 * Adds the media components to the registry, through which the engine knows them by class; a new
 * component has to be added here as well as described in its own file.
 */
#include "platform/media/media_classes.h"

#include "platform/engine/registry.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/caption_line.h"
#include "platform/media/cue_colour.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"
#include "platform/media/particle_burst.h"
#include "platform/media/sound_caption.h"
#include "platform/media/text3d_fade.h"
#include "platform/media/tween.h"
#include "platform/media/walk_cycle.h"

namespace lp {

void register_media(Registry& registry) {
  (void)registry;  // each media class adds one line here
  registry.add<Mesh>();
  // drawn_camera() looks this class up by type and reports no camera at all if it is not
  // registered.
  registry.add<Camera>();
  registry.add<AudioSource>();
  registry.add<Tween>();
  registry.add<Animator>();
  registry.add<ParticleBurst>();
  registry.add<Material>();
  registry.add<Text3DFade>();
  registry.add<SoundCaption>();
  registry.add<CaptionLine>();
  registry.add<CueColour>();
  registry.add<WalkCycle>();
}

}  // namespace lp
