#pragma once
#include "platform/screen_capture.h"

namespace hv {

// Stands in for the desktop's screen: hands out a preset picture (nothing: the desktop
// refuses) and counts the requests.
class RecordingScreenCapture : public ScreenCapture {
public:
    std::optional<Bitmap> screen;
    int captures = 0;

    std::optional<Bitmap> Capture() override
    {
        ++captures;
        return screen;
    }
};

} // namespace hv
