// The graphical display module.  Each window is a rectangle of the one
// screen; a cell (x, y) of window w is at pixel (w.x + x * tile_wid,
// w.y + y * tile_hgt).  Palette entries 240..255 hold the game colours, so
// the pictures keep entries 0..239 for themselves.
//
// Keys come from the library's keyboard as PC keys and go through the same
// rule as the text module's, so both modules give the game the same key
// codes and the same special-key sequences.
#include "platform/main_dos.h"
#include "objects/flavor.h"

#include "files/prefs.h"
#include "files/signals.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/main.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/sys/alport.h"
#include "platform/sys/bios_key.h"
#include "platform/util.h"
#include "world/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

// The windows live in this fixed array for the whole run. `init_dos` stores `&data[i].t` in
// `vesklar_term[i]` and points the term's `data` back at the same element, so an element must not
// move or be copied elsewhere while its term is in use.
term_data data[DOS_WINDOWS];

// The number n of the "Mode-n" section the screen was opened with. `make_tiles` reads that section
// again later, so this must keep matching the open screen.
int resolution = 1;
// Set once the tile sheets exist. Turning graphics off keeps the sheets, so turning it on again
// loads nothing.
bool graphics_initialized = false;
alport::bitmap *cursor = nullptr;
alport::bitmap *background[DOS_BACKGROUNDS];
int digi_volume = 255;
int midi_volume = 255;
alport::song *midi_song = nullptr;
// Counts from 1, so the file is `music_files[current_song - 1]`. 0 means no song has been picked
// yet.
int current_song = 0;
int song_number = 0;
std::vector<std::string> music_files;
alport::sample *samples[DOS_SOUND_EVENTS][DOS_SAMPLES_MAX];
// For event e the loaded samples fill `samples[e][0]` to `samples[e][sample_count[e] - 1]` without
// gaps; the random pick in `Term_xtra_dos` depends on that.
int sample_count[DOS_SOUND_EVENTS];
std::string xtra_graf_dir;
std::string xtra_font_dir;
std::string xtra_sound_dir;
std::string xtra_music_dir;

bool use_transparency = false;

