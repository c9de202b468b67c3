// The text display module.  Drawing goes into VirtualScreen; a row reaches
// the screen when the terminal reports it finished, and at the end of every
// frame all rows changed since the last one are sent and shown (a screen
// may defer its output, and callers that draw without finishing rows, such
// as movie playback, must still be seen).  Every call is clipped to the
// 80 x 25 buffer whatever size the window is given.
#include "platform/main_ibm.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sys/bios_key.h"
#include "platform/sys/curses_keys.h"
#include "platform/sys/curses_screen.h"
#include "platform/sys/text_screen.h"
#include "platform/util.h"
#include "world/paths.h"

#include <cstring>
#include <fcntl.h>

term term_screen_body;

byte VirtualScreen[4000];
byte wiper[160];

byte use_color_complex = 0;
long ibm_color_complex[16];
byte ibm_color_simple[16] = {0, 7, 3, 12, 4, 2, 1, 6, 8, 11, 5, 14, 13, 10, 9, 6};

int saved_cur_v = 0;
int saved_cur_high = 0;
int saved_cur_low = 0;

text_screen *ibm_screen = nullptr;
key_source *ibm_keys = nullptr;


namespace {

constexpr int SCREEN_WID = TEXT_SCREEN_WID;
constexpr int SCREEN_HGT = TEXT_SCREEN_HGT;
constexpr int ROW_BYTES = SCREEN_WID * 2;
constexpr int FONT_BYTES = 4096;

// Rows written since they were last sent to the screen.
bool row_changed[SCREEN_HGT];

byte *cell(int x, int y)
{
	return &VirtualScreen[y * ROW_BYTES + x * 2];
}

// Clips a run of n cells from (x, y) to the buffer; false when nothing of
// it lies inside.
bool clip_run(int x, int y, int *n)
{
	if (y < 0 || y >= SCREEN_HGT || x < 0 || x >= SCREEN_WID || *n <= 0) return false;
	if (*n > SCREEN_WID - x) *n = SCREEN_WID - x;
	return true;
}

byte text_attr(byte a)
{
	return use_color_complex ? static_cast<byte>(a & 15) : ibm_color_simple[a & 15];
}

long palette_value(int i)
{
	return (static_cast<long>(vesklar_color_table[i][1] / 4)) |
	       (static_cast<long>(vesklar_color_table[i][2] / 4) << 8) |
	       (static_cast<long>(vesklar_color_table[i][3] / 4) << 16);
}

void send_row(int y)
{
	ibm_screen->put_row(y, &VirtualScreen[y * ROW_BYTES]);
	row_changed[y] = false;
}

void send_changed_rows()
{
	for (int y = 0; y < SCREEN_HGT; y++)
		if (row_changed[y]) send_row(y);
}

// The font is read only with -g and on a screen with its own colours; a
// file that is there but short would load garbage glyphs, so it ends the
// program.
void load_font_file()
{
	if (!VESKLAR_DIR_XTRA) return;
	char buf[PATH_MAX_LEN];
	if (path_build(buf, sizeof(buf), VESKLAR_DIR_XTRA, "vesklar.fnt")) return;

	int fd = fd_open(buf, O_RDONLY);
	if (fd < 0) return;

	static byte font[FONT_BYTES];
	errr err = fd_read(fd, font, FONT_BYTES);
	fd_close(fd);
	if (err) {
		// The window is not installed yet, so the quit hook cannot give
		// the screen back: do it here, or the message would be lost.
		ibm_screen->close();
		quit("Corrupt 'vesklar.fnt' file");
	}

	enable_graphic_font(font);
	activate_color_complex();
	use_graphics = TRUE;
}

} // namespace

void curs_set(int v)
{
	if (saved_cur_v == v) return;
	if (v)
		ibm_screen->set_cursor_shape(saved_cur_high, saved_cur_low);
	else
		ibm_screen->set_cursor_shape(CURSOR_SHAPE_OFF, 0);
	saved_cur_v = v;
}

void activate_color_complex()
{
	byte rgb6[16][3];
	for (int i = 0; i < 16; i++) {
		rgb6[i][0] = static_cast<byte>(ibm_color_complex[i] & 0xFF);
		rgb6[i][1] = static_cast<byte>((ibm_color_complex[i] >> 8) & 0xFF);
		rgb6[i][2] = static_cast<byte>((ibm_color_complex[i] >> 16) & 0xFF);
	}
	ibm_screen->set_palette(rgb6);
}

void enable_graphic_font(const byte *font)
{
	// The last glyph of the file is not loaded.
	ibm_screen->load_font(font, 255);
}

errr Term_xtra_ibm_event(int wait)
{
	bios_key k;
	if (!wait) {
		if (!ibm_keys->poll(&k)) return 1;
	} else {
		ibm_keys->wait(&k);
	}
	bios_key_to_queue(k);
	return 0;
}

void Term_init_ibm(term *)
{
}

