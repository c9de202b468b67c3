// Damage to monsters on the player world with scripted dice (death, kill
// messages, fear, experience, quest marks, lore), and monster death on the
// real library (possessions, fixed and random drops, coins, stairs, quests
// and victory).
#include "monsters/monster_death.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/generate.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "player/exp.h"
#include "player/player.h"
#include "player/player_world.h"
#include "support/level_world.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/quest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// --- Damage ---

class MonsterHit : public PlayerWorld {
protected:
	MonsterHit()
	{
		// Room for the races the quests name.
		races_.resize(MON_LATE_BOSS_LAST + 1);
		lore_.resize(MON_LATE_BOSS_LAST + 1);
		// Resizing the vectors may move their storage, so the global pointers must be set again or
		// they would point at freed memory.
		r_info = races_.data();
		l_list = lore_.data();
		w_.limits().r_max = MON_LATE_BOSS_LAST + 1;
		for (int r : {MON_LOCATION13_BOSS, MON_LATE_BOSS_LAST}) {
			races_[r] = races_[R_ORC];
			// The copy brings the orc's live count with it, but no monster of these races exists
			// yet.
			races_[r].cur_num = 0;
		}
		lay({"#######", "#.....#", "#.@...#", "#######"});
		p_ptr->expfact = 100;
		said();
	}

	// A monster in the one place the tests use; the list starts again
	// once it is empty, as it holds only a few slots.
	s16b spawn(int r_idx)
	{
		// Restarts at 1 because index 0 on a grid means that no monster is there.
		if (!m_cnt) m_max = 1;
		return monster(1, 4, r_idx);
	}

	s16b orc(int hp = 20, int maxhp = 20)
	{
		const s16b m = spawn(R_ORC);
		m_list[m].hp = static_cast<s16b>(hp);
		m_list[m].maxhp = static_cast<s16b>(maxhp);
		// Starts asleep, so a test can see that a hit wakes it.
		m_list[m].csleep = 50;
		return m;
	}

	RandGuard keep_rand_;
};

TEST_F(MonsterHit, ExactlyTheRemainingHitPointsLeaveItAliveAtZero)
{
	const s16b m = orc();
	bool fear = false;
	// Keeps fright out of this test, which is about hit points alone. Death needs a total below
	// zero: 20 - 20 leaves 0 and life, and one more point kills.
	races_[R_ORC].flags3 |= RF3_NO_FEAR;
	EXPECT_FALSE(mon_take_hit(m, 20, &fear, nullptr));
	EXPECT_EQ(m_list[m].hp, 0);
	EXPECT_EQ(m_list[m].csleep, 0);
	EXPECT_TRUE(mon_take_hit(m, 1, &fear, nullptr));
	EXPECT_EQ(m_list[m].r_idx, 0);
	EXPECT_EQ(cave_m_idx[1][4], 0);
	EXPECT_EQ(races_[R_ORC].cur_num, 0);
}

