// CaptionLine: where captions of sound cues show (see presentation.h): its
// `label` shows the caption in force, and the object's own Image - the
// backdrop that keeps the words readable over the 3D view - shows only while
// there is one.
//
// Scene file:
//   { "type": "CaptionLine", "label": "Canvas/Captions/Label" }
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

namespace lp {

class CaptionLine : public Component {
 public:
  static constexpr std::string_view kClassName = "CaptionLine";
  static void describe(ClassBuilder<CaptionLine>& c);

  Ref<Text> label;

  void on_enable() override { late_update(); }
  // Late, so that a cue heard this frame mostly shows in it (at worst in the next).
  void late_update() override;
};

}  // namespace lp
