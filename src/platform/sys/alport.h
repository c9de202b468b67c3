// The graphics library behind a plain interface: a window of 8-bit cells,
// bitmaps, fonts, a 256-entry palette, the configuration reader, samples and
// songs, and the keyboard as PC keys.
//
// Only alport.cpp sees the library's own header, whose macros (TRUE, MIN,
// MAX), inline functions and exported data names must not leak into the
// game.  Every handle here is opaque; a null handle is accepted everywhere
// and does nothing.
//
// Keys: the library reports key presses on its own thread; each press is
// turned into a PC key (scan code, character, shift state as held at that
// moment) and kept in a small single-producer, single-consumer ring that
// the game reads without ever blocking the library.
#pragma once

#include "platform/basic_types.h"
#include "platform/sys/bios_key.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace alport {

struct bitmap;
struct font;
struct datafile;
struct sample;
struct song;

// One palette entry, each part 0..63.
struct rgb {
	byte r = 0;
	byte g = 0;
	byte b = 0;
};
using palette = std::array<rgb, 256>;

// --- The library itself -----------------------------------------------------
// Starts the library and its timer for a window on the display; false (with
// the reason in error_text) when there is no display to open.
bool start();
// Starts only the parts that need no display (configuration, files); for
// tools and tests.
bool start_headless();
// Shuts everything down (windows, sound, keyboard); safe to call twice.
void stop();
bool started();
std::string error_text();

// --- Configuration (section and key names compare without regard to case) -
// Makes `path` the configuration file (read now, written back on change).
void config_file(const char *path);
// Reads `path` over the configuration file; nullptr removes the override.
void config_override(const char *path);
int config_int(const char *section, const char *key, int def);
std::string config_string(const char *section, const char *key, const char *def);
// The value split at blanks.
std::vector<std::string> config_words(const char *section, const char *key);
// How config_words splits a value: words between blanks, a word that opens
// with ' or " running to the same quote, a '#' before a word ending the
// list, and at most CONFIG_WORDS_MAX words.
inline constexpr std::size_t CONFIG_WORDS_MAX = 16;
std::vector<std::string> config_split_words(const std::string &value);
void config_set_int(const char *section, const char *key, int value);

// --- The screen --------------------------------------------------------------
// Opens a window of w x h pixels with 8-bit colour; false when refused.
bool screen_open(int w, int h);
void window_title(const char *title);
bitmap *screen();
int screen_wid();
int screen_hgt();

// --- Palette -------------------------------------------------------------------
void set_color(int index, const rgb &c);
// Entries from..to (inclusive) from `pal[from..to]`.
void set_palette_range(const palette &pal, int from, int to);
palette get_palette();

// --- Bitmaps -------------------------------------------------------------------
// An 8-bit picture and its palette, or nullptr.
bitmap *bmp_load(const char *path, palette *pal);
bitmap *bmp_create(int w, int h);
bitmap *bmp_sub(bitmap *parent, int x, int y, int w, int h);
void bmp_destroy(bitmap *b);
int bmp_wid(const bitmap *b);
int bmp_hgt(const bitmap *b);
void bmp_clear(bitmap *b);
void bmp_fill(bitmap *b, int color);
void bmp_rect(bitmap *b, int x1, int y1, int x2, int y2, int color);
void bmp_rectfill(bitmap *b, int x1, int y1, int x2, int y2, int color);
void bmp_blit(bitmap *src, bitmap *dst, int sx, int sy, int dx, int dy, int w, int h);
// Leaves out the source's mask colour (entry 0).
void bmp_masked_blit(bitmap *src, bitmap *dst, int sx, int sy, int dx, int dy, int w, int h);
void bmp_stretch_blit(bitmap *src, bitmap *dst, int sx, int sy, int sw, int sh,
                      int dx, int dy, int dw, int dh);
void bmp_draw_sprite(bitmap *dst, bitmap *sprite, int x, int y);
// Writes `b` with `pal` as a BMP file; false on failure.
bool bmp_save(const char *path, bitmap *b, const palette &pal);
// Palette index of one pixel (-1 outside).
int bmp_pixel(bitmap *b, int x, int y);

// --- Fonts -----------------------------------------------------------------------
// How much of a ".fnt" file font_file_ok needs to see: the GRX header and
// the widest possible width table.
inline constexpr std::size_t FONT_FILE_HEAD_MAX = 56 + 2 * 65536;
// Whether a ".fnt" file of `file_size` bytes, starting with the `have`
// bytes `head`, holds every glyph it claims: a GRX font (its magic number
// first) needs its whole header, a first character no later than its last,
// no glyph without width, and its width table and glyph rows within the
// file; any other file is
// read as a BIOS font of 256 glyphs, 8 rows each in a 2048-byte file and 16
// rows each otherwise.  The library trusts these numbers, so a file that
// fails here must never reach it.
bool font_file_ok(const unsigned char *head, std::size_t have, std::uint64_t file_size);
// A ".fnt" font file, or nullptr (also when font_file_ok refuses it).
font *font_load(const char *path);
// The font that is object 2 of a datafile (the datafile stays loaded in
// *keep until datafile_unload), or nullptr.
font *font_from_datafile(const char *path, datafile **keep);
void font_destroy(font *f);
void datafile_unload(datafile *d);
// The library's own 8 x 8 font (never destroyed).
font *font_builtin();
int font_hgt(const font *f);
// `text` in colour `color` with a transparent background.
void text_out(bitmap *b, const font *f, const char *text, int x, int y, int color);

// --- Sound -----------------------------------------------------------------------
void reserve_voices(int digi_voices);
// Starts digital sound and music; false (see error_text) when refused.
bool sound_start();
sample *sample_load(const char *path);
void sample_destroy(sample *s);
void sample_play(sample *s, int vol, int pan, int freq, bool loop);
song *song_load(const char *path);
void song_destroy(song *m);
// Plays `m` (once unless `loop`); true when it plays.
bool song_play(song *m, bool loop);
// The position of the song playing, negative when none plays.
long song_position();
// Volumes 0..255; -1 leaves one unchanged.
void set_volume(int digi, int midi);

// --- Keyboard --------------------------------------------------------------------
// Shift-state bits as the library reports them.
inline constexpr int AL_SHIFT = 0x0001;
inline constexpr int AL_CTRL = 0x0002;
inline constexpr int AL_ALT = 0x0004;

// How many presses the ring holds before new ones are dropped.
inline constexpr std::size_t KEY_RING_SIZE = 255;

// Starts the keyboard and routes every press into the ring.
bool keyboard_start();
// The PC key of a press of the library's key `scancode` that gave the
// character `ch` (0 for none) with the library's shift bits `shifts`.  A
// key the PC reports without a character, and an Alt chord, carry no
// character; keys the PC would not report give an empty key (scan 0 and
// character 0).
bios_key key_from_library(int scancode, int ch, int shifts);
// One press, as the library's thread reports it: mapped and stored in the
// ring (dropped when the ring is full or the key is empty).
void key_event(int scancode, int ch, int shifts);
// The oldest press waiting, if any; never waits.
bool key_poll(bios_key *k);
// Discards every press waiting.
void key_drain();

} // namespace alport