TEST_F(MonsterHit, KillMessages)
{
	struct Case {
		const char *what;
		bool seen;
		u32b flags2;
		u32b flags3;
		char glyph;
		const char *note;
		std::string msg;
	};
	// The cases also fix which rule wins. An unseen demon with glyph 'E' is still "killed", not
	// "destroyed", and a note replaces the usual wording altogether.
	const Case cases[] = {
		{"plain", true, 0, 0, 'o', nullptr, "You have slain the cave orc."},
		{"unseen", false, 0, RF3_DEMON, 'E', nullptr, "You have killed it."},
		{"demon", true, 0, RF3_DEMON, 'o', nullptr, "You have destroyed the cave orc."},
		{"undead", true, 0, RF3_UNDEAD, 'o', nullptr, "You have destroyed the cave orc."},
		{"stupid", true, RF2_STUPID, 0, 'o', nullptr, "You have destroyed the cave orc."},
		{"E", true, 0, 0, 'E', nullptr, "You have destroyed the cave orc."},
		{"v", true, 0, 0, 'v', nullptr, "You have destroyed the cave orc."},
		{"g", true, 0, 0, 'g', nullptr, "You have destroyed the cave orc."},
		{"note", true, 0, RF3_DEMON, 'E', " dissolves!", "The cave orc dissolves!"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		// Whole words are assigned, not single bits, so nothing from the previous case remains.
		races_[R_ORC].flags2 = c.flags2;
		races_[R_ORC].flags3 = c.flags3;
		races_[R_ORC].d_char = c.glyph;
		const s16b m = orc();
		m_list[m].ml = c.seen;
		// Starts true so that the false expected after the kill must have been written by the
		// call.
		bool fear = true;
		EXPECT_TRUE(mon_take_hit(m, 25, &fear, c.note));
		EXPECT_FALSE(fear);
		EXPECT_EQ(said(), Msgs{c.msg});
		EXPECT_EQ(message_type(0), MSG_KILL);
	}
}

TEST_F(MonsterHit, AFriendlyMonsterRunsAwayFromAnyHit)
{
	races_[R_ORC].flags3 = RF3_FRIENDLY;
	// Experience and drops are given to the race so that the zeros checked below mean the flight
	// paid nothing, not that there was nothing to pay.
	races_[R_ORC].mexp = 100;
	races_[R_ORC].flags1 |= RF1_DROP_4D2 | RF1_ONLY_GOLD;
	const s16b m = orc();
	bool fear = true;
	// Returns true as for a death even with no damage, because the monster has left the level.
	EXPECT_TRUE(mon_take_hit(m, 0, &fear, nullptr));
	EXPECT_TRUE(fear) << "left as the caller set it";
	EXPECT_EQ(said(), Msgs{"the cave orc runs away!"});
	EXPECT_EQ(m_list[m].r_idx, 0);
	EXPECT_EQ(p_ptr->exp, 0);
	EXPECT_EQ(o_cnt, 0);
	EXPECT_EQ(lore_[R_ORC].r_pkills, 0);
}

TEST_F(MonsterHit, AHarmlessHitOnlyWakes)
{
	const s16b m = orc();
	bool fear = false;
	// No results are scripted. The empty list of ranges at the end shows that a hit for 0 rolls
	// nothing for fear.
	ScriptedRand dice;
	EXPECT_FALSE(mon_take_hit(m, 0, &fear, nullptr));
	EXPECT_EQ(m_list[m].csleep, 0);
	EXPECT_EQ(m_list[m].monfear, 0);
	EXPECT_TRUE(dice.ranges().empty());
}

TEST_F(MonsterHit, FearFromAHit)
{
	struct Case {
		const char *what;
		int hp;
		int maxhp;
		int dam;
		std::vector<s32b> dice;  // Rand_div results: randint(n) is n's result + 1
		bool afraid;
		int monfear;
	};
	// At 10 percent of full health or less, a roll of randint(10) at or above the percentage
	// frightens. If the damage is at least the hit points left, a second roll below 80 of 100 does
	// so too. The length is randint(10) plus 20, or plus 25 at 6 percent and 30 at 5 percent.
	const Case cases[] = {
		// 100 -> 60 of 1000 hit points: 6 percent, randint(10) = 6 frightens.
		{"weak", 100, 1000, 40, {5, 2}, true, 3 + 25},
		{"not weak enough", 100, 1000, 40, {4}, false, 0},
		// 100 -> 40: the hit could kill next time, and 79 < 80 panics.
		{"panic", 100, 100, 60, {0, 79, 4}, true, 5 + 20},
		{"no panic", 100, 100, 60, {0, 80}, false, 0},
		// 100 -> 5: the panic at 5 percent takes the weakness length.
		{"panic weak", 100, 100, 95, {0, 10, 0}, true, 1 + 30},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		const s16b m = orc(c.hp, c.maxhp);
		bool fear = false;
		ScriptedRand dice;
		for (s32b v : c.dice) dice.push(v);
		EXPECT_FALSE(mon_take_hit(m, c.dam, &fear, nullptr));
		EXPECT_EQ(fear, c.afraid);
		EXPECT_EQ(m_list[m].monfear, c.monfear);
		// Every scripted roll must have been used, so a case also fixes how many dice a hit takes.
		// The second case stops after one, as 40 damage could not kill from 60 hit points.
		EXPECT_EQ(dice.remaining(), 0u);
		// Frees the grid and the list for the next case, which places its orc on the same spot.
		delete_monster_idx(m);
	}
}

TEST_F(MonsterHit, NoFearRacesNeverTakeFright)
{
	races_[R_ORC].flags3 = RF3_NO_FEAR;
	const s16b m = orc(100, 100);
	bool fear = false;
	ScriptedRand dice;
	// Leaves 1 hit point of 100, where an ordinary race would have to roll for fright.
	EXPECT_FALSE(mon_take_hit(m, 99, &fear, nullptr));
	EXPECT_FALSE(fear);
	EXPECT_TRUE(dice.ranges().empty());
}

TEST_F(MonsterHit, FearWearsDownAndMayComeBackAtOnce)
{
	// The three hits below share this monster, whose hit points go from 100 to 95, then 35, then
	// 30.
	const s16b m = orc(100, 100);
	m_list[m].monfear = 10;
	{
		// randint(5) = 3 takes 3 off; the monster stays afraid.
		bool fear = true;
		ScriptedRand dice({2});
		EXPECT_FALSE(mon_take_hit(m, 5, &fear, nullptr));
		EXPECT_TRUE(fear);
		EXPECT_EQ(m_list[m].monfear, 7);
	}
	{
		// randint(60) = 60 breaks it; then at 35 percent the hit could
		// kill, and the panic brings it back.
		bool fear = true;
		ScriptedRand dice({59, 0, 10, 3});
		EXPECT_FALSE(mon_take_hit(m, 60, &fear, nullptr));
		EXPECT_TRUE(fear);
		EXPECT_EQ(m_list[m].hp, 35);
		EXPECT_EQ(m_list[m].monfear, 24);
		// The order of the rolls: randint(60) for the damage wears the fear down, then come the
		// weakness check, the panic check and the new length, 4 + 20 = 24.
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{60, 10, 100, 10}));
	}
	{
		bool fear = true;
		m_list[m].monfear = 2;
		// The roll of 5 uses up a fear of 2. At 30 percent the roll of 10 is too low to frighten,
		// and 5 damage could not kill from 30 hit points, so no panic roll follows.
		ScriptedRand dice({4, 9});  // broken, and not again
		EXPECT_FALSE(mon_take_hit(m, 5, &fear, nullptr));
		EXPECT_FALSE(fear);
		EXPECT_EQ(m_list[m].monfear, 0);
	}
}

