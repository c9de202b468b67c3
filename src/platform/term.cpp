// The virtual terminal.
//
// Guarantees: every write stays inside the images of the current term (the
// public calls check their coordinates, the queueing calls drop what lies
// outside); only cells that differ from what the device last received are
// sent to the hooks, in runs of one colour; the calls do nothing and give -1
// when there is no current term.
#include "platform/term.h"

#include "platform/movie.h"

#include <algorithm>
#include <cstring>

term *Term = nullptr;

term *vesklar_term[8] = {};

char vesklar_term_name[8][16] = {
	"Mirethorn", "Term-1", "Term-2", "Term-3", "Term-4", "Term-5", "Term-6", "Term-7",
};

bool use_bigtile = false;
bool arg_bigtile = false;

byte vesklar_color_table[256][4] = {
	{0, 0, 0, 0},        // TERM_DARK
	{0, 255, 255, 255},  // TERM_WHITE
	{0, 128, 128, 128},  // TERM_SLATE
	{0, 255, 128, 0},    // TERM_ORANGE
	{0, 192, 0, 0},      // TERM_RED
	{0, 0, 128, 64},     // TERM_GREEN
	{0, 0, 64, 255},     // TERM_BLUE
	{0, 128, 64, 0},     // TERM_UMBER
	{0, 96, 96, 96},     // TERM_LIGHT_DARK
	{0, 192, 192, 192},  // TERM_LIGHT_SLATE
	{0, 255, 0, 255},    // TERM_VIOLET
	{0, 255, 255, 0},    // TERM_YELLOW
	{0, 255, 64, 64},    // TERM_LIGHT_RED
	{0, 0, 255, 0},      // TERM_LIGHT_GREEN
	{0, 0, 255, 255},    // TERM_LIGHT_BLUE
	{0, 192, 128, 64},   // TERM_LIGHT_UMBER
};

