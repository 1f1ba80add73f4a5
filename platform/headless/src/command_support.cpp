/*
 * Finds a referenced object in two steps, resolving the reference and then taking its target's
 * object, and builds the texts that messages show.
 */
#include "platform/headless/src/command_support.h"

namespace lp {

Object* find_object(RunContext& ctx, const Reference& ref, std::string& got) {
  const Resolved r = ctx.resolve(ref);
  if (!r.ok()) {
    got = r.error;
    return nullptr;
  }
  return target_object(r.target, ref, got);
}

std::string bool_text(bool b) {
  return b ? "true" : "false";
}

std::string quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string call_text(std::string_view class_name, std::string_view op, const OpArg& arg) {
  std::string s = std::string(class_name) + "." + std::string(op);
  // Without an argument the brackets are left out as well.
  if (arg_kind(arg) != ArgKind::kNone) s += "(" + arg_to_string(arg) + ")";
  return s;
}

}  // namespace lp