TEST_F(MonsterHit, ExperienceWithItsFraction)
{
	struct Case {
		int lev;
		s32b mexp;
		int level;
		u16b frac_before;
		s32b exp;
		u16b frac;
	};
	// The gain is race experience times race level divided by player level, with the remainder
	// kept in 65536ths. In the third case 50000 + 21845 = 71845, which carries one point and
	// leaves 6309.
	const Case cases[] = {
		{1, 3, 1, 0, 3, 0},
		// 10 / 3: 3 and 21845/65536, carried over 65535 into one more.
		{3, 10, 1, 0, 3, 21845},
		{3, 10, 1, 50000, 4, 6309},
		// The product needs more than 32 bits; the gain stops at the most
		// a character can hold.
		{50, 2000000000, 200, 0, PY_MAX_EXP, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.mexp);
		// Set anew for each case, since the experience of the case before may have raised the
		// level, and the level divides the gain.
		p_ptr->lev = p_ptr->max_lev = static_cast<s16b>(c.lev);
		p_ptr->exp = p_ptr->max_exp = 0;
		p_ptr->exp_frac = c.frac_before;
		races_[R_ORC].mexp = c.mexp;
		races_[R_ORC].level = static_cast<byte>(c.level);
		EXPECT_TRUE(mon_take_hit(orc(), 100, nullptr, nullptr));
		EXPECT_EQ(p_ptr->exp, c.exp);
		EXPECT_EQ(p_ptr->exp_frac, c.frac);
	}
}

