#!/usr/bin/env bash
# Installs the package into a fresh Debian 12 system of its own (debootstrap, with apt
# resolving what the package asks for, as on a user's new machine), starts it there on an
# X display and compares its window, pixel for pixel, with the window of the program the
# build made. A font the package does not bring (the layout is measured with Liberation
# Sans) would cut a text or move it, and show here.
# Usage: clean_root_window.sh PACKAGE.deb BUILT_PROGRAM WINDOW_SHOT   (as root, inside an X session)
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "clean_root_window: needs root, for the new system" >&2; exit 2; }
deb=$(realpath "$1")
program=$(realpath "$2")
shot=$(realpath "$3")
work=$(mktemp -d /tmp/huvelo-clean-root.XXXXXXXX)
root="$work/root"
cleanup() {
  findmnt -rn -o TARGET | grep -F "$root/" | sort -r | while read -r m; do umount -l "$m"; done
  rm -rf "$work"
}
trap cleanup EXIT

echo "clean_root_window: making a new Debian 12 system in $root"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$work/debootstrap.log" 2>&1 ||
  { tail -n 20 "$work/debootstrap.log" >&2; exit 1; }
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
echo "clean_root_window: installing $(basename "$deb") there with apt"
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
  { tail -n 20 "$work/apt.log" >&2; exit 1; }
grep -E '^[0-9]+ upgraded' "$work/apt.log" || true

# The installed program, started in the new system on this display (the X server's
# abstract socket reaches into it) with a home of its own there, in Russian, whose letters
# the font must hold as well.
mkdir -p "$work/run"
cat >"$work/run/huvelo" <<SCRIPT
#!/bin/sh
exec chroot "$root" env -i DISPLAY="$DISPLAY" HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/runtime LANG=C.UTF-8 LANGUAGE=ru \\
  sh -c 'mkdir -p -m 700 /tmp/home /tmp/runtime && exec /usr/bin/huvelo'
SCRIPT
chmod 755 "$work/run/huvelo"
"$shot" "$work/run/huvelo" "$work/installed.png"
# The build's own program, from a folder of its own (its settings are written beside it).
mkdir -p "$work/built"
cp "$program" "$work/built/huvelo"
LANGUAGE=ru "$shot" "$work/built/huvelo" "$work/built.png"
# The same pixels make the same file: the picture is written the same way both times.
if ! cmp -s "$work/installed.png" "$work/built.png"; then
  mkdir -p build/package
  cp "$work/installed.png" build/package/clean-root-window.png
  cp "$work/built.png" build/package/built-window.png
  echo "clean_root_window: the installed window differs from the build's (build/package/clean-root-window.png, built-window.png)" >&2
  exit 1
fi
echo "clean_root_window: the window on a new system is the build's, pixel for pixel"
