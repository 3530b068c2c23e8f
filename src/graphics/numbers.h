#pragma once
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hv {

constexpr int ClampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2): the default
// floating-point rounding mode does exactly that.
inline long long RoundHalfEven(double v) { return static_cast<long long>(std::nearbyint(v)); }
inline long long RoundHalfEven(long double v) { return static_cast<long long>(std::nearbyintl(v)); }

// The one integer conversion of the program: leading blanks, an optional sign, then
// decimal digits, or hexadecimal digits after "$" or "0x". Anything else, a trailing
// blank included, is invalid. Hexadecimal takes up to 32 bits and wraps into the
// signed range ("$FFFFFFFF" is -1); decimal must fit a signed 32-bit integer.
std::optional<std::int32_t> StrToInt(std::string_view text);

// A spin edit's value from its text: a whole number kept within min..max; text that is
// not a whole number counts as the minimum.
int SpinEditValue(std::string_view text, int min, int max);

} // namespace hv
