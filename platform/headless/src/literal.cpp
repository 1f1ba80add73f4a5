/*
 * Turns a script word into a typed literal, and a literal into the operation arguments it can
 * stand for. The number readers first check the shape by hand, then leave conversion and range to
 * std::from_chars, and answer nullopt on failure. read_literal relies on that to fall through from
 * the narrowest reading to a bare word. The number formatting and tolerant comparison used by
 * expectations are here too, and no state is kept between calls.
 */
#include "platform/headless/src/literal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace lp {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Checks the decimal shape; from_chars alone would also take "1e5" and "inf".
bool decimal_shape(std::string_view t, bool allow_fraction) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && is_digit(t[i])) ++i, ++digits;
  if (allow_fraction && i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && is_digit(t[i])) ++i, ++digits;
  }
  // Digits on both sides of the point are counted together, so ".25" and "5." pass while "." and
  // "+" do not.
  return digits > 0 && i == t.size();
}

// std::from_chars accepts a leading minus but not a plus.
std::string_view without_plus(std::string_view t) {
  return !t.empty() && t[0] == '+' ? t.substr(1) : t;
}

}  // namespace

std::optional<double> read_decimal(std::string_view text) {
  if (!decimal_shape(text, true)) return std::nullopt;
  const std::string_view t = without_plus(text);
  double v = 0.0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc{} || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> read_int(std::string_view text) {
  if (!decimal_shape(text, false)) return std::nullopt;
  const std::string_view t = without_plus(text);
  int v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // "2147483648" has the right shape but does not fit, so it ends here and read_literal takes it
  // as a kFloat.
  if (r.ec != std::errc{} || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

std::optional<bool> read_bool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

Literal read_literal(const Word& word) {
  Literal l;
  l.text = word.text;
  if (word.quoted) {
    l.kind = Literal::Kind::kString;
  } else if (auto b = read_bool(word.text)) {
    l.kind = Literal::Kind::kBool;
    l.flag = *b;
  } else if (auto i = read_int(word.text)) {
    l.kind = Literal::Kind::kInt;
    l.integer = *i;
    // Set as well as integer, so a check that wants a number can read it for either numeric kind.
    l.number = *i;
  } else if (auto d = read_decimal(word.text)) {
    l.kind = Literal::Kind::kFloat;
    l.number = *d;
  } else {
    l.kind = Literal::Kind::kWord;
  }
  return l;
}

std::vector<OpArg> op_args_for(const Literal& literal, const std::vector<ArgKind>& accepted) {
  using K = Literal::Kind;
  std::vector<OpArg> out;
  auto takes = [&](ArgKind k) {
    return std::find(accepted.begin(), accepted.end(), k) != accepted.end();
  };
  switch (literal.kind) {
    case K::kNone:
      if (takes(ArgKind::kNone)) out.emplace_back();
      break;
    case K::kInt:
      // The order of these lines is the order of preference: for an operation taking a float or a
      // string, "3" gives 3.0f, then "3". run_call uses only the first.
      if (takes(ArgKind::kInt)) out.emplace_back(literal.integer);
      if (takes(ArgKind::kFloat)) out.emplace_back(static_cast<float>(literal.integer));
      if (takes(ArgKind::kString)) out.emplace_back(literal.text);
      break;
    case K::kFloat:
      if (takes(ArgKind::kFloat)) out.emplace_back(static_cast<float>(literal.number));
      if (takes(ArgKind::kString)) out.emplace_back(literal.text);
      break;
    case K::kBool:
      if (takes(ArgKind::kBool)) out.emplace_back(literal.flag);
      if (takes(ArgKind::kString)) out.emplace_back(literal.text);
      break;
    case K::kString:
    case K::kWord:
      if (takes(ArgKind::kString)) out.emplace_back(literal.text);
      break;
  }
  return out;
}

std::string number_text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

bool near(double a, double b, double tolerance) {
  // The limit itself counts as near; a NaN on either side gives false.
  return std::fabs(a - b) <= tolerance;
}

}  // namespace lp
