// Rooms of a normal level: the fit test on the block map, the ordinary,
// overlapping, cross-shaped and large rooms, monster nests and pits with
// their race filters, and the scatterers of monsters, objects and traps.
//
// Every grid write goes through a bounds check, so a room placed anywhere
// on the block map stays inside the level arrays; the random searches of
// the scatterers are bounded.
#include "world/room.h"

#include "files/options.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "objects/alloc.h"
#include "objects/generate.h"
#include "objects/object.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/generate.h"
#include "world/grid_place.h"
#include "world/info.h"

#include <cstring>
#include <utility>

// Turns a block position and a room type into carved grids. room_build tests the type, the depth
// and the block map in dun, works out the centre grid and hands it to one builder. The builders
// here lay room flags, outer wall and floor first, then inner walls and doors, and scatter
// monsters, objects and traps last, because the scatterers look for open floor in what is already
// carved. dun must be set before room_build can make anything. Drawing races also borrows
// get_mon_num_hook and vault_aux_dragon_mask4, which are cleared again before the builder goes on.
dun_data *dun = nullptr;

namespace {

// Redraws of a scatterer's grid outside the level before it gives up; a
// room far enough inside never needs one.
constexpr int kOffLevelRedraws = 1000;


void set_feat(int y, int x, int feat)
{
	// A grid outside the level is dropped silently, so a shape that overhangs the edge is clipped
	// and the rest of it is still drawn.
	if (in_bounds(y, x)) cave_set_feat(y, x, feat);
}

int depth()
{
	return p_ptr->depth;
}

// Floor with no object and no one on it.
bool naked_floor(int y, int x)
{
	// The arrays are read without a bounds check, so the caller must pass a grid inside the level;
	// vault_traps gets its grids from spread_grid.
	return cave_feat[y][x] == FEAT_FLOOR && !cave_o_idx[y][x] && !cave_m_idx[y][x];
}

// Ordinary rooms are lit more often near the surface.
bool room_light()
{
	// The roll is 1 to 25: depths 0 and 1 are always lit, depth 10 is lit for 16 rolls in 25, and
	// from depth 26 on no room is lit.
	return 1 + Rand_div(25) >= depth();
}

// A grid within `dy` rows and `dx` columns of (y, x), inside the level;
// false when draw after draw fell outside it.
bool spread_grid(int y, int x, int dy, int dx, int *ty, int *tx)
{
	// Each draw is uniform over the whole rectangle: with dy 2 the row offset is Rand_div(5) - 2,
	// so -2 to 2.
	for (int i = 0; i < kOffLevelRedraws; i++) {
		*ty = y - dy + Rand_div(2 * dy + 1);
		*tx = x - dx + Rand_div(2 * dx + 1);
		if (in_bounds(*ty, *tx)) return true;
	}
	// The outputs still hold the last rejected draw here, so callers must not use them after
	// false.
	return false;
}

bool glyph_in(int r_idx, cptr glyphs)
{
	const char c = r_info[r_idx].d_char;
	// strchr also finds the terminating zero of the string, so without the first test a race with
	// an empty glyph would match every filter.
	return c != '\0' && std::strchr(glyphs, c) != nullptr;
}

bool unique(int r_idx)
{
	return (r_info[r_idx].flags1 & RF1_UNIQUE) != 0;
}

// ----------------------------------------------------------------------
// Ordinary rooms

void build_type1(int yval, int xval)
{
	const bool light = room_light();
	// The floor reaches 1 to 4 rows above the centre, 1 to 3 below and 1 to 11 columns to each
	// side. With the wall around it the room stays within 5 rows and 12 columns of the centre,
	// inside the one by three blocks reserved for it.
	const int y1 = yval - 1 - Rand_div(4);
	const int x1 = xval - 1 - Rand_div(11);
	const int y2 = yval + 1 + Rand_div(3);
	const int x2 = xval + 1 + Rand_div(11);

	generate_room(y1 - 1, x1 - 1, y2 + 1, x2 + 1, light);
	generate_draw(y1 - 1, x1 - 1, y2 + 1, x2 + 1, FEAT_GRANITE_OUTER);
	generate_fill(y1, x1, y2, x2, FEAT_FLOOR);

	if (Rand_div(20) == 0) {
		// One room in twenty gets a pillar on every second row and column, counted from the top
		// left floor corner.
		for (int y = y1; y <= y2; y += 2)
			for (int x = x1; x <= x2; x += 2) set_feat(y, x, FEAT_GRANITE_INNER);
	} else if (Rand_div(50) == 0) {
		// Pillars set into the edge of the floor start two grids from the corners, so the corners
		// stay open. A side only three grids long gets none: y1 + 2 is already past y2 - 2.
		for (int y = y1 + 2; y <= y2 - 2; y += 2) {
			set_feat(y, x1, FEAT_GRANITE_INNER);
			set_feat(y, x2, FEAT_GRANITE_INNER);
		}
		for (int x = x1 + 2; x <= x2 - 2; x += 2) {
			set_feat(y1, x, FEAT_GRANITE_INNER);
			set_feat(y2, x, FEAT_GRANITE_INNER);
		}
	}
}

// Two rectangles drawn as one room: both outlines first, then both floors,
// so the overlap is open.
void build_two_rects(int y1a, int x1a, int y2a, int x2a, int y1b, int x1b, int y2b, int x2b, bool light)
{
	generate_room(y1a - 1, x1a - 1, y2a + 1, x2a + 1, light);
	generate_room(y1b - 1, x1b - 1, y2b + 1, x2b + 1, light);
	generate_draw(y1a - 1, x1a - 1, y2a + 1, x2a + 1, FEAT_GRANITE_OUTER);
	generate_draw(y1b - 1, x1b - 1, y2b + 1, x2b + 1, FEAT_GRANITE_OUTER);
	generate_fill(y1a, x1a, y2a, x2a, FEAT_FLOOR);
	generate_fill(y1b, x1b, y2b, x2b, FEAT_FLOOR);
}

void build_type2(int yval, int xval)
{
	// Every offset from the centre is at least 1, so both rectangles hold the 3 x 3 grids around
	// it and always join into one room.
	const bool light = room_light();
	const int y1a = yval - 1 - Rand_div(4);
	const int x1a = xval - 1 - Rand_div(11);
	const int y2a = yval + 1 + Rand_div(3);
	const int x2a = xval + 1 + Rand_div(10);
	const int y1b = yval - 1 - Rand_div(3);
	const int x1b = xval - 1 - Rand_div(10);
	const int y2b = yval + 1 + Rand_div(4);
	const int x2b = xval + 1 + Rand_div(11);
	build_two_rects(y1a, x1a, y2a, x2a, y1b, x1b, y2b, x2b, light);
}

void pinch_cross_centre(int yval, int xval)
{
	// Walls go beside the middle grid of each arm, two steps from the centre. Each three-wide arm
	// narrows to one grid there, and the centre becomes a small chamber with four entrances.
	for (int y = yval - 1; y <= yval + 1; y++) {
		if (y == yval) continue;
		set_feat(y, xval - 2, FEAT_GRANITE_INNER);
		set_feat(y, xval + 2, FEAT_GRANITE_INNER);
	}
	for (int x = xval - 1; x <= xval + 1; x++) {
		if (x == xval) continue;
		set_feat(yval - 2, x, FEAT_GRANITE_INNER);
		set_feat(yval + 2, x, FEAT_GRANITE_INNER);
	}
	// The doors stand exactly in the four gaps left above, so either all the entrances are hidden
	// or none is.
	if (Rand_div(3) == 0) {
		place_secret_door(yval - 2, xval);
		place_secret_door(yval, xval - 2);
		place_secret_door(yval + 2, xval);
		place_secret_door(yval, xval + 2);
	}
}

void build_type3(int yval, int xval)
{
	const bool light = room_light();
	// Both half lengths are at least 3, so each arm reaches past the 3 x 3 crossing and the walls
	// pinch_cross_centre puts at distance 2 still fall inside the arms.
	const int dy = 3 + Rand_div(2);
	const int dx = 3 + Rand_div(9);

	// The vertical bar (a) and the horizontal bar (b).
	const int y1a = yval - dy, y2a = yval + dy, x1a = xval - 1, x2a = xval + 1;
	const int y1b = yval - 1, y2b = yval + 1, x1b = xval - dx, x2b = xval + dx;
	build_two_rects(y1a, x1a, y2a, x2a, y1b, x1b, y2b, x2b, light);

	// Row range b with column range a is the 3 x 3 crossing of the bars, which the inner features
	// fill or enclose. A roll of 0 leaves the cross plain.
	switch (Rand_div(4)) {
	case 1:
		generate_fill(y1b, x1a, y2b, x2a, FEAT_GRANITE_INNER);
		break;
	case 2:
		generate_draw(y1b, x1a, y2b, x2a, FEAT_GRANITE_INNER);
		generate_hole(y1b, x1a, y2b, x2a, FEAT_SECRET_DOOR);
		place_object(yval, xval, false, false);
		vault_monsters(yval, xval, 3 + Rand_div(2));
		vault_traps(yval, xval, 4, 4, 2 + Rand_div(3));
		break;
	case 3:
		// Each roll is made only when the one before failed: out of 27 rooms, on average 9 are
		// pinched, 6 get a plus, 4 a single pillar and 8 stay plain.
		if (Rand_div(3) == 0) {
			pinch_cross_centre(yval, xval);
		} else if (Rand_div(3) == 0) {
			generate_plus(y1b, x1a, y2b, x2a, FEAT_GRANITE_INNER);
		} else if (Rand_div(3) == 0) {
			set_feat(yval, xval, FEAT_GRANITE_INNER);
		}
		break;
	default:
		break;
	}
}

// ----------------------------------------------------------------------
// The large room and its inner rooms

// The stairs a treasure vault may hold instead of its treasure.
void place_treasure_stairs(int y, int x)
{
	// Stairs never replace a wall, a door or a grid with an object; in that case nothing is
	// placed.
	if (cave_feat[y][x] != FEAT_FLOOR || cave_o_idx[y][x]) return;
	if (depth() == 0) {
		place_down_stairs(y, x);
	} else if (is_quest(depth())) {
		// No way down is offered while is_quest holds for this depth, nor from depth 127 on; at
		// other depths below the town either direction is equally likely.
		place_up_stairs(y, x);
	} else if (depth() < 127) {
		if (Rand_div(100) < 50) place_down_stairs(y, x);
		else place_up_stairs(y, x);
	} else {
		place_up_stairs(y, x);
	}
}

void inner_treasure_vault(int yval, int xval)
{
	generate_draw(yval - 1, xval - 1, yval + 1, xval + 1, FEAT_GRANITE_INNER);
	// One of seven consecutive locked door features, chosen once for the single door.
	const int lock = FEAT_LOCKED_DOOR_FIRST + Rand_div(7);
	generate_hole(yval - 1, xval - 1, yval + 1, xval + 1, lock);
	vault_monsters(yval, xval, 3 + Rand_div(3));
	if (Rand_div(100) < 80) place_object(yval, xval, false, false);
	else place_treasure_stairs(yval, xval);
	// The trap area is wider than the inner room: at 4 rows from the centre it takes in the
	// corridor outside the inner wall as well.
	vault_traps(yval, xval, 4, 10, 3 + Rand_div(3));
}

void inner_pillars(int yval, int xval)
{
	generate_fill(yval - 1, xval - 1, yval + 1, xval + 1, FEAT_GRANITE_INNER);
	// Half of these rooms get two more 3 x 3 pillars, at columns 5 to 7 or 4 to 6 on either side
	// of the central one.
	if (Rand_div(2) == 0) {
		if (Rand_div(100) < 50) {
			generate_fill(yval - 1, xval - 7, yval + 1, xval - 5, FEAT_GRANITE_INNER);
			generate_fill(yval - 1, xval + 5, yval + 1, xval + 7, FEAT_GRANITE_INNER);
		} else {
			generate_fill(yval - 1, xval - 6, yval + 1, xval - 4, FEAT_GRANITE_INNER);
			generate_fill(yval - 1, xval + 4, yval + 1, xval + 6, FEAT_GRANITE_INNER);
		}
	}
	if (Rand_div(3) == 0) {
		// The outline meets the central pillar and leaves two separate cells in the middle row, at
		// columns 2 to 4 on each side. When the nearer side pillars were laid, column 4 is already
		// wall, but columns 2 and 3, used below, stay free.
		generate_draw(yval - 1, xval - 5, yval + 1, xval + 5, FEAT_GRANITE_INNER);
		// The row is yval - 1 or yval + 1, so the door opens through the top or the bottom wall of
		// its cell.
		place_secret_door(yval - 1 + 2 * Rand_div(2), xval - 3);
		place_secret_door(yval - 1 + 2 * Rand_div(2), xval + 3);
		vault_monsters(yval, xval - 2, 1 + Rand_div(2));
		vault_monsters(yval, xval + 2, 1 + Rand_div(2));
		if (Rand_div(3) == 0) place_object(yval, xval - 2, false, false);
		if (Rand_div(3) == 0) place_object(yval, xval + 2, false, false);
	}
}

void inner_maze(int yval, int xval)
{
	// A checkerboard over the whole 5 x 19 interior: grids with an odd x + y become wall, so floor
	// grids touch only at their corners and the way through is diagonal. The door in the inner
	// wall always touches floor, since of the grid straight behind it and that grid's neighbours
	// along the wall one kind or the other is open.
	for (int y = yval - 2; y <= yval + 2; y++)
		for (int x = xval - 9; x <= xval + 9; x++)
			if ((x + y) & 1) set_feat(y, x, FEAT_GRANITE_INNER);
	vault_monsters(yval, xval - 5, 1 + Rand_div(3));
	vault_monsters(yval, xval + 5, 1 + Rand_div(3));
	vault_traps(yval, xval - 3, 2, 8, 1 + Rand_div(3));
	vault_traps(yval, xval + 3, 2, 8, 1 + Rand_div(3));
	vault_objects(yval, xval, 3);
}

void inner_four_rooms(int yval, int xval)
{
	// The plus cuts the interior into four closed rooms, so each needs a door of its own.
	generate_plus(yval - 2, xval - 9, yval + 2, xval + 9, FEAT_GRANITE_INNER);
	if (Rand_div(100) < 50) {
		// Mirroring one offset gives each quarter one door. The offset starts at 1 because 0 would
		// put both doors of a wall on the same grid, in line with the dividing wall.
		const int i = 1 + Rand_div(10);
		place_secret_door(yval - 3, xval - i);
		place_secret_door(yval - 3, xval + i);
		place_secret_door(yval + 3, xval - i);
		place_secret_door(yval + 3, xval + i);
	} else {
		const int i = 1 + Rand_div(3);
		place_secret_door(yval + i, xval - 10);
		place_secret_door(yval - i, xval - 10);
		place_secret_door(yval + i, xval + 10);
		place_secret_door(yval - i, xval + 10);
	}
	vault_objects(yval, xval, 3 + Rand_div(2));
	vault_monsters(yval + 1, xval - 4, 1 + Rand_div(4));
	vault_monsters(yval + 1, xval + 4, 1 + Rand_div(4));
	vault_monsters(yval - 1, xval - 4, 1 + Rand_div(4));
	vault_monsters(yval - 1, xval + 4, 1 + Rand_div(4));
}

// The shell shared by large rooms, nests and pits: an 11 x 25 room with
// the outline of an inner room.
void build_large_shell(int yval, int xval, bool light)
{
	// From outside in: outer wall, a corridor one grid wide, inner wall, and an interior of 5 x 19
	// grids (2 rows and 9 columns each way). The floor must be filled before the inner wall is
	// drawn, or it would erase it.
	generate_room(yval - 5, xval - 12, yval + 5, xval + 12, light);
	generate_draw(yval - 5, xval - 12, yval + 5, xval + 12, FEAT_GRANITE_OUTER);
	generate_fill(yval - 4, xval - 11, yval + 4, xval + 11, FEAT_FLOOR);
	generate_draw(yval - 3, xval - 10, yval + 3, xval + 10, FEAT_GRANITE_INNER);
}

void inner_room_door(int yval, int xval)
{
	// The corners must equal those of the inner wall in build_large_shell, and the wall must
	// already stand, since drawing it later would cover the door.
	generate_hole(yval - 3, xval - 10, yval + 3, xval + 10, FEAT_SECRET_DOOR);
}

// ----------------------------------------------------------------------
// Nests and pits

// Races for a nest or pit drawn under a filter; false when any draw found
// none.  The filter is cleared again afterwards.
bool draw_races(bool (*hook)(int), s16b *what, int n)
{
	// The prep call follows each change of the hook, here and after the draws, so that the filter
	// does not outlive this function.
	get_mon_num_hook = hook;
	get_mon_num_prep();
	bool empty = false;
	for (int i = 0; i < n; i++) {
		// Races are drawn as for ten levels deeper, and the same race may come up several times.
		// Zero means no race was found; the loop still finishes, so the filter is cleared on every
		// path.
		what[i] = get_mon_num(depth() + 10);
		if (!what[i]) empty = true;
	}
	get_mon_num_hook = nullptr;
	get_mon_num_prep();
	return !empty;
}

// What a full nest or pit adds to the level.
void note_monster_room(cptr kind, cptr name)
{
	// kind is used as the format string and must hold exactly one %s, for name.
	if (cheat_room) msg_format(kind, name);
	rating = static_cast<s16b>(rating + 10);
	// Up to depth 17 the flag is certain, as the roll is at most 17 * 17 = 289. At depth 40 it
	// takes 299 of 1601 values, about 19 in 100, and deeper the flag is never set here.
	if (depth() <= 40 && Rand_div(depth() * depth() + 1) <= 298) good_item_flag = true;
}

void build_type5(int yval, int xval)
{
	build_large_shell(yval, xval, false);
	inner_room_door(yval, xval);

	// t is 1 to the depth, so a deep level can still draw an early kind, while undead needs depth
	// 50 or more. The depth must be positive; room_build ensures it through the least level of 5
	// in the room table.
	const int t = 1 + Rand_div(depth());
	cptr name;
	bool (*hook)(int);
	if (t < 15) {
		name = "brothel";
		hook = vault_aux_brothel;
	} else if (t < 30) {
		name = "jelly";
		hook = vault_aux_jelly;
	} else if (t < 50) {
		name = "animal";
		hook = vault_aux_animal;
	} else {
		name = "undead";
		hook = vault_aux_undead;
	}

	// The size must match both the count given to draw_races and the range of the random index
	// below.
	s16b what[64];
	// The shell is already carved, so a failed draw leaves an empty room and skips the rating
	// bonus; room_build still counts it as made.
	if (!draw_races(hook, what, 64)) return;
	note_monster_room("Monster nest (%s)", name);

	for (int y = yval - 2; y <= yval + 2; y++)
		for (int x = xval - 9; x <= xval + 9; x++) place_monster_aux(y, x, what[Rand_div(64)], false, false);
}

// A pit's label for the room message and the filter its races are drawn under.
struct pit_kind {
	cptr name;
	bool (*hook)(int);
};

// Picks the kind by t in steps of ten; 80 and above is the demon pit. For t from 70 to 79 it also
// sets vault_aux_dragon_mask4, which the caller must clear once the races are drawn.
pit_kind choose_pit(int t)
{
	if (t < 10) return {"tiger eye", vault_aux_eye};
	if (t < 20) return {"sentai", vault_aux_sentai};
	if (t < 30) return {"rodent", vault_aux_rodent};
	if (t < 40) return {"troll", vault_aux_troll};
	if (t < 50) return {"hententmon", vault_aux_hententmon};
	if (t < 60) return {"giant", vault_aux_giant};
	if (t < 70) {
		if (Rand_div(100) > 49) return {"vortex pit", vault_aux_vortex};
		return {"cat pit", vault_aux_feline};
	}
	if (t < 80) {
		static constexpr struct {
			cptr name;
			u32b mask;
		} kDragons[6] = {
			{"acid dragon", RF4_BR_ACID},
			{"electric dragon", RF4_BR_ELEC},
			{"fire dragon", RF4_BR_FIRE},
			{"cold dragon", RF4_BR_COLD},
			{"poison dragon", RF4_BR_POIS},
			{"multi-hued dragon", RF4_BR_ACID | RF4_BR_ELEC | RF4_BR_FIRE | RF4_BR_COLD | RF4_BR_POIS},
		};
		const auto &d = kDragons[Rand_div(6)];
		// The filter returned below compares against this mask, so it has to be set before
		// draw_races runs.
		vault_aux_dragon_mask4 = d.mask;
		return {d.name, vault_aux_dragon};
	}
	return {"demon", vault_aux_demon};
}

// Weaker races to the outside, the strongest in the middle.
void sort_pit_races(s16b *what)
{
	// A bubble sort by level, lowest first, over exactly 16 entries; j stops at 14 because j + 1
	// is read too.
	for (int i = 0; i < 15; i++)
		for (int j = 0; j < 15; j++)
			if (r_info[what[j]].level > r_info[what[j + 1]].level) std::swap(what[j], what[j + 1]);
	// Keeps entries 0, 2, 4 up to 14 as the eight races of the pit. Copying in place works because
	// each source index is never below its target.
	for (int i = 0; i < 8; i++) what[i] = what[i * 2];
}

void fill_pit(int yval, int xval, const s16b *what)
{
	// The top and bottom rows of the 5 x 19 interior get the weakest race throughout.
	for (int x = xval - 9; x <= xval + 9; x++) {
		place_monster_aux(yval - 2, x, what[0], false, false);
		place_monster_aux(yval + 2, x, what[0], false, false);
	}
	// Column offset from the centre and the race it gets, outside in.
	static constexpr int kRing[8][2] = {{9, 0}, {8, 1}, {7, 1}, {6, 2}, {5, 2}, {4, 3}, {3, 3}, {2, 4}};
	for (int y = yval - 1; y <= yval + 1; y++) {
		for (const auto &r : kRing) {
			place_monster_aux(y, xval - r[0], what[r[1]], false, false);
			place_monster_aux(y, xval + r[0], what[r[1]], false, false);
		}
	}
	// The 3 x 3 centre, which the rings leave free: race 5 above and below, race 6 to the left and
	// right, race 7 in the middle.
	for (int x = xval - 1; x <= xval + 1; x++) {
		place_monster_aux(yval + 1, x, what[5], false, false);
		place_monster_aux(yval - 1, x, what[5], false, false);
	}
	place_monster_aux(yval, xval + 1, what[6], false, false);
	place_monster_aux(yval, xval - 1, what[6], false, false);
	place_monster_aux(yval, xval, what[7], false, false);
}

void build_type6(int yval, int xval)
{
	build_large_shell(yval, xval, false);
	inner_room_door(yval, xval);

	const int t = 1 + Rand_div(depth());
	const pit_kind kind = choose_pit(t);

	s16b what[16];
	const bool full = draw_races(kind.hook, what, 16);
	// Cleared before the test of full, so the mask is reset on both paths; it must stay set until
	// draw_races returns.
	vault_aux_dragon_mask4 = 0;
	if (!full) return;

	sort_pit_races(what);
	note_monster_room("Monster pit (%s)", kind.name);
	fill_pit(yval, xval, what);
}

}  // namespace

