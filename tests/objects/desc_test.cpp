// Object names: every class pattern, article, count and plural, flavours
// shown and hidden, appended names, the combat, charge and pval parts, and
// inscriptions with feelings, each checked as the full text the player
// reads.

#include "objects/desc.h"

#include "files/options.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/flavor.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "platform/quark.h"
#include "player/player.h"
#include "objects/flavor_guard.h"
#include "support/global_guard.h"
#include "support/lib_data.h"
#include "world/dungeon.h"
#include "world/info.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Indexes into kinds_, starting at 1 because kind 0 means no kind and reads as "(nothing)". A new
// entry also needs its kind() call in SetUp, or it keeps a zeroed record.
enum : s16b {
	K_DAGGER = 1,
	K_CUTLASS,
	K_BOW,
	K_TORCH,
	K_SHIELD,
	K_BOOTS,
	K_ARMOUR,
	K_CLW,
	K_RING,
	K_RING_GOLD,
	K_RING_DEX,
	K_RING_BLOWS,
	K_RING_SPEED,
	K_RING_SHOW,
	K_AMULET,
	K_AMULET_ART,
	K_WAND,
	K_STAFF,
	K_ROD,
	K_SCROLL,
	K_MUSHROOM,
	K_RATION,
	K_BOOK,
	K_PRAYER,
	K_LARGE_SCROLL,
	K_PARCHMENT,
	K_CHEST,
	K_MECHA,
	K_TEMP_MECHA,
	K_COSTUME,
	K_GOLD,
	K_ODD,
	// The size of the table and also the first index past its end, used as such in the strip_name
	// test.
	K_MAX
};

// Zero in an object's name1 or name2 means no artifact or ego type, so the real entries begin at
// 1.
enum : byte { A_STING = 1, A_STAR, A_MAX };
// E_NAMELESS is never filled in: its name offset stays 0, the empty string, and a known object of
// that type shows no ego name.
enum : byte { E_WEST = 1, E_NAMELESS, E_MAX };

// Race 1 is the Kobold. Race 2 has no name, which gives the costume row with pval 2 its "Odd
// Clothing".
constexpr int R_MAX = 3;

