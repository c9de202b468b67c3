// The object kinds, artifacts, ego types, shopkeepers and price factors of
// the game's library, as the code relies on them: every kind the code looks
// up by class and sub-kind exists with the properties it reads, the stores'
// restock tables name real kinds, allocation stays within the level
// counters, the artifacts and egos the code sets by number are what it
// expects, and every store has its owners.
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/object_flags.h"
#include "objects/store.h"
#include "objects/tval.h"

#include "magic/activation.h"
#include "support/lib_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Loads the object kinds afresh for each test and offers lookups over them. A failed parse in
// SetUp is a fatal failure, so the test body doesn't run and can use kinds without checking it.
// The pointer refers to data owned by lib and stays in use while tests load further files, so
// those loads must leave it valid.
class ObjectData : public ::testing::Test {
protected:
	void SetUp() override
	{
		kinds = &lib.load("object");
		ASSERT_TRUE(kinds->parsed()) << kinds->failure();
	}

	const object_kind &kind(int i) const { return kinds->rec<object_kind>(i); }
	std::string where(int i) const { return kinds->where(i, kind(i).name); }
	int k_max() const { return kinds->count(); }

	// The first kind of the pair, as the game's lookup finds it; 0 if none.
	int lookup(int tval, int sval) const
	{
		// Starts at 1 because 0 is the answer for no match. The lowest index wins, so a later kind
		// with the same pair can't be reached this way, and nameless slots are passed over.
		for (int i = 1; i < k_max(); ++i)
			if (kind(i).name && kind(i).tval == tval && kind(i).sval == sval) return i;
		return 0;
	}

	// A kind counts as drawable if one of its four slots has a chance from 1 to 100. Chances of 0,
	// 0, 0 and 101 give false.
	bool allocated(const object_kind &k) const
	{
		for (int j = 0; j < 4; ++j)
			if (k.chance[j] > 0 && k.chance[j] <= 100) return true;
		return false;
	}

	LibData lib;
	const LibFile *kinds = nullptr;
};

std::string pair_text(int tval, int sval)
{
	return std::to_string(tval) + ":" + std::to_string(sval);
}

TEST_F(ObjectData, FilesFitTheirLimits)
{
	for (const char *name : {"object", "artifact", "ego_item"}) {
		const LibFile &f = lib.load(name);
		// A fatal failure leaves the whole test, so the files after a broken one and the count
		// checks below aren't reached.
		ASSERT_TRUE(f.parsed()) << f.failure();
		// An unknown activation name only warns; the artifact then does
		// nothing when activated.
		for (const std::string &m : f.messages) ADD_FAILURE() << name << ".txt: " << m;
		EXPECT_LT(f.head.name_size, lib.limits().fake_name_size) << name << ".txt names";
		EXPECT_LT(f.head.text_size, lib.limits().fake_text_size) << name << ".txt texts";
		// The limit is on the table's size in bytes, not its count. With records of 64 bytes, 1023
		// would fit (65472) and 1024 would not (65536).
		EXPECT_LE(static_cast<long>(f.count()) * f.head.info_len, 65535L) << name << ".txt records";
	}
	// Records are numbered from 0, so an index is valid only if the count is at least one more
	// than it. In the same way, 256 records are the most a byte can number, from 0 to 255.
	EXPECT_GE(k_max(), KIND_FIXED_PRICE_LAST + 1) << "object.txt: the fixed kind indices need this many kinds";
	EXPECT_GE(lib.load("artifact").count(), ART_FIXED_118 + 1) << "artifact.txt count";
	EXPECT_LE(lib.load("artifact").count(), 256) << "artifact.txt: an object's name1 is a byte";
	EXPECT_GE(lib.load("ego_item").count(), EGO_CURSED_ARMOUR + 1) << "ego_item.txt count";
	EXPECT_LE(lib.load("ego_item").count(), 256) << "ego_item.txt: an object's name2 is a byte";
}

