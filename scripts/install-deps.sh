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
  # the connector's tests run their own session bus and call it from a shell
  dbus-daemon dbus-bin libglib2.0-bin
  # VBA projects read straight from office files
  libgsf-1-dev
  fp-utils poppler-utils fonts-dejavu-core fonts-liberation
  # LibreOffice for the office hosts, the range converter and the extension (the GUI packages
  # also run headless); its Python bridge and xlsxwriter make the tests' workbooks
  libreoffice-calc libreoffice-writer libreoffice-dev libreoffice-l10n-de python3-uno
  python3-xlsxwriter
  # the clipboard, the Basic IDE and the extension's tests run on X servers of their own
  xvfb xauth xclip xdotool imagemagick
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
