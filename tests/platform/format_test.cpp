// The bounded formatter: every conversion, the caller's bound, malformed
// formats, the %v hook, and the shared buffer's growth.
#include "platform/format.h"

#include "support/global_guard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Each row of the conversion table pairs a bound with a lambda around one strnfmt call, so calls
// with unlike argument lists fit one array and a single loop checks text, length and bound. The
// tests after it check effects that outlive or bypass the returned text: counts stored through
// pointers, the global hook, the shared buffer's size and the gamma table. Those globals carry
// over from call to call, so the hook test keeps the old hook in a guard and the buffer test
// starts from vformat_kill.
struct FormatCase {
	const char *name;
	unsigned max;  // the caller's bound
	std::function<unsigned(char *, unsigned)> call;
	std::string expect;
};

// As long as one conversion may get, so in "long string cut" the added "bcd" must be dropped while
// the '|' after the conversion still comes out.
const std::string k1023(1023, 'a');

TEST(Format, ConversionsBoundsAndErrors)
{
	// The bound counts the terminator: with 5, "abcdefgh" gives "abcd" and a return value of 4,
	// the characters stored and not the 8 wanted. The two long specifications sit either side of a
	// limit: '%', 97 zeros and "9d" make 100 characters and pass with width 9, while '%', 100
	// zeros and 'd' make 102 and empty the whole result.
	const FormatCase cases[] = {
		// Plain text and the bound.
		{"plain", 64, [](char *b, unsigned m) { return strnfmt(b, m, "Hello"); }, "Hello"},
		{"null format", 64, [](char *b, unsigned m) { return strnfmt(b, m, nullptr); }, ""},
		{"cut string", 5, [](char *b, unsigned m) { return strnfmt(b, m, "%s", "abcdefgh"); }, "abcd"},
		{"cut text", 5, [](char *b, unsigned m) { return strnfmt(b, m, "abcdefgh"); }, "abcd"},
		{"percents", 5, [](char *b, unsigned m) { return strnfmt(b, m, "%%%%%%%%"); }, "%%%%"},
		{"percents cut", 3, [](char *b, unsigned m) { return strnfmt(b, m, "%%%%%%%%"); }, "%%"},
		{"bound one", 1, [](char *b, unsigned m) { return strnfmt(b, m, "%d", 5); }, ""},
		// Integer, character, pointer and floating conversions.
		{"ints", 64, [](char *b, unsigned m) { return strnfmt(b, m, "%d %i %u %o %x %X", -5, 6, 7u, 8, 255, 255); },
		 "-5 6 7 10 ff FF"},
		{"long is 32 bits", 64, [](char *b, unsigned m) { return strnfmt(b, m, "%ld %lu %ld", s32b{-70000}, u32b{4000000000u}, s32b{2147483647}); },
		 "-70000 4000000000 2147483647"},
		{"flags", 64, [](char *b, unsigned m) { return strnfmt(b, m, "[%-4d][%+d][%04d][% d][%#x]", 1, 2, 3, 4, 255); },
		 "[1   ][+2][0003][ 4][0xff]"},
		{"char", 64, [](char *b, unsigned m) { return strnfmt(b, m, "%c%c", 'a', '!'); }, "a!"},
		{"floats", 64, [](char *b, unsigned m) { return strnfmt(b, m, "%.2f %e %g %G %E", 3.14159, 1500.0, 0.5, 1e20, 2.0); },
		 "3.14 1.500000e+03 0.5 1E+20 2.000000E+00"},
		{"pointer", 64, [](char *b, unsigned m) { return strnfmt(b, m, "%p", reinterpret_cast<void *>(0x1234)); }, "0x1234"},
		// Stars.
		{"star width and precision", 64, [](char *b, unsigned m) { return strnfmt(b, m, "%5.*d", 3, 7); }, "  007"},
		{"star width", 64, [](char *b, unsigned m) { return strnfmt(b, m, "[%*s]", 6, "ab"); }, "[    ab]"},
		{"negative star width", 64, [](char *b, unsigned m) { return strnfmt(b, m, "[%*s]", -6, "ab"); }, "[ab    ]"},
		{"negative star precision", 64, [](char *b, unsigned m) { return strnfmt(b, m, "[%.*s]", -1, "abc"); }, "[abc]"},
		// Strings.
		{"null string", 64, [](char *b, unsigned m) { return strnfmt(b, m, "[%s]", static_cast<cptr>(nullptr)); }, "[]"},
		{"precision", 64, [](char *b, unsigned m) { return strnfmt(b, m, "%.3s|%-5s|%5s", "abcdef", "ab", "cd"); },
		 "abc|ab   |   cd"},
		// Capitalised conversions.
		{"caret", 64, [](char *b, unsigned m) { return strnfmt(b, m, "%^s", "  word"); }, "  Word"},
		{"caret digit", 64, [](char *b, unsigned m) { return strnfmt(b, m, "%^s", "3 orcs"); }, "3 orcs"},
		{"caret upper", 64, [](char *b, unsigned m) { return strnfmt(b, m, "%^s", "Grip"); }, "Grip"},
		{"caret width", 64, [](char *b, unsigned m) { return strnfmt(b, m, "%^8s.", "kobold"); }, "  Kobold."},
		{"caret in text", 64, [](char *b, unsigned m) { return strnfmt(b, m, "You hit %s. %^s dies.", "the orc", "the orc"); },
		 "You hit the orc. The orc dies."},
		// One conversion never passes 1023 characters.
		{"wide field cut", 4096, [](char *b, unsigned m) { return strnfmt(b, m, "%2000d", 1); }, std::string(1023, ' ')},
		{"long string cut", 4096, [](char *b, unsigned m) { return strnfmt(b, m, "%s|", (k1023 + "bcd").c_str()); },
		 k1023 + "|"},
		// Malformed formats give nothing at all.
		{"lone percent", 64, [](char *b, unsigned m) { return strnfmt(b, m, "abc%"); }, ""},
		{"unfinished", 64, [](char *b, unsigned m) { return strnfmt(b, m, "abc%-5"); }, ""},
		{"h", 64, [](char *b, unsigned m) { return strnfmt(b, m, "x%hd", 1); }, ""},
		{"L", 64, [](char *b, unsigned m) { return strnfmt(b, m, "x%Lf", 1.0); }, ""},
		{"unknown letter", 64, [](char *b, unsigned m) { return strnfmt(b, m, "x%k"); }, ""},
		{"position", 64, [](char *b, unsigned m) { return strnfmt(b, m, "x%2$d", 1); }, ""},
		{"long conversion", 64, [](char *b, unsigned m) { return strnfmt(b, m, ("%" + std::string(100, '0') + "d").c_str(), 1); }, ""},
		{"conversion of 100 is fine", 2000, [](char *b, unsigned m) { return strnfmt(b, m, ("%" + std::string(97, '0') + "9d").c_str(), 1); },
		 "000000001"},
		// Text that no longer fits is not examined: the cut comes first.
		{"error past the bound", 4, [](char *b, unsigned m) { return strnfmt(b, m, "abcdef%"); }, "abc"},
	};
	for (const FormatCase &c : cases) {
		// Larger than the greatest bound in the table, 4096, so that buf[c.max] is still inside
		// the array.
		char buf[4200];
		// The filler holds no zero byte, so the text read back ends where the call itself put its
		// terminator.
		std::memset(buf, 'Z', sizeof(buf));
		unsigned len = c.call(buf, c.max);
		EXPECT_EQ(std::string(buf), c.expect) << c.name;
		EXPECT_EQ(len, c.expect.size()) << c.name;
		// A bound of max allows indexes 0 to max - 1; the byte at max is the first one the call
		// must leave alone.
		EXPECT_EQ(buf[c.max], 'Z') << c.name << ": wrote past the bound";
	}
}

