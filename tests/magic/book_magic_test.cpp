// Book magic on the player world with scripted dice: the failure formula,
// the choice rules, the spell table and prompt, browsing, studying, the
// casting frame with its costs, fainting and refunds, and what every arcane
// spell and prayer calls.
#include "magic/book_magic.h"
#include "magic/ninjutsu.h"

#include "magic/project.h"
#include "magic/realm.h"
#include "magic/spell_types.h"
#include "objects/inventory.h"
#include "objects/tval.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/term.h"
#include "player/calcs.h"
#include "player/exp.h"
#include "player/player.h"
#include "player/player_world.h"
#include "player/race_class.h"
#include "support/global_guard.h"
#include "support/scripted_rand.h"
#include "world/cave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// Checks book magic from the failure chance up to the finished spell, on a small lit room with a
// class and spell table the fixture owns. Tests set spell data and knowledge bits, script the keys
// and rolls, run a command or an effect directly, then compare messages, mana, energy and state.
// Effects are followed through book_effect_trace: it calls record_call, which appends to the
// vector this pointer names. The pointer is null outside a BookMagic test, and calls are then
// dropped.
std::vector<std::string> *trace_log = nullptr;

void record_call(const std::string &call)
{
	if (trace_log) trace_log->push_back(call);
}

// Spells a call as the trace does, name first and the arguments split by commas without spaces, so
// call("lite_area", {2, 3}) gives lite_area(2,3). Tests compare these strings exactly.
std::string call(const char *name, std::initializer_list<int> args = {})
{
	std::string s = std::string(name) + "(";
	bool first = true;
	for (int a : args) {
		if (!first) s += ",";
		s += std::to_string(a);
		first = false;
	}
	return s + ")";
}

// The books take over two kinds of the player world; the constructor redefines both with book
// types before any book is made.
constexpr s16b K_MAGIC_BOOK = K_SCROLL;
constexpr s16b K_PRAYER_BOOK = K_QUEST;

// A level 10 arcane caster with 50 mana, an empty pack and a class of its own, whose spells start
// out of reach. Tests open the spells they need with spell(), grant knowledge with learn(), and
// put the book in slot a with carry_book().
class BookMagic : public PlayerWorld {
protected:
	BookMagic()
	{
		// A fixed seed keeps the rolls that no test scripts the same from run to run.
		Rand_state_init(4242);
		Rand_quick = false;
		w_.kind(K_MAGIC_BOOK, TV_MAGIC_BOOK, 0, 25);
		w_.kind(K_PRAYER_BOOK, TV_PRIEST_BOOK, 0, 25);
		relay();
		name_sword();
		// An empty pack whatever an earlier test left in it.
		for (object_type &o : inventory) o = object_type{};
		p_ptr->inven_cnt = p_ptr->equip_cnt = 0;
		item_tester_full = false;
		item_tester_hook = nullptr;

		class_.spell_book = TV_MAGIC_BOOK;
		class_.spell_type = REALM_ARCANE;
		class_.spell_stat = A_INT;
		// Level 99 puts a spell beyond the class: it is shown as illegible and cannot be chosen. A
		// test therefore deals with just the spells it defines.
		for (magic_type &m : class_.spells.info) m = magic_type{99, 0, 0, 0};
		cp_ptr = &class_;
		// Points into class_, so later calls of spell() are seen at once by the code under test.
		mp_ptr = &class_.spells;

		p_ptr->lev = 10;
		p_ptr->stat_ind[A_INT] = p_ptr->stat_ind[A_WIS] = 15;  // adj_mag_stat 3, adj_mag_fail 6
		p_ptr->csp = p_ptr->msp = 50;
		p_ptr->mhp = p_ptr->chp = 100;
		for (byte &o : p_ptr->spell_order) o = SPELL_ORDER_EMPTY;
		p_ptr->energy_use = 0;
		// The hook is a plain function without access to the fixture, hence the global pointer set
		// on the next line.
		book_effect_trace = record_call;
		trace_log = &calls_;
		said();
	}

	// calls_ is destroyed after this body runs, so the pointer is cleared first; a later traced
	// call would otherwise write to a dead vector.
	~BookMagic() override { trace_log = nullptr; }

	// A fresh level with the player lit at (2, 4).
	static void relay()
	{
		lay({
			"##########",
			"#........#",
			"#........#",
			"#........#",
			"##########",
		});
		p_ptr->py = 2;
		p_ptr->px = 4;
		// Reading a book needs a lit grid; without this flag studying and casting stop with "You
		// cannot see!".
		cave_info[2][4] |= CAVE_SEEN;
	}

	// The numbers are the table's raw ones: level, mana, base failure and first-cast experience.
	// Base failure is not the final chance, which spell_chance works out from it and the player.
	void spell(int i, int slevel, int smana, int sfail, int sexp = 0)
	{
		class_.spells.info[i] = magic_type{static_cast<byte>(slevel), static_cast<byte>(smana),
		                                   static_cast<byte>(sfail), static_cast<byte>(sexp)};
	}

	// A book of a kind and sval in the first pack slot.
	void carry_book(s16b k_idx, int sval)
	{
		inventory[0] = ObjectWorld::make(k_idx);
		inventory[0].sval = static_cast<byte>(sval);
		p_ptr->inven_cnt = 1;
	}

	// Knowledge is kept in two words of 32 bits: spell 10 is bit 10 of the first, spell 40 would
	// be bit 8 of the second. The tried flag also sets the worked bit, after which a spell shows
	// its info and pays no more first-cast experience.
	void learn(int i, bool tried = false)
	{
		(i < 32 ? p_ptr->spell_learned1 : p_ptr->spell_learned2) |= 1U << (i % 32);
		if (tried) (i < 32 ? p_ptr->spell_worked1 : p_ptr->spell_worked2) |= 1U << (i % 32);
	}

	void name_sword()
	{
		// The leading NUL makes offset 0 an empty name and puts the sword's at offset 1. Copying
		// with sizeof keeps the closing NUL as well.
		static const char names[] = "\0& Long Sword~";
		k_names_.assign(names, names + sizeof(names));
		w_.kinds()[K_SWORD].name = 1;
		k_name = k_names_.data();
	}

	// Turns the same class into a praying one whose failure and study depend on wisdom. The spell
	// table stays in place, so spell() now defines prayers.
	void as_priest()
	{
		class_.spell_book = TV_PRIEST_BOOK;
		class_.spell_type = REALM_PRAYER;
		class_.spell_stat = A_WIS;
	}

	// Member initialisers run before the constructor body, so the guards below take hold of the
	// globals before the body changes them.
	player_class class_{};
	std::vector<std::string> calls_;
	RandGuard keep_rand_;
	GlobalGuard<decltype(mp_ptr)> keep_mp_{mp_ptr};
	GlobalGuard<decltype(book_effect_trace)> keep_trace_{book_effect_trace};
	GlobalGuard<bool> keep_full_{item_tester_full};
	GlobalGuard<decltype(item_tester_hook)> keep_tester_{item_tester_hook};
};

