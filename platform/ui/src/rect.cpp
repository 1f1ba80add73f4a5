#include "platform/ui/rect.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/engine/world.h"
#include "platform/ui/ui_scale.h"

namespace lp {

namespace {

constexpr ScreenRect kReferenceScreen{0, 0, kReferenceWidth, kReferenceHeight};

// Rounding of the layout's sums; an element a hundredth of a pixel out is in.
constexpr float kSlack = 0.01f;

// How near the middle of its parent an element's centre lies, as a share of the parent, to
// grow about the middle rather than from an edge: a title, a readout centred under the car,
// the coin counters of the top row (which keep clear of a wide phone's corner banners).
constexpr float kMiddleBand = 0.15f;

// How many times a group's elements are looked over for a relation that their scales broke.
constexpr int kPasses = 4;

bool same(const ScreenRect& a, const ScreenRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// How far each edge of `r` lies inside `outer` (left, top, right, bottom).
std::array<float, 4> margins(const ScreenRect& r, const ScreenRect& outer) {
  return {r.x - outer.x, r.y - outer.y, outer.x + outer.w - (r.x + r.w),
          outer.y + outer.h - (r.y + r.h)};
}

// How far `a` is clear of `b` to each side (a left of b, right of it, above, below).
std::array<float, 4> gaps(const ScreenRect& a, const ScreenRect& b) {
  return {b.x - (a.x + a.w), a.x - (b.x + b.w), b.y - (a.y + a.h), a.y - (b.y + b.h)};
}

// Whether two elements apart as designed (`designed`, their gaps) are still apart on a side
// they were apart on (`now`): two that passed through each other are not.
bool still_apart(const std::array<float, 4>& designed, const std::array<float, 4>& now) {
  for (std::size_t i = 0; i < designed.size(); ++i) {
    if (designed[i] >= -kSlack && now[i] >= 0.0f) return true;
  }
  return false;
}

bool apart_as_designed(const std::array<float, 4>& designed) {
  return std::any_of(designed.begin(), designed.end(), [](float x) { return x >= -kSlack; });
}

// Where on an axis an element grows from: 0 its low edge's side, 1 the high one's, 0.5 about
// the middle - the side of its parent it lies on as designed.
float grows_from(float lo, float len, float parent_lo, float parent_len) {
  const float off_middle = (lo + len * 0.5f - parent_lo) / parent_len - 0.5f;
  return off_middle < -kMiddleBand ? 0.0f : off_middle > kMiddleBand ? 1.0f : 0.5f;
}

// One axis of a fixed size (its anchors meet there) at `scale`: its distance from the
// parent's edge or middle at `from` (its designed one, `lo` and `len` as designed in a
// parent at `design_lo` of `design_len`) grows with it, so that a row of controls along an
// edge grows along it without running together and a corner's control stays in its corner,
// on a screen of any width.
void grow(float from, float& lo, float& len, float design_lo, float design_len, float parent_lo,
          float parent_len, float scale) {
  const float edge = lo + from * len;  // the element's own point that faces it
  const float distance = edge - (design_lo + from * design_len);
  len *= scale;
  lo = parent_lo + from * parent_len + distance * scale - from * len;
}

// The element on the screen at `scale`, in a UI the player chose `chosen` times the designed
// size. As designed, and smaller (where a group must shrink to fit a narrow screen), it keeps
// its anchors. Larger, each fixed axis grows from the side of its parent it lies on (grow).
ScreenRect scaled_in(const Rect& r, const ScreenRect& designed_parent, const ScreenRect& parent,
                     float scale, float chosen) {
  ScreenRect out = r.placed_in(parent, scale);
  if (chosen <= 1.0f) return out;
  const ScreenRect d = r.placed_in(designed_parent);
  if (r.anchor_min.x == r.anchor_max.x && designed_parent.w > 0.0f) {
    out.x = d.x;
    out.w = d.w;
    grow(grows_from(d.x, d.w, designed_parent.x, designed_parent.w), out.x, out.w,
         designed_parent.x, designed_parent.w, parent.x, parent.w, scale);
  }
  if (r.anchor_min.y == r.anchor_max.y && designed_parent.h > 0.0f) {
    out.y = d.y;
    out.h = d.h;
    grow(grows_from(d.y, d.h, designed_parent.y, designed_parent.h), out.y, out.h,
         designed_parent.y, designed_parent.h, parent.y, parent.h, scale);
  }
  return out;
}

// An element of a group as designed, and on the screen at scale 0 and 1: every edge, and
// so every margin and gap, is linear in the scale, e(k) = at0 + k (at1 - at0).
struct Laid {
  ScreenRect designed, at0, at1;

  ScreenRect at(float k) const {
    return {at0.x + k * (at1.x - at0.x), at0.y + k * (at1.y - at0.y), at0.w + k * (at1.w - at0.w),
            at0.h + k * (at1.h - at0.h)};
  }
};

// The largest scale up to `top` at which a length linear in it, f0 at 0 and f1 at 1, is not
// below 0 (a thousandth of a pixel to spare, for the sums' rounding); -1 where none is.
float largest(float f0, float f1, float top) {
  const float slope = f1 - f0;
  if (f0 + slope * top >= 0.0f) return top;
  if (slope >= 0.0f) return -1.0f;
  const float k = (f0 - 0.001f) / -slope;
  return k >= 0.0f ? k : -1.0f;
}

// The largest scale up to `top` at which the sides of `designed` that hold (all of them, or
// with `any` one) still hold; `top` where shrinking cannot mend them, or none held.
float keeping(const std::array<float, 4>& designed, const std::array<float, 4>& at0,
              const std::array<float, 4>& at1, bool any, float top) {
  float best = any ? -1.0f : top;
  bool held = false;
  for (std::size_t i = 0; i < designed.size(); ++i) {
    if (designed[i] < -kSlack) continue;
    held = true;
    const float k = largest(at0[i], at1[i], top);
    if (k < 0.0f && !any) continue;
    best = any ? std::max(best, k) : std::min(best, k);
  }
  return held && best >= 0.0f ? best : top;
}

float keeping_inside(const Laid& e, const ScreenRect& designed_outer, const ScreenRect& outer,
                     float top) {
  return keeping(margins(e.designed, designed_outer), margins(e.at0, outer), margins(e.at1, outer),
                 false, top);
}

// `a` and `b` at one scale; `b` may be a fixed area (a banner), the same at any scale.
float keeping_apart(const Laid& a, const Laid& b, float top) {
  return keeping(gaps(a.designed, b.designed), gaps(a.at0, b.at0), gaps(a.at1, b.at1), true, top);
}

// The scale of each element of a group: the player's (`top`) where it fits, else as large as
// keeps what held of it as designed - inside its parent and on the screen, clear of each
// sibling it was clear of and of the kept-clear areas; shrunk to fit a screen narrower than
// designed at most to UiScale::kSmallest.
std::vector<float> group_scales(const std::vector<const Rect*>& group,
                                const ScreenRect& designed_parent, const ScreenRect& parent,
                                const ScreenRect& screen, float top, float chosen,
                                const UiScale* ui) {
  std::vector<Laid> laid;
  laid.reserve(group.size());
  for (const Rect* r : group) {
    laid.push_back({r->placed_in(designed_parent),
                    scaled_in(*r, designed_parent, parent, 0.0f, chosen),
                    scaled_in(*r, designed_parent, parent, 1.0f, chosen)});
  }
  std::vector<Laid> areas;
  if (ui && ui->keep_clear) {
    const auto designed = ui->keep_clear(kReferenceScreen);
    const auto here = ui->keep_clear(screen);
    for (std::size_t i = 0; i < designed.size() && i < here.size(); ++i)
      areas.push_back({designed[i], here[i], here[i]});
  }
  std::vector<float> scale(laid.size(), top);
  for (std::size_t i = 0; i < laid.size(); ++i) {
    scale[i] = std::min(keeping_inside(laid[i], designed_parent, parent, top),
                        keeping_inside(laid[i], kReferenceScreen, screen, top));
  }
  // Elements that meet as designed (a counter's text on its bar) grow as one: each takes the
  // smallest scale among those it meets, directly or through others.
  std::vector<std::size_t> cluster(laid.size());
  for (std::size_t i = 0; i < laid.size(); ++i) cluster[i] = i;
  auto root = [&](std::size_t i) {
    while (cluster[i] != i) i = cluster[i] = cluster[cluster[i]];
    return i;
  };
  for (std::size_t i = 0; i < laid.size(); ++i) {
    for (std::size_t j = i + 1; j < laid.size(); ++j) {
      if (!apart_as_designed(gaps(laid[i].designed, laid[j].designed))) cluster[root(j)] = root(i);
    }
  }
  auto as_one = [&] {
    std::vector<float> least(laid.size(), top);
    for (std::size_t i = 0; i < laid.size(); ++i)
      least[root(i)] = std::min(least[root(i)], scale[i]);
    for (std::size_t i = 0; i < laid.size(); ++i) scale[i] = least[root(i)];
  };
  as_one();
  // Two elements that meet at their scales both take the largest scale at which they are
  // clear at one scale; that may bring one onto a third, so a few passes.
  for (int pass = 0; pass < kPasses; ++pass) {
    bool changed = false;
    for (std::size_t i = 0; i < laid.size(); ++i) {
      for (const Laid& area : areas) {
        const auto designed = gaps(laid[i].designed, area.designed);
        if (!apart_as_designed(designed) ||
            still_apart(designed, gaps(laid[i].at(scale[i]), area.at0)))
          continue;
        scale[i] = std::min(scale[i], keeping_apart(laid[i], area, scale[i]));
        changed = true;
      }
      for (std::size_t j = i + 1; j < laid.size(); ++j) {
        const auto designed = gaps(laid[i].designed, laid[j].designed);
        if (!apart_as_designed(designed) ||
            still_apart(designed, gaps(laid[i].at(scale[i]), laid[j].at(scale[j]))))
          continue;
        const float both = keeping_apart(laid[i], laid[j], std::min(scale[i], scale[j]));
        if (both < scale[i] || both < scale[j]) changed = true;
        scale[i] = std::min(scale[i], both);
        scale[j] = std::min(scale[j], both);
      }
    }
    as_one();
    if (!changed) break;
  }
  for (float& k : scale) k = std::clamp(k, std::min(top, UiScale::kSmallest), top);
  return scale;
}

// The Rect the object is placed in: its nearest parent's that has one; null on the screen.
const Rect* rect_parent(const Object& o) {
  for (const Object* p = o.parent().get(); p; p = p->parent().get()) {
    if (const Rect* r = p->get_component<Rect>()) return r;
  }
  return nullptr;
}

// A Rect that covers its parent's exactly at any scale: a panel, a layer of the HUD. It is
// no group of its own - what it holds is laid out with its siblings, which meet it on the
// same screen.
bool covers_parent(const Rect& r) {
  return r.anchor_min == glm::vec2(0.0f) && r.anchor_max == glm::vec2(1.0f) &&
         r.size == glm::vec2(0.0f) && r.position == glm::vec2(0.0f);
}

// The group of elements placed in `parent`'s Rect: its children with a Rect that are shown,
// those below children without one, and what shown children that cover it hold.
void placed_children(const Object& parent, std::vector<const Rect*>& out) {
  for (const ObjectRef& c : parent.children()) {
    const Object* child = c.get();
    if (!child) continue;
    const Rect* r = child->get_component<Rect>();
    if (!r) {
      placed_children(*child, out);
    } else if (child->active_self()) {
      if (covers_parent(*r)) {
        placed_children(*child, out);
      } else {
        out.push_back(r);
      }
    }
  }
}

}  // namespace

bool ScreenRect::inside(const ScreenRect& outer) const {
  const auto m = margins(*this, outer);
  return std::all_of(m.begin(), m.end(), [](float v) { return v >= -kSlack; });
}

ScreenRect Rect::screen_rect() const {
  return screen_rect(kReferenceScreen);
}

ScreenRect Rect::designed_rect() const {
  const Rect* parent = rect_parent(owner());
  return placed_in(parent ? parent->designed_rect() : kReferenceScreen);
}

Placement Rect::placement(const ScreenRect& screen) const {
  const UiScale* ui = world().find_service<UiScale>();
  const float chosen = ui ? std::clamp(ui->scale, 1.0f, UiScale::kLargest) : 1.0f;
  const Rect* parent = rect_parent(owner());
  if (!parent) {
    // Placed on the whole screen, alone in its group.
    const float scale =
        group_scales({this}, kReferenceScreen, screen, screen, chosen, chosen, ui)[0];
    return {scaled_in(*this, kReferenceScreen, screen, scale, chosen), scale};
  }
  // The group is laid out in the nearest Rect above that does not cover its own; a covering
  // one lies where that lies.
  const Rect* holder = parent;
  while (covers_parent(*holder)) {
    const Rect* above = rect_parent(holder->owner());
    if (!above) break;
    holder = above;
  }
  const Placement in = holder->placement(screen);
  if (in.scale == 1.0f && same(screen, kReferenceScreen)) return {placed_in(in.rect), 1.0f};
  std::vector<const Rect*> group;
  placed_children(holder->owner(), group);
  auto at = std::find(group.begin(), group.end(), this);
  if (at == group.end()) at = group.insert(group.end(), this);  // hidden: placed as if shown
  const ScreenRect designed = holder->designed_rect();
  const float scale = group_scales(group, designed, in.rect, screen, in.scale, chosen,
                                   ui)[static_cast<std::size_t>(at - group.begin())];
  return {scaled_in(*this, designed, in.rect, scale, chosen), scale};
}

}  // namespace lp
