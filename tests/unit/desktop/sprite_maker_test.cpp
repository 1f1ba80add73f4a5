// Sprites made ahead: the worker makes what it is asked, in order, the next
// picture's first; a frame that needs one now takes it or makes it itself;
// the texture made ahead draws the same pixels as one made on the spot; and
// the names made ahead are every sprite a scene's components hold.
#include "platform/desktop/src/sprite_maker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/desktop/src/sprite_cache.h"
#include "tests/unit/desktop/desktop_fixture.h"

namespace lp::test {
namespace {

// Waits until the maker has nothing left to make (a few seconds at most).
void settle(const SpriteMaker& maker) {
  for (int i = 0; i < 500 && maker.busy(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(maker.busy());
}

std::vector<std::string> names(const std::vector<std::pair<std::string, SpriteArt>>& made) {
  std::vector<std::string> out;
  for (const auto& m : made) out.push_back(m.first);
  return out;
}

TEST(SpriteMaker, MakesEachAskedSpriteOnceInOrderTheNextPicturesFirst) {
  SpriteMaker maker;
  // The first may be taken up before the others come, or not; the rest wait their turn.
  for (const char* n : {"logo", "coin", "star", "lock", "coin"}) maker.ask(n);
  maker.ask("lock", true);
  maker.ask("emoji", true);
  settle(maker);
  std::vector<std::string> made = names(maker.take());
  ASSERT_EQ(made.size(), 5u) << "coin asked twice, made once";
  std::erase(made, "logo");
  EXPECT_EQ(made, (std::vector<std::string>{"emoji", "lock", "coin", "star"}));
  EXPECT_TRUE(maker.take().empty()) << "each handed over once";
  maker.ask("logo");
  settle(maker);
  EXPECT_EQ(names(maker.take()), std::vector<std::string>{"logo"})
      << "handed over, then asked again (a scene that comes back after its textures went)";
}

TEST(SpriteMaker, AClaimTakesTheMadeArtOrLeavesAQueuedOneToTheFrameAndACancelDropsTheQueue) {
  SpriteMaker maker;
  maker.ask("splash_background");  // big: the worker is busy with it a while
  maker.ask("coin");
  maker.ask("star");
  EXPECT_FALSE(maker.claim("coin")) << "still queued: out of the queue, for the frame to make";
  settle(maker);
  const std::optional<SpriteArt> background = maker.claim("splash_background");
  ASSERT_TRUE(background) << "made: handed to the frame";
  EXPECT_EQ(background->rgba, make_sprite_art("splash_background").rgba);
  EXPECT_EQ(names(maker.take()), std::vector<std::string>{"star"}) << "coin never made";
  EXPECT_FALSE(maker.claim("never_asked"));

  maker.ask("splash_background");
  maker.ask("lock");
  maker.cancel();
  settle(maker);
  const std::vector<std::string> after_cancel = names(maker.take());
  EXPECT_TRUE(after_cancel.empty() || after_cancel == std::vector<std::string>{"splash_background"})
      << "what was queued is not made (the one being made may be)";
}

// SDL's software renderer on a surface: textures and draws without a window.
struct Canvas {
  SurfaceHandle surface{SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_RGBA32)};
  RendererHandle renderer{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};
  std::vector<std::uint8_t> pixels() const {
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
    return {p, p + static_cast<std::size_t>(surface->pitch) * surface->h};
  }
};

TEST(SpriteCache, ArtMadeAheadDrawsTheSamePixelsAndIsNotMissedByTheNextPicture) {
  Canvas ahead, spot;
  ASSERT_TRUE(ahead.renderer && spot.renderer) << SDL_GetError();
  SpriteCache made_ahead(ahead.renderer.get()), made_on_the_spot(spot.renderer.get());
  const std::vector<std::string> sprites = {"logo", "GreenBtn", "arrow_left", "panel"};
  made_ahead.prepare(sprites);
  for (int i = 0; i < 500 && made_ahead.making(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  made_ahead.take_made();

  FrameFingerprint f;
  made_ahead.set_fingerprint(&f);
  for (const std::string& s : sprites) made_ahead.draw(s, {0, 0, 10, 10}, {1, 1, 1, 1}, 1.0f);
  made_ahead.draw("coin", {0, 0, 10, 10}, {1, 1, 1, 1}, 1.0f);
  made_ahead.set_fingerprint(nullptr);
  EXPECT_EQ(made_ahead.take_missing(), std::vector<std::string>{"coin"});

  for (const std::string& s : sprites) {
    SCOPED_TRACE(s);
    for (Canvas* c : {&ahead, &spot}) {
      SDL_SetRenderDrawColor(c->renderer.get(), 20, 40, 60, 255);
      SDL_RenderClear(c->renderer.get());
    }
    made_ahead.draw(s, {8, 4, 80, 56}, {1.0f, 0.6f, 0.2f, 0.9f}, 1.0f);
    made_on_the_spot.draw(s, {8, 4, 80, 56}, {1.0f, 0.6f, 0.2f, 0.9f}, 1.0f);
    EXPECT_EQ(ahead.pixels(), spot.pixels());
  }

  // The next scene names the logo alone: the other textures go.
  made_ahead.keep_only({"logo"});
  made_ahead.set_fingerprint(&f);
  for (const std::string& s : sprites) made_ahead.draw(s, {0, 0, 10, 10}, {1, 1, 1, 1}, 1.0f);
  made_ahead.set_fingerprint(nullptr);
  EXPECT_EQ(made_ahead.take_missing(),
            (std::vector<std::string>{"GreenBtn", "arrow_left", "panel"}));
}

class Flipbook : public Component {
 public:
  static constexpr std::string_view kClassName = "Flipbook";
  static void describe(ClassBuilder<Flipbook>& c) {
    c.field("Pages", &Flipbook::Pages);
    c.field("Cover", &Flipbook::Cover);
    c.field("Title", &Flipbook::Title);
  }
  std::vector<SpriteName> Pages;
  SpriteName Cover;
  std::string Title;  // a string, not a sprite
};

TEST(SpriteNames, EverySpriteTheScenesComponentsHoldActiveOrNotEachOnce) {
  struct Fixture : DesktopFixture {
    static std::string scene() {
      return R"([{"name": "Canvas", "components": [{"type": "Rect"}],
        "children": [
          {"name": "Logo", "components": [{"type": "Rect"}, {"type": "Image", "sprite": "logo"}]},
          {"name": "Later", "active": false, "children": [
            {"name": "Panel", "components": [{"type": "Rect"},
              {"type": "Image", "sprite": "popup_panel"}]},
            {"name": "Book", "components": [{"type": "Flipbook",
              "Pages": ["star", "logo", "coin"], "Cover": "lock", "Title": "not_a_sprite"}]}]}]}])";
    }
    Fixture() : DesktopFixture("[]") {
      registry.add<Flipbook>();
      const std::string text = "{\"objects\": " + scene() + "}";
      world->set_scene_builder(
          [text](World& w, int) { return load_scene_text(w, text, "test.json"); });
      EXPECT_TRUE(world->load_scene_now(0));
    }
  } f;
  EXPECT_EQ(sprite_names(*f.world),
            (std::vector<std::string>{"logo", "popup_panel", "star", "coin", "lock"}));
}

}  // namespace
}  // namespace lp::test
