// SpriteMaker: sprite art (sprite_art.h) made on a worker thread, in the
// order asked, ahead of the frame that first draws it. A screen's sprites
// take a few ms each to draw in code (the main menu's first screen 7-40 ms on
// four busy cores), which the frame that showed them used to wait for; only
// the texture, a copy of the finished art, is left for the GL thread. The
// worker runs behind the frames (behind_frames.h).
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/desktop/src/sprite_art.h"

namespace lp {

class SpriteMaker {
 public:
  SpriteMaker();
  // Stops after the sprite being made, and joins.
  ~SpriteMaker();
  SpriteMaker(const SpriteMaker&) = delete;
  SpriteMaker& operator=(const SpriteMaker&) = delete;

  // Queues `name` unless it is queued, being made or made and not yet
  // handed over; `first` puts it ahead of the queue (a sprite the next
  // picture shows), asked before or not, while it is still waiting.
  void ask(const std::string& name, bool first = false);
  // The sprites made since the last call, by name.
  std::vector<std::pair<std::string, SpriteArt>> take();
  // The art of `name` for a frame that draws it now: waits while the worker
  // makes it, or takes it made; nullopt when it is still queued (taken out of
  // the queue: making it at once is quicker than waiting behind others) or was
  // never asked for.
  std::optional<SpriteArt> claim(const std::string& name);
  // Drops what is still queued (the sprite being made is made).
  void cancel();
  // Whether anything asked for is still queued or being made.
  bool busy() const;

 private:
  void run(std::stop_token stop);

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;  // the worker: work queued, or stop
  std::condition_variable made_;      // a claim: the sprite being made is done
  std::deque<std::string> queue_;
  std::unordered_set<std::string> asked_;  // queued, being made, or made and not handed over
  std::string making_;
  bool is_making_ = false;
  std::vector<std::pair<std::string, SpriteArt>> done_;
  std::jthread worker_;  // last: it starts once the rest is made
};

}  // namespace lp
