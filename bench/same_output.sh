#!/usr/bin/env bash
# Whether two builds of `tessaline` write the same bytes: every schema and stress shape from
# bench/generate_source, at sizes below and above where the work is shared out, in every
# format, read from a file and through a pipe, with all cores and on one (taskset -c 0); then
# files with their own extensions and the hostile shapes of every schema; `--beautify` and
# `--indent` of each layout too.
#   bench/same_output.sh BEFORE_BUILD_DIR [AFTER_BUILD_DIR]
# AFTER_BUILD_DIR defaults to build/. Prints the runs that differ; exit status 1 when any does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
before=${1:?usage: same_output.sh BEFORE_BUILD_DIR [AFTER_BUILD_DIR]}
after=${2:-$root/build}
sizes=${SIZES:-"1000 300000 1100000 3000000"}
formats=${FORMATS:-"font css rtf html doc xhtml brisel spotlight"}
hostile_sizes=${HOSTILE_SIZES:-"3000 200000"}
# The forum snippets take time that grows faster than their input: small inputs only.
small_only=${SMALL_ONLY:-"brisel spotlight"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Copies, so that a build meanwhile changes nothing under the runs.
mkdir -p "$work/before/workbench" "$work/after/workbench" "$work/after/bench"
cp "$before/workbench/tessaline" "$work/before/workbench/"
cp "$after/workbench/tessaline" "$work/after/workbench/"
cp "$after/bench/generate_source" "$work/after/bench/"
before=$work/before after=$work/after

runs=0 differ=0
# Runs both builds' tessaline with the arguments on $file (from the file, through a pipe, or on
# one core) and compares what they write.
compare_once() {  # label how, then tessaline's arguments
  local label=$1 how=$2; shift 2
  local cmd=()
  [ "$how" = one-core ] && cmd=(taskset -c 0)
  for side in before after; do
    local dir=$before; [ $side = after ] && dir=$after
    local out="$work/$side.out"
    if [ "$how" = pipe ]; then
      cat "$file" | "${cmd[@]}" "$dir/workbench/tessaline" "$@" > "$out" 2>&1 || true
    else
      "${cmd[@]}" "$dir/workbench/tessaline" "$@" "$file" > "$out" 2>&1 || true
    fi
  done
  runs=$((runs + 1))
  if ! cmp -s "$work/before.out" "$work/after.out"; then
    differ=$((differ + 1))
    echo "differs: $label $* ($how)"
  fi
}

compare() {  # label, then the arguments after -f FORMAT, run with input $file
  local label=$1; shift
  for fmt in $formats; do
    if [ "$bytes" -gt 300000 ] && [[ " $small_only " == *" $fmt "* ]]; then continue; fi
    for how in file pipe one-core; do
      compare_once "$label" "$how" -f "$fmt" --defaults --max-tokens 100000000 "$@"
    done
  done
}

# The same for `--indent MODE` (no format) on the file in $file: the schema's own layout, and
# for a small file every layout (the rules of one language's layout take another's blocks for
# blocks never closed, so its lines go deeper and deeper: the output grows with the square of
# the input).
compare_indent() {  # label schema, then the arguments after --indent MODE
  local label=$1 schema=$2; shift 2
  local modes
  case $schema in vb) modes=vb ;; vbnet) modes=vbnet ;; c|csharp|java) modes=c ;; *) modes= ;; esac
  [ "$(stat -c %s "$file")" -gt 30000 ] || modes="vb vbnet c"
  for mode in $modes; do
    for how in file pipe; do
      compare_once "$label" "$how" --indent "$mode" "$@"
    done
  done
}

gen="$after/bench/generate_source"
for schema in vb vbnet delphi csharp c perl tsql java php; do
  for bytes in $sizes; do
    file="$work/src"
    "$gen" "$schema" "$bytes" typical > "$file"
    compare "$schema $bytes typical" -l "$schema"
    compare "$schema $bytes typical" -l "$schema" --text-highlighting --sql-highlighting
    compare "$schema $bytes typical" -l "$schema" --beautify
    compare_indent "$schema $bytes typical" "$schema"
    compare_indent "$schema $bytes typical" "$schema" --tab-width 1
  done
done
for shape in one-line comments literals block-comments; do
  for schema in vb c; do
    for bytes in $sizes; do
      file="$work/src"
      "$gen" "$schema" "$bytes" "$shape" > "$file"
      compare "$schema $bytes $shape" -l "$schema"
      compare_indent "$schema $bytes $shape" "$schema"
    done
  done
done
# Files with their own extensions (a module's header goes before the colours), with the
# options that change the paths taken (tabs of one and two blanks, re-indented, framed, a
# title and a font name outside ASCII).
for pair in bas:vb cls:vb frm:vb vb:vbnet c:c cs:csharp java:java php:php sql:tsql pas:delphi pl:perl; do
  ext=${pair%%:*} schema=${pair##*:}
  for bytes in 1000 300000; do
    file="$work/Module.$ext"
    {
      case $ext in
        bas) printf 'Attribute VB_Name = "Module"\r\n' ;;
        cls|frm) printf 'VERSION 1.0 CLASS\r\nBEGIN\r\n\tMultiUse = -1\r\nEND\r\nAttribute VB_Exposed = False\r\n' ;;
      esac
      "$gen" "$schema" "$bytes" typical
    } > "$file"
    compare "Module.$ext $bytes" -l "$schema"
    compare "Module.$ext $bytes" -l "$schema" --tab-width 1
    compare "Module.$ext $bytes" -l "$schema" --tab-width 2 --beautify
    compare "Module.$ext $bytes" -l "$schema" --border --size 8 --font "Gr$(printf '\xc3\xbc')n<&>" --title "K$(printf '\xc3\xb6')ln $(printf '\xe2\x82\xac') <&>"
  done
done
# The hostile shapes of every schema, on lines and on one line (small: the old quadratic
# shapes take long before).
for schema in vb vbnet delphi csharp c perl tsql java php; do
  for shape in $("$gen" --hostile-shapes); do
    for variant in "$shape" "$shape-one-line"; do
      for bytes in $hostile_sizes; do
        file="$work/src"
        "$gen" "$schema" "$bytes" "$variant" > "$file"
        compare "$schema $bytes $variant" -l "$schema"
        compare "$schema $bytes $variant" -l "$schema" --beautify
        compare_indent "$schema $bytes $variant" "$schema"
      done
    done
  done
done
echo "$runs runs compared, $differ differ"
[ "$differ" -eq 0 ]
