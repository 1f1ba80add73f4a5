// The simulated ads and consent SDKs and the app state:
//   ads init ok|fail, ads latency S, ads fill FORMAT on|off, ads showfail on|off,
//   ads paid MICROS CURRENCY | ads paid off, ads rewardtime S   (settings)
//   consent status STATUS, consent update ok|error, consent form ANSWER,
//   consent latency S                                          (settings)
//   ad close, ad reward, ad paid MICROS CURRENCY, ad click      (the player)
//   consent answer accept|dismiss|error|withdraw                (the player)
//   app background, app foreground, app focus lost|gained
//   expect banner SLOT shown|hidden|none, expect bannerrequest SLOT TEXT,
//   expect fullscreen KIND|none,
//   expect adloads FORMAT COUNT, expect adconfig TEXT, expect consent STATUS,
//   expect consentform none|consent|privacy, expect adsclear
//
// Settings may stand before the game starts and then hold from its first
// frame (RunContext::setting); the rest acts on the running game's SDKs.
#include <cassert>
#include <charconv>
#include <optional>
#include <string>

#include "platform/engine/world.h"
#include "platform/headless/src/banner_clearance.h"
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/command_support.h"
#include "platform/headless/src/run_context.h"
#include "platform/sdk/ads/ads_settings.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/sdk/consent/consent_settings.h"
#include "platform/sdk/consent/user_consent.h"

namespace lp {

namespace {

// The shapes of `ads fill` and `expect adloads` both build on this list; read_token splits it at
// the bars into the words a script may write. A format added here must also be known to
// parse_ad_kind, since run_fill and check_adloads dereference its result.
constexpr const char* kFormats = "banner|interstitial|rewarded|rewardedinterstitial|appopen";

std::string seconds_text(double s) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, s).ptr;
  return std::string(text, end);
}

// --- settings

Outcome run_init(RunContext& ctx, const Command& cmd) {
  // The word goes into the setting as written: the shape ok|fail has already turned away other
  // words when the script was read.
  ctx.setting(std::string(kAdsInit.key), cmd.arg(0).text());
  return Outcome::done();
}

Outcome run_latency(RunContext& ctx, const Command& cmd) {
  // The S place has been read into `number` and is not below 0, so it needs no check here; the
  // setting takes text, so it is written out again.
  ctx.setting(std::string(kAdsLatency.key), seconds_text(cmd.arg(0).number));
  return Outcome::done();
}

Outcome run_fill(RunContext& ctx, const Command& cmd) {
  const auto kind = parse_ad_kind(cmd.arg(0).text());
  assert(kind);  // the command's shape lists the formats
  // The key depends on the format, so the setting to write is picked from the parsed kind and only
  // the on or off is stored as its value.
  ctx.setting(std::string(ads_fill_setting(*kind).key), cmd.arg(1).text());
  return Outcome::done();
}

Outcome run_showfail(RunContext& ctx, const Command& cmd) {
  ctx.setting(std::string(kAdsShowFail.key), cmd.arg(0).text());
  return Outcome::done();
}

Outcome run_rewardtime(RunContext& ctx, const Command& cmd) {
  ctx.setting(std::string(kAdsRewardTime.key), seconds_text(cmd.arg(0).number));
  return Outcome::done();
}

// A currency code as the SDK reports it: three capital letters.
bool is_currency(const std::string& text) {
  if (text.size() != 3) return false;
  for (char c : text) {
    // A plain range test, so the locale has no say: "USD" passes, "usd" fails here and "US" has
    // already failed on its length.
    if (c < 'A' || c > 'Z') return false;
  }
  return true;
}

// Accepts a whole number from 0 up to the limit of long long, and nothing around it. "1500"
// passes; "15x" fails because parsing ends before the x, "+5" and "" because std::from_chars reads
// no number there, "-1" at the last test, and a number too long for the type through `ec`.
bool is_micros(const std::string& text) {
  long long v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && ptr == text.data() + text.size() && v >= 0;
}

