// Commands: what one script line asks for, checked when the script is read,
// and the table entry that reads and runs it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/src/literal.h"
#include "platform/headless/src/reference.h"

namespace lp {

class RunContext;
struct Command;

// One argument, read as its place in the command's shape says.
struct Arg {
  Word word;                             // as written
  std::string member;                    // CALL: the operation (word.text holds the class)
  double number = 0.0;                   // S, V
  int integer = 0;                       // N, COUNT
  bool flag = false;                     // BOOL
  Literal literal;                       // VALUE, ARG
  std::optional<Reference> ref;          // REF; SPRITE when the word reads as one
  std::shared_ptr<const Command> inner;  // EXPECTATION
  const std::string& text() const { return word.text; }
};

struct CommandSpec;

struct Command {
  const CommandSpec* entry = nullptr;
  int line = 0;
  std::string text;       // the line as written, trimmed
  std::vector<Arg> args;  // one per argument place; an omitted optional one is absent
  const Arg& arg(std::size_t i) const { return args.at(i); }
  bool has(std::size_t i) const { return i < args.size(); }
};

// What running one command came to.
struct Outcome {
  enum class Kind {
    kDone,    // a command that did what it should
    kPassed,  // an expectation that held
    kFailed,  // an expectation that did not hold, or a command that could not act
    kStop,    // the run cannot go on: exit 2
  };
  Kind kind = Kind::kDone;
  std::string detail;  // kFailed: what was found instead; kStop: why the run ends

  static Outcome done() { return {}; }
  static Outcome passed() { return {Kind::kPassed, {}}; }
  static Outcome failed(std::string got) { return {Kind::kFailed, std::move(got)}; }
  static Outcome stop(std::string why) { return {Kind::kStop, std::move(why)}; }
};

// An expectation checked once: whether it holds, and what was found if not.
struct Check {
  bool held = false;
  std::string got;
  static Check pass() { return {true, {}}; }
  static Check fail(std::string got) { return {false, std::move(got)}; }
  static Check is(bool held, std::string got) { return {held, held ? std::string() : got}; }
};

using RunFn = Outcome (*)(RunContext&, const Command&);
using CheckFn = Check (*)(RunContext&, const Command&);

// An argument place of a shape (see CommandSpec::shape).
struct ShapeToken {
  enum class Type {
    kSeconds,      // S: a number not below 0
    kNumber,       // V: a number
    kInt,          // N: an int
    kCount,        // COUNT: an int not below 0
    kBool,         // BOOL: true or false
    kRef,          // REF: a reference
    kField,        // Class.field: a reference to a field, Class.field or Class.field[i]
    kText,         // TEXT, KEY, FILE, SLOT: any word, quoted or not
    kClass,        // CLASS: a class name
    kValue,        // VALUE, ARG: a literal
    kCall,         // CALL: Class.operation
    kSprite,       // SPRITE: a reference to a sprite field, or a sprite's name
    kClock,        // CLOCK: YYYY-MM-DDTHH:MM:SS
    kExpectation,  // EXPECTATION: an expectation without the word expect
    kChoice,       // a|b|c: one of these words
    kKeyword,      // a lower-case word: exactly that word; gives no argument
  };
  Type type;
  std::string label;                 // as the shape writes it
  std::vector<std::string> choices;  // kChoice, kKeyword
  bool optional = false;             // [X]: may be left out; only at the end
};

// One command of the language. `name` is the words that pick it ("expect
// text"); the longest name that starts a line wins. `shape` is the rest of
// the line, as a usage line shows it: "REF TEXT", "KEY N", "on|off", "[ARG]".
struct CommandSpec {
  std::string name;
  std::string shape;
  RunFn run = nullptr;
  // Expectations also have a check, which `expect NAME` and `wait until
  // NAME` share; run is then run_expectation.
  CheckFn check = nullptr;
  // False for settings that may stand before the game starts: the game is
  // started by the first command that has this set (see RunContext::setting).
  bool starts_game = true;
  bool needs_window = false;

  // Filled in by CommandTable.
  std::vector<std::string> name_words{};
  std::vector<ShapeToken> tokens{};
};

// `expect NAME`: the check's answer counted as passed or failed.
Outcome run_expectation(RunContext& ctx, const Command& cmd);

}  // namespace lp
