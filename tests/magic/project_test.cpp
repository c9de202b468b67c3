// Projection types fill 2-59 (but 40) once each; the flags are the low eight
// bits.

#include "magic/project.h"

#include <set>

#include <gtest/gtest.h>

TEST(Projection, EffectTypesAreDistinctAndInRange)
{
	const int types[] = {
		GF_ARROW, GF_MISSILE, GF_MANA, GF_HOLY_ORB, GF_LITE_WEAK, GF_DARK_WEAK,
		GF_WATER, GF_PLASMA, GF_EXPLOSION, GF_ICE, GF_GRAVITY, GF_INERTIA,
		GF_FORCE, GF_TIME, GF_ACID, GF_ELEC, GF_FIRE, GF_COLD, GF_POIS,
		GF_RADIATION, GF_LITE, GF_DARK, GF_SILENCE, GF_CONFUSION, GF_SOUND,
		GF_SHARDS, GF_NEXUS, GF_NETHER, GF_CHAOS, GF_DISENCHANT, GF_STUN,
		GF_KILL_WALL, GF_KILL_DOOR, GF_KILL_TRAP, GF_MAKE_WALL, GF_MAKE_DOOR,
		GF_MAKE_TRAP, GF_SWAMP, GF_AWAY_UNDEAD, GF_AWAY_EVIL, GF_AWAY_ALL,
		GF_TURN_UNDEAD, GF_TURN_EVIL, GF_TURN_ALL, GF_DISP_UNDEAD, GF_DISP_EVIL,
		GF_DISP_ALL, GF_KNOCKBACK, GF_CLONE, GF_POLY, GF_HEAL, GF_SPEED, GF_SLOW,
		GF_CONFUSE, GF_SLEEP, GF_DRAIN_LIFE, GF_MAKE_GLYPH,
	};
	std::set<int> seen(std::begin(types), std::end(types));
	EXPECT_EQ(seen.size(), std::size(types));
	// Every type from 2 to 59 but 40.
	for (int t = 0; t < 60; ++t) EXPECT_EQ(seen.count(t), (t >= 2 && t != 40) ? 1u : 0u) << t;

	EXPECT_EQ(GF_ACID, 16);
	EXPECT_EQ(GF_AWAY_UNDEAD, 41);
	EXPECT_EQ(GF_MAKE_GLYPH, 59);
}

TEST(Projection, FlagsAreTheEightLowBits)
{
	int all = 0;
	int expected = 1;
	for (int f : {PROJECT_JUMP, PROJECT_BEAM, PROJECT_THRU, PROJECT_STOP, PROJECT_GRID,
	              PROJECT_ITEM, PROJECT_KILL, PROJECT_HIDE}) {
		EXPECT_EQ(f, expected);
		all |= f;
		expected <<= 1;
	}
	EXPECT_EQ(all, 0xFF);
}