// A small world of kinds, artifacts, ego types and races with names, and
// the flavour words and options the names read; all put back afterwards.
class DescTest : public ::testing::Test {
protected:
	// Builds the tables first, adding all names to one buffer, and publishes the pointers at the
	// end. The buffer moves while it grows, so a pointer taken earlier could be left dangling.
	void SetUp() override
	{
		// A zero name field, as in every record not filled in, points at this empty string.
		names_.assign(1, '\0');
		kinds_.assign(K_MAX, object_kind{});
		arts_.assign(A_MAX, artifact_type{});
		egos_.assign(E_MAX, ego_item_type{});
		races_.assign(R_MAX, monster_race{});
		limits_ = maxima{};
		// Index checks go by these limits: the rows with artifact 200 and costume race 99 must be
		// treated as having none.
		limits_.k_max = K_MAX;
		limits_.a_max = A_MAX;
		limits_.e_max = E_MAX;
		limits_.r_max = R_MAX;

		// In a pattern '&' stands where the article or count goes and '~' where the plural ending
		// goes, so this one gives "a Dagger" for one and "3 Daggers" for three. The reference
		// returned by kind() is good for the further fields, since kinds_ does not grow.
		kind(K_DAGGER, TV_SWORD, 1, "& Dagger~").dd = 1;
		kinds_[K_DAGGER].ds = 4;
		kind(K_CUTLASS, TV_SWORD, 5, "& Cutlass~").dd = 1;
		kinds_[K_CUTLASS].ds = 8;
		kind(K_BOW, TV_BOW, 12, "& Long Bow~");
		// object_prep hands this value on to the object, which is where the 1000 turns of light in
		// the expected text come from.
		kind(K_TORCH, TV_LITE, 0, "& Wooden Torch~").pval = 1000;
		kind(K_SHIELD, TV_SHIELD, 2, "& Leather Shield~").ac = 8;
		// The plural mark sits inside the name: two of them are "2 Pairs of Leather Boots".
		kind(K_BOOTS, TV_BOOTS, 2, "& Pair~ of Leather Boots").ac = 2;
		// Without '&' a single one gets no article at all, though a count is still put in front.
		kind(K_ARMOUR, TV_SOFT_ARMOR, 4, "Soft Leather Armour~").ac = 8;
		// A flavour byte makes the kind start out unaware. Until it is known the player reads only
		// the flavour word, Azure for this potion.
		kind(K_CLW, TV_POTION, 4, "Cure Light Wounds", 0xE0 | 14);
		kind(K_RING, TV_RING, 5, "Protection", 0x90 | 4);
		// Reads as Plain Gold while unaware, although its flavour byte gives Tortoise Shell. That
		// word appears only once the kind is aware and flavours are shown.
		kind(K_RING_GOLD, TV_RING, 37, "Escaping", 0x90 | 7);
		kind(K_RING_DEX, TV_RING, 6, "Dexterity", 0x90 | 1).flags1 = TR1_DEX;
		kind(K_RING_BLOWS, TV_RING, 7, "Extra Attacks", 0x90 | 4).flags1 = TR1_BLOWS;
		kind(K_RING_SPEED, TV_RING, 8, "Speed", 0x90 | 2).flags1 = TR1_SPEED;
		// This flag prints the pair even when both bonuses are zero. A ring without it shows just
		// what it has, such as "(+4)".
		kind(K_RING_SHOW, TV_RING, 9, "Accuracy", 0x90 | 1).flags3 = TR3_SHOW_MODS;
		kind(K_AMULET, TV_AMULET, 0, "Slow Digestion", 0x80 | 11);
		// Unlike the other amulets this one has a full pattern of its own, needed when the known
		// artifact is called "The Ornate Amulet of the Star".
		kind(K_AMULET_ART, TV_AMULET, 10, "& Ornate Amulet~", 0x80 | 7);
		kind(K_WAND, TV_WAND, 3, "Magic Missile", 0xB0 | 15);
		kind(K_STAFF, TV_STAFF, 2, "Light", 0xA0 | 15);
		kind(K_ROD, TV_ROD, 1, "Treasure Location", 0xC0 | 8);
		kind(K_SCROLL, TV_SCROLL, 6, "Word of Recall", 0xD1);
		kind(K_MUSHROOM, TV_FOOD, 3, "Second Sight", 0xF0 | 7);
		// Shares its tval with the mushroom above but has no flavour, so it is named from its own
		// pattern and not as a mushroom.
		kind(K_RATION, TV_FOOD, 35, "& Ration~ of Food").flags3 = TR3_EASY_KNOW;
		kind(K_BOOK, TV_MAGIC_BOOK, 0, "[Magic for Beginners]");
		kind(K_PRAYER, TV_PRIEST_BOOK, 0, "[Words of Wisdom]");
		kind(K_LARGE_SCROLL, TV_LARGE_SCROLL, 0, "[Rainbow]");
		kind(K_PARCHMENT, TV_PARCHMENT, 0, "Recall");
		kind(K_CHEST, TV_CHEST, 1, "& Small wooden chest~");
		kind(K_MECHA, TV_MECHAS, 0, "& Walker~").pval = 120;
		kind(K_TEMP_MECHA, TV_TEMP_MECHA, 0, "& Mecha~");
		kind(K_COSTUME, TV_COSTUME, 0, "& Costume~");
		kind(K_GOLD, TV_GOLD, 0, "copper");
		// The tval 4 belongs to no class that naming knows, so the result is "(nothing)" even
		// though the kind has a name.
		kind(K_ODD, 4, 0, "& Oddity~");

		arts_[A_STING] = artifact_type{};
		arts_[A_STING].name = add_name("'Sting'");
		arts_[A_STING].tval = TV_SWORD;
		arts_[A_STING].sval = 1;
		// The flag would label the pval "to speed"; TR3_HIDE_TYPE below leaves the bare "(+3)".
		arts_[A_STING].flags1 = TR1_SPEED;
		arts_[A_STING].flags3 = TR3_HIDE_TYPE;
		arts_[A_STAR].name = add_name("of the Star");
		// Same tval and sval as K_AMULET_ART, the kind this artifact is tested on.
		arts_[A_STAR].tval = TV_AMULET;
		arts_[A_STAR].sval = 10;
		egos_[E_WEST].name = add_name("of Westernesse");
		// The ego type's own flags make its pval show: a plain dagger has none, so the "(+2)" of
		// the Westernesse row comes from here.
		egos_[E_WEST].flags1 = TR1_STR | TR1_DEX;
		races_[1].name = add_name("Kobold");

		z_info = &limits_;
		k_info = kinds_.data();
		a_info = arts_.data();
		e_info = egos_.data();
		r_info = races_.data();
		// Comes after the last add_name(), since any of those calls may have moved the buffer.
		rebind();

		show_flavors = false;
		// Gives rods the wand words in table order, which fixes the "Cast Iron" that the rod row
		// expects.
		std::copy(wand_adj, wand_adj + WAND_FLAVORS, rod_adj);
		// Titles are found by sval, and K_SCROLL has sval 6.
		std::snprintf(scroll_adj[6], SCROLL_TITLE_SIZE, "%s", "ashi ka");
		// Notes are stored as quarks, so the table has to exist before a row calls quark_add().
		// TearDown frees it again.
		quarks_init();
	}

	void TearDown() override { quarks_free(); }

	// Points the name buffers at the names, which move as names are added.
	void rebind()
	{
		// One buffer serves all four tables, because every record holds an offset into it.
		k_name = a_name = e_name = r_name = names_.data();
	}

	// Returns where the name starts; the first one gets offset 1. A test that calls this after
	// SetUp must call rebind() before anything reads a name, because the insertion may have moved
	// the buffer.
	u32b add_name(const std::string &s)
	{
		u32b off = static_cast<u32b>(names_.size());
		names_.insert(names_.end(), s.begin(), s.end());
		names_.push_back('\0');
		return off;
	}

	// Fills the common fields and returns the record for the rest. It does not rebind, which is
	// fine in SetUp, where the pointers are set later.
	object_kind &kind(int k_idx, int tval, int sval, const std::string &name, byte flavor = 0)
	{
		object_kind &k = kinds_[k_idx];
		k.name = add_name(name);
		k.tval = static_cast<byte>(tval);
		k.sval = static_cast<byte>(sval);
		k.cost = 10;
		k.flavor = flavor;
		// A kind without a flavour has nothing to hide and counts as aware from the start.
		k.aware = (flavor == 0);
		return k;
	}