// ----------------------------------------------------------------------
// Rectangles

void generate_room(int y1, int x1, int y2, int x2, bool light)
{
	// Flags are only added, never removed: where a lit and an unlit room overlap, the shared grids
	// stay lit.
	const byte flags = light ? (CAVE_ROOM | CAVE_GLOW) : CAVE_ROOM;
	for (int y = y1; y <= y2; y++)
		for (int x = x1; x <= x2; x++)
			if (in_bounds(y, x)) cave_info[y][x] |= flags;
}

void generate_fill(int y1, int x1, int y2, int x2, int feat)
{
	for (int y = y1; y <= y2; y++)
		for (int x = x1; x <= x2; x++) set_feat(y, x, feat);
}

void generate_draw(int y1, int x1, int y2, int x2, int feat)
{
	for (int y = y1; y <= y2; y++) {
		set_feat(y, x1, feat);
		set_feat(y, x2, feat);
	}
	for (int x = x1; x <= x2; x++) {
		set_feat(y1, x, feat);
		set_feat(y2, x, feat);
	}
}

void generate_plus(int y1, int x1, int y2, int x2, int feat)
{
	// The middle is rounded down when the side has an even number of grids: rows 3 to 6 give row
	// 4.
	const int y0 = (y1 + y2) / 2;
	const int x0 = (x1 + x2) / 2;
	for (int y = y1; y <= y2; y++) set_feat(y, x0, feat);
	for (int x = x1; x <= x2; x++) set_feat(y0, x, feat);
}

