// Testingads: button hooks for trying the ad facade from a scene.
// Each reaches the facade through AdsController::Instance.
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class Testingads : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "Testingads";
  static void describe(lp::ClassBuilder<Testingads>& c);

  void ShowBanner(int index);
  void HideBanner(int index);
  void DestroyBanner(int index);
  void ShowInterStitial();
  void ShowRewarded();
  void REWARD();
};

}  // namespace lplate
