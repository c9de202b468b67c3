// The default flavour tables are complete and in their listed order; the
// deal follows its seed draw by draw, keeps the fixed potions in place and
// makes distinct scroll titles; kinds get their flavour codes; the visual
// reset reads its preference file.

#include "objects/flavor.h"

#include "monsters/race.h"
#include "objects/kind.h"
#include "objects/tval.h"
#include "objects/visual.h"
#include "platform/main.h"
#include "platform/rand.h"
#include "objects/flavor_guard.h"
#include "support/global_guard.h"
#include "support/scripted_rand.h"
#include "support/temp_lib.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Pairs = std::vector<std::pair<std::string, int>>;

// A null entry becomes "(null)", because building a std::string from a null pointer is undefined
// and these pairs must be comparable whatever state a table is in. Each word stays next to its
// colour, so a shuffle that moved one without the other shows up as a difference.
Pairs pairs(const cptr *words, const byte *cols, int n)
{
	Pairs p;
	for (int i = 0; i < n; ++i) p.emplace_back(words[i] ? words[i] : "(null)", cols[i]);
	return p;
}

// Everything a deal produces.
struct Deal {
	// current_deal fills these by position, so their order must match its braces. Seven members
	// share one type, so a swap would still compile.
	Pairs ring, amulet, staff, wand, rod, food, potion;
	std::vector<std::string> titles;
	bool operator==(const Deal &) const = default;
};

// Copies the global tables by value, so a snapshot taken before a deal still holds the old words
// afterwards.
Deal current_deal()
{
	Deal d{pairs(ring_adj, ring_col, RING_FLAVORS),
		   pairs(amulet_adj, amulet_col, AMULET_FLAVORS),
		   pairs(staff_adj, staff_col, STAFF_FLAVORS),
		   pairs(wand_adj, wand_col, WAND_FLAVORS),
		   pairs(rod_adj, rod_col, ROD_FLAVORS),
		   pairs(food_adj, food_col, MUSHROOM_FLAVORS),
		   pairs(potion_adj, potion_col, POTION_FLAVORS),
		   {}};
	for (const auto &t : scroll_adj) d.titles.emplace_back(t);
	return d;
}

// Overwrites the global tables and leaves the seed set, so a caller keeps a FlavorGuard alive, and
// a bare flavor_init() afterwards repeats the same deal.
Deal deal(u32b seed)
{
	seed_flavor = seed;
	flavor_init();
	return current_deal();
}

Pairs sorted(Pairs p)
{
	std::sort(p.begin(), p.end());
	return p;
}

// Whether a title word is one or two syllables.
bool is_title_word(const std::string &w)
{
	std::set<std::string> syl(syllables, syllables + SYLLABLE_COUNT);
	if (syl.count(w)) return true;
	// The cut runs from 1 to size - 1, so neither half is empty. A one-letter word passes only if
	// it is itself a syllable.
	for (std::size_t cut = 1; cut < w.size(); ++cut) {
		if (syl.count(w.substr(0, cut)) && syl.count(w.substr(cut))) return true;
	}
	return false;
}

void expect_words(const cptr *words, const byte *cols, int n)
{
	for (int i = 0; i < n; ++i) {
		// A failed ASSERT leaves only this helper, before strlen could read a null pointer. The
		// calling test goes on with its next table.
		ASSERT_NE(words[i], nullptr) << i;
		EXPECT_GT(std::strlen(words[i]), 0u) << i;
		EXPECT_LT(cols[i], 16) << words[i];
	}
}

} // namespace

