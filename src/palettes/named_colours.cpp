/*
 * Holds two constant colour tables, one with names and one of bare swatches. Each is built on the
 * first call and returned by reference from then on, so callers share one copy that they cannot
 * change. The named table mixes plain RGB values with system colours, which are only indices until
 * they are resolved.
 */
#include "named_colours.h"

namespace hv {

namespace {
// Sys(15) is 0xFF00000F: the low byte is an index, not a red level. Such a value has to be turned
// into RGB before its channels are read.
constexpr TColor Sys(unsigned index) { return 0xFF000000u | index; }
} // namespace

// Entries 0 to 15 are the standard colours, 16 to 19 the extended ones, and the system names start
// at 20. An insertion shifts every later index.
const std::vector<NamedColour> &NamedColours()
{
    static const std::vector<NamedColour> list = {
        {"Black", rgb(0, 0, 0)},
        {"Maroon", rgb(128, 0, 0)},
        {"Green", rgb(0, 128, 0)},
        {"Olive", rgb(128, 128, 0)},
        {"Navy", rgb(0, 0, 128)},
        {"Purple", rgb(128, 0, 128)},
        {"Teal", rgb(0, 128, 128)},
        {"Gray", rgb(128, 128, 128)},
        {"Silver", rgb(192, 192, 192)},
        {"Red", rgb(255, 0, 0)},
        {"Lime", rgb(0, 255, 0)},
        {"Yellow", rgb(255, 255, 0)},
        {"Blue", rgb(0, 0, 255)},
        {"Fuchsia", rgb(255, 0, 255)},
        {"Aqua", rgb(0, 255, 255)},
        {"White", rgb(255, 255, 255)},
        {"Money Green", rgb(192, 220, 192)},
        {"Sky Blue", rgb(166, 202, 240)},
        {"Cream", rgb(255, 251, 240)},
        {"Medium Gray", rgb(160, 160, 164)},
        {"Active Border", Sys(10)},
        {"Active Caption", Sys(2)},
        {"Application Workspace", Sys(12)},
        {"Background", Sys(1)},
        {"Button Face", Sys(15)},
        {"Button Highlight", Sys(20)},
        {"Button Shadow", Sys(16)},
        {"Button Text", Sys(18)},
        {"Caption Text", Sys(9)},
        {"Default", clDefault},
        {"Gradient Active Caption", Sys(27)},
        {"Gradient Inactive Caption", Sys(28)},
        {"Gray Text", Sys(17)},
        {"Highlight Background", Sys(13)},
        {"Highlight Text", Sys(14)},
        {"Hot Light", Sys(26)},
        {"Inactive Border", Sys(11)},
        {"Inactive Caption", Sys(3)},
        {"Inactive Caption Text", Sys(19)},
        {"Info Background", Sys(24)},
        {"Info Text", Sys(23)},
        {"Menu Background", Sys(4)},
        {"Menu Bar", Sys(30)},
        {"Menu Highlight", Sys(29)},
        {"Menu Text", Sys(7)},
        {"None", clNone},
        {"Scroll Bar", Sys(0)},
        {"3D Dark Shadow", Sys(21)},
        {"3D Light", Sys(22)},
        {"Window Background", Sys(5)},
        {"Window Frame", Sys(6)},
        {"Window Text", Sys(8)},
    };
    return list;
}

// Entry 7 is silver here but gray in NamedColours, and entry 8 the reverse; the other fourteen
// positions agree. An index into one list therefore cannot be used on the other without swapping
// these two.
const std::vector<TColor> &SwatchColours()
{
    static const std::vector<TColor> swatches = {
        rgb(0, 0, 0),     rgb(128, 0, 0),     rgb(0, 128, 0),     rgb(128, 128, 0),   rgb(0, 0, 128), rgb(128, 0, 128),
        rgb(0, 128, 128), rgb(192, 192, 192), rgb(128, 128, 128), rgb(255, 0, 0),     rgb(0, 255, 0), rgb(255, 255, 0),
        rgb(0, 0, 255),   rgb(255, 0, 255),   rgb(0, 255, 255),   rgb(255, 255, 255),
    };
    return swatches;
}

} // namespace hv
