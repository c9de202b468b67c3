// The puzzle levels of Puzzle Land: the maze, the chain of teleport pads,
// the row of two-way switches, the colour code and the counterfeit coins.
// The grids they fix are the ones the puzzle commands read back when the
// player steps on a pad or a trigger.
//
// Guarantees: every random search is bounded; the maze's down staircase
// is always joined to the maze; the chain's route visits each cell once and
// returns to the first; nothing is written outside the level's border.
#include "world/special_levels.h"

#include "monsters/monster.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/map.h"

#include <array>

namespace {

void show_player_at(int y, int x)
{
	player_place(y, x);
	p_ptr->py = static_cast<s16b>(y);
	p_ptr->px = static_cast<s16b>(x);
	move_cursor_relative(y, x);
	verify_panel();
}

// ---------------------------------------------------------------------------
// The maze: cells on the odd rows and columns, carved by a random walk that
// hunts for a new start when it is boxed in.

constexpr int MAZE_TOP = 1;
constexpr int MAZE_BOTTOM = 63;
constexpr int MAZE_LEFT = 1;
constexpr int MAZE_RIGHT = 195;
constexpr int MAZE_CELL_ROWS = 32;
constexpr int MAZE_CELL_COLS = 98;
constexpr int MAZE_CARVES = MAZE_CELL_ROWS * MAZE_CELL_COLS;
// A carve or a hunt that needs this many draws ends the maze.
constexpr int MAZE_DRAWS = 3500;

// South, north, east, west, two grids to the next cell.
constexpr std::array<int, 4> MAZE_DY = {2, -2, 0, 0};
constexpr std::array<int, 4> MAZE_DX = {0, 0, 2, -2};

bool maze_cell_solid(int y, int x)
{
	return y >= MAZE_TOP && y <= MAZE_BOTTOM && x >= MAZE_LEFT && x <= MAZE_RIGHT &&
	       cave_feat[y][x] == FEAT_PERM_SOLID;
}

bool has_solid_neighbour(int y, int x)
{
	for (std::size_t d = 0; d < MAZE_DY.size(); d++)
		if (maze_cell_solid(y + MAZE_DY[d], x + MAZE_DX[d])) return true;
	return false;
}

void carve_towards(int &y, int &x, std::size_t d)
{
	cave_set_feat(y + MAZE_DY[d] / 2, x + MAZE_DX[d] / 2, FEAT_FLOOR);
	y += MAZE_DY[d];
	x += MAZE_DX[d];
	cave_set_feat(y, x, FEAT_FLOOR);
}

// One carve from (y, x), which has a solid neighbour, into a random one.
bool carve_random(int &y, int &x)
{
	for (int draws = 1; draws < MAZE_DRAWS; draws++) {
		const std::size_t d = static_cast<std::size_t>(Rand_div(100) / 25);
		if (maze_cell_solid(y + MAZE_DY[d], x + MAZE_DX[d])) {
			carve_towards(y, x, d);
			return true;
		}
	}
	return false;
}

bool hunt_random(int &y, int &x)
{
	for (int draws = 1; draws < MAZE_DRAWS; draws++) {
		const int cy = 2 * Rand_div(MAZE_CELL_ROWS) + MAZE_TOP;
		const int cx = 2 * Rand_div(MAZE_CELL_COLS) + MAZE_LEFT;
		if (cave_feat[cy][cx] == FEAT_FLOOR && has_solid_neighbour(cy, cx)) {
			y = cy;
			x = cx;
			return true;
		}
	}
	return false;
}

bool carve_first_solid(int &y, int &x)
{
	for (std::size_t d = 0; d < MAZE_DY.size(); d++) {
		if (!maze_cell_solid(y + MAZE_DY[d], x + MAZE_DX[d])) continue;
		carve_towards(y, x, d);
		return true;
	}
	return false;
}

bool hunt_in_order(int &y, int &x)
{
	for (int cy = MAZE_TOP; cy <= MAZE_BOTTOM; cy += 2)
		for (int cx = MAZE_LEFT; cx <= MAZE_RIGHT; cx += 2)
			if (cave_feat[cy][cx] == FEAT_FLOOR && has_solid_neighbour(cy, cx)) {
				y = cy;
				x = cx;
				return true;
			}
	return false;
}

void carve_maze()
{
	int y = MAZE_TOP;
	int x = MAZE_LEFT;
	for (int carves = 0; carves < MAZE_CARVES;) {
		if (has_solid_neighbour(y, x)) {
			if (!carve_random(y, x)) return;
			carves++;
		} else if (!hunt_random(y, x)) {
			return;
		}
	}
}

// The random hunt can give up with the far corner still uncarved, which
// would wall the only way out in; the maze then goes on from the first open
// cells in order, without drawing, until the corner is reached.  Every
// round carves at least one cell, so this ends.
void reach_maze_corner()
{
	int y = MAZE_TOP;
	int x = MAZE_LEFT;
	while (cave_feat[MAZE_BOTTOM][MAZE_RIGHT] != FEAT_FLOOR && hunt_in_order(y, x)) {
		while (carve_first_solid(y, x)) {
		}
	}
}

// ---------------------------------------------------------------------------
// The chain: twenty rooms of 4 x 4, each with a row of four pads on its
// bottom row, one of which leads on along a random route through them all.

constexpr int CHAIN_CELLS = 20;
constexpr int CHAIN_CELLS_PER_ROW = 5;
constexpr int CHAIN_CELL_SIZE = 4;
constexpr int CHAIN_CELL_STEP = 5;
// Draws for the route before the cells still missing join it in order; the
// route needs about 70 on average.
constexpr int CHAIN_ROUTE_DRAWS = 10000;

int chain_cell_top(int k)
{
	return 1 + CHAIN_CELL_STEP * (k / CHAIN_CELLS_PER_ROW);
}
int chain_cell_left(int k)
{
	return 1 + CHAIN_CELL_STEP * (k % CHAIN_CELLS_PER_ROW);
}

using chain_route = std::array<int, CHAIN_CELLS - 1>;

// Cells 1..19 in a random order; the first candidate was drawn before.
chain_route draw_chain_route(int candidate)
{
	chain_route route{};
	std::array<bool, CHAIN_CELLS> taken{};
	taken[0] = true;
	std::size_t n = 0;
	for (int draws = 0; n < route.size() && draws < CHAIN_ROUTE_DRAWS; draws++) {
		if (!taken[candidate]) {
			taken[candidate] = true;
			route[n++] = candidate;
		}
		if (n < route.size()) candidate = 1 + Rand_div(CHAIN_CELLS - 1);
	}
	for (int k = 1; k < CHAIN_CELLS && n < route.size(); k++)
		if (!taken[k]) route[n++] = k;
	return route;
}

void lay_chain_cells()
{
	for (int k = 0; k < CHAIN_CELLS; k++)
		for (int dy = 0; dy < CHAIN_CELL_SIZE; dy++)
			for (int dx = 0; dx < CHAIN_CELL_SIZE; dx++)
				cave_set_feat(chain_cell_top(k) + dy, chain_cell_left(k) + dx, FEAT_FLOOR);
}

// The bottom row of cell k: the pad to `next` at a random grid, random pads
// on the other three.
void lay_chain_pads(int k, int next)
{
	const int y = chain_cell_top(k) + CHAIN_CELL_SIZE - 1;
	const int left = chain_cell_left(k);
	const int onward = Rand_div(CHAIN_CELL_SIZE);
	cave_set_feat(y, left + onward, FEAT_TELE_PAD_FIRST + next);
	for (int dx = 0; dx < CHAIN_CELL_SIZE; dx++)
		if (dx != onward) place_random_tele(y, left + dx);
}

// ---------------------------------------------------------------------------
// The switch row of the Fun Path.

constexpr int EULER_SWITCHES = 5;
constexpr int EULER_FIRST_COL = 87;
constexpr int EULER_COL_STEP = 5;
constexpr int EULER_UPPER_ROW = 31;
constexpr int EULER_LOWER_ROW = 33;

// ---------------------------------------------------------------------------
// The colour code.

constexpr int CODE_PEGS = 4;
constexpr int CODE_COLOURS = FEAT_COLOR_LAST - FEAT_COLOR_FIRST + 1;
constexpr int CODE_ROW = 1;  // outside the map, where nobody walks
constexpr int CODE_FIRST_COL = 1;
constexpr int COLOUR_ROW = 29;
constexpr int TRIGGER_ROW = 30;
constexpr int TRIGGER_FIRST_COL = 95;
constexpr int TRIGGER_COL_STEP = 2;

// ---------------------------------------------------------------------------
// The counterfeit coin.

constexpr int COINS = 12;
constexpr int COIN_ROW = 35;
constexpr int COIN_FIRST_COL = 84;
constexpr s16b COUNTERFEIT_WEIGHT = 2;
constexpr int BALANCE_ROW = 30;
constexpr int BALANCE_COL = 94;
constexpr int ANSWER_COL = 113;

void lay_this_locations_map()
{
	fill_special_level_with_wall();
	wilderness_gen(p_ptr->location, p_ptr->depth);
}

}  // namespace

