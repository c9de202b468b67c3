// Projection effects on one monster: every damaging type with and without
// the race's resistance, the status effects with their saving throws,
// polymorph, cloning and the swamp with their limits, the uniques' and
// casters' exceptions, the notice flag and the pass counters.
#include "magic/project_monster.h"

#include "magic/project.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/alloc.h"
#include "objects/tval.h"
#include "player/player.h"
#include "player/player_world.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// Eight grids east of the player in the room's middle row, with open floor around it for moves and
// offspring.
constexpr int MY = 3, MX = 10;  // where the tests' monster stands

// Puts one monster in an open room and evens out the races, so that a test can predict hit points,
// messages and counters. Globals that the effects write are held by the guards below.
class ProjectM : public PlayerWorld {
protected:
	ProjectM()
	{
		fresh_level();
		// The replacement dodge leaves an object of this sval behind; its test looks for K_JUNK.
		w_.kinds()[K_JUNK].sval = SV_JUNK_REPLACEMENT;
		for (monster_race &r : races_) {
			// One die with one side gives a newly made monster exactly one hit point, which the
			// chaos test relies on.
			r.hdice = r.hside = 1;
			r.flags3 |= RF3_NO_FEAR;  // no fear from wounds unless a test asks
		}
		p_ptr->expfact = 100;
		p_ptr->health_who = 0;
		p_ptr->monster_race_idx = 0;
		// said() hands over the messages so far and empties the list, so a bare call discards what
		// the setup produced.
		said();
	}

	// An open room with the player at its west end, and no monsters.
	void fresh_level()
	{
		lay({"##############################",
		     "#............................#",
		     "#............................#",
		     "#.@..........................#",
		     "#............................#",
		     "#............................#",
		     "##############################"});
		// The counts of living monsters per race must match the emptied level, or a later check of
		// cur_num would include monsters from the case before.
		for (monster_race &r : races_) r.cur_num = 0;
	}

	// Places a sleeping monster at full health. The sleep of 40 lets a test tell a woken monster
	// (0) from one that was never touched (40).
	s16b target(int r_idx = R_ORC, int hp = 200)
	{
		const s16b m = monster(MY, MX, r_idx);
		m_list[m].hp = m_list[m].maxhp = static_cast<s16b>(hp);
		m_list[m].csleep = 40;
		return m;
	}

	// Renames a race; names that the effects test for need their own text.
	void rename(int r_idx, const char *name)
	{
		// A race's name is an offset into one shared text. The new name goes at the end with its
		// closing zero, so the other offsets stay valid, and r_name is set again because the
		// insert can move the buffer.
		races_[r_idx].name = static_cast<u32b>(r_names_.size());
		r_names_.insert(r_names_.end(), name, name + std::strlen(name) + 1);
		r_name = r_names_.data();
	}

	// The races that polymorph may draw.
	void allow_races(std::initializer_list<int> races)
	{
		table_.clear();
		for (int r : races) {
			alloc_entry e{};
			e.index = static_cast<s16b>(r);
			e.level = races_[r].level;
			// Equal chances, so no allowed race is favoured.
			e.prob1 = e.prob2 = e.prob3 = 100;
			table_.push_back(e);
		}
		// Taken after the last push_back, since growing the table can move it. An empty list gives
		// a size of 0, a case poly_r_idx must cope with.
		alloc_race_table = table_.data();
		alloc_race_size = static_cast<s16b>(table_.size());
	}

	// Declared before the guards. Members are destroyed in reverse order, so the table outlives
	// the guard on the pointer to it.
	std::vector<alloc_entry> table_;
	RandGuard keep_rand_;
	// The second argument is the value a test starts with, so the counter begins at 0 for each
	// test. Tests that loop over cases and check it must reset it themselves.
	GlobalGuard<decltype(project_m_n)> keep_n_{project_m_n, 0};
	GlobalGuard<decltype(project_m_y)> keep_y_{project_m_y, 0};
	GlobalGuard<decltype(project_m_x)> keep_x_{project_m_x, 0};
	GlobalGuard<decltype(alloc_race_table)> keep_table_{alloc_race_table};
	GlobalGuard<decltype(alloc_race_size)> keep_table_size_{alloc_race_size, s16b{0}};
	GlobalGuard<decltype(get_mon_num_hook)> keep_filter_{get_mon_num_hook, nullptr};
	// New monsters from polymorph and cloning mark the turn and the level.
	GlobalGuard<decltype(repair_mflag_born)> keep_born_{repair_mflag_born};
	GlobalGuard<decltype(repair_mflag_nice)> keep_nice_{repair_mflag_nice};
	GlobalGuard<decltype(shimmer_monsters)> keep_shimmer_{shimmer_monsters};
	GlobalGuard<decltype(rating)> keep_rating_{rating};
	GlobalGuard<decltype(num_repro)> keep_repro_{num_repro};
};

// Every draw answers its lowest value: resistances divide by 7 and the
// status amounts take their smallest roll.
struct LowRolls : ScriptedRand {
	// Forty zeros are a supply, not an exact script: the tests using them don't check what is left
	// over.
	LowRolls() { for (int i = 0; i < 40; i++) push(0); }
};

std::string orc(const char *note) { return std::string("The cave orc") + note; }

