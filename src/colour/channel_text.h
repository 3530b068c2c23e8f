#pragma once
#include "graphics/colour_value.h"

#include <optional>
#include <string>

namespace hv {

// How a channel value is written into its fields: decimal without leading zeros, and
// two upper-case hexadecimal digits.
std::string DecimalText(int value);
std::string HexText(int value);

// The colour committed from the three decimal or hexadecimal field texts: each text
// converted, then clamped to 0..255. Nothing when any text is not a valid number.
std::optional<TColor> ColourFromDecimalFields(const std::string &r, const std::string &g, const std::string &b);
std::optional<TColor> ColourFromHexFields(const std::string &r, const std::string &g, const std::string &b);

} // namespace hv
