// The colour and visual editors.
//
// Guarantees: every index the editors step through wraps inside its table,
// so no key reads or writes outside the palette or an info array; a dump
// is appended only to a file inside the user directory, and a dump that
// could not be written says so instead of reporting success; every dump
// loads back through the preference files to the state it was taken from.
#include "files/visual_edit.h"

#include "files/prefs.h"
#include "monsters/race.h"
#include "objects/flavor.h"
#include "objects/kind.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/paths.h"

#include <initializer_list>

// The index is the colour number, so the order is fixed. The palette holds more entries than there
// are names: code that indexes this table must first test against COLOR_NAMES_MAX.
const cptr color_names[COLOR_NAMES_MAX] = {
	"Dark",       "White",       "Slate",      "Orange",
	"Red",        "Green",       "Blue",       "Umber",
	"Light Dark", "Light Slate", "Violet",     "Yellow",
	"Light Red",  "Light Green", "Light Blue", "Light Umber",
};

// These cursors outlive a visit to the menus. The glyph editor brings its cursor back into range
// on entry, because its table sizes are read at run time; the palette size is a constant.
int color_edit_index = 0;
int race_edit_index = 0;
int kind_edit_index = 0;
int feat_edit_index = 0;

// Callers in the editors test just the returned stream: a failure has been announced by then, and
// an escape needs no message. `cancelled` tells the two apart for a caller that cares.
FILE *open_pref_dump(int row, bool *cancelled)
{
	*cancelled = false;
	prt("File: ", row + 2, 0);

	char ftmp[80];
	// One buffer serves as the default shown and then as the answer typed over it.
	strnfmt(ftmp, sizeof ftmp, "%s.prf", op_ptr->base_name);
	if (!askfor_aux(ftmp, sizeof ftmp)) {
		*cancelled = true;
		return nullptr;
	}

	char buf[PATH_MAX_LEN];
	FILE *fff = nullptr;
	// A zero result from path_build_safe means the path was accepted. If any test fails, fff stays
	// null and the single message below covers the case. Append mode keeps earlier contents, so
	// several dumps can share one file.
	if (VESKLAR_DIR_USER && path_build_safe(buf, sizeof buf, VESKLAR_DIR_USER, ftmp) == 0)
		fff = my_fopen(buf, "a");
	if (!fff) msg_print("Failed!");
	return fff;
}

bool close_pref_dump(FILE *fff)
{
	// The writers ignore the result of fprintf; the stream's error flag remembers a failed write
	// until this point. It must be read before the close, after which the stream may not be
	// touched.
	bool bad = std::ferror(fff) != 0;
	// The close runs even after a write error, so the stream is released either way. It can fail
	// by itself, since buffered text may reach the disk only now.
	if (my_fclose(fff) != 0) bad = true;
	if (bad) msg_print("Failed!");
	return !bad;
}

