// LevelStars: the stars beside each won level on the level maps, from the
// best stored for it ("Stars1" to "Stars10" for parking, "LessonStars1" to
// "LessonStars5" for the traffic school), set in its start step of each
// menu visit. A level not yet won shows no row.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace lplate {

class LevelStars : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "LevelStars";
  static void describe(lp::ClassBuilder<LevelStars>& c);

  std::vector<lp::ObjectRef> Rows;        // a StarRow per parking level, 1 to 10 in order
  std::vector<lp::ObjectRef> LessonRows;  // a StarRow per traffic lesson, 1 to 5

  void start() override;
};

}  // namespace lplate
