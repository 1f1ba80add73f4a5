// MaxMediation: the second mediation backend's scene object. The backend is
// not in the build: the class has no operations, and the facade's _Max
// routes only say that it is missing.
#pragma once

#include "ads/firebase_remote_config_handler.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace lplate {

class MaxMediation : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "MaxMediation";
  static void describe(lp::ClassBuilder<MaxMediation>& c) {
    c.field("_fireBaseRemoteConfigHandler", &MaxMediation::_fireBaseRemoteConfigHandler);
    c.field("maxSDK", &MaxMediation::maxSDK);
  }

  lp::Ref<FirebaseRemoteConfigHandler> _fireBaseRemoteConfigHandler;
  bool maxSDK = false;
};

}  // namespace lplate
