#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs them.
#   scripts/fuzz.sh                       every target for 60 s
#   scripts/fuzz.sh sql_script 600        the targets whose name contains "sql_script", 600 s each
# Each target starts from its seeds in tests/fuzz/corpus/<target>/; what it learns is kept
# in build-fuzz/corpus/<target>/ for the next run. An input that crashes a target is left
# in build-fuzz/crashes/ and the script fails: make it a case of the regular tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
filter=${1:-}
seconds=${2:-60}
dir="$here/build-fuzz"
"$here/scripts/install-deps.sh" fuzz
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVARLOKKEN_FUZZ=ON \
  -DVARLOKKEN_TESTS=OFF -DVARLOKKEN_BENCH=OFF >/dev/null
cmake --build "$dir" --target fuzz_targets

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
mkdir -p "$dir/crashes"
failed=()
for seeds in "$here"/tests/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  [[ -z "$filter" || "$name" == *"$filter"* ]] || continue
  corpus="$dir/corpus/$name"
  mkdir -p "$corpus"
  echo "== fuzz_$name, ${seconds} s"
  if ! "$dir/tests/fuzz/fuzz_$name" "$corpus" "$seeds" -max_total_time="$seconds" -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$dir/crashes/$name-" 2>"$dir/$name.log"; then
    tail -n 40 "$dir/$name.log"
    failed+=("$name")
  else
    grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$dir/$name.log" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Funn i: ${failed[*]} (inndata i $dir/crashes/)" >&2
  exit 1
fi
