// Values written in a script: numbers, true/false, quoted text, bare words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/value.h"
#include "platform/headless/src/script_words.h"

namespace lp {

// Decimal numbers only: an optional sign, digits, an optional fraction
// ("3", "-0.5", ".25"); no exponents, no hex.
std::optional<double> read_decimal(std::string_view text);
// An optional sign and digits, within the range of a 32-bit int.
std::optional<int> read_int(std::string_view text);
std::optional<bool> read_bool(std::string_view text);

struct Literal {
  enum class Kind { kNone, kInt, kFloat, kBool, kString, kWord };
  Kind kind = Kind::kNone;
  int integer = 0;
  double number = 0.0;  // kInt and kFloat
  bool flag = false;
  std::string text;  // the word as written (without quotes)
};

// How a word reads: quoted is always a string; else true/false, an int, a
// number with a fraction (or an int too large for 32 bits), else a bare word.
Literal read_literal(const Word& word);

// The operation arguments a literal can stand for, best first, among the
// kinds the operation takes: an int also serves a float or a string
// parameter, a bare word is a string.
std::vector<OpArg> op_args_for(const Literal& literal, const std::vector<ArgKind>& accepted);

// How a number shows in a failed expectation: up to 6 significant digits.
std::string number_text(double v);
// Floats in expectations compare within this, unless a command says otherwise.
inline constexpr double kFloatTolerance = 1e-4;
bool near(double a, double b, double tolerance = kFloatTolerance);

}  // namespace lp
