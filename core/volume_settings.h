// The two volumes the settings panel saves: music ("voluemvalue") and
// effects ("Sfxvalue"), each 0.0 to 1.0 as the sliders hold them.
#pragma once

namespace lp {
class Store;
}

namespace lplate {

// Stores both volumes in one store batch, so that a kill keeps both of the
// new values or neither. Called inside a caller's own lp::Store::Batch, it
// joins that batch.
void save_volumes(lp::Store& store, float music, float sfx);

}  // namespace lplate
