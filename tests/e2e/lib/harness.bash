# The tmux harness of the end-to-end tests: a private tmux server, a work
# directory removed at the end, shells in panes of 80 x 24 with a chosen
# terminal type, and polls of the pane's screen against a deadline.  It is
# sourced by the scripts, never run:
#
#   source "$(dirname "$0")/lib/harness.bash"
#   harness_init scores                  # needs tmux; sets SOCK and WORK
#   open_shell tmux-256color C.UTF-8     # a clean shell in the pane "e2e"
#   shell "stty -g > '$WORK/stty.before'" before
#   wait_text "[Press any key to continue]"
#
# Nothing sleeps for a fixed time: every wait polls, and one that runs out
# fails the test and shows the screen.

WAIT_SECONDS=30
PANE=none

# harness_init NAME: the server's socket is named after the test and this
# shell, so tests running at once never meet.
harness_init() {
	command -v tmux >/dev/null 2>&1 || { echo "FAIL: tmux is not installed"; exit 1; }
	SOCK="vesklar-$1-$$"
	WORK="$(mktemp -d)"
	trap harness_cleanup EXIT
}

T() { tmux -L "$SOCK" -f /dev/null "$@"; }

harness_cleanup() {
	T kill-server >/dev/null 2>&1
	rm -rf "$WORK"
}

screen() { T capture-pane -p -t "$PANE" "$@"; }

fail() {
	echo "FAIL: $*"
	echo "--- screen:"
	screen 2>/dev/null
	exit 1
}

# wait_text TEXT: until TEXT appears anywhere on the screen.
wait_text() {
	local deadline=$((SECONDS + WAIT_SECONDS))
	while ((SECONDS < deadline)); do
		screen | grep -qF -- "$1" && return 0
		sleep 0.05
	done
	fail "the screen never showed '$1'"
}

# wait_line LINE: until the screen shows exactly LINE on one row.
wait_line() {
	local deadline=$((SECONDS + WAIT_SECONDS))
	while ((SECONDS < deadline)); do
		screen | grep -qxF -- "$1" && return 0
		sleep 0.05
	done
	fail "the screen never showed the line '$1'"
}

# shell COMMAND TAG: runs COMMAND in the pane's shell and waits for it to end
# (the line "TAG-done" appears; the typed command itself shows "TAG-'done'").
shell() {
	T send-keys -t "$PANE" "$1; echo $2-'done'" Enter
	wait_line "$2-done"
}

# open_shell TERM LANG [SESSION]: a new session (default "e2e") running a
# shell with nothing of the caller's environment but PATH, in WORK; it
# becomes the pane the other helpers use once its prompt shows.
open_shell() {
	PANE="${3:-e2e}"
	T new-session -d -s "$PANE" -x 80 -y 24 -c "$WORK" \
		"env -i PATH='$PATH' HOME='$WORK' HISTFILE=/dev/null TERM=$1 LANG=$2 PS1='$ ' bash --norc --noprofile -i"
	wait_text '$'
}

# One text field of a score record: the text, then zero bytes up to its size.
score_field() {  # TEXT SIZE
	printf '%s' "$1"
	head -c $(($2 - ${#1})) /dev/zero
}

# One 132-byte record of the score file, for a prepared score list.
score_record() {  # POINTS NAME
	score_field "0.6.0a2" 8
	score_field "$(printf '%9u' "$1")" 10
	score_field "$(printf '%9u' 321)" 10
	score_field "$(printf '%9u' 9876)" 10
	score_field "@20080405" 10
	score_field "$2" 16
	score_field "$(printf '%7u' 0)" 8
	score_field "m" 2
	score_field " 0" 3
	score_field " 0" 3
	score_field " 20" 4
	score_field " 12" 4
	score_field "  0" 4
	score_field " 20" 4
	score_field " 15" 4
	score_field "a hill orc" 32
}
