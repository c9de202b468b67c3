// The library layer without a display: every key of the keyboard reaches
// the game as the PC would report it (and so as the same key-queue entries
// as in the text module), presses are kept in order and never overwrite one
// another, and the shipped 8 x 13 font loads and draws the glyphs of the
// game's text font.
#include "platform/sys/alport.h"

#include "platform/keycodes.h"
#include "platform/sys/bios_key.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using alport::AL_ALT;
using alport::AL_CTRL;
using alport::AL_SHIFT;

// The three modifier bits together; the case that uses them also pins the order in which the queue
// names them: C, S, A.
constexpr int ALL = AL_SHIFT | AL_CTRL | AL_ALT;

// One key press as the library reports it (scancode, ch, shifts) and the two results expected of
// it: the PC key, and the entries that key puts in the queue. An empty want with an empty queued
// means the press reports nothing.
struct KeyCase {
	const char *what;
	int scancode;  // the library's key number
	int ch;
	int shifts;
	bios_key want;
	std::string queued;  // the key-queue entries
};

// bios_key_sequence fills the buffer and returns the number of entries, which becomes the string's
// length. No terminator is needed, and a key without entries gives an empty string.
std::string queued(const bios_key &k)
{
	char seq[BIOS_KEY_MAX_SEQ];
	return std::string(seq, bios_key_sequence(k, seq));
}

// Each press goes through key_from_library, and the result is then turned into queue entries, so a
// wrong field shows up apart from a wrong sequence.
TEST(AlportKeys, EveryKindOfKeyMapsToThePcKeyAndItsQueueEntries)
{
	// Between the two marks stand the modifier letters, an x and the scan code in hexadecimal:
	// Ctrl-Left, scan 0x4B, is queued as Cx4B.
	const std::string S = "\x1f";  // special-key start; 13 ends it
	// A key with a character in ascii queues just that character, while ascii 0 with a scan code
	// queues the special form. That is why keypad 8 must lose its digit: it then gives the same
	// entries as Up, scan 0x48. Delete likewise drops the 127 it arrives with, whereas Backspace
	// turns its 127 into 8. Keys without a listed scan code keep their character with scan 0, but
	// 0x263A does not fit a byte and is dropped whole.
	const KeyCase cases[] = {
		{"a", 1, 'a', 0, {0x1E, 'a', 0}, "a"},
		{"Shift-A", 1, 'A', AL_SHIFT, {0x1E, 'A', BIOS_SHIFT_LEFT}, "A"},
		{"Ctrl-A as a control code", 1, 1, AL_CTRL, {0x1E, 1, BIOS_CTRL}, "\x01"},
		{"Ctrl-A as a letter", 1, 'a', AL_CTRL, {0x1E, 1, BIOS_CTRL}, "\x01"},
		{"Alt-A has no character", 1, 'a', AL_ALT, {}, ""},
		{"z", 26, 'z', 0, {0x2C, 'z', 0}, "z"},
		{"digit 0", 27, '0', 0, {0x0B, '0', 0}, "0"},
		{"Shift-1", 28, '!', AL_SHIFT, {0x02, '!', BIOS_SHIFT_LEFT}, "!"},
		{"Escape", 59, 27, 0, {0x01, 27, 0}, "\x1b"},
		{"Backspace", 63, 127, 0, {0x0E, 8, 0}, "\x08"},
		{"Tab", 64, 9, 0, {0x0F, 9, 0}, "\t"},
		{"Enter", 67, 13, 0, {0x1C, 13, 0}, "\r"},
		{"Space", 75, ' ', 0, {0x39, ' ', 0}, " "},
		{"full stop", 73, '.', 0, {0x34, '.', 0}, "."},
		{"F1", 47, 0, 0, {0x3B, 0, 0}, S + "x3B\r"},
		{"Shift-F1", 47, 0, AL_SHIFT, {0x3B, 0, BIOS_SHIFT_LEFT}, S + "Sx3B\r"},
		{"F10", 56, 0, 0, {0x44, 0, 0}, S + "x44\r"},
		{"F11", 57, 0, 0, {0x85, 0, 0}, S + "x85\r"},
		{"F12", 58, 0, 0, {0x86, 0, 0}, S + "x86\r"},
		{"keypad 8 with its digit", 45, '8', 0, {0x48, 0, 0}, S + "x48\r"},
		{"keypad 5", 42, 0, 0, {0x4C, 0, 0}, S + "x4C\r"},
		{"keypad 0", 37, '0', 0, {0x52, 0, 0}, S + "x52\r"},
		{"keypad 1", 38, '1', 0, {0x4F, 0, 0}, S + "x4F\r"},
		{"keypad 9", 46, '9', 0, {0x49, 0, 0}, S + "x49\r"},
		{"keypad minus", 88, '-', 0, {0x4A, 0, 0}, S + "x4A\r"},
		{"keypad plus", 89, '+', 0, {0x4E, 0, 0}, S + "x4E\r"},
		{"keypad full stop", 90, '.', 0, {0x53, 0, 0}, S + "x53\r"},
		{"keypad Enter", 91, 13, 0, {224, 13, 0}, "\r"},
		{"keypad slash", 86, '/', 0, {224, '/', 0}, "/"},
		{"keypad star", 87, '*', 0, {0x37, '*', 0}, "*"},
		{"Up", 84, 0, 0, {0x48, 0, 0}, S + "x48\r"},
		{"Down", 85, 0, 0, {0x50, 0, 0}, S + "x50\r"},
		{"Ctrl-Left", 82, 0, AL_CTRL, {0x4B, 0, BIOS_CTRL}, S + "Cx4B\r"},
		{"all modifiers with Right", 83, 0, ALL,
		 {0x4D, 0, BIOS_CTRL | BIOS_SHIFT_LEFT | BIOS_ALT}, S + "CSAx4D\r"},
		{"Home", 78, 0, 0, {0x47, 0, 0}, S + "x47\r"},
		{"End", 79, 0, 0, {0x4F, 0, 0}, S + "x4F\r"},
		{"Page Up", 80, 0, 0, {0x49, 0, 0}, S + "x49\r"},
		{"Page Down", 81, 0, 0, {0x51, 0, 0}, S + "x51\r"},
		{"Insert", 76, 0, 0, {0x52, 0, 0}, S + "x52\r"},
		{"Delete", 77, 127, 0, {0x53, 0, 0}, S + "x53\r"},
		{"PrintScreen", 92, 0, 0, {0x72, 0, 0}, S + "x72\r"},
		{"Ctrl-PrintScreen", 92, 0, AL_CTRL, {0x72, 0, BIOS_CTRL}, S + "Cx72\r"},
		{"the international key keeps its character", 71, '<', 0, {0, '<', 0}, "<"},
		{"an unlisted key with a character", 99, '@', 0, {0, '@', 0}, "@"},
		{"a Shift key alone", 115, 0, AL_SHIFT, {}, ""},
		{"Pause", 93, 0, 0, {}, ""},
		{"a character with no byte", 1, 0x263A, 0, {}, ""},
	};
	for (const KeyCase &c : cases) {
		SCOPED_TRACE(c.what);
		bios_key k = alport::key_from_library(c.scancode, c.ch, c.shifts);
		EXPECT_EQ(k.scan, c.want.scan);
		EXPECT_EQ(k.ascii, c.want.ascii);
		EXPECT_EQ(k.shift, c.want.shift);
		EXPECT_EQ(queued(k), c.queued);
	}
}

