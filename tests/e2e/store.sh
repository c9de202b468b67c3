#!/usr/bin/env bash
# A new character walks from its starting place into the general store,
# buys a flask of oil, sells one of its rations, looks at its pack from the
# store's sale prompt and leaves; the gold shown in the store and on the
# side panel and the pack's contents must agree with the prices paid and
# received.  Every wait polls.
set -u

BIN="${VESKLAR_BINARY_DIR:?}/vesklar"
SRC="${VESKLAR_SOURCE_DIR:?}"
source "$(dirname "$0")/lib/harness.bash"
harness_init store
[ -x "$BIN" ] || { echo "FAIL: no $BIN"; exit 1; }

cp -r "$SRC/lib" "$WORK/lib"
rm -f "$WORK/lib/data/"*.raw "$WORK/lib/save/Tester"

open_shell tmux-256color C.UTF-8
key() { T send-keys -t "$PANE" "$@"; }

# walk_keys TARGET: the direction keys of a shortest walk over open floor
# from the '@' to the first map cell showing TARGET (eight directions), or
# the one step that attacks a townsperson standing next to the '@'.
walk_keys() {
	screen | awk -v TARGET="$1" '
	{ line[NR] = $0 }
	END {
		for (r = 2; r <= 23; r++) for (c = 14; c <= length(line[r]); c++) {
			ch = substr(line[r], c, 1)
			if (ch == "@") { sr = r; sc = c }
			if (ch == "." || ch == TARGET || ch == "@") ok[r, c] = 1
			if (ch == TARGET && !tr) { tr = r; tc = c }
		}
		if (!sr || !tr) exit 1
		split("-1 -1 -1 0 0 1 1 1", dy, " "); split("-1 0 1 -1 1 -1 0 1", dx, " ")
		split("7 8 9 4 6 1 2 3", dir, " ")
		# A townsperson next to the walker is fought off first.
		for (d = 1; d <= 8; d++) {
			ch = substr(line[sr + dy[d]], sc + dx[d], 1)
			if (ch ~ /[a-zA-Z]/) { print dir[d]; exit 0 }
		}
		head = 1; tail = 1; qr[1] = sr; qc[1] = sc; seen[sr, sc] = 1
		while (head <= tail) {
			r = qr[head]; c = qc[head]; head++
			if (r == tr && c == tc) break
			for (d = 1; d <= 8; d++) {
				nr = r + dy[d]; nc = c + dx[d]
				if (!ok[nr, nc] || seen[nr, nc]) continue
				seen[nr, nc] = 1; from[nr, nc] = d; qr[++tail] = nr; qc[tail] = nc
			}
		}
		if (!seen[tr, tc]) exit 1
		path = ""; r = tr; c = tc
		while (r != sr || c != sc) { d = from[r, c]; path = dir[d] " " path; r -= dy[d]; c -= dx[d] }
		print path
	}'
}

# gold_left: the store's "Gold Remaining" figure.
gold_left() { screen | sed -n 's/.*Gold Remaining: *\([0-9]*\).*/\1/p'; }

# settle_messages: answers every "-more-" of the top line until the store's
# menu is back.
settle_messages() {
	local deadline=$((SECONDS + WAIT_SECONDS))
	while ((SECONDS < deadline)); do
		if screen | sed -n 1p | grep -qF -- "-more-"; then
			key Enter
		elif screen | grep -qF "You may:"; then
			return 0
		fi
		sleep 0.05
	done
	fail "the messages never settled"
}

# await_message PATTERN: answers "-more-" until the top line matches the
# sed PATTERN, and prints the pattern's first group.
await_message() {
	local deadline=$((SECONDS + WAIT_SECONDS)) top found
	while ((SECONDS < deadline)); do
		top=$(screen | sed -n 1p)
		found=$(sed -n "s/.*$1.*/\1/p" <<<"$top")
		[ -n "$found" ] && { echo "$found"; return 0; }
		grep -qF -- "-more-" <<<"$top" && key Enter
		sleep 0.05
	done
	fail "the top line never showed '$1'"
}

# haggle QUESTION LABEL: answers the shopkeeper at once, by accepting a
# final price or by naming the price asked.
haggle() {
	local deadline=$((SECONDS + WAIT_SECONDS))
	until screen | sed -n 1p | grep -qF -- "$1"; do
		((SECONDS < deadline)) || fail "the shopkeeper never asked '$1'"
		screen | sed -n 1p | grep -qF -- "-more-" && key Enter
		sleep 0.05
	done
	if screen | sed -n 1p | grep -qF "[accept]"; then
		key Enter
	else
		local price
		price=$(screen | sed -n "2s/^$2 :  \([0-9]*\).*/\1/p")
		[ -n "$price" ] || fail "no price to answer"
		key "$price" Enter
	fi
}

# await_answering TEXT: until TEXT shows, answering any "-more-" before it.
await_answering() {
	local deadline=$((SECONDS + WAIT_SECONDS))
	until screen | grep -qF -- "$1"; do
		((SECONDS < deadline)) || fail "the screen never showed '$1'"
		screen | sed -n 1p | grep -qF -- "-more-" && key Enter
		sleep 0.05
	done
}

