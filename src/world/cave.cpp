// The level grid arrays, the view and scratch lists, the direction tables,
// and the geometry and terrain routines every map-reading module shares.
//
// The arrays are static, so they are zero at start-up; temp_y and temp_x are
// fixed views into temp_g's bytes.  Line of sight and projection paths only
// read the grids; a path never leaves the level, even on a level whose
// border is not wall.
#include "world/cave.h"

#include "platform/input.h"

#include "files/options.h"
#include "magic/project.h"
#include "objects/object.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/map.h"
#include "world/quest.h"
#include "world/view.h"

#include <cstdlib>

byte cave_info[DUNGEON_HGT][CAVE_INFO_WID];
byte cave_feat[DUNGEON_HGT][DUNGEON_WID];
s16b cave_o_idx[DUNGEON_HGT][DUNGEON_WID];
s16b cave_m_idx[DUNGEON_HGT][DUNGEON_WID];
byte cave_cost[DUNGEON_HGT][DUNGEON_WID];
byte cave_when[DUNGEON_HGT][DUNGEON_WID];

int view_n = 0;
u16b view_g[VIEW_MAX];

int temp_n = 0;
u16b temp_g[VIEW_MAX];
static_assert(sizeof(temp_g) == 2 * VIEW_MAX, "temp_y and temp_x each take half of temp_g");
byte *const temp_y = reinterpret_cast<byte *>(temp_g);
byte *const temp_x = reinterpret_cast<byte *>(temp_g) + VIEW_MAX;

int flow_save = 0;

