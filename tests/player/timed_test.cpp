// The timed-state setters on the headless display with the message log:
// every standard setter's messages, return values, bits and clamp; the
// grades of food, cuts, stun and alcohol; the end effects; the forms that
// end with the spell points; the meter and the courier.
#include "player/timed.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "platform/message.h"
#include "player/player.h"
#include "player/race_class.h"
#include "support/grid_fixture.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/map.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// The position of each name is its stat index, which is what lets the loss tables below be written
// as text. The index is not checked, so callers must stay below A_MAX.
std::string stat_name(int stat)
{
	static const char *names[] = {"STR", "INT", "WIS", "DEX", "CON", "CHR"};
	return names[stat];
}

// The stats below 10 (current or maximum), as "STR 9/10".
std::vector<std::string> stats_lost()
{
	std::vector<std::string> out;
	// Current and maximum are tested separately, so "STR 9/10" is a drop that can be restored and
	// "STR 9/9" one that also took the maximum. Anything other than 10 is listed, a raised stat
	// included, and an untouched character gives an empty list.
	for (int i = 0; i < A_MAX; i++)
		if (p_ptr->stat_cur[i] != 10 || p_ptr->stat_max[i] != 10)
			out.push_back(stat_name(i) + " " + std::to_string(p_ptr->stat_cur[i]) + "/" +
			              std::to_string(p_ptr->stat_max[i]));
	return out;
}

// Shared ground for the setter tests. The guard members are built before SetUp runs and destroyed
// after the test body, so they see the globals before the reset. A test then sets a counter
// directly, calls clear_bits(), calls the setter, and reads the outcome through taken() and
// expect_bits(). Both of those report only what happened since their last reset, so the order of
// these calls matters.
class Timed : public ::testing::Test {
protected:
	void SetUp() override
	{
		*p_ptr = player_type{};
		// The reset above leaves every field zero; the level is raised to 1 so that the bonus
		// recomputation works on a character of a real level.
		p_ptr->lev = 1;
		std::fill(std::begin(op_ptr->opt), std::end(op_ptr->opt), false);
		auto_more = true;  // the options were all cleared
		// No class is set by default. A test that depends on a class flag has to point this at a
		// class of its own.
		cp_ptr = nullptr;
		seen_ = 0;
		// The view and monster bits then wait, and can be read back; the
		// recomputations still run.
		character_icky = 1;
	}

	// The messages logged since the last call, oldest first.
	Msgs taken()
	{
		Msgs out;
		// Age 0 is the newest message, so the loop counts down to give them oldest first. With 3
		// messages already seen and 5 now logged, it reads ages 1 and 0 and then remembers 5.
		int n = message_num();
		for (int age = n - seen_ - 1; age >= 0; age--) out.push_back(message_str(static_cast<s16b>(age)));
		seen_ = n;
		return out;
	}
	// Also clears the mark that the bonus recomputation leaves.
	void clear_bits()
	{
		p_ptr->update = p_ptr->redraw = p_ptr->window = 0;
		// The recomputation writes a nonzero number of blows, so a zero here works as a tripwire:
		// bonuses_recomputed() is true only if one ran after this line.
		p_ptr->num_blow = 0;
	}
	static bool bonuses_recomputed() { return p_ptr->num_blow != 0; }
	// The bits a setter asked for are set; a recomputation may add its own.
	static void expect_bits(u32b pu, u32b pr, u32b pw)
	{
		// PU_BONUS and PU_MANA are used up inside the setter by the recomputation, so they must no
		// longer be pending; the other bits still wait. For PU_BONUS | PU_MONSTERS the field must
		// hold exactly PU_MONSTERS, and the blows must show that the bonuses were redone.
		EXPECT_EQ(p_ptr->update, pu & ~(PU_BONUS | PU_MANA));
		EXPECT_EQ(bonuses_recomputed(), (pu & PU_BONUS) != 0);
		// Logging a message raises PW_MESSAGE by itself, so it is masked out before the setter's
		// own window bits are compared.
		u32b window = p_ptr->window & ~PW_MESSAGE;
		// A recomputation may add redraw and window bits, so then the expected ones need only be
		// among those set. Without one, nothing else can add any and the match must be exact.
		if (pu & PU_BONUS) {
			EXPECT_EQ(p_ptr->redraw & pr, pr);
			EXPECT_EQ(window & pw, pw);
		} else {
			EXPECT_EQ(p_ptr->redraw, pr);
			EXPECT_EQ(window, pw);
		}
	}