void generate_hole(int y1, int x1, int y2, int x2, int feat)
{
	const int y0 = (y1 + y2) / 2;
	const int x0 = (x1 + x2) / 2;
	// Each side is equally likely. Only one grid is changed, so the outline must have been drawn
	// before with the same corners.
	switch (Rand_div(4)) {
	case 0: set_feat(y1, x0, feat); break;
	case 1: set_feat(y0, x1, feat); break;
	case 2: set_feat(y2, x0, feat); break;
	default: set_feat(y0, x2, feat); break;
	}
}

// ----------------------------------------------------------------------
// Scatterers

void vault_monsters(int y, int x, int num)
{
	// num counts rounds, not monsters: 3 rounds make 27 tries. A try that lands on a wall or an
	// occupied grid is lost, not repeated.
	for (int k = 0; k < num; k++) {
		// Every one of the nine tries may place a monster.
		for (int i = 0; i < 9; i++) {
			int y1 = y;
			int x1 = x;
			scatter(&y1, &x1, y, x, 1, 0);
			if ((cave_info[y1][x1] & CAVE_WALL) || cave_m_idx[y1][x1]) continue;
			// place_monster runs with the level raised by 2. Afterwards monster_level is set to
			// the depth, whatever value it had before the call.
			monster_level = static_cast<s16b>(depth() + 2);
			place_monster(y1, x1, true, true);
			monster_level = static_cast<s16b>(depth());
		}
	}
}

