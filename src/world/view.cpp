// The field-of-view template and the view, lighting and memory of grids.
//
// The template is filled once by vinfo_init and only read afterwards.  The
// view walk reads each grid through the template's packed offsets from the
// player's grid; an octant that reaches past the level's edge has every grid
// tested against it, so a level whose border is not wall still never reads
// or marks a grid outside the arrays.
// Redraws go through lite_spot_hook (world/cave.h) and are skipped while no
// map display is installed.
#include "world/view.h"

#include "files/options.h"
#include "objects/object.h"
#include "platform/rand.h"
#include "platform/sort.h"
#include "platform/util.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/feature.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

vinfo_type vinfo[VINFO_MAX_GRIDS];

namespace {

constexpr long SCALE = 100000L;

// Every slope has its bit in one of the four masks; the highest mask holds
// only the slopes above 96.
constexpr u32b MASK_3_FULL = 0x3fffffff;

// Scratch of the template builder.
struct vinfo_hack {
	int num_slopes;
	long slopes[VINFO_MAX_SLOPES];
	long slopes_min[MAX_SIGHT + 1][MAX_SIGHT + 1];
	long slopes_max[MAX_SIGHT + 1][MAX_SIGHT + 1];
};

void vinfo_init_aux(vinfo_hack &hack, int y, int x, long m)
{
	if (m > 0 && m <= SCALE) {
		int i = 0;
		while (i < hack.num_slopes && hack.slopes[i] != m) i++;
		if (i == hack.num_slopes) {
			if (hack.num_slopes >= VINFO_MAX_SLOPES)
				quit_fmt("Too many slopes (%d)!", VINFO_MAX_SLOPES);
			hack.slopes[hack.num_slopes++] = m;
		}
	}
	// The range includes slopes outside the octant, so that a grid on its
	// edge still takes the edge slopes as passing through it.
	if (hack.slopes_min[y][x] > m) hack.slopes_min[y][x] = m;
	if (hack.slopes_max[y][x] < m) hack.slopes_max[y][x] = m;
}

// The offset (row, column) of template grid (y, x) in octant o; the same
// order as vinfo_type::grid.
void octant_offset(int o, int y, int x, int &dy, int &dx)
{
	switch (o) {
	case 0: dy = y; dx = x; break;
	case 1: dy = x; dx = y; break;
	case 2: dy = x; dx = -y; break;
	case 3: dy = y; dx = -x; break;
	case 4: dy = -y; dx = -x; break;
	case 5: dy = -x; dx = -y; break;
	case 6: dy = -x; dx = y; break;
	default: dy = -y; dx = x; break;
	}
}

bool in_level(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

byte &info_at(u16b g)
{
	return (&cave_info[0][0])[g];
}

void redraw(int y, int x)
{
	if (lite_spot_hook) lite_spot_hook(y, x);
}

void mark_pile(int y, int x, bool marked)
{
	if (!o_list) return;
	for (s16b i = cave_o_idx[y][x]; i > 0 && i < o_max; i = o_list[i].next_o_idx)
		o_list[i].marked = marked;
}

// Every object lying on the floor (in use and held by no monster).
void mark_floor_objects(bool marked)
{
	if (!o_list) return;
	for (int i = 1; i < o_max; i++) {
		object_type &o = o_list[i];
		if (o.k_idx && !o.held_m_idx) o.marked = marked;
	}
}

void request_full_redraw()
{
	p_ptr->update |= PU_UN_VIEW | PU_VIEW | PU_MONSTERS;
	p_ptr->redraw |= PR_MAP;
	p_ptr->window |= PW_OVERHEAD;
}

void glow_and_mark(int y, int x, bool mark)
{
	cave_info[y][x] |= CAVE_GLOW;
	if (mark) cave_info[y][x] |= CAVE_MARK;
}

// The grids of the view are marked in one walk over the template per octant.
// The walk keeps its counts in locals: every byte written to cave_info could
// otherwise alias a global count and force it back to memory.

// Every grid of the view is the player's or one template grid of one octant,
// each listed once, so the view list can never overflow.
static_assert(1 + 8 * (VINFO_MAX_GRIDS - 1) <= VIEW_MAX);

// The slope masks, read as two 64-bit words.  The fields are laid out
// together, so one pair of loads tests all four.
static_assert(offsetof(vinfo_type, bits_2) == offsetof(vinfo_type, bits_3) + 4 &&
              offsetof(vinfo_type, bits_1) == offsetof(vinfo_type, bits_3) + 8 &&
              offsetof(vinfo_type, bits_0) == offsetof(vinfo_type, bits_3) + 12);
struct SlopeMask {
	std::uint64_t lo;
	std::uint64_t hi;
};
SlopeMask slopes_of(const vinfo_type &v)
{
	SlopeMask m;
	std::memcpy(&m, &v.bits_3, sizeof(m));
	return m;
}
SlopeMask all_slopes()
{
	const u32b words[4] = {MASK_3_FULL, 0xffffffffu, 0xffffffffu, 0xffffffffu};
	SlopeMask m;
	std::memcpy(&m, words, sizeof(m));
	return m;
}

// How far each octant of the template reaches from the player, in rows and
// columns, and where one template row and one template column lead within
// it (octant_offset of (1, 0) and of (0, 1)), as a row and column and packed.
struct OctantShape {
	int top, bottom, left, right;
	int row_dy, row_dx, column_dy, column_dx;
	int row_step, column_step;
};
OctantShape octant_shape[8];

void measure_octants()
{
	for (int o = 0; o < 8; o++) {
		OctantShape &s = octant_shape[o];
		s = OctantShape{};
		for (const vinfo_type &v : vinfo) {
			int dy = 0, dx = 0;
			octant_offset(o, v.y, v.x, dy, dx);
			s.top = std::min(s.top, dy);
			s.bottom = std::max(s.bottom, dy);
			s.left = std::min(s.left, dx);
			s.right = std::max(s.right, dx);
		}
		octant_offset(o, 1, 0, s.row_dy, s.row_dx);
		s.row_step = s.row_dy * CAVE_INFO_WID + s.row_dx;
		octant_offset(o, 0, 1, s.column_dy, s.column_dx);
		s.column_step = s.column_dy * CAVE_INFO_WID + s.column_dx;
	}
}

// TRUE when every grid of the octant lies in the level, so its walk needs no
// bounds tests.
bool octant_fits(int o, int py, int px)
{
	const OctantShape &s = octant_shape[o];
	return py + s.top >= 0 && py + s.bottom < DUNGEON_HGT && px + s.left >= 0 && px + s.right < DUNGEON_WID;
}

// The grids newly seen by the walk, in view order: the ones to memorise and
// redraw.
u16b fresh_g[VIEW_MAX];

// The old view's grids lose their sight; those that were seen are kept in
// temp_g (marked CAVE_TEMP), so that only changes are redrawn.  Returns
// their count.
int forget_old_view()
{
	int kept = 0;
	const int n = view_n;
#pragma GCC unroll 4
	for (int i = 0; i < n; i++) {
		const u16b g = view_g[i];
		byte &info = info_at(g);
		const byte seen = info & CAVE_SEEN;
		if (seen) temp_g[kept++] = g;
		// CAVE_SEEN shifted up is CAVE_TEMP.
		static_assert(CAVE_SEEN << 2 == CAVE_TEMP);
		info = static_cast<byte>((info | (seen << 2)) & ~(CAVE_VIEW | CAVE_SEEN));
	}
	return kept;
}

// Where the player stands and what they see by, for the walk.
struct Viewer {
	int py = 0, px = 0;
	int radius = 0;
	u16b player = 0;
	byte *origin = nullptr;  // the player's grid in cave_info
};

// The length of the view list and of fresh_g.
struct ViewCounts {
	int view = 0;
	int fresh = 0;
};

// Puts a grid into the view, seen or not; a grid seen now and not before is
// fresh.
void mark_in_view(byte &info, u16b g, bool lit, int &view, int &fresh)
{
	const byte now = static_cast<byte>(info | CAVE_VIEW | (lit ? CAVE_SEEN : 0));
	info = now;
	view_g[view++] = g;
	fresh_g[fresh] = g;
	fresh += (now & (CAVE_SEEN | CAVE_TEMP)) == CAVE_SEEN;
}

// How many grids the level leaves from the player along the step (dy, dx)
// of one row or column of the template.
int room_along(int dy, int dx, int py, int px)
{
	if (dy) return (dy > 0) ? DUNGEON_HGT - 1 - py : py;
	return (dx > 0) ? DUNGEON_WID - 1 - px : px;
}

// The template grids of an octant that lie in the level: those no further
// out, in template rows and columns, than the level leaves room for.
struct OctantRoom {
	int rows;
	int columns;

	OctantRoom(int o, int py, int px)
	    : rows(room_along(octant_shape[o].row_dy, octant_shape[o].row_dx, py, px)),
	      columns(room_along(octant_shape[o].column_dy, octant_shape[o].column_dx, py, px))
	{
	}
	bool holds(const vinfo_type &p) const { return p.y <= rows && p.x <= columns; }
};

// A lit wall shows only its lit side: a room wall seen from a dark corridor
// stays unseen.  The grid one step toward the player is one template row
// and column nearer.
bool lit_side_faces_player(const byte *origin, const vinfo_type &p, int o, int offset)
{
	const OctantShape &s = octant_shape[o];
	const int nearer = offset - (p.y ? s.row_step : 0) - (p.x ? s.column_step : 0);
	return origin[nearer] & CAVE_GLOW;
}

// One octant of the view.  Everything the loop keeps is a local scalar: a
// store through origin may alias any object in memory, and would otherwise
// send the counts back to memory at every grid.  Checked walks test each
// grid against the level's bounds; the others need not (octant_fits).
template <bool Checked>
ViewCounts walk_octant(const Viewer &viewer, int o, ViewCounts counts)
{
	const int py = viewer.py, px = viewer.px;
	const int radius = viewer.radius;
	const u16b player = viewer.player;
	byte *const origin = viewer.origin;
	int view = counts.view, fresh = counts.fresh;
	const OctantRoom room(o, py, px);

	SlopeMask open = all_slopes();
	bool blocked = false;

	// Each entry is queued at most twice over (once as a column neighbour,
	// once as a diagonal one) and the repeats of entry 0 are few, so twice
	// the template always suffices.
	constexpr int QUEUE_MAX = 2 * VINFO_MAX_GRIDS;
	const vinfo_type *queue[QUEUE_MAX];
	int head = 0;
	int tail = 0;
	queue[tail++] = &vinfo[1];
	queue[tail++] = &vinfo[2];
	const vinfo_type *last = &vinfo[0];

	while (head < tail) {
		const vinfo_type &p = *queue[head++];
		// Until a wall blocks something every slope is open, and only entry
		// 0 (which has none) fails the test.
		const SlopeMask slopes = slopes_of(p);
		if (blocked ? !((open.lo & slopes.lo) | (open.hi & slopes.hi)) : &p == &vinfo[0]) continue;

		// Beyond the level nothing is seen, as behind a wall.
		const bool outside = Checked && !room.holds(p);
		const int offset = p.grid[o];
		if (outside || (origin[offset] & CAVE_WALL)) [[unlikely]] {
			open.lo &= ~slopes.lo;
			open.hi &= ~slopes.hi;
			blocked = true;
			if (outside) continue;
			byte &info = origin[offset];
			if (!(info & CAVE_VIEW)) {
				const bool lit =
				    p.d < radius || ((info & CAVE_GLOW) && lit_side_faces_player(origin, p, o, offset));
				mark_in_view(info, static_cast<u16b>(player + offset), lit, view, fresh);
			}
			continue;
		}

		// Either neighbour is queued unless it repeats the one queued last.
		// With room for both, that needs no branch, and the last queued
		// is then always next_1 (queued, or equal to next_0 which was).
		if (tail <= QUEUE_MAX - 2) [[likely]] {
			queue[tail] = p.next_0;
			tail += p.next_0 != last;
			queue[tail] = p.next_1;
			tail += p.next_1 != p.next_0;
			last = p.next_1;
		} else {
			if (p.next_0 != last && tail < QUEUE_MAX) queue[tail++] = last = p.next_0;
			if (p.next_1 != last && tail < QUEUE_MAX) queue[tail++] = last = p.next_1;
		}

		byte &info = origin[offset];
		if (!(info & CAVE_VIEW)) {
			const bool lit = p.d < radius || (info & CAVE_GLOW);
			mark_in_view(info, static_cast<u16b>(player + offset), lit, view, fresh);
		}
	}
	return {view, fresh};
}

}  // namespace

bool vek_sort_comp_hook_longs(vptr u, vptr v, int a, int b)
{
	(void)v;
	const long *x = static_cast<const long *>(u);
	return x[a] <= x[b];
}

void vek_sort_swap_hook_longs(vptr u, vptr v, int a, int b)
{
	(void)v;
	long *x = static_cast<long *>(u);
	const long t = x[a];
	x[a] = x[b];
	x[b] = t;
}

errr vinfo_init()
{
	static vinfo_hack hack;
	hack = vinfo_hack{};
	for (auto &row : hack.slopes_min)
		for (long &m : row) m = 999999999L;

	int num_grids = 0;
	for (int y = 0; y <= MAX_SIGHT; y++) {
		for (int x = y; x <= MAX_SIGHT; x++) {
			if (distance(0, 0, y, x) > MAX_SIGHT) continue;
			if (num_grids >= VINFO_MAX_GRIDS)
				quit_fmt("Too many grids (%d >= %d)!", num_grids, VINFO_MAX_GRIDS);
			num_grids++;
			vinfo_init_aux(hack, y, x, SCALE * (1000L * y - 500) / (1000L * x + 500));
			vinfo_init_aux(hack, y, x, SCALE * (1000L * y - 500) / (1000L * x - 500));
			vinfo_init_aux(hack, y, x, SCALE * (1000L * y + 500) / (1000L * x + 500));
			vinfo_init_aux(hack, y, x, SCALE * (1000L * y + 500) / (1000L * x - 500));
		}
	}
	if (num_grids < VINFO_MAX_GRIDS)
		quit_fmt("Too few grids (%d < %d)!", num_grids, VINFO_MAX_GRIDS);
	if (hack.num_slopes < VINFO_MAX_SLOPES)
		quit_fmt("Too few slopes (%d < %d)!", hack.num_slopes, VINFO_MAX_SLOPES);

	vek_sort_comp = vek_sort_comp_hook_longs;
	vek_sort_swap = vek_sort_swap_hook_longs;
	vek_sort(hack.slopes, nullptr, hack.num_slopes);

	for (vinfo_type &v : vinfo) v = vinfo_type{};

	// Breadth first, so that each column of the octant is laid out from the
	// axis to the diagonal and every entry's children follow it.
	int queue_head = 0;
	int queue_tail = 1;  // entry 0 is the player's grid (0, 0)
	auto append = [&](int y, int x) -> vinfo_type * {
		vinfo_type &last = vinfo[queue_tail - 1];
		if (last.y == y && last.x == x) return &last;
		if (queue_tail >= VINFO_MAX_GRIDS)
			quit_fmt("Too many grids (%d >= %d)!", queue_tail, VINFO_MAX_GRIDS);
		vinfo_type &e = vinfo[queue_tail++];
		e.y = static_cast<byte>(y);
		e.x = static_cast<byte>(x);
		return &e;
	};

	while (queue_head < queue_tail) {
		const int e = queue_head++;
		vinfo_type &p = vinfo[e];
		const int y = p.y;
		const int x = p.x;

		for (int o = 0; o < 8; o++) {
			int dy = 0, dx = 0;
			octant_offset(o, y, x, dy, dx);
			p.grid[o] = static_cast<s16b>(dy * CAVE_INFO_WID + dx);
		}

		if (e > 0) {
			for (int j = 0; j < hack.num_slopes; j++) {
				const long m = hack.slopes[j];
				if (hack.slopes_min[y][x] < m && m < hack.slopes_max[y][x]) {
					const u32b bit = 1u << (j % 32);
					switch (j / 32) {
					case 3: p.bits_3 |= bit; break;
					case 2: p.bits_2 |= bit; break;
					case 1: p.bits_1 |= bit; break;
					default: p.bits_0 |= bit; break;
					}
				}
			}
		}

		p.next_0 = &vinfo[0];
		if (distance(0, 0, y, x + 1) <= MAX_SIGHT) p.next_0 = append(y, x + 1);
		p.next_1 = &vinfo[0];
		if (distance(0, 0, y + 1, x + 1) <= MAX_SIGHT) p.next_1 = append(y + 1, x + 1);
		// The diagonal is the octant's edge: only the diagonal goes on.
		if (y == x) p.next_0 = p.next_1;

		p.d = static_cast<byte>(distance(0, 0, y, x));
		p.r = static_cast<byte>((y == 0) ? x : (x == 0 || y == x) ? y : 0);
	}

	if ((vinfo[1].bits_0 | vinfo[2].bits_0) != 0xffffffffu ||
	    (vinfo[1].bits_1 | vinfo[2].bits_1) != 0xffffffffu ||
	    (vinfo[1].bits_2 | vinfo[2].bits_2) != 0xffffffffu ||
	    (vinfo[1].bits_3 | vinfo[2].bits_3) != MASK_3_FULL)
		quit("Incorrect bit masks!");

	measure_octants();
	return 0;
}

void update_view()
{
	temp_n = forget_old_view();
	view_n = 0;

	Viewer viewer;
	viewer.radius = (p_ptr->cur_lite > 0) ? p_ptr->cur_lite + 1 : p_ptr->cur_lite;
	viewer.py = p_ptr->py;
	viewer.px = p_ptr->px;
	ViewCounts counts;
	if (in_level(viewer.py, viewer.px)) {
		viewer.player = grid_pack(viewer.py, viewer.px);
		viewer.origin = &info_at(viewer.player);
		byte &own = *viewer.origin;
		mark_in_view(own, viewer.player, viewer.radius > 0 || (own & CAVE_GLOW), counts.view, counts.fresh);
		for (int o = 0; o < 8; o++) {
			if (octant_fits(o, viewer.py, viewer.px))
				counts = walk_octant<false>(viewer, o, counts);
			else
				counts = walk_octant<true>(viewer, o, counts);
		}
	}
	view_n = counts.view;

	// A blind player sees nothing, so nothing is fresh.
	if (p_ptr->blind) {
		for (int i = 0; i < counts.view; i++) info_at(view_g[i]) &= static_cast<byte>(~CAVE_SEEN);
		counts.fresh = 0;
	}

	for (int i = 0; i < counts.fresh; i++) {
		const u16b g = fresh_g[i];
		note_spot(grid_y(g), grid_x(g));
		redraw(grid_y(g), grid_x(g));
	}

	const int lost = temp_n;
#pragma GCC unroll 4
	for (int i = 0; i < lost; i++) {
		const u16b g = temp_g[i];
		byte &info = info_at(g);
		info &= static_cast<byte>(~CAVE_TEMP);
		if (!(info & CAVE_SEEN)) redraw(grid_y(g), grid_x(g));
	}
	temp_n = 0;
}

void forget_view()
{
	for (int i = 0; i < view_n; i++) {
		const u16b g = view_g[i];
		info_at(g) &= static_cast<byte>(~(CAVE_VIEW | CAVE_SEEN));
		redraw(grid_y(g), grid_x(g));
	}
	view_n = 0;
}

void note_spot(int y, int x)
{
	byte &info = cave_info[y][x];
	if (!(info & CAVE_SEEN)) return;

	mark_pile(y, x, true);

	if (info & CAVE_MARK) return;
	if (cave_feat[y][x] <= FEAT_HIDDEN_TRAP) {
		// Plain floor is remembered only as the view options ask.
		if (((info & CAVE_GLOW) && view_perma_grids) || view_torch_grids) info |= CAVE_MARK;
	} else {
		info |= CAVE_MARK;
	}
}

bool no_lite()
{
	return !(cave_info[p_ptr->py][p_ptr->px] & CAVE_SEEN);
}

void wiz_lite()
{
	mark_floor_objects(true);

	const bool mark_floor = view_perma_grids && !view_torch_grids;
	for (int y = 1; y < DUNGEON_HGT - 1; y++) {
		for (int x = 1; x < DUNGEON_WID - 1; x++) {
			if (cave_feat[y][x] >= FEAT_SECRET_DOOR) continue;
			for (int i = 0; i < 9; i++) {
				const int yy = y + ddy_ddd[i];
				const int xx = x + ddx_ddd[i];
				glow_and_mark(yy, xx, cave_feat[yy][xx] > FEAT_HIDDEN_TRAP || mark_floor);
			}
		}
	}
	request_full_redraw();
}

void wiz_dark()
{
	for (auto &row : cave_info)
		for (byte &info : row) info &= static_cast<byte>(~CAVE_MARK);
	mark_floor_objects(false);
	request_full_redraw();
}

void town_illuminate(bool daytime)
{
	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x = 0; x < DUNGEON_WID; x++) {
			byte &info = cave_info[y][x];
			if (cave_feat[y][x] > FEAT_HIDDEN_TRAP) {
				info |= CAVE_GLOW | CAVE_MARK;
			} else if (daytime) {
				glow_and_mark(y, x, view_perma_grids);
			} else {
				info &= static_cast<byte>(~CAVE_GLOW);
				if (view_perma_grids) info &= static_cast<byte>(~CAVE_MARK);
			}
		}
	}

	// Doorways and stations keep a lamp lit around them, day and night.
	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x = 0; x < DUNGEON_WID; x++) {
			const int feat = cave_feat[y][x];
			const bool lamp = (feat >= FEAT_SHOP_FIRST && feat <= FEAT_SHOP_LAST) ||
			                  feat == FEAT_TRAIN_STATION || feat >= FEAT_EXIT;
			if (!lamp) continue;
			for (int i = 0; i < 8; i++) {
				const int yy = y + ddy_ddd[i];
				const int xx = x + ddx_ddd[i];
				if (in_level(yy, xx)) glow_and_mark(yy, xx, view_perma_grids);
			}
		}
	}
	request_full_redraw();
}