// The first place is TEXT, since it holds either an amount or the word off. The table therefore
// can't check the amount, and the command does it here. Bad input stops the run instead of
// counting as a failed step.
Outcome run_ads_paid(RunContext& ctx, const Command& cmd) {
  const std::string& first = cmd.arg(0).text();
  // With one argument only off makes sense: an amount without its currency stops the run. With
  // two, "off USD" is turned away below, as off is not a number.
  if (!cmd.has(1)) {
    if (first != "off") return Outcome::stop("ads paid: expected MICROS CURRENCY or off");
    ctx.setting(std::string(kAdsPaid.key), "off");
    return Outcome::done();
  }
  if (!is_micros(first) || !is_currency(cmd.arg(1).text())) {
    return Outcome::stop(
        "ads paid: expected MICROS (a whole number, 0 or more) and CURRENCY (three capitals, USD)");
  }
  // Amount and currency travel as one text with a single blank between them, such as "1500 USD",
  // so both change in one setting.
  ctx.setting(std::string(kAdsPaid.key), first + " " + cmd.arg(1).text());
  return Outcome::done();
}

Outcome run_consent_status(RunContext& ctx, const Command& cmd) {
  ctx.setting(std::string(kConsentStatus.key), cmd.arg(0).text());
  return Outcome::done();
}

Outcome run_consent_update(RunContext& ctx, const Command& cmd) {
  ctx.setting(std::string(kConsentUpdate.key), cmd.arg(0).text());
  return Outcome::done();
}

Outcome run_consent_form(RunContext& ctx, const Command& cmd) {
  ctx.setting(std::string(kConsentForm.key), cmd.arg(0).text());
  return Outcome::done();
}

Outcome run_consent_latency(RunContext& ctx, const Command& cmd) {
  ctx.setting(std::string(kConsentLatency.key), seconds_text(cmd.arg(0).number));
  return Outcome::done();
}

// --- the running game's SDKs

MobileAds* ads_of(RunContext& ctx) {
  // Looked up afresh for each command, and null when the world has no such service, so each caller
  // tests it first. The lookup needs a world: the entries that come here keep starts_game at true,
  // which has the game started before they run.
  return ctx.world().find_service<MobileAds>();
}

UserConsent* consent_of(RunContext& ctx) {
  return ctx.world().find_service<UserConsent>();
}

// The shared answer of the commands that act on the ads SDK. It is a failure, not a stop: the
// command could not act, but the script can go on. The checks give the same words through
// Check::fail, as they return another type.
Outcome no_ads() {
  return Outcome::failed("no ads SDK in this game");
}

Outcome run_close(RunContext& ctx, const Command&) {
  MobileAds* ads = ads_of(ctx);
  if (!ads) return no_ads();
  // The SDK's own answer decides: false means there was nothing to close, and the step then fails
  // instead of passing unnoticed.
  if (!ads->close_full_screen()) return Outcome::failed("no full-screen ad on screen");
  return Outcome::done();
}

Outcome run_reward(RunContext& ctx, const Command&) {
  MobileAds* ads = ads_of(ctx);
  if (!ads) return no_ads();
  if (!ads->earn_reward()) {
    return Outcome::failed("no rewarded ad on screen with its reward still to earn");
  }
  return Outcome::done();
}

Outcome run_ad_paid(RunContext& ctx, const Command& cmd) {
  MobileAds* ads = ads_of(ctx);
  if (!ads) return no_ads();
  const std::string& currency = cmd.arg(1).text();
  // The CURRENCY place takes any word, so the form is tested here, before the SDK is told
  // anything. A malformed code stops the run, while a missing ad further down is only a failed
  // step.
  if (!is_currency(currency)) {
    return Outcome::stop("ad paid: CURRENCY must be three capital letters (USD), got " +
                         quote(currency));
  }
  // MICROS is a count, read into Arg::integer, so the amount is an int not below 0; the `ads paid`
  // setting instead keeps its amount as text.
  const AdValue value{currency, cmd.arg(0).integer, AdValue::Precision::kPrecise};
  if (!ads->report_paid(value)) return Outcome::failed("no ad on screen");
  return Outcome::done();
}

Outcome run_click(RunContext& ctx, const Command&) {
  MobileAds* ads = ads_of(ctx);
  if (!ads) return no_ads();
  if (!ads->tap()) return Outcome::failed("no ad on screen");
  return Outcome::done();
}

Outcome run_consent_answer(RunContext& ctx, const Command& cmd) {
  UserConsent* consent = consent_of(ctx);
  if (!consent) return Outcome::failed("no consent SDK in this game");
  // The dereference relies on the shape: parse_form_answer must know each of its four words. The
  // word ask belongs to the `consent form` setting alone and can't be given here.
  if (!consent->answer_form(*parse_form_answer(cmd.arg(0).text()))) {
    return Outcome::failed("no consent form on screen");
  }
  return Outcome::done();
}