namespace {

// The right half of a big tile: the four top bits of its attr are set.
bool is_filler(byte a) { return (a & 0xF0) == 0xF0; }

// A tile of the graphics set: bit 7 set in both attr and char.
bool is_picture(byte a, char c) { return (a & 0x80) && (static_cast<byte>(c) & 0x80); }

// The current term when it can be drawn on (a nuked term has no images).
term *usable_term()
{
	if (!Term || !Term->scr || !Term->old) return nullptr;
	return Term;
}

// Widen the dirty marks to include cells x0..x1 of row y.
void mark_dirty(term *t, int y, int x0, int x1)
{
	if (y < t->y1) t->y1 = static_cast<byte>(y);
	if (y > t->y2) t->y2 = static_cast<byte>(y);
	if (x0 < t->x1[y]) t->x1[y] = static_cast<byte>(x0);
	if (x1 > t->x2[y]) t->x2[y] = static_cast<byte>(x1);
}

void mark_all_dirty(term *t)
{
	for (int y = 0; y < t->hgt; y++) {
		t->x1[y] = 0;
		t->x2[y] = static_cast<byte>(t->wid - 1);
	}
	t->y1 = 0;
	t->y2 = static_cast<byte>(t->hgt - 1);
}

// Fill every cell of an image with one value per layer.
void fill_image(term_win *s, byte a, char c, byte ta, char tc)
{
	std::fill(s->va.begin(), s->va.end(), a);
	std::fill(s->vc.begin(), s->vc.end(), c);
	std::fill(s->vta.begin(), s->vta.end(), ta);
	std::fill(s->vtc.begin(), s->vtc.end(), tc);
}

// A new image of w x h cells, all erased cells of the term.
std::unique_ptr<term_win> make_blank_image(const term *t, int w, int h)
{
	auto s = std::make_unique<term_win>();
	term_win_init(s.get(), w, h);
	fill_image(s.get(), t->attr_blank, t->char_blank, 0, 0);
	return s;
}

// Store one cell into `scr` and mark it; the caller checked the bounds.
void queue_cell(term *t, int x, int y, byte a, char c, byte ta, char tc)
{
	term_win *scr = t->scr.get();
	byte &sa = scr->a[y][x];
	char &sc = scr->c[y][x];
	byte &sta = scr->ta[y][x];
	char &stc = scr->tc[y][x];
	if (sa == a && sc == c && sta == ta && stc == tc) return;
	sa = a;
	sc = c;
	sta = ta;
	stc = tc;
	// The whole big tile is redrawn when its right half changes.
	mark_dirty(t, y, (is_filler(a) && x > 0) ? x - 1 : x, x);
}

// Store a run of cells; the marks only cover the cells that really changed.
// `ta`/`tc` may be empty for "no terrain".
void queue_run(term *t, int x, int y, int n, const byte *a, const char *c, byte aa,
               const char *s, const byte *ta, const char *tc)
{
	term_win *scr = t->scr.get();
	int first = -1;
	int last = -1;
	for (int i = 0; i < n; i++) {
		int cx = x + i;
		byte na = a ? a[i] : aa;
		char nc = c ? c[i] : s[i];
		byte nta = ta ? ta[i] : 0;
		char ntc = tc ? tc[i] : 0;
		if (scr->a[y][cx] == na && scr->c[y][cx] == nc && scr->ta[y][cx] == nta &&
		    scr->tc[y][cx] == ntc)
			continue;
		scr->a[y][cx] = na;
		scr->c[y][cx] = nc;
		scr->ta[y][cx] = nta;
		scr->tc[y][cx] = ntc;
		int from = (is_filler(na) && cx > 0) ? cx - 1 : cx;
		if (first < 0 || from < first) first = from;
		last = cx;
	}
	if (first >= 0) mark_dirty(t, y, first, last);
}

// Clip a run starting at (x, y) of n cells to the term; false when nothing
// of it lies inside.  Cells left of column 0 are skipped through `skip`.
bool clip_run(const term *t, int &x, int y, int &n, int &skip)
{
	skip = 0;
	if (y < 0 || y >= t->hgt || n <= 0) return false;
	if (x < 0) {
		skip = -x;
		n += x;
		x = 0;
	}
	if (x >= t->wid || n <= 0) return false;
	n = std::min(n, t->wid - x);
	return true;
}

// ---- Term_fresh helpers ----------------------------------------------------

// Send a pending text run: colour 0 is wiped unless the term draws it.
void send_text_run(term *t, int y, int fx, int fn, byte fa)
{
	if (fn <= 0) return;
	if (fa || t->always_text)
		t->text_hook(fx, y, fn, fa, &t->scr->c[y][fx]);
	else
		t->wipe_hook(fx, y, fn);
}

bool same_cell4(const term_win *o, const term_win *s, int x, int y)
{
	return o->a[y][x] == s->a[y][x] && o->c[y][x] == s->c[y][x] &&
	       o->ta[y][x] == s->ta[y][x] && o->tc[y][x] == s->tc[y][x];
}

void copy_cell4(term_win *o, const term_win *s, int x, int y)
{
	o->a[y][x] = s->a[y][x];
	o->c[y][x] = s->c[y][x];
	o->ta[y][x] = s->ta[y][x];
	o->tc[y][x] = s->tc[y][x];
}

// Every cell through the picture hook, in runs of changed cells.
void fresh_row_pict(term *t, int y, int x1, int x2)
{
	term_win *o = t->old.get();
	term_win *s = t->scr.get();
	int fx = 0;
	int fn = 0;
	auto send = [&]() {
		if (fn) t->pict_hook(fx, y, fn, &s->a[y][fx], &s->c[y][fx], &s->ta[y][fx], &s->tc[y][fx]);
		fn = 0;
	};
	for (int x = x1; x <= x2; x++) {
		if (same_cell4(o, s, x, y)) {
			send();
			continue;
		}
		copy_cell4(o, s, x, y);
		if (!fn) fx = x;
		fn++;
	}
	send();
}

// Pictures one by one, text in runs of one colour, fillers silent.
void fresh_row_both(term *t, int y, int x1, int x2)
{
	term_win *o = t->old.get();
	term_win *s = t->scr.get();
	int fx = 0;
	int fn = 0;
	byte fa = t->attr_blank;
	for (int x = x1; x <= x2; x++) {
		if (same_cell4(o, s, x, y)) {
			send_text_run(t, y, fx, fn, fa);
			fn = 0;
			continue;
		}
		copy_cell4(o, s, x, y);
		byte na = s->a[y][x];
		char nc = s->c[y][x];
		if (is_filler(na)) {
			// The picture to its left draws both halves; a text run must
			// not swallow this cell either.
			send_text_run(t, y, fx, fn, fa);
			fn = 0;
			continue;
		}
		if (is_picture(na, nc)) {
			send_text_run(t, y, fx, fn, fa);
			fn = 0;
			t->pict_hook(x, y, 1, &s->a[y][x], &s->c[y][x], &s->ta[y][x], &s->tc[y][x]);
			continue;
		}
		if (fa != na) {
			send_text_run(t, y, fx, fn, fa);
			fn = 0;
			fa = na;
		}
		if (!fn) fx = x;
		fn++;
	}
	send_text_run(t, y, fx, fn, fa);
}

// Text only: the terrain layer is neither compared nor copied.
void fresh_row_text(term *t, int y, int x1, int x2)
{
	term_win *o = t->old.get();
	term_win *s = t->scr.get();
	int fx = 0;
	int fn = 0;
	byte fa = t->attr_blank;
	for (int x = x1; x <= x2; x++) {
		byte na = s->a[y][x];
		char nc = s->c[y][x];
		if (o->a[y][x] == na && o->c[y][x] == nc) {
			send_text_run(t, y, fx, fn, fa);
			fn = 0;
			continue;
		}
		o->a[y][x] = na;
		o->c[y][x] = nc;
		if (fa != na) {
			send_text_run(t, y, fx, fn, fa);
			fn = 0;
			fa = na;
		}
		if (!fn) fx = x;
		fn++;
	}
	send_text_run(t, y, fx, fn, fa);
}

// Redraw one cell from `old` (what the device should show there), to take
// a software cursor off it.
void redraw_old_cell(term *t, int x, int y)
{
	term_win *o = t->old.get();
	byte a = o->a[y][x];
	char c = o->c[y][x];
	if (t->always_pict || (t->higher_pict && is_picture(a, c))) {
		t->pict_hook(x, y, 1, &o->a[y][x], &o->c[y][x], &o->ta[y][x], &o->tc[y][x]);
	} else if (a || t->always_text) {
		t->text_hook(x, y, 1, static_cast<byte>(a & 0x0F), &o->c[y][x]);
	} else {
		t->wipe_hook(x, y, 1);
	}
}

bool same_cursor(const term_win *a, const term_win *b)
{
	return a->cu == b->cu && a->cv == b->cv && a->cx == b->cx && a->cy == b->cy;
}

void copy_cursor(term_win *s, const term_win *f)
{
	s->cu = f->cu;
	s->cv = f->cv;
	s->cx = f->cx;
	s->cy = f->cy;
}

// A copy of `f` at a new size: the overlapping cells and the cursor, which
// becomes unusable (and is pulled inside) when it lies outside.
std::unique_ptr<term_win> resized_image(const term *t, const term_win *f, int ow, int oh, int w,
                                        int h)
{
	auto s = make_blank_image(t, w, h);
	int cw = std::min(ow, w);
	int ch = std::min(oh, h);
	for (int y = 0; y < ch; y++) {
		std::copy_n(f->a[y], cw, s->a[y]);
		std::copy_n(f->c[y], cw, s->c[y]);
		std::copy_n(f->ta[y], cw, s->ta[y]);
		std::copy_n(f->tc[y], cw, s->tc[y]);
	}
	copy_cursor(s.get(), f);
	if (s->cx >= w || s->cy >= h) {
		s->cu = true;
		s->cx = static_cast<byte>(std::min(static_cast<int>(s->cx), w - 1));
		s->cy = static_cast<byte>(std::min(static_cast<int>(s->cy), h - 1));
	}
	return s;
}

} // namespace

