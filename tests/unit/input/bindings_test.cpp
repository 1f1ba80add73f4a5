// Bindings: the lines of the bindings file and of --bind, the swap that
// keeps every key to one action, the defaults, and a file with bad lines.
#include "platform/input/bindings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/input/key_names.h"
#include "tests/support/scratch_dir.h"

namespace lp::test {
namespace {

TEST(Bindings, LinesParseToCanonicalNamesOrOneError) {
  struct Case {
    const char* line;
    const char* parsed;  // as line() writes it back; nullptr: refused
    const char* error;   // the error, when refused
  };
  for (const Case& c : {
           Case{"throttle Up", "throttle Up", ""},
           Case{"throttle w", "throttle W", ""},
           Case{"handbrake left shift a", "handbrake Left Shift a", ""},
           Case{"  horn   Keypad   Enter  ", "horn Keypad Enter", ""},
           Case{"camera A B", "camera A b", ""},  // the last word a button
           Case{"camera a", "camera A", ""},      // a key alone
           Case{"camera AC Back", "camera AC Back", ""},
           Case{"throttle", nullptr, "no key for throttle"},
           Case{"nitro Up", nullptr, "unknown action \"nitro\""},
           Case{"Throttle Up", nullptr, "unknown action \"Throttle\""},
           Case{"throttle Hyperdrive", nullptr, "unknown key \"Hyperdrive\""},
           Case{"throttle Up leftstick2", nullptr, "unknown key \"Up leftstick2\""},
       }) {
    std::string error;
    const auto line = parse_binding_line(c.line, error);
    if (!c.parsed) {
      EXPECT_FALSE(line) << c.line;
      EXPECT_EQ(error, c.error) << c.line;
      continue;
    }
    ASSERT_TRUE(line) << c.line << ": " << error;
    Bindings b;
    b.bind_key(line->action, line->binding.key);
    b.bind_button(line->action, line->binding.button);
    EXPECT_EQ(b.line(line->action), c.parsed) << c.line;
  }
}

TEST(Bindings, AKeyOrButtonHeldElsewhereSwaps) {
  Bindings b = Bindings::defaults();
  b.bind_key(InputAction::kThrottle, "Space");  // the brake's
  EXPECT_EQ(b.of(InputAction::kThrottle).key, "Space");
  EXPECT_EQ(b.of(InputAction::kBrake).key, "Up");
  b.bind_button(InputAction::kHorn, "a");  // the handbrake's
  EXPECT_EQ(b.of(InputAction::kHorn).button, "a");
  EXPECT_EQ(b.of(InputAction::kHandbrake).button, "x");
  b.bind_button(InputAction::kFullscreen, "x");  // full screen has none: the handbrake gets none
  EXPECT_EQ(b.of(InputAction::kHandbrake).button, "");
  b.bind_key(InputAction::kThrottle, "Space");  // its own key again: nothing moves
  EXPECT_EQ(b.of(InputAction::kBrake).key, "Up");

  b = Bindings::defaults();
  EXPECT_EQ(b, Bindings::defaults());
  EXPECT_EQ(b.of(InputAction::kBrake).key, "Space");
}

TEST(Bindings, TheDefaultsBindEveryActionToItsOwnCanonicalKey) {
  const Bindings b = Bindings::defaults();
  std::set<std::string> keys, buttons;
  for (const InputAction a : all_input_actions()) {
    const Binding& x = b.of(a);
    EXPECT_EQ(canonical_key_name(x.key), x.key) << input_action_name(a);
    EXPECT_TRUE(keys.insert(x.key).second) << x.key << " twice";
    if (x.button.empty()) continue;
    EXPECT_EQ(canonical_button_name(x.button), x.button) << input_action_name(a);
    EXPECT_TRUE(buttons.insert(x.button).second) << x.button << " twice";
  }
  // Written and read back, the text is the same bindings.
  Bindings read;
  std::vector<std::string> errors;
  read.apply_text(b.text(), errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(read, b);
}

TEST(Bindings, AFileKeepsItsGoodLinesAndNamesEachBadOne) {
  ScratchDir dir;
  const auto file = dir.path() / kBindingsFile;
  std::ofstream(file) << "throttle W\n"
                         "\n"
                         "nitro X\n"
                         "brake Warp\n"
                         "horn Up\n";  // the throttle's default, which W took: no clash
  std::vector<std::string> errors;
  const Bindings b = Bindings::load(file, errors);
  EXPECT_EQ(errors, (std::vector<std::string>{"line 3: unknown action \"nitro\"",
                                              "line 4: unknown key \"Warp\""}));
  EXPECT_EQ(b.of(InputAction::kThrottle).key, "W");
  EXPECT_EQ(b.of(InputAction::kThrottle).button, "");
  EXPECT_EQ(b.of(InputAction::kBrake).key, "Space") << "a bad line leaves the default";
  EXPECT_EQ(b.of(InputAction::kHorn).key, "Up");
  EXPECT_EQ(b.of(InputAction::kHorn).button, "") << "a line without a button has none";
}

TEST(Bindings, SavingReplacesTheFileWhole) {
  ScratchDir dir;
  const auto file = dir.path() / kBindingsFile;
  std::vector<std::string> errors;
  EXPECT_EQ(Bindings::load(file, errors), Bindings::defaults()) << "no file: the defaults";
  EXPECT_TRUE(errors.empty());
  Bindings b = Bindings::defaults();
  b.bind_key(InputAction::kPause, "P");
  std::string error;
  ASSERT_TRUE(b.save(file, error)) << error;
  EXPECT_EQ(Bindings::load(file, errors), b);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  // A file that cannot be written leaves the old one.
  EXPECT_FALSE(b.save(dir.path() / "missing" / kBindingsFile, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace lp::test