	// One step of a graded counter. The return value tells whether the grade changed, not whether
	// the number did: food going from 3000 to 9999 is stored but returns false.
	struct GradeCase {
		int from;
		int to;
		const char *msg;  // "" for none
		bool changed;
		// The value after clamping, which can differ from `to`: food set to 25000 is stored as
		// 20000.
		int stored;
	};
	// Runs each step on its own. The starting value is written straight into the field, so no
	// message or bit of the setter belongs to it, and a row does not depend on the one before.
	void run_grades(bool (*setter)(int), s16b player_type::*member, u32b pr,
	                const std::vector<GradeCase> &cases)
	{
		for (const GradeCase &c : cases) {
			SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
			p_ptr->*member = static_cast<s16b>(c.from);
			// Drops whatever is still unread, so the later call returns only what this step
			// logged.
			taken();
			clear_bits();
			EXPECT_EQ(setter(c.to), c.changed);
			EXPECT_EQ(p_ptr->*member, c.stored);
			// An empty string in the table stands for no message at all, hence an empty list and
			// not a list holding one empty string.
			EXPECT_EQ(taken(), *c.msg ? Msgs{c.msg} : Msgs{});
			if (c.changed) expect_bits(PU_BONUS, pr, 0);
			else expect_bits(0, 0, 0);
		}
	}

	// The guards are declared ahead of the log and the terminal. Members are destroyed in reverse
	// order, so the terminal and the log go first and the player and options last.
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<player_other> keep_other_{*op_ptr};
	GlobalGuard<decltype(cp_ptr)> keep_class_{cp_ptr};
	GlobalGuard<decltype(character_icky)> keep_icky_{character_icky};
	// These tests read the deferred-work bits the setters leave.
	GlobalGuard<decltype(redraw_stuff_hook)> keep_redraw_{redraw_stuff_hook, nullptr};
	// With both hooks null, the redraw and window bits are not worked off during a setter and can
	// still be read afterwards.
	GlobalGuard<decltype(window_stuff_hook)> keep_window_{window_stuff_hook, nullptr};
	MessageCapture log_;
	HeadlessTerm term_{80, 24};
	int seen_ = 0;
};

// One row per plain on/off counter: its setter, the field it drives, the two messages, and the
// bits it must raise when the state starts or ends. The same bits are expected at both ends.
struct StandardCase {
	bool (*setter)(int);
	s16b player_type::*counter;
	const char *on;  // "" for none
	const char *off;
	u32b pu;
	u32b pr;
	u32b pw;
};

const u32b ST = PR_STATUS;
const u32b BO = PU_BONUS;

