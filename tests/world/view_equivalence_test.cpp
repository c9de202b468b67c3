// update_view marks exactly what the plain template walk marks.
//
// `before` below is the walk as it stood before its interior fast path: one
// octant offset and one bounds test per grid.  On random levels (with and
// without a wall border, lit and dark, with stale view flags and piles) and
// from random positions (the edges and corners included, and a few outside
// the level), both run from the same state, and the grid flags, the view and
// scratch lists with their counts, the piles' marks and the redraws in order
// must come out byte for byte the same.
#include "world/view.h"

#include "files/options.h"
#include "objects/object.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/grid_fixture.h"
#include "world/cave.h"
#include "world/feature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Grid = std::pair<int, int>;

std::vector<Grid> redrawn;
void record_redraw(int y, int x)
{
	redrawn.emplace_back(y, x);
}

namespace before {

constexpr u32b MASK_3_FULL = 0x3fffffff;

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

int toward(int from, int to)
{
	return from + (to > from) - (to < from);
}

void update_view()
{
	temp_n = 0;
	for (int i = 0; i < view_n; i++) {
		byte &info = info_at(view_g[i]);
		if (info & CAVE_SEEN) {
			info |= CAVE_TEMP;
			temp_g[temp_n++] = view_g[i];
		}
		info &= static_cast<byte>(~(CAVE_VIEW | CAVE_SEEN));
	}
	view_n = 0;

	const int py = p_ptr->py;
	const int px = p_ptr->px;
	const int radius = (p_ptr->cur_lite > 0) ? p_ptr->cur_lite + 1 : p_ptr->cur_lite;

	auto add = [](u16b g) {
		if (view_n < VIEW_MAX) view_g[view_n++] = g;
	};

	if (in_level(py, px)) {
		const u16b pg = grid_pack(py, px);
		byte &pinfo = info_at(pg);
		pinfo |= CAVE_VIEW;
		if (radius > 0 || (pinfo & CAVE_GLOW)) pinfo |= CAVE_SEEN;
		add(pg);

		for (int o = 0; o < 8; o++) {
			u32b bits0 = 0xffffffffu;
			u32b bits1 = 0xffffffffu;
			u32b bits2 = 0xffffffffu;
			u32b bits3 = MASK_3_FULL;

			constexpr int QUEUE_MAX = 2 * VINFO_MAX_GRIDS;
			vinfo_type *queue[QUEUE_MAX];
			int head = 0;
			int tail = 0;
			queue[tail++] = &vinfo[1];
			queue[tail++] = &vinfo[2];
			vinfo_type *last = &vinfo[0];

			while (head < tail) {
				vinfo_type *p = queue[head++];
				if (!((bits0 & p->bits_0) || (bits1 & p->bits_1) || (bits2 & p->bits_2) ||
				      (bits3 & p->bits_3)))
					continue;

				int dy = 0, dx = 0;
				octant_offset(o, p->y, p->x, dy, dx);
				const int ty = py + dy;
				const int tx = px + dx;
				const bool inside = in_level(ty, tx);

				if (!inside || (cave_info[ty][tx] & CAVE_WALL)) {
					bits0 &= ~p->bits_0;
					bits1 &= ~p->bits_1;
					bits2 &= ~p->bits_2;
					bits3 &= ~p->bits_3;
					if (!inside) continue;

					byte &info = cave_info[ty][tx];
					if (!(info & CAVE_VIEW)) {
						info |= CAVE_VIEW;
						if (p->d < radius) {
							info |= CAVE_SEEN;
						} else if (info & CAVE_GLOW) {
							if (cave_info[toward(ty, py)][toward(tx, px)] & CAVE_GLOW)
								info |= CAVE_SEEN;
						}
						add(grid_pack(ty, tx));
					}
					continue;
				}

				if (p->next_0 != last && tail < QUEUE_MAX) queue[tail++] = last = p->next_0;
				if (p->next_1 != last && tail < QUEUE_MAX) queue[tail++] = last = p->next_1;

				byte &info = cave_info[ty][tx];
				if (!(info & CAVE_VIEW)) {
					info |= CAVE_VIEW;
					if (p->d < radius || (info & CAVE_GLOW)) info |= CAVE_SEEN;
					add(grid_pack(ty, tx));
				}
			}
		}
	}

	if (p_ptr->blind) {
		for (int i = 0; i < view_n; i++) info_at(view_g[i]) &= static_cast<byte>(~CAVE_SEEN);
	}

	for (int i = 0; i < view_n; i++) {
		const u16b g = view_g[i];
		if ((info_at(g) & CAVE_SEEN) && !(info_at(g) & CAVE_TEMP)) {
			note_spot(grid_y(g), grid_x(g));
			redraw(grid_y(g), grid_x(g));
		}
	}

	for (int i = 0; i < temp_n; i++) {
		const u16b g = temp_g[i];
		byte &info = info_at(g);
		info &= static_cast<byte>(~CAVE_TEMP);
		if (!(info & CAVE_SEEN)) redraw(grid_y(g), grid_x(g));
	}
	temp_n = 0;
}

}  // namespace before

