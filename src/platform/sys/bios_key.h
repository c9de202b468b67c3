// Keys as a PC keyboard service reports them (scan code, character, shift
// state), and the one rule by which the text display module turns such a key
// into key-queue entries.  Key sources hide where the keys come from, so the
// module reads a real terminal and the tests a script of keys.
#pragma once

#include "platform/basic_types.h"

#include <cstddef>

// Shift-state bits.
inline constexpr byte BIOS_SHIFT_RIGHT = 0x01;
inline constexpr byte BIOS_SHIFT_LEFT = 0x02;
inline constexpr byte BIOS_CTRL = 0x04;
inline constexpr byte BIOS_ALT = 0x08;

// Scan codes of the keys without a character (only codes above 58 and the
// code 224 are told apart from plain characters).
inline constexpr byte SCAN_F1 = 0x3B;   // F1..F10 are 0x3B..0x44
inline constexpr byte SCAN_F11 = 0x85;
inline constexpr byte SCAN_F12 = 0x86;
inline constexpr byte SCAN_HOME = 0x47; // also keypad 7
inline constexpr byte SCAN_UP = 0x48;   // keypad 8
inline constexpr byte SCAN_PGUP = 0x49; // keypad 9
inline constexpr byte SCAN_KP_MINUS = 0x4A;
inline constexpr byte SCAN_LEFT = 0x4B; // keypad 4
inline constexpr byte SCAN_KP_5 = 0x4C;
inline constexpr byte SCAN_RIGHT = 0x4D; // keypad 6
inline constexpr byte SCAN_KP_PLUS = 0x4E;
inline constexpr byte SCAN_END = 0x4F;  // keypad 1
inline constexpr byte SCAN_DOWN = 0x50; // keypad 2
inline constexpr byte SCAN_PGDN = 0x51; // keypad 3
inline constexpr byte SCAN_INSERT = 0x52; // keypad 0
inline constexpr byte SCAN_DELETE = 0x53; // keypad .
inline constexpr byte SCAN_KP_STAR = 0x37;
inline constexpr byte SCAN_EXTENDED = 224; // keypad Enter and '/'

struct bios_key {
	byte scan = 0;   // the key's scan code (0 when only the character matters)
	byte ascii = 0;  // the character, 0 when the key has none
	byte shift = 0;  // BIOS_* bits held when the key was pressed
};

inline bool operator==(const bios_key &l, const bios_key &r)
{
	return l.scan == r.scan && l.ascii == r.ascii && l.shift == r.shift;
}

// The longest sequence a key turns into: 31 C S A x h h 13.
inline constexpr std::size_t BIOS_KEY_MAX_SEQ = 8;

// The key-queue entries of `k`: a key whose scan code is above 58 and not
// 224 becomes 31, then 'C' (Ctrl held), 'S' (a Shift held), 'A' (Alt held),
// 'x', the scan code as two upper-case hex digits, and 13; any other key is
// its character, or nothing when it has none.  Returns how many were written.
std::size_t bios_key_sequence(const bios_key &k, char out[BIOS_KEY_MAX_SEQ]);

// Puts the entries of `k` into the current term's key queue.
void bios_key_to_queue(const bios_key &k);

// Where keys come from.
class key_source {
public:
	virtual ~key_source() = default;
	// A key if one is waiting; never waits.
	virtual bool poll(bios_key *k) = 0;
	// Waits until a key is there.
	virtual void wait(bios_key *k) = 0;
	// Discards every key waiting.
	virtual void drain() = 0;
};