// Messages are compared character for character, punctuation included. The row for kekkai has an
// empty start message because that state begins silently, although it still returns true and
// raises its bits.
const StandardCase standard_cases[] = {
	{set_blind, &player_type::blind, "You are blind!", "You can see again.",
	 PU_UN_VIEW | PU_VIEW | PU_MONSTERS, PR_STATUS | PR_MAP, PW_OVERHEAD},
	{set_confused, &player_type::confused, "You are confused!", "You feel less confused now.", 0, ST, 0},
	{set_poisoned, &player_type::poisoned, "You are poisoned!", "You are no longer poisoned.", 0, ST, 0},
	{set_afraid, &player_type::afraid, "You are terrified!", "You feel bolder now.", 0, ST, 0},
	{set_paralyzed, &player_type::paralyzed, "You are paralyzed!", "You can move again.", 0, ST, 0},
	{set_image, &player_type::image, "You feel drugged!", "You can see clearly again.", 0,
	 PR_STATUS | PR_MAP, PW_OVERHEAD},
	{set_fast, &player_type::fast, "You feel yourself moving faster!", "You feel yourself slow down.", BO, ST, 0},
	{set_slow, &player_type::slow, "You feel yourself moving slower!", "You feel yourself speed up.", BO, ST, 0},
	{set_shield, &player_type::shield, "A mystic shield forms around your body!",
	 "Your mystic shield crumbles away.", BO, ST, 0},
	{set_blessed, &player_type::blessed, "You feel righteous!", "The prayer has expired.", BO, ST, 0},
	{set_hero, &player_type::hero, "You feel like a hero!", "The heroism wears off.", BO, ST, 0},
	{set_shero, &player_type::shero, "You feel like a killing machine!", "You feel less Berserk.", BO, ST, 0},
	{set_protevil, &player_type::protevil, "You feel safe from evil!",
	 "You no longer feel safe from evil.", 0, ST, 0},
	{set_invuln, &player_type::invuln, "You feel invulnerable!", "You feel vulnerable once more.", BO, ST, 0},
	{set_tim_invis, &player_type::tim_invis, "Your eyes feel very sensitive!",
	 "Your eyes feel less sensitive.", PU_BONUS | PU_MONSTERS, ST, 0},
	{set_tim_infra, &player_type::tim_infra, "Your eyes begin to tingle!", "Your eyes stop tingling.",
	 PU_BONUS | PU_MONSTERS, ST, 0},
	{set_oppose_acid, &player_type::oppose_acid, "You feel resistant to acid!",
	 "You feel less resistant to acid.", 0, ST, 0},
	{set_oppose_elec, &player_type::oppose_elec, "You feel resistant to electricity!",
	 "You feel less resistant to electricity.", 0, ST, 0},
	{set_oppose_fire, &player_type::oppose_fire, "You feel resistant to fire!",
	 "You feel less resistant to fire.", 0, ST, 0},
	{set_oppose_cold, &player_type::oppose_cold, "You feel resistant to cold!",
	 "You feel less resistant to cold.", 0, ST, 0},
	{set_oppose_pois, &player_type::oppose_pois, "You feel resistant to poison!",
	 "You feel less resistant to poison.", 0, ST, 0},
	{set_s_sayian, &player_type::s_sayian, "Your hair turns golden!", "Your hair returns to normal", BO, ST, 0},
	{set_kekkai, &player_type::kekkai, "", "Your kekkai crumbles away.", BO, ST, 0},
	{set_geneijin, &player_type::geneijin, "Several shadow copies of yourself trail behind you.",
	 "The shadows dissipate.", BO, ST, 0},
	{set_ouroborous, &player_type::ouroborous, "Orbs of pure energy start to float about you.",
	 "The orbs dissipate.", BO, ST, 0},
	{set_defense, &player_type::defense, "A cloud of mist hovers around you.", "The cloud dissipates.", BO, ST, 0},
	{set_double_team, &player_type::double_team, "A shadow trails with you.", "The shadow dissipates", BO, ST, 0},
	{set_armor_of_sand, &player_type::armor_of_sand, "Sand starts to gather around you...",
	 "The armor of sand disperses!", BO, ST, 0},
	{set_kaioken, &player_type::kaioken, "You invoke a Kaioken!", "The Kaioken wears off.", BO, ST, 0},
	{set_wu_transform, &player_type::wu_transform, "You transform into a Wu!",
	 "You shrivel up back to normal!", BO, ST, 0},
	{set_chakra_gate, &player_type::chakra_gate, "An aura of chakra starts to wrap around you!",
	 "The aura of chakra dissipates.", BO, ST, 0},
};

