// The progress store's keys: every key the game reads or writes, with its
// type and what it holds. An absent key reads as 0 (ints) or 0.0 (floats);
// the game passes no other default, except where a key says so below. No key
// is ever deleted.
#pragma once

#include <string_view>

namespace lplate {

// int: the coin balance. Grows by level payouts, shrinks by garage purchases.
inline constexpr std::string_view kCoinKey = "Coin";
// int: the highest unlocked mode-one level, 0 (none completed yet) to 10.
inline constexpr std::string_view kLevelsKey = "levels";
// int: the highest unlocked mode-two level, 0 to the lesson count (5).
inline constexpr std::string_view kLevels2Key = "levels2";
// float: the music volume ("voluemvalue") and the effects volume ("Sfxvalue") saved from the
// settings panel, 0.0 to 1.0: player settings, declared in player_settings.h.
// int: 1 when car 1 is owned.
inline constexpr std::string_view kCar1Key = "Car1";
// int: 2 when car 2 is owned; 3 (written by earlier versions) when car 3 is.
inline constexpr std::string_view kCar2Key = "Car2";
// int: 3 when car 3 is owned. Car 3 has a key of its own so that buying it
// never takes car 2 away (see ownership_rule.h).
inline constexpr std::string_view kCar3Key = "Car3";
// int: the car last confirmed in the car garage, 0 to 3. Written, never read back.
inline constexpr std::string_view kCarKey = "Car";
// int: 1 when driver 1 is owned.
inline constexpr std::string_view kPlayer1Key = "Player1";
// int: 2 when driver 2 is owned.
inline constexpr std::string_view kPlayer2Key = "Player2";
// int: the driver last confirmed in the driver garage, 0 to 2. Written, never read back.
inline constexpr std::string_view kPlayerKey = "Player";
// int: "Stars1" to "Stars10", the best stars earned on that parking level,
// 1 to 3, absent until it is won (see level_stars.h).
// int: "LessonScore1" to "LessonScore5" and "LessonStars1" to "LessonStars5",
// the best score (0 to 100) and stars (1 to 3) of a traffic-school lesson,
// absent until it is passed; stored with the lesson's completion.
// int: "Faults-<rule>" ("Faults-stop-line"), how many faults against that rule
// in all traffic lessons driven; "LessonClean1" to "LessonClean5", 1 once the
// lesson was passed without a serious or dangerous fault (licence_record.h).
// The player's settings (the volumes, the instructor's hints switched off,
// hold-free driving, captions, reduced motion, the assists, the ghost) are
// declared with their keys in player_settings.h.
// int: "AssistedP1" to "AssistedP10" and "AssistedT1" to "AssistedT5", 1 once
// that parking level or lesson was completed with an assist in force (see assists.h).
// int: 1 once the start-up intro's meter has run to its end on this machine;
// from then on a click on the intro (or the back key) skips its sweep.
inline constexpr std::string_view kIntroSeenKey = "IntroSeen";
// int: 1 when ads are removed. Read only when present (with default 0);
// nothing in the game writes it.
inline constexpr std::string_view kAdsRemovedKey = "AdsRemoved";

}  // namespace lplate
