// Random artifacts on the game's own data: the same seed gives the same
// names and records, the names follow their pattern, the rebuilt records
// are valid and keep what must be kept, cursed rows stay cursed, the power
// of hand-made records, and the records come back from a save file.
#include "objects/randart.h"

#include "files/options.h"
#include "files/save.h"
#include "objects/artifact.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "platform/rand.h"
#include "support/message_capture.h"
#include "support/save_world.h"
#include "support/scripted_rand.h"
#include "support/virtual_clock.h"
#include "world/dungeon.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Artifacts whose names are set rather than rolled, and whose records a rebuild leaves alone apart
// from the name offset.
constexpr int FIXED[] = {ART_FIXED_13, ART_FIXED_34, ART_FIXED_73, ART_FIXED_111, ART_FIXED_118};

bool fixed(int a)
{
	for (int f : FIXED)
		if (f == a) return true;
	return false;
}

// Loads the game's data and keeps a copy of the artifact rows as loaded. The members are built in
// the order they are declared, so `data_` must stay below `world`, or records() would read a_info
// before it is filled.
class Randart : public ::testing::Test {
protected:
	std::vector<artifact_type> records() const { return {a_info, a_info + z_info->a_max}; }

	// Turns the name offsets into strings, with offset 0 as "no name". The text is copied because
	// the next do_randart() changes what a_name holds.
	std::vector<std::string> names() const
	{
		std::vector<std::string> out;
		for (int a = 0; a < z_info->a_max; a++) out.emplace_back(a_info[a].name ? a_name + a_info[a].name : "");
		return out;
	}

	// The records as the data file gave them.
	void restore(const std::vector<artifact_type> &recs) const
	{
		// Puts back the rows but not the text in a_name, so names() says nothing useful until
		// do_randart() or a load has run again.
		std::memcpy(a_info, recs.data(), recs.size() * sizeof(artifact_type));
	}

	VirtualClock clock;
	SaveWorld world;
	RandGuard keep_rand_;
	const std::vector<artifact_type> data_ = records();
};

TEST_F(Randart, TheSameSeedGivesTheSameArtifacts)
{
	// The second argument chooses how much is changed: true rebuilds the records too, false gives
	// new names and leaves the rest of each row as it was.
	ASSERT_EQ(do_randart(1234567, true), 0);
	const std::vector<artifact_type> first = records();
	const std::vector<std::string> first_names = names();

	// Both runs must start from the same rows, since a rebuild works on what a_info holds at that
	// moment.
	restore(data_);
	ASSERT_EQ(do_randart(1234567, true), 0);
	const std::vector<artifact_type> again = records();
	EXPECT_EQ(std::memcmp(first.data(), again.data(), first.size() * sizeof(artifact_type)), 0);
	EXPECT_EQ(names(), first_names);

	restore(data_);
	ASSERT_EQ(do_randart(7654321, true), 0);
	EXPECT_NE(names(), first_names);
	EXPECT_NE(std::memcmp(first.data(), a_info, first.size() * sizeof(artifact_type)), 0);
}

TEST_F(Randart, TheGeneratorIsLeftAsItWas)
{
	// A known mode and seed, so that a change to either by do_randart() shows up below.
	Rand_quick = false;
	Rand_state_init(99);
	// Looks at the next roll without using it up: the inner guard rewinds the generator when the
	// lambda returns. The same roll must then come out after do_randart().
	const s32b expected = [] {
		RandGuard inner;
		return Rand_div(1000000);
	}();
	ASSERT_EQ(do_randart(42, true), 0);
	EXPECT_FALSE(Rand_quick);
	EXPECT_EQ(Rand_div(1000000), expected);
}