const s16b ddx[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
const s16b ddy[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
const s16b ddd[9] = {2, 8, 6, 4, 3, 1, 9, 7, 5};
const s16b ddx_ddd[9] = {0, 0, 1, -1, 1, -1, 1, -1, 0};
const s16b ddy_ddd[9] = {1, -1, 0, 0, 1, 1, -1, -1, 0};

void (*lite_spot_hook)(int y, int x) = lite_spot;
void (*verify_panel_hook)() = verify_panel;

namespace {

bool is_wall(int y, int x)
{
	return (cave_info[y][x] & CAVE_WALL) != 0;
}



bool feat_blocks(int feat)
{
	return (feat >= FEAT_WALL_FIRST && feat <= FEAT_WALL_LAST) ||
	       (feat >= FEAT_COLOR_FIRST && feat <= FEAT_COLOR_LAST);
}

int sign(int v)
{
	return (v > 0) - (v < 0);
}

}  // namespace

void cave_set_feat(int y, int x, int feat)
{
	cave_feat[y][x] = static_cast<byte>(feat);
	if (feat_blocks(feat))
		cave_info[y][x] |= CAVE_WALL;
	else
		cave_info[y][x] &= static_cast<byte>(~CAVE_WALL);

	// While the generator works, nobody is looking.
	if (character_dungeon) {
		note_spot(y, x);
		if (lite_spot_hook) lite_spot_hook(y, x);
	}
}

int distance(int y1, int x1, int y2, int x2)
{
	const int dy = std::abs(y1 - y2);
	const int dx = std::abs(x1 - x2);
	return (dy > dx) ? dy + dx / 2 : dx + dy / 2;
}

bool los(int y1, int x1, int y2, int x2)
{
	const int dy = y2 - y1;
	const int dx = x2 - x1;
	const int ay = std::abs(dy);
	const int ax = std::abs(dx);

	if (ax < 2 && ay < 2) return true;

	const int sy = sign(dy);
	const int sx = sign(dx);

	if (dx == 0) {
		for (int ty = y1 + sy; ty != y2; ty += sy)
			if (is_wall(ty, x1)) return false;
		return true;
	}
	if (dy == 0) {
		for (int tx = x1 + sx; tx != x2; tx += sx)
			if (is_wall(y1, tx)) return false;
		return true;
	}

	// A knight's move passes by the grid beside the source along the longer
	// way; when that one is closed the general walk below refuses it too.
	if (ax == 1 && ay == 2 && !is_wall(y1 + sy, x1)) return true;
	if (ay == 1 && ax == 2 && !is_wall(y1, x1 + sx)) return true;

	const int f2 = ax * ay;
	const int f1 = 2 * f2;

	if (ax >= ay) {
		int q = ay * ay;
		const int m = 2 * q;
		int tx = x1 + sx;
		int ty = y1;
		if (q == f2) {
			ty += sy;
			q -= f1;
		}
		while (tx != x2) {
			if (is_wall(ty, tx)) return false;
			q += m;
			if (q < f2) {
				tx += sx;
			} else if (q > f2) {
				ty += sy;
				if (is_wall(ty, tx)) return false;
				q -= f1;
				tx += sx;
			} else {
				ty += sy;
				q -= f1;
				tx += sx;
			}
		}
	} else {
		int q = ax * ax;
		const int m = 2 * q;
		int ty = y1 + sy;
		int tx = x1;
		if (q == f2) {
			tx += sx;
			q -= f1;
		}
		while (ty != y2) {
			if (is_wall(ty, tx)) return false;
			q += m;
			if (q < f2) {
				ty += sy;
			} else if (q > f2) {
				tx += sx;
				if (is_wall(ty, tx)) return false;
				q -= f1;
				ty += sy;
			} else {
				tx += sx;
				q -= f1;
				ty += sy;
			}
		}
	}
	return true;
}

int project_path(u16b *gp, int range, int y1, int x1, int y2, int x2, int flg)
{
	if (y1 == y2 && x1 == x2) return 0;

	const int dy = y2 - y1;
	const int dx = x2 - x1;
	const int ay = std::abs(dy);
	const int ax = std::abs(dx);
	const int sy = sign(dy);
	const int sx = sign(dx);
	const int half = ax * ay;
	const int full = 2 * half;

	int n = 0;
	int k = 0;  // steps in the minor direction
	int y = y1;
	int x = x1;
	int frac = 0;
	if (ay > ax) {
		y += sy;
		frac = ax * ax;
	} else if (ax > ay) {
		x += sx;
		frac = ay * ay;
	} else {
		y += sy;
		x += sx;
	}

	while (in_bounds(y, x)) {
		gp[n++] = grid_pack(y, x);

		// A diagonal step counts as one and a half.
		const int used = (ax == ay) ? n + n / 2 : n + k / 2;
		if (used >= range) break;
		if (!(flg & PROJECT_THRU) && y == y2 && x == x2) break;
		if (is_wall(y, x)) break;
		if ((flg & PROJECT_STOP) && cave_m_idx[y][x] != 0) break;

		if (ay > ax) {
			if (ax > 0) {
				frac += 2 * ax * ax;
				if (frac >= half) {
					x += sx;
					k++;
					frac -= full;
				}
			}
			y += sy;
		} else if (ax > ay) {
			if (ay > 0) {
				frac += 2 * ay * ay;
				if (frac >= half) {
					y += sy;
					k++;
					frac -= full;
				}
			}
			x += sx;
		} else {
			y += sy;
			x += sx;
		}
	}
	return n;
}

bool projectable(int y1, int x1, int y2, int x2)
{
	u16b path[MAX_RANGE];
	const int n = project_path(path, MAX_RANGE, y1, x1, y2, x2, 0);
	if (n == 0) return false;
	const int y = grid_y(path[n - 1]);
	const int x = grid_x(path[n - 1]);
	if (is_wall(y, x)) return false;
	return y == y2 && x == x2;
}

void scatter(int *yp, int *xp, int y, int x, int d, int m)
{
	(void)m;

	// Only the centre can be drawn; answering at once also spares a centre
	// on the border from a search that could never end.
	if (d <= 0) {
		*yp = y;
		*xp = x;
		return;
	}

	for (;;) {
		const int ny = y - d + Rand_div(2 * d + 1);
		const int nx = x - d + Rand_div(2 * d + 1);
		if (!in_bounds_fully(ny, nx)) continue;
		if (d > 1 && distance(y, x, ny, nx) > d) continue;
		if (los(y, x, ny, nx)) {
			*yp = ny;
			*xp = nx;
			return;
		}
	}
}

bool cave_valid_bold(int y, int x)
{
	const int feat = cave_feat[y][x];
	const bool plain = feat <= FEAT_BROKEN_DOOR ||
	                   (feat >= FEAT_TRAP_FIRST && feat <= FEAT_GRANITE_SOLID);
	if (!plain) return false;
	for (s16b i = cave_o_idx[y][x]; i > 0 && i < o_max; i = o_list[i].next_o_idx)
		if (o_list[i].name1) return false;
	return true;
}

bool is_quest(int level)
{
	// Finished quests keep level 0, which is the town.
	if (level == 0) return false;
	for (const quest &q : q_list)
		if (q.level == level) return true;
	return false;
}

void health_track(int m_idx)
{
	p_ptr->health_who = static_cast<s16b>(m_idx);
	p_ptr->redraw |= PR_HEALTH;
}

void monster_race_track(int r_idx)
{
	p_ptr->monster_race_idx = static_cast<s16b>(r_idx);
	p_ptr->window |= PW_MONSTER;
}

void object_kind_track(int k_idx)
{
	p_ptr->object_kind_idx = static_cast<s16b>(k_idx);
	p_ptr->window |= PW_OBJECT;
}

void disturb(bool stop_search, bool unused_flag)
{
	(void)unused_flag;

	if (p_ptr->command_rep) {
		p_ptr->command_rep = 0;
		p_ptr->redraw |= PR_STATE;
	}

	if (p_ptr->resting) {
		p_ptr->resting = 0;
		p_ptr->redraw |= PR_STATE;
	}

	if (p_ptr->running) {
		p_ptr->running = 0;
		if (center_player && run_avoid_center && verify_panel_hook) verify_panel_hook();
		p_ptr->update |= PU_TORCH;
		if (hidden_player && lite_spot_hook) lite_spot_hook(p_ptr->py, p_ptr->px);
	}

	if (stop_search && p_ptr->searching) {
		p_ptr->searching = 0;
		p_ptr->update |= PU_BONUS;
		p_ptr->redraw |= PR_STATE;
	}

	if (flush_disturb) flush();
}