TEST_F(ObjectData, CoinsAndFixedPriceFoodsSitAtTheirIndices)
{
	// A coin's type is its distance from the first coin kind, so the run must have no gaps. A
	// missing name ends the test here, before the fields of an empty record are judged.
	for (int i = KIND_COIN_FIRST; i <= KIND_COIN_LAST; ++i) {
		SCOPED_TRACE(where(i) + " (coin type " + std::to_string(i - KIND_COIN_FIRST) + ")");
		ASSERT_NE(kind(i).name, 0u) << "missing";
		EXPECT_EQ(kind(i).tval, TV_GOLD);
		EXPECT_GT(kind(i).cost, 0) << "the coin's base value";
		EXPECT_FALSE(allocated(kind(i))) << "gold comes only from treasure, never from the kind table";
	}
	// The reverse check: no named gold kind may lie outside the run, as its distance from the
	// first coin would not be a valid coin type.
	for (int i = 1; i < k_max(); ++i) {
		if (kind(i).name && kind(i).tval == TV_GOLD) {
			EXPECT_TRUE(i >= KIND_COIN_FIRST && i <= KIND_COIN_LAST) << where(i) << ": coins outside 480-497";
		}
	}

	// A treasure monster named for its metal drops coins of that metal.
	struct Metal {
		int type;
		const char *name;
	};
	for (Metal m : {Metal{2, "copper"}, Metal{5, "silver"}, Metal{10, "gold"}, Metal{16, "mithril"},
	         Metal{17, "adamantite"}}) {
		// With the first coin at 480, mithril (16) is kind 496 and adamantite (17) is kind 497,
		// the last. The name only has to contain the metal's word, in lower case.
		int i = KIND_COIN_FIRST + m.type;
		EXPECT_NE(kinds->name_at(kind(i).name).find(m.name), std::string::npos)
			<< where(i) << ": coin type " << m.type << " is the " << m.name << " of treasure monsters";
	}

	for (int i = KIND_FIXED_PRICE_FIRST; i <= KIND_FIXED_PRICE_LAST; ++i) {
		SCOPED_TRACE(where(i) + " (fixed price)");
		EXPECT_EQ(kind(i).tval, TV_FOOD);
		// Index and sub-kind rise together from 70, so the fourth fixed price food must have
		// sub-kind 73.
		EXPECT_EQ(kind(i).sval, 70 + i - KIND_FIXED_PRICE_FIRST);
		// The vending machine's turnover needs distinct prices to reach its
		// minimum stock.
		EXPECT_GE(kind(i).cost, 5);
		// lookup returns the first match, so getting i back proves that no lower index has the
		// same pair.
		EXPECT_EQ(lookup(TV_FOOD, kind(i).sval), i) << "an earlier kind of the same pair hides it";
	}
}

TEST_F(ObjectData, KindsTheCodeLooksUpExist)
{
	// Gathers the pairs first and looks them up in one loop at the end, so each missing kind gets
	// its own failure. A pair listed twice, such as mecha 1, only repeats a lookup.
	std::vector<std::pair<int, int>> need = {
		{TV_SWORD, SV_SWORD_40},       {TV_MECHAS, 1},       {TV_SOFT_ARMOR, 1},
		{TV_TEMP_MECHA, 0},            {TV_JUNK, SV_JUNK_REPLACEMENT},
		{TV_LITE, SV_LITE_TORCH},      {TV_LITE, SV_LITE_LANTERN},
		{TV_FOOD, SV_FOOD_35},         {TV_FOOD, SV_FOOD_38}, {TV_FOOD, 39},
		{TV_HELM, 5},                  {TV_HAFTED_WEAPON, 50}, {TV_CROWN, 50},
		{TV_POTION, 0},                {TV_POTION, 2},        {TV_FOOD, 36}, {TV_FOOD, 73},
		{TV_AMULET, SV_AMULET_8},      {TV_RING, SV_RING_31},
	};
	// The magic knight's sword and its growth, up to what an old save maps.
	for (int s = SV_SWORD_31; s <= SV_SWORD_31 + 5; ++s) need.push_back({TV_SWORD, s});
	for (int s = 0; s <= 4; ++s) need.push_back({TV_MECHAS, s});
	// Nine sub-kinds for each of the three book classes, 27 pairs in all.
	for (int tv : {TV_MAGIC_BOOK, TV_PRIEST_BOOK, TV_LARGE_SCROLL})
		for (int s = 0; s <= 8; ++s) need.push_back({tv, s});
	for (int s : {SV_QUEST_ITEM_0, SV_QUEST_ITEM_1, SV_QUEST_ITEM_2, SV_QUEST_ITEM_4}) need.push_back({TV_QUEST_ITEM, s});
	// Cooking's ingredients and dishes.
	for (int s = 40; s <= 69; ++s) need.push_back({TV_FOOD, s});
	for (int s = 0; s <= 29; ++s) need.push_back({TV_PARCHMENT, s});

	for (auto [tv, sv] : need)
		EXPECT_NE(lookup(tv, sv), 0) << "object.txt: no kind " << pair_text(tv, sv);
}

