// The level generator: generate_cave's choice of level, its feeling and its
// restarts, the random town, and the normal dungeon level of cave_gen with
// its tunnels, doors, streamers, destroyed areas, stairs and contents.
//
// Guarantees: every search for a random grid gives up after a bounded
// number of draws; a level that cannot offer the grids it needs (for the
// player or a staircase) or whose object or monster list filled up is made
// again, and when that keeps happening the program ends with a message
// naming the cause.  The town's layout and staircase come from seed_town
// alone, through the quick generator, whose state is put back afterwards.
#include "world/generate.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "objects/generate.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/store.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "platform/util.h"
#include "player/player.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/grid_place.h"
#include "world/info.h"
#include "world/location.h"
#include "world/quest.h"
#include "world/room.h"
#include "world/special_levels.h"
#include "world/view.h"

#include <cstdlib>
#include <cstring>
#include <utility>

generation_stats gen_stats{};

namespace {

// Random draws of one grid search before it gives up.  A level offers
// thousands of free floor grids, so the search ends within a few dozen
// draws unless the level has next to none.
constexpr int kGridDraws = 10000;
// Rounds of stair tries that may still fail once no granite neighbour is
// asked for.
constexpr int kStairRoundsAtZero = 10;
// Redraws of a direction or a grid that left the level, per step.
constexpr int kRedraws = 1000;



int depth()
{
	return p_ptr->depth;
}

bool naked_floor(int y, int x)
{
	return cave_feat[y][x] == FEAT_FLOOR && !cave_o_idx[y][x] && !cave_m_idx[y][x];
}

// Orthogonal neighbours of granite or harder.
int next_to_walls(int y, int x)
{
	int k = 0;
	if (cave_feat[y + 1][x] >= FEAT_GRANITE) k++;
	if (cave_feat[y - 1][x] >= FEAT_GRANITE) k++;
	if (cave_feat[y][x + 1] >= FEAT_GRANITE) k++;
	if (cave_feat[y][x - 1] >= FEAT_GRANITE) k++;
	return k;
}

void fill_level(int feat)
{
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_set_feat(y, x, feat);
}

// ----------------------------------------------------------------------
// The town

// The drawn centre of the store slot and its building.
void build_store(int n, int yy, int xx)
{
	const int y0 = 29 + 9 * yy;
	const int x0 = 78 + 14 * xx;
	const int y1 = y0 - 2 - Rand_div(yy == 0 ? 3 : 2);
	const int y2 = y0 + Rand_div(yy == 1 ? 3 : 2);
	const int x1 = x0 - 1 - Rand_div(5);
	const int x2 = x0 + 1 + Rand_div(5);

	for (int y = y1; y <= y2; y++)
		for (int x = x1; x <= x2; x++) cave_set_feat(y, x, FEAT_PERM_BUILDING);

	// A door that would face the edge of the town gets one more draw.
	int d = Rand_div(4);
	if ((d == 0 && yy == 1) || (d == 1 && yy == 0) || (d == 2 && xx == 3) || (d == 3 && xx == 0)) d = Rand_div(4);

	int y, x;
	switch (d) {
	case 0:
		y = y2;
		x = x1 + Rand_div(x2 - x1 + 1);
		break;
	case 1:
		y = y1;
		x = x1 + Rand_div(x2 - x1 + 1);
		break;
	case 2:
		y = y1 + Rand_div(y2 - y1 + 1);
		x = x2;
		break;
	default:
		y = y1 + Rand_div(y2 - y1 + 1);
		x = x1;
		break;
	}
	cave_set_feat(y, x, FEAT_SHOP_FIRST + n);
}

void place_stores()
{
	int rooms[8];
	int n = 8;
	for (int k = 0; k < n; k++) rooms[k] = k;
	for (int yy = 0; yy < 2; yy++) {
		for (int xx = 0; xx < 4; xx++) {
			const int k = (n <= 1) ? 0 : Rand_div(n);
			build_store(rooms[k], yy, xx);
			rooms[k] = rooms[--n];
		}
	}
}

// The town's staircase with the player on it; false when no free grid.
bool place_town_stairs()
{
	for (int i = 0; i < kGridDraws; i++) {
		const int y = 25 + Rand_div(16);
		const int x = 69 + Rand_div(60);
		if (!naked_floor(y, x)) continue;
		place_down_stairs(y, x);
		player_place(y, x);
		return true;
	}
	return false;
}

void town_menace()
{
	if (p_ptr->max_depth < 90) return;
	if (Rand_div(100) <= 50) return;
	if (!z_info || MON_TOWN_MENACE >= z_info->r_max) return;
	if (!r_info[MON_TOWN_MENACE].max_num) return;
	place_monster_aux(24, 68, MON_TOWN_MENACE, false, false);
	msg_print("Something is menacing the town!");
	for (int i = 0; i < 7; i++) store[i].store_open = turn + 25001 + Rand_div(25000);
}

bool town_gen()
{
	Rand_div(100);
	const bool daytime = (turn % 100000) < 50000;
	const int residents = daytime ? 4 : 8;

	fill_level(FEAT_PERM_SOLID);
	for (int y = 23; y <= 42; y++)
		for (int x = 67; x <= 130; x++) cave_set_feat(y, x, FEAT_FLOOR);
	if (p_ptr->what_game_type == GAME_QUEST) cave_set_feat(23, 67, FEAT_TRAIN_STATION);

	// The layout comes from the town's own seed, the same on every visit.
	const bool old_quick = Rand_quick;
	const u32b old_value = Rand_value;
	Rand_quick = true;
	Rand_value = seed_town;
	place_stores();
	const bool stairs = place_town_stairs();
	Rand_quick = old_quick;
	Rand_value = old_value;
	if (!stairs) return false;

	town_illuminate(daytime);
	for (int i = 0; i < residents; i++) alloc_monster(3, true);
	town_menace();
	return true;
}

// ----------------------------------------------------------------------
// Tunnels

void add_grid(coord *list, int *n, int cap, int y, int x)
{
	if (*n >= cap) return;
	list[*n].y = static_cast<byte>(y);
	list[*n].x = static_cast<byte>(x);
	(*n)++;
}

bool tunnel_stopper(int feat)
{
	return feat == FEAT_PERM_SOLID || feat == FEAT_PERM_OUTER || feat == FEAT_GRANITE_SOLID ||
	       feat == FEAT_MAP_WALL_T || feat == FEAT_MAP_WALL_A;
}

// The next grid of the tunnel, kept inside the interior; false when no
// direction found one.
bool next_tunnel_grid(int row1, int col1, int row2, int col2, int *row_dir, int *col_dir, int *tmp_row,
                      int *tmp_col)
{
	*tmp_row = row1 + *row_dir;
	*tmp_col = col1 + *col_dir;
	for (int i = 0; !in_bounds_fully(*tmp_row, *tmp_col); i++) {
		if (i >= kRedraws) return false;
		correct_dir(row_dir, col_dir, row1, col1, row2, col2);
		if (Rand_div(100) < GEN_TUNNEL_RANDOM_PCT) rand_dir(row_dir, col_dir);
		*tmp_row = row1 + *row_dir;
		*tmp_col = col1 + *col_dir;
	}
	return true;
}

void build_tunnel(int row1, int col1, int row2, int col2)
{
	const int start_row = row1;
	const int start_col = col1;
	bool door_flag = false;
	int row_dir, col_dir;

	dun->tunn_n = 0;
	dun->wall_n = 0;
	correct_dir(&row_dir, &col_dir, row1, col1, row2, col2);

	for (int steps = 0; (row1 != row2 || col1 != col2) && steps < GEN_TUNNEL_MAX_STEPS; steps++) {
		if (Rand_div(100) < GEN_TUNNEL_CHANGE_PCT) {
			correct_dir(&row_dir, &col_dir, row1, col1, row2, col2);
			if (Rand_div(100) < GEN_TUNNEL_RANDOM_PCT) rand_dir(&row_dir, &col_dir);
		}

		int tmp_row, tmp_col;
		if (!next_tunnel_grid(row1, col1, row2, col2, &row_dir, &col_dir, &tmp_row, &tmp_col)) break;
		const int feat = cave_feat[tmp_row][tmp_col];
		if (tunnel_stopper(feat)) continue;

		if (feat == FEAT_GRANITE_OUTER) {
			const int beyond = cave_feat[tmp_row + row_dir][tmp_col + col_dir];
			if (beyond == FEAT_PERM_SOLID || beyond == FEAT_PERM_OUTER || beyond == FEAT_GRANITE_OUTER ||
			    beyond == FEAT_GRANITE_SOLID)
				continue;
			row1 = tmp_row;
			col1 = tmp_col;
			add_grid(dun->wall, &dun->wall_n, GEN_WALL_MAX, row1, col1);
			// No second tunnel may pierce the room right beside this one.
			for (int y = row1 - 1; y <= row1 + 1; y++)
				for (int x = col1 - 1; x <= col1 + 1; x++)
					if (cave_feat[y][x] == FEAT_GRANITE_OUTER) cave_set_feat(y, x, FEAT_GRANITE_SOLID);
		} else if (cave_info[tmp_row][tmp_col] & CAVE_ROOM) {
			row1 = tmp_row;
			col1 = tmp_col;
		} else if (feat >= FEAT_GRANITE) {
			row1 = tmp_row;
			col1 = tmp_col;
			add_grid(dun->tunn, &dun->tunn_n, GEN_TUNN_MAX, row1, col1);
			door_flag = false;
		} else {
			row1 = tmp_row;
			col1 = tmp_col;
			if (!door_flag) {
				add_grid(dun->door, &dun->door_n, GEN_DOOR_MAX, row1, col1);
				door_flag = true;
			}
			if (Rand_div(100) >= 100 - GEN_TUNNEL_END_PCT) {
				if (std::abs(row1 - start_row) > GEN_TUNNEL_END_AFTER ||
				    std::abs(col1 - start_col) > GEN_TUNNEL_END_AFTER)
					break;
			}
		}
	}

	for (int i = 0; i < dun->tunn_n; i++) cave_set_feat(dun->tunn[i].y, dun->tunn[i].x, FEAT_FLOOR);
	for (int i = 0; i < dun->wall_n; i++) {
		const int y = dun->wall[i].y;
		const int x = dun->wall[i].x;
		cave_set_feat(y, x, FEAT_FLOOR);
		if (Rand_div(100) < GEN_PIERCED_DOOR_PCT) place_random_door(y, x);
	}
}

// Corridor floor: open, plain floor, outside every room.
bool corridor_floor(int y, int x)
{
	return !(cave_info[y][x] & CAVE_WALL) && cave_feat[y][x] == FEAT_FLOOR && !(cave_info[y][x] & CAVE_ROOM);
}

int next_to_corridor(int y, int x)
{
	int k = 0;
	for (int i = 0; i < 4; i++)
		if (corridor_floor(y + ddy_ddd[i], x + ddx_ddd[i])) k++;
	return k;
}

bool possible_doorway(int y, int x)
{
	if (next_to_corridor(y, x) < 2) return false;
	if (cave_feat[y - 1][x] > FEAT_RUBBLE && cave_feat[y + 1][x] > FEAT_RUBBLE) return true;
	if (cave_feat[y][x - 1] > FEAT_RUBBLE && cave_feat[y][x + 1] > FEAT_RUBBLE) return true;
	return false;
}

void connect_rooms()
{
	dun->door_n = 0;
	if (dun->cent_n <= 0) return;
	int y = dun->cent[dun->cent_n - 1].y;
	int x = dun->cent[dun->cent_n - 1].x;
	for (int i = 0; i < dun->cent_n; i++) {
		build_tunnel(dun->cent[i].y, dun->cent[i].x, y, x);
		y = dun->cent[i].y;
		x = dun->cent[i].x;
	}
	for (int i = 0; i < dun->door_n; i++) {
		y = dun->door[i].y;
		x = dun->door[i].x;
		try_door(y, x - 1);
		try_door(y, x + 1);
		try_door(y - 1, x);
		try_door(y + 1, x);
	}
}

// ----------------------------------------------------------------------
// The normal level, section by section

void place_rooms(bool destroyed)
{
	for (int i = 0; i < GEN_ROOM_ATTEMPTS; i++) {
		const int y = Rand_div(dun->row_rooms);
		int x = Rand_div(dun->col_rooms);
		if (dungeon_align) {
			if (x % 3 == 0) x++;
			if (x % 3 == 2) x--;
		}

		if (destroyed) {
			room_build(y, x, ROOM_NORMAL);
			continue;
		}
		if (Rand_div(200) < depth()) {
			const int k = Rand_div(100);
			if (Rand_div(200) < depth()) {
				if (k < 10 && room_build(y, x, ROOM_GREATER_VAULT)) continue;
				if (k < 25 && room_build(y, x, ROOM_LESSER_VAULT)) continue;
				if (k < 40 && room_build(y, x, ROOM_PIT)) continue;
				if (k < 50 && room_build(y, x, ROOM_NEST)) continue;
			}
			if (k < 25 && room_build(y, x, ROOM_LARGE)) continue;
			if (k < 50 && room_build(y, x, ROOM_CROSS)) continue;
			if (room_build(y, x, ROOM_OVERLAP)) continue;
		}
		room_build(y, x, ROOM_NORMAL);
	}
}

void make_border()
{
	for (int x = 0; x < DUNGEON_WID; x++) {
		cave_set_feat(0, x, FEAT_PERM_SOLID);
		cave_set_feat(DUNGEON_HGT - 1, x, FEAT_PERM_SOLID);
	}
	for (int y = 0; y < DUNGEON_HGT; y++) {
		cave_set_feat(y, 0, FEAT_PERM_SOLID);
		cave_set_feat(y, DUNGEON_WID - 1, FEAT_PERM_SOLID);
	}
}

void shuffle_centres()
{
	for (int i = 0; i < dun->cent_n; i++) {
		const int pick1 = Rand_div(dun->cent_n);
		const int pick2 = Rand_div(dun->cent_n);
		std::swap(dun->cent[pick1], dun->cent[pick2]);
	}
}

void destroy_level()
{
	if (cheat_room) msg_print("Destroyed Level");
	const int blasts = 1 + Rand_div(5);
	for (int n = 0; n < blasts; n++) {
		const int x1 = 5 + Rand_div(DUNGEON_WID - 10);
		const int y1 = 5 + Rand_div(DUNGEON_HGT - 10);
		for (int y = y1 - 15; y <= y1 + 15; y++) {
			for (int x = x1 - 15; x <= x1 + 15; x++) {
				if (!in_bounds_fully(y, x)) continue;
				if (distance(y1, x1, y, x) > 15) continue;
				delete_monster(y, x);
				if (!cave_valid_bold(y, x)) continue;
				delete_object(y, x);
				const int t = Rand_div(200);
				if (t < 20) cave_set_feat(y, x, FEAT_GRANITE);
				else if (t < 70) cave_set_feat(y, x, FEAT_QUARTZ);
				else if (t < 100) cave_set_feat(y, x, FEAT_MAGMA);
				else cave_set_feat(y, x, FEAT_FLOOR);
				cave_info[y][x] &= static_cast<byte>(~(CAVE_ROOM | CAVE_ICKY | CAVE_GLOW));
			}
		}
	}
}

bool place_player_at_random()
{
	for (int i = 0; i < kGridDraws; i++) {
		const int y = 1 + Rand_div(DUNGEON_HGT - 2);
		const int x = 1 + Rand_div(DUNGEON_WID - 2);
		if (!naked_floor(y, x) || (cave_info[y][x] & CAVE_ICKY)) continue;
		player_place(y, x);
		return true;
	}
	return false;
}

void place_quest_monsters()
{
	if (!is_quest(depth())) return;
	for (int r = 1; r < z_info->r_max; r++) {
		const monster_race *r_ptr = &r_info[r];
		if (!(r_ptr->flags1 & RF1_QUESTOR) || r_ptr->level != depth() || r_ptr->cur_num) continue;
		for (int i = 0; i < kGridDraws; i++) {
			const int y = Rand_div(DUNGEON_HGT);
			const int x = Rand_div(DUNGEON_WID);
			if (!naked_floor(y, x)) continue;
			place_monster_aux(y, x, r, true, true);
			break;
		}
	}
}

// ----------------------------------------------------------------------
// Choosing the level

void clear_level()
{
	o_max = 1;
	m_max = 1;
	std::memset(cave_info, 0, sizeof(cave_info));
	std::memset(cave_feat, 0, sizeof(cave_feat));
	std::memset(cave_o_idx, 0, sizeof(cave_o_idx));
	std::memset(cave_m_idx, 0, sizeof(cave_m_idx));
	std::memset(cave_cost, 0, sizeof(cave_cost));
	std::memset(cave_when, 0, sizeof(cave_when));
	p_ptr->py = 0;
	p_ptr->px = 0;
	// Outside every valid panel, so the first panel check places it.
	p_ptr->wy = DUNGEON_HGT;
	p_ptr->wx = DUNGEON_WID;
	good_item_flag = false;
	monster_level = static_cast<s16b>(depth());
	object_level = static_cast<s16b>(depth());
	rating = 0;
}

void drop_treasure_room_kind(int tval, int sval, int y, int x)
{
	const s16b k_idx = lookup_kind(tval, sval);
	if (!k_idx) return;
	object_type obj{};
	object_prep(&obj, k_idx);
	drop_near(&obj, -1, y, x);
}

// Lays the level the player's location and depth call for; false when it
// turned out unusable.
bool make_level()
{
	const int loc = p_ptr->location;
	if (depth() == 0) {
		switch (loc) {
		case LOC_TOWN: return town_gen();
		case 4: build_euler(); return true;
		case 5: maze_gen(); return true;
		case 6: build_hamilton(); return true;
		case 7: build_mastermind(); return true;
		case 8:
			wilderness_gen(8, 0);
			build_counterfeit();
			return true;
		case 9:
			wilderness_gen(9, 0);
			p_ptr->normal_quests[1] = 2;
			drop_treasure_room_kind(TV_SWORD, 40, 34, 91);
			drop_treasure_room_kind(TV_MECHAS, 1, 33, 92);
			return true;
		default: wilderness_gen(loc, 0); return true;
		}
	}
	switch (loc) {
	case LOC_TOWN: return cave_gen();
	case 4: build_euler(); return true;
	case 5: maze_gen(); return true;
	case 6: build_hamilton(); return true;
	case 7: build_mastermind(); return true;
	case 8:
		wilderness_gen(8, depth());
		build_counterfeit();
		return true;
	default: wilderness_gen(loc, depth()); return true;
	}
}

}  // namespace

