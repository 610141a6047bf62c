#!/usr/bin/env bash
# Whether any input shape costs more than its size: every schema x every hostile shape of
# bench/generate_source (on lines and on one line), converted at SMALL and LARGE megabytes.
# A shape is superlinear when LARGE's time per megabyte exceeds SLACK times SMALL's (plus
# 5 ms a megabyte for noise), or when LARGE runs out of its time (SMALL's time scaled, times
# SLACK, and 10 s). Prints only the shapes that fail and a count; exit status 1 when any does.
#   bench/linearity.sh                          # 1 and 50 MB, -f font
#   SMALL=1 LARGE=10 FORMATS="font css rtf" SCHEMAS="vb c" bench/linearity.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALINE_BUILD_DIR:-$root/build}
small=${SMALL:-1}
large=${LARGE:-50}
slack=${SLACK:-2.5}
formats=${FORMATS:-font}
schemas=${SCHEMAS:-"vb vbnet c csharp java php tsql delphi perl"}
[ -n "${TESSALINE_NO_BUILD:-}" ] || cmake --build "$build" --target tessaline generate_source >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gen="$build/bench/generate_source"
tess="$build/workbench/tessaline"

seconds() {  # limit, then the command; prints its wall time or "timeout"
  local limit=$1; shift
  local start end
  start=$(date +%s.%N)
  if ! timeout "$limit" "$@" >/dev/null 2>&1; then echo timeout; return; fi
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

checked=0 failed=0
for schema in $schemas; do
  for base in $("$gen" --hostile-shapes); do
    for shape in "$base" "$base-one-line"; do
      "$gen" "$schema" $((small * 1048576)) "$shape" > "$work/small"
      "$gen" "$schema" $((large * 1048576)) "$shape" > "$work/large"
      for fmt in $formats; do
        cmd=("$tess" --defaults -l "$schema" --max-tokens 1000000000 -f "$fmt" -o "$work/out")
        t_small=$(seconds 600 "${cmd[@]}" "$work/small")
        limit=$(awk -v t="$t_small" -v s="$slack" -v k="$((large / small))" 'BEGIN { printf "%.0f", t * k * s + 10 }')
        t_large=$(seconds "$limit" "${cmd[@]}" "$work/large")
        checked=$((checked + 1))
        verdict=$(awk -v a="$t_small" -v b="$t_large" -v s="$slack" -v m="$small" -v n="$large" 'BEGIN {
          if (b == "timeout") { print "superlinear"; exit }
          print (b / n <= s * a / m + 0.005 ? "ok" : "superlinear") }')
        if [ "$verdict" != ok ]; then
          failed=$((failed + 1))
          echo "superlinear: $schema $shape -f $fmt: $small MB ${t_small} s, $large MB ${t_large} s"
        fi
      done
    done
  done
done
echo "$checked shapes checked from $small to $large MB, $failed superlinear"
[ "$failed" -eq 0 ]