void vault_objects(int y, int x, int num)
{
	for (; num > 0; --num) {
		// Up to 11 tries to find a free floor grid within 2 rows and 3 columns; if all fail, this
		// object is left out and the next one gets its own tries.
		for (int i = 0; i < 11; ++i) {
			int j, k;
			if (!spread_grid(y, x, 2, 3, &j, &k)) return;
			if (cave_feat[j][k] != FEAT_FLOOR || cave_o_idx[j][k]) continue;
			if (Rand_div(100) < 75) place_object(j, k, false, false);
			else place_gold(j, k);
			break;
		}
	}
}

void vault_traps(int y, int x, int yd, int xd, int num)
{
	for (int n = 0; n < num; n++) {
		for (int count = 0; count < 6; count++) {
			int y1, x1;
			// When no grid inside the level can be drawn, the remaining traps would fail the same
			// way, so all of them are given up.
			if (!spread_grid(y, x, yd, xd, &y1, &x1)) return;
			if (!naked_floor(y1, x1)) continue;
			place_trap(y1, x1);
			break;
		}
	}
}

// ----------------------------------------------------------------------
// Race filters

bool vault_aux_animal(int r_idx)
{
	return !unique(r_idx) && (r_info[r_idx].flags3 & RF3_ANIMAL);
}

