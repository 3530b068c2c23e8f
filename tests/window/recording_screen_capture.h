#pragma once
#include "platform/desktop/screen_capture.h"

#include <functional>

namespace hv {

// Stands in for the desktop's screen: hands out a preset picture (nothing: the desktop
// refuses) and counts the requests.
class RecordingScreenCapture : public ScreenCapture {
public:
    std::optional<Bitmap> screen;
    int captures = 0;
    // Runs while the copy is taken, as events do while the desktop answers.
    std::function<void()> meanwhile;

    std::optional<Bitmap> Capture() override
    {
        ++captures;
        if (meanwhile)
            meanwhile();
        return screen;
    }
};

} // namespace hv
