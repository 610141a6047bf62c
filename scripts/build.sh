#!/usr/bin/env bash
# Configures and builds into build/ (or $TESSALINE_BUILD_DIR). Extra arguments go to CMake,
# e.g. scripts/build.sh -DTESSALINE_SANITIZE=ON.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALINE_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build" --parallel "$(nproc)"
