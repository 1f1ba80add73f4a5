#include "platform/headless/src/script_tables.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/headless/src/script_parser.h"
#include "platform/headless/src/script_words.h"

namespace lp {

namespace {

// A command line of the script, or a table with the lines between its for and its end.
struct Node {
  ScriptLine line;  // the command, or the table's for line
  // A table's "$NAME"s, longer first so that $CARS is not read as $CAR and an S, each with
  // the place of its value in a row.
  std::vector<std::pair<std::string, std::size_t>> keys;
  std::vector<std::string> values;  // row after row
  std::vector<Node> body;
  std::size_t lines = 1;    // what it comes to written out: a table, its rows times its body's
  bool runs_block = false;  // a do line: the block it names is written out in its place
  bool table() const { return !keys.empty(); }
  std::size_t rows() const { return values.size() / keys.size(); }
};

bool refuse(ParseError& error, int line, std::string what) {
  error = {line, std::move(what)};
  return false;
}

bool is_word(std::string_view line, std::string_view word) {
  return line == word || (line.size() > word.size() && line.substr(0, word.size()) == word &&
                          is_blank(line[word.size()]));
}

std::string size_text(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                           : std::to_string(bytes) + " bytes";
}

// for NAME... in VALUE...: the names up to the first unquoted "in", the values after it.
bool read_for(const ScriptLine& line, Node& node, ParseError& error) {
  std::vector<Word> words;
  std::string why;
  if (!split_words(line.text, words, why)) return refuse(error, line.number, why);
  std::size_t in_at = 1;
  while (in_at < words.size() && !(words[in_at].text == "in" && !words[in_at].quoted) &&
         !words[in_at].quoted) {
    ++in_at;
  }
  const std::size_t names = in_at - 1;
  if (in_at >= words.size() || words[in_at].quoted || names == 0 || in_at + 1 == words.size()) {
    return refuse(error, line.number,
                  "for takes names, in, and the values of its rows: for NAME in V1 V2, or "
                  "for A B in A1 B1 A2 B2");
  }
  const std::size_t values = words.size() - in_at - 1;
  if (values % names != 0) {
    return refuse(error, line.number,
                  "for has " + std::to_string(names) + " names, so its values come in rows of " +
                      std::to_string(names) + "; " + std::to_string(values) + " values do not");
  }
  for (std::size_t n = 0; n < names; ++n) node.keys.emplace_back("$" + words[1 + n].text, n);
  std::stable_sort(node.keys.begin(), node.keys.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  for (std::size_t v = in_at + 1; v < words.size(); ++v) node.values.push_back(words[v].text);
  return true;
}

// A named block: the lines between `block NAME` and its `end`, written out where a `do NAME`
// stands.
struct Block {
  int line = 0;  // of its block line
  std::vector<Node> body;
  std::size_t lines = 0;  // what its body comes to written out
};
using Blocks = std::map<std::string, Block, std::less<>>;

// The one word after `word` on the line (block NAME, do NAME); false when there is not
// exactly one, or it is quoted.
bool one_name(const ScriptLine& line, std::string& name, ParseError& error, std::string_view word,
              std::string_view usage) {
  std::vector<Word> words;
  std::string why;
  if (!split_words(line.text, words, why)) return refuse(error, line.number, why);
  if (words.size() != 2 || words[1].quoted) {
    return refuse(error, line.number, std::string(word) + " takes " + std::string(usage));
  }
  name = words[1].text;
  return true;
}

constexpr std::string_view kBlockUsage = "one name: block NAME";
constexpr std::string_view kDoUsage = "the name of a block: do NAME";

bool no_block(ParseError& error, int line, const std::string& name) {
  return refuse(error, line, "do " + name + ": no block " + name + " above this line");
}

// Reads the script's lines from `at` into nodes, up to the end of the table or block opened
// on line `open_at` (0: to the script's end), `depth` tables deep. Counts what they come to
// written out, so that a script past the limit on lines stops before any is written: a `do`
// counts as its block, or, while its name holds a $ still to be put in, as the longest block
// defined above it.
class TableReader {
 public:
  TableReader(const std::vector<ScriptLine>& in, const TableLimits& limits, Blocks& blocks,
              ParseError& error)
      : in_(in), limits_(limits), blocks_(blocks), error_(error) {}

  bool read(int open_at, std::string_view opened, int depth, bool in_block,
            std::vector<Node>& nodes, std::size_t& lines) {
    while (at_ < in_.size()) {
      const ScriptLine& line = in_[at_++];
      if (is_word(line.text, "end")) {
        if (line.text != "end") return refuse(error_, line.number, "end takes no words after it");
        if (open_at != 0) return true;
        return refuse(error_, line.number, "end without its for");
      }
      if (is_word(line.text, "block")) {
        if (open_at != 0) {
          return refuse(error_, line.number,
                        "a block stands at the top of the script, not inside a for or a block");
        }
        if (!read_block(line)) return false;
        continue;
      }
      Node node;
      node.line = line;
      if (is_word(line.text, "do")) {
        if (in_block) {
          return refuse(error_, line.number, "do stands outside blocks: a block runs no block");
        }
        std::string name;
        if (!one_name(line, name, error_, "do", kDoUsage)) return false;
        node.runs_block = true;
        node.lines = longest_;
        if (blocks_.empty()) return no_block(error_, line.number, name);
        if (name.find('$') == std::string::npos) {
          const auto block = blocks_.find(name);
          if (block == blocks_.end()) return no_block(error_, line.number, name);
          node.lines = block->second.lines;
        }
        if (node.lines > limits_.lines - lines) return too_many_lines(line.number);
      } else if (is_word(line.text, "for")) {
        if (depth >= limits_.depth) {
          return refuse(error_, line.number,
                        "tables nest " + std::to_string(limits_.depth) +
                            " deep at most, and this for is one deeper");
        }
        if (!read_for(line, node, error_)) return false;
        std::size_t body = 0;
        if (!read(line.number, "for", depth + 1, in_block, node.body, body)) return false;
        // rows * body > room, without the product (which may not fit).
        const std::size_t room = limits_.lines - lines;
        if (body != 0 && node.rows() > room / body) return too_many_lines(line.number);
        node.lines = node.rows() * body;
      } else if (lines == limits_.lines) {
        return too_many_lines(line.number);
      }
      lines += node.lines;
      nodes.push_back(std::move(node));
    }
    if (open_at != 0) return refuse(error_, open_at, "this " + std::string(opened) + " has no end");
    return true;
  }

 private:
  // A block's lines count on their own: none is written out where the block stands.
  bool read_block(const ScriptLine& line) {
    std::string name;
    if (!one_name(line, name, error_, "block", kBlockUsage)) return false;
    if (const auto there = blocks_.find(name); there != blocks_.end()) {
      return refuse(
          error_, line.number,
          "block " + name + " is there already, from line " + std::to_string(there->second.line));
    }
    Block block;
    block.line = line.number;
    if (!read(line.number, "block", 1, true, block.body, block.lines)) return false;
    longest_ = std::max(longest_, block.lines);
    blocks_.emplace(std::move(name), std::move(block));
    return true;
  }

  bool too_many_lines(int line) {
    const std::string most = std::to_string(limits_.lines);
    return refuse(error_, line,
                  "written out with its tables' rows, the script runs past " + most +
                      " lines here (" + most + " at most)");
  }

  const std::vector<ScriptLine>& in_;
  const TableLimits& limits_;
  Blocks& blocks_;
  ParseError& error_;
  std::size_t at_ = 0;
  std::size_t longest_ = 0;  // of the blocks read so far, written out
};

// Puts `value` in for every `key` ("$NAME") in `text`, inside quotes too. Returns false,
// with `text` as it was, when the result would be longer than `room`.
bool put_in(std::string& text, const std::string& key, const std::string& value, std::size_t room) {
  std::size_t count = 0;
  for (std::size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + key.size())) {
    ++count;
  }
  if (count == 0) return text.size() <= room;
  const std::size_t rest = text.size() - count * key.size();
  if (rest > room || value.size() > (room - rest) / count) return false;
  std::string out;
  out.reserve(rest + count * value.size());
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(key, from)) != std::string::npos; from = at + key.size()) {
    out.append(text, from, at - from);
    out += value;
  }
  out.append(text, from);
  text = std::move(out);
  return true;
}

