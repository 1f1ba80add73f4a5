/*
 * Checks that an event calls its handlers in the order added and stays consistent when a handler
 * changes the list during a raise: a removal counts at once, an addition from the next raise.
 */
#include "ads/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lplate {
namespace {

TEST(Event, HandlersRunInTheOrderAdded) {
  Event<int> e;
  std::vector<std::string> seen;
  e.add([&](int v) { seen.push_back("a" + std::to_string(v)); });
  e.add([&](int v) { seen.push_back("b" + std::to_string(v)); });
  e.raise(1);
  e.raise(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(Event, RemovedHandlerIsSkippedEvenWithinTheSameRaise) {
  Event<> e;
  int second_runs = 0;
  // Declared before the first handler so that it can be captured by reference; its real value
  // arrives once the second handler is added.
  Event<>::Token second = 0;
  e.add([&] { e.remove(second); });
  second = e.add([&] { ++second_runs; });
  e.raise();
  e.raise();
  EXPECT_EQ(second_runs, 0);
  EXPECT_EQ(e.size(), 1u);
}

TEST(Event, HandlerAddedDuringARaiseRunsFromTheNextOne) {
  Event<> e;
  int added_runs = 0;
  bool added = false;
  e.add([&] {
    if (!added) e.add([&] { ++added_runs; });
    added = true;
  });
  e.raise();
  EXPECT_EQ(added_runs, 0);
  e.raise();
  EXPECT_EQ(added_runs, 1);
}

TEST(Event, EmptyHandlersAndUnknownTokensChangeNothing) {
  Event<> e;
  EXPECT_EQ(e.add({}), 0u);
  e.remove(0);
  e.remove(42);
  EXPECT_TRUE(e.empty());
  e.raise();
}

}  // namespace
}  // namespace lplate
