// The class power menus on the projection world with scripted dice: the
// menu frame's keys and its refusals, what each power fires and what it
// costs, the mimic's forms and their meter payment, the chi warrior's
// techniques, umareru, the slot editor and learning from parchments.
#include "magic/class_powers.h"

#include "magic/project_world.h"
#include "objects/inventory.h"
#include "objects/tval.h"
#include "player/race_class.h"
#include "support/scripted_rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// One projection as project was asked for it.
struct Shot {
	// This field order is the one the expected tables use: {type, damage, radius, beam}. The hook
	// below receives the radius before the damage and the type, so the values are reordered on the
	// way in.
	int typ, dam, rad;
	bool beam;
	// Comparing whole vectors relies on this: a row passes only when the number of shots, their
	// order and all four fields match.
	bool operator==(const Shot &) const = default;
};
using Shots = std::vector<Shot>;

// GoogleTest finds this operator through the namespace of Shot and uses it to print mismatching
// shots. The type appears as its number.
std::ostream &operator<<(std::ostream &os, const Shot &s)
{
	return os << "{" << s.typ << "," << s.dam << "," << s.rad << (s.beam ? ",beam}" : "}");
}

// The hook is a plain function and cannot carry a fixture pointer, so it reaches the running
// test's vector through this global. The fixture's constructor sets it and the destructor clears
// it.
Shots *shots_seen = nullptr;

// Reduces a projection to the four things the tables compare. Of the flags only the beam bit
// survives, and the unnamed arguments are dropped, so a Shot cannot tell in which direction it
// went.
void record_shot(int, int rad, int, int, int dam, int typ, int flg)
{
	if (shots_seen) shots_seen->push_back({typ, dam, rad, (flg & PROJECT_BEAM) != 0});
}

// Common ground for the tests below: a walled room, a level 30 player, a class record the test may
// edit, and a hook that records each projection. A test sets its state, scripts keys and perhaps
// dice, runs a command, then compares shots, messages, mana and energy.
class Powers : public ProjectWorld {
protected:
	Powers()
	{
		name(K_JUNK, "& Parchment~");
		// Twelve rows of thirty columns with a wall around them. The player stands at row 6,
		// column 10, which is why tests that need a monster place it in row 6 at a higher column.
		std::vector<std::string> room(12, std::string(30, '.'));
		for (auto &row : room) row.front() = row.back() = '#';
		room.front() = room.back() = std::string(30, '#');
		room[6][10] = '@';
		lay(room);
		remember_all();
		all_in_view();
		// Many expected numbers below follow from this level and from the 1000 maximum hit points,
		// so changing either breaks the tables.
		p_ptr->lev = 30;
		p_ptr->mhp = 1000;
		// Half of the maximum leaves room for healing to show: a heal of 300 must give 800, which
		// a nearly full player could not reach.
		p_ptr->chp = 500;
		p_ptr->msp = p_ptr->csp = 500;
		p_ptr->c_meter = 1000;
		p_ptr->energy_use = 0;
		// An empty class record owned by the fixture. Tests set its spell book and flags directly,
		// and the commands see the change through cp_ptr.
		cls_ = player_class{};
		cp_ptr = &cls_;
		shots_seen = &shots_;
		project_watch = record_shot;
		// Reading the messages also empties them, so anything said while the room was set up
		// cannot appear in a test's first check.
		said();
	}
	~Powers() override
	{
		// The destructor body runs before the members are destroyed, so the hook is gone before
		// shots_ is.
		project_watch = nullptr;
		shots_seen = nullptr;
	}

	// A form with these powers, at the start of a command.
	void form(std::initializer_list<int> powers)
	{
		p_ptr->command_dir = 0;
		// Marks the player as transformed. The chi tests fill their slots through this same
		// helper, so it is set there too.
		p_ptr->mimic = 1;
		p_ptr->max_powers = 0;
		// max_powers serves as the write index and ends as the slot count. form({48, 52}) puts 48
		// under menu key a and 52 under key b. There is no bounds check here; the longest list
		// passed below has ten entries.
		for (int p : powers) p_ptr->player_powers[p_ptr->max_powers++] = static_cast<s16b>(p);
	}

	// A fresh script of dice.
	void dice(std::initializer_list<s32b> first)
	{
		// Ends the old script before the next one is built. A plain assignment would construct the
		// new object first and destroy the old one last, so their lifetimes would overlap.
		dice_.reset();
		dice_ = std::make_unique<ScriptedRand>(first);
	}
	// Zeros for every die after those given: damroll(n, s) is n, rand_int
	// is 0, every beam chance above 0 makes a beam.
	void zero_dice(std::initializer_list<s32b> first = {})
	{
		dice(first);
		// Enough zeros to cover commands that draw an unknown number of dice. A test that cares
		// about an early draw passes it in first.
		for (int i = 0; i < 400; i++) dice_->push(0);
	}

	player_class cls_{};
	Shots shots_;
	// Declared before dice_, so it is destroyed after it and still stands while the last script is
	// torn down.
	RandGuard keep_rand_;
	std::unique_ptr<ScriptedRand> dice_;
	GlobalGuard<decltype(item_tester_tval)> keep_tester_{item_tester_tval};
};

// ---- The frame, the student and the knight ----

TEST_F(Powers, TheMenuFrameShowsItsRowsAndRingsForIllegalKeys)
{
	// The student's menu needs both this flag and the book set below; the refusal table in the
	// next test drops each in turn.
	p_ptr->mag_student = 1;
	cls_.spell_book = 92;
	term_.script_keys("zk\x1b");
	do_cmd_power();
	EXPECT_EQ(prompts().front(), "(Powers a-j, ESC=exit) Use which Power?");
	// The first captured screen is the one shown while the menu waits for its first key, before
	// any illegal key has been handled.
	const auto rows = term_.screens_at_waits().front();
	// A row is 40 columns from column 20: 35 for letter and name, then 5 for the price. Here 5 + 4
	// + 26 fills the first part and "Mana " the second.
	EXPECT_EQ(rows[1].substr(20, 40), "     Name" + std::string(26, ' ') + "Mana ");
	EXPECT_EQ(rows[2].substr(20, 40), "  a) Magic Missile" + std::string(17, ' ') + "    1");
	EXPECT_EQ(rows[11].substr(20, 40), "  j) Genei Jin" + std::string(21, ' ') + "  100");
	EXPECT_EQ(term_.bells(), 2) << "z and k (past j) are illegal";
	EXPECT_EQ(p_ptr->energy_use, 0);
	EXPECT_EQ(p_ptr->csp, 500);
	EXPECT_EQ(character_icky, 0) << "the screen comes back";
}