// The SDKs hear of the move first, then the game, as on a phone.
template <AppState kState>
Outcome run_app(RunContext& ctx, const Command&) {
  MobileAds* ads = ads_of(ctx);
  if (!ads) return no_ads();
  // The state is a template argument, so that each of the two table entries has a plain function
  // of type RunFn and the script line needs no argument.
  ads->set_app_state(kState);
  ctx.session().app_event(kState == AppState::kBackground ? AppEvent::kBackground
                                                          : AppEvent::kForeground);
  return Outcome::done();
}

// Only the game hears of a change of focus: the app stays in the foreground.
Outcome run_focus(RunContext& ctx, const Command& cmd) {
  // The shape allows just lost and gained, so whatever is not lost is gained.
  ctx.session().app_event(cmd.arg(0).text() == "lost" ? AppEvent::kFocusLost
                                                      : AppEvent::kFocusGained);
  return Outcome::done();
}

// --- expectations

std::optional<int> slot_of(const std::string& text) {
  int slot = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), slot);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return slot;
}

// Like the other checks here, it may be asked again and again by `wait until`, so it reads the
// SDK's present state and changes nothing. The state's name is compared with the script's word, so
// banner_state_name and the words in the shape must agree.
Check check_banner(RunContext& ctx, const Command& cmd) {
  MobileAds* ads = ads_of(ctx);
  if (!ads) return Check::fail("no ads SDK in this game");
  const std::string& text = cmd.arg(0).text();
  const auto slot = slot_of(text);
  if (!slot) return Check::fail("SLOT must be a whole number, got " + quote(text));
  const std::string got(banner_state_name(ads->banner_state(*slot)));
  return Check::is(got == cmd.arg(1).text(), got);
}

Check check_bannerrequest(RunContext& ctx, const Command& cmd) {
  MobileAds* ads = ads_of(ctx);
  if (!ads) return Check::fail("no ads SDK in this game");
  const std::string& text = cmd.arg(0).text();
  const auto slot = slot_of(text);
  if (!slot) return Check::fail("SLOT must be a whole number, got " + quote(text));
  const auto request = ads->banner_request(*slot);
  if (!request) return Check::fail("no banner view in slot " + text);
  std::string got;
  // Joins the extras in the order the container yields them, with one blank between pairs: a=1 and
  // b=2 give "a=1 b=2". The script must write exactly that text; a request without extras gives
  // the empty text.
  for (const auto& [key, value] : request->extras) {
    if (!got.empty()) got += " ";
    got += key + "=" + value;
  }
  return Check::is(got == cmd.arg(1).text(), quote(got));
}

Check check_fullscreen(RunContext& ctx, const Command& cmd) {
  MobileAds* ads = ads_of(ctx);
  if (!ads) return Check::fail("no ads SDK in this game");
  // Kept in a local, since the kind is read out of it on the next line. With no full-screen ad the
  // text is "none", the same word the shape offers.
  const auto screen = ads->screen();
  const std::string got = screen.full_screen ? std::string(ad_kind_name(screen.full_screen->kind))
                                             : std::string("none");
  return Check::is(got == cmd.arg(0).text(), got);
}

Check check_adloads(RunContext& ctx, const Command& cmd) {
  MobileAds* ads = ads_of(ctx);
  if (!ads) return Check::fail("no ads SDK in this game");
  const int n = ads->load_requests(*parse_ad_kind(cmd.arg(0).text()));
  // The count must match exactly, not at least: with COUNT 2, a third request makes the check
  // fail.
  return Check::is(n == cmd.arg(1).integer, std::to_string(n));
}

Check check_adconfig(RunContext& ctx, const Command& cmd) {
  MobileAds* ads = ads_of(ctx);
  if (!ads) return Check::fail("no ads SDK in this game");
  const auto& configuration = ads->request_configuration();
  // Until the game has set a configuration, the text to expect is the word unset, which sets this
  // case apart from a configuration that is there.
  const std::string got =
      configuration ? request_configuration_text(*configuration) : std::string("unset");
  return Check::is(got == cmd.arg(0).text(), quote(got));
}

