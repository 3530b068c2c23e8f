#pragma once
#include "desktop/screen_capture.h"

#include <QPointer>

#include <functional>

namespace hv {

// A copy the test hands over (or not) when it likes, as a desktop that asks the user.
class HeldCapture : public PendingCapture {
public:
    explicit HeldCapture(int &cancels) : cancels_(cancels) { }
    void Answer(std::optional<Bitmap> copy, CaptureFailure why = CaptureFailure::Failed) { Finish(std::move(copy), why); }
    void Cancel() override { ++cancels_; }

private:
    int &cancels_;
};

// Stands in for the desktop's screen: hands out a preset picture (nothing: the desktop
// refuses) and counts the requests. With `held`, there is no copy at once and the desktop
// is asked instead; the test answers through `pending`.
class RecordingScreenCapture : public ScreenCapture {
public:
    std::optional<Bitmap> screen;
    int captures = 0;
    // Runs while the copy is taken, as events do while the desktop answers.
    std::function<void()> meanwhile;

    bool held = false;
    int asked = 0;
    int cancels = 0;
    QPointer<HeldCapture> pending;

    std::optional<Bitmap> Capture() override
    {
        ++captures;
        if (meanwhile)
            meanwhile();
        if (held)
            return std::nullopt;
        return screen;
    }

    std::unique_ptr<PendingCapture> Ask() override
    {
        if (!held)
            return nullptr;
        ++asked;
        auto request = std::make_unique<HeldCapture>(cancels);
        pending = request.get();
        return request;
    }
};

} // namespace hv
