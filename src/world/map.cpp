// The map display and the panel.
//
// Guarantees: a grid shows only what the player knows of it (remembered or
// seen terrain, marked objects, visible monsters); drawing touches only
// cells of the panel or of the reduced map's frame, and never reads a grid
// outside the level, even while the panel origin is still the off-level
// mark a new level starts with; the panel origin stays within 0..44 and
// 0..132.
#include "world/map.h"

#include "player/direction.h"
#include "player/panel.h"

#include "files/options.h"
#include "files/prefs.h"
#include "magic/project.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/visual.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/main.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/location.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Treasure veins are the known ones: hidden treasure shows as a plain vein.
const priority_entry priority_table[PRIORITY_TABLE_SIZE] = {
	{FEAT_NOTHING, 2},
	{FEAT_FLOOR, 5},
	{FEAT_SECRET_DOOR, 10},
	{FEAT_QUARTZ, 11},
	{FEAT_MAGMA, 12},
	{FEAT_RUBBLE, 13},
	{FEAT_OPEN_DOOR, 15},
	{FEAT_BROKEN_DOOR, 15},
	{FEAT_CLOSED_DOOR, 17},
	{FEAT_QUARTZ_GOLD, 19},
	{FEAT_MAGMA_GOLD, 19},
	{FEAT_UP_STAIR, 25},
	{FEAT_DOWN_STAIR, 25},
	{0, 0},
};

const char image_object_hack[IMAGE_OBJECT_COUNT + 1] = "?/|\\\"!$()_-=[]{},~";
const char image_monster_hack[IMAGE_MONSTER_COUNT + 1] =
	"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

void (*redraw_stuff_hook)() = redraw_stuff;
void (*handle_stuff_hook)() = handle_stuff;