void Term_nuke_ibm(term *)
{
	ibm_screen->cursor_at(0, 24);
	curs_set(1);
	// Also gives back the standard colours and font.
	ibm_screen->close();
}

errr Term_xtra_ibm(int n, int v)
{
	switch (n) {
	case TERM_XTRA_EVENT:
		return Term_xtra_ibm_event(v);

	case TERM_XTRA_FLUSH:
		ibm_keys->drain();
		return 0;

	case TERM_XTRA_CLEAR:
		for (int y = 0; y < SCREEN_HGT; y++) {
			std::memcpy(&VirtualScreen[y * ROW_BYTES], wiper, ROW_BYTES);
			row_changed[y] = false;
		}
		ibm_screen->clear();
		return 0;

	case TERM_XTRA_SHAPE:
		curs_set(v);
		return 0;

	case TERM_XTRA_FROSH:
		if (v >= 0 && v < SCREEN_HGT) send_row(v);
		return 0;

	case TERM_XTRA_FRESH:
		send_changed_rows();
		ibm_screen->present();
		return 0;

	case TERM_XTRA_NOISE:
		ibm_screen->bell();
		return 0;

	case TERM_XTRA_REACT:
		if (use_color_complex) {
			bool changed = false;
			for (int i = 0; i < 16; i++) {
				long value = palette_value(i);
				if (ibm_color_complex[i] != value) {
					ibm_color_complex[i] = value;
					changed = true;
				}
			}
			if (changed) activate_color_complex();
		} else {
			for (int i = 0; i < 16; i++) ibm_color_simple[i] = vesklar_color_table[i][0];
		}
		return 0;

	case TERM_XTRA_DELAY:
		// A pause is meant to be seen: what was drawn shows first.
		send_changed_rows();
		ibm_screen->present();
		if (v > 0) sys_delay_ms(v);
		return 0;

	default:
		return 1;
	}
}

errr Term_curs_ibm(int x, int y)
{
	if (x < 0 || x >= SCREEN_WID || y < 0 || y >= SCREEN_HGT) return -1;
	ibm_screen->cursor_at(x, y);
	return 0;
}

errr Term_wipe_ibm(int x, int y, int n)
{
	if (!clip_run(x, y, &n)) return 0;
	std::memcpy(cell(x, y), wiper, static_cast<std::size_t>(n) * 2);
	row_changed[y] = true;
	return 0;
}

errr Term_text_ibm(int x, int y, int n, byte a, const char *s)
{
	if (!clip_run(x, y, &n)) return 0;
	byte attr = text_attr(a);
	for (int i = 0; i < n; i++) {
		byte *c = cell(x + i, y);
		c[0] = static_cast<byte>(s[i]);
		c[1] = attr;
	}
	row_changed[y] = true;
	return 0;
}

errr Term_pict_ibm(int x, int y, int n, const byte *ap, const char *cp,
                   const byte *, const char *)
{
	if (!clip_run(x, y, &n)) return 0;
	for (int i = 0; i < n; i++) {
		byte *c = cell(x + i, y);
		c[0] = static_cast<byte>(cp[i]);
		c[1] = text_attr(ap[i]);
	}
	row_changed[y] = true;
	return 0;
}

errr init_ibm()
{
	if (!ibm_screen) ibm_screen = &curses_terminal();
	if (!ibm_keys) ibm_keys = &curses_keyboard();

	// Nothing is changed before the screen is known to be there.
	if (!ibm_screen->open()) return -1;

	for (int i = 0; i < 16; i++) {
		ibm_color_complex[i] = palette_value(i);
		vesklar_color_table[i][0] = ibm_color_simple[i];
	}

	use_color_complex = ibm_screen->probe_palette() ? 1 : 0;
	if (use_color_complex) activate_color_complex();

	if (arg_graphics && use_color_complex) load_font_file();

	for (int x = 0; x < SCREEN_WID; x++) {
		wiper[2 * x] = ' ';
		wiper[2 * x + 1] = 1;
	}
	std::memset(VirtualScreen, 0, sizeof(VirtualScreen));
	for (bool &r : row_changed) r = false;
	Term_xtra_ibm(TERM_XTRA_CLEAR, 0);
	ibm_screen->cursor_at(0, 0);

	ibm_screen->get_cursor_shape(&saved_cur_high, &saved_cur_low);
	saved_cur_v = 1;

	term *t = &term_screen_body;
	term_init(t, 80, 24, 256);
	t->always_pict = TRUE;
	t->attr_blank = 1;
	t->char_blank = ' ';
	t->init_hook = Term_init_ibm;
	t->nuke_hook = Term_nuke_ibm;
	t->xtra_hook = Term_xtra_ibm;
	t->curs_hook = Term_curs_ibm;
	t->wipe_hook = Term_wipe_ibm;
	t->text_hook = Term_text_ibm;
	t->pict_hook = Term_pict_ibm;
	vesklar_term[0] = t;
	Term_activate(t);
	return 0;
}
