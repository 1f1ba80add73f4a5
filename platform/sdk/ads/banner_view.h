// BannerView: one banner of the simulated ads SDK, made by
// MobileAds::create_banner_view for an ad unit, a size and a position.
//
// The app sets the callbacks it wants, then loads the view with a request.
// The answer comes on the main thread (MobileAds::step) after the
// simulation's latency: loaded, or load failed with an error. A view that
// loads is put on screen by the SDK, whether or not the app hid it while it
// was loading; the app hides it again if it does not want it. The first
// time a load comes on screen the SDK records an impression and, when the
// simulation reports revenue, a paid event.
//
// show() and hide() change only whether a loaded view is on screen.
// destroy() takes it off for good: no callback of it runs afterwards, also
// none that was already under way. Dropping the last reference does the
// same.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/ads/ad_types.h"

namespace lp {

class AdsCore;

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  // Made only by MobileAds.
  struct Key {
    explicit Key() = default;
  };
  BannerView(Key, std::weak_ptr<AdsCore> core, std::string ad_unit_id, AdSize size,
             AdPosition position, int slot);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // --- callbacks, raised on the main thread
  std::function<void()> on_loaded;
  std::function<void(const AdError&)> on_load_failed;
  std::function<void(const AdValue&)> on_paid;
  std::function<void()> on_impression;
  std::function<void()> on_clicked;
  std::function<void()> on_opened;  // the ad's landing page covers the app
  std::function<void()> on_closed;  // the player came back from it

  // --- the app's calls
  // A new load makes the answer of an earlier one void.
  void load(const AdRequest& request);
  void show();
  void hide();
  void destroy();

  // --- state
  const std::string& ad_unit_id() const { return ad_unit_id_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  int slot() const { return slot_; }
  bool loaded() const { return loaded_; }
  bool destroyed() const { return destroyed_; }
  // Loaded, not hidden and not destroyed.
  bool on_screen() const { return loaded_ && visible_ && !destroyed_; }
  bool collapsible() const;
  const AdRequest& last_request() const { return last_request_; }
  int loads() const { return loads_; }

  // --- the simulation's side
  void answer_load(int generation);
  // A tap on the view: clicked, then the landing page opens and closes.
  void tap();
  void pay(const AdValue& value);

 private:
  std::weak_ptr<AdsCore> core_;
  std::string ad_unit_id_;
  AdSize size_;
  AdPosition position_;
  int slot_;
  AdRequest last_request_;
  int loads_ = 0;
  int generation_ = 0;  // of the load whose answer is awaited
  bool loaded_ = false;
  bool visible_ = true;
  bool impressed_ = false;  // this load's impression was recorded
  bool destroyed_ = false;
};

}  // namespace lp