// Takes every counter through one life: 0 to 10 starts it, 20, 12000 and 3 only change the number,
// -3 ends it, and a last 0 finds nothing to end. Only the first and the ending step may return
// true, speak or raise bits.
TEST_F(Timed, EveryStandardSetterAnnouncesOnlyTheStartAndTheEndAndClamps)
{
	// Ties the table to the list of timed states: a state added there without a row here fails at
	// once instead of going untested.
	ASSERT_EQ(std::size(standard_cases), static_cast<std::size_t>(TMD_MAX));
	for (const StandardCase &c : standard_cases) {
		SCOPED_TRACE(c.off);
		s16b &counter = p_ptr->*c.counter;
		counter = 0;
		clear_bits();

		EXPECT_TRUE(c.setter(10));
		EXPECT_EQ(counter, 10);
		EXPECT_EQ(taken(), *c.on ? Msgs{c.on} : Msgs{});
		expect_bits(c.pu, c.pr, c.pw);

		clear_bits();
		EXPECT_FALSE(c.setter(20));
		// 12000 is above the limit and is stored as 10000. The state was already on, so the call
		// still counts as no change.
		EXPECT_FALSE(c.setter(12000));
		EXPECT_EQ(counter, 10000);
		EXPECT_FALSE(c.setter(3));
		EXPECT_EQ(counter, 3);
		EXPECT_EQ(taken(), Msgs{});
		expect_bits(0, 0, 0);

		// A negative value is clamped to 0, and since the counter stood at 3 this ends the state.
		EXPECT_TRUE(c.setter(-3));
		EXPECT_EQ(counter, 0);
		Msgs end = taken();
		ASSERT_FALSE(end.empty());
		// Only the first message is compared, because an end effect may add its own afterwards:
		// Kaioken, for one, is followed by paralysis.
		EXPECT_EQ(end.front(), c.off);
		// The bits are masked with the expected ones here, unlike at the start, since an end
		// effect can raise further bits of its own.
		EXPECT_EQ(p_ptr->update & c.pu, c.pu & ~PU_BONUS);
		EXPECT_EQ(bonuses_recomputed(), (c.pu & PU_BONUS) != 0);
		EXPECT_EQ(p_ptr->redraw & c.pr, c.pr);

		EXPECT_FALSE(c.setter(0));
		EXPECT_EQ(taken(), Msgs{});
		// Undo what an end effect started.
		p_ptr->paralyzed = p_ptr->slow = 0;
	}
}

// Resting serves as the probe, as a disturbance sets it to 0. Starting heroism breaks the rest,
// going from 5 to 9 is no change and leaves it, and ending heroism with the option off leaves it
// too.
TEST_F(Timed, DisturbsOnlyOnAChangeAndOnlyWithTheOption)
{
	disturb_state = true;
	p_ptr->resting = 7;
	EXPECT_TRUE(set_hero(5));
	EXPECT_EQ(p_ptr->resting, 0);

	p_ptr->resting = 7;
	EXPECT_FALSE(set_hero(9));
	EXPECT_EQ(p_ptr->resting, 7);

	disturb_state = false;
	EXPECT_TRUE(set_hero(0));
	EXPECT_EQ(p_ptr->resting, 7);
}

// The penalty is a fixed 5 turns and is not added to what is there, so 40 turns become 5. In that
// case the player was already paralyzed and no second message appears; starting from 0, the
// paralysis is announced.
TEST_F(Timed, KaiokenEndReplacesAnyParalysisWithFiveTurns)
{
	p_ptr->kaioken = 3;
	p_ptr->paralyzed = 40;
	EXPECT_TRUE(set_kaioken(0));
	EXPECT_EQ(p_ptr->paralyzed, 5);
	EXPECT_EQ(taken(), Msgs{"The Kaioken wears off."});

	p_ptr->kaioken = 3;
	p_ptr->paralyzed = 0;
	EXPECT_TRUE(set_kaioken(0));
	EXPECT_EQ(taken(), (Msgs{"The Kaioken wears off.", "You are paralyzed!"}));
	EXPECT_EQ(p_ptr->paralyzed, 5);
}

// The end of the form costs almost everything but must not kill: 300 hit points come down to 4 and
// the player stays alive. Spell points go to 0, and paralysis starts from 0, so it is announced
// after the form's own message.
TEST_F(Timed, WuEndLeavesFiveHitPointsAHitNoManaAndParalysis)
{
	p_ptr->wu_transform = 2;
	p_ptr->chp = 300;
	p_ptr->csp = 40;
	EXPECT_TRUE(set_wu_transform(0));
	// Left at 5, then one point of exertion.
	EXPECT_EQ(p_ptr->chp, 4);
	EXPECT_FALSE(p_ptr->is_dead);
	EXPECT_EQ(p_ptr->csp, 0);
	EXPECT_EQ(p_ptr->paralyzed, 20);
	EXPECT_EQ(taken(), (Msgs{"You shrivel up back to normal!", "You are paralyzed!"}));
}

