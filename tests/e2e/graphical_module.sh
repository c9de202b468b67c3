#!/usr/bin/env bash
# The graphical display module in a real window on a virtual X display:
# the window opens under its title, keys typed into it reach the key queue
# as the game's codes and special-key sequences, and Ctrl-PrintScreen saves
# the screen, whose cells hold the sixteen game colours at palette entries
# 240..255, and says so on the top line.  Without a tile picture graphics
# stay off; with one, a map cell shows its tile over the terrain's.
set -euo pipefail

SRC=${VESKLAR_SOURCE_DIR:?}
BIN=${VESKLAR_BINARY_DIR:?}
DRIVER="$BIN/dos_driver"
SELF=$(readlink -f "$0")

fail() {
	echo "FAIL: $*" >&2
	exit 1
}

# Polls until the command succeeds; fails after $1 seconds.
wait_for() {
	local limit=$1
	shift
	local deadline=$((SECONDS + limit))
	until "$@"; do
		((SECONDS < deadline)) || return 1
		sleep 0.05
	done
}

if [[ "${1:-}" != --inside ]]; then
	command -v xvfb-run >/dev/null || fail "xvfb-run is not installed"
	command -v xdotool >/dev/null || fail "xdotool is not installed"
	[[ -x "$DRIVER" ]] || fail "no $DRIVER"

	# A global of the game named like one the library exports (screen, font,
	# key, ...) would silently take the library's place.
	LIBALLEG="$(pkg-config --variable=libdir allegro)/liballeg.so"
	[[ -f "$LIBALLEG" ]] || fail "no $LIBALLEG"
	shared=$(comm -12 \
		<(nm -D --defined-only "$LIBALLEG" | awk 'NF == 3 {print $3}' | sort -u) \
		<({ nm --defined-only "$BIN/libvesklar_lib.a"; nm -D --defined-only "$BIN/vesklar-window.so"; } |
			awk 'NF == 3 && $2 ~ /^[A-Z]$/ && $3 !~ /^(__bss_start|_edata|_end)$/ {print $3}' | sort -u))
	[[ -z "$shared" ]] || fail "names shared with the graphics library: $shared"

	WORK=$(mktemp -d)
	trap 'rm -rf "$WORK"' EXIT
	mkdir -p "$WORK/lib/user" "$WORK/lib/xtra/font"
	cp "$SRC/lib/xtra/font/xm8x13.fnt" "$WORK/lib/xtra/font/"
	# No audio in the test machine; graphics are asked for, but there is no
	# tile picture yet.
	printf '[Vesklar]\nSound = 0\nGraphics = 1\n' >"$WORK/vekdos.cfg"

	cd "$WORK"
	export VESKLAR_PATH="$WORK/lib/"
	xvfb-run -a -s "-screen 0 1024x768x24" bash "$SELF" --inside
	exit $?
fi

# --- inside the virtual display, in the work directory ----------------------
KEYS=keys.txt
DUMP=lib/user/dump.bmp
# A loaded machine may start the virtual display late: wait until it answers.
wait_for 20 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "the virtual display never answered"
"$DRIVER" "$KEYS" 2>driver.err &
PID=$!
trap 'kill $PID 2>/dev/null || true' EXIT

find_window() {
	WIN=$(xdotool search --name '^Mirethorn$' 2>/dev/null | tail -n 1)
	[[ -n "$WIN" ]] && grep -q '^ready ' "$KEYS" 2>/dev/null
}
wait_for 30 find_window || fail "no window named Mirethorn; driver said: $(cat driver.err)"
xdotool windowfocus --sync "$WIN"
grep -qx 'ready 1' "$KEYS" || fail "windows: $(head -n 1 "$KEYS")"
grep -qx 'dos_driver: Cannot initialize graphics!' driver.err ||
	fail "no word of the missing tiles: $(cat driver.err)"

# The codes the driver has read so far, on one line.
codes() { tail -n +2 "$KEYS" | tr '\n' ' ' | sed 's/ $//'; }
codes_are() { [[ "$(codes)" == "$1" ]]; }

# a, Escape, F1, Shift-F1, keypad 8, keypad Enter, Ctrl-A, PrintScreen.
xdotool key --window "$WIN" a Escape F1 shift+F1 KP_8 KP_Enter ctrl+a Print
want="97 27 31 120 51 66 13 31 83 120 51 66 13 31 120 52 56 13 13 1 31 120 55 50 13"
wait_for 20 codes_are "$want" || fail "keys read: '$(codes)', wanted '$want'"

