// Keys from a terminal, through ncursesw, as a PC keyboard would report
// them: function, cursor and keypad keys by their scan codes, with Shift,
// Ctrl and Alt beside the base code wherever the terminal tells them apart
// (Shift-F1 is scan 0x3B with Shift).  The keypad works in both its modes.
// An escape sequence the layer does not know is swallowed whole, so it can
// never reach the game as a string of commands; a lone Escape is an Escape.
#pragma once

#include "platform/sys/bios_key.h"

#include <cstddef>
#include <functional>
#include <map>

class curses_screen;

// The key of a curses key code (a byte, or one of the KEY_* codes); false
// when the code means nothing to the game.
bool curses_key_to_bios(int code, bios_key *k);

// The key of an extended key capability such as "kUP5" (Ctrl-Up): the
// cursor-key names with a modifier suffix 2..8 (bits of the suffix less one:
// 1 Shift, 2 Alt, 4 Ctrl).
bool curses_extended_key_to_bios(const char *name, bios_key *k);

// Keypad sequences that terminals send without describing them, registered
// with curses when the keyboard starts.
struct curses_key_sequence {
	const char *seq;
	bios_key key;
};
extern const curses_key_sequence curses_keypad_sequences[];
extern const std::size_t curses_keypad_sequence_count;

// What follows an Escape that curses could not match.  `next` gives each
// byte (or curses key code) already waiting, -1 when none is.
enum class escape_tail {
	alone,     // just Escape
	sequence,  // an unknown control sequence, swallowed
	meta,      // Escape, then the key in *pushback (Alt held with a key)
};
// `*pushback` is a key read but not used (-1 when none): it must be read
// again as the next key.
escape_tail classify_escape(const std::function<int()> &next, int *pushback);

class curses_key_source final : public key_source {
public:
	explicit curses_key_source(curses_screen &screen) : screen_(screen) {}
	bool poll(bios_key *k) override;
	void wait(bios_key *k) override;
	void drain() override;

private:
	void start();
	bool take(int code, bios_key *k);

	curses_screen &screen_;
	bool started_ = false;
	std::map<int, bios_key> extra_;  // codes found or registered at start
};

// The keyboard of the program's terminal screen.
key_source &curses_keyboard();
