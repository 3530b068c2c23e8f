#!/usr/bin/env bash
# The window manager starts a moment after the program, as desktop-session autostart
# does it: every round must end with the main window on the screen.
# Usage: late_window_manager.sh PROGRAM
set -euo pipefail

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

failed=0
for delay in 0.1 0.2 0.3; do
  for round in 1 2 3; do
    mkdir -p "$work/app" && cp "$1" "$work/app/huvelo" && rm -f "$work/app/HV.cnf"
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 1 500); do [ -s "$work/display" ] && break; sleep 0.01; done
    export DISPLAY=":$(head -n1 "$work/display")"
    # The program must find a display that takes clients: once, on a busy machine, the
    # number came before the server accepted the program's connection.
    for _ in $(seq 1 500); do xprop -root >/dev/null 2>&1 && break; sleep 0.01; done
    export XDG_RUNTIME_DIR="$work/runtime-$delay-$round"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    (cd "$work/app" && exec ./huvelo) 2>"$work/huvelo.log" &
    program=$!
    pids=("$program" "$xvfb")
    sleep "$delay"
    openbox --sm-disable >/dev/null 2>&1 &
    pids=("$program" $! "$xvfb")

    shown=""
    for _ in $(seq 1 100); do
      for w in $(xdotool search --classname huvelo 2>/dev/null); do
        if xwininfo -id "$w" 2>/dev/null | grep -q 'Width: 382' && xwininfo -id "$w" | grep -q 'IsViewable'; then
          shown=yes
        fi
      done
      [ -n "$shown" ] && break
      sleep 0.1
    done
    if [ -z "$shown" ]; then
      echo "window manager $delay s after the program, round $round: the main window is not on the screen" >&2
      cat "$work/huvelo.log" >&2
      failed=1
    fi
    kill -TERM "$program" 2>/dev/null || true
    wait "$program" || { echo "round $delay/$round: the program did not end normally" >&2; cat "$work/huvelo.log" >&2; failed=1; }
    for p in "${pids[@]:1}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
    pids=()
  done
done
exit $failed
