#!/usr/bin/env bash
# Signals in a real terminal, before any character exists: an interrupt
# (Ctrl-C), a quit (Ctrl-\) and a termination sent by another process each
# wake the game out of its wait for a key and end it at once with status 0,
# the terminal left as it was found.  Every wait polls.
set -u

BIN="${VESKLAR_BINARY_DIR:?}/vesklar"
SRC="${VESKLAR_SOURCE_DIR:?}"
source "$(dirname "$0")/lib/harness.bash"
harness_init signals
[ -x "$BIN" ] || { echo "FAIL: no $BIN"; exit 1; }

cp -r "$SRC/lib" "$WORK/lib"

open_shell tmux-256color C.UTF-8
shell "stty -g > '$WORK/stty.before'" before

start() {  # TAG
	rm -f "$WORK/pid"
	T send-keys -t "$PANE" "clear; sh -c 'echo \$\$ > \"$WORK/pid\"; VESKLAR_PATH=\"$WORK/lib\" exec \"$BIN\" -mibm'; echo $1-status=\$?" Enter
	wait_text "[Press any key to continue]"
}

start interrupt
T send-keys -t "$PANE" C-c
wait_text "interrupt-status=0"

start quit
T send-keys -t "$PANE" 'C-\'
wait_text "quit-status=0"

start term
kill -TERM "$(cat "$WORK/pid")"
wait_text "term-status=0"

shell "stty -g > '$WORK/stty.after'" after
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "the terminal modes changed"

echo "signals: all checks passed"
