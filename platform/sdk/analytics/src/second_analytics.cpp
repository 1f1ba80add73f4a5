/*
 * Passes an analytics SDK's calls on to a shared recorder and answers tracking-authorisation
 * requests after a delay. Ad and business events become one line of space-separated text plus the
 * same values as named fields. A request waits in requests_ until answer_due finds it due and
 * posts a callback to the main-thread queue; that callback then calls the listener method matching
 * the configured answer.
 */
#include "platform/sdk/analytics/second_analytics.h"

#include <cassert>
#include <string>

#include "platform/sdk/analytics/analytics_recorder.h"
#include "platform/sdk/analytics/main_thread_queue.h"

namespace lp {

namespace {
constexpr std::string_view kSdk = "second";
}  // namespace

std::string_view ad_action_name(AdAction action) {
  switch (action) {
    case AdAction::kShow:
      return "show";
    case AdAction::kRewardReceived:
      return "reward-received";
  }
  // Reached only by a value that is no enumerator, which a cast can produce; the function must
  // still return a word.
  return "show";
}

std::string_view ad_type_name(AdType type) {
  switch (type) {
    case AdType::kBanner:
      return "banner";
    case AdType::kInterstitial:
      return "interstitial";
    case AdType::kRewardedVideo:
      return "rewarded-video";
  }
  return "banner";
}

SecondAnalytics::SecondAnalytics(std::shared_ptr<AnalyticsRecorder> recorder,
                                 std::shared_ptr<MainThreadQueue> main_thread,
                                 std::function<Ticks()> clock)
    : recorder_(std::move(recorder)),
      main_thread_(std::move(main_thread)),
      clock_(std::move(clock)) {
  assert(recorder_ && main_thread_ && clock_);
}

void SecondAnalytics::initialize() {
  initialized_ = true;
  recorder_->record(kSdk, "init", {}, {});
}

void SecondAnalytics::request_tracking_authorization(std::weak_ptr<TrackingListener> listener) {
  recorder_->record(kSdk, "tracking-request", {}, {});
  // The listener is held weakly, so a waiting request does not keep it alive. At clock 200 with a
  // latency of 50 the request is due at 250: answer_due(249) leaves it, answer_due(250) posts its
  // answer.
  requests_.push_back({clock_() + latency_, std::move(listener)});
}

void SecondAnalytics::add_ad_event(AdAction action, AdType type, std::string_view network,
                                   std::string_view placement) {
  // A rewarded video shown by network "net" at placement "menu" reads "show rewarded-video net
  // menu".
  std::string rest(ad_action_name(action));
  rest.append(" ").append(ad_type_name(type));
  rest.append(" ").append(network).append(" ").append(placement);
  recorder_->record(kSdk, "ad", rest,
                    {{"action", std::string(ad_action_name(action)), false},
                     {"adType", std::string(ad_type_name(type)), false},
                     {"network", std::string(network), false},
                     {"placement", std::string(placement), false}});
}

void SecondAnalytics::add_business_event(std::string_view currency, int amount,
                                         std::string_view item_type, std::string_view item_id,
                                         std::string_view cart_type) {
  // The same text serves the line and the field: 199 in "EUR" for type "gems", id "pack1" and cart
  // "shop" reads "EUR 199 gems pack1 shop".
  const std::string amount_text = std::to_string(amount);
  std::string rest(currency);
  rest.append(" ").append(amount_text);
  rest.append(" ").append(item_type).append(" ").append(item_id).append(" ").append(cart_type);
  recorder_->record(kSdk, "business", rest,
                    {{"currency", std::string(currency), false},
                     {"amount", amount_text, true},
                     {"itemType", std::string(item_type), false},
                     {"itemId", std::string(item_id), false},
                     {"cartType", std::string(cart_type), false}});
}

void SecondAnalytics::answer_due(Ticks now_real) {
  // Returning true removes the request, so it is posted once; the rest stay for a later call.
  std::erase_if(requests_, [&](Request& r) {
    if (r.due > now_real) return false;
    // The answer is copied now, so a change made before the queue runs does not reach this
    // callback. The listener is locked only when the callback runs, and one destroyed by then is
    // skipped.
    main_thread_->post([listener = std::move(r.listener), answer = answer_] {
      auto l = listener.lock();
      if (!l) return;
      switch (answer) {
        case TrackingStatus::kNotDetermined:
          l->tracking_not_determined();
          break;
        case TrackingStatus::kRestricted:
          l->tracking_restricted();
          break;
        case TrackingStatus::kDenied:
          l->tracking_denied();
          break;
        case TrackingStatus::kAuthorized:
          l->tracking_authorized();
          break;
      }
    });
    return true;
  });
}

}  // namespace lp
