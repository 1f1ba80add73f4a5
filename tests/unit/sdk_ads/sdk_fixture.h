// A simulated ads SDK on a hand-driven clock: advance() moves real time and
// steps the SDK as a frame would.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/sdk/ads/mobile_ads.h"

namespace lp {

class SdkTest : public testing::Test {
 protected:
  SdkTest() : ads_([this] { return now_; }, log_) {
    ads_.set_cover_listener([this](bool c) { covered_ = c; });
  }

  // Real time moves on by `seconds`; the SDK steps once at the end.
  void advance(double seconds) {
    now_ += to_ticks(seconds);
    ads_.step();
  }
  // Steps the SDK without moving time: what a callback raised waits for.
  void step() { ads_.step(); }
  void start_sdk() {
    ads_.initialize([](const InitializationStatus*) {});
    advance(0.5);
  }

  Ticks now_ = 0;
  Log log_;
  MobileAds ads_;
  bool covered_ = false;
};

}  // namespace lp