// This holds only while the tables are undealt, which is why the tests that deal keep a guard.
// Rods are left out, since a deal fills them from the wand words.
TEST(Flavors, DefaultTablesAreFullAndInOrder)
{
	expect_words(ring_adj, ring_col, RING_FLAVORS);
	expect_words(amulet_adj, amulet_col, AMULET_FLAVORS);
	expect_words(staff_adj, staff_col, STAFF_FLAVORS);
	expect_words(wand_adj, wand_col, WAND_FLAVORS);
	expect_words(food_adj, food_col, MUSHROOM_FLAVORS);
	expect_words(potion_adj, potion_col, POTION_FLAVORS);

	EXPECT_STREQ(ring_adj[0], "Alexandrite");
	EXPECT_EQ(ring_col[0], 5);
	EXPECT_STREQ(ring_adj[RING_FLAVORS - 1], "Adamantite");
	EXPECT_STREQ(amulet_adj[AMULET_FLAVORS - 1], "Copper");
	EXPECT_STREQ(staff_adj[12], "Ironwood");
	EXPECT_EQ(staff_col[12], 7);
	EXPECT_STREQ(wand_adj[WAND_FLAVORS - 1], "Lead");
	EXPECT_STREQ(food_adj[MUSHROOM_FLAVORS - 1], "Wrinkled");
	// The four potions that never move, then the shuffled ones.
	EXPECT_STREQ(potion_adj[0], "Clear");
	EXPECT_STREQ(potion_adj[3], "xxx");
	EXPECT_EQ(potion_col[3], 0);
	EXPECT_STREQ(potion_adj[POTION_FLAVORS - 1], "Gold");
}

TEST(Flavors, ScrollTitleSyllables)
{
	std::set<std::string> distinct;
	for (cptr s : syllables) {
		ASSERT_NE(s, nullptr);
		distinct.insert(s);
	}
	EXPECT_STREQ(syllables[0], "a");
	EXPECT_STREQ(syllables[SYLLABLE_COUNT - 1], "yomi");
	// A syllable listed twice would collapse in the set and make it smaller than the count.
	EXPECT_EQ(distinct.size(), static_cast<size_t>(SYLLABLE_COUNT));
	// A title of 15 characters and its terminator fit a slot.
	EXPECT_EQ(sizeof(scroll_adj[0]), 16u);
}

TEST(Flavors, DealDrawsEachTableInOrderFromTheDefaults)
{
	FlavorGuard guard;
	const Deal defaults = current_deal();
	// Every shuffle draw answers 0: entry i trades with the first entry, so
	// each table turns by one place.
	ScriptedRand script;
	// One draw per entry: 42 + 16 + 32 + 32 + 32 + 20 + 56 = 230. Four potions are subtracted
	// because they take no part in the shuffle.
	const int shuffle_draws = RING_FLAVORS + AMULET_FLAVORS + STAFF_FLAVORS + WAND_FLAVORS + ROD_FLAVORS +
	                          MUSHROOM_FLAVORS + (POTION_FLAVORS - 4);
	for (int i = 0; i < shuffle_draws; ++i) script.push(0);
	// Then the first title word: one syllable, "ka".
	script.push(0);
	script.push(5);
	seed_flavor = 99;
	flavor_init();

	std::vector<s32b> expected;
	// Each pair is the range asked for and how many times. The range stays the full table size
	// throughout a shuffle instead of shrinking as it goes on.
	for (auto [n, times] : {std::pair{42, 42}, {16, 16}, {32, 32}, {32, 32}, {32, 32}, {20, 20}, {56, 56}}) {
		expected.insert(expected.end(), times, n);
	}
	// The titles follow: a word's length, then its syllables.
	expected.push_back(100);
	expected.push_back(158);
	EXPECT_EQ(script.ranges(), expected);
	// rfind from position 0 is a prefix test. The space after "ka" shows that the word ended after
	// one syllable.
	EXPECT_EQ(std::string(scroll_adj[0]).rfind("ka ", 0), 0u) << scroll_adj[0];

	// With every draw 0, A B C becomes B A C and then C A B: the last word comes first and the
	// others move down one. Alexandrite keeps colour 5 in its new place.
	EXPECT_STREQ(ring_adj[0], "Adamantite");
	EXPECT_EQ(ring_col[0], 13);
	EXPECT_STREQ(ring_adj[1], "Alexandrite");
	EXPECT_EQ(ring_col[1], 5);
	EXPECT_STREQ(amulet_adj[0], "Copper");
	EXPECT_STREQ(food_adj[0], "Wrinkled");
	// Rods start from the wand words as listed, not as just dealt.
	EXPECT_STREQ(wand_adj[0], "Lead");
	// Had rods been copied from the wands just dealt, Lead would already be first and a second
	// turn would push it to place 1.
	EXPECT_STREQ(rod_adj[0], "Lead");
	EXPECT_STREQ(rod_adj[1], "Aluminum");
	// The first four potions never move; the rest turn among themselves.
	for (int i = 0; i < 4; ++i) EXPECT_EQ(current_deal().potion[i], defaults.potion[i]) << i;
	// Place 4 is the first that moves, so the last potion word lands there and the word that stood
	// there goes to 5.
	EXPECT_STREQ(potion_adj[4], "Gold");
	EXPECT_STREQ(potion_adj[5], "Azure");
	EXPECT_EQ(potion_col[5], 14);

	// A second deal of another seed starts from the defaults again.
	Deal a = deal(12345);
	// The seed is still 12345. If a deal shuffled the tables as they stood, this one would shuffle
	// an already shuffled set and differ.
	flavor_init();
	EXPECT_EQ(current_deal(), a);
}