// The ring is filled past its size, emptied, and then used again, so the test covers order,
// overflow and reuse after both reading and draining.
TEST(AlportKeys, PressesComeOutInOrderAndAFullRingDropsOnlyTheNewest)
{
	// The waiting keys are shared state behind free functions, so whatever an earlier test left
	// must go before the first poll can be expected to fail.
	alport::key_drain();
	bios_key k;
	EXPECT_FALSE(alport::key_poll(&k));

	// A key with nothing to report is never stored.
	alport::key_event(115, 0, AL_SHIFT);
	EXPECT_FALSE(alport::key_poll(&k));

	// With 45 presses too many, the first one read shows which end was dropped. If the oldest were
	// overwritten, reading would start at press 45, which is 't' (45 % 26 = 19), and not at 'a'.
	const int pushed = static_cast<int>(alport::KEY_RING_SIZE) + 45;
	for (int i = 0; i < pushed; i++) alport::key_event(99, 'a' + i % 26, 0);
	int got = 0;
	while (alport::key_poll(&k)) {
		EXPECT_EQ(k.ascii, 'a' + got % 26) << "press " << got;
		got++;
	}
	// The ring can be filled to its full size; no slot is held back to tell full from empty.
	EXPECT_EQ(got, static_cast<int>(alport::KEY_RING_SIZE));

	// Room again once read; a drain forgets what waits.
	alport::key_event(47, 0, 0);
	ASSERT_TRUE(alport::key_poll(&k));
	EXPECT_EQ(k.scan, 0x3B);
	alport::key_event(1, 'a', 0);
	alport::key_event(2, 'b', 0);
	alport::key_drain();
	EXPECT_FALSE(alport::key_poll(&k));
	alport::key_event(3, 'c', 0);
	ASSERT_TRUE(alport::key_poll(&k));
	EXPECT_EQ(k.ascii, 'c');
}

