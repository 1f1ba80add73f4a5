/*
 * Turns script text into checked commands, or gives up at the first error with its line number.
 * parse_script() cuts the text into lines, has tables written out, splits each line into words and
 * passes them to parse_command(), which finds the table entry. parse_args() then walks the entry's
 * shape tokens and the words side by side, converting each word with read_arg(). An expectation
 * inside another command goes through parse_expectation(), which calls parse_args() again for the
 * inner command. No command runs here.
 */
#include "platform/headless/src/script_parser.h"

#include <algorithm>

namespace lp {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string quoted(const Word& w) {
  return "\"" + w.text + "\"";
}

// Takes the words in [from, to), so `to` may equal words.size(). Words that were quoted get their
// quotes back, which keeps a string "5" apart from the number 5 in messages.
std::string joined(const std::vector<Word>& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) out += ' ';
    out += words[i].quoted ? quoted(words[i]) : words[i].text;
  }
  return out;
}

// YYYY-MM-DDTHH:MM:SS with plausible field ranges.
bool is_clock(std::string_view t) {
  if (t.size() != 19) return false;
  // A `d` stands for a digit and any other character for itself. The length test above keeps the
  // index inside the pattern, and num() below relies on the digits checked here.
  static constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:dd";
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (kPattern[i] == 'd' ? (t[i] < '0' || t[i] > '9') : t[i] != kPattern[i]) return false;
  }
  auto num = [&](std::size_t at, std::size_t len) {
    int v = 0;
    for (std::size_t i = at; i < at + len; ++i) v = v * 10 + (t[i] - '0');
    return v;
  };
  const int month = num(5, 2), day = num(8, 2), hour = num(11, 2), minute = num(14, 2),
            second = num(17, 2);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 &&
         second <= 59;
}

std::string choice_text(const std::vector<std::string>& choices) {
  std::string out;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    out += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
  }
  return out;
}

// Reads one word into its argument place; false with `why` naming what the
// place takes.
bool read_arg(const ShapeToken& token, const Word& w, Arg& arg, std::string& why) {
  using T = ShapeToken::Type;
  // Stored before any check, because text, class, clock and choice places have no converted value
  // and carry only the word.
  arg.word = w;
  switch (token.type) {
    case T::kSeconds:
    case T::kNumber: {
      // Quotes make a word text, so a quoted "5" is refused where a number is due.
      const auto v = w.quoted ? std::nullopt : read_decimal(w.text);
      // A day of game time is far past any level's 180 s, and keeps a typo
      // from running frames for ever (or, past 10^13 s, from overflowing the
      // clock's ticks into a wait that ends at once).
      constexpr double kMostSeconds = 86'400;
      if (!v || (token.type == T::kSeconds && !(*v >= 0 && *v <= kMostSeconds))) {
        why =
            token.type == T::kSeconds ? "a number of seconds from 0 to 86400" : "a decimal number";
        return false;
      }
      arg.number = *v;
      return true;
    }
    case T::kInt:
    case T::kCount: {
      const auto v = w.quoted ? std::nullopt : read_int(w.text);
      if (!v || (token.type == T::kCount && *v < 0)) {
        why = token.type == T::kCount ? "a whole number, 0 or more" : "a whole number";
        return false;
      }
      arg.integer = *v;
      // Set along with the integer, so a handler may read either.
      arg.number = *v;
      return true;
    }
    case T::kBool: {
      const auto v = w.quoted ? std::nullopt : read_bool(w.text);
      if (!v) {
        why = "true or false";
        return false;
      }
      arg.flag = *v;
      return true;
    }
    case T::kRef: {
      std::string error;
      arg.ref = parse_reference(w.text, error);
      if (!arg.ref) {
        why = "a reference (" + error + ")";
        return false;
      }
      return true;
    }
    case T::kField: {
      std::string error;
      arg.ref = parse_reference(w.text, error);
      // Only [i] steps keep naming part of a field; >i and ^ move to another object and are
      // refused.
      const bool elements_only =
          arg.ref && std::all_of(arg.ref->steps.begin(), arg.ref->steps.end(),
                                 [](auto& s) { return s.kind == Reference::Step::Kind::kElement; });
      if (!arg.ref || arg.ref->base != Reference::Base::kClass || arg.ref->field.empty() ||
          !elements_only) {
        why = "a field, Class.field or Class.field[i]";
        return false;
      }
      return true;
    }
    case T::kText:
      return true;
    case T::kClass:
      if (w.quoted || !is_identifier(w.text)) {
        why = "a class name";
        return false;
      }
      return true;
    case T::kValue:
      arg.literal = read_literal(w);
      return true;
    case T::kCall: {
      const auto dot = w.text.find('.');
      // The split is at the first dot and the rest must be an identifier, so "A.b.c" fails on
      // "b.c". The npos test has to come before the substr calls that use `dot`.
      if (w.quoted || dot == std::string::npos || !is_identifier(w.text.substr(0, dot)) ||
          !is_identifier(w.text.substr(dot + 1))) {
        why = "Class.operation";
        return false;
      }
      // The operation goes into `member` and the word is cut to the class: "Object.SetActive"
      // leaves text "Object" and member "SetActive".
      arg.member = w.text.substr(dot + 1);
      arg.word.text = w.text.substr(0, dot);
      return true;
    }
    case T::kSprite:
      // An unquoted word that does not parse as a reference is no error: `ref` stays empty and the
      // word is kept.
      if (!w.quoted) {
        std::string ignored;
        arg.ref = parse_reference(w.text, ignored);
      }
      return true;
    case T::kClock:
      if (w.quoted || !is_clock(w.text)) {
        why = "a local time YYYY-MM-DDTHH:MM:SS";
        return false;
      }
      return true;
    case T::kChoice:
      for (const auto& c : token.choices) {
        if (!w.quoted && w.text == c) return true;
      }
      why = choice_text(token.choices);
      return false;
    // parse_args() deals with these two itself and never passes them on.
    case T::kKeyword:
    case T::kExpectation:
      break;
  }
  return false;
}

