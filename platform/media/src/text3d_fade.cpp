#include "platform/media/text3d_fade.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/world.h"
#include "platform/media/camera.h"
#include "platform/media/camera_view.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace lp {

namespace {

// What of the picture the UI covers, as shares of it: the Rects of the shown texts and of
// the shown images at least half opaque. The UI is the trees of Rects below the roots; the
// 3D scene's objects (a level of thousands) have none and are not walked. A Rect places its
// children in its rectangle, a root's even while switched off; below the roots a switched-off
// Rect hides what is under it.
//
// The UI's boxes are shared by every Text3DFade of a world. Which objects could hold one
// (the Rects, in hierarchy order, with their images and texts) changes only with the tree's
// shape: that list is made again only after World::structure_version() moved. What it shows
// (activity, switches, places, colours, texts) is read again at each walk: game code changes
// those fields directly. The fades of a level run one after another in the late step, so a
// fade takes the boxes found in the steps before it while only fades ran (a fade changes no
// UI: World's step_serial() one apart from the last fade's), and walks again otherwise:
// another late step (a caption, a banner's room) may change the UI between two fades of a
// frame, and each fade sees the UI as it stands in its own turn, as a walk of its own would.
class FadeShared {
 public:
  static FadeShared& of(World& world) {
    if (FadeShared* found = world.find_service<FadeShared>()) return *found;
    auto made = std::make_shared<FadeShared>();
    world.add_service(made);
    return *made;
  }
  // Every fade's late step calls this first, whether or not it needs the boxes.
  void begin_step(std::uint64_t serial) {
    if (serial != serial_ + 1) walked_ = viewed_ = false;
    serial_ = serial;
  }
  // The drawn camera's view, or nothing: shared as the boxes are (a fade moves no camera).
  const std::optional<CameraView>& view(const World& world) {
    if (!viewed_) {
      const Camera* camera = drawn_camera(world);
      view_.reset();
      if (camera) view_.emplace(*camera);
      viewed_ = true;
    }
    return view_;
  }
  const std::vector<PictureBox>& boxes(const World& world) {
    if (!walked_) {
      if (world.structure_version() != planned_) make_plan(world);
      walk();
      walked_ = true;
    }
    return boxes_;
  }

 private:
  // A Rect that may place or show a box. Pointers hold while the tree's shape does.
  struct Entry {
    const Object* object;
    const Rect* rect;
    const Image* image;
    const Text* text;
    int parent;       // the entry whose rectangle places this one; -1: the screen
    bool root;        // its Rect places its children while switched off
    std::size_t end;  // one past its last descendant in the plan
  };

  void make_plan(const World& world) {
    plan_.clear();
    for (const ObjectRef& root : world.roots()) {
      const Object* o = root.get();
      if (!o) continue;
      if (o->get_component<Rect>()) {
        add(*o, -1, true);
      } else {
        for (const ObjectRef& c : o->children()) {
          if (const Object* child = c.get()) add(*child, -1, false);
        }
      }
    }
    planned_ = world.structure_version();
    placed_.resize(plan_.size());
  }
  void add(const Object& o, int parent, bool root) {
    const Rect* rect = o.get_component<Rect>();
    if (!rect) return;
    const auto self = static_cast<int>(plan_.size());
    plan_.push_back({&o, rect, o.get_component<Image>(), o.get_component<Text>(), parent, root, 0});
    for (const ObjectRef& c : o.children()) {
      if (const Object* child = c.get()) add(*child, self, false);
    }
    plan_[static_cast<std::size_t>(self)].end = plan_.size();
  }

  void walk() {
    boxes_.clear();
    const ScreenRect screen{0, 0, kReferenceWidth, kReferenceHeight};
    for (std::size_t i = 0; i < plan_.size();) {
      const Entry& e = plan_[i];
      const bool on = e.rect->enabled();
      // The parent placed this one only if it was walked; its subtree ends with it otherwise.
      if (!e.object->active_in_hierarchy() || (!on && !e.root)) {
        i = e.end;
        continue;
      }
      const ScreenRect& parent =
          e.parent < 0 ? screen : placed_[static_cast<std::size_t>(e.parent)];
      const ScreenRect r = e.rect->placed_in(parent);
      placed_[i] = r;
      if (on && shows(e)) {
        boxes_.push_back({r.x / kReferenceWidth, r.y / kReferenceHeight,
                          (r.x + r.w) / kReferenceWidth, (r.y + r.h) / kReferenceHeight});
      }
      ++i;
    }
  }
  static bool shows(const Entry& e) {
    const Image* image = e.image && e.image->enabled() ? e.image : nullptr;
    const Text* text = e.text && e.text->enabled() ? e.text : nullptr;
    return (image && image->shown && image->color.a >= 0.5f) ||
           (text && text->color.a > 0.0f &&
            text->text.find_first_not_of(" \t\n") != std::string::npos);
  }

  std::uint64_t serial_ = 0;  // World::step_serial() in the last fade's step
  bool walked_ = false;       // boxes_ hold the UI as it stood in that step
  bool viewed_ = false;       // view_ holds the drawn camera's as it stood then
  std::optional<CameraView> view_;
  std::vector<PictureBox> boxes_;
  std::uint64_t planned_ = ~std::uint64_t{0};  // World::structure_version() plan_ was made at
  std::vector<Entry> plan_;         // in hierarchy order, each parent before its children
  std::vector<ScreenRect> placed_;  // each walked entry's rectangle, by plan index
};

// How far apart two boxes lie, in picture heights (0 when they meet).
float gap(const PictureBox& a, const PictureBox& b) {
  const float dx = std::max(0.0f, std::max(b.x0 - a.x1, a.x0 - b.x1)) * kReferenceAspect;
  const float dy = std::max(0.0f, std::max(b.y0 - a.y1, a.y0 - b.y1));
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
  FadeShared& shared = FadeShared::of(world());
  shared.begin_step(world().step_serial());
  Text3D* text = owner().get_component<Text3D>();
  if (!text) return;
  const std::optional<CameraView>& view = shared.view(world());
  if (!view) return;
  const auto box = view->text_box(text->text, text->size, owner().position());
  float share = 0.0f;
  if (box) {
    // The picture's edges cut a text as the UI would.
    float nearest = std::min({(box->x0) * kReferenceAspect, (1.0f - box->x1) * kReferenceAspect,
                              box->y0, 1.0f - box->y1});
    // Within kTouch of anything it is gone, whatever else lies nearer: the UI is not walked
    // for a text at an edge, and the boxes are looked at only until one is that near.
    if (nearest > kTouch) {
      for (const PictureBox& b : shared.boxes(world())) {
        nearest = std::min(nearest, gap(*box, b));
        if (nearest <= kTouch) break;
      }
    }
    share = std::clamp((nearest - kTouch) / std::max(band, 1e-4f), 0.0f, 1.0f);
  }
  text->color.a = alpha_ * share;
}

}  // namespace lp
