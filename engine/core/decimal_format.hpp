#pragma once
// Numbers as the game shows and writes them: rounded to a number of decimals, shortest form.
#include <string>

namespace engine {

// Rounds the exact binary value to at most maxDecimals decimals (clamped to [0, 32]), ties to
// even, then drops trailing zeros and a trailing dot. Callers pass floats widened to double, so
// 12.25f gives "12.2" and 1.005f, stored just below 1.005, gives "1" at two decimals. Negative
// zero prints as "0"; so do infinities and NaN.
std::string formatDecimal(double value, int maxDecimals);

}  // namespace engine