TEST_F(Powers, StudentAndKnightRefusals)
{
	const struct {
		const char *what;
		// The student's 99 mana is one short of the 100 that the menu shows for j, so that row
		// tests the edge of the check.
		int pclass, book, student, confused, csp;
		// Empty where the refusal must come before the menu waits for a key.
		const char *keys;
		void (*command)();
		// Null means that the command must end without a message, as a cancelled aim does.
		const char *said;
	} cases[] = {
		{"not transformed", CLASS_MAGICAL_STUDENT, 92, 0, 0, 500, "", do_cmd_power, "You are not a magical student!"},
		{"not the student's book", CLASS_MAGICAL_STUDENT, 0, 1, 0, 500, "", do_cmd_power,
		 "You are not a magical student!"},
		{"confused student", CLASS_MAGICAL_STUDENT, 92, 1, 5, 500, "", do_cmd_power, "You are too confused!"},
		{"poor student", CLASS_MAGICAL_STUDENT, 92, 1, 0, 99, "j", do_cmd_power,
		 "You do not have enough mana to use that power!."},
		{"not a knight", CLASS_MIMIC, 0, 0, 0, 500, "", do_cmd_mknight, "You are not a magic knight!"},
		{"confused knight", CLASS_MAGIC_KNIGHT, 0, 0, 5, 500, "", do_cmd_mknight, "You are too confused!"},
		{"poor knight", CLASS_MAGIC_KNIGHT, 0, 0, 0, 159, "j", do_cmd_mknight,
		 "You do not have enough mana to use that power!."},
		{"cancelled aim", CLASS_MAGICAL_STUDENT, 92, 1, 0, 500, "a\x1b", do_cmd_power, nullptr},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.what);
		p_ptr->pclass = static_cast<byte>(c.pclass);
		cls_.spell_book = static_cast<byte>(c.book);
		p_ptr->mag_student = static_cast<byte>(c.student);
		p_ptr->confused = static_cast<s16b>(c.confused);
		p_ptr->csp = static_cast<s16b>(c.csp);
		term_.script_keys(c.keys);
		c.command();
		EXPECT_EQ(said(), c.said ? Msgs{c.said} : Msgs{});
		EXPECT_EQ(p_ptr->csp, c.csp);
		EXPECT_EQ(p_ptr->energy_use, 0);
		// With none left over, the command read as many keys as the row scripted and did not stop
		// early.
		EXPECT_EQ(term_.keys_left(), 0);
	}
}

TEST_F(Powers, StudentAndKnightPowersFireAndPay)
{
	const struct {
		const char *what;
		int pclass, groove;
		// A second key is an aim. Powers without one, such as f, g or h of some lists, act at
		// once, so an extra key would be left unread.
		const char *keys;
		int cost;
		Shots shots;
	} cases[] = {
		{"student magic missile", CLASS_MAGICAL_STUDENT, 0, "a6", 1, {{GF_MISSILE, 8, 0, false}}},
		{"student gaijin smash", CLASS_MAGICAL_STUDENT, 0, "f", 30,
		 {{GF_CONFUSION, 0, 1, false}, {GF_SOUND, 0, 1, false}}},
		{"student ki beam", CLASS_MAGICAL_STUDENT, 0, "h6", 50, {{GF_MANA, 90, 0, true}}},
		{"fire groove ruby lightning", CLASS_MAGIC_KNIGHT, GROOVE_FIRE, "c6", 20, {{GF_FIRE, 16, 6, false}}},
		{"drunk groove flail", CLASS_MAGIC_KNIGHT, GROOVE_DRUNK, "a", 5, {{GF_MISSILE, 16, 1, false}}},
		{"an unknown groove is the drunk one", CLASS_MAGIC_KNIGHT, 9, "b", 10, {{GF_CONFUSION, 0, 10, false}}},
		{"knight psych burst", CLASS_MAGIC_KNIGHT, GROOVE_FIRE, "h", 80, {{GF_GRAVITY, 0, 6, false}}},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.what);
		// A new script for each row keeps one power's draws from shifting the dice of the next.
		zero_dice();
		shots_.clear();
		p_ptr->pclass = static_cast<byte>(c.pclass);
		// The book and the student flag matter only to the student's command; the knight rows of
		// the refusal test get as far as the mana check without them.
		cls_.spell_book = 92;
		p_ptr->mag_student = 1;
		// The groove selects which list the letters refer to, so the same key can fire different
		// powers.
		p_ptr->pgroove = static_cast<byte>(c.groove);
		p_ptr->csp = 500;
		p_ptr->energy_use = 0;
		term_.script_keys(c.keys);
		if (c.pclass == CLASS_MAGIC_KNIGHT) do_cmd_mknight();
		else do_cmd_power();
		EXPECT_EQ(shots_, c.shots);
		EXPECT_EQ(p_ptr->csp, 500 - c.cost);
		EXPECT_EQ(p_ptr->energy_use, 100);
	}
}

TEST_F(Powers, SandShieldAndWuTransform)
{
	p_ptr->pclass = CLASS_MAGIC_KNIGHT;
	p_ptr->pgroove = GROOVE_SAND;
	term_.script_keys("c");
	do_cmd_mknight();
	// Under the fire groove the same key c fired a ball; here it fires nothing that is aimed and
	// sets a timer instead.
	EXPECT_EQ(p_ptr->armor_of_sand, 120);
	EXPECT_EQ(p_ptr->csp, 480);

	// While transformed by Wu the powers are free.
	p_ptr->wu_transform = 5;
	p_ptr->pclass = CLASS_MAGICAL_STUDENT;
	cls_.spell_book = 92;
	p_ptr->mag_student = 1;
	term_.script_keys("j");
	do_cmd_power();
	EXPECT_EQ(p_ptr->geneijin, 18);
	// The power under j is priced at 100, so a charge would have left 380.
	EXPECT_EQ(p_ptr->csp, 480);
	EXPECT_EQ(p_ptr->energy_use, 100);
}

// ---- Forms ----