namespace {

constexpr const char *CONFIG_FILE = "vekdos.cfg";
constexpr const char *SOUND_CONFIG_FILE = "sound.cfg";
constexpr int COLOR_DARK = DOS_COLOR_BASE + TERM_DARK;
constexpr int COLOR_YELLOW = DOS_COLOR_BASE + TERM_YELLOW;
constexpr byte SCAN_PRINT_SCREEN = 0x72;

// The tile set's kind, kept for VESKLAR_GRAF to point at.
std::string graf_mode_text = "old";
// Stays true after the first successful start, so later switches of the sound option reload the
// samples and the song list but do not start the sound system again.
bool sound_installed = false;

term_data *current()
{
	return Term ? static_cast<term_data *>(Term->data) : nullptr;
}

std::string lower(std::string s)
{
	// The cast matters: `tolower` is undefined for negative values, which a plain `char` above 127
	// may have.
	for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	return s;
}

// Only `s` is lowered, so `tail` has to be passed in lower case.
bool ends_with_nocase(const std::string &s, const char *tail)
{
	std::string t = tail;
	return s.size() >= t.size() && lower(s.substr(s.size() - t.size())) == t;
}

// Gives an empty string when the path cannot be built; callers that must not open such a path test
// for empty.
std::string join(const std::string &dir, const std::string &name)
{
	char buf[PATH_MAX_LEN];
	if (path_build(buf, sizeof(buf), dir.c_str(), name.c_str())) return std::string();
	return buf;
}

// A size of 0 or less from the configuration takes the default.
int positive_or(int v, int def)
{
	return v > 0 ? v : def;
}

std::string section_of_term(int mode, int i)
{
	return format("Term-%d-%d", mode, i);
}

// The window's background picture, if it has one.
alport::bitmap *window_background(const term_data *td)
{
	if (td->window_type < 0 || td->window_type >= DOS_BACKGROUNDS) return nullptr;
	return background[td->window_type];
}

// Fills `n` cells of row y from column x with the background picture, or
// the dark colour.
void wipe_cells(term_data *td, int x, int y, int n)
{
	int px = td->x + x * td->tile_wid;
	int py = td->y + y * td->tile_hgt;
	alport::bitmap *bg = window_background(td);
	if (bg) {
		int bw = alport::bmp_wid(bg);
		int bh = alport::bmp_hgt(bg);
		// The part of the picture copied is in proportion to the cells, so wiping any run restores
		// what a full clear drew there. With a picture 640 wide and 80 columns, 5 cells from
		// column 10 come from pixel 80, 40 pixels wide. Multiplying before dividing keeps the
		// fraction: for width 100, column 40 gives 50, while 100 / 80 * 40 would give only 40.
		alport::bmp_stretch_blit(bg, alport::screen(), x * bw / td->cols, y * bh / td->rows,
		                         n * bw / td->cols, bh / td->rows, px, py,
		                         n * td->tile_wid, td->tile_hgt);
	} else {
		// The far corner is the last pixel of the run, not one past it: two 8-pixel cells starting
		// at 0 end at 15.
		alport::bmp_rectfill(alport::screen(), px, py, px + n * td->tile_wid - 1,
		                     py + td->tile_hgt - 1, COLOR_DARK);
	}
}

// Clips a run of cells to the window; false when none of it is inside.
bool clip_run(const term_data *td, int x, int y, int *n)
{
	// A run that starts outside the window is refused whole; only its right end is cut. With 80
	// columns, x = 78 and n = 5 leaves n = 2. The drawing hooks rely on this before they turn
	// cells into pixels.
	if (x < 0 || y < 0 || y >= td->rows || x >= td->cols || *n <= 0) return false;
	if (*n > td->cols - x) *n = td->cols - x;
	return true;
}

// At quit a shown window comes here twice, once through its nuke hook and once from
// `dos_quit_hook`, so every pointer is cleared once its object is released.
void release_window(term_data *td)
{
	if (td->font_data) {
		// The font belongs to its datafile.
		alport::datafile_unload(td->font_data);
		td->font_data = nullptr;
	} else if (td->font) {
		alport::font_destroy(td->font);
	}
	td->font = nullptr;
	alport::bmp_destroy(td->tiles);
	td->tiles = nullptr;
}

// Resetting the counts along with the pointers lets `load_samples` fill from slot 0 again and
// makes a second call do nothing.
void release_samples()
{
	for (int e = 0; e < DOS_SOUND_EVENTS; e++) {
		for (int i = 0; i < sample_count[e]; i++) {
			alport::sample_destroy(samples[e][i]);
			samples[e][i] = nullptr;
		}
		sample_count[e] = 0;
	}
}

void stop_song()
{
	alport::song_destroy(midi_song);
	midi_song = nullptr;
}

// Loads the font of window `td` from `name` in the font directory; a
// missing ".fnt" file gives the library's own font.
void load_window_font(term_data *td, const std::string &name)
{
	std::string path = join(xtra_font_dir, name);
	if (ends_with_nocase(name, ".fnt")) {
		struct stat st;
		if (path.empty() || ::stat(path.c_str(), &st) != 0) {
			td->font = alport::font_builtin();
			return;
		}
		// The file is known to exist here, so a failed load means its contents could not be used.
		// That ends the program, while a missing file only falls back to the built-in font.
		td->font = alport::font_load(path.c_str());
		if (!td->font) quit_fmt("Error reading font file '%s'", path.c_str());
		td->uses_grx_font = true;
	} else if (ends_with_nocase(name, ".dat")) {
		td->font = alport::font_from_datafile(path.c_str(), &td->font_data);
		if (!td->font) quit_fmt("Error reading font file '%s'", path.c_str());
	} else {
		quit_fmt("Unknown suffix in font file '%s'", path.c_str());
	}
}

// Cuts the tile picture into tiles of each window's cell size.
bool make_tiles(const dos_mode_layout &mode)
{
	alport::palette pal;
	std::string path = join(xtra_graf_dir, mode.bitmap_file);
	alport::bitmap *pic = path.empty() ? nullptr : alport::bmp_load(path.c_str(), &pal);
	if (!pic) return false;

	// `VESKLAR_GRAF` points into this string's own storage, so the pointer has to be taken again
	// after each assignment.
	graf_mode_text = mode.graf_mode;
	VESKLAR_GRAF = graf_mode_text.c_str();
	if (graf_mode_text == "new") use_transparency = true;

	// Stops just below the game colours, so text keeps its colours whatever palette the picture
	// brings.
	alport::set_palette_range(pal, 0, DOS_COLOR_BASE - 1);

	// Only whole tiles count: a picture 260 pixels wide with 8-pixel tiles gives 32 across, and
	// the last 4 pixels are ignored.
	int across = alport::bmp_wid(pic) / mode.bitmap_wid;
	int down = alport::bmp_hgt(pic) / mode.bitmap_hgt;
	for (int i = 0; i < mode.num_windows; i++) {
		term_data *td = &data[i];
		alport::bmp_destroy(td->tiles);
		// Each window gets its own sheet, already scaled to its cells, so `Term_pict_dos` can copy
		// tiles without stretching. With 8x8 source tiles and 8x13 cells, the tile in column 3,
		// row 2 moves from pixel (24, 16) to (24, 26).
		td->tiles = alport::bmp_create(across * td->tile_wid, down * td->tile_hgt);
		for (int row = 0; row < down; row++)
			for (int col = 0; col < across; col++)
				alport::bmp_stretch_blit(pic, td->tiles, col * mode.bitmap_wid,
				                         row * mode.bitmap_hgt, mode.bitmap_wid,
				                         mode.bitmap_hgt, col * td->tile_wid,
				                         row * td->tile_hgt, td->tile_wid, td->tile_hgt);
	}
	alport::bmp_destroy(pic);
	graphics_initialized = true;
	return true;
}

void load_samples()
{
	release_samples();
	std::string cfg = join(xtra_sound_dir, SOUND_CONFIG_FILE);
	// Lookups go to the sound configuration until the override is lifted at the end. Leaving it in
	// place would also affect the volume lookups that `Term_xtra_dos_react` makes right after this
	// call.
	alport::config_override(cfg.c_str());
	// The sample table and the name table have separate sizes, so both bounds are tested. Event 0
	// is skipped here and refused again when a sound is played.
	for (int e = 1; e < DOS_SOUND_EVENTS && e < MSG_MAX; e++) {
		// The events without a name cannot be configured.
		if (!vesklar_sound_name[e][0]) continue;
		for (const std::string &w : alport::config_words("Sound", vesklar_sound_name[e])) {
			if (sample_count[e] >= DOS_SAMPLES_MAX) break;
			alport::sample *s = alport::sample_load(join(xtra_sound_dir, w).c_str());
			// A file that fails to load takes no slot, which keeps the filled slots contiguous.
			if (s) samples[e][sample_count[e]++] = s;
		}
	}
	alport::config_override(nullptr);
}

void screen_dump()
{
	if (!VESKLAR_DIR_USER) return;
	std::string path = join(VESKLAR_DIR_USER, "dump.bmp");
	if (path.empty()) return;
	alport::bitmap *whole =
	        alport::bmp_sub(alport::screen(), 0, 0, alport::screen_wid(), alport::screen_hgt());
	// Saved before the message is printed, so the message is not in the picture. The pixels are
	// palette indexes, so the palette has to be saved with them.
	alport::bmp_save(path.c_str(), whole, alport::get_palette());
	alport::bmp_destroy(whole);
	msg_print("Screen dump saved.");
	msg_print(nullptr);
}

// `volume` points at `digi_volume` or `midi_volume`. Each key press applies both volumes at once,
// so ESC keeps the current value and does not restore the old one. At 0 or 255 a further step
// changes nothing.
void menu_volume(const char *title, int *volume)
{
	prt(title, 18, 0);
	while (true) {
		prt(format("Current Volume: %d", *volume), 22, 0);
		prt("Change Volume (+, - or ESC to accept): ", 20, 0);
		char ch = inkey();
		if (ch == ESCAPE) break;
		if (ch == '+' && *volume < 255) (*volume)++;
		if (ch == '-' && *volume > 0) (*volume)--;
		alport::set_volume(digi_volume, midi_volume);
	}
}

void menu_resolution()
{
	Term_clear();
	prt("Command: Screen Resolution", 18, 0);
	prt(format("Restart %s to get the new screenmode.", "Mirethorn"), 3, 0);

	int last = 0;
	for (int m = 1; m <= 15; m++) {
		dos_mode_layout mode = dos_read_mode(m);
		if (mode.screen_wid <= 0) break;
		prt(format("(%d) %d x %d   %s", m, mode.screen_wid, mode.screen_hgt,
		           mode.description.c_str()),
		    m + 4, 0);
		last = m;
	}

	int chosen = alport::config_int("Vesklar", "Resolution", resolution);
	prt(format("Screen Resolution : %d", chosen), 20, 0);
	while (true) {
		char ch = inkey();
		if (ch == ESCAPE) return;
		if (ch >= '0' && ch <= '9') {
			chosen = ch - '0';
			// A digit outside the list picks mode 1: with three modes listed, both 0 and 7 give 1.
			if (chosen < 1 || chosen > last) chosen = 1;
			break;
		}
	}
	// Only the configuration changes. `resolution` keeps the mode now on screen, because
	// `make_tiles` may still need to read that mode's layout.
	alport::config_set_int("Vesklar", "Resolution", chosen);
}

void draw_menu()
{
	Term_clear();
	prt(format("Compiled: %s %s", __TIME__, __DATE__), 1, 45);
	prt("DOS options", 2, 0);
	prt("(V) Sound Volume", 4, 5);
	prt("(M) Music Volume", 5, 5);
	// Shows the state in effect rather than the one asked for, so a switch that failed still reads
	// "Off".
	prt(format("(G) Graphics : %s", use_graphics ? "On" : "Off"), 7, 5);
	prt(format("(S) Sound/Music : %s", use_sound ? "On" : "Off"), 8, 5);
	prt("(R) Screen resolution", 12, 5);
	prt("(W) Save current options", 14, 5);
	prt("Command: ", 18, 0);
}

} // namespace

