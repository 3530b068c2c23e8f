#!/usr/bin/env bash
# Runs a test command with a home of its own: HOME and every XDG base folder point into a
# fresh folder that is removed afterwards, so that nothing a test starts (the program, a
# window manager, a panel, a settings daemon) reads or writes the user's own home.
set -uo pipefail
home=$(mktemp -d "${TMPDIR:-/tmp}/huvelo-home.XXXXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -p -m 700 "$home/.config" "$home/.cache" "$home/.local/share" "$home/.local/state" "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share"
export XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$home/runtime"
# Where the tests keep what each says on standard error (tests/support/quiet_stderr.h).
export HV_TEST_LOG="$home/test-stderr.log"
"$@"
status=$?
if [ "$status" -ne 0 ] && [ -s "$HV_TEST_LOG" ]; then
  echo "--- what the last test said on standard error before the run ended:" >&2
  cat "$HV_TEST_LOG" >&2
fi
exit "$status"
