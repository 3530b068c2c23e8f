#!/usr/bin/env bash
# Builds the Debian package from the files git tracks, with the tests that need no
# display, and checks it with lintian: build/package/huvelo_<version>_<arch>.deb.
# DEB_BUILD_OPTIONS=nocheck leaves the tests out, for a tree whose tests ran already.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
hv_step "Installing what the package's build needs"
hv_install_deps package
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
$sudo env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q ./ >/dev/null

hv_step "Building the package in a copy of the tracked files"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/huvelo"
git ls-files -z | xargs -0 cp --parents -t "$work/huvelo"
(cd "$work/huvelo" && dpkg-buildpackage -b -us -uc -J"$(nproc)")
rm -rf build/package
mkdir -p build/package
mv "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes build/package/

hv_step "Checking it with lintian"
lintian --fail-on error,warning build/package/*.changes
ls build/package/*.deb
