// The look and target screen on a hand-made level: which grids are
// interesting and in what order, how the keys walk them, the staged grid
// descriptions, free mode, and the symbol query.
#include "player/look.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "platform/keycodes.h"
#include "platform/sort.h"
#include "platform/term.h"
#include "player/player.h"
#include "player/player_world.h"
#include "world/cave.h"
#include "world/feature.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;
using Grids = std::vector<std::pair<int, int>>;

Grids grids_of(const look_list &list)
{
	Grids out;
	for (int i = 0; i < list.size(); i++) out.emplace_back(list.ys[i], list.xs[i]);
	return out;
}

class Look : public PlayerWorld {
protected:
	Look()
	{
		lay({
			"#########",
			"#'......#",
			"#.@.....#",
			"#......>#",
			"#.......#",
			"#########",
		});
		remember_all();
		orc_ = monster(2, 4);
		drop(4, 3, K_JUNK);
		expand_look = true;
		expand_list = false;
		scroll_target = false;
		easy_floor = false;
		display_path = false;
	}
	s16b orc_ = 0;
};

TEST_F(Look, InterestingGridsNearestFirst)
{
	// Not interesting: an unseen monster, an unseen object, a door the
	// player does not remember, remembered plain floor.
	const s16b hidden = monster(4, 6);
	m_list[hidden].ml = false;
	drop(1, 6, K_JUNK, 1, false);
	cave_set_feat(1, 7, FEAT_CLOSED_DOOR);
	cave_info[1][7] &= ~CAVE_MARK;

	look_list list;
	target_set_interactive_prepare(TARGET_LOOK, list);
	EXPECT_EQ(grids_of(list), (Grids{{2, 2}, {1, 1}, {2, 4}, {4, 3}, {3, 7}}));

	// Aiming lists only monsters that can be aimed at, never the player.
	target_set_interactive_prepare(TARGET_KILL, list);
	EXPECT_EQ(grids_of(list), (Grids{{2, 4}}));

	// A hallucinating player finds only himself.
	p_ptr->image = 3;
	target_set_interactive_prepare(TARGET_LOOK, list);
	EXPECT_EQ(grids_of(list), (Grids{{2, 2}}));
	p_ptr->image = 0;

	// Without expand_look only grids in view count.
	expand_look = false;
	cave_info[2][2] |= CAVE_VIEW;
	cave_info[3][7] |= CAVE_VIEW;
	target_set_interactive_prepare(TARGET_LOOK, list);
	EXPECT_EQ(grids_of(list), (Grids{{2, 2}, {3, 7}}));
}

TEST_F(Look, APanelReachingPastTheLevelListsOnlyLevelGrids)
{
	lay({"@."});
	p_ptr->wy = 60;
	p_ptr->wx = 180;
	cave_set_feat(64, 190, FEAT_UP_STAIR);
	cave_info[64][190] |= CAVE_MARK;
	look_list list;
	target_set_interactive_prepare(TARGET_LOOK, list);
	EXPECT_EQ(grids_of(list), (Grids{{64, 190}}));
}

TEST_F(Look, PickingAGridInADirection)
{
	look_list list;
	// A cross of grids around (10, 10), and two further east.
	const Grids grids = {{5, 10}, {15, 10}, {10, 5}, {10, 15}, {10, 13}, {7, 14}, {12, 18}};
	for (auto [y, x] : grids) {
		list.ys.push_back(static_cast<byte>(y));
		list.xs.push_back(static_cast<byte>(x));
	}
	struct Case { int dy; int dx; int pick; };
	const Case cases[] = {
		{0, 1, 4},    // (10, 13) is nearer than (10, 15) and (7, 14)
		{-1, 0, 0},   {1, 0, 1}, {0, -1, 2},
		{-1, 1, 5},   {1, 1, 6}, {1, -1, -1},
	};
	for (const Case &c : cases) EXPECT_EQ(target_pick(list, 10, 10, c.dy, c.dx), c.pick) << c.dy << "," << c.dx;
	// A grid off to the side by more than it lies ahead is not "that way".
	look_list aside;
	aside.ys = {7};
	aside.xs = {14};
	EXPECT_EQ(target_pick(aside, 10, 10, -1, 0), -1);
	EXPECT_EQ(target_pick(aside, 10, 10, 0, 1), 0) << "more ahead than aside";
	EXPECT_EQ(target_pick(aside, 10, 10, -1, 1), 0);
}