// ----------------------------------------------------------------------
// Grid routines of the normal level

void rand_dir(int *rdir, int *cdir)
{
	const int i = Rand_div(4);
	*rdir = ddy_ddd[i];
	*cdir = ddx_ddd[i];
}

void correct_dir(int *rdir, int *cdir, int y1, int x1, int y2, int x2)
{
	*rdir = (y1 == y2) ? 0 : (y1 < y2) ? 1 : -1;
	*cdir = (x1 == x2) ? 0 : (x1 < x2) ? 1 : -1;
	if (*rdir && *cdir) {
		if (Rand_div(100) < 50) *rdir = 0;
		else *cdir = 0;
	}
}

void try_door(int y, int x)
{
	if (!in_bounds(y, x)) return;
	if (cave_feat[y][x] > FEAT_RUBBLE) return;
	if (cave_info[y][x] & CAVE_ROOM) return;
	// A door mimic already waits in this doorway; a door laid over it
	// would wall it in.
	if (cave_m_idx[y][x]) return;
	if (Rand_div(100) >= 90) return;
	// Every grid at or below rubble lies inside the border, so its
	// neighbours are in the level.
	if (possible_doorway(y, x)) place_random_door(y, x);
}

void build_streamer(int feat, int chance)
{
	int y = 23 + Rand_div(21);
	int x = 84 + Rand_div(31);
	const int dir = ddd[Rand_div(8)];

	while (in_bounds(y, x)) {
		for (int i = 0; i < GEN_STREAMER_DENSITY; i++) {
			const int d = GEN_STREAMER_RANGE;
			int ty = y, tx = x;
			bool found = false;
			for (int n = 0; n < kRedraws && !found; n++) {
				ty = y - d + Rand_div(2 * d + 1);
				tx = x - d + Rand_div(2 * d + 1);
				found = in_bounds(ty, tx);
			}
			if (!found) continue;
			const int f = cave_feat[ty][tx];
			if (f < FEAT_GRANITE || f > FEAT_GRANITE_SOLID) continue;
			cave_set_feat(ty, tx, feat);
			if (Rand_div(chance) == 0) cave_set_feat(ty, tx, feat + 4);
		}
		y += ddy[dir];
		x += ddx[dir];
	}
}