// Declared ahead because parse_expectation() and parse_args() call each other.
bool parse_args(const std::vector<Word>& words, std::size_t first, const CommandTable& table,
                Command& command, std::string& error);

bool parse_expectation(const std::vector<Word>& words, std::size_t from, std::size_t to,
                       const CommandTable& table, const CommandSpec& outer, Arg& arg,
                       std::string& error) {
  // The inner expectation is written without its "expect", while the table's names include it.
  // Adding the word lets match() find the entry, and name_words below then counts it too.
  std::vector<Word> inner_words{Word{"expect", false}};
  inner_words.insert(inner_words.end(), words.begin() + static_cast<std::ptrdiff_t>(from),
                     words.begin() + static_cast<std::ptrdiff_t>(to));
  const CommandSpec* entry = table.match(inner_words, 0);
  if (!entry || !entry->name.starts_with("expect ")) {
    error = outer.name + ": \"" + joined(words, from, to) +
            "\" is not an expectation (usage: " + usage(outer) + ")";
    return false;
  }
  auto inner = std::make_shared<Command>();
  inner->entry = entry;
  inner->text = joined(inner_words, 0, inner_words.size());
  if (!parse_args(inner_words, entry->name_words.size(), table, *inner, error)) return false;
  arg.inner = std::move(inner);
  return true;
}