TEST_F(BookMagic, FailureChanceHasItsStatLevelManaWeaponAndStunTerms)
{
	struct Case {
		const char *what;
		int sfail, slevel, ind, smana, csp;
		bool zero_fail, icky;
		int stun;
		int chance;
	};
	// At level 10; stat_ind 15 gives adj_mag_stat 3 and a floor of 6,
	// 30 gives 13 and 1, 5 gives 1 and 50.
	const Case cases[] = {
		{"level and stat", 30, 5, 15, 2, 10, false, false, 0, 9},
		{"five a point of missing mana", 30, 5, 15, 4, 2, false, false, 0, 19},
		{"the floor of the stat", 20, 5, 15, 0, 10, false, false, 0, 6},
		{"the floor raised to 5", 30, 5, 30, 0, 10, false, false, 0, 5},
		{"no raise for zero-fail", 30, 5, 30, 0, 10, true, false, 0, 1},
		{"unsuitable weapon", 30, 5, 15, 0, 10, false, true, 0, 34},
		{"the weapon counts before the floor", 30, 5, 30, 0, 10, false, true, 0, 5},
		{"light stun after the floor", 30, 5, 30, 0, 10, false, false, 10, 20},
		{"heavy stun after the floor", 30, 5, 30, 0, 10, false, false, 51, 30},
		{"a poor stat's high floor", 10, 5, 5, 0, 10, false, false, 0, 50},
		{"capped at 95", 90, 10, 5, 10, 0, false, false, 60, 95},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		spell(3, c.slevel, c.smana, c.sfail);
		// The rows share one player, so every term of the formula is set again, including those a
		// row leaves neutral.
		class_.flags = c.zero_fail ? CF_ZERO_FAIL : 0;
		p_ptr->stat_ind[A_INT] = static_cast<s16b>(c.ind);
		p_ptr->csp = static_cast<s16b>(c.csp);
		p_ptr->icky_wield = c.icky;
		p_ptr->stun = static_cast<s16b>(c.stun);
		EXPECT_EQ(spell_chance(3), c.chance);
	}

	// A chance of 100 is the answer for a spell that cannot be cast at all, above the cap of 95
	// that holds for real ones. Indexes 64 and -1 must be turned away before the table is read.
	class_.spell_book = 0;
	EXPECT_EQ(spell_chance(3), 100) << "a class without book magic";
	class_.spell_book = TV_MAGIC_BOOK;
	EXPECT_EQ(spell_chance(64), 100) << "outside the realm";
	EXPECT_EQ(spell_chance(-1), 100);
}

TEST_F(BookMagic, SpellOkayWantsLearnedToCastAndUnknownToLearn)
{
	spell(0, 5, 1, 10);   // learned
	spell(1, 5, 1, 10);   // forgotten
	spell(2, 5, 1, 10);   // neither
	spell(3, 11, 1, 10);  // above the level
	learn(0);
	p_ptr->spell_forgotten1 = 1U << 1;
	const struct {
		int spell;
		bool cast, learn;
	} cases[] = {{0, true, false}, {1, false, false}, {2, false, true}, {3, false, false}, {64, false, false}};
	for (const auto &c : cases) {
		EXPECT_EQ(spell_okay(c.spell, true), c.cast) << c.spell;
		EXPECT_EQ(spell_okay(c.spell, false), c.learn) << c.spell;
	}
}

TEST_F(BookMagic, TheSpellTableShowsEachStateInItsColour)
{
	spell(0, 1, 1, 20);   // worked: its info
	spell(1, 1, 2, 20);   // learned, untried
	spell(2, 1, 3, 20);   // forgotten
	spell(3, 1, 4, 20);   // unknown
	spell(4, 20, 5, 20);  // difficult
	learn(0, true);
	learn(1);
	p_ptr->spell_forgotten1 = 1U << 2;
	// Spell 5 is left at level 99 and so makes the illegible line.
	const byte list[] = {0, 1, 2, 3, 4, 5};
	// The heading goes on row 1 from column 20 and the spells below it, so list entry i stands on
	// row i + 2.
	print_spells(list, 6, 1, 20);
	Term_fresh();

	const struct {
		int row;
		const char *text;
		byte attr;
	} rows[] = {
		{1, "     Name                          Lv Mana Fail Info", TERM_WHITE},
		{2, "  a) Magic Missile                  1    1   6% dam 4d4", TERM_WHITE},
		{3, "  b) Detect Monsters                1    2   6% untried", TERM_LIGHT_GREEN},
		{4, "  c) Phase Door                     1    3   6% forgotten", TERM_YELLOW},
		{5, "  d) Light Area                     1    4   6% unknown", TERM_LIGHT_BLUE},
		{6, "  e) Treasure Detection            20    5  44% difficult", TERM_RED},
		{7, "  f) (illegible)", TERM_LIGHT_DARK},
	};
	for (const auto &r : rows) {
		// Columns left of the table are cut off and trailing blanks removed, so the comparison
		// covers exactly what the table wrote.
		std::string text = term_.row_text(r.row).substr(20);
		text.erase(text.find_last_not_of(' ') + 1);
		EXPECT_EQ(text, r.text);
		if (r.row > 1) {
			// Column 22 holds the letter's place in the line. The failure shown for the difficult
			// spell is 20 + 3 x 10 - 6 = 44, as being ten levels short raises it.
			EXPECT_EQ(term_.attr_at(22, r.row), r.attr) << r.text;
		}
	}
}