void place_random_tele(int y, int x)
{
	if (y < 1 || y > DUNGEON_HGT - 2 || x < 1 || x > DUNGEON_WID - 2) return;
	cave_set_feat(y, x, FEAT_TELE_PAD_FIRST + Rand_div(CHAIN_CELLS));
}

void maze_gen()
{
	fill_special_level_with_wall();
	cave_set_feat(MAZE_TOP, MAZE_LEFT, FEAT_FLOOR);
	carve_maze();
	reach_maze_corner();
	cave_set_feat(MAZE_BOTTOM, MAZE_RIGHT, FEAT_DOWN_STAIR);
	show_player_at(MAZE_TOP, MAZE_LEFT);
}

void build_hamilton()
{
	const int first_candidate = Rand_div(CHAIN_CELLS);
	fill_special_level_with_wall();
	cave_set_feat(1, 1, FEAT_FLOOR);

	const chain_route route = draw_chain_route(first_candidate);
	lay_chain_cells();

	int here = 0;
	for (std::size_t step = 0; step <= route.size(); step++) {
		const int next = (step < route.size()) ? route[step] : 0;
		lay_chain_pads(here, next);
		here = next;
	}
	show_player_at(chain_cell_top(0), chain_cell_left(0));
}

void build_euler()
{
	lay_this_locations_map();
	std::array<int, EULER_SWITCHES> up{};
	for (int &v : up) v = Rand_div(2);
	for (int k = 0; k < EULER_SWITCHES; k++) {
		const int x = EULER_FIRST_COL + EULER_COL_STEP * k;
		cave_set_feat(up[k] ? EULER_LOWER_ROW : EULER_UPPER_ROW, x, FEAT_SPENT_PAD);
		cave_set_feat(up[k] ? EULER_UPPER_ROW : EULER_LOWER_ROW, x, FEAT_EULER_MARK);
	}
}

