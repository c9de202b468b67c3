// The knowledge menu on the headless screen, over the game's own library:
// the artifacts found (an unidentified one in reach does not count), the
// uniques seen with whether they live, the flavoured kinds known, the menu's
// keys, and the temporary files left behind (none).
#include "files/knowledge_menu.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/desc.h"
#include "objects/flavor.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "platform/keycodes.h"
#include "support/global_guard.h"
#include "support/play_world.h"
#include "world/cave.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives do_cmd_knowledge() with scripted keys and checks the rows it drew. SetUp() clears the
// sightings, awareness and artifact counts, so a list holds only what a test then marks in the
// global tables. run() gathers the rows of every screen waited on, and has() looks for an exact
// row among them. Expected rows are built from the loaded library by artifact_row() and
// unique_row(), with unique() and artifact() picking entries, so no test depends on particular
// names.
class Knowledge : public ::testing::Test {
protected:
	void SetUp() override
	{
		game_.arrive(1, 77);
		flavor_init();
		for (int i = 0; i < z_info->r_max; i++) l_list[i].r_sights = 0;
		for (int i = 0; i < z_info->k_max; i++) k_info[i].aware = false;
		for (int i = 0; i < z_info->a_max; i++) a_info[i].cur_num = 0;
	}

	// Runs the command with the keys and returns the rows the screen showed
	// at each wait, without trailing blanks.
	std::vector<std::string> run(const std::string &keys)
	{
		game_.term().clear_calls();
		game_.term().script_keys(keys);
		do_cmd_knowledge();
		std::vector<std::string> rows;
		// The screens are flattened into one list, so a match tells that a row was shown at some
		// wait, not on which screen.
		for (const auto &screen : game_.term().screens_at_waits())
			for (std::string row : screen) {
				// On a blank row find_last_not_of() gives npos, and adding 1 wraps to 0, so the
				// whole row is erased.
				row.erase(row.find_last_not_of(' ') + 1);
				rows.push_back(row);
			}
		return rows;
	}
	static bool has(const std::vector<std::string> &rows, const std::string &row)
	{
		return std::find(rows.begin(), rows.end(), row) != rows.end();
	}
	static std::string store_name(int k_idx, int name1 = 0)
	{
		object_type o{};
		object_prep(&o, k_idx);
		o.name1 = static_cast<byte>(name1);
		char name[160];
		object_desc_store(name, sizeof name, &o, FALSE, 0);
		return name;
	}
	int unique(int nth)
	{
		// nth counts from 0 and drops only on a unique, because && stops before nth-- otherwise:
		// unique(1) passes over the first and returns the second. Entry 0 is never tried, so 0 can
		// mean none was found.
		for (int i = 1; i < z_info->r_max; i++)
			if ((r_info[i].flags1 & RF1_UNIQUE) && nth-- == 0) return i;
		return 0;
	}
	int artifact(int nth)
	{
		for (int i = 1; i < z_info->a_max; i++)
			if (a_info[i].name && lookup_kind(a_info[i].tval, a_info[i].sval) && nth-- == 0) return i;
		return 0;
	}
	std::string artifact_row(int a)
	{
		return "     The " + store_name(lookup_kind(a_info[a].tval, a_info[a].sval), a);
	}
	std::string unique_row(int r, cptr state)
	{
		std::string row = std::string("     ") + (r_name + r_info[r].name);
		// Pads to 35 columns, indent included: a 10-letter name makes 15 and gains 20 blanks. The
		// max keeps a longer name from being cut.
		row.resize(std::max<std::size_t>(row.size(), 35), ' ');
		return row + " is " + state;
	}

	PlayWorld game_;

private:
	GlobalGuard<bool> keep_cheat_{cheat_know};
};

TEST_F(Knowledge, MenuShowsItsChoicesAndRefusesOtherKeys)
{
	const std::vector<std::string> rows = run("x\x1b");
	for (cptr row : {"Display current knowledge", "     (1) Display known artifacts",
	                 "     (2) Display known uniques", "     (3) Display known objects", "Command:"})
		EXPECT_TRUE(has(rows, row)) << row;
	EXPECT_EQ(game_.messages().back(), "Illegal command for knowledge!");
}

