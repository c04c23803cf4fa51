#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test.
#   scripts/test.sh [ctest arguments]              build-test/, Debug
#   scripts/test.sh --sanitize [ctest arguments]   build-sanitize/, with AddressSanitizer
#                                                  and UndefinedBehaviorSanitizer
#   scripts/test.sh --galera [ctest arguments]     build-test/, every database test on a
#                                                  private 3-node Galera cluster
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/build-test"
options=()
if [ "${1:-}" = "--galera" ]; then
  shift
  # The test fixture's start script starts the cluster instead of one server; each test's
  # connections are spread over its nodes.
  export VARLOKKEN_TESTDB_GALERA=1
elif [ "${1:-}" = "--sanitize" ]; then
  shift
  dir="$here/build-sanitize"
  # Optimised a little: the sanitized tests run several times faster than at -O0.
  options=(-DVARLOKKEN_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g")
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:${ASAN_OPTIONS:-}"
  export LSAN_OPTIONS="suppressions=$here/scripts/sanitizer/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
fi
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$dir" Debug -DVARLOKKEN_WERROR=ON -DVARLOKKEN_TESTS=ON "${options[@]}"
cd "$dir"
export QT_QPA_PLATFORM=offscreen
# A test that fails is run once more before it counts as failed: two tests have been
# seen to fail once under full parallel load and pass on every rerun (see the issue notes).
exec ctest -j "$(nproc)" --output-on-failure --timeout 600 --repeat until-pass:2 "$@"
