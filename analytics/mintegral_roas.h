// MintegralRoas: a place for an ad network's revenue reporting that the game
// does not use yet. Its application id and key are empty and nothing reads
// them; its start step does nothing.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace lplate {

class MintegralRoas : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "MintegralRoas";
  static void describe(lp::ClassBuilder<MintegralRoas>&) {}
  void start() override {}

 private:
  std::string MintegralAppId;
  std::string MintegralAppKey;
};

}  // namespace lplate