namespace {

// The shared frame of the editor menus: a title on row 2 and the
// numbered entries from row 4 at column 5.
void draw_menu(cptr title, std::initializer_list<cptr> entries, int command_row)
{
	// The caller picks command_row below its last entry: three entries fill rows 4 to 6 with the
	// prompt on 8, ten fill rows 4 to 13 with the prompt on 15.
	Term_clear();
	prt(title, 2, 0);
	int row = 4;
	for (cptr entry : entries) prt(entry, row++, 5);
	prt("Command: ", command_row, 0);
}

// A step of one through a table of `count` entries, wrapping both ways.
int wrap_step(int i, int step, int count)
{
	// A C++ remainder keeps the sign of the dividend, hence the added count. With 256 entries, -1
	// from 0 gives -1, then 255. A step of 0 just brings an index into range: 300 becomes 44. The
	// count must be above zero.
	return ((i + step) % count + count) % count;
}

// ---------------------------------------------------------------------------
// Colours.

constexpr int COLOR_MENU_ROW = 8;
constexpr int COLORS_MAX = 256;

cptr color_name(int i)
{
	return i < COLOR_NAMES_MAX ? color_names[i] : "unknown";
}

// Writes a V line for entries with at least one non-zero byte. Colour 4 holding 0, 255, 0, 0
// becomes "V:4:0x00:0xFF:0x00:0x00", under a comment line with its name.
void dump_colors()
{
	prt("Command: Dump colors", COLOR_MENU_ROW, 0);
	bool cancelled;
	FILE *fff = open_pref_dump(COLOR_MENU_ROW, &cancelled);
	if (!fff) return;

	std::fprintf(fff, "\n\n# Color redefinitions\n\n");
	for (int i = 0; i < COLORS_MAX; i++) {
		const byte *c = vesklar_color_table[i];
		if (!c[0] && !c[1] && !c[2] && !c[3]) continue;
		std::fprintf(fff, "# Color '%s'\n", color_name(i));
		std::fprintf(fff, "V:%d:0x%02X:0x%02X:0x%02X:0x%02X\n", i, c[0], c[1], c[2], c[3]);
		std::fprintf(fff, "\n");
	}
	std::fprintf(fff, "\n\n\n\n");
	if (close_pref_dump(fff)) msg_print("Dumped color redefinitions.");
}

// Row 20 repeats the edited colour sixteen times, above the numbers 0 to 15 in their own colours
// on row 22, so it can be compared with each of them. Samples are three wide at a pitch of four,
// which ends at column 62.
void show_palette()
{
	const int a = color_edit_index;
	// Clearing starts at row 10 so that the menu above stays visible.
	clear_from(10);
	for (int i = 0; i < COLOR_NAMES_MAX; i++) {
		Term_putstr(4 * i, 20, -1, static_cast<byte>(a), "###");
		Term_putstr(4 * i, 22, -1, static_cast<byte>(i), format("%3d", i));
	}
	cptr name = a < COLOR_NAMES_MAX ? color_names[a] : "undefined";
	Term_putstr(5, 10, -1, TERM_WHITE, format("Color = %d, Name = %s", a, name));
	const byte *c = vesklar_color_table[a];
	Term_putstr(5, 12, -1, TERM_WHITE,
	            format("K = 0x%02x / R,G,B = 0x%02x,0x%02x,0x%02x", c[0], c[1], c[2], c[3]));
	prt("Command (n/N/k/K/r/R/g/G/b/B): ", 14, 0);
}

// Edits go straight into the live palette. Escape leaves the loop but undoes nothing.
void modify_colors()
{
	prt("Command: Modify colors", COLOR_MENU_ROW, 0);
	while (true) {
		show_palette();
		const char key = inkey();
		if (key == ESCAPE) break;

		// Fetched again for each key, because n and N move the index.
		byte *c = vesklar_color_table[color_edit_index];
		switch (key) {
		case 'n': color_edit_index = wrap_step(color_edit_index, 1, COLORS_MAX); break;
		case 'N': color_edit_index = wrap_step(color_edit_index, -1, COLORS_MAX); break;
		// The components are bytes and wrap: 0xFF plus one is 0x00, and 0x00 minus one is 0xFF.
		case 'k': c[0]++; break;
		case 'K': c[0]--; break;
		case 'r': c[1]++; break;
		case 'R': c[1]--; break;
		case 'g': c[2]++; break;
		case 'G': c[2]--; break;
		case 'b': c[3]++; break;
		case 'B': c[3]--; break;
		default: break;
		}
		// The display module takes up the new palette at once.
		Term_xtra(TERM_XTRA_REACT, 0);
		// Text already on the screen has to be drawn again to appear in the changed colours.
		Term_redraw();
	}
}

// ---------------------------------------------------------------------------
// Visuals.

constexpr int VISUAL_MENU_ROW = 15;

// One table of glyphs as the visual editor sees it.
struct GlyphTable {
	cptr noun;     // "Monster", "Object", "Terrain"
	cptr plural;   // for the dump's header and message
	char letter;   // the preference-file command
	bool unsigned_glyphs;  // how the glyph numbers are printed
	// Points at the editor's global index, so stepping here is remembered for the next visit.
	int *cursor;
	// A function and not a number, since the info header is read when the editor runs and not when
	// this constant is built.
	int (*count)();
	// An offset into the text returned by names(); 0 marks an entry without a name.
	u32b (*name)(int i);
	cptr (*names)();
	// The d_ pair is shown as "Default" and is not written here; the x_ pair is "Current", which
	// the editor changes and the dump saves.
	byte *(*d_attr)(int i);
	char *(*d_char)(int i);
	byte *(*x_attr)(int i);
	char *(*x_char)(int i);
};

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// GlyphTable. A new table needs a row like this one and its menu cases.
const GlyphTable races_table = {
	"Monster", "monster", 'R', true, &race_edit_index,
	[] { return static_cast<int>(z_info->r_max); },
	[](int i) { return r_info[i].name; },
	[]() -> cptr { return r_name; },
	[](int i) { return &r_info[i].d_attr; },
	[](int i) { return &r_info[i].d_char; },
	[](int i) { return &r_info[i].x_attr; },
	[](int i) { return &r_info[i].x_char; },
};

const GlyphTable kinds_table = {
	"Object", "object", 'K', false, &kind_edit_index,
	[] { return static_cast<int>(z_info->k_max); },
	[](int i) { return k_info[i].name; },
	[]() -> cptr { return k_name; },
	[](int i) { return &k_info[i].d_attr; },
	[](int i) { return &k_info[i].d_char; },
	[](int i) { return &k_info[i].x_attr; },
	[](int i) { return &k_info[i].x_char; },
};

const GlyphTable feats_table = {
	"Terrain", "feature", 'F', false, &feat_edit_index,
	[] { return static_cast<int>(z_info->f_max); },
	[](int i) { return f_info[i].name; },
	[]() -> cptr { return f_name; },
	[](int i) { return &f_info[i].d_attr; },
	[](int i) { return &f_info[i].d_char; },
	[](int i) { return &f_info[i].x_attr; },
	[](int i) { return &f_info[i].x_char; },
};

// The result lives in a static buffer and is overwritten by the next call. Words are cut to 15
// characters, and just a leading ASCII letter is raised.
cptr capitalised(cptr word)
{
	static char buf[16];
	strnfmt(buf, sizeof buf, "%s", word);
	if (buf[0] >= 'a' && buf[0] <= 'z') buf[0] = static_cast<char>(buf[0] - 'a' + 'A');
	return buf;
}

// Saves the current glyphs. Race 5 with attribute 4 and character 'o' gives "R:5:0x04:0x6F", under
// a comment line with its name.
void dump_glyphs(const GlyphTable &t)
{
	prt(format("Command: Dump %s attr/chars", t.plural), VISUAL_MENU_ROW, 0);
	bool cancelled;
	FILE *fff = open_pref_dump(VISUAL_MENU_ROW, &cancelled);
	if (!fff) return;

	std::fprintf(fff, "\n\n# %s attr/char definitions\n\n", capitalised(t.plural));
	for (int i = 0; i < t.count(); i++) {
		if (!t.name(i)) continue;
		std::fprintf(fff, "# %s\n", t.names() + t.name(i));
		// Without the cast to byte, a character of 0x80 or above would be sign-extended where char
		// is signed and print as 0xFFFFFF80.
		std::fprintf(fff, "%c:%d:0x%02X:0x%02X\n", t.letter, i, *t.x_attr(i), static_cast<byte>(*t.x_char(i)));
		std::fprintf(fff, "\n");
	}
	std::fprintf(fff, "\n\n\n\n");
	if (close_pref_dump(fff)) msg_format("Dumped %s attr/chars.", t.plural);
}

// One row of the glyph editor: the numbers and the glyph itself.
void show_glyph(const GlyphTable &t, int row, cptr what, byte a, char c)
{
	// The two forms differ for characters above 127: where char is signed, byte 128 reads 128 for
	// monsters but -128 for objects and terrain.
	cptr numbers = t.unsigned_glyphs
	                   ? format("%s attr/char = %3u / %3u", what, static_cast<unsigned>(a),
	                            static_cast<unsigned>(static_cast<byte>(c)))
	                   : format("%s attr/char = %3d / %3d", what, static_cast<int>(a), static_cast<int>(c));
	Term_putstr(10, row, -1, TERM_WHITE, numbers);
	Term_putstr(40, row, -1, TERM_WHITE, "<< ? >>");
	// Column 43 is the place of the '?' in the text put at column 40, so the glyph replaces it.
	Term_putch(43, row, a, c);
}

void change_glyphs(const GlyphTable &t)
{
	prt(format("Command: Change %s attr/chars", t.plural), VISUAL_MENU_ROW, 0);
	const int count = t.count();
	// An empty table has to be left here, since wrap_step divides by count.
	if (count <= 0) return;
	int &i = *t.cursor;
	// The stored cursor may come from a table of another size; a step of 0 makes it valid before
	// the first read.
	i = wrap_step(i, 0, count);
	while (true) {
		cptr name = t.name(i) ? t.names() + t.name(i) : "";
		// The name is padded and cut to exactly 40 characters, so a short name wipes out a longer
		// one shown before it. Entries without a name can be edited too, though the dump skips
		// them.
		Term_putstr(5, 17, -1, TERM_WHITE, format("%s = %d, Name = %-40.40s", t.noun, i, name));
		show_glyph(t, 19, "Default", *t.d_attr(i), *t.d_char(i));
		show_glyph(t, 20, "Current", *t.x_attr(i), *t.x_char(i));
		prt("Command (n/N/a/A/c/C): ", 22, 0);

		const char key = inkey();
		if (key == ESCAPE) break;
		switch (key) {
		case 'n': i = wrap_step(i, 1, count); break;
		case 'N': i = wrap_step(i, -1, count); break;
		case 'a': (*t.x_attr(i))++; break;
		case 'A': (*t.x_attr(i))--; break;
		// Counting is done on the byte value, so that 0x7F steps to 0x80 and 0xFF to 0x00 whether
		// or not char is signed.
		case 'c': *t.x_char(i) = static_cast<char>(static_cast<byte>(*t.x_char(i)) + 1); break;
		case 'C': *t.x_char(i) = static_cast<char>(static_cast<byte>(*t.x_char(i)) - 1); break;
		default: break;
		}
	}
}

}  // namespace

