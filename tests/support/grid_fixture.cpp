// The test maps' legend and the pictures drawn back from the grid.
#include "support/grid_fixture.h"

#include "objects/object.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// Turns character pictures into the game's grid and draws flags or flow costs back in the same
// shape. grid_lay remembers the picture and its offset here, and grid_glow, grid_flags and
// grid_costs rely on them, so a picture must be laid first. grid_reset wipes the level and forgets
// the picture.
GridPicture laid;
int laid_top = 0;
int laid_left = 0;

constexpr int OBJECT_SLOTS = 32;
// Backs o_list after grid_reset. Slot 0 stays unused because index 0 means no object, which leaves
// room for 31.
std::array<object_type, OBJECT_SLOTS> objects;

int feat_of(char c)
{
	switch (c) {
	case '.':
	case '@':
	case 'm': return FEAT_FLOOR;
	case '#': return FEAT_GRANITE;
	case '%': return FEAT_MAGMA;
	case ':': return FEAT_RUBBLE;
	case '+': return FEAT_CLOSED_DOOR;
	case '\'': return FEAT_OPEN_DOOR;
	case 's': return FEAT_SECRET_DOOR;
	case '<': return FEAT_UP_STAIR;
	case '>': return FEAT_DOWN_STAIR;
	case '^': return FEAT_TRAP_FIRST;
	case 'E': return FEAT_EXIT;
	case ' ': return FEAT_NOTHING;
	default:
		// Shop digits count from '1', so '3' gives FEAT_SHOP_FIRST + 2.
		if (c >= '1' && c <= '8') return FEAT_SHOP_FIRST + (c - '1');
		return -1;
	}
}

template <typename F>
GridPicture draw_back(F &&cell)
{
	GridPicture out = laid;
	for (std::size_t r = 0; r < laid.size(); r++)
		for (std::size_t c = 0; c < laid[r].size(); c++)
			out[r][c] = cell(laid_top + static_cast<int>(r), laid_left + static_cast<int>(c), laid[r][c]);
	return out;
}

}  // namespace

void grid_reset()
{
	character_dungeon = false;
	std::memset(cave_info, 0, sizeof(cave_info));
	std::memset(cave_o_idx, 0, sizeof(cave_o_idx));
	std::memset(cave_m_idx, 0, sizeof(cave_m_idx));
	std::memset(cave_cost, 0, sizeof(cave_cost));
	std::memset(cave_when, 0, sizeof(cave_when));
	// Comes after the flags are wiped, so what cave_set_feat writes there stays; grids outside a
	// picture remain solid.
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_set_feat(y, x, FEAT_PERM_SOLID);
	view_n = 0;
	temp_n = 0;
	flow_save = 0;

	objects.fill(object_type{});
	o_list = objects.data();
	o_max = 1;
	o_cnt = 0;

	laid.clear();
	laid_top = laid_left = 0;
}

void grid_lay(const GridPicture &rows, int top, int left)
{
	laid = rows;
	laid_top = top;
	laid_left = left;
	for (std::size_t r = 0; r < rows.size(); r++) {
		for (std::size_t c = 0; c < rows[r].size(); c++) {
			const int y = top + static_cast<int>(r);
			const int x = left + static_cast<int>(c);
			const char ch = rows[r][c];
			const int feat = feat_of(ch);
			// An unknown character fails the test but leaves its grid as it was, and the rest is
			// still laid.
			if (feat < 0) {
				ADD_FAILURE() << "no map legend for '" << ch << "' at (" << y << ", " << x << ")";
				continue;
			}
			cave_set_feat(y, x, feat);
			cave_m_idx[y][x] = 0;
			if (ch == '@') {
				p_ptr->py = static_cast<s16b>(y);
				p_ptr->px = static_cast<s16b>(x);
				cave_m_idx[y][x] = -1;
			} else if (ch == 'm') {
				// Every 'm' shares index 1, and no monster record is filled in.
				cave_m_idx[y][x] = 1;
			}
		}
	}
}

void grid_glow(const GridPicture &mask)
{
	for (std::size_t r = 0; r < mask.size(); r++)
		for (std::size_t c = 0; c < mask[r].size(); c++)
			if (mask[r][c] == '*')
				cave_info[laid_top + r][laid_left + c] |= CAVE_GLOW;
}

GridPicture grid_flags(byte flags)
{
	return draw_back([flags](int y, int x, char ch) { return (cave_info[y][x] & flags) ? ch : ' '; });
}

GridPicture grid_costs()
{
	return draw_back([](int y, int x, char ch) {
		// After a reset both flow_save and cave_when are 0, so without the first test unreached
		// grids would show a cost.
		if (flow_save && cave_when[y][x] == flow_save) {
			const int cost = cave_cost[y][x];
			// A cost of 12 is drawn as 'c'; 35 is the last that fits, as 'z'.
			return static_cast<char>(cost < 10 ? '0' + cost : 'a' + cost - 10);
		}
		return (ch == '.' || ch == '@' || ch == 'm') ? ' ' : ch;
	});
}

s16b grid_drop_object(int y, int x, byte name1)
{
	if (o_max >= OBJECT_SLOTS) {
		ADD_FAILURE() << "grid fixture holds at most " << OBJECT_SLOTS - 1 << " objects";
		return 0;
	}
	const s16b i = o_max++;
	object_type &o = o_list[i];
	o = object_type{};
	o.k_idx = 1;
	o.number = 1;
	o.iy = static_cast<byte>(y);
	o.ix = static_cast<byte>(x);
	o.name1 = name1;
	// New objects go on top: dropping 1 and then 2 leaves the grid at 2, which points to 1.
	o.next_o_idx = cave_o_idx[y][x];
	cave_o_idx[y][x] = i;
	o_cnt++;
	return i;
}