# --- A new character -------------------------------------------------------------
# The town is new each game: its people may kill a fresh character on the
# way, and then a new one is made for the walk.
new_character() {
	key "clear; VESKLAR_PATH='$WORK/lib' '$BIN' -mibm -uTester; echo store-status=\$?" Enter
	wait_text "[Press any key to continue]"
	key x
	await_answering "Choose a sex (a-b, or * for random):"; key b
	wait_text "Choose a race ("; key a
	wait_text "Choose a class ("; key a
	wait_text "Choose a Style ("; key a
	wait_text "Choose a Game Type ("; key a
	wait_text "Modify options (y/n)?"; key n
	wait_text "['r' to reroll, or ESC to accept]"; key Escape
	wait_text "Enter a name for your character: Tester"; key Enter
	wait_text "['Q' to suicide, 'S' to start over, or ESC to continue]"; key Escape
	wait_line "$(printf '%79s' Town)"
}

dead() { screen | grep -qF "[(i)nformation, (m)essages"; }

# Leaves the tombstone's menu and the game.
bury() {
	key Escape
	wait_text "Do you want to quit? [y/n]"
	key y
	wait_text "store-status=0"
}

# --- Into the general store ----------------------------------------------------------
# One step at a time, the walk found again after every step, since the
# townspeople move and their messages stop the keys.  FALSE when the
# walker died on the way.
walk_into_store() {
	local steps=0 before path deadline
	until screen | grep -qF "General Store ("; do
		dead && return 1
		((steps++ < 300)) || fail "the walk to the general store never ended"
		if screen | sed -n 1p | grep -qF -- "-more-"; then
			key Escape
			sleep 0.05
			continue
		fi
		before=$(screen)
		path=$(walk_keys 1) || { sleep 0.1; continue; }
		key "${path%% *}"
		deadline=$((SECONDS + 3))
		while [ "$(screen)" = "$before" ] && ((SECONDS < deadline)); do sleep 0.02; done
	done
}

attempt=0
until new_character && walk_into_store; do
	((++attempt < 5)) || fail "five characters died on the way to the store"
	bury
done
wait_text "You may:"
# A townsperson may have robbed the walker on the way: the gold counted
# from here is the store's figure.
gold=$(gold_left)
[ -n "$gold" ] || fail "the store shows no gold"

# The flask of oil, on the first page or the second.
find_flask() { screen | grep -E '^[a-x]\) [0-9]+ Flasks of Oil|^[a-x]\) a Flask of Oil' | head -1; }
entry=$(find_flask)
if [ -z "$entry" ] && screen | grep -qF -- "-more-"; then
	key Space
	wait_text "(Page 2)"
	entry=$(find_flask)
fi
[ -n "$entry" ] || fail "the general store has no flask of oil"
letter=${entry:0:1}
key g
wait_text "Which item are you interested in?"
key "$letter"
wait_text "Quantity (0-"
key Enter
haggle "What do you offer?" Asking
paid=$(await_message "You bought a Flask of Oil ($letter) for \([0-9]*\) gold")
[ -n "$paid" ] || fail "the purchase shows no price"
settle_messages
gold=$((gold - paid))
[ "$(gold_left)" = "$gold" ] || fail "after buying, the gold is $(gold_left), not $gold"

# --- Selling a ration ------------------------------------------------------------------
key d
wait_text "Sell which item?"
key '*'
wait_text "Rations of Food"
ration=$(screen | grep -oE '[a-w]\) [0-9]+ Rations of Food' | head -1)
[ -n "$ration" ] || fail "the pack lists no rations"
rations=$(sed 's/^.) \([0-9]*\) .*/\1/' <<<"$ration")
key "${ration:0:1}"
wait_text "Quantity (0-$rations)"
key Enter
haggle "What price do you ask?" Offer
got=$(await_message "You sold a Ration of Food (.) for \([0-9]*\) gold")
[ -n "$got" ] || fail "the sale shows no price"
settle_messages
gold=$((gold + got))
[ "$(gold_left)" = "$gold" ] || fail "after selling, the gold is $(gold_left), not $gold"

# The pack now holds the flask and one ration fewer.
key d
wait_text "Sell which item?"
key '*'
wait_text "Flask of Oil"
screen | grep -qE "[a-w]\) $((rations - 1)) Rations of Food" || fail "the pack does not hold $((rations - 1)) rations"
key Escape
settle_messages

# --- Out again ---------------------------------------------------------------------------
key Escape
wait_line "$(printf '%79s' Town)"
deadline=$((SECONDS + 5))
until screen | grep -qE "^AU +$gold( |\$)"; do
	((SECONDS < deadline)) || fail "the side panel does not show $gold gold"
	sleep 0.05
done

key C-x
wait_text "Saving game... done."
wait_text "Press Return (or Escape)."
key Enter
wait_text "Hall of Fame"
key Escape
wait_text "store-status=0"

echo "store: all checks passed"
