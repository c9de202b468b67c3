// Monster spells on the player world with scripted dice: the gates, the
// choice under each learning and tactical rule, the failure roll, what
// each spell says, fires and does, the lore the player gains, the
// monsters' learning of the player's defences, and summons by kind.
#include "monsters/monster_spells.h"

#include "files/options.h"
#include "magic/project.h"
#include "monsters/learn.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "monsters/summon.h"
#include "objects/alloc.h"
#include "player/player.h"
#include "player/player_world.h"
#include "support/global_guard.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

bool has(const Msgs &msgs, const std::string &text)
{
	return std::find(msgs.begin(), msgs.end(), text) != msgs.end();
}

// One recorded projection. The members stand in the order of the hook's arguments, which the brace
// initialisers rely on, and the defaulted comparison covers all of them, so a test can compare
// whole vectors of shots.
struct Shot {
	int who, rad, y, x, dam, typ, flg;
	bool operator==(const Shot &) const = default;
};

// Lives outside the fixture because the hook is a plain function and cannot reach a test object.
// The fixture empties it before and after each test, and tests that cast several times clear it
// between casts.
std::vector<Shot> shots;

// Takes the place of the real projection, so bolts, balls and breaths are only noted down and do
// not hurt the player. Spells that hurt directly, such as curses, do not pass through here and
// still lower chp.
bool record_shot(int who, int rad, int y, int x, int dam, int typ, int flg)
{
	shots.push_back({who, rad, y, x, dam, typ, flg});
	return false;
}

// The flags expected of a shot with a radius; BOLT below holds those expected of a shot with
// radius 0.
constexpr int BALL = PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL;
constexpr int BOLT = PROJECT_STOP | PROJECT_KILL;

// Scripted zeros: each die of a damroll then shows 1.
void ones(ScriptedRand &dice, int n)
{
	// Scripted values count from 0 while dice count from 1, so n zeros make n dice add up to n.
	for (int i = 0; i < n; i++) dice.push(0);
}

// The player stands at row 3, column 3 and the orc at row 3, column 8 of an open room, five grids
// apart with a clear line between them. Its projections go to the recorder, so a test reads
// results from the shots, the messages, the player's state and the race's lore.
class MonsterSpells : public PlayerWorld {
protected:
	MonsterSpells()
	{
		lay({
			"####################",
			"#..................#",
			"#..................#",
			"#..@...............#",
			"#..................#",
			"#..................#",
			"#..................#",
			"####################",
		});
		p_ptr->mhp = p_ptr->chp = 1000;
		p_ptr->lev = 10;
		// With a skill of 0 even a roll of 0 fails the saving throw; a test that wants a save
		// raises the skill first.
		p_ptr->skill_sav = 0;
		p_ptr->location = 1;
		// All three options start off, so the orc casts as a plain monster until a test turns one
		// on.
		smart_learn = smart_cheat = smart_monsters = false;
		orc().level = 20;
		// At 100 the frequency roll, which runs from 0 to 99, cannot fail; the tests still script
		// a 0 for it because the roll is made.
		orc().freq_inate = orc().freq_spell = 100;
		m_ = monster(3, 8);
		// 300 hit points keep the fractions simple: a third of them, the damage of a fire breath,
		// is 100.
		mon().hp = mon().maxhp = 300;
		// The spell code reads the stored distance, so it has to be set by hand here, and again
		// wherever a test moves the monster.
		mon().cdis = static_cast<byte>(distance(3, 8, 3, 3));
		shots.clear();
		// The hook's old value is already held by keep_hook_, since members are initialised before
		// the constructor body runs.
		monster_spell_project_hook = record_shot;
		said();
	}
	~MonsterSpells() override { shots.clear(); }

public:
	// Public because the lambdas in the gate table capture nothing and are not members; they
	// change the monster through a reference to the fixture.
	monster_race &orc() { return races_[R_ORC]; }
	monster_type &mon() { return m_list[m_]; }
	// Sets all four spell words at once, so words left out become 0 and spells from an earlier
	// call are gone. A spell's number is its bit plus 96, 128, 160 or 192 for the four words in
	// turn; bit 4 of the third word is 164.
	void spells(u32b f4, u32b f5 = 0, u32b f6 = 0, u32b f7 = 0)
	{
		orc().flags4 = f4;
		orc().flags5 = f5;
		orc().flags6 = f6;
		orc().flags7 = f7;
	}
	// The shot expected when the orc aims at the player. It reads the player's position at the
	// moment of the call, so call it after anything that moves the player.
	Shot at_player(int rad, int dam, int typ, int flg) const
	{
		return {m_, rad, p_ptr->py, p_ptr->px, dam, typ, flg};
	}

protected:
	s16b m_ = 0;
	RandGuard keep_rand_;
	GlobalGuard<decltype(monster_spell_project_hook)> keep_hook_{monster_spell_project_hook};
};

// ------------------------------------------------------------------ gates

TEST_F(MonsterSpells, GatesKeepAMonsterFromCasting)
{
	spells(RF4_ARROW_1);
	struct Case { const char *what; void (*set)(MonsterSpells &); };
	const Case cases[] = {
		{"confused", [](MonsterSpells &t) { t.mon().confused = 1; }},
		{"nice", [](MonsterSpells &t) { t.mon().mflag |= MFLAG_NICE; }},
		{"no frequency", [](MonsterSpells &t) { t.orc().freq_inate = t.orc().freq_spell = 0; }},
		{"too far", [](MonsterSpells &t) { t.mon().cdis = MAX_RANGE + 1; }},
		{"behind a wall", [](MonsterSpells &) { cave_set_feat(3, 6, FEAT_GRANITE); }},
		{"player leaving", [](MonsterSpells &) { p_ptr->leaving = true; }},
	};
	for (const Case &c : cases) {
		// Saves the monster and its race before the change. The wall and the leaving flag lie
		// outside these two copies, so they are undone separately below.
		const monster_type keep = mon();
		const monster_race keep_race = orc();
		c.set(*this);
		ScriptedRand dice{0, 0, 0};
		EXPECT_FALSE(make_attack_spell(m_)) << c.what;
		EXPECT_TRUE(shots.empty()) << c.what;
		EXPECT_TRUE(said().empty()) << c.what;
		mon() = keep;
		orc() = keep_race;
		cave_set_feat(3, 6, FEAT_FLOOR);
		p_ptr->leaving = false;
	}
	// And with none of them the same monster fires.
	ScriptedRand dice{0, 0};
	// The two rolls are the frequency and the arrow's one die; a single candidate needs no draw to
	// choose it.
	EXPECT_TRUE(make_attack_spell(m_));
	EXPECT_EQ(shots, (std::vector<Shot>{at_player(0, 1, GF_ARROW, BOLT)}));
}

// The chance is the mean of both frequencies, (40 + 20) / 2 = 30, so 29 casts and 30 does not.
// Clever monsters double it to 60, which moves the edge to 59 and 60, and then roll against 30 to
// see whether innate attacks are allowed.
TEST_F(MonsterSpells, FrequencyIsTheChancePerTurnAndDoubledForCleverMonsters)
{
	spells(RF4_ARROW_1);
	orc().freq_inate = 40;
	orc().freq_spell = 20;  // chance 30
	struct Case { bool clever; std::vector<s32b> rolls; bool casts; };
	const Case cases[] = {
		{false, {29, 0}, true},
		{false, {30}, false},
		{true, {59, 0, 0, 0, 0, 0, 0, 0}, true},  // innate allowed: 0 < 30
		{true, {60}, false},
		{true, {10, 30}, false},  // innate forbidden, nothing left
	};
	for (const Case &c : cases) {
		smart_monsters = c.clever;
		shots.clear();
		ScriptedRand dice;
		for (s32b r : c.rolls) dice.push(r);
		EXPECT_EQ(make_attack_spell(m_), c.casts) << c.rolls[0];
		EXPECT_EQ(shots.size(), c.casts ? 1u : 0u) << c.rolls[0];
	}
}

// ----------------------------------------------------------------- choice

