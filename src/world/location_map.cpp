// The location maps: the choice of a w_info record for a location and
// depth, and wilderness_gen, which lays that map centred on a level of
// permanent wall, translates its legend into terrain, monsters, objects and
// traps, and puts the player on its start grid.
//
// Guarantees: a map is clipped to the interior of the level, so the
// permanent border stays whole whatever the record's size; the map's text
// is never read past its end or past the text buffer; a record outside the
// location file, or without a map, gives way to the location's own; every
// monster placement is tried a bounded number of times.
#include "world/special_levels.h"

#include "monsters/monster.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "objects/generate.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/grid_place.h"
#include "world/location.h"
#include "world/map.h"
#include "world/view.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Races the maps place that nothing else names.
constexpr int RACE_MUSHROOM = 32;          // ','
constexpr int RACE_BARKER = 94;            // 'p', about a third of the time
constexpr int RACE_BRAWLER = 168;          // 'p'
constexpr int RACE_SWORDMASTER = 261;      // 'p'
constexpr int RACE_RIDDLE_WARDEN = 479;    // the Fun Path's 'U'
constexpr int RACE_KICKS_MASTER = 577;     // the pagoda's floors 3, 2 and 1 count down from here
constexpr int RACE_TWIN_ABOVE = 579;       // stands above the fourth floor's 'U'
constexpr int RACE_TWIN = 578;
constexpr int RACE_EMPTY_HAND = 580;
constexpr int RACE_NO_STYLE = 581;

// The deepest monster level a 'k' may be drawn at.
constexpr int MAX_MONSTER_LEVEL = 127;
// Draws of a 'k' before its grid is left empty: a grid no monster can take
// would otherwise be tried forever.
constexpr int FOE_TRIES = 1000;

// Map records shared by several locations at the surface.
constexpr int TOWER_FLOORS_RECORD = 21;
constexpr int PAGODA_FLOORS_RECORD = 34;

// Day at the surface is the first half of every 100000 game turns.
constexpr s32b DAY_LENGTH = 100000;

bool map_exists(int rec)
{
	if (!w_info || rec < 0 || rec >= w_head.info_num) return false;
	const wilderness_type &w = w_info[rec];
	return w.hgt > 0 && w.wid > 0;
}

// The map's text, cut at its end and at the end of the text buffer.
std::string_view map_text(const wilderness_type &w)
{
	if (!w_text || w.text == 0 || w.text >= w_head.text_size) return {};
	const char *s = w_text + w.text;
	return {s, strnlen(s, w_head.text_size - w.text)};
}

bool is_daytime(int depth)
{
	return depth == 0 && (turn % DAY_LENGTH) < DAY_LENGTH / 2;
}

void place_asleep(int y, int x, int r_idx)
{
	place_monster_aux(y, x, r_idx, true, false);
}

// The location's master, on its 'U'.
void place_boss(int loc, int y, int x)
{
	switch (loc) {
	case LOC_DULK_HOUSE: place_asleep(y, x, MON_QUEST_DROP_A); break;
	case LOC_HEKAR_TOMB: place_asleep(y, x, MON_RETAINERS); break;
	case LOC_FUN_PATH: place_asleep(y, x, RACE_RIDDLE_WARDEN); break;
	// The duel opponent waits awake.
	case LOC_DUEL_ARENA: place_monster_aux(y, x, p_ptr->duel_idx, false, false); break;
	case LOC_TOWER_ROOF: place_asleep(y, x, MON_LOCATION13_BOSS); break;
	case LOC_BAKERY: place_asleep(y, x, MON_GREETER); break;
	case LOC_FOREST: place_asleep(y, x, MON_FOREST_SEEKER); break;
	case LOC_PAGODA_FLOOR_6: place_asleep(y, x, RACE_NO_STYLE); break;
	case LOC_PAGODA_FLOOR_5: place_asleep(y, x, RACE_EMPTY_HAND); break;
	case LOC_PAGODA_FLOOR_4:
		place_asleep(y, x, RACE_TWIN);
		place_asleep(y - 1, x, RACE_TWIN_ABOVE);
		break;
	case LOC_PAGODA_FLOOR_3:
	case LOC_PAGODA_FLOOR_2:
	case LOC_PAGODA_FLOOR_1:
		place_asleep(y, x, RACE_KICKS_MASTER + LOC_PAGODA_FLOOR_3 - loc);
		break;
	default: place_asleep(y, x, MON_GUIDE); break;
	}
}

// A 'k': a foe of about the deepest level the player has reached.
void place_foe(int y, int x)
{
	for (int tries = 0; tries < FOE_TRIES; tries++) {
		monster_level = static_cast<s16b>(std::min(p_ptr->max_depth + damroll(1, 10), MAX_MONSTER_LEVEL));
		if (place_monster(y, x, true, false)) return;
	}
}

// A 'p': one of the townspeople.
void place_townsperson(int y, int x)
{
	const int d = Rand_div(100);
	if (d <= 32)
		place_asleep(y, x, RACE_BARKER);
	else if (d <= 65)
		place_asleep(y, x, RACE_BRAWLER);
	else
		place_asleep(y, x, RACE_SWORDMASTER);
}