// Each row holds the final values, starting values included: for gate 3, slow 1 + 20 = 21,
// paralysis 2 + 10 = 12 and 10 damage. Gates 0 and 9 lie outside the eight levels and bring no
// penalty, yet the state still ends and the call returns true.
TEST_F(Timed, ChakraGatePenaltiesByGateLevel)
{
	struct GateCase {
		int gate;
		int slow;
		int paralysis;
		int damage;
		const char *cause;  // of the death the damage brings a player at 0
		// Written as stats_lost() reports them. Gate 4 lowers only the current strength and
		// constitution, while gate 6 takes two points from current and maximum alike.
		std::vector<std::string> stats;
	};
	// Level 10, starting from slow 1 and paralysis 2.
	const GateCase cases[] = {
		{1, 11, 2, 0, "", {}},
		{2, 11, 12, 0, "", {}},
		{3, 21, 12, 10, "Opening the Life Gate", {}},
		{4, 21, 12, 20, "Opening the Wound Gate", {"STR 9/10", "CON 9/10"}},
		{5, 21, 22, 30, "Opening the Forest Gate", {"STR 9/9", "DEX 9/10", "CON 8/8"}},
		{6, 21, 22, 40, "Opening the View Gate", {"STR 8/8", "DEX 8/8", "CON 8/8"}},
		{7, 51, 52, 50, "Opening the Insanity Gate", {"STR 6/6", "DEX 6/6", "CON 6/6"}},
		{8, 51, 52, 200, "Opening the Death Gate, moron.", {"STR 6/6", "DEX 6/6", "CON 6/6"}},
		{0, 1, 2, 0, "", {}},
		{9, 1, 2, 0, "", {}},
	};
	for (const GateCase &c : cases) {
		SCOPED_TRACE(c.gate);
		ScriptedRand dice({3, 9});
		p_ptr->lev = 10;
		p_ptr->slow = 1;
		p_ptr->paralyzed = 2;
		p_ptr->chakra_gate = 1;
		p_ptr->chakra_gate_level = static_cast<byte>(c.gate);
		// Starting from 0 hit points makes the damage readable as a negative number, and any
		// damage at all is deadly, which brings out the cause of death. A gate without damage
		// leaves the player alive and the cause empty.
		p_ptr->chp = 0;
		// An earlier gate may have killed the player, so the death and its cause are cleared for
		// each row.
		p_ptr->is_dead = false;
		p_ptr->died_from[0] = '\0';
		// Stats of 10 lose whole points, with no dice of their own.
		std::fill(std::begin(p_ptr->stat_cur), std::end(p_ptr->stat_cur), 10);
		std::fill(std::begin(p_ptr->stat_max), std::end(p_ptr->stat_max), 10);
		EXPECT_TRUE(set_chakra_gate(0));
		EXPECT_EQ(p_ptr->slow, c.slow);
		EXPECT_EQ(p_ptr->paralyzed, c.paralysis);
		EXPECT_EQ(p_ptr->chp, -c.damage);
		EXPECT_EQ(p_ptr->is_dead, c.damage > 0);
		EXPECT_STREQ(p_ptr->died_from, c.cause);
		EXPECT_EQ(stats_lost(), c.stats);
		// The level is used up by the penalty, so a later end of the state cannot charge for the
		// same gate again.
		EXPECT_EQ(p_ptr->chakra_gate_level, 0);
		EXPECT_EQ(taken().front(), "The aura of chakra dissipates.");
	}
}

// Grades turn at 500, 1000, 2000, 10000 and 15000, and the rows sit on both sides of several of
// these. A jump names only the grade it lands in: 12000 to 1500 says hungry and nothing about no
// longer being full. The wording depends on direction, so 700 is "getting weak" from above and 999
// "still weak" from below. Food is held between 0 and 20000.
TEST_F(Timed, FoodReportsTheNewGradeOnly)
{
	run_grades(set_food, &player_type::food, PR_HUNGER,
	           {
	               {12000, 1500, "You are getting hungry.", true, 1500},
	               {12000, 5000, "You are no longer full.", true, 5000},
	               {16000, 12000, "You are no longer gorged.", true, 12000},
	               {1500, 700, "You are getting weak from hunger!", true, 700},
	               {700, 100, "You are getting faint from hunger!", true, 100},
	               {100, 500, "You are still weak.", true, 500},
	               {499, 999, "You are still weak.", true, 999},
	               {600, 1000, "You are still hungry.", true, 1000},
	               {1999, 2000, "You are no longer hungry.", true, 2000},
	               {3000, 10000, "You are full!", true, 10000},
	               {100, 15000, "You have gorged yourself!", true, 15000},
	               {3000, 9999, "", false, 9999},
	               {15000, 25000, "", false, 20000},
	               {100, -5, "", false, 0},
	               {500, 499, "You are getting faint from hunger!", true, 499},
	           });
}

