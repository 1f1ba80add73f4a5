// MainMenuController: the menu scene's driver. It switches the menu's
// panels, plays the click, keeps the menu's audio in step with the volume
// sliders, plays the start-up intro on the first visit of a run, writes the
// player's mode and level choice, asks the ad facade for banners and
// interstitials, opens the four external links, quits, and loads the level
// scene of the chosen mode.
//
// Carry-over. MainMenuController.Intance is the menu's hand-over to the
// level scenes: they read leveslNo, ModeNum and the two volumes through it
// after the menu scene is gone. Intance owns the controller jointly with its
// scene object, so when the menu unloads the controller stays allocated -
// removed, its handles missing, its plain fields readable - until the next
// menu visit's controller takes Intance over and the old one is freed. The
// sliders go with the scene, so their values are mirrored into the
// controller every frame and read back through music_volume() and
// sfx_volume(); level code reads the carry-over through carry_over().
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/media/audio_source.h"
#include "platform/ui/widgets.h"

namespace lplate {

class MainMenuController : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "MainMenuController";
  static void describe(lp::ClassBuilder<MainMenuController>& c);

  static std::shared_ptr<MainMenuController> Intance;

  // The controller of the latest menu visit, also after its scene unloaded;
  // raises lp::Fault while no menu has started in this run.
  static MainMenuController& carry_over();

  lp::ObjectRef MenuPanel;
  lp::ObjectRef PlayerSelectionPanel;  // car garage
  lp::ObjectRef ModePanel;
  lp::ObjectRef CharacterPanel;  // driver garage
  lp::ObjectRef LevelPanel;      // mode-one level map
  lp::ObjectRef LevelPanel2;     // mode-two level map
  lp::ObjectRef ExitPanel;
  lp::ObjectRef SettingPanel;
  lp::ObjectRef LoadingPanel;
  int leveslNo = 0;           // the chosen level, 1-based within the mode; 0 until one is chosen
  lp::Ref<lp::Slider> Music;  // music volume, 0.0 to 1.0
  lp::Ref<lp::Slider> SFX;    // effects volume, 0.0 to 1.0
  lp::Ref<lp::AudioSource> MusicAudio;
  lp::Ref<lp::AudioSource> playerselection;  // second music source, follows Music
  lp::Ref<lp::AudioSource> sfxAudio;         // the click
  lp::Ref<lp::AudioSource> CarUnlock;        // the garages' unlock sound
  lp::ObjectRef Scenes;                      // menu scenery
  int ModeNum = 0;                           // 0: mode one (scene 2), 1: mode two (scene 3)
  lp::ObjectRef Grage;                       // garage scenery behind the car garage
  lp::ObjectRef Needle;                      // intro meter needle, carries a Tween
  lp::ObjectRef Arrow;                       // intro arrow, carries a Tween
  lp::Ref<lp::Image> StartBtn;
  lp::SpriteName GreenBtn;  // what StartBtn shows once pressed
  lp::ObjectRef Meeter;     // intro panel
  lp::Ref<lp::Text> MeterText;
  // The traffic school's lessons, as the scene's lesson table has them; a
  // level chosen past them loads nothing. The parking levels are ten.
  int lessonCount = 5;

  // The four external links, settings of the scene.
  std::string rateUsUrl;     // store page of another of the maker's games
  std::string moreGamesUrl;  // the maker's developer page
  std::string privacyUrl;    // the privacy policy
  std::string thisGameUrl;   // this game's store page

  // The volumes as every scene reads them: the sliders' values while the
  // menu scene lives, afterwards the values of its last frame.
  float music_volume() const;
  float sfx_volume() const;

  void start() override;
  void update() override;

  void Play();
  void Exit();
  void RateUs();
  void MoreGames();
  void Privacy();
  // Settings: the consent SDK's privacy options form.
  void PrivacyOptions();
  void MmAD1();
  void Setting();
  void No();
  void Yes();
  void save();
  void PlayerBack();
  void SelectButton();
  void Mode1();
  void Mode2();
  void ModeBack();
  void LevelBack();
  void LevelSelection(const std::string& str);
  void startEngine();

 private:
  // A fresh install starts audible: a slider whose value was never saved
  // starts here.
  static constexpr float kUnsavedVolume = 0.5f;
  static constexpr int kMeterSteps = 120;
  static constexpr int kMeterStep = 2;              // reading added per step
  static constexpr double kMeterInterval = 0.035;   // s between steps
  static constexpr double kMeterHold = 2.5;         // s the full meter shows
  static constexpr double kModeOneLoadDelay = 2.3;  // s from the level choice to scene 2
  static constexpr double kModeTwoLoadDelay = 2.5;  // s from the level choice to scene 3

  float starting_volume(std::string_view key) const;
  void apply_volumes();
  void click();
  void open_link(const std::string& url);
  lp::Sequence meter_sequence();
  lp::Sequence loading_sequence();

  int Speed = 0;  // the meter reading
  float music_volume_ = kUnsavedVolume;
  float sfx_volume_ = kUnsavedVolume;
};

}  // namespace lplate
