/*
 * Builds the two simulated analytics SDKs around one recorder and one main-thread queue, and turns
 * setting text into calls on them. Install applies the settings before it hands the objects to the
 * World as services and to a single AnalyticsSystem. Later changes find the SDKs through the World
 * and go through the same parser, so both paths accept the same values.
 */
#include "platform/sdk/analytics/analytics_sdks.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "platform/engine/world.h"
#include "platform/sdk/analytics/analytics_recorder.h"
#include "platform/sdk/analytics/analytics_settings.h"
#include "platform/sdk/analytics/first_analytics.h"
#include "platform/sdk/analytics/main_thread_queue.h"
#include "platform/sdk/analytics/second_analytics.h"
#include "platform/sdk/analytics/src/analytics_system.h"

namespace lp {

namespace {

// analytics_settings() returns a view of this array, so it must outlive every caller. A new
// setting also needs a branch in apply() and a test in is_analytics_setting().
constexpr Setting kAll[] = {kAnalyticsStatus, kAnalyticsLatency, kAnalyticsTracking};

void bad(Log& log, std::string_view key, std::string_view expected, std::string_view value) {
  log.error(std::string(key) + ": expected " + std::string(expected) + ", got \"" +
            std::string(value) + "\"");
}

void apply(FirstAnalytics& first, SecondAnalytics& second, std::string_view key,
           std::string_view value, Log& log) {
  const char* begin = value.data();
  const char* end = begin + value.size();
  if (key == kAnalyticsStatus.key) {
    int status = 0;
    auto [ptr, ec] = std::from_chars(begin, end, status);
    // from_chars stops at the first character it cannot use, so the ptr test turns away "3x".
    // Numbers without a named status pass: "42" is kept as 42.
    if (ec != std::errc() || ptr != end) {
      bad(log, key, "a whole number", value);
      return;
    }
    first.set_dependency_status(static_cast<DependencyStatus>(status));
  } else if (key == kAnalyticsLatency.key) {
    double seconds = 0.0;
    auto [ptr, ec] = std::from_chars(begin, end, seconds);
    // from_chars also reads "inf" and "nan", which must not reach to_ticks().
    if (ec != std::errc() || ptr != end || !std::isfinite(seconds) || seconds < 0.0) {
      bad(log, key, "seconds (0 or more)", value);
      return;
    }
    first.set_latency(to_ticks(seconds));
    second.set_latency(to_ticks(seconds));
  } else if (key == kAnalyticsTracking.key) {
    auto answer = parse_tracking_status(value);
    if (!answer) {
      bad(log, key, "notdetermined, restricted, denied or authorized", value);
      return;
    }
    second.set_tracking_answer(*answer);
  }
}

}  // namespace

std::span<const Setting> analytics_settings() {
  return kAll;
}

void install_analytics(World& world, const std::map<std::string, std::string>& settings,
                       const std::filesystem::path& data_dir) {
  // The SDKs live as long as the world: they are its services and its System's.
  auto clock = [&world] { return world.time().since_start_real; };
  // An empty data_dir stays an empty path; joined with the file name it would become a relative
  // path and write to the working directory.
  auto recorder = std::make_shared<AnalyticsRecorder>(
      data_dir.empty() ? std::filesystem::path() : data_dir / "analytics.jsonl", world.log(),
      clock);
  auto main_thread = std::make_shared<MainThreadQueue>();
  auto first = std::make_shared<FirstAnalytics>(recorder, main_thread, clock);
  auto second = std::make_shared<SecondAnalytics>(recorder, main_thread, clock);
  for (const auto& [key, value] : settings) {
    if (is_analytics_setting(key)) apply(*first, *second, key, value, world.log());
  }
  world.add_service(recorder);
  world.add_service(first);
  world.add_service(second);
  world.add_system(std::make_unique<AnalyticsSystem>(recorder, main_thread, first, second));
}

bool is_analytics_setting(std::string_view key) {
  return key == kAnalyticsStatus.key || key == kAnalyticsLatency.key ||
         key == kAnalyticsTracking.key;
}

// Without both services this returns silently, and apply() ignores a key it does not know.
void apply_analytics_setting(World& world, std::string_view key, std::string_view value) {
  auto* first = world.find_service<FirstAnalytics>();
  auto* second = world.find_service<SecondAnalytics>();
  if (!first || !second) return;
  apply(*first, *second, key, value, world.log());
}

}  // namespace lp