TEST_F(Randart, NamesAreNewWordsOfFiveToNineLetters)
{
	ASSERT_EQ(do_randart(31337, false), 0);
	int quoted = 0, total = 0;
	for (int a = 1; a < z_info->a_max; a++) {
		// Rows without a tval get no name, and the fixed names are compared word for word after
		// the loop.
		if (!a_info[a].tval || fixed(a)) continue;
		SCOPED_TRACE(a);
		const std::string name = a_name + a_info[a].name;
		std::string word;
		// A name is either 'Word' or "of Word". Removing two quotes or the three characters of "of
		// " leaves the bare word for the checks below.
		if (name.size() > 2 && name.front() == '\'' && name.back() == '\'') {
			word = name.substr(1, name.size() - 2);
			quoted++;
		} else {
			ASSERT_EQ(name.rfind("of ", 0), 0u) << name;
			word = name.substr(3);
		}
		total++;
		EXPECT_GE(word.size(), 5u) << name;
		EXPECT_LE(word.size(), 9u) << name;
		EXPECT_TRUE(std::isupper(static_cast<unsigned char>(word[0]))) << name;
		// The cast matters: islower() is undefined for a negative char.
		for (std::size_t i = 1; i < word.size(); i++) EXPECT_TRUE(std::islower(static_cast<unsigned char>(word[i]))) << name;
		EXPECT_NE(word.find_first_of("aeiouAEIOU"), std::string::npos) << name;
	}
	// Guards the two bounds below, which would mean little over a handful of names. With 120
	// names, 21 to 59 of them may be quoted.
	ASSERT_GT(total, 100);
	EXPECT_GT(quoted, total / 6);
	EXPECT_LT(quoted, total / 2);
	EXPECT_EQ(std::string(a_name + a_info[ART_FIXED_13].name), "of Hakaida");
	EXPECT_EQ(std::string(a_name + a_info[ART_FIXED_34].name), "of Ken-Oh");
	EXPECT_EQ(std::string(a_name + a_info[ART_FIXED_73].name), "of Perseverence");
	EXPECT_EQ(std::string(a_name + a_info[ART_FIXED_111].name), "of Ken-Oh");
	EXPECT_EQ(std::string(a_name + a_info[ART_FIXED_118].name), "of Triumph");
	// Only the names change.
	for (int a = 0; a < z_info->a_max; a++) {
		// The old row with the new name offset filled in, so the byte comparison fails on a change
		// to any other field.
		artifact_type expect = data_[a];
		expect.name = a_info[a].name;
		EXPECT_EQ(std::memcmp(&expect, &a_info[a], sizeof expect), 0) << a;
	}
}

TEST_F(Randart, RowsWithoutATvalHaveNoName)
{
	int empty = -1;
	for (int a = 1; a < z_info->a_max && empty < 0; a++)
		if (!a_info[a].tval) empty = a;
	if (empty < 0) {
		// Make one: the artifact file may fill every row.
		empty = z_info->a_max - 1;
		a_info[empty].tval = 0;
	}
	// A junk offset planted beforehand, so that the 0 found afterwards must have been written by
	// do_randart().
	a_info[empty].name = 12345;
	ASSERT_EQ(do_randart(5, false), 0);
	EXPECT_EQ(a_info[empty].name, 0u);
}

TEST_F(Randart, RebuiltArtifactsAreValid)
{
	for (u32b seed : {1u, 20261227u, 0x0fffffffu}) {
		SCOPED_TRACE(seed);
		// Each seed starts from the data file's rows, because the checks compare the result with
		// `data_`.
		restore(data_);
		ASSERT_EQ(do_randart(seed, true), 0);
		int swords = 0, bows = 0, body = 0;
		for (int a = 1; a < z_info->a_max; a++) {
			const artifact_type &was = data_[a];
			const artifact_type &now = a_info[a];
			if (!was.tval || fixed(a)) {
				artifact_type expect = was;
				expect.name = now.name;
				EXPECT_EQ(std::memcmp(&expect, &now, sizeof expect), 0) << a << " is kept";
				continue;
			}
			SCOPED_TRACE(a);
			EXPECT_NE(lookup_kind(now.tval, now.sval), 0);
			EXPECT_EQ(now.activation, was.activation);
			EXPECT_EQ(now.time, was.time);
			EXPECT_EQ(now.level, was.level);
			EXPECT_EQ((now.flags3 & TR3_ACTIVATE) != 0, (was.flags3 & TR3_ACTIVATE) != 0);
			// Masking and comparing with the whole mask requires all four flags at once, where a
			// plain truth test would pass with one.
			EXPECT_EQ(now.flags3 & (TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD),
			          TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD);
			EXPECT_EQ((now.flags3 & TR3_HIDE_TYPE) != 0, now.pval != 0);
			// Each pval step costs power, so the pval stays near what the
			// record's power buys.
			EXPECT_GE(now.pval, -20);
			EXPECT_LE(now.pval, 20);
			EXPECT_GE(now.rarity, 1);
			// The cost follows from the finished record: power 12 gives 12000, and a negative
			// power gives 0.
			const s32b power = artifact_power(a);
			EXPECT_EQ(now.cost, power < 0 ? 0 : 1000 * power);
			if (a <= ART_SPECIAL_LAST) {
				EXPECT_EQ(now.tval, was.tval);
				EXPECT_EQ(now.sval, was.sval);
				EXPECT_TRUE(now.flags3 & TR3_INSTA_ART);
			}
			if (a >= ART_NORMAL_FIRST) {
				// A comparison adds 0 or 1, so these count the normal artifacts of each class. The
				// minimums after the loop hold for each seed separately.
				swords += now.tval == TV_SWORD;
				bows += now.tval == TV_BOW;
				body += now.tval == TV_SOFT_ARMOR || now.tval == TV_HARD_ARMOR;
			}
			// Contradictions are removed.
			EXPECT_FALSE((now.flags3 & TR3_AGGRAVATE) && (now.flags1 & TR1_STEALTH));
			EXPECT_FALSE((now.flags1 & TR1_KILL_DRAGON) && (now.flags1 & TR1_SLAY_DRAGON));
			EXPECT_FALSE((now.flags3 & TR3_LIGHT_CURSE) && (now.flags3 & TR3_BLESSED));
		}
		EXPECT_GE(swords, 5);
		EXPECT_GE(bows, 3);
		EXPECT_GE(body, 5);
	}
}

