// The effect library's projection wrappers through the real projection
// engine and monster pass: a bolt stops at the first monster, a beam goes
// on, a ball aimed at the target bursts there, the touch and view effects
// reach only what they should.
#include "magic/effects.h"

#include "magic/project.h"
#include "magic/project_world.h"
#include "monsters/monster.h"
#include "player/player.h"
#include "player/target.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/feature.h"

#include <gtest/gtest.h>

namespace {

class EffectWrappers : public ProjectWorld {
protected:
	EffectWrappers()
	{
		// A corridor running east from the player.
		lay({
		    "###########",
		    "#.........#",
		    "###########",
		});
		place_player(1, 1);
		all_in_view();
	}

	int hp(s16b m) const { return m_list[m].r_idx ? m_list[m].hp : -1; }

	RandGuard keep_rand_;
	GlobalGuard<decltype(p_ptr->target_who)> keep_who_{p_ptr->target_who};
	GlobalGuard<decltype(p_ptr->target_set)> keep_set_{p_ptr->target_set};
};

TEST_F(EffectWrappers, ABoltStopsAtTheFirstMonsterAndABeamGoesOn)
{
	const s16b near = monster(1, 3);
	const s16b far = monster(1, 5);
	m_list[near].hp = m_list[near].maxhp = 100;
	m_list[far].hp = m_list[far].maxhp = 100;

	EXPECT_TRUE(fire_bolt(GF_MISSILE, 6, 10));
	EXPECT_EQ(hp(near), 90);
	EXPECT_EQ(hp(far), 100);

	fire_beam(GF_MISSILE, 6, 10);
	EXPECT_EQ(hp(near), 80);
	EXPECT_EQ(hp(far), 90);
}

TEST_F(EffectWrappers, ABallAtTheTargetFliesPastMonstersAndBurstsThere)
{
	const s16b near = monster(1, 3);
	const s16b target = monster(1, 7);
	m_list[near].hp = m_list[near].maxhp = 100;
	m_list[target].hp = m_list[target].maxhp = 100;
	target_set_monster(target);

	fire_ball(GF_MISSILE, 5, 30, 2);
	EXPECT_EQ(hp(near), 100);
	EXPECT_EQ(hp(target), 70);

	// Without a target the ball bursts on the first monster in the way.
	p_ptr->target_set = false;
	fire_ball(GF_MISSILE, 6, 30, 0);
	EXPECT_EQ(hp(near), 70);
}

TEST_F(EffectWrappers, DispelHitsOnlyTheMonstersInView)
{
	const s16b seen = monster(1, 4);
	const s16b hidden = monster(1, 8);
	m_list[seen].hp = m_list[seen].maxhp = 100;
	m_list[hidden].hp = m_list[hidden].maxhp = 100;
	cave_info[1][8] &= ~CAVE_VIEW;

	EXPECT_TRUE(dispel_monsters(25));
	EXPECT_EQ(hp(seen), 75);
	EXPECT_EQ(hp(hidden), 100);
}

TEST_F(EffectWrappers, ADoorCreatedAroundThePlayerClosesTheCorridor)
{
	door_creation();
	EXPECT_TRUE(cave_feat[1][2] >= FEAT_CLOSED_DOOR && cave_feat[1][2] < FEAT_SECRET_DOOR);
	EXPECT_EQ(cave_feat[1][1], FEAT_FLOOR);  // not under the player
}

}  // namespace
