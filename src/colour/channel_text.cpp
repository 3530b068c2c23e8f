/*
 * Turns channel values into field text and three field texts back into one colour. Both readers go
 * through FromTexts and differ only in the prefix they put before each text.
 */
#include "channel_text.h"

#include "graphics/numbers.h"

#include <cstdio>

namespace hv {

std::string DecimalText(int value) { return std::to_string(value); }

std::string HexText(int value)
{
    char buf[16];
    // Padding makes 5 "05"; a negative value prints as eight digits, which the buffer still holds.
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(value));
    return buf;
}

namespace {

// One text that fails to convert rejects the whole colour, while a number out of range is clamped:
// 300 becomes 255.
std::optional<TColor> FromTexts(const std::string &r, const std::string &g, const std::string &b, const char *prefix)
{
    const auto rv = StrToInt(prefix + r);
    const auto gv = StrToInt(prefix + g);
    const auto bv = StrToInt(prefix + b);
    if (!rv || !gv || !bv)
        return std::nullopt;
    return rgb(ClampByte(*rv), ClampByte(*gv), ClampByte(*bv));
}

} // namespace

std::optional<TColor> ColourFromDecimalFields(const std::string &r, const std::string &g, const std::string &b)
{
    return FromTexts(r, g, b, "");
}

std::optional<TColor> ColourFromHexFields(const std::string &r, const std::string &g, const std::string &b)
{
    return FromTexts(r, g, b, "$");
}

} // namespace hv
