#!/bin/bash
# Builds and runs every test twice: a normal build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer.  Any failure or
# sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" test
jobs=$(nproc)

run_suite() {
	local dir=$1; shift
	cmake -S "$root" -B "$dir" -DVESKLAR_WERROR=ON "$@" >/dev/null
	cmake --build "$dir" -j"$jobs"
	ctest --test-dir "$dir" -j"$jobs" --output-on-failure --timeout 300
}

echo "== normal build =="
run_suite "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== sanitizer build =="
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
run_suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DVESKLAR_SANITIZE=ON -DVESKLAR_BENCH=OFF
