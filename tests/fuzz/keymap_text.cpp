// The text form of keys, both ways, as the keymap and macro commands and
// the preference files use it: the first byte gives the size of the
// buffer written (so every size from 1 up is tried, each buffer exactly
// that large, and the sanitizer sees any byte written past it); the rest
// is the text, converted to keys and the result back to text, and also
// taken as keys and converted to text directly.
#include "fuzz/fuzz_support.h"

#include "platform/input.h"

#include <memory>
#include <string>

int fuzz_keymap_text(const std::uint8_t *data, std::size_t size)
{
	if (size < 1) return 0;
	std::size_t max = std::size_t{data[0]} * 4 + 1;
	std::string text(reinterpret_cast<const char *>(data + 1), size - 1);

	auto keys = std::make_unique<char[]>(max);
	text_to_ascii(keys.get(), max, text.c_str());
	auto back = std::make_unique<char[]>(max);
	ascii_to_text(back.get(), max, keys.get());
	auto direct = std::make_unique<char[]>(max);
	ascii_to_text(direct.get(), max, text.c_str());
	return 0;
}
