// The graphical display module: up to eight windows on one 8-bit screen in
// a window of the desktop, laid out by "vekdos.cfg" in the current
// directory, drawn with bitmap fonts and (with graphics on) tiles; sound
// samples per message type and songs while the game waits for keys; the PC
// keyboard's keys, Ctrl-PrintScreen saving the screen; and a small options
// menu of its own.
//
// Guarantees: every value read from the configuration is brought into a
// range that cannot break a window (one to eight windows of 1..255 cells,
// cells and tiles of at least one pixel); no drawing call leaves its
// window's cells; a sound event outside 1..29 or without samples plays
// nothing.
#pragma once

#include "platform/basic_types.h"
#include "platform/term.h"

#include <string>
#include <vector>

namespace alport {
struct bitmap;
struct font;
struct datafile;
struct sample;
struct song;
} // namespace alport

// One window.  The term's `data` field points back at its record.
struct term_data {
	term t;
	byte number = 0;
	int x = 0;  // pixel position of the top-left corner on the screen
	int y = 0;
	int cols = 0;  // size in cells
	int rows = 0;
	int tile_wid = 0;  // cell size in pixels
	int tile_hgt = 0;
	int font_wid = 0;  // always the cell size
	int font_hgt = 0;
	alport::font *font = nullptr;
	bool uses_grx_font = false;  // loaded from a ".fnt" file
	alport::datafile *font_data = nullptr;  // the datafile that holds `font`
	alport::bitmap *tiles = nullptr;  // the tiles, scaled to the cell size
	int window_type = 0;              // which background picture
};

inline constexpr int DOS_WINDOWS = 8;
inline constexpr int DOS_BACKGROUNDS = 17;  // 16 of them can be loaded
inline constexpr int DOS_SOUND_EVENTS = 30; // events 1..29
inline constexpr int DOS_SAMPLES_MAX = 10;  // per event
inline constexpr int DOS_SONGS_MAX = 255;
// Game colour c is palette entry DOS_COLOR_BASE + c; the entries below
// belong to the tile and background pictures.
inline constexpr int DOS_COLOR_BASE = 240;

extern term_data data[DOS_WINDOWS];

extern int resolution;  // the screen mode number, from 1
extern bool graphics_initialized;
extern alport::bitmap *cursor;
extern alport::bitmap *background[DOS_BACKGROUNDS];
extern int digi_volume;  // 0..255
extern int midi_volume;
extern alport::song *midi_song;
extern int current_song;  // from 1
extern int song_number;
extern std::vector<std::string> music_files;
extern alport::sample *samples[DOS_SOUND_EVENTS][DOS_SAMPLES_MAX];
extern int sample_count[DOS_SOUND_EVENTS];
extern std::string xtra_graf_dir;
extern std::string xtra_font_dir;
extern std::string xtra_sound_dir;
extern std::string xtra_music_dir;

// Tiles with transparent parts ("new" tile sets) are in use.
extern bool use_transparency;

// ---------------------------------------------------------------------------
// The layout of one screen mode, as the configuration gives it (after the
// ranges above are enforced; screen_wid 0 marks a mode that is not there).
struct dos_window_layout {
	int x = 0;
	int y = 0;
	int rows = 24;
	int cols = 80;
	int tile_wid = 8;
	int tile_hgt = 13;
	std::string font_file = "xm8x13.fnt";
};

struct dos_mode_layout {
	int screen_wid = 640;
	int screen_hgt = 480;
	int num_windows = 1;
	std::string bitmap_file = "8x8.bmp";
	int bitmap_wid = 8;
	int bitmap_hgt = 8;
	std::string graf_mode = "old";
	std::string description;
	dos_window_layout windows[DOS_WINDOWS];
};

// Reads sections Mode-N and Term-N-i of the current configuration.
dos_mode_layout dos_read_mode(int n);

// The palette entries of the sixteen game colours (entries 240..255, each
// part of vesklar_color_table divided by 4); the other entries are zero.
void dos_color_palette(byte out[16][3]);

// The number (from 1) of the song to play after `current` out of `count`:
// any other song when there are at least two, else song 1.
int dos_next_song(int current, int count);

// The songs of `dir`: its regular files ending in ".mid" (in any case),
// sorted by name, at most DOS_SONGS_MAX.
std::vector<std::string> dos_list_songs(const std::string &dir);

// ---------------------------------------------------------------------------
// Starts the module; -1 (with nothing left open) when there is no display,
// timer or screen mode.
errr init_dos();

void Term_init_dos(term *t);
void Term_nuke_dos(term *t);
errr Term_user_dos(int n);
errr Term_xtra_dos(int n, int v);
errr Term_curs_dos(int x, int y);
errr Term_wipe_dos(int x, int y, int n);
errr Term_text_dos(int x, int y, int n, byte a, const char *s);
errr Term_pict_dos(int x, int y, int n, const byte *ap, const char *cp,
                   const byte *tap, const char *tcp);

// The quit hook while the module runs: closes every window and the
// library, so the message of quit shows on the text screen.
void dos_quit_hook(cptr msg);
// Applies the colours and the graphics and sound switches.
void Term_xtra_dos_react();
// Reads one key into the key queue, waiting when `wait`; 1 when not
// waiting and no key is there.
errr Term_xtra_dos_event(int wait);
