// What projections do to terrain and to the objects lying on a grid: every
// type that changes either, with its messages, its notice and the updates
// it asks for, and the grids and objects each spares.
#include "magic/project.h"

#include "magic/project_world.h"
#include "objects/desc.h"
#include "objects/generate.h"
#include "objects/knowledge.h"
#include "objects/tval.h"
#include "support/scripted_rand.h"
#include "world/feature.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from a single floor grid at (1, 1) closed in by walls. The table tests lay it
// afresh for each case, because an effect may have changed the terrain or left an object behind.
class ProjectGrid : public ProjectWorld {
protected:
	ProjectGrid() { lay({"###", "#.#", "###"}); }
};

constexpr byte VIEW = CAVE_VIEW;
constexpr byte MARK = CAVE_MARK;
// Updates expected when light or darkness changes a grid in view. The same effects out of view
// expect 0.
constexpr u32b VIEW_BITS = PU_UN_VIEW | PU_VIEW | PU_MONSTERS;
// Updates expected whenever something turns to mud, seen or not. The flow bits set it apart from
// door destruction, which asks for PU_VIEW and PU_MONSTERS at most.
constexpr u32b MUD_BITS = PU_VIEW | PU_MONSTERS | PU_UN_FLOW | PU_FLOW;

}  // namespace

