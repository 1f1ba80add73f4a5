/*
 * Runs a banner's life from load to answer, and from there to its events. load() numbers the
 * request and posts answer_load, which decides success only when due, then raises on_loaded,
 * on_impression and on_paid in that order. Callbacks may call back into the view, so its state is
 * tested again between them.
 */
#include "platform/sdk/ads/banner_view.h"

#include <utility>

#include "platform/sdk/ads/src/ads_core.h"

namespace lp {

BannerView::BannerView(Key, std::weak_ptr<AdsCore> core, std::string ad_unit_id, AdSize size,
                       AdPosition position, int slot)
    : core_(std::move(core)),
      ad_unit_id_(std::move(ad_unit_id)),
      size_(size),
      position_(position),
      slot_(slot) {}

bool BannerView::collapsible() const {
  return last_request_.extras.count("collapsible") > 0;
}

void BannerView::load(const AdRequest& request) {
  auto core = core_.lock();
  if (!core || destroyed_) return;
  ++core->load_requests[static_cast<std::size_t>(AdKind::kBanner)];
  ++loads_;
  last_request_ = request;
  loaded_ = false;
  impressed_ = false;
  // Makes earlier answers stale: if load 4 is pending when load 5 starts, the answer carrying 4 no
  // longer matches and is dropped.
  const int generation = ++generation_;
  // The queue holds the view weakly, so a pending load does not keep a dropped banner alive.
  core->post(core->answer_time(), [weak = weak_from_this(), generation] {
    if (auto view = weak.lock()) view->answer_load(generation);
  });
}

void BannerView::answer_load(int generation) {
  auto core = core_.lock();
  if (!core || destroyed_ || generation != generation_) return;
  if (core->init_state == AdsCore::InitState::kPending) {
    // Initialisation was started again meanwhile: wait for it.
    core->post(core->answer_time(), [weak = weak_from_this(), generation] {
      if (auto view = weak.lock()) view->answer_load(generation);
    });
    return;
  }
  if (auto error = core->load_error(AdKind::kBanner, ad_unit_id_)) {
    raise_callback(on_load_failed, *error);
    return;
  }
  loaded_ = true;
  visible_ = true;  // the SDK puts a loaded banner on screen
  raise_callback(on_loaded);
  // The app may have hidden or destroyed it in on_loaded.
  if (!on_screen() || impressed_ || generation != generation_) return;
  impressed_ = true;
  raise_callback(on_impression);
  if (core->sim.paid_per_impression && !destroyed_) {
    raise_callback(on_paid, *core->sim.paid_per_impression);
  }
}

void BannerView::show() {
  if (!destroyed_) visible_ = true;
}

// A load that fills later makes the view visible again.
void BannerView::hide() {
  visible_ = false;
}

void BannerView::destroy() {
  destroyed_ = true;
  loaded_ = false;
  visible_ = false;
}

void BannerView::tap() {
  if (!on_screen()) return;
  raise_callback(on_clicked);
  // on_clicked may have destroyed the view, and a destroyed view raises nothing more.
  if (destroyed_) return;
  raise_callback(on_opened);
  if (destroyed_) return;
  raise_callback(on_closed);
}

void BannerView::pay(const AdValue& value) {
  if (on_screen()) raise_callback(on_paid, value);
}

}  // namespace lp
