// Event<Args...>: a multicast callback, as the ad manager raises its
// full-screen notifications and the facade listens to them.
//
// Handlers run in the order they were added. A handler may add or remove
// handlers while the event is being raised: the raise works on the list as
// it stood when it began, and a handler removed meanwhile is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lplate {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  // Names one added handler; 0 never names one.
  using Token = std::uint64_t;

  Token add(Handler handler) {
    if (!handler) return 0;
    const Token token = ++last_token_;
    entries_.push_back(std::make_shared<Entry>(Entry{token, std::move(handler), true}));
    return token;
  }

  // Removes the handler `token` names; an unknown or spent token does nothing.
  void remove(Token token) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
      if (e->token != token) return false;
      e->live = false;
      return true;
    });
  }

  void raise(Args... args) const {
    const auto snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e->live) e->handler(args...);
    }
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    Token token;
    Handler handler;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Token last_token_ = 0;
};

}  // namespace lplate