TEST_F(BookMagic, GetSpellKeys)
{
	spell(0, 1, 1, 20);
	spell(1, 1, 2, 20);
	spell(2, 20, 3, 20);  // above the level
	learn(0);
	learn(1);
	struct Case {
		const char *what;
		const char *keys;
		bool chosen;
		int sn;
		Msgs messages;
	};
	// Every row ends with a key that settles the choice. After a refused letter or a declined
	// confirmation the prompt must still be open, so the final a or y is read and no key is left
	// over.
	const std::vector<Case> cases = {
		{"a lower-case letter chooses", "b", true, 1, {}},
		{"escape cancels", "\x1b", false, -1, {}},
		{"upper case asks first", "Bna", true, 0, {}},
		{"and takes a yes", "By", true, 1, {}},
		{"the list toggles", "*?a", true, 0, {}},
		{"beyond the list", "za", true, 0, {"Illegal spell choice!"}},
		{"not usable", "ca", true, 0, {"Illegal spell choice!", "You may not cast that spell."}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		term_.script_keys(c.keys);
		// Starting from 99 shows that the function writes its result even on a cancel, where it
		// becomes -1.
		int sn = 99;
		EXPECT_EQ(get_spell(&sn, "cast", 0, true), c.chosen);
		EXPECT_EQ(sn, c.sn);
		EXPECT_EQ(said(), c.messages);
		EXPECT_EQ(term_.keys_left(), 0);
	}
	// The letters run a to i because book 0 holds nine spells, 0 to 8, whether or not they can be
	// cast.
	EXPECT_EQ(prompts().front(), "(Spells a-i, *=List, ESC=exit) Cast which spell?");
	const std::string confirm = "Cast Detect Monsters (2 mana, 6% fail)?";
	EXPECT_TRUE(std::any_of(prompts().begin(), prompts().end(),
	                        [&](const std::string &p) { return p.rfind(confirm, 0) == 0; }));

	// A book with nothing to cast, or an unknown sval, offers nothing.
	int sn = 0;
	EXPECT_FALSE(get_spell(&sn, "cast", 1, true));
	// -2 means that the book had nothing to offer, as opposed to -1 for a player who backed out.
	// No key is read for it.
	EXPECT_EQ(sn, -2);
	EXPECT_FALSE(get_spell(&sn, "cast", 9, true));
	EXPECT_EQ(sn, -2);
}

TEST_F(BookMagic, ARepeatedCommandReusesAValidSpellOnly)
{
	spell(1, 1, 2, 20);
	learn(1);
	for (int stored : {1, 200, 2}) {
		SCOPED_TRACE(stored);
		// Places one stored key in the repeat queue as if a command were being repeated. 1 is a
		// castable spell, 200 is no spell of the book and 2 has not been learned, so the last two
		// fall back to the prompt.
		repeat__key[0] = stored;
		repeat__cnt = 1;
		repeat__idx = 0;
		const bool reused = stored == 1;
		if (!reused) term_.script_keys("b");
		int sn = -5;
		EXPECT_TRUE(get_spell(&sn, "cast", 0, true));
		EXPECT_EQ(sn, 1);
		EXPECT_EQ(term_.keys_left(), 0);
		EXPECT_EQ(repeat__key[repeat__cnt - 1], 1) << "the chosen spell is what a repeat reuses";
	}
}

TEST_F(BookMagic, BrowsingShowsTheBookAndPassesOnTheKey)
{
	spell(9, 1, 1, 20);
	carry_book(K_MAGIC_BOOK, 1);
	// The first key picks the book; the second closes the list and becomes the next command, so a
	// player can go on without an extra escape.
	term_.script_keys("aZ");
	do_cmd_browse();
	EXPECT_EQ(p_ptr->command_new, 'Z');
	EXPECT_EQ(p_ptr->energy_use, 0);
	const std::vector<std::string> top = term_.rows_at_waits(0);
	EXPECT_EQ(top.back(), "(Browsing) Command:");
	const std::string first = term_.rows_at_waits(2).back();
	EXPECT_EQ(first.substr(20, 22), "  a) Confuse Monster  ");
	// Book 1 starts at spell 9, the one defined here; the entry after it is still at level 99.
	EXPECT_EQ(term_.rows_at_waits(3).back().substr(20), "  b) (illegible)");

	// Escape only closes the list; blindness and confusion do not stop it.
	p_ptr->blind = 5;
	p_ptr->confused = 5;
	term_.script_keys("a\x1b");
	do_cmd_browse();
	EXPECT_EQ(p_ptr->command_new, 0);
	p_ptr->blind = p_ptr->confused = 0;

	class_.spell_book = 0;
	do_cmd_browse();
	EXPECT_EQ(said(), (Msgs{"You cannot read books!"}));
}

TEST_F(BookMagic, StudyRefusals)
{
	carry_book(K_MAGIC_BOOK, 0);
	spell(0, 1, 1, 20);
	p_ptr->new_spells = 1;
	struct Case {
		const char *what;
		int book, blind, confused, new_spells;
		bool dark;
		const char *message;
	};
	// Each row spoils one condition and leaves the rest fit for study. The word prayers in the
	// last row follows the class's book type, since its realm is still arcane here.
	const Case cases[] = {
		{"no books", 0, 0, 0, 1, false, "You cannot read books!"},
		{"blind", TV_MAGIC_BOOK, 3, 0, 1, false, "You cannot see!"},
		{"dark", TV_MAGIC_BOOK, 0, 0, 1, true, "You cannot see!"},
		{"confused", TV_MAGIC_BOOK, 0, 3, 1, false, "You are too confused!"},
		{"nothing to learn", TV_MAGIC_BOOK, 0, 0, 0, false, "You cannot learn any new spells!"},
		{"nothing to learn, prayers", TV_PRIEST_BOOK, 0, 0, 0, false, "You cannot learn any new prayers!"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		class_.spell_book = static_cast<byte>(c.book);
		p_ptr->blind = static_cast<s16b>(c.blind);
		p_ptr->confused = static_cast<s16b>(c.confused);
		p_ptr->new_spells = static_cast<s16b>(c.new_spells);
		if (c.dark) cave_info[2][4] &= ~CAVE_SEEN;
		do_cmd_study();
		// The light is put back for the next row, as the rows share one level.
		cave_info[2][4] |= CAVE_SEEN;
		EXPECT_EQ(said(), (Msgs{c.message}));
		EXPECT_EQ(p_ptr->energy_use, 0);
		EXPECT_EQ(p_ptr->spell_learned1, 0u);
	}
}

TEST_F(BookMagic, RandomStudyPicksEachEligibleSpellAlike)
{
	// Book 0 holds spells 0-8; 0 is learned, 1 too high, 2, 3 and 4 open.
	for (int i = 0; i <= 4; i++) spell(i, 1, 1, 20);
	spell(1, 30, 1, 20);
	learn(0);
	p_ptr->spell_order[0] = 0;
	carry_book(K_MAGIC_BOOK, 0);

	// The k-th eligible spell replaces the choice when Rand_div(k) is 0.
	const struct {
		std::vector<s32b> dice;
		int learned;
	} cases[] = {{{1, 1}, 2}, {{0, 1}, 3}, {{1, 0}, 4}, {{0, 0}, 4}};
	// The first eligible spell, 2, is held without a roll. Spell 3 replaces it on a 0 out of 2,
	// then spell 4 replaces the holder on a 0 out of 3, so each ends up with a chance of one
	// third.
	for (const auto &c : cases) {
		SCOPED_TRACE(c.learned);
		p_ptr->spell_learned1 = 1;
		// Slot 0 belongs to spell 0, learned beforehand, so the new spell must land in slot 1;
		// clearing it lets each row use the same slot.
		p_ptr->spell_order[1] = SPELL_ORDER_EMPTY;
		p_ptr->new_spells = 1;
		p_ptr->energy_use = 0;
		ScriptedRand dice;
		for (s32b v : c.dice) dice.push(v);
		term_.script_keys("a");
		do_cmd_study();
		// Two rolls, with ranges 2 and 3, show that spells 0 and 1 were passed over without being
		// counted.
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{2, 3}));
		EXPECT_EQ(p_ptr->spell_learned1, 1u | (1U << c.learned));
		EXPECT_EQ(p_ptr->spell_order[1], c.learned);
		EXPECT_EQ(p_ptr->energy_use, 100);
	}
	said();

	// With more to learn the reminder counts them; one has no plural.
	const struct {
		int before;
		u32b flags;
		Msgs messages;
	} counts[] = {
		{3, 0, {"You have learned the spell of Phase Door.", "You can learn 2 more spells."}},
		{2, 0, {"You have learned the spell of Phase Door.", "You can learn 1 more spell."}},
		{3, CF_NO_STUDY, {"You have learned the spell of Phase Door."}},
		{1, 0, {"You have learned the spell of Phase Door."}},
	};
	for (const auto &c : counts) {
		p_ptr->spell_learned1 = 1;
		p_ptr->new_spells = static_cast<s16b>(c.before);
		p_ptr->redraw = 0;
		class_.flags = c.flags;
		// Two ones keep the first eligible spell, Phase Door, so the messages are the same in each
		// row but for the reminder.
		ScriptedRand dice({1, 1});
		term_.script_keys("a");
		do_cmd_study();
		EXPECT_EQ(said(), c.messages);
		EXPECT_EQ(p_ptr->new_spells, c.before - 1);
		EXPECT_EQ(p_ptr->old_spells, c.before - 1);
		EXPECT_TRUE(p_ptr->redraw & PR_STUDY);
	}

	// A full order is left alone rather than overrun.
	for (byte &o : p_ptr->spell_order) o = 7;
	p_ptr->spell_learned1 = 1;
	p_ptr->new_spells = 1;
	ScriptedRand dice({1, 1});
	term_.script_keys("a");
	do_cmd_study();
	EXPECT_TRUE(p_ptr->spell_learned1 & (1U << 2));
	for (byte o : p_ptr->spell_order) EXPECT_EQ(o, 7);
}