namespace {

// Map sectors: the steps of the locate command, half a panel each way.
constexpr int SECTOR_HGT = PANEL_HGT / 2;
constexpr int SECTOR_WID = PANEL_WID / 2;

// Room for any path project_path writes with a range of MAX_RANGE.
constexpr int PATH_GRIDS = 2 * MAX_RANGE;

bool in_level(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

bool panel_contains(int y, int x)
{
	const int dy = y - p_ptr->wy;
	const int dx = x - p_ptr->wx;
	return dy >= 0 && dy < PANEL_HGT && dx >= 0 && dx < PANEL_WID;
}

bool is_tile(byte a, char c)
{
	return (a & 0x80) && (static_cast<byte>(c) & 0x80);
}

// "New" tiles draw terrain beneath transparent objects and monsters, and
// carry their own lit and dark variants.
bool new_tiles()
{
	return use_graphics && VESKLAR_GRAF && std::strcmp(VESKLAR_GRAF, "new") == 0;
}

void split_glyph(u16b g, byte *ap, char *cp)
{
	*ap = static_cast<byte>(g >> 8);
	*cp = static_cast<char>(g & 0xFF);
}

u16b make_glyph(byte a, char c)
{
	return static_cast<u16b>((a << 8) | static_cast<byte>(c));
}

// The glyph of a feature as shown: the display glyph, or for screen dumps
// the default one.
void feat_glyph(int feat, bool dflt, byte *ap, char *cp)
{
	const feature_type &f = f_info[feat];
	*ap = dflt ? f.d_attr : f.x_attr;
	*cp = dflt ? f.d_char : f.x_char;
}

void race_glyph(int r_idx, bool dflt, byte *ap, char *cp)
{
	const monster_race &r = r_info[r_idx];
	*ap = dflt ? r.d_attr : r.x_attr;
	*cp = dflt ? r.d_char : r.x_char;
}

// A flavoured kind is drawn with its flavour's glyph, known or not, so the
// flavour tables of the preference files decide its look.
void kind_glyph(int k_idx, byte *ap, char *cp)
{
	const object_kind &k = k_info[k_idx];
	if (k.flavor) {
		*ap = misc_to_attr[k.flavor];
		*cp = misc_to_char[k.flavor];
	} else {
		*ap = k.x_attr;
		*cp = k.x_char;
	}
}

// Tiles shade by picking a neighbouring tile; text shades by colour.
void shade(bool tiles, byte colour, int tile_step, byte *ap, char *cp)
{
	if (tiles)
		*cp = static_cast<char>(*cp + tile_step);
	else
		*ap = colour;
}

// The terrain a grid shows: steps 1 to 3 of the glyph rules.
void terrain_glyph(int y, int x, bool dflt, bool tiles, byte *ap, char *cp)
{
	const byte info = cave_info[y][x];
	const int feat = cave_feat[y][x];

	if (p_ptr->image && Rand_div(256) == 0 && feat <= FEAT_PERM_OUTER) {
		split_glyph(image_random(), ap, cp);
		return;
	}

	if (feat <= FEAT_HIDDEN_TRAP) {
		if (!(info & (CAVE_MARK | CAVE_SEEN))) {
			feat_glyph(FEAT_NOTHING, dflt, ap, cp);
			return;
		}
		// Hidden traps must not give themselves away.
		feat_glyph(FEAT_FLOOR, dflt, ap, cp);
		if (!view_special_lite || !(*ap == TERM_WHITE || tiles)) return;
		if (info & CAVE_SEEN) {
			// Seen but not lit by daylight or a room: the player's own light.
			if (!(info & CAVE_GLOW) && view_yellow_lite) shade(tiles, TERM_YELLOW, 2, ap, cp);
		} else if (p_ptr->blind || !(info & CAVE_GLOW)) {
			shade(tiles, TERM_LIGHT_DARK, 1, ap, cp);
		} else if (view_bright_lite) {
			shade(tiles, TERM_SLATE, 1, ap, cp);
		}
		return;
	}

	if (!(info & CAVE_MARK)) {
		feat_glyph(FEAT_NOTHING, dflt, ap, cp);
		return;
	}
	// Secret doors and hidden treasure show what they pretend to be.
	const int shown = f_info[feat].mimic;
	feat_glyph(shown, dflt, ap, cp);
	if (!view_granite_lite || (info & CAVE_SEEN)) return;
	const bool shaded = tiles ? feat_supports_lighting(feat) : (*ap == TERM_WHITE && shown >= FEAT_SECRET_DOOR);
	if (!shaded) return;
	if (p_ptr->blind)
		shade(tiles, TERM_LIGHT_DARK, 1, ap, cp);
	else if (view_bright_lite)
		shade(tiles, TERM_SLATE, 1, ap, cp);
	else if (tiles)
		*cp = static_cast<char>(*cp + 2);
}

// The whole glyph over the terrain glyph already in (a, c): objects, then a
// visible monster, then the player.
void occupant_glyph(int y, int x, bool dflt, byte *ap, char *cp)
{
	bool first = true;
	for (s16b o = cave_o_idx[y][x]; o; o = o_list[o].next_o_idx) {
		const object_type &obj = o_list[o];
		if (!obj.marked) continue;
		if (p_ptr->image) {
			split_glyph(image_object(), ap, cp);
			break;
		}
		if (!first) {
			// Several known objects: the pile glyph.
			if (dflt) {
				*ap = k_info[0].d_attr;
				*cp = k_info[0].d_char;
			} else {
				*ap = k_info[0].x_attr;
				*cp = k_info[0].x_char;
			}
			break;
		}
		kind_glyph(obj.k_idx, ap, cp);
		if (!show_piles) break;
		first = false;
	}

	const s16b m_idx = cave_m_idx[y][x];
	if (m_idx > 0) {
		const monster_type &m = m_list[m_idx];
		if (m.ml) {
			if (p_ptr->image) {
				split_glyph(image_monster(), ap, cp);
			} else {
				const monster_race &r = r_info[m.r_idx];
				byte da;
				char dc;
				race_glyph(m.r_idx, dflt, &da, &dc);
				const bool char_clear = r.flags1 & RF1_CHAR_CLEAR;
				const bool attr_clear = r.flags1 & RF1_ATTR_CLEAR;
				if (avoid_other || is_tile(da, dc)) {
					*ap = da;
					*cp = dc;
				} else if (r.flags1 & RF1_ATTR_MULTI) {
					*cp = dc;
					*ap = static_cast<byte>(1 + Rand_div(15));
				} else if ((!char_clear && !attr_clear) || is_tile(*ap, *cp)) {
					*ap = da;
					*cp = dc;
				} else if (attr_clear && !char_clear) {
					*cp = dc;
				} else if (char_clear && !attr_clear) {
					*ap = da;
				}
			}
		}
	} else if (m_idx < 0) {
		if (!(p_ptr->running && hidden_player)) race_glyph(0, dflt, ap, cp);
	}
}

// Moves the origin by whole panels (step n) until v lies on it.
int whole_panels(int v, int origin, int n)
{
	while (v >= origin + n) origin += n;
	while (v < origin) origin -= n;
	return origin;
}

byte map_priority(byte a, char c)
{
	for (int i = 0; priority_table[i].prio; i++) {
		const feature_type &f = f_info[priority_table[i].feat];
		if (f.x_attr == a && f.x_char == c) return priority_table[i].prio;
	}
	return PRIORITY_DEFAULT;
}

}  // namespace

bool feat_supports_lighting(int feat)
{
	return feat == FEAT_FLOOR || feat == FEAT_HIDDEN_TRAP ||
	       (feat >= FEAT_TRAP_FIRST && feat <= FEAT_TRAP_LAST) || feat == FEAT_SECRET_DOOR ||
	       (feat >= FEAT_MAGMA && feat <= FEAT_QUARTZ_HIDDEN_GOLD) ||
	       (feat >= FEAT_GRANITE && feat <= FEAT_MAP_WALL_A);
}

u16b image_object()
{
	const char c = image_object_hack[Rand_div(IMAGE_OBJECT_COUNT)];
	const byte a = static_cast<byte>(1 + Rand_div(15));
	return make_glyph(a, c);
}

u16b image_monster()
{
	const char c = image_monster_hack[Rand_div(IMAGE_MONSTER_COUNT)];
	const byte a = static_cast<byte>(1 + Rand_div(15));
	return make_glyph(a, c);
}

u16b image_random()
{
	return Rand_div(100) > 74 ? image_object() : image_monster();
}

void map_info(int y, int x, byte *ap, char *cp, byte *tap, char *tcp)
{
	terrain_glyph(y, x, false, new_tiles(), ap, cp);
	*tap = *ap;
	*tcp = *cp;
	occupant_glyph(y, x, false, ap, cp);
}

void map_info_default(int y, int x, byte *ap, char *cp)
{
	terrain_glyph(y, x, true, false, ap, cp);
	occupant_glyph(y, x, true, ap, cp);
}

void move_cursor_relative(int y, int x)
{
	if (!panel_contains(y, x)) return;
	Term_gotoxy(x - p_ptr->wx + PANEL_COL, y - p_ptr->wy + PANEL_ROW);
}

void print_rel(char c, byte a, int y, int x)
{
	if (!panel_contains(y, x)) return;
	Term_queue_char(x - p_ptr->wx + PANEL_COL, y - p_ptr->wy + PANEL_ROW, a, c, 0, 0);
}

void lite_spot(int y, int x)
{
	// Nothing can be drawn before the terrain is loaded.
	if (!f_info || !in_level(y, x) || !panel_contains(y, x)) return;
	byte a, ta;
	char c, tc;
	map_info(y, x, &a, &c, &ta, &tc);
	Term_queue_char(x - p_ptr->wx + PANEL_COL, y - p_ptr->wy + PANEL_ROW, a, c, ta, tc);
}

void prt_map()
{
	if (!f_info) return;
	for (int dy = 0; dy < PANEL_HGT; dy++) {
		for (int dx = 0; dx < PANEL_WID; dx++) {
			const int y = p_ptr->wy + dy;
			const int x = p_ptr->wx + dx;
			if (!in_level(y, x)) continue;
			byte a, ta;
			char c, tc;
			map_info(y, x, &a, &c, &ta, &tc);
			Term_queue_char(dx + PANEL_COL, dy + PANEL_ROW, a, c, ta, tc);
		}
	}
}

bool modify_panel(int wy, int wx)
{
	const int loc = p_ptr->location;
	if (p_ptr->depth == 0 && loc >= 0 && loc < MAX_LOCATIONS && no_scroll[loc]) {
		wy = PANEL_FIXED_WY;
		wx = PANEL_FIXED_WX;
	} else {
		wy = std::clamp(wy, 0, PANEL_WY_MAX);
		wx = std::clamp(wx, 0, PANEL_WX_MAX);
	}
	if (wy == p_ptr->wy && wx == p_ptr->wx) return false;
	p_ptr->wy = static_cast<s16b>(wy);
	p_ptr->wx = static_cast<s16b>(wx);
	p_ptr->redraw |= PR_MAP;
	p_ptr->window |= PW_OVERHEAD;
	return true;
}

bool adjust_panel(int y, int x)
{
	return modify_panel(whole_panels(y, p_ptr->wy, PANEL_HGT), whole_panels(x, p_ptr->wx, PANEL_WID));
}

bool change_panel(int dir)
{
	if (dir < 0 || dir > 9) return false;
	return modify_panel(p_ptr->wy + SECTOR_HGT * ddy[dir], p_ptr->wx + SECTOR_WID * ddx[dir]);
}

void verify_panel()
{
	const int py = p_ptr->py;
	const int px = p_ptr->px;
	int wy = p_ptr->wy;
	int wx = p_ptr->wx;
	const bool centre = center_player && !(p_ptr->running && run_avoid_center);

	if (centre) {
		if (py != wy + SECTOR_HGT) wy = py - SECTOR_HGT;
	} else if (py < wy + 2 || py >= wy + PANEL_HGT - 2) {
		wy = ((py - 5) / SECTOR_HGT) * SECTOR_HGT;
	}
	if (centre) {
		if (px != wx + SECTOR_WID) wx = px - SECTOR_WID;
	} else if (px < wx + 4 || px >= wx + PANEL_WID - 4) {
		wx = ((px - 16) / SECTOR_WID) * SECTOR_WID;
	}

	if (modify_panel(wy, wx) && disturb_panel && !center_player) disturb(false, false);
}

void display_map(int *cy, int *cx)
{
	int tw = 0, th = 0;
	Term_get_size(&tw, &th);
	int h = std::min(th - 2, DUNGEON_HGT);
	int w = std::min(tw - 2, DUNGEON_WID);
	if (cy) h = std::min(h, PANEL_HGT);
	if (cx) w = std::min(w, PANEL_WID);
	if (h < 1 || w < 1 || !f_info) return;

	// The reduced map compares plain glyphs with the features' own.
	const bool old_special = view_special_lite;
	const bool old_granite = view_granite_lite;
	view_special_lite = false;
	view_granite_lite = false;

	std::vector<byte> ma(static_cast<std::size_t>(h * w), TERM_WHITE);
	std::vector<char> mc(static_cast<std::size_t>(h * w), ' ');
	std::vector<byte> mp(static_cast<std::size_t>(h * w), 0);

	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x = 0; x < DUNGEON_WID; x++) {
			const std::size_t cell = static_cast<std::size_t>((y * h / DUNGEON_HGT) * w + x * w / DUNGEON_WID);
			byte a, ta;
			char c, tc;
			map_info(y, x, &a, &c, &ta, &tc);
			const byte p = map_priority(a, c);
			if (p > mp[cell]) {
				ma[cell] = a;
				mc[cell] = c;
				mp[cell] = p;
			}
		}
	}

	for (int x = 0; x <= w + 1; x++) {
		const char edge = (x == 0 || x == w + 1) ? '+' : '-';
		Term_putch(x, 0, TERM_WHITE, edge);
		Term_putch(x, h + 1, TERM_WHITE, edge);
	}
	for (int y = 1; y <= h; y++) {
		Term_putch(0, y, TERM_WHITE, '|');
		Term_putch(w + 1, y, TERM_WHITE, '|');
		for (int x = 1; x <= w; x++) {
			const std::size_t cell = static_cast<std::size_t>((y - 1) * w + (x - 1));
			Term_putch(x, y, ma[cell], mc[cell]);
		}
	}

	const int row = p_ptr->py * h / DUNGEON_HGT + 1;
	const int col = p_ptr->px * w / DUNGEON_WID + 1;
	Term_putch(col, row, r_info[0].x_attr, r_info[0].x_char);
	if (cy) *cy = row;
	if (cx) *cx = col;

	view_special_lite = old_special;
	view_granite_lite = old_granite;
}

