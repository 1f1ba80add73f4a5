// Helpers the command groups share: finding what a reference names, and
// writing what was found the way failed expectations show it.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/headless/src/command.h"
#include "platform/headless/src/run_context.h"

namespace lp {

// The object a reference names now (a component's or a field's object);
// nullptr with `got` set when it names none.
Object* find_object(RunContext& ctx, const Reference& ref, std::string& got);

// The component of class W on the object a reference names; nullptr with
// `got` set ("object Canvas/Score has no Text") when there is none.
template <class W>
W* find_on_object(RunContext& ctx, const Reference& ref, std::string& got) {
  Object* o = find_object(ctx, ref, got);
  if (!o) return nullptr;
  W* w = o->get_component<W>();
  if (!w) got = "object " + o->path() + " has no " + std::string(W::kClassName);
  return w;
}

std::string bool_text(bool b);
std::string quote(std::string_view text);
// "LevelManager.Select(3)": an operation and its argument, as messages show them.
std::string call_text(std::string_view class_name, std::string_view op, const OpArg& arg);

}  // namespace lp