	std::string desc(const object_type &o, int pref, int mode)
	{
		// The full line size, so that a cut in the result comes from object_desc's own limits and
		// not from this buffer.
		char buf[OBJECT_DESC_MAX];
		object_desc(buf, sizeof buf, &o, pref, mode);
		return buf;
	}

	std::vector<object_kind> kinds_;
	std::vector<artifact_type> arts_;
	std::vector<ego_item_type> egos_;
	std::vector<monster_race> races_;
	std::vector<char> names_;
	maxima limits_{};

private:
	// Declared after the vectors and therefore destroyed before them: the globals are back on
	// their old tables before the test's tables are freed.
	GlobalGuard<decltype(z_info)> keep_z_{z_info};
	GlobalGuard<decltype(k_info)> keep_k_{k_info};
	GlobalGuard<decltype(k_name)> keep_k_name_{k_name};
	GlobalGuard<decltype(a_info)> keep_a_{a_info};
	GlobalGuard<decltype(a_name)> keep_a_name_{a_name};
	GlobalGuard<decltype(e_info)> keep_e_{e_info};
	GlobalGuard<decltype(e_name)> keep_e_name_{e_name};
	GlobalGuard<decltype(r_info)> keep_r_{r_info};
	GlobalGuard<decltype(r_name)> keep_r_name_{r_name};
	GlobalGuard<player_type> keep_player_{*p_ptr};  // the mecha's name
	// Covers show_flavors, which SetUp and several tests change.
	GlobalGuard<player_other> keep_options_{*op_ptr};
	// Puts back the rod words and the scroll title that SetUp writes over.
	FlavorGuard keep_flavors_;
};

// The player's knowledge in a row: the object identified, its kind aware.
enum Know { UNAWARE, AWARE, KNOWN, UNAWARE_KNOWN };

// One object and the text it must give. The kind is prepared, number and knowledge are set, and
// edit makes the last changes before naming.
struct Row {
	const char *what;
	s16b k_idx;
	int number;
	Know know;
	// 0 leaves out the article and the count, but the number still decides the plural: three
	// daggers read "Daggers".
	int pref;
	int mode;
	std::function<void(object_type &)> edit;
	const char *expect;
	// Rows that leave this out are tested with flavours hidden.
	bool show_flavors = false;
};

// For rows that need no change beyond kind, number and knowledge.
void none(object_type &) {}

}  // namespace

