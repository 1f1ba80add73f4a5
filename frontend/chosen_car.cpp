#include "frontend/chosen_car.h"

#include <algorithm>

#include "core/store_keys.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"

namespace lplate {

void ChosenCar::describe(lp::ClassBuilder<ChosenCar>& c) {
  c.field("Names", &ChosenCar::Names);
  c.field("Colors", &ChosenCar::Colors);
  c.field("Label", &ChosenCar::Label);
  c.field("Picture", &ChosenCar::Picture);
}

void ChosenCar::on_enable() {
  if (Names.empty()) lp::raise_fault("ChosenCar has no cars");
  // A stored index out of the garage's range (a damaged store) shows the first car.
  int car = world().service<lp::Store>().get_int(kCarKey);
  if (car < 0 || car >= static_cast<int>(Names.size())) car = 0;
  const auto i = static_cast<std::size_t>(car);
  Label->text = Names[i];
  if (i < Colors.size()) Picture->color = Colors[i];
}

}  // namespace lplate
