// The self-knowledge screen: which lines a character earns, in their order,
// and the pages they are shown on.
#include "magic/object_area_magic.h"

#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "platform/term.h"
#include "player/player.h"
#include "player/player_world.h"
#include "player/race_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class SelfKnowledge : public PlayerWorld {
protected:
	// Points the class pointer at a blank record owned by the fixture, so a test changes class
	// flags through class_.
	SelfKnowledge() { cp_ptr = &class_; }
	player_class class_{};
};

TEST_F(SelfKnowledge, APlainCharacterKnowsOnlyItsFightingStyle)
{
	const char *styles[] = {"You fight like a raging fire.", "You fight like water.",
	                        "You fight like the wind.",      "You fight with the force of iron.",
	                        "You fight like a drunk.",       "You fight like a sandstorm."};
	// The index is the fighting style's own number. The whole list must equal one line, so any
	// extra line for an otherwise plain player fails the test.
	for (int g = 0; g < 6; g++) {
		p_ptr->pgroove = static_cast<byte>(g);
		EXPECT_EQ(self_knowledge_lines(), Lines{styles[g]});
	}
}

TEST_F(SelfKnowledge, StatesComeInTheirOrder)
{
	// The fields are set in a different order from the lines expected below. Recall, for one, is
	// set first and told last, so the order has to come from the function.
	p_ptr->word_recall = 5;
	p_ptr->blind = 1;
	p_ptr->kekkai = 3;
	p_ptr->new_spells = 1;
	p_ptr->mimic = 1;
	p_ptr->mimic_idx = R_WITCH;
	EXPECT_EQ(self_knowledge_lines(), (Lines{
		"You fight like a raging fire.",
		"You cannot see.",
		"You have transformed into...",
		"witch",
		"You have formed a Kekkai.",
		"You can learn some spells/prayers/jutsus.",
		"You will soon be recalled.",
	}));
	// A class that never studies is not told of new spells; a form of no
	// known race is still named.
	class_.flags = CF_NO_STUDY;
	p_ptr->mimic_idx = 5000;
	const Lines lines = self_knowledge_lines();
	// Index 3 holds the form's name, after the style, blindness and transformation lines.
	EXPECT_EQ(lines[3], "something");
	EXPECT_EQ(std::count(lines.begin(), lines.end(), "You can learn some spells/prayers/jutsus."), 0);
}

TEST_F(SelfKnowledge, ElementsShowTheStrongestProtection)
{
	// Each element gets a single line. Immunity hides the resistance to acid, a lasting and a
	// temporary resistance together read "exceptionally well", and a temporary one alone, as for
	// fire, reads as plain resistance.
	p_ptr->immune_acid = true;
	p_ptr->resist_acid = true;
	p_ptr->resist_elec = true;
	p_ptr->oppose_elec = 5;
	p_ptr->oppose_fire = 5;
	p_ptr->resist_pois = true;
	p_ptr->oppose_pois = 1;
	p_ptr->sustain_dex = true;
	p_ptr->sustain_con = true;
	EXPECT_EQ(self_knowledge_lines(), (Lines{
		"You fight like a raging fire.",
		"You are completely immune to acid.",
		"You resist lightning exceptionally well.",
		"You are resistant to fire.",
		"You resist poison exceptionally well.",
		"Your constitution is sustained.",
		"Your dexterity is sustained.",
	}));
}

TEST_F(SelfKnowledge, WeaponLinesNeedAWieldedWeapon)
{
	// A ring carrying an artifact's flags. Its strength and speed lines show at once, but its slay
	// is a weapon line and stays out while the wield slot is empty.
	inventory[INVEN_LEFT] = ObjectWorld::make(K_RING);
	inventory[INVEN_LEFT].name1 = A_BLADE;  // STR, SPEED, SLAY_EVIL
	const Lines unarmed = self_knowledge_lines();
	EXPECT_EQ(unarmed, (Lines{
		"You fight like a raging fire.",
		"Your strength is affected by your equipment.",
		"Your speed is affected by your equipment.",
	}));
	inventory[INVEN_WIELD] = ObjectWorld::make(K_SWORD);
	const Lines armed = self_knowledge_lines();
	EXPECT_EQ(armed.back(), "Your weapon strikes at evil with extra force.");
	EXPECT_EQ(armed.size(), unarmed.size() + 1);
}

TEST_F(SelfKnowledge, TheScreenPagesAfterRowTwentyOne)
{
	// 1 style + 7 states + 11 resistances + 6 sustains = 25 lines.
	p_ptr->blind = p_ptr->confused = p_ptr->afraid = p_ptr->cut = p_ptr->stun = p_ptr->poisoned = p_ptr->image = 1;
	for (bool *b : {&p_ptr->resist_fear, &p_ptr->resist_lite, &p_ptr->resist_dark, &p_ptr->resist_blind,
	                &p_ptr->resist_confu, &p_ptr->resist_sound, &p_ptr->resist_shard, &p_ptr->resist_nexus,
	                &p_ptr->resist_nethr, &p_ptr->resist_chaos, &p_ptr->resist_disen, &p_ptr->sustain_str,
	                &p_ptr->sustain_int, &p_ptr->sustain_wis, &p_ptr->sustain_dex, &p_ptr->sustain_con,
	                &p_ptr->sustain_chr})
		*b = true;
	const Lines lines = self_knowledge_lines();
	ASSERT_EQ(lines.size(), 25u);
	// Leaves a mark on row 5, which the attribute list overwrites, so the end of the test can tell
	// that the old screen came back.
	Term_putstr(0, 5, -1, TERM_WHITE, "the map");
	term_.clear_calls();
	// One key for the "more" prompt and one for the final prompt. Each wait records a screen, so
	// two are expected.
	term_.script_keys("  ");
	self_knowledge();

	const auto screens = term_.screens_at_waits();
	ASSERT_EQ(screens.size(), 2u);
	auto row = [&](int s, int y) {
		// On a blank row find_last_not_of returns npos, and adding 1 wraps it to 0, so the whole
		// row is erased. The check for an empty row 8 relies on this.
		std::string r = screens[s][y];
		return r.erase(r.find_last_not_of(' ') + 1);
	};
	EXPECT_EQ(row(0, 1), "     Your Attributes:");
	EXPECT_EQ(row(0, 2), lines[0]);
	// Rows 2 to 21 hold 20 lines, lines[0] to lines[19]. The other five, lines[20] to lines[24],
	// take rows 2 to 6 of the next page, with the prompt on row 7.
	EXPECT_EQ(row(0, 21), lines[19]);
	EXPECT_EQ(row(0, 22), "-- more --");
	EXPECT_EQ(row(1, 1), "     Your Attributes:");
	EXPECT_EQ(row(1, 2), lines[20]);
	EXPECT_EQ(row(1, 6), lines[24]);
	EXPECT_EQ(row(1, 7), "[Press any key to continue]");
	// Row 8 held lines[6] on the first page, so an empty row here shows that the page was cleared
	// before the second one was drawn.
	EXPECT_EQ(row(1, 8), "");
	Term_fresh();
	EXPECT_EQ(term_.row_text(5).substr(0, 7), "the map");
}

}  // namespace
