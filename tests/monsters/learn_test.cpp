// Learned-defence bits and learning codes line up; monster flag and naming
// bits are distinct.

#include "monsters/learn.h"
#include "monsters/monster.h"

#include <bit>

#include <gtest/gtest.h>

TEST(LearnedDefences, BitsAreDistinctAndFollowTheCodes)
{
	// Resistances in learning-code order, one bit each from 0x10000.
	const u32b res[] = {SM_RES_ACID, SM_RES_ELEC, SM_RES_FIRE, SM_RES_COLD,
	                    SM_RES_POIS, SM_RES_FEAR, SM_RES_LITE, SM_RES_DARK,
	                    SM_RES_BLIND, SM_RES_CONFU, SM_RES_SOUND, SM_RES_SHARD,
	                    SM_RES_NEXUS, SM_RES_NETHR, SM_RES_CHAOS, SM_RES_DISEN};
	const int codes[] = {DRS_RES_ACID, DRS_RES_ELEC, DRS_RES_FIRE, DRS_RES_COLD,
	                     DRS_RES_POIS, DRS_RES_FEAR, DRS_RES_LITE, DRS_RES_DARK,
	                     DRS_RES_BLIND, DRS_RES_CONFU, DRS_RES_SOUND, DRS_RES_SHARD,
	                     DRS_RES_NEXUS, DRS_RES_NETHR, DRS_RES_CHAOS, DRS_RES_DISEN};
	for (int i = 0; i < 16; ++i) {
		// A resistance with learning code n owns bit n. For example, SM_RES_POIS is entry 4, so
		// its bit is 0x100000, which is 1 << 20, and its code is 20.
		EXPECT_EQ(res[i], 0x10000u << i);
		EXPECT_EQ(codes[i], 16 + i);
	}
	// These codes sit right beside the resistance block, which runs from 16 to 31, so a code added
	// to that block would collide with one of them.
	EXPECT_EQ(DRS_FREE, 14);
	EXPECT_EQ(DRS_MANA, 15);
	EXPECT_EQ(DRS_METER, 32);

	// Collects the bits seen so far. Testing each flag against it before adding the flag catches
	// two names sharing a bit.
	u32b all = 0;
	for (u32b b : {SM_OPP_ACID, SM_OPP_ELEC, SM_OPP_FIRE, SM_OPP_COLD, SM_OPP_POIS,
	               SM_NO_METER, SM_FREE_ACT, SM_NO_MANA, SM_IMM_ACID, SM_IMM_ELEC,
	               SM_IMM_FIRE, SM_IMM_COLD}) {
		EXPECT_EQ(std::popcount(b), 1);
		EXPECT_EQ(all & b, 0u);
		all |= b;
	}
	for (u32b b : res) {
		EXPECT_EQ(all & b, 0u);
		all |= b;
	}
	// Twelve flags in the low half and sixteen resistances in the high half. Bits 5 to 8 belong to
	// none of them.
	EXPECT_EQ(all, 0xFFFFFE1Fu);
}

TEST(MonsterFlags, MflagAndNamingBitsAreDistinct)
{
	byte seen = 0;
	for (byte b : {MFLAG_VIEW, MFLAG_BORN, MFLAG_NICE, MFLAG_SHOW, MFLAG_MARK}) {
		EXPECT_EQ(std::popcount(b), 1);
		EXPECT_EQ(seen & b, 0);
		seen |= b;
	}
	int modes = 0;
	for (int m : {MDESC_OBJECTIVE, MDESC_POSSESSIVE, MDESC_INDEF_HIDDEN,
	              MDESC_INDEF_VISIBLE, MDESC_PRONOUN_HIDDEN, MDESC_PRONOUN_VISIBLE,
	              MDESC_ASSUME_HIDDEN, MDESC_ASSUME_VISIBLE}) {
		EXPECT_EQ(modes & m, 0);
		modes |= m;
	}
	// Together the modes must fill the low byte exactly, with no bit above it.
	EXPECT_EQ(modes, 0xFF);
}