// A new grade begins at 1, 11, 26, 51, 101 and 1001. Healing into a lower grade, such as 30 to 5,
// returns true without a message; only reaching 0 is announced. A value within the same grade, 30
// to 50, is stored silently, and the counter stops at 10000.
TEST_F(Timed, CutsAnnounceWorseWoundsAndTheEndOfBleeding)
{
	run_grades(set_cut, &player_type::cut, PR_CUT,
	           {
	               {5, 30, "You have been given a bad cut.", true, 30},
	               {30, 5, "", true, 5},
	               {5, 0, "You are no longer bleeding.", true, 0},
	               {0, 1, "You have been given a graze.", true, 1},
	               {0, 11, "You have been given a light cut.", true, 11},
	               {0, 26, "You have been given a bad cut.", true, 26},
	               {0, 51, "You have been given a nasty cut.", true, 51},
	               {0, 101, "You have been given a severe cut.", true, 101},
	               {0, 1000, "You have been given a deep gash.", true, 1000},
	               {0, 1001, "You have been given a mortal wound.", true, 1001},
	               {30, 50, "", false, 50},
	               {2000, 20000, "", false, 10000},
	               {0, -4, "", false, 0},
	           });
}

// Grades begin at 1, 51 and 101. Dropping from 101 to 60 changes the grade and raises the bits but
// says nothing, as with cuts; only a worse grade or full recovery speaks.
TEST_F(Timed, StunAnnouncesWorseGradesAndRecovery)
{
	run_grades(set_stun, &player_type::stun, PR_STUN,
	           {
	               {0, 50, "You have been stunned.", true, 50},
	               {10, 51, "You have been heavily stunned.", true, 51},
	               {0, 101, "You have been knocked out.", true, 101},
	               {101, 60, "", true, 60},
	               {60, 0, "You are no longer stunned.", true, 0},
	               {10, 20, "", false, 20},
	               {200, 30000, "", false, 10000},
	           });
}

// There is one boundary, so 0 to 999 returns false although alcohol went up, and 1000 to 999
// already counts as recovery. The limit is 20000, twice that of cuts and stun.
TEST_F(Timed, DrunkennessStartsAtOneThousand)
{
	run_grades(set_drunk, &player_type::c_alcohol, PR_DRUNK,
	           {
	               {1000, 999, "You feel better.", true, 999},
	               {0, 1000, "Oh man, you are plastered!", true, 1000},
	               {0, 999, "", false, 999},
	               {1000, 30000, "", false, 20000},
	               {5, -1, "", false, 0},
	           });
}

// These setters take no value: they look at the spell points and either end the form or do
// nothing. A single point is enough to hold it, and a second call after the end must be silent
// because no form is left.
TEST_F(Timed, FormsEndOnlyWhenTheSpellPointsAreGone)
{
	struct FormCase {
		bool (*setter)();
		byte player_type::*state;
		const char *msg;
	};
	const FormCase cases[] = {
		{set_mag_student, &player_type::mag_student, "You revert back to normal!"},
		{set_byakugan, &player_type::byakugan, "Your Byakugan fades away."},
		{set_sharingan, &player_type::sharingan, "Your Sharingan fades away."},
		{set_mimic, &player_type::mimic, "You revert back to normal!"},
	};
	for (const FormCase &c : cases) {
		SCOPED_TRACE(c.msg);
		p_ptr->*c.state = 1;
		p_ptr->max_powers = 4;
		p_ptr->csp = 1;
		clear_bits();
		EXPECT_FALSE(c.setter());
		EXPECT_EQ(p_ptr->*c.state, 1);
		EXPECT_EQ(taken(), Msgs{});

		p_ptr->csp = 0;
		EXPECT_TRUE(c.setter());
		EXPECT_EQ(p_ptr->*c.state, 0);
		EXPECT_EQ(taken(), Msgs{c.msg});
		// The mana bit is expected along with the bonus bit because both are worked off at once,
		// so neither may remain in the update field.
		expect_bits(PU_BONUS | PU_MANA, PR_STATUS, 0);
		// Ending a mimic also forgets its powers, while the other three forms leave the count of 4
		// alone.
		EXPECT_EQ(p_ptr->max_powers, c.setter == set_mimic ? 0 : 4);

		// Nothing held, nothing to announce.
		EXPECT_FALSE(c.setter());
		EXPECT_EQ(taken(), Msgs{});
	}
}