// ---------------------------------------------------------------------------

dos_mode_layout dos_read_mode(int n)
{
	dos_mode_layout m;
	std::string sec = format("Mode-%d", n);
	const char *s = sec.c_str();
	m.screen_wid = alport::config_int(s, "screen_wid", 640);
	m.screen_hgt = alport::config_int(s, "screen_hgt", 480);
	m.num_windows = std::clamp(alport::config_int(s, "num_windows", 1), 1, DOS_WINDOWS);
	m.bitmap_file = alport::config_string(s, "bitmap_file", "8x8.bmp");
	m.bitmap_wid = positive_or(alport::config_int(s, "bitmap_wid", 8), 8);
	m.bitmap_hgt = positive_or(alport::config_int(s, "bitmap_hgt", 8), 8);
	m.graf_mode = alport::config_string(s, "graf-mode", "old");
	m.description = alport::config_string(s, "Description", "");

	for (int i = 0; i < DOS_WINDOWS; i++) {
		dos_window_layout &w = m.windows[i];
		std::string tsec = section_of_term(n, i);
		const char *t = tsec.c_str();
		w.x = alport::config_int(t, "x", 0);
		w.y = alport::config_int(t, "y", 0);
		w.rows = std::clamp(alport::config_int(t, "rows", 24), 1, 255);
		w.cols = std::clamp(alport::config_int(t, "cols", 80), 1, 255);
		w.tile_wid = positive_or(alport::config_int(t, "tile_wid", 8), 8);
		w.tile_hgt = positive_or(alport::config_int(t, "tile_hgt", 13), 13);
		w.font_file = alport::config_string(t, "font_file", "xm8x13.fnt");
	}
	return m;
}

