#!/usr/bin/env bash
# The whole start-up in a real terminal: the news screen, "[Press any key to
# continue]", character creation left by 'Q' without a savefile, caches
# written on the first start and reused on the next, a character saved by
# ^X and loaded again, a broken data file reported after the screen is given
# back, and the terminal left exactly as it was every time.  Every wait
# polls.
set -u

BIN="${VESKLAR_BINARY_DIR:?}/vesklar"
SRC="${VESKLAR_SOURCE_DIR:?}"
source "$(dirname "$0")/lib/harness.bash"
harness_init startup
[ -x "$BIN" ] || { echo "FAIL: no $BIN"; exit 1; }

# A private copy of the library: the game writes its caches and scores.
cp -r "$SRC/lib" "$WORK/lib"
rm -f "$WORK/lib/data/"*.raw "$WORK/lib/apex/scores.raw"

open_shell tmux-256color C.UTF-8
shell "stty -g > '$WORK/stty.before'" before

start() {  # TAG
	T send-keys -t "$PANE" "clear; VESKLAR_PATH='$WORK/lib' '$BIN' -mibm; echo $1-status=\$?" Enter
}

# After the key the game goes on to the saved character or, without one, to
# character creation.  Each message waits at "-more-" for a key (Escape);
# 'Q' at any creation question ends the program without saving.
leave_birth() {  # TAG
	local deadline=$((SECONDS + 20))
	until screen | grep -qF "$1-status="; do
		((SECONDS < deadline)) || fail "the game never ended"
		if screen | grep -qF -- "-more-"; then
			T send-keys -t "$PANE" Escape
		elif screen | grep -qF "including 'Q' to quit"; then
			T send-keys -t "$PANE" Q
		fi
		sleep 0.2
	done
}

# First start: a news screen and the prompt; every cache is written.
start first
wait_text "[Press any key to continue]"
shown=0
for n in 1 2 3 4; do
	line=$(grep -m1 '[^ ]' "$WORK/lib/file/news$n.txt" | sed 's/^ *//; s/ *$//')
	screen | grep -qF -- "$line" && shown=1
done
((shown)) || fail "no news screen is shown"
T send-keys -t "$PANE" x
leave_birth first
wait_text "first-status=0"
shell "stty -g > '$WORK/stty.after'" after
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "the terminal modes changed"
count=$(ls "$WORK/lib/data/"*.raw 2>/dev/null | wc -l)
[ "$count" -eq 13 ] || fail "the first start wrote $count caches, not 13"
[ -f "$WORK/lib/apex/scores.raw" ] || fail "no score file was made"
[ -z "$(ls "$WORK/lib/save")" ] || fail "quitting the creation left a savefile: $(ls "$WORK/lib/save")"

# Next start: every cache is read as it is, none rewritten.
stat -c '%n %i %Y' "$WORK/lib/data/"*.raw > "$WORK/caches.before"
start second
wait_text "[Press any key to continue]"
T send-keys -t "$PANE" x
leave_birth second
wait_text "second-status=0"
stat -c '%n %i %Y' "$WORK/lib/data/"*.raw > "$WORK/caches.after"
cmp -s "$WORK/caches.before" "$WORK/caches.after" || fail "the second start rewrote caches"

# play TAG [loaded]: answers every screen up to the town (the first of each
# creation question, the rolled or bought stats and the offered name as
# they are) and there saves and quits (^X).  With "loaded" the saved
# character must come back without a creation question.
play() {  # TAG [loaded]
	local deadline=$((SECONDS + 30)) shown key
	until screen | grep -qF "$1-status="; do
		((SECONDS < deadline)) || fail "the game never ended"
		shown=$(screen)
		key=
		if grep -qF -- "-more-" <<<"$shown"; then
			key=Escape
		elif grep -qF "including 'Q' to quit" <<<"$shown"; then
			[ "${2:-}" = loaded ] && fail "the saved character was not loaded"
			if grep -qF "Modify options" <<<"$shown"; then key=n; else key=a; fi
			grep -qF -e "Total Cost" -e "to reroll" <<<"$shown" && key=Escape
		elif grep -qF -e "Total Cost" -e "to reroll" -e "'Q' to suicide" <<<"$shown"; then
			key=Escape
		elif grep -qF "[Press ESC to quit" <<<"$shown"; then
			key=Escape  # the scores shown on the way out
		elif grep -qF "Enter a name for your character" <<<"$shown"; then
			key=Enter
		elif grep -qE '^AU +[0-9]+ ' <<<"$shown"; then
			key=C-x
		fi
		[ -n "$key" ] && T send-keys -t "$PANE" "$key"
		sleep 0.2
	done
}

# A character made and saved in the town (^X), then loaded on the next start
# and saved again; the terminal is given back unchanged both times.
start made
wait_text "[Press any key to continue]"
T send-keys -t "$PANE" x
play made
wait_text "made-status=0"
[ -n "$(ls "$WORK/lib/save")" ] || fail "save and quit left no savefile"
start loaded
wait_text "[Press any key to continue]"
T send-keys -t "$PANE" x
play loaded loaded
wait_text "loaded-status=0"
shell "stty -g > '$WORK/stty.after'" after1
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "the terminal modes changed after playing"

# A broken data file: the messages reach the restored terminal.
echo "Q:nonsense" >> "$WORK/lib/edit/object.txt"
touch -d '+2 seconds' "$WORK/lib/edit/object.txt"
start broken
wait_text "Error at line"
# Each message waits at "-more-" for a key.
deadline=$((SECONDS + 20))
until screen | grep -qF "broken-status=1"; do
	((SECONDS < deadline)) || fail "the broken start never ended"
	screen | grep -qF -- "-more-" && T send-keys -t "$PANE" Escape
	sleep 0.1
done
wait_text "Error in 'object.txt' file."
shell "stty -g > '$WORK/stty.after'" after2
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "the terminal modes changed after the error"

# A broken library: the whole report is left on the restored terminal.
rm "$WORK/lib/file/news.txt"
start nonews
wait_text "nonews-status=1"
for line in "Cannot access the '$WORK/lib/file/news.txt' file!" \
	"The 'lib' directory is probably missing or broken." "Fatal Error."; do
	# -J joins the lines the terminal wrapped.
	T capture-pane -pJ -t "$PANE" | grep -qF -- "$line" || fail "the report lacks: $line"
done

echo "start-up: all checks passed"
