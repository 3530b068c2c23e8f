#!/usr/bin/env bash
# Runs a command inside a headless sway session with XWayland, PipeWire, the real desktop
# portal (its wlr and gtk backends), waybar with its tray and a private session bus, and
# stops it all when the command ends. sway refuses to run as root: started as root, the
# session runs as an unprivileged user made for this run alone and removed at its end.
# Each run has a /tmp of its own (a private mount namespace), since the portal's wlr
# backend always has grim write its picture to /tmp/out.png: two runs at once never see
# each other's files. HV_SWAY_OUTPUTS lists the outputs' sizes (WIDTHxHEIGHT, one 1024x768
# if unset), laid out left to right, tops aligned; HV_SWAY_QT_PLATFORM=wayland has the tests
# start the program on Qt's own Wayland platform. The command gets WAYLAND_DISPLAY,
# DISPLAY (XWayland), SWAYSOCK, HV_SWAY_OUTPUTS, HV_SWAY_SIZE (the layout's width x
# height) and HV_SWAY_BAR_PID (waybar's process). Whatever the session leaves, the command's status is the session's.
set -euo pipefail

read -ra outputs <<<"${HV_SWAY_OUTPUTS:-1024x768}"
for o in "${outputs[@]}"; do
  [[ $o =~ ^[1-9][0-9]{0,4}x[1-9][0-9]{0,4}$ ]] || { echo "sway session: not an output size: $o" >&2; exit 2; }
done
# Users of runs that were killed before they could remove them: their run's folder
# (their home) is gone. The name of older versions' one shared user is swept as well.
user_prefix=huvelo-sway

missing=()
# runuser (in /sbin, off an ordinary user's PATH) serves only root's run, which makes a user.
needed=(sway swaymsg grim Xwayland pipewire waybar dbus-run-session dbus-update-activation-environment unshare
  /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-wlr /usr/libexec/xdg-desktop-portal-gtk)
[ "$(id -u)" -ne 0 ] || needed+=(runuser useradd userdel)
case "${1:-}" in --as-user | --in-namespace) needed=() ;; esac # checked by the run's first step
for p in "${needed[@]}"; do
  command -v "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] || { echo "sway session: not installed: ${missing[*]}" >&2; exit 1; }

case "${1:-}" in
--as-user | --in-namespace) ;;
*)
  # The run's folder: its private /tmp, with the programs to run and the session's own
  # folder in it.
  base=$(mktemp -d /tmp/huvelo-sway.XXXXXXXX)
  mkdir -m 1777 "$base/tmp"
  mkdir -m 755 "$base/tmp/stage"
  mkdir -m 700 "$base/tmp/work"
  user=
  runner=
  status=0
  finish() {
    # The run's status is the session's, or the failure that ended the setup. Nothing here
    # may change it: every step says what failed and goes on.
    local code=$?
    [ "$status" -ne 0 ] || status=$code
    set +e
    if [ -n "$user" ]; then
      pkill -KILL -u "$user" 2>/dev/null
      for _ in $(seq 1 500); do pgrep -u "$user" >/dev/null || break; sleep 0.01; done
      pgrep -u "$user" >/dev/null && echo "sway session: processes of $user outlived the run" >&2
    fi
    # A file system some service mounted in the run's folder (none is expected: the
    # session's namespace took its mounts with it).
    findmnt -rn -o TARGET | grep -F "$base/" | sort -r | while read -r m; do umount -l "$m"; done
    rm -rf "$base" || echo "sway session: $base could not be removed" >&2
    if [ -n "$user" ]; then
      for _ in $(seq 1 50); do userdel "$user" 2>/dev/null && break; sleep 0.1; done
      id -u "$user" >/dev/null 2>&1 && echo "sway session: the user $user could not be removed" >&2
    fi
    exit "$status"
  }
  trap finish EXIT
  trap 'status=130; exit' INT
  trap 'status=143; exit' TERM
  if [ "$(id -u)" -eq 0 ]; then
    for old in $(getent passwd | cut -d: -f1,6 | grep "^$user_prefix" || true); do
      name=${old%%:*} home=${old#*:}
      if { [ "$name" = "$user_prefix" ] || [ ! -d "$home" ]; } && ! pgrep -u "$name" >/dev/null; then
        userdel "$name" 2>/dev/null || true
      fi
    done
    user="$user_prefix-$(od -An -N4 -tx4 /dev/urandom | tr -d ' ')"
    made=
    for _ in $(seq 1 50); do # another run may hold the password file's lock for a moment
      if useradd --system --user-group --no-create-home --home-dir "$base" --shell /usr/sbin/nologin "$user" 2>"$base/useradd.log"; then
        made=1
        break
      fi
      sleep 0.1
    done
    [ -n "$made" ] || { user= && echo "sway session: no user for the session: $(cat "$base/useradd.log")" >&2 && status=1 && exit; }
    chown "$user:" "$base/tmp/work"
    ns=(unshare --mount --propagation private)
  else
    # Root of a user namespace of its own may mount the run's /tmp; the session then runs
    # as this user again, in a namespace inside that one.
    ns=(unshare --user --map-root-user --mount --propagation private)
    runner="$(id -u):$(id -g)"
  fi
  cp "$0" "$base/tmp/stage/session.sh"
  args=()
  for a in "$@"; do
    if [ -f "$a" ] && [ -x "$a" ]; then
      cp "$a" "$base/tmp/stage/"
      args+=("/tmp/stage/$(basename "$a")")
    else
      args+=("$a")
    fi
  done
  lsan=
  supp=$(tr ':' '\n' <<<"${LSAN_OPTIONS:-}" | sed -n 's/^suppressions=//p')
  if [ -n "$supp" ] && [ -f "$supp" ]; then
    cp "$supp" "$base/tmp/stage/lsan.supp"
    lsan="suppressions=/tmp/stage/lsan.supp:print_suppressions=0"
  fi
  chmod -R a+rX "$base/tmp/stage"
  "${ns[@]}" env -i PATH="$PATH" LANG=C.UTF-8 LANGUAGE="${LANGUAGE:-}" HV_SWAY_OUTPUTS="${outputs[*]}" HV_SWAY_QT_PLATFORM="${HV_SWAY_QT_PLATFORM:-}" ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="$lsan" \
    bash "$base/tmp/stage/session.sh" --in-namespace "$base" "${user:-$runner}" "${args[@]}" || status=$?
  exit "$status"
  ;;
esac

if [ "$1" = --in-namespace ]; then
  # Root (or the user in its namespace), in the run's own mount namespace.
  base=$2
  runner=$3 # the user to run as, or uid:gid inside a user namespace
  shift 3
  mount --bind "$base/tmp" /tmp
  # As X wants the shared socket folder; it is the run's own, so displays of other
  # sessions cannot be mistaken for this one's.
  mkdir -m 1777 /tmp/.X11-unix
  case "$runner" in
  *:*) exec unshare --user --map-user="${runner%:*}" --map-group="${runner#*:}" -- \
    env HOME=/tmp/work bash /tmp/stage/session.sh --as-user /tmp/work "$@" ;;
  *) exec runuser -u "$runner" -- env HOME=/tmp/work bash /tmp/stage/session.sh --as-user /tmp/work "$@" ;;
  esac