void dos_color_palette(byte out[16][3])
{
	// Skips the first byte of each table row and scales the three colour bytes from 0..255 to
	// 0..63: 200 becomes 50 and 255 becomes 63.
	for (int c = 0; c < 16; c++)
		for (int j = 0; j < 3; j++) out[c][j] = static_cast<byte>(vesklar_color_table[c][j + 1] / 4);
}

int dos_next_song(int current, int count)
{
	// With a single song the loop below could never find a different one. An empty list also gives
	// 1, so the caller must check that there are songs before using the result as an index.
	if (count < 2) return 1;
	int next;
	// Draws again until the number differs from the current one. With three songs and song 2 just
	// played, a draw of 2 is thrown away and 1 or 3 is returned. A `current` of 0 excludes
	// nothing.
	do {
		next = Rand_simple(count) + 1;
	} while (next == current);
	return next;
}

std::vector<std::string> dos_list_songs(const std::string &dir)
{
	std::vector<std::string> names;
	std::error_code ec;
	// The error code form reports a missing or unreadable directory without throwing; the game
	// then has no music.
	std::filesystem::directory_iterator it(dir, ec);
	if (ec) return names;
	for (const auto &entry : it) {
		std::error_code fec;
		if (!entry.is_regular_file(fec)) continue;
		std::string name = entry.path().filename().string();
		// The length test leaves out a file named just ".mid".
		if (name.size() > 4 && ends_with_nocase(name, ".mid")) names.push_back(name);
	}
	// Sorting comes before the cut, so which songs are kept does not depend on the order in which
	// the directory lists them.
	std::sort(names.begin(), names.end());
	if (names.size() > static_cast<std::size_t>(DOS_SONGS_MAX)) names.resize(DOS_SONGS_MAX);
	return names;
}

