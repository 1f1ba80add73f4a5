/*
 * Draws each playing burst as a set of sprites computed afresh every frame from the burst's
 * elapsed time. No piece has stored state: hash01 gives it the same numbers throughout one play
 * and others in the next. Bursts whose object has a usable Rect are drawn on the UI and the others
 * in the scene, both through draw(). The shake functions read the same components but draw
 * nothing.
 */
#include "platform/desktop/src/burst_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <typeindex>
#include <vector>

#include "platform/engine/world.h"
#include "platform/media/particle_burst.h"
#include "platform/ui/rect.h"

namespace lp {

namespace {

constexpr float kTwoPi = glm::two_pi<float>();
// A shake dies away within this many seconds of the burst's start.
constexpr float kShakeSeconds = 0.4f;

std::vector<const ParticleBurst*> playing_bursts(const World& world) {
  std::vector<const ParticleBurst*> out;
  const ClassInfo* cls = world.registry().find(std::type_index(typeid(ParticleBurst)));
  // The class is not registered in a game without bursts, which gives an empty list and not an
  // error.
  if (cls == nullptr) return out;
  for (Component* c : world.components_of(*cls)) {
    const auto* b = static_cast<const ParticleBurst*>(c);
    if (b->playing()) out.push_back(b);
  }
  return out;
}

// A number in 0..1 fixed by a piece's number, the burst's round (play count) and a salt.
float hash01(int piece, int round, int salt) {
  // Unsigned arithmetic wraps on overflow, so large products are well defined and give the same
  // result on every run.
  std::uint32_t h = static_cast<std::uint32_t>(piece) * 73856093u ^
                    static_cast<std::uint32_t>(round) * 19349663u ^
                    static_cast<std::uint32_t>(salt) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // The low 24 bits divided by 2^24 fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000u);
}

// Fast at first, then slowing: u = 0.5 already gives 0.75.
float ease_out(float u) {
  return 1.0f - (1.0f - u) * (1.0f - u);
}
// Overshoots a little past 1 before it settles: a pop.
float ease_out_back(float u) {
  // Starts at 0, peaks at about 1.10 near u = 0.58 and ends at 1.
  const float k = 1.7f, v = u - 1.0f;
  return 1.0f + v * v * ((k + 1.0f) * v + k);
}

ScreenRect centred(glm::vec2 c, float w, float h) {
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

// A dead or disabled Rect counts as none. Both draw passes split the bursts by this one test, so
// no burst is drawn in both.
const Rect* rect_of(const Object& o) {
  const auto* r = o.get_component<Rect>();
  return r != nullptr && r->alive() && r->enabled() ? r : nullptr;
}

glm::vec2 centre_of(const Rect& r, const Letterbox& box) {
  const ScreenRect s = r.screen_rect();
  return box.to_output(glm::vec2(s.x + s.w * 0.5f, s.y + s.h * 0.5f));
}

// The paper of the confetti: bright, and unlike each other.
constexpr Color kPaper[] = {{0.90f, 0.22f, 0.27f, 1.0f}, {1.0f, 0.82f, 0.25f, 1.0f},
                            {0.02f, 0.84f, 0.63f, 1.0f}, {0.27f, 0.48f, 0.62f, 1.0f},
                            {0.96f, 0.55f, 0.20f, 1.0f}, {0.95f, 0.95f, 0.98f, 1.0f}};
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kStarLight{1.0f, 0.95f, 0.65f, 1.0f};

Color faded(Color c, float alpha) {
  c.a *= std::clamp(alpha, 0.0f, 1.0f);
  return c;
}

}  // namespace

void BurstDrawer::draw_in_scene(const World& world, const ScenePainter& painted,
                                const Letterbox& box) {
  for (const ParticleBurst* b : playing_bursts(world)) {
    const Object& o = b->owner();
    if (rect_of(o) != nullptr) continue;
    // A position that the painter cannot place on the screen gives no value, and the burst is left
    // out of this frame.
    if (const auto at = painted.to_screen(o.position())) draw(*b, *at, box);
  }
}

void BurstDrawer::draw_on_ui(const World& world, const Letterbox& box) {
  for (const ParticleBurst* b : playing_bursts(world)) {
    if (const Rect* r = rect_of(b->owner())) draw(*b, centre_of(*r, box), box);
  }
}

glm::vec2 BurstDrawer::shake(const World& world) {
  glm::vec2 sum(0.0f);
  for (const ParticleBurst* b : playing_bursts(world)) {
    const float t = static_cast<float>(b->elapsed());
    // Written as a negated comparison so that a NaN strength is skipped along with zero and
    // negative ones.
    if (!(b->shake > 0.0f) || t >= kShakeSeconds) continue;
    // Fades linearly: a strength of 8 is down to 6 after 0.1 s and to 0 at 0.4 s. Bursts that
    // shake together add up.
    const float amplitude = b->shake * (1.0f - t / kShakeSeconds);
    // Two unrelated frequencies, so the view jolts rather than circles.
    sum += amplitude * glm::vec2(std::sin(t * kTwoPi * 23.0f), std::cos(t * kTwoPi * 17.0f));
  }
  return sum;
}

// Adds up the plays of all shaking bursts, including those that have finished, so the sum rises
// when one starts again.
int BurstDrawer::shakes_started(const World& world) {
  int n = 0;
  const ClassInfo* cls = world.registry().find(std::type_index(typeid(ParticleBurst)));
  if (cls == nullptr) return 0;
  for (Component* c : world.components_of(*cls)) {
    const auto* b = static_cast<const ParticleBurst*>(c);
    if (b->shake > 0.0f) n += b->times_played();
  }
  return n;
}

void BurstDrawer::draw(const ParticleBurst& burst, glm::vec2 at, const Letterbox& box) {
  const float s = box.scale;
  const float t = static_cast<float>(burst.elapsed());
  // The lower limit keeps the division below valid for a duration of zero or less.
  const float duration = std::max(0.05f, burst.duration);
  const float u = std::clamp(t / duration, 0.0f, 1.0f);
  // Feeds the hash, so a repeated burst scatters its pieces differently while each piece stays on
  // its own path during one play.
  const int round = burst.times_played();

  if (burst.effect == "emoji") {
    // The face pops to full size in the first 15% of the burst and fades over the last 30%: at u =
    // 0.85 its alpha is 0.5.
    const float pop = u < 0.15f ? ease_out_back(u / 0.15f) : 1.0f;
    const float alpha = u > 0.7f ? (1.0f - u) / 0.3f : 1.0f;
    const glm::vec2 face = at - glm::vec2(0.0f, 50.0f * s * u);
    for (int k = 0; k < 8; ++k) {
      // Each star gets an eighth of the circle and is shifted by at most half of that, so the ring
      // looks uneven but no two stars swap places.
      const float a = kTwoPi * (static_cast<float>(k) + hash01(k, round, 1) * 0.5f) / 8.0f;
      const glm::vec2 c =
          face + (34.0f + 90.0f * ease_out(u)) * s * glm::vec2(std::cos(a), std::sin(a));
      const float size = 24.0f * s * (1.0f - u);
      sprites_.draw("star", centred(c, size, size), faded(kStarLight, 1.0f - u), s);
    }
    const float size = 96.0f * s * pop;
    sprites_.draw("emoji", centred(face, size, size), faded(kGold, alpha), s);
    return;
  }

  if (burst.effect == "confetti") {
    const float gravity = 900.0f * s;  // output pixels a second, squared
    // Only the fade follows the burst's duration; the paper's movement below runs on elapsed
    // seconds, so a longer burst lets it fall further.
    const float alpha = u > 0.75f ? (1.0f - u) / 0.25f : 1.0f;
    for (int k = 0; k < 90; ++k) {
      // Shot up in a cone 110 degrees wide, some higher than others.
      const float a = glm::radians(-90.0f + (hash01(k, round, 2) - 0.5f) * 110.0f);
      const float speed = (450.0f + 600.0f * hash01(k, round, 3)) * s;
      const glm::vec2 v(std::cos(a) * speed, std::sin(a) * speed);
      // Paper meets the air: the shot slows, then it drifts down.
      const float slow = 1.0f - std::exp(-2.2f * t);
      // Drag limits the throw to v / 2.2, about 477 pixels at scale 1 for the fastest piece. The
      // fall has no such limit: 0.5 * 900 * 0.45 is about 203 pixels after one second and four
      // times that after two.
      const glm::vec2 p = at + v * (slow / 2.2f) + glm::vec2(0.0f, 0.5f * gravity * t * t * 0.45f);
      // Each piece turns at its own rate, up to 720 degrees a second either way, from its own
      // starting angle.
      const float spin =
          (hash01(k, round, 4) * 2.0f - 1.0f) * 720.0f * t + 360.0f * hash01(k, round, 5);
      const ScreenRect piece = centred(p, 12.0f * s, 19.0f * s);
      sprites_.draw("", piece, faded(kPaper[k % std::size(kPaper)], alpha), s, false, {spin, p});
    }
    return;
  }

  if (burst.effect == "coins") {
    // Coins fly to flyTo only while it is active and has a usable Rect; otherwise they scatter
    // outwards and fade.
    const Object* target = burst.flyTo.get();
    const Rect* target_rect =
        target != nullptr && target->active_in_hierarchy() ? rect_of(*target) : nullptr;
    constexpr int kCoins = 10;
    constexpr float kStagger = 0.05f;  // s between one coin's start and the next
    // Leaves time for the staggered starts: a burst of 1.5 s gives flights of 0.95 s, so the last
    // coin leaves at 0.45 s and lands at 1.4 s. The minimum keeps the divisor positive for short
    // bursts.
    const float flight = std::max(0.25f, duration - kStagger * kCoins - 0.05f);
    for (int k = 0; k < kCoins; ++k) {
      const float tk = (t - kStagger * static_cast<float>(k)) / flight;
      // A coin is drawn only during its own flight, not before its turn and not after it lands.
      if (tk < 0.0f || tk > 1.0f) continue;
      const float a = kTwoPi * hash01(k, round, 6);
      const glm::vec2 out(std::cos(a), std::sin(a));
      glm::vec2 p;
      float alpha = 1.0f;
      if (target_rect != nullptr) {
        // Out from the burst, then curving in to the counter.
        const glm::vec2 to = centre_of(*target_rect, box);
        // The control point of the curve: 110 pixels out in the coin's own direction and 60 up,
        // which spreads the paths although all end at one spot.
        const glm::vec2 bend = at + out * 110.0f * s - glm::vec2(0.0f, 60.0f * s);
        const float e = tk * tk * (3.0f - 2.0f * tk);
        // A quadratic Bezier curve from the burst through the pull of bend to the target. The
        // eased e makes a coin start and land gently: a quarter of the way through its flight, e
        // is only about 0.16.
        p = (1.0f - e) * (1.0f - e) * at + 2.0f * (1.0f - e) * e * bend + e * e * to;
      } else {
        p = at + out * 160.0f * s * ease_out(tk);
        alpha = 1.0f - tk;
      }
      const float size = 40.0f * s * (1.0f - 0.35f * tk);
      sprites_.draw("coin", centred(p, size, size), faded(kGold, alpha), s);
    }
    return;
  }

  // "sparkle", and any effect without a look of its own.
  for (int k = 0; k < 14; ++k) {
    // The random shift stays within the star's own fourteenth of the circle, so the stars spread
    // all the way round without clumping on one side.
    const float a = kTwoPi * (static_cast<float>(k) + hash01(k, round, 7)) / 14.0f;
    // Stars start 30 pixels out and end between 132 and 200, at scale 1, depending on their hash.
    const float r = (30.0f + 170.0f * ease_out(u) * (0.6f + 0.4f * hash01(k, round, 8))) * s;
    const glm::vec2 c = at + r * glm::vec2(std::cos(a), std::sin(a));
    const float size = 36.0f * s * (1.0f - 0.6f * u);
    // Odd and even stars differ in colour and make one full turn in opposite directions over the
    // burst.
    sprites_.draw("star", centred(c, size, size), faded(k % 2 ? kGold : kStarLight, 1.0f - u), s,
                  false, {360.0f * u * (k % 2 ? 1.0f : -1.0f), c});
  }
}

}  // namespace lp
