// LessonReward: the coins a lesson's finish stores, on its level root, as
// the lesson table (tools/scenes/lessons.py) gives them. A root without one
// pays the school's usual 250.
//
// Scene file (on a level root):
//   { "type": "LessonReward", "coins": 250 }
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class LessonReward : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "LessonReward";
  static void describe(lp::ClassBuilder<LessonReward>& c);

  static constexpr int kUsual = 250;

  int coins = kUsual;  // added to the stored balance
};

}  // namespace lplate
