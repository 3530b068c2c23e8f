#!/usr/bin/env bash
# Runs a command inside a headless sway session with XWayland, PipeWire, the real desktop
# portal (its wlr and gtk backends), waybar with its tray and a private session bus, and
# stops it all when the command ends. sway refuses to run as root: started as root, the
# session runs as an unprivileged user made for it, with copies of the command's programs
# that this user can reach. The command gets WAYLAND_DISPLAY, DISPLAY (XWayland),
# SWAYSOCK and HV_SWAY_SIZE (the output's width x height).
set -euo pipefail

missing=()
for p in sway swaymsg grim Xwayland pipewire waybar dbus-run-session dbus-update-activation-environment runuser \
  /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-wlr /usr/libexec/xdg-desktop-portal-gtk; do
  command -v "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] || { echo "sway session: not installed: ${missing[*]}" >&2; exit 1; }

size=1024x768
# xdg-desktop-portal-wlr always has grim write its picture to this one path.
shot=/tmp/out.png

if [ "${1:-}" != --as-user ]; then
  [ "$(id -u)" -eq 0 ] || exec "$0" --as-user "$(mktemp -d)" "$@"
  user=huvelo-sway
  id -u "$user" >/dev/null 2>&1 ||
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
  uid=$(id -u "$user")
  stage=$(mktemp -d)
  work=$(mktemp -d)
  drop_shot() {
    if [ -f "$shot" ] && [ ! -L "$shot" ] && [ "$(stat -c %u "$shot")" = "$uid" ]; then rm -f "$shot"; fi
  }
  trap 'rm -rf "$stage" "$work"; drop_shot' EXIT
  # A picture another user left there would stop every screenshot.
  drop_shot
  if [ -e "$shot" ] || [ -L "$shot" ]; then
    echo "sway session: $shot belongs to someone else and would stop every screenshot" >&2
    exit 1
  fi
  # XWayland, started by the user, could not make the shared socket folder as X wants it.
  [ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
  chmod 755 "$stage"
  chown "$user:" "$work"
  chmod 700 "$work"
  cp "$0" "$stage/session.sh"
  args=()
  for a in "$@"; do
    if [ -f "$a" ] && [ -x "$a" ]; then
      cp "$a" "$stage/"
      args+=("$stage/$(basename "$a")")
    else
      args+=("$a")
    fi
  done
  lsan=
  supp=$(tr ':' '\n' <<<"${LSAN_OPTIONS:-}" | sed -n 's/^suppressions=//p')
  if [ -n "$supp" ] && [ -f "$supp" ]; then
    cp "$supp" "$stage/lsan.supp"
    lsan="suppressions=$stage/lsan.supp:print_suppressions=0"
  fi
  chmod -R a+rX "$stage"
  status=0
  runuser -u "$user" -- env -i PATH="$PATH" LANG=C.UTF-8 HOME="$work" ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
    LSAN_OPTIONS="$lsan" bash "$stage/session.sh" --as-user "$work" "${args[@]}" || status=$?
  exit $status
fi

# From here on as the session's user, in its own folder.
shift
work=$1
shift
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ "${HV_SWAY_BUS:-}" != "$work" ]; then
  export HV_SWAY_BUS=$work
  exec dbus-run-session -- "$0" --as-user "$work" "$@"
fi

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
wait_for() { # condition, what
  for _ in $(seq 1 1000); do eval "$1" && return 0; sleep 0.01; done
  echo "sway session: $2" >&2
  for log in "$work"/*.log; do echo "== $log" >&2; tail -n 20 "$log" >&2; done
  exit 1
}

pipewire >"$work/pipewire.log" 2>&1 &
pids+=($!)
wait_for '[ -S "$XDG_RUNTIME_DIR/pipewire-0" ]' "PipeWire did not start"

cat >"$work/sway.conf" <<CONF
output HEADLESS-1 resolution $size position 0 0
xwayland force
default_border none
default_floating_border none
exec echo "\$DISPLAY" > "$work/x-display"
CONF
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
wait_for '[ -s "$work/x-display" ] && ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock >/dev/null 2>&1' "sway did not start"
export DISPLAY=$(cat "$work/x-display")
export SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n1)
export WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls wayland-* | grep -v '\.lock$' | head -n1)
export HV_SWAY_SIZE=$size
wait_for '[ -S "/tmp/.X11-unix/X${DISPLAY#:}" ]' "XWayland did not start"
dbus-update-activation-environment DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR

name_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null |
    grep -q 'boolean true'
}
/usr/libexec/xdg-desktop-portal-wlr >"$work/portal-wlr.log" 2>&1 &
pids+=($!)
/usr/libexec/xdg-desktop-portal-gtk >"$work/portal-gtk.log" 2>&1 &
pids+=($!)
wait_for 'name_owned org.freedesktop.impl.portal.desktop.wlr && name_owned org.freedesktop.impl.portal.desktop.gtk' \
  "the portal's backends did not start"
/usr/libexec/xdg-desktop-portal >"$work/portal.log" 2>&1 &
pids+=($!)
wait_for 'name_owned org.freedesktop.portal.Desktop' "the desktop portal did not start"

# A bar with nothing but its tray, a StatusNotifierItem host.
mkdir -p "$work/waybar"
printf '{ "layer": "top", "position": "bottom", "height": 24, "modules-right": ["tray"] }\n' >"$work/waybar/config"
printf '* { font-family: sans-serif; font-size: 12px; }\n' >"$work/waybar/style.css"
waybar -c "$work/waybar/config" -s "$work/waybar/style.css" >"$work/waybar.log" 2>&1 &
pids+=($!)
wait_for 'name_owned org.kde.StatusNotifierWatcher' "waybar's tray did not start"
export HV_TRAY=sni

cd "$work"
status=0
"$@" || status=$?
exit $status
