# Installs the Debian packages a step needs, only when some are missing.
# Usage: source tools/deps.sh; hv_install_deps build|test|run|bench|package

HV_PKGS_BUILD="g++ make cmake pkg-config qt6-base-dev qt6-base-private-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools libxcb1-dev fonts-liberation2 fonts-dejavu-core qt6-translations-l10n"
# A virtual X session and the helpers that drive it (built against Xlib and XTest).
HV_PKGS_X="xvfb openbox trayer xdotool x11-utils x11-xserver-utils xauth libx11-dev libxtst-dev"
HV_PKGS_TEST="metacity i3-wm fvwm3 xfwm4 xfce4-panel libgtest-dev xclip dbus-daemon xcompmgr clang clang-format libclang-rt-14-dev xfce4-settings"
HV_PKGS_WAYLAND="sway xwayland grim pipewire waybar xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk qt6-wayland libwayland-dev dbus-bin
  gnome-shell xdg-desktop-portal-gnome libglib2.0-bin"
HV_PKGS_BENCH="libbenchmark-dev libxdamage-dev"
# Building the Debian package and checking it, installed, as a user would meet it.
HV_PKGS_PACKAGE="dpkg-dev debhelper lintian desktop-file-utils appstream man-db debootstrap"

hv_install_deps() {
  local pkgs="$HV_PKGS_BUILD"
  case "$1" in
    test) pkgs="$pkgs $HV_PKGS_X $HV_PKGS_TEST $HV_PKGS_WAYLAND" ;;
    run) pkgs="$pkgs $HV_PKGS_X" ;;
    bench) pkgs="$pkgs $HV_PKGS_X $HV_PKGS_TEST $HV_PKGS_WAYLAND $HV_PKGS_BENCH" ;;
    package) pkgs="$pkgs $HV_PKGS_PACKAGE" ;;
  esac
  local missing=()
  for p in $pkgs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  hv_step "Installing ${#missing[@]} Debian packages and what they need: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  hv_step "Reading the package lists (apt-get update)"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  # apt's own progress, a line per package, so that minutes of downloading and unpacking
  # are not minutes of silence.
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" |
    grep --line-buffered -E '^(Need to get|After this operation|[0-9]+ upgraded|Get:|Unpacking|Setting up)' || true
  # The pipe hides apt's status: ask again what is still missing.
  for p in "${missing[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
      { echo "deps: $p could not be installed" >&2; return 1; }
  done
}

# One line per step, so that a long quiet step says what it is doing.
hv_step() { printf '==> %s\n' "$*"; }