TEST_F(Powers, AFormKeepsTheFirstTenPowersInFlagOrder)
{
	const struct {
		const char *what;
		// The expected order is not numeric. Blindness is power 48 yet follows 49 and 50. In the
		// second row the first two words give 3 + 7 = 10 powers, which fills the slots, so healing
		// (53) and Dragon Slave (58) from the third word are dropped.
		u32b f4, f5, f6;
		std::vector<int> powers;
	} cases[] = {
		{"blind comes after confuse and slow", 0, RF5_BLIND | RF5_SLOW | RF5_CONF | RF5_SCARE, RF6_HASTE,
		 {47, 49, 50, 48, 52}},
		{"twelve powers keep the first ten", RF4_BR_ACID | RF4_BR_MANA | RF4_BR_WALL,
		 RF5_BA_ACID | RF5_BA_DARK | RF5_MIND_BLAST | RF5_CAUSE_4 | RF5_BO_ICEE | RF5_MISSILE | RF5_HOLD,
		 RF6_HEAL | RF6_S_DRAGON_SLAVE, {0, 18, 19, 20, 28, 30, 35, 45, 46, 51}},
		{"the sixth word's powers", 0, 0, RF6_BLINK | RF6_TPORT | RF6_TELE_AWAY | RF6_DIVINE_COMEDY,
		 {54, 55, 56, 57}},
		{"drain mana grants nothing", 0, RF5_DRAIN_MANA, 0, {}},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.what);
		monster_race race{};
		race.flags4 = c.f4;
		race.flags5 = c.f5;
		race.flags6 = c.f6;
		// Stale powers and a cleared form marker: the result is right only if the old slots are
		// overwritten rather than added to, and if the marker is set by the extraction itself.
		form({1, 2, 3});
		p_ptr->mimic = 0;
		extract_mimic_powers(&race);
		EXPECT_EQ(p_ptr->mimic, 1);
		EXPECT_EQ(std::vector<int>(p_ptr->player_powers, p_ptr->player_powers + p_ptr->max_powers), c.powers);
	}
	// The last row left the player transformed but with no powers, so the refusal here comes from
	// the empty list.
	do_cmd_mimic_cast();
	EXPECT_EQ(said(), Msgs{"You must be mimicing something that can cast spells."});
	EXPECT_EQ(p_ptr->energy_use, 0);
}

TEST_F(Powers, TakingTheFormOfATargetedMonster)
{
	// One spell flag gives one power, hence the slot count of 1 for a form that was taken.
	races_[R_WITCH].flags5 = RF5_BO_FIRE;
	const s16b witch = monster(6, 12, R_WITCH);
	const struct {
		const char *what;
		// Level 5 is refused and level 30 accepted for the same monster; with a sharingan the
		// level no longer matters.
		int lev, sharingan;
		const char *keys;
		Msgs said;
		bool taken;
	} cases[] = {
		{"no target chosen", 30, 0, "\x1b", {}, false},
		{"too strong without a sharingan", 5, 0, "t", {"You cannot mimic the witch without a Sharingan."}, false},
		{"a sharingan copies anyone", 5, 1, "t", {"You mimic the witch."}, true},
		{"a weaker monster", 30, 0, "t", {"You mimic the witch."}, true},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.what);
		p_ptr->lev = static_cast<s16b>(c.lev);
		p_ptr->sharingan = static_cast<byte>(c.sharingan);
		// A successful row leaves a form behind, so each row starts again from none; otherwise a
		// refusal could pass or fail on old state.
		p_ptr->mimic = 0;
		p_ptr->max_powers = 0;
		p_ptr->mimic_idx = 0;
		p_ptr->energy_use = 0;
		term_.script_keys(c.keys);
		do_cmd_mimic();
		EXPECT_EQ(said(), c.said);
		EXPECT_EQ(p_ptr->mimic_idx, c.taken ? R_WITCH : 0);
		EXPECT_EQ(p_ptr->max_powers, c.taken ? 1 : 0);
		EXPECT_EQ(p_ptr->energy_use, c.taken ? 100 : 0);
	}
	// Copying a monster must leave the original in place and unchanged.
	EXPECT_EQ(m_list[witch].r_idx, R_WITCH);
}

TEST_F(Powers, TheTablesHoldFiftyNinePowersAndThirtyTechniques)
{
	for (int i = 0; i < 59; i++) EXPECT_NE(mimic_powers[i], nullptr) << i;
	// Entry 59 exists but is empty and costs nothing. A later test puts 59 in a slot to see how
	// the command treats a number without a power.
	EXPECT_EQ(mimic_powers[59], nullptr);
	EXPECT_EQ(mimic_powers_cost[59], 0);
	EXPECT_STREQ(mimic_powers[18], "Breathe Force");
	EXPECT_STREQ(mimic_powers[58], "Dragon Slave");
	EXPECT_EQ(mimic_powers_cost[58], 150);
	EXPECT_STREQ(chi_warrior_powers[29], "Nani ga deru ka na?");
	EXPECT_EQ(chi_warrior_cost[10], 150);
}

