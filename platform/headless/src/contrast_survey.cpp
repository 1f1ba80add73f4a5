#include "platform/headless/src/contrast_survey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <optional>
#include <typeindex>

#include "platform/engine/world.h"
#include "platform/media/camera.h"
#include "platform/media/camera_view.h"
#include "platform/media/mesh.h"
#include "platform/sdk/consent/consent_form_look.h"
#include "platform/sdk/consent/user_consent.h"
#include "platform/ui/contrast.h"
#include "platform/ui/rect.h"
#include "platform/ui/sprite_look.h"
#include "platform/ui/widgets.h"

namespace lp {

namespace {

// A mesh is ground when it lies flat and spans at least this much both ways (metres): a
// road's width, a car park's floor; at most this high.
constexpr float kGroundSpan = 6.0f;
constexpr float kGroundHeight = 0.5f;
// An image over the whole screen at least this opaque is a panel's backdrop, which hides what
// lies under it (as the banner check counts it).
constexpr float kHides = 0.5f;
// A line of text is about this wide a letter, as a share of its font size (DejaVu Sans).
constexpr float kLetterWidth = 0.55f;

template <class T>
const T* live(const Object& o) {
  const T* c = o.get_component<T>();
  return c && c->alive() && c->enabled() ? c : nullptr;
}

bool blank(const std::string& s) {
  return s.find_first_not_of(" \t\n") == std::string::npos;
}

Color tinted(const Color& tint, const Color& ink) {
  return {tint.r * ink.r, tint.g * ink.g, tint.b * ink.b, tint.a * ink.a};
}

// What the 3D view shows behind the UI: at a point of the screen, the sky, or the ground the
// view meets there, each as its darkest and its lightest colour.
class WorldBehind {
 public:
  explicit WorldBehind(const World& world) {
    const Camera* camera = drawn_camera(world);
    if (!camera) {
      sky_ = {{0, 0, 0, 1}};  // the cleared window
      return;
    }
    view_.emplace(*camera);
    std::vector<Color> sky{camera->background};
    if (camera->sky && !camera->orthographic) {
      const SkyColors colors = sky_colors(camera->background);
      sky.push_back(colors.horizon);
      sky.push_back(colors.zenith);
    }
    sky_ = extremes(sky);
    if (const ClassInfo* cls = world.registry().find(std::type_index(typeid(Mesh)))) {
      for (const Component* c : world.components_of(*cls)) {
        if (!c->is_active_and_enabled()) continue;
        const auto& mesh = static_cast<const Mesh&>(*c);
        if (mesh.shape != MeshShape::kPlane && mesh.shape != MeshShape::kBox) continue;
        const glm::vec3 span = glm::abs(c->owner().lossy_scale() * mesh.size);
        const bool flat = mesh.shape == MeshShape::kPlane || span.y <= kGroundHeight;
        if (flat && span.x >= kGroundSpan && span.z >= kGroundSpan) {
          ground_.push_back({c->owner().position(), glm::inverse(c->owner().rotation()),
                             span * 0.5f, mesh.color});
        }
      }
    }
  }

  // The colours that may lie behind a point of the reference screen: those of the ground the
  // view meets there (every piece of it that lies at that place), else the sky's.
  std::vector<Color> at(glm::vec2 point) const {
    if (!view_) return sky_;
    const auto hit = view_->ground_point({point.x / kReferenceWidth, point.y / kReferenceHeight});
    if (!hit) return sky_;
    std::vector<Color> under;
    for (const Ground& g : ground_) {
      const glm::vec3 local = g.inverse_rotation * (*hit - g.centre);
      if (std::abs(local.x) <= g.half.x && std::abs(local.z) <= g.half.z) under.push_back(g.color);
    }
    // Ground that no floor covers shows the background, as the sky does.
    return under.empty() ? sky_ : extremes(under);
  }

 private:
  struct Ground {
    glm::vec3 centre;
    glm::quat inverse_rotation;
    glm::vec3 half;  // half its span, world units
    Color color;
  };

  static std::vector<Color> extremes(const std::vector<Color>& colours) {
    auto darker = [](const Color& a, const Color& b) {
      return relative_luminance(a) < relative_luminance(b);
    };
    const auto [dark, light] = std::minmax_element(colours.begin(), colours.end(), darker);
    Color d = *dark, l = *light;
    d.a = l.a = 1.0f;
    return {d, l};
  }

  std::optional<CameraView> view_;
  std::vector<Color> sky_;
  std::vector<Ground> ground_;
};

struct Layer {
  ScreenRect rect;
  Color color;         // as it is drawn: its tint on its sprite's ink, with alpha
  bool round = false;  // a disc inside `rect`, not all of it

  bool covers(glm::vec2 p) const {
    if (!round) return rect.contains(p.x, p.y);
    const glm::vec2 d = p - glm::vec2(rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f);
    return glm::length(d) <= rect.w * 0.5f;
  }
};

class Survey {
 public:
  explicit Survey(const World& world) : world_(world) {}