void do_cmd_view_map()
{
	int cy = 0, cx = 0;
	screen_save();
	prt("Please wait...", 0, 0);
	Term_fresh();
	Term_clear();
	display_map(&cy, &cx);
	put_str("Hit any key to continue", 23, 23);
	Term_gotoxy(cx, cy);
	inkey();
	screen_load();
}

void prt_path(int y, int x)
{
	if (!display_path) return;

	u16b path[PATH_GRIDS];
	const int n = project_path(path, MAX_RANGE, p_ptr->py, p_ptr->px, y, x, PROJECT_THRU);
	p_ptr->redraw |= PR_MAP;
	if (redraw_stuff_hook) redraw_stuff_hook();

	const bool text = !use_graphics || (VESKLAR_SYS && std::strcmp(VESKLAR_SYS, "ibm") == 0);
	byte colour = TERM_SLATE;
	for (int i = 0; i < n; i++) {
		const int ny = grid_y(path[i]);
		const int nx = grid_x(path[i]);
		if (panel_contains(ny, nx)) {
			byte a = colour;
			const s16b m_idx = cave_m_idx[ny][nx];
			if (m_idx > 0 && m_list[m_idx].ml) {
				byte ta;
				char c, tc;
				map_info(ny, nx, &a, &c, &ta, &tc);
				// The path must stay visible on the monster it crosses.
				if (is_tile(a, c) || ((a == TERM_WHITE || a == TERM_LIGHT_SLATE) && c == '.'))
					a = colour;
				else if (a == colour)
					a = TERM_WHITE;
			}
			if (text && p_ptr->invuln) a = TERM_WHITE;
			print_rel('*', a, ny, nx);
		}
		if ((cave_info[ny][nx] & CAVE_MARK) && (cave_info[ny][nx] & CAVE_WALL)) break;
		if (ny == y && nx == x) colour = TERM_LIGHT_DARK;
	}
}

