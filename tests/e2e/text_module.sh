#!/usr/bin/env bash
# The text display module in a real terminal: the driver draws colours and
# code-page glyphs and echoes the codes of the keys it reads; tmux types the
# keys and reads the screen back.  Every wait polls the screen against a
# deadline.  Afterwards the terminal must be exactly as it was.
set -u

BIN="${VESKLAR_BINARY_DIR:?}/term_driver"
source "$(dirname "$0")/lib/harness.bash"
harness_init text-module
[ -x "$BIN" ] || { echo "FAIL: no $BIN"; exit 1; }
mkdir -p "$WORK/lib"

# keys EXPECTED KEY...: the driver reads exactly the codes EXPECTED for the
# tmux keys given.
keys() {
	local expected="$1"
	shift
	T send-keys -t "$PANE" '#'
	wait_line "keys:"
	T send-keys -t "$PANE" "$@"
	wait_line "keys: $expected"
}

SESSIONS=0
start_session() {  # TERM LANG
	# Each run gets a session of its own; the one before is closed only
	# once the new one stands, so the server never exits between them.
	local old="$PANE"
	SESSIONS=$((SESSIONS + 1))
	open_shell "$1" "$2" "e2e$SESSIONS"
	[ "$old" != "$PANE" ] && T kill-session -t "=$old" >/dev/null 2>&1
	shell "stty -g > '$WORK/stty.before'" before
	T send-keys -t "$PANE" "clear; '$BIN' '$WORK/lib/'" Enter
	wait_text "Mirethorn text module driver"
}

# The terminal modes are back as they were, and the shell's screen with them.
check_restored() {  # TAG
	shell "echo EXIT-\$?; if cmp -s '$WORK/stty.before' <(stty -g); then echo STTY-SAME; else echo STTY-CHANGED; fi" "$1"
	screen | grep -qxF "STTY-SAME" || fail "terminal modes not restored ($1)"
	screen | grep -qF "Mirethorn text module driver" && fail "the driver's screen stayed ($1)"
	shell "echo MODES \$(stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|ixon|isig)' | sort)" "$1-modes"
	screen | grep -qxF "MODES echo icanon isig ixon" || fail "normal modes missing ($1)"
}

# --- Without a terminal the module refuses cleanly and writes nothing. ---
"$BIN" "$WORK/lib/" </dev/null >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" -eq 1 ] || fail "without a terminal the driver ended with $status"
grep -qF "Unable to prepare any 'display module'!" "$WORK/err" || fail "no module message: $(cat "$WORK/err")"
[ -s "$WORK/out" ] && fail "output written without a terminal"

# --- 256 colours and UTF-8. ---
start_session tmux-256color C.UTF-8
screen | grep -qxF "colours: complex" || fail "not in complex colour mode"
for i in $(seq 0 15); do
	row=$(screen | sed -n "$((3 + i))p")
	case "$row" in "colour $(printf '%2d' "$i") "*) ;; *) fail "colour row $i is '$row'";; esac
done
screen | grep -qF "glyphs: ░▒▓█·" || fail "code-page glyphs not shown"

# Each game colour in its nearest fixed colour.
colour_check() {  # TEXT INDEX
	screen -e | grep -F -- "$1" | grep -qF "38;5;$2m" || fail "'$1' not in colour $2"
}
colour_check "Mirethorn text module driver" 231
colour_check "colour  2 slate" 244
colour_check "colour  3 orange" 208
colour_check "colour 10 violet" 201
colour_check "colour 11 yellow" 226
colour_check "colour 13 light green" 46
colour_check "colour 14 light blue" 51

