#include "levels/traffic/rule_kind.h"

#include <algorithm>

#include "levels/traffic/rule_book.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/object.h"
#include "platform/ui/widgets.h"

namespace lplate {

const RuleKind* rule_for_tag(std::string_view tag) {
  if (tag.empty()) return nullptr;
  for (const RuleKind& k : rule::kAll) {
    if (k.tag == tag) return &k;
  }
  return nullptr;
}

const RuleKind* rule_by_id(std::string_view id) {
  for (const RuleKind& k : rule::kAll) {
    if (k.id == id) return &k;
  }
  return nullptr;
}

void check_rule_signs(const std::vector<lp::ObjectRef>& signs, const lp::FieldSource& src) {
  std::vector<std::string_view> shown;
  for (std::size_t i = 0; i < signs.size(); ++i) {
    const auto* image = signs[i] ? signs[i]->get_component<lp::Image>() : nullptr;
    const bool known =
        image && std::any_of(rule::kAll.begin(), rule::kAll.end(), [&](const RuleKind& k) {
          return !k.sign.empty() && k.sign == image->sprite.name;
        });
    if (!known) src.at(i)->fail("an Image showing a rule's sign");
    shown.push_back(image->sprite.name);
  }
  for (const RuleKind& k : rule::kAll) {
    if (!k.sign.empty() && std::find(shown.begin(), shown.end(), k.sign) == shown.end()) {
      src.fail("a sign for every rule, " + std::string(k.sign) + " for " + std::string(k.id) +
               " too");
    }
  }
}

}  // namespace lplate