TEST(Format, CountStoresCharactersSoFar)
{
	char buf[64];
	// Both start at -1, a value no count can have, so a %n that stored nothing would show.
	int at = -1;
	int at2 = -1;
	// "abc" makes the first count 3, "de" brings the second to 5, and the '!' gives the returned
	// 6. %n takes a pointer argument but adds no text.
	EXPECT_EQ(strnfmt(buf, sizeof(buf), "abc%n%s%n!", &at, "de", &at2), 6u);
	EXPECT_STREQ(buf, "abcde!");
	EXPECT_EQ(at, 3);
	EXPECT_EQ(at2, 5);
}

// Prints the specification it was handed next to the int behind the pointer, so a test can read
// both from the output. The argument must point to a real int, which is why the made-up address
// 0x10 is used before this hook is installed. It calls strnfmt from inside a strnfmt call, so the
// formatter has to bear being re-entered.
unsigned bracket_hook(char *buf, unsigned max, cptr fmt, vptr arg)
{
	return strnfmt(buf, max, "{%s:%d}", fmt, *static_cast<int *>(arg));
}

TEST(Format, PointerConversionsGoThroughTheHook)
{
	// The %r below changes this global, and the change would otherwise reach the tests that run
	// later.
	GlobalGuard keep_hook(vstrnfmt_aux);
	char buf[64];
	int v = 42;
	strnfmt(buf, sizeof(buf), "%v", reinterpret_cast<vptr>(0x10));
	EXPECT_STREQ(buf, "<<0x10>>");
	// Called directly, the default hook keeps to the bound as well: 5 leaves four characters of
	// "<<0x10>>".
	EXPECT_EQ(vstrnfmt_aux_dflt(buf, 5, "%v", reinterpret_cast<vptr>(0x10)), 4u);
	EXPECT_STREQ(buf, "<<0x");

	// %r installs the hook for the rest of this and later formats.
	EXPECT_EQ(strnfmt(buf, sizeof(buf), "%r%-3v %^V", bracket_hook, &v, &v), 17u);
	// The hook sees flags and width as written, but the caret is taken out first: "%^V" arrives as
	// "%V". The lengths are 9 + 1 + 7 = 17.
	EXPECT_STREQ(buf, "{%-3v:42} {%V:42}");
	// There is no %r in this format, so the braces show that the hook outlived the call that
	// installed it.
	strnfmt(buf, sizeof(buf), "%v", &v);
	EXPECT_STREQ(buf, "{%v:42}");
}