TEST_F(Powers, EachAimedMimicPowerFiresWhatItShouldAndCostsItsPrice)
{
	// Level 30, 1000 hit points, every die at its lowest: B is 6 and the
	// beam chance 15, so every bolt row turns into a beam.
	const struct {
		// The breaths match 1000 hit points divided by 6, 5, 4 and 3 and truncated: 166, 200, 250
		// and 333. Powers 29, 48 and 52 to 55 are absent because they take no aim; the next test
		// covers them.
		int power, cost;
		// Usually one shot, but power 31 fires four, and they must come in this order.
		Shots shots;
		const char *said;
	} cases[] = {
		{0, 10, {{GF_ACID, 166, 2, false}}, "You breathe acid."},
		{1, 10, {{GF_ELEC, 166, 2, false}}, "You breathe lightning."},
		{2, 10, {{GF_FIRE, 166, 2, false}}, "You breathe fire."},
		{3, 10, {{GF_COLD, 166, 2, false}}, "You breathe frost."},
		{4, 10, {{GF_POIS, 166, 2, false}}, "You breathe poison."},
		{5, 15, {{GF_NETHER, 200, 2, false}}, "You breathe nether."},
		{6, 15, {{GF_LITE, 200, 2, false}}, "You breathe light."},
		{7, 15, {{GF_DARK, 200, 2, false}}, "You breathe dark."},
		{8, 15, {{GF_CONFUSION, 200, 2, false}}, "You breathe confusion."},
		{9, 15, {{GF_SOUND, 200, 2, false}}, "You breathe sound."},
		{10, 20, {{GF_CHAOS, 250, 2, false}}, "You breathe chaos."},
		{11, 20, {{GF_DISENCHANT, 250, 2, false}}, "You breathe disenchantment."},
		{12, 20, {{GF_NEXUS, 250, 2, false}}, "You breathe nexus."},
		{13, 20, {{GF_TIME, 250, 2, false}}, "You breathe time."},
		{14, 20, {{GF_INERTIA, 250, 2, false}}, "You breathe inertia."},
		{15, 25, {{GF_GRAVITY, 333, 2, false}}, "You breathe gravity."},
		{16, 25, {{GF_SHARDS, 333, 2, false}}, "You breathe shards."},
		{17, 25, {{GF_PLASMA, 333, 2, false}}, "You breathe plasma."},
		{18, 25, {{GF_FORCE, 333, 2, false}}, "You breathe force."},
		{19, 25, {{GF_MANA, 333, 2, false}}, "You breathe mana."},
		{20, 12, {{GF_ACID, 70, 2, false}}, nullptr},
		{21, 10, {{GF_ELEC, 60, 2, false}}, nullptr},
		{22, 12, {{GF_FIRE, 50, 2, false}}, nullptr},
		{23, 12, {{GF_COLD, 50, 2, false}}, nullptr},
		{24, 15, {{GF_POIS, 70, 2, false}}, nullptr},
		{25, 20, {{GF_NETHER, 80, 2, false}}, nullptr},
		{26, 29, {{GF_WATER, 80, 2, false}}, nullptr},
		{27, 100, {{GF_MANA, 90, 2, false}}, nullptr},
		{28, 12, {{GF_DARK, 60, 2, false}}, nullptr},
		{30, 10, {{GF_CONFUSE, 30, 0, false}}, "You gaze deeply in that direction."},
		{31, 15,
		 {{GF_MISSILE, 12, 0, true}, {GF_CONFUSE, 30, 0, false}, {GF_SLOW, 30, 0, false}, {GF_SLEEP, 30, 0, false}},
		 "You concentrate your mind in that direction."},
		{32, 10, {{GF_MISSILE, 3, 0, false}}, "You point and curse."},
		{33, 20, {{GF_MISSILE, 8, 0, false}}, "You point and curse horribly."},
		{34, 30, {{GF_MISSILE, 10, 0, false}}, "You point and incant terribly!"},
		{35, 60, {{GF_MISSILE, 15, 0, false}}, "You point, screaming the word 'DIE!'"},
		{36, 12, {{GF_ACID, 12, 0, true}}, nullptr},
		{37, 15, {{GF_ELEC, 9, 0, true}}, nullptr},
		{38, 15, {{GF_FIRE, 14, 0, true}}, nullptr},
		{39, 15, {{GF_COLD, 11, 0, true}}, nullptr},
		{40, 20, {{GF_POIS, 12, 0, true}}, nullptr},
		{41, 20, {{GF_NETHER, 42, 0, true}}, nullptr},
		{42, 20, {{GF_WATER, 40, 0, true}}, nullptr},
		{43, 50, {{GF_MANA, 51, 0, true}}, nullptr},
		{44, 20, {{GF_PLASMA, 48, 0, true}}, nullptr},
		{45, 25, {{GF_ICE, 36, 0, true}}, nullptr},
		{46, 1, {{GF_MISSILE, 12, 0, true}}, nullptr},
		{47, 10, {{GF_TURN_ALL, 30, 0, false}}, nullptr},
		{49, 10, {{GF_CONFUSE, 30, 0, false}}, nullptr},
		{50, 10, {{GF_SLOW, 30, 0, false}}, nullptr},
		{51, 10, {{GF_ICE, 0, 0, true}}, nullptr},
		{56, 15, {{GF_AWAY_ALL, 100, 0, true}}, nullptr},
		{57, 125, {{GF_MANA, 225, 2, false}}, "You scream, 'Swallow these pathetic fools!'"},
		{58, 150, {{GF_EXPLOSION, 300, 3, false}}, nullptr},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(mimic_powers[c.power]);
		zero_dice();
		shots_.clear();
		form({c.power});
		// Refilled for each row, since the prices of the whole table add up to far more than 500.
		p_ptr->csp = 500;
		p_ptr->energy_use = 0;
		term_.script_keys("a6");
		do_cmd_mimic_cast();
		EXPECT_EQ(shots_, c.shots);
		EXPECT_EQ(said(), c.said ? Msgs{c.said} : Msgs{});
		EXPECT_EQ(p_ptr->csp, 500 - c.cost);
		EXPECT_EQ(p_ptr->energy_use, 100);
	}
}

TEST_F(Powers, MimicPowersWithoutAim)
{
	zero_dice();
	// Keys a to g follow this order, so a is 48, f is 29 and g is 59.
	form({48, 52, 53, 54, 55, 29, 59});
	p_ptr->poisoned = 5;
	// Set for the cure checked after healing. The first two powers run while it is still set, so
	// confusion does not stop a mimic as it stops a student or a knight.
	p_ptr->confused = 5;
	// Mana is not refilled between uses, so the checks below count a running total.
	auto use = [&](const char *key) {
		shots_.clear();
		term_.script_keys(key);
		do_cmd_mimic_cast();
	};
	use("a");
	EXPECT_EQ(shots_, (Shots{{GF_SOUND, 0, 10, false}}));
	use("b");
	EXPECT_EQ(p_ptr->fast, 31);
	use("c");
	EXPECT_EQ(p_ptr->chp, 800);
	EXPECT_EQ(p_ptr->poisoned, 0);
	EXPECT_EQ(p_ptr->confused, 0);
	EXPECT_EQ(p_ptr->csp, 500 - 10 - 20 - 20);
	// Discards what the first three powers said, so that the later exact comparisons see only
	// their own message.
	said();

	// Copied before the blink, because the command changes the originals.
	const s16b py = p_ptr->py, px = p_ptr->px;
	use("d");
	EXPECT_TRUE(p_ptr->py != py || p_ptr->px != px) << "blink";
	use("e");
	EXPECT_EQ(p_ptr->csp, 500 - 50 - 5 - 10);

	// Drain mana does nothing but is paid; a number past the table too.
	p_ptr->energy_use = 0;
	use("f");
	EXPECT_EQ(said(), Msgs{"Nothing happens"});
	// The five earlier powers cost 10 + 20 + 20 + 5 + 10 = 65, and this one costs 10 although
	// nothing happens.
	EXPECT_EQ(p_ptr->csp, 500 - 65 - 10);
	p_ptr->energy_use = 0;
	use("g");
	EXPECT_EQ(said(), Msgs{"Nothing happens"});
	// Entry 59 has price 0, so the total stays at 425, but the turn is still used.
	EXPECT_EQ(p_ptr->csp, 425);
	EXPECT_EQ(p_ptr->energy_use, 100);
}