TEST_F(Look, LookingWalksTheGridsInOrder)
{
	term_.script_keys("+++++");
	do_cmd_look();
	EXPECT_EQ(prompts(), (Msgs{
		"You are on an open floor [q,p,o,+,-,<dir>]",
		"You see an open door [q,p,o,+,-,<dir>]",
		"You see a cave orc (unhurt) [r,q,t,p,o,+,-,<dir>]",
		"You see a Shard of Pottery [q,p,o,+,-,<dir>]",
		"You see a down staircase [q,p,o,+,-,<dir>]",
	}));
	EXPECT_EQ(said(), (Msgs{}));
	EXPECT_EQ(p_ptr->target_set, 0);
	Term_fresh();
	EXPECT_EQ(top_row(), "");
	EXPECT_EQ(p_ptr->health_who, orc_) << "a described monster is tracked";

	// '-' walks back; with expand_list the list wraps round.
	prompts().clear();
	expand_list = true;
	term_.script_keys("--q");
	do_cmd_look();
	EXPECT_EQ(prompts()[1], "You see a down staircase [q,p,o,+,-,<dir>]");
	EXPECT_EQ(prompts()[2], "You see a Shard of Pottery [q,p,o,+,-,<dir>]");
}

TEST_F(Look, SpaceWalksAGridInLookModeButLeavesItWhenAiming)
{
	object_type dagger = ObjectWorld::make(K_SWORD);
	ObjectWorld::give(orc_, dagger);
	const s16b witch = monster(3, 2, R_WITCH);

	// Looking: the orc, what he carries, then the next grid.
	term_.script_keys("++    q");
	do_cmd_look();
	EXPECT_EQ(prompts(), (Msgs{
		"You are on an open floor [q,p,o,+,-,<dir>]",
		"You see a witch (unhurt) [r,q,t,p,o,+,-,<dir>]",
		"You see an open door [q,p,o,+,-,<dir>]",
		"You see a cave orc (unhurt) [r,q,t,p,o,+,-,<dir>]",
		"He is carrying a Dagger (2d5) [q,t,p,o,+,-,<dir>]",
		"You see a Shard of Pottery [q,p,o,+,-,<dir>]",
		"You see a down staircase [q,p,o,+,-,<dir>]",
	}));

	// Aiming: space goes on to the next monster at once.
	prompts().clear();
	term_.script_keys("  ");
	do_cmd_target();
	EXPECT_EQ(prompts(), (Msgs{
		"You see a witch (unhurt) [r,q,t,p,o,+,-,<dir>]",
		"You see a cave orc (unhurt) [r,q,t,p,o,+,-,<dir>]",
	}));
	EXPECT_EQ(said(), (Msgs{"Target Aborted."}));

	term_.script_keys(" t");
	do_cmd_target();
	EXPECT_EQ(said(), (Msgs{"Target Selected."}));
	EXPECT_EQ(p_ptr->target_who, orc_);
	(void)witch;
}

TEST_F(Look, EnterGoesRoundTheStagesAndRShowsTheRecall)
{
	const std::string orc_recall = "The cave orc ('o')/('o'):  [r,q,t,p,o,+,-,<dir>]";
	term_.script_keys("+\r\rrr\x1b");
	do_cmd_look();
	ASSERT_EQ(prompts().size(), 6u);
	EXPECT_EQ(prompts()[2], "You see an open door [q,p,o,+,-,<dir>]") << "Enter starts the last stage again";
	EXPECT_EQ(prompts()[3], prompts()[1]);
	EXPECT_EQ(std::count(prompts().begin(), prompts().end(), orc_recall), 0);

	// The monster's recall and back to its line.
	prompts().clear();
	term_.script_keys("++rr\x1b");
	do_cmd_look();
	EXPECT_EQ(std::count(prompts().begin(), prompts().end(), orc_recall), 1);
	ASSERT_EQ(prompts().size(), 5u);
	EXPECT_EQ(prompts()[3], orc_recall);
	EXPECT_EQ(prompts()[4], "You see a cave orc (unhurt) [r,q,t,p,o,+,-,<dir>]");
	EXPECT_EQ(prompts()[2], prompts()[4]);
}

