#include "levels/traffic/zebra_rule.h"

#include <string>

#include "platform/engine/object.h"
#include "platform/media/animator.h"

namespace lplate {

namespace {

lp::Animator& animator_on(lp::Object& o) {
  auto* a = o.get_component<lp::Animator>();
  if (!a) lp::raise_fault(o.path() + " has no Animator");
  return *a;
}

}  // namespace

RuleSteps ZebraRule::enter(DrivingPlayerController&, lp::ObjectRef volume) {
  volume->set_tag(std::string(lp::kUntagged));
  animator_on(*volume->child(0)).Play("Walk");
  animator_on(*volume->child(1)).Play("Walk");
  co_return;
}

}  // namespace lplate