TEST_F(ObjectData, FixedKindsHaveThePropertiesTheCodeReads)
{
	// Kind 0 lends its glyph to piles.
	EXPECT_NE(kind(0).d_char, 0) << where(0) << ": the pile glyph";

	// The lookup must succeed before the record is read: index 0 would quietly test the pile
	// glyph's kind instead.
	const int coin = lookup(TV_QUEST_ITEM, SV_QUEST_ITEM_4);
	ASSERT_NE(coin, 0) << "object.txt: no puzzle coin 94:4";
	EXPECT_NE(kind(coin).pval, 2) << where(coin) << ": pval 2 marks the counterfeit coin";

	// Indexed by mecha sub-kind, so the order of the caps matters: sub-kind 1 may have up to 7500.
	// A missing mecha is passed over here because KindsTheCodeLooksUpExist already reports it.
	const int max_hp[5] = {5000, 7500, 4250, 4000, 4000};
	for (int s = 0; s <= 4; ++s) {
		int i = lookup(TV_MECHAS, s);
		if (i) {
			EXPECT_LE(kind(i).pval, max_hp[s]) << where(i) << ": hit points above the mecha's repair cap";
		}
	}

	// The same five sub-kinds are repeated in the random artifact bases and in the artifact check
	// for bows; a new bow has to be added in all three places.
	const std::set<int> bows = {2, 12, 13, 23, 24};
	for (int i = 1; i < k_max(); ++i) {
		const object_kind &k = kind(i);
		if (!k.name) continue;
		SCOPED_TRACE(where(i) + " (" + pair_text(k.tval, k.sval) + ")");
		EXPECT_LT(k.level, 128);
		// A slot's level matters only if its chance is not zero. Unlike allocated(), this also
		// covers chances above 100.
		for (int j = 0; j < 4; ++j)
			if (k.chance[j]) {
				EXPECT_LT(k.locale[j], 128) << "allocation level";
			}
		// Flavoured classes index their word tables by sub-kind.
		switch (k.tval) {
		// The bounds are inclusive, so a ring may use words 0 to 41. A higher sub-kind would index
		// past the words of its class.
		case TV_RING: EXPECT_LE(k.sval, 41); break;
		case TV_AMULET: EXPECT_LE(k.sval, 15); break;
		case TV_STAFF: case TV_WAND: case TV_ROD: EXPECT_LE(k.sval, 31); break;
		case TV_SCROLL: EXPECT_LE(k.sval, 49); break;
		case TV_POTION: EXPECT_LE(k.sval, 59); break;
		// Food below 20 has a flavour and food above the last mushroom needs none. Only the gap
		// between them fails, where a kind would count as a mushroom but have no word.
		case TV_FOOD: EXPECT_FALSE(k.sval >= 20 && k.sval <= SV_FOOD_MUSHROOM_LAST) << "a mushroom without a flavour"; break;
		case TV_BOW: EXPECT_TRUE(bows.count(k.sval)) << "a bow of this sub-kind fires nothing"; break;
		default: break;
		}
		if (k.tval == TV_ROD) {
			EXPECT_EQ(k.pval, 0) << "a rod with a pval is still charging";
		}
		if (k.tval == TV_COSTUME) {
			EXPECT_EQ(k.pval, 0) << "a costume's pval is the race it copies";
		}
		if (k.tval == TV_CHEST) {
			EXPECT_GT(k.level, 0) << "a chest's traps come from its level";
		}
		if (k.tval == TV_QUEST_ITEM || k.tval == TV_TEMP_MECHA) {
			EXPECT_FALSE(allocated(k)) << "never drawn";
		}
		// Such a kind exists for its artifact alone, so it must have no drawable slot.
		// ArtifactsStandOnTheirKinds checks the link from the other side, for the special
		// artifacts.
		if (k.flags3 & TR3_INSTA_ART) {
			EXPECT_FALSE(allocated(k)) << "an artifact's own kind drawn as a plain copy";
		}
		if (k.flags3 & TR3_ACTIVATE) {
			EXPECT_EQ(k.tval, TV_DRAGON_SCALE_MAIL) << "only artifacts and scale mail activate";
		}
	}
}