TEST_F(MonsterSpells, PlainMonstersDrawUniformlyInSpellOrder)
{
	spells(RF4_SHRIEK | RF4_BR_FIRE, RF5_BA_FIRE, RF6_BLINK, RF7_MAKE_BOMB);
	// 96, 106, 130, 164, 194: the third is the fire ball.
	ScriptedRand dice{0, 2, 9};
	// The pick of 2 counts from 0 and gives spell 130. At level 20 its damage is 10 + randint(70);
	// the scripted 9 makes randint 10, so 20 in total.
	EXPECT_TRUE(make_attack_spell(m_));
	EXPECT_EQ(dice.ranges(), (std::vector<s32b>{100, 5, 70}));
	EXPECT_EQ(shots, (std::vector<Shot>{at_player(2, 20, GF_FIRE, BALL)}));
	EXPECT_EQ(said(), (Msgs{"The cave orc casts a fire ball."}));
}

// These two spells have no message and no shot, yet the call must return true, so the monster does
// not get a melee turn as well, and the player's lore must still gain the flag.
TEST_F(MonsterSpells, SpellsWithoutAnEffectStillTakeTheTurn)
{
	spells(RF4_BR_MANA, RF5_BO_POIS);
	struct Case { s32b pick; u32b f4, f5; };
	const Case cases[] = {{0, RF4_BR_MANA, 0}, {1, 0, RF5_BO_POIS}};
	for (const Case &c : cases) {
		lore_[R_ORC] = monster_lore{};
		ScriptedRand dice{0, c.pick};
		EXPECT_TRUE(make_attack_spell(m_));
		EXPECT_TRUE(shots.empty());
		EXPECT_TRUE(said().empty());
		EXPECT_EQ(lore_[R_ORC].r_flags4, c.f4);
		EXPECT_EQ(lore_[R_ORC].r_flags5, c.f5);
	}
}

// The failure rate is 25 - (level + 3) / 4 in whole numbers, which is 20 at level 20. A roll of 19
// fails and 20 succeeds. A failed cast still uses the turn, but fires nothing and adds no cast to
// the lore.
TEST_F(MonsterSpells, CleverCastersFailAtTheirLevelsRate)
{
	smart_monsters = true;
	spells(0, RF5_BO_FIRE);
	orc().level = 20;  // 25 - 23/4 = 20
	{
		// Frequency, innate, category attack (85), the one spell, failure.
		ScriptedRand dice{0, 0, 0, 19};
		EXPECT_TRUE(make_attack_spell(m_));
		EXPECT_EQ(said(), (Msgs{"The cave orc tries to cast a spell, but fails."}));
		EXPECT_TRUE(shots.empty());
		EXPECT_EQ(lore_[R_ORC].r_cast_spell, 0);
	}
	ScriptedRand dice{0, 0, 0, 20};
	// The fire bolt rolls nine dice, each showing 1 here, and adds a third of the level: 9 + 20 /
	// 3 = 9 + 6 = 15.
	ones(dice, 9);
	EXPECT_TRUE(make_attack_spell(m_));
	EXPECT_EQ(shots, (std::vector<Shot>{at_player(0, 9 + 20 / 3, GF_FIRE, BOLT)}));

	// Innate attacks never fail.
	shots.clear();
	spells(RF4_ARROW_1);
	// Frequency, innate, category and the arrow's die: no roll is left over for failure, because
	// innate attacks skip it.
	ScriptedRand innate{0, 0, 0, 0};
	EXPECT_TRUE(make_attack_spell(m_));
	EXPECT_EQ(shots.size(), 1u);
}

// A clever monster tries the categories in a fixed order and takes the first whose condition and
// roll both pass. The edges are 50 for summoning, 85 for attacking, 50 for a tactical move and 85
// for annoying. When each roll misses, as in the last case, the monster does not cast at all.
TEST_F(MonsterSpells, CategoriesFollowTheMonstersSituation)
{
	smart_monsters = true;
	orc().level = 99;  // casting never fails: 25 - 102/4 < 0
	spells(RF4_ARROW_1, RF5_SCARE, RF6_BLINK | RF6_TPORT | RF6_HEAL | RF6_S_MONSTER);
	struct Case {
		const char *what;
		int hp;
		bool afraid;
		int fx;  // the monster's column; the player stands at 3
		std::vector<s32b> rolls;  // after frequency and innate
		int spell;
	};
	const Case cases[] = {
		{"escape when badly hurt", 70, false, 8, {1}, 165},
		{"escape when afraid", 300, true, 8, {0}, 164},
		{"tactic when close", 300, false, 5, {74}, 164},
		{"heal when hurt", 200, false, 8, {59}, 162},
		{"summon", 300, false, 8, {49}, 178},
		{"attack", 300, false, 8, {50, 84}, 100},
		{"tactic", 300, false, 8, {50, 85, 49}, 164},
		{"annoy", 300, false, 8, {50, 85, 50, 84}, 155},
		{"nothing", 300, false, 8, {50, 85, 50, 85}, 0},
	};
	for (const Case &c : cases) {
		// Moves the monster by hand: the old grid is emptied, the new one filled, and the stored
		// distance worked out again. Grid and monster record must agree, or the map would name a
		// monster that is not there.
		cave_m_idx[mon().fy][mon().fx] = 0;
		mon().fx = static_cast<byte>(c.fx);
		cave_m_idx[mon().fy][mon().fx] = m_;
		mon().cdis = static_cast<byte>(distance(mon().fy, mon().fx, p_ptr->py, p_ptr->px));
		mon().hp = static_cast<s16b>(c.hp);
		mon().monfear = c.afraid ? 10 : 0;
		// Fresh lore for each case, so the flag words afterwards name the one spell that was cast.
		lore_[R_ORC] = monster_lore{};
		ScriptedRand dice{0, 0};
		for (s32b r : c.rolls) dice.push(r);
		const bool cast = make_attack_spell(m_);
		EXPECT_EQ(cast, c.spell != 0) << c.what;
		const monster_lore &l = lore_[R_ORC];
		// Turns the expected spell number into the lore bit it should set. 165 gives bit 165 - 160
		// = 5 of the third word and leaves the other two at 0; 0, for no cast, leaves all three at
		// 0.
		const u32b bit4 = c.spell && c.spell < 128 ? 1U << (c.spell - 96) : 0;
		const u32b bit5 = c.spell >= 128 && c.spell < 160 ? 1U << (c.spell - 128) : 0;
		const u32b bit6 = c.spell >= 160 ? 1U << (c.spell - 160) : 0;
		EXPECT_EQ(l.r_flags4, bit4) << c.what;
		EXPECT_EQ(l.r_flags5, bit5) << c.what;
		EXPECT_EQ(l.r_flags6, bit6) << c.what;
		// The monster may have moved: put it back where the next case wants it.
		cave_m_idx[mon().fy][mon().fx] = 0;
		mon().fy = 3;
		mon().fx = 8;
		cave_m_idx[3][8] = m_;
		said();
	}
}

// The witch stands at column 5, on the line between the orc at 8 and the player at 3. The arrow
// and the frost bolt would strike her, so both are dropped, while the breath stays.
TEST_F(MonsterSpells, CleverCastersHoldBoltsWhenAMonsterIsInTheWay)
{
	smart_monsters = true;
	orc().level = 99;
	spells(RF4_ARROW_1 | RF4_BR_FIRE, RF5_BO_COLD);
	monster(3, 5, R_WITCH);
	// Frequency, innate, attack; the breath is the only attack left.
	ScriptedRand dice{0, 0, 0};
	EXPECT_TRUE(make_attack_spell(m_));
	// Three draws and no more: with one attack left there is no choice to roll for, and a breath
	// cannot fail.
	EXPECT_EQ(dice.ranges(), (std::vector<s32b>{100, 100, 100}));
	EXPECT_EQ(shots, (std::vector<Shot>{at_player(2, 100, GF_FIRE, BALL)}));
}