// ---------------------------------------------------------------------------

void Term_init_dos(term *)
{
}

// Releases the font and tiles only. The `term_data` itself is an element of the static array and
// is not freed.
void Term_nuke_dos(term *t)
{
	if (!t || !t->data) return;
	release_window(static_cast<term_data *>(t->data));
}

errr Term_xtra_dos_event(int wait)
{
	bios_key k;
	if (!wait) {
		// Without waiting, 1 tells the caller that no key was there.
		if (!alport::key_poll(&k)) return 1;
	} else {
		while (!alport::key_poll(&k)) {
			// Signals come while the window waits for a key: a safe point.
			handle_pending_signals();
			// The short sleep keeps the wait from using a whole processor, at the cost of up to
			// about 10 ms before a key is noticed.
			sys_delay_ms(10);
		}
	}

	// Ctrl with Print Screen is used up here: the call reports success, but no key reaches the
	// queue.
	if (k.scan == SCAN_PRINT_SCREEN && (k.shift & BIOS_CTRL)) {
		screen_dump();
		return 0;
	}
	bios_key_to_queue(k);
	return 0;
}

// Brings the screen and sound into line with `arg_graphics` and `arg_sound`. Callers change those
// flags first and then call this; `use_graphics` and `use_sound` hold what is really in effect.
void Term_xtra_dos_react()
{
	byte colors[16][3];
	dos_color_palette(colors);
	// Starts from the current palette and replaces only the game's sixteen entries, leaving the
	// picture colours as they are.
	alport::palette pal = alport::get_palette();
	for (int c = 0; c < 16; c++) pal[DOS_COLOR_BASE + c] = alport::rgb{colors[c][0], colors[c][1], colors[c][2]};
	alport::set_palette_range(pal, DOS_COLOR_BASE, DOS_COLOR_BASE + 15);

	if (arg_graphics != use_graphics) {
		if (arg_graphics && !graphics_initialized) {
			if (!make_tiles(dos_read_mode(resolution))) {
				plog("Cannot initialize graphics!");
				// Taking the request back makes both flags agree again. Otherwise each later call
				// would try to load the tiles once more.
				arg_graphics = false;
			}
		}
		use_graphics = arg_graphics;
	}

	// With no change in the sound option the samples are not reloaded and a playing song is not
	// cut off.
	if (use_sound == arg_sound) return;
	stop_song();
	if (arg_sound) {
		if (!sound_installed) {
			alport::reserve_voices(16);
			sound_installed = alport::sound_start();
		}
		if (!sound_installed) {
			plog("Cannot initialize sound!");
			arg_sound = false;
		} else {
			load_samples();
			music_files = dos_list_songs(xtra_music_dir);
			song_number = static_cast<int>(music_files.size());
			digi_volume = std::clamp(alport::config_int("Sound", "digi_volume", 255), 0, 255);
			midi_volume = std::clamp(alport::config_int("Sound", "midi_volume", 255), 0, 255);
			alport::set_volume(digi_volume, midi_volume);
		}
	}
	use_sound = arg_sound;
}

