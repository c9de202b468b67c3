// What the lore learns from probes and deaths, when the recall window is
// told, and the caps of its counters.
#include "monsters/lore.h"

#include "monsters/monster.h"
#include "monsters/race.h"
#include "player/player.h"
#include "support/global_guard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LoreCount, CountersStopAtTheirCaps)
{
	// Covers the step onto the cap and the step at it. A plain increment of 32767 would turn the
	// 16-bit counter negative.
	const struct { s16b from, to; } wide[] = {{0, 1}, {100, 101}, {32766, 32767}, {32767, 32767}};
	for (const auto &c : wide) {
		s16b n = c.from;
		lore_count(n);
		EXPECT_EQ(n, c.to) << "from " << c.from;
	}
	// The byte counters have their own cap of 255, where a plain increment would wrap to 0 and
	// forget everything counted.
	const struct { byte from, to; } narrow[] = {{0, 1}, {254, 255}, {255, 255}};
	for (const auto &c : narrow) {
		byte n = c.from;
		lore_count(n);
		EXPECT_EQ(n, c.to) << "from " << int{c.from};
	}
}

TEST(LoreCount, EveryCounterOfTheRecordSaturates)
{
	monster_lore l{};
	// 40000 rounds exceed both caps, 32767 and 255, so a counter that wrapped would end on some
	// other value.
	for (int i = 0; i < 40000; i++) {
		lore_count(l.r_sights);
		lore_count(l.r_deaths);
		lore_count(l.r_pkills);
		lore_count(l.r_tkills);
		lore_count(l.r_wake);
		lore_count(l.r_ignore);
		lore_count(l.r_cast_inate);
		lore_count(l.r_cast_spell);
		lore_count(l.r_blows[3]);
	}
	EXPECT_EQ(l.r_sights, 32767);
	EXPECT_EQ(l.r_deaths, 32767);
	EXPECT_EQ(l.r_pkills, 32767);
	EXPECT_EQ(l.r_tkills, 32767);
	EXPECT_EQ(l.r_wake, 255);
	EXPECT_EQ(l.r_ignore, 255);
	EXPECT_EQ(l.r_cast_inate, 255);
	EXPECT_EQ(l.r_cast_spell, 255);
	EXPECT_EQ(l.r_blows[3], 255);
	// An untouched neighbour shows that counting one blow leaves the others alone.
	EXPECT_EQ(l.r_blows[0], 0);
}

class Lore : public ::testing::Test {
protected:
	// Runs after the guards below have been constructed, so they already hold the earlier globals
	// when the pointers are moved to the fixture's own tables.
	void SetUp() override
	{
		*p_ptr = player_type{};
		races_.assign(4, monster_race{});
		r_info = races_.data();
		lore_.assign(4, monster_lore{});
		l_list = lore_.data();
		monsters_.assign(4, monster_type{});
		m_list = monsters_.data();
		m_max = 4;
		// Monster 1 is of race 2, so code that mistakes a monster index for a race index writes to
		// entry 1 and is caught.
		m_list[1].r_idx = 2;

		monster_race &r = races_[2];
		// The flag words all differ, so a word copied into the wrong place shows. RF1_UNIQUE is
		// there as a flag that treasure must not teach.
		r.flags1 = RF1_UNIQUE | RF1_DROP_GOOD | RF1_DROP_GREAT;
		r.flags2 = RF2_SMART;
		r.flags3 = 0x30;
		r.flags4 = 0x40;
		r.flags5 = 0x50;
		r.flags6 = 0x60;
		r.flags7 = 0x70;
		r.flags8 = 0x80;
	}

	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<decltype(r_info)> keep_r_{r_info};
	GlobalGuard<decltype(l_list)> keep_l_{l_list};
	GlobalGuard<decltype(m_list)> keep_m_{m_list};
	GlobalGuard<decltype(m_max)> keep_m_max_{m_max};
	std::vector<monster_race> races_;
	std::vector<monster_lore> lore_;
	std::vector<monster_type> monsters_;
};

TEST_F(Lore, ProbeLearnsTheFirstThreeFlagWords)
{
	lore_do_probe(1);
	const monster_lore &l = l_list[2];
	EXPECT_EQ(l.r_flags1, races_[2].flags1);
	EXPECT_EQ(l.r_flags2, RF2_SMART);
	EXPECT_EQ(l.r_flags3, 0x30u);
	// The five words are joined with OR, so a single bit learned in any of them fails the check.
	EXPECT_EQ(l.r_flags4 | l.r_flags5 | l.r_flags6 | l.r_flags7 | l.r_flags8, 0u);
	EXPECT_EQ(l_list[1].r_flags1, 0u);
}

TEST_F(Lore, FullProbeLearnsAllEightFlagWords)
{
	lore_do_probe2(1);
	const monster_lore &l = l_list[2];
	const monster_race &r = races_[2];
	EXPECT_EQ(l.r_flags1, r.flags1);
	EXPECT_EQ(l.r_flags2, r.flags2);
	EXPECT_EQ(l.r_flags3, r.flags3);
	EXPECT_EQ(l.r_flags4, r.flags4);
	EXPECT_EQ(l.r_flags5, r.flags5);
	EXPECT_EQ(l.r_flags6, r.flags6);
	EXPECT_EQ(l.r_flags7, r.flags7);
	EXPECT_EQ(l.r_flags8, r.flags8);
}

TEST_F(Lore, TreasureKeepsTheLargestDropsWithinTheByteCap)
{
	// The steps run on one record and build on each other. After {3, 1}, the drop {2, 4} leaves 3
	// items and raises gold to 4, while negative counts change nothing.
	const struct { int item, gold; byte want_item, want_gold; } steps[] = {
		{3, 1, 3, 1},
		{2, 4, 3, 4},     // each count is kept on its own
		{0, 0, 3, 4},
		{-5, -5, 3, 4},
		{300, 1000, 255, 255},
		{7, 7, 255, 255},
	};
	for (const auto &s : steps) {
		lore_treasure(1, s.item, s.gold);
		EXPECT_EQ(l_list[2].r_drop_item, s.want_item) << s.item;
		EXPECT_EQ(l_list[2].r_drop_gold, s.want_gold) << s.gold;
	}
	// The race is also unique, but a drop reveals no more than the two quality flags.
	EXPECT_EQ(l_list[2].r_flags1, RF1_DROP_GOOD | RF1_DROP_GREAT);
}

TEST_F(Lore, TreasureTeachesOnlyTheDropFlagsTheRaceHas)
{
	races_[2].flags1 = RF1_DROP_GOOD;
	lore_treasure(1, 1, 0);
	EXPECT_EQ(l_list[2].r_flags1, RF1_DROP_GOOD);
}

TEST_F(Lore, RecallWindowIsToldOnlyWhenItShowsTheRace)
{
	// The lambda captures nothing, so it converts to the same plain function pointer as the two
	// probes.
	void (*const teach[])(int) = {
		lore_do_probe,
		lore_do_probe2,
		[](int m_idx) { lore_treasure(m_idx, 1, 1); },
	};
	for (auto *f : teach) {
		p_ptr->window = 0;
		// Race 3 is on show while race 2 is learned, so no redraw may be asked for. Showing race 2
		// then makes the same call request one.
		p_ptr->monster_race_idx = 3;
		f(1);
		EXPECT_FALSE(p_ptr->window & PW_MONSTER);
		p_ptr->monster_race_idx = 2;
		f(1);
		EXPECT_TRUE(p_ptr->window & PW_MONSTER);
	}
}

} // namespace
