#!/usr/bin/env bash
# "vesklar -s5" in a real terminal: the Hall of Fame from a prepared score
# file, five entries on one page, "[Press any key to quit.]", a clean exit,
# the score file untouched and the terminal left as it was.  Every wait
# polls.
set -u

BIN="${VESKLAR_BINARY_DIR:?}/vesklar"
SRC="${VESKLAR_SOURCE_DIR:?}"
source "$(dirname "$0")/lib/harness.bash"
harness_init scores
[ -x "$BIN" ] || { echo "FAIL: no $BIN"; exit 1; }

cp -r "$SRC/lib" "$WORK/lib"
rm -f "$WORK/lib/data/"*.raw
{
	score_record 9000 Ardent
	score_record 8000 Brisk
	score_record 7000 Corwen
	score_record 6000 Dalla
	score_record 5000 Edric
	score_record 4000 Fenna
	score_record 3000 Gorm
} > "$WORK/lib/apex/scores.raw"
size=$(stat -c %s "$WORK/lib/apex/scores.raw")
[ "$size" -eq $((7 * 132)) ] || fail "the prepared file has $size bytes"
cp "$WORK/lib/apex/scores.raw" "$WORK/scores.before"

open_shell tmux-256color C.UTF-8
shell "stty -g > '$WORK/stty.before'" before

T send-keys -t "$PANE" "clear; VESKLAR_PATH='$WORK/lib' '$BIN' -mibm -s5; echo scores-status=\$?" Enter
wait_text "Mirethorn Hall of Fame"
wait_text "[Press ESC to quit, any other key to continue.]"
page=$(screen)
grep -qF "  1.     9000  Ardent the " <<<"$page" || fail "no first entry"
grep -qF "Killed by a hill orc on Dungeon Level 12 (Max 15)" <<<"$page" || fail "no death line"
grep -qF "(User 0, Date 2008-04-05, Gold 321, Turn 9876)." <<<"$page" || fail "no date line"
grep -qF "  5.     5000  Edric the " <<<"$page" || fail "no fifth entry"
grep -qF "Fenna" <<<"$page" && fail "more than five entries shown"
grep -qF "(from position" <<<"$page" && fail "the first page has a position note"

T send-keys -t "$PANE" x
wait_text "[Press any key to quit.]"
T send-keys -t "$PANE" x
wait_text "scores-status=0"

cmp -s "$WORK/scores.before" "$WORK/lib/apex/scores.raw" || fail "the score file changed"
shell "stty -g > '$WORK/stty.after'" after
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "the terminal modes changed"

echo "scores: all checks passed"