void map_area()
{
	const int r1 = Rand_div(10);
	const int r2 = Rand_div(10);
	const int r3 = Rand_div(20);
	const int r4 = Rand_div(20);
	const int wy = p_ptr->wy;
	const int wx = p_ptr->wx;

	const int y1 = std::max(1, wy - 1 - r1);
	const int y2 = std::min(DUNGEON_HGT - 1, wy + 23 + r2);
	const int x1 = std::max(1, wx - 1 - r3);
	const int x2 = std::min(DUNGEON_WID - 1, wx + 67 + r4);

	for (int y = y1; y < y2; y++) {
		for (int x = x1; x < x2; x++) {
			if (cave_feat[y][x] >= FEAT_SECRET_DOOR) continue;
			if (cave_feat[y][x] > FEAT_HIDDEN_TRAP) cave_info[y][x] |= CAVE_MARK;
			// The walls around open ground show its shape.
			for (int i = 0; i < 8; i++) {
				const int yy = y + ddy_ddd[i];
				const int xx = x + ddx_ddd[i];
				if (cave_feat[yy][xx] >= FEAT_SECRET_DOOR) cave_info[yy][xx] |= CAVE_MARK;
			}
		}
	}
	p_ptr->redraw |= PR_MAP;
	p_ptr->window |= PW_OVERHEAD;
}
