/*
 * Draws sprite art on one worker thread and hands it back in batches or one name at a time. A name
 * moves from the queue to the worker and on to the finished list, and leaves asked_ once handed
 * over or dropped, so that it can be asked for again. One mutex guards this state.
 */
#include "platform/desktop/src/sprite_maker.h"

#include <algorithm>

#include "platform/desktop/src/behind_frames.h"

namespace lp {

SpriteMaker::SpriteMaker() : worker_([this](std::stop_token stop) { run(stop); }) {}

SpriteMaker::~SpriteMaker() {
  worker_.request_stop();
  wake_.notify_all();
}

void SpriteMaker::ask(const std::string& name, bool first) {
  std::lock_guard lock(mutex_);
  if (asked_.insert(name).second) {
    first ? queue_.push_front(name) : queue_.push_back(name);
  } else if (first) {
    const auto it = std::find(queue_.begin(), queue_.end(), name);
    if (it == queue_.end()) return;  // being made or made
    queue_.erase(it);
    queue_.push_front(name);
  } else {
    return;
  }
  wake_.notify_all();
}

std::vector<std::pair<std::string, SpriteArt>> SpriteMaker::take() {
  std::lock_guard lock(mutex_);
  for (const auto& d : done_) asked_.erase(d.first);
  return std::exchange(done_, {});
}

std::optional<SpriteArt> SpriteMaker::claim(const std::string& name) {
  std::unique_lock lock(mutex_);
  if (const auto it = std::find(queue_.begin(), queue_.end(), name); it != queue_.end()) {
    queue_.erase(it);
    asked_.erase(name);
    return std::nullopt;
  }
  // Waiting releases the lock, so the worker can store its result; a name that is not being made
  // goes straight on to the search of done_.
  made_.wait(lock, [&] { return !is_making_ || making_ != name; });
  const auto it =
      std::find_if(done_.begin(), done_.end(), [&](const auto& d) { return d.first == name; });
  if (it == done_.end()) return std::nullopt;
  SpriteArt art = std::move(it->second);
  done_.erase(it);
  asked_.erase(name);
  return art;
}

void SpriteMaker::cancel() {
  std::lock_guard lock(mutex_);
  for (const std::string& name : queue_) asked_.erase(name);
  queue_.clear();
}

bool SpriteMaker::busy() const {
  std::lock_guard lock(mutex_);
  return is_making_ || !queue_.empty();
}

void SpriteMaker::run(std::stop_token stop) {
  run_behind_frames();  // the threads a big picture is drawn on are made from this one
  std::unique_lock lock(mutex_);
  while (wake_.wait(lock, stop, [&] { return !queue_.empty(); })) {
    making_ = std::move(queue_.front());
    queue_.pop_front();
    is_making_ = true;
    lock.unlock();
    // Drawn with the lock released, so that other threads can queue and take meanwhile; making_
    // can be read here because this thread alone writes it.
    SpriteArt art = make_sprite_art(making_);
    lock.lock();
    // Stored before the lock is next released, so a claim woken for this name finds its art.
    done_.emplace_back(making_, std::move(art));
    is_making_ = false;
    made_.notify_all();
  }
}

}  // namespace lp
