// The tags of the trigger volumes that level code tells apart, as the level
// scenes give them. A volume whose tag is none of these is a rule that never
// fires, so register_levels hands this list to the scene loader, which
// refuses a scene with any other tag, naming it. The rules judged on these
// volumes are declared in levels/traffic/rule_kind.h.
#pragma once

#include <array>
#include <string_view>

namespace lplate::trigger_tag {

// Parking levels.
inline constexpr std::string_view kHit = "Hit";          // an obstacle: each counts once, 3 fail
inline constexpr std::string_view kArrow = "Arrow";      // a lane arrow, switched off once passed
inline constexpr std::string_view kAim = "Aim";          // before the entry barrier, which opens
inline constexpr std::string_view kRespawn = "Respawn";  // a respawn point, recorded when passed
// Both kinds of level: the parking bay, or the end of a traffic level.
inline constexpr std::string_view kFinish = "Finish";
// Traffic levels.
inline constexpr std::string_view kCheck = "Check";    // a checkpoint: its sound and 50 coins
inline constexpr std::string_view kDeath = "Death";    // a crash: the level fails
inline constexpr std::string_view kTurn = "Turn";      // a turn: the left indicator is the rule
inline constexpr std::string_view kZebra = "Zebra";    // a zebra crossing: the walkers cross
inline constexpr std::string_view kLine = "Line";      // a double line: no crossing it
inline constexpr std::string_view kBreak = "Break";    // a stop line: brake fully while on it
inline constexpr std::string_view kSignal = "Signal";  // a traffic light: shown while inside

inline constexpr std::array kAll{kHit,   kArrow, kAim,   kRespawn, kFinish, kCheck,
                                 kDeath, kTurn,  kZebra, kLine,    kBreak,  kSignal};

}  // namespace lplate::trigger_tag
