// playerSelection: the car garage, on the way from the main menu to the
// driver garage. The player browses cars 0 to 3 with the arrows or the four
// thumbnails, sees each car's price or that it is owned, buys a locked car
// with coins and confirms the current one. The cars stand side by side in
// the showroom; the garage camera glides to the current car's pose, slowing
// as it arrives. Shared rules: garage_display.h.
//
// Carry-over. playerSelection.instance is set in the creation step (the
// moment the garage first shows in a menu visit) and the level scene reads
// currentCar through it after the menu is gone: the reference owns the
// garage jointly with its object, so the garage stays allocated - removed,
// its handles missing, currentCar readable - until the next menu visit's
// garage takes the reference over.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class playerSelection : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "playerSelection";
  static void describe(lp::ClassBuilder<playerSelection>& c);

  static std::shared_ptr<playerSelection> instance;

  // The car garage of the latest menu visit, also after its scene unloaded;
  // raises lp::Fault while no car garage has shown in this run.
  static playerSelection& carry_over();

  int currentCar = 0;          // 0 to 3, in garage order
  lp::ObjectRef SelectButton;  // shown while the current car is owned
  lp::ObjectRef BuyButton;     // shown while it is not
  lp::ObjectRef PopUpEnough;
  lp::ObjectRef PopUpSuccess;
  lp::Ref<lp::Text> CarCoins;  // the price; its parent is the price tag
  lp::Ref<lp::Text> totalCoins;
  lp::ObjectRef myCam;               // the garage camera
  std::vector<lp::ObjectRef> Poses;  // the camera's place for each car
  lp::ObjectRef S1;                  // one indicator per car, the current one shown
  lp::ObjectRef S2;
  lp::ObjectRef S3;
  lp::ObjectRef S4;
  std::vector<lp::ObjectRef> Btns;  // the thumbnails; the current one's image is on

  void awake() override;
  void update() override;
  void on_disable() override;

  void changeCar(int _change);
  void Car1();
  void Car2();
  void Car3();
  void Car4();
  void BuyMethod();
  void Next();
  void Back();
  void ClickSound();
  void SelectCar();

 private:
  // Share of the remaining way the camera moves each frame.
  static constexpr float kCameraGlide = 0.06f;
  static constexpr int kLastCar = 3;

  void SelectCar(int _index);
  void choose(int car);
  void show_indicator();

  lp::Ref<lp::Button> previousButton;
  lp::Ref<lp::Button> nextButton;
};

}  // namespace lplate
