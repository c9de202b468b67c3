#!/usr/bin/env bash
# The window module is loaded only when a window is wanted: the game in a
# terminal maps neither it nor the graphics library, while -mdos on a
# virtual X display opens the game's window through it; without the module
# file -mdos ends with the module message and no display means the terminal.
set -euo pipefail

SRC=${VESKLAR_SOURCE_DIR:?}
BIN=${VESKLAR_BINARY_DIR:?}
GAME="$BIN/vesklar"
SELF=$(readlink -f "$0")

fail() {
	echo "FAIL: $*" >&2
	exit 1
}

wait_for() {
	local limit=$1
	shift
	local deadline=$((SECONDS + limit))
	until "$@"; do
		((SECONDS < deadline)) || return 1
		sleep 0.05
	done
}

graphics_mapped() {  # PID
	grep -qE 'liballeg|libX11|vesklar-window' "/proc/$1/maps"
}

# One step towards the end of a game in the pane "game": Escape answers a
# "-more-", 'Q' a creation question; true once the game (PID) has ended.
leave_birth() {  # PID
	kill -0 "$1" 2>/dev/null || return 0
	local shown
	shown=$(tmux -L "$SOCK" capture-pane -p -t game 2>/dev/null)
	if grep -qF -- "-more-" <<<"$shown"; then
		tmux -L "$SOCK" send-keys -t game Escape 2>/dev/null
	elif grep -qF "including 'Q' to quit" <<<"$shown"; then
		tmux -L "$SOCK" send-keys -t game Q 2>/dev/null
	fi
	sleep 0.15
	! kill -0 "$1" 2>/dev/null
}

if [[ "${1:-}" != --inside ]]; then
	command -v tmux >/dev/null || fail "tmux is not installed"
	command -v xvfb-run >/dev/null || fail "xvfb-run is not installed"
	command -v xdotool >/dev/null || fail "xdotool is not installed"
	[[ -x "$GAME" && -f "$BIN/vesklar-window.so" ]] || fail "no game or window module in $BIN"

	WORK=$(mktemp -d)
	SOCK="vesklar-window-module-$$"
	T() { tmux -L "$SOCK" -f /dev/null "$@"; }
	trap 'T kill-server >/dev/null 2>&1 || true; rm -rf "$WORK"' EXIT
	cp -r "$SRC/lib" "$WORK/lib"
	rm -f "$WORK/lib/data/"*.raw
	export VESKLAR_PATH="$WORK/lib/"

	# --- In a terminal, without a display: no graphics library at all. ---
	for args in "" "-mibm"; do
		T new-session -d -s game -x 80 -y 24 \
			"env -u DISPLAY TERM=xterm-256color VESKLAR_PATH='$VESKLAR_PATH' '$GAME' $args"
		wait_for 30 sh -c "tmux -L '$SOCK' capture-pane -p -t game | grep -qF '[Press any key to continue]'" ||
			fail "the game never showed its prompt (args '$args')"
		pid=$(T display -p -t game '#{pane_pid}')
		graphics_mapped "$pid" && fail "the terminal game mapped the graphics (args '$args')"
		T send-keys -t game Space
		# Then "-more-" under the missing savefile's message and character
		# creation, whose 'Q' ends the program without saving.
		wait_for 20 leave_birth "$pid" || fail "the game did not end (args '$args')"
	done

	cd "$WORK"
	printf '[Vesklar]\nSound = 0\n' >"$WORK/vekdos.cfg"
	xvfb-run -a -s "-screen 0 1024x768x24" bash "$SELF" --inside
	exit $?
fi

# --- Inside the virtual display, in the work directory ----------------------
"$GAME" -mdos </dev/null >game.out 2>&1 &
pid=$!
wait_for 30 sh -c "xdotool search --name '^Mirethorn$' >/dev/null 2>&1" || fail "no window: $(cat game.out)"
graphics_mapped "$pid" || fail "the window game did not load the module"
win=$(xdotool search --name '^Mirethorn$' | head -n 1)
# A key passes the news screen's prompt and the missing savefile's
# "-more-"; then 'Q' at a creation question ends the program without saving.
# Nothing here reads the window, so Escape (a "-more-" that only takes it)
# and 'Q' take turns until the game has gone.
wait_for 20 sh -c "xdotool key --window $win Escape 2>/dev/null; sleep 0.1; xdotool key --window $win Q 2>/dev/null; sleep 0.2; ! kill -0 $pid 2>/dev/null" ||
	fail "the window game did not end by its keys"
wait "$pid" || fail "the window game ended with $?: $(cat game.out)"

# A binary without its module beside it has no window to offer.
mkdir alone
cp "$GAME" alone/
set +e
alone/vesklar -mdos </dev/null >alone.out 2>&1
status=$?
set -e
[[ $status -eq 1 ]] || fail "-mdos without the module ended with $status"
grep -qF "Unable to prepare any 'display module'!" alone.out || fail "no module message: $(cat alone.out)"

echo PASS