// The script gives 0 for the category roll, which would pick summoning if it were possible. That
// the arrow is fired instead shows that the summon was removed before the categories were weighed.
TEST_F(MonsterSpells, CleverCastersSummonOnlyWhereTheCreatureWouldBeSeen)
{
	smart_monsters = true;
	orc().level = 99;
	// The player at the end of a corridor: the only grids within two are
	// warded.
	lay({
		"#####",
		"#...#",
		"##.##",
		"##.##",
		"##@##",
		"#####",
	});
	// lay builds a new map, so the monster has to be placed again and its hit points and distance
	// set anew.
	m_ = monster(1, 2);
	mon().hp = mon().maxhp = 300;
	mon().cdis = 3;
	spells(RF4_ARROW_1, 0, RF6_S_MONSTER);
	// Both open grids within two of the player are warded, which leaves no place for a summoned
	// creature to appear.
	cave_set_feat(2, 2, FEAT_WARD_GLYPH);
	cave_set_feat(3, 2, FEAT_WARD_GLYPH);
	// Frequency, innate, then attack is the only category: the summon went.
	ScriptedRand dice{0, 0, 0, 0};
	make_attack_spell(m_);
	// The final range of 6 is the arrow's die. A count of one monster confirms that nothing else
	// arrived.
	EXPECT_EQ(dice.ranges(), (std::vector<s32b>{100, 100, 100, 6}));
	EXPECT_EQ(m_cnt, 1);

	// With the barrier no summon is possible either, even in the open.
	cave_set_feat(2, 2, FEAT_FLOOR);
	cave_set_feat(3, 2, FEAT_FLOOR);
	// The glyphs are gone, so the barrier alone must now rule the summon out.
	p_ptr->kekkai = 1;
	shots.clear();
	ScriptedRand barrier{0, 0, 0, 0};
	make_attack_spell(m_);
	EXPECT_EQ(barrier.ranges(), (std::vector<s32b>{100, 100, 100, 6}));
}

// At 29 of 300 hit points the monster is below a tenth, and the roll of 49 makes it desperate. It
// then drops the fire breath, the fire bolt and the call to return, and chooses among scare and
// blink; the pick of 1 is blink.
TEST_F(MonsterSpells, ABadlyHurtCleverCasterKeepsItsDisablingAndEscapeSpells)
{
	orc().flags2 = RF2_SMART;
	spells(RF4_BR_FIRE, RF5_BO_FIRE | RF5_SCARE, RF6_TELE_TO | RF6_BLINK);
	mon().hp = 29;  // below 300 / 10
	// Frequency, desperation, then the draw among 155 and 164.
	ScriptedRand dice{0, 49, 1};
	EXPECT_TRUE(make_attack_spell(m_));
	EXPECT_EQ(dice.ranges(), (std::vector<s32b>{100, 100, 2}));
	EXPECT_EQ(said().front(), "The cave orc blinks away.");
}

// --------------------------------------------------------------- learning

TEST_F(MonsterSpells, LearningTeachesWhatThePlayerShows)
{
	orc().flags2 = RF2_SMART;
	smart_learn = true;
	struct Case { int what; void (*set)(); u32b bits; };
	const Case cases[] = {
		{DRS_FREE, [] { p_ptr->free_act = true; }, SM_FREE_ACT},
		{DRS_MANA, [] { p_ptr->msp = 0; }, SM_NO_MANA},
		{DRS_MANA, [] { p_ptr->msp = 5; }, 0},
		{DRS_RES_ACID, [] { p_ptr->resist_acid = true; }, SM_RES_ACID},
		{DRS_RES_ELEC, [] { p_ptr->oppose_elec = 3; }, SM_OPP_ELEC},
		{DRS_RES_FIRE, [] { p_ptr->immune_fire = p_ptr->resist_fire = true; }, SM_IMM_FIRE | SM_RES_FIRE},
		{DRS_RES_COLD, [] { p_ptr->resist_fire = true; }, 0},
		{DRS_RES_POIS, [] { p_ptr->resist_pois = true; p_ptr->oppose_pois = 1; }, SM_RES_POIS | SM_OPP_POIS},
		{DRS_RES_FEAR, [] { p_ptr->resist_fear = true; }, SM_RES_FEAR},
		{DRS_RES_NEXUS, [] { p_ptr->resist_nexus = true; }, SM_RES_NEXUS},
		{DRS_RES_DISEN, [] { p_ptr->resist_disen = true; }, SM_RES_DISEN},
		{DRS_METER, [] { p_ptr->c_meter = 0; }, SM_NO_METER},
		{DRS_METER, [] { p_ptr->c_meter = 1; }, 0},
	};
	// The whole player is copied and put back after each case; otherwise defences would pile up
	// and later cases would learn too much.
	const player_type keep = *p_ptr;
	for (const Case &c : cases) {
		c.set();
		mon().smart = 0;
		update_smart_learn(m_, c.what);
		EXPECT_EQ(mon().smart, c.bits) << c.what;
		*p_ptr = keep;
	}
}

// Learning needs the option on and a race that is not stupid, and stupidity wins over cleverness
// when both flags are set. A clever race learns without a roll, while an ordinary one needs 50 or
// more.
TEST_F(MonsterSpells, OnlyWillingMindsLearn)
{
	p_ptr->free_act = true;
	struct Case { bool option; u32b flags2; std::vector<s32b> rolls; bool learns; };
	const Case cases[] = {
		{false, RF2_SMART, {}, false},
		{true, RF2_SMART | RF2_STUPID, {}, false},
		{true, RF2_STUPID, {}, false},
		{true, 0, {49}, false},
		{true, 0, {50}, true},
		{true, RF2_SMART, {}, true},
	};
	for (const Case &c : cases) {
		smart_learn = c.option;
		orc().flags2 = c.flags2;
		mon().smart = 0;
		ScriptedRand dice;
		for (s32b r : c.rolls) dice.push(r);
		update_smart_learn(m_, DRS_FREE);
		EXPECT_EQ(mon().smart != 0, c.learns);
		EXPECT_EQ(dice.remaining(), 0u);
	}
}

// For a clever race a roll below prob succeeds. An ordinary race uses half of prob, so 80 becomes
// 40: a roll of 39 passes and 40 does not.
TEST_F(MonsterSpells, IntOutofHalvesTheChanceOfAnOrdinaryMind)
{
	monster_race clever{};
	clever.flags2 = RF2_SMART;
	const monster_race plain{};
	struct Case { const monster_race *r; int prob; s32b roll; bool yes; };
	const Case cases[] = {
		{&clever, 80, 79, true}, {&clever, 80, 80, false},
		{&plain, 80, 39, true}, {&plain, 80, 40, false},
		{&plain, 100, 49, true}, {&clever, 100, 99, true},
	};
	for (const Case &c : cases) {
		ScriptedRand dice{c.roll};
		EXPECT_EQ(int_outof(c.r, c.prob), c.yes) << c.prob << " " << c.roll;
	}
}

