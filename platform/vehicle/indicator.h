// Indicator: the state of the player vehicle's turn indicators, numbered as game code compares
// them (Left is 2).
#pragma once

namespace lp {

enum class Indicator { kOff = 0, kRight = 1, kLeft = 2, kAll = 3 };

}  // namespace lp
