// Splitting a script line into words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lp {

struct Word {
  std::string text;  // without the quotes, escapes resolved
  bool quoted = false;
  bool operator==(const Word&) const = default;
};

// The blanks that part words and are trimmed from a line's ends: space and
// tab, the CR of a line that ends in CR LF, vertical tab and form feed.
bool is_blank(char c);

// Words are separated by blanks (spaces, tabs). A word that starts with a
// double quote runs to the next unescaped one and may hold blanks; inside it
// \" stands for " and \\ for \ (any other backslash is kept as written). A
// quote must open or close a whole word. Returns false with `error` set when
// the line's quotes do not follow these rules.
bool split_words(std::string_view line, std::vector<Word>& words, std::string& error);

}  // namespace lp
