/*
 * Writes both volumes to the progress store as given; keeping them within 0.0 to 1.0 is the
 * caller's part.
 */
#include "core/volume_settings.h"

#include "core/player_settings.h"
#include "core/store_keys.h"
#include "platform/store/store.h"

namespace lplate {

void save_volumes(lp::Store& store, float music, float sfx) {
  lp::Store::Batch batch(store);
  store.set_float(kMusicVolume.key, music);
  store.set_float(kSfxVolume.key, sfx);
  batch.commit();
}

}  // namespace lplate
