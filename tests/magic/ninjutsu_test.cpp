// Ninjutsu on a generated level with scripted dice: the routine each
// technique reaches with its numbers and words, the cancelled aims and
// refusals that cost nothing, the eye and hand techniques that exclude each
// other, the chakra gates, the info texts, and the m key's frame with the
// ninja's words, failure roll, chakra and fainting.
#include "magic/ninjutsu.h"

#include "magic/project.h"
#include "objects/inventory.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "player/exp.h"
#include "player/player.h"
#include "player/race_class.h"
#include "support/global_guard.h"
#include "support/play_world.h"
#include "support/scripted_rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using Msgs = std::vector<std::string>;

Calls *trace_sink = nullptr;
void record_call(const std::string &call) { trace_sink->push_back(call); }

class Ninjutsu : public ::testing::Test {
protected:
	Ninjutsu()
	{
		game_.arrive(5, 8080);
		make_test_character(CLASS_NINJA);
		p_ptr->lev = 20;
		p_ptr->mhp = p_ptr->chp = 200;
		trace_sink = &calls_;
		ninjutsu_trace = record_call;
	}
	~Ninjutsu() override
	{
		ninjutsu_trace = nullptr;
		trace_sink = nullptr;
	}

	// Runs one technique with dice that all roll their lowest; its result.
	bool use(int spell, const std::string &keys = "", int lev = 20, int beam = 10)
	{
		ScriptedRand lowest;
		for (int i = 0; i < 400; i++) lowest.push(0);
		calls_.clear();
		first_message_ = game_.messages().size();
		p_ptr->command_dir = 0;  // a new command aims afresh
		game_.term().script_keys(keys);
		return ninjutsu_effect(spell, lev, beam);
	}

	// Messages since the last use().
	Msgs said() const
	{
		const Msgs all = game_.messages();
		return Msgs(all.begin() + static_cast<long>(std::min(first_message_, all.size())), all.end());
	}

	bool said(const std::string &text) const
	{
		const Msgs m = said();
		return std::find(m.begin(), m.end(), text) != m.end();
	}

	PlayWorld game_;
	RandGuard keep_rand_;
	Calls calls_;
	std::size_t first_message_ = 0;
};

std::string ball(int typ, int dir, int dam, int rad)
{
	return "fire_ball(" + std::to_string(typ) + "," + std::to_string(dir) + "," + std::to_string(dam) + "," +
	       std::to_string(rad) + ")";
}
std::string beam(int typ, int dir, int dam)
{
	return "fire_beam(" + std::to_string(typ) + "," + std::to_string(dir) + "," + std::to_string(dam) + ")";
}
std::string bolt_or_beam(int prob, int typ, int dir, int dam)
{
	return "fire_bolt_or_beam(" + std::to_string(prob) + "," + std::to_string(typ) + "," + std::to_string(dir) +
	       "," + std::to_string(dam) + ")";
}

const Calls cure_calls = {"set_poisoned(0)", "set_blind(0)", "set_confused(0)",
                          "set_image(0)",    "set_stun(0)",  "set_cut(0)"};