void do_cmd_locate()
{
	const int y1 = p_ptr->wy;
	const int x1 = p_ptr->wx;
	int y2 = y1;
	int x2 = x1;

	while (true) {
		char where[32] = "";
		if (y2 != y1 || x2 != x1)
			strfmt(where, "%s%s of", y2 < y1 ? " North" : y2 > y1 ? " South" : "",
			       x2 < x1 ? " West" : x2 > x1 ? " East" : "");
		char prompt[128];
		if (center_player)
			strfmt(prompt, "Map sector [%d(%02d),%d(%02d)], which is%s your sector.  Direction?",
			       y2 / SECTOR_HGT, y2 % SECTOR_HGT, x2 / SECTOR_WID, x2 % SECTOR_WID, where);
		else
			strfmt(prompt, "Map sector [%d,%d], which is%s your sector.  Direction?", y2 / SECTOR_HGT,
			       x2 / SECTOR_WID, where);

		int dir = 0;
		char key = 0;
		while (!dir) {
			if (!get_com(prompt, &key)) break;
			dir = target_dir(key);
			if (!dir) bell("Illegal direction for locate!");
		}
		if (!dir) break;

		y2 = std::clamp(y2 + ddy[dir] * SECTOR_HGT, 0, PANEL_WY_MAX);
		x2 = std::clamp(x2 + ddx[dir] * SECTOR_WID, 0, PANEL_WX_MAX);
		if (modify_panel(y2, x2) && handle_stuff_hook) handle_stuff_hook();
		// A fixed panel does not move, and the sector shown says so.
		y2 = p_ptr->wy;
		x2 = p_ptr->wx;
	}

	p_ptr->update |= PU_PANEL;
	if (handle_stuff_hook) handle_stuff_hook();
}