TEST_F(ObjectData, TheTownHasObjectsAndTheStoresHaveStock)
{
	// Level and chance must come from the same slot. A kind with level 0 in one slot and its only
	// usable chance in another does not count, which is why allocated() isn't enough here.
	bool town = false;
	for (int i = 1; i < k_max(); ++i)
		for (int j = 0; j < 4; ++j)
			if (kind(i).name && kind(i).locale[j] == 0 && kind(i).chance[j] > 0 && kind(i).chance[j] <= 100) town = true;
	EXPECT_TRUE(town) << "object.txt: no kind allocated at level 0: \"No town objects!\"";

	for (int row = 0; row < STORE_TABLE_ROWS; ++row) {
		int found = 0;
		for (const store_stock_pair &p : store_table[row]) {
			// A class of 0 marks an unused place in the row, not a kind to look up.
			if (!p.tval) continue;
			int i = lookup(p.tval, p.sval);
			EXPECT_NE(i, 0) << "object.txt: no kind " << pair_text(p.tval, p.sval) << " for restock row " << row;
			if (i) {
				++found;
				EXPECT_GT(kind(i).cost, 0) << where(i) << ": a store sells it, so it needs a value";
			}
		}
		// found counts only the pairs that resolved to a kind, so a row of unused places or of
		// missing kinds fails here even though it has entries.
		EXPECT_GT(found, 0) << "restock row " << row << " names no kind: the restock would never end";
	}
}

TEST_F(ObjectData, RandomArtifactBasesExist)
{
	// Each class is listed with the sub-kinds a random artifact can be built on. They needn't be
	// consecutive, so removing or renumbering a kind in the object file can break a single entry.
	const std::vector<std::pair<int, std::vector<int>>> bases = {
		{TV_BOW, {2, 12, 13, 23, 24}},
		{TV_DIGGER, {1, 2, 3, 4, 5, 6}},
		{TV_HAFTED_WEAPON, {2, 3, 5, 6, 8, 10, 12, 13, 14, 15, 18, 20}},
		{TV_POLEARM, {2, 4, 5, 8, 10, 11, 13, 15, 17, 20, 22, 25, 28, 30}},
		{TV_SWORD, {1, 2, 4, 5, 7, 8, 10, 11, 12, 15, 16, 17, 18, 20, 21, 25, 28, 30}},
		{TV_BOOTS, {2, 3, 6}},
		{TV_GLOVES, {1, 2, 5}},
		{TV_HELM, {2, 3, 5, 6}},
		{TV_CROWN, {10, 11, 12}},
		{TV_SHIELD, {2, 3, 4, 5, 10}},
		{TV_CLOAK, {1, 6}},
		{TV_SOFT_ARMOR, {1, 2, 4, 5, 6, 7, 11}},
		{TV_HARD_ARMOR, {1, 3, 4, 6, 7, 8, 9, 12, 13, 15, 18, 20, 25, 30}},
	};
	for (const auto &[tv, svals] : bases)
		for (int sv : svals) {
			EXPECT_NE(lookup(tv, sv), 0) << "object.txt: no random-artifact base " << pair_text(tv, sv);
		}
}