TEST_F(Powers, FreeMimicsPayMeterEvenUnderWu)
{
	const struct {
		const char *what;
		bool free_mimic;
		int wu;
		// Power 54 costs 5 mana or ten times that in meter, so 1000 falls to 950. Wu waives the
		// mana and leaves the meter payment as it is.
		int csp, meter;
	} cases[] = {
		{"mana class", false, 0, 495, 1000},
		{"mana class under wu", false, 3, 500, 1000},
		{"free mimic", true, 0, 500, 950},
		{"free mimic under wu", true, 3, 500, 950},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.what);
		cls_.flags = c.free_mimic ? CF_FREE_MIMIC : 0;
		p_ptr->wu_transform = static_cast<s16b>(c.wu);
		p_ptr->csp = 500;
		p_ptr->c_meter = 1000;
		form({54});
		term_.script_keys("a");
		do_cmd_mimic_cast();
		EXPECT_EQ(p_ptr->csp, c.csp);
		EXPECT_EQ(p_ptr->c_meter, c.meter);
	}

	// The meter menu shows ten times each cost and refuses what it cannot pay.
	cls_.flags = CF_FREE_MIMIC;
	// Below the 1500 that Dragon Slave asks. The Wu state from the last row is still active, so
	// the refusal also shows that it does not excuse a meter payment.
	p_ptr->c_meter = 1000;
	p_ptr->energy_use = 0;
	form({58});
	said();
	term_.script_keys("a");
	do_cmd_mimic_cast();
	const auto rows = term_.screens_at_waits().back();
	// This is the price column of the menu frame, which starts at 20 + 35 = 55. Only its heading
	// and figures differ from the mana version.
	EXPECT_EQ(rows[1].substr(55, 5), "Meter");
	EXPECT_EQ(rows[2].substr(20, 40), "  a) Dragon Slave" + std::string(18, ' ') + " 1500");
	EXPECT_EQ(said(), Msgs{"You do not have enough meter to use that power!."});
	EXPECT_EQ(p_ptr->c_meter, 1000);
	EXPECT_EQ(p_ptr->energy_use, 0);
}

TEST_F(Powers, BoltRowsBeamByTheClassBeamChance)
{
	// Mana Bolt draws its damage, then the beam chance: 20 is a bolt at
	// half the level and a beam at the full level.
	for (bool full : {false, true}) {
		SCOPED_TRACE(full);
		cls_.flags = full ? CF_BEAM : 0;
		// At level 30 the chances are 15 and 30. A draw of 20 is not below 15 but is below 30, so
		// only the flag decides between bolt and beam.
		dice({0, 20});
		shots_.clear();
		form({43});
		term_.script_keys("a6");
		do_cmd_mimic_cast();
		EXPECT_EQ(shots_, (Shots{{GF_MANA, 51, 0, full}}));
	}
	// A cancelled direction costs nothing.
	form({43});
	p_ptr->csp = 500;
	p_ptr->energy_use = 0;
	// The letter is accepted and Escape answers the direction prompt, so payment has to come after
	// the aim.
	term_.script_keys("a\x1b");
	do_cmd_mimic_cast();
	EXPECT_EQ(p_ptr->csp, 500);
	EXPECT_EQ(p_ptr->energy_use, 0);
}

// ---- The chi warrior ----

class Chi : public Powers {
protected:
	Chi()
	{
		p_ptr->pclass = CLASS_CHI_WARRIOR;
		p_ptr->m_meter = 2000;
	}
	// Techniques live in the same slots as a form's powers, so the same helper fills them.
	void slots(std::initializer_list<int> techniques) { form(techniques); }
};

TEST_F(Chi, EachTechniqueDoesItsWorkAndCostsItsPrice)
{
	using P = player_type;
	const struct {
		int t;
		const char *keys;
		Shots shots;
		Msgs said;
		// Points at the player field that the technique should set. Rows that leave it null have
		// no such field to check.
		s16b P::*state = nullptr;
		int value = 0;
	} cases[] = {
		{4, "a", {{GF_MANA, 0, 5, false}}, {"one giant energy ball."}, &P::paralyzed, 4},
		{1, "a", {}, {}, &P::hero, 26},
		{2, "a", {}, {}, &P::shero, 26},
		{3, "a6", {{GF_MISSILE, 8, 0, true}}, {}},
		{5, "a6", {{GF_MANA, 90, 0, true}}, {"You scream out 'Kamehameha'!"}},
		{6, "a", {{GF_GRAVITY, 0, 6, false}}, {"You jump up and flash gold."}, &P::c_meter, 1060},
		{8, "a", {{GF_FORCE, 333, 10, false}, {GF_GRAVITY, 0, 10, false}}, {"A massive whirlwind spins around you!"}},
		{9, "a", {}, {}, &P::fast, 31},
		{10, "a", {}, {}, &P::geneijin, 18},
		{11, "a", {}, {}, &P::kaioken, 80},
		{12, "a", {}, {}, &P::double_team, 80},
		{16, "a", {}, {}},
		{17, "a", {}, {"You hear the sound of a train....", "number 235 will depart to Osaka shortly after 6:30..."}},
		{18, "a", {{GF_CONFUSION, 0, 10, false}, {GF_SOUND, 0, 10, false}}, {}},
		{19, "a", {}, {}, &P::defense, 80},
		{27, "a", {}, {"You flop down in a submissive stance."}, &P::paralyzed, 150},
		{28, "a", {{GF_ELEC, 150, 5, false}}, {"You ride a huge lightning wave."}},
	};
	// Technique 4 has to stay the first row. It turns active states into damage, and most states
	// set by later rows are not cleared between rows, so further down its ball would no longer be
	// 0.
	for (const auto &c : cases) {
		SCOPED_TRACE(chi_warrior_powers[c.t]);
		zero_dice();
		shots_.clear();
		slots({c.t});
		p_ptr->csp = 500;
		p_ptr->c_meter = 1000;
		// Rows 4 and 27 leave the player paralyzed, which must not carry over into the next
		// technique.
		p_ptr->paralyzed = 0;
		p_ptr->ouroborous = 0;
		p_ptr->energy_use = 0;
		term_.script_keys(c.keys);
		do_cmd_chi_power();
		EXPECT_EQ(shots_, c.shots);
		const Msgs got = said();
		// Each expected line may stand anywhere among the messages, because a technique can bring
		// further messages about changed states.
		for (const auto &m : c.said) EXPECT_NE(std::find(got.begin(), got.end(), m), got.end()) << m;
		if (c.state) {
			EXPECT_EQ(p_ptr->*c.state, c.value);
		}
		// The price comes from the game's own table, so this checks that the right entry is
		// charged and not what the entry holds.
		EXPECT_EQ(p_ptr->csp, 500 - chi_warrior_cost[c.t]);
		EXPECT_EQ(p_ptr->energy_use, 100);
	}

	// Ouroborous: the orbs, which fire their ring of nine missile bolts at
	// every recomputation from then on.
	zero_dice();
	shots_.clear();
	slots({20});
	p_ptr->csp = 500;
	term_.script_keys("a");
	do_cmd_chi_power();
	EXPECT_EQ(p_ptr->ouroborous, 16);
	// Stops the test here when nothing was fired, since front() on an empty vector is undefined.
	ASSERT_FALSE(shots_.empty());
	// The number of recomputations is not fixed, so only whole rings of nine are required.
	EXPECT_EQ(shots_.size() % 9, 0u);
	EXPECT_EQ(shots_.front(), (Shot{GF_MISSILE, 2, 0, false}));
	EXPECT_EQ(p_ptr->csp, 500 - chi_warrior_cost[20]);
	// Left active, the orbs could add their bolts to the shots counted next.
	p_ptr->ouroborous = 0;

	// Superior Attack: a plasma beam in each of the ten directions.
	shots_.clear();
	slots({15});
	term_.script_keys("a");
	do_cmd_chi_power();
	// All ten entries are equal because a Shot holds no direction; the count is what stands for
	// the ten directions.
	EXPECT_EQ(shots_, Shots(10, Shot{GF_PLASMA, 150, 0, true}));
}

