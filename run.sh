#!/usr/bin/env bash
# Builds a release build and starts the program. Without a display it starts it on a
# private virtual X display instead, saves a screenshot and closes it again.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
# Without a display the screenshot's helper is built too.
tools=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  hv_install_deps run
  tools=ON
else
  hv_install_deps build
fi

hv_step "Configuring the release build (build/release)"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DHV_TESTS=OFF -DHV_SESSION_TOOLS=$tools >/dev/null
hv_step "Building (a few minutes the first time)"
cmake --build build/release -j"$(nproc)"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/src/shell/huvelo
fi

shot="$PWD/huvelo-screenshot.png"
tools/desktop_session.sh build/release/tools/hv-window-shot build/release/src/shell/huvelo "$shot"
echo "No display here: the program ran on a virtual X display. Screenshot: $shot"
