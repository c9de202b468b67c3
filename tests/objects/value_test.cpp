// What objects are worth: the guesses for unknown ones, every part of the
// reckoning for known ones, and the discount.

#include "objects/value.h"

#include "objects/object_world.h"

#include <climits>

#include <gtest/gtest.h>

// Prices objects through object_value and compares each result with a hand-worked figure. The
// first test walks a table: a row names a kind, a setup function changes a fresh object of that
// kind, and the price is checked. Kind data is shared by the rows, so costs, flags and awareness
// are set on the ObjectWorld before the table runs. The second test covers very large prices and
// the difference between object_value and object_value_real.
TEST(ObjectValue, FollowsKnowledgeKindEgoArtifactBonusesAndDiscount)
{
	ObjectWorld w;
	// Without these flags the amulet's pval would have nothing to price; the row with pval 2
	// expects 2200 for each point.
	w.kinds()[K_AMULET].flags1 = TR1_BLOWS | TR1_STR;
	// An odd cost makes the rounding visible: half of 101 is 50.5, 50 is taken off and 51 remains.
	w.kinds()[K_SCROLL].cost = 101;
	w.kinds()[K_FOOD].aware = true;
	w.kinds()[K_POTION_B].aware = true;
	w.kinds()[K_SCROLL].aware = true;

	using Setup = void (*)(object_type &o);
	struct Case {
		const char *what;
		int k_idx;
		// Captures nothing, so each lambda converts to a plain function pointer. Rows that use |=
		// keep the ident bits the object was made with; rows that use = replace them.
		Setup setup;
		s32b value;
	};
	// The plain known sword is worth 200, so +3,+4 adds 7 * 100 and gives 900. A third die of 5
	// sides adds another 500, but 3d6 adds nothing, because extra dice count only while the sides
	// match the kind's. Arrows follow the same pattern at 5 a point: 5 * 5 and then 4 * 5.
	const Case cases[] = {
		// Unknown objects.
		{"unaware potion", K_POTION, [](object_type &) {}, 20},
		{"sensed cursed potion", K_POTION, [](object_type &o) { o.ident |= IDENT_SENSE | IDENT_CURSED; }, 0},
		{"cursed, not sensed", K_POTION, [](object_type &o) { o.ident |= IDENT_CURSED; }, 20},
		{"aware potion", K_POTION_B, [](object_type &) {}, 40},
		{"unaware ring", K_RING, [](object_type &) {}, 45},
		{"unaware amulet", K_AMULET, [](object_type &) {}, 45},
		{"unaware staff", K_STAFF, [](object_type &) {}, 70},
		{"unaware wand", K_WAND, [](object_type &) {}, 50},
		{"unaware rod", K_ROD, [](object_type &) {}, 90},
		{"unaware sword", K_SWORD, [](object_type &) {}, 0},
		{"unknown sword", K_SWORD, [](object_type &o) { o.to_h = 9; }, 0},
		// Known objects.
		{"known broken", K_JUNK, [](object_type &o) { o.ident |= IDENT_KNOWN; }, 0},
		{"known cursed", K_CURSED_BOOTS, [](object_type &o) { o.ident |= IDENT_KNOWN; }, 0},
		{"ring to_a -1", K_RING, [](object_type &o) { o.ident = IDENT_KNOWN, o.to_a = -1; }, 0},
		{"ring to_a 3", K_RING, [](object_type &o) { o.ident = IDENT_KNOWN, o.to_a = 3; }, 1300},
		{"speed ring pval 3", K_RING, [](object_type &o) { o.ident = IDENT_KNOWN, o.name2 = E_SPEED, o.pval = 3; }, 101000},
		{"blows amulet pval 2", K_AMULET, [](object_type &o) { o.ident = IDENT_KNOWN, o.pval = 2; }, 700 + 2 * 2200},
		{"amulet pval -1", K_AMULET, [](object_type &o) { o.ident = IDENT_KNOWN, o.pval = -1; }, 0},
		{"worthless ego", K_RING, [](object_type &o) { o.ident = IDENT_KNOWN, o.name2 = E_WORTHLESS; }, 0},
		{"artifact sword", K_SWORD, [](object_type &o) { o.ident = IDENT_KNOWN, o.name1 = A_BLADE, o.pval = 1, o.to_h = 2, o.to_d = 3; }, 5000 + 30200 + 500},
		{"sword +3,+4", K_SWORD, [](object_type &o) { o.ident = IDENT_KNOWN, o.to_h = 3, o.to_d = 4; }, 900},
		{"sword 3d5", K_SWORD, [](object_type &o) { o.ident = IDENT_KNOWN, o.to_h = 3, o.to_d = 4, o.dd = 3; }, 1400},
		{"sword 3d6", K_SWORD, [](object_type &o) { o.ident = IDENT_KNOWN, o.to_h = 3, o.to_d = 4, o.dd = 3, o.ds = 6; }, 900},
		{"sword -5,+2", K_SWORD, [](object_type &o) { o.ident = IDENT_KNOWN, o.to_h = -5, o.to_d = 2, o.to_a = 10; }, 0},
		{"arrows +2,+3 2d4", K_ARROW, [](object_type &o) { o.ident = IDENT_KNOWN, o.to_h = 2, o.to_d = 3, o.dd = 2; }, 2 + 25 + 20},
		{"arrows -3", K_ARROW, [](object_type &o) { o.ident = IDENT_KNOWN, o.to_h = -3; }, 0},
		{"boots at the kind's bonus", K_BOOTS, [](object_type &o) { o.ident = IDENT_KNOWN; }, 500},
		{"boots -5", K_BOOTS, [](object_type &o) { o.ident = IDENT_KNOWN, o.to_a = -5, o.to_h = 1; }, 0},
		{"wand of 10 charges", K_WAND, [](object_type &o) { o.ident = IDENT_KNOWN, o.pval = 10; }, 750},
		{"mecha", K_MECHA, [](object_type &o) { o.ident = IDENT_KNOWN, o.pval = 3; }, 500015},
		// Discounts.
		{"101 at 50%", K_SCROLL, [](object_type &o) { o.discount = 50; }, 51},
		{"easy food with a feeling", K_FOOD, [](object_type &o) { o.discount = INSCRIP_AVERAGE; }, 3},
		{"easy food at 34%", K_FOOD, [](object_type &o) { o.discount = 34; }, 2},
		{"unaware potion at 99%", K_POTION, [](object_type &o) { o.discount = 99; }, 1},
	};
	for (const Case &c : cases) {
		// Made anew for each row, so no setup carries over into the next.
		object_type o = ObjectWorld::make(c.k_idx);
		c.setup(o);
		EXPECT_EQ(object_value(&o), c.value) << c.what;
	}
}

TEST(ObjectValue, NeverOverflowsAndRealValueIgnoresTheDiscount)
{
	ObjectWorld w;
	// Still below INT32_MAX (2147483647) by itself; the 100 charges push the sum past it, and the
	// price must stop at the limit instead of wrapping negative.
	w.kinds()[K_STAFF].cost = 2000000000;
	object_type o = ObjectWorld::make(K_STAFF);
	o.ident = IDENT_KNOWN;
	o.pval = 100;
	EXPECT_EQ(object_value(&o), INT32_MAX);

	object_type s = ObjectWorld::make(K_SWORD);
	s.ident = IDENT_KNOWN;
	s.discount = 50;
	EXPECT_EQ(object_value_real(&s), 200);
	EXPECT_EQ(object_value(&s), 100);
}
