// AdmobManager::later, shared by the manager's source files.
#pragma once

#include <utility>

#include "ads/admob_manager.h"
#include "core/class_ref.h"
#include "platform/engine/world.h"

namespace lplate {

// A callback for the SDK: it reaches the manager only while the manager
// lives, and runs as the manager's operation `what`, so that a fault ends
// the callback alone with one line "AdmobManager.<what>: <fault>".
template <class Fn>
auto AdmobManager::later(const char* what, Fn fn) {
  lp::Ref<AdmobManager> self = shared_self(*this);
  return [self, what, fn = std::move(fn)](auto&&... args) {
    AdmobManager* m = self.get();
    if (!m) return;
    m->world().guarded(*m, what, [&] { fn(*m, args...); });
  };
}

}  // namespace lplate
