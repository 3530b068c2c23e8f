#pragma once
// huvelo --pick --print: the loupe without a window, for scripts.
#include "shell/command_line.h"

namespace hv {

// Takes a colour with the loupe and writes it to standard output as the command line's
// template makes it: 0 when one was taken, 1 when the user gave up, 2 when no copy of the
// screen could be had. Neither a running copy's window nor the settings change.
int PrintPick(const CommandLine &command);

} // namespace hv