// ---- Images ----------------------------------------------------------------

errr term_win_init(term_win *s, int w, int h)
{
	if (!s || w < 1 || h < 1) return -1;
	std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
	s->cu = s->cv = false;
	s->cx = s->cy = 0;
	s->va.assign(cells, 0);
	s->vc.assign(cells, 0);
	s->vta.assign(cells, 0);
	s->vtc.assign(cells, 0);
	s->a.resize(h);
	s->c.resize(h);
	s->ta.resize(h);
	s->tc.resize(h);
	for (int y = 0; y < h; y++) {
		std::size_t row = static_cast<std::size_t>(y) * w;
		s->a[y] = s->va.data() + row;
		s->c[y] = s->vc.data() + row;
		s->ta[y] = s->vta.data() + row;
		s->tc[y] = s->vtc.data() + row;
	}
	return 0;
}

errr term_win_copy(term_win *s, const term_win *f, int w, int h)
{
	if (!s || !f || w < 1 || h < 1) return -1;
	// Both images must hold at least w x h cells.
	std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
	if (s->a.size() < static_cast<std::size_t>(h) || f->a.size() < static_cast<std::size_t>(h) ||
	    s->va.size() < cells || f->va.size() < cells)
		return -1;
	for (int y = 0; y < h; y++) {
		std::copy_n(f->a[y], w, s->a[y]);
		std::copy_n(f->c[y], w, s->c[y]);
		std::copy_n(f->ta[y], w, s->ta[y]);
		std::copy_n(f->tc[y], w, s->tc[y]);
	}
	copy_cursor(s, f);
	return 0;
}