void build_mastermind()
{
	lay_this_locations_map();
	for (int p = 0; p < CODE_PEGS; p++)
		cave_set_feat(CODE_ROW, CODE_FIRST_COL + p, FEAT_COLOR_FIRST + Rand_div(CODE_COLOURS));
	for (int i = 0; i < CODE_COLOURS; i++) {
		const int x = TRIGGER_FIRST_COL + TRIGGER_COL_STEP * i;
		cave_set_feat(TRIGGER_ROW, x, FEAT_PUZZLE_TRIGGER);
		cave_set_feat(COLOUR_ROW, x, FEAT_COLOR_FIRST + i);
	}
}

void build_counterfeit()
{
	const int counterfeit = Rand_div(COINS);
	// Without the coin's kind there is nothing to weigh; an empty record
	// must not reach the floor.
	const s16b k_idx = lookup_kind(TV_QUEST_ITEM, SV_QUEST_ITEM_4);
	if (k_idx) {
		for (int i = 0; i < COINS; i++) {
			object_type coin{};
			object_prep(&coin, k_idx);
			if (i == counterfeit) coin.pval = COUNTERFEIT_WEIGHT;
			drop_near(&coin, 0, COIN_ROW, COIN_FIRST_COL + i);
		}
	}
	cave_set_feat(BALANCE_ROW, BALANCE_COL, FEAT_PUZZLE_TRIGGER);
	cave_set_feat(BALANCE_ROW, ANSWER_COL, FEAT_PUZZLE_TRIGGER);
}