// Level 20, beam chance 10, every die at its lowest (so NdS is N), aimed
// east ('6').  An aimed technique cancelled at the direction prompt calls
// nothing and ends the command.
TEST_F(Ninjutsu, EachTechniqueReachesItsRoutine)
{
	struct Case {
		int spell;
		bool aimed;
		Calls calls;
		Msgs msgs;
	};
	Calls water_wave;
	for (int d = 1; d <= 9; d++) {
		water_wave.push_back(beam(GF_WATER, d, 270));
		water_wave.push_back(beam(GF_GRAVITY, d, 20));
	}
	const Case cases[] = {
		{1, false, {"teleport_player(10)"}, {}},
		{2, false, {"do_cmd_mimic()"}, {}},
		{4, false, cure_calls, {}},
		{5, false, {ball(GF_CONFUSION, 0, 0, 10), ball(GF_SOUND, 0, 0, 10)}, {}},
		{7, false, {"do_cmd_shuriken_bunshin()"}, {}},
		{9, false, {"set_oppose_fire(20)"}, {}},
		{10, true, {bolt_or_beam(10, GF_FIRE, 6, 11)}, {}},
		{11, true, {ball(GF_FIRE, 6, 30, 3)}, {"Katon!  Goukakyuu no jutsu!"}},
		{12, true, {beam(GF_FIRE, 6, 110)}, {"Katon!  Ryuuka no jutsu!"}},
		{13, true, {beam(GF_FIRE, 6, 110), beam(GF_FIRE, 6, 160), beam(GF_FIRE, 6, 210)}, {"Katon!  Karyuu Endan!"}},
		{14, true, {ball(GF_FIRE, 6, 410, 8)}, {}},
		{15, true, {bolt_or_beam(10, GF_WATER, 6, 11)}, {"Suiton!  Suikodan!"}},
		{16, true, {ball(GF_WATER, 6, 30, 3)}, {"Suiton!  Teppoudama!"}},
		{17, true, {bolt_or_beam(0, GF_WATER, 6, 19)}, {"Suiton!  Suiryuudan no jutsu!"}},
		{18, false, {ball(GF_WATER, 0, 160, 1)}, {"Suiton!  Suijinheki!"}},
		{19, true, {beam(GF_WATER, 6, 110), beam(GF_GRAVITY, 6, 0)}, {"Suiton!  Daibakufu!"}},
		{20, false, water_wave, {"Suiton!  Suishouha!"}},
		{22, true, {ball(GF_SWAMP, 6, 0, 3)}, {"Doton!  Yomi Numa!"}},
		{23, true, {beam(GF_GRAVITY, 6, 0)}, {"Doton!  Doryuu Taiga!"}},
		{24, true, {bolt_or_beam(10, GF_MISSILE, 6, 11)}, {"Doton!  Doryuudan!"}},
		{25, false, {"wall_creation()"}, {"Doton!  Doryuuheki!"}},
		{26, true, {beam(GF_KNOCKBACK, 6, 0)}, {"Doton!  Doryou dango!"}},
		{27, true, {ball(GF_DARK, 6, 50, 2)}, {}},
		{28, true, {bolt_or_beam(10, GF_WATER, 6, 11)}, {}},
		{29, false, {"teleport_player(160)"}, {}},
		{30, true, {beam(GF_FORCE, 6, 15)}, {}},
		{31, true, {beam(GF_FORCE, 6, 17), beam(GF_GRAVITY, 6, 0)}, {}},
		{32, true, {ball(GF_FORCE, 6, 17, 8)}, {}},
		{33, false, {"detect_traps()", "detect_doors()", "detect_stairs()"}, {}},
		{34, false, {"hp_player(10)", "set_hero(26)", "set_afraid(0)"}, {}},
		{35, false, {"set_food(14999)"}, {}},
		{37, false, {"set_recall()"}, {}},
		{38, true, {"wall_to_mud(6)"}, {}},
		{39, false, {"detect_monsters_evil()"}, {}},
		{48, true, {ball(GF_STUN, 6, 0, 3)}, {"You extend your shadow."}},
		{49, true, {ball(GF_POIS, 6, 30, 2)}, {}},
		{50, false, {ball(GF_SHARDS, 0, 90, 13)}, {"Needles start raining down from the sky."}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.spell);
		p_ptr->chp = p_ptr->mhp;
		// Mimicry opens the target screen, which Escape leaves.
		EXPECT_TRUE(use(c.spell, c.aimed ? "6" : c.spell == 2 ? "\x1b" : ""));
		EXPECT_EQ(calls_, c.calls);
		for (const std::string &m : c.msgs) EXPECT_TRUE(said(m)) << m;
		if (c.aimed) {
			EXPECT_FALSE(use(c.spell, "\x1b"));
			EXPECT_TRUE(calls_.empty());
			for (const std::string &m : c.msgs) EXPECT_FALSE(said(m)) << m;
		}
		EXPECT_EQ(game_.term().keys_left(), 0);
	}

	// The trees fall five times on the caster's surroundings, then the
	// ground quakes once around the caster.
	p_ptr->chp = p_ptr->mhp;
	EXPECT_TRUE(use(58));
	const std::string ring = ball(GF_MISSILE, 0, 275, 13);
	EXPECT_EQ(calls_, (Calls{ring, ring, ring, ring, ring,
	                         "earthquake(" + std::to_string(p_ptr->py) + "," + std::to_string(p_ptr->px) + ",13)"}));
	EXPECT_TRUE(said("Mokuton Hijitsu...Jukai Koutan!"));
}