errr term_win_nuke(term_win *s, int, int)
{
	if (!s) return -1;
	*s = term_win{};
	return 0;
}

// ---- Default hooks ---------------------------------------------------------

errr Term_curs_hack(int x, int y) { return (x || y) ? -2 : -1; }

errr Term_bigcurs_hack(int x, int y)
{
	if (!Term || !Term->curs_hook) return -1;
	return Term->curs_hook(x, y);
}

errr Term_wipe_hack(int x, int y, int n) { return (x || y || n) ? -2 : -1; }

errr Term_text_hack(int x, int y, int n, byte a, const char *s)
{
	return (x || y || n || a || s) ? -2 : -1;
}

errr Term_pict_hack(int x, int y, int n, const byte *ap, const char *cp, const byte *tap,
                    const char *tcp)
{
	return (x || y || n || ap || cp || tap || tcp) ? -2 : -1;
}

// ---- Lifecycle -------------------------------------------------------------

errr term_init(term *t, int w, int h, int k)
{
	if (!t) return -1;
	// The size lives in bytes; a larger one would wrap and misplace every row.
	if (w < 1 || w > 255 || h < 1 || h > 255 || k < 1 || k > 65535) return -1;

	*t = term{};
	t->key_queue.assign(static_cast<std::size_t>(k), 0);
	t->key_size = static_cast<u16b>(k);
	t->wid = static_cast<byte>(w);
	t->hgt = static_cast<byte>(h);
	t->x1.assign(h, 0);
	t->x2.assign(h, 0);
	t->old = std::make_unique<term_win>();
	term_win_init(t->old.get(), w, h);
	t->attr_blank = 0;
	t->char_blank = ' ';
	// The wanted screen starts erased: a character 0 is never drawn.
	t->scr = make_blank_image(t, w, h);
	mark_all_dirty(t);
	t->total_erase = true;
	t->curs_hook = Term_curs_hack;
	t->bigcurs_hook = Term_bigcurs_hack;
	t->wipe_hook = Term_wipe_hack;
	t->text_hook = Term_text_hack;
	t->pict_hook = Term_pict_hack;
	return 0;
}