// Returns 0 for a request that was handled and 1 for one that was not, which includes a sound
// event without samples and a poll that finds no key.
errr Term_xtra_dos(int n, int v)
{
	term_data *td = current();
	switch (n) {
	case TERM_XTRA_EVENT:
		return Term_xtra_dos_event(v);

	case TERM_XTRA_FLUSH:
		alport::key_drain();
		return 0;

	case TERM_XTRA_CLEAR:
		if (!td) return 0;
		if (alport::bitmap *bg = window_background(td)) {
			alport::bmp_stretch_blit(bg, alport::screen(), 0, 0, alport::bmp_wid(bg),
			                         alport::bmp_hgt(bg), td->x, td->y,
			                         td->cols * td->tile_wid, td->rows * td->tile_hgt);
		} else {
			alport::bmp_rectfill(alport::screen(), td->x, td->y,
			                     td->x + td->cols * td->tile_wid - 1,
			                     td->y + td->rows * td->tile_hgt - 1, COLOR_DARK);
		}
		return 0;

	case TERM_XTRA_NOISE:
		std::fputc('\a', stdout);
		std::fflush(stdout);
		return 0;

	case TERM_XTRA_SOUND: {
		if (!use_sound) return 0;
		if (v < 1 || v >= DOS_SOUND_EVENTS || sample_count[v] <= 0) return 1;
		int i = Rand_simple(sample_count[v]);
		alport::sample_play(samples[v][i], 255, 128, 1000, false);
		return 0;
	}

	case TERM_XTRA_BORED:
		// A negative position is taken to mean that nothing is playing, which starts the first
		// song as well as the one after each song ends. The old song is released before the next
		// is loaded.
		if (use_sound && song_number > 0 && alport::song_position() < 0) {
			current_song = dos_next_song(current_song, song_number);
			stop_song();
			std::string path = join(xtra_music_dir, music_files[current_song - 1]);
			midi_song = alport::song_load(path.c_str());
			alport::song_play(midi_song, false);
		}
		return 0;

	case TERM_XTRA_REACT:
		Term_xtra_dos_react();
		return 0;

	case TERM_XTRA_DELAY:
		if (v > 0) sys_delay_ms(v);
		return 0;

	default:
		return 1;
	}
}

errr Term_curs_dos(int x, int y)
{
	term_data *td = current();
	if (!td || x < 0 || y < 0 || x >= td->cols || y >= td->rows) return -1;
	alport::bmp_draw_sprite(alport::screen(), cursor, td->x + x * td->tile_wid,
	                        td->y + y * td->tile_hgt);
	return 0;
}

errr Term_wipe_dos(int x, int y, int n)
{
	term_data *td = current();
	// A run outside the window counts as done and returns 0, unlike the cursor hook, which reports
	// -1.
	if (!td || !clip_run(td, x, y, &n)) return 0;
	wipe_cells(td, x, y, n);
	return 0;
}

errr Term_text_dos(int x, int y, int n, byte a, const char *s)
{
	term_data *td = current();
	if (!td || !clip_run(td, x, y, &n)) return 0;
	// The cells are wiped first so that the previous characters do not show through the new ones.
	wipe_cells(td, x, y, n);
	// The row of the term is not terminated after the run.
	std::string text(s, static_cast<std::size_t>(n));
	// The low four bits of the attribute choose one of the sixteen game colours: 0x12 gives 2,
	// which is palette entry 242.
	alport::text_out(alport::screen(), td->font, text.c_str(), td->x + x * td->tile_wid,
	                 td->y + y * td->tile_hgt, DOS_COLOR_BASE + (a & 15));
	return 0;
}

