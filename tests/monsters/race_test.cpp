// Race flags keep the monster file's bit positions and spell numbers; blow
// codes, fixed races and summon kinds hold their values.

#include "monsters/race.h"
#include "monsters/summon.h"

#include <bit>
#include <initializer_list>
#include <set>

#include <gtest/gtest.h>

namespace {

// Checks that each flag is a single bit and that no two share one, then returns the union so the
// caller can compare it with the bits that should be in use. For 1, 2 and 4 it returns 7; a
// repeated 2 would fail the overlap check.
u32b expect_distinct_bits(std::initializer_list<u32b> bits)
{
	u32b seen = 0;
	for (u32b b : bits) {
		EXPECT_EQ(std::popcount(b), 1) << std::hex << b;
		EXPECT_EQ(seen & b, 0u) << std::hex << b;
		seen |= b;
	}
	return seen;
}

} // namespace

TEST(RaceFlags, EachWordHasDistinctBitsAtTheFilePositions)
{
	// Thirty-two flags must fill the word completely.
	EXPECT_EQ(expect_distinct_bits({
		RF1_UNIQUE, RF1_QUESTOR, RF1_MALE, RF1_FEMALE, RF1_CHAR_CLEAR,
		RF1_CHAR_MULTI, RF1_ATTR_CLEAR, RF1_ATTR_MULTI, RF1_FORCE_DEPTH,
		RF1_FORCE_MAXHP, RF1_FORCE_SLEEP, RF1_FORCE_LOCATION, RF1_FRIEND,
		RF1_FRIENDS, RF1_ESCORT, RF1_ESCORTS, RF1_NEVER_BLOW, RF1_NEVER_MOVE,
		RF1_RAND_25, RF1_RAND_50, RF1_ONLY_GOLD, RF1_ONLY_ITEM, RF1_DROP_60,
		RF1_DROP_90, RF1_DROP_1D2, RF1_DROP_2D2, RF1_DROP_3D2, RF1_DROP_4D2,
		RF1_DROP_GOOD, RF1_DROP_GREAT, RF1_DROP_USEFUL, RF1_DROP_CHOSEN}),
	          0xFFFFFFFFu);

	// Bit 14 has no flag, so 31 flags give a full word without it.
	EXPECT_EQ(expect_distinct_bits({
		RF2_STUPID, RF2_SMART, RF2_RESPAWN, RF2_NO_SUMMON, RF2_INVISIBLE,
		RF2_COLD_BLOOD, RF2_EMPTY_MIND, RF2_WEIRD_MIND, RF2_MULTIPLY,
		RF2_REGENERATE, RF2_WILD_ONLY, RF2_MUTODORI, RF2_POWERFUL,
		RF2_CAN_SPEAK, RF2_ALWAYS_HIT, RF2_OPEN_DOOR, RF2_BASH_DOOR,
		RF2_PASS_WALL, RF2_KILL_WALL, RF2_MOVE_BODY, RF2_KILL_BODY,
		RF2_TAKE_ITEM, RF2_KILL_ITEM, RF2_BRAIN_1, RF2_BRAIN_2, RF2_BRAIN_3,
		RF2_BRAIN_4, RF2_BRAIN_5, RF2_BRAIN_6, RF2_BRAIN_7, RF2_BRAIN_8}),
	          ~(1u << 14));
	// The union would not notice two flags that had traded places, so these two checks pin single
	// positions.
	EXPECT_EQ(RF2_OPEN_DOOR, 1u << 16);
	EXPECT_EQ(RF2_KILL_ITEM, 1u << 23);

	// Thirty flags, with bits 11 and 21 left free.
	EXPECT_EQ(expect_distinct_bits({
		RF3_SENTAI, RF3_TROLL, RF3_GIANT, RF3_DRAGON, RF3_DEMON, RF3_UNDEAD,
		RF3_EVIL, RF3_ANIMAL, RF3_FRIENDLY, RF3_MECHA, RF3_FROG,
		RF3_HURT_LITE, RF3_HURT_ROCK, RF3_HURT_FIRE, RF3_HURT_COLD,
		RF3_IM_ACID, RF3_IM_ELEC, RF3_IM_FIRE, RF3_IM_COLD, RF3_IM_POIS,
		RF3_RES_NETH, RF3_RES_WATE, RF3_RES_PLAS, RF3_RES_NEXU, RF3_RES_DISE,
		RF3_NO_DUST, RF3_NO_FEAR, RF3_NO_STUN, RF3_NO_CONF, RF3_NO_SLEEP}),
	          ~((1u << 11) | (1u << 21)));

	// The four flags occupy the lowest four bits.
	EXPECT_EQ(expect_distinct_bits({RF8_UP_QUESTOR, RF8_REPLACEMENT, RF8_DUEL_LAST,
	                                RF8_DUEL_MONSTER}),
	          0xFu);
}