  void visit(const Object& o) {
    if (!o.active_in_hierarchy()) return;
    // A control the player cannot use now, with all it holds.
    if (const Button* b = live<Button>(o); b && !b->interactable) return;
    if (const Rect* rect = live<Rect>(o)) {
      const ScreenRect r = rect->screen_rect();
      if (const Image* image = live<Image>(o); image && image->shown && image->color.a > 0.0f) {
        const Color drawn = tinted(image->color, sprite_ink(image->sprite.name));
        // A panel's backdrop hides what was drawn before it from the reader.
        if (drawn.a >= kHides && r.x <= 0.0f && r.y <= 0.0f && r.x + r.w >= kReferenceWidth &&
            r.y + r.h >= kReferenceHeight) {
          found.clear();
        }
        if (sprite_role(image->sprite.name) == SpriteRole::kIcon) {
          add(o.path(), false, drawn, std::nullopt, middle(r));
          layers_.push_back(sprite_is_disc(image->sprite.name) ? Layer{disc(r), drawn, true}
                                                               : Layer{core(r), drawn});
        } else {
          layers_.push_back({r, drawn});
        }
      }
      if (const Text* t = live<Text>(o); t && !blank(t->text) && t->color.a > 0.0f) {
        const std::optional<Color> outline =
            t->outline.a > 0.0f ? std::optional<Color>(t->outline) : std::nullopt;
        add(o.path(), true, t->color, outline, ink_middle(*t, r));
      }
    }
    for (const ObjectRef& c : o.children()) {
      if (const Object* child = c.get()) visit(*child);
    }
  }

  std::vector<ContrastElement> found;

 private:
  // An element drawn in `ink` (with its alpha) at `at`, read against its outline if it has
  // one, else against what lies behind it there.
  void add(std::string element, bool text, const Color& ink, const std::optional<Color>& outline,
           glm::vec2 at) {
    float worst = 21.0f;
    for (const Color& world : world_.at(at)) {
      Color behind = world;
      for (const Layer& layer : layers_) {
        if (layer.covers(at)) behind = blend_over(layer.color, behind);
      }
      if (outline) behind = blend_over(*outline, behind);
      worst = std::min(worst, contrast_ratio(blend_over(ink, behind), behind));
    }
    found.push_back({std::move(element), text, worst});
  }

  static glm::vec2 middle(const ScreenRect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }
  // A square of `share` of the Rect's shorter side about its middle.
  static ScreenRect square(const ScreenRect& r, float share) {
    const float side = std::min(r.w, r.h) * share;
    const glm::vec2 m = middle(r);
    return {m.x - side * 0.5f, m.y - side * 0.5f, side, side};
  }
  // A disc's square: the sprite art draws discs 0.94 of their square across.
  static ScreenRect disc(const ScreenRect& r) { return square(r, 0.94f); }
  // What of any other icon surely lies behind what is put on it: the middle of the square it is
  // drawn in (kept to its aspect, centred), half as wide. An arrow leaves its Rect's edges clear
  // for a key's name.
  static ScreenRect core(const ScreenRect& r) { return square(r, 0.5f); }

  // The middle of a text's line (its first, where it wraps): its box's middle, moved to the
  // side it is aligned to by half the line's width.
  static glm::vec2 ink_middle(const Text& t, const ScreenRect& r) {
    const std::string line = t.text.substr(0, t.text.find('\n'));
    const float width = std::min(r.w, static_cast<float>(line.size()) * t.font_size * kLetterWidth);
    glm::vec2 at = middle(r);
    if (t.align == "left") at.x = r.x + width * 0.5f;
    if (t.align == "right") at.x = r.x + r.w - width * 0.5f;
    return at;
  }

  WorldBehind world_;
  std::vector<Layer> layers_;
};

// Both forms are laid out and coloured alike.
std::vector<ContrastElement> form_survey() {
  return {{"ConsentForm/Title", true, contrast_ratio(kFormInk, kFormPanel)},
          {"ConsentForm/Body", true, contrast_ratio(kFormMuted, kFormPanel)},
          {"ConsentForm/Consent", true, contrast_ratio(kFormAcceptInk, kFormAcceptFill)},
          {"ConsentForm/DoNotConsent", true, contrast_ratio(kFormInk, kFormDismissFill)}};
}

}  // namespace

bool ContrastElement::below() const {
  return ratio < (text ? kTextContrast : kIconContrast);
}

std::vector<ContrastElement> contrast_survey(const World& world) {
  if (const UserConsent* consent = world.find_service<UserConsent>()) {
    if (consent->form_on_screen()) return form_survey();
  }
  Survey survey(world);
  for (const ObjectRef& r : world.roots()) {
    if (const Object* o = r.get()) survey.visit(*o);
  }
  return std::move(survey.found);
}

std::string contrast_line(const ContrastElement& e) {
  char ratio[16];
  std::snprintf(ratio, sizeof ratio, "%.2f", static_cast<double>(e.ratio));
  return e.element + (e.text ? " text " : " icon ") + ratio;
}

}  // namespace lp
