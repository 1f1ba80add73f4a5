/*
 * Cuts a line into words in one pass from left to right, with a branch each for quoted and bare
 * words, and stops at the first misplaced quote, leaving the words before it in `words`.
 */
#include "platform/headless/src/script_words.h"

namespace lp {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool split_words(std::string_view line, std::vector<Word>& words, std::string& error) {
  words.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    while (i < n && is_blank(line[i])) ++i;
    // Trailing blanks end here without adding an empty word; only "" makes one.
    if (i == n) break;
    Word w;
    if (line[i] == '"') {
      w.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        const char c = line[i];
        // Taking both characters at once keeps an escaped quote from closing the word: "a\" is
        // refused as not closed, "a\\" reads as a\.
        if (c == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          w.text += line[i + 1];
          i += 2;
        } else if (c == '"') {
          closed = true;
          ++i;
          break;
        } else {
          w.text += c;
          ++i;
        }
      }
      if (!closed) {
        error = "a quoted word is not closed";
        return false;
      }
      if (i < n && !is_blank(line[i])) {
        error = "a closing quote must end its word (a blank must follow it)";
        return false;
      }
    } else {
      const std::size_t start = i;
      bool inner_quote = false;
      while (i < n && !is_blank(line[i])) inner_quote |= line[i++] == '"';
      w.text = std::string(line.substr(start, i - start));
      // Checked after the scan so that the message shows the whole word: ab"c d reports ab"c.
      if (inner_quote) {
        error = "a quote inside the word " + w.text + ": quote the whole word";
        return false;
      }
    }
    words.push_back(std::move(w));
  }
  return true;
}

}  // namespace lp
