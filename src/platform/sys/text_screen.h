// The PC colour text screen as the text display module sees it: rows of
// (character, attribute) cells, a hardware cursor with a shape, sixteen
// palette entries and a loadable font.  The module draws only through this
// interface, so the same module runs on a real terminal and on a fake
// screen in the tests.
//
// An attribute is the text-buffer byte: foreground palette entry in the low
// four bits, background entry in the high four.  A character byte is shown
// as the PC's code page 437 shows it.
#pragma once

#include "platform/basic_types.h"

inline constexpr int TEXT_SCREEN_WID = 80;
inline constexpr int TEXT_SCREEN_HGT = 25;

// The cursor-shape start line that hides the cursor.
inline constexpr int CURSOR_SHAPE_OFF = 0x20;

class text_screen {
public:
	virtual ~text_screen() = default;

	// Takes over the display; false when there is none to take (nothing
	// has been changed then).
	virtual bool open() = 0;
	// Gives the display back exactly as it was found: normal font and
	// colours, visible cursor.  Safe to call twice.
	virtual void close() = 0;

	// True when the screen can show chosen colours for its sixteen palette
	// entries.
	virtual bool probe_palette() = 0;
	// Sets the sixteen palette entries from red, green, blue of 0..63.
	virtual void set_palette(const byte rgb6[16][3]) = 0;
	// Loads `count` glyphs of 16 bytes each; false when it cannot.
	virtual bool load_font(const byte *glyphs, int count) = 0;

	// Writes row y from TEXT_SCREEN_WID pairs of (character, attribute).
	virtual void put_row(int y, const byte *cells) = 0;
	// Blanks every cell.
	virtual void clear() = 0;
	// Places the hardware cursor.
	virtual void cursor_at(int x, int y) = 0;
	// Reads and sets the cursor's start and end scan lines; a start line
	// with CURSOR_SHAPE_OFF set hides it.
	virtual void get_cursor_shape(int *start, int *end) = 0;
	virtual void set_cursor_shape(int start, int end) = 0;
	virtual void bell() = 0;
	// Makes everything written so far visible.
	virtual void present() = 0;
};

// The Unicode character that code page 437 shows for byte b (byte 0 is
// shown as a blank).
char32_t cp437_to_unicode(byte b);
// A printable ASCII look-alike of the same glyph, for displays that cannot
// show Unicode.
char cp437_to_ascii(byte b);

// The index among the 240 fixed colours of a 256-colour terminal (the 6x6x6
// cube and the grey ramp, 16..255) nearest to the colour (r, g, b) of 0..255.
// The first sixteen are left out: their look depends on the user's theme.
int xterm256_nearest(int r, int g, int b);