// Everything update_view reads or writes.
struct ViewState {
	std::vector<byte> info;
	int view_count = 0;
	int temp_count = 0;
	std::array<u16b, VIEW_MAX> view{};
	std::array<u16b, VIEW_MAX> temp{};
	std::vector<bool> marked;
	std::vector<Grid> redraws;

	static ViewState capture()
	{
		ViewState s;
		const byte *first = &cave_info[0][0];
		s.info.assign(first, first + sizeof(cave_info));
		s.view_count = view_n;
		s.temp_count = temp_n;
		std::copy(view_g, view_g + VIEW_MAX, s.view.begin());
		std::copy(temp_g, temp_g + VIEW_MAX, s.temp.begin());
		for (int i = 1; i < o_max; i++) s.marked.push_back(o_list[i].marked);
		s.redraws = redrawn;
		return s;
	}
	void restore() const
	{
		std::memcpy(cave_info, info.data(), sizeof(cave_info));
		view_n = view_count;
		temp_n = temp_count;
		std::copy(view.begin(), view.end(), view_g);
		std::copy(temp.begin(), temp.end(), temp_g);
		for (int i = 1; i < o_max; i++) o_list[i].marked = marked[i - 1];
		redrawn = redraws;
	}
	bool operator==(const ViewState &) const = default;
};

// Where the two differ first, for the failure message.
std::string first_difference(const ViewState &a, const ViewState &b)
{
	for (std::size_t i = 0; i < a.info.size(); i++)
		if (a.info[i] != b.info[i])
			return "cave_info at (" + std::to_string(i / CAVE_INFO_WID) + ", " +
			       std::to_string(i % CAVE_INFO_WID) + "): " + std::to_string(a.info[i]) + " vs " +
			       std::to_string(b.info[i]);
	if (a.view_count != b.view_count) return "view_n";
	if (a.temp_count != b.temp_count) return "temp_n";
	if (a.view != b.view) return "view_g";
	if (a.temp != b.temp) return "temp_g";
	if (a.marked != b.marked) return "object marks";
	if (a.redraws != b.redraws) return "redraws";
	return "nothing";
}

class ViewEquivalence : public ::testing::Test {
protected:
	// The player record and the level go back as the test found them (a
	// started game may own both); TearDown only empties them.
	GlobalGuard<player_type> keep_player_{*p_ptr};
	LevelGuard keep_level_;

	void SetUp() override
	{
		ASSERT_EQ(vinfo_init(), 0);
		grid_reset();
		*p_ptr = player_type{};
		saved_hook_ = lite_spot_hook;
		saved_perma_ = view_perma_grids;
		saved_torch_ = view_torch_grids;
		redrawn.clear();
		lite_spot_hook = record_redraw;
	}
	void TearDown() override
	{
		lite_spot_hook = saved_hook_;
		view_perma_grids = saved_perma_;
		view_torch_grids = saved_torch_;
		*p_ptr = player_type{};
		redrawn.clear();
		grid_reset();
	}

	void (*saved_hook_)(int, int) = nullptr;
	bool saved_perma_ = false;
	bool saved_torch_ = false;

	std::mt19937 rng{7};
	// How much the comparisons covered, so that they cannot pass by
	// comparing empty views.
	int widest_view = 0;
	long redraws = 0;

	int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
	bool chance(int percent) { return below(100) < percent; }