errr term_nuke(term *t)
{
	if (!t) return -1;
	if (t->active_flag) {
		if (t->nuke_hook) t->nuke_hook(t);
		t->active_flag = false;
		t->mapped_flag = false;
	}
	t->old.reset();
	t->scr.reset();
	t->mem.reset();
	t->tmp.reset();
	t->x1.clear();
	t->x1.shrink_to_fit();
	t->x2.clear();
	t->x2.shrink_to_fit();
	t->key_queue.clear();
	t->key_queue.shrink_to_fit();
	t->key_head = t->key_tail = t->key_size = 0;
	// A nuked term can no longer be drawn on; do not leave it current.
	if (Term == t) Term = nullptr;
	return 0;
}

errr Term_activate(term *t)
{
	if (Term == t) return 1;
	if (Term) Term_xtra(TERM_XTRA_LEVEL, 0);
	if (!t) {
		Term = nullptr;
		return 0;
	}
	if (!t->active_flag) {
		if (t->init_hook) t->init_hook(t);
		t->active_flag = true;
		t->mapped_flag = true;
	}
	Term = t;
	Term_xtra(TERM_XTRA_LEVEL, 1);
	return 0;
}

errr Term_xtra(int n, int v)
{
	if (!Term || !Term->xtra_hook) return -1;
	return Term->xtra_hook(n, v);
}

errr Term_user(int n)
{
	if (!Term || !Term->user_hook) return -1;
	return Term->user_hook(n);
}

// ---- Cursor ----------------------------------------------------------------

errr Term_gotoxy(int x, int y)
{
	term *t = usable_term();
	if (!t) return -1;
	if (x < 0 || x >= t->wid || y < 0 || y >= t->hgt) return -1;
	t->scr->cx = static_cast<byte>(x);
	t->scr->cy = static_cast<byte>(y);
	t->scr->cu = false;
	return 0;
}

errr Term_set_cursor(bool v)
{
	term *t = usable_term();
	if (!t) return -1;
	if (t->scr->cv == v) return 1;
	t->scr->cv = v;
	return 0;
}

errr Term_get_cursor(bool *v)
{
	term *t = usable_term();
	if (!t || !v) return -1;
	*v = t->scr->cv;
	return 0;
}

errr Term_locate(int *x, int *y)
{
	term *t = usable_term();
	if (!t || !x || !y) return -1;
	*x = t->scr->cx;
	*y = t->scr->cy;
	return t->scr->cu ? 1 : 0;
}

errr Term_get_size(int *w, int *h)
{
	if (!Term || !w || !h) return -1;
	*w = Term->wid;
	*h = Term->hgt;
	return 0;
}

// ---- Drawing ---------------------------------------------------------------

void Term_queue_char(int x, int y, byte a, char c, byte ta, char tc)
{
	term *t = usable_term();
	if (!t || x < 0 || x >= t->wid || y < 0 || y >= t->hgt) return;
	queue_cell(t, x, y, a, c, ta, tc);
}

void Term_queue_bigchar(int x, int y, byte a, char c, byte ta, char tc)
{
	term *t = usable_term();
	if (!t || x < 0 || x >= t->wid || y < 0 || y >= t->hgt) return;
	if (!use_bigtile) {
		queue_cell(t, x, y, a, c, ta, tc);
		return;
	}
	byte fa;
	char fc;
	if (is_picture(a, c)) {
		if (!is_picture(ta, tc)) ta = 0, tc = 0;
		fa = 0xF0;
		fc = static_cast<char>(0xFF);
	} else {
		fa = TERM_WHITE;
		fc = ' ';
	}
	queue_cell(t, x, y, a, c, ta, tc);
	if (x + 1 < t->wid) queue_cell(t, x + 1, y, fa, fc, 0, 0);
}

void Term_queue_line(int x, int y, int n, const byte *a, const char *c, const byte *ta,
                     const char *tc)
{
	term *t = usable_term();
	if (!t || !a || !c) return;
	int skip;
	if (!clip_run(t, x, y, n, skip)) return;
	queue_run(t, x, y, n, a + skip, c + skip, 0, nullptr, ta ? ta + skip : nullptr,
	          tc ? tc + skip : nullptr);
}

