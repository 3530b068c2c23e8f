#pragma once
// One step of the window's fade: in by 25 up to opaque, out by 25 down to closing.

namespace hv {

struct FadeStep {
    int alpha = 0;
    bool finished = false; // fully faded in: the timer stops
    bool close = false;    // fully faded out: the window closes
};

constexpr FadeStep NextFadeStep(int alpha, bool closing)
{
    FadeStep step{alpha + (closing ? -25 : 25)};
    if (step.alpha > 250) {
        step.alpha = 255;
        step.finished = true;
    }
    if (step.alpha <= 0) {
        step.alpha = 0;
        step.close = true;
    }
    return step;
}

} // namespace hv
