#pragma once
#include "graphics/colour_value.h"

#include <array>

namespace hv {

inline constexpr int SystemColourCount = 31;
using SystemColourTable = std::array<TColor, SystemColourCount>;

// The desktop's colours by system-colour index (button face is 15). The Qt layer fills
// the table from the application palette; until then it holds neutral defaults.
void SetSystemColours(const SystemColourTable &table);
const SystemColourTable &SystemColours();

// The platform's colour conversion: a system colour (top byte 0xFF) becomes the
// desktop's plain colour for its index; every other value is returned unchanged.
TColor ColorToRGB(TColor c);

} // namespace hv
