// The terrain command tests' ground.
#include "player/terrain_world.h"

#include "objects/knowledge.h"
#include "objects/tval.h"
#include "platform/input.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/feature.h"

#include <algorithm>
#include <cstring>
#include <sstream>

// Gives each test a fresh level, a sturdy player and an empty pack, and restores the global pack
// and key-repeat buffer afterwards. SetUp arrives on the level before it saves and wipes those
// globals, and TearDown copies them back. Tests then draw their map with lay() and read new
// messages with taken(), which shares the seen_ mark with arrive().
void TerrainTest::SetUp()
{
	arrive();
	std::copy(std::begin(inventory), std::end(inventory), saved_inventory_.begin());
	for (auto &o : inventory) object_wipe(&o);
	std::copy(std::begin(repeat__key), std::end(repeat__key), saved_repeat_keys_.begin());
	saved_repeat_cnt_ = repeat__cnt;
	saved_repeat_idx_ = repeat__idx;
	// No key recorded earlier can be replayed into this test.
	repeat__cnt = repeat__idx = 0;
}

void TerrainTest::arrive()
{
	world_.arrive(5, 4321);
	seen_ = 0;
	// Far above any low-hitpoint warning level, whatever damage is dealt.
	p_ptr->mhp = p_ptr->chp = 10000;
}

void TerrainTest::TearDown()
{
	std::copy(saved_inventory_.begin(), saved_inventory_.end(), std::begin(inventory));
	std::copy(saved_repeat_keys_.begin(), saved_repeat_keys_.end(), std::begin(repeat__key));
	repeat__cnt = saved_repeat_cnt_;
	repeat__idx = saved_repeat_idx_;
}

void TerrainTest::lay(const GridPicture &rows)
{
	std::memset(cave_info, 0, sizeof(cave_info));
	std::memset(cave_o_idx, 0, sizeof(cave_o_idx));
	std::memset(cave_m_idx, 0, sizeof(cave_m_idx));
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_set_feat(y, x, FEAT_PERM_SOLID);
	// Drawn after the rock fill, which would otherwise overwrite it.
	grid_lay(rows);
	for (std::size_t r = 0; r < rows.size(); r++)
		for (std::size_t c = 0; c < rows[r].size(); c++) cave_info[1 + r][1 + c] |= CAVE_MARK;
	cave_info[p_ptr->py][p_ptr->px] |= CAVE_SEEN;
}

int TerrainTest::feat(int y, int x)
{
	return cave_feat[y][x];
}

void TerrainTest::set_feat(int y, int x, int f)
{
	cave_set_feat(y, x, f);
}

s16b TerrainTest::chest_at(int y, int x, int sval, int pval, bool known)
{
	object_type o;
	object_prep(&o, lookup_kind(TV_CHEST, sval));
	o.pval = static_cast<s16b>(pval);
	if (known) object_known(&o);
	const s16b idx = floor_carry(y, x, &o);
	EXPECT_GT(idx, 0);
	return idx;
}

void TerrainTest::carry_spikes(int number)
{
	object_type o;
	object_prep(&o, lookup_kind(TV_SPIKES, 0));
	o.number = static_cast<byte>(number);
	object_known(&o);
	inventory[0] = o;
	p_ptr->inven_cnt = 1;
	// The slot is written directly, so count and weight are kept in step by hand.
	p_ptr->total_weight = o.weight * number;
}

int TerrainTest::loot()
{
	int n = 0;
	// Index 0 means no object, so counting starts at 1. Gold counts as loot; chests do not.
	for (int i = 1; i < o_max; i++)
		if (o_list[i].k_idx && o_list[i].tval != TV_CHEST) n++;
	return n;
}

int TerrainTest::gold()
{
	int n = 0;
	for (int i = 1; i < o_max; i++)
		if (o_list[i].k_idx && o_list[i].tval == TV_GOLD) n++;
	return n;
}

Msgs TerrainTest::taken()
{
	Msgs all = world_.messages();
	// Skips the messages handed out before: with 3 seen and 5 logged, the last two are returned.
	Msgs out(all.begin() + static_cast<long>(seen_), all.end());
	seen_ = all.size();
	return out;
}

::testing::AssertionResult InOrder(const Msgs &got, const Msgs &want)
{
	// Counts the wanted lines matched so far. Wanting a, b from a, x, b ends at 2 and succeeds;
	// from b, a it ends at 1, and b is reported missing.
	std::size_t w = 0;
	for (const auto &m : got)
		if (w < want.size() && m == want[w]) w++;
	if (w == want.size()) return ::testing::AssertionSuccess();
	std::ostringstream os;
	os << "missing \"" << want[w] << "\" in:";
	for (const auto &m : got) os << "\n  \"" << m << "\"";
	return ::testing::AssertionFailure() << os.str();
}
