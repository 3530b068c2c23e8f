#!/usr/bin/env bash
# Runs a command inside a headless GNOME Shell session (Wayland, with XWayland), its real
# desktop portal (xdg-desktop-portal with its GNOME backend), PipeWire and a session bus of
# its own, and stops it all when the command ends. HV_GNOME_MONITORS lists the virtual
# monitors' sizes (WIDTHxHEIGHT, one 1024x768 if unset); GNOME lays them out itself. The
# command gets WAYLAND_DISPLAY, DISPLAY and XAUTHORITY (XWayland's). The services GNOME Shell asks the
# system bus for (logind, UPower, accounts) get a private system bus with none of them, so
# that the machine's own are never touched. The command's status is the session's.
set -euo pipefail

read -ra monitors <<<"${HV_GNOME_MONITORS:-1024x768}"
for m in "${monitors[@]}"; do
  [[ $m =~ ^[1-9][0-9]{0,4}x[1-9][0-9]{0,4}$ ]] || { echo "gnome session: not a monitor size: $m" >&2; exit 2; }
done

if [ "${1:-}" != --in-session ]; then
  missing=()
  for p in gnome-shell Xwayland pipewire dbus-run-session dbus-daemon gdbus /usr/libexec/xdg-desktop-portal \
    /usr/libexec/xdg-desktop-portal-gnome /usr/libexec/xdg-permission-store; do
    command -v "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] || { echo "gnome session: not installed: ${missing[*]}" >&2; exit 1; }
  work=$(mktemp -d "${TMPDIR:-/tmp}/huvelo-gnome.XXXXXXXX")
  trap 'rm -rf "$work"' EXIT
  chmod 700 "$work"
  # The session's own bus, without the document portal: screenshots do not need it, and
  # it mounts a FUSE file system in the runtime folder that can outlive the session.
  cat >"$work/bus.conf" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>/usr/share/dbus-1/session.conf</include>
  <policy context="default">
    <deny send_destination="org.freedesktop.portal.Documents"/>
    <deny own="org.freedesktop.portal.Documents"/>
  </policy>
</busconfig>
CONF
  status=0
  HV_GNOME_WORK=$work dbus-run-session --config-file="$work/bus.conf" -- "$0" --in-session "$@" || status=$?
  exit "$status"
fi
shift
work=$HV_GNOME_WORK

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

pids=()
cleanup() {
  local status=$?
  set +e
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  exit "$status"
}
trap cleanup EXIT
# Waits at most a minute, however slow each look is on a loaded machine.
wait_for() { # condition, what
  local until=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$until" ]; do eval "$1" && return 0; sleep 0.01; done
  echo "gnome session: $2" >&2
  for log in "$work"/*.log; do echo "== $log" >&2; tail -n 20 "$log" >&2; done
  exit 1
}
name_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null |
    grep -q 'boolean true'
}

cat >"$work/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/system-bus.conf" --nofork --nopidfile >"$work/system-bus.log" 2>&1 &
pids+=($!)
wait_for '[ -S "$work/system-bus" ]' "the private system bus did not start"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system-bus"

pipewire >"$work/pipewire.log" 2>&1 &
pids+=($!)
wait_for '[ -S "$XDG_RUNTIME_DIR/pipewire-0" ]' "PipeWire did not start"

args=()
for m in "${monitors[@]}"; do args+=(--virtual-monitor "$m"); done
gnome-shell --headless --wayland "${args[@]}" >"$work/gnome-shell.log" 2>&1 &
pids+=($!)
wait_for 'name_owned org.gnome.Shell.Screenshot && [ -S "$XDG_RUNTIME_DIR/wayland-0" ]' "GNOME Shell did not start"
export WAYLAND_DISPLAY=wayland-0
# The shell comes up in its overview, as at a login; the desktop is what the tests work on.
overview() {
  gdbus call --timeout 5 --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties."$1" org.gnome.Shell OverviewActive ${2:+"$2"} 2>/dev/null
}
until=$((SECONDS + 10))
while [ "$SECONDS" -lt "$until" ]; do overview Get | grep -q true && break; sleep 0.01; done
wait_for 'overview Set "<false>" >/dev/null && sleep 0.5 && overview Get | grep -q false' "GNOME Shell stayed in its overview"
# GNOME Shell says which X display its XWayland serves.
display=$(grep -o 'Using public X11 display :[0-9]*' "$work/gnome-shell.log" | head -n1 | sed 's/.* //')
[ -n "$display" ] || { echo "gnome session: GNOME Shell named no X display" >&2; tail -n 20 "$work/gnome-shell.log" >&2; exit 1; }
export DISPLAY=$display
# XWayland lets in only who has the shell's cookie.
XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1)
[ -n "$XAUTHORITY" ] || { echo "gnome session: GNOME Shell gave XWayland no cookie" >&2; exit 1; }
export XAUTHORITY
dbus-update-activation-environment DISPLAY XAUTHORITY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR XDG_SESSION_TYPE

/usr/libexec/xdg-desktop-portal-gnome >"$work/portal-gnome.log" 2>&1 &
pids+=($!)
wait_for 'name_owned org.freedesktop.impl.portal.desktop.gnome' "the portal's GNOME backend did not start"
/usr/libexec/xdg-desktop-portal >"$work/portal.log" 2>&1 &
pids+=($!)
wait_for 'name_owned org.freedesktop.portal.Desktop' "the desktop portal did not start"

status=0
"$@" || status=$?
exit $status
