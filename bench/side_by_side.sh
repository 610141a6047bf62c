#!/usr/bin/env bash
# Side by side as users run it: generated files with their own extensions (.bas, .vb, .c, .cs,
# .java, .php, .sql, .pas, .pl), `tessaline` in every format through standard output and -o,
# with --beautify and --indent, against the HTML of highlight, GNU source-highlight and
# pygmentize (installed from Debian if missing). Prints one Markdown table: per row the median
# of RUNS runs (bench/time_commands), the peak memory, the speed-up over the fastest of the
# others and whether the row meets its goal (at least 30x for font and css, 10x for the rest;
# peak memory at most 12 bytes a byte of input + 30 MB). Then the stress shapes (STRESS=0
# leaves them out) and, with CALLGRIND=1, the instruction counts on 1 MB of .bas.
#   bench/side_by_side.sh                       # 1 MB and 10 MB, every file kind and format
#   SIZES=1 RUNS=3 FORMATS="font html" KINDS="bas c" bench/side_by_side.sh
#   TESSALINE_BUILD_DIR=/tmp/copy TESSALINE_NO_BUILD=1 TIMEOUT=60 bench/side_by_side.sh
#   CORES=0,1 bench/side_by_side.sh             # every command on cores 0 and 1 (taskset)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALINE_BUILD_DIR:-$root/build}
sizes=${SIZES:-"1 10"}
runs=${RUNS:-5}
kinds=${KINDS:-"bas vb c cs java php sql pas pl"}
formats=${FORMATS:-"rtf font css html brisel spotlight doc xhtml"}
stress_formats=${STRESS_FORMATS:-"font css html"}
prefix=()
[ -z "${CORES:-}" ] || prefix+=(taskset -c "$CORES")
# A run that takes longer than TIMEOUT seconds fails (n/a) instead of holding the table up.
[ -z "${TIMEOUT:-}" ] || prefix+=(timeout "$TIMEOUT")

. "$(dirname "${BASH_SOURCE[0]}")/install_peers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/peer_languages.sh"
[ -n "${TESSALINE_NO_BUILD:-}" ] || cmake --build "$build" --target tessaline generate_source time_commands >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
timer="$build/bench/time_commands"
tess="$build/workbench/tessaline"

schema_of() {  # extension
  case "$1" in
    bas) echo vb ;;  vb) echo vbnet ;;  cs) echo csharp ;;  sql) echo tsql ;;
    pas) echo delphi ;;  pl) echo perl ;;  *) echo "$1" ;;
  esac
}

# The indent mode of a file kind's language (--indent), or nothing for a language without one.
indent_mode_of() {  # extension
  case "$1" in
    bas) echo vb ;;  vb) echo vbnet ;;  c|cs|java) echo c ;;
  esac
}


rate() {  # bytes seconds (or n/a)
  if [ "$2" = "n/a" ]; then echo "n/a"; return; fi
  awk -v b="$1" -v s="$2" 'BEGIN { if (s <= 0) s = 0.0005; printf "%.1f", b / 1048576 / s }'
}

# The fastest of the others' HTML on FILE, in MB/s.
fastest_peer() {  # file schema
  local file=$1 schema=$2 best=0 line sec
  local -a results
  mapfile -t results < <("$timer" --runs "$runs" \
    --remove "$work/h.html" -- "${prefix[@]}" highlight -S "$(other_lang highlight "$schema")" -O html -i "$file" -o "$work/h.html" \; \
    --remove "$work/s.html" -- "${prefix[@]}" source-highlight --lang-def="$(other_lang source-highlight "$schema")" -f html -i "$file" -o "$work/s.html" \; \
    --remove "$work/p.html" -- "${prefix[@]}" pygmentize -l "$(other_lang pygmentize "$schema")" -f html -o "$work/p.html" "$file")
  for line in "${results[@]}"; do
    read -r sec _ <<<"$line"
    [ "$sec" = "n/a" ] && continue
    best=$(awk -v b="$best" -v r="$(rate "$(stat -c %s "$file")" "$sec")" 'BEGIN { print (r > b ? r : b) }')
  done
  echo "$best"
}

# One table row: label, the goal's ratio (0: none), the peer's MB/s, the input, then the
# result line of time_commands ("seconds peak_kB cpu_seconds" or "n/a").
row() {  # label goal peer bytes result...
  local label=$1 goal=$2 peer=$3 bytes=$4 sec kb
  read -r sec kb _ <<<"$5"
  awk -v label="$label" -v goal="$goal" -v peer="$peer" -v b="$bytes" -v s="$sec" -v kb="${kb:-0}" 'BEGIN {
    if (s == "n/a") { printf "| %s | n/a | n/a | n/a | n/a | n/a | no |\n", label; exit }
    if (s <= 0) s = 0.0005
    r = b / 1048576 / s; peak = kb * 1024
    per = (peak - 30 * 1048576) / b; if (per < 0) per = 0
    mem_ok = peak <= 12 * b + 30 * 1048576
    ratio = peer > 0 ? r / peer : 0
    speed_ok = goal == 0 || ratio >= goal
    shown = "-"; if (peer > 0) shown = sprintf("%.1fx", ratio)
    ok = "no"; if (mem_ok && speed_ok) ok = "yes"
    printf "| %s | %.1f | %.1f | %.0f | %.1f | %s | %s |\n", label, r, s * 1000, kb / 1024, per, shown, ok
  }'
}

