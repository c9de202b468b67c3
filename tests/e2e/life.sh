#!/usr/bin/env bash
# A character's whole life in a real terminal: born through every birth
# screen, a few steps in the town, down the town's staircase, saved and quit
# with Ctrl-X, found again by a second start on the same level, ended by the
# suicide command with the tombstone, the post-mortem menu (a character
# dump and the score list), and a third start that begins a new character
# because the saved one is dead.  The terminal must be left as it was
# found.  Every wait polls.
set -u

BIN="${VESKLAR_BINARY_DIR:?}/vesklar"
SRC="${VESKLAR_SOURCE_DIR:?}"
source "$(dirname "$0")/lib/harness.bash"
harness_init life
[ -x "$BIN" ] || { echo "FAIL: no $BIN"; exit 1; }

cp -r "$SRC/lib" "$WORK/lib"
rm -f "$WORK/lib/data/"*.raw "$WORK/lib/save/Tester"
score_record 9000 Ardent > "$WORK/lib/apex/scores.raw"
cp "$WORK/lib/apex/scores.raw" "$WORK/scores.before"
SAVE="$WORK/lib/save/Tester"

open_shell tmux-256color C.UTF-8
shell "stty -g > '$WORK/stty.before'" before

key() { T send-keys -t "$PANE" "$@"; }

start() {  # TAG
	key "clear; VESKLAR_PATH='$WORK/lib' '$BIN' -mibm -uTester; echo $1-status=\$?" Enter
	wait_text "[Press any key to continue]"
	key x
}

# The map rows of the screen (everything but the message row).
map_rows() { screen | sed -n '2,24p'; }

# at_player: "ROW COL" of the '@' on the map rows (1-based row of the
# screen, 0-based column), or nothing.
at_player() {
	screen | awk 'NR > 1 && NR < 24 { i = index(substr($0, 14), "@");
		if (i) { print NR, i + 12; exit } }'
}

# cell ROW COL: the character the screen shows there.
cell() { screen | sed -n "$1p" | cut -c$(($2 + 1)); }

# calm: a townsperson or a monster may speak or strike between two keys;
# every "-more-" of the top line is answered before the next key.
calm() {
	local deadline=$((SECONDS + WAIT_SECONDS))
	while screen | sed -n 1p | grep -qF -- "-more-"; do
		((SECONDS < deadline)) || fail "the messages never settled"
		key Enter
		sleep 0.05
	done
}

# await_answering TEXT: until TEXT shows, answering any other "-more-".
await_answering() {
	local deadline=$((SECONDS + WAIT_SECONDS))
	until screen | grep -qF -- "$1"; do
		((SECONDS < deadline)) || fail "the screen never showed '$1'"
		screen | sed -n 1p | grep -qF -- "-more-" && key Enter
		sleep 0.05
	done
}

# wait_moved ROW COL: until the '@' stands elsewhere than ROW COL.
wait_moved() {
	local deadline=$((SECONDS + 5)) now
	while ((SECONDS < deadline)); do
		now=$(at_player)
		[ -n "$now" ] && [ "$now" != "$1 $2" ] && return 0
		sleep 0.05
	done
	return 1
}

# --- Birth -----------------------------------------------------------------
# choose_up_to_options: sex, race, class, fighting style and game type.
choose_up_to_options() {
	wait_text "Choose a sex (a-b, or * for random):"
	key b
	wait_line " Sex    Male"
	wait_text "Choose a race ("
	key a
	wait_line " Race   Human"
	wait_text "Choose a class ("
	key a
	wait_line " Class  Warrior"
	wait_text "Choose a Style ("
	key a
	wait_line " Style  Fire"
	wait_text "Choose a Game Type ("
	key a
	wait_text "Modify options (y/n)?"
}

start born
# The prompt may leave a cell of the news screen between message and prompt.
wait_text "Savefile does not exist."
wait_text "-more-"
key Escape

# First the rolled stats: a reroll, back to the previous roll, accepted, the
# name kept, and then the whole birth started over.
choose_up_to_options
key n
wait_text "['r' to reroll, or ESC to accept]"
screen | grep -qF " Name   Tester " || fail "the roller does not show the name"
first=$(screen | sed -n '3,9p')
key r
wait_text "['r' to reroll, 'p' for prev, or ESC to accept]"
key p
deadline=$((SECONDS + 5))
until [ "$(screen | sed -n '3,9p')" = "$first" ]; do
	((SECONDS < deadline)) || fail "'p' did not bring back the first roll"
	sleep 0.05
done
key Escape
wait_text "Enter a name for your character: Tester"
key Enter
wait_text "['Q' to suicide, 'S' to start over, or ESC to continue]"
key S

