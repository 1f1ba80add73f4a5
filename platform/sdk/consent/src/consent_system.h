// The System that raises the simulated consent SDK's answers once a frame,
// covered or not.
#pragma once

#include <memory>

#include "platform/engine/system.h"
#include "platform/sdk/consent/user_consent.h"

namespace lp {

class ConsentSystem : public System {
 public:
  explicit ConsentSystem(std::shared_ptr<UserConsent> consent) : consent_(std::move(consent)) {}
  void frame_step(World&) override { consent_->step(); }
  void covered_step(World&) override { consent_->step(); }

 private:
  std::shared_ptr<UserConsent> consent_;  // shared with the World's service
};

}  // namespace lp