TEST_F(DescTest, NamesAsTheTableSays)
{
	// The modes build on each other: the name alone, then dice, armour and chest traps, then
	// charges and pval, then the inscription in braces. Knowledge has two halves. An unaware kind
	// shows only its flavour even when the object is identified, and an aware kind still hides
	// bonuses, charges and curses until it is. Lit torches and weapon dice show either way. A
	// chest's pval gives its trap set, with 0 for empty and a negative value for one already dealt
	// with: -1 had a trap and reads disarmed, -6 had only a lock and reads unlocked.
	const std::vector<Row> rows = {
		// Articles, counts and plurals.
		{"one", K_DAGGER, 1, AWARE, 1, ODESC_NAME, none, "a Dagger"},
		{"many", K_DAGGER, 3, AWARE, 1, ODESC_NAME, none, "3 Daggers"},
		{"none left", K_DAGGER, 0, AWARE, 1, ODESC_NAME, none, "no more Daggers"},
		{"no prefix", K_DAGGER, 3, AWARE, 0, ODESC_NAME, none, "Daggers"},
		{"es after s", K_CUTLASS, 2, AWARE, 1, ODESC_NAME, none, "2 Cutlasses"},
		{"es after h", K_TORCH, 2, AWARE, 1, ODESC_NAME, none, "2 Wooden Torches"},
		{"plural mid-name", K_BOOTS, 2, AWARE, 1, ODESC_NAME, none, "2 Pairs of Leather Boots"},
		{"no article in the pattern", K_ARMOUR, 1, AWARE, 1, ODESC_NAME, none, "Soft Leather Armour"},
		{"no article, many", K_ARMOUR, 2, AWARE, 1, ODESC_NAME, none, "2 Soft Leather Armours"},
		{"no article, none left", K_ARMOUR, 0, AWARE, 1, ODESC_NAME, none, "no more Soft Leather Armours"},

		// Weapons: dice whether known or not, the bonus pair once known.
		{"dice unknown", K_DAGGER, 1, AWARE, 1, ODESC_COMBAT, none, "a Dagger (1d4)"},
		{"dice and pair known", K_DAGGER, 1, KNOWN, 1, ODESC_COMBAT, none, "a Dagger (1d4) (+0,+0)"},
		{"bonuses known", K_DAGGER, 2, KNOWN, 1, ODESC_COMBAT,
		 [](object_type &o) { o.to_h = 3; o.to_d = -5; }, "2 Daggers (1d4) (+3,-5)"},
		{"bonuses hidden", K_DAGGER, 1, AWARE, 1, ODESC_FULL,
		 [](object_type &o) { o.to_h = 3; o.to_d = 5; }, "a Dagger (1d4)"},
		{"launcher multiplier", K_BOW, 1, KNOWN, 1, ODESC_COMBAT, none, "a Long Bow (x2) (+0,+0)"},
		{"name mode has no dice", K_DAGGER, 1, KNOWN, 1, ODESC_NAME, none, "a Dagger"},

		// Artifacts and ego types.
		{"known artifact", K_DAGGER, 1, KNOWN, 1, ODESC_COMBAT,
		 [](object_type &o) { o.name1 = A_STING; o.to_h = 7; o.to_d = 8; }, "The Dagger 'Sting' (1d4) (+7,+8)"},
		{"known artifact never plural", K_DAGGER, 2, KNOWN, 1, ODESC_NAME,
		 [](object_type &o) { o.name1 = A_STING; }, "2 Dagger 'Sting'"},
		{"unknown artifact", K_DAGGER, 1, AWARE, 1, ODESC_COMBAT,
		 [](object_type &o) { o.name1 = A_STING; }, "a Dagger (1d4)"},
		{"artifact pval hides its kind", K_DAGGER, 1, KNOWN, 1, ODESC_PVAL,
		 [](object_type &o) { o.name1 = A_STING; o.pval = 3; o.ident |= IDENT_FULLY; },
		 "The Dagger 'Sting' (1d4) (+0,+0) (+3)"},
		{"artifact index past its table", K_DAGGER, 2, KNOWN, 1, ODESC_NAME,
		 [](object_type &o) { o.name1 = 200; }, "2 Daggers"},
		{"known ego", K_DAGGER, 1, KNOWN, 1, ODESC_PVAL,
		 [](object_type &o) { o.name2 = E_WEST; o.pval = 2; }, "a Dagger of Westernesse (1d4) (+0,+0) (+2)"},
		{"unknown ego", K_DAGGER, 1, AWARE, 1, ODESC_PVAL,
		 [](object_type &o) { o.name2 = E_WEST; o.pval = 2; }, "a Dagger (1d4)"},
		{"ego without a name", K_DAGGER, 1, KNOWN, 1, ODESC_NAME,
		 [](object_type &o) { o.name2 = E_NAMELESS; }, "a Dagger"},

		// Armour: the base class alone until known.
		{"armour unknown", K_SHIELD, 1, AWARE, 1, ODESC_COMBAT,
		 [](object_type &o) { o.to_a = 2; }, "a Leather Shield [8]"},
		{"armour known", K_SHIELD, 1, KNOWN, 1, ODESC_COMBAT,
		 [](object_type &o) { o.to_a = 2; }, "a Leather Shield [8,+2]"},
		{"armour with a to-hit penalty", K_SHIELD, 1, KNOWN, 1, ODESC_COMBAT,
		 [](object_type &o) { o.to_h = -2; }, "a Leather Shield (-2) [8,+0]"},

		// Flavoured classes.
		{"unaware potion", K_CLW, 1, UNAWARE, 1, ODESC_FULL, none, "an Azure Potion"},
		{"unaware potions", K_CLW, 3, UNAWARE, 1, ODESC_FULL, none, "3 Azure Potions"},
		{"aware potion", K_CLW, 1, AWARE, 1, ODESC_FULL, none, "a Potion of Cure Light Wounds"},
		{"aware potion, flavours shown", K_CLW, 1, AWARE, 1, ODESC_FULL, none,
		 "an Azure Potion of Cure Light Wounds", true},
		{"no more potions", K_CLW, 0, AWARE, 1, ODESC_NAME, none, "no more Potions of Cure Light Wounds"},
		{"unaware ring", K_RING, 1, UNAWARE, 1, ODESC_NAME, none, "a Bloodstone Ring"},
		{"the plain gold ring", K_RING_GOLD, 1, UNAWARE, 1, ODESC_NAME, none, "a Plain Gold Ring"},
		{"the plain gold ring, aware", K_RING_GOLD, 1, AWARE, 1, ODESC_NAME, none,
		 "a Tortoise Shell Ring of Escaping", true},
		{"article from the flavour", K_AMULET, 1, UNAWARE, 1, ODESC_NAME, none, "an Amber Amulet"},
		{"aware amulet", K_AMULET, 2, AWARE, 1, ODESC_NAME, none, "2 Amulets of Slow Digestion"},
		{"artifact amulet known", K_AMULET_ART, 1, KNOWN, 1, ODESC_FULL,
		 [](object_type &o) { o.name1 = A_STAR; }, "The Ornate Amulet of the Star"},
		{"artifact amulet unaware", K_AMULET_ART, 1, UNAWARE, 1, ODESC_FULL,
		 [](object_type &o) { o.name1 = A_STAR; }, "a Tortoise Shell Amulet"},
		{"unaware staff", K_STAFF, 2, UNAWARE, 1, ODESC_NAME, none, "2 Banyan Staffs"},
		{"unaware rod", K_ROD, 1, UNAWARE, 1, ODESC_NAME, none, "a Cast Iron Rod"},
		{"unaware scroll", K_SCROLL, 1, UNAWARE, 1, ODESC_NAME, none, "a Scroll titled \"ashi ka\""},
		{"unaware scrolls", K_SCROLL, 2, UNAWARE, 1, ODESC_NAME, none, "2 Scrolls titled \"ashi ka\""},
		{"aware scroll", K_SCROLL, 1, AWARE, 1, ODESC_NAME, none, "a Scroll of Word of Recall"},
		{"unaware mushroom", K_MUSHROOM, 1, UNAWARE, 1, ODESC_NAME, none, "a Brown Mushroom"},
		{"aware mushroom", K_MUSHROOM, 1, AWARE, 1, ODESC_NAME, none, "a Mushroom of Second Sight"},
		{"known but unaware", K_CLW, 1, UNAWARE_KNOWN, 1, ODESC_FULL, none, "an Azure Potion"},
		{"food past the mushrooms", K_RATION, 3, AWARE, 1, ODESC_FULL, none, "3 Rations of Food"},

		// Charges and pval words.
		{"unaware wand, no charges", K_WAND, 1, UNAWARE, 1, ODESC_PVAL,
		 [](object_type &o) { o.pval = 5; }, "a Copper Wand"},
		{"aware wand, no charges", K_WAND, 1, AWARE, 1, ODESC_PVAL,
		 [](object_type &o) { o.pval = 5; }, "a Wand of Magic Missile"},
		{"known wand", K_WAND, 1, KNOWN, 1, ODESC_PVAL,
		 [](object_type &o) { o.pval = 5; }, "a Wand of Magic Missile (5 charges)"},
		{"one charge", K_STAFF, 1, KNOWN, 1, ODESC_PVAL,
		 [](object_type &o) { o.pval = 1; }, "a Staff of Light (1 charge)"},
		{"charges need pval mode", K_WAND, 1, KNOWN, 1, ODESC_COMBAT,
		 [](object_type &o) { o.pval = 5; }, "a Wand of Magic Missile"},
		{"rod charging", K_ROD, 1, KNOWN, 1, ODESC_PVAL,
		 [](object_type &o) { o.pval = 10; }, "a Rod of Treasure Location (charging)"},
		{"rod ready", K_ROD, 1, KNOWN, 1, ODESC_PVAL, none, "a Rod of Treasure Location"},
		{"light turns, unknown", K_TORCH, 1, AWARE, 1, ODESC_PVAL, none, "a Wooden Torch (with 1000 turns of light)"},
		{"stat bonus", K_RING_DEX, 1, KNOWN, 1, ODESC_PVAL,
		 [](object_type &o) { o.pval = 3; }, "a Ring of Dexterity (+3)"},
		{"stat bonus unknown", K_RING_DEX, 1, AWARE, 1, ODESC_FULL,
		 [](object_type &o) { o.pval = 3; }, "a Ring of Dexterity"},
		{"one attack less", K_RING_BLOWS, 1, KNOWN, 1, ODESC_PVAL,
		 [](object_type &o) { o.pval = -1; }, "a Ring of Extra Attacks (-1 attack)"},
		{"two attacks", K_RING_BLOWS, 1, KNOWN, 1, ODESC_PVAL,
		 [](object_type &o) { o.pval = 2; }, "a Ring of Extra Attacks (+2 attacks)"},
		{"speed", K_RING_SPEED, 1, KNOWN, 1, ODESC_PVAL,
		 [](object_type &o) { o.pval = 10; }, "a Ring of Speed (+10 to speed)"},
		{"speed, charging", K_RING_SPEED, 1, KNOWN, 1, ODESC_PVAL,
		 [](object_type &o) { o.pval = 10; o.timeout = 4; }, "a Ring of Speed (+10 to speed) (charging)"},
		{"modifiers shown", K_RING_SHOW, 1, KNOWN, 1, ODESC_COMBAT, none, "a Ring of Accuracy (+0,+0)"},
		{"to-dam alone", K_RING, 1, KNOWN, 1, ODESC_COMBAT,
		 [](object_type &o) { o.to_d = 4; }, "a Ring of Protection (+4)"},
		{"to-ac alone", K_RING, 1, KNOWN, 1, ODESC_COMBAT,
		 [](object_type &o) { o.to_a = 3; }, "a Ring of Protection [+3]"},

		// The other classes.
		{"magic book", K_BOOK, 1, AWARE, 1, ODESC_FULL, none, "a Book of Magic Spells [Magic for Beginners]"},
		{"magic books", K_BOOK, 2, AWARE, 1, ODESC_FULL, none, "2 Books of Magic Spells [Magic for Beginners]"},
		{"priest book", K_PRAYER, 1, AWARE, 1, ODESC_FULL, none, "a Holy Book of Prayers [Words of Wisdom]"},
		{"large scroll", K_LARGE_SCROLL, 1, AWARE, 1, ODESC_FULL, none, "a Large Scroll [Rainbow]"},
		{"parchment", K_PARCHMENT, 2, AWARE, 1, ODESC_FULL, none, "2 Parchments of Recall"},
		{"mecha", K_MECHA, 1, AWARE, 1, ODESC_NAME, none, "a Walker (120 HP)"},
		{"costume", K_COSTUME, 1, AWARE, 1, ODESC_NAME, [](object_type &o) { o.pval = 1; }, "a Costume (Kobold)"},
		{"odd clothing", K_COSTUME, 1, AWARE, 1, ODESC_NAME, none, "a Costume (Odd Clothing)"},
		{"costume race past the table", K_COSTUME, 1, AWARE, 1, ODESC_NAME,
		 [](object_type &o) { o.pval = 99; }, "a Costume (Odd Clothing)"},
		{"costume known", K_COSTUME, 1, KNOWN, 1, ODESC_COMBAT, [](object_type &o) { o.pval = 2; o.ac = 3; },
		 "a Costume (Odd Clothing) [3,+0]"},
		{"gold", K_GOLD, 5, KNOWN, 1, ODESC_FULL, [](object_type &o) { o.note = 1; }, "copper"},
		{"no such class", K_ODD, 1, KNOWN, 1, ODESC_FULL, none, "(nothing)"},
		{"no kind", 0, 1, KNOWN, 1, ODESC_FULL, none, "(nothing)"},

		// Chests: the trap set, once known.
		{"chest unknown", K_CHEST, 1, AWARE, 1, ODESC_COMBAT, [](object_type &o) { o.pval = 2; }, "a Small wooden chest"},
		{"chest empty", K_CHEST, 1, KNOWN, 1, ODESC_COMBAT, none, "a Small wooden chest (empty)"},
		{"chest disarmed", K_CHEST, 1, KNOWN, 1, ODESC_COMBAT, [](object_type &o) { o.pval = -1; }, "a Small wooden chest (disarmed)"},
		{"chest unlocked", K_CHEST, 1, KNOWN, 1, ODESC_COMBAT, [](object_type &o) { o.pval = -6; }, "a Small wooden chest (unlocked)"},
		{"chest locked", K_CHEST, 1, KNOWN, 1, ODESC_COMBAT, [](object_type &o) { o.pval = 6; }, "a Small wooden chest (Locked)"},
		{"chest needle", K_CHEST, 1, KNOWN, 1, ODESC_COMBAT, [](object_type &o) { o.pval = 2; }, "a Small wooden chest (Poison Needle)"},
		{"chest gas", K_CHEST, 1, KNOWN, 1, ODESC_COMBAT, [](object_type &o) { o.pval = 19; }, "a Small wooden chest (Gas Trap)"},
		{"chest explosion", K_CHEST, 1, KNOWN, 1, ODESC_COMBAT, [](object_type &o) { o.pval = 25; }, "a Small wooden chest (Explosion Device)"},
		{"chest summoning", K_CHEST, 1, KNOWN, 1, ODESC_COMBAT, [](object_type &o) { o.pval = 15; }, "a Small wooden chest (Summoning Runes)"},
		{"chest many traps", K_CHEST, 1, KNOWN, 1, ODESC_COMBAT, [](object_type &o) { o.pval = 12; }, "a Small wooden chest (Multiple Traps)"},
		{"chest trap set past the table", K_CHEST, 1, KNOWN, 1, ODESC_COMBAT, [](object_type &o) { o.pval = 64; }, "a Small wooden chest (Locked)"},
		{"chest disarmed past the table", K_CHEST, 1, KNOWN, 1, ODESC_COMBAT, [](object_type &o) { o.pval = -70; }, "a Small wooden chest (unlocked)"},

		// Inscriptions and feelings.
		{"note", K_DAGGER, 1, KNOWN, 1, ODESC_FULL, [](object_type &o) { o.note = quark_add("@w1"); },
		 "a Dagger (1d4) (+0,+0) {@w1}"},
		{"note needs full mode", K_DAGGER, 1, KNOWN, 1, ODESC_PVAL, [](object_type &o) { o.note = quark_add("@w1"); },
		 "a Dagger (1d4) (+0,+0)"},
		{"feeling", K_DAGGER, 1, AWARE, 1, ODESC_FULL, [](object_type &o) { o.discount = INSCRIP_EXCELLENT; },
		 "a Dagger (1d4) {excellent}"},
		{"note and feeling", K_DAGGER, 1, AWARE, 1, ODESC_FULL,
		 [](object_type &o) { o.discount = INSCRIP_AVERAGE; o.note = quark_add("keep"); }, "a Dagger (1d4) {keep, average}"},
		{"cursed", K_DAGGER, 1, KNOWN, 1, ODESC_FULL, [](object_type &o) { o.ident |= IDENT_CURSED; },
		 "a Dagger (1d4) (+0,+0) {cursed}"},
		{"curse unseen until known", K_DAGGER, 1, AWARE, 1, ODESC_FULL, [](object_type &o) { o.ident |= IDENT_CURSED; },
		 "a Dagger (1d4)"},
		{"empty", K_WAND, 1, AWARE, 1, ODESC_FULL, [](object_type &o) { o.ident |= IDENT_EMPTY; },
		 "a Wand of Magic Missile {empty}"},
		{"discount", K_DAGGER, 1, AWARE, 1, ODESC_FULL, [](object_type &o) { o.discount = 25; }, "a Dagger (1d4) {25% off}"},
		{"feeling without a word", K_DAGGER, 1, AWARE, 1, ODESC_FULL, [](object_type &o) { o.discount = INSCRIP_NULL; },
		 "a Dagger (1d4)"},
		{"feeling code past the table", K_DAGGER, 1, AWARE, 1, ODESC_FULL, [](object_type &o) { o.discount = 200; },
		 "a Dagger (1d4)"},
		{"note of a missing quark", K_DAGGER, 1, AWARE, 1, ODESC_FULL, [](object_type &o) { o.note = 300; },
		 "a Dagger (1d4)"},
	};

	for (const Row &r : rows) {
		object_type o;
		// Has to come first: it fills the whole record, which is uninitialised until then, and
		// would wipe anything set before it.
		object_prep(&o, r.k_idx);
		o.number = static_cast<byte>(r.number);
		// Kinds are shared between rows, so awareness is written each time instead of relying on
		// what an earlier row left. Index 0 has no kind to mark.
		if (r.k_idx > 0) k_info[r.k_idx].aware = (r.know != UNAWARE && r.know != UNAWARE_KNOWN);
		// Set before the edit, which adds further ident bits with |= and so keeps this one.
		if (r.know == KNOWN || r.know == UNAWARE_KNOWN) o.ident |= IDENT_KNOWN;
		show_flavors = r.show_flavors;
		r.edit(o);
		EXPECT_EQ(desc(o, r.pref, r.mode), r.expect) << r.what;
	}
}