bool vault_aux_undead(int r_idx)
{
	return !unique(r_idx) && (r_info[r_idx].flags3 & RF3_UNDEAD);
}

// This filter and those below go by the glyph alone, and case counts: P and p are different races.
// Sets may overlap, as f passes both the feline and the eye filter.
bool vault_aux_demon(int r_idx) { return !unique(r_idx) && glyph_in(r_idx, "U"); }
bool vault_aux_giant(int r_idx) { return !unique(r_idx) && glyph_in(r_idx, "P"); }
bool vault_aux_vortex(int r_idx) { return !unique(r_idx) && glyph_in(r_idx, "v"); }
bool vault_aux_feline(int r_idx) { return !unique(r_idx) && glyph_in(r_idx, "f"); }
bool vault_aux_brothel(int r_idx) { return !unique(r_idx) && glyph_in(r_idx, "pM"); }
bool vault_aux_troll(int r_idx) { return !unique(r_idx) && glyph_in(r_idx, "T"); }
bool vault_aux_hententmon(int r_idx) { return !unique(r_idx) && glyph_in(r_idx, "M"); }
bool vault_aux_rodent(int r_idx) { return !unique(r_idx) && glyph_in(r_idx, "r"); }
bool vault_aux_eye(int r_idx) { return !unique(r_idx) && glyph_in(r_idx, "ef"); }
bool vault_aux_sentai(int r_idx) { return !unique(r_idx) && glyph_in(r_idx, "o"); }
bool vault_aux_jelly(int r_idx) { return !unique(r_idx) && glyph_in(r_idx, "ijm,"); }

