#!/usr/bin/env bash
# Runs a command inside a private X session: Xvfb, a window manager (openbox, or the one
# HV_WM names: metacity, i3) and the trayer notification area, all stopped again when the
# command ends.
set -euo pipefail

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${HV_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 1 500); do [ -s "$work/display" ] && break; sleep 0.01; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The session's own display and nothing inherited that would send the program elsewhere.
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_QPA_GENERIC_PLUGINS QT_WAYLAND_DISABLE_WINDOWDECORATION XDG_SESSION_TYPE

# HV_XFT_DPI sets the desktop's font resolution, which Qt takes for the scale (192: 2).
if [ -n "${HV_XFT_DPI:-}" ]; then
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$HV_XFT_DPI")"
fi

case "${HV_WM:-openbox}" in
  openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
  metacity) metacity --replace --no-composite >"$work/wm.log" 2>&1 & ;;
  i3) printf 'font pango:DejaVu Sans 8\n' >"$work/i3.conf"; i3 -c "$work/i3.conf" >"$work/wm.log" 2>&1 & ;;
  *) echo "unknown window manager: $HV_WM" >&2; exit 1 ;;
esac
pids+=($!)
# The window manager is ready once it has claimed the root window.
for _ in $(seq 1 500); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.01; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "the window manager did not start" >&2; cat "$work/wm.log" >&2; exit 1; }

# HV_NO_TRAY=1 stands for a desktop without a notification area.
if [ -z "${HV_NO_TRAY:-}" ]; then
  trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true >"$work/trayer.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 500); do xprop -root 2>/dev/null | grep -q . && xdotool search --classname trayer >/dev/null 2>&1 && break; sleep 0.01; done
fi

"$@"