// Writes the nodes out in order, each table once per row. Every line's text is sized before
// it is made, so that values put in for names cannot take the script past the limit on bytes.
class TableWriter {
 public:
  TableWriter(const TableLimits& limits, const Blocks& blocks, std::vector<ScriptLine>& out,
              ParseError& error)
      : limits_(limits), blocks_(blocks), out_(out), error_(error) {}

  // A table that writes out no line is passed over: its rows times those of the tables in it
  // may run to millions with nothing to show for them.
  bool write(const std::vector<Node>& nodes) {
    for (const Node& node : nodes) {
      if (node.runs_block) {
        if (!write_block(node.line)) return false;
        continue;
      }
      if (node.lines == 0) continue;
      if (!node.table()) {
        if (!write_line(node.line)) return false;
        continue;
      }
      for (std::size_t row = 0; row < node.rows(); ++row) {
        rows_.emplace_back(&node, row);
        const bool written = write(node.body);
        rows_.pop_back();
        if (!written) return false;
      }
    }
    return true;
  }

 private:
  // The innermost table's values go in first, as an inner table is written out inside each
  // row of the one around it. On the way a line may be no longer than the whole limit (the
  // most it may take of memory), and in the end no longer than what is left of it. Each name
  // looked for in a line that holds a $ costs the line's length and the name's from the limit
  // on text gone through, which bounds the time many names in many rows take.
  bool put_values(const ScriptLine& line, std::string& text) {
    text = line.text;
    // Without a $ no name can be found, in this table nor in those around it.
    for (auto r = rows_.rbegin(); r != rows_.rend() && text.find('$') != text.npos; ++r) {
      const Node& table = *r->first;
      for (const auto& [key, column] : table.keys) {
        const std::size_t cost = text.size() + key.size();
        if (cost > limits_.scanned - scanned_) {
          const std::string most = size_text(limits_.scanned);
          return refuse(error_, line.number,
                        "putting in its tables' values, the script goes through more than " + most +
                            " of text here (" + most + " at most)");
        }
        scanned_ += cost;
        const std::string& value = table.values[r->second * table.keys.size() + column];
        if (!put_in(text, key, value, limits_.bytes)) return too_long(line.number);
      }
    }
    return true;
  }

