#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each over its seed corpus in fuzz/corpus (a regression run). With FUZZ_SECONDS=N each
# target is then fuzzed for N seconds more; new inputs and crashes go to the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALINE_FUZZ_BUILD_DIR:-$root/build-fuzz}
"$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DTESSALINE_FUZZ=ON \
  -DTESSALINE_SANITIZE=ON -DTESSALINE_BUILD_TESTS=OFF -DTESSALINE_BUILD_BENCH=OFF >/dev/null
targets=(rtf_reader line_conversion highlighters indenter code_sources servers_xml settings_file
  command_line vb6_module vba_project range_converter)
cmake --build "$build" --target "${targets[@]/#/fuzz_}"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for t in "${targets[@]}"; do
  echo "fuzz_$t: seed corpus"
  "$build/fuzz/fuzz_$t" -runs=0 "$root/fuzz/corpus/$t"
  if [ "${FUZZ_SECONDS:-0}" -gt 0 ]; then
    mkdir -p "$build/corpus/$t"
    "$build/fuzz/fuzz_$t" -max_total_time="$FUZZ_SECONDS" -max_len=4096 -timeout=10 \
      -artifact_prefix="$build/crash-$t-" "$build/corpus/$t" "$root/fuzz/corpus/$t"
  fi
done
echo "fuzz targets ran clean over their seed corpora"