// The gaze strikes with a missile only when the confusion took hold.
void expect_gaze(const Calls &calls)
{
	ASSERT_FALSE(calls.empty());
	EXPECT_EQ(calls[0], "confuse_monster(6,20)");
	EXPECT_LE(calls.size(), 2u);
	if (calls.size() == 2) {
		EXPECT_EQ(calls[1], beam(GF_MISSILE, 6, 8));
	}
}

TEST_F(Ninjutsu, MurderousIntentGazesBeforeItStrikes)
{
	EXPECT_TRUE(use(52, "6"));
	expect_gaze(calls_);
	EXPECT_TRUE(said("You gaze deeply in that direction."));
	EXPECT_FALSE(use(52, "\x1b"));
	EXPECT_TRUE(calls_.empty());
}

// The techniques that set a state: set, or added to what is there.
TEST_F(Ninjutsu, StateTechniquesSetOrAdd)
{
	struct Case {
		int spell;
		s16b player_type::*state;
		s16b before, after;
		cptr call;
	};
	const Case cases[] = {
		{3, &player_type::double_team, 5, 75, "set_double_team(75)"},
		{51, &player_type::defense, 9, 79, "set_defense(79)"},
		{53, &player_type::armor_of_sand, 200, 80, "set_armor_of_sand(80)"},
		{53, &player_type::armor_of_sand, 0, 80, "set_armor_of_sand(80)"},
		{6, &player_type::fast, 0, 21, "set_fast(21)"},
		{6, &player_type::fast, 10, 11, "set_fast(11)"},
		{9, &player_type::oppose_fire, 30, 50, "set_oppose_fire(50)"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.call);
		p_ptr->*c.state = c.before;
		EXPECT_TRUE(use(c.spell));
		EXPECT_EQ(p_ptr->*c.state, c.after);
		EXPECT_EQ(calls_, Calls{c.call});
	}

	const struct {
		int spell;
		byte player_type::*flag;
		byte value;
		cptr message;
	} readied[] = {
		{0, &player_type::replacement, 1, "You get a log ready."},
		{21, &player_type::replacement, 2, "Your get a replacement ready."},
		{8, &player_type::kancho, 1, "Heh heh heh....."},
	};
	for (const auto &r : readied) {
		SCOPED_TRACE(r.message);
		p_ptr->*r.flag = 0;
		EXPECT_TRUE(use(r.spell));
		EXPECT_EQ(p_ptr->*r.flag, r.value);
		EXPECT_TRUE(said(r.message));
	}
}

// Sharingan and Byakugan exclude each other; the one in use is turned off
// at no cost; telepathy is worked out again each time.
TEST_F(Ninjutsu, EyeTechniquesToggleAndExcludeEachOther)
{
	struct Case {
		int spell;
		byte sharingan, byakugan;
		bool result;
		byte sharingan_after, byakugan_after;
		Msgs msgs;
		Calls calls;
	};
	const Case cases[] = {
		{40, 0, 0, true, 1, 0, {"Sharingan!"}, {}},
		{40, 1, 0, false, 0, 0, {"You stop using the Sharingan."}, {}},
		{40, 0, 1, true, 1, 0, {"You stop using the Byakugan.", "Sharingan!"}, {}},
		{41, 0, 0, true, 0, 1, {"Byakugan!"}, {"wiz_lite()"}},
		{41, 0, 1, false, 0, 0, {"You stop using the Byakugan."}, {}},
		{41, 1, 0, true, 0, 1, {"You stop using the Sharingan.", "Byakugan!"}, {"wiz_lite()"}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << c.spell << " " << int(c.sharingan) << int(c.byakugan));
		p_ptr->sharingan = c.sharingan;
		p_ptr->byakugan = c.byakugan;
		p_ptr->update = 0;
		EXPECT_EQ(use(c.spell), c.result);
		EXPECT_EQ(p_ptr->sharingan, c.sharingan_after);
		EXPECT_EQ(p_ptr->byakugan, c.byakugan_after);
		EXPECT_EQ(said(), c.msgs);
		EXPECT_EQ(calls_, c.calls);
		EXPECT_EQ(p_ptr->update & (PU_BONUS | PU_MONSTERS), PU_BONUS | PU_MONSTERS);
	}
}

