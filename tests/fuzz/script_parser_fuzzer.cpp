// libFuzzer target: the input is an automation script, read with the
// runner's own command table as `--script` reads it, with and without a
// window. Beyond the sanitizers it checks what the runner relies on: a
// refusal names a line of the script and says why, and every command read
// names its entry and a line of the script, and reads again from its own
// text to the same command.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/src/command_table.h"
#include "platform/headless/src/script_parser.h"
#include "platform/headless/src/script_words.h"

namespace lp::fuzz {
namespace {

[[noreturn]] void broken(const char* what, int line, const std::string& detail) {
  std::fprintf(stderr, "script parser contract broken: %s (line %d: %s)\n", what, line,
               detail.c_str());
  std::abort();
}

int line_count(std::string_view text) {
  int n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) {
    const std::size_t end = text.find('\n', pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
  }
  return n;
}

// The runner's limits let a script write out a million lines: seconds under the sanitizers for
// each of the four reads an input gets here, against the 5 s an input may take. The same
// limits, smaller, keep every input quick and reach the code that enforces them from a few rows.
constexpr TableLimits kLimits{
    .depth = 64, .lines = 10'000, .bytes = std::size_t{1} << 20, .scanned = std::size_t{4} << 20};

void check(std::string_view text, const CommandTable& table, bool windowed) {
  Script script;
  ParseError error;
  if (!parse_script(text, table, ParseOptions{.windowed = windowed, .limits = kLimits}, script,
                    error)) {
    if (error.line < 1 || error.line > line_count(text))
      broken("a refusal names a line of the script", error.line, error.what);
    if (error.what.empty()) broken("a refusal says why", error.line, error.what);
    return;
  }
  // A table's rows repeat its lines, so lines go back at each row but never
  // past the script's end.
  const int lines = line_count(text);
  for (const Command& c : script.commands) {
    if (!c.entry) broken("a command has its entry", c.line, c.text);
    if (c.line < 1 || c.line > lines)
      broken("a command names a line of the script", c.line, c.text);
    std::vector<Word> words;
    std::string why;
    Command again;
    if (!split_words(c.text, words, why) || !parse_command(words, 0, table, again, why))
      broken("a command reads again from its text", c.line, why);
    if (again.entry != c.entry || again.args.size() != c.args.size())
      broken("a command reads again to the same command", c.line, c.text);
  }
}

}  // namespace
}  // namespace lp::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built once: the table is immutable after construction, as in the runner.
  static const lp::CommandTable table;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  lp::fuzz::check(text, table, false);
  lp::fuzz::check(text, table, true);
  return 0;
}