	// A level of scattered walls and lit patches, sometimes with old view
	// flags left on grids that are in no list, and some piles.
	void random_level(bool bordered)
	{
		grid_reset();
		const int wall_percent = std::array{0, 5, 20, 40, 60}[below(5)];
		const int glow_percent = std::array{0, 0, 30, 70, 100}[below(5)];
		const bool stale = chance(30);
		for (int y = 0; y < DUNGEON_HGT; y++) {
			for (int x = 0; x < DUNGEON_WID; x++) {
				const bool border = y == 0 || x == 0 || y == DUNGEON_HGT - 1 || x == DUNGEON_WID - 1;
				int feat = chance(wall_percent) ? FEAT_GRANITE : FEAT_FLOOR;
				if (border && bordered) feat = FEAT_PERM_SOLID;
				if (feat == FEAT_FLOOR && chance(3)) feat = FEAT_DOWN_STAIR;
				cave_set_feat(y, x, feat);
				byte &info = cave_info[y][x];
				if (chance(glow_percent)) info |= CAVE_GLOW;
				if (chance(10)) info |= CAVE_MARK;
				if (stale && chance(5)) info |= std::array{CAVE_VIEW, CAVE_SEEN, CAVE_TEMP}[below(3)];
			}
		}
		// Lit rooms, their walls lit with them.
		for (int r = below(6); r > 0; r--) {
			const int y1 = below(DUNGEON_HGT), x1 = below(DUNGEON_WID);
			const int y2 = std::min(DUNGEON_HGT, y1 + 2 + below(12));
			const int x2 = std::min(DUNGEON_WID, x1 + 2 + below(30));
			for (int y = y1; y < y2; y++)
				for (int x = x1; x < x2; x++) cave_info[y][x] |= CAVE_GLOW;
		}
		for (int i = below(25); i > 0; i--) {
			const s16b o = grid_drop_object(below(DUNGEON_HGT), below(DUNGEON_WID));
			o_list[o].marked = chance(20);
		}
	}

	int near_edge(int size)
	{
		const int d = below(4);
		return chance(50) ? d : size - 1 - d;
	}

	// Mostly single steps, often to the edges, now and then anywhere or off
	// the level altogether.
	void move_player()
	{
		int y = p_ptr->py, x = p_ptr->px;
		const int roll = below(100);
		if (roll < 50) {
			y = std::clamp(y + below(3) - 1, 0, DUNGEON_HGT - 1);
			x = std::clamp(x + below(3) - 1, 0, DUNGEON_WID - 1);
		} else if (roll < 65) {
			y = near_edge(DUNGEON_HGT);
			x = below(DUNGEON_WID);
		} else if (roll < 80) {
			y = below(DUNGEON_HGT);
			x = near_edge(DUNGEON_WID);
		} else if (roll < 85) {
			y = near_edge(DUNGEON_HGT);
			x = near_edge(DUNGEON_WID);
		} else if (roll < 98) {
			y = below(DUNGEON_HGT);
			x = below(DUNGEON_WID);
		} else {
			y = chance(50) ? -1 : DUNGEON_HGT;
			x = chance(50) ? below(DUNGEON_WID) : DUNGEON_WID;
		}
		p_ptr->py = static_cast<s16b>(y);
		p_ptr->px = static_cast<s16b>(x);
		p_ptr->cur_lite = static_cast<s16b>(std::array{0, 0, 1, 2, 3, -1}[below(6)]);
		p_ptr->blind = static_cast<s16b>(chance(15) ? 1 + below(20) : 0);
		view_perma_grids = chance(50);
		view_torch_grids = chance(30);
	}

	// Both walks from the same state; the game then goes on from the result.
	void expect_same_view(int level, int step)
	{
		const ViewState start = ViewState::capture();
		before::update_view();
		const ViewState expected = ViewState::capture();
		start.restore();
		update_view();
		const ViewState got = ViewState::capture();
		ASSERT_TRUE(got == expected) << "level " << level << " step " << step << " at (" << p_ptr->py
		                             << ", " << p_ptr->px << "): " << first_difference(got, expected);
		widest_view = std::max(widest_view, view_n);
		redraws += static_cast<long>(redrawn.size());
		redrawn.clear();
	}
};

TEST_F(ViewEquivalence, SameMarksListsAndRedrawsOnRandomLevels)
{
	for (int level = 0; level < 60; level++) {
		random_level(level % 3 != 0);
		p_ptr->py = static_cast<s16b>(below(DUNGEON_HGT));
		p_ptr->px = static_cast<s16b>(below(DUNGEON_WID));
		for (int step = 0; step < 40; step++) {
			move_player();
			expect_same_view(level, step);
			if (HasFatalFailure()) return;
		}
	}
	EXPECT_GT(widest_view, 900);
	EXPECT_GT(redraws, 20000);
}

TEST_F(ViewEquivalence, SameOnOpenGroundFromEveryRowAndCorner)
{
	// Open ground right up to the edges stretches every octant as far as it
	// goes, so each row of the level tries the edge handling of all eight.
	random_level(false);
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_set_feat(y, x, FEAT_FLOOR);
	const int columns[] = {0, 1, 13, 19, 20, 21, 98, 176, 177, 178, 184, 196, 197};
	int step = 0;
	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x : columns) {
			p_ptr->py = static_cast<s16b>(y);
			p_ptr->px = static_cast<s16b>(x);
			p_ptr->cur_lite = static_cast<s16b>(step % 4);
			expect_same_view(0, step++);
			if (HasFatalFailure()) return;
		}
	}
}

}  // namespace
