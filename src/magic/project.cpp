// The projection engine: the path, the set of affected grids, the flight and
// blast animation, and the four passes over the grids.
//
// Guarantees: every grid the engine lists lies inside the level, the list
// never holds more than PROJECT_GRIDS_MAX grids (the largest blast and its
// path fit; radii above PROJECT_RAD_MAX are served at that radius), and all
// working data lives in the call, so a projection fired from inside
// another's effects cannot disturb it.  Pauses of the animation go through
// the display module's delay, and none is made at delay factor 0.
#include "magic/project.h"

#include "files/options.h"
#include "magic/project_monster.h"
#include "monsters/monster.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/map.h"
#include "objects/visual.h"

#include <algorithm>
#include <array>

int project_m_n = 0;
int project_m_y = 0;
int project_m_x = 0;
void (*project_watch)(int who, int rad, int y, int x, int dam, int typ, int flg) = nullptr;

namespace {

// The delay factor is an option byte; its menu offers 0..9.
constexpr int DELAY_FACTOR_MAX = 9;

// Rows of the misc visual table holding the projection pictures.
constexpr int PICT_BLAST = 0x30;
constexpr int PICT_VERTICAL = 0x40;
constexpr int PICT_HORIZONTAL = 0x50;
constexpr int PICT_RISING = 0x60;
constexpr int PICT_FALLING = 0x70;

int pict_colour(int typ)
{
	switch (typ) {
	case GF_MISSILE: case GF_CHAOS: case GF_DISENCHANT: return TERM_VIOLET;
	case GF_MANA: case GF_HOLY_ORB: case GF_DARK_WEAK: case GF_DARK: return TERM_LIGHT_DARK;
	case GF_LITE_WEAK: case GF_LITE: return TERM_ORANGE;
	case GF_WATER: case GF_ACID: return TERM_SLATE;
	case GF_PLASMA: case GF_EXPLOSION: case GF_FIRE: return TERM_RED;
	case GF_GRAVITY: case GF_INERTIA: return TERM_LIGHT_SLATE;
	case GF_FORCE: case GF_SHARDS: return TERM_UMBER;
	case GF_TIME: return TERM_LIGHT_BLUE;
	case GF_ELEC: return TERM_BLUE;
	case GF_POIS: return TERM_GREEN;
	case GF_CONFUSION: return TERM_LIGHT_UMBER;
	case GF_SOUND: return TERM_YELLOW;
	case GF_NEXUS: return TERM_LIGHT_RED;
	case GF_NETHER: return TERM_LIGHT_GREEN;
	default: return TERM_WHITE;
	}
}

int pict_row(int y, int x, int ny, int nx)
{
	const int dy = ny - y;
	const int dx = nx - x;
	if (dy == 0 && dx == 0) return PICT_BLAST;
	if (dx == 0) return PICT_VERTICAL;
	if (dy == 0) return PICT_HORIZONTAL;
	if (dy == -dx) return PICT_RISING;
	if (dy == dx) return PICT_FALLING;
	return PICT_BLAST;
}

// The grids a projection affects, in the order of its passes, with the ring
// table: ring[d + 1] is the count of listed grids at most d from the centre
// (beam grids count as distance 0).
struct GridList {
	int n = 0;
	std::array<byte, PROJECT_GRIDS_MAX> y{};
	std::array<byte, PROJECT_GRIDS_MAX> x{};
	std::array<int, PROJECT_RAD_MAX + 2> ring{};

	void add(int gy, int gx)
	{
		// The capacity holds every grid the engine can list; a full list
		// takes no more rather than overrun.
		if (n >= PROJECT_GRIDS_MAX || !in_bounds(gy, gx)) return;
		y[n] = static_cast<byte>(gy);
		x[n] = static_cast<byte>(gx);
		n++;
	}
};

// Whatever a projection fired meanwhile from inside this one's effects does
// to the shared counters, this one finds them as it left them, and its own
// caller finds them as before the call.
class CounterKeeper {
public:
	CounterKeeper() : n_(project_m_n), y_(project_m_y), x_(project_m_x) {}
	~CounterKeeper()
	{
		project_m_n = n_;
		project_m_y = y_;
		project_m_x = x_;
	}
	CounterKeeper(const CounterKeeper &) = delete;
	CounterKeeper &operator=(const CounterKeeper &) = delete;

private:
	int n_, y_, x_;
};

// What the animation needs to know once per call.
struct Animation {
	bool shown = false;  // the player watches: not blind, not hidden
	int delay_ms = 0;