void Term_queue_chars(int x, int y, int n, byte a, cptr s)
{
	term *t = usable_term();
	if (!t || !s) return;
	// Never read past the end of the text, whatever n says.
	n = static_cast<int>(strnlen(s, n > 0 ? static_cast<std::size_t>(n) : 0));
	int skip;
	if (!clip_run(t, x, y, n, skip)) return;
	queue_run(t, x, y, n, nullptr, nullptr, a, s + skip, nullptr, nullptr);
}

errr Term_draw(int x, int y, byte a, char c)
{
	term *t = usable_term();
	if (!t) return -1;
	if (x < 0 || x >= t->wid || y < 0 || y >= t->hgt) return -1;
	if (!c) return -2;
	queue_cell(t, x, y, a, c, 0, 0);
	return 0;
}

errr Term_addch(byte a, char c)
{
	term *t = usable_term();
	if (!t || t->scr->cu) return -1;
	if (!c) return -2;
	term_win *s = t->scr.get();
	queue_cell(t, s->cx, s->cy, a, c, 0, 0);
	if (s->cx + 1 < t->wid) {
		s->cx++;
		return 0;
	}
	s->cu = true;
	return 1;
}

errr Term_add_bigch(byte a, char c)
{
	if (!use_bigtile) return Term_addch(a, c);
	term *t = usable_term();
	if (!t || t->scr->cu) return -1;
	if (!c) return -2;
	term_win *s = t->scr.get();
	Term_queue_bigchar(s->cx, s->cy, a, c, 0, 0);
	if (s->cx + 2 < t->wid) {
		s->cx += 2;
		return 0;
	}
	s->cu = true;
	return 1;
}

errr Term_addstr(int n, byte a, cptr s)
{
	term *t = usable_term();
	if (!t || t->scr->cu) return -1;
	if (!s) return -2;
	term_win *w = t->scr.get();
	std::size_t len = n < 0 ? std::strlen(s) : strnlen(s, static_cast<std::size_t>(n));
	int room = t->wid - w->cx;
	if (len < static_cast<std::size_t>(room)) {
		int k = static_cast<int>(len);
		Term_queue_chars(w->cx, w->cy, k, a, s);
		w->cx = static_cast<byte>(w->cx + k);
		return 0;
	}
	// Reaching or passing the right edge: cut there, the cursor is spent.
	Term_queue_chars(w->cx, w->cy, room, a, s);
	w->cx = static_cast<byte>(t->wid - 1);
	w->cu = true;
	return room;
}

errr Term_putch(int x, int y, byte a, char c)
{
	if (Term_gotoxy(x, y)) return -1;
	return Term_addch(a, c);
}

errr Term_putstr(int x, int y, int n, byte a, cptr s)
{
	if (Term_gotoxy(x, y)) return -1;
	return Term_addstr(n, a, s);
}

errr Term_erase(int x, int y, int n)
{
	if (Term_gotoxy(x, y)) return -1;
	term *t = Term;
	if (n <= 0) return 0;
	n = std::min(n, t->wid - x);
	// Erasing the right half of a big tile takes its left half too.
	if (x > 0 && is_filler(t->scr->a[y][x])) {
		x--;
		n++;
	}
	term_win *s = t->scr.get();
	int first = -1;
	int last = -1;
	for (int i = x; i < x + n; i++) {
		if (s->a[y][i] == t->attr_blank && s->c[y][i] == t->char_blank && !s->ta[y][i] &&
		    !s->tc[y][i])
			continue;
		s->a[y][i] = t->attr_blank;
		s->c[y][i] = t->char_blank;
		s->ta[y][i] = 0;
		s->tc[y][i] = 0;
		if (first < 0) first = i;
		last = i;
	}
	if (first >= 0) mark_dirty(t, y, first, last);
	return 0;
}

errr Term_clear()
{
	term *t = usable_term();
	if (!t) return -1;
	fill_image(t->scr.get(), t->attr_blank, t->char_blank, 0, 0);
	t->scr->cx = 0;
	t->scr->cy = 0;
	t->scr->cu = false;
	mark_all_dirty(t);
	t->total_erase = true;
	return 0;
}