TEST_F(Randart, AnArtifactOfNegativePowerComesOutCursed)
{
	const int a = 20;
	ASSERT_NE(a_info[a].tval, 0);
	// Drawbacks only, with the good flags and bonuses cleared below, so the power falls under
	// zero. LIGHT_CURSE is left out on purpose: the rebuild has to add it.
	a_info[a].flags3 |= TR3_HEAVY_CURSE | TR3_TELEPORT | TR3_DRAIN_EXP | TR3_AGGRAVATE;
	a_info[a].flags1 = a_info[a].flags2 = 0;
	a_info[a].pval = a_info[a].to_h = a_info[a].to_d = a_info[a].to_a = 0;
	ASSERT_LT(artifact_power(a), 0);
	for (u32b seed : {3u, 4u, 5u}) {
		// No restore between seeds, so each run after the first rebuilds the cursed result of the
		// one before, and the curse has to last through all three.
		ASSERT_EQ(do_randart(seed, true), 0);
		EXPECT_TRUE(a_info[a].flags3 & TR3_LIGHT_CURSE) << seed;
	}
}

TEST_F(Randart, AMissingBaseKindLeavesTheArtifactsAlone)
{
	const s16b k = lookup_kind(TV_BOW, 24);
	ASSERT_NE(k, 0);
	// Moves the bow kind to another sval, so that a lookup of (TV_BOW, 24) finds nothing.
	k_info[k].sval = 200;
	errr result;
	std::vector<std::string> said;
	{
		MessageCapture log;
		result = do_randart(8, true);
		said = log.messages();
	}
	k_info[k].sval = 24;
	EXPECT_EQ(result, -1);
	EXPECT_EQ(said, std::vector<std::string>{"The random artifacts need the object kind (19,24)."});
	// Names may already have changed when the missing kind is noticed, so the offset is taken over
	// and only the rest must match.
	for (int a = 1; a < z_info->a_max; a++) {
		artifact_type expect = data_[a];
		expect.name = a_info[a].name;
		EXPECT_EQ(std::memcmp(&expect, &a_info[a], sizeof expect), 0) << a;
	}
}

