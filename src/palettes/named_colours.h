#pragma once
#include "graphics/colour_value.h"

#include <string>
#include <vector>

namespace hv {

struct NamedColour {
    std::string name;
    TColor value;
};

// The named-colour list after its custom entry: the sixteen standard colours (gray
// before silver), four extended colours, then the system colours by name with
// "Default" and "None" among them. System colours carry 0xFF000000 | index.
const std::vector<NamedColour> &NamedColours();

// The sixteen standard colours as the swatches show them (silver before gray).
const std::vector<TColor> &SwatchColours();

} // namespace hv
