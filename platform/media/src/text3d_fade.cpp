#include "platform/media/text3d_fade.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/world.h"
#include "platform/media/camera.h"
#include "platform/media/camera_view.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace lp {

namespace {

template <class T>
const T* live(const Object& o) {
  const T* c = o.get_component<T>();
  return c && c->alive() && c->enabled() ? c : nullptr;
}

// What of the picture the UI covers, as shares of it: the Rects of the shown texts and of
// the shown images at least half opaque. The UI is the trees of Rects below the roots; the
// 3D scene's objects (a level of thousands) have none and are not walked.
// `parent` is where the object's Rect is placed: its parent's rectangle, or the screen.
void covered(const ObjectRef& ref, bool root, const ScreenRect& parent,
             std::vector<PictureBox>& out) {
  const Object* o = ref.get();
  if (!o || !o->active_in_hierarchy()) return;
  const Rect* rect = live<Rect>(*o);
  if (!rect && !root) return;
  // Worked out once here for the children, as Rect::screen_rect() would for each of them
  // (any Rect places them, a disabled one too).
  const Rect* placing = o->get_component<Rect>();
  const ScreenRect here = placing ? placing->placed_in(parent) : parent;
  if (rect) {
    const Image* image = live<Image>(*o);
    const Text* text = live<Text>(*o);
    if ((image && image->shown && image->color.a >= 0.5f) ||
        (text && text->color.a > 0.0f &&
         text->text.find_first_not_of(" \t\n") != std::string::npos)) {
      const ScreenRect& r = here;
      out.push_back({r.x / kReferenceWidth, r.y / kReferenceHeight, (r.x + r.w) / kReferenceWidth,
                     (r.y + r.h) / kReferenceHeight});
    }
  }
  for (const ObjectRef& c : o->children()) covered(c, false, here, out);
}

// The UI's boxes, shared by every Text3DFade of a world: the walk of the UI trees is most of a
// fade's cost, and the fades of a level run one after another in the late step. A fade takes
// the boxes found in the steps before it while only fades ran (a fade changes no UI: World's
// step_serial() one apart from the last fade's), and walks again otherwise: another late step
// (a caption, a banner's room) may change the UI between two fades of a frame, and each fade
// sees the UI as it stands in its own turn, as a walk of its own would.
class UiBoxes {
 public:
  static UiBoxes& of(World& world) {
    if (UiBoxes* found = world.find_service<UiBoxes>()) return *found;
    auto made = std::make_shared<UiBoxes>();
    world.add_service(made);
    return *made;
  }
  // Every fade's late step calls this first, whether or not it needs the boxes.
  void begin_step(std::uint64_t serial) {
    if (serial != serial_ + 1) walked_ = false;
    serial_ = serial;
  }
  const std::vector<PictureBox>& boxes(const World& world) {
    if (!walked_) {
      boxes_.clear();
      const ScreenRect screen{0, 0, kReferenceWidth, kReferenceHeight};
      for (const ObjectRef& root : world.roots()) covered(root, true, screen, boxes_);
      walked_ = true;
    }
    return boxes_;
  }

 private:
  std::uint64_t serial_ = 0;  // World::step_serial() in the last fade's step
  bool walked_ = false;       // boxes_ hold the UI as it stood in that step
  std::vector<PictureBox> boxes_;
};

// How far apart two boxes lie, in picture heights (0 when they meet).
float gap(const PictureBox& a, const PictureBox& b) {
  const float dx = std::max({0.0f, b.x0 - a.x1, a.x0 - b.x1}) * kReferenceAspect;
  const float dy = std::max({0.0f, b.y0 - a.y1, a.y0 - b.y1});
  return std::max(dx, dy);
}

}  // namespace

void Text3DFade::describe(ClassBuilder<Text3DFade>& c) {
  c.field("band", &Text3DFade::band);
}

void Text3DFade::awake() {
  if (const Text3D* text = owner().get_component<Text3D>()) alpha_ = text->color.a;
}

void Text3DFade::late_update() {
  UiBoxes& ui = UiBoxes::of(world());
  ui.begin_step(world().step_serial());
  Text3D* text = owner().get_component<Text3D>();
  const Camera* camera = drawn_camera(world());
  if (!text || !camera) return;
  const auto box = CameraView(*camera).text_box(text->text, text->size, owner().position());
  float share = 0.0f;
  if (box) {
    // The picture's edges cut a text as the UI would.
    float nearest = std::min({(box->x0) * kReferenceAspect, (1.0f - box->x1) * kReferenceAspect,
                              box->y0, 1.0f - box->y1});
    for (const PictureBox& b : ui.boxes(world())) nearest = std::min(nearest, gap(*box, b));
    share = std::clamp((nearest - kTouch) / std::max(band, 1e-4f), 0.0f, 1.0f);
  }
  text->color.a = alpha_ * share;
}

}  // namespace lp
