#pragma once
#include "graphics/colour_value.h"

#include <optional>

class QWidget;

namespace hv {

// The desktop's colour chooser: shown modally from a starting colour; the chosen plain
// colour, or nothing when the user cancels.
class ColourDialog {
public:
    virtual ~ColourDialog() = default;
    virtual std::optional<TColor> Execute(TColor initial, QWidget *parent) = 0;
};

// Qt's own colour dialog, solid colours only.
class QtColourDialog : public ColourDialog {
public:
    std::optional<TColor> Execute(TColor initial, QWidget *parent) override;
};

} // namespace hv