// The wand kind starts unaware because it has a flavour. Once it is aware, "tried" says nothing
// new and disappears, although the flag is still set.
TEST_F(DescTest, TriedOnlyWhileUnaware)
{
	object_type o;
	object_prep(&o, K_WAND);
	kinds_[K_WAND].tried = true;
	EXPECT_EQ(desc(o, 1, ODESC_FULL), "a Copper Wand {tried}");
	kinds_[K_WAND].aware = true;
	EXPECT_EQ(desc(o, 1, ODESC_FULL), "a Wand of Magic Missile");
}

// The typed name contains all three pattern marks, and they must come out as they are, with no
// article and no plural ending.
TEST_F(DescTest, PersonalMechaIsNamedAsTyped)
{
	std::snprintf(p_ptr->temp_mecha_name, PY_MECHA_NAME_LEN, "%s", "& Big #Robo~");
	object_type o;
	object_prep(&o, K_TEMP_MECHA);
	EXPECT_EQ(desc(o, 1, ODESC_FULL), "& Big #Robo~");
	// With more than one, the count is simply put in front of the unchanged name.
	o.number = 2;
	EXPECT_EQ(desc(o, 1, ODESC_FULL), "2 & Big #Robo~");
	// A name filling its whole field still ends.
	std::memset(p_ptr->temp_mecha_name, 'M', PY_MECHA_NAME_LEN);
	// The field now has no terminator, so reading has to stop at its length; one step further
	// would bring in whatever follows it in the player record.
	EXPECT_EQ(desc(o, 0, ODESC_NAME), std::string(PY_MECHA_NAME_LEN, 'M'));
}