// Each case plants a memory in the monster and leaves one spell the defence does not touch. The
// scripted roll is the highest that still removes: 99 where the defence is complete, 79 for two
// partial defences, 49 for nexus and nether.
TEST_F(MonsterSpells, KnownDefencesRemoveUselessSpells)
{
	orc().flags2 = RF2_SMART;
	smart_learn = true;
	struct Case {
		const char *what;
		u32b smart;
		u32b f4, f5, f6, f7;
		std::vector<s32b> removals;  // one draw per spell the defence touches
		int left;                    // the one spell left, or 0
	};
	const Case cases[] = {
		{"fire immunity", SM_IMM_FIRE, RF4_BR_FIRE | RF4_ARROW_1, RF5_BA_FIRE | RF5_BO_FIRE, 0, 0, {99, 99, 99}, 100},
		{"both cold defences", SM_RES_COLD | SM_OPP_COLD, RF4_BR_COLD | RF4_ARROW_1, RF5_BA_COLD | RF5_BO_COLD, 0, 0,
		 {79, 79, 79}, 100},
		{"one cold defence keeps at 30", SM_RES_COLD, RF4_BR_COLD, 0, 0, 0, {30, 30, 30}, 107},
		{"poison both", SM_RES_POIS | SM_OPP_POIS, RF4_BR_POIS | RF4_ARROW_1, RF5_BA_POIS, 0, 0, {79, 79}, 100},
		{"fear", SM_RES_FEAR, RF4_ARROW_1, RF5_SCARE, 0, 0, {99}, 100},
		{"confusion", SM_RES_CONFU, 0, RF5_CONF | RF5_MISSILE, 0, 0, {99, 99}, 154},
		{"nexus", SM_RES_NEXUS, RF4_BR_NEXU, 0, RF6_TELE_LEVEL | RF6_BLINK, 0, {49, 49}, 164},
		{"nether", SM_RES_NETHR, RF4_BR_NETH | RF4_ARROW_1, RF5_BA_NETH | RF5_BO_NETH, 0, 0, {49, 49, 49}, 100},
		{"free action", SM_FREE_ACT, RF4_ARROW_1, RF5_SLOW | RF5_HOLD, 0, 0, {99, 99}, 100},
		{"no mana", SM_NO_MANA, RF4_ARROW_1, RF5_DRAIN_MANA, 0, 0, {99}, 100},
		{"no meter", SM_NO_METER, RF4_ARROW_1, 0, 0, RF7_DRAIN_METER, {99}, 100},
		{"disenchantment, nothing left", SM_RES_DISEN, RF4_BR_DISE, 0, 0, 0, {99}, 0},
	};
	for (const Case &c : cases) {
		spells(c.f4, c.f5, c.f6, c.f7);
		mon().smart = c.smart;
		lore_[R_ORC] = monster_lore{};
		// Frequency, keeping the memory, the removals, one candidate left.
		ScriptedRand dice{0, 1};
		for (s32b r : c.removals) dice.push(r);
		const bool cast = make_attack_spell(m_);
		EXPECT_EQ(cast, c.left != 0) << c.what;
		if (c.left) {
			const monster_lore &l = lore_[R_ORC];
			EXPECT_EQ(l.r_flags4 | l.r_flags5 | l.r_flags6 ? 1 : 0, 1) << c.what;
			// Folds the spell number down to a bit within its own word: for 154, (154 - 96) % 32 =
			// 26, the same as 154 - 128.
			const u32b bit = 1U << ((c.left - 96) % 32);
			const u32b word = c.left < 128 ? l.r_flags4 : c.left < 160 ? l.r_flags5 : l.r_flags6;
			EXPECT_EQ(word, bit) << c.what;
		}
		said();
		shots.clear();
	}
}

// The two ways a monster comes to know a defence. Learnt knowledge sits in the monster's smart
// field and can fade, while cheating reads the player directly and so makes no roll for fading.
TEST_F(MonsterSpells, MemoryFadesAndCheatingSeesThePlayer)
{
	orc().flags2 = RF2_SMART;
	spells(RF4_BR_FIRE | RF4_ARROW_1);
	smart_learn = true;
	mon().smart = SM_IMM_FIRE;
	{
		// The memory fades (0 < 1): nothing is removed, the draw is among two.
		ScriptedRand dice{0, 0, 1};
		EXPECT_TRUE(make_attack_spell(m_));
		EXPECT_EQ(mon().smart, 0u);
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{100, 100, 2}));
	}
	smart_learn = false;
	smart_cheat = true;
	p_ptr->immune_fire = true;
	// Empty mana or an empty meter would be noticed too, so both are filled to leave fire immunity
	// as the one thing to react to.
	p_ptr->msp = p_ptr->c_meter = 10;  // nothing else to see
	shots.clear();
	// Frequency, the three fire spells, the arrow's die.
	ScriptedRand dice{0, 0, 0, 0, 0};
	EXPECT_TRUE(make_attack_spell(m_));
	// The three draws of 100 after the frequency belong to the fire breath, ball and bolt, though
	// the monster has only the breath. The 6 is the arrow's die, with no draw to choose because
	// one spell is left.
	EXPECT_EQ(dice.ranges(), (std::vector<s32b>{100, 100, 100, 100, 6}));
	EXPECT_EQ(shots.front().typ, GF_ARROW);
}

// ------------------------------------------------------------------ spells

TEST_F(MonsterSpells, EachProjectingSpellSaysAndFiresItsDamage)
{
	orc().level = 20;
	mon().hp = 600;
	struct Case {
		int spell;
		int rad;
		int typ;
		int dam;     // with every die showing 1 and randint at 1
		// The script must hold exactly this many values, since the test checks that none is left
		// over.
		int dice;    // draws the damage takes
		const char *seen;
		const char *blind;
	};
	const Case cases[] = {
		{99, 0, GF_ARROW, 100, 0, "The cave orc fires a gun at you!", "It makes a strange noise."},
		{100, 0, GF_ARROW, 1, 1, "The cave orc fires an arrow.", "It makes a strange noise."},
		{101, 0, GF_ARROW, 3, 3, "The cave orc fires an arrow!", "It makes a strange noise."},
		{102, 0, GF_ARROW, 5, 5, "The cave orc fires a missile.", "It makes a strange noise."},
		{103, 0, GF_ARROW, 7, 7, "The cave orc fires a missile!", "It makes a strange noise."},
		{104, 2, GF_ACID, 200, 0, "The cave orc breathes acid.", "It breathes."},
		{105, 2, GF_ELEC, 200, 0, "The cave orc breathes lightning.", "It breathes."},
		{106, 2, GF_FIRE, 200, 0, "The cave orc breathes fire.", "It breathes."},
		{107, 2, GF_COLD, 200, 0, "The cave orc breathes frost.", "It breathes."},
		{108, 2, GF_POIS, 200, 0, "The cave orc breathes gas.", "It breathes."},
		{109, 2, GF_NETHER, 100, 0, "The cave orc breathes nether.", "It breathes."},
		{110, 2, GF_LITE, 100, 0, "The cave orc breathes light.", "It breathes."},
		{111, 2, GF_DARK, 100, 0, "The cave orc breathes darkness.", "It breathes."},
		{112, 2, GF_CONFUSION, 100, 0, "The cave orc breathes confusion.", "It breathes."},
		{113, 2, GF_SOUND, 100, 0, "The cave orc breathes sound.", "It breathes."},
		{114, 2, GF_CHAOS, 100, 0, "The cave orc breathes chaos.", "It breathes."},
		{115, 2, GF_DISENCHANT, 100, 0, "The cave orc breathes disenchantment.", "It breathes."},
		{116, 2, GF_NEXUS, 200, 0, "The cave orc breathes nexus.", "It breathes."},
		{117, 2, GF_TIME, 150, 0, "The cave orc breathes time.", "It breathes."},
		{118, 2, GF_INERTIA, 100, 0, "The cave orc breathes inertia.", "It breathes."},
		{119, 2, GF_GRAVITY, 200, 0, "The cave orc breathes gravity.", "It breathes."},
		{120, 2, GF_SHARDS, 100, 0, "The cave orc breathes shards.", "It breathes."},
		{121, 2, GF_PLASMA, 100, 0, "The cave orc breathes plasma.", "It breathes."},
		{122, 2, GF_FORCE, 100, 0, "The cave orc breathes force.", "It breathes."},
		{124, 2, GF_RADIATION, 100, 0, "The cave orc breathes radiation.", "It breathes."},
		{128, 2, GF_ACID, 16, 1, "The cave orc casts an acid ball.", "It mumbles."},
		{129, 2, GF_ELEC, 9, 1, "The cave orc casts a lightning ball.", "It mumbles."},
		{130, 2, GF_FIRE, 11, 1, "The cave orc casts a fire ball.", "It mumbles."},
		{131, 2, GF_COLD, 11, 1, "The cave orc casts a frost ball.", "It mumbles."},
		{132, 2, GF_POIS, 12, 12, "The cave orc casts a stinking cloud.", "It mumbles."},
		{133, 2, GF_NETHER, 10 + 20 + 50, 10, "The cave orc casts a nether ball.", "It mumbles."},
		{135, 2, GF_MANA, 10 + 100, 10, "The cave orc invokes a mana storm.", "It mumbles powerfully."},
		{136, 2, GF_DARK, 10 + 100, 10, "The cave orc invokes a darkness storm.", "It mumbles powerfully."},
		{144, 0, GF_ACID, 7 + 6, 7, "The cave orc casts a acid bolt.", "It mumbles."},
		{145, 0, GF_ELEC, 4 + 6, 4, "The cave orc casts a lightning bolt.", "It mumbles."},
		{146, 0, GF_FIRE, 9 + 6, 9, "The cave orc casts a fire bolt.", "It mumbles."},
		{147, 0, GF_COLD, 6 + 6, 6, "The cave orc casts a frost bolt.", "It mumbles."},
		{149, 0, GF_NETHER, 5 + 30 + 30, 5, "The cave orc casts a nether bolt.", "It mumbles."},
		{150, 0, GF_WATER, 10 + 20, 10, "The cave orc casts a water bolt.", "It mumbles."},
		{151, 0, GF_MANA, 51, 1, "The cave orc casts a mana bolt.", "It mumbles."},
		{152, 0, GF_PLASMA, 8 + 30, 8, "The cave orc casts a plasma bolt.", "It mumbles."},
		{153, 0, GF_ICE, 6 + 20, 6, "The cave orc casts an ice bolt.", "It mumbles."},
		{154, 0, GF_MISSILE, 2 + 6, 2, "The cave orc casts a magic missile.", "It mumbles."},
		{171, 2, GF_MANA, 15 + 120, 15, "The cave orc yells 'Swallow this pathetic fool!'",
		 "It yells 'Swallow this pathetic fool!'"},
		{175, 2, GF_EXPLOSION, 11, 1, "The cave orc yells 'Dragon Slave!'", "It yells 'Dragon Slave!'"},
		{194, 2, GF_RADIATION, 100, 0,
		 "The cave orc makes a bomb out of duct tape, dirt, and a swiss army knife and throws it at you.",
		 "It throws something at you!"},
	};
	for (bool blind : {false, true}) {
		for (const Case &c : cases) {
			p_ptr->blind = blind ? 10 : 0;
			// Sight has two sides, the player's eyes and whether the monster is visible, and both
			// are switched together for each pass through the table.
			mon().ml = !blind;
			shots.clear();
			ScriptedRand dice;
			ones(dice, c.dice);
			cast_monster_spell(m_, c.spell);
			EXPECT_EQ(dice.remaining(), 0u) << c.spell;
			// A radius of 0 means a bolt and anything else a ball or a breath, so the radius also
			// decides which flags are expected.
			EXPECT_EQ(shots, (std::vector<Shot>{at_player(c.rad, c.dam, c.typ, c.rad ? BALL : BOLT)})) << c.spell;
			const Msgs msgs = said();
			ASSERT_FALSE(msgs.empty()) << c.spell;
			const std::string blind_text = c.blind;
			EXPECT_EQ(msgs.front(), blind ? blind_text : c.seen) << c.spell;
		}
	}
}

