// ChosenCar: the car the player drives, on the main menu: the garage car last
// confirmed in the car garage ("Car", 0 to 3; the first until one is), its
// name in `Label` and its picture in its own paint (`Picture` tinted with its
// entry of `Colors`). Set each time it shows: with the main menu at the menu's
// start, and again when the car garage's Back returns to the menu.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class ChosenCar : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "ChosenCar";
  static void describe(lp::ClassBuilder<ChosenCar>& c);

  std::vector<std::string> Names;  // the garage cars, in garage order
  std::vector<lp::Color> Colors;   // their paint, same order
  lp::Ref<lp::Text> Label;
  lp::Ref<lp::Image> Picture;

  void on_enable() override;
};

}  // namespace lplate