TEST_F(BookMagic, TheCountToLearnFollowsLevelAndStat)
{
	// adj_mag_study 2 at stat_ind 15: one spell a level from the first.
	class_.spell_first = 1;
	for (int i = 0; i <= 4; i++) spell(i, 1, 1, 20);
	carry_book(K_MAGIC_BOOK, 0);
	p_ptr->lev = 2;
	// Two levels at one spell each allow 2, and none is known yet.
	calc_spells();
	EXPECT_EQ(p_ptr->new_spells, 2);
	said();

	for (int i = 0; i < 2; i++) {
		term_.script_keys("a");
		do_cmd_study();
	}
	// Which two were learned depends on unscripted rolls, so the bits are counted instead of
	// named.
	EXPECT_EQ(std::popcount(p_ptr->spell_learned1), 2);
	p_ptr->energy_use = 0;
	do_cmd_study();
	EXPECT_EQ(p_ptr->energy_use, 0);
	said();
	do_cmd_study();
	EXPECT_EQ(said(), (Msgs{"You cannot learn any new spells!"}));

	// Two levels more, two spells more; a poorer stat, fewer.
	p_ptr->lev = 4;
	calc_spells();
	// Level 4 allows four spells and two are known, so 2 remain. With the poorer stat just two are
	// allowed, and the known ones use them up.
	EXPECT_EQ(p_ptr->new_spells, 2);
	p_ptr->stat_ind[A_INT] = 5;  // adj_mag_study 1
	calc_spells();
	EXPECT_EQ(p_ptr->new_spells, 0);
}

TEST_F(BookMagic, ChosenStudyAndABookWithNothingLeft)
{
	class_.flags = CF_CHOOSE_SPELLS;
	as_priest();
	for (int i = 8; i <= 15; i++) spell(i, 1, 1, 20);
	carry_book(K_PRAYER_BOOK, 1);
	p_ptr->new_spells = 5;

	// The a picks the book and c its third prayer. Book 1 starts at prayer 8, so that is prayer
	// 10, and no roll is involved with CF_CHOOSE_SPELLS.
	term_.script_keys("ac");
	do_cmd_study();
	EXPECT_EQ(p_ptr->spell_learned1, 1U << 10);
	EXPECT_EQ(p_ptr->spell_order[0], 10);
	EXPECT_EQ(said(), (Msgs{"You have learned the prayer of Cure Serious Wounds.", "You can learn 4 more prayers."}));

	// A cancel ends the command silently.
	p_ptr->energy_use = 0;
	term_.script_keys("a\x1b");
	do_cmd_study();
	EXPECT_EQ(said(), Msgs{});
	EXPECT_EQ(p_ptr->energy_use, 0);

	// Nothing within reach in that book.
	for (int i = 8; i <= 15; i++) spell(i, 30, 1, 20);
	term_.script_keys("a");
	do_cmd_study();
	EXPECT_EQ(said(), (Msgs{"You cannot learn any prayers in that book."}));
	EXPECT_EQ(p_ptr->energy_use, 0);
}

// Adds two learned spells, one that needs no aim and one that does, and 20 mana, which pays for
// Phase Door five times.
class Casting : public BookMagic {
protected:
	Casting()
	{
		spell(2, 5, 4, 30, 3);   // Phase Door: chance 30 - 15 - 6 = 9
		spell(0, 1, 2, 20, 2);   // Magic Missile: aimed
		learn(0);
		learn(2);
		carry_book(K_MAGIC_BOOK, 0);
		p_ptr->csp = 20;
		p_ptr->expfact = 100;
		// Experience is set to match level 10, so that gaining some does not find a level and a
		// total that disagree.
		p_ptr->exp = p_ptr->max_exp = player_exp_for_level(10);
		p_ptr->max_lev = 10;
	}
};