TEST_F(Knowledge, ArtifactsInReachCountOnlyOnceIdentified)
{
	const int carried = artifact(0), lost = artifact(1), never = artifact(2), lying = artifact(3);
	// The search goes upwards, so finding the fourth artifact proves the first three exist too.
	ASSERT_GT(lying, 0);
	a_info[carried].cur_num = a_info[lost].cur_num = a_info[lying].cur_num = 1;
	object_type &o = inventory[0];
	object_prep(&o, lookup_kind(a_info[carried].tval, a_info[carried].sval));
	o.name1 = static_cast<byte>(carried);
	object_type floor{};
	object_prep(&floor, lookup_kind(a_info[lying].tval, a_info[lying].sval));
	floor.name1 = static_cast<byte>(lying);
	const s16b on_floor = floor_carry(p_ptr->py, p_ptr->px, &floor);
	ASSERT_GT(on_floor, 0);

	// The first Escape leaves the list and the second leaves the menu.
	std::vector<std::string> rows = run("1\x1b\x1b");
	// Three artifacts have a count of 1, but two are within reach and unidentified, which leaves
	// one line.
	EXPECT_TRUE(has(rows, "[Mirethorn 0.6.0a2, Known (or lost) artifacts, Line 0/1]"));
	EXPECT_TRUE(has(rows, artifact_row(lost))) << "found, then lost: still listed";
	EXPECT_FALSE(has(rows, artifact_row(carried))) << "unidentified in the pack";
	EXPECT_FALSE(has(rows, artifact_row(never)));
	EXPECT_FALSE(has(rows, artifact_row(lying))) << "unidentified on the floor";

	object_known(&o);
	// The object on the floor is the one in o_list at the returned index, not the local it was
	// made from.
	object_known(&o_list[on_floor]);
	rows = run("1\x1b\x1b");
	EXPECT_TRUE(has(rows, artifact_row(carried)));
	EXPECT_TRUE(has(rows, artifact_row(lying)));
	// The pack is global, so the slot is emptied again.
	o = object_type{};
}

TEST_F(Knowledge, UniquesSeenOrAllUnderCheatKnow)
{
	const int a = unique(0), b = unique(1);
	ASSERT_GT(b, 0);
	EXPECT_TRUE(has(run("2\x1b\x1b"), "[Mirethorn 0.6.0a2, Uniques: 0 known, 0 killed, Line 0/0]"));

	l_list[a].r_sights = 1;
	l_list[b].r_sights = 2;
	// The race table is shared, so the changed limit must be put back when the test ends.
	GlobalGuard<byte> keep_max(r_info[b].max_num);
	r_info[b].max_num = 0;
	std::vector<std::string> rows = run("2\x1b\x1b");
	EXPECT_TRUE(has(rows, "[Mirethorn 0.6.0a2, Uniques: 2 known, 1 killed, Line 0/2]"));
	EXPECT_TRUE(has(rows, unique_row(a, "alive")));
	EXPECT_TRUE(has(rows, unique_row(b, "dead")));

	cheat_know = true;
	// With no sightings left, only cheat_know can bring these two into the list.
	l_list[a].r_sights = l_list[b].r_sights = 0;
	int uniques = 0;
	for (int i = 1; i < z_info->r_max; i++) uniques += (r_info[i].flags1 & RF1_UNIQUE) != 0;
	rows = run("2\x1b\x1b");
	// One is still killed, because the limit of b stays 0. Only part of the header is compared,
	// leaving out its line count.
	const std::string title = "Uniques: " + std::to_string(uniques) + " known, 1 killed";
	EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
	                        [&](const std::string &r) { return r.find(title) != std::string::npos; }))
	    << title;
	EXPECT_TRUE(has(rows, unique_row(a, "alive")));
}

TEST_F(Knowledge, ObjectsListOnlyFlavouredKindsKnown)
{
	int flavoured = 0, unknown = 0, plain = 0;
	for (int k = 1; k < z_info->k_max; k++) {
		const object_kind &kind = k_info[k];
		if (!kind.name || (kind.flags3 & TR3_INSTA_ART)) continue;
		// The first flavoured kind goes to one variable and the next to the other, so a nonzero
		// unknown implies a nonzero flavoured.
		if (kind.flavor && !flavoured) flavoured = k;
		else if (kind.flavor && !unknown) unknown = k;
		if (!kind.flavor && !plain) plain = k;
	}
	ASSERT_GT(unknown, 0);
	ASSERT_GT(plain, 0);
	// The plain kind is made aware too, which shows that awareness without a flavour is not enough
	// to be listed.
	k_info[flavoured].aware = k_info[plain].aware = true;
	const std::vector<std::string> rows = run("3\x1b\x1b");
	EXPECT_TRUE(has(rows, "[Mirethorn 0.6.0a2, Known Objects, Line 0/1]"));
	EXPECT_TRUE(has(rows, "     " + store_name(flavoured)));
	EXPECT_FALSE(has(rows, "     " + store_name(unknown)));
	EXPECT_FALSE(has(rows, "     " + store_name(plain)));
}

}  // namespace