TEST_F(MonsterHit, KillsMarkTheQuests)
{
	struct Case {
		int r_idx;
		u32b flags8;
		int quest;
	};
	// The first quest is found by a flag on the race, the other two by race number. The orc
	// therefore needs RF8_DUEL_LAST and the bosses need no flag.
	for (const Case &c : {Case{R_ORC, RF8_DUEL_LAST, 3}, Case{MON_LOCATION13_BOSS, 0, 4},
	                      Case{MON_LATE_BOSS_LAST, 0, 6}}) {
		SCOPED_TRACE(c.r_idx);
		std::fill(std::begin(p_ptr->normal_quests), std::end(p_ptr->normal_quests), 0);
		races_[c.r_idx].flags8 = c.flags8;
		const s16b m = spawn(c.r_idx);
		EXPECT_TRUE(mon_take_hit(m, 100, nullptr, nullptr));
		// Looks at the whole array, so a kill that marks a second quest also fails. A finished
		// quest reads 2.
		for (int q = 0; q < MAX_NORMAL_QUESTS; q++) EXPECT_EQ(p_ptr->normal_quests[q], q == c.quest ? 2 : 0) << q;
		races_[c.r_idx].flags8 = 0;
	}
}

TEST_F(MonsterHit, TheLoreCountsSeenKillsAndUniquesAndStopsAtItsCap)
{
	// An unseen ordinary monster is not counted.
	const s16b m = orc();
	m_list[m].ml = false;
	mon_take_hit(m, 100, nullptr, nullptr);
	EXPECT_EQ(lore_[R_ORC].r_pkills, 0);

	// An unseen unique is, and never comes back.
	lore_[R_KING].r_pkills = 32767;
	// One counter starts at its cap and must stay there. The other starts one below and must still
	// take its last step.
	lore_[R_KING].r_tkills = 32766;
	const s16b king = spawn(R_KING);
	m_list[king].ml = false;
	mon_take_hit(king, 100, nullptr, nullptr);
	EXPECT_EQ(lore_[R_KING].r_pkills, 32767);
	EXPECT_EQ(lore_[R_KING].r_tkills, 32767);
	// A maximum of 0 is what keeps a dead unique from being made again.
	EXPECT_EQ(races_[R_KING].max_num, 0);
	EXPECT_EQ(p_ptr->monster_race_idx, R_KING);
}

TEST_F(MonsterHit, TheTrackedMonsterIsRedrawn)
{
	const s16b m = orc();
	p_ptr->health_who = m;
	p_ptr->redraw = 0;
	// Keeps fright out of the next hit, which leaves the monster alive and passes no fear flag.
	races_[R_ORC].flags3 = RF3_NO_FEAR;
	mon_take_hit(m, 1, nullptr, nullptr);
	EXPECT_TRUE(p_ptr->redraw & PR_HEALTH);
	// The damage is far beyond a 16-bit hit point field. 19 - 100000 stored there would wrap to
	// 31091 and leave the monster alive, so death must be decided before any such wrap.
	mon_take_hit(m, 100000, nullptr, nullptr);
	EXPECT_EQ(p_ptr->health_who, 0);
}

// --- Death ---

class MonsterDeath : public ::testing::Test {
protected:
	MonsterDeath()
	{
		// Arrives on a real level first, so the game's tables are set up, and then replaces its
		// map with solid rock around one open room. Drops and stairs then have a known space to
		// land in.
		world_.arrive(20, 77);
		for (int y = 0; y < DUNGEON_HGT; y++)
			for (int x = 0; x < DUNGEON_WID; x++) {
				cave_o_idx[y][x] = cave_m_idx[y][x] = 0;
				cave_info[y][x] = 0;
				cave_set_feat(y, x, FEAT_PERM_SOLID);
			}
		for (int y = 10; y <= 30; y++)
			for (int x = 10; x <= 70; x++) cave_set_feat(y, x, FEAT_FLOOR);
		p_ptr->lev = 1;
		p_ptr->expfact = 100;
		player_place(20, 12);
	}

