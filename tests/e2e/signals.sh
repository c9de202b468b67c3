#!/usr/bin/env bash
# Signals in a real terminal, before any character exists: an interrupt
# (Ctrl-C), a quit (Ctrl-\) and a termination sent by another process each
# wake the game out of its wait for a key and end it at once with status 0,
# the terminal left as it was found, even one sent just as the prompt
# arrives.  Every wait polls.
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

# A termination sent the moment the prompt arrives, while the game may still
# be on its way into the wait for a key, must end it all the same.  One that
# landed just before the wait used to be lost until a key came, now and then
# on a busy machine, so it is tried many times.
for ((i = 0; i < 100; i++)); do
	VESKLAR_PATH="$WORK/lib" TERM=xterm-256color "${VESKLAR_BINARY_DIR}/pty_run" -t 5 \
		-w "[Press any key to continue]" -s TERM -- "$BIN" -mibm >"$WORK/pty.out" ||
		fail "a termination at the prompt was not answered (try $i): $(cat "$WORK/pty.out")"
done
[ -z "$(ls "$WORK/lib/save")" ] || fail "a termination before any character left a savefile"

echo "signals: all checks passed"
