// The virtual terminal: every window of the game is an in-memory grid of
// coloured cells.  The game only ever writes into the wanted image (`scr`);
// `Term_fresh` compares it with the image the device last received (`old`)
// and sends just the changed cells through the hook slots a display module
// fills.  Keys come back through a small circular queue.
//
// Guarantees: no call writes outside a term's images, whatever coordinates
// it is given; a term is never larger than 255 by 255 cells; the cursor
// coordinates always name a cell of the term (an unusable cursor keeps its
// last in-range position).
#pragma once

#include "platform/basic_types.h"

#include <memory>
#include <vector>

// ---------------------------------------------------------------------------
// Colours: attr 0 to 15.  Text files name them by the letters
// "dwsorgbuDWvyRGBU" in this order.
inline constexpr byte TERM_DARK = 0;
inline constexpr byte TERM_WHITE = 1;
inline constexpr byte TERM_SLATE = 2;
inline constexpr byte TERM_ORANGE = 3;
inline constexpr byte TERM_RED = 4;
inline constexpr byte TERM_GREEN = 5;
inline constexpr byte TERM_BLUE = 6;
inline constexpr byte TERM_UMBER = 7;
inline constexpr byte TERM_LIGHT_DARK = 8;
inline constexpr byte TERM_LIGHT_SLATE = 9;
inline constexpr byte TERM_VIOLET = 10;
inline constexpr byte TERM_YELLOW = 11;
inline constexpr byte TERM_LIGHT_RED = 12;
inline constexpr byte TERM_LIGHT_GREEN = 13;
inline constexpr byte TERM_LIGHT_BLUE = 14;
inline constexpr byte TERM_LIGHT_UMBER = 15;

// Per colour index: `kv` (free for the display module), red, green, blue.
// Entries 0..15 start as the game colours, 16..255 as zeros.
extern byte vesklar_color_table[256][4];

// ---------------------------------------------------------------------------
// Actions passed to a display module's extra hook (`Term_xtra(n, v)`).
inline constexpr int TERM_XTRA_EVENT = 1;   // read input; v 1 waits, v 0 polls
inline constexpr int TERM_XTRA_FLUSH = 2;   // discard keys waiting at the device
inline constexpr int TERM_XTRA_CLEAR = 3;   // clear the whole window
inline constexpr int TERM_XTRA_SHAPE = 4;   // show (1) or hide (0) the cursor
inline constexpr int TERM_XTRA_FROSH = 5;   // row v has been drawn
inline constexpr int TERM_XTRA_FRESH = 6;   // the frame is complete
inline constexpr int TERM_XTRA_NOISE = 7;   // beep
inline constexpr int TERM_XTRA_SOUND = 8;   // play sound event v
inline constexpr int TERM_XTRA_BORED = 9;   // idle while waiting for keys
inline constexpr int TERM_XTRA_REACT = 10;  // colours or options changed
// (no action 11)
inline constexpr int TERM_XTRA_LEVEL = 12;  // the term stops (0) / starts (1) being current
inline constexpr int TERM_XTRA_DELAY = 13;  // pause v milliseconds

// ---------------------------------------------------------------------------
// One screen image.  `a`, `c`, `ta`, `tc` are row pointers into the blocks
// `va`, `vc`, `vta`, `vtc`, so `img->a[y][x]` is the colour of cell (x, y).
// The row pointers follow the blocks when an image is moved; copying an
// image cell by cell goes through `term_win_copy`.
struct term_win {
	bool cu = false;  // the cursor is unusable
	bool cv = false;  // the cursor is visible
	byte cx = 0;      // cursor column
	byte cy = 0;      // cursor row

	std::vector<byte *> a;  // colour of each cell
	std::vector<char *> c;  // character of each cell
	std::vector<byte> va;
	std::vector<char> vc;

	std::vector<byte *> ta;  // colour of the terrain beneath (0: none)
	std::vector<char *> tc;  // character of the terrain beneath (0: none)
	std::vector<byte> vta;
	std::vector<char> vtc;

	term_win() = default;
	term_win(const term_win &) = delete;
	term_win &operator=(const term_win &) = delete;
	term_win(term_win &&) = default;
	term_win &operator=(term_win &&) = default;
};

// Make `s` a zero-filled image of w columns and h rows.
errr term_win_init(term_win *s, int w, int h);
// Copy both layers and the cursor state of w x h cells of `f` into `s`.
errr term_win_copy(term_win *s, const term_win *f, int w, int h);
// Release the blocks of `s`.
errr term_win_nuke(term_win *s, int w, int h);

// ---------------------------------------------------------------------------
// One virtual terminal.
struct term {
	vptr user = nullptr;  // owned by the display module
	vptr data = nullptr;  // owned by the display module

