// SecondAnalytics: the simulated second analytics SDK - explicit
// initialisation, the tracking-authorisation request (the phone asks the
// player; the answer comes back to a listener), ad events and business
// (revenue) events. A World service (install_analytics in analytics_sdks.h).
// Main thread only.
//
// The player's answer to the tracking question is a setting
// ("analytics.tracking", default authorized) and arrives on the main thread
// in the first frame at or after the request time + the latency (as the first
// SDK's, default 0.1 s).
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/time.h"
#include "platform/sdk/analytics/tracking_listener.h"

namespace lp {

class AnalyticsRecorder;
class MainThreadQueue;

enum class AdAction { kShow, kRewardReceived };
enum class AdType { kBanner, kInterstitial, kRewardedVideo };

// The words of the records: "show", "reward-received"; "banner",
// "interstitial", "rewarded-video".
std::string_view ad_action_name(AdAction action);
std::string_view ad_type_name(AdType type);

class SecondAnalytics {
 public:
  static constexpr Ticks kDefaultLatency = kTicksPerSecond / 10;

  // `clock` is the session's real time, which answers are timed by.
  SecondAnalytics(std::shared_ptr<AnalyticsRecorder> recorder,
                  std::shared_ptr<MainThreadQueue> main_thread, std::function<Ticks()> clock);

  // --- the game's calls
  void initialize();
  bool initialized() const { return initialized_; }
  // The listener hears one answer, unless it is gone by then.
  void request_tracking_authorization(std::weak_ptr<TrackingListener> listener);
  void add_ad_event(AdAction action, AdType type, std::string_view network,
                    std::string_view placement);
  // `amount` in the currency's smallest reporting unit, as the game passes it.
  void add_business_event(std::string_view currency, int amount, std::string_view item_type,
                          std::string_view item_id, std::string_view cart_type);

  // --- configuration
  void set_tracking_answer(TrackingStatus answer) { answer_ = answer; }
  void set_latency(Ticks latency) { latency_ = latency < 0 ? 0 : latency; }

  // --- the System's side: posts the answers due by `now_real`.
  void answer_due(Ticks now_real);

 private:
  struct Request {
    Ticks due;
    std::weak_ptr<TrackingListener> listener;
  };

  std::shared_ptr<AnalyticsRecorder> recorder_;
  std::shared_ptr<MainThreadQueue> main_thread_;
  bool initialized_ = false;
  TrackingStatus answer_ = TrackingStatus::kAuthorized;
  std::function<Ticks()> clock_;
  Ticks latency_ = kDefaultLatency;
  std::vector<Request> requests_;
};

}  // namespace lp
