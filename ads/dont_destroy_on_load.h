// DontDestroyOnLoad: at its start step, marks its own scene object (that
// is, the object's root) to persist across scene loads.
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class DontDestroyOnLoad : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "DontDestroyOnLoad";
  static void describe(lp::ClassBuilder<DontDestroyOnLoad>&) {}
  void start() override { owner().mark_persistent(); }
};

}  // namespace lplate