// The reset leaves the spell points at 0, which would end the form in the test above. Only the
// class flag holds it here, and the powers must survive with it.
TEST_F(Timed, AFreeMimicKeepsItsFormWithoutSpellPoints)
{
	player_class free_mimic{};
	free_mimic.flags = CF_FREE_MIMIC;
	cp_ptr = &free_mimic;
	p_ptr->mimic = 1;
	p_ptr->max_powers = 3;
	EXPECT_FALSE(set_mimic());
	EXPECT_EQ(p_ptr->mimic, 1);
	EXPECT_EQ(p_ptr->max_powers, 3);
	EXPECT_EQ(taken(), Msgs{});
}

// Unlike the timed states, the meter returns true, asks for a redraw and disturbs the player on
// every call, even when 40 follows 40. Values are held between 0 and m_meter, so 150 is stored as
// 100 and -5 as 0.
TEST_F(Timed, TheMeterIsLimitedToItsMaximumAndEveryCallCounts)
{
	disturb_state = true;
	p_ptr->m_meter = 100;
	const std::pair<int, int> cases[] = {{150, 100}, {-5, 0}, {40, 40}, {40, 40}, {100, 100}};
	for (auto [v, stored] : cases) {
		SCOPED_TRACE(v);
		clear_bits();
		p_ptr->resting = 3;
		EXPECT_TRUE(set_meter(v));
		EXPECT_EQ(p_ptr->c_meter, stored);
		EXPECT_EQ(p_ptr->redraw & ~PR_STATE, PR_METER);  // the rest ended disturbed
		EXPECT_EQ(p_ptr->window & ~PW_MESSAGE, PW_OVERHEAD);
		EXPECT_EQ(p_ptr->resting, 0);
	}
	EXPECT_EQ(taken(), Msgs{});
}

// The courier on a drawn map, with the one race it needs.
class Courier : public Timed {
protected:
	// Builds just enough of a level for one monster to be placed: an empty grid, the limits, a
	// race table and a monster list. The base setup must come first, since it wipes the player.
	void SetUp() override
	{
		Timed::SetUp();
		grid_reset();
		// The limits must match the arrays behind them, 610 races and 16 monsters. z_info points
		// at this member, so a test can change a limit while it runs.
		limits_.r_max = 610;
		limits_.m_max = 16;
		z_info = &limits_;
		races_.assign(610, monster_race{});
		monster_race &r = races_[MON_COURIER];
		r.level = 1;
		r.rarity = 1;
		r.hdice = r.hside = 1;
		r.speed = 110;
		r.max_num = 100;
		// An offset into names_, where position 0 is an empty string and "courier" starts at
		// position 1.
		r.name = 1;
		r_info = races_.data();
		r_name = names_;
		monsters_.assign(16, monster_type{});
		m_list = monsters_.data();
		// Monster slot 0 is not used, so an empty list starts at 1 with a count of 0.
		m_max = 1;
		m_cnt = 0;
		Rand_quick = false;
		// A fixed seed makes the random choice of the courier's grid the same in every run.
		Rand_state_init(99);
	}
	LevelGuard keep_level_;
	GlobalGuard<decltype(z_info)> keep_z_{z_info};
	GlobalGuard<decltype(r_info)> keep_r_{r_info};
	GlobalGuard<decltype(r_name)> keep_r_name_{r_name};
	GlobalGuard<decltype(m_list)> keep_m_{m_list};
	GlobalGuard<decltype(m_max)> keep_m_max_{m_max};
	GlobalGuard<decltype(m_cnt)> keep_m_cnt_{m_cnt};
	GlobalGuard<decltype(rating)> keep_rating_{rating};
	GlobalGuard<decltype(repair_mflag_born)> keep_born_{repair_mflag_born};
	RandGuard keep_rand_;
	maxima limits_{};
	char names_[16] = "\0courier";
	std::vector<monster_race> races_;
	std::vector<monster_type> monsters_;
};

