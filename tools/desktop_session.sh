#!/usr/bin/env bash
# Runs a command inside a private X session: Xvfb (HV_XVFB_SCREEN its size, HV_MONITORS its
# monitors), a window manager (openbox, or the one HV_WM names: metacity, i3, xfwm4, fvwm3, or none
# at all) and a notification area (trayer; Xfce's panel with xfwm4), all stopped again when
# the command ends. Xfce needs a session bus to be there already. HV_TRAY tells the command
# which kind of tray it has: xembed, sni or none; HV_PANEL and HV_PANEL_PID how the panel
# was started and its process, where there is one.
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

# HV_MONITORS lays RandR monitors over the one screen, the first of them primary: each is
# WIDTH/MMxHEIGHT/MM+X+Y as xrandr --setmonitor takes it.
if [ -n "${HV_MONITORS:-}" ]; then
  n=0 output=screen
  for m in $HV_MONITORS; do
    xrandr --setmonitor "hv$n" "$m" "$output" >/dev/null
    n=$((n + 1)) output=none
  done
fi

# HV_XFT_DPI sets the desktop's font resolution, which Qt takes for the scale (192: 2).
if [ -n "${HV_XFT_DPI:-}" ]; then
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$HV_XFT_DPI")"
fi

here=$(cd "$(dirname "$0")" && pwd)
# Waits until a name is owned on the session bus.
wait_for_name() {
  for _ in $(seq 1 1000); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null |
      grep -q 'boolean true' && return 0
    sleep 0.01
  done
  return 1
}
case "${HV_WM:-openbox}" in
  none) ;; # nobody takes the pointer: a move request reaches no one
  openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
  metacity) metacity --replace --no-composite >"$work/wm.log" 2>&1 & ;;
  fvwm3)
    # Its default configuration, with a home of the session's own for what it writes.
    mkdir "$work/fvwm"
    FVWM_USERDIR="$work/fvwm" fvwm3 >"$work/wm.log" 2>&1 & ;;
  i3)
    # With its bar, whose notification area is an XEmbed tray.
    printf '# i3 config file (v4)\nfont pango:DejaVu Sans 8\nbar {\n  mode dock\n}\n' >"$work/i3.conf"
    i3 -c "$work/i3.conf" >"$work/wm.log" 2>&1 & ;;
  xfwm4)
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "Xfce needs a session bus" >&2; exit 1; }
    # Xfce's settings daemon with a settings folder of the session's own: the panel's layout.
    export XDG_CONFIG_HOME="$work/config"
    mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
    cp "$here/xfce/xfce4-panel.xml" "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/"
    xfconfd=$(ls /usr/lib/*/xfce4/xfconf/xfconfd 2>/dev/null | head -n1)
    [ -x "$xfconfd" ] || { echo "xfconfd is not installed" >&2; exit 1; }
    "$xfconfd" >"$work/xfconfd.log" 2>&1 &
    pids+=($!)
    wait_for_name org.xfce.Xfconf || { echo "xfconfd did not start" >&2; cat "$work/xfconfd.log" >&2; exit 1; }
    xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & ;;
  *) echo "unknown window manager: $HV_WM" >&2; exit 1 ;;
esac
if [ "${HV_WM:-}" != none ]; then
  pids+=($!)
  # The window manager is ready once it has claimed the root window.
  for _ in $(seq 1 500); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.01; done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "the window manager did not start" >&2; cat "$work/wm.log" >&2; exit 1; }
fi

# HV_NO_TRAY=1 stands for a desktop without a notification area.
if [ -n "${HV_NO_TRAY:-}" ] || [ "${HV_WM:-}" = none ]; then
  export HV_TRAY=none
elif [ "${HV_WM:-}" = i3 ]; then
  export HV_TRAY=xembed
  # i3's bar holds the tray (the program takes the tray whenever it comes).
  for _ in $(seq 1 500); do xdotool search --classname i3bar >/dev/null 2>&1 && break; sleep 0.01; done
elif [ "${HV_WM:-}" = xfwm4 ]; then
  # Its notification area is a StatusNotifierItem host, ready once it watches for items.
  export HV_PANEL="xfce4-panel --sm-client-disable"
  $HV_PANEL >"$work/panel.log" 2>&1 &
  pids+=($!)
  export HV_PANEL_PID=$!
  wait_for_name org.kde.StatusNotifierWatcher || { echo "the panel did not start" >&2; cat "$work/panel.log" >&2; exit 1; }
  export HV_TRAY=sni
else
  export HV_TRAY=xembed
  export HV_PANEL="trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true"
  $HV_PANEL >"$work/trayer.log" 2>&1 &
  pids+=($!)
  export HV_PANEL_PID=$!
  for _ in $(seq 1 500); do xprop -root 2>/dev/null | grep -q . && xdotool search --classname trayer >/dev/null 2>&1 && break; sleep 0.01; done
fi

"$@"
