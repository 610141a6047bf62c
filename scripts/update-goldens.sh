#!/usr/bin/env bash
# Rewrites the golden files from the current build. Read every changed golden by hand against
# the rules before committing it: `git diff tests/data`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALINE_BUILD_DIR:-$root/build}
cmake --build "$build"
TESSALINE_UPDATE_GOLDENS=1 "$build/tests/engine_tests" --gtest_filter='*Golden*'
git -C "$root" status --short tests/data