	// A visible monster of a real race; its index.
	static s16b place(int r_idx, int y = 20, int x = 40)
	{
		monster_type n{};
		n.r_idx = static_cast<s16b>(r_idx);
		n.hp = n.maxhp = 10;
		n.mspeed = 110;
		// The tests call monster_death on this index directly. It handles what the death leaves
		// behind but does not remove the monster, so a test that places another on the same grid
		// deletes this one first.
		const s16b m = monster_place(y, x, &n);
		m_list[m].ml = true;  // the view of these levels is never computed
		return m;
	}

	// The floor objects, oldest slot first.
	static std::vector<const object_type *> floor_objects()
	{
		std::vector<const object_type *> out;
		// Slots with no kind are free, and objects with a holder are still carried, so neither
		// counts as lying on the floor.
		for (int i = 1; i < o_max; i++)
			if (o_list[i].k_idx && !o_list[i].held_m_idx) out.push_back(&o_list[i]);
		return out;
	}

	// A real race given only the drop flags of a test.
	static monster_race &plain_race(int r_idx, u32b flags1)
	{
		monster_race &r = r_info[r_idx];
		r.flags1 = flags1;
		r.flags8 = 0;
		return r;
	}

	LevelWorld world_;
	GlobalGuard<decltype(q_list)> keep_quests_{q_list};
	GlobalGuard<decltype(coin_type)> keep_coin_{coin_type};
};

TEST_F(MonsterDeath, ObjectsOnlyWinOverGoldOnly)
{
	// With both "only" flags set, items win. 4d2 gives 4 to 8 drops and the 90 percent chance may
	// add one, hence the limit of 9 below.
	plain_race(100, RF1_ONLY_ITEM | RF1_ONLY_GOLD | RF1_DROP_4D2 | RF1_DROP_90);
	monster_death(place(100));
	const auto drops = floor_objects();
	EXPECT_GE(drops.size(), 4u);
	for (const object_type *o : drops) EXPECT_NE(o->tval, TV_GOLD);
	EXPECT_EQ(object_level, 20);
	// Similar objects may share a floor slot.
	EXPECT_GE(l_list[100].r_drop_item, drops.size());
	EXPECT_LE(l_list[100].r_drop_item, 9);
	EXPECT_EQ(l_list[100].r_drop_gold, 0);
}

TEST_F(MonsterDeath, GoldOnlyAndTheCoinOfTheName)
{
	// Race 50 is "haunted copper coins", glyph '$'.
	plain_race(50, RF1_ONLY_GOLD | RF1_DROP_2D2);
	monster_death(place(50));
	const auto drops = floor_objects();
	ASSERT_GE(drops.size(), 2u);
	const s16b copper = lookup_kind(TV_GOLD, 2);
	for (const object_type *o : drops) EXPECT_EQ(o->k_idx, copper);
	// The coin chosen from the monster's name must be cleared again, or later gold would still be
	// made as copper.
	EXPECT_EQ(coin_type, 0);
	// 2d2 gives 2 to 4 drops, all of them learned as gold.
	EXPECT_GE(l_list[50].r_drop_gold, 2);
	EXPECT_LE(l_list[50].r_drop_gold, 4);
	EXPECT_EQ(l_list[50].r_drop_item, 0);
}

TEST_F(MonsterDeath, GoodAndGreatDropsAreGood)
{
	for (u32b quality : {RF1_DROP_GOOD, RF1_DROP_GOOD | RF1_DROP_GREAT}) {
		SCOPED_TRACE(quality);
		plain_race(100, RF1_ONLY_ITEM | RF1_DROP_4D2 | quality);
		monster_death(place(100));
		for (const object_type *o : floor_objects()) {
			if (o->name1) continue;  // a special artifact is made from its own record
			EXPECT_TRUE(kind_is_good(o->k_idx)) << o->k_idx;
		}
		// Clears the monster and its drops, so the second quality is judged by its own objects
		// alone and its monster finds the grid free.
		delete_monster(20, 40);
		for (int i = 1; i < o_max; i++)
			if (o_list[i].k_idx) delete_object_idx(i);
	}
}

TEST_F(MonsterDeath, AnUnseenMonstersDropsTeachNothing)
{
	plain_race(100, RF1_ONLY_ITEM | RF1_DROP_4D2);
	const s16b m = place(100);
	m_list[m].ml = false;
	monster_death(m);
	// The drops must exist, or the zero count below would prove nothing.
	EXPECT_FALSE(floor_objects().empty());
	EXPECT_EQ(l_list[100].r_drop_item, 0);
}