bool alloc_stairs(int feat, int num, int walls)
{
	for (int i = 0; i < num; i++) {
		bool placed = false;
		for (int rounds_at_zero = 0; !placed && rounds_at_zero < kStairRoundsAtZero;) {
			if (walls == 0) rounds_at_zero++;
			for (int j = 0; !placed && j <= 3000; j++) {
				const int y = Rand_div(DUNGEON_HGT);
				const int x = Rand_div(DUNGEON_WID);
				if (!naked_floor(y, x)) continue;
				// Stairs never touch the border, so the neighbours exist.
				if (next_to_walls(y, x) < walls) continue;
				if (depth() == 0 && p_ptr->location == LOC_TOWN) place_down_stairs(y, x);
				else if (is_quest(depth()) || depth() >= 127) place_up_stairs(y, x);
				else if (feat == FEAT_UP_STAIR) place_up_stairs(y, x);
				else place_down_stairs(y, x);
				placed = true;
			}
			if (walls) walls--;
		}
		if (!placed) return false;
	}
	return true;
}

void alloc_object(int set, int typ, int num)
{
	for (int k = 0; k < num; k++) {
		int y = 0, x = 0;
		bool found = false;
		for (int i = 0; i < kGridDraws && !found; i++) {
			y = Rand_div(DUNGEON_HGT);
			x = Rand_div(DUNGEON_WID);
			if (!naked_floor(y, x)) continue;
			const bool room = (cave_info[y][x] & CAVE_ROOM) != 0;
			if (set == ALLOC_SET_CORR && room) continue;
			if (set == ALLOC_SET_ROOM && !room) continue;
			found = true;
		}
		// The rest would search the same level in vain.
		if (!found) return;

		switch (typ) {
		case ALLOC_TYP_RUBBLE: cave_set_feat(y, x, FEAT_RUBBLE); break;
		case ALLOC_TYP_TRAP: place_trap(y, x); break;
		case ALLOC_TYP_GOLD: place_gold(y, x); break;
		case ALLOC_TYP_OBJECT: place_object(y, x, false, false); break;
		default: break;
		}
	}
}

