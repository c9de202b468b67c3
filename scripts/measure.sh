#!/bin/bash
# Measures the game's start-up and the bytes its text module sends, always
# beside a yardstick in the same run so that a busy machine shifts both:
#
#   start-up: exec to the first screen ("[Press any key to continue]") on an
#     80x24 pseudo-terminal, with the binary caches present and with none
#     (they are rebuilt), each minus the empty program's exec to the same
#     line; runs interleaved round by round, medians reported.  The clock
#     stops at that line; the game is then ended by a termination signal
#     (before any character exists it ends at once, status 0, saving
#     nothing), the empty program by a key.
#   bytes: what the text module writes for a full redraw of the map panel,
#     one changed cell, one player step east in a lit room and a frame in
#     which nothing changed, beside the
#     fewest bytes the terminal needs for the same change (as
#     tests/tools/map_step_driver.cpp counts them).
#
#   scripts/measure.sh [--smoke] [BUILD_DIR [BASELINE_BUILD_DIR]]
#
# --smoke runs two rounds only, to show that everything still works; its
# figures mean nothing.  With a baseline build (its vesklar and
# map_step_driver), both are measured in the same rounds, side by side.
# The terminal is TERM_FOR_MEASURE (default xterm-256color) in a UTF-8
# locale; DISPLAY is unset, as in a terminal session without X.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=21
if [ "${1:-}" = "--smoke" ]; then
	rounds=2
	shift
fi
build=$(cd "${1:-$root/build}" && pwd)
builds=("$build")
[ -n "${2:-}" ] && builds+=("$(cd "$2" && pwd)")
for tool in pty_run empty_program; do
	[ -x "$build/$tool" ] || { echo "measure: no $build/$tool (build first)" >&2; exit 1; }
done
for b in "${builds[@]}"; do
	for tool in vesklar map_step_driver; do
		[ -x "$b/$tool" ] || { echo "measure: no $b/$tool (build first)" >&2; exit 1; }
	done
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export TERM=${TERM_FOR_MEASURE:-xterm-256color}
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY
prompt='[Press any key to continue]'

# first_screen LIBDIR PROGRAM ARGS...: microseconds to the game's prompt.  A
# key there leads the game on to its savefile and character creation, so it
# is ended by a signal; a savefile it made anyway would change the next round.
first_screen() {
	local lib=$1
	shift
	VESKLAR_PATH="$lib/" "$build/pty_run" -w "$prompt" -s TERM -- "$@" | awk '/^first_screen_us/ {print $2}'
	rm -f "$lib/save/"*
}

# yardstick: microseconds to the same line from the empty program, which a
# key ends.
yardstick() {
	"$build/pty_run" -w "$prompt" -k " " -- "$build/empty_program" | awk '/^first_screen_us/ {print $2}'
}

median() {
	sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# Each build gets a library of its own; one start writes its caches.
for i in "${!builds[@]}"; do
	cp -r "$root/lib" "$work/lib$i"
	# No character of a developer's own play may be loaded here.
	rm -f "$work/lib$i/data/"*.raw "$work/lib$i/save/"*
	first_screen "$work/lib$i" "${builds[$i]}/vesklar" >/dev/null
	: >"$work/cached$i"
	: >"$work/rebuilt$i"
done
: >"$work/empty"
for ((r = 0; r < rounds; r++)); do
	yardstick >>"$work/empty"
	for i in "${!builds[@]}"; do
		first_screen "$work/lib$i" "${builds[$i]}/vesklar" >>"$work/cached$i"
	done
	for i in "${!builds[@]}"; do
		rm -f "$work/lib$i/data/"*.raw
		first_screen "$work/lib$i" "${builds[$i]}/vesklar" >>"$work/rebuilt$i"
	done
done

empty=$(median <"$work/empty")
ms() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (a - b) / 1000}'; }

echo "start-up, exec to the first screen ($rounds rounds, medians; TERM=$TERM)"
printf '  empty program          %8.2f ms\n' "$(awk -v a="$empty" 'BEGIN {print a / 1000}')"
for i in "${!builds[@]}"; do
	echo "  ${builds[$i]}:"
	printf '    caches present       %8s ms above the empty program\n' "$(ms "$(median <"$work/cached$i")" "$empty")"
	printf '    caches rebuilt       %8s ms above the empty program\n' "$(ms "$(median <"$work/rebuilt$i")" "$empty")"
done

echo "terminal bytes (80x24, TERM=$TERM)"
for i in "${!builds[@]}"; do
	echo "  ${builds[$i]}:"
	"$build/pty_run" -- "${builds[$i]}/map_step_driver" "$work/lib$i" >"$work/bytes"
	awk '$1 == "phase" && $2 != "start" {
		name = ($2 == "map") ? "full redraw of the map panel" : ($2 == "cell") ? "one changed cell" : ($2 == "step") ? "one player step" : "an idle frame, nothing changed"
		ratio = ($6 > 0) ? sprintf("%.2f", $4 / $6) : "-"
		printf "    %-30s %6d bytes, least %6d (%s times)\n", name, $4, $6, ratio
	}' "$work/bytes"
done