// Shows both ends of the breath damage. At 30 hit points fire deals 30 / 3 = 10; at 6000 a third
// would be 2000, but the cap holds it at 1600. The other rows pin the cap of each breath at 6000
// hit points.
TEST_F(MonsterSpells, BreathFollowsTheBreathersHitPointsAndCap)
{
	struct Case { int spell; int hp; int dam; };
	const Case cases[] = {
		{106, 30, 10}, {106, 6000, 1600}, {108, 6000, 800}, {109, 6000, 550}, {114, 6000, 600},
		{115, 6000, 500}, {116, 6000, 250}, {117, 6000, 150}, {194, 6000, 200},
	};
	for (const Case &c : cases) {
		mon().hp = static_cast<s16b>(c.hp);
		shots.clear();
		cast_monster_spell(m_, c.spell);
		ASSERT_EQ(shots.size(), 1u);
		EXPECT_EQ(shots[0].dam, c.dam) << c.spell << " at " << c.hp;
	}
	orc().flags2 = RF2_POWERFUL;
	shots.clear();
	cast_monster_spell(m_, 106);
	// A powerful race breathes with radius 3 instead of the 2 seen in the other tests.
	EXPECT_EQ(shots[0].rad, 3);
}

// The second message comes even though the player is blind and the monster unseen; only the first
// one changes to the mumbling form. The damage is 50 plus a randint that shows 1.
TEST_F(MonsterSpells, WhirlpoolIsAlwaysFelt)
{
	orc().level = 20;
	p_ptr->blind = 5;
	mon().ml = false;
	ScriptedRand dice{0};
	cast_monster_spell(m_, 134);
	EXPECT_EQ(said(), (Msgs{"It mumbles.", "You are engulfed in a whirlpool."}));
	EXPECT_EQ(shots, (std::vector<Shot>{at_player(2, 51, GF_WATER, BALL)}));
}

// The player has three resistances, but each cast may teach only the one its element concerns. The
// ice bolt teaches the cold resistance, while water and time teach nothing.
TEST_F(MonsterSpells, BreathsAndBoltsTeachTheCasterTheDefence)
{
	orc().flags2 = RF2_SMART;
	smart_learn = true;
	p_ptr->resist_fire = true;
	p_ptr->resist_nethr = true;
	p_ptr->resist_cold = true;
	struct Case { int spell; int dice; u32b bits; };
	const Case cases[] = {
		{106, 0, SM_RES_FIRE}, {146, 9, SM_RES_FIRE}, {130, 1, SM_RES_FIRE}, {133, 10, SM_RES_NETHR},
		{153, 6, SM_RES_COLD}, {150, 10, 0}, {117, 0, 0},
	};
	for (const Case &c : cases) {
		mon().smart = 0;
		ScriptedRand dice;
		ones(dice, c.dice);
		cast_monster_spell(m_, c.spell);
		EXPECT_EQ(mon().smart, c.bits) << c.spell;
	}
}

// With a saving skill of 50 a roll of 49 saves and 50 does not. Each die shows 1, so the damage
// equals the number of dice, and a successful save rolls no damage at all.
TEST_F(MonsterSpells, MindAttacksAndCursesHurtUnlessSaved)
{
	orc().level = 20;
	struct Case {
		int spell;
		bool save;
		std::vector<s32b> rolls;  // after the saving throw
		int hurt;
		Msgs msgs;
	};
	const Case cases[] = {
		{138, true, {}, 0, {"The cave orc gazes deep into your eyes.", "You resist the effects!"}},
		{138, false, {0, 0, 0, 0, 0, 0, 0, 0}, 8,
		 {"The cave orc gazes deep into your eyes.", "Your mind is blasted by psionic energy."}},
		{140, false, {0, 0, 0}, 3, {"The cave orc points at you and curses."}},
		{140, true, {}, 0, {"The cave orc points at you and curses.", "You resist the effects!"}},
		{141, false, {0, 0, 0, 0, 0, 0, 0, 0}, 8, {"The cave orc points at you and curses horribly."}},
		{142, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 10, {"The cave orc points at you, incanting terribly!"}},
	};
	for (const Case &c : cases) {
		p_ptr->chp = 1000;
		p_ptr->skill_sav = 50;
		// Without this the mind blast would also roll for confusion, and the script would come up
		// short.
		p_ptr->resist_confu = true;  // no confusion roll
		ScriptedRand dice{c.save ? 49 : 50};
		for (s32b r : c.rolls) dice.push(r);
		cast_monster_spell(m_, c.spell);
		EXPECT_EQ(dice.remaining(), 0u) << c.spell;
		EXPECT_EQ(p_ptr->chp, 1000 - c.hurt) << c.spell;
		EXPECT_EQ(said(), c.msgs) << c.spell;
	}
}

