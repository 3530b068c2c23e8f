#include "named_colours.h"

namespace hv {

namespace {
constexpr TColor sys(unsigned index) { return 0xFF000000u | index; }
} // namespace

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
        {"Active Border", sys(10)},
        {"Active Caption", sys(2)},
        {"Application Workspace", sys(12)},
        {"Background", sys(1)},
        {"Button Face", sys(15)},
        {"Button Highlight", sys(20)},
        {"Button Shadow", sys(16)},
        {"Button Text", sys(18)},
        {"Caption Text", sys(9)},
        {"Default", clDefault},
        {"Gradient Active Caption", sys(27)},
        {"Gradient Inactive Caption", sys(28)},
        {"Gray Text", sys(17)},
        {"Highlight Background", sys(13)},
        {"Highlight Text", sys(14)},
        {"Hot Light", sys(26)},
        {"Inactive Border", sys(11)},
        {"Inactive Caption", sys(3)},
        {"Inactive Caption Text", sys(19)},
        {"Info Background", sys(24)},
        {"Info Text", sys(23)},
        {"Menu Background", sys(4)},
        {"Menu Bar", sys(30)},
        {"Menu Highlight", sys(29)},
        {"Menu Text", sys(7)},
        {"None", clNone},
        {"Scroll Bar", sys(0)},
        {"3D Dark Shadow", sys(21)},
        {"3D Light", sys(22)},
        {"Window Background", sys(5)},
        {"Window Frame", sys(6)},
        {"Window Text", sys(8)},
    };
    return list;
}

const std::vector<TColor> &SwatchColours()
{
    static const std::vector<TColor> swatches = {
        rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
        rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
        rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
        rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255),
    };
    return swatches;
}

} // namespace hv