TEST_F(MonsterDeath, PossessionsReachTheFloorEvenWhenTheListIsFull)
{
	plain_race(100, 0);
	const s16b m = place(100);
	object_type sword{};
	object_prep(&sword, lookup_kind(TV_SWORD, 1));
	ASSERT_NE(sword.k_idx, 0);
	object_type other{};
	object_prep(&other, lookup_kind(TV_CROWN, 50));
	ASSERT_NE(other.k_idx, 0);
	ASSERT_NE(monster_carry(m, &sword), 0);
	ASSERT_NE(monster_carry(m, &other), 0);
	// Every other slot is taken.
	std::vector<s16b> filler;
	// Takes slots until o_pop returns 0. Each one is given a real kind so that it counts as in
	// use, and a place far from the monster, outside the area searched below.
	for (s16b i; (i = o_pop()) != 0;) {
		o_list[i] = sword;
		o_list[i].iy = 1;
		o_list[i].ix = 1;
		filler.push_back(i);
	}
	monster_death(m);
	EXPECT_EQ(m_list[m].hold_o_idx, 0);
	int on_floor = 0;
	// Searches the grids within three steps of the monster and follows each pile through
	// next_o_idx, since both objects may lie on one grid.
	for (int y = 17; y <= 23; y++)
		for (int x = 37; x <= 43; x++)
			for (s16b i = cave_o_idx[y][x]; i; i = o_list[i].next_o_idx) {
				EXPECT_EQ(o_list[i].held_m_idx, 0);
				on_floor++;
			}
	EXPECT_EQ(on_floor, 2);
	// Shows that the loop above really took slots, so the list was filled by this test.
	EXPECT_FALSE(filler.empty());
}

TEST_F(MonsterDeath, TheQuestHelmAndItemOfLordDulk)
{
	// Sets the flag here so that the test does not depend on the library data carrying it.
	r_info[MON_QUEST_DROP_A].flags1 |= RF1_DROP_CHOSEN;
	monster_death(place(MON_QUEST_DROP_A));
	bool helm = false, item = false;
	for (const object_type *o : floor_objects()) {
		if (o->name1 == ART_UNPLACED_41 && o->tval == TV_HELM) helm = true;
		if (o->tval == TV_QUEST_ITEM && o->sval == SV_QUEST_ITEM_0) item = true;
	}
	EXPECT_TRUE(helm);
	EXPECT_TRUE(item);
	// The count marks the artifact as made, which keeps it from being created a second time.
	EXPECT_EQ(a_info[ART_UNPLACED_41].cur_num, 1);
}

TEST_F(MonsterDeath, TheBanditDropsHisQuestItem)
{
	r_info[MON_QUEST_DROP_B].flags1 |= RF1_DROP_CHOSEN;
	monster_death(place(MON_QUEST_DROP_B));
	int items = 0;
	for (const object_type *o : floor_objects())
		if (o->tval == TV_QUEST_ITEM && o->sval == SV_QUEST_ITEM_1) items++;
	EXPECT_EQ(items, 1);
}

TEST_F(MonsterDeath, OtherChosenDropsAreTwoFixedArtifactsMadeOnce)
{
	plain_race(100, RF1_DROP_CHOSEN);
	monster_death(place(100));
	auto count = [] {
		int weapon = 0, crown = 0;
		for (const object_type *o : floor_objects()) {
			if (o->name1 == ART_FIXED_111 && o->tval == TV_HAFTED_WEAPON) weapon++;
			if (o->name1 == ART_FIXED_34 && o->tval == TV_CROWN) crown++;
		}
		return std::pair{weapon, crown};
	};
	EXPECT_EQ(count(), (std::pair{1, 1}));
	delete_monster(20, 40);
	// The first pair still lies on the floor. A second pair would make the count (2, 2), so an
	// unchanged (1, 1) means that this death made none.
	monster_death(place(100));
	EXPECT_EQ(count(), (std::pair{1, 1}));
}