TEST_F(Look, TargetKeysAndIllegalOnes)
{
	// 't' on a grid without a monster, then a key with no meaning.
	term_.script_keys("tx6t");
	do_cmd_look();
	EXPECT_EQ(said(), (Msgs{"Illegal target!", "Illegal command for target mode!", "Target Selected."}));
	EXPECT_EQ(p_ptr->target_who, orc_) << "east of the player lies the orc";
	EXPECT_EQ(term_.bells(), 2);
}

TEST_F(Look, FreeModeMovesACursorAndTargetsGrids)
{
	// 'o' frees the cursor on the player's grid; it moves one grid a key.
	term_.script_keys("o22x66t");
	do_cmd_look();
	EXPECT_EQ(prompts()[1], "You are on an open floor [q,t,p,m,+,-,<dir>]");
	EXPECT_EQ(prompts()[2], "You see an open floor [q,t,p,m,+,-,<dir>]");
	EXPECT_EQ(prompts()[5], "You see a Shard of Pottery [q,t,p,m,+,-,<dir>]");
	EXPECT_EQ(said(), (Msgs{"Illegal command for target mode!", "Target Selected."}));
	EXPECT_EQ(p_ptr->target_set, 1);
	EXPECT_EQ(p_ptr->target_who, 0);
	EXPECT_EQ(p_ptr->target_row, 4);
	EXPECT_EQ(p_ptr->target_col, 4);

	// 'm' returns to the nearest listed grid, 'p' brings the cursor home.
	prompts().clear();
	term_.script_keys("o66mpq");
	do_cmd_look();
	EXPECT_EQ(prompts()[3], "You see a cave orc (unhurt) [r,q,t,p,m,+,-,<dir>]");
	EXPECT_EQ(prompts()[4], "You see a cave orc (unhurt) [r,q,t,p,o,+,-,<dir>]");
	EXPECT_EQ(prompts()[5], "You are on an open floor [q,t,p,m,+,-,<dir>]");
}

TEST_F(Look, TheCursorStaysOnThePanelOrInsideTheLevel)
{
	cave_info[0][2] &= ~CAVE_MARK;
	term_.script_keys("o888q");
	do_cmd_look();
	EXPECT_EQ(prompts()[3], "You see an unknown grid [q,t,p,m,+,-,<dir>]");
	EXPECT_EQ(prompts()[4], prompts()[3]) << "the top of the panel holds the cursor";

	prompts().clear();
	scroll_target = true;
	term_.script_keys("o888t");
	do_cmd_look();
	EXPECT_EQ(p_ptr->target_row, 1) << "row 0 is the level's edge";
}

TEST_F(Look, AnEmptyTargetListStartsFreeAtThePlayer)
{
	m_list[orc_].ml = false;
	term_.script_keys("mq");
	do_cmd_target();
	EXPECT_EQ(prompts(), (Msgs{"You are on an open floor [q,t,p,m,+,-,<dir>]",
	                           "You are on an open floor [q,t,p,m,+,-,<dir>]"}));
	EXPECT_EQ(said(), (Msgs{"Target Aborted."}));
}

TEST_F(Look, HallucinationPilesAndDebugCoordinates)
{
	p_ptr->image = 5;
	term_.script_keys("q");
	do_cmd_look();
	EXPECT_EQ(prompts().back(), "You are on something strange [q,p,o,+,-,<dir>]");
	p_ptr->image = 0;

	easy_floor = true;
	drop(4, 3, K_SWORD);
	p_ptr->wizard = true;
	prompts().clear();
	term_.script_keys("+++q");
	do_cmd_look();
	EXPECT_EQ(prompts()[3], "You see a pile of 2 objects [r,q,p,o,+,-,<dir>] (4:3)");

	// Without easy_floor each object is a stage; a stack is "They".
	easy_floor = false;
	p_ptr->wizard = false;
	o_list[cave_o_idx[4][3]].number = 3;
	prompts().clear();
	term_.script_keys("+++  q");
	do_cmd_look();
	EXPECT_EQ(prompts()[3], "You see 3 Daggers (2d5) [q,p,o,+,-,<dir>]");
	EXPECT_EQ(prompts()[4], "They are on a Shard of Pottery [q,p,o,+,-,<dir>]");
}

