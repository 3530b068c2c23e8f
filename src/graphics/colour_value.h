#pragma once
#include <cstdint>

namespace hv {

// A colour value laid out as 0x00BBGGRR; a non-zero top byte marks a special value
// (system colour, "none", "default").
using TColor = std::uint32_t;

inline constexpr TColor BackColor = 0x00FFE1E1;
inline constexpr TColor FieldColor = 0x00DDFFFF;
inline constexpr TColor InvalidPixel = 0xFFFFFFFF;
// Where a copy of the desktop holds a place no monitor shows: drawn as its grey, never
// picked.
inline constexpr TColor NoMonitorPixel = 0x02606060;

inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

constexpr int redOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr TColor rgb(int r, int g, int b) { return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)); }

constexpr bool isSystemColour(TColor c) { return (c & 0xFF000000u) == 0xFF000000u; }

} // namespace hv