TEST_F(MonsterDeath, TheLastQuestorMakesAStairThenWins)
{
	monster_race &r = plain_race(100, RF1_QUESTOR);
	q_list[0].level = r.level;
	// A second quest, one level deeper, is still open, so the first death finishes a quest without
	// winning the game.
	q_list[1].level = static_cast<byte>(r.level + 1);
	{
		const s16b m = place(100);
		cave_set_feat(20, 40, FEAT_PERM_SOLID);  // the stair goes beside it
		monster_death(m);
		EXPECT_EQ(q_list[0].level, 0);
		EXPECT_EQ(p_ptr->total_winner, 0);
		int stairs = 0;
		for (int y = 10; y <= 30; y++)
			for (int x = 10; x <= 70; x++) stairs += cave_feat[y][x] == FEAT_DOWN_STAIR;
		// Counts stairs over the whole room, as the random search may put the one stair on any
		// grid near the monster.
		EXPECT_EQ(stairs, 1);
		EXPECT_EQ(world_.messages(), Msgs{"A magical staircase appears..."});
		delete_monster_idx(m);
	}
	// Moves the open quest to this race's level, so the next death finishes the last one.
	q_list[1].level = r.level;
	monster_death(place(100, 15, 50));
	// This time the monster's own grid is plain floor, so the stair appears right there.
	EXPECT_EQ(cave_feat[15][50], FEAT_DOWN_STAIR);
	EXPECT_EQ(p_ptr->total_winner, 1);
	EXPECT_TRUE(p_ptr->redraw & PR_TITLE);
	const Msgs said = world_.messages();
	// Compares the last four messages and leaves anything reported before them out of the test.
	EXPECT_EQ(Msgs(said.end() - 4, said.end()),
	          (Msgs{"A magical staircase appears...", "*** CONGRATULATIONS ***", "You have won the game!",
	                "You may retire (commit suicide) when you are ready."}));
}

TEST_F(MonsterDeath, AnUpQuestorsStairClearsItsGrid)
{
	monster_race &r = plain_race(100, 0);
	// Must come after plain_race, which clears flags8.
	r.flags8 = RF8_UP_QUESTOR;
	object_type food{};
	object_prep(&food, lookup_kind(TV_SWORD, 1));
	floor_carry(20, 40, &food);
	monster_death(place(100));
	EXPECT_EQ(cave_feat[20][40], FEAT_UP_STAIR);
	// The object has to go, because the new stair takes over its grid.
	EXPECT_EQ(cave_o_idx[20][40], 0);
	EXPECT_TRUE(p_ptr->update & PU_FLOW);
}

TEST_F(MonsterDeath, TheStairSearchEndsFarAwayOrNowhere)
{
	monster_race &r = plain_race(100, 0);
	r.flags8 = RF8_UP_QUESTOR;
	// Only one grid of the level may become a stair, far beyond a short
	// random walk from the monster.
	for (int y = 1; y < DUNGEON_HGT - 1; y++)
		for (int x = 1; x < DUNGEON_WID - 1; x++) cave_set_feat(y, x, FEAT_PERM_SOLID);
	// The monster can be placed on this grid, but a stair already there may not be replaced, so
	// the search has to leave it.
	cave_set_feat(20, 40, FEAT_DOWN_STAIR);
	// This grid lies 30 rows and 140 columns from the monster, so it is found only if the search
	// goes on to look at the whole level.
	cave_set_feat(50, 180, FEAT_FLOOR);
	const s16b m = place(100);
	ASSERT_NE(m, 0);
	monster_death(m);
	EXPECT_EQ(cave_feat[50][180], FEAT_UP_STAIR);

	// None at all: no stair, and the death still ends.
	delete_monster_idx(m);
	// The grid holds the stair just made. Turning it back to rock leaves no grid for another one.
	cave_set_feat(50, 180, FEAT_PERM_SOLID);
	monster_death(place(100));
	// Two deaths but one message: the first announces its stair, and the second, finding no place,
	// says nothing.
	EXPECT_EQ(world_.messages(), Msgs{"A magical staircase appears..."});
}

}  // namespace