  bool write_line(const ScriptLine& line) {
    std::string text;
    if (!put_values(line, text)) return false;
    if (text.size() > limits_.bytes - bytes_) return too_long(line.number);
    bytes_ += text.size();
    out_.push_back({line.number, std::move(text)});
    return true;
  }

  // do NAME, with the values of the tables around it put in: the block's lines written out in
  // its place, the same values put in them.
  bool write_block(const ScriptLine& line) {
    std::string text, name;
    if (!put_values(line, text)) return false;
    if (!one_name({line.number, text}, name, error_, "do", kDoUsage)) return false;
    const auto block = blocks_.find(name);
    if (block == blocks_.end() || block->second.line > line.number) {
      return no_block(error_, line.number, name);
    }
    return write(block->second.body);
  }

  bool too_long(int line) {
    const std::string most = size_text(limits_.bytes);
    return refuse(error_, line,
                  "written out with its tables' rows, the script runs past " + most + " here (" +
                      most + " at most)");
  }

  const TableLimits& limits_;
  const Blocks& blocks_;
  std::vector<ScriptLine>& out_;
  ParseError& error_;
  std::size_t bytes_ = 0;                                  // written out
  std::size_t scanned_ = 0;                                // gone through, putting values in
  std::vector<std::pair<const Node*, std::size_t>> rows_;  // each open table's row, outer first
};

}  // namespace

bool write_out_tables(const std::vector<ScriptLine>& lines, const TableLimits& limits,
                      std::vector<ScriptLine>& out, ParseError& error) {
  std::vector<Node> nodes;
  Blocks blocks;
  std::size_t count = 0;
  if (!TableReader(lines, limits, blocks, error).read(0, "", 0, false, nodes, count)) {
    return false;
  }
  out.clear();
  out.reserve(count);
  return TableWriter(limits, blocks, out, error).write(nodes);
}

}  // namespace lp