Check check_adsclear(RunContext& ctx, const Command&) {
  MobileAds* ads = ads_of(ctx);
  if (!ads) return Check::fail("no ads SDK in this game");
  const auto overlaps = banner_overlaps(ctx.world(), ads->screen());
  std::string got;
  // Lists each overlap, not just the first, so one banner may appear several times: once for each
  // element it covers on each screen.
  for (const BannerOverlap& o : overlaps) {
    if (!got.empty()) got += ", ";
    got += "slot " + std::to_string(o.slot) + " over " + o.element + " at " + o.screen;
  }
  return Check::is(overlaps.empty(), overlaps.empty() ? std::string("clear") : got);
}

Check check_consent(RunContext& ctx, const Command& cmd) {
  UserConsent* consent = consent_of(ctx);
  if (!consent) return Check::fail("no consent SDK in this game");
  const std::string got(consent_status_name(consent->consent_status()));
  return Check::is(got == cmd.arg(0).text(), got);
}

Check check_consentform(RunContext& ctx, const Command& cmd) {
  UserConsent* consent = consent_of(ctx);
  if (!consent) return Check::fail("no consent SDK in this game");
  const auto form = consent->form_on_screen();
  // An empty optional means no form is up, so it is tested before the dereference; a form that is
  // not kConsent is reported as privacy.
  const std::string got = !form ? "none" : *form == ConsentForm::kConsent ? "consent" : "privacy";
  return Check::is(got == cmd.arg(0).text(), got);
}

}  // namespace

std::vector<CommandSpec> ads_commands() {
  // Entries that don't name starts_game keep its default, true, and so may use the running world.
  // An entry whose function calls ctx.world() must not be given kSetting. Names are matched by
  // whole words, so "ad paid" and "ads paid" stay two separate commands.
  const bool kSetting = false;  // may stand before the game starts
  return {
      {.name = "ads init", .shape = "ok|fail", .run = run_init, .starts_game = kSetting},
      {.name = "ads latency", .shape = "S", .run = run_latency, .starts_game = kSetting},
      {.name = "ads fill",
       .shape = std::string(kFormats) + " on|off",
       .run = run_fill,
       .starts_game = kSetting},
      {.name = "ads showfail", .shape = "on|off", .run = run_showfail, .starts_game = kSetting},
      {.name = "ads paid",
       .shape = "TEXT [CURRENCY]",
       .run = run_ads_paid,
       .starts_game = kSetting},
      {.name = "ads rewardtime", .shape = "S", .run = run_rewardtime, .starts_game = kSetting},
      {.name = "ad close", .shape = "", .run = run_close},
      {.name = "ad reward", .shape = "", .run = run_reward},
      {.name = "ad paid", .shape = "MICROS CURRENCY", .run = run_ad_paid},
      {.name = "ad click", .shape = "", .run = run_click},
      {.name = "consent status",
       .shape = "unknown|required|notrequired|obtained",
       .run = run_consent_status,
       .starts_game = kSetting},
      {.name = "consent update",
       .shape = "ok|error",
       .run = run_consent_update,
       .starts_game = kSetting},
      {.name = "consent form",
       .shape = "accept|dismiss|error|withdraw|ask",
       .run = run_consent_form,
       .starts_game = kSetting},
      {.name = "consent latency",
       .shape = "S",
       .run = run_consent_latency,
       .starts_game = kSetting},
      {.name = "consent answer",
       .shape = "accept|dismiss|error|withdraw",
       .run = run_consent_answer},
      {.name = "app background", .shape = "", .run = run_app<AppState::kBackground>},
      {.name = "app foreground", .shape = "", .run = run_app<AppState::kForeground>},
      {.name = "app focus", .shape = "lost|gained", .run = run_focus},
      expectation("banner", "SLOT shown|hidden|none", check_banner),
      expectation("bannerrequest", "SLOT TEXT", check_bannerrequest),
      expectation("fullscreen", "none|interstitial|rewarded|rewardedinterstitial|appopen",
                  check_fullscreen),
      expectation("adloads", std::string(kFormats) + " COUNT", check_adloads),
      expectation("adconfig", "TEXT", check_adconfig),
      expectation("adsclear", "", check_adsclear),
      expectation("consent", "unknown|required|notrequired|obtained", check_consent),
      expectation("consentform", "none|consent|privacy", check_consentform),
  };
}

}  // namespace lp
