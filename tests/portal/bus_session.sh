#!/usr/bin/env bash
# Runs a command with a private D-Bus session bus of its own, stopped again when the
# command ends.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

dbus-daemon --config-file="$here/private_bus.conf" --nofork --print-address=3 3>"$work/address" 2>"$work/bus.log" &
pid=$!
for _ in $(seq 1 500); do [ -s "$work/address" ] && break; sleep 0.01; done
[ -s "$work/address" ] || { echo "dbus-daemon did not start" >&2; cat "$work/bus.log" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/address")"
# Without a session's runtime folder Qt would make /tmp/runtime-<user> and leave it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

"$@"
