/*
 * Keeps one table of desktop colours for the whole process and resolves system colours through it.
 * The table is made with defaults at its first use, and SetSystemColours replaces it as a whole.
 * ColorToRGB looks it up at every conversion, so new colours take effect from the next one.
 */
#include "graphics/system_colours.h"

namespace hv {

namespace {

SystemColourTable makeDefaults()
{
    SystemColourTable t{};
    // Entries not set below keep this grey, button face among them.
    t.fill(rgb(240, 240, 240));
    t[5] = rgb(255, 255, 255);              // window
    t[7] = t[8] = t[9] = t[18] = t[23] = 0; // texts
    t[13] = rgb(48, 140, 198);              // highlight
    t[14] = rgb(255, 255, 255);             // highlight text
    t[16] = rgb(160, 160, 160);             // button shadow
    t[17] = rgb(120, 120, 120);             // grey text
    t[20] = rgb(255, 255, 255);             // button highlight
    t[21] = rgb(105, 105, 105);             // dark shadow
    t[24] = rgb(255, 255, 225);             // tooltip background
    return t;
}

SystemColourTable &table()
{
    static SystemColourTable t = makeDefaults();
    return t;
}

} // namespace

void SetSystemColours(const SystemColourTable &t) { table() = t; }

const SystemColourTable &SystemColours() { return table(); }

TColor ColorToRGB(TColor c)
{
    if (!isSystemColour(c))
        return c;
    // The low byte is the index: 0xFF00000F gives entry 15. An index past the table gives black.
    const unsigned index = c & 0xFFu;
    return index < SystemColourCount ? table()[index] : 0;
}

} // namespace hv