errr Term_pict_dos(int x, int y, int n, const byte *ap, const char *cp,
                   const byte *tap, const char *tcp)
{
	term_data *td = current();
	if (!td || !clip_run(td, x, y, &n)) return 0;
	// Before the tile sheets exist, picture cells are shown as blank background.
	if (!td->tiles) {
		wipe_cells(td, x, y, n);
		return 0;
	}
	int w = td->tile_wid;
	int h = td->tile_hgt;
	for (int i = 0; i < n; i++) {
		int px = td->x + (x + i) * w;
		int py = td->y + y * h;
		// The attribute selects the row and the character the column, both without their high bit:
		// attribute 0x83 with character 0x85 is row 3, column 5.
		int tcol = static_cast<byte>(tcp[i]) & 0x7F;
		int trow = tap[i] & 0x7F;
		alport::bmp_blit(td->tiles, alport::screen(), tcol * w, trow * h, px, py, w, h);
		int col = static_cast<byte>(cp[i]) & 0x7F;
		int row = ap[i] & 0x7F;
		// Drawn after the terrain tile, which stays visible wherever the masked copy leaves pixels
		// out. In the opposite order the plain terrain copy would cover the object.
		alport::bmp_masked_blit(td->tiles, alport::screen(), col * w, row * h, px, py, w, h);
	}
	return 0;
}

errr Term_user_dos(int)
{
	while (true) {
		draw_menu();
		char ch = inkey();
		switch (ch) {
		case ESCAPE:
			// The game redraws its screen on ^R.
			Term_key_push(18);
			return 0;
		case 'g':
		case 'G':
			arg_graphics = !arg_graphics;
			Term_xtra_dos_react();
			// Follows the switch, so the visuals are reset for the graphics state really reached,
			// even when loading the tiles failed.
			reset_visuals(true);
			break;
		case 's':
		case 'S':
			arg_sound = !arg_sound;
			Term_xtra_dos_react();
			break;
		case 'v':
		case 'V':
			menu_volume("Command: Sound Volume", &digi_volume);
			break;
		case 'm':
		case 'M':
			menu_volume("Command: Music Volume", &midi_volume);
			break;
		case 'r':
		case 'R':
			menu_resolution();
			break;
		case 'w':
		case 'W':
			prt("Saving current options", 18, 0);
			alport::config_set_int("sound", "digi_volume", digi_volume);
			alport::config_set_int("sound", "midi_volume", midi_volume);
			alport::config_set_int("Vesklar", "Graphics", arg_graphics ? 1 : 0);
			alport::config_set_int("Vesklar", "Sound", arg_sound ? 1 : 0);
			break;
		default:
			// An unknown key goes straight back to redrawing the menu, without the message call
			// below.
			continue;
		}
		msg_print(nullptr);
	}
}

// Replaces the hook set in `vesklar_main` once this module has its screen. Windows, pictures, song
// and samples are all released before the library is stopped, because they are released through
// it.
void dos_quit_hook(cptr)
{
	for (int i = DOS_WINDOWS - 1; i >= 0; i--) {
		if (vesklar_term[i]) term_nuke(vesklar_term[i]);
		// Windows that were never shown have no nuke call of their own.
		release_window(&data[i]);
	}
	alport::bmp_destroy(cursor);
	cursor = nullptr;
	for (alport::bitmap *&b : background) {
		alport::bmp_destroy(b);
		b = nullptr;
	}
	stop_song();
	release_samples();
	alport::stop();
}