TEST_F(Chi, StancesAndMovesSetTheirBytes)
{
	using P = player_type;
	const struct {
		int t;
		// These moves set a byte to 1, unlike the timed states above, which are 16-bit counters.
		byte P::*flag;
		const char *said;
	} cases[] = {
		{7, &P::bakusai_tengetsu, "You assume a Bakusai Tenketsu stance."},
		{21, &P::confusing, "Your hands begin to glow."},
		{22, &P::elemental_aura, "Lightning clouds hover about you."},
		{23, &P::amaguri_ken, "You assume an Amaguri Ken stance."},
		{25, &P::cross_counter, "You assume a cross counter stance."},
		{26, &P::ume_shoryu, "You assume an Ume-Shoryu stance."},
		{17, &P::super_punch, "You hear the sound of a train...."},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.said);
		slots({c.t});
		term_.script_keys("a");
		do_cmd_chi_power();
		EXPECT_EQ(p_ptr->*c.flag, 1);
		// Only the first message is compared, since the train technique says two.
		EXPECT_EQ(said().front(), c.said);
	}
	// Drunken fist while the hands glow already: silent, still paid.
	p_ptr->csp = 500;
	// The glow is still set from the table's second row, so no new message is due, but 10 mana is
	// still taken.
	slots({21});
	term_.script_keys("a");
	do_cmd_chi_power();
	EXPECT_EQ(said(), Msgs{});
	EXPECT_EQ(p_ptr->csp, 490);

	// Dekakeru runs far away, Blink a little.
	for (const char *key : {"a", "b"}) {
		SCOPED_TRACE(key);
		const s16b py = p_ptr->py, px = p_ptr->px;
		// Technique 24 is under a and technique 0 under b. Both lines of the loop fill the slots
		// again and compare with the position just before the key.
		slots({24, 0});
		term_.script_keys(key);
		do_cmd_chi_power();
		EXPECT_TRUE(p_ptr->py != py || p_ptr->px != px);
	}
	// One message for both moves together, so the blink must be silent.
	EXPECT_EQ(said(), Msgs{"You run away..."});
}

TEST_F(Chi, MenuRefusalsSpendNothing)
{
	do_cmd_chi_power();
	EXPECT_EQ(said(), Msgs{"You have learned no techniques."});

	slots({10});
	// Technique 10 costs 150, so this is one too little.
	p_ptr->csp = 149;
	term_.script_keys("a");
	do_cmd_chi_power();
	EXPECT_EQ(said(), Msgs{"You do not have enough mana to use that technique!."});
	EXPECT_EQ(prompts().back(), "(Powers a-a, ESC=exit) Use which Technique?");

	// With one slot filled, b is past the end. It rings and the menu keeps waiting, so Escape is
	// needed to leave.
	term_.script_keys("b\x1b");
	do_cmd_chi_power();
	EXPECT_EQ(term_.bells(), 1);
	EXPECT_EQ(said(), Msgs{"Illegal Technique!"});
	EXPECT_EQ(p_ptr->csp, 149);
	EXPECT_EQ(p_ptr->energy_use, 0);

	// A form's power number in a slot names no technique and does nothing.
	p_ptr->csp = 500;
	// 58 is a valid power for a mimic, but the techniques stop at 29.
	slots({58});
	term_.script_keys("a");
	do_cmd_chi_power();
	EXPECT_EQ(said(), Msgs{"Nothing happens"});
	EXPECT_EQ(p_ptr->csp, 500);

	// Wu makes the techniques free.
	p_ptr->wu_transform = 4;
	slots({11});
	term_.script_keys("a");
	do_cmd_chi_power();
	EXPECT_EQ(p_ptr->csp, 500);
	EXPECT_EQ(p_ptr->energy_use, 100);
}

