#!/usr/bin/env bash
# Lists the tests a ctest run skipped, each with the reason it gave, from the run's log
# (Testing/Temporary/LastTest.log of the build folder given).
set -euo pipefail
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
# GoogleTest writes "file:line: Skipped", then the reason, then "[  SKIPPED ] Suite.Test".
awk '
  /: Skipped$/ { reason = ""; collecting = 1; next }
  collecting && /^\[  SKIPPED \]/ {
    name = $4; sub(/ \(.*$/, "", name)
    if (!(name in seen)) { seen[name] = 1; printf "  %s: %s\n", name, reason }
    collecting = 0; next
  }
  collecting { reason = reason (reason == "" ? "" : " ") $0 }
' "$log" | sed 's/^\(  [^:]*: \)[0-9]*: /\1/' | sort
