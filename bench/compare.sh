#!/usr/bin/env bash
# Side by side on the same generated files: `tessaline -f font` against highlight, GNU
# source-highlight and pygmentize (installed from Debian if missing). Prints one Markdown table
# of MB/s (median of RUNS runs; tessaline with -o, which syncs the file before it replaces the
# old one, and into a file through standard output, as the others write), tessaline's speed-ups
# over the fastest of the others (both ways of writing), tessaline's CPU time and peak memory,
# plus the stress shapes for tessaline alone.
#   bench/compare.sh            # 1 MB and 10 MB, every schema
#   SIZES="1" RUNS=3 bench/compare.sh
#   TESSALINE_BUILD_DIR=/tmp/copy TESSALINE_NO_BUILD=1 bench/compare.sh
#   CORES=0,1 STRESS=0 bench/compare.sh   # every command on cores 0 and 1 (taskset), no stress shapes
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALINE_BUILD_DIR:-$root/build}
sizes=${SIZES:-"1 10"}
runs=${RUNS:-5}
schemas=${SCHEMAS:-"vb vbnet c csharp java php tsql delphi perl"}
on_cores=()
[ -z "${CORES:-}" ] || on_cores=(taskset -c "$CORES")

. "$(dirname "${BASH_SOURCE[0]}")/install_peers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/peer_languages.sh"
# TESSALINE_NO_BUILD=1 measures the programs as they are in the build folder (a copy, say).
[ -n "${TESSALINE_NO_BUILD:-}" ] || cmake --build "$build" --target tessaline generate_source time_commands >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT


# The commands of a row run in turn, round after round (bench/time_commands), each started
# directly and timed from its start to its end: a machine whose speed drifts weighs on all
# tools of a row alike, and no shell's fork of itself is charged to a run. Every run writes a
# new file (the last run's output is removed before it starts: freeing a large old output is
# no part of converting this input). Prints one line a command: "seconds peak_kB cpu_seconds"
# (median run, largest resident size), or "n/a".
timer="$build/bench/time_commands"

rate() {  # bytes seconds (or n/a)
  if [ "$2" = "n/a" ]; then echo "n/a"; return; fi
  awk -v b="$1" -v s="$2" 'BEGIN { if (s <= 0) s = 0.005; printf "%.1f", b / 1048576 / s }'
}

echo "| schema | MB | tessaline -o MB/s | tessaline > file | highlight | source-highlight | pygmentize | speed-up (-o) | speed-up (> file) | tessaline CPU ms (> file) | tessaline peak MB |"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
for schema in $schemas; do
  for mb in $sizes; do
    file="$work/$schema-$mb.src"
    "$build/bench/generate_source" "$schema" $((mb * 1048576)) typical > "$file"
    bytes=$(stat -c %s "$file")
    tess=("${on_cores[@]}" "$build/workbench/tessaline" -f font --defaults -l "$schema" --max-tokens 100000000)
    # tessaline with -o, highlight, tessaline into a file through standard output (no sync
    # before a rename, as the others write their files), source-highlight, pygmentize. In this
    # order neither run of tessaline comes straight after the other: on a virtual machine the
    # memory a run has just freed may still be backed by the host, and cheaper to use again.
    mapfile -t results < <("$timer" --runs "$runs" \
      --remove "$work/out.html" -- "${tess[@]}" -o "$work/out.html" "$file" \; \
      --remove "$work/h.html" -- "${on_cores[@]}" highlight -S "$(other_lang highlight "$schema")" -O html -i "$file" -o "$work/h.html" \; \
      --out "$work/stdout.html" -- "${tess[@]}" "$file" \; \
      --remove "$work/s.html" -- "${on_cores[@]}" source-highlight --lang-def="$(other_lang source-highlight "$schema")" -f html -i "$file" -o "$work/s.html" \; \
      --remove "$work/p.html" -- "${on_cores[@]}" pygmentize -l "$(other_lang pygmentize "$schema")" -f html -o "$work/p.html" "$file")
    read -r t_sec t_kb _ <<<"${results[0]}"
    read -r s_sec _ s_cpu <<<"${results[2]}"
    t_rate=$(rate "$bytes" "$t_sec")
    s_rate=$(rate "$bytes" "$s_sec")
    best=0; cells=()
    for k in 1 3 4; do
      if [ "${results[$k]}" = "n/a" ]; then cells+=("n/a"); continue; fi
      r=$(rate "$bytes" "${results[$k]%% *}")
      cells+=("$r")
      best=$(awk -v a="$best" -v b="$r" 'BEGIN { print (b > a ? b : a) }')
    done
    speedup=$(awk -v t="$t_rate" -v b="$best" 'BEGIN { if (b > 0 && t != "n/a") printf "%.1fx", t / b; else print "n/a" }')
    speedup_s=$(awk -v t="$s_rate" -v b="$best" 'BEGIN { if (b > 0 && t != "n/a") printf "%.1fx", t / b; else print "n/a" }')
    cpu_ms=$(awk -v c="${s_cpu:-0}" 'BEGIN { printf "%.1f", c * 1000 }')
    echo "| $schema | $mb | $t_rate | $s_rate | ${cells[0]} | ${cells[1]} | ${cells[2]} | $speedup | $speedup_s | $cpu_ms | $((${t_kb:-0} / 1024)) |"
  done
done

[ "${STRESS:-1}" != 0 ] || exit 0
echo
echo "| stress shape (vb, c) | MB | tessaline MB/s | peak MB |"
echo "|---|---|---|---|"
for shape in one-line comments literals block-comments; do
  for schema in vb c; do
    for mb in $sizes; do
      file="$work/$shape-$schema-$mb.src"
      "$build/bench/generate_source" "$schema" $((mb * 1048576)) "$shape" > "$file"
      bytes=$(stat -c %s "$file")
      read -r t_sec t_kb _ < <("$timer" --runs "$runs" --remove "$work/out.html" -- \
        "${on_cores[@]}" "$build/workbench/tessaline" -f font --defaults -l "$schema" --max-tokens 100000000 -o "$work/out.html" "$file")
      echo "| $shape ($schema) | $mb | $(rate "$bytes" "$t_sec") | $((${t_kb:-0} / 1024)) |"
    done
  done
done