# Then stats bought with points: the birth option set, strength bought to
# its top, intelligence past the budget and taken back, the rest of the
# points left as gold.
choose_up_to_options
key y
wait_text "(5) Birth Options"
key 5
wait_text "(birth_point_based)"
key y
wait_text ": yes  (birth_point_based)"
key Escape
wait_text "(5) Birth Options"
key Escape
wait_text "Total Cost  0/48.  Use 2/8 to move, 4/6 to modify, ESC to accept."
for _ in 1 2 3 4 5 6 7 8 9; do key 6; done
wait_text "Total Cost 30/48."
key 2
for _ in 1 2 3 4 5 6 7 8 9; do key 6; done
wait_text "Total Cost 46/48."
sheet=$(screen)
grep -qE "STR: +18 .* 30\$" <<<"$sheet" || fail "strength was not bought to 18"
grep -qE "INT: +16 .* 16\$" <<<"$sheet" || fail "intelligence went past the budget"
grep -qE "^ Gold +300 " <<<"$sheet" || fail "the unspent points are not the gold"
key Escape
wait_text "Enter a name for your character: Tester"
key Enter
wait_text "['Q' to suicide, 'S' to start over, or ESC to continue]"
key Escape

# --- The town ----------------------------------------------------------------
wait_text "LEVEL      1"
wait_line "$(printf '%79s' Town)"
read -r row col <<<"$(at_player)"
[ -n "${col:-}" ] || fail "no player on the town's map"

# The player starts on the down staircase: one step onto open floor shows it
# where the player stood; the opposite step goes back onto it.
stepped=
for pair in "4 6 0 -1" "6 4 0 1" "8 2 -1 0" "2 8 1 0"; do
	read -r go back dy dx <<<"$pair"
	[ "$(cell $((row + dy)) $((col + dx)))" = . ] || continue
	calm
	key "$go"
	wait_moved "$row" "$col" || continue
	[ "$(at_player)" = "$((row + dy)) $((col + dx))" ] || fail "the step '$go' went astray"
	[ "$(cell "$row" "$col")" = ">" ] || fail "no down staircase where the player started"
	calm
	key "$back"
	wait_moved $((row + dy)) $((col + dx)) || fail "the step back '$back' did nothing"
	[ "$(at_player)" = "$row $col" ] || fail "the step back went astray"
	stepped=yes
	break
done
[ -n "$stepped" ] || fail "no open floor next to the town's staircase"

calm
key '>'
await_answering "You enter a maze of down staircases. -more-"
key Escape
wait_line "$(printf '%79s' 'Lev 1')"
wait_text "LEVEL      1"
[ -n "$(at_player)" ] || fail "no player on the first level"
before=$(map_rows)
screen | grep -qE "^AU +300( |$)" || fail "the side panel lacks the gold"

# --- Save and quit -------------------------------------------------------------
calm
key C-x
wait_text "Saving game... done."
wait_text "Press Return (or Escape)."
key Enter
wait_text "Mirethorn Hall of Fame"
screen | grep -qF "Tester the Human Warrior, Level 1" || fail "no predicted score"
screen | grep -qF "Killed by nobody (yet!) on Dungeon Level 1" || fail "no predicted depth"
key Escape
wait_text "born-status=0"
[ -s "$SAVE" ] || fail "no save file after Ctrl-X"

# --- The second start finds the character where it was --------------------------
start again
wait_line "$(printf '%79s' 'Lev 1')"
screen | grep -qF "Savefile does not exist" && fail "the save was not found"
after=$(map_rows)
[ "$before" = "$after" ] || {
	diff <(echo "$before") <(echo "$after")
	fail "the loaded game differs from the saved one"
}
key C
wait_text " Name   Tester "
screen | grep -qE "^ Level +1 " || fail "the sheet shows another level"
key Escape
wait_line "$(printf '%79s' 'Lev 1')"

# --- Suicide, the tombstone, the post-mortem menu and the score list ------------
key Q
wait_text "Do you really want to quit? [y/n]"
key y
wait_text "Please verify QUITTING by typing the '@' sign:"
key @
wait_text "Score not registered due to quitting."
key Escape
menu="[(i)nformation, (m)essages, (f)ile dump, (v)iew scores, e(x)amine item, ESC]"
wait_text "$menu"
tomb=$(screen)
for line in "PEACE" "            Tester             " "Killed on Level 1" "by Quitting." "Level: 1" "AU: 300"; do
	grep -qF -- "$line" <<<"$tomb" || fail "the tombstone lacks '$line'"
done
key f
wait_text "File name: Tester.txt"
key Enter
wait_text "Character dump successful."
[ -s "$WORK/lib/user/Tester.txt" ] || fail "the dump reported success but wrote no file"
grep -qF " Name   Tester " "$WORK/lib/user/Tester.txt" || fail "the dump lacks the name"
key Escape
wait_text "$menu"
key v
wait_text "Mirethorn Hall of Fame"
screen | grep -qF "  1.     9000  Ardent the " || fail "the score list lacks its record"
screen | grep -qF "Tester" && fail "a quitter's score was entered"
key Escape
wait_text "$menu"
key Escape
wait_text "Do you want to quit? [y/n]"
key y
wait_text "again-status=0"
cmp -s "$WORK/scores.before" "$WORK/lib/apex/scores.raw" || fail "the score file changed"

# --- A dead character is not played again -----------------------------------------
start reborn
wait_text "Choose a sex (a-b, or * for random):"
key Q
wait_text "reborn-status=0"

shell "stty -g > '$WORK/stty.after'" after
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "the terminal modes changed"

echo "life: all checks passed"
