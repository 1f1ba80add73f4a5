// Characterselection: the driver garage, between the car garage and the mode
// choice. It is the car garage's design applied to drivers 0 to 2 (shared
// rules: garage_display.h), except that the current driver's model is shown
// and the other two hidden where the car garage moves its camera, the next
// arrow changes only with the current driver, and the choice stays here:
// nothing outside the garage reads it.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class Characterselection : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "Characterselection";
  static void describe(lp::ClassBuilder<Characterselection>& c);

  int currentPlayer = 0;       // 0 to 2, in garage order
  lp::ObjectRef SelectButton;  // shown while the current driver is owned
  lp::ObjectRef BuyButton;     // shown while it is not
  lp::ObjectRef PopUpEnough;
  lp::ObjectRef PopUpSuccess;
  lp::Ref<lp::Text> PlayerCoins;  // the price; its parent is the price tag
  lp::Ref<lp::Text> totalCoins;
  lp::ObjectRef player1;  // the drivers' models, the current one shown
  lp::ObjectRef player2;
  lp::ObjectRef player3;
  lp::ObjectRef S1;  // one indicator per driver, the current one shown
  lp::ObjectRef S2;
  lp::ObjectRef S3;
  std::vector<lp::ObjectRef> Btns;  // the thumbnails; the current one's image is on

  void awake() override;
  void update() override;
  void on_disable() override;

  void changePlayer(int _change);
  void Car1();
  void Car2();
  void Car3();
  void BuyMethod();
  void Next();
  void Back();
  void ClickSound();
  void SelectPlayer();

 private:
  static constexpr int kLastPlayer = 2;

  void SelectPlayer(int _index);
  void choose(int player);
  void show_indicator();

  lp::Ref<lp::Button> previousButton;
  lp::Ref<lp::Button> nextButton;
};

}  // namespace lplate