// The first value turns the countdown on and returns true; later ones are stored but return false,
// with 20000 held to 10000. The field is then zeroed by hand, since ending it through the setter
// would call the courier.
TEST_F(Courier, StartingTheCountdownIsSilentAndOnlyTheFirstValueCounts)
{
	clear_bits();
	EXPECT_TRUE(set_delivery_time(30));
	expect_bits(PU_BONUS, 0, 0);
	EXPECT_FALSE(set_delivery_time(20));
	EXPECT_FALSE(set_delivery_time(20000));
	EXPECT_EQ(p_ptr->delivery_time, 10000);
	p_ptr->delivery_time = 0;
	EXPECT_FALSE(set_delivery_time(0));
	EXPECT_EQ(taken(), Msgs{});
}

const GridPicture kRoom = {
    "#######",
    "#.....#",
    "#.....#",
    "#..@..#",
    "#.....#",
    "#.....#",
    "#######",
};

// Reaching 0 places exactly one courier, beside the player, and clears the permission for a
// delivery.
TEST_F(Courier, ArrivesNextToThePlayer)
{
	grid_lay(kRoom);
	p_ptr->delivery_time = 1;
	p_ptr->allow_delivery = true;
	EXPECT_TRUE(set_delivery_time(0));
	EXPECT_EQ(p_ptr->delivery_time, 0);
	EXPECT_EQ(taken(), Msgs{"The courier has arrived..."});
	int found = 0;
	// The map is laid one grid in from the corner, so rows and columns 1 to 7 cover the whole
	// room.
	for (int y = 1; y < 8; y++)
		for (int x = 1; x < 8; x++) {
			s16b m = cave_m_idx[y][x];
			if (m <= 0) continue;
			found++;
			EXPECT_EQ(m_list[m].r_idx, MON_COURIER);
			EXPECT_LE(distance(y, x, p_ptr->py, p_ptr->px), 1);
		}
	EXPECT_EQ(found, 1);
	EXPECT_FALSE(p_ptr->allow_delivery);
}

// A failed placement must not lose the order: the countdown stays at 1, the permission stays set
// and nothing is said. The same call succeeds as soon as a slot is free.
TEST_F(Courier, AnOrderWaitsWhenTheLevelHasNoRoomForTheCourier)
{
	grid_lay(kRoom);
	// Slot 0 is not used, so a limit of 1 leaves nowhere to put a monster.
	limits_.m_max = 1;  // no free monster slot
	p_ptr->delivery_time = 1;
	p_ptr->allow_delivery = true;
	EXPECT_FALSE(set_delivery_time(0));
	EXPECT_EQ(p_ptr->delivery_time, 1);
	EXPECT_TRUE(p_ptr->allow_delivery);
	EXPECT_EQ(taken(), Msgs{});

	limits_.m_max = 16;
	EXPECT_TRUE(set_delivery_time(0));
	EXPECT_EQ(taken(), Msgs{"The courier has arrived..."});
}

// The player stands at row 3, column 3. The three grids above hold glyphs, the two beside hold
// monsters and the three below are wall, so all eight neighbours refuse the courier and the order
// waits.
TEST_F(Courier, WaitsWhileNoGridAroundThePlayerCanTakeIt)
{
	grid_lay({
	    "#####",
	    "#...#",
	    "#m@m#",
	    "#####",
	});
	// Glyphs on the open grids, monsters beside, walls everywhere else.
	cave_set_feat(2, 3, FEAT_WARD_GLYPH);
	cave_set_feat(2, 2, FEAT_WARD_GLYPH);
	cave_set_feat(2, 4, FEAT_WARD_GLYPH);
	p_ptr->delivery_time = 1;
	p_ptr->allow_delivery = true;
	EXPECT_FALSE(set_delivery_time(0));
	EXPECT_EQ(p_ptr->delivery_time, 1);
	EXPECT_EQ(taken(), Msgs{});
}

}  // namespace
