// LevelLoad: the traffic-school scene's level setup. Shows the level root of
// the chosen level, hides the others, and puts the car at that level's
// start marker - a hundredth of a second after the scene's creation steps,
// when the car has registered itself.
#pragma once

#include <memory>
#include <vector>

#include "core/unlock_rule.h"
#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class LevelLoad : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "LevelLoad";
  static void describe(lp::ClassBuilder<LevelLoad>& c);

  static std::shared_ptr<LevelLoad> Instance;

  std::vector<lp::ObjectRef> levels;       // level roots, index = level number - 1
  lp::Ref<lp::Text> LevelNum;              // shows the level number
  std::vector<lp::ObjectRef> CarPosition;  // start markers, index = level number - 1

  static constexpr double kSelectDelay = 0.01;  // s of game time

  // The scene's lessons: as many as its level roots, which the scene
  // generator writes one a row of its lesson table. Next after the last one
  // goes to the menu, and completing a lesson unlocks up to it.
  int lesson_count() const { return static_cast<int>(levels.size()); }
  LevelUnlock unlock() const { return {kLevels2Key, lesson_count() - 1}; }

  void selectLevel();
  void setPosition();

  void awake() override;
};

}  // namespace lplate