	void pause() const
	{
		if (delay_ms > 0) Term_xtra(TERM_XTRA_DELAY, delay_ms);
	}
	void refresh() const
	{
		if (fresh_before) Term_fresh();
	}
};

bool on_panel(int y, int x)
{
	const int dy = y - p_ptr->wy;
	const int dx = x - p_ptr->wx;
	return dy >= 0 && dy < PANEL_HGT && dx >= 0 && dx < PANEL_WID;
}

bool drawable(int y, int x)
{
	return on_panel(y, x) && (cave_info[y][x] & CAVE_VIEW);
}

void draw_pict(u16b pict, int y, int x)
{
	print_rel(static_cast<char>(pict & 0xFF), static_cast<byte>(pict >> 8), y, x);
}

// The grid a projection starts from, or FALSE when it has none on the level.
bool find_source(int who, int y, int x, int &flg, int &sy, int &sx)
{
	if (flg & PROJECT_JUMP) {
		sy = y;
		sx = x;
		flg &= ~PROJECT_JUMP;
	} else if (who < 0) {
		sy = p_ptr->py;
		sx = p_ptr->px;
	} else if (who > 0) {
		if (who >= m_max || !m_list[who].r_idx) return false;
		sy = m_list[who].fy;
		sx = m_list[who].fx;
	} else {
		sy = y;
		sx = x;
	}
	if (!in_bounds(sy, sx)) return false;
	if ((flg & PROJECT_THRU) && sy == y && sx == x) flg &= ~PROJECT_THRU;
	return true;
}

// Walks the path with the flight animation and returns the blast centre.
void fly(const u16b *path, int path_n, int sy, int sx, int rad, int typ, int flg,
         const Animation &anim, GridList &list, bool &drawn, int &cy, int &cx)
{
	cy = sy;
	cx = sx;
	if (path_n == 0) return;
	if (rad > 0 && (cave_info[grid_y(path[0])][grid_x(path[0])] & CAVE_WALL)) return;

	int py = sy;
	int px = sx;
	for (int i = 0; i < path_n; i++) {
		const int y = grid_y(path[i]);
		const int x = grid_x(path[i]);
		// Balls burst in front of the wall that ends their path.
		if (rad > 0 && (cave_info[y][x] & CAVE_WALL)) break;

		if (flg & PROJECT_BEAM) list.add(y, x);

		if (anim.shown) {
			if (drawable(y, x)) {
				draw_pict(bolt_pict(py, px, y, x, typ), y, x);
				move_cursor_relative(y, x);
				anim.refresh();
				anim.pause();
				if (lite_spot_hook) lite_spot_hook(y, x);
				anim.refresh();
				if (flg & PROJECT_BEAM) draw_pict(bolt_pict(y, x, y, x, typ), y, x);
				drawn = true;
			} else if (drawn) {
				// The flight keeps its pace out of sight.
				anim.pause();
			}
		}
		py = y;
		px = x;
		cy = y;
		cx = x;
	}
}

void collect_rings(int cy, int cx, int rad, int flg, GridList &list)
{
	// The beam's last grid is its centre, which ring 0 lists again.
	if ((flg & PROJECT_BEAM) && list.n > 0) list.n--;

	list.ring[0] = 0;
	for (int d = 0; d <= rad; d++) {
		for (int y = cy - d; y <= cy + d; y++) {
			for (int x = cx - d; x <= cx + d; x++) {
				if (!in_bounds(y, x)) continue;
				if (distance(cy, cx, y, x) != d) continue;
				if (!los(cy, cx, y, x)) continue;
				list.add(y, x);
			}
		}
		list.ring[d + 1] = list.n;
	}
}

void animate_blast(const GridList &list, int cy, int cx, int rad, int typ, const Animation &anim,
                   bool flight_drawn)
{
	bool drawn = false;
	for (int d = 0; d <= rad; d++) {
		for (int i = list.ring[d]; i < list.ring[d + 1]; i++) {
			const int y = list.y[i];
			const int x = list.x[i];
			if (!drawable(y, x)) continue;
			draw_pict(bolt_pict(y, x, y, x, typ), y, x);
			drawn = true;
		}
		move_cursor_relative(cy, cx);
		anim.refresh();
		if (drawn || flight_drawn) anim.pause();
	}
	if (!drawn) return;
	for (int i = 0; i < list.n; i++) {
		const int y = list.y[i];
		const int x = list.x[i];
		if (drawable(y, x) && lite_spot_hook) lite_spot_hook(y, x);
	}
	move_cursor_relative(cy, cx);
	anim.refresh();
}

// Calls pass(d, y, x) for each listed grid with its ring distance d; TRUE
// when any call was.  An empty ring is stepped over, so the grids after it
// keep their own distance.
template <class Pass>
bool each_grid(const GridList &list, int rad, Pass pass)
{
	bool notice = false;
	int d = 0;
	for (int i = 0; i < list.n; i++) {
		while (d < rad && i == list.ring[d + 1]) d++;
		if (pass(d, list.y[i], list.x[i])) notice = true;
	}
	return notice;
}

void track_single_target()
{
	if (project_m_n != 1) return;
	if (!in_bounds(project_m_y, project_m_x)) return;
	const int m_idx = cave_m_idx[project_m_y][project_m_x];
	if (m_idx <= 0 || m_idx >= m_max) return;
	if (!m_list[m_idx].ml) return;
	monster_race_track(m_list[m_idx].r_idx);
	if (m_list[m_idx].ml) health_track(m_idx);
}

}  // namespace