TEST(RaceFlags, SpellBitsLineUpWithTheSpellNumbers)
{
	// Spell number = 96 + bit (flags4), 128 + bit (flags5), 160 + bit
	// (flags6), 192 + bit (flags7).
	struct Case { u32b bit; int number; };
	// Each number is written as spell number minus the base of its word: 124 - 96 = 28, so
	// RF4_BR_RADI must be 1u << 28. Both ends of a word are covered, such as 160 and 191 for
	// flags6.
	const Case cases[] = {
		{RF4_SHRIEK, 96 - 96}, {RF4_BULLET, 99 - 96}, {RF4_ARROW_1, 100 - 96},
		{RF4_ARROW_4, 103 - 96}, {RF4_BR_ACID, 104 - 96}, {RF4_BR_WALL, 122 - 96},
		{RF4_BR_MANA, 123 - 96}, {RF4_BR_RADI, 124 - 96},
		{RF5_BA_ACID, 128 - 128}, {RF5_BO_POIS, 148 - 128}, {RF5_HOLD, 159 - 128},
		{RF6_HASTE, 160 - 160}, {RF6_S_DRAGON_SLAVE, 175 - 160},
		{RF6_S_MONSTER, 178 - 160}, {RF6_S_UNIQUE, 191 - 160},
		{RF7_S_FROG, 192 - 192}, {RF7_DRAIN_METER, 193 - 192}, {RF7_MAKE_BOMB, 194 - 192},
	};
	// The unsigned 1u matters for bit 31, which a signed int could not hold as a positive value.
	for (const Case &c : cases) EXPECT_EQ(c.bit, 1u << c.number) << c.number;
}

TEST(RaceFlags, BlowCodesAndRaceIndices)
{
	// Race records store blows as bare numbers, so these values must not shift when codes are
	// added.
	EXPECT_EQ(RBM_HIT, 1);
	EXPECT_EQ(RBM_BUTT, 9);
	EXPECT_EQ(RBM_MOAN, 23);
	EXPECT_EQ(RBE_HURT, 1);
	EXPECT_EQ(RBE_SHATTER, 24);
	EXPECT_EQ(RBE_EXP_80, 28);

	// The puzzle markers sit above every race the wilderness may draw, and
	// below the last, never-placed race 609.
	for (int r : {MON_TRIGGER_A, MON_TRIGGER_B, MON_TRIGGER_C}) {
		EXPECT_GE(r, MON_WILD_RANDOM_MAX);
		EXPECT_LT(r, 609);
	}
	// Both ends belong to the range, so a difference of 6 means seven indices.
	EXPECT_EQ(MON_LATE_BOSS_LAST - MON_LATE_BOSS_FIRST, 6);
}

TEST(Summons, KindsAreDistinct)
{
	const int kinds[] = {SUMMON_ANY, SUMMON_GOON, SUMMON_SPIDER, SUMMON_HOUND,
	                     SUMMON_HYDRA, SUMMON_ANGEL, SUMMON_DEMON, SUMMON_UNDEAD,
	                     SUMMON_DRAGON, SUMMON_HI_DEMON, SUMMON_HI_UNDEAD,
	                     SUMMON_HI_DRAGON, SUMMON_WRAITH, SUMMON_UNIQUE, SUMMON_KIN,
	                     SUMMON_FROG};
	// A set drops duplicates, so two kinds with the same value would make it smaller than the
	// array.
	std::set<int> seen(std::begin(kinds), std::end(kinds));
	EXPECT_EQ(seen.size(), std::size(kinds));
	EXPECT_EQ(SUMMON_UNDEAD, 17);
	EXPECT_EQ(SUMMON_FROG, 34);
}
