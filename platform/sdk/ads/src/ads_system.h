// The System that raises the simulated ads SDK's answers and events once a
// frame, covered or not.
#pragma once

#include <memory>

#include "platform/engine/system.h"

namespace lp {

class MobileAds;

class AdsSystem : public System {
 public:
  explicit AdsSystem(std::shared_ptr<MobileAds> ads) : ads_(std::move(ads)) {}
  void frame_step(World& world) override;
  void covered_step(World& world) override;

 private:
  std::shared_ptr<MobileAds> ads_;  // shared with the World's service
};

}  // namespace lp