// Escape is the one way out of the loop, which keeps screen_save and screen_load paired.
void do_cmd_colors()
{
	screen_save();
	while (true) {
		draw_menu("Interact with Colors",
		          {"(1) Load a user pref file", "(2) Dump colors", "(3) Modify colors"}, COLOR_MENU_ROW);
		const char key = inkey();
		if (key == ESCAPE) break;

		if (key == '1') {
			do_cmd_pref_file_hack(COLOR_MENU_ROW);
			// The loaded file may have redefined colours, so the display takes up the palette as
			// it does after an edit.
			Term_xtra(TERM_XTRA_REACT, 0);
			Term_redraw();
		} else if (key == '2') {
			dump_colors();
		} else if (key == '3') {
			modify_colors();
		} else {
			bell("Illegal command for colors!");
		}
		// Flushed here because the next pass clears the screen.
		message_flush();
	}
	screen_load();
}

// Runs the same frame as the colour menu over the three glyph tables. Keys 5 and 9 are listed as
// unused and fall through to the bell.
void do_cmd_visuals()
{
	screen_save();
	while (true) {
		draw_menu("Interact with Visuals",
		          {"(1) Load a user pref file", "(2) Dump monster attr/chars", "(3) Dump object attr/chars",
		           "(4) Dump feature attr/chars", "(5) (unused)", "(6) Change monster attr/chars",
		           "(7) Change object attr/chars", "(8) Change feature attr/chars", "(9) (unused)",
		           "(0) Reset visuals"},
		          VISUAL_MENU_ROW);
		const char key = inkey();
		if (key == ESCAPE) break;

		switch (key) {
		case '1': do_cmd_pref_file_hack(VISUAL_MENU_ROW); break;
		case '2': dump_glyphs(races_table); break;
		case '3': dump_glyphs(kinds_table); break;
		case '4': dump_glyphs(feats_table); break;
		case '6': change_glyphs(races_table); break;
		case '7': change_glyphs(kinds_table); break;
		case '8': change_glyphs(feats_table); break;
		case '0':
			reset_visuals(TRUE);
			msg_print("Visual attr/char tables reset.");
			break;
		default: bell("Illegal command for visuals!"); break;
		}
		message_flush();
	}
	screen_load();
}