bool cave_gen()
{
	dun_data dun_body{};
	dun_data *const saved_dun = dun;
	dun = &dun_body;

	fill_level(FEAT_GRANITE);

	bool destroyed = false;
	if (depth() > 10 && Rand_div(30) == 0) destroyed = true;
	if (is_quest(depth())) destroyed = false;
	gen_stats.destroyed = destroyed;

	dun->row_rooms = GEN_BLOCK_ROWS;
	dun->col_rooms = GEN_BLOCK_COLS;
	place_rooms(destroyed);
	make_border();
	shuffle_centres();
	connect_rooms();

	for (int i = 0; i < GEN_MAGMA_STREAMERS; i++) build_streamer(FEAT_MAGMA, GEN_MAGMA_TREASURE);
	for (int i = 0; i < GEN_QUARTZ_STREAMERS; i++) build_streamer(FEAT_QUARTZ, GEN_QUARTZ_TREASURE);

	if (destroyed) destroy_level();
	dun = saved_dun;

	bool usable = alloc_stairs(FEAT_DOWN_STAIR, 3 + Rand_div(2), 3);
	usable = usable && alloc_stairs(FEAT_UP_STAIR, 1 + Rand_div(2), 3);
	if (!usable) return false;

	int k = depth() / 3;
	if (k > 10) k = 10;
	if (k < 2) k = 2;
	alloc_object(ALLOC_SET_CORR, ALLOC_TYP_RUBBLE, 1 + Rand_div(k));
	alloc_object(ALLOC_SET_BOTH, ALLOC_TYP_TRAP, 1 + Rand_div(k));

	if (!place_player_at_random()) return false;

	for (int i = k + 15 + Rand_div(8); i > 0; i--) alloc_monster(0, true);
	place_quest_monsters();

	alloc_object(ALLOC_SET_ROOM, ALLOC_TYP_OBJECT, Rand_normal(9, 3));
	alloc_object(ALLOC_SET_BOTH, ALLOC_TYP_OBJECT, Rand_normal(3, 3));
	alloc_object(ALLOC_SET_BOTH, ALLOC_TYP_GOLD, Rand_normal(3, 3));
	return true;
}