echo "| input, run | MB/s | ms | peak MB | peak bytes/byte over 30 MB | ratio to fastest peer's HTML | meets goal |"
echo "|---|---|---|---|---|---|---|"
for ext in $kinds; do
  schema=$(schema_of "$ext")
  for mb in $sizes; do
    file="$work/Module$mb.$ext"
    "$build/bench/generate_source" "$schema" $((mb * 1048576)) typical > "$file"
    bytes=$(stat -c %s "$file")
    peer=$(fastest_peer "$file" "$schema")
    echo "| $ext $mb MB: fastest peer | $peer | | | | 1.0x | |"
    base=("${prefix[@]}" "$tess" --defaults -l "$schema" --max-tokens 100000000)
    for fmt in $formats; do
      goal=10; case "$fmt" in font|css) goal=30 ;; esac
      # -o and standard output in turn, so that neither run follows itself.
      mapfile -t results < <("$timer" --runs "$runs" \
        --remove "$work/out.html" -- "${base[@]}" -f "$fmt" -o "$work/out.html" "$file" \; \
        --out "$work/stdout.html" -- "${base[@]}" -f "$fmt" "$file")
      row "$ext $mb MB -f $fmt -o" "$goal" "$peer" "$bytes" "${results[0]}"
      row "$ext $mb MB -f $fmt > file" "$goal" "$peer" "$bytes" "${results[1]}"
    done
    mode=$(indent_mode_of "$ext")
    if [ -n "$mode" ]; then
      mapfile -t results < <("$timer" --runs "$runs" \
        --remove "$work/out.html" -- "${base[@]}" -f font --beautify -o "$work/out.html" "$file" \; \
        --out "$work/stdout.txt" -- "${prefix[@]}" "$tess" --indent "$mode" "$file")
      row "$ext $mb MB -f font --beautify -o" 30 "$peer" "$bytes" "${results[0]}"
      row "$ext $mb MB --indent $mode > file" 10 "$peer" "$bytes" "${results[1]}"
    fi
  done
done

if [ "${STRESS:-1}" != 0 ]; then
  mb=${sizes%% *}
  echo
  echo "| stress shape, run ($mb MB) | MB/s | ms | peak MB | peak bytes/byte over 30 MB | ratio | meets memory goal |"
  echo "|---|---|---|---|---|---|---|"
  shapes="one-line comments literals block-comments"
  for s in $("$build/bench/generate_source" --hostile-shapes); do shapes+=" $s $s-one-line"; done
  for ext in bas c; do
    schema=$(schema_of "$ext")
    for shape in $shapes; do
      file="$work/$shape.$ext"
      "$build/bench/generate_source" "$schema" $((mb * 1048576)) "$shape" > "$file"
      bytes=$(stat -c %s "$file")
      for fmt in $stress_formats; do
        read -r result < <("$timer" --runs "$runs" --remove "$work/out.html" -- \
          "${prefix[@]}" "$tess" --defaults -l "$schema" --max-tokens 100000000 -f "$fmt" -o "$work/out.html" "$file")
        row "$shape .$ext -f $fmt" 0 0 "$bytes" "$result"
      done
    done
  done
fi

if [ "${CALLGRIND:-0}" = 1 ]; then
  # Instructions of one run on 1 MB of .bas: tessaline -f font -o against each of the others.
  file="$work/Callgrind.bas"
  "$build/bench/generate_source" vb 1048576 typical > "$file"
  instructions() {
    valgrind --tool=callgrind --trace-children=no --callgrind-out-file="$work/cg.out" "$@" >/dev/null 2>"$work/cg.log" || true
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/cg.log"
  }
  t=$(instructions "$tess" --defaults -l vb -f font -o "$work/out.html" "$file")
  h=$(instructions highlight -S vb -O html -i "$file" -o "$work/h.html")
  s=$(instructions source-highlight --lang-def=vbscript.lang -f html -i "$file" -o "$work/s.html")
  echo
  echo "| callgrind, 1 MB .bas | instructions | ratio to tessaline -f font -o |"
  echo "|---|---|---|"
  for pair in "tessaline -f font -o:$t" "highlight:$h" "source-highlight:$s"; do
    name=${pair%%:*} n=${pair##*:}
    # The count as it stands: mawk's printf clamps numbers past 2^31 - 1.
    awk -v name="$name" -v n="$n" -v t="$t" 'BEGIN { printf "| %s | %s | %.1fx |\n", name, n, n / t }'
  done
fi