// The techniques that need an eye technique refuse without it, before any
// aim; with it they go on to their effect.
TEST_F(Ninjutsu, EyeBoundTechniques)
{
	const struct {
		int spell;
		bool byakugan;
	} needs[] = {{42, true}, {43, true}, {47, true}, {44, false}, {45, false}, {46, false}};
	for (const auto &n : needs) {
		SCOPED_TRACE(n.spell);
		p_ptr->sharingan = p_ptr->byakugan = 0;
		p_ptr->jyuken = p_ptr->jyuken2 = 0;
		EXPECT_FALSE(use(n.spell, ""));
		EXPECT_EQ(said(), Msgs{n.byakugan ? "The Byakugan is required for this jutsu."
		                                  : "The Sharingan is required for this jutsu."});
		EXPECT_TRUE(calls_.empty());
		EXPECT_EQ(p_ptr->jyuken + p_ptr->jyuken2, 0);
	}

	// Kaiten Whirl spins before it asks; a cancel keeps the words and ends
	// there; any direction gives a burst around the caster.
	p_ptr->byakugan = 1;
	EXPECT_FALSE(use(42, "\x1b"));
	EXPECT_EQ(said(), Msgs{"You start spinning!"});
	EXPECT_TRUE(calls_.empty());
	EXPECT_TRUE(use(42, "2"));
	EXPECT_EQ(calls_, Calls{ball(GF_MANA, 0, 160, 5)});

	p_ptr->byakugan = 0;
	p_ptr->sharingan = 1;
	EXPECT_TRUE(use(44, "6"));
	expect_gaze(calls_);
	EXPECT_TRUE(use(45, "6"));
	EXPECT_EQ(calls_, Calls{beam(GF_GRAVITY, 6, 0)});
	EXPECT_TRUE(said("You gaze deeply in that direction."));
	EXPECT_TRUE(use(46, "6"));
	EXPECT_EQ(calls_, Calls{ball(GF_CHAOS, 6, 300, 12)});
	for (int spell : {44, 45, 46}) EXPECT_FALSE(use(spell, "\x1b")) << spell;
}

// The hand techniques exclude each other: each clears the one held with its
// words and takes its place; the one already held is refused at no cost.
TEST_F(Ninjutsu, HandTechniquesExcludeEachOther)
{
	byte player_type::*const states[4] = {&player_type::chidori, &player_type::jyuken, &player_type::jyuken2,
	                                      &player_type::rasengan};
	const struct {
		int spell;
		int own;
		cptr found[4];
		cptr success;
	} techniques[] = {
		{54, 0,
		 {"You already have a Chidori in your hand!", "You switch out of your Jyuken stance.",
		  "You switch out of your Jyuken stance.", "You disperse your Rasengan."},
		 "Your hands start to glow..."},
		{43, 1,
		 {"You dissipate your Chidori.", "You are already in a Jyuken stance!", "You change your stance.",
		  "You disperse your Rasengan."},
		 "You assume a Jyuken stance."},
		{47, 2,
		 {"You dissipate your Chidori.", "You switch out of your Jyuken stance.",
		  "You are already in a wide Jyuken stance!", "You dissipate your Rasengan."},
		 "You assume a wide Jyuken stance."},
		{56, 3,
		 {"You dissipate your Chidori.", "You switch out of your Jyuken stance.",
		  "You switch out of your Jyuken stance.", "You already have a Rasengan in your hand!"},
		 "You form a sphere of rotating chakra in one hand..."},
	};
	p_ptr->byakugan = 1;
	for (const auto &t : techniques) {
		for (int held = -1; held < 4; held++) {
			SCOPED_TRACE(testing::Message() << t.spell << " holding " << held);
			for (auto s : states) p_ptr->*s = 0;
			if (held >= 0) p_ptr->*states[held] = 1;
			const bool refused = held == t.own;
			EXPECT_EQ(use(t.spell), !refused);
			Msgs expected;
			if (held >= 0) expected.push_back(t.found[held]);
			if (!refused) expected.push_back(t.success);
			EXPECT_EQ(said(), expected);
			for (int i = 0; i < 4; i++) EXPECT_EQ(p_ptr->*states[i], i == t.own ? 1 : 0) << i;
		}
	}
}