// Each case hits a 200-point orc for 30 with the lowest rolls, then checks the loss, status
// effects, note and what the player learnt about the race.
TEST_F(ProjectM, DamageTypesWithAndWithoutTheirResistance)
{
	struct Case {
		const char *what;
		int typ;
		u32b f3, f4;
		// Points lost out of 30 dealt. A breather's 12 is 30 * 3 / 7 and its 8 is 30 * 2 / 7, both
		// rounded down.
		int loss;
		const char *note;  // nullptr: no note
		// The exact flags learnt. A flag that played no part teaches nothing: fire on a
		// cold-immune orc leaves this at 0.
		u32b lore3;
		bool obvious;
		// These default to 0, so only rows with a status effect spell them out.
		int stun = 0, conf = 0, silence = 0;
	};
	// Rows that set two flags fix which one wins. A light breather that is also hurt by light
	// resists, losing 8 and not 60. An undead nether breather is immune, not merely resistant,
	// while an evil one counts as a breather. Ice on a cold-immune orc does 3 damage, yet the stun
	// still lands and its note replaces the resistance note.
	const Case cases[] = {
		{"arrow", GF_ARROW, 0, 0, 30, nullptr, 0, true},
		{"holy orb, evil", GF_HOLY_ORB, RF3_EVIL, 0, 60, " is hit hard.", RF3_EVIL, true},
		{"holy orb", GF_HOLY_ORB, 0, 0, 30, nullptr, 0, true},
		{"weak light, hurt", GF_LITE_WEAK, RF3_HURT_LITE, 0, 30, " cringes from the light!", RF3_HURT_LITE, true},
		{"weak light", GF_LITE_WEAK, 0, 0, 0, nullptr, 0, false},
		{"plasma breather", GF_PLASMA, 0, RF4_BR_PLAS, 12, " resists.", 0, true},
		{"ice, cold-immune: the stun stays", GF_ICE, RF3_IM_COLD, 0, 3, " is dazed.", RF3_IM_COLD, true, 2},
		{"gravity breather", GF_GRAVITY, 0, RF4_BR_GRAV, 12, " resists.", 0, true},
		{"inertia breather", GF_INERTIA, 0, RF4_BR_INER, 12, " resists.", 0, true},
		{"force, wall breather: no stun", GF_FORCE, 0, RF4_BR_WALL, 12, " resists.", 0, true},
		{"force", GF_FORCE, 0, 0, 30, " is dazed.", 0, true, 1},
		{"time breather", GF_TIME, 0, RF4_BR_TIME, 12, " resists.", 0, true},
		{"acid-immune", GF_ACID, RF3_IM_ACID, 0, 3, " resists a lot.", RF3_IM_ACID, true},
		{"elec-immune", GF_ELEC, RF3_IM_ELEC, 0, 3, " resists a lot.", RF3_IM_ELEC, true},
		{"fire-immune", GF_FIRE, RF3_IM_FIRE, 0, 3, " resists a lot.", RF3_IM_FIRE, true},
		{"cold-immune", GF_COLD, RF3_IM_COLD, 0, 3, " resists a lot.", RF3_IM_COLD, true},
		{"poison-immune", GF_POIS, RF3_IM_POIS, 0, 3, " resists a lot.", RF3_IM_POIS, true},
		{"fire, cold-immune", GF_FIRE, RF3_IM_COLD, 0, 30, nullptr, 0, true},
		{"light breather", GF_LITE, RF3_HURT_LITE, RF4_BR_LITE, 8, " resists.", 0, true},
		{"light, hurt", GF_LITE, RF3_HURT_LITE, 0, 60, " cringes from the light!", RF3_HURT_LITE, true},
		{"dark breather", GF_DARK, 0, RF4_BR_DARK, 8, " resists.", 0, true},
		{"silence", GF_SILENCE, 0, 0, 30, nullptr, 0, true, 0, 0, 2},
		{"confusion breather", GF_CONFUSION, 0, RF4_BR_CONF, 8, " resists.", 0, true},
		{"confusion, no-conf", GF_CONFUSION, RF3_NO_CONF, 0, 15, " resists somewhat.", 0, true},
		{"confusion", GF_CONFUSION, 0, 0, 30, " looks confused.", 0, true, 0, 11},
		{"sound breather", GF_SOUND, 0, RF4_BR_SOUN, 8, " resists.", 0, true},
		{"sound", GF_SOUND, 0, 0, 30, " is dazed.", 0, true, 11},
		{"shards breather", GF_SHARDS, 0, RF4_BR_SHAR, 12, " resists.", 0, true},
		{"nexus breather", GF_NEXUS, 0, RF4_BR_NEXU, 12, " resists.", 0, true},
		{"nether, undead", GF_NETHER, RF3_UNDEAD, RF4_BR_NETH, 0, " is immune.", RF3_UNDEAD, true},
		{"nether breather", GF_NETHER, RF3_EVIL, RF4_BR_NETH, 12, " resists.", 0, true},
		{"nether, evil", GF_NETHER, RF3_EVIL, 0, 15, " resists somewhat.", RF3_EVIL, true},
		{"chaos breather: no confusion", GF_CHAOS, 0, RF4_BR_CHAO, 12, " resists.", 0, true},
		{"disenchantment breather", GF_DISENCHANT, 0, RF4_BR_DISE, 12, " resists.", 0, true},
		{"stun", GF_STUN, 0, 0, 30, " is dazed.", 0, true, 2},
		{"stone to mud, hurt", GF_KILL_WALL, RF3_HURT_ROCK, 0, 30, " loses some skin!", RF3_HURT_ROCK, true},
		{"stone to mud", GF_KILL_WALL, 0, 0, 0, nullptr, 0, false},
		{"dispel all", GF_DISP_ALL, 0, 0, 30, " shudders.", 0, true},
		{"dispel evil, evil", GF_DISP_EVIL, RF3_EVIL, 0, 30, " shudders.", RF3_EVIL, true},
		{"drain life, undead", GF_DRAIN_LIFE, RF3_UNDEAD, 0, 0, " is unaffected!", RF3_UNDEAD, false},
		{"drain life", GF_DRAIN_LIFE, 0, 0, 30, nullptr, 0, true},
		{"mana", GF_MANA, RF3_IM_FIRE, RF4_BR_MANA, 30, nullptr, 0, true},
		// Each resisted type on a race without the resistance.
		{"water", GF_WATER, 0, 0, 30, nullptr, 0, true},
		{"plasma", GF_PLASMA, 0, 0, 30, nullptr, 0, true},
		{"ice", GF_ICE, 0, 0, 30, " is dazed.", 0, true, 2},
		{"inertia", GF_INERTIA, 0, 0, 30, nullptr, 0, true},
		{"time", GF_TIME, 0, 0, 30, nullptr, 0, true},
		{"acid", GF_ACID, 0, 0, 30, nullptr, 0, true},
		{"light", GF_LITE, 0, 0, 30, nullptr, 0, true},
		{"dark", GF_DARK, 0, 0, 30, nullptr, 0, true},
		{"shards", GF_SHARDS, 0, 0, 30, nullptr, 0, true},
		{"nexus", GF_NEXUS, 0, 0, 30, nullptr, 0, true},
		{"nether", GF_NETHER, 0, 0, 30, nullptr, 0, true},
		{"disenchantment", GF_DISENCHANT, 0, 0, 30, nullptr, 0, true},
		{"explosion", GF_EXPLOSION, 0, 0, 30, nullptr, 0, true},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		// Lore flags build up over hits, so each case starts with none.
		lore_[R_ORC] = monster_lore{};
		// The flags are overwritten, so RF3_NO_FEAR has to be given again; without it a wound
		// could add a fear message.
		races_[R_ORC].flags3 = RF3_NO_FEAR | c.f3;
		races_[R_ORC].flags4 = c.f4;
		const s16b m = target();
		LowRolls rolls;
		EXPECT_EQ(project_m(-1, 0, MY, MX, 30, c.typ), c.obvious);
		EXPECT_EQ(m_list[m].hp, 200 - c.loss);
		EXPECT_EQ(m_list[m].csleep, 0) << "every hit wakes it";
		EXPECT_EQ(m_list[m].stunned, c.stun);
		EXPECT_EQ(m_list[m].confused, c.conf);
		EXPECT_EQ(m_list[m].silenced, c.silence);
		EXPECT_EQ(lore_[R_ORC].r_flags3, c.lore3);
		// Read once into a variable, because said() empties the list.
		const Msgs msgs = said();
		if (c.note) {
			EXPECT_EQ(msgs, Msgs{orc(c.note)});
		} else {
			EXPECT_LE(msgs.size(), 1u) << "at most the pain message";
		}
		// Clears the room, as the next case puts its monster on the same grid.
		fresh_level();
	}
}

