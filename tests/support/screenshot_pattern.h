#pragma once
// The picture the stand-in screenshot portal hands out: every pixel differs from its
// neighbours, so a test can tell exactly which one it is looking at.
#include <cstdint>

namespace hvtest {

inline constexpr int PortalScreenWidth = 800;
inline constexpr int PortalScreenHeight = 600;

// 0x00RRGGBB of the portal picture's pixel (x, y).
inline std::uint32_t PortalPixel(int x, int y)
{
    const auto r = static_cast<std::uint32_t>(x & 0xFF);
    const auto g = static_cast<std::uint32_t>(y & 0xFF);
    const auto b = static_cast<std::uint32_t>(0x80 | ((x >> 8) << 2) | (y >> 8));
    return (r << 16) | (g << 8) | b;
}

} // namespace hvtest