// Each opening raises the gate level by one and renews the gate timer; the
// eighth asks first; past the eighth nothing more opens and the command
// ends without cost, the timer renewed all the same.
TEST_F(Ninjutsu, ChakraGatesOpenOneByOne)
{
	p_ptr->chakra_gate_level = 0;
	EXPECT_TRUE(use(55));
	EXPECT_EQ(p_ptr->chakra_gate_level, 1);
	EXPECT_EQ(p_ptr->chakra_gate, 20);
	EXPECT_TRUE(said("The First Gate, The Open Gate, has been opened!"));

	p_ptr->chakra_gate_level = 6;
	EXPECT_TRUE(use(55, "", 30));
	EXPECT_EQ(said().back(), "The Seventh Gate, The Insanity Gate, has been opened!");
	EXPECT_EQ(p_ptr->chakra_gate, 30);

	const Msgs warning = {"You are about to open the Eighth gate, the Death Gate!",
	                      "There is a VERY good chance that you will die once you open it!"};
	p_ptr->chakra_gate = 3;
	EXPECT_FALSE(use(55, "n"));
	EXPECT_EQ(said(), warning);
	EXPECT_EQ(p_ptr->chakra_gate_level, 7);
	EXPECT_EQ(p_ptr->chakra_gate, 3);

	EXPECT_TRUE(use(55, "y"));
	const Msgs opened = said();
	ASSERT_GE(opened.size(), 3u);
	EXPECT_EQ(Msgs(opened.begin(), opened.begin() + 2), warning);
	EXPECT_EQ(opened.back(), "The Eighth Gate, The Death Gate, has been opened!");
	EXPECT_EQ(p_ptr->chakra_gate_level, 8);

	// A level from a damaged save past the last gate behaves as the last.
	for (byte level : {byte{8}, byte{200}}) {
		SCOPED_TRACE(int(level));
		p_ptr->chakra_gate_level = level;
		p_ptr->chakra_gate = 3;
		EXPECT_FALSE(use(55));
		EXPECT_EQ(said(), Msgs{"You have already opened all the gates!"});
		EXPECT_EQ(p_ptr->chakra_gate_level, 8);
		EXPECT_EQ(p_ptr->chakra_gate, 20);
	}
}

// The seal cures and restores everything, fills chakra, then drains every
// stat permanently, in its order, each by its own roll.
TEST_F(Ninjutsu, DivineRestorationRestoresThenDrains)
{
	p_ptr->msp = 50;
	p_ptr->csp = 10;
	p_ptr->csp_frac = 77;
	EXPECT_TRUE(use(57));
	Calls expected = {"restore_level()"};
	expected.insert(expected.end(), cure_calls.begin(), cure_calls.end());
	for (int s : {0, 4, 3, 2, 1, 5}) expected.push_back("do_res_stat(" + std::to_string(s) + ")");
	expected.push_back("update_stuff()");
	expected.push_back("hp_player(5000)");
	for (int s : {0, 4, 3, 2, 1, 5}) expected.push_back("dec_stat(" + std::to_string(s) + ",16,1)");
	EXPECT_EQ(calls_, expected);
	EXPECT_EQ(p_ptr->csp, p_ptr->msp);
	EXPECT_EQ(p_ptr->csp_frac, 0);
	const Msgs m = said();
	ASSERT_FALSE(m.empty());
	EXPECT_EQ(m.front(), "You open the seal!");
	EXPECT_TRUE(said("The side effects start to kick in..."));
}

// The Shinigami always sends at least one minion and at most ten.
TEST_F(Ninjutsu, ShikiFuujinSummonsOneToTen)
{
	Rand_quick = false;
	std::vector<int> counts;
	for (u32b seed = 1; seed <= 40; seed++) {
		Rand_state_init(seed);
		calls_.clear();
		first_message_ = game_.messages().size();
		p_ptr->chp = p_ptr->mhp = 30000;
		EXPECT_TRUE(ninjutsu_effect(59, 20, 10));
		ASSERT_FALSE(calls_.empty());
		EXPECT_EQ(calls_[0].rfind("fire_ball(4,0,", 0), 0u);
		EXPECT_TRUE(calls_[0].size() > 0 && calls_[0].substr(calls_[0].size() - 4) == ",13)");
		const int summons = static_cast<int>(calls_.size()) - 1;
		const Msgs m = said();
		EXPECT_EQ(std::count(m.begin(), m.end(), "The Shinigami sends minions to take your soul."), summons);
		counts.push_back(summons);
	}
	EXPECT_GE(*std::min_element(counts.begin(), counts.end()), 1);
	EXPECT_LE(*std::max_element(counts.begin(), counts.end()), 10);
	EXPECT_GT(*std::max_element(counts.begin(), counts.end()), 1);
}

