#!/usr/bin/env bash
# Photographs an office file's project as HTML for the README (docs/office-file-index.png,
# docs/office-file-module.png): a workbook that no office ever opened, made by
# python3-xlsxwriter from the VBA project its package ships, exported with
# `tessaline --host Book.xlsm --export-html out/ -f doc` and shown by a headless browser.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALINE_BUILD_DIR:-$root/build}

if ! command -v firefox-esr >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y -q --no-install-recommends firefox-esr
fi
"$root/scripts/build.sh" >&2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
/usr/bin/python3 - <<'PY'
import xlsxwriter
book = xlsxwriter.Workbook("Book.xlsm")
book.add_worksheet()
book.add_vba_project("/usr/share/doc/python3-xlsxwriter/examples/vbaProject.bin")
book.close()
PY
"$build/workbench/tessaline" --host Book.xlsm --export-html out/ -f doc --defaults
mkdir profile
shoot() {  # PAGE SIZE PICTURE
  firefox-esr --headless --no-remote -profile "$scratch/profile" --window-size="$2" \
    --screenshot "$root/docs/$3" "file://$scratch/out/$1" >/dev/null 2>&1
}
shoot index.html 900,600 office-file-index.png
shoot Module1.html 900,500 office-file-module.png
