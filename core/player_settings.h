// The player's settings, each declared once (lp::Setting): the progress-store
// key it is kept under, its type, its default, the values it takes and a line
// of help. The settings' panels and the start-up read and write them through
// these declarations (switch_on, set_switch), and `lplate --help` lists them.
// A switch is an int, 1 on and 0 off, and absent it is its default; only the
// player turns one on or off, so an assist switched off stays off.
#pragma once

#include <span>

#include "core/store_keys.h"
#include "platform/engine/setting.h"

namespace lp {
class Store;
}

namespace lplate {

// Its key is the one it is kept under in the progress store.
using PlayerSetting = lp::Setting;

inline constexpr PlayerSetting kMusicVolume{"voluemvalue", "float", "0.5", "0.0 to 1.0",
                                            "music volume (Settings, saved by Save)"};
inline constexpr PlayerSetting kSfxVolume{"Sfxvalue", "float", "0.5", "0.0 to 1.0",
                                          "effects volume (Settings, saved by Save)"};
inline constexpr PlayerSetting kHoldFree{
    "HoldFree", "switch", "off", "on, off",
    "hold-free driving: a tap of a pedal keeps it down (Settings > Controls)"};
inline constexpr PlayerSetting kCaptions{"Captions", "switch", "off", "on, off",
                                         "captions for the sound cues (Settings > Accessibility)"};
inline constexpr PlayerSetting kReducedMotion{
    "ReducedMotion", "switch", "off", "on, off",
    "no shaking view, no flashing count (Settings > Accessibility)"};
inline constexpr PlayerSetting kAssistClock{
    "AssistClock", "switch", "off", "on, off",
    "assist: 270 s on every level's clock instead of 180 (Settings > Accessibility)"};
// int: 0 typical, 1 deuteranopia, 2 protanopia, 3 tritanopia (lp::ColourVision's order).
inline constexpr PlayerSetting kColourVision{
    "ColourVision", "int", "0", "0 typical, 1 deuteranopia, 2 protanopia, 3 tritanopia",
    "the palette of the colour cues: the signal lamps, the belt, the rule card's marks, a hit "
    "(Settings > Accessibility)"};
// int: a percentage of the texts' and the HUD's designed size (lp::UiScale); any other value
// reads as 100.
inline constexpr PlayerSetting kTextSize{
    "TextSize", "int", "100", "100, 125, 150",
    "the size of texts and the HUD, in percent of as designed (Settings > Accessibility)"};
inline constexpr int kTextSizes[] = {100, 125, 150};
inline constexpr PlayerSetting kAssistHits{
    "AssistHits", "switch", "off", "on, off",
    "assist: a parking level fails on the fifth hit, not the third (Settings > Accessibility)"};

inline constexpr PlayerSetting kHintsOff{
    "HintsOff", "switch", "off", "on, off",
    "no instructor hints before the traffic school's rules (Settings)"};
inline constexpr PlayerSetting kReplayGhost{
    "ReplayGhost", "switch", "on", "on, off",
    "the ghost of a parking level's best run beside the car (Settings)"};

// The 3D view's look, read as the window opens: what costs a software GL driver frame time
// is a setting, and the default is what holds the frame budget there.
// int: 0 off, 1 the showcase views (the garages), 2 every view (lp::Smoothing's order).
inline constexpr PlayerSetting kAntiAliasing{
    "AntiAliasing", "int", "0", "0 off, 1 the garages' turntables, 2 every 3D view",
    "smoothed edges, each view drawn at twice its size; costs frame time where GL draws in "
    "software (read at start; --antialias N for one run)"};
inline constexpr PlayerSetting kLookSky{"LookSky", "switch", "on", "on, off",
                                        "the sky and its clouds over the levels (read at start)"};
inline constexpr PlayerSetting kLookShadows{
    "LookShadows", "switch", "on", "on, off",
    "the soft shadows under cars, people and things (read at start)"};
inline constexpr PlayerSetting kLookGrain{
    "LookGrain", "switch", "off", "on, off",
    "the grain of the asphalt, grass and pavement slabs; costs frame time where GL draws in "
    "software (read at start; --ground-grain for one run)"};
inline constexpr PlayerSetting kLookHalos{"LookHalos", "switch", "on", "on, off",
                                          "the glow round lit lamps (read at start)"};

// Every setting above, in the order --help lists them.
std::span<const PlayerSetting> player_settings();

bool switch_on(const lp::Store& store, const PlayerSetting& setting);
void set_switch(lp::Store& store, const PlayerSetting& setting, bool on);

}  // namespace lplate