TEST_F(Chi, NaniGaDeruKaNaByItsRoll)
{
	const struct {
		// The first draw, which selects the thrown object. The dice after it are zeros and fix the
		// damage at its lowest.
		int roll;
		const char *said;
		Shots shots;
		// Hit points afterwards, starting from 500: the candy bar heals 60 and the bomb costs the
		// thrower 1.
		int chp;
	} cases[] = {
		{2, "You chuck a meteor.", {{GF_EXPLOSION, 150, 5, false}}, 500},
		{3, "You chuck a candy bar.", {}, 560},
		{13, "You chuck a hammer.", {{GF_MISSILE, 1, 0, false}}, 500},
		{16, "You chuck a poison bottle.", {{GF_POIS, 1, 0, false}}, 500},
		{17, "You chuck a bomb.", {{GF_FIRE, 150, 5, false}}, 499},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.said);
		zero_dice({c.roll});
		shots_.clear();
		// Two of the rows change the hit points, so each starts again from 500.
		p_ptr->chp = 500;
		slots({29});
		term_.script_keys("a6");
		do_cmd_chi_power();
		EXPECT_EQ(said().front(), c.said);
		EXPECT_EQ(shots_, c.shots);
		EXPECT_EQ(p_ptr->chp, c.chp);
	}
}

TEST_F(Chi, UmareruTurnsEveryStateIntoOneBall)
{
	// With nothing active: a ball of 0 and exactly four turns of paralysis.
	p_ptr->paralyzed = 9;
	umareru();
	EXPECT_EQ(shots_, (Shots{{GF_MANA, 0, 5, false}}));
	EXPECT_EQ(p_ptr->paralyzed, 4);
	EXPECT_EQ(said(), (Msgs{"You expel all current powers and ills into", "one giant energy ball."}));

	// Each term is truncated on its own.
	shots_.clear();
	p_ptr->paralyzed = 0;
	p_ptr->fast = 14;      // 2
	p_ptr->image = 39;     // 1
	p_ptr->s_sayian = 7;   // 3
	p_ptr->geneijin = 2;   // 10
	p_ptr->oppose_fire = 9;  // 1
	p_ptr->double_team = 50;  // 10
	p_ptr->hero = 4;       // 0
	umareru();
	// The terms noted above add up: 2 + 1 + 3 + 10 + 1 + 10 + 0 = 27.
	EXPECT_EQ(shots_, (Shots{{GF_MANA, 27, 5, false}}));
	EXPECT_EQ(p_ptr->fast + p_ptr->image + p_ptr->s_sayian + p_ptr->geneijin + p_ptr->oppose_fire +
	              p_ptr->double_team + p_ptr->hero,
	          0);

	// Past the 16-bit range the ball stays at its strongest.
	shots_.clear();
	p_ptr->wu_transform = 3000;
	// 32767 is the largest signed 16-bit value. A larger sum stored in that width would not keep
	// its value, so the ball must stop there.
	p_ptr->kaioken = 30000;
	umareru();
	EXPECT_EQ(shots_, (Shots{{GF_MANA, 32767, 5, false}}));
	EXPECT_EQ(p_ptr->wu_transform, 0);
	EXPECT_EQ(p_ptr->kaioken, 0);
}

TEST_F(Chi, TheWorldNeedsAnAdjacentMonster)
{
	// Four columns from the player: it can be targeted but is not adjacent.
	const s16b far = monster(6, 14, R_ORC);
	m_list[far].hp = m_list[far].maxhp = 30000;  // outlives the flurry
	slots({13});
	term_.script_keys("a\x1b");
	do_cmd_chi_power();
	EXPECT_EQ(p_ptr->energy_use, 0) << "no target";

	term_.script_keys("at");
	do_cmd_chi_power();
	EXPECT_EQ(said(), Msgs{"Target is not adjacent."});
	EXPECT_EQ(p_ptr->csp, 500);

	// Next to the player now.
	cave_m_idx[6][14] = 0;
	m_list[far].fx = 11;
	cave_m_idx[6][11] = far;
	zero_dice();
	term_.script_keys("at");
	do_cmd_chi_power();
	// The flurry's own words in order, whatever the blows make the orc say.
	const Msgs flurry = {
		"You scream 'Muda da!'",
		"You scream 'ADUBAUDBAUDBAUDBADA!' as you pummel the cave orc with flurry of punches!",
		"You scream 'ZA WORUDO!'  A black aura eminates from you with a huge sucking sound!",
		"You scream 'Stop time!' and then punch the cave orc!",
		"You say 'Time resume!'",
		"You blink and smash the cave orc with a steamroller and scream out 'WRYYYYYYYYYYYYYYYYYYYY!'",
		"You become tired from the effort.",
	};
	Msgs got = said();
	// Removes the lines that are not in the list but keeps order and repeats, so a missing,
	// doubled or misplaced line of the flurry still fails.
	got.erase(std::remove_if(got.begin(), got.end(),
	                         [&](const std::string &m) { return std::find(flurry.begin(), flurry.end(), m) == flurry.end(); }),
	          got.end());
	EXPECT_EQ(got, flurry);
	// The blows' own draws (the knock-back moves the orc) use up the zeros,
	// so the last ball's dice and the slowness are checked by their range.
	ASSERT_EQ(shots_.size(), 4u);
	EXPECT_EQ(Shots(shots_.begin(), shots_.begin() + 3),
	          (Shots{{GF_CONFUSION, 0, 10, false}, {GF_SOUND, 0, 10, false}, {GF_KNOCKBACK, 0, 0, false}}));
	EXPECT_EQ(shots_[3].typ, GF_MISSILE);
	EXPECT_EQ(shots_[3].rad, 1);
	// 30 and 240 are the lowest and highest totals of thirty eight-sided dice.
	EXPECT_GE(shots_[3].dam, 30);
	EXPECT_LE(shots_[3].dam, 240);
	EXPECT_GE(p_ptr->slow, 4);
	EXPECT_LE(p_ptr->slow, 13);
	// The technique takes 500 meter as well as 35 mana. Both totals show a single payment, so the
	// cancelled and the refused attempts were free.
	EXPECT_EQ(p_ptr->c_meter, 500);
	EXPECT_EQ(p_ptr->csp, 465);
	EXPECT_EQ(p_ptr->energy_use, 100);
}