errr Term_what(int x, int y, byte *a, char *c)
{
	term *t = usable_term();
	if (!t || !a || !c) return -1;
	if (x < 0 || x >= t->wid || y < 0 || y >= t->hgt) return -1;
	*a = t->scr->a[y][x];
	*c = t->scr->c[y][x];
	return 0;
}

// ---- Refresh ---------------------------------------------------------------

errr Term_fresh()
{
	term *t = usable_term();
	if (!t) return -1;
	if (!t->mapped_flag) return 1;

	term_win *o = t->old.get();
	term_win *s = t->scr.get();
	int w = t->wid;
	int h = t->hgt;

	if (t->y1 > t->y2 && same_cursor(o, s) && !t->total_erase) return 1;

	if (t->total_erase) {
		Term_xtra(TERM_XTRA_CLEAR, 0);
		o->cu = o->cv = false;
		o->cx = o->cy = 0;
		fill_image(o, t->attr_blank, t->char_blank, t->attr_blank, t->char_blank);
		mark_all_dirty(t);
		t->total_erase = false;
	}

	if (t->soft_cursor) {
		if (!o->cu && o->cv) redraw_old_cell(t, o->cx, o->cy);
	} else if (s->cu || !s->cv) {
		Term_xtra(TERM_XTRA_SHAPE, 0);
	}

	if (t->icky_corner) {
		int y = h - 1;
		if (t->x1[y] <= t->x2[y] && t->x2[y] >= w - 1) {
			if (w > 1)
				t->x2[y] = static_cast<byte>(w - 2);
			else
				t->x1[y] = static_cast<byte>(w), t->x2[y] = 0;
		}
	}

	for (int y = t->y1; y <= t->y2 && y < h; y++) {
		int x1 = t->x1[y];
		int x2 = std::min(static_cast<int>(t->x2[y]), w - 1);
		if (x1 > x2) continue;
		if (t->always_pict)
			fresh_row_pict(t, y, x1, x2);
		else if (t->higher_pict)
			fresh_row_both(t, y, x1, x2);
		else
			fresh_row_text(t, y, x1, x2);
		t->x1[y] = static_cast<byte>(w);
		t->x2[y] = 0;
		if (!t->never_frosh) Term_xtra(TERM_XTRA_FROSH, y);
	}
	t->y1 = static_cast<byte>(h);
	t->y2 = 0;

	if (t->soft_cursor) {
		if (!s->cu && s->cv) {
			if (s->cx + 1 < w && is_filler(o->a[s->cy][s->cx + 1]))
				t->bigcurs_hook(s->cx, s->cy);
			else
				t->curs_hook(s->cx, s->cy);
		}
	} else if (s->cu) {
		t->curs_hook(w - 1, s->cy);
	} else if (!s->cv) {
		t->curs_hook(s->cx, s->cy);
	} else {
		t->curs_hook(s->cx, s->cy);
		Term_xtra(TERM_XTRA_SHAPE, 1);
	}

	copy_cursor(o, s);
	Term_xtra(TERM_XTRA_FRESH, 0);
	return 0;
}

errr Term_redraw()
{
	term *t = usable_term();
	if (!t) return -1;
	t->total_erase = true;
	Term_fresh();
	return 0;
}

errr Term_redraw_section(int x1, int y1, int x2, int y2)
{
	term *t = usable_term();
	if (!t) return -1;
	x1 = std::max(x1, 0);
	y1 = std::max(y1, 0);
	x2 = std::min(x2, t->wid - 1);
	y2 = std::min(y2, t->hgt - 1);
	for (int y = y1; y <= y2; y++) {
		if (x1 > x2) break;
		mark_dirty(t, y, x1, x2);
		// A character the game never draws: every cell differs and is resent.
		std::fill_n(t->old->c[y] + x1, x2 - x1 + 1, '\0');
	}
	Term_fresh();
	return 0;
}

