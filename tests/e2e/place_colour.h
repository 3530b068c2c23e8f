#pragma once
// The colour that names a desktop pixel's place, for painted screens whose every pixel can
// be told from every other: red and green the low bytes of x and y, blue their high nibbles
// (unique up to 4096 x 4096).
#include <cstdint>

namespace hvpaint {

constexpr std::uint32_t PlaceColour(int x, int y)
{
    return static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x >> 8) & 0xF) << 4 | ((y >> 8) & 0xF));
}

} // namespace hvpaint
