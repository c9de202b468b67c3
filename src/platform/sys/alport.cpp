// The one place that sees the graphics library.  Everything else talks to
// the plain interface of alport.h, so the library's macros and the names it
// exports (screen, font, key and many more) cannot meet the game's own.
//
// The key mapping and the key ring need nothing from the library and work
// in every build; without the library, starting always fails, so the
// program falls back to the text display module.
#include "platform/sys/alport.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <vector>

namespace alport {

// ---------------------------------------------------------------------------
// Keys.

namespace {

struct key_map_entry {
	int library;  // the library's key number
	byte scan;    // the PC scan code
	byte ascii;   // a fixed character, or 0 to take the one reported
};

// The library numbers its keys in its own order; these are the PC codes of
// the same keys.  Keys above scan code 58 (and 224) become special-key
// sequences, so only their code matters; the PC reports them without a
// character.
constexpr byte KEEP = 0;
const key_map_entry key_map[] = {
	// Letters (library keys 1..26).
	{1, 0x1E, KEEP}, {2, 0x30, KEEP}, {3, 0x2E, KEEP}, {4, 0x20, KEEP},
	{5, 0x12, KEEP}, {6, 0x21, KEEP}, {7, 0x22, KEEP}, {8, 0x23, KEEP},
	{9, 0x17, KEEP}, {10, 0x24, KEEP}, {11, 0x25, KEEP}, {12, 0x26, KEEP},
	{13, 0x32, KEEP}, {14, 0x31, KEEP}, {15, 0x18, KEEP}, {16, 0x19, KEEP},
	{17, 0x10, KEEP}, {18, 0x13, KEEP}, {19, 0x1F, KEEP}, {20, 0x14, KEEP},
	{21, 0x16, KEEP}, {22, 0x2F, KEEP}, {23, 0x11, KEEP}, {24, 0x2D, KEEP},
	{25, 0x15, KEEP}, {26, 0x2C, KEEP},
	// Digits 0..9 (library keys 27..36).
	{27, 0x0B, KEEP}, {28, 0x02, KEEP}, {29, 0x03, KEEP}, {30, 0x04, KEEP},
	{31, 0x05, KEEP}, {32, 0x06, KEEP}, {33, 0x07, KEEP}, {34, 0x08, KEEP},
	{35, 0x09, KEEP}, {36, 0x0A, KEEP},
	// Keypad 0..9 (library keys 37..46).
	{37, SCAN_INSERT, 0}, {38, SCAN_END, 0}, {39, SCAN_DOWN, 0}, {40, SCAN_PGDN, 0},
	{41, SCAN_LEFT, 0}, {42, SCAN_KP_5, 0}, {43, SCAN_RIGHT, 0}, {44, SCAN_HOME, 0},
	{45, SCAN_UP, 0}, {46, SCAN_PGUP, 0},
	// F1..F12 (library keys 47..58).
	{47, 0x3B, 0}, {48, 0x3C, 0}, {49, 0x3D, 0}, {50, 0x3E, 0}, {51, 0x3F, 0},
	{52, 0x40, 0}, {53, 0x41, 0}, {54, 0x42, 0}, {55, 0x43, 0}, {56, 0x44, 0},
	{57, SCAN_F11, 0}, {58, SCAN_F12, 0},
	// Escape, the punctuation row and the editing keys with a character.
	{59, 0x01, 27}, {60, 0x29, KEEP}, {61, 0x0C, KEEP}, {62, 0x0D, KEEP},
	{63, 0x0E, 8}, {64, 0x0F, 9}, {65, 0x1A, KEEP}, {66, 0x1B, KEEP},
	{67, 0x1C, 13}, {68, 0x27, KEEP}, {69, 0x28, KEEP}, {70, 0x2B, KEEP},
	// The extra key of international keyboards: its PC code (0x56) lies
	// above 58 and would hide its character, so it is reported by its
	// character alone.
	{71, 0, KEEP},
	{72, 0x33, KEEP}, {73, 0x34, KEEP}, {74, 0x35, KEEP}, {75, 0x39, ' '},
	// The cursor block.
	{76, SCAN_INSERT, 0}, {77, SCAN_DELETE, 0}, {78, SCAN_HOME, 0}, {79, SCAN_END, 0},
	{80, SCAN_PGUP, 0}, {81, SCAN_PGDN, 0}, {82, SCAN_LEFT, 0}, {83, SCAN_RIGHT, 0},
	{84, SCAN_UP, 0}, {85, SCAN_DOWN, 0},
	// The rest of the keypad.
	{86, SCAN_EXTENDED, '/'}, {87, SCAN_KP_STAR, '*'}, {88, SCAN_KP_MINUS, 0},
	{89, SCAN_KP_PLUS, 0}, {90, SCAN_DELETE, 0}, {91, SCAN_EXTENDED, 13},
	// PrintScreen, as the PC reports it with Control held.
	{92, 0x72, 0},
};

const key_map_entry *find_key(int library)
{
	for (const key_map_entry &e : key_map)
		if (e.library == library) return &e;
	return nullptr;
}

// One slot stays free, so a full ring is told from an empty one.
constexpr std::size_t RING_SLOTS = KEY_RING_SIZE + 1;
bios_key ring[RING_SLOTS];
std::atomic<std::size_t> ring_head{0};  // written only by the producer
std::atomic<std::size_t> ring_tail{0};  // written only by the consumer

} // namespace

bios_key key_from_library(int scancode, int ch, int shifts)
{
	bios_key k;
	if (shifts & AL_SHIFT) k.shift |= BIOS_SHIFT_LEFT;
	if (shifts & AL_CTRL) k.shift |= BIOS_CTRL;
	if (shifts & AL_ALT) k.shift |= BIOS_ALT;

	const key_map_entry *e = find_key(scancode);
	if (e && (e->scan > 58 && e->scan != SCAN_EXTENDED)) {
		k.scan = e->scan;
		return k;
	}

	int c = (e && e->ascii) ? e->ascii : ch;
	// A character of a wider alphabet has no byte of its own.
	if (c <= 0 || c > 255) return bios_key{};
	if ((shifts & AL_CTRL) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c &= 0x1F;
	// The PC gives Alt chords of character keys no character at all.
	if (shifts & AL_ALT) c = 0;
	if (c == 0) return bios_key{};

	k.scan = e ? e->scan : 0;
	k.ascii = static_cast<byte>(c);
	return k;
}

void key_event(int scancode, int ch, int shifts)
{
	bios_key k = key_from_library(scancode, ch, shifts);
	if (k.scan == 0 && k.ascii == 0) return;

	std::size_t head = ring_head.load(std::memory_order_relaxed);
	std::size_t next = (head + 1) % RING_SLOTS;
	if (next == ring_tail.load(std::memory_order_acquire)) return;
	ring[head] = k;
	ring_head.store(next, std::memory_order_release);
}

bool key_poll(bios_key *k)
{
	std::size_t tail = ring_tail.load(std::memory_order_relaxed);
	if (tail == ring_head.load(std::memory_order_acquire)) return false;
	*k = ring[tail];
	ring_tail.store((tail + 1) % RING_SLOTS, std::memory_order_release);
	return true;
}

void key_drain()
{
	ring_tail.store(ring_head.load(std::memory_order_acquire), std::memory_order_release);
}

// ---------------------------------------------------------------------------
// Configuration values.

std::vector<std::string> config_split_words(const std::string &value)
{
	std::vector<std::string> words;
	auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
	std::size_t i = 0;
	const std::size_t n = value.size();
	while (words.size() < CONFIG_WORDS_MAX) {
		while (i < n && blank(value[i])) i++;
		if (i >= n || value[i] == '#') break;
		char quote = (value[i] == '\'' || value[i] == '"') ? value[i++] : '\0';
		std::size_t start = i;
		while (i < n && (quote ? value[i] != quote : !blank(value[i]))) i++;
		words.push_back(value.substr(start, i - start));
		if (i < n) i++;
	}
	return words;
}

// ---------------------------------------------------------------------------
// Font files.

namespace {

constexpr std::uint32_t GRX_MAGIC = 0x19590214;
constexpr std::size_t GRX_HEADER = 56;
constexpr std::uint64_t BIOS_GLYPHS = 256;

unsigned le16(const unsigned char *p)
{
	return static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8;
}

std::uint32_t le32(const unsigned char *p)
{
	return le16(p) | static_cast<std::uint32_t>(le16(p + 2)) << 16;
}

} // namespace

bool font_file_ok(const unsigned char *head, std::size_t have, std::uint64_t file_size)
{
	have = static_cast<std::size_t>(std::min<std::uint64_t>(have, file_size));
	if (have < 4 || le32(head) != GRX_MAGIC) {
		// The library reads 256 glyphs of 8 rows from a 2048-byte file
		// and of 16 rows from any other.
		if (file_size == 2048) return true;
		return file_size >= BIOS_GLYPHS * 16;
	}

	if (have < GRX_HEADER) return false;
	unsigned width = le16(head + 8);
	unsigned height = le16(head + 10);
	unsigned first = le16(head + 12);
	unsigned last = le16(head + 14);
	bool fixed = le16(head + 16) != 0;
	if (first > last) return false;
	std::uint64_t glyphs = last - first + 1;

	// The library draws a glyph of no width from past its rows.
	std::uint64_t need = GRX_HEADER;
	if (fixed) {
		if (width == 0) return false;
		need += glyphs * ((width + 7) / 8) * height;
	} else {
		need += glyphs * 2;
		if (need > have) return false;
		for (std::uint64_t i = 0; i < glyphs; i++) {
			unsigned w = le16(head + GRX_HEADER + 2 * i);
			if (w == 0) return false;
			need += std::uint64_t{(w + 7) / 8} * height;
		}
	}
	return need <= file_size;
}

} // namespace alport

#if defined(VESKLAR_HAVE_ALLEGRO) && VESKLAR_HAVE_ALLEGRO

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

namespace alport {

static_assert(AL_SHIFT == KB_SHIFT_FLAG && AL_CTRL == KB_CTRL_FLAG && AL_ALT == KB_ALT_FLAG);
static_assert(KEY_F1 == 47 && KEY_PRTSCR == 92 && KEY_8_PAD == 45 && KEY_ENTER_PAD == 91);

namespace {

bool running = false;

BITMAP *B(bitmap *b) { return reinterpret_cast<BITMAP *>(b); }
const BITMAP *B(const bitmap *b) { return reinterpret_cast<const BITMAP *>(b); }
FONT *F(const font *f) { return reinterpret_cast<FONT *>(const_cast<font *>(f)); }

void to_library(const palette &in, PALETTE out)
{
	for (int i = 0; i < PAL_SIZE; i++) {
		out[i].r = in[i].r;
		out[i].g = in[i].g;
		out[i].b = in[i].b;
		out[i].filler = 0;
	}
}

palette from_library(const PALETTE in)
{
	palette out;
	for (int i = 0; i < PAL_SIZE; i++) out[i] = rgb{in[i].r, in[i].g, in[i].b};
	return out;
}

// Runs on the library's thread: only maps and stores.
int key_callback(int ch, int *scancode)
{
	key_event(scancode ? *scancode : 0, ch, key_shifts);
	// The library's own buffer is not used.
	return 0;
}

bool install(int system)
{
	if (running) return true;
	// The game's text is single bytes; the default would read it as UTF-8.
	set_uformat(U_ASCII);
	if (install_allegro(system, &errno, std::atexit) != 0) return false;
	running = true;
	return true;
}

} // namespace

bool start()
{
	if (!install(SYSTEM_AUTODETECT)) return false;
	if (install_timer() != 0) {
		stop();
		return false;
	}
	return true;
}

bool start_headless()
{
	return install(SYSTEM_NONE);
}

void stop()
{
	if (!running) return;
	keyboard_ucallback = nullptr;
	allegro_exit();
	running = false;
}

bool started()
{
	return running;
}

std::string error_text()
{
	return allegro_error;
}

void config_file(const char *path)
{
	set_config_file(path);
}

void config_override(const char *path)
{
	override_config_file(path);
}

int config_int(const char *section, const char *key, int def)
{
	return get_config_int(section, key, def);
}

std::string config_string(const char *section, const char *key, const char *def)
{
	const char *s = get_config_string(section, key, def);
	return s ? s : "";
}

// The library's own splitter reads past its buffer on a long value, so
// only the value is taken from it.
std::vector<std::string> config_words(const char *section, const char *key)
{
	const char *s = get_config_string(section, key, nullptr);
	return s ? config_split_words(s) : std::vector<std::string>{};
}

void config_set_int(const char *section, const char *key, int value)
{
	set_config_int(section, key, value);
}

bool screen_open(int w, int h)
{
	set_color_depth(8);
	return set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0) == 0;
}

void window_title(const char *title)
{
	set_window_title(title);
}

bitmap *screen()
{
	return reinterpret_cast<bitmap *>(::screen);
}

int screen_wid()
{
	return gfx_driver ? gfx_driver->w : 0;
}

int screen_hgt()
{
	return gfx_driver ? gfx_driver->h : 0;
}

void set_color(int index, const rgb &c)
{
	if (index < 0 || index >= PAL_SIZE) return;
	RGB v = {c.r, c.g, c.b, 0};
	::set_color(index, &v);
}

void set_palette_range(const palette &pal, int from, int to)
{
	if (from < 0 || to >= PAL_SIZE || from > to) return;
	PALETTE p;
	to_library(pal, p);
	::set_palette_range(p, from, to, FALSE);
}

palette get_palette()
{
	PALETTE p;
	::get_palette(p);
	return from_library(p);
}

bitmap *bmp_load(const char *path, palette *pal)
{
	PALETTE p;
	BITMAP *b = load_bitmap(path, p);
	if (b && pal) *pal = from_library(p);
	return reinterpret_cast<bitmap *>(b);
}

bitmap *bmp_create(int w, int h)
{
	if (w <= 0 || h <= 0) return nullptr;
	return reinterpret_cast<bitmap *>(create_bitmap(w, h));
}

bitmap *bmp_sub(bitmap *parent, int x, int y, int w, int h)
{
	if (!parent || w <= 0 || h <= 0) return nullptr;
	return reinterpret_cast<bitmap *>(create_sub_bitmap(B(parent), x, y, w, h));
}

void bmp_destroy(bitmap *b)
{
	if (b) destroy_bitmap(B(b));
}

int bmp_wid(const bitmap *b)
{
	return b ? B(b)->w : 0;
}

int bmp_hgt(const bitmap *b)
{
	return b ? B(b)->h : 0;
}

void bmp_clear(bitmap *b)
{
	if (b) clear_bitmap(B(b));
}

void bmp_fill(bitmap *b, int color)
{
	if (b) clear_to_color(B(b), color);
}

void bmp_rect(bitmap *b, int x1, int y1, int x2, int y2, int color)
{
	if (b) rect(B(b), x1, y1, x2, y2, color);
}

void bmp_rectfill(bitmap *b, int x1, int y1, int x2, int y2, int color)
{
	if (b) rectfill(B(b), x1, y1, x2, y2, color);
}

void bmp_blit(bitmap *src, bitmap *dst, int sx, int sy, int dx, int dy, int w, int h)
{
	if (src && dst) blit(B(src), B(dst), sx, sy, dx, dy, w, h);
}

void bmp_masked_blit(bitmap *src, bitmap *dst, int sx, int sy, int dx, int dy, int w, int h)
{
	if (src && dst) masked_blit(B(src), B(dst), sx, sy, dx, dy, w, h);
}

void bmp_stretch_blit(bitmap *src, bitmap *dst, int sx, int sy, int sw, int sh,
                      int dx, int dy, int dw, int dh)
{
	if (!src || !dst || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
	stretch_blit(B(src), B(dst), sx, sy, sw, sh, dx, dy, dw, dh);
}

void bmp_draw_sprite(bitmap *dst, bitmap *sprite, int x, int y)
{
	if (dst && sprite) draw_sprite(B(dst), B(sprite), x, y);
}

bool bmp_save(const char *path, bitmap *b, const palette &pal)
{
	if (!b) return false;
	PALETTE p;
	to_library(pal, p);
	return save_bmp(path, B(b), p) == 0;
}

int bmp_pixel(bitmap *b, int x, int y)
{
	if (!b) return -1;
	return getpixel(B(b), x, y);
}

font *font_load(const char *path)
{
	if (!path) return nullptr;
	std::FILE *fp = std::fopen(path, "rb");
	if (!fp) return nullptr;
	std::vector<unsigned char> head(FONT_FILE_HEAD_MAX);
	std::size_t have = std::fread(head.data(), 1, head.size(), fp);
	bool sized = std::fseek(fp, 0, SEEK_END) == 0;
	long file_size = sized ? std::ftell(fp) : -1;
	std::fclose(fp);
	if (file_size < 0 || !font_file_ok(head.data(), have, static_cast<std::uint64_t>(file_size)))
		return nullptr;
	return reinterpret_cast<font *>(load_font(path, nullptr, nullptr));
}

font *font_from_datafile(const char *path, datafile **keep)
{
	*keep = nullptr;
	DATAFILE *d = load_datafile(path);
	if (!d) return nullptr;
	// Object 2 must exist and be a font.
	for (int i = 0; i <= 2; i++) {
		if (d[i].type == DAT_END) {
			unload_datafile(d);
			return nullptr;
		}
	}
	if (d[2].type != DAT_FONT) {
		unload_datafile(d);
		return nullptr;
	}
	*keep = reinterpret_cast<datafile *>(d);
	return reinterpret_cast<font *>(d[2].dat);
}

void font_destroy(font *f)
{
	if (f && F(f) != ::font) destroy_font(F(f));
}

void datafile_unload(datafile *d)
{
	if (d) unload_datafile(reinterpret_cast<DATAFILE *>(d));
}

font *font_builtin()
{
	return reinterpret_cast<font *>(::font);
}

int font_hgt(const font *f)
{
	return f ? text_height(F(f)) : 0;
}

void text_out(bitmap *b, const font *f, const char *text, int x, int y, int color)
{
	if (b && f && text) textout_ex(B(b), F(f), text, x, y, color, -1);
}

void reserve_voices(int digi_voices)
{
	::reserve_voices(digi_voices, -1);
}

bool sound_start()
{
	return install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) == 0;
}

sample *sample_load(const char *path)
{
	return reinterpret_cast<sample *>(load_sample(path));
}

void sample_destroy(sample *s)
{
	if (s) destroy_sample(reinterpret_cast<SAMPLE *>(s));
}

void sample_play(sample *s, int vol, int pan, int freq, bool loop)
{
	if (s) play_sample(reinterpret_cast<SAMPLE *>(s), vol, pan, freq, loop ? 1 : 0);
}

song *song_load(const char *path)
{
	return reinterpret_cast<song *>(load_midi(path));
}

void song_destroy(song *m)
{
	if (m) destroy_midi(reinterpret_cast<MIDI *>(m));
}

bool song_play(song *m, bool loop)
{
	return m && play_midi(reinterpret_cast<MIDI *>(m), loop ? 1 : 0) == 0;
}

long song_position()
{
	return midi_pos;
}

void set_volume(int digi, int midi)
{
	::set_volume(digi, midi);
}

bool keyboard_start()
{
	if (install_keyboard() != 0) return false;
	keyboard_ucallback = key_callback;
	return true;
}

} // namespace alport

