#include "platform/headless/runner.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "platform/engine/fault.h"
#include "platform/headless/src/command_table.h"
#include "platform/headless/src/run_context.h"
#include "platform/headless/src/script_parser.h"
#include "platform/headless/src/temp_dir.h"

namespace lp {

namespace {

bool read_script(const std::string& path, std::string& text, std::string& error) {
  std::ostringstream buf;
  if (path == "-") {
    buf << std::cin.rdbuf();
    if (std::cin.bad()) {
      error = "standard input could not be read";
      return false;
    }
    text = buf.str();
    return true;
  }
  std::error_code ec;
  // On some systems a directory opens like a file and fails only when read, so it is ruled out
  // first. The error_code form does not throw; if the check itself fails, opening the file below
  // gives the reason.
  if (std::filesystem::is_directory(path, ec)) {
    error = "it is a directory";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  buf << in.rdbuf();
  if (in.bad()) {
    error = "read error";
    return false;
  }
  text = buf.str();
  return true;
}

// A line as the terminal should show it: a control byte a script or the game holds (an
// escape sequence, a stray newline) is written as \t, \n, \r or \xHH, so that it can neither
// split the one line a fault gets nor act on the terminal.
std::string printable(std::string_view line) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(line.size());
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      out += c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
    }
  }
  return out;
}

void say(std::ostream& out, std::string_view line) {
  out << printable(line) << std::endl;
}

}  // namespace

int run_script(const RunnerOptions& options, const SessionFactory& factory, std::ostream& out) {
  const std::string& file = options.script;
  std::string text, error;
  if (options.script_text) {
    text = *options.script_text;
  } else if (!read_script(file, text, error)) {
    say(out, file + ": cannot read the script: " + error);
    return 2;
  }
  const CommandTable table;
  Script script;
  script.file = file;
  ParseError bad;
  if (!parse_script(text, table, ParseOptions{.windowed = options.windowed}, script, bad)) {
    say(out, file + ":" + std::to_string(bad.line) + ": " + bad.what);
    return 2;
  }

  // Declared in this order so that the session ends first, then the log it
  // writes to, then the data directory its store has open.
  TempDir temp;
  SessionConfig config;
  config.data_dir = options.data_dir;
  if (config.data_dir.empty()) {
    if (!temp.create("lplate-script-", error)) {
      say(out, file + ": no data directory: " + error);
      return 2;
    }
    config.data_dir = temp.path();
  }
  Log log;
  if (options.log_sink) log.add_sink(options.log_sink);
  RunContext ctx(factory, std::move(config), log);
  ctx.set_contrast_sink(options.contrast_sink);

  int passed = 0, failed = 0;
  for (const Command& cmd : script.commands) {
    const std::string where = file + ":" + std::to_string(cmd.line);
    if (cmd.entry->starts_game && !ctx.started() && !ctx.start()) {
      say(out, where + ": " + ctx.stop_reason());
      return 2;
    }
    Outcome o;
    try {
      o = cmd.entry->run(ctx, cmd);
    } catch (const Fault& e) {
      o = Outcome::failed(e.what());  // a lookup the game's own checks refused
    } catch (const std::exception& e) {
      o = Outcome::stop(std::string("the run broke off: ") + e.what());
    }
    if (o.kind == Outcome::Kind::kStop) {
      say(out, where + ": " + o.detail);
      return 2;
    }
    if (!ctx.stop_reason().empty()) {
      say(out, where + ": " + ctx.stop_reason());
      return 2;
    }
    if (o.kind == Outcome::Kind::kPassed) ++passed;
    if (o.kind == Outcome::Kind::kFailed) {
      ++failed;
      say(out, "FAIL " + where + ": " + cmd.text + " -- got " + o.detail);
    }
  }
  out << passed << " passed, " << failed << " failed" << std::endl;
  return failed > 0 ? 1 : 0;
}

}  // namespace lp