TEST(Format, ArrayBoundStrfmt)
{
	// strfmt gets no size argument; it has to work out the 6 from the array, which leaves five
	// characters and the terminator.
	char small[6];
	EXPECT_EQ(strfmt(small, "%s", "longer than six"), 5u);
	EXPECT_STREQ(small, "longe");
}

TEST(Format, SharedBufferGrowsAndStaysGrown)
{
	// Earlier tests may have grown the buffer, and the sizes below hold only when it starts from
	// nothing.
	vformat_kill();
	char *first = format(nullptr);
	ASSERT_NE(first, nullptr) << "the buffer exists before any text";
	EXPECT_EQ(format_len, 1024u);

	std::string text(5000, 'q');
	text[4999] = 'E';
	// The text goes in as five pieces of 1000 because one conversion stops at 1023 characters. The
	// 'E' at the very end shows that the last piece arrived whole.
	EXPECT_EQ(std::string(format("%s%s%s%s%s", text.substr(0, 1000).c_str(), text.substr(1000, 1000).c_str(),
	                             text.substr(2000, 1000).c_str(), text.substr(3000, 1000).c_str(),
	                             text.substr(4000).c_str())),
	          text);
	// 5000 characters and a terminator need 5001 bytes; going up from 1024 by doubling, 4096 is
	// too small and 8192 is the first that fits.
	EXPECT_EQ(format_len, 8192u);

	// A short text leaves the size as it was, so the buffer does not shrink between calls.
	EXPECT_STREQ(format("%d", 5), "5");
	EXPECT_EQ(format_len, 8192u);
	EXPECT_STREQ(format(nullptr), "5") << "no format: the buffer as it stands";

	// A text of exactly 1023 characters: the next attempt reads its
	// arguments again and must see them afresh.
	vformat_kill();
	// 1022 + 1 characters and the terminator fill 1024 bytes exactly, yet the size goes to 2048: a
	// return value of 1023 looks the same for a text that just fits and for one that was cut, so
	// the formatter has to try again.
	EXPECT_EQ(std::string(format("%s%d", std::string(1022, 'x').c_str(), 7)), std::string(1022, 'x') + "7");
	EXPECT_EQ(format_len, 2048u);
	vformat_kill();
	EXPECT_EQ(format_buf, nullptr);
}

TEST(Format, GammaTable)
{
	// The argument is the gamma times 256, so 256 stands for gamma 1 and 512 below for gamma 2.
	build_gamma_table(256);
	for (int i = 0; i < 256; ++i) ASSERT_EQ(gamma_table[i], i) << "gamma 1 changes nothing";

	build_gamma_table(512);
	EXPECT_EQ(gamma_table[0], 0);
	// The formula alone would give 255 x 255 / 256, about 254, so the top entry has to come out at
	// full brightness exactly.
	EXPECT_EQ(gamma_table[255], 255);
	// Gamma 2 squares: 256 x (i/256)^2.
	for (int i : {16, 64, 128, 200}) EXPECT_NEAR(gamma_table[i], i * i / 256.0, 2.0) << i;
	// A brighter input may not come out darker, whatever rounding does to neighbouring entries.
	for (int i = 1; i < 256; ++i) ASSERT_LE(gamma_table[i - 1], gamma_table[i]) << i;

	// Anything to the power 0 is 1, which scales to 256 and would turn into 0 if it were cut to
	// eight bits. The loop leaves out both ends of the table.
	build_gamma_table(0);
	for (int i = 1; i < 255; ++i) ASSERT_GE(gamma_table[i], 250) << i << ": gamma 0 saturates without wrapping";
}

}  // namespace
