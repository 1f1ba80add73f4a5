// The rule book: one check per declared rule kind, found by its tag in the
// order the courses rely on; and the steps of a check, which hand back their
// pauses and their faults to the contact's sequence.
#include "levels/traffic/rule_book.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>
#include <vector>

#include "levels/shared/trigger_tags.h"

namespace lplate::test {
namespace {

TEST(RuleBook, EveryKindWithATagIsCheckedByTheOneCheckOfThatTag) {
  const RuleBook book;
  for (const RuleKind& kind : rule::kAll) {
    if (kind.tag.empty()) continue;
    const RuleBook::Found f = book.find(kind.tag, 0);
    ASSERT_NE(f.check, nullptr) << kind.id;
    ASSERT_NE(f.check->kind(), nullptr) << kind.id;
    EXPECT_EQ(f.check->kind()->id, kind.id);
    EXPECT_EQ(book.find(kind.tag, f.at + 1).check, nullptr) << kind.id;
  }
  EXPECT_EQ(book.find("Untagged", 0).check, nullptr);
  EXPECT_EQ(book.find("", 0).check, nullptr);  // the speed limit is on no volume
}

TEST(RuleBook, TagsAreTestedInTheCoursesOrder) {
  // A hazard first; after a check's wait only the later tags are tested again.
  const std::vector<std::string_view> order{
      trigger_tag::kDeath,  trigger_tag::kTurn, trigger_tag::kBreak, trigger_tag::kZebra,
      trigger_tag::kFinish, trigger_tag::kLine, trigger_tag::kCheck, trigger_tag::kSignal};
  const RuleBook book;
  std::size_t last = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const RuleBook::Found f = book.find(order[i], 0);
    ASSERT_NE(f.check, nullptr) << order[i];
    if (i > 0) {
      EXPECT_GT(f.at, last) << order[i];
    }
    last = f.at;
  }
}

RuleSteps two_pauses(std::vector<int>& done, bool fail) {
  done.push_back(1);
  co_yield RuleSteps::game_time(2.5);
  done.push_back(2);
  if (fail) throw std::runtime_error("no Animator");
  co_yield RuleSteps::course_time(4.5);
  done.push_back(3);
}

TEST(RuleSteps, RunToEachPauseInTurnAndEndWithTheirLastStep) {
  std::vector<int> done;
  RuleSteps steps = two_pauses(done, false);
  EXPECT_TRUE(done.empty());  // nothing runs before the sequence asks
  ASSERT_TRUE(steps.next());
  EXPECT_EQ(steps.pause().seconds, 2.5);
  EXPECT_EQ(steps.pause().clock, RuleSteps::Clock::kGame);
  ASSERT_TRUE(steps.next());
  EXPECT_EQ(steps.pause().clock, RuleSteps::Clock::kCourse);
  EXPECT_FALSE(steps.next());
  EXPECT_FALSE(steps.next());
  EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(RuleSteps{}.next());
}

TEST(RuleSteps, AFaultOfAStepComesOutOfNextAndEndsThem) {
  std::vector<int> done;
  RuleSteps steps = two_pauses(done, true);
  ASSERT_TRUE(steps.next());
  EXPECT_THROW(steps.next(), std::runtime_error);
  EXPECT_FALSE(steps.next());
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace lplate::test