// "a Dagger (1d4) {" takes 16 characters and the closing brace one, so 59 remain for the note and
// the feeling together in a line of 76.
TEST_F(DescTest, LongInscriptionsStopBeforeTheLineEnds)
{
	object_type o;
	object_prep(&o, K_DAGGER);
	o.discount = INSCRIP_GOOD;
	// Much longer than the 59 characters available, so the note is cut and nothing is left for the
	// feeling.
	o.note = quark_add(std::string(100, 'x').c_str());
	std::string s = desc(o, 1, ODESC_FULL);
	// The feeling is squeezed out; the brace closes at the 76th character.
	EXPECT_EQ(s, "a Dagger (1d4) {" + std::string(59, 'x') + "}");
	EXPECT_EQ(s.size(), 76u);

	// A short note leaves room for part of the feeling only.
	o.note = quark_add(std::string(56, 'y').c_str());
	// The 56 characters of the note leave three, which hold the comma, the space and the first
	// letter of "good".
	EXPECT_EQ(desc(o, 1, ODESC_FULL), "a Dagger (1d4) {" + std::string(56, 'y') + ", g}");
}

// Covers two separate limits: the size passed by the caller, and the longest line built inside
// whatever that size is.
TEST_F(DescTest, NameIsCutToTheCallersBuffer)
{
	object_type o;
	object_prep(&o, K_CLW);
	char buf[8];
	// Leaves no zero byte in the buffer, so a terminator found there was written by the call.
	std::memset(buf, '#', sizeof buf);
	object_desc(buf, sizeof buf, &o, 1, ODESC_FULL);
	// Seven characters and the terminator fill the eight bytes.
	EXPECT_STREQ(buf, "an Azur");

	// A name past the line's end is cut at 79 characters.
	o.note = quark_add(std::string(90, 'n').c_str());
	kinds_[K_DAGGER].name = add_name(std::string(80, 'L'));
	// The name was added after SetUp, so k_name may still point at the old storage.
	rebind();
	object_prep(&o, K_DAGGER);
	// The 80 letters alone are one too many, so the last letter goes and the dice find no room.
	EXPECT_EQ(desc(o, 0, ODESC_FULL), std::string(79, 'L'));
}