TEST_F(Casting, SuccessPaysExperienceOnceAndFailureStillCosts)
{
	const s32b exp = p_ptr->exp;
	struct Case {
		const char *what;
		s32b roll;
		bool worked;
		int csp;
		Msgs messages;
	};
	// The rows build on one another: mana falls by 4 from 20 to 16, 12 and 8. At a chance of 9 a
	// roll of 8 still fails and 9 succeeds. The worked bit set by the second row is what keeps the
	// third from paying experience.
	const Case cases[] = {
		{"failed", 8, false, 16, {"You failed to get the spell off!"}},
		{"first success", 9, true, 12, {}},
		{"later success", 9, true, 8, {}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		p_ptr->energy_use = 0;
		calls_.clear();
		ScriptedRand dice({c.roll});
		term_.script_keys("ac");
		do_cmd_cast();
		EXPECT_EQ(p_ptr->energy_use, 100);
		EXPECT_EQ(p_ptr->csp, c.csp);
		EXPECT_EQ((p_ptr->spell_worked1 >> 2) & 1, c.worked ? 1u : 0u);
		EXPECT_EQ(calls_, c.worked ? (Msgs{"teleport_player(10)"}) : Msgs{});
		Msgs got = said();
		// Messages that mention a level are dropped, since this test is about those of the spell
		// itself.
		got.erase(std::remove_if(got.begin(), got.end(), [](const std::string &m) { return m.find("level") != std::string::npos; }), got.end());
		EXPECT_EQ(got, c.messages);
		EXPECT_TRUE(p_ptr->redraw & PR_MANA);
	}
	EXPECT_EQ(p_ptr->exp, exp + 3 * 5) << "sexp x slevel, once";
}

TEST_F(Casting, ACancelledAimCostsNothing)
{
	// The roll of 50 succeeds, so it is the aim that ends the spell. Backing out there must come
	// before energy, mana, experience and the traced call.
	ScriptedRand dice({50});
	term_.script_keys("aa\x1b");
	do_cmd_cast();
	EXPECT_EQ(p_ptr->energy_use, 0);
	EXPECT_EQ(p_ptr->csp, 20);
	EXPECT_EQ(p_ptr->spell_worked1, 0u);
	EXPECT_EQ(calls_, Msgs{});
}

TEST_F(Casting, OverdrawAsksThenFaints)
{
	p_ptr->csp = 1;
	// Declined: nothing happens.
	term_.script_keys("acn");
	do_cmd_cast();
	EXPECT_EQ(p_ptr->energy_use, 0);
	EXPECT_EQ(said(), (Msgs{"You do not have enough mana to cast this spell."}));

	struct Case {
		const char *what;
		std::vector<s32b> dice;  // cast, paralysis, health, amount, permanence
		int paralyzed;
		bool health;
		bool permanent;
	};
	// A roll of 14 paralyses for 15 turns and 0 for 1. Health is damaged on 49 but not on 50, and
	// for good on 24 but not on 25. The two health rolls after the 49 are not drawn when health is
	// spared.
	const Case cases[] = {
		// The cast fails, so only the payment draws.
		{"faint only", {0, 14, 50}, 15, false, false},
		{"health damaged", {0, 0, 49, 9, 25}, 1, true, false},
		{"permanently", {0, 0, 49, 0, 24}, 1, true, true},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		// A change of constitution asks for a recomputation that could alter the mana set on the
		// next line, so requests left from the previous row are cleared.
		p_ptr->update = 0;  // no mana recomputation from the last case's health
		p_ptr->csp = 1;
		p_ptr->csp_frac = 500;
		p_ptr->paralyzed = 0;
		p_ptr->stat_cur[A_CON] = p_ptr->stat_max[A_CON] = 18 + 50;
		ScriptedRand dice;
		for (s32b v : c.dice) dice.push(v);
		term_.script_keys("acy");
		do_cmd_cast();
		EXPECT_EQ(dice.remaining(), 0u);
		// The spell costs 4 and 1 is held, so the shortfall is 3 and the paralysis roll has a
		// range of 16.
		EXPECT_EQ(dice.ranges()[1], 5 * 3 + 1) << "shortfall 3";
		EXPECT_EQ(p_ptr->csp, 0);
		EXPECT_EQ(p_ptr->csp_frac, 0);
		EXPECT_EQ(p_ptr->paralyzed, c.paralyzed);
		EXPECT_EQ(p_ptr->stat_cur[A_CON] < 18 + 50, c.health);
		EXPECT_EQ(p_ptr->stat_max[A_CON] < 18 + 50, c.permanent);
		const Msgs got = said();
		EXPECT_EQ(std::count(got.begin(), got.end(), "You faint from the effort!"), 1);
		EXPECT_EQ(std::count(got.begin(), got.end(), "You have damaged your health!"), c.health ? 1 : 0);
	}

	// Under the Wu transformation casting is free.
	p_ptr->update = 0;
	p_ptr->csp = 1;
	p_ptr->paralyzed = 0;
	// The question about missing mana still has to be answered, but no mana is taken and nobody
	// faints; the turn is spent as usual.
	p_ptr->wu_transform = 10;
	ScriptedRand dice({99});
	term_.script_keys("acy");
	do_cmd_cast();
	EXPECT_EQ(p_ptr->csp, 1);
	EXPECT_EQ(p_ptr->paralyzed, 0);
	EXPECT_EQ(p_ptr->energy_use, 100);
}

TEST_F(Casting, InterventionMakesAPrayerFree)
{
	as_priest();
	class_.flags = CF_INTERVENTION;
	// Level and experience are raised together so that they agree. With the rolls below, 39
	// refunds the prayer and 40 does not.
	p_ptr->lev = p_ptr->max_lev = 40;
	p_ptr->exp = p_ptr->max_exp = player_exp_for_level(40);
	carry_book(K_PRAYER_BOOK, 0);
	spell(3, 1, 10, 20);  // Remove Fear
	learn(3);
	struct Case {
		const char *what;
		int csp;
		std::vector<s32b> dice;  // cast, intervention
		int csp_after, paralyzed;
	};
	const Case cases[] = {
		{"refunded", 20, {50, 39}, 20, 0},
		{"refunded on failure", 20, {0, 39}, 20, 0},
		{"paid", 20, {50, 40}, 10, 0},
		{"refunded while short: no faint", 4, {50, 39}, 4, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		p_ptr->csp = static_cast<s16b>(c.csp);
		p_ptr->paralyzed = 0;
		p_ptr->update = 0;
		ScriptedRand dice;
		for (s32b v : c.dice) dice.push(v);
		// With 4 mana for a cost of 10 the command asks first, so that row needs a y as well.
		term_.script_keys(c.csp < 10 ? "ady" : "ad");
		do_cmd_pray();
		// The first roll, out of 100, decides whether the prayer works; the second, out of 200,
		// whether it is free. Both are drawn even when the prayer fails, so a failed one can be
		// refunded too.
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{100, 200}));
		EXPECT_EQ(p_ptr->csp, c.csp_after);
		EXPECT_EQ(p_ptr->paralyzed, c.paralyzed);
	}
}