TEST(Flavors, SameSeedSameFlavoursAndTheGeneratorsComeBack)
{
	FlavorGuard guard;
	RandGuard keep_rand;
	const Deal defaults = current_deal();
	Rand_state_init(4242);
	// Known values for the mode and the quick generator, so that the checks after the deal can
	// tell whether flavor_init put them back. The state table and its place are copied for the
	// same reason.
	Rand_quick = false;
	Rand_value = 777;
	std::vector<u32b> state(Rand_state, Rand_state + RAND_DEG);
	const u16b place = Rand_place;

	const Deal a = deal(0x1234567);
	EXPECT_FALSE(Rand_quick);
	EXPECT_EQ(Rand_value, 777u);
	EXPECT_EQ(std::vector<u32b>(Rand_state, Rand_state + RAND_DEG), state);
	EXPECT_EQ(Rand_place, place);

	EXPECT_EQ(deal(0x1234567), a);
	const Deal b = deal(0x7654321);
	EXPECT_NE(b, a);

	// A deal only moves words, each with its colour.
	for (const Deal *d : {&a, &b}) {
		// Sorting removes the order, so these fail only if a word or colour was lost, doubled or
		// paired anew.
		EXPECT_EQ(sorted(d->ring), sorted(defaults.ring));
		EXPECT_EQ(sorted(d->amulet), sorted(defaults.amulet));
		EXPECT_EQ(sorted(d->staff), sorted(defaults.staff));
		EXPECT_EQ(sorted(d->wand), sorted(defaults.wand));
		// Rods are compared with the wand defaults because a deal takes their words from there.
		EXPECT_EQ(sorted(d->rod), sorted(defaults.wand));
		EXPECT_EQ(sorted(d->food), sorted(defaults.food));
		EXPECT_EQ(sorted(d->potion), sorted(defaults.potion));
		EXPECT_EQ(Pairs(d->potion.begin(), d->potion.begin() + 4), Pairs(defaults.potion.begin(), defaults.potion.begin() + 4));
	}
	EXPECT_NE(a.ring, defaults.ring);
	EXPECT_NE(a.potion, defaults.potion);

	// Stored games depend on these exact results of one seed.
	EXPECT_EQ(a.ring[0].first, "Aquamarine");
	EXPECT_EQ(a.potion[4].first, "Grey");
	// Titles are drawn after all the shuffles, so one draw more or less in any table would change
	// this title too.
	EXPECT_EQ(a.titles[0], "uni goman");
}

TEST(Flavors, ScrollTitlesAreShortDistinctAndMadeOfSyllables)
{
	FlavorGuard guard;
	for (u32b seed : {1u, 2u, 12345u, 0x0FFFFFFFu}) {
		const Deal d = deal(seed);
		for (int i = 0; i < SCROLL_TITLES; ++i) {
			const std::string &t = d.titles[i];
			ASSERT_FALSE(t.empty()) << seed << " " << i;
			// With its leading space a title fills at most 15 characters.
			EXPECT_LE(t.size(), 14u) << t;
			EXPECT_NE(t.front(), ' ') << t;
			EXPECT_EQ(t.find("  "), std::string::npos) << t;
			std::size_t start = 0;
			// For "uni goman" start goes 0, 4, 10 and stops past the size of 9. The <= lets a
			// trailing space yield an empty last word, which is then checked as well.
			while (start <= t.size()) {
				std::size_t end = t.find(' ', start);
				if (end == std::string::npos) end = t.size();
				EXPECT_TRUE(is_title_word(t.substr(start, end - start))) << t;
				start = end + 1;
			}
			EXPECT_EQ(scroll_col[i], 1) << i;
			// Stricter than whole titles being different: two that share their first four
			// characters fail even if the rest differs.
			for (int j = 0; j < i; ++j) EXPECT_NE(t.substr(0, 4), d.titles[j].substr(0, 4)) << t;
		}
	}
}

