#include "app/headless_play.h"

#include <cstdio>

#include "app/lplate_session.h"
#include "core/scene_index.h"
#include "platform/store/data_dir.h"

namespace lplate {

namespace {
const char* scene_name(int index) {
  switch (index) {
    case kSplashScene:
      return "splash";
    case kMenuScene:
      return "menu";
    case kModeOneScene:
      return "parking levels";
    case kModeTwoScene:
      return "traffic-school levels";
    default:
      return "?";
  }
}
}  // namespace

int headless_play(const CommandLine& cl) {
  lp::Log log;
  log.add_sink([](const lp::LogLine& line) {
    const char* prefix = line.level == lp::LogLevel::kError ? "  error: " : "  log: ";
    std::printf("%s%s\n", prefix, line.text.c_str());
  });
  lp::SessionConfig config;
  config.data_dir =
      cl.data_dir.empty() ? lp::default_data_dir() : std::filesystem::path(cl.data_dir);
  std::printf("lplate headless: progress in %s\n", config.data_dir.c_str());
  auto session = lplate_session_factory()(config, log);
  if (!session->running()) return 1;

  const lp::Ticks end = lp::to_ticks(cl.seconds);
  int scene = -1;
  lp::Ticks next_report = 0;
  while (session->running() && !session->quit_requested()) {
    const auto& t = session->world().time();
    if (session->world().scene_index() != scene) {
      scene = session->world().scene_index();
      std::printf("[%7.2f s] scene %d (%s)\n", t.realtime(), scene, scene_name(scene));
    }
    if (t.since_start_real >= next_report) {
      std::printf("[%7.2f s] frame %lld, %zu objects\n", t.realtime(),
                  static_cast<long long>(t.frame_count), session->world().object_count());
      next_report += lp::kTicksPerSecond * 5;
    }
    if (t.since_start_real >= end) break;
    session->frame(lp::kHeadlessFrame);
  }
  std::fflush(stdout);
  return session->running() ? 0 : 1;
}

}  // namespace lplate