// One map character on its grid, which is already floor.
void lay_legend(int loc, char c, int y, int x)
{
	switch (c) {
	case '#': cave_set_feat(y, x, FEAT_GRANITE_INNER); break;
	case '%': cave_info[y][x] |= (CAVE_ROOM | CAVE_ICKY); break;
	case '*':
		if (Rand_div(100) > 74)
			place_trap(y, x);
		else
			place_object(y, x, false, false);
		break;
	case '+': cave_set_feat(y, x, FEAT_CLOSED_DOOR); break;
	case ',': place_asleep(y, x, RACE_MUSHROOM); break;
	case '0': cave_set_feat(y, x, FEAT_EXIT); break;
	case '1':
	case '2':
	case '3':
	case '4':
	case '5':
	case '6':
	case '7': cave_set_feat(y, x, FEAT_SHOP_FIRST + (c - '1')); break;
	case '9': cave_set_feat(y, x, FEAT_TRAIN_STATION); break;
	case '<': cave_set_feat(y, x, FEAT_UP_STAIR); break;
	case '>': cave_set_feat(y, x, FEAT_DOWN_STAIR); break;
	case 'A': cave_set_feat(y, x, FEAT_MAP_WALL_A); break;
	case 'D': cave_set_feat(y, x, FEAT_DUEL_GUILD); break;
	case 'G': place_asleep(y, x, MON_WILD_GUARD); break;
	case 'M': place_asleep(y, x, Rand_div(MON_WILD_RANDOM_MAX)); break;
	case 'R': cave_set_feat(y, x, FEAT_SHOP_RAMEN); break;
	case 'S': place_secret_door(y, x); break;
	case 'T': cave_set_feat(y, x, FEAT_MAP_WALL_T); break;
	case 'U': place_boss(loc, y, x); break;
	case 'V': cave_set_feat(y, x, FEAT_SHOP_VENDING); break;
	case 'X': cave_set_feat(y, x, FEAT_PERM_INNER); break;
	case 'Y': cave_set_feat(y, x, FEAT_SHOP_EXTRA); break;
	case '^': place_trap(y, x); break;
	case 'k': place_foe(y, x); break;
	case 'p': place_townsperson(y, x); break;
	default: break;  // '@', '8' and every other character stay floor
	}
}

struct start_grid {
	int y = 0;
	int x = 0;
	bool found = false;
};

// Lays the map centred on the level; the start grid is the last '@' laid.
start_grid lay_map(int loc, const wilderness_type &w)
{
	const std::string_view text = map_text(w);
	const int top = (DUNGEON_HGT - w.hgt) / 2;
	const int left = (DUNGEON_WID - w.wid) / 2;
	start_grid start;

	for (int row = 0; row < w.hgt; row++) {
		const int y = top + row;
		if (y < 1 || y > DUNGEON_HGT - 2) continue;
		for (int col = 0; col < w.wid; col++) {
			const int x = left + col;
			if (x < 1 || x > DUNGEON_WID - 2) continue;
			const std::size_t at = static_cast<std::size_t>(row) * w.wid + col;
			if (at >= text.size()) return start;
			const char c = text[at];
			if (c == ' ') continue;

			cave_set_feat(y, x, FEAT_FLOOR);
			if (c == '@') start = {y, x, true};
			lay_legend(loc, c, y, x);
		}
	}
	return start;
}

void show_player()
{
	move_cursor_relative(p_ptr->py, p_ptr->px);
	verify_panel();
}

}  // namespace

void fill_special_level_with_wall()
{
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_set_feat(y, x, FEAT_PERM_SOLID);
}

int wilderness_record(int loc, int depth)
{
	const int r = loc + depth;
	int rec;
	if (r >= MAX_LOCATIONS)
		rec = depth;
	else if (loc >= LOC_TOWER_FLOOR_9 && loc <= LOC_TOWER_FLOOR_2)
		rec = depth + TOWER_FLOORS_RECORD;
	else if (loc >= LOC_PAGODA_FLOOR_6 && loc <= LOC_PAGODA_FLOOR_2)
		rec = depth + PAGODA_FLOORS_RECORD;
	else
		rec = r;
	// Deep below a location (after a recall, say) the rule above can point
	// past the file.
	return map_exists(rec) ? rec : loc;
}

void wilderness_gen(int loc, int depth)
{
	const bool daytime = is_daytime(depth);
	fill_special_level_with_wall();

	const int rec = wilderness_record(loc, depth);
	if (!map_exists(rec)) return;
	const start_grid start = lay_map(loc, w_info[rec]);

	if (start.found) {
		player_place(start.y, start.x);
		p_ptr->py = static_cast<s16b>(start.y);
		p_ptr->px = static_cast<s16b>(start.x);
	}
	show_player();

	// The puzzle rooms keep their own light.
	const bool puzzle = loc >= LOC_FUN_MAZE && loc <= LOC_FUN_ROOM;
	if (depth == 0 && !puzzle) {
		town_illuminate(daytime);
		show_player();
	}
}