u16b bolt_pict(int y, int x, int ny, int nx, int typ)
{
	const int idx = pict_row(y, x, ny, nx) + pict_colour(typ);
	return static_cast<u16b>((misc_to_attr[idx] << 8) | static_cast<byte>(misc_to_char[idx]));
}

bool project(int who, int rad, int y, int x, int dam, int typ, int flg)
{
	CounterKeeper keep_counters;
	if (project_watch) project_watch(who, rad, y, x, dam, typ, flg);

	int sy = 0;
	int sx = 0;
	if (!find_source(who, y, x, flg, sy, sx)) return false;
	rad = std::clamp(rad, 0, PROJECT_RAD_MAX);

	Animation anim;
	const int factor = std::min<int>(op_ptr->delay_factor, DELAY_FACTOR_MAX);
	anim.delay_ms = factor * factor;
	anim.shown = !p_ptr->blind && !(flg & PROJECT_HIDE);

	GridList list;
	if (flg & PROJECT_BEAM) list.add(sy, sx);

	u16b path[PROJECT_PATH_MAX];
	const int path_n = project_path(path, PROJECT_PATH_MAX, sy, sx, y, x, flg);
	if (handle_stuff_hook) handle_stuff_hook();

	bool flight_drawn = false;
	int cy = sy;
	int cx = sx;
	fly(path, path_n, sy, sx, rad, typ, flg, anim, list, flight_drawn, cy, cx);
	collect_rings(cy, cx, rad, flg, list);
	if (list.n == 0) return false;

	if (anim.shown) animate_blast(list, cy, cx, rad, typ, anim, flight_drawn);

	bool notice = false;
	if (flg & PROJECT_GRID) {
		if (each_grid(list, rad, [&](int d, int gy, int gx) { return project_f(who, d, gy, gx, dam, typ); }))
			notice = true;
	}
	if (p_ptr->update) update_stuff();

	if (flg & PROJECT_ITEM) {
		if (each_grid(list, rad, [&](int d, int gy, int gx) { return project_o(who, d, gy, gx, dam, typ); }))
			notice = true;
	}

	if (flg & PROJECT_KILL) {
		project_m_n = 0;
		project_m_y = 0;
		project_m_x = 0;
		if (each_grid(list, rad, [&](int d, int gy, int gx) { return project_m(who, d, gy, gx, dam, typ); }))
			notice = true;
		if (who < 0) track_single_target();

		// The player's own projections spare the player, and one projection
		// strikes the player once even when its effect moves the player onto
		// a later grid of the list.
		if (who >= 0) {
			bool struck = false;
			if (each_grid(list, rad, [&](int d, int gy, int gx) {
				    if (struck || cave_m_idx[gy][gx] != -1) return false;
				    struck = true;
				    return project_p(who, d, gy, gx, dam, typ);
			    }))
				notice = true;
		}
	}
	return notice;
}
