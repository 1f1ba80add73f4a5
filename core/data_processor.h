// DataProcessor: holds the first-run flag for the whole run of the app.
//
// It sits on a start-up object of the splash scene. The first one created
// becomes DataProcessor.Instance and marks its object to persist across
// scene loads; a later copy (a reloaded scene that carries one) removes
// itself in its creation step - only the component, its object stays - so
// the menu always reads the first instance's FirstRun.
#pragma once

#include <memory>

#include "platform/engine/component.h"

namespace lplate {

class DataProcessor : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "DataProcessor";
  static void describe(lp::ClassBuilder<DataProcessor>& c);

  static std::shared_ptr<DataProcessor> Instance;

  // True once the menu has opened in this run; the start-up intro plays
  // only while it is false.
  bool FirstRun = false;

  void awake() override;
};

}  // namespace lplate
