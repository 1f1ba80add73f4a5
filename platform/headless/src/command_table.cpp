/*
 * Builds the table that script lines are matched against. One constructor gathers the entries of
 * the command groups and hands them to the other, which splits names into words and shapes into
 * argument places; match and knows_word rely on that split. match returns a pointer into the
 * table's own list, so it holds only as long as the table does.
 */
#include "platform/headless/src/command_table.h"

#include <cassert>
#include <sstream>

#include "platform/headless/src/command_groups.h"

namespace lp {

namespace {

std::vector<std::string> split_blanks(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The order of the tests matters. Brackets come off first, so "[COUNT]" is read as an optional
// COUNT. "true|false" comes before the lower-case test, which would make it a plain choice.
// "Class.field" starts with a capital and so reaches the list of names.
ShapeToken read_token(std::string label) {
  using T = ShapeToken::Type;
  ShapeToken t{T::kText, label, {}, false};
  if (label.size() > 2 && label.front() == '[' && label.back() == ']') {
    t.optional = true;
    t.label = label = label.substr(1, label.size() - 2);
  }
  if (label == "true|false") {
    t.type = T::kBool;
    return t;
  }
  if (!label.empty() && label.front() >= 'a' && label.front() <= 'z') {
    std::size_t start = 0;
    // For "on|off" the bar is at 2, so "on" is stored and the search resumes at 3; the line after
    // the loop stores the rest, "off". A word without a bar gives one choice and becomes a
    // keyword.
    for (std::size_t bar; (bar = label.find('|', start)) != std::string::npos; start = bar + 1)
      t.choices.push_back(label.substr(start, bar - start));
    t.choices.push_back(label.substr(start));
    t.type = t.choices.size() == 1 ? T::kKeyword : T::kChoice;
    return t;
  }
  struct Named {
    const char* label;
    T type;
  };
  static constexpr Named kNames[] = {
      {"S", T::kSeconds},
      {"V", T::kNumber},
      {"N", T::kInt},
      {"COUNT", T::kCount},
      {"MB", T::kCount},
      {"MICROS", T::kCount},
      {"REF", T::kRef},
      {"REF2", T::kRef},
      {"VOLUME", T::kRef},
      {"TEXT", T::kText},
      {"KEY", T::kText},
      {"FILE", T::kText},
      {"SLOT", T::kText},
      {"CURRENCY", T::kText},
      {"CLASS", T::kClass},
      {"VALUE", T::kValue},
      {"ARG", T::kValue},
      {"CALL", T::kCall},
      {"Class.field", T::kField},
      {"LINE", T::kText},
      {"STATE", T::kText},
      {"URL", T::kText},
      {"SPRITE", T::kSprite},
      {"CLOCK", T::kClock},
      {"EXPECTATION", T::kExpectation},
  };
  for (const Named& n : kNames) {
    if (label == n.label) {
      t.type = n.type;
      return t;
    }
  }
  assert(false && "unknown argument place in a command shape");
  return t;
}

}  // namespace

CommandTable::CommandTable()
    : CommandTable([] {
        std::vector<CommandSpec> all;
        for (auto group : {time_commands, player_commands, state_commands, expectation_commands,
                           media_commands, link_commands, device_commands, analytics_commands,
                           vehicle_commands, effect_commands, ads_commands, view_commands,
                           window_commands, record_commands, input_commands, contrast_commands}) {
          for (auto& entry : group()) all.push_back(std::move(entry));
        }
        return all;
      }()) {}

CommandTable::CommandTable(std::vector<CommandSpec> specs) : specs_(std::move(specs)) {
  for (CommandSpec& entry : specs_) {
    entry.name_words = split_blanks(entry.name);
    entry.tokens.clear();
    for (auto& label : split_blanks(entry.shape)) entry.tokens.push_back(read_token(label));
    assert(!entry.name_words.empty() && entry.run);
    // Written as i + 1 < size because size is unsigned: size - 1 would wrap round for a command
    // without arguments.
    for (std::size_t i = 0; i + 1 < entry.tokens.size(); ++i) {
      assert(!entry.tokens[i].optional && "only the last argument may be optional");
    }
  }
#ifndef NDEBUG
  for (std::size_t i = 0; i < specs_.size(); ++i) {
    for (std::size_t j = i + 1; j < specs_.size(); ++j)
      assert(specs_[i].name != specs_[j].name && "a command is in the table twice");
  }
#endif
}

const CommandSpec* CommandTable::match(const std::vector<Word>& words, std::size_t first) const {
  const CommandSpec* best = nullptr;
  for (const CommandSpec& entry : specs_) {
    const auto& nw = entry.name_words;
    // The first test guards the second: with `first` past the end, the unsigned subtraction would
    // wrap to a huge number.
    if (first > words.size() || words.size() - first < nw.size()) continue;
    // Keeps the longest name whatever the order of the table: "wait until" wins over "wait".
    if (best && best->name_words.size() >= nw.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < nw.size() && same; ++i) {
      const Word& w = words[first + i];
      // A quoted word never counts as part of a name, even when its letters are the same.
      same = !w.quoted && w.text == nw[i];
    }
    if (same) best = &entry;
  }
  return best;
}

bool CommandTable::knows_word(std::string_view word) const {
  for (const CommandSpec& entry : specs_) {
    if (entry.name_words.front() == word) return true;
  }
  return false;
}

std::string usage(const CommandSpec& entry) {
  return entry.shape.empty() ? entry.name : entry.name + " " + entry.shape;
}

}  // namespace lp
