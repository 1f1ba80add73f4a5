// SoundCaption: the caption of a sound cue, on the object of its
// AudioSource. Each time the source starts playing, the caption goes to the
// Presentation service, which CaptionLine texts show while captions are on.
//
// Scene file, beside the object's AudioSource:
//   { "type": "SoundCaption", "caption": "[Horn]" }
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"

namespace lp {

class SoundCaption : public Component {
 public:
  static constexpr std::string_view kClassName = "SoundCaption";
  static void describe(ClassBuilder<SoundCaption>& c);

  std::string caption;

  void update() override;

 private:
  std::uint64_t plays_seen_ = 0;
};

}  // namespace lp
