// Code page 437 and the colour matching of the text screen.
#include "platform/sys/text_screen.h"

#include <gtest/gtest.h>

namespace {

TEST(TextScreen, CodePageShowsThePcGlyphs)
{
	// The code is an int so that a failure prints it as a hex number; a byte would print as a
	// character.
	const struct {
		int byte_value;
		char32_t unicode;
		char ascii;
	} cases[] = {
		{0x00, U' ', ' '},       {0x01, U'\u263A', 'o'}, {0x1E, U'\u25B2', '^'},
		{0x20, U' ', ' '},       {0x41, U'A', 'A'},      {0x7E, U'~', '~'},
		{0x7F, U'\u2302', '^'},  {0x80, U'\u00C7', 'C'}, {0x9B, U'\u00A2', 'c'},
		{0xB0, U'\u2591', '.'},  {0xB1, U'\u2592', ':'}, {0xB2, U'\u2593', '#'},
		{0xB3, U'\u2502', '|'},  {0xC4, U'\u2500', '-'}, {0xC5, U'\u253C', '+'},
		{0xCD, U'\u2550', '='},  {0xDB, U'\u2588', '#'}, {0xDF, U'\u2580', '#'},
		{0xE0, U'\u03B1', 'a'},  {0xE3, U'\u03C0', 'p'}, {0xF8, U'\u00B0', 'o'},
		{0xF9, U'\u2219', '.'},  {0xFA, U'\u00B7', '.'}, {0xFE, U'\u25A0', '#'},
		{0xFF, U'\u00A0', ' '},
	};
	for (const auto &c : cases) {
		byte b = static_cast<byte>(c.byte_value);
		EXPECT_EQ(cp437_to_unicode(b), c.unicode) << std::hex << c.byte_value;
		EXPECT_EQ(cp437_to_ascii(b), c.ascii) << std::hex << c.byte_value;
	}
}

TEST(TextScreen, EveryByteHasAPrintableGlyph)
{
	// The counter is an int because a byte would wrap from 255 to 0 and the loop would never end.
	for (int b = 0; b < 256; b++) {
		char32_t u = cp437_to_unicode(static_cast<byte>(b));
		EXPECT_GE(u, U' ') << b;
		EXPECT_NE(u, U'\x7F') << b;
		char a = cp437_to_ascii(static_cast<byte>(b));
		EXPECT_GE(a, ' ') << b;
		EXPECT_LE(a, '~') << b;
		if (b >= 0x20 && b < 0x7F) {
			EXPECT_EQ(u, static_cast<char32_t>(b));
			EXPECT_EQ(a, static_cast<char>(b));
		}
	}
}

TEST(TextScreen, NearestFixedColour)
{
	// Indices start at 16, so black is 16 and not 0. The cube index is 16 + 36r + 6g + b over
	// levels 0, 95, 135, 175, 215, 255: 255,128,0 gives steps 5, 2, 0 and so 208. Greys from 232
	// have level 8 + 10i. For 96,96,96 the cube's 95 beats grey 98, giving 59.
	const struct {
		int r, g, b, index;
	} cases[] = {
		{0, 0, 0, 16},      {255, 255, 255, 231}, {128, 128, 128, 244},
		{255, 0, 255, 201}, {255, 255, 0, 226},   {0, 255, 255, 51},
		{0, 255, 0, 46},    {255, 128, 0, 208},   {96, 96, 96, 59},
		{192, 192, 192, 250},
	};
	for (const auto &c : cases)
		EXPECT_EQ(xterm256_nearest(c.r, c.g, c.b), c.index) << c.r << "," << c.g << "," << c.b;
}

} // namespace