TEST_F(Casting, RefusalsOfTheCastingCommands)
{
	struct Case {
		const char *what;
		bool pray;
		int blind, confused;
		bool dark;
		const char *keys;
		Msgs messages;
	};
	// Rows with no keys are refused before any prompt opens. The last one gets as far as choosing
	// the book, which takes the a.
	const std::vector<Case> cases = {
		{"wrong realm", true, 0, 0, false, "", {"Pray hard enough and your prayers may be answered."}},
		{"blind", false, 3, 0, false, "", {"You cannot see!"}},
		{"dark", false, 0, 0, true, "", {"You cannot see!"}},
		{"confused", false, 0, 3, false, "", {"You are too confused!"}},
		{"no usable spell", false, 0, 0, false, "a", {"You don't know any spells from that book."}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		p_ptr->blind = static_cast<s16b>(c.blind);
		p_ptr->confused = static_cast<s16b>(c.confused);
		if (c.dark) cave_info[2][4] &= ~CAVE_SEEN;
		// Book 1 holds spells the class cannot reach, so it is a book with nothing to cast; the
		// other rows keep book 0.
		inventory[0].sval = (std::string(c.what) == "no usable spell") ? 1 : 0;
		term_.script_keys(c.keys);
		if (c.pray) do_cmd_pray();
		else do_cmd_cast();
		cave_info[2][4] |= CAVE_SEEN;
		EXPECT_EQ(said(), c.messages);
		EXPECT_EQ(p_ptr->energy_use, 0);
		EXPECT_EQ(term_.keys_left(), 0);
	}
	p_ptr->blind = p_ptr->confused = 0;

	// Without a book in reach the prompt says so.
	inventory[0] = object_type{};
	p_ptr->inven_cnt = 0;
	do_cmd_cast();
	EXPECT_EQ(said(), (Msgs{"You have no spell books!"}));
	class_.spell_book = 0;
	do_cmd_cast();
	EXPECT_EQ(said(), (Msgs{"You cannot cast spells!"}));
}

// Every effect at level 20 (beam 10 for the arcane ones), aimed east, with
// the dice of the case scripted as 0 unless given.
struct EffectCase {
	int realm;
	int spell;
	// The traced calls in the order they are made, compared as a whole, so an extra or missing
	// call fails too.
	std::vector<std::string> calls;
	int dice = 0;               // scripted zeros
	std::vector<s32b> rolls{};  // or these
	// Whether the effect asks for a direction. The test then types 6, which is east and turns up
	// as the 6 among the arguments.
	bool aimed = false;
};

// A scripted 0 makes a die show 1. Magic Missile at level 20 has 3 + 19 / 5 = 6 dice, so its
// damage is 6, and a bolt draws one roll more, hence 7 zeros. Arcane spell 43 has two rows, as 9
// strikes the caster and 10 fires the ball. Arcane spell 58 and prayer 51 are left to tests of
// their own.
std::vector<EffectCase> effect_cases()
{
	const int A = REALM_ARCANE, P = REALM_PRAYER;
	// The player stands at (2, 4).
	return {
		{A, 0, {call("fire_bolt_or_beam", {0, GF_MISSILE, 6, 6})}, 7, {}, true},
		{A, 1, {call("detect_monsters_normal")}},
		{A, 2, {call("teleport_player", {10})}},
		{A, 3, {call("lite_area", {2, 3})}, 2},
		{A, 4, {call("detect_treasure"), call("detect_objects_gold")}},
		{A, 5, {call("hp_player", {10}), call("set_cut", {5})}, 2},
		{A, 6, {call("detect_objects_normal")}},
		{A, 7, {call("detect_traps"), call("detect_doors"), call("detect_stairs")}},
		{A, 8, {call("fire_ball", {GF_POIS, 6, 20, 2})}, 0, {}, true},
		{A, 9, {call("confuse_monster", {6, 20})}, 0, {}, true},
		{A, 10, {call("fire_bolt_or_beam", {0, GF_ELEC, 6, 6})}, 7, {}, true},
		{A, 11, {call("destroy_doors_touch")}},
		{A, 12, {call("sleep_monster", {6})}, 0, {}, true},
		{A, 13, {call("set_poisoned", {0})}},
		{A, 14, {call("teleport_player", {100})}},
		{A, 15, {call("lite_line", {6})}, 0, {}, true},
		{A, 16, {call("fire_bolt_or_beam", {0, GF_COLD, 6, 8})}, 9, {}, true},
		{A, 17, {call("wall_to_mud", {6})}, 0, {}, true},
		{A, 18, {call("set_food", {14999})}},
		{A, 19, {call("recharge", {5})}},
		{A, 20, {call("sleep_monsters_touch")}},
		{A, 21, {call("poly_monster", {6})}, 0, {}, true},
		{A, 22, {call("ident_spell")}},
		{A, 23, {call("sleep_monsters")}},
		{A, 24, {call("fire_bolt_or_beam", {10, GF_FIRE, 6, 11})}, 12, {}, true},
		{A, 25, {call("slow_monster", {6})}, 0, {}, true},
		{A, 26, {call("fire_ball", {GF_DARK, 6, 50, 2})}, 0, {}, true},
		{A, 27, {call("recharge", {40})}},
		{A, 28, {call("teleport_monster", {6})}, 0, {}, true},
		{A, 29, {call("set_fast", {21})}, 1},
		{A, 30, {call("fire_ball", {GF_LITE, 6, 75, 2})}, 0, {}, true},
		{A, 31, {call("destroy_area", {2, 4, 15, 1})}},
		{A, 32, {call("fire_beam", {GF_EXPLOSION, 2, 100}), call("fire_beam", {GF_EXPLOSION, 4, 100}),
		         call("fire_beam", {GF_EXPLOSION, 6, 100}), call("fire_beam", {GF_EXPLOSION, 8, 100})}},
		{A, 33, {call("door_creation")}},
		{A, 34, {call("stair_creation")}},
		{A, 35, {call("teleport_player_level")}},
		{A, 36, {call("fire_ball", {GF_CONFUSION, 0, 0, 10}), call("fire_ball", {GF_SOUND, 0, 0, 10})}},
		{A, 37, {call("set_recall")}},
		{A, 38, {call("fire_bolt_or_beam", {10, GF_ACID, 6, 9})}, 10, {}, true},
		{A, 39, {call("fire_ball", {GF_FIRE, 6, 30, 3})}, 0, {}, true},
		{A, 40, {call("fire_ball", {GF_ACID, 6, 60, 2})}, 0, {}, true},
		{A, 41, {call("fire_bolt_or_beam", {10, GF_MANA, 6, 160})}, 1, {}, true},
		{A, 42, {call("fire_ball", {GF_EXPLOSION, 6, 200, 3})}, 0, {}, true},
		{A, 43, {call("fire_ball", {GF_MANA, 6, 4200, 12})}, 0, {10}, true},
		{A, 43, {"take_hit(4500,\"invoking a Giga Slave\")"}, 0, {9}, true},
		{A, 44, {call("detect_monsters_evil")}},
		{A, 45, {call("detect_objects_magic")}},
		{A, 46, {call("recharge", {100})}},
		{A, 47, {call("genocide")}},
		{A, 48, {call("mass_genocide")}},
		{A, 49, {call("fire_ball", {GF_FORCE, 6, 40, 12})}, 0, {}, true},
		{A, 50, {call("fire_ball", {GF_WATER, 6, 60, 12})}, 0, {}, true},
		{A, 51, {call("set_shield", {31 + 7})}, 0, {7}},
		{A, 52, {call("earthquake", {2, 4, 12})}},
		// One roll for all five, added to what each held.
		{A, 53, {call("set_oppose_acid", {24}), call("set_oppose_elec", {24}), call("set_oppose_fire", {25}),
		         call("set_oppose_cold", {33}), call("set_oppose_pois", {24})}, 0, {3}},
		{A, 54, {call("hp_player", {10}), call("set_hero", {26}), call("set_afraid", {0})}, 1},
		{A, 55, {call("fire_beam", {GF_MANA, 6, 60})}, 0, {}, true},
		{A, 56, {call("hp_player", {30}), call("set_shero", {27}), call("set_afraid", {0})}, 0, {1}},
		{A, 57, {call("set_fast", {51})}, 1},
		{P, 0, {call("detect_monsters_evil")}},
		{P, 1, {call("hp_player", {11}), call("set_cut", {10})}, 2},
		{P, 2, {call("set_blessed", {13})}, 1},
		{P, 3, {call("set_afraid", {0})}},
		{P, 4, {call("lite_area", {2, 3})}, 2},
		{P, 5, {call("detect_traps")}},
		{P, 6, {call("detect_doors"), call("detect_stairs")}},
		{P, 7, {call("set_poisoned", {5})}},
		{P, 8, {call("fear_monster", {6, 20})}, 0, {}, true},
		{P, 9, {call("teleport_player", {60})}},
		{P, 10, {call("hp_player", {20}), call("set_cut", {-10})}, 4},
		{P, 11, {call("set_blessed", {25})}, 1},
		{P, 12, {call("sleep_monsters_touch")}},
		{P, 13, {call("set_food", {14999})}},
		{P, 14, {call("remove_curse")}},
		{P, 15, {call("set_oppose_fire", {13}), call("set_oppose_cold", {29})}, 0, {1, 9}},
		{P, 16, {call("set_poisoned", {0})}},
		{P, 17, {call("fire_ball", {GF_HOLY_ORB, 6, 3 + 20 + 10, 2})}, 3, {}, true},  // a blessed-weapon class
		{P, 18, {call("hp_player", {33}), call("set_cut", {0})}, 6},
		{P, 19, {call("set_tim_invis", {25})}, 1},
		{P, 20, {call("set_protevil", {61})}, 1},
		{P, 21, {call("earthquake", {2, 4, 10})}},
		{P, 22, {call("map_area")}},
		{P, 23, {call("hp_player", {50}), call("set_stun", {0}), call("set_cut", {0})}, 8},
		{P, 24, {call("turn_undead")}},
		{P, 25, {call("set_blessed", {49})}, 1},
		{P, 26, {call("dispel_undead", {60})}, 0, {59}},
		{P, 27, {call("hp_player", {300}), call("set_stun", {0}), call("set_cut", {0})}},
		{P, 28, {call("dispel_evil", {1})}, 1},
		{P, 29, {call("warding_glyph")}},
		{P, 30, {call("dispel_evil", {80}), call("hp_player", {1000}), call("set_afraid", {0}),
		         call("set_poisoned", {0}), call("set_stun", {0}), call("set_cut", {0})}, 0, {79}},
		{P, 31, {call("detect_monsters_normal")}},
		{P, 32, {call("detect_all")}},
		{P, 33, {call("ident_spell")}},
		{P, 34, {call("probing")}},
		{P, 35, {call("wiz_lite")}},
		{P, 36, {call("hp_player", {20}), call("set_cut", {0})}, 4},
		{P, 37, {call("hp_player", {50}), call("set_stun", {0}), call("set_cut", {0})}, 8},
		{P, 38, {call("hp_player", {2000}), call("set_stun", {0}), call("set_cut", {0})}},
		{P, 39, {call("do_res_stat", {0}), call("do_res_stat", {1}), call("do_res_stat", {2}),
		         call("do_res_stat", {3}), call("do_res_stat", {4}), call("do_res_stat", {5})}},
		{P, 40, {call("restore_level")}},
		{P, 41, {call("dispel_undead", {1})}, 1},
		{P, 42, {call("dispel_evil", {80})}, 0, {79}},
		{P, 43, {call("banish_evil", {100})}},
		{P, 44, {call("fire_ball", {GF_EXPLOSION, 0, 100, 15}), call("destroy_area", {2, 4, 15, 1})}},
		{P, 45, {call("drain_life", {6, 400})}, 0, {}, true},
		{P, 46, {call("destroy_doors_touch")}},
		{P, 47, {call("recharge", {15})}},
		{P, 48, {call("remove_all_curse")}},
		{P, 49, {call("enchant_spell", {2, 4, 0})}, 0, {1, 3}},
		{P, 50, {call("enchant_spell", {0, 0, 4})}, 0, {2}},
		{P, 52, {call("teleport_player", {10})}},
		{P, 53, {call("teleport_player", {160})}},
		{P, 54, {call("teleport_monster", {6})}, 0, {}, true},
		{P, 55, {call("teleport_player_level")}},
		{P, 56, {call("set_recall")}},
		{P, 57, {}},
		{P, 58, {call("fire_ball", {GF_WATER, 6, 60, 12})}, 0, {}, true},
	};
}

TEST_F(BookMagic, EverySpellCallsItsEffect)
{
	class_.flags = CF_BLESS_WEAPON;
	// Effects that open a prompt of their own get escape once the scripted keys are used up, so no
	// row waits for input.
	term_.on_script_end(ESCAPE, 100);
	for (const EffectCase &c : effect_cases()) {
		SCOPED_TRACE((c.realm == REALM_ARCANE ? "arcane " : "prayer ") + std::to_string(c.spell) + " " +
		             spell_names[c.realm][c.spell]);
		// The trace notes calls but does not replace them: effects really run and may change the
		// map or move the player, so each row starts on a fresh level.
		relay();
		// Without a stored direction the aim is asked for, and the scripted 6 is read.
		p_ptr->command_dir = 0;
		p_ptr->lev = 20;
		p_ptr->chp = 50;
		// Some results are worked out from what the player has: a cut of 20 less 15 gives
		// set_cut(5), and poison of 10 halved gives set_poisoned(5).
		p_ptr->cut = 20;
		p_ptr->poisoned = 10;
		p_ptr->fast = p_ptr->shield = p_ptr->hero = p_ptr->shero = p_ptr->blessed = 0;
		p_ptr->oppose_acid = p_ptr->oppose_elec = p_ptr->oppose_fire = p_ptr->oppose_cold = p_ptr->oppose_pois = 0;
		// Unequal starting values show that the time already held is added: a roll of 3 gives 24
		// from nothing, 25 for fire and 33 for cold.
		p_ptr->oppose_fire = 1;
		p_ptr->oppose_cold = 9;
		p_ptr->tim_invis = p_ptr->protevil = 0;
		p_ptr->is_dead = false;
		p_ptr->leaving = false;
		calls_.clear();
		ScriptedRand dice;
		for (s32b v : c.rolls) dice.push(v);
		for (int i = 0; i < c.dice; i++) dice.push(0);
		if (c.aimed) term_.script_keys("6");
		const bool done = (c.realm == REALM_ARCANE) ? arcane_spell_effect(c.spell, 20, 10)
		                                            : prayer_effect(c.spell, 20, 10);
		EXPECT_TRUE(done);
		EXPECT_EQ(calls_, c.calls);
		// Left-over rolls would mean that fewer dice were drawn than the table says, and left-over
		// keys that no aim was asked for.
		EXPECT_EQ(dice.remaining(), 0u);
		EXPECT_EQ(term_.keys_left(), 0);
	}
	p_ptr->is_dead = false;
}

TEST_F(BookMagic, StatesTheEffectsChange)
{
	term_.on_script_end(ESCAPE, 10);
	p_ptr->lev = 20;

	// Haste while hasted only adds a little.
	p_ptr->fast = 10;
	{
		// A roll of 4 adds 5 turns to the 10 held; an unhasted player gets 21 even on a roll of 0,
		// as the table of effects shows.
		ScriptedRand dice({4});
		arcane_spell_effect(29, 20, 10);
	}
	EXPECT_EQ(p_ptr->fast, 15);
	{
		ScriptedRand dice({9});
		arcane_spell_effect(57, 20, 10);
	}
	EXPECT_EQ(p_ptr->fast, 25);

	// WRATH: exactly lev bolts, then slower by 4 to 13 turns.
	calls_.clear();
	p_ptr->slow = 2;
	{
		ScriptedRand dice;
		// Twenty bolts draw three damage dice and one further roll each, 80 in all; the 9 after
		// them sets the slowness.
		for (int i = 0; i < 20 * 4; i++) dice.push(0);
		dice.push(9);
		term_.script_keys("6");
		arcane_spell_effect(58, 20, 10);
	}
	// Twenty bolts and one call for the slowness. The time is added to the 2 turns already held: 4
	// + 9 = 13 more.
	EXPECT_EQ(calls_.size(), 21u);
	EXPECT_EQ(std::count(calls_.begin(), calls_.end(), call("fire_bolt_or_beam", {0, GF_MISSILE, 6, 3})), 20);
	EXPECT_EQ(p_ptr->slow, 2 + 13);
	said();

	// Kamehameha is shouted even when its aim is cancelled.
	p_ptr->command_dir = 0;
	term_.script_keys("\x1b");
	EXPECT_FALSE(arcane_spell_effect(55, 20, 10));
	EXPECT_EQ(said(), (Msgs{"You scream out 'Kamehameha'!"}));

	// Alter Reality leaves the level.
	p_ptr->leaving = false;
	// This prayer has an empty call list in the table of effects, as it sets the leaving flag
	// itself; here that flag is checked.
	prayer_effect(57, 20, 0);
	EXPECT_TRUE(p_ptr->leaving);
	EXPECT_EQ(said(), (Msgs{"The world changes!"}));
}

TEST_F(BookMagic, ElementalBrandNeedsAPlainWeapon)
{
	as_priest();
	struct Case {
		const char *what;
		s16b k_idx;
		byte name1, name2, ident;
		s32b roll;
		byte ego;
	};
	// An ego of 0 in the last field stands for a refusal. For a plain sword the first roll picks
	// the brand: 24 still gives fire, number 74, and 25 gives frost, number 75.
	const Case cases[] = {
		{"nothing wielded", 0, 0, 0, 0, 0, 0},
		{"an artifact", K_SWORD, 1, 0, 0, 0, 0},
		{"an ego", K_SWORD, 0, 1, 0, 0, 0},
		{"broken", K_SWORD, 0, 0, IDENT_BROKEN, 0, 0},
		{"cursed", K_SWORD, 0, 0, IDENT_CURSED, 0, 0},
		{"fire", K_SWORD, 0, 0, 0, 24, 74},
		{"frost", K_SWORD, 0, 0, 0, 25, 75},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		object_type &w = inventory[INVEN_WIELD];
		w = c.k_idx ? ObjectWorld::make(c.k_idx) : object_type{};
		w.name1 = c.name1;
		w.name2 = c.name2;
		w.ident = c.ident;
		ScriptedRand dice({c.roll, 0});
		prayer_effect(51, 20, 0);
		const Msgs got = said();
		if (!c.ego) {
			EXPECT_EQ(got, (Msgs{"The Branding failed."}));
			// A refusal must leave an ego the weapon already had, so the old value is compared and
			// not 0.
			EXPECT_EQ(w.name2, c.name2);
			continue;
		}
		EXPECT_EQ(w.name2, c.ego);
		ASSERT_FALSE(got.empty());
		const std::string act = (c.ego == 74) ? " is covered in a fiery shield!" : " glows deep, icy blue!";
		EXPECT_EQ(got.front().rfind("Your "), 0u);
		// The item's description stands between the opening word and this ending, so the two ends
		// are checked apart from it.
		EXPECT_EQ(got.front().substr(got.front().size() - act.size()), act);
		EXPECT_GT(w.to_h + w.to_d, 0) << "enchanted 4 to 6 times";
	}
	inventory[INVEN_WIELD] = object_type{};
}

TEST_F(BookMagic, InfoTextsShowTheirNumbers)
{
	const struct {
		int realm, spell, lev;
		u32b flags;
		const char *text;
	} cases[] = {
		{REALM_ARCANE, 0, 1, 0, " dam 3d4"},
		{REALM_ARCANE, 10, 1, 0, " dam 2d8"},  // (lev - 5) / 4 truncates toward zero
		{REALM_ARCANE, 14, 20, 0, " range 200"},
		{REALM_ARCANE, 39, 20, 0, " dam 50"},
		{REALM_ARCANE, 58, 20, 0, " dam 3d8*20"},
		{REALM_ARCANE, 1, 20, 0, ""},
		{REALM_PRAYER, 17, 20, 0, " 25+3d6"},
		{REALM_PRAYER, 17, 20, CF_BLESS_WEAPON, " 30+3d6"},
		{REALM_PRAYER, 20, 20, 0, " dur 60+d25"},
		{REALM_PRAYER, 53, 20, 0, " range 160"},
		{REALM_NINJUTSU, 10, 20, 0, " dam 8d3"},
		{REALM_NINJUTSU, 22, 20, 0, " radius 3"},
		{REALM_NINJUTSU, 40, 20, 0, ""},
	};
	for (const auto &c : cases) {
		class_.flags = c.flags;
		// The buffer starts filled, so a spell without info has to write an empty text and not
		// just return.
		char buf[80] = "junk";
		if (c.realm == REALM_ARCANE) arcane_spell_info(buf, sizeof(buf), c.spell, c.lev);
		else if (c.realm == REALM_PRAYER) prayer_info(buf, sizeof(buf), c.spell, c.lev);
		else ninjutsu_info(buf, sizeof(buf), c.spell, c.lev);
		EXPECT_STREQ(buf, c.text) << c.realm << " " << c.spell;
	}
}

TEST(SpellTables, BooksHoldTheirSpellsInOrder)
{
	// Every spell with a name lies in exactly one book of its realm.
	for (int realm = 0; realm < MAX_REALMS; realm++) {
		for (int s = 0; s < PY_MAX_SPELLS; s++) {
			int books = 0;
			// Each book that holds the spell adds one, so a spell left out gives 0 and one listed
			// twice gives 2; both fail for a named spell.
			for (int sval = 0; sval < BOOK_SVALS; sval++) books += book_has_spell(realm, sval, s);
			EXPECT_EQ(books, std::string(spell_names[realm][s]) == "(blank)" ? 0 : 1) << realm << " " << s;
		}
	}
	EXPECT_TRUE(book_has_spell(REALM_PRAYER, 8, 58));
	EXPECT_FALSE(book_has_spell(REALM_PRAYER, 9, 58));
	// Realm 3 is past the last one, and the two lookups must answer for it without reading beyond
	// their tables.
	EXPECT_FALSE(book_has_spell(3, 0, 0));
	EXPECT_STREQ(spell_name_of(3, 0), "(blank)");
	EXPECT_STREQ(spell_names[REALM_NINJUTSU][59], "Shiki Fuujin Sealing");
}

}  // namespace