TEST_F(Look, HealthAndStatesOfAMonster)
{
	struct Case { int r_idx; s16b hp; bool asleep; const char *text; };
	const Case cases[] = {
		{R_ORC, 20, false, "unhurt"},
		{R_ORC, 12, true, "somewhat wounded, asleep"},
		{R_ORC, 5, false, "wounded"},
		{R_ORC, 2, false, "badly wounded"},
		{R_ORC, 1, false, "almost dead"},
		{R_GHOST, 20, false, "undamaged"},
		{R_GHOST, 12, false, "somewhat damaged"},
		{R_GHOST, 1, false, "almost destroyed"},
	};
	for (const Case &c : cases) {
		m_list[orc_].r_idx = static_cast<s16b>(c.r_idx);
		m_list[orc_].hp = c.hp;
		m_list[orc_].csleep = c.asleep ? 10 : 0;
		prompts().clear();
		term_.script_keys("q");
		EXPECT_EQ(target_set_interactive_aux(2, 4, TARGET_LOOK, "h"), 'q');
		const std::string line = prompts().back();
		EXPECT_NE(line.find(std::string("(") + c.text + ") [r,h]"), std::string::npos) << line;
	}
	monster_type &m = m_list[orc_];
	m.r_idx = R_ORC;
	m.hp = 20;
	m.confused = m.monfear = m.stunned = m.mondust = 1;
	term_.script_keys("q");
	target_set_interactive_aux(2, 4, TARGET_LOOK, "h");
	EXPECT_NE(prompts().back().find("(unhurt, confused, afraid, stunned, floating in the air)"), std::string::npos);
}

TEST_F(Look, FeaturesAreNamedWithTheirArticle)
{
	cave_set_feat(3, 3, FEAT_SHOP_FIRST);
	cave_set_feat(2, 3, FEAT_CLOSED_DOOR);
	const s16b witch = monster(3, 3, R_WITCH);
	(void)witch;
	term_.script_keys("q");
	target_set_interactive_aux(2, 3, TARGET_LOOK, "h");
	EXPECT_EQ(prompts().back(), "You see a door [h]");
	term_.script_keys(" q");
	target_set_interactive_aux(3, 3, TARGET_LOOK, "h");
	EXPECT_EQ(prompts().back(), "She is on the entrance to the General Store [h]");
	// A secret door shows what it passes for.
	cave_set_feat(1, 4, FEAT_SECRET_DOOR);
	term_.script_keys("q");
	target_set_interactive_aux(1, 4, TARGET_LOOK, "h");
	EXPECT_EQ(prompts().back(), "You see a granite wall [h]");
}

TEST_F(Look, WithScrollTargetTheListFollowsThePanelThatWay)
{
	scroll_target = true;
	std::string row(120, '.');
	row.front() = row.back() = '#';
	row[2] = '@';
	lay({std::string(120, '#'), row, std::string(120, '#')});
	remember_all();
	monster(1, 80);

	// East of the player nothing on this panel: the panel moves half a
	// screen and finds the monster; further east there is nothing, and the
	// panel comes back.
	term_.script_keys("66q");
	do_cmd_look();
	ASSERT_EQ(prompts().size(), 3u);
	EXPECT_EQ(prompts()[1], "You see a cave orc (unhurt) [r,q,p,o,+,-,<dir>]");
	EXPECT_EQ(prompts()[2], prompts()[1]);
	EXPECT_EQ(said(), (Msgs{}));
	// Leaving puts the panel back around the player.
	EXPECT_EQ(p_ptr->wx, 0);
}

// ---- The symbol query --------------------------------------------------------

class QuerySymbol : public PlayerWorld {
protected:
	QuerySymbol()
	{
		lay({"###", "#@#", "###"});
		for (int r = 1; r < R_MAX; r++) lore_[r].r_sights = 1;
		lore_[R_GHOST].r_sights = 0;
		expand_list = false;
	}
};

