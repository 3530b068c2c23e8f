#!/usr/bin/env bash
# Runs the test suite's entries as an ordinary user (not root, no /sbin on the PATH), as a
# newcomer with sudo meets ./test.sh: each entry must pass, with what needs root skipped
# and its reason listed, and nothing in that user's home may change. Root makes the user for
# this run alone and removes it at the end.
# Usage: tests/as_ordinary_user.sh BUILD_FOLDER [ctest options]
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "as_ordinary_user: needs root, to make the user" >&2; exit 2; }
build=$(cd "$1" && pwd)
shift
here=$(cd "$(dirname "$0")/.." && pwd)

user="huvelo-user-$(od -An -N4 -tx4 /dev/urandom | tr -d ' ')"
base=$(mktemp -d /tmp/huvelo-user.XXXXXXXX)
chmod 755 "$base"
home="$base/home"
cleanup() {
  local status=$?
  set +e
  pkill -KILL -u "$user" 2>/dev/null
  for _ in $(seq 1 500); do pgrep -u "$user" >/dev/null || break; sleep 0.01; done
  userdel "$user" 2>/dev/null
  rm -rf "$base"
  exit "$status"
}
trap cleanup EXIT
useradd --user-group --create-home --home-dir "$home" --shell /bin/bash "$user"

# The user's own copy of the build's test lists, where ctest writes its logs; the tests
# themselves run from the build, which the user can read.
tests="$base/ctest"
(cd "$build" && find . -name CTestTestfile.cmake -o -name DartConfiguration.tcl) | while read -r f; do
  mkdir -p "$tests/$(dirname "$f")"
  cp "$build/$f" "$tests/$f"
done
chown -R "$user:" "$tests"

listing() { find "$home" -xdev -printf '%y %m %U %s %T@ %p\n' | LC_ALL=C sort; }
before=$(listing)
export user home tests build here
export ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}"
# The environment a login gives an ordinary user on Debian.
run_tests() {
  runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash LANG=C.UTF-8 \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games ASAN_OPTIONS="$ASAN_OPTIONS" \
    UBSAN_OPTIONS="$UBSAN_OPTIONS" ctest --test-dir "$tests" --output-on-failure "$@"
}
# A tree under a folder others cannot enter (root's home): in a mount namespace of this
# run's own, that folder is replaced by an open one holding just the way to the tree.
reveal() {
  local closed=/ part
  local IFS=/
  for part in ${here#/}; do
    closed="${closed%/}/$part"
    case "$(stat -c %A "$closed" | cut -c10)" in x | t) ;; *) break ;; esac
  done
  mount --bind "$here" "$tests/../tree"
  mount -t tmpfs -o mode=755 tmpfs "$closed"
  mkdir -p -m 755 "$here"
  mount --bind "$tests/../tree" "$here"
}
status=0
if runuser -u "$user" -- test -x "$build/tests/unit_tests"; then
  run_tests "$@" || status=1
else
  echo "as_ordinary_user: $here is closed to other users; the run opens the way to it for itself"
  mkdir "$base/tree"
  unshare --mount --propagation private bash -c "$(declare -f run_tests reveal); reveal && run_tests \"\$@\"" run "$@" ||
    status=1
fi
echo "Skipped as $user:"
"$here/tools/skipped_tests.sh" "$tests"
if changes=$(listing | diff <(printf '%s\n' "$before") - | grep '^[<>]'); then
  echo "as_ordinary_user: the tests changed $home:" >&2
  printf '%s\n' "$changes" | head -n 40 >&2
  status=1
fi
exit "$status"
