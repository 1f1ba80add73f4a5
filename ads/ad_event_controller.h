// AdEventController: runs scene-bound actions when its object is enabled or
// disabled, so that a panel can show or hide ads as it opens and closes.
//
// Its banner operations belong to the second mediation backend, which is
// not in the build: each only writes its own name to the log.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class AdEventController : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "AdEventController";
  static void describe(lp::ClassBuilder<AdEventController>& c);

  // Action lists, in the form of a button's click bindings; empty: none.
  std::vector<lp::ClickBinding> onEnable;
  std::vector<lp::ClickBinding> onDisable;

  void on_enable() override;
  void on_disable() override;

  void Show_SimpleBanner_Top();
  void Show_SimpleBanner_TopRight();
  void Show_SimpleBanner_TopLeft();
  void Hide_SimpleBanner_Top();
  void Hide_SimpleBanner_TopRight();
  void Hide_SimpleBanner_TopLeft();
  void Show_MrectBanner_BottomLeft();
  void Hide_MrectBanner_BottomLeft();

 private:
  void Run(const std::vector<lp::ClickBinding>& actions);
};

}  // namespace lplate