TEST(Flavors, KindsTakeTheFlavourOfTheirSval)
{
	FlavorGuard guard;
	struct Case {
		int tval, sval;
		bool named;
		byte flavor;  // the class code, or 0 for none
	};
	const std::vector<Case> cases = {
		{0, 0, false, 0},
		{TV_AMULET, 15, true, 0x80},
		{TV_RING, 41, true, 0x90},
		{TV_RING, 42, true, 0},      // past the ring words
		{TV_STAFF, 31, true, 0xA0},
		{TV_WAND, 0, true, 0xB0},
		{TV_ROD, 31, true, 0xC0},
		{TV_ROD, 32, true, 0},
		{TV_SCROLL, 49, true, 0xD0},
		{TV_SCROLL, 50, true, 0},
		{TV_POTION, 3, true, 0xE0},
		{TV_POTION, 59, true, 0xE0},
		{TV_FOOD, 19, true, 0xF0},
		{TV_FOOD, 25, true, 0},      // a mushroom past the mushroom words
		{TV_FOOD, 35, true, 0},      // not a mushroom
		{TV_SWORD, 1, true, 0},
		{TV_RING, 3, false, 0},      // no name: left alone
	};
	// Record i is built from row i, and the checks after the loop name records by number, so a row
	// inserted among the cases shifts them.
	std::vector<object_kind> kinds(cases.size());
	maxima limits{};
	limits.k_max = static_cast<u16b>(cases.size());
	// The guards are declared after the objects they point to, so they are destroyed first and the
	// globals never keep a pointer to a dead local.
	GlobalGuard keep_limits(z_info, &limits);
	GlobalGuard keep_kinds(k_info, kinds.data());
	for (std::size_t i = 0; i < cases.size(); ++i) {
		kinds[i].tval = static_cast<byte>(cases[i].tval);
		kinds[i].sval = static_cast<byte>(cases[i].sval);
		kinds[i].name = cases[i].named ? 1 : 0;
		// A mark that matches no expected class code: a record that was skipped keeps 0x33, while
		// a named kind without a flavour must end with 0 in the high half.
		kinds[i].flavor = 0x33;
	}
	kinds[2].aware = true;  // aware kinds stay aware

	seed_flavor = 31337;
	flavor_init();

	for (std::size_t i = 1; i < cases.size(); ++i) {
		const Case &c = cases[i];
		const object_kind &k = kinds[i];
		if (!c.named) {
			EXPECT_EQ(k.flavor, 0x33) << i;
			EXPECT_FALSE(k.aware) << i;
			continue;
		}
		// The high four bits are the class and the low four the colour, so the mask compares the
		// class alone.
		EXPECT_EQ(k.flavor & 0xF0, c.flavor) << i;
		// A kind with no flavour has nothing to discover and becomes aware. A flavoured one stays
		// unaware unless it was aware before, as record 2 was.
		EXPECT_EQ(k.aware, c.flavor == 0 || i == 2) << i;
	}
	// Ring word 41 has colour 5, so the whole code is 0x95.
	EXPECT_EQ(kinds[2].flavor, 0x90 | ring_col[41]);
	EXPECT_EQ(kinds[8].flavor, 0xD0 | 1);
	EXPECT_EQ(kinds[11].flavor, 0xE0 | potion_col[59]);
	EXPECT_EQ(kinds[12].flavor, 0xF0 | food_col[19]);
	EXPECT_EQ(kinds[0].flavor, 0x33);  // record 0 is never touched
	EXPECT_STREQ(flavor_word(TV_RING, 42), nullptr);
	EXPECT_STREQ(flavor_word(TV_FOOD, 25), nullptr);
	EXPECT_STREQ(flavor_word(TV_SCROLL, 49), scroll_adj[49]);
	EXPECT_STREQ(flavor_word(TV_SWORD, 1), nullptr);
}

