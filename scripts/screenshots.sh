#!/usr/bin/env bash
# Photographs the workbench for the README (docs/workbench.png, docs/file-dialog.png): the
# window with a dark palette and the German file dialog, on a virtual X server with the
# openbox window manager, for a new user (a fresh home folder, LANG=de_DE.UTF-8).
#
#   scripts/screenshots.sh [DISPLAY_NUMBER]     (default 91)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALINE_BUILD_DIR:-$root/build}
number=${1:-91}

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v openbox >/dev/null || need+=(openbox)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y -q --no-install-recommends "${need[@]}"
fi
"$root/scripts/build.sh" >&2
cmake --build "$build" --target tessaline_screenshots >&2

scratch=$(mktemp -d)
home="$scratch/anna"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
# The example lies in the user's own folder, as a file of hers would.
mkdir -p "$home/Projekte"
cp "$root/examples/Module1.bas" "$home/Projekte/"

Xvfb ":$number" -screen 0 1100x800x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done
mkdir -m 700 "$home/runtime"
export DISPLAY=":$number" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_RUNTIME_DIR="$home/runtime" LANG=de_DE.UTF-8 QT_QPA_PLATFORM=xcb
openbox >"$scratch/openbox.log" 2>&1 &
pids+=($!)
sleep 1
"$build/docs/screenshots/tessaline_screenshots" "$home/Projekte/Module1.bas" "$root/docs"
