// Terminal keys to PC keys.  The fixed curses codes are decoded from a
// table; the codes of modified keys that a terminal describes only by
// extended names, and of the keypad sequences registered here, are found at
// start, because curses numbers them at run time.
#include "platform/sys/curses_keys.h"

#include "files/signals.h"
#include "platform/clock.h"
#include "platform/sys/curses_screen.h"

#define NCURSES_NOMACROS 1
#include <curses.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr byte SHIFT = BIOS_SHIFT_LEFT;

// A key without a character.
bios_key scan_key(byte scan, byte shift = 0)
{
	return bios_key{scan, 0, shift};
}

// The F1..F12 scan codes.
byte fkey_scan(int n)
{
	if (n <= 10) return static_cast<byte>(SCAN_F1 + n - 1);
	return n == 11 ? SCAN_F11 : SCAN_F12;
}

// Codes for the sequences this layer registers itself, far above the
// codes curses hands out.
constexpr int OWN_CODE_BASE = 0x7000;

constexpr int ESC = 27;

// How long a signal that slipped in just before a wait for a key may go
// unanswered.
constexpr int kSignalCheckMs = 100;

// The keyboard's end of the terminal is closed.
bool terminal_hung_up()
{
	struct pollfd p = {STDIN_FILENO, POLLIN, 0};
	if (poll(&p, 1, 0) < 0) return false;
	return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace

const curses_key_sequence curses_keypad_sequences[] = {
	// The keypad in application mode, as with Num Lock on a PC.
	{"\033Op", {SCAN_INSERT, '0', 0}},
	{"\033Oq", {SCAN_END, '1', 0}},
	{"\033Or", {SCAN_DOWN, '2', 0}},
	{"\033Os", {SCAN_PGDN, '3', 0}},
	{"\033Ot", {SCAN_LEFT, '4', 0}},
	{"\033Ou", {SCAN_KP_5, '5', 0}},
	{"\033Ov", {SCAN_RIGHT, '6', 0}},
	{"\033Ow", {SCAN_HOME, '7', 0}},
	{"\033Ox", {SCAN_UP, '8', 0}},
	{"\033Oy", {SCAN_PGUP, '9', 0}},
	{"\033On", {SCAN_DELETE, '.', 0}},
	{"\033OM", {SCAN_EXTENDED, 13, 0}},
	{"\033Oj", {SCAN_KP_STAR, '*', 0}},
	{"\033Ok", {SCAN_KP_PLUS, '+', 0}},
	{"\033Om", {SCAN_KP_MINUS, '-', 0}},
	{"\033Oo", {SCAN_EXTENDED, '/', 0}},
	// The keypad centre with Num Lock off.
	{"\033OE", {SCAN_KP_5, 0, 0}},
	{"\033[E", {SCAN_KP_5, 0, 0}},
};
const std::size_t curses_keypad_sequence_count =
	sizeof(curses_keypad_sequences) / sizeof(curses_keypad_sequences[0]);

bool curses_key_to_bios(int code, bios_key *k)
{
	if (code >= 0 && code < 256) {
		// Terminals send 127 for Backspace; the game knows it as ^H.
		if (code == 127 || code == 8) {
			*k = bios_key{0x0E, 8, 0};
			return true;
		}
		// Characters beyond ASCII would arrive as stray bytes of a
		// multi-byte character: the game has no use for them.
		if (code == 0 || code > 127) return false;
		*k = bios_key{0, static_cast<byte>(code), 0};
		return true;
	}

	if (code >= KEY_F(1) && code <= KEY_F(60)) {
		int n = code - KEY_F(0);
		static const byte mods[5] = {0, SHIFT, BIOS_CTRL, BIOS_CTRL | SHIFT, BIOS_ALT};
		*k = scan_key(fkey_scan((n - 1) % 12 + 1), mods[(n - 1) / 12]);
		return true;
	}

	switch (code) {
	case KEY_UP: *k = scan_key(SCAN_UP); return true;
	case KEY_DOWN: *k = scan_key(SCAN_DOWN); return true;
	case KEY_LEFT: *k = scan_key(SCAN_LEFT); return true;
	case KEY_RIGHT: *k = scan_key(SCAN_RIGHT); return true;
	case KEY_HOME: *k = scan_key(SCAN_HOME); return true;
	case KEY_END: *k = scan_key(SCAN_END); return true;
	case KEY_PPAGE: *k = scan_key(SCAN_PGUP); return true;
	case KEY_NPAGE: *k = scan_key(SCAN_PGDN); return true;
	case KEY_IC: *k = scan_key(SCAN_INSERT); return true;
	case KEY_DC: *k = scan_key(SCAN_DELETE); return true;
	case KEY_A1: *k = scan_key(SCAN_HOME); return true;
	case KEY_A3: *k = scan_key(SCAN_PGUP); return true;
	case KEY_B2: *k = scan_key(SCAN_KP_5); return true;
	case KEY_BEG: *k = scan_key(SCAN_KP_5); return true;
	case KEY_C1: *k = scan_key(SCAN_END); return true;
	case KEY_C3: *k = scan_key(SCAN_PGDN); return true;
	case KEY_SR: *k = scan_key(SCAN_UP, SHIFT); return true;
	case KEY_SF: *k = scan_key(SCAN_DOWN, SHIFT); return true;
	case KEY_SLEFT: *k = scan_key(SCAN_LEFT, SHIFT); return true;
	case KEY_SRIGHT: *k = scan_key(SCAN_RIGHT, SHIFT); return true;
	case KEY_SHOME: *k = scan_key(SCAN_HOME, SHIFT); return true;
	case KEY_SEND: *k = scan_key(SCAN_END, SHIFT); return true;
	case KEY_SPREVIOUS: *k = scan_key(SCAN_PGUP, SHIFT); return true;
	case KEY_SNEXT: *k = scan_key(SCAN_PGDN, SHIFT); return true;
	case KEY_SIC: *k = scan_key(SCAN_INSERT, SHIFT); return true;
	case KEY_SDC: *k = scan_key(SCAN_DELETE, SHIFT); return true;
	case KEY_ENTER: *k = bios_key{SCAN_EXTENDED, 13, 0}; return true;
	case KEY_BACKSPACE: *k = bios_key{0x0E, 8, 0}; return true;
	default: return false;
	}
}

bool curses_extended_key_to_bios(const char *name, bios_key *k)
{
	static const struct {
		const char *base;
		byte scan;
	} bases[] = {
		{"kUP", SCAN_UP},   {"kDN", SCAN_DOWN},  {"kLFT", SCAN_LEFT},
		{"kRIT", SCAN_RIGHT}, {"kHOM", SCAN_HOME}, {"kEND", SCAN_END},
		{"kPRV", SCAN_PGUP}, {"kNXT", SCAN_PGDN}, {"kIC", SCAN_INSERT},
		{"kDC", SCAN_DELETE},
	};
	if (!name) return false;
	for (const auto &b : bases) {
		std::size_t len = std::strlen(b.base);
		if (std::strncmp(name, b.base, len) != 0) continue;
		const char *rest = name + len;
		if (rest[0] < '2' || rest[0] > '8' || rest[1] != '\0') return false;
		int bits = rest[0] - '1';
		byte shift = 0;
		if (bits & 1) shift |= SHIFT;
		if (bits & 2) shift |= BIOS_ALT;
		if (bits & 4) shift |= BIOS_CTRL;
		*k = scan_key(b.scan, shift);
		return true;
	}
	return false;
}

escape_tail classify_escape(const std::function<int()> &next, int *pushback)
{
	*pushback = -1;
	int c = next();
	if (c < 0) return escape_tail::alone;
	if (c != '[' && c != 'O') {
		*pushback = c;
		return escape_tail::meta;
	}
	// A control sequence: parameter and intermediate bytes up to a final
	// byte.  Anything else ends it early and is a key of its own.
	for (;;) {
		int d = next();
		if (d < 0) return escape_tail::sequence;
		if (d >= 0x40 && d <= 0x7E) return escape_tail::sequence;
		if (d < 0x20 || d > 0x3F) {
			*pushback = d;
			return escape_tail::sequence;
		}
	}
}

void curses_key_source::start()
{
	if (started_ || !screen_.is_open()) return;
	started_ = true;

	int own = OWN_CODE_BASE;
	for (std::size_t i = 0; i < curses_keypad_sequence_count; i++) {
		const curses_key_sequence &s = curses_keypad_sequences[i];
		int code = key_defined(s.seq);
		if (code > 0) {
			extra_[code] = s.key;
		} else if (code == 0) {
			define_key(s.seq, own);
			extra_[own++] = s.key;
		}
		// A sequence that is the start of a longer known one is left alone.
	}

	static const char *const bases[] = {"kUP", "kDN", "kLFT", "kRIT", "kHOM",
	                                     "kEND", "kPRV", "kNXT", "kIC", "kDC"};
	for (const char *base : bases) {
		for (char m = '2'; m <= '8'; m++) {
			char name[8];
			std::snprintf(name, sizeof(name), "%s%c", base, m);
			char *seq = tigetstr(name);
			if (!seq || seq == reinterpret_cast<char *>(-1)) continue;
			int code = key_defined(seq);
			bios_key k;
			if (code > 0 && curses_extended_key_to_bios(name, &k)) extra_[code] = k;
		}
	}
}

// Turns one curses code into a key; false when it gives none (an unknown
// code, a swallowed sequence, a size change, or a screen too small to play).
bool curses_key_source::take(int code, bios_key *k)
{
	if (code == KEY_RESIZE) {
		screen_.resized();
		return false;
	}

	bool found = false;
	if (code == ESC) {
		wtimeout(stdscr, 0);
		int pushback = -1;
		escape_tail tail = classify_escape([] {
			int c = wgetch(stdscr);
			return c == ERR ? -1 : c;
		}, &pushback);
		if (pushback >= 0) ungetch(pushback);
		if (tail == escape_tail::sequence) return false;
		*k = bios_key{0x01, 27, 0};
		found = true;
	} else if (auto it = extra_.find(code); it != extra_.end()) {
		*k = it->second;
		found = true;
	} else {
		found = curses_key_to_bios(code, k);
	}

	// Keys pressed while the game cannot be seen are not the player's
	// intent: they are dropped.
	if (found && screen_.too_small()) return false;
	return found;
}

bool curses_key_source::poll(bios_key *k)
{
	if (!screen_.is_open()) return false;
	start();
	for (;;) {
		wtimeout(stdscr, 0);
		int code = wgetch(stdscr);
		if (code == ERR) return false;
		if (take(code, k)) return true;
	}
}

void curses_key_source::wait(bios_key *k)
{
	start();
	bool hung_up = false;
	for (;;) {
		if (!screen_.is_open()) {
			// The terminal has been given back: no key can come, and an
			// Escape ends whatever asked for one.
			*k = bios_key{0x01, 27, 0};
			return;
		}
		// A signal that came while no wait was under way (the screen being
		// drawn, say) interrupted nothing: act on it before sleeping.  One
		// landing between this and the read wakes nothing either, so the
		// wait is cut into slices that each end at this check.
		handle_pending_signals();
		wtimeout(stdscr, kSignalCheckMs);
		errno = 0;
		int code = wgetch(stdscr);
		if (code == ERR) {
			if (errno != EINTR && terminal_hung_up() && !hung_up) {
				// Let the hang-up handling save and end the game rather
				// than wait here for keys that cannot come.
				hung_up = true;
				std::raise(SIGHUP);
			}
			// A signal woke the wait (or the hang-up was just raised):
			// this is a safe point to act on it.
			handle_pending_signals();
			if (hung_up) sys_delay_ms(100);
			continue;
		}
		if (take(code, k)) return;
	}
}

void curses_key_source::drain()
{
	bios_key k;
	while (poll(&k)) {
	}
}

key_source &curses_keyboard()
{
	static curses_key_source keyboard(curses_terminal());
	return keyboard;
}