fi

# From here on as the session's user, in its own folder.
shift
work=$1
shift
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ "${HV_SWAY_BUS:-}" != "$work" ]; then
  # Grim hands the compositor its pictures through shared memory.
  [ -w /dev/shm ] || { echo "sway session: /dev/shm is not writable for $(id -un), and grim needs it" >&2; exit 1; }
  # The session's own bus, without the document portal: screenshots do not need it, and
  # it would mount a FUSE file system in the runtime folder that outlives the session.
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
  export HV_SWAY_BUS=$work
  exec dbus-run-session --config-file="$work/bus.conf" -- "$0" --as-user "$work" "$@"
fi

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

pids=()
# The services end in the reverse order of their start; what the bus started on its own
# is ended by the run's user going. The command's status stays the session's.
cleanup() {
  local status=$?
  set +e
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  exit "$status"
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

layout=
right=0
bottom=0
for i in "${!outputs[@]}"; do
  w=${outputs[i]%x*} h=${outputs[i]#*x}
  layout+="output HEADLESS-$((i + 1)) resolution ${outputs[i]} position $right 0"$'\n'
  right=$((right + w))
  [ "$h" -le "$bottom" ] || bottom=$h
done
size=${right}x$bottom
cat >"$work/sway.conf" <<CONF
$layout
xwayland force
default_border none
default_floating_border none
exec echo "\$DISPLAY" > "$work/x-display"
CONF
WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=${#outputs[@]} WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
wait_for '[ -s "$work/x-display" ] && ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock >/dev/null 2>&1' "sway did not start"
export DISPLAY=$(cat "$work/x-display")
export SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n1)
export WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls wayland-* | grep -v '\.lock$' | head -n1)
export HV_SWAY_SIZE=$size HV_SWAY_OUTPUTS="${outputs[*]}"
wait_for '[ -S "/tmp/.X11-unix/X${DISPLAY#:}" ]' "XWayland did not start"
dbus-update-activation-environment DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR

name_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null |
    grep -q 'boolean true'
}
# The wlr backend takes its pictures with grim, through this one: a test may hold it back
# (seconds in $HOME/grim-delay) to act while the picture is being taken.
mkdir -p "$work/bin"
printf '#!/bin/sh\n[ -s "$HOME/grim-delay" ] && sleep "$(cat "$HOME/grim-delay")"\nexec %s "$@"\n' "$(command -v grim)" >"$work/bin/grim"
chmod 755 "$work/bin/grim"
PATH="$work/bin:$PATH" /usr/libexec/xdg-desktop-portal-wlr >"$work/portal-wlr.log" 2>&1 &
pids+=($!)
/usr/libexec/xdg-desktop-portal-gtk >"$work/portal-gtk.log" 2>&1 &
pids+=($!)
wait_for 'name_owned org.freedesktop.impl.portal.desktop.wlr && name_owned org.freedesktop.impl.portal.desktop.gtk' \
  "the portal's backends did not start"
/usr/libexec/xdg-desktop-portal >"$work/portal.log" 2>&1 &
pids+=($!)
wait_for 'name_owned org.freedesktop.portal.Desktop' "the desktop portal did not start"

# A bar with nothing but its tray, a StatusNotifierItem host. It sits below floating
# windows, so that a test's windows can cover the screen's bottom corners.
mkdir -p "$work/waybar"
printf '{ "layer": "bottom", "position": "bottom", "height": 24, "modules-right": ["tray"] }\n' >"$work/waybar/config"
printf '* { font-family: sans-serif; font-size: 12px; }\n' >"$work/waybar/style.css"
waybar -c "$work/waybar/config" -s "$work/waybar/style.css" >"$work/waybar.log" 2>&1 &
pids+=($!)
export HV_SWAY_BAR_PID=$!
wait_for 'name_owned org.kde.StatusNotifierWatcher' "waybar's tray did not start"
export HV_TRAY=sni

cd "$work"
status=0
"$@" || status=$?
exit $status