// Resistances that come from a race's name or symbol. The water spirit shows that both can matter:
// as 'E' it is immune, as 'v' the same name takes the full 30.
TEST_F(ProjectM, NamesAndSymbolsThatResist)
{
	struct Case {
		const char *name;
		char glyph;
		int typ;
		int loss;
		const char *note;
	};
	const Case cases[] = {
		{"Water spirit", 'E', GF_WATER, 0, " is immune."},
		{"Water spirit", 'v', GF_WATER, 30, nullptr},
		{"Plasma hound", 'Z', GF_PLASMA, 12, " resists."},
		{"Nexus quylthulg", 'Q', GF_NEXUS, 12, " resists."},
		{"Disenchanter eye", 'e', GF_DISENCHANT, 12, " resists."},
		{"air elemental", 'E', GF_DRAIN_LIFE, 0, " is unaffected!"},
		{"golem", 'g', GF_DRAIN_LIFE, 0, " is unaffected!"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		// One race is renamed for each case in turn, so its symbol must be set each time too.
		rename(R_WITCH, c.name);
		races_[R_WITCH].d_char = c.glyph;
		const s16b m = target(R_WITCH);
		LowRolls rolls;
		project_m(-1, 0, MY, MX, 30, c.typ);
		EXPECT_EQ(m_list[m].hp, 200 - c.loss);
		const Msgs msgs = said();
		if (c.note) {
			EXPECT_EQ(msgs, Msgs{std::string("The ") + c.name + c.note});
		}
		fresh_level();
	}
}

TEST_F(ProjectM, DamageFallsWithDistanceFromTheCentre)
{
	const s16b m = target();
	EXPECT_TRUE(project_m(-1, 2, MY, MX, 100, GF_MISSILE));
	// At distance 2 the damage is a third, rounded up: 100 becomes 34, not 33.
	EXPECT_EQ(m_list[m].hp, 200 - 34);
}

// One monster serves all the cases, since none may change it. Its health, its sleep and the
// counter together show that project_m returned before doing anything.
TEST_F(ProjectM, NothingHappensWhereNoEffectCanReach)
{
	const s16b m = target();
	struct Case { const char *what; int who, y, x, typ; };
	const Case cases[] = {
		{"no monster", -1, MY, MX + 1, GF_FIRE},
		{"the caster itself", m, MY, MX, GF_FIRE},
		{"type 0", -1, MY, MX, 0},
		{"weak darkness", -1, MY, MX, GF_DARK_WEAK},
		{"radiation", -1, MY, MX, GF_RADIATION},
		{"door destruction", -1, MY, MX, GF_KILL_DOOR},
		{"trap creation", -1, MY, MX, GF_MAKE_TRAP},
		{"type 40", -1, MY, MX, 40},
		{"glyph", -1, MY, MX, GF_MAKE_GLYPH},
		{"unknown type", -1, MY, MX, 300},
		{"negative type", -1, MY, MX, -5},
		{"off the level", -1, -1, 500, GF_FIRE},
		{"dispel evil, not evil", -1, MY, MX, GF_DISP_EVIL},
		{"dispel undead, not undead", -1, MY, MX, GF_DISP_UNDEAD},
		{"banish undead, not undead", -1, MY, MX, GF_AWAY_UNDEAD},
		{"turn evil, not evil", -1, MY, MX, GF_TURN_EVIL},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		// "Off the level" passes row -1 and column 500, so the bounds must be checked before the
		// map is read.
		EXPECT_FALSE(project_m(c.who, 0, c.y, c.x, 50, c.typ));
		EXPECT_EQ(m_list[m].hp, 200);
		EXPECT_EQ(m_list[m].csleep, 40) << "it sleeps on";
		EXPECT_EQ(project_m_n, 0);
	}
	// A wall shelters even a monster that stands inside it.
	cave_set_feat(MY, MX, FEAT_GRANITE);
	// Fire did reach this monster's kind on open floor in the damage table; here the granite alone
	// stops it.
	EXPECT_FALSE(project_m(-1, 0, MY, MX, 50, GF_FIRE));
	EXPECT_EQ(m_list[m].hp, 200);
	EXPECT_EQ(said(), Msgs{});
}

TEST_F(ProjectM, NoticeFlagAndCounters)
{
	const s16b m = target();
	// With the orc as the race on display, a hit must ask for the monster window to be redrawn.
	p_ptr->monster_race_idx = R_ORC;
	EXPECT_TRUE(project_m(-1, 0, MY, MX, 5, GF_FIRE));
	EXPECT_EQ(project_m_n, 1);
	EXPECT_EQ(project_m_y, MY);
	EXPECT_EQ(project_m_x, MX);
	EXPECT_TRUE(p_ptr->window & PW_MONSTER);

	// From here the player can't see the monster: damage still applies, but the return value turns
	// false.
	m_list[m].ml = false;
	EXPECT_FALSE(project_m(-1, 0, MY, MX, 5, GF_FIRE)) << "unseen damage goes unnoticed";
	// Two hits of 5 in all, the seen one and the unseen one.
	EXPECT_EQ(m_list[m].hp, 190);
	EXPECT_EQ(project_m_n, 2);
	said();
	races_[R_ORC].flags3 |= RF3_IM_FIRE;
	EXPECT_FALSE(project_m(-1, 0, MY, MX, 30, GF_FIRE));
	EXPECT_EQ(lore_[R_ORC].r_flags3, 0u) << "an unseen resistance teaches nothing";
	// Other messages may appear here; none of them may give away the resistance.
	for (const std::string &s : said()) EXPECT_EQ(s.find("resists"), std::string::npos) << s;

	// A zero-damage weak light still wakes and counts the monster.
	m_list[m].ml = true;
	m_list[m].csleep = 30;
	EXPECT_FALSE(project_m(-1, 0, MY, MX, 30, GF_LITE_WEAK));
	EXPECT_EQ(m_list[m].csleep, 0);
	// Four calls and a count of 4: unseen hits, resisted ones and one without damage all count.
	EXPECT_EQ(project_m_n, 4);
}

// A monster with 10 points takes 40. The note depends on what kills it and on what it is: the
// race's flags, or the symbol 'v' alone, turn "dies" into "is destroyed".
TEST_F(ProjectM, DeathNotes)
{
	struct Case {
		const char *what;
		// -1 is the player; 2 is the index the witch gets below.
		int who;
		int typ;
		u32b f2, f3;
		char glyph;
		bool seen;
		std::string msg;
	};
	const Case cases[] = {
		{"by the player", -1, GF_FIRE, 0, 0, 'o', true, orc(" dies.")},
		{"demon", -1, GF_FIRE, 0, RF3_DEMON, 'o', true, orc(" is destroyed.")},
		{"mecha", -1, GF_FIRE, 0, RF3_MECHA, 'o', true, orc(" is destroyed.")},
		{"stupid", -1, GF_FIRE, RF2_STUPID, 0, 'o', true, orc(" is destroyed.")},
		{"vortex", -1, GF_FIRE, 0, 0, 'v', true, orc(" is destroyed.")},
		{"light-hurt", -1, GF_LITE, 0, RF3_HURT_LITE, 'o', true, orc(" shrivels away in the light!")},
		{"rock-hurt", -1, GF_KILL_WALL, 0, RF3_HURT_ROCK, 'o', true, orc(" dissolves!")},
		{"dispelled", -1, GF_DISP_ALL, 0, 0, 'o', true, orc(" dissolves!")},
		{"by a monster", 2, GF_FIRE, 0, 0, 'o', true, orc(" dies.")},
		{"by a monster, unseen", 2, GF_FIRE, 0, 0, 'o', false, "It dies."},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		races_[R_ORC].flags2 = c.f2;
		races_[R_ORC].flags3 = c.f3;
		races_[R_ORC].d_char = c.glyph;
		// The target must be created before the caster. On a fresh level they then take indices 1
		// and 2, and the table counts on the caster being 2.
		const s16b m = target(R_ORC, 10);
		const s16b caster = monster(1, 1, R_WITCH);
		ASSERT_EQ(caster, 2);
		m_list[m].ml = c.seen;
		// Killing an unseen monster goes unnoticed, although the message "It dies." still appears.
		EXPECT_EQ(project_m(c.who, 0, MY, MX, 40, c.typ), c.seen);
		EXPECT_EQ(cave_m_idx[MY][MX], 0);
		EXPECT_EQ(m_list[m].r_idx, 0);
		EXPECT_EQ(said(), Msgs{c.msg});
		EXPECT_EQ(project_m_n, 1) << "a killed monster still counts";
		// fresh_level() doesn't touch the counter, so it is reset here for the next case.
		project_m_n = 0;
		fresh_level();
	}
}

// A monster's projection can bring a unique down to 0 points but not kill it, quest monster or
// not. The player's own hit has no such limit.
TEST_F(ProjectM, OnlyThePlayerCanKillAUnique)
{
	for (u32b questor : {0U, RF1_QUESTOR}) {
		SCOPED_TRACE(questor ? "quest monster" : "unique");
		races_[R_KING].flags1 |= questor;
		const s16b m = target(R_KING, 10);
		const s16b caster = monster(1, 1, R_WITCH);
		EXPECT_TRUE(project_m(caster, 0, MY, MX, 50, GF_FIRE));
		EXPECT_EQ(m_list[m].r_idx, R_KING);
		// 50 damage against 10 points stops at 0, where the monster still lives.
		EXPECT_EQ(m_list[m].hp, 0);
		said();
		fresh_level();
	}
	// Back to a plain unique for the player's turn.
	races_[R_KING].flags1 &= ~RF1_QUESTOR;
	// Starting from 0 points, one more point of damage takes it below zero, and that is what
	// kills.
	const s16b m = target(R_KING, 0);
	EXPECT_TRUE(project_m(-1, 0, MY, MX, 1, GF_FIRE));
	EXPECT_EQ(m_list[m].r_idx, 0) << "the player's hit kills it";
}

// Damage from a monster caster lowers the target's points, wakes it and can kill it, but must give
// the player no experience.
TEST_F(ProjectM, AMonsterCasterHurtsDirectly)
{
	const s16b m = target(R_ORC, 50);
	const s16b caster = monster(1, 1, R_WITCH);
	// The target is on the health bar, so a hit has to ask for that bar to be redrawn.
	p_ptr->health_who = m;
	const s32b exp = p_ptr->exp;
	EXPECT_TRUE(project_m(caster, 0, MY, MX, 20, GF_FIRE));
	EXPECT_EQ(m_list[m].hp, 30);
	EXPECT_EQ(m_list[m].csleep, 0);
	EXPECT_TRUE(p_ptr->redraw & PR_HEALTH);
	// 80 is more than the 30 points left.
	EXPECT_TRUE(project_m(caster, 0, MY, MX, 80, GF_FIRE));
	EXPECT_EQ(m_list[m].r_idx, 0);
	EXPECT_EQ(p_ptr->exp, exp) << "no experience for a monster's kill";
}

TEST_F(ProjectM, StatusEffectsAndTheirSavingThrows)
{
	struct Case {
		const char *what;
		int r_idx;
		int typ;
		u32b f3;
		// nullptr stands for the fear message, which the check adds itself.
		const char *note;
		bool obvious;
		// Expected values after the effect. The monster starts asleep at 40, at speed 110 and 100
		// of 200 points, so a sleep of 0 means that it woke, even when it was unaffected.
		int sleep, speed, fear, conf, hp;
		// Resisting can teach the flag, as with RF3_NO_SLEEP, but the fearless orc teaches
		// nothing.
		u32b lore3 = 0;
	};
	// The witch (level 12) beats the lowest saving roll of 11; the orc
	// (level 7) does not.
	const Case cases[] = {
		{"sleep", R_ORC, GF_SLEEP, 0, " falls asleep!", true, 500, 110, 0, 0, 100},
		{"sleep, unique", R_KING, GF_SLEEP, RF3_NO_SLEEP, " is unaffected!", false, 0, 110, 0, 0, 100, RF3_NO_SLEEP},
		{"sleep, no-sleep", R_ORC, GF_SLEEP, RF3_NO_SLEEP, " is unaffected!", false, 0, 110, 0, 0, 100, RF3_NO_SLEEP},
		{"sleep, saved", R_WITCH, GF_SLEEP, 0, " is unaffected!", false, 0, 110, 0, 0, 100},
		{"slow", R_ORC, GF_SLOW, 0, " starts moving slower.", true, 0, 100, 0, 0, 100},
		{"slow, unique", R_KING, GF_SLOW, 0, " is unaffected!", false, 0, 110, 0, 0, 100},
		{"slow, saved", R_WITCH, GF_SLOW, 0, " is unaffected!", false, 0, 110, 0, 0, 100},
		{"speed", R_KING, GF_SPEED, 0, " starts moving faster.", true, 0, 120, 0, 0, 100},
		{"heal", R_ORC, GF_HEAL, 0, " looks healthier.", true, 0, 110, 0, 0, 130},
		{"confuse", R_ORC, GF_CONFUSE, 0, " looks confused.", true, 0, 110, 0, 4, 100},
		{"confuse, no-conf", R_ORC, GF_CONFUSE, RF3_NO_CONF, " is unaffected!", false, 0, 110, 0, 0, 100, RF3_NO_CONF},
		{"confuse, unique", R_KING, GF_CONFUSE, 0, " is unaffected!", false, 0, 110, 0, 0, 100},
		{"turn all", R_ORC, GF_TURN_ALL, 0, nullptr, true, 0, 110, 4, 0, 100},
		{"turn all, unique", R_KING, GF_TURN_ALL, 0, " is unaffected!", false, 0, 110, 0, 0, 100},
		{"turn all, fearless", R_ORC, GF_TURN_ALL, RF3_NO_FEAR, " is unaffected!", false, 0, 110, 0, 0, 100},
		{"turn all, saved", R_WITCH, GF_TURN_ALL, 0, " is unaffected!", false, 0, 110, 0, 0, 100},
		{"turn undead", R_ORC, GF_TURN_UNDEAD, RF3_UNDEAD, nullptr, true, 0, 110, 4, 0, 100, RF3_UNDEAD},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		lore_[c.r_idx] = monster_lore{};
		// Replaces the flags outright, which also removes the fixture's RF3_NO_FEAR. With it in
		// place the turning cases could never succeed.
		races_[c.r_idx].flags3 = c.f3;
		const s16b m = target(c.r_idx, 200);
		// Half health leaves room for healing: 30 points bring it to 130.
		m_list[m].hp = 100;
		LowRolls rolls;
		EXPECT_EQ(project_m(-1, 0, MY, MX, 30, c.typ), c.obvious);
		EXPECT_EQ(m_list[m].csleep, c.sleep);
		EXPECT_EQ(m_list[m].mspeed, c.speed);
		EXPECT_EQ(m_list[m].monfear, c.fear);
		EXPECT_EQ(m_list[m].confused, c.conf);
		EXPECT_EQ(m_list[m].hp, c.hp) << "status effects do no damage";
		EXPECT_EQ(lore_[c.r_idx].r_flags3, c.lore3);
		const Msgs msgs = said();
		// A unique's name stands without an article.
		std::string name = c.r_idx == R_KING ? "Orc King" : c.r_idx == R_WITCH ? "The witch" : "The cave orc";
		if (c.note) {
			EXPECT_EQ(msgs, Msgs{name + c.note});
		} else {
			EXPECT_EQ(msgs, Msgs{name + " flees in terror!"});
		}
		fresh_level();
	}
}

// A speed of 150 isn't raised and one of 60 isn't lowered. Healing 500 from 10 points ends at the
// maximum of 200.
TEST_F(ProjectM, SpeedChangesStopAtTheirLimits)
{
	const s16b m = target();
	m_list[m].mspeed = 150;
	project_m(-1, 0, MY, MX, 0, GF_SPEED);
	EXPECT_EQ(m_list[m].mspeed, 150);
	m_list[m].mspeed = 60;
	LowRolls rolls;
	project_m(-1, 0, MY, MX, 0, GF_SLOW);
	EXPECT_EQ(m_list[m].mspeed, 60);
	m_list[m].hp = 10;
	project_m(-1, 0, MY, MX, 500, GF_HEAL);
	EXPECT_EQ(m_list[m].hp, 200) << "healed up to its maximum";
}

// A monster that is already stunned gains only half of a new stun. The lowest roll gives 11, and
// 11 / 2 is 5, so 10 becomes 15. Confusion at 199 may not pass 200.
TEST_F(ProjectM, StunAndConfusionBuildUpToTheCap)
{
	const s16b m = target();
	m_list[m].stunned = 10;
	LowRolls rolls;
	project_m(-1, 0, MY, MX, 1, GF_SOUND);
	EXPECT_EQ(m_list[m].stunned, 10 + 11 / 2);
	// Only the last message is compared, as others may come before it.
	EXPECT_EQ(said().back(), orc(" is more dazed."));
	m_list[m].confused = 199;
	project_m(-1, 0, MY, MX, 1, GF_CONFUSION);
	EXPECT_EQ(m_list[m].confused, 200);
	EXPECT_EQ(said().back(), orc(" looks more confused."));
}

// The 15 is not taken as damage: the monster keeps its 200 points and is moved.
TEST_F(ProjectM, BanishingMovesTheMonsterAway)
{
	races_[R_ORC].flags3 |= RF3_EVIL;
	const s16b m = target();
	EXPECT_TRUE(project_m(-1, 0, MY, MX, 15, GF_AWAY_EVIL));
	EXPECT_EQ(cave_m_idx[MY][MX], 0);
	const monster_type &mon = m_list[m];
	// The map and the monster's own position must agree after the move.
	EXPECT_EQ(cave_m_idx[mon.fy][mon.fx], m);
	EXPECT_EQ(mon.hp, 200);
	EXPECT_EQ(said(), Msgs{orc(" disappears!")});
	// The counters record the new position, so later steps of a pass find the monster where it is
	// now.
	EXPECT_EQ(project_m_y, mon.fy) << "counted where it landed";
	EXPECT_EQ(project_m_x, mon.fx);
	EXPECT_TRUE(lore_[R_ORC].r_flags3 & RF3_EVIL);
}

// Runs on a seeded generator instead of scripted draws, so the checks are ranges: at most 3 grids
// away along either axis and dust from 3 to 7.
TEST_F(ProjectM, KnockbackRaisesDustUnlessTheRaceIsImmune)
{
	for (bool immune : {false, true}) {
		SCOPED_TRACE(immune ? "no dust" : "dust");
		races_[R_ORC].flags3 = RF3_NO_FEAR | (immune ? RF3_NO_DUST : 0);
		const s16b m = target();
		Rand_quick = false;
		// The fixed seed gives the same draws on each run.
		Rand_state_init(1234);
		EXPECT_TRUE(project_m(-1, 0, MY, MX, 10, GF_KNOCKBACK));
		const monster_type &mon = m_list[m];
		EXPECT_EQ(mon.hp, 190);
		EXPECT_LE(std::max(std::abs(mon.fy - MY), std::abs(mon.fx - MX)), 3);
		EXPECT_EQ(cave_m_idx[mon.fy][mon.fx], m);
		if (immune) {
			EXPECT_EQ(mon.mondust, 0);
			// The immunity is learnt when it keeps the dust away.
			EXPECT_TRUE(lore_[R_ORC].r_flags3 & RF3_NO_DUST);
		} else {
			EXPECT_GE(mon.mondust, 3);
			EXPECT_LE(mon.mondust, 7);
		}
		// The knockback note must come first; later messages are left open.
		EXPECT_EQ(said().front(), orc(" gets knocked aside!"));
		fresh_level();
	}
}

// Needs no damage to work: with 0 the orc is gone at once, and it still counts as affected. The
// unique stays and gets a message of its own.
TEST_F(ProjectM, TheSwampSwallowsAllButUniques)
{
	const s16b m = target();
	EXPECT_TRUE(project_m(-1, 0, MY, MX, 0, GF_SWAMP));
	EXPECT_EQ(m_list[m].r_idx, 0);
	EXPECT_EQ(cave_m_idx[MY][MX], 0);
	EXPECT_EQ(said(), Msgs{orc(" gets sucked into the swamp!")});
	EXPECT_EQ(project_m_n, 1);

	const s16b king = target(R_KING);
	EXPECT_TRUE(project_m(-1, 0, MY, MX, 0, GF_SWAMP));
	EXPECT_EQ(m_list[king].r_idx, R_KING);
	EXPECT_EQ(said(), (Msgs{"Orc King avoids the swamp!"}));
}

// The two scripted rolls sit on either side of the limit: 49 dodges and 50 is hit.
TEST_F(ProjectM, ReplacementDodgesHalfTheTime)
{
	races_[R_ORC].flags8 = RF8_REPLACEMENT;
	const s16b m = target();
	{
		// Lives in its own block, so this script ends before the second one starts.
		ScriptedRand rolls{49};
		EXPECT_TRUE(project_m(-1, 0, MY, MX, 50, GF_FIRE));
	}
	EXPECT_EQ(m_list[m].hp, 200);
	EXPECT_EQ(cave_m_idx[MY][MX], 0) << "teleported away";
	EXPECT_EQ(said().front(), "There is a puff of smoke!");
	EXPECT_TRUE(lore_[R_ORC].r_flags8 & RF8_REPLACEMENT);
	bool decoy = false;
	// Object indices start at 1, as 0 means no object.
	for (int i = 1; i < o_max; i++) decoy |= o_list[i].k_idx == K_JUNK;
	EXPECT_TRUE(decoy);
	EXPECT_EQ(project_m_n, 0) << "a dodge is not counted";

	// The dodge moved the monster, so the second hit aims at its present position.
	const monster_type &mon = m_list[m];
	ScriptedRand rolls{50};
	EXPECT_TRUE(project_m(-1, 0, mon.fy, mon.fx, 50, GF_FIRE));
	EXPECT_EQ(mon.hp, 150);
}

class Polymorph : public ProjectM {
protected:
	Polymorph()
	{
		// The witch is the only race that can be drawn here, which makes a successful change
		// predictable. Tests with other needs call allow_races() again.
		p_ptr->depth = 20;
		allow_races({R_WITCH});
	}

	// Rolls for a polymorph of the orc: its saving throw fails, the level
	// check passes and the new race's level window is wide.
	static void script_change(ScriptedRand &rolls)
	{
		// 19 makes the saving throw fail and 89 passes the level check. Drawing 0 in either place
		// gives the other outcome, as the Limits cases show for the witch and the orc.
		for (int v : {19, 89}) rolls.push(v);
		script_window(rolls);
	}
	// The widest level window for the new race: 20 levels each way.
	static void script_window(ScriptedRand &rolls)
	{
		// One pair of draws for each side of the window. It takes in the witch, 5 levels from the
		// orc, but not a race of level 40, which is 33 away.
		for (int v : {19, 0, 19, 0}) rolls.push(v);
	}
};

TEST_F(Polymorph, ChangesTheMonsterIntoANewRace)
{
	const s16b m = target();
	ScriptedRand rolls;
	script_change(rolls);
	EXPECT_TRUE(project_m(-1, 0, MY, MX, 30, GF_POLY));
	// The new monster is looked up on the map, since it need not have the old one's index.
	const int now = cave_m_idx[MY][MX];
	ASSERT_GT(now, 0);
	EXPECT_EQ(m_list[now].r_idx, R_WITCH);
	EXPECT_EQ(m_list[now].csleep, 0);
	EXPECT_EQ(races_[R_ORC].cur_num, 0);
	// Still one monster: the old one was removed, not joined.
	EXPECT_EQ(m_cnt, 1);
	EXPECT_EQ(said(), Msgs{orc(" changes!")});
	(void)m;
}

// Three ways in which a polymorph leaves the race alone. A unique needs no draw at all; the others
// stop at the saving throw or at the level check.
TEST_F(Polymorph, Limits)
{
	struct Case { const char *what; int r_idx; std::initializer_list<int> rolls; const char *msg; };
	const Case cases[] = {
		{"unique", R_KING, {}, "Orc King is unaffected!"},
		{"saving throw", R_WITCH, {0}, "The witch is unaffected!"},
		{"level check: nothing else to do", R_ORC, {19, 0}, nullptr},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		const s16b m = target(c.r_idx);
		ScriptedRand rolls(c.rolls);
		// A refusal with a message returns false, while a failed level check returns true without
		// a note.
		EXPECT_EQ(project_m(-1, 0, MY, MX, 30, GF_POLY), c.msg == nullptr);
		EXPECT_EQ(cave_m_idx[MY][MX], m);
		EXPECT_EQ(m_list[m].r_idx, c.r_idx);
		const Msgs msgs = said();
		if (c.msg) {
			EXPECT_EQ(msgs, Msgs{c.msg});
		}
		fresh_level();
	}
}

// The orc's own race is the only one to draw, so the new race equals the old. The message is the
// one for a refusal, but here the return value is true.
TEST_F(Polymorph, NoNewRaceLeavesItAsItWas)
{
	allow_races({R_ORC});
	const s16b m = target();
	ScriptedRand rolls;
	script_change(rolls);
	EXPECT_TRUE(project_m(-1, 0, MY, MX, 30, GF_POLY));
	EXPECT_EQ(m_list[m].r_idx, R_ORC);
	EXPECT_EQ(said(), Msgs{orc(" is unaffected!")});
}

// The old monster is removed before the new one is placed. The glyph refuses the newcomer, so the
// grid ends up empty, although "changes!" was announced.
TEST_F(Polymorph, ARefusedPlacementEndsTheEffectWithoutTheOldMonster)
{
	const s16b m = target();
	// Drawn after the target is placed, because a glyph keeps new monsters off its grid.
	cave_set_feat(MY, MX, FEAT_WARD_GLYPH);
	ScriptedRand rolls;
	script_change(rolls);
	EXPECT_TRUE(project_m(-1, 0, MY, MX, 30, GF_POLY));
	EXPECT_EQ(cave_m_idx[MY][MX], 0);
	EXPECT_EQ(m_list[m].r_idx, 0);
	EXPECT_EQ(m_cnt, 0);
	EXPECT_EQ(said(), Msgs{orc(" changes!")});
}

TEST_F(Polymorph, ChaosChangesOnlyTheNonBreathers)
{
	const s16b m = target();
	ScriptedRand rolls;
	// Chaos starts with a different first draw from script_change(); 89 again passes the level
	// check.
	for (int v : {0, 89}) rolls.push(v);
	script_window(rolls);
	EXPECT_TRUE(project_m(-1, 0, MY, MX, 30, GF_CHAOS));
	EXPECT_EQ(m_list[cave_m_idx[MY][MX]].r_idx, R_WITCH);
	// The witch has a single point from the fixture's 1d1 dice, so any of the 30 damage would have
	// killed her.
	EXPECT_EQ(m_list[cave_m_idx[MY][MX]].hp, 1) << "no damage after the change";
	(void)m;
}

// Calls poly_r_idx directly. Getting the same race back is its way of saying that there is no
// change, and it does so for uniques, for an empty table and for a race number out of range.
TEST_F(Polymorph, NewRaceIsNearTheOldLevelAndNeverUnique)
{
	struct Case { const char *what; int from; std::initializer_list<int> allowed; int expect; };
	// 33 levels above the orc's 7, outside even the widest window.
	races_[R_GHOST].level = 40;
	const Case cases[] = {
		{"unique stays", R_KING, {R_WITCH}, R_KING},
		{"unique candidates skipped", R_ORC, {R_KING}, R_ORC},
		{"too deep skipped", R_ORC, {R_GHOST}, R_ORC},
		{"empty table", R_ORC, {}, R_ORC},
		{"a near race", R_ORC, {R_WITCH}, R_WITCH},
		{"out of range race", 999, {R_WITCH}, 999},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		allow_races(c.allowed);
		// A new script for each case, since the one before may have used up its draws.
		ScriptedRand rolls;
		script_window(rolls);
		EXPECT_EQ(poly_r_idx(c.from), c.expect);
	}
}

// In the open room the orc is healed to 200, gains 10 speed and has one offspring. With no free
// grid beside it, the count stays at 1.
TEST_F(ProjectM, CloningHealsHastesAndSpawns)
{
	const s16b m = target();
	m_list[m].hp = 50;
	EXPECT_TRUE(project_m(-1, 0, MY, MX, 30, GF_CLONE));
	EXPECT_EQ(m_list[m].hp, 200);
	EXPECT_EQ(m_list[m].mspeed, 120);
	EXPECT_EQ(m_cnt, 2);
	EXPECT_EQ(said(), Msgs{orc(" spawns!")});

	// Boxed in, it still heals and hastes but has no offspring.
	lay({"###", "#.#", "###"});
	// lay() is called directly here, so the race count that fresh_level() would clear has to be
	// cleared by hand.
	races_[R_ORC].cur_num = 0;
	const s16b alone = monster(1, 1, R_ORC);
	// Already at the speed limit, so cloning must not raise it further, while it still heals.
	m_list[alone].mspeed = 150;
	m_list[alone].hp = 5;
	EXPECT_TRUE(project_m(-1, 0, 1, 1, 30, GF_CLONE));
	EXPECT_EQ(m_list[alone].hp, 20);
	EXPECT_EQ(m_list[alone].mspeed, 150);
	EXPECT_EQ(m_cnt, 1);
}

}  // namespace