// A store shows goods as identified: name, plural and charges appear although the object is not
// known and the kind not aware.
TEST_F(DescTest, StoreNamesAsIdentifiedAndLeavesTheKindAlone)
{
	object_type o;
	object_prep(&o, K_WAND);
	o.pval = 5;
	o.number = 2;
	char buf[OBJECT_DESC_MAX];
	object_desc_store(buf, sizeof buf, &o, 1, ODESC_FULL);
	EXPECT_STREQ(buf, "2 Wands of Magic Missile (5 charges)");
	// These three checks make sure the naming left no trace. Otherwise merely looking at a store's
	// stock would teach the player the kind or identify the object.
	EXPECT_FALSE(kinds_[K_WAND].aware);
	EXPECT_EQ(kinds_[K_WAND].flavor, 0xB0 | 15);
	EXPECT_EQ(o.ident & IDENT_KNOWN, 0);

	// Even with flavours shown, a store shows none.
	show_flavors = true;
	// With this setting plain object_desc would say "an Azure Potion of Cure Light Wounds", as a
	// row of the table above shows.
	kinds_[K_CLW].aware = true;
	object_prep(&o, K_CLW);
	object_desc_store(buf, sizeof buf, &o, 1, ODESC_FULL);
	EXPECT_STREQ(buf, "a Potion of Cure Light Wounds");
}

