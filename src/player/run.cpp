// Running: the start of a run, which reads the walls beside the player, and
// the test before each further step, which follows a corridor round its
// bends and stops at anything worth the player's attention.
//
// Guarantees: every run ends, by a stop, by any disturbance, or when its
// count (at most the count typed, else 1000 steps) runs out; the direction
// tables are only indexed with a direction 1..9 other than 5, and a grid
// beside the player that lies off the level counts as a remembered wall.
#include "player/move.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "objects/object.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/feature.h"

namespace {

// The eight directions counter-clockwise, twice over so that an index may
// step two either way from entries 4..11 without wrapping.
constexpr int cycle[17] = {1, 2, 3, 6, 9, 8, 7, 4, 1, 2, 3, 6, 9, 8, 7, 4, 1};
// Each direction's index among entries 4..11 of cycle.
constexpr int chome[10] = {0, 8, 9, 10, 7, 0, 11, 6, 5, 4};

constexpr int RUN_STEPS_DEFAULT = 1000;

bool run_dir_ok(int d)
{
	return d >= 1 && d <= 9 && d != 5;
}

bool in_level(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

void run_init(int dir)
{
	p_ptr->run_cur_dir = static_cast<s16b>(dir);
	p_ptr->run_old_dir = static_cast<s16b>(dir);
	p_ptr->run_open_area = true;
	p_ptr->run_break_right = false;
	p_ptr->run_break_left = false;

	const int py = p_ptr->py;
	const int px = p_ptr->px;
	const int row = py + ddy[dir];
	const int col = px + ddx[dir];
	const int i = chome[dir];

	bool shortleft = false, deepleft = false;
	bool shortright = false, deepright = false;
	if (see_wall(cycle[i + 1], py, px)) {
		p_ptr->run_break_left = true;
		shortleft = true;
	} else if (see_wall(cycle[i + 1], row, col)) {
		p_ptr->run_break_left = true;
		deepleft = true;
	}
	if (see_wall(cycle[i - 1], py, px)) {
		p_ptr->run_break_right = true;
		shortright = true;
	} else if (see_wall(cycle[i - 1], row, col)) {
		p_ptr->run_break_right = true;
		deepright = true;
	}

	if (p_ptr->run_break_left && p_ptr->run_break_right) {
		p_ptr->run_open_area = false;
		if (dir & 0x01) {
			// Entering a corridor at an angle.
			if (deepleft && !deepright)
				p_ptr->run_old_dir = static_cast<s16b>(cycle[i - 1]);
			else if (deepright && !deepleft)
				p_ptr->run_old_dir = static_cast<s16b>(cycle[i + 1]);
		} else if (see_wall(cycle[i], row, col)) {
			// Entering a corridor bluntly, a wall straight ahead.
			if (shortleft && !shortright)
				p_ptr->run_old_dir = static_cast<s16b>(cycle[i - 2]);
			else if (shortright && !shortleft)
				p_ptr->run_old_dir = static_cast<s16b>(cycle[i + 2]);
		}
	}

	p_ptr->running = p_ptr->command_arg > 0 ? p_ptr->command_arg : RUN_STEPS_DEFAULT;
	p_ptr->update |= PU_TORCH;
}

// Remembered features a run passes by without a second look.
bool feature_ignored(int feat)
{
	switch (feat) {
	case FEAT_FLOOR:
	case FEAT_HIDDEN_TRAP:
	case FEAT_SECRET_DOOR:
	case FEAT_MAGMA:
	case FEAT_QUARTZ:
	case FEAT_MAGMA_HIDDEN_GOLD:
	case FEAT_QUARTZ_HIDDEN_GOLD:
		return true;
	case FEAT_OPEN_DOOR:
	case FEAT_BROKEN_DOOR:
		return run_ignore_doors;
	case FEAT_UP_STAIR:
	case FEAT_DOWN_STAIR:
		return run_ignore_stairs;
	default:
		return feat >= FEAT_GRANITE && feat <= FEAT_MAP_WALL_A;
	}
}

// A remembered grid that counts as a wall for the open-area test.
bool remembered_wall(int row, int col)
{
	if (!in_level(row, col)) return true;
	return (cave_info[row][col] & CAVE_MARK) && cave_feat[row][col] >= FEAT_SECRET_DOOR;
}

// TRUE when the run must stop before the next step.
bool run_test()
{
	const int py = p_ptr->py;
	const int px = p_ptr->px;
	const int prev = p_ptr->run_old_dir;
	const int max = (prev & 0x01) + 1;
	int option = 0, option2 = 0, check_dir = 0;

	for (int i = -max; i <= max; i++) {
		const int new_dir = cycle[chome[prev] + i];
		const int row = py + ddy[new_dir];
		const int col = px + ddx[new_dir];

		bool unknown = true;
		bool wall = true;
		if (in_level(row, col)) {
			const s16b m_idx = cave_m_idx[row][col];
			if (m_idx > 0 && m_idx < m_max && m_list[m_idx].ml) return true;
			for (s16b o = cave_o_idx[row][col]; o; o = o_list[o].next_o_idx)
				if (o_list[o].marked) return true;
			if (cave_info[row][col] & CAVE_MARK) {
				if (!feature_ignored(cave_feat[row][col])) return true;
				unknown = false;
			}
			wall = cave_info[row][col] & CAVE_WALL;
		} else {
			unknown = false;  // the edge of the level, a known wall
		}

		if (unknown || !wall) {
			if (p_ptr->run_open_area) {
				// Openings are looked at below.
			} else if (!option) {
				option = new_dir;
			} else if (option2) {
				return true;
			} else if (option != cycle[chome[prev] + i - 1]) {
				return true;
			} else if (new_dir & 0x01) {
				check_dir = cycle[chome[prev] + i - 2];
				option2 = new_dir;
			} else {
				check_dir = cycle[chome[prev] + i + 1];
				option2 = option;
				option = new_dir;
			}
		} else if (p_ptr->run_open_area) {
			if (i < 0) p_ptr->run_break_right = true;
			else if (i > 0) p_ptr->run_break_left = true;
		}
	}

	if (p_ptr->run_open_area) {
		for (int i = -max; i < 0; i++) {
			const int new_dir = cycle[chome[prev] + i];
			if (!remembered_wall(py + ddy[new_dir], px + ddx[new_dir])) {
				if (p_ptr->run_break_right) return true;
			} else if (p_ptr->run_break_left) {
				return true;
			}
		}
		for (int i = max; i > 0; i--) {
			const int new_dir = cycle[chome[prev] + i];
			if (!remembered_wall(py + ddy[new_dir], px + ddx[new_dir])) {
				if (p_ptr->run_break_left) return true;
			} else if (p_ptr->run_break_right) {
				return true;
			}
		}
	} else if (!option) {
		return true;
	} else if (!option2) {
		p_ptr->run_cur_dir = static_cast<s16b>(option);
		p_ptr->run_old_dir = static_cast<s16b>(option);
	} else if (run_use_corners && !run_cut_corners) {
		p_ptr->run_cur_dir = static_cast<s16b>(option);
		p_ptr->run_old_dir = static_cast<s16b>(option2);
	} else {
		const int row = py + ddy[option];
		const int col = px + ddx[option];
		if (see_wall(option, row, col) && see_wall(check_dir, row, col)) {
			// The corner is seen closed.
			p_ptr->run_cur_dir = static_cast<s16b>(run_cut_corners ? option2 : option);
			p_ptr->run_old_dir = static_cast<s16b>(option2);
		} else if (run_use_corners && see_nothing(option, row, col) && see_nothing(option2, row, col)) {
			p_ptr->run_cur_dir = static_cast<s16b>(option);
			p_ptr->run_old_dir = static_cast<s16b>(option2);
		} else {
			return true;  // an intersection or a room
		}
	}

	return see_wall(p_ptr->run_cur_dir, py, px);
}

}  // namespace

bool see_wall(int dir, int y, int x)
{
	if (dir < 0 || dir > 9) return false;
	y += ddy[dir];
	x += ddx[dir];
	if (!in_level(y, x)) return false;
	if (cave_feat[y][x] < FEAT_SECRET_DOOR) return false;
	return cave_info[y][x] & CAVE_MARK;
}

bool see_nothing(int dir, int y, int x)
{
	if (dir < 0 || dir > 9) return true;
	y += ddy[dir];
	x += ddx[dir];
	if (!in_level(y, x)) return true;
	return !(cave_info[y][x] & CAVE_MARK);
}

void run_step(int dir)
{
	if (dir) {
		if (!run_dir_ok(dir)) {
			disturb(false, false);
			return;
		}
		run_init(dir);
	} else {
		// A run whose directions are no directions (never started, or a
		// damaged record) stops rather than reading outside the tables.
		if (!run_dir_ok(p_ptr->run_old_dir) || !run_dir_ok(p_ptr->run_cur_dir) || run_test()) {
			disturb(false, false);
			return;
		}
	}

	p_ptr->running--;
	p_ptr->energy_use = 100;
	move_player(p_ptr->run_cur_dir, false);
}
