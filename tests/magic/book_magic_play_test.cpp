// Book magic in the whole program: a mage of the real library learns a
// spell from a real book and casts it, paying its cost from the class data.
#include "magic/book_magic.h"

#include "magic/spell_types.h"
#include "objects/item_prompt.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/play_world.h"
#include "support/scripted_rand.h"
#include "world/cave.h"

#include <gtest/gtest.h>

TEST(BookMagicPlay, AMageLearnsAndCastsMagicMissile)
{
	PlayWorld game;
	game.arrive(1, 4321);
	make_test_character(1);
	ASSERT_NE(mp_ptr, nullptr);
	const magic_type missile = mp_ptr->info[0];
	ASSERT_EQ(p_ptr->lev, missile.slevel) << "the first spell comes at the first level";
	ASSERT_GE(p_ptr->new_spells, 1);
	ASSERT_GE(p_ptr->csp, missile.smana);

	object_type book{};
	object_prep(&book, lookup_kind(TV_MAGIC_BOOK, 0));
	ASSERT_GE(inven_carry(&book), 0);
	cave_info[p_ptr->py][p_ptr->px] |= CAVE_GLOW | CAVE_SEEN;

	p_ptr->energy_use = 0;
	game.term().script_keys("aa");
	do_cmd_study();
	EXPECT_TRUE(game.said("You have learned the spell of Magic Missile."));
	EXPECT_EQ(p_ptr->energy_use, 100);

	RandGuard keep_rand;
	const int csp = p_ptr->csp;
	const s32b exp = p_ptr->exp;
	p_ptr->energy_use = 0;
	ScriptedRand dice({99});  // the roll succeeds
	game.term().script_keys("aa6");
	do_cmd_cast();
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(p_ptr->csp, csp - missile.smana);
	EXPECT_EQ(p_ptr->exp, exp + missile.sexp * missile.slevel);
	EXPECT_EQ(p_ptr->spell_worked1 & 1u, 1u);
	EXPECT_EQ(game.term().keys_left(), 0);
}

// The kind recall window of a book of the player's own realm lists the
// spells it holds; another class's book only names the kind.
TEST(BookMagicPlay, TheKindWindowListsTheSpellsOfTheClasssOwnBook)
{
	PlayWorld game;
	game.arrive(1, 4322);
	make_test_character(1);
	const auto screen_has = [&](const std::string &text) {
		Term_fresh();
		for (int row = 0; row < 24; row++)
			if (game.term().row_text(row).find(text) != std::string::npos) return true;
		return false;
	};
	display_koff(lookup_kind(TV_MAGIC_BOOK, 0));
	EXPECT_TRUE(screen_has("Magic Missile"));

	make_test_character(0);  // a warrior: the book is only named
	display_koff(lookup_kind(TV_MAGIC_BOOK, 0));
	EXPECT_FALSE(screen_has("Magic Missile"));
}