TEST_F(Randart, PowerOfHandMadeRecords)
{
	// Artifact 20 stands in for any normal artifact, on a base of known level.
	const int a = 20;
	const s16b sword = lookup_kind(TV_SWORD, 1);
	const s16b bow = lookup_kind(TV_BOW, 12);
	const s16b ring = lookup_kind(TV_RING, 1);
	const s16b boots = lookup_kind(TV_BOOTS, 2);
	ASSERT_TRUE(sword && bow && ring && boots);
	// `make` fills in a blank record and `expect` works out its power from the base kind, whose
	// level comes from the data file and so is not written into the test.
	struct Case {
		const char *what;
		s16b k_idx;
		void (*make)(artifact_type &);
		long (*expect)(const object_kind &);
	};
	// The sums use whole-number division, so the order of steps counts. For a sword kind of level
	// 10, the slay and brand case is 17 / 8 + 5 = 7, then 7 * 3 / 2 = 10, then 10 * 4 / 3 = 13.
	const Case cases[] = {
		{"sword 2d5 +10,+10", sword,
		 [](artifact_type &r) { r.dd = 2; r.ds = 5; r.to_h = 10; r.to_d = 10; },
		 [](const object_kind &k) { return (k.level + 7L) / 8 + 5 + 4 + 3 + (k.weight - k.weight) / 20; }},
		{"slaying evil, fire brand", sword,
		 [](artifact_type &r) { r.dd = 2; r.ds = 5; r.flags1 = TR1_SLAY_EVIL | TR1_BRAND_FIRE; },
		 [](const object_kind &k) { return ((k.level + 7L) / 8 + 5) * 3 / 2 * 4 / 3; }},
		{"negative to-hit and to-dam", sword,
		 [](artifact_type &r) { r.dd = 1; r.ds = 1; r.to_h = -5; r.to_d = -5; },
		 [](const object_kind &k) { return (k.level + 7L) / 8 + 1 - 2 - 2; }},
		{"bow x2 of might 2", bow,
		 [](artifact_type &r) { r.to_d = 3; r.pval = 2; r.flags1 = TR1_MIGHT; },
		 [](const object_kind &k) { return ((k.level + 7L) / 8 + 2) * 4; }},
		{"ring of speed 5, telepathy", ring,
		 [](artifact_type &r) { r.pval = 5; r.flags1 = TR1_SPEED; r.flags3 = TR3_TELEPATHY; },
		 [](const object_kind &k) { return (k.level + 7L) / 8 + 20 + 7 + 20; }},
		{"ring, str 3, sustained", ring,
		 [](artifact_type &r) { r.pval = 3; r.flags1 = TR1_STR; r.flags2 = TR2_SUST_STR; },
		 [](const object_kind &k) { return (k.level + 7L) / 8 + 20 + 9 + 6; }},
		{"ring, three immunities", ring,
		 [](artifact_type &r) { r.flags2 = TR2_IM_ACID | TR2_IM_ELEC | TR2_IM_FIRE; },
		 [](const object_kind &k) { return (k.level + 7L) / 8 + 20 + 20 + 24 + 36 + 32; }},
		{"boots ac 10 +25, curses", boots,
		 [](artifact_type &r) { r.ac = 10; r.to_a = 25; r.flags3 = TR3_LIGHT_CURSE | TR3_HEAVY_CURSE | TR3_AGGRAVATE; },
		 [](const object_kind &k) { return (k.level + 7L) / 8 + 2 + 7 + 3 - 4 - 20 - 8; }},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		const object_kind &k = k_info[c.k_idx];
		// Starts from zero so that nothing but what `make` sets adds power. The weight is copied
		// from the kind, which makes the weight difference nil.
		artifact_type r{};
		r.tval = k.tval;
		r.sval = k.sval;
		r.weight = k.weight;
		c.make(r);
		a_info[a] = r;
		EXPECT_EQ(artifact_power(a), c.expect(k));
	}
	// The special artifacts have no base part.
	artifact_type r{};
	r.tval = k_info[ring].tval;
	r.sval = k_info[ring].sval;
	r.weight = k_info[ring].weight;
	// Row 3 is a special artifact: the same ring in row 20 would also get (level + 7) / 8, but
	// here just the ring's own 20 remains.
	a_info[3] = r;
	EXPECT_EQ(artifact_power(3), 20);
}

TEST_F(Randart, RandomArtifactsComeBackFromTheSaveFile)
{
	world.make_character(5, false);
	// The option and the seed are set before saving, since the load has to bring back the same
	// artifacts from what the save file holds.
	op_ptr->opt[OPT_adult_rand_artifacts] = true;
	seed_randart = 0x1234567;
	ASSERT_EQ(do_randart(seed_randart, true), 0);
	const std::vector<artifact_type> made = records();
	const std::vector<std::string> made_names = names();
	ASSERT_TRUE(save_player());

	// Back to the data file's rows, so that a match after the load can come only from
	// load_player().
	restore(data_);
	ASSERT_TRUE(load_player());
	EXPECT_EQ(std::memcmp(made.data(), a_info, made.size() * sizeof(artifact_type)), 0);
	EXPECT_EQ(names(), made_names);
}

}  // namespace