// Leading spaces and '&' are skipped and every '~' is dropped, wherever it stands; spaces inside
// the name stay.
TEST_F(DescTest, StripNameDropsPatternMarks)
{
	struct Case {
		const char *name;
		const char *expect;
	};
	const Case cases[] = {
		{"& Dagger~", "Dagger"},
		{"& Pair~ of Leather Boots", "Pair of Leather Boots"},
		{"  &&Odd~ Thing~", "Odd Thing"},
		{"Soft Leather Armour~", "Soft Leather Armour"},
	};
	for (const Case &c : cases) {
		// Each name is written in turn over the dagger's, so one kind is enough. The older names
		// stay in the buffer unused.
		kinds_[K_DAGGER].name = add_name(c.name);
		rebind();
		char buf[OBJECT_DESC_MAX];
		strip_name(buf, sizeof buf, K_DAGGER);
		EXPECT_STREQ(buf, c.expect) << c.name;
	}
	// The dagger still has the last name of the table, and five bytes hold its first four letters
	// and the terminator.
	char small[5];
	strip_name(small, sizeof small, K_DAGGER);
	EXPECT_STREQ(small, "Soft");
	// The first index past the table must give an empty string, which also replaces the "Soft"
	// left from the call before.
	strip_name(small, sizeof small, K_MAX);
	EXPECT_STREQ(small, "");
}

// The fixture does not set this hook, so the check is on the value it already had.
TEST_F(DescTest, ObjectListNamesThroughThisModule)
{
	EXPECT_EQ(object_desc_hook, &object_desc);
}

// Every kind of the game's own object file reads as a name: the pattern
// marks are all used up, whatever the count and the player's knowledge.
TEST(DescData, EveryKindOfTheObjectFileNamesCleanly)
{
	LibData lib;
	const LibFile &file = lib.load("object");
	// Ends the test if the file did not parse, since the count and the records below would mean
	// nothing.
	ASSERT_TRUE(file.parsed()) << file.failure();
	std::vector<object_kind> kinds(file.count());
	// A copy of the raw records, so that flavours and awareness can be changed without touching
	// the loaded file.
	std::memcpy(kinds.data(), file.info.data(), kinds.size() * sizeof(object_kind));
	std::vector<char> names = file.names;
	maxima limits = lib.limits();
	limits.k_max = static_cast<u16b>(kinds.size());
	// No artifact, ego or race table is set up here. With limits of 0, no index into them is in
	// range.
	limits.a_max = limits.e_max = limits.r_max = 0;

	// The deal below reorders the flavour tables.
	FlavorGuard keep_flavors;
	// These guards install the new value as well as keeping the old one. They stand after the
	// vectors, so the globals are restored before the vectors are freed.
	GlobalGuard keep_limits(z_info, &limits);
	GlobalGuard keep_kinds(k_info, kinds.data());
	GlobalGuard keep_names(k_name, names.data());
	// A fixed seed deals the same flavours on every run, so a failure can be repeated.
	seed_flavor = 2024;
	// Works on the kinds through k_info and z_info, so it must follow the guards that install
	// them.
	flavor_init();

	int named = 0;
	for (int i = 1; i < limits.k_max; ++i) {
		// Entries without a name are gaps in the table. The personal mecha is left out because its
		// name is whatever the player typed, marks included.
		if (!kinds[i].name || kinds[i].tval == TV_TEMP_MECHA) continue;
		for (bool aware : {false, true}) {
			// Only flavoured kinds have a hidden form. The others keep their awareness and are
			// just named twice.
			if (kinds[i].flavor) kinds[i].aware = aware;
			// One and two are enough to reach both the singular and the plural of each pattern.
			for (int number : {1, 2}) {
				object_type o;
				object_prep(&o, i);
				o.number = static_cast<byte>(number);
				char buf[OBJECT_DESC_MAX];
				object_desc(buf, sizeof buf, &o, 1, ODESC_FULL);
				const std::string s = buf;
				// '&' marks the article, '~' the plural and '#' the flavour word; any of them left
				// in the text means the pattern was not fully used.
				EXPECT_EQ(s.find_first_of("&~#"), std::string::npos) << file.where(i, kinds[i].name) << ": " << s;
				EXPECT_NE(s, "(nothing)") << file.where(i, kinds[i].name);
				++named;
			}
		}
	}
	// Fails if the loop skipped everything, which would otherwise pass with nothing checked.
	EXPECT_GT(named, 0);
}