TEST_F(QuerySymbol, NamesTheSymbolAndBrowsesItsRaces)
{
	term_.script_keys("oyx-\x1b");
	do_cmd_query_symbol();
	EXPECT_EQ(prompts(), (Msgs{
		"Enter character to be identified:",
		"o - Sentai.                             Recall details? (k/p/y/n):",
		"Orc King ('o')/('o'): [(r)ecall, ESC]",
		"The cave orc ('o')/('o'): [(r)ecall, ESC]",
		"Orc King ('o')/('o'): [(r)ecall, ESC]",
	}));
	Term_fresh();
	EXPECT_EQ(top_row(), "o - Sentai.");

	// Past either end without expand_list the browse ends.
	for (const char *keys : {"oy-", "oyxx"}) {
		prompts().clear();
		term_.script_keys(keys);
		do_cmd_query_symbol();
		EXPECT_EQ(prompts().size(), std::string(keys).size()) << keys;
	}
	EXPECT_EQ(term_.keys_left(), 0);
}

TEST_F(QuerySymbol, ListsAndSortOrders)
{
	struct Case { const char *keys; std::vector<std::string> lines; };
	lore_[R_ORC].r_pkills = 5;
	lore_[R_KING].r_pkills = 1;
	const Case cases[] = {
		// By kills the orc comes last, so he is shown first.
		{"ok\x1b", {"The cave orc ('o')/('o'): [(r)ecall, ESC]"}},
		{"\x15y\x1b", {"Orc King ('o')/('o'): [(r)ecall, ESC]"}},
		{"\x0ey\x1b", {"The witch ('p')/('p'): [(r)ecall, ESC]"}},
		{"\x01p\x1b", {"Orc King ('o')/('o'): [(r)ecall, ESC]"}},
	};
	for (const Case &c : cases) {
		prompts().clear();
		term_.script_keys(c.keys);
		do_cmd_query_symbol();
		ASSERT_EQ(prompts().size(), 3u) << c.keys;
		EXPECT_EQ(prompts()[2], c.lines[0]) << c.keys;
	}

	// The full list: every seen race but the table's last.
	prompts().clear();
	term_.clear_calls();
	term_.script_keys("\x01yrxxx");
	do_cmd_query_symbol();
	std::vector<std::string> shown;
	for (const std::string &row : term_.rows_at_waits(1))
		if (std::size_t at = row.find(" moves"); at != std::string::npos) {
			const std::size_t from = row.rfind(' ', at - 1);
			shown.push_back(row.substr(from + 1, at - from - 1));
		}
	EXPECT_EQ(shown, (std::vector<std::string>{"He", "She", "He"})) << "the king, the witch, the orc";
	EXPECT_EQ(term_.keys_left(), 0);
}

TEST_F(QuerySymbol, UnknownSymbolsAndNoRaces)
{
	term_.script_keys("&");
	do_cmd_query_symbol();
	Term_fresh();
	EXPECT_EQ(top_row(), "& - Unknown Symbol.");
	term_.script_keys("G");
	do_cmd_query_symbol();
	Term_fresh();
	EXPECT_EQ(top_row(), "G - Ghost.") << "the poltergeist was never seen";
	cheat_know = true;
	term_.script_keys("Gn");
	do_cmd_query_symbol();
	EXPECT_EQ(prompts().back(), "G - Ghost.                              Recall details? (k/p/y/n):");
	EXPECT_EQ(term_.keys_left(), 0);
}

TEST(QuerySort, KillsThenLevelThenIndex)
{
	// Orders race indices through the hooks, by a mode.
	std::vector<monster_race> races(5);
	std::vector<monster_lore> lore(5);
	monster_race *saved_r = r_info;
	monster_lore *saved_l = l_list;
	r_info = races.data();
	l_list = lore.data();
	lore[1].r_pkills = 2;
	lore[2].r_pkills = 1;
	lore[3].r_pkills = 1;
	lore[3].r_tkills = 4;
	races[4].level = 9;
	races[1].level = 1;
	races[2].level = 30;

	auto sorted = [](u16b why) {
		std::vector<u16b> who = {4, 3, 2, 1};
		vek_sort_comp = vek_sort_comp_hook;
		vek_sort_swap = vek_sort_swap_hook;
		vek_sort(who.data(), &why, static_cast<int>(who.size()));
		return who;
	};
	EXPECT_EQ(sorted(4), (std::vector<u16b>{4, 2, 3, 1}));
	EXPECT_EQ(sorted(2), (std::vector<u16b>{3, 1, 4, 2}));
	r_info = saved_r;
	l_list = saved_l;
}

}  // namespace
