/*
 * Asks the world's ad and consent services what they have on screen, paints it over the game's
 * picture and turns a press into a call on those services. Drawing and pressing each build a fresh
 * layout through layout(), so no hit boxes are kept between frames and a press is judged by the
 * state at that moment. draw() stores the letterbox before anything else, because fill() and
 * label() take reference pixels and convert them through it. While a fingerprint is set, fill()
 * feeds it the converted rect and colour and leaves the renderer alone.
 */
#include "platform/desktop/src/ads_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/world.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/sdk/consent/consent_form_look.h"
#include "platform/sdk/consent/user_consent.h"

namespace lp {

namespace {

constexpr SDL_Color kBannerFill{250, 250, 247, 255};
constexpr SDL_Color kBannerEdge{66, 133, 244, 255};
constexpr SDL_Color kInk{32, 33, 36, 255};
constexpr SDL_Color kMuted{95, 99, 104, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kAdBackdrop{23, 28, 38, 255};
constexpr SDL_Color kAdCard{44, 62, 92, 255};
constexpr SDL_Color kBadge{251, 188, 4, 255};

Color to_color(SDL_Color c) {
  return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
          static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
}

// Clamps before scaling, since a channel above 1 would wrap in the byte: 1.2 gives 306, which
// would be stored as 50. Rounding takes 0.5 to 128.
SDL_Color to_sdl(const Color& c) {
  auto byte = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The forms' colours (consent_form_look.h); the full-screen ad's reward plate shares the blue.
const SDL_Color kAcceptFill = to_sdl(kFormAcceptFill);

std::string format_title(AdKind kind) {
  switch (kind) {
    case AdKind::kInterstitial:
      return "Interstitial ad";
    case AdKind::kRewarded:
      return "Rewarded ad";
    case AdKind::kRewardedInterstitial:
      return "Rewarded interstitial ad";
    case AdKind::kAppOpen:
      return "App open ad";
    case AdKind::kBanner:
      return "Banner ad";
  }
  return "Ad";
}

// Moves all four edges inwards, so the size shrinks by twice `by`. The rect must be at least that
// large, or its width or height turns negative.
ScreenRect inset(const ScreenRect& r, float by) {
  return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

}  // namespace

AdsLayout AdsOverlay::layout(const World& world) {
  AdsScreen screen;
  // Either service may be absent; its part then stays at the default and layout_ads still gets a
  // complete input.
  if (const MobileAds* ads = world.find_service<MobileAds>()) screen = ads->screen();
  std::optional<ConsentForm> form;
  if (const UserConsent* consent = world.find_service<UserConsent>()) {
    form = consent->form_on_screen();
  }
  return layout_ads(screen, form);
}

bool AdsOverlay::press(World& world, glm::vec2 point) {
  const AdsLayout l = layout(world);
  MobileAds* ads = world.find_service<MobileAds>();
  UserConsent* consent = world.find_service<UserConsent>();
  switch (ads_click_at(l, point)) {
    case AdsClick::kNone:
      return false;
    // Taken without telling the SDKs, so the press does not fall through to the game's UI
    // underneath.
    case AdsClick::kBlocked:
      return true;
    case AdsClick::kBanner:
    // Both cases share one call, as tap() is not told which ad was hit.
    case AdsClick::kFullScreen:
      if (ads) ads->tap();
      return true;
    case AdsClick::kClose:
      if (ads) ads->close_full_screen();
      return true;
    case AdsClick::kAccept:
      if (consent) consent->answer_form(FormAnswer::kAccept);
      return true;
    case AdsClick::kDismiss:
      // On the privacy options form the player takes back what they gave.
      if (consent) {
        // The same button carries two answers, so the form in the layout taken before the call
        // decides which is sent.
        consent->answer_form(l.form == ConsentForm::kPrivacyOptions ? FormAnswer::kWithdraw
                                                                    : FormAnswer::kDismiss);
      }
      return true;
  }
  return false;
}

void AdsOverlay::fill(const ScreenRect& reference, SDL_Color c) {
  const ScreenRect o = box_.to_output(reference);
  if (fingerprint_) {
    fingerprint_->add_all(o.x, o.y, o.w, o.h, c.r, c.g, c.b, c.a);
    return;
  }
  const SDL_FRect r{o.x, o.y, o.w, o.h};
  // Set on each fill because blend mode is renderer state that other drawing can change;
  // translucent colours, such as the close control's edge with alpha 200, need it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &r);
}

void AdsOverlay::label(const std::string& text, float size, SDL_Color color,
                       const ScreenRect& reference, TextAlign align) {
  // The box conversion covers only the rect, so the text size is scaled here: size 54 at a scale
  // of 0.5 is drawn at 27.
  text_.draw_in_box(text, size * box_.scale, to_color(color), align, box_.to_output(reference));
}

void AdsOverlay::draw_banner(const BannerBox& b) {
  const ScreenRect& r = b.rect;
  fill(r, kBannerEdge);
  // The edge colour fills the whole rect first, and what this smaller fill leaves uncovered is a
  // border 3 reference pixels wide.
  fill(inset(r, 3.0f), kBannerFill);
  // The badge follows the height of low banners and stops at 40: a banner 90 high gets a 48 by 24
  // badge, one 50 high gets 45.6 by 22.8.
  const float badge = std::min(40.0f, r.h - 12.0f);
  fill({r.x + 8, r.y + 6, badge * 1.2f, badge * 0.6f}, kBadge);
  label("Ad", badge * 0.45f, kInk, {r.x + 8, r.y + 6, badge * 1.2f, badge * 0.6f});
  // A height of 90 gives size 27; heights of 100 and more stay at 30, and 50 would give 15 but is
  // raised to 16.
  const float size = std::clamp(r.h * 0.3f, 16.0f, 30.0f);
  label("Test banner  " + ad_size_text(b.banner.size), size, kInk,
        {r.x, r.y, r.w, r.h * (b.banner.collapsible ? 0.6f : 1.0f)});
  if (b.banner.collapsible) {
    label("collapsible", size * 0.7f, kMuted, {r.x, r.y + r.h * 0.55f, r.w, r.h * 0.4f});
  }
}

void AdsOverlay::draw_full_screen(const AdsLayout& l) {
  // Needs full_screen to be set; draw() checks that before calling.
  const FullScreenOnScreen& f = *l.full_screen;
  fill(l.full_screen_rect, kAdBackdrop);
  // Centred on the 1280x720 reference screen, with 240 left over on each side and 150 above and
  // below.
  const ScreenRect card{240, 150, 800, 420};
  fill(card, kAdCard);
  fill({card.x + 24, card.y + 24, 72, 40}, kBadge);
  label("Ad", 26, kInk, {card.x + 24, card.y + 24, 72, 40});
  label(format_title(f.kind), 54, kWhite, {card.x, card.y + 70, card.w, 90});
  label(f.ad_unit_id, 22, {190, 200, 215, 255}, {card.x, card.y + 165, card.w, 40});
  label("Tap to visit the advertiser", 30, kWhite, {card.x, card.y + 230, card.w, 60});
  if (is_rewarded(f.kind)) {
    // Rounding up keeps the count from reading 0 while time is left: 0.2 seconds shows as 1 s. The
    // earned flag, not the time, switches the text.
    const std::string reward =
        f.reward_earned
            ? "Reward earned"
            : "Reward in " + std::to_string(static_cast<int>(std::ceil(f.reward_seconds_left))) +
                  " s";
    fill({card.x + 200, card.y + 310, 400, 70}, f.reward_earned ? kAcceptFill : kAdBackdrop);
    label(reward, 32, kWhite, {card.x + 200, card.y + 310, 400, 70});
  }
  // Drawn last so that it lies over the backdrop and card; an ad without a close control has no
  // rect here.
  if (l.close) {
    fill(*l.close, {0, 0, 0, 200});
    fill(inset(*l.close, 2), {60, 64, 67, 255});
    label("X", 36, kWhite, *l.close);
  }
}

// Needs form to be set, as form_title and form_body read it. The shade covers the whole screen
// before the panel goes on top.
void AdsOverlay::draw_form(const AdsLayout& l) {
  fill({0, 0, kReferenceWidth, kReferenceHeight}, to_sdl(kFormShade));
  const ScreenRect& p = l.form_panel;
  fill(p, to_sdl(kFormPanel));
  label(std::string(form_title(*l.form)), 34, to_sdl(kFormInk),
        {p.x + 40, p.y + 30, p.w - 80, 110});
  label(std::string(form_body(*l.form)), 24, to_sdl(kFormMuted),
        {p.x + 40, p.y + 150, p.w - 80, 120}, TextAlign::kLeft);
  fill(l.accept, kAcceptFill);
  label(std::string(kFormAccept), 30, to_sdl(kFormAcceptInk), l.accept);
  fill(l.dismiss, to_sdl(kFormDismissFill));
  label(std::string(kFormDismiss), 30, to_sdl(kFormInk), l.dismiss);
}

void AdsOverlay::draw(const World& world, const Letterbox& box) {
  box_ = box;
  const AdsLayout l = layout(world);
  // The picture's clip keeps ads inside the 16:9 screen they were laid out on.
  const SDL_Rect clip{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                      static_cast<int>(std::lround(box.w)), static_cast<int>(std::lround(box.h))};
  // While fingerprinting, the renderer's clip stays as it was; otherwise this clip is still set
  // when draw() returns.
  if (!fingerprint_) SDL_RenderSetClipRect(renderer_, &clip);
  // Later calls paint over earlier ones, so this order has to agree with the precedence
  // ads_click_at gives to a press.
  for (const BannerBox& b : l.banners) draw_banner(b);
  if (l.full_screen) draw_full_screen(l);
  if (l.form) draw_form(l);
}

}  // namespace lp