# Ctrl-PrintScreen: the dump, then "Screen dump saved." and a -more- prompt.
xdotool key --window "$WIN" ctrl+Print
wait_for 20 "$DRIVER" --bmp "$DUMP" >/dev/null 2>&1 || fail "no readable $DUMP"
"$DRIVER" --bmp "$DUMP" >cells.txt
grep -qx 'size 640 480' cells.txt || fail "dump size: $(head -n 1 cells.txt)"
# Colour c is on row c + 1, drawn in palette entry 240 + c; colour 0 (dark)
# cannot be seen on the dark background, and nothing else is drawn.
grep -qx 'row 1:' cells.txt || fail "row 1: $(grep '^row 1:' cells.txt)"
for c in $(seq 1 15); do
	grep -qx "row $((c + 1)): $((240 + c))" cells.txt ||
		fail "colour $c: $(grep "^row $((c + 1)):" cells.txt)"
done
grep -qx 'row 17:' cells.txt || fail "row 17 is not empty"
grep -qx 'pal 240 0 0 0' cells.txt || fail "dark: $(grep '^pal 240 ' cells.txt)"
grep -qx 'pal 241 255 255 255' cells.txt || fail "white: $(grep '^pal 241 ' cells.txt)"
grep -qx 'pal 251 255 255 0' cells.txt || fail "yellow: $(grep '^pal 251 ' cells.txt)"

# A second dump, taken while the -more- prompt of the first waits, shows the
# message in white and the prompt in light blue on the top line (the
# cursor may stand there too).
rm -f "$DUMP"
xdotool key --window "$WIN" ctrl+Print
wait_for 20 "$DRIVER" --bmp "$DUMP" >/dev/null 2>&1 || fail "no second $DUMP"
"$DRIVER" --bmp "$DUMP" >cells2.txt
top=$(grep '^row 0:' cells2.txt)
[[ " $top " == *" 241 "* && " $top " == *" 254 "* ]] || fail "top line: $top"

# Each prompt takes its Escape; then q ends the driver.  Neither Escape nor
# the dumps reach the game as keys.
xdotool key --window "$WIN" Escape Escape q
wait_for 20 codes_are "$want 113" || fail "keys after the dumps: '$(codes)'"
wait "$PID" || fail "the driver ended with status $?"

# With a tile picture, graphics come on and the map cell shows tile 1 (its
# transparent pixels left out) over tile 0.  This mode has three windows.
mkdir -p lib/xtra/graf
printf '[Vesklar]\nSound = 0\nGraphics = 1\n\n[Mode-1]\nnum_windows = 3\n\n' >vekdos.cfg
printf '[Term-1-1]\nx = 0\ny = 320\ncols = 40\nrows = 10\n\n' >>vekdos.cfg
printf '[Term-1-2]\nx = 320\ny = 320\ncols = 40\nrows = 10\n' >>vekdos.cfg
"$DRIVER" --tiles lib/xtra/graf/8x8.bmp
rm -f "$DUMP"
KEYS=keys2.txt
"$DRIVER" "$KEYS" 2>driver2.err &
PID=$!
wait_for 30 find_window || fail "no second window; driver said: $(cat driver2.err)"
xdotool windowfocus --sync "$WIN"
grep -qx 'ready 3' "$KEYS" || fail "windows: $(head -n 1 "$KEYS")"
xdotool key --window "$WIN" ctrl+Print
wait_for 20 "$DRIVER" --bmp "$DUMP" >/dev/null 2>&1 || fail "no dump with tiles"
"$DRIVER" --bmp "$DUMP" >cells3.txt
grep -qx 'row 17: 5 7' cells3.txt || fail "tile cell: $(grep '^row 17:' cells3.txt)"
grep -qx 'row 2: 241' cells3.txt || fail "text with tiles: $(grep '^row 2:' cells3.txt)"
[[ ! -s driver2.err ]] || fail "the driver complained: $(cat driver2.err)"
xdotool key --window "$WIN" Escape q
wait_for 20 codes_are "113" || fail "keys with tiles: '$(codes)'"
wait "$PID" || fail "the second driver ended with status $?"
trap - EXIT
echo "graphical module: ok"
