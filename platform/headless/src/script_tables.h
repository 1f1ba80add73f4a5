// Tables in a script: the lines between `for NAME... in VALUE...` and `end`,
// written out once per row, with every $NAME standing for its value in the
// row. Tables may hold tables.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lp {

struct ParseError;

struct ScriptLine {
  int number = 0;    // the line of the script it was written on, from 1
  std::string text;  // trimmed; written out, with a row's values put in for its names
};

// How far tables may take a script. A script past them stops with one line,
// so that nesting cannot run the parser out of stack nor a few rows of tables
// in tables out of memory or time.
struct TableLimits {
  int depth = 64;                             // tables inside tables
  std::size_t lines = 1'000'000;              // command lines, every table written out
  std::size_t bytes = std::size_t{64} << 20;  // the text of those lines
  // Text gone through putting the rows' values in: a line's length and a name's, for each
  // name of each table around a line that holds a $. A few names take a few times `bytes`.
  std::size_t scanned = std::size_t{256} << 20;
};

// `lines` are the script's lines that are neither blank nor comments. On
// success `out` holds the command lines, each table written out in place
// once per row, in order. Otherwise returns false with `error` naming the
// line at fault: a for that does not read, a for without its end or an end
// without its for, or the line where the script goes past a limit.
bool write_out_tables(const std::vector<ScriptLine>& lines, const TableLimits& limits,
                      std::vector<ScriptLine>& out, ParseError& error);

}  // namespace lp
