#include "levels/type_writer_effect.h"

#include "core/carry_over.h"
#include "core/class_ref.h"
#include "platform/engine/world.h"
#include "platform/ui/widgets.h"

namespace lplate {

std::shared_ptr<TypeWriterEffect> TypeWriterEffect::instance;

namespace {

// Where each character of UTF-8 text ends, and how many UTF-16 code units it
// takes (2 beyond the basic plane): a character typed counts as that many
// steps, and a half-typed one is not shown.
struct Character {
  std::size_t end;
  int units;
};

std::vector<Character> characters(const std::string& s) {
  std::vector<Character> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    len = std::min(len, s.size() - i);
    i += len;
    out.push_back({i, len == 4 ? 2 : 1});
  }
  return out;
}

}  // namespace

void TypeWriterEffect::describe(lp::ClassBuilder<TypeWriterEffect>& c) {
  c.instance(&TypeWriterEffect::instance);
  c.field("delay", &TypeWriterEffect::delay);
  c.field("LevelStatement", &TypeWriterEffect::LevelStatement);
  c.field("currentText", &TypeWriterEffect::currentText);
  c.op("ShowText", &TypeWriterEffect::ShowText);
}

void TypeWriterEffect::awake() {
  instance = shared_self(*this);
}

void TypeWriterEffect::start() {
  ShowText(lp::at(LevelStatement, carry_over(world()).level() - 1));
}

void TypeWriterEffect::ShowText(std::string statement) {
  start_sequence(type(std::move(statement)), "ShowText");
}

lp::Sequence TypeWriterEffect::type(std::string statement) {
  std::size_t shown = 0;  // bytes of the statement typed
  for (const Character& ch : characters(statement)) {
    for (int unit = 1; unit <= ch.units; ++unit) {
      if (unit == ch.units) shown = ch.end;
      currentText = statement.substr(0, shown);
      auto* widget = owner().get_component<lp::Text>();
      if (!widget) lp::raise_fault(owner().path() + " has no Text");
      widget->text = currentText;
      co_await lp::WaitRealtime{delay};
    }
  }
}

}  // namespace lplate