	bool user_flag = false;
	bool data_flag = false;
	bool active_flag = false;  // the init hook has run
	bool mapped_flag = false;  // the term may draw
	bool total_erase = false;  // the next fresh clears and redraws all
	bool fixed_shape = false;  // the size cannot change
	bool icky_corner = false;  // never draw the bottom-right cell
	bool soft_cursor = false;  // the module draws the cursor through the hooks
	bool always_pict = false;  // every cell goes through the picture hook
	bool higher_pict = false;  // cells with bit 7 in attr and char are pictures
	bool always_text = false;  // draw colour 0 as text instead of wiping
	bool unused_flag = false;
	bool never_bored = false;  // no idle call while waiting for keys
	bool never_frosh = false;  // no per-row call after drawing a row

	byte attr_blank = 0;   // what an erased cell holds
	char char_blank = ' ';

	// The key queue: empty when head equals tail.
	std::vector<char> key_queue;
	u16b key_head = 0;  // where the next key is stored
	u16b key_tail = 0;  // where the next key is read
	u16b key_xtra = 0;
	u16b key_size = 0;

	byte wid = 0;
	byte hgt = 0;

	// Rows y1..y2 may have changed; in row y, columns x1[y]..x2[y].
	byte y1 = 0;
	byte y2 = 0;
	std::vector<byte> x1;
	std::vector<byte> x2;

	std::unique_ptr<term_win> old;  // what the device shows
	std::unique_ptr<term_win> scr;  // what is wanted
	std::unique_ptr<term_win> tmp;  // the alternate image (Term_exchange)
	std::unique_ptr<term_win> mem;  // the saved image (Term_save)

	void (*init_hook)(term *t) = nullptr;
	void (*nuke_hook)(term *t) = nullptr;
	errr (*user_hook)(int n) = nullptr;
	errr (*xtra_hook)(int n, int v) = nullptr;
	errr (*curs_hook)(int x, int y) = nullptr;
	errr (*bigcurs_hook)(int x, int y) = nullptr;
	errr (*wipe_hook)(int x, int y, int n) = nullptr;
	errr (*text_hook)(int x, int y, int n, byte a, const char *s) = nullptr;
	void (*resize_hook)() = nullptr;
	errr (*pict_hook)(int x, int y, int n, const byte *ap, const char *cp,
	                  const byte *tap, const char *tcp) = nullptr;
};

// The current term (every Term_ call works on it); may be empty.
extern term *Term;

// The game's windows (window 0 is the main screen; unused slots empty).
extern term *vesklar_term[8];
extern char vesklar_term_name[8][16];

extern bool use_bigtile;  // map tiles are two cells wide
extern bool arg_bigtile;  // the wish for big tiles, applied by Term_resize

// ---------------------------------------------------------------------------
// The default drawing hooks: they draw nothing and give -1 when every
// argument is 0, else -2.  The big cursor default calls the term's cursor hook.
errr Term_curs_hack(int x, int y);
errr Term_bigcurs_hack(int x, int y);
errr Term_wipe_hack(int x, int y, int n);
errr Term_text_hack(int x, int y, int n, byte a, const char *s);
errr Term_pict_hack(int x, int y, int n, const byte *ap, const char *cp,
                    const byte *tap, const char *tcp);

// Lifecycle.  term_init gives -1 for a size outside 1..255 or a key queue
// outside 1..65535 bytes.
errr term_init(term *t, int w, int h, int k);
errr term_nuke(term *t);
errr Term_activate(term *t);
errr Term_xtra(int n, int v);
errr Term_user(int n);

// Cursor.
errr Term_gotoxy(int x, int y);
errr Term_set_cursor(bool v);
errr Term_get_cursor(bool *v);
errr Term_locate(int *x, int *y);
errr Term_get_size(int *w, int *h);

// Drawing into the wanted image.
errr Term_draw(int x, int y, byte a, char c);
errr Term_addch(byte a, char c);
errr Term_add_bigch(byte a, char c);
errr Term_addstr(int n, byte a, cptr s);
errr Term_putch(int x, int y, byte a, char c);
errr Term_putstr(int x, int y, int n, byte a, cptr s);
errr Term_erase(int x, int y, int n);
errr Term_clear();
errr Term_what(int x, int y, byte *a, char *c);

// Queueing for the map drawing: no cursor; cells outside the term are
// dropped.
void Term_queue_char(int x, int y, byte a, char c, byte ta, char tc);
void Term_queue_bigchar(int x, int y, byte a, char c, byte ta, char tc);
void Term_queue_line(int x, int y, int n, const byte *a, const char *c,
                     const byte *ta, const char *tc);
void Term_queue_chars(int x, int y, int n, byte a, cptr s);

// Refresh.
errr Term_fresh();
errr Term_redraw();
errr Term_redraw_section(int x1, int y1, int x2, int y2);

// Saved screens (one saved image; a second save overwrites the first).
errr Term_save();
errr Term_load();
errr Term_exchange();

// Keys.
errr Term_keypress(int k);
errr Term_key_push(int k);
errr Term_flush();
errr Term_inkey(char *ch, bool wait, bool take);

// Size.
errr Term_resize(int w, int h);
