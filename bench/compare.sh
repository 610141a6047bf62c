#!/usr/bin/env bash
# Side by side on the same generated files: `tessaline -f font` against highlight, GNU
# source-highlight and pygmentize (installed from Debian if missing). Prints one Markdown table
# of MB/s (median of RUNS runs; tessaline with -o, which syncs the file before it replaces the
# old one, and into a file through standard output, as the others write), tessaline's speed-ups
# over the fastest of the others (both ways of writing), and peak memory, plus the stress shapes for tessaline alone.
#   bench/compare.sh            # 1 MB and 10 MB, every schema
#   SIZES="1" RUNS=3 bench/compare.sh
#   TESSALINE_BUILD_DIR=/tmp/copy TESSALINE_NO_BUILD=1 bench/compare.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALINE_BUILD_DIR:-$root/build}
sizes=${SIZES:-"1 10"}
runs=${RUNS:-5}
schemas=${SCHEMAS:-"vb vbnet c csharp java php tsql delphi perl"}

need=()
for p in highlight source-highlight python3-pygments time; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  { $sudo apt-get update -q && $sudo apt-get install -y -q --no-install-recommends "${need[@]}"; } >&2
fi
# TESSALINE_NO_BUILD=1 measures the programs as they are in the build folder (a copy, say).
[ -n "${TESSALINE_NO_BUILD:-}" ] || cmake --build "$build" --target tessaline generate_source >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The other tools' names of each language.
other_lang() {  # tool schema
  case "$1:$2" in
    highlight:vb|highlight:vbnet) echo vb ;;  highlight:csharp) echo cs ;;
    highlight:tsql) echo sql ;;  highlight:delphi) echo pas ;;  highlight:perl) echo pl ;;
    highlight:*) echo "$2" ;;
    source-highlight:vb|source-highlight:vbnet) echo vbscript.lang ;;
    source-highlight:tsql) echo sql.lang ;;  source-highlight:delphi) echo pascal.lang ;;
    source-highlight:*) echo "$2.lang" ;;
    pygmentize:vb|pygmentize:vbnet) echo vb.net ;;  pygmentize:*) echo "$2" ;;
  esac
}

# Prints "seconds peak_kB" of the median run, or "n/a". The wall time is read in microseconds
# around the command itself: /usr/bin/time's own start takes 5-7 ms on this machine, which
# would weigh on a run of a few milliseconds and not on one of seconds. With MEASURE_PEAK=1 the
# peak memory comes from one more run under /usr/bin/time (0 otherwise). Standard output goes
# to $MEASURE_OUT (default /dev/null), opened here rather than by a shell between. Every run
# writes a new file: the one a run writes ($MEASURE_OUT or $MEASURE_FILE) is removed before
# the clock starts, since freeing the last run's output (37 MB of HTML from 10 MB of source:
# 3-20 ms here) is no part of converting this one, whichever program is charged with it.
measure() {  # command...
  local times=() start end peak=0
  for ((r = 0; r < runs; r++)); do
    rm -f -- ${MEASURE_FILE:+"$MEASURE_FILE"}
    [ -z "${MEASURE_OUT:-}" ] || rm -f -- "$MEASURE_OUT"
    start=$EPOCHREALTIME
    if ! "$@" >"${MEASURE_OUT:-/dev/null}" 2>/dev/null; then
      echo "n/a"; return
    fi
    end=$EPOCHREALTIME
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')")
  done
  if [ "${MEASURE_PEAK:-0}" = 1 ]; then
    /usr/bin/time -o "$work/time.txt" -f "%M" "$@" >"${MEASURE_OUT:-/dev/null}" 2>/dev/null || { echo "n/a"; return; }
    peak=$(tail -n 1 "$work/time.txt")
  fi
  echo "$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p") $peak"
}

rate() {  # bytes seconds
  awk -v b="$1" -v s="$2" 'BEGIN { if (s <= 0) s = 0.005; printf "%.1f", b / 1048576 / s }'
}

echo "| schema | MB | tessaline -o MB/s | tessaline > file | highlight | source-highlight | pygmentize | speed-up (-o) | speed-up (> file) | tessaline peak MB |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for schema in $schemas; do
  for mb in $sizes; do
    file="$work/$schema-$mb.src"
    "$build/bench/generate_source" "$schema" $((mb * 1048576)) typical > "$file"
    bytes=$(stat -c %s "$file")
    read -r t_sec t_kb < <(MEASURE_PEAK=1 MEASURE_FILE="$work/out.html" measure "$build/workbench/tessaline" -f font --defaults -l "$schema" --max-tokens 100000000 -o "$work/out.html" "$file")
    t_rate=$(rate "$bytes" "$t_sec")
    # The same into a file through standard output: no sync before a rename, as the others
    # write their files.
    read -r s_sec _ < <(MEASURE_OUT="$work/stdout.html" measure "$build/workbench/tessaline" -f font --defaults -l "$schema" --max-tokens 100000000 "$file")
    s_rate=$(rate "$bytes" "$s_sec")
    best=0; cells=()
    for tool in highlight source-highlight pygmentize; do
      lang=$(other_lang "$tool" "$schema")
      case "$tool" in
        highlight) written="$work/h.html"; cmd=(highlight -S "$lang" -O html -i "$file" -o "$written") ;;
        source-highlight) written="$work/s.html"; cmd=(source-highlight --lang-def="$lang" -f html -i "$file" -o "$written") ;;
        pygmentize) written="$work/p.html"; cmd=(pygmentize -l "$lang" -f html -o "$written" "$file") ;;
      esac
      result=$(MEASURE_FILE="$written" measure "${cmd[@]}")
      if [ "$result" = "n/a" ]; then cells+=("n/a"); continue; fi
      r=$(rate "$bytes" "${result%% *}")
      cells+=("$r")
      best=$(awk -v a="$best" -v b="$r" 'BEGIN { print (b > a ? b : a) }')
    done
    speedup=$(awk -v t="$t_rate" -v b="$best" 'BEGIN { if (b > 0) printf "%.1fx", t / b; else print "n/a" }')
    speedup_s=$(awk -v t="$s_rate" -v b="$best" 'BEGIN { if (b > 0) printf "%.1fx", t / b; else print "n/a" }')
    echo "| $schema | $mb | $t_rate | $s_rate | ${cells[0]} | ${cells[1]} | ${cells[2]} | $speedup | $speedup_s | $((t_kb / 1024)) |"
  done
done

echo
echo "| stress shape (vb, c) | MB | tessaline MB/s | peak MB |"
echo "|---|---|---|---|"
for shape in one-line comments literals block-comments; do
  for schema in vb c; do
    for mb in $sizes; do
      file="$work/$shape-$schema-$mb.src"
      "$build/bench/generate_source" "$schema" $((mb * 1048576)) "$shape" > "$file"
      bytes=$(stat -c %s "$file")
      read -r t_sec t_kb < <(MEASURE_PEAK=1 MEASURE_FILE="$work/out.html" measure "$build/workbench/tessaline" -f font --defaults -l "$schema" --max-tokens 100000000 -o "$work/out.html" "$file")
      echo "| $shape ($schema) | $mb | $(rate "$bytes" "$t_sec") | $((t_kb / 1024)) |"
    done
  done
done
