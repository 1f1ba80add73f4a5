// AnalyticsApp: the first analytics SDK's application object, which the game
// keeps once the SDK is available. Immutable, so any thread may read it.
#pragma once

#include <string>

namespace lp {

struct AnalyticsApp {
  std::string name;  // "default" for the app's own
};

}  // namespace lp