TEST_F(MonsterSpells, BrainSmashAndDeathCurseLeaveTheirMarks)
{
	p_ptr->skill_sav = 0;
	{
		ScriptedRand dice{0};
		ones(dice, 12);
		// Each roll is added as it stands to a fixed base: blindness 8 + 1 = 9, confusion 4 + 2 =
		// 6, paralysis and slowing 4 + 3 = 7 each.
		for (s32b r : {1, 2, 3, 3}) dice.push(r);  // blind, confused, paralysed, slow
		cast_monster_spell(m_, 139);
		EXPECT_EQ(p_ptr->chp, 1000 - 12);
		EXPECT_EQ(p_ptr->blind, 9);
		EXPECT_EQ(p_ptr->confused, 6);
		EXPECT_EQ(p_ptr->paralyzed, 7);
		EXPECT_EQ(p_ptr->slow, 7);
	}
	p_ptr->blind = p_ptr->confused = p_ptr->paralyzed = p_ptr->slow = 0;
	// The three defences block their effects without drawing a roll, so the single 0 goes to the
	// slowing: 4 + 0 = 4. Free action does not stop this slowing, unlike that of spell 158.
	p_ptr->free_act = p_ptr->resist_blind = p_ptr->resist_confu = true;
	{
		ScriptedRand dice{0};
		ones(dice, 12);
		dice.push(0);  // only the slowing
		cast_monster_spell(m_, 139);
		EXPECT_EQ(p_ptr->paralyzed + p_ptr->blind + p_ptr->confused, 0);
		EXPECT_EQ(p_ptr->slow, 4);
	}
	said();
	p_ptr->chp = 1000;
	ScriptedRand dice{0};
	// Fifteen dice go to the damage and ten to the cut, which explains why 15 hit points are lost
	// and the cut is 10.
	ones(dice, 15 + 10);
	cast_monster_spell(m_, 143);
	EXPECT_EQ(said().front(), "The cave orc points at you, screaming the word DIE!");
	EXPECT_EQ(p_ptr->chp, 1000 - 15);
	EXPECT_EQ(p_ptr->cut, 10);
}

// The defence is looked at before the saving throw, so those rows script no roll at all. A defence
// is remembered by the monster, whereas a lucky save teaches it nothing.
TEST_F(MonsterSpells, StatusSpellsAgainstDefencesAndSaves)
{
	orc().flags2 = RF2_SMART;
	smart_learn = true;
	struct Case {
		int spell;
		void (*defend)();
		std::vector<s32b> rolls;
		const char *answer;  // nullptr: the state takes hold
		// A pointer to a member lets a single loop check a different timer of the player in each
		// row.
		s16b player_type::*state;
		int value;
		u32b learnt;
	};
	const Case cases[] = {
		{155, [] { p_ptr->resist_fear = true; }, {}, "You refuse to be frightened.", &player_type::afraid, 0,
		 SM_RES_FEAR},
		{155, [] {}, {0, 2}, nullptr, &player_type::afraid, 6, 0},
		{155, [] { p_ptr->skill_sav = 1; }, {0}, "You refuse to be frightened.", &player_type::afraid, 0, 0},
		{156, [] { p_ptr->resist_blind = true; }, {}, "You are unaffected!", &player_type::blind, 0, SM_RES_BLIND},
		{156, [] { p_ptr->skill_sav = 1; }, {0}, "You resist the effects!", &player_type::blind, 0, 0},
		{156, [] {}, {0, 3}, nullptr, &player_type::blind, 15, 0},
		{157, [] { p_ptr->resist_confu = true; }, {}, "You disbelieve the feeble spell.", &player_type::confused, 0,
		 SM_RES_CONFU},
		{157, [] {}, {0, 1}, nullptr, &player_type::confused, 5, 0},
		{158, [] { p_ptr->free_act = true; }, {}, "You are unaffected!", &player_type::slow, 0, SM_FREE_ACT},
		{158, [] {}, {0, 0}, nullptr, &player_type::slow, 4, 0},
		{159, [] { p_ptr->free_act = true; }, {}, "You are unaffected!", &player_type::paralyzed, 0, SM_FREE_ACT},
		{159, [] { p_ptr->skill_sav = 1; }, {0}, "You resist the effects!", &player_type::paralyzed, 0, 0},
		{159, [] {}, {0, 3}, nullptr, &player_type::paralyzed, 7, 0},
	};
	const player_type keep = *p_ptr;
	for (const Case &c : cases) {
		c.defend();
		mon().smart = 0;
		ScriptedRand dice;
		for (s32b r : c.rolls) dice.push(r);
		cast_monster_spell(m_, c.spell);
		EXPECT_EQ(dice.remaining(), 0u) << c.spell;
		EXPECT_EQ(p_ptr->*c.state, c.value) << c.spell;
		EXPECT_EQ(mon().smart, c.learnt) << c.spell;
		const Msgs msgs = said();
		if (c.answer) {
			// The casting text is copied from the result itself, so this checks that exactly two
			// messages came and that the second is the answer.
			EXPECT_EQ(msgs, (Msgs{msgs.front(), c.answer})) << c.spell;
		}
		*p_ptr = keep;
	}
}

// The first message alone is checked, because several of these spells go on to say more. The
// script is longer than some of them need, and leftovers do not matter here.
TEST_F(MonsterSpells, StatusSpellsHaveTheirOwnWordsForTheBlind)
{
	p_ptr->blind = 3;
	mon().ml = false;
	p_ptr->resist_fear = p_ptr->resist_blind = p_ptr->resist_confu = p_ptr->free_act = true;
	struct Case { int spell; const char *heard; };
	const Case cases[] = {
		{155, "It mumbles, and you hear scary noises."},
		{156, "It mumbles."},
		{157, "It mumbles, and you hear puzzling noises."},
		{158, "It drains power from your muscles!"},
		{159, "It mumbles."},
		{138, "You feel something focusing on your mind."},
		{143, "It screams the word 'DIE!'"},
		{142, "It mumbles loudly."},
		{170, "It mumbles strangely."},
		{173, "It mumbles, and then cackles evilly."},
	};
	for (const Case &c : cases) {
		ScriptedRand dice{99};
		ones(dice, 30);
		cast_monster_spell(m_, c.spell);
		EXPECT_EQ(said().front(), c.heard) << c.spell;
	}
}

// The drain asks for randint(level) / 2 + 1 points but takes no more than the player has, and the
// monster gains six times what was really taken. Mana and the chi meter follow the same rule.
TEST_F(MonsterSpells, DrainingHealsSixfoldUpToTheMaximum)
{
	orc().level = 20;
	smart_learn = true;
	orc().flags2 = RF2_SMART;
	p_ptr->csp = 30;
	p_ptr->csp_frac = 100;
	p_ptr->msp = 30;
	// The monster's health bar is being shown to the player, so healing it must ask for a redraw
	// of the bar.
	p_ptr->health_who = m_;
	mon().hp = 100;
	{
		ScriptedRand dice{9};  // randint 10: 10 / 2 + 1 = 6
		cast_monster_spell(m_, 137);
		EXPECT_EQ(p_ptr->csp, 24);
		EXPECT_EQ(p_ptr->csp_frac, 100);
		// Six points drained heal 36, from 100 to 136.
		EXPECT_EQ(mon().hp, 136);
		EXPECT_TRUE(p_ptr->redraw & PR_MANA);
		EXPECT_TRUE(p_ptr->redraw & PR_HEALTH);
		EXPECT_EQ(said(), (Msgs{"The cave orc draws psychic energy from you!", "The cave orc appears healthier."}));
	}
	{
		p_ptr->csp = 3;
		mon().hp = 299;
		// randint(20) shows 20, so 20 / 2 + 1 = 11 is asked for while 3 are left. All 3 go, the
		// fraction is cleared with them, and 299 + 18 is cut to the maximum of 300.
		ScriptedRand dice{19};  // 11, more than is left
		cast_monster_spell(m_, 137);
		EXPECT_EQ(p_ptr->csp, 0);
		EXPECT_EQ(p_ptr->csp_frac, 0);
		EXPECT_EQ(mon().hp, 300);
	}
	said();
	{
		// Nothing to drain: no message, but the monster learns.
		p_ptr->msp = 0;
		mon().smart = 0;
		cast_monster_spell(m_, 137);
		EXPECT_TRUE(said().empty());
		EXPECT_EQ(mon().smart, SM_NO_MANA);
	}
	{
		p_ptr->c_meter = 4;
		mon().hp = 10;
		ScriptedRand dice{19};
		cast_monster_spell(m_, 193);
		EXPECT_EQ(p_ptr->c_meter, 0);
		// The same roll asks for 11 but the meter holds 4, so the gain is 4 * 6 = 24 and not 66.
		EXPECT_EQ(mon().hp, 34);
		EXPECT_TRUE(p_ptr->redraw & PR_METER);
		EXPECT_EQ(said().front(), "The cave orc draws chi energy from you!");
		// The second cast meets an empty meter: no message, but the monster learns that there is
		// nothing to take.
		cast_monster_spell(m_, 193);
		EXPECT_TRUE(said().empty());
		EXPECT_TRUE(mon().smart & SM_NO_METER);
	}
}