TEST(NinjutsuInfo, TextsFollowTheLevel)
{
	const struct {
		int spell, lev;
		cptr text;
	} cases[] = {
		{0, 1, " range 10"},   {2, 1, " mimic"},      {3, 20, " dur 70"},     {4, 20, ""},
		{5, 1, " radius 10"},  {10, 1, " dam 8d-1"},  {10, 20, " dam 8d3"},   {11, 21, " dam 30"},
		{14, 20, " dam 410"},  {15, 9, " dam 9d8"},   {17, 8, " dam 16d8"},   {18, 20, " dam 160"},
		{20, 20, " dam 260"},  {21, 1, " range 20"},  {22, 20, " radius 3"},  {27, 20, " dam 50"},
		{29, 20, " range 160"}, {30, 20, " dam 15d8"}, {32, 20, " dam 17d8"},  {42, 50, " dam 400"},
		{44, 1, " dam 8d8"},   {46, 20, " dam 300"},  {50, 20, " dam 90"},    {51, 1, " dur 51"},
		{58, 1, " dam 275"},   {59, 50, ""},          {63, 50, ""},
	};
	for (const auto &c : cases) {
		char buf[40] = "stale";
		ninjutsu_info(buf, sizeof(buf), c.spell, c.lev);
		EXPECT_STREQ(buf, c.text) << c.spell << " at " << c.lev;
	}
	char small[5];
	ninjutsu_info(small, sizeof(small), 29, 20);
	EXPECT_STREQ(small, " ran");
}

// The m key of a ninja with the first scroll and the eye scroll in the pack,
// knowing the replacement (a, first scroll) and Kaiten Whirl (c, eye scroll).
class NinjutsuCommand : public Ninjutsu {
protected:
	NinjutsuCommand()
	{
		// A level-30 ninja as the game keeps one: experience for the level,
		// the spells in their learning order, mana worked out from them.
		p_ptr->lev = p_ptr->max_lev = 30;
		p_ptr->exp = p_ptr->max_exp = player_exp_for_level(30);
		p_ptr->spell_learned1 = 1U << 0;
		p_ptr->spell_learned2 = 1U << (42 - 32);
		p_ptr->spell_worked1 = p_ptr->spell_worked2 = 0;
		p_ptr->spell_order[0] = 0;
		p_ptr->spell_order[1] = 42;
		p_ptr->update |= PU_BONUS | PU_MANA | PU_SPELLS;
		update_stuff();
		full_ = p_ptr->csp = p_ptr->msp;
		empty_pack();
		item_tester_full = false;
		item_tester_tval = 0;
		item_tester_hook = nullptr;
		first_ = carry(0);
		eyes_ = carry(6);
	}

	static void empty_pack()
	{
		for (int i = 0; i <= INVEN_PACK; i++) inventory[i] = object_type{};
		p_ptr->inven_cnt = 0;
	}

	char carry(int sval)
	{
		object_type scroll{};
		object_prep(&scroll, lookup_kind(TV_LARGE_SCROLL, sval));
		scroll.number = 1;
		return static_cast<char>('a' + inven_carry(&scroll));
	}

	// The command with its keys and the failure roll.
	void cast(const std::string &keys, std::initializer_list<s32b> rolls)
	{
		ScriptedRand dice(rolls);
		p_ptr->energy_use = 0;
		p_ptr->command_dir = 0;
		first_message_ = game_.messages().size();
		game_.term().script_keys(keys);
		do_cmd_ninjutsu();
		EXPECT_EQ(game_.term().keys_left(), 0);
	}

	std::string replacement() const { return std::string(1, first_) + "a"; }
	std::string kaiten() const { return std::string(1, eyes_) + "c"; }

