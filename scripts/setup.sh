#!/usr/bin/env bash
# Installs everything the build, the tests and the demo need on Debian 12.
set -euo pipefail

packages=(
  cmake ninja-build g++ python3
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  # libwine-dev: UI Automation's IDL, which widl (mingw-w64-tools) makes a header of
  g++-mingw-w64-x86-64-posix mingw-w64-tools libwine-dev
  wine wine64 xvfb xdotool x11-utils x11-xkb-utils imagemagick
  nsis
  hunspell-si fonts-lklug-sinhala
  ibus libibus-1.0-dev ibus-gtk3 python3-gi gir1.2-gtk-3.0 gir1.2-ibus-1.0 dbus dbus-x11
  pkg-config
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
