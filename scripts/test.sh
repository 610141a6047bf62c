#!/usr/bin/env bash
# Installs what is needed, builds and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALINE_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$@"
# The office, X server and session-bus tests start real processes of their own; on a loaded
# machine one of them now and then misses its start, so a failed test gets two more tries
# (each try is reported), and a test that hangs ends after fifteen minutes.
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 900 \
  --repeat until-pass:3
