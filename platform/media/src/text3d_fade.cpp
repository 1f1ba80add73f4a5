#include "platform/media/text3d_fade.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/media/camera.h"
#include "platform/media/camera_view.h"
#include "platform/ui/ui_codecs.h"
#include "platform/ui/widgets.h"

namespace lp {

void Text3DFade::describe(ClassBuilder<Text3DFade>& c) {
  c.field("topLeft", &Text3DFade::topLeft);
  c.field("bottomRight", &Text3DFade::bottomRight);
  c.field("band", &Text3DFade::band);
}

void Text3DFade::awake() {
  if (const Text3D* text = owner().get_component<Text3D>()) alpha_ = text->color.a;
}

void Text3DFade::late_update() {
  Text3D* text = owner().get_component<Text3D>();
  const Camera* camera = drawn_camera(world());
  if (!text || !camera) return;
  const auto box = CameraView(*camera).text_box(text->text, text->size, owner().position());
  float share = 0.0f;
  if (box) {
    // How far the box keeps inside each edge, in picture heights (the width is 16:9 of it).
    const float inside = std::min({(box->x0 - topLeft.x) * kReferenceAspect,
                                   (bottomRight.x - box->x1) * kReferenceAspect,
                                   box->y0 - topLeft.y, bottomRight.y - box->y1});
    share = std::clamp(inside / std::max(band, 1e-4f), 0.0f, 1.0f);
  }
  text->color.a = alpha_ * share;
}

}  // namespace lp
