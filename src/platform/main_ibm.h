// The text display module: the game on an 80 x 24 colour text screen with
// the PC keyboard's keys.  It keeps an off-screen copy of the text buffer,
// sends each finished row to the screen, and puts every key into the main
// window's key queue (keys without a character as special-key sequences).
#pragma once

#include "platform/basic_types.h"
#include "platform/main.h"
#include "platform/term.h"

class text_screen;
class key_source;

// The module's one window (stored in vesklar_term[0]).
extern term term_screen_body;

// The off-screen text buffer: 25 rows of 80 (character, attribute) cells.
extern byte VirtualScreen[4000];
// One row of blanks of attribute 1, to erase with.
extern byte wiper[160];

// The screen can show the game's own colours: a colour is its attribute.
extern byte use_color_complex;
// Per game colour, its palette value: red, green, blue of 0..63 in bits
// 0-7, 8-15 and 16-23.
extern long ibm_color_complex[16];
// Per game colour, the text attribute used when the palette is fixed.
extern byte ibm_color_simple[16];

// The cursor is visible; its start and end lines as found at start.
extern int saved_cur_v;
extern int saved_cur_high;
extern int saved_cur_low;

// The devices the module runs on.  Left empty, init_ibm takes the
// terminal's screen and keyboard; tests install their own first.
extern text_screen *ibm_screen;
extern key_source *ibm_keys;


// Starts the module; non-zero when there is no screen to run on (then
// nothing has been changed).
errr init_ibm();

void Term_init_ibm(term *t);
void Term_nuke_ibm(term *t);
errr Term_xtra_ibm(int n, int v);
errr Term_curs_ibm(int x, int y);
errr Term_wipe_ibm(int x, int y, int n);
errr Term_text_ibm(int x, int y, int n, byte a, const char *s);
errr Term_pict_ibm(int x, int y, int n, const byte *ap, const char *cp,
                   const byte *tap, const char *tcp);

// Shows (1) or hides (0) the cursor.
void curs_set(int v);
// Programs the sixteen palette entries from ibm_color_complex.
void activate_color_complex();
// Loads the first 255 glyphs of a 4096-byte font.
void enable_graphic_font(const byte *font);
// Reads one key into the key queue, waiting for it when `wait`; 1 when
// not waiting and no key is there.
errr Term_xtra_ibm_event(int wait);
