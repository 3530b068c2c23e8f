#pragma once
#include "controls/colour_dialog.h"

#include <vector>

namespace hv {

// Stands in for the desktop's colour chooser: records each starting colour and answers
// with a preset choice (nothing: the user cancels).
class RecordingColourDialog : public ColourDialog {
public:
    std::optional<TColor> answer;
    std::vector<TColor> started;

    std::optional<TColor> Execute(TColor initial, QWidget *) override
    {
        started.push_back(initial);
        return answer;
    }
};

} // namespace hv