TEST_F(ObjectData, ArtifactsStandOnTheirKinds)
{
	const LibFile &arts = lib.load("artifact");
	ASSERT_TRUE(arts.parsed()) << arts.failure();
	auto art = [&](int i) -> const artifact_type & { return arts.rec<artifact_type>(i); };

	for (int i = 1; i < arts.count(); ++i) {
		const artifact_type &a = art(i);
		if (!a.name) continue;
		SCOPED_TRACE(arts.where(i, a.name) + " (" + pair_text(a.tval, a.sval) + ")");
		int k = lookup(a.tval, a.sval);
		// Fatal because k is used below as an index: 0 would test kind 0 in place of the
		// artifact's own. The artifacts after it are then not checked.
		ASSERT_NE(k, 0) << "no kind of its pair: random artifacts would stop the game";
		EXPECT_LT(a.activation, ACT_IAI_120 + 1);
		EXPECT_LT(a.level, 128);
		if (a.tval == TV_BOW) {
			EXPECT_TRUE(a.sval == 2 || a.sval == 12 || a.sval == 13 || a.sval == 23 || a.sval == 24);
		}
		// Artifacts up to ART_SPECIAL_LAST need a kind reserved for them, while later ones need a
		// kind that can be drawn. The three excluded numbers are held to neither rule and are
		// checked by number below.
		if (i <= ART_SPECIAL_LAST) {
			EXPECT_TRUE(kind(k).flags3 & TR3_INSTA_ART) << "a special artifact's kind is its own";
		} else if (i != ART_UNPLACED_41 && i != ART_FIXED_34 && i != ART_FIXED_111) {
			// Normal artifacts are rolled on drawn objects of their pair.
			EXPECT_TRUE(allocated(kind(k))) << where(k) << " is never drawn";
		}
	}

	struct Fixed {
		int idx;
		int tval;
		int sval;
	};
	// These three must keep their exact pair, because a drawable base isn't demanded of them
	// above. All three pairs are also in the list of KindsTheCodeLooksUpExist.
	for (Fixed f : {Fixed{ART_UNPLACED_41, TV_HELM, 5}, Fixed{ART_FIXED_34, TV_CROWN, 50},
	         Fixed{ART_FIXED_111, TV_HAFTED_WEAPON, 50}}) {
		ASSERT_NE(art(f.idx).name, 0u) << "artifact.txt: artifact " << f.idx << " is missing";
		EXPECT_EQ(art(f.idx).tval, f.tval) << arts.where(f.idx, art(f.idx).name);
		EXPECT_EQ(art(f.idx).sval, f.sval) << arts.where(f.idx, art(f.idx).name);
		EXPECT_GT(art(f.idx).cost, 0) << arts.where(f.idx, art(f.idx).name) << ": cost 0 makes it broken";
	}
	for (int i : {ART_FIXED_13, ART_FIXED_73, ART_FIXED_118})
		EXPECT_NE(art(i).name, 0u) << "artifact.txt: artifact " << i << " keeps its name under random artifacts";
}

TEST_F(ObjectData, EgoTypesTheCodeSetsByNumber)
{
	const LibFile &egos = lib.load("ego_item");
	ASSERT_TRUE(egos.parsed()) << egos.failure();
	auto ego = [&](int i) -> const ego_item_type & { return egos.rec<ego_item_type>(i); };
	// True if a single slot of the ego covers the whole range from lo to hi. Slots are not joined:
	// for 31 to 35, one slot with 31-33 and another with 34-35 give false.
	auto fits = [&](int i, int tval, int lo, int hi) {
		for (int t = 0; t < EGO_TVALS_MAX; ++t)
			if (ego(i).tval[t] == tval && ego(i).min_sval[t] <= lo && ego(i).max_sval[t] >= hi) return true;
		return false;
	};

	for (int i = 1; i < egos.count(); ++i) {
		if (!ego(i).name) continue;
		// Family 0 means no extra power, and 1 to 3 are the families whose bits the flag code
		// adds.
		EXPECT_LE(ego(i).xtra, 3) << egos.where(i, ego(i).name) << ": extra-power family";
		EXPECT_LT(ego(i).level, 128) << egos.where(i, ego(i).name);
	}

	// Each of these has to fit all five swords in one slot, since the code sets the ego by number
	// and no draw checks that it suits the sword.
	for (int i : {EGO_GROOVE_SAND, EGO_GROOVE_WATER, EGO_GROOVE_METAL, EGO_GROOVE_FIRE, EGO_GROOVE_WIND,
	         EGO_GROOVE_DRUNK}) {
		ASSERT_NE(ego(i).name, 0u) << "ego_item.txt: fighting-style ego " << i << " is missing";
		EXPECT_TRUE(fits(i, TV_SWORD, SV_SWORD_31, SV_SWORD_31 + 4))
			<< egos.where(i, ego(i).name) << ": must fit the magic knight's swords 23:31-35";
	}
	EXPECT_TRUE(ego(EGO_GROOVE_FIRE).flags1 & TR1_BRAND_FIRE) << egos.where(EGO_GROOVE_FIRE, ego(EGO_GROOVE_FIRE).name);
	EXPECT_TRUE(ego(EGO_GROOVE_WIND).flags1 & TR1_BRAND_COLD) << egos.where(EGO_GROOVE_WIND, ego(EGO_GROOVE_WIND).name);

	// The fits call below passes 255 as the low end and 0 as the high end. A slot then passes if
	// its minimum is at most 255 and its maximum at least 0, so in effect only the class is
	// compared.
	ASSERT_NE(ego(EGO_GREAT_DIGGER).name, 0u) << "ego_item.txt: ego 100 (great digger) is missing";
	// Every great digger gets it, whatever its sub-kind.
	EXPECT_TRUE(fits(EGO_GREAT_DIGGER, TV_DIGGER, 255, 0))
		<< egos.where(EGO_GREAT_DIGGER, ego(EGO_GREAT_DIGGER).name) << ": must be a digger's ego";
	ASSERT_NE(ego(EGO_FIRE_BOLTS).name, 0u) << "ego_item.txt: ego 122 (fire bolts) is missing";
	// A range of 1 to 1 asks for just that sub-kind; the slot may cover more.
	EXPECT_TRUE(fits(EGO_FIRE_BOLTS, TV_BOLTS, 1, 1)) << egos.where(EGO_FIRE_BOLTS, ego(EGO_FIRE_BOLTS).name)
		<< ": must fit the bolts";
	EXPECT_TRUE(ego(EGO_FIRE_BOLTS).flags1 & TR1_BRAND_FIRE) << egos.where(EGO_FIRE_BOLTS, ego(EGO_FIRE_BOLTS).name);
	for (int i : {EGO_CURSED_WEAPON, EGO_CURSED_ARMOUR}) {
		ASSERT_NE(ego(i).name, 0u) << "ego_item.txt: cursed ego " << i << " is missing";
		EXPECT_EQ(ego(i).cost, 0) << egos.where(i, ego(i).name) << ": a cursed ego is worth nothing";
	}
}

