// The two simulated analytics SDKs in a World: the services AnalyticsRecorder,
// FirstAnalytics and SecondAnalytics, and the System that answers them once a
// frame (frame_step, and covered_step while a full-screen ad or the
// background covers the game: real time goes on and the SDKs keep answering).
//
// Settings, read at install and changeable while the game runs:
//   analytics.status   the first SDK's dependency-check status, an int (0 = available)
//   analytics.latency  seconds of real time both SDKs take to answer (0.1)
//   analytics.tracking the player's answer to the tracking question:
//                      notdetermined, restricted, denied or authorized (authorized)
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace lp {

class World;

// Records go to data_dir/analytics.jsonl (memory only when data_dir is
// empty). Call once, before the first scene is loaded. A bad setting is one
// error line and keeps the default.
void install_analytics(World& world, const std::map<std::string, std::string>& settings,
                       const std::filesystem::path& data_dir);

bool is_analytics_setting(std::string_view key);
// A bad value is one error line and changes nothing.
void apply_analytics_setting(World& world, std::string_view key, std::string_view value);

}  // namespace lp