	GlobalGuard<decltype(item_tester_full)> keep_full_{item_tester_full};
	GlobalGuard<decltype(item_tester_tval)> keep_tval_{item_tester_tval};
	GlobalGuard<decltype(item_tester_hook)> keep_hook_{item_tester_hook};
	char first_ = 'a', eyes_ = 'b';
	s16b full_ = 0;
};

// The roll decides between the effect and the failure words; both take a
// turn and the chakra; the first success alone pays experience.
TEST_F(NinjutsuCommand, RollTurnChakraAndFirstSuccess)
{
	ASSERT_NE(lookup_kind(TV_LARGE_SCROLL, 0), 0);
	const int cost = mp_ptr->info[0].smana;
	const s32b gain = mp_ptr->info[0].sexp * mp_ptr->info[0].slevel;
	const s32b exp = p_ptr->exp;

	p_ptr->replacement = 0;
	cast(replacement(), {99});
	EXPECT_EQ(p_ptr->replacement, 1);
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(p_ptr->csp, full_ - cost);
	EXPECT_EQ(p_ptr->spell_worked1 & 1U, 1U);
	EXPECT_EQ(p_ptr->exp, exp + gain);

	cast(replacement(), {99});
	EXPECT_EQ(p_ptr->exp, exp + gain);
	EXPECT_EQ(p_ptr->csp, full_ - 2 * cost);

	// Every class without zero failure fails at least one time in twenty.
	p_ptr->replacement = 0;
	cast(replacement(), {0});
	EXPECT_EQ(said(), Msgs{"You failed to get the ninjutsu off!"});
	EXPECT_EQ(p_ptr->replacement, 0);
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(p_ptr->csp, full_ - 3 * cost);
}

// Too little chakra asks first; going on anyway faints the ninja.
TEST_F(NinjutsuCommand, ShortChakraAsksAndFaints)
{
	p_ptr->csp = 0;
	cast(replacement() + "n", {});
	EXPECT_EQ(said(), Msgs{"You do not have enough chakra to use this ninjutsu."});
	EXPECT_EQ(p_ptr->energy_use, 0);

	p_ptr->paralyzed = 0;
	cast(replacement() + "y", {99, 0, 99});
	EXPECT_TRUE(said("You faint from the effort!"));
	EXPECT_FALSE(said("You have damaged your health!"));
	EXPECT_EQ(p_ptr->replacement, 1);
	EXPECT_EQ(p_ptr->csp, 0);
	EXPECT_GT(p_ptr->paralyzed, 0);
	EXPECT_EQ(p_ptr->energy_use, 100);
}

// A refusal inside a technique keeps its words and costs nothing.
TEST_F(NinjutsuCommand, RefusalsCostNothing)
{
	const s32b exp = p_ptr->exp;
	p_ptr->byakugan = 0;
	cast(kaiten(), {99});
	EXPECT_EQ(said(), Msgs{"The Byakugan is required for this jutsu."});
	EXPECT_EQ(p_ptr->energy_use, 0);
	EXPECT_EQ(p_ptr->csp, full_);
	EXPECT_EQ(p_ptr->exp, exp);
	EXPECT_EQ(p_ptr->spell_worked2, 0u);

	p_ptr->byakugan = 1;
	cast(kaiten() + "\x1b", {99});
	EXPECT_EQ(said(), Msgs{"You start spinning!"});
	EXPECT_EQ(p_ptr->energy_use, 0);
	EXPECT_EQ(p_ptr->csp, full_);
}

// Ninjutsu needs no sight, but a clear head and a scroll.
TEST_F(NinjutsuCommand, BlindnessDoesNotStopIt)
{
	p_ptr->blind = 10;
	p_ptr->replacement = 0;
	cast(replacement(), {99});
	EXPECT_EQ(p_ptr->replacement, 1);
	p_ptr->blind = 0;

	p_ptr->confused = 5;
	cast("", {});
	EXPECT_EQ(said(), Msgs{"You are too confused!"});
	EXPECT_EQ(p_ptr->energy_use, 0);
	p_ptr->confused = 0;

	empty_pack();
	delete_object(p_ptr->py, p_ptr->px);
	cast("", {});
	EXPECT_TRUE(said("You have no ninja scrolls!"));
	EXPECT_EQ(p_ptr->energy_use, 0);
}

}  // namespace