bool vault_aux_dragon(int r_idx)
{
	// The whole word is compared, not single bits: under the acid mask a dragon that also breathes
	// fire, or has any other flag of that word, is refused.
	return !unique(r_idx) && glyph_in(r_idx, "Dd") && r_info[r_idx].flags4 == vault_aux_dragon_mask4;
}

// ----------------------------------------------------------------------
// The fit test

void build_type4(int yval, int xval)
{
	const bool light = room_light();
	build_large_shell(yval, xval, light);

	switch (Rand_div(5)) {
	case 0:
		inner_room_door(yval, xval);
		vault_monsters(yval, xval, 1);
		break;
	case 1:
		inner_room_door(yval, xval);
		inner_treasure_vault(yval, xval);
		break;
	case 2:
		inner_room_door(yval, xval);
		inner_pillars(yval, xval);
		break;
	case 3:
		inner_room_door(yval, xval);
		inner_maze(yval, xval);
		break;
	default:
		// No inner_room_door here, as this kind makes its own four doors.
		inner_four_rooms(yval, xval);
		break;
	}
}

bool room_build(int by0, int bx0, int typ)
{
	if (typ <= 0 || typ >= ROOM_MAX || !dun) return false;
	if (depth() < room[typ].level) return false;
	// One nest or pit, even one left empty, sets crowded and bars any further one.
	if (dun->crowded && (typ == ROOM_NEST || typ == ROOM_PIT)) return false;

	const int by1 = by0 + room[typ].dy1;
	const int by2 = by0 + room[typ].dy2;
	const int bx1 = bx0 + room[typ].dx1;
	const int bx2 = bx0 + room[typ].dx2;
	// This test must come before the loop below, which indexes room_map with these block numbers.
	if (by1 < 0 || by2 >= dun->row_rooms || bx1 < 0 || bx2 >= dun->col_rooms) return false;
	for (int by = by1; by <= by2; by++)
		for (int bx = bx1; bx <= bx2; bx++)
			if (dun->room_map[by][bx]) return false;

	// The middle grid of the reserved blocks: block row 2 alone covers grid rows 22 to 32 and
	// gives 5 * 11 / 2 = 27; block columns 2 to 4 cover 22 to 54 and give 38.
	const int yval = ((by1 + by2 + 1) * BLOCK_HGT) / 2;
	const int xval = ((bx1 + bx2 + 1) * BLOCK_WID) / 2;

	switch (typ) {
	case ROOM_NORMAL: build_type1(yval, xval); break;
	case ROOM_OVERLAP: build_type2(yval, xval); break;
	case ROOM_CROSS: build_type3(yval, xval); break;
	case ROOM_LARGE: build_type4(yval, xval); break;
	case ROOM_NEST: build_type5(yval, xval); break;
	case ROOM_PIT: build_type6(yval, xval); break;
	default:
		// Without a matching plan nothing is recorded, so the blocks stay free for another room.
		if (!build_vault_room(yval, xval, typ)) return false;
		break;
	}

	// Once the list is full the room is still made and its blocks taken, but its centre is not
	// recorded. Coordinates are stored as bytes, so they must stay below 256.
	if (dun->cent_n < GEN_CENT_MAX) {
		dun->cent[dun->cent_n].y = static_cast<byte>(yval);
		dun->cent[dun->cent_n].x = static_cast<byte>(xval);
		dun->cent_n++;
	}
	for (int by = by1; by <= by2; by++)
		for (int bx = bx1; bx <= bx2; bx++) dun->room_map[by][bx] = true;
	if (typ == ROOM_NEST || typ == ROOM_PIT) dun->crowded = true;
	gen_stats.rooms[typ]++;
	return true;
}