TEST(AlportConfig, ValuesSplitIntoWordsAsTheLibraryDoes)
{
	const std::string many = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18";
	const std::string long_word(2000, 'w');
	const struct {
		const char *what;
		std::string value;
		std::vector<std::string> words;
	} cases[] = {
		{"blanks of any kind and length", "  hit1.wav\thit2.wav   hit3.wav ", {"hit1.wav", "hit2.wav", "hit3.wav"}},
		{"nothing", "", {}},
		{"only blanks", " \t ", {}},
		{"quoted words keep their blanks", "'a b' \"c d\" e", {"a b", "c d", "e"}},
		{"an unclosed quote runs to the end", "x 'y z", {"x", "y z"}},
		{"a comment ends the list", "a b # c d", {"a", "b"}},
		{"a '#' inside a word is part of it", "a#b c", {"a#b", "c"}},
		{"at most sixteen words", many,
		 {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"}},
		{"a long value keeps every word whole", long_word + " tail.wav", {long_word, "tail.wav"}},
	};
	for (const auto &c : cases) EXPECT_EQ(alport::config_split_words(c.value), c.words) << c.what;
}

// A GRX font file: the 56-byte header, then `rest` (width table, glyphs).
std::vector<unsigned char> grx(unsigned w, unsigned h, unsigned first, unsigned last, bool fixed,
                               std::size_t rest_bytes)
{
	std::vector<unsigned char> out;
	// Appends a 16-bit value low byte first, the byte order of every number in the header.
	auto put16 = [&](unsigned v) {
		out.push_back(static_cast<unsigned char>(v & 0xFF));
		out.push_back(static_cast<unsigned char>(v >> 8));
	};
	// Low byte first, these two values become 14 02 59 19, the same four bytes that open magic_cut
	// below.
	put16(0x0214);
	put16(0x1959);
	put16(0);
	put16(0);
	for (unsigned v : {w, h, first, last, fixed ? 1u : 0u, 0u, 10u, 1u}) put16(v);
	// The twelve values above take 24 bytes; zeros fill the header up to 56.
	out.resize(56);
	// The filler's value does not matter, since the cases built from it test sizes only.
	out.resize(56 + rest_bytes, 0x11);
	return out;
}

// Builds a proportional font from a header made by grx: one 16-bit width per character, then
// glyph_bytes of filler. The number of widths is not matched to the header's range, which lets a
// case supply too few.
std::vector<unsigned char> with_widths(std::vector<unsigned char> f, std::initializer_list<unsigned> widths,
                                       std::size_t glyph_bytes)
{
	// Cuts the file back to its header, so the width table starts at byte 56 whatever followed
	// before.
	f.resize(56);
	for (unsigned w : widths) {
		f.push_back(static_cast<unsigned char>(w & 0xFF));
		f.push_back(static_cast<unsigned char>(w >> 8));
	}
	f.resize(f.size() + glyph_bytes, 0x22);
	return f;
}

TEST(AlportFont, AFontFileMustHoldEveryGlyphItClaims)
{
	const std::vector<unsigned char> magic_cut = {0x14, 0x02, 0x59, 0x19, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
	// A glyph row takes whole bytes, so a fixed 9 x 2 glyph needs 2 * 2 = 4 bytes, and widths 8,
	// 16 and 1 at height 2 need 2 + 4 + 2. The range includes both ends: 0 to 65535 is 65536
	// glyphs. Files of 2048 and 4096 bytes pass without a header, as 256 glyphs of 8 or 16
	// one-byte rows. Zero width is refused even when there are bytes enough, but zero height is
	// accepted.
	const struct {
		const char *what;
		std::vector<unsigned char> bytes;
		bool ok;
	} cases[] = {
		{"the shipped layout", grx(8, 13, 0, 255, true, 256 * 13), true},
		{"extra bytes after the glyphs", grx(8, 13, 0, 255, true, 256 * 13 + 5), true},
		{"one glyph row short", grx(8, 13, 0, 255, true, 256 * 13 - 1), false},
		{"the magic number, then a cut header", magic_cut, false},
		{"a header alone", grx(8, 13, 0, 255, true, 0), false},
		{"a range that runs backwards", grx(8, 13, 10, 5, true, 4096), false},
		{"one character", grx(8, 13, 65, 65, true, 13), true},
		{"wide glyphs take whole bytes per row", grx(9, 2, 0, 0, true, 4), true},
		{"wide glyphs one byte short", grx(9, 2, 0, 0, true, 3), false},
		{"the widest range", grx(8, 1, 0, 65535, true, 65536), true},
		{"proportional widths and their glyphs",
		 with_widths(grx(0, 2, 0, 2, false, 0), {8, 16, 1}, 2 + 4 + 2), true},
		{"proportional glyphs one byte short",
		 with_widths(grx(0, 2, 0, 2, false, 0), {8, 16, 1}, 2 + 4 + 1), false},
		{"a cut width table", with_widths(grx(0, 2, 0, 2, false, 0), {8, 16}, 0), false},
		{"a huge glyph height", grx(0xffff, 0xffff, 0, 0, true, 100), false},
		{"glyphs of no height", grx(8, 0, 0, 255, true, 0), true},
		{"fixed glyphs of no width", grx(0, 13, 0, 255, true, 4096), false},
		{"one proportional glyph of no width",
		 with_widths(grx(0, 2, 0, 2, false, 0), {8, 0, 8}, 2 + 2 + 10), false},
		{"a BIOS font of 8 rows", std::vector<unsigned char>(2048, 0x33), true},
		{"a BIOS font of 16 rows", std::vector<unsigned char>(4096, 0x33), true},
		{"a cut BIOS font", std::vector<unsigned char>(4095, 0x33), false},
		{"an empty file", {}, false},
	};
	for (const auto &c : cases) {
		EXPECT_EQ(alport::font_file_ok(c.bytes.data(), c.bytes.size(), c.bytes.size()), c.ok) << c.what;
	}
	// The check may see only the start of a long file.
	std::vector<unsigned char> big = grx(8, 16, 0, 255, true, 0);
	// Only the 56 header bytes are in memory here; the third argument gives the length of the
	// whole file. The header claims 256 glyphs of 16 bytes, 4096 in total, so one byte less must
	// fail.
	EXPECT_TRUE(alport::font_file_ok(big.data(), big.size(), 56 + 4096));
	EXPECT_FALSE(alport::font_file_ok(big.data(), big.size(), 56 + 4095));
}

#if defined(VESKLAR_HAVE_ALLEGRO) && VESKLAR_HAVE_ALLEGRO

// Binary mode keeps the bytes unchanged. A file that cannot be opened reads as empty, so the size
// check in the test below also catches a missing text font.
std::vector<unsigned char> read_file(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Two separate checks: the shipped file equals what make_grx_font writes now, and its glyphs, once
// loaded and drawn, match the text font pixel by pixel.
TEST(AlportFont, TheShippedFontIsTheToolsOutputAndDrawsTheTextFontsGlyphs)
{
	const std::string src = VESKLAR_SOURCE_DIR;
	const std::string shipped = src + "/lib/xtra/font/xm8x13.fnt";
	const std::vector<unsigned char> text_font = read_file(src + "/lib/xtra/vesklar.fnt");
	// 256 glyphs of 16 rows; the glyph lookups below index this buffer directly and rely on its
	// size.
	ASSERT_EQ(text_font.size(), 4096u);

	// The file in the library is what the tool makes today.
	char tmpl[] = "/tmp/grxfontXXXXXX";
	// mkstemp writes the chosen name into tmpl, which must therefore be a writable array. The
	// descriptor is closed at once because the tool opens the file by name.
	int fd = mkstemp(tmpl);
	ASSERT_GE(fd, 0);
	close(fd);
	std::string cmd = std::string(VESKLAR_BINARY_DIR) + "/make_grx_font " + src +
	                  "/lib/xtra/vesklar.fnt " + tmpl;
	ASSERT_EQ(std::system(cmd.c_str()), 0);
	EXPECT_EQ(read_file(tmpl), read_file(shipped));
	std::remove(tmpl);

	ASSERT_TRUE(alport::start_headless());
	alport::font *f = alport::font_load(shipped.c_str());
	ASSERT_NE(f, nullptr);
	EXPECT_EQ(alport::font_hgt(f), 13);

	// Rows 8 and 14 of the 16-row glyphs are the ones left out.
	const int source_row[13] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13};
	alport::bitmap *b = alport::bmp_create(8, 13);
	ASSERT_NE(b, nullptr);
	// The codes above 0x7F turn negative where char is signed, so they show that text_out still
	// picks the right glyph. The int{} around the letters gives the list a single element type.
	for (int ch : {int{'A'}, int{'g'}, int{'@'}, 0xB3, 0xDB, 0xFA}) {
		SCOPED_TRACE(ch);
		// Each glyph is drawn in the same place, so pixels of the one before must be wiped to 0
		// first.
		alport::bmp_clear(b);
		const char text[2] = {static_cast<char>(ch), 0};
		alport::text_out(b, f, text, 0, 0, 245);
		for (int y = 0; y < 13; y++) {
			// One byte holds one row, with its top bit leftmost. For 'A' (65), drawn row 8 comes
			// from source row 9, at byte 65 * 16 + 9 = 1049.
			unsigned char bits = text_font[static_cast<std::size_t>(ch) * 16 + source_row[y]];
			for (int x = 0; x < 8; x++)
				EXPECT_EQ(alport::bmp_pixel(b, x, y), (bits & (0x80 >> x)) ? 245 : 0)
				        << "pixel " << x << "," << y;
		}
	}
	// The bitmap and the font are released while the library is still running.
	alport::bmp_destroy(b);
	alport::font_destroy(f);
	alport::stop();
}

TEST(AlportConfig, ALongListOfSamplesIsReadWhole)
{
	// The library's own splitter read past its buffer on such a value.
	std::string value;
	// Twelve words of 154 characters, each followed by a blank: 1860 characters in one value.
	for (int i = 0; i < 12; i++) value += std::string(150, static_cast<char>('a' + i)) + ".wav ";
	char tmpl[] = "/tmp/soundcfgXXXXXX";
	int fd = mkstemp(tmpl);
	ASSERT_GE(fd, 0);
	const std::string text = "[Sound]\nhit = " + value + "\n";
	ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
	close(fd);

	ASSERT_TRUE(alport::start_headless());
	alport::config_override(tmpl);
	std::vector<std::string> words = alport::config_words("Sound", "hit");
	// The override, the library and the file are all cleared away before the results are checked,
	// because a failing ASSERT returns from the test at once.
	alport::config_override(nullptr);
	alport::stop();
	std::remove(tmpl);
	EXPECT_EQ(words, alport::config_split_words(value));
	ASSERT_EQ(words.size(), 12u);
	// The twelfth word is made of 'a' + 11, which is 'l'; finding it complete shows that the end
	// of the list was not cut.
	EXPECT_EQ(words[11], std::string(150, 'l') + ".wav");
}

TEST(AlportConfig, AKeyWithoutAValueGivesOnlyWordsOfTheFile)
{
	// The library's own splitter read past its buffer here (under the
	// sanitizers this test stops at once without the fix).
	char tmpl[] = "/tmp/soundcfgXXXXXX";
	int fd = mkstemp(tmpl);
	ASSERT_GE(fd, 0);
	// The key has no equals sign, and the file ends right after the last byte, without a newline.
	const std::string text = "[Sound]\nhit \xa2";
	ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
	close(fd);

	ASSERT_TRUE(alport::start_headless());
	alport::config_override(tmpl);
	std::vector<std::string> words = alport::config_words("Sound", "hit");
	std::string value = alport::config_string("Sound", "hit", "");
	alport::config_override(nullptr);
	alport::stop();
	std::remove(tmpl);
	EXPECT_EQ(words, alport::config_split_words(value));
	// Each word must occur in the text that was written, so bytes from anywhere else would fail
	// here. An empty list passes too.
	for (const std::string &w : words) EXPECT_NE(text.find(w), std::string::npos) << w;
}

TEST(AlportFont, ABrokenFontFileNeverReachesTheLibrary)
{
	// The first two once made the library ask for about 2^64 bytes; the
	// third loaded, and drawing its glyphs read past them.
	const std::vector<unsigned char> magic_cut = {0x14, 0x02, 0x59, 0x19, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
	// The range 10 to 5 is backwards, and the file holds nothing after its header.
	const std::vector<unsigned char> backwards = grx(8, 13, 10, 5, true, 0);
	const std::vector<unsigned char> no_width = grx(0, 13, 0, 255, true, 4096);
	ASSERT_TRUE(alport::start_headless());
	for (const auto &bytes : {magic_cut, backwards, no_width}) {
		// The library picks its reader by the suffix.
		char tmpl[] = "/tmp/badfontXXXXXX.fnt";
		// The 4 is the length of ".fnt", which mkstemps leaves in place while it replaces the X's
		// before it.
		int fd = mkstemps(tmpl, 4);
		ASSERT_GE(fd, 0);
		ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
		close(fd);
		// A refused file gives a null font, the same answer as the missing path below, so callers
		// have one failure to test for.
		EXPECT_EQ(alport::font_load(tmpl), nullptr) << bytes.size() << " bytes";
		std::remove(tmpl);
	}
	EXPECT_EQ(alport::font_load("/nonexistent/font.fnt"), nullptr);
	alport::stop();
}

#endif

} // namespace
