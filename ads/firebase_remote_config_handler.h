// FirebaseRemoteConfigHandler: the holder of remotely configured values.
// The remote-configuration backend is not in the build, so `dict` starts
// empty with the object and the typed values below keep the values the
// scene gives them; ad components keep a reference to it for when the
// backend returns.
#pragma once

#include <map>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/value.h"

namespace lplate {

class FirebaseRemoteConfigHandler : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "FirebaseRemoteConfigHandler";
  static void describe(lp::ClassBuilder<FirebaseRemoteConfigHandler>& c) {
    c.field("SecondsBetweenFullScreenAds",
            &FirebaseRemoteConfigHandler::SecondsBetweenFullScreenAds);
  }

  std::map<std::string, lp::Value> dict;

  // The rest after a full-screen ad closes before an interstitial or an
  // app-open ad may come up, seconds of real time. Usual value: 60, the
  // pace store-listed games keep; rewarded ads the player asks for are not
  // held by it.
  int SecondsBetweenFullScreenAds = 60;
};

}  // namespace lplate