// Sets up one grid per case, runs project_f on it once and compares the terrain, flags, messages,
// return value, updates and dice used.
TEST_F(ProjectGrid, TerrainEffects)
{
	// What stands on the grid before the effect. Walls and traps must not be made on an occupied
	// grid, so those cases need one.
	enum Occupant { NOBODY, OBJECT, MONSTER, PLAYER };
	struct Case {
		const char *what;
		int typ;
		int feat;
		byte info;
		Occupant on;
		// Draws handed out in this order. An empty list means the effect must come out right
		// without a scripted draw.
		std::vector<s32b> dice;
		int feat_after;
		byte info_after;  // the flags among GLOW and MARK left
		Msgs msgs;
		// Expected return value of project_f: whether the player noticed something.
		bool notice;
		// Compared for equality, so an update too many fails as well as one missing.
		u32b update;
	};
	const byte GLOW = CAVE_GLOW;
	// Some rows come in pairs around a limit. Rubble that draws 10 hides nothing, while 9 uncovers
	// an object. Darkness clears MARK from floor and from a hidden trap but keeps it on granite.
	// Destroying an open door asks for no update, since sight already passed through it, while a
	// locked one changes the view. GF_KILL_TRAP turns a locked door into a closed one and leaves a
	// jammed door alone.
	const Case cases[] = {
		{"light in view", GF_LITE, FEAT_FLOOR, VIEW, NOBODY, {}, FEAT_FLOOR, GLOW, {}, true, VIEW_BITS},
		{"weak light unseen", GF_LITE_WEAK, FEAT_FLOOR, 0, NOBODY, {}, FEAT_FLOOR, GLOW, {}, false, 0},
		{"dark on remembered floor", GF_DARK_WEAK, FEAT_FLOOR, VIEW | GLOW | MARK, NOBODY, {}, FEAT_FLOOR, 0, {},
		 true, VIEW_BITS},
		{"dark on a remembered trap", GF_DARK, FEAT_HIDDEN_TRAP, GLOW | MARK, NOBODY, {}, FEAT_HIDDEN_TRAP, 0,
		 {}, false, 0},
		{"dark keeps a remembered wall", GF_DARK, FEAT_GRANITE, GLOW | MARK, NOBODY, {}, FEAT_GRANITE, MARK, {},
		 false, 0},
		{"mud from seen granite", GF_KILL_WALL, FEAT_GRANITE, MARK, NOBODY, {}, FEAT_FLOOR, 0,
		 {"The wall turns into mud!"}, true, MUD_BITS},
		{"mud from unseen granite", GF_KILL_WALL, FEAT_GRANITE_SOLID, 0, NOBODY, {}, FEAT_FLOOR, 0, {}, false,
		 MUD_BITS},
		{"mud from a vein", GF_KILL_WALL, FEAT_QUARTZ, MARK, NOBODY, {}, FEAT_FLOOR, 0,
		 {"The vein turns into mud!"}, true, MUD_BITS},
		{"mud from a vein with treasure", GF_KILL_WALL, FEAT_MAGMA_GOLD, MARK, NOBODY, {}, FEAT_FLOOR, 0,
		 {"The vein turns into mud!", "You have found something!"}, true, MUD_BITS},
		{"mud from rubble", GF_KILL_WALL, FEAT_RUBBLE, MARK, NOBODY, {10}, FEAT_FLOOR, 0,
		 {"The rubble turns into mud!"}, true, MUD_BITS},
		{"mud from rubble, something buried", GF_KILL_WALL, FEAT_RUBBLE, MARK | CAVE_SEEN, NOBODY, {9},
		 FEAT_FLOOR, 0, {"The rubble turns into mud!", "There was something buried in the rubble!"}, true,
		 MUD_BITS},
		{"mud from a door", GF_KILL_WALL, FEAT_LOCKED_DOOR_FIRST + 2, MARK, NOBODY, {}, FEAT_FLOOR, 0,
		 {"The door turns into mud!"}, true, MUD_BITS},
		{"mud from a secret door", GF_KILL_WALL, FEAT_SECRET_DOOR, MARK, NOBODY, {}, FEAT_FLOOR, 0,
		 {"The door turns into mud!"}, true, MUD_BITS},
		{"no mud from a permanent wall", GF_KILL_WALL, FEAT_PERM_INNER, MARK, NOBODY, {}, FEAT_PERM_INNER, MARK,
		 {}, false, 0},
		{"no mud from floor", GF_KILL_WALL, FEAT_FLOOR, MARK, NOBODY, {}, FEAT_FLOOR, MARK, {}, false, 0},
		{"an open door destroyed", GF_KILL_DOOR, FEAT_OPEN_DOOR, VIEW | MARK, NOBODY, {}, FEAT_FLOOR, 0,
		 {"There is a bright flash of light!"}, true, 0},
		{"a locked door destroyed", GF_KILL_DOOR, FEAT_LOCKED_DOOR_FIRST, VIEW, NOBODY, {}, FEAT_FLOOR, 0,
		 {"There is a bright flash of light!"}, true, PU_VIEW | PU_MONSTERS},
		{"a trap destroyed out of view", GF_KILL_DOOR, FEAT_TRAP_FIRST + 3, 0, NOBODY, {}, FEAT_FLOOR, 0, {},
		 false, 0},
		{"a secret door withstands", GF_KILL_DOOR, FEAT_SECRET_DOOR, VIEW, NOBODY, {}, FEAT_SECRET_DOOR, 0, {},
		 false, 0},
		{"a hidden trap disarmed", GF_KILL_TRAP, FEAT_HIDDEN_TRAP, VIEW, NOBODY, {}, FEAT_FLOOR, 0,
		 {"There is a bright flash of light!"}, true, 0},
		{"a locked door unlocked", GF_KILL_TRAP, FEAT_LOCKED_DOOR_FIRST + 6, VIEW, NOBODY, {}, FEAT_CLOSED_DOOR,
		 0, {"Click!"}, true, 0},
		{"a jammed door stays", GF_KILL_TRAP, FEAT_JAMMED_DOOR_FIRST, VIEW, NOBODY, {}, FEAT_JAMMED_DOOR_FIRST,
		 0, {}, false, 0},
		// The secret door found comes out locked (draws 300, then 4) and is
		// unlocked at once.
		{"a secret door found", GF_KILL_TRAP, FEAT_SECRET_DOOR, VIEW, NOBODY, {300, 4}, FEAT_CLOSED_DOOR, 0,
		 {"Click!"}, true, 0},
		{"a secret door found unseen", GF_KILL_TRAP, FEAT_SECRET_DOOR, 0, NOBODY, {0}, FEAT_CLOSED_DOOR, 0, {},
		 false, 0},
		{"a wall built where it is remembered", GF_MAKE_WALL, FEAT_FLOOR, MARK, NOBODY, {}, FEAT_GRANITE_SOLID,
		 MARK, {}, true, PU_VIEW | PU_MONSTERS},
		{"no wall on an object", GF_MAKE_WALL, FEAT_FLOOR, 0, OBJECT, {}, FEAT_FLOOR, 0, {}, false, 0},
		{"no wall on a monster", GF_MAKE_WALL, FEAT_FLOOR, 0, MONSTER, {}, FEAT_FLOOR, 0, {}, false, 0},
		{"no wall on the player", GF_MAKE_WALL, FEAT_FLOOR, 0, PLAYER, {}, FEAT_FLOOR, 0, {}, false, 0},
		{"no wall on a trap", GF_MAKE_WALL, FEAT_HIDDEN_TRAP, 0, NOBODY, {}, FEAT_HIDDEN_TRAP, 0, {}, false, 0},
		{"a door built", GF_MAKE_DOOR, FEAT_FLOOR, 0, NOBODY, {}, FEAT_CLOSED_DOOR, 0, {}, false,
		 PU_VIEW | PU_MONSTERS},
		{"a glyph drawn", GF_MAKE_GLYPH, FEAT_FLOOR, VIEW | MARK, NOBODY, {}, FEAT_WARD_GLYPH, MARK, {}, true,
		 PU_VIEW | PU_MONSTERS},
		{"a trap set", GF_MAKE_TRAP, FEAT_FLOOR, VIEW | MARK, NOBODY, {}, FEAT_HIDDEN_TRAP, MARK, {}, false, 0},
		{"no trap on an object", GF_MAKE_TRAP, FEAT_FLOOR, 0, OBJECT, {}, FEAT_FLOOR, 0, {}, false, 0},
		{"fire leaves a door", GF_FIRE, FEAT_CLOSED_DOOR, VIEW | MARK, NOBODY, {}, FEAT_CLOSED_DOOR, MARK, {},
		 false, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		lay({"###", "#.#", "###"});
		cave_set_feat(1, 1, c.feat);
		// Added to the flags already there, not put in their place, so the ones that lay() and
		// cave_set_feat() left stay set.
		cave_info[1][1] |= c.info;
		if (c.on == OBJECT) drop(1, 1, K_FOOD);
		if (c.on == MONSTER) monster(1, 1);
		if (c.on == PLAYER) place_player(1, 1);
		// Cleared after the setup, so that updates asked for while building the grid don't count
		// as the effect's.
		p_ptr->update = 0;
		// Created after the setup as well, so placing the object or monster can't use up the draws
		// meant for the effect.
		ScriptedRand dice;
		for (s32b v : c.dice) dice.push(v);

		EXPECT_EQ(project_f(-1, 0, 1, 1, 50, c.typ), c.notice);
		EXPECT_EQ(cave_feat[1][1], c.feat_after);
		// The mask leaves out VIEW and SEEN. "Light in view" starts with VIEW and expects GLOW
		// alone.
		EXPECT_EQ(cave_info[1][1] & (CAVE_GLOW | CAVE_MARK), c.info_after);
		EXPECT_EQ(said(), c.msgs);
		EXPECT_EQ(p_ptr->update, c.update);
		// A draw left over means the effect took a different path from the one the case describes.
		EXPECT_EQ(dice.remaining(), 0u);
	}
}

// The terrain table checks only the messages for treasure veins; here the gold itself must lie on
// the grid.
TEST_F(ProjectGrid, MudFromTreasureLeavesGoldBehind)
{
	// The gold needs coin kinds to exist, so the test works on a copy of the world's kinds that
	// reaches up to KIND_COIN_LAST. The resize comes before k_info takes the pointer, because
	// growing a vector can move its elements.
	std::vector<object_kind> kinds(w_.kinds());
	kinds.resize(KIND_COIN_LAST + 1);
	for (int k = KIND_COIN_FIRST; k <= KIND_COIN_LAST; k++) {
		kinds[k].tval = TV_GOLD;
		// Coin svals count from 0 in the order of the kinds.
		kinds[k].sval = static_cast<byte>(k - KIND_COIN_FIRST);
		kinds[k].cost = 1;
	}
	k_info = kinds.data();
	// One past the last index, matching the size of the copy.
	w_.limits().k_max = KIND_COIN_LAST + 1;
	// One vein with its treasure still hidden and one showing it; both must give gold.
	for (int feat : {FEAT_MAGMA_HIDDEN_GOLD, FEAT_QUARTZ_GOLD}) {
		SCOPED_TRACE(feat);
		lay({"###", "#.#", "###"});
		cave_set_feat(1, 1, feat);
		// The damage is 0, as turning a wall to mud doesn't depend on it.
		project_f(-1, 0, 1, 1, 0, GF_KILL_WALL);
		// Index 0 means an empty grid. The assertion stops the test before the next line would
		// read o_list[0].
		ASSERT_NE(cave_o_idx[1][1], 0);
		EXPECT_EQ(o_list[cave_o_idx[1][1]].tval, TV_GOLD);
	}
}

// The bolt starts at the player on (1, 1) and aims at (1, 5), but the first wall in its path is at
// (1, 3). That one turns to floor and the bolt ends there, so (1, 4) stays granite.
TEST_F(ProjectGrid, AStoneToMudBoltTurnsTheWallItHits)
{
	lay({"######", "#@.###", "######"});
	// The message appears only for a wall the player remembers; the terrain table has the silent
	// case.
	cave_info[1][3] |= CAVE_MARK;
	EXPECT_TRUE(project(-1, 0, 1, 5, 20, GF_KILL_WALL, PROJECT_GRID | PROJECT_HIDE));
	EXPECT_EQ(cave_feat[1][3], FEAT_FLOOR);
	EXPECT_EQ(cave_feat[1][4], FEAT_GRANITE);
	EXPECT_EQ(said(), Msgs{"The wall turns into mud!"});
}

// Runs project_o on a single object per case and checks whether it survives, what is said and
// whether it was noticed.
TEST_F(ProjectGrid, ObjectEffects)
{
	struct Case {
		const char *what;
		int typ;
		int k_idx;
		int number;
		// An unseen object is destroyed all the same, but without message or notice, as the shards
		// case shows.
		bool seen;
		// Flags added to the object's kind for this case alone.
		u32b kind_flags3;
		bool artifact;
		bool cursed;
		bool destroyed;
		const char *note;  // after "The <name>"; null for no message
		bool notice;
	};
	// Where an effect combines elements, the rows show which one decides. Plasma destroys a wand
	// that ignores fire, because lightning decides there. An explosion spares a potion that
	// ignores cold, while ice breaks the same potion. The number picks the verb form: one scroll
	// "burns up!", two "burn up!".
	const Case cases[] = {
		{"acid melts a sword", GF_ACID, K_SWORD, 1, true, 0, false, false, true, " melts!", true},
		{"acid spares what ignores it", GF_ACID, K_SWORD, 1, true, TR3_IGNORE_ACID, false, false, false,
		 " is unaffected!", true},
		{"acid spares a potion", GF_ACID, K_POTION, 1, true, 0, false, false, false, nullptr, false},
		{"lightning destroys wands", GF_ELEC, K_WAND, 2, true, 0, false, false, true, " are destroyed!", true},
		{"lightning spares what ignores it", GF_ELEC, K_RING, 2, true, TR3_IGNORE_ELEC, false, false, false,
		 " are unaffected!", true},
		{"fire burns arrows", GF_FIRE, K_ARROW, 3, true, 0, false, false, true, " burn up!", true},
		{"fire spares an artifact", GF_FIRE, K_ARROW, 1, true, 0, true, false, false, " is unaffected!", true},
		{"fire spares what ignores it", GF_FIRE, K_SCROLL, 1, true, TR3_IGNORE_FIRE, false, false, false,
		 " is unaffected!", true},
		{"cold shatters potions", GF_COLD, K_POTION, 3, true, 0, false, false, true, " shatter!", true},
		{"cold spares what ignores it", GF_COLD, K_POTION, 1, true, TR3_IGNORE_COLD, false, false, false,
		 " is unaffected!", true},
		{"plasma burns a scroll", GF_PLASMA, K_SCROLL, 1, true, 0, false, false, true, " burns up!", true},
		{"plasma destroys a wand", GF_PLASMA, K_WAND, 1, true, 0, false, false, true, " is destroyed!", true},
		{"plasma on a wand: lightning decides", GF_PLASMA, K_WAND, 1, true, TR3_IGNORE_FIRE, false, false, true,
		 " is destroyed!", true},
		{"plasma spares a sword", GF_PLASMA, K_SWORD, 1, true, 0, false, false, false, nullptr, false},
		{"an explosion burns a scroll", GF_EXPLOSION, K_SCROLL, 2, true, 0, false, false, true, " burn up!",
		 true},
		{"an explosion shatters a potion", GF_EXPLOSION, K_POTION, 1, true, 0, false, false, true,
		 " shatters!", true},
		{"an explosion: cold's ignore decides", GF_EXPLOSION, K_POTION, 1, true, TR3_IGNORE_COLD, false, false,
		 false, " is unaffected!", true},
		{"ice breaks what ignores cold", GF_ICE, K_POTION, 1, true, TR3_IGNORE_COLD, false, false, true,
		 " shatters!", true},
		{"force shatters a potion", GF_FORCE, K_POTION, 1, true, 0, false, false, true, " shatters!", true},
		{"sound shatters a potion", GF_SOUND, K_POTION, 1, true, 0, false, false, true, " shatters!", true},
		{"shards break a potion unseen", GF_SHARDS, K_POTION, 1, false, 0, false, false, true, nullptr, false},
		{"mana destroys food", GF_MANA, K_FOOD, 1, true, 0, false, false, true, " is destroyed!", true},
		{"radiation destroys what ignores all", GF_RADIATION, K_SWORD, 1, true,
		 TR3_IGNORE_ACID | TR3_IGNORE_FIRE, false, false, true, " is destroyed!", true},
		{"mana spares an artifact", GF_MANA, K_SWORD, 1, true, 0, true, false, false, " is unaffected!", true},
		{"holy orb destroys the cursed", GF_HOLY_ORB, K_BOOTS, 1, true, 0, false, true, true, " is destroyed!",
		 true},
		{"holy orb spares the uncursed", GF_HOLY_ORB, K_BOOTS, 1, true, 0, false, false, false, nullptr, false},
		{"the swamp takes food", GF_SWAMP, K_FOOD, 2, true, 0, false, false, true,
		 " get sucked into the swamp!", true},
		{"a missile spares a potion", GF_MISSILE, K_POTION, 1, true, 0, false, false, false, nullptr, false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		lay({"###", "#.#", "###"});
		object_kind &kind = w_.kinds()[c.k_idx];
		// The kinds are shared between cases, so the flags are put back at the end of the loop.
		// Without that, TR3_IGNORE_COLD from the cold case would still protect the potion in the
		// later explosion case.
		const u32b flags3 = kind.flags3;
		kind.flags3 |= c.kind_flags3;
		const s16b o = drop(1, 1, c.k_idx, c.number, c.seen);
		if (c.artifact) o_list[o].name1 = A_BLADE;
		if (c.cursed) o_list[o].ident |= IDENT_CURSED;
		// The name is taken before the effect, since afterwards the object may be gone.
		char name[OBJECT_DESC_MAX];
		object_desc(name, sizeof(name), &o_list[o], FALSE, 0);

		EXPECT_EQ(project_o(0, 0, 1, 1, 50, c.typ), c.notice);
		// With one object on the grid, an empty pile means that it was destroyed.
		EXPECT_EQ(cave_o_idx[1][1] == 0, c.destroyed);
		EXPECT_EQ(said(), c.note ? Msgs{std::string("The ") + name + c.note} : Msgs{});
		kind.flags3 = flags3;
	}
}

// A positive pval is a lock still in force, and opening it flips the sign: 5 becomes -5. Zero and
// negative values stay as they are, with no message and no notice.
TEST_F(ProjectGrid, LockedChestsOpenToDoorAndTrapDestruction)
{
	struct Case {
		int typ;
		int pval;
		bool seen;
		int pval_after;
		Msgs msgs;
		bool notice;
	};
	const Case cases[] = {
		{GF_KILL_DOOR, 5, true, -5, {"Click!"}, true},
		{GF_KILL_TRAP, 3, false, -3, {}, false},
		{GF_KILL_TRAP, 0, true, 0, {}, false},
		{GF_KILL_DOOR, -4, true, -4, {}, false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.pval);
		lay({"###", "#.#", "###"});
		const s16b o = drop(1, 1, K_CHEST, 1, c.seen);
		o_list[o].pval = static_cast<s16b>(c.pval);
		EXPECT_EQ(project_o(0, 0, 1, 1, 0, c.typ), c.notice);
		EXPECT_EQ(o_list[o].pval, c.pval_after);
		// Opening the chest also makes it known, even when it is unseen, as with pval 3. Chests
		// left alone stay unknown.
		EXPECT_EQ(object_known_p(&o_list[o]), c.pval > 0);
		EXPECT_EQ(said(), c.msgs);
	}
}

TEST_F(ProjectGrid, AColdBallClearsThePileAroundWhatSurvives)
{
	// Potions above and below a ration of food on one grid, in a ball.
	const s16b low = drop(1, 1, K_POTION, 3);
	const s16b food = drop(1, 1, K_FOOD);
	// Dropped unseen, so its destruction must add no second message.
	drop(1, 1, K_POTION_B, 1, false);
	char name[OBJECT_DESC_MAX];
	object_desc(name, sizeof(name), &o_list[low], FALSE, 0);
	EXPECT_TRUE(project(0, 1, 1, 1, 30, GF_COLD, PROJECT_ITEM | PROJECT_HIDE));
	// The food must become the head of the pile and, by the next check, its tail too: the potions
	// on both sides of it have to be unlinked without losing it.
	EXPECT_EQ(cave_o_idx[1][1], food);
	EXPECT_EQ(o_list[food].next_o_idx, 0);
	EXPECT_EQ(said(), Msgs{std::string("The ") + name + " shatter!"});
}