TEST_F(Chi, GlitteringGoldThrowsWhatThePlayerHas)
{
	const struct {
		const char *what;
		s32b au;
		// Slot letter, amount, Enter, then the aim. The rows that are cancelled or ask for nothing
		// stop at different points of this sequence.
		const char *keys;
		Msgs said;
		// The amount is limited first by the purse (1000 asked, 30 thrown) and by a ceiling of
		// 50000 (60000 asked). With a cancelled aim no gold is taken.
		s32b au_after;
		// One coin and thirty coins both do 60, so small throws share the same damage, while 50000
		// coins do 260.
		int dam;  // -1 when nothing is thrown
	} cases[] = {
		{"more than the purse", 30, "a1000\r6", {"You chuck 30 gold coins!"}, 0, 60},
		{"one coin", 30, "a1\r6", {"You chuck 1 gold coin!"}, 29, 60},
		{"a big throw", 100000, "a60000\r6", {"You chuck 50000 gold coins!"}, 50000, 260},
		{"nothing asked", 30, "a0\r", {}, 30, -1},
		{"cancelled amount", 30, "a\x1b", {}, 30, -1},
		{"cancelled aim", 30, "a5\r\x1b", {}, 30, -1},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.what);
		shots_.clear();
		slots({14});
		p_ptr->au = c.au;
		p_ptr->csp = 500;
		term_.script_keys(c.keys);
		do_cmd_chi_power();
		EXPECT_EQ(said(), c.said);
		EXPECT_EQ(p_ptr->au, c.au_after);
		const Shots thrown = c.dam < 0 ? Shots{} : Shots{{GF_MISSILE, c.dam, 0, true}};
		EXPECT_EQ(shots_, thrown);
		EXPECT_EQ(p_ptr->csp, c.dam < 0 ? 500 : 460);
		EXPECT_EQ(term_.keys_left(), 0);
	}
}

TEST_F(Chi, TheSlotEditor)
{
	do_cmd_swap_chi_warrior();
	EXPECT_EQ(said(), Msgs{"You don't have any powers to swap in"});
	swap_which_power(0);
	EXPECT_EQ(said(), Msgs{"You have no powers to swap in."});

	// A nonzero entry marks a learned technique. Learning alone does not make it usable; the
	// editor has to put it in a slot.
	p_ptr->chi_powers[3] = p_ptr->chi_powers[25] = 1;
	term_.script_keys("d");
	do_cmd_swap_chi_warrior();
	// Lower-case letters start at technique 0 and upper-case ones at 20, in a second column from
	// column 30. Technique 3 is d on row 3 + 2 = 5, and 25 is F on row 25 - 20 + 2 = 7.
	EXPECT_EQ(term_.screens_at_waits().back()[5].substr(0, 12), "[d] Hadouken");
	EXPECT_EQ(term_.screens_at_waits().back()[7].substr(30, 17), "[F] Cross Counter");
	EXPECT_EQ(said(), Msgs{"You have learned the technique of Hadouken."});
	EXPECT_EQ(p_ptr->max_powers, 1);

	// Keys that name nothing learned, or nothing at all, change nothing.
	for (const char *key : {"K", "a", "z", "\x1b", "d"}) {
		// K lies past the last technique, a is not learned, z names nothing, Escape leaves, and d
		// is already in a slot. Only the last of them says anything.
		term_.script_keys(key);
		do_cmd_swap_chi_warrior();
	}
	EXPECT_EQ(said(), Msgs{"You already have this power."});
	term_.script_keys("F");
	do_cmd_swap_chi_warrior();
	EXPECT_EQ(said(), Msgs{"You have learned the technique of Cross Counter."});
	// New techniques are appended, so the slots follow the order of choosing.
	EXPECT_EQ(std::vector<int>(p_ptr->player_powers, p_ptr->player_powers + 2), (std::vector<int>{3, 25}));
	EXPECT_EQ(p_ptr->energy_use, 0);

	// Ten full slots: the new one replaces the chosen slot.
	p_ptr->chi_powers[29] = 1;
	slots({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
	// With all slots full, a second key asks which one to replace. The slots run from a to j, so k
	// drops the change without a message.
	term_.script_keys("Jk");
	do_cmd_swap_chi_warrior();
	EXPECT_EQ(said(), Msgs{});
	term_.script_keys("Jc");
	do_cmd_swap_chi_warrior();
	EXPECT_EQ(said(), Msgs{"Swapped."});
	// Key c is the third slot, index 2. The count stays at ten because the technique there was
	// replaced.
	EXPECT_EQ(p_ptr->player_powers[2], 29);
	EXPECT_EQ(p_ptr->max_powers, 10);

	p_ptr->confused = 3;
	do_cmd_swap_chi_warrior();
	EXPECT_EQ(said(), Msgs{"You are too confused!"});
}

TEST_F(Chi, StudyingParchments)
{
	w_.kinds()[K_JUNK].tval = TV_PARCHMENT;
	object_type parchment = ObjectWorld::make(K_JUNK, 2);
	parchment.tval = TV_PARCHMENT;
	// The parchment's sval is the number of the technique it teaches, so 5 is Kamehameha and sets
	// chi_powers[5].
	parchment.sval = 5;
	inventory[0] = parchment;
	p_ptr->inven_cnt = 1;
	cave_info[p_ptr->py][p_ptr->px] |= CAVE_SEEN;
	term_.script_keys("a");
	do_cmd_study_chi_warrior();
	Msgs got = said();
	ASSERT_FALSE(got.empty());
	EXPECT_EQ(got.front(), "You have learned the power of Kamehameha.");
	EXPECT_EQ(p_ptr->chi_powers[5], 1);
	// One of the two parchments is used up by learning.
	EXPECT_EQ(inventory[0].number, 1);
	EXPECT_EQ(p_ptr->energy_use, 100);

	p_ptr->energy_use = 0;
	term_.script_keys("a");
	do_cmd_study_chi_warrior();
	EXPECT_EQ(said(), Msgs{"You have already learned this power."});
	// A refused parchment is neither used up nor does it cost a turn.
	EXPECT_EQ(inventory[0].number, 1);
	EXPECT_EQ(p_ptr->energy_use, 0);

	// A parchment that names no technique is kept.
	inventory[0].sval = 30;
	term_.script_keys("a");
	do_cmd_study_chi_warrior();
	EXPECT_EQ(said(), Msgs{"You cannot learn anything from this parchment."});
	EXPECT_EQ(inventory[0].number, 1);

	term_.script_keys("\x1b");
	do_cmd_study_chi_warrior();
	EXPECT_EQ(p_ptr->energy_use, 0);

	p_ptr->confused = 2;
	do_cmd_study_chi_warrior();
	// Confusion is still set here, yet the second message is about sight, so blindness is checked
	// first.
	p_ptr->blind = 2;
	do_cmd_study_chi_warrior();
	EXPECT_EQ(said(), (Msgs{"You are too confused!", "You cannot see!"}));
}

}  // namespace