// For a race of speed 110 haste adds 10 while the monster is below 120, then 2 at a time, and
// nothing once it reaches 130. The last row starts at 195, where a full step would give 205, and
// must stop at 199, the end of the speed table.
TEST_F(MonsterSpells, HasteStopsAtTwentyOverTheRaceAndInsideTheTable)
{
	struct Case { int race_speed; int before; int after; bool faster; };
	const Case cases[] = {
		{110, 110, 120, true}, {110, 119, 129, true}, {110, 120, 122, true}, {110, 129, 131, true},
		{110, 130, 130, false}, {195, 195, 199, true},
	};
	for (const Case &c : cases) {
		orc().speed = static_cast<byte>(c.race_speed);
		mon().mspeed = static_cast<byte>(c.before);
		cast_monster_spell(m_, 160);
		EXPECT_EQ(mon().mspeed, c.after) << c.before;
		const Msgs msgs = said();
		EXPECT_EQ(msgs.front(), "The cave orc concentrates on his body.");
		EXPECT_EQ(has(msgs, "The cave orc starts moving faster."), c.faster) << c.before;
	}
}

// Healing gives six hit points per level: 10 * 6 = 60 takes 100 to 160, and 250 is held at the
// maximum of 300. It also ends the monster's fear at once, whatever time was left.
TEST_F(MonsterSpells, HealingMendsAndRestoresCourage)
{
	orc().level = 10;
	mon().hp = 100;
	mon().monfear = 5;
	cast_monster_spell(m_, 162);
	EXPECT_EQ(mon().hp, 160);
	EXPECT_EQ(mon().monfear, 0);
	EXPECT_EQ(said(), (Msgs{"The cave orc concentrates on his wounds.", "The cave orc looks healthier.",
	                       "The cave orc recovers his courage."}));
	mon().hp = 250;
	p_ptr->blind = 1;
	mon().ml = false;
	cast_monster_spell(m_, 162);
	EXPECT_EQ(mon().hp, 300);
	// Reaching full health has its own wording, and a blind player hears it instead of seeing it.
	EXPECT_EQ(said(), (Msgs{"It mumbles.", "It sounds REALLY healthy!"}));
}

TEST_F(MonsterSpells, TeleportsMoveTheRightOne)
{
	// Teleporting searches for a free grid with many draws, too many to script, so this test uses
	// the normal generator with a fixed seed and checks rules rather than exact grids.
	Rand_quick = false;
	Rand_state_init(77);
	cast_monster_spell(m_, 164);
	EXPECT_EQ(said().front(), "The cave orc blinks away.");
	// The map and the monster record must name the same grid after the move.
	EXPECT_EQ(cave_m_idx[mon().fy][mon().fx], m_);
	EXPECT_FALSE(mon().fy == 3 && mon().fx == 8);

	// Called back: the player lands next to the caster.
	cave_m_idx[mon().fy][mon().fx] = 0;
	mon().fy = 5;
	mon().fx = 15;
	cave_m_idx[5][15] = m_;
	cast_monster_spell(m_, 168);
	EXPECT_EQ(said().front(), "The cave orc commands you to return.");
	EXPECT_LE(distance(p_ptr->py, p_ptr->px, 5, 15), 2);

	cast_monster_spell(m_, 169);
	EXPECT_EQ(said().front(), "The cave orc teleports you away.");

	p_ptr->resist_nexus = true;
	cast_monster_spell(m_, 170);
	EXPECT_EQ(said(), (Msgs{"The cave orc gestures at your feet.", "You are unaffected!"}));
}

TEST_F(MonsterSpells, ForgetfulnessIsResisted)
{
	p_ptr->skill_sav = 50;
	ScriptedRand dice{10};
	cast_monster_spell(m_, 174);
	EXPECT_EQ(said(), (Msgs{"The cave orc tries to blank your mind.", "You resist the effects!"}));
}

// One spell from each word, picked by its place in the list. Seeing a cast sets the flag and
// raises one counter: innate for the first word, spell for the second and third. The frog summon
// from the fourth word leaves these words and both counters alone, and a blind player learns
// nothing.
TEST_F(MonsterSpells, SeenSpellsTeachTheirLore)
{
	spells(RF4_ARROW_1, RF5_BO_COLD, RF6_BLINK, RF7_S_FROG);
	struct Case { int pick; bool blind; u32b f4, f5, f6; int inate, spell; };
	const Case cases[] = {
		{0, false, RF4_ARROW_1, 0, 0, 1, 0},
		{1, false, 0, RF5_BO_COLD, 0, 0, 1},
		{2, false, 0, 0, RF6_BLINK, 0, 1},
		{3, false, 0, 0, 0, 0, 0},
		{0, true, 0, 0, 0, 0, 0},
	};
	for (const Case &c : cases) {
		lore_[R_ORC] = monster_lore{};
		p_ptr->blind = c.blind ? 5 : 0;
		// The blink case moves the monster, so each case first brings it back to its starting
		// grid.
		cave_m_idx[mon().fy][mon().fx] = 0;
		mon().fy = 3;
		mon().fx = 8;
		cave_m_idx[3][8] = m_;
		ScriptedRand dice{0, c.pick};
		// Enough zeros for the frost bolt's six dice; the other spells may leave some unused.
		ones(dice, 6);
		EXPECT_TRUE(make_attack_spell(m_));
		const monster_lore &l = lore_[R_ORC];
		EXPECT_EQ(l.r_flags4, c.f4) << c.pick;
		EXPECT_EQ(l.r_flags5, c.f5) << c.pick;
		EXPECT_EQ(l.r_flags6, c.f6) << c.pick;
		EXPECT_EQ(l.r_cast_inate, c.inate) << c.pick;
		EXPECT_EQ(l.r_cast_spell, c.spell) << c.pick;
		said();
	}
	lore_[R_ORC] = monster_lore{};
	// The counter is already at 255 and must stay there rather than wrap round to 0.
	lore_[R_ORC].r_cast_inate = 255;
	spells(RF4_ARROW_1);
	ScriptedRand dice{0, 0};
	make_attack_spell(m_);
	EXPECT_EQ(lore_[R_ORC].r_cast_inate, 255);
}

// ----------------------------------------------------------------- summons

