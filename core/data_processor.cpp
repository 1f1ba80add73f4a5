/*
 * The first live component claims the shared Instance in awake(), and later copies remove
 * themselves.
 */
#include "core/data_processor.h"

#include "core/class_ref.h"

namespace lplate {

std::shared_ptr<DataProcessor> DataProcessor::Instance;

void DataProcessor::describe(lp::ClassBuilder<DataProcessor>& c) {
  c.instance(&DataProcessor::Instance);
  c.field("FirstRun", &DataProcessor::FirstRun);
}

void DataProcessor::awake() {
  // An Instance whose component was removed does not block a new one.
  if (Instance && Instance->alive() && Instance.get() != this) {
    remove();
    return;
  }
  Instance = shared_self(*this);
  owner().mark_persistent();
}

}  // namespace lplate