bool parse_args(const std::vector<Word>& words, std::size_t first, const CommandTable& table,
                Command& command, std::string& error) {
  const CommandSpec& entry = *command.entry;
  auto complain = [&](const std::string& what) {
    error = entry.name + ": " + what + " (usage: " + usage(entry) + ")";
    return false;
  };
  command.args.clear();
  // `i` is the next unread word and `k` the current token; they drift apart where an expectation
  // takes several words.
  std::size_t i = first;
  for (std::size_t k = 0; k < entry.tokens.size(); ++k) {
    const ShapeToken& token = entry.tokens[k];
    if (token.type == ShapeToken::Type::kExpectation) {
      // The expectation runs up to the last word that is the keyword after
      // it ("within"), or else takes every word the places after it leave.
      const std::size_t after = entry.tokens.size() - k - 1;
      // The min() stops the unsigned subtraction from wrapping: with 1 word and 2 places after,
      // `end` is 0 and the test below reports the expectation as missing.
      std::size_t end = words.size() - std::min(after, words.size());
      if (after > 0 && entry.tokens[k + 1].type == ShapeToken::Type::kKeyword) {
        const std::string& keyword = entry.tokens[k + 1].choices.front();
        end = i;
        // Searches backwards, so the same word inside the expectation's own text is passed over.
        // It stops at i + 1, which leaves the expectation at least one word; `end` still equal to
        // `i` means the keyword was not found.
        for (std::size_t j = words.size(); j-- > i + 1;) {
          if (!words[j].quoted && words[j].text == keyword) {
            end = j;
            break;
          }
        }
        if (end == i) return complain("missing " + keyword + " after the " + token.label);
      }
      if (end <= i) return complain("missing " + token.label);
      Arg arg;
      if (!parse_expectation(words, i, end, table, entry, arg, error)) return false;
      command.args.push_back(std::move(arg));
      // `i` now stands on the keyword, if there is one, for the next token to check and consume.
      i = end;
      continue;
    }
    if (i >= words.size()) {
      // Ends the walk without looking at later tokens, so optional places must come last in a
      // shape. The argument is simply not added, which a handler sees through has().
      if (token.optional) break;
      return complain("missing " + token.label);
    }
    const Word& w = words[i++];
    if (token.type == ShapeToken::Type::kKeyword) {
      if (w.quoted || w.text != token.choices.front())
        return complain("expected " + token.label + ", got " + quoted(w));
      // Keywords add no argument, so the numbers given to arg() count only the places that hold a
      // value.
      continue;
    }
    Arg arg;
    std::string why;
    if (!read_arg(token, w, arg, why))
      return complain(token.label + " must be " + why + ", got " + quoted(w));
    command.args.push_back(std::move(arg));
  }
  if (i < words.size()) return complain("unexpected " + quoted(words[i]) + " after the arguments");
  return true;
}

}  // namespace

bool parse_command(const std::vector<Word>& words, std::size_t first, const CommandTable& table,
                   Command& command, std::string& error) {
  const CommandSpec* entry = table.match(words, first);
  if (!entry) {
    if (first >= words.size()) {
      error = "missing command";
    } else if (words[first].quoted) {
      error = "a line starts with a command name, not the quoted word " + quoted(words[first]);
    } else {
      // With a known first word the next one is the likely typo, so the message quotes both, or
      // just the first if nothing follows.
      const bool group = !words[first].quoted && table.knows_word(words[first].text);
      const std::size_t n = group && first + 1 < words.size() ? 2 : 1;
      error = "unknown command \"" + joined(words, first, first + n) + "\"";
    }
    return false;
  }
  command.entry = entry;
  return parse_args(words, first + entry->name_words.size(), table, command, error);
}

// Clears `script.commands` first. On failure the commands read before the bad line stay in it, so
// the result counts only when this returns true.
bool parse_script(std::string_view text, const CommandTable& table, const ParseOptions& options,
                  Script& script, ParseError& error) {
  script.commands.clear();
  // Some editors start a UTF-8 file with this mark; it is not part of the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<ScriptLine> lines;
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // A last line without a newline ends at the end of the text; `pos` then lands past it and the
    // loop finishes.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmed(text.substr(pos, end - pos));
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so that messages give the line as
    // numbered in the file.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    lines.push_back({number, std::string(line)});
  }
  std::vector<ScriptLine> written;
  if (!write_out_tables(lines, options.limits, written, error)) return false;

  std::vector<Word> words;
  for (const ScriptLine& line : written) {
    std::string why;
    if (!split_words(line.text, words, why)) {
      error = {line.number, why};
      return false;
    }
    Command command;
    command.line = line.number;
    command.text = line.text;
    if (!parse_command(words, 0, table, command, why)) {
      error = {line.number, why};
      return false;
    }
    if (command.entry->needs_window && !options.windowed) {
      error = {line.number, command.entry->name + " needs a window: run without --headless"};
      return false;
    }
    script.commands.push_back(std::move(command));
  }
  return true;
}

}  // namespace lp
