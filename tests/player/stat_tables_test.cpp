// The stat, blows, experience and chest-trap tables against values the game
// relies on.
#include "player/chest.h"
#include "player/stat_tables.h"

#include <gtest/gtest.h>

namespace {

// Compares constant tables with known entries, without any fixture or set-up. The stat tables are
// checked at both ends and at a few inner steps, the experience table also for strict growth, and
// the trap table as sets of flag bits.
TEST(StatTables, EndsOfTheTables)
{
	// The last entry catches a table that came out one short (it would be 0).
	const struct {
		const byte *table;
		int first;
		int last;
	} cases[] = {
		{adj_mag_study, 0, 5},    {adj_mag_mana, 0, 16},    {adj_mag_fail, 99, 0},
		{adj_mag_stat, 0, 20},    {adj_chr_gold, 130, 80},  {adj_int_dev, 0, 20},
		{adj_wis_sav, 0, 19},     {adj_dex_dis, 0, 10},     {adj_int_dis, 0, 19},
		{adj_dex_ta, 124, 143},   {adj_str_td, 126, 148},   {adj_dex_th, 125, 143},
		{adj_str_th, 125, 143},   {adj_str_wgt, 5, 30},     {adj_str_hold, 4, 100},
		{adj_str_dig, 0, 100},    {adj_str_blow, 3, 240},   {adj_dex_blow, 0, 20},
		{adj_dex_safe, 0, 100},   {adj_con_fix, 0, 9},      {adj_con_mhp, 123, 153},
	};
	for (const auto &c : cases) {
		EXPECT_EQ(c.table[0], c.first);
		// STAT_IND_MAX is itself a valid index, so a table holds STAT_IND_MAX + 1 entries.
		EXPECT_EQ(c.table[STAT_IND_MAX], c.last);
	}
}

TEST(StatTables, InnerValues)
{
	// Neighbouring entries on either side of a step, such as 28 at index 19 and 30 at index 20,
	// show up a table shifted by one place.
	EXPECT_EQ(adj_str_wgt[19], 28);
	EXPECT_EQ(adj_str_wgt[20], 30);
	EXPECT_EQ(adj_dex_safe[29], 90);
	EXPECT_EQ(adj_dex_safe[30], 100);
	EXPECT_EQ(adj_con_fix[10], 0);
	EXPECT_EQ(adj_con_fix[11], 1);
	EXPECT_EQ(adj_con_fix[26], 4);
	EXPECT_EQ(adj_con_fix[27], 5);
	EXPECT_EQ(adj_str_blow[15], 20);   // a stat of 18
	EXPECT_EQ(adj_con_mhp[15], 131);
	EXPECT_EQ(adj_mag_fail[5], 50);
}

TEST(BlowsTable, Corners)
{
	EXPECT_EQ(blows_table[0][0], 1);
	EXPECT_EQ(blows_table[0][11], 3);
	EXPECT_EQ(blows_table[11][0], 3);
	EXPECT_EQ(blows_table[11][11], 6);
	EXPECT_EQ(blows_table[5][11], 6);
}

TEST(PlayerExp, LevelSteps)
{
	// Index i holds the experience for level i + 2, so level 10 is read at index 8.
	EXPECT_EQ(player_exp[0], 10);        // level 2
	EXPECT_EQ(player_exp[8], 380);       // level 10
	EXPECT_EQ(player_exp[28], 75000);    // level 30
	EXPECT_EQ(player_exp[48], 4500000);  // level 50
	EXPECT_EQ(player_exp[49], 5000000);
	for (int i = 1; i < PLAYER_EXP_SIZE; i++)
		EXPECT_GT(player_exp[i], player_exp[i - 1]) << i;
}

TEST(ChestTraps, TrapSetsByPval)
{
	EXPECT_EQ(chest_traps[0], 0);
	EXPECT_EQ(chest_traps[1], CHEST_POISON);
	EXPECT_EQ(chest_traps[15], CHEST_SUMMON);
	EXPECT_EQ(chest_traps[25], CHEST_EXPLODE);
	// One pval can stand for several traps at once; their flags are joined with OR.
	EXPECT_EQ(chest_traps[32], CHEST_SUMMON | CHEST_POISON);
	EXPECT_EQ(chest_traps[53], 0x0F);
	EXPECT_EQ(chest_traps[63], CHEST_SUMMON | CHEST_EXPLODE);
}

}  // namespace
