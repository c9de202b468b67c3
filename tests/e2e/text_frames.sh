#!/usr/bin/env bash
# The frames the text display module writes are right, not only short: the
# map driver's bytes, cut after each stage (news screen, full map, one
# changed cell, one step) and played into a fresh tmux pane, must show
# exactly the screen the driver meant, for a 256-colour terminal in UTF-8
# and for an eight-colour one in ASCII.
set -u

BIN="${VESKLAR_BINARY_DIR:?}"
SRC="${VESKLAR_SOURCE_DIR:?}"
command -v tmux >/dev/null 2>&1 || { echo "FAIL: tmux is not installed"; exit 1; }

WORK=$(mktemp -d)
SOCK="vesklar-text-frames-$$"
T() { tmux -L "$SOCK" -f /dev/null "$@"; }
trap 'T kill-server >/dev/null 2>&1; rm -rf "$WORK"' EXIT
cp -r "$SRC/lib" "$WORK/lib"
rm -f "$WORK/lib/data/"*.raw

fail() {
	echo "FAIL: $*"
	exit 1
}

check_terminal() {  # TERM LANG
	local term=$1 lang=$2 dir="$WORK/$1"
	mkdir -p "$dir"
	# The driver's raw bytes, as a terminal of 80x24 receives them.
	TERM=$term LANG=$lang LC_ALL=$lang "$BIN/pty_run" -o "$dir/raw" -- \
		"$BIN/map_step_driver" "$WORK/lib" "$dir" >/dev/null || fail "the driver failed ($term)"
	for stage in start map cell step; do
		[ -f "$dir/$stage.txt" ] || fail "no expected screen for $stage ($term)"
		# Everything up to the end of the stage's marker.
		local hit
		hit=$(LC_ALL=C grep -abo $'\e]vesklar;'"$stage"$';[^\a]*\a' "$dir/raw" | head -n 1)
		[ -n "$hit" ] || fail "no marker for $stage ($term)"
		local offset=${hit%%:*} marker=${hit#*:}
		head -c $((offset + ${#marker})) "$dir/raw" >"$dir/$stage.bytes"
		T new-session -d -s "$stage" -x 80 -y 24 \
			"env LANG=$lang LC_ALL=$lang sh -c \"stty raw -echo; cat '$dir/$stage.bytes'; sleep 60\""
		local deadline=$((SECONDS + 20)) shown=""
		while ((SECONDS < deadline)); do
			shown=$(T capture-pane -p -t "$stage" | sed 's/ *$//')
			[ "$shown" = "$(cat "$dir/$stage.txt")" ] && break
			sleep 0.1
		done
		if [ "$shown" != "$(cat "$dir/$stage.txt")" ]; then
			diff <(echo "$shown") "$dir/$stage.txt"
			fail "the $stage frame shows another screen ($term)"
		fi
		T kill-session -t "$stage"
	done
}

T new-session -d -s keep -x 80 -y 24 "sleep 600"
check_terminal xterm-256color C.UTF-8
check_terminal screen C
echo PASS