#else

// Without the library nothing can be opened; the calls that need an open
// library are never reached then.
namespace alport {

bool start() { return false; }
bool start_headless() { return false; }
void stop() {}
bool started() { return false; }
std::string error_text() { return "no graphics library in this build"; }
void config_file(const char *) {}
void config_override(const char *) {}
int config_int(const char *, const char *, int def) { return def; }
std::string config_string(const char *, const char *, const char *def) { return def ? def : ""; }
std::vector<std::string> config_words(const char *, const char *) { return {}; }
void config_set_int(const char *, const char *, int) {}
bool screen_open(int, int) { return false; }
void window_title(const char *) {}
bitmap *screen() { return nullptr; }
int screen_wid() { return 0; }
int screen_hgt() { return 0; }
void set_color(int, const rgb &) {}
void set_palette_range(const palette &, int, int) {}
palette get_palette() { return palette{}; }
bitmap *bmp_load(const char *, palette *) { return nullptr; }
bitmap *bmp_create(int, int) { return nullptr; }
bitmap *bmp_sub(bitmap *, int, int, int, int) { return nullptr; }
void bmp_destroy(bitmap *) {}
int bmp_wid(const bitmap *) { return 0; }
int bmp_hgt(const bitmap *) { return 0; }
void bmp_clear(bitmap *) {}
void bmp_fill(bitmap *, int) {}
void bmp_rect(bitmap *, int, int, int, int, int) {}
void bmp_rectfill(bitmap *, int, int, int, int, int) {}
void bmp_blit(bitmap *, bitmap *, int, int, int, int, int, int) {}
void bmp_masked_blit(bitmap *, bitmap *, int, int, int, int, int, int) {}
void bmp_stretch_blit(bitmap *, bitmap *, int, int, int, int, int, int, int, int) {}
void bmp_draw_sprite(bitmap *, bitmap *, int, int) {}
bool bmp_save(const char *, bitmap *, const palette &) { return false; }
int bmp_pixel(bitmap *, int, int) { return -1; }
font *font_load(const char *) { return nullptr; }
font *font_from_datafile(const char *, datafile **keep) { *keep = nullptr; return nullptr; }
void font_destroy(font *) {}
void datafile_unload(datafile *) {}
font *font_builtin() { return nullptr; }
int font_hgt(const font *) { return 0; }
void text_out(bitmap *, const font *, const char *, int, int, int) {}
void reserve_voices(int) {}
bool sound_start() { return false; }
sample *sample_load(const char *) { return nullptr; }
void sample_destroy(sample *) {}
void sample_play(sample *, int, int, int, bool) {}
song *song_load(const char *) { return nullptr; }
void song_destroy(song *) {}
bool song_play(song *, bool) { return false; }
long song_position() { return -1; }
void set_volume(int, int) {}
bool keyboard_start() { return false; }

} // namespace alport

#endif
