// The key-queue form of PC keys.  Keys without a character must reach the
// queue as one unambiguous sequence so that macros can name them; every
// other key is just its character.
#include "platform/sys/bios_key.h"

#include "platform/keycodes.h"
#include "platform/term.h"

std::size_t bios_key_sequence(const bios_key &k, char out[BIOS_KEY_MAX_SEQ])
{
	static const char hex[] = "0123456789ABCDEF";
	std::size_t n = 0;

	if (k.scan > 58 && k.scan != SCAN_EXTENDED) {
		out[n++] = static_cast<char>(KEY_SPECIAL_START);
		if (k.shift & BIOS_CTRL) out[n++] = 'C';
		if (k.shift & (BIOS_SHIFT_RIGHT | BIOS_SHIFT_LEFT)) out[n++] = 'S';
		if (k.shift & BIOS_ALT) out[n++] = 'A';
		out[n++] = 'x';
		out[n++] = hex[(k.scan >> 4) & 15];
		out[n++] = hex[k.scan & 15];
		out[n++] = static_cast<char>(KEY_SPECIAL_END);
	} else if (k.ascii != 0) {
		out[n++] = static_cast<char>(k.ascii);
	}
	return n;
}

void bios_key_to_queue(const bios_key &k)
{
	char seq[BIOS_KEY_MAX_SEQ];
	std::size_t n = bios_key_sequence(k, seq);
	for (std::size_t i = 0; i < n; i++) Term_keypress(static_cast<byte>(seq[i]));
}