class MonsterSummons : public MonsterSpells {
protected:
	MonsterSummons() : monsters_(64)
	{
		m_list = monsters_.data();
		w_.limits().m_max = 64;
		// Resizing may move the race and lore arrays, so the global pointers to them are set again
		// right after. Any reference to a race taken before this point must not be used.
		races_.resize(R_KINDS);
		lore_.resize(R_KINDS);
		r_info = races_.data();
		l_list = lore_.data();
		w_.limits().r_max = R_KINDS;
		// Slot 0 is not used, so an empty list starts with m_max at 1; the orc placed by the base
		// fixture is dropped and a new one is made further down.
		m_max = 1;
		m_cnt = 0;
		for (auto &r : races_) r.cur_num = 0;
		struct Kind { int idx; char c; u32b f1; u32b f3; };
		// Some kinds are marked by their symbol and others by a race flag. The balrog has the
		// symbol but no demon flag, and the imp has the flag with a different symbol, so a filter
		// that looks at the wrong one brings the wrong race.
		const Kind kinds[] = {
			{R_GOON, 'a', 0, 0}, {R_SPIDER, 'S', 0, 0}, {R_HOUND, 'Z', 0, 0}, {R_HYDRA, 'M', 0, 0},
			{R_ANGEL, 'A', 0, 0}, {R_IMP, 'u', 0, RF3_DEMON}, {R_BALROG, 'U', 0, 0}, {R_ZOMBIE, 'z', 0, RF3_UNDEAD},
			{R_LICH, 'L', 0, RF3_UNDEAD}, {R_DRAKE, 'd', 0, RF3_DRAGON}, {R_WYRM, 'D', 0, 0},
			{R_WRAITH, 'W', RF1_UNIQUE, RF3_UNDEAD}, {R_FROG, 'R', 0, RF3_FROG}, {R_ORCLING, 'o', 0, 0},
		};
		for (const Kind &k : kinds) {
			monster_race &r = races_[k.idx];
			// Starts from a complete race so the fields not set below hold usable values.
			r = races_[R_WITCH];
			r.d_char = r.x_char = k.c;
			r.flags1 = k.f1;
			r.flags3 = k.f3;
			r.level = 1;
			r.rarity = 1;
			r.hdice = r.hside = 1;
			// A unique may exist once at a time; the others have room for a whole group.
			r.max_num = (k.f1 & RF1_UNIQUE) ? 1 : 100;
		}
		// A rarity of 0 keeps the base fixture's own races out of the table built below, so they
		// cannot turn up as summons.
		races_[R_WITCH].rarity = 0;
		races_[R_GHOST].rarity = 0;
		races_[R_KING].rarity = 0;
		races_[R_HIDDEN].rarity = 0;
		orc().rarity = 0;
		for (int i = 1; i < R_KINDS; i++) {
			if (!races_[i].rarity) continue;
			alloc_entry e{};
			e.index = static_cast<s16b>(i);
			e.level = 1;
			// Equal chances for all races, so none is crowded out by the odds in the table.
			e.prob1 = e.prob2 = e.prob3 = 100;
			table_.push_back(e);
		}
		// The pointer is taken after the loop, because a growing vector may move its contents.
		alloc_race_table = table_.data();
		alloc_race_size = static_cast<s16b>(table_.size());
		m_ = monster(3, 8);
		mon().hp = mon().maxhp = 300;
		mon().cdis = 5;
		// Summoning draws for the grid, the race and the number of creatures, so it runs on the
		// normal generator with a fixed seed.
		Rand_quick = false;
		Rand_state_init(99);
	}

	// The new races are numbered from R_MAX on, directly behind those of the base fixture, and
	// R_KINDS is the size the arrays must have.
	enum : s16b {
		R_GOON = R_MAX, R_SPIDER, R_HOUND, R_HYDRA, R_ANGEL, R_IMP, R_BALROG, R_ZOMBIE, R_LICH, R_DRAKE, R_WYRM,
		R_WRAITH, R_FROG, R_ORCLING, R_KINDS
	};

	// The races of every monster but the caster, and how many there are.
	std::multiset<int> arrivals() const
	{
		std::multiset<int> out;
		for (int i = 1; i < m_max; i++)
			if (i != m_ && m_list[i].r_idx) out.insert(m_list[i].r_idx);
		return out;
	}
	// Removes everything but the caster between two cases. The race count has to go down too: the
	// wraith is unique, and while it is counted as alive it could not come again.
	void clear_arrivals()
	{
		for (int i = 1; i < m_max; i++) {
			if (i == m_ || !m_list[i].r_idx) continue;
			races_[m_list[i].r_idx].cur_num--;
			cave_m_idx[m_list[i].fy][m_list[i].fx] = 0;
			m_list[i] = monster_type{};
			m_cnt--;
		}
	}

	std::vector<monster_type> monsters_;
	std::vector<alloc_entry> table_;
	// The guards are declared after the two vectors, so they are destroyed first: the global
	// pointers get their old values back before the memory they point to is freed. They also take
	// those old values before the constructor body changes anything.
	GlobalGuard<decltype(m_list)> keep_m_{m_list};
	GlobalGuard<decltype(m_max)> keep_m_max_{m_max};
	GlobalGuard<decltype(m_cnt)> keep_m_cnt_{m_cnt};
	GlobalGuard<decltype(alloc_race_table)> keep_table_{alloc_race_table};
	GlobalGuard<decltype(alloc_race_size)> keep_table_size_{alloc_race_size};
	GlobalGuard<decltype(get_mon_num_hook)> keep_filter_{get_mon_num_hook};
	GlobalGuard<decltype(summon_kin_type)> keep_kin_{summon_kin_type};
	GlobalGuard<decltype(monster_level)> keep_level_{monster_level};
	GlobalGuard<decltype(rating)> keep_rating_{rating};
	GlobalGuard<decltype(num_repro)> keep_repro_{num_repro};
	GlobalGuard<decltype(repair_mflag_born)> keep_born_{repair_mflag_born};
	GlobalGuard<decltype(repair_mflag_nice)> keep_nice_{repair_mflag_nice};
	GlobalGuard<decltype(shimmer_monsters)> keep_shimmer_{shimmer_monsters};
};

TEST_F(MonsterSummons, EachSummonBringsItsKind)
{
	// An empty set of races accepts any kind, as for the general call for help. The count called
	// most is an upper limit, since a creature that finds no room or no race does not come.
	struct Case { int spell; std::set<int> races; std::size_t most; const char *text; };
	const Case cases[] = {
		{176, {R_ORCLING}, 6, "The cave orc magically summons his kin."},
		{177, {R_BALROG}, 8, "The cave orc magically summons greater demons!"},
		{178, {}, 1, "The cave orc magically summons help!"},
		{180, {R_GOON}, 6, "The cave orc magically summons goons."},
		{181, {R_SPIDER}, 6, "The cave orc magically summons spiders."},
		{182, {R_HOUND}, 6, "The cave orc magically summons hounds."},
		{183, {R_HYDRA}, 6, "The cave orc magically summons Hententmons."},
		{184, {R_ANGEL}, 1, "The cave orc magically summons an angel!"},
		{185, {R_IMP}, 1, "The cave orc magically summons a hellish adversary!"},
		{186, {R_ZOMBIE, R_LICH, R_WRAITH}, 1, "The cave orc magically summons an undead adversary!"},
		{187, {R_DRAKE}, 1, "The cave orc magically summons a dragon!"},
		{188, {R_LICH, R_WRAITH}, 8, "The cave orc magically summons greater undead!"},
		{189, {R_WYRM}, 8, "The cave orc magically summons ancient dragons!"},
		{190, {R_WRAITH, R_LICH}, 16, "The cave orc magically summons mighty undead opponents!"},
		{191, {R_WRAITH, R_LICH}, 16, "The cave orc magically summons special opponents!"},
		{192, {R_FROG}, 6, "The cave orc magically summons frogs!"},
	};
	for (const Case &c : cases) {
		cast_monster_spell(m_, c.spell);
		EXPECT_EQ(said().front(), c.text) << c.spell;
		// At least one creature must have come; otherwise the check of the races below would pass
		// with nothing to look at.
		const std::multiset<int> came = arrivals();
		EXPECT_GT(came.size(), 0u) << c.spell;
		EXPECT_LE(came.size(), c.most) << c.spell;
		for (int r : came) {
			if (!c.races.empty()) {
				EXPECT_TRUE(c.races.count(r)) << c.spell << " brought " << r;
			}
			EXPECT_LE(distance(m_list[m_].fy, m_list[m_].fx, 3, 8), 2);
		}
		clear_arrivals();
	}
}

// The wording follows both the number and the kind: a single arrival is something, a group is many
// things, and greater demons, greater undead and ancient dragons each have a phrase of their own.
TEST_F(MonsterSummons, TheBlindHearWhatArrives)
{
	p_ptr->blind = 4;
	mon().ml = false;
	struct Case { int spell; const char *heard; };
	const Case cases[] = {
		{176, "You hear many things appear nearby."}, {177, "You hear many evil things appear nearby."},
		{184, "You hear something appear nearby."}, {188, "You hear many creepy things appear nearby."},
		{189, "You hear many powerful things appear nearby."}, {192, "You hear many things appear nearby."},
	};
	for (const Case &c : cases) {
		cast_monster_spell(m_, c.spell);
		EXPECT_EQ(said(), (Msgs{"It mumbles.", c.heard})) << c.spell;
		clear_arrivals();
	}
	// Nothing came: nothing heard.
	p_ptr->kekkai = 1;
	cast_monster_spell(m_, 179);
	EXPECT_EQ(said(), (Msgs{"It mumbles."}));
}

}  // namespace
