/*
 * Compares the source's play count with the last one seen, so a restart during playback cues
 * again, while several starts between two updates give one cue.
 */
#include "platform/media/sound_caption.h"

#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/presentation.h"

namespace lp {

void SoundCaption::describe(ClassBuilder<SoundCaption>& c) {
  c.field("caption", &SoundCaption::caption);
}

void SoundCaption::update() {
  const AudioSource* source = owner().get_component<AudioSource>();
  if (!source || source->play_count() == plays_seen_) return;
  plays_seen_ = source->play_count();
  if (Presentation* p = world().find_service<Presentation>()) {
    p->cue(caption, world().time().realtime());
  }
}

}  // namespace lp