// Returns -1 only before any window or hook is set up, so `start_module` can go on to the text
// module when no module was named.
errr init_dos()
{
	if (!alport::start()) return -1;

	// The configuration has to be chosen before the first lookup; the mode, fonts, sound and
	// backgrounds are all read through it.
	alport::config_file(CONFIG_FILE);
	resolution = alport::config_int("Vesklar", "Resolution", 1);

	dos_mode_layout mode = dos_read_mode(resolution);
	alport::window_title("Mirethorn");
	bool opened = mode.screen_wid > 0 && mode.screen_hgt > 0 &&
	              alport::screen_open(mode.screen_wid, mode.screen_hgt);
	if (!opened) {
		// The fallback takes the window layout of mode 1 but always opens 640 by 480, whatever
		// size that section gives.
		resolution = 1;
		mode = dos_read_mode(resolution);
		opened = alport::screen_open(640, 480);
	}
	if (!opened || !alport::keyboard_start()) {
		// The text is copied before the library stops, since stopping it may change or clear the
		// error.
		std::string error = alport::error_text();
		alport::stop();
		plog_fmt("Error selecting screen mode: %s", error.c_str());
		return -1;
	}
	alport::window_title("Mirethorn");
	alport::key_drain();

	// Set only once the screen and keyboard work; on the failing paths above, the caller's own
	// quit hook stays in place.
	quit_aux = dos_quit_hook;
	std::string xtra = VESKLAR_DIR_XTRA ? VESKLAR_DIR_XTRA : "";
	xtra_graf_dir = join(xtra, "graf");
	xtra_font_dir = join(xtra, "font");
	xtra_sound_dir = join(xtra, "sound");
	xtra_music_dir = join(xtra, "music");

	for (int i = 0; i < mode.num_windows; i++) {
		term_data *td = &data[i];
		*td = term_data{};
		const dos_window_layout &w = mode.windows[i];
		td->number = static_cast<byte>(i);
		td->x = w.x;
		td->y = w.y;
		td->rows = w.rows;
		td->cols = w.cols;
		td->tile_wid = td->font_wid = w.tile_wid;
		td->tile_hgt = td->font_hgt = w.tile_hgt;
		load_window_font(td, w.font_file);

		term *t = &td->t;
		term_init(t, td->cols, td->rows, 255);
		t->soft_cursor = true;
		t->higher_pict = true;
		t->never_frosh = true;
		t->attr_blank = 1;
		t->char_blank = ' ';
		t->init_hook = Term_init_dos;
		t->nuke_hook = Term_nuke_dos;
		t->user_hook = Term_user_dos;
		t->xtra_hook = Term_xtra_dos;
		t->curs_hook = Term_curs_dos;
		t->wipe_hook = Term_wipe_dos;
		t->text_hook = Term_text_dos;
		t->pict_hook = Term_pict_dos;
		t->data = td;
		vesklar_term[i] = t;
	}

	// An option given on the command line wins. The configuration is consulted only when the flag
	// is off, and a missing entry counts as on.
	if (!arg_sound) arg_sound = alport::config_int("Vesklar", "Sound", 1) != 0;
	if (!arg_graphics) arg_graphics = alport::config_int("Vesklar", "Graphics", 1) != 0;

	// Needs the windows set up above, since the tile sheets are made to their cell sizes. It also
	// comes before the backgrounds, whose palette may then replace the one from the tile picture.
	Term_xtra_dos_react();

	alport::palette pal;
	bool have_palette = false;
	for (int i = 0; i < 16; i++) {
		std::string name = alport::config_string("Background", format("Background-%d", i), "");
		if (name.empty()) continue;
		std::string path = join(xtra_graf_dir, name);
		alport::palette p;
		background[i] = path.empty() ? nullptr : alport::bmp_load(path.c_str(), &p);
		// Only the first picture that loads supplies a palette. Since it is applied only when
		// background 0 loaded, the palette used is always that of background 0.
		if (background[i] && !have_palette) {
			pal = p;
			have_palette = true;
		}
	}
	if (background[0] && have_palette) alport::set_palette_range(pal, 0, DOS_COLOR_BASE - 1);

	alport::bmp_fill(alport::screen(), COLOR_DARK);
	// One cursor, an outline the size of a cell of window 0, serves every window.
	cursor = alport::bmp_create(data[0].tile_wid, data[0].tile_hgt);
	alport::bmp_clear(cursor);
	alport::bmp_rect(cursor, 0, 0, data[0].tile_wid - 1, data[0].tile_hgt - 1, COLOR_YELLOW);
	Term_activate(&data[0].t);
	Term_curs_dos(0, 0);
	return 0;
}
