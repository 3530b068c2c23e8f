#!/usr/bin/env bash
# Builds the Debian package, installs it with apt as a user would, tries the installed
# program (from PATH, its manual, its menu entry and metainfo, a start on an X display as
# an ordinary user whose settings come back at the next start) and purges it: nothing of
# the package may stay under /usr. Needs root or sudo, and the test build's e2e_tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/deps.sh
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
failed=()
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2 && failed+=("$what"); fi
}

e2e=build/test/tests/e2e_tests
[ -x "$e2e" ] || { echo "check_installed: $e2e is missing: run ./test.sh first" >&2; exit 1; }

# The display-free tests ran in the test build already.
DEB_BUILD_OPTIONS="nocheck${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}" tools/package.sh
deb=$(ls build/package/huvelo_*_*.deb)
version=$(dpkg-deb -f "$deb" Version)

hv_step "Installing $deb"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb" >/dev/null
installed=$(mktemp)
trap 'rm -f "$installed"' EXIT
dpkg -L huvelo >"$installed"

hv_step "Trying the installed program"
id=org.huvelo.Huvelo
check "huvelo on PATH is /usr/bin/huvelo" test "$(command -v huvelo)" = /usr/bin/huvelo
check "--version names $version" bash -c "env -u DISPLAY -u WAYLAND_DISPLAY huvelo --version | grep -qF '$version'"
check "--help tells of --pick" bash -c "env -u DISPLAY -u WAYLAND_DISPLAY huvelo --help | grep -q -- '--pick'"
check "man huvelo shows the manual" bash -c "LC_ALL=C.UTF-8 MANWIDTH=100 man -P cat huvelo 2>/dev/null | grep -q 'XDG_CONFIG_HOME'"
check "the desktop file is valid" desktop-file-validate "/usr/share/applications/$id.desktop"
check "the metainfo is valid" appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
  check "a ${size}x$size icon" test -s "/usr/share/icons/hicolor/${size}x$size/apps/$id.png"
done
check "the scalable icon" test -s "/usr/share/icons/hicolor/scalable/apps/$id.svg"
# As an ordinary user on an X display: settings to ~/.config/Huvelo, back at the next start.
check "an ordinary user's start, close and second start" env ASAN_OPTIONS=detect_leaks=1 \
  "LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  tests/private_home.sh tools/desktop_session.sh "$e2e" --gtest_filter=InstalledE2E.* /usr/bin/huvelo

hv_step "Installing it on a new Debian system and comparing its window with the build's"
check "the window on a new system is the build's" $sudo env ASAN_OPTIONS=detect_leaks=0 tests/private_home.sh \
  tools/desktop_session.sh tests/package/clean_root_window.sh "$deb" build/test/src/shell/huvelo build/test/tools/hv-window-shot

hv_step "Purging it"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q huvelo >/dev/null
check "dpkg knows huvelo no more" bash -c "! dpkg-query -W -f='\${Status}' huvelo 2>/dev/null | grep -q installed"
# What stays is only a folder another package owns as well.
left=()
while IFS= read -r path; do
  [ "$path" = /. ] && continue
  if [ -e "$path" ] || [ -L "$path" ]; then
    [ -d "$path" ] && [ ! -L "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1 && continue
    left+=("$path")
  fi
done <"$installed"
check "nothing of the package is left under /usr" test ${#left[@]} -eq 0
[ ${#left[@]} -eq 0 ] || printf '  left: %s\n' "${left[@]}" >&2

if [ ${#failed[@]} -gt 0 ]; then
  printf 'check_installed: failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "check_installed: the package installs, runs and leaves nothing behind (${SECONDS} s)"
