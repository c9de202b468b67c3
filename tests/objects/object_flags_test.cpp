// The object flag words keep the data files' bit positions, and the
// knowledge bits and feeling words are what naming and value expect.

#include "objects/object_flags.h"
#include "objects/object.h"

#include <bit>
#include <initializer_list>

#include <gtest/gtest.h>

namespace {

// Every value is one bit and no two share it; returns the bits covered.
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

TEST(ObjectFlags, EachWordHasDistinctBitsAtTheFilePositions)
{
	// flags1: the 30 named positions (6 and 7 are unused).
	EXPECT_EQ(expect_distinct_bits({
		TR1_STR, TR1_INT, TR1_WIS, TR1_DEX, TR1_CON, TR1_CHR,
		TR1_STEALTH, TR1_SEARCH, TR1_INFRA, TR1_TUNNEL, TR1_SPEED, TR1_BLOWS,
		TR1_SHOTS, TR1_MIGHT, TR1_SLAY_ANIMAL, TR1_SLAY_EVIL, TR1_SLAY_UNDEAD,
		TR1_SLAY_DEMON, TR1_SLAY_SENTAI, TR1_SLAY_TROLL, TR1_SLAY_GIANT,
		TR1_SLAY_DRAGON, TR1_KILL_DRAGON, TR1_SLAY_JELLY, TR1_SLAY_MECHA,
		TR1_BRAND_POIS, TR1_BRAND_ACID, TR1_BRAND_ELEC, TR1_BRAND_FIRE,
		TR1_BRAND_COLD}), ~0xC0u);

	// flags2: the 26 named positions (6 to 11 are unused).
	EXPECT_EQ(expect_distinct_bits({
		TR2_SUST_STR, TR2_SUST_INT, TR2_SUST_WIS, TR2_SUST_DEX, TR2_SUST_CON,
		TR2_SUST_CHR, TR2_IM_ACID, TR2_IM_ELEC, TR2_IM_FIRE, TR2_IM_COLD,
		TR2_RES_ACID, TR2_RES_ELEC, TR2_RES_FIRE, TR2_RES_COLD, TR2_RES_POIS,
		TR2_RES_FEAR, TR2_RES_LITE, TR2_RES_DARK, TR2_RES_BLIND, TR2_RES_CONFU,
		TR2_RES_SOUND, TR2_RES_SHARD, TR2_RES_NEXUS, TR2_RES_NETHR,
		TR2_RES_CHAOS, TR2_RES_DISEN}), ~0xFC0u);

	// flags3: the 29 named positions (10, 21 and 28 are unused).
	EXPECT_EQ(expect_distinct_bits({
		TR3_SLOW_DIGEST, TR3_FEATHER, TR3_LITE, TR3_REGEN, TR3_TELEPATHY,
		TR3_SEE_INVIS, TR3_FREE_ACT, TR3_HOLD_LIFE, TR3_SUMMON, TR3_NO_EAT,
		TR3_DUST, TR3_IMPACT, TR3_TELEPORT, TR3_AGGRAVATE, TR3_DRAIN_EXP,
		TR3_IGNORE_ACID, TR3_IGNORE_ELEC, TR3_IGNORE_FIRE, TR3_IGNORE_COLD,
		TR3_COOKABLE, TR3_BLESSED, TR3_ACTIVATE, TR3_INSTA_ART, TR3_EASY_KNOW,
		TR3_HIDE_TYPE, TR3_SHOW_MODS, TR3_LIGHT_CURSE, TR3_HEAVY_CURSE,
		TR3_PERMA_CURSE}), ~((1u << 10) | (1u << 21) | (1u << 28)));
}

TEST(ObjectFlags, RandomPowerFamiliesStartWhereTheWordsSay)
{
	// Family 2 adds flags2 bit 20 + n, family 3 flags3 bit n.
	EXPECT_EQ(TR2_RES_POIS, 1u << 20);
	EXPECT_EQ(TR2_SUST_STR, 1u << 0);
	EXPECT_EQ(TR3_SLOW_DIGEST, 1u << 0);
	// The pval abilities are exactly the low 16 bits of flags1.
	EXPECT_EQ(TR1_MIGHT, 1u << 15);
	EXPECT_EQ(TR1_SLAY_ANIMAL, 1u << 16);
	// The four ignore bits every artifact gets are bits 16 to 19.
	EXPECT_EQ(TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD, 0xF0000u);
}

TEST(ObjectKnowledge, IdentBitsAndFeelingWords)
{
	EXPECT_EQ(expect_distinct_bits({IDENT_SENSE, IDENT_FIXED, IDENT_EMPTY, IDENT_KNOWN,
	                                IDENT_SPARE, IDENT_FULLY, IDENT_CURSED, IDENT_BROKEN}),
	          0xFFu);

	EXPECT_EQ(inscrip_text[0], nullptr);
	EXPECT_STREQ(inscrip_text[INSCRIP_TERRIBLE - INSCRIP_NULL], "terrible");
	EXPECT_STREQ(inscrip_text[INSCRIP_AVERAGE - INSCRIP_NULL], "average");
	EXPECT_STREQ(inscrip_text[INSCRIP_UNCURSED - INSCRIP_NULL], "uncursed");
	EXPECT_STREQ(inscrip_text[INSCRIP_INDESTRUCTIBLE - INSCRIP_NULL], "indestructible");
	EXPECT_EQ(INSCRIP_INDESTRUCTIBLE - INSCRIP_NULL, MAX_INSCRIP - 1);
}
