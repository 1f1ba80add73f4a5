// _loadingAdStuff: the loading countdown's panel and options, which the ad
// facade shows before a full-screen ad (AdsController::_LoadingAdStuff).
//
// A plain record without behaviour. It sits as a data component on the ad
// object, so that the scene fills it by field name and a script can reach
// it as `_loadingAdStuff.ShowWhenLoaded`.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace lp {
class Text;
}

namespace lplate {

class _loadingAdStuff : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "_loadingAdStuff";
  static void describe(lp::ClassBuilder<_loadingAdStuff>& c);

  lp::ObjectRef _Timer_Panel;           // the countdown panel
  lp::ObjectRef _BackGround;            // backdrop behind the countdown
  lp::Ref<lp::Text> _CountdownDisplay;  // shows the whole seconds left
  int _CountdownTime = 5;               // countdown length, seconds of real time
  bool ShowWhenLoaded = false;          // end early once the awaited ad is loaded
  bool ShowBackground = true;           // show _BackGround during the countdown
  bool PauseTimeScale = true;           // hold the game's time scale at 0 meanwhile
};

}  // namespace lplate