TEST_F(ObjectData, EveryStoreHasItsOwnersAndThePriceTableIsSquare)
{
	for (const char *name : {"shop_own", "cost_adj"}) {
		// Both files are tested for before either is loaded. A skip leaves the whole test, so if
		// one file can't be used yet, the other isn't checked either.
		std::string why = lib.needs_limits(name);
		if (!why.empty()) GTEST_SKIP() << why;
		if (!lib.has(std::string("edit/") + name + ".txt")) GTEST_SKIP() << name << ".txt is not in the library yet";
	}
	const maxima &z = lib.limits();
	// With a single owner per store there would be no other to change to.
	EXPECT_GE(z.b_max, 2) << "limits.txt: a store's new owner must differ from the old";

	const LibFile &own = lib.load("shop_own");
	ASSERT_TRUE(own.parsed()) << own.failure();
	for (int s = 0; s < MAX_STORES; ++s) {
		for (int o = 0; o < z.b_max; ++o) {
			// Owners lie in one flat table, b_max records per store. With b_max 4, owner 3 of
			// store 2 is record 11. A changed b_max therefore moves the owners of each store but
			// the first.
			int i = s * z.b_max + o;
			const owner_type &ow = own.rec<owner_type>(i);
			SCOPED_TRACE(own.where(i, ow.owner_name) + " (store " + std::to_string(s) + ", owner " + std::to_string(o) + ")");
			ASSERT_NE(ow.owner_name, 0u) << "missing";
			EXPECT_LT(ow.owner_race, z.p_max) << "owner race";
			EXPECT_LE(ow.min_inflate, ow.max_inflate);
			// Stores numbered after the black market are not asked for a purse, though they still
			// need named owners with a valid race.
			if (s <= STORE_BLACK_MARKET) {
				EXPECT_GT(ow.max_cost, 0) << "the purse caps every sale";
			}
		}
	}

	const LibFile &adj = lib.load("cost_adj");
	ASSERT_TRUE(adj.parsed()) << adj.failure();
	// idx is the number of the last record, so one more is the count. Ten races would need 100
	// records and an idx of 99, one for each ordered pair of races.
	EXPECT_EQ(adj.idx + 1, z.p_max * z.p_max) << "cost_adj.txt: price factors for p_max x p_max race pairs";
}

}  // namespace
