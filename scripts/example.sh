#!/usr/bin/env bash
# Installs what is needed, builds, and prints the coloured HTML of the example module.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALINE_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >&2
"$build/workbench/tessaline" -f font "$root/examples/Module1.bas"
