// The System that answers the two analytics SDKs once a frame.
#pragma once

#include <memory>

#include "platform/engine/system.h"

namespace lp {

class AnalyticsRecorder;
class FirstAnalytics;
class MainThreadQueue;
class SecondAnalytics;

class AnalyticsSystem : public System {
 public:
  AnalyticsSystem(std::shared_ptr<AnalyticsRecorder> recorder,
                  std::shared_ptr<MainThreadQueue> main_thread,
                  std::shared_ptr<FirstAnalytics> first, std::shared_ptr<SecondAnalytics> second);
  void frame_step(World& world) override { answer(world); }
  void covered_step(World& world) override { answer(world); }

 private:
  void answer(World& world);

  // Shared with the World's services.
  std::shared_ptr<AnalyticsRecorder> recorder_;
  std::shared_ptr<MainThreadQueue> main_thread_;
  std::shared_ptr<FirstAnalytics> first_;
  std::shared_ptr<SecondAnalytics> second_;
};

}  // namespace lp