TEST(Flavors, ResetVisualsRestoresDefaultsThenReadsItsPreferenceFile)
{
	TempLib lib;
	lib.use();
	// Kind 2 gets attribute 4 and character 0x41, which is 'A'; class 45 gets colour 6. The two
	// files touch different records, so the results show which one was read.
	lib.write("pref/font.prf", "K:2:4:0x41\nE:45:6\n");
	lib.write("pref/graf.prf", "F:1:0x81:0x82\nR:1:0x83:0x84\n");

	std::vector<feature_type> feats(3);
	std::vector<object_kind> kinds(3);
	std::vector<monster_race> races(3);
	maxima limits{};
	limits.f_max = limits.k_max = limits.r_max = 3;
	GlobalGuard keep_limits(z_info, &limits);
	GlobalGuard keep_feats(f_info, feats.data());
	GlobalGuard keep_kinds(k_info, kinds.data());
	GlobalGuard keep_races(r_info, races.data());
	GlobalGuard keep_graphics(use_graphics);
	GlobalGuard keep_class_colours(tval_to_attr);

	// Gives each record its own default and sets the shown values to 15 and '?', which no default
	// here uses, so a field the reset missed is noticed. Class colours start at 9, not the 1 that
	// the reset gives.
	auto scramble = [&] {
		for (int i = 0; i < 3; ++i) {
			feats[i].d_attr = static_cast<byte>(i + 1);
			feats[i].d_char = static_cast<char>('a' + i);
			kinds[i].d_attr = static_cast<byte>(i + 4);
			kinds[i].d_char = static_cast<char>('d' + i);
			races[i].d_attr = static_cast<byte>(i + 7);
			races[i].d_char = static_cast<char>('g' + i);
			feats[i].x_attr = kinds[i].x_attr = races[i].x_attr = 15;
			feats[i].x_char = kinds[i].x_char = races[i].x_char = '?';
		}
		std::fill(std::begin(tval_to_attr), std::end(tval_to_attr), 9);
	};

	scramble();
	use_graphics = false;
	reset_visuals(true);
	for (int i = 0; i < 3; ++i) {
		EXPECT_EQ(feats[i].x_attr, feats[i].d_attr);
		EXPECT_EQ(feats[i].x_char, feats[i].d_char);
		EXPECT_EQ(races[i].x_attr, races[i].d_attr);
		EXPECT_EQ(races[i].x_char, races[i].d_char);
	}
	// Kinds stay out of the loop above because the font file changes kind 2 from its default 6 and
	// 'f'.
	EXPECT_EQ(kinds[1].x_attr, kinds[1].d_attr);
	EXPECT_EQ(kinds[2].x_attr, 4);
	EXPECT_EQ(kinds[2].x_char, 'A');
	EXPECT_EQ(tval_to_attr[45], 6);
	EXPECT_EQ(std::count(std::begin(tval_to_attr), std::end(tval_to_attr), 1), TVAL_ATTR_MAX - 1);

	scramble();
	use_graphics = true;
	reset_visuals(true);
	// The font file's changes must be gone: kind 2 is back to its default here, and class 45 to 1
	// below.
	EXPECT_EQ(kinds[2].x_attr, kinds[2].d_attr);
	EXPECT_EQ(feats[1].x_attr, 0x81);
	// Where char is signed, 0x82 is stored as -126 and would not equal the int 130, so the
	// expected value is cast too.
	EXPECT_EQ(feats[1].x_char, static_cast<char>(0x82));
	EXPECT_EQ(races[1].x_attr, 0x83);
	EXPECT_EQ(tval_to_attr[45], 1);

	// Without its preference file, only the defaults come back.
	scramble();
	// Graphics are still on and the graphics file still exists, so only the false argument keeps
	// feature 1 at its default 2 instead of 0x81.
	reset_visuals(false);
	EXPECT_EQ(feats[1].x_attr, feats[1].d_attr);
	EXPECT_EQ(std::count(std::begin(tval_to_attr), std::end(tval_to_attr), 1), TVAL_ATTR_MAX);
}
