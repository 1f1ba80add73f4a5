// TypeWriterEffect: types the level's instruction into the text widget on
// its own object, one character every `delay` seconds of real time, so it
// types on while the game's time stands still.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace lplate {

class TypeWriterEffect : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "TypeWriterEffect";
  static void describe(lp::ClassBuilder<TypeWriterEffect>& c);

  static std::shared_ptr<TypeWriterEffect> instance;

  float delay = 0.1f;                       // s of real time between characters
  std::vector<std::string> LevelStatement;  // the instruction of each level
  std::string currentText;                  // typed so far

  void ShowText(std::string statement);

  void awake() override;
  void start() override;

 private:
  lp::Sequence type(std::string statement);
};

}  // namespace lplate
