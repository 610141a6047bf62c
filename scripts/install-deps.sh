#!/usr/bin/env bash
# Installs every Debian package that the build and the tests need. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6svg6 qt6-translations-l10n
  clang libclang-rt-14-dev
  libxml2-dev zlib1g-dev
  libsqlite3-dev sqlite3
  dbus-daemon dbus-bin libglib2.0-bin
  libgsf-1-dev python3-xlsxwriter libreoffice-calc python3-uno
  fp-utils poppler-utils
  xvfb xauth xclip
  # LibreOffice for the range converter and the office hosts (the GUI packages also run headless)
  libreoffice-calc libreoffice-writer libreoffice-dev libreoffice-l10n-de python3-uno
  # the office hosts' tests build an .xlsm from the VBA project shipped in its examples
  python3-xlsxwriter
  # the Basic IDE test runs the office on an X server of its own
  xvfb
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
