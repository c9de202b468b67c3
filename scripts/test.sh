#!/bin/bash
# Builds and runs every test twice: a normal build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer; then builds every fuzz
# target with clang and runs each over its corpus and briefly beyond it.
# Any failure or sanitizer report fails the run.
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

echo "== fuzz targets =="
# FUZZ_SECONDS: how long each target fuzzes past its corpus (0: replay only).
fuzz_seconds=${FUZZ_SECONDS:-10}
fuzz_dir=$root/build-fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DVESKLAR_FUZZ=ON -DVESKLAR_TESTS=OFF -DVESKLAR_BENCH=OFF >/dev/null
cmake --build "$fuzz_dir" -j"$jobs" --target fuzz_all
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run_fuzz_target() {
	local name=$1 how
	mkdir -p "$work/$name/new"
	# libFuzzer reads a total time of 0 as no limit.
	if ((fuzz_seconds > 0)); then how=-max_total_time=$fuzz_seconds; else how=-runs=0; fi
	# New inputs go to the scratch directory: the kept corpus only changes
	# by hand (see tests/fuzz/fuzz_support.h).
	if "$fuzz_dir/fuzz_$name" "$how" -timeout=20 -rss_limit_mb=4096 \
		-artifact_prefix="$work/$name/" "$work/$name/new" "$root/tests/fuzz/corpus/$name" \
		>"$work/$name.log" 2>&1; then
		echo "fuzz_$name: $(grep -E '^(Done|#[0-9]+.*DONE)' "$work/$name.log" | tail -n 1)"
	else
		echo "fuzz_$name FAILED:" >&2
		tail -n 60 "$work/$name.log" >&2
		return 1
	fi
}
export -f run_fuzz_target
export fuzz_dir fuzz_seconds work root
targets=$(ls "$root/tests/fuzz/corpus")
# Four at a time: each fuzzer is one busy process.
printf '%s\n' $targets | xargs -P 4 -I{} bash -c 'run_fuzz_target {}'