// ---- Saved screens ---------------------------------------------------------

errr Term_save()
{
	term *t = usable_term();
	if (!t) return -1;
	if (!t->mem) t->mem = make_blank_image(t, t->wid, t->hgt);
	term_win_copy(t->mem.get(), t->scr.get(), t->wid, t->hgt);
	return 0;
}

errr Term_load()
{
	term *t = usable_term();
	// Nothing saved yet: keep the screen rather than load an empty one.
	if (!t || !t->mem) return -1;
	term_win_copy(t->scr.get(), t->mem.get(), t->wid, t->hgt);
	mark_all_dirty(t);
	return 0;
}

errr Term_exchange()
{
	term *t = usable_term();
	if (!t) return -1;
	if (!t->tmp) t->tmp = make_blank_image(t, t->wid, t->hgt);
	std::swap(t->scr, t->tmp);
	mark_all_dirty(t);
	return 0;
}

// ---- Keys ------------------------------------------------------------------

errr Term_keypress(int k)
{
	if (!Term || !Term->key_size) return -1;
	if (!k) return -1;
	term *t = Term;
	t->key_queue[t->key_head++] = static_cast<char>(k);
	if (t->key_head >= t->key_size) t->key_head = 0;
	return t->key_head == t->key_tail ? 1 : 0;
}

errr Term_key_push(int k)
{
	if (!Term || !Term->key_size) return -1;
	if (!k) return -1;
	term *t = Term;
	t->key_tail = t->key_tail == 0 ? static_cast<u16b>(t->key_size - 1)
	                               : static_cast<u16b>(t->key_tail - 1);
	t->key_queue[t->key_tail] = static_cast<char>(k);
	return t->key_head == t->key_tail ? 1 : 0;
}

errr Term_flush()
{
	if (!Term) return -1;
	Term_xtra(TERM_XTRA_FLUSH, 0);
	Term->key_tail = Term->key_head;
	return 0;
}

errr Term_inkey(char *ch, bool wait, bool take)
{
	if (!ch) return -1;
	*ch = 0;
	if (!Term || !Term->key_size) return -1;
	term *t = Term;

	flush_ringbuf();
	if (!t->never_bored) Term_xtra(TERM_XTRA_BORED, 0);

	if (wait) {
		while (t->key_head == t->key_tail) {
			// Without an event hook no key can ever come: do not spin.
			if (!t->xtra_hook) return 1;
			Term_xtra(TERM_XTRA_EVENT, 1);
		}
	} else if (t->key_head == t->key_tail) {
		Term_xtra(TERM_XTRA_EVENT, 0);
		if (t->key_head == t->key_tail) return 1;
	}

	*ch = t->key_queue[t->key_tail];
	if (take) {
		t->key_tail++;
		if (t->key_tail >= t->key_size) t->key_tail = 0;
	}
	return 0;
}

// ---- Size ------------------------------------------------------------------

errr Term_resize(int w, int h)
{
	term *t = usable_term();
	if (!t) return -1;
	if (t->fixed_shape) return -1;
	// The size lives in bytes; a larger one would wrap and misplace every row.
	if (w < 1 || h < 1 || w > 255 || h > 255) return -1;
	if (w == t->wid && h == t->hgt && arg_bigtile == use_bigtile) return 1;

	use_bigtile = arg_bigtile;

	int ow = t->wid;
	int oh = t->hgt;
	t->old = resized_image(t, t->old.get(), ow, oh, w, h);
	t->scr = resized_image(t, t->scr.get(), ow, oh, w, h);
	if (t->mem) t->mem = resized_image(t, t->mem.get(), ow, oh, w, h);
	if (t->tmp) t->tmp = resized_image(t, t->tmp.get(), ow, oh, w, h);
	t->x1.assign(h, 0);
	t->x2.assign(h, 0);
	t->wid = static_cast<byte>(w);
	t->hgt = static_cast<byte>(h);
	t->total_erase = true;
	mark_all_dirty(t);
	if (t->resize_hook) t->resize_hook();
	return 0;
}