byte level_feeling()
{
	byte f;
	if (rating > 100) f = 2;
	else if (rating > 80) f = 3;
	else if (rating > 60) f = 4;
	else if (rating > 40) f = 5;
	else if (rating > 30) f = 6;
	else if (rating > 20) f = 7;
	else if (rating > 10) f = 8;
	else if (rating > 0) f = 9;
	else f = FEELING_BORING;

	if (good_item_flag && !adult_preserve) f = 1;
	if (turn - old_turn <= 999) f = FEELING_NONE;
	if (depth() == 0) f = FEELING_NONE;
	return f;
}

bool level_is_boring(byte f, int d)
{
	return f == FEELING_BORING || (d >= 5 && f > 8) || (d >= 10 && f > 7) || (d >= 20 && f > 6) ||
	       (d >= 40 && f > 5);
}

void generate_cave()
{
	// A level that offers no grid for the player or a staircase is made
	// again without a word; full lists and boring levels are reported.
	static constexpr char kNoGrid[] = "no free grid";

	character_dungeon = false;
	gen_stats = generation_stats{};

	int unusable = 0;
	for (int num = 0;; num++) {
		gen_stats.tries = num + 1;
		gen_stats.destroyed = false;
		for (int &n : gen_stats.rooms) n = 0;
		clear_level();

		cptr failure = make_level() ? nullptr : kNoGrid;
		feeling = level_feeling();
		if (o_max >= z_info->o_max) failure = "too many objects";
		if (m_max >= z_info->m_max) failure = "too many monsters";

		cptr why = (failure == kNoGrid) ? nullptr : failure;
		bool okay = (failure == nullptr);
		if (auto_scum && num < GEN_MAX_SCUM && level_is_boring(feeling, depth())) {
			if (cheat_peek || cheat_hear || cheat_room || cheat_xtra) why = "boring level";
			if (okay) gen_stats.rejected_boring++;
			okay = false;
		}
		if (okay) break;

		if (failure == kNoGrid) gen_stats.rejected_unusable++;
		else if (failure) gen_stats.rejected_full++;
		if (why) msg_format("Generation restarted (%s)", why);
		wipe_o_list();
		wipe_m_list();

		if (failure && ++unusable >= GEN_MAX_UNUSABLE)
			quit_fmt("Level generation keeps failing (%s)", failure);
	}

	character_dungeon = true;
	old_turn = turn;
}