keys "97 90 53" a Z 5
keys "27" Escape
keys "27 120" M-x
keys "8 9 13" BSpace Tab Enter
keys "19 17" C-s C-q
keys "31 120 52 56 13" Up
keys "31 120 53 48 13" Down
keys "31 120 52 66 13" Left
keys "31 120 52 68 13" Right
keys "31 120 52 55 13 31 120 52 70 13" Home End
keys "31 120 52 57 13 31 120 53 49 13" PPage NPage
keys "31 120 53 50 13 31 120 53 51 13" IC DC
keys "31 83 120 52 56 13" S-Up
keys "31 67 120 52 66 13" C-Left
keys "31 65 120 52 56 13" M-Up
keys "31 120 51 66 13" F1
keys "31 83 120 51 66 13" S-F1
keys "31 67 120 51 70 13" C-F5
keys "31 120 56 54 13" F12
# The keypad in application mode, as tmux sends it and as raw sequences.
keys "31 120 52 56 13" KP8
keys "31 120 52 67 13" KP5
keys "31 120 53 50 13" KP0
keys "31 120 53 51 13" KP.
keys "31 120 52 69 13 31 120 52 65 13" KP+ KP-
keys "42 47 13" KP* KP/ KPEnter
keys "31 120 52 70 13" -l $'\eOq'
keys "31 120 52 57 13" -l $'\eOy'
# The keypad in numeric mode sends plain digits.
keys "55 51" -l 73
# An unknown sequence is swallowed whole.
keys "98" -l $'\e[99~b'

# ^Z gives the terminal back; on resuming the screen is shown again.
T send-keys -t "$PANE" C-z
wait_text "Stopped"
shell "if cmp -s '$WORK/stty.before' <(stty -g); then echo SUSPENDED-SAME; else echo SUSPENDED-CHANGED; fi" suspended
screen | grep -qxF "SUSPENDED-SAME" || fail "terminal modes not restored on ^Z"
T send-keys -t "$PANE" "clear; fg" Enter
wait_text "Mirethorn text module driver"
wait_text "glyphs: ░▒▓█·"
keys "97" a

# Too small a terminal asks to be enlarged; enlarged, the game is back.
T resize-window -t "$PANE" -x 60 -y 20
wait_text "Please enlarge the terminal"
T resize-window -t "$PANE" -x 80 -y 24
wait_text "Mirethorn text module driver"
wait_text "glyphs: ░▒▓█·"
T resize-window -t "$PANE" -x 100 -y 30
wait_line "colours: complex"
keys "98" b

T send-keys -t "$PANE" q
wait_line '$'
check_restored complex
screen | grep -qxF "EXIT-0" || fail "the driver did not end normally"

# A fatal error at start gives the terminal back before its message.
mkdir -p "$WORK/lib/xtra"
head -c 100 /dev/zero > "$WORK/lib/xtra/vesklar.fnt"
shell "clear; '$BIN' '$WORK/lib/' -g; echo STATUS-\$?" corrupt
screen | grep -qxF "term_driver: Corrupt 'vesklar.fnt' file" || fail "the font message was lost"
screen | grep -qxF "STATUS-1" || fail "the corrupt font did not end the program with 1"
check_restored corrupt
rm -r "$WORK/lib/xtra"

# --- Eight colours and no UTF-8: the fixed colours and ASCII look-alikes. ---
start_session screen C
screen | grep -qxF "colours: simple" || fail "not in simple colour mode"
screen | grep -qF "glyphs: .:##." || fail "no ASCII look-alikes"
# Attribute 14 (yellow) is bright brown: bold on eight colours.
screen -e | grep -F "colour 11 yellow" | grep -F $'\e[1m' | grep -qF $'\e[33m' || fail "yellow is not bold brown"
screen -e | grep -F "colour  4 red" | grep -qF $'\e[31m' || fail "red is not red"
keys "31 120 52 56 13" Up
# ^C still interrupts the program, and the terminal is restored.
T send-keys -t "$PANE" C-c
wait_line '$'
check_restored simple

# A terminal that cannot place the cursor is refused, and left as it was.
shell "clear; TERM=dumb '$BIN' '$WORK/lib/'; echo DUMB-\$?" dumb
screen | grep -qxF "DUMB-1" || fail "a dumb terminal was not refused"
screen | grep -qF "Unable to prepare any 'display module'!" || fail "no module message on a dumb terminal"
check_restored dumb

echo "PASS"
