// The save-file reader over files built value by value: each older layout
// it accepts loads and is brought up to date, and every damaged or hostile
// file is refused with its reason, never read past its end or past a table.
#include "files/save.h"
#include "files/save_image.h"
#include "files/save_read.h"
#include "files/save_write.h"
#include "monsters/monster.h"
#include "objects/ego.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/store.h"
#include "objects/tval.h"
#include "platform/main.h"
#include "player/player.h"
#include "support/save_world.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Fixture for the reader's tests. A test takes a sound file from image(), spoils or sets fields in
// it, passes its bytes to load(), then checks the globals the reader fills and asks shown() for
// the notes on screen.
class SaveReader : public ::testing::Test {
protected:
	// Picks a kind and a race that exist in the game's tables, so that image() holds nothing the
	// reader should object to. Race 0 is refused in a file (see the MonsterRaceZero case), hence
	// the check that a real one was found.
	void SetUp() override
	{
		kind = world.plain_kinds().at(0);
		race = world.monster_race_idx();
		ASSERT_GT(race, 0);
	}

	// A small living character with a pack object and a monster.
	SaveImage image() const
	{
		// The rest comes from the defaults of SaveImage: version 0.6.0, a level of 66 by 198 and
		// the player at (5,5). The monster at (7,9) is thus on the level and off the player's
		// grid, both of which the reader insists on.
		SaveImage im;
		ImageItem potion;
		potion.k_idx = kind;
		im.inventory.push_back({0, potion});
		ImageMonster m;
		m.r_idx = race;
		m.fy = 7;
		m.fx = 9;
		im.monsters.push_back(m);
		return im;
	}

	// Loads the bytes as the save file.
	bool load(const std::vector<byte> &bytes)
	{
		// The reset comes before watch(), so whatever it does to the screen is not taken for
		// output of the load. The result is that of load_player(): false for a refused file.
		world.reset();
		watch();
		world.write_save(bytes);
		return load_player();
	}

	// Starts watching the screen: what it shows now, and every call after.
	void watch()
	{
		// Keeps the rows as they stand and then empties the call log. shown() needs both, because
		// it replays the log on top of these rows.
		screen_at_watch.clear();
		for (int y = 0; y < 24; y++) screen_at_watch.push_back(world.term().row_text(y));
		world.term().clear_calls();
	}

	// Whether any text sent to the screen since the load began holds `what`.
	bool shown(const std::string &what) const
	{
		// Rows rebuilt call by call: a refresh sends only the changed cells.
		std::vector<std::string> rows = screen_at_watch;
		// shown() is const, so the cast is what hands term() a world it may be called on. The
		// replay works on a copy of the rows, so shown() can be asked many times after one load.
		for (const HookCall &c : const_cast<SaveWorld &>(world).term().calls()) {
			// The copy has 24 rows, so a call for another row would index outside it.
			if (c.y < 0 || c.y >= 24) continue;
			if (c.kind == HookCall::Text) {
				// The row is searched right after each text call and not once at the end, so a
				// note that was later wiped or overwritten still counts.
				rows[c.y].replace(c.x, c.chars.size(), c.chars);
				if (rows[c.y].find(what) != std::string::npos) return true;
			} else if (c.kind == HookCall::Wipe) {
				// Blanks have to be put in as well, or text wiped from the screen would stay in
				// the row and mix with what is written there next.
				rows[c.y].replace(c.x, c.n, std::string(c.n, ' '));
			}
		}
		return false;
	}

	SaveWorld world;
	// Blank rows of 80 columns until watch() replaces them with the real screen.
	std::vector<std::string> screen_at_watch = std::vector<std::string>(24, std::string(80, ' '));
	// Indices found by SetUp: an object kind for pack, floor and store objects, and a monster race
	// above 0.
	s16b kind = 0;
	s16b race = 0;
};

// One file version to load. The name becomes the last part of the test's name, where googletest
// takes letters, digits and underscores, hence v0_5_0 and not 0.5.0.
struct VersionCase {
	const char *name;
	byte major, minor, patch;
};

class SaveVersions : public SaveReader, public ::testing::WithParamInterface<VersionCase> {};

// Loads the same small game in the layout of one version. A field that version has must come back
// with the image's value, and a field it lacks must hold the value the reader fills in.
TEST_P(SaveVersions, EachAcceptedLayoutLoadsWithWhatItLacksFilledIn)
{
	const VersionCase &c = GetParam();
	SaveImage im = image();
	im.version[0] = c.major;
	im.version[1] = c.minor;
	im.version[2] = c.patch;
	ASSERT_TRUE(load(im.bytes()));
	ASSERT_TRUE(character_loaded);
	EXPECT_TRUE(character_dungeon);
	EXPECT_EQ(turn, 5000);
	EXPECT_STREQ(p_ptr->died_from, "(alive and well)");
	EXPECT_EQ(p_ptr->delivery_ptr, &p_ptr->delivery_type);

	// Tells whether the file's version comes before x.y.z. In each check below the first value is
	// the one filled in and the second is the image's own. For 0.5.5, location is 2, since the
	// file is not older than 0.5.4, while wu_transform is 0, since it is older than 0.5.8.
	auto older = [&](int x, int y, int z) { return im.older_than(x, y, z); };
	EXPECT_EQ(p_ptr->location, older(0, 5, 4) ? 0 : 2);
	EXPECT_EQ(p_ptr->what_game_type, older(0, 5, 4) ? GAME_CLASSICAL : GAME_QUEST);
	EXPECT_EQ(p_ptr->max_powers, older(0, 5, 4) ? 10 : 8);
	// The quest entries do not share one cut-off: entry 6 counts as missing before 0.5.8 and
	// becomes 1, while entry 5 counts as missing before 0.5.4 and becomes 0.
	EXPECT_EQ(p_ptr->normal_quests[6], older(0, 5, 8) ? 1 : 2);
	EXPECT_EQ(p_ptr->normal_quests[5], older(0, 5, 4) ? 0 : 2);
	EXPECT_EQ(p_ptr->wu_transform, older(0, 5, 8) ? 0 : 9);
	EXPECT_EQ(p_ptr->strong_bow, older(0, 5, 8) ? 0 : 1);
	EXPECT_EQ(p_ptr->kancho, older(0, 5, 9) ? 0 : 1);
	EXPECT_EQ(p_ptr->chakra_gate_level, older(0, 5, 9) ? 0 : 3);
	EXPECT_STREQ(p_ptr->temp_mecha_name, older(0, 5, 9) ? "Mecha" : "Steel");
	EXPECT_STREQ(p_ptr->temp_mecha_gun_name, older(0, 5, 9) ? "machine gun" : "cannon");

	// Entry 0 of the monster list is not a monster, so the image's single monster has index 1 and
	// m_max is 2.
	ASSERT_EQ(m_max, 2);
	EXPECT_EQ(m_list[1].r_idx, race);
	EXPECT_EQ(m_list[1].mondust, older(0, 5, 6) ? 0 : 3);
	EXPECT_EQ(m_list[1].silenced, older(0, 5, 6) ? 0 : 4);
	EXPECT_EQ(cave_m_idx[7][9], 1);
	EXPECT_EQ(inventory[0].k_idx, kind);

	const std::string converted = "Converted a " + std::to_string(c.major) + "." + std::to_string(c.minor) + "." +
	                              std::to_string(c.patch) + " savefile.";
	// Compares both ways: the note must appear for an older file and must not appear for 0.6.0.
	EXPECT_EQ(shown(converted), older(0, 6, 0));
}

// Every cut-off used in the test, 0.5.4, 0.5.6, 0.5.8, 0.5.9 and 0.6.0, is covered by that version
// and the one listed just before it. A new cut-off needs such a pair here too.
INSTANTIATE_TEST_SUITE_P(Layouts, SaveVersions,
                         ::testing::Values(VersionCase{"v0_5_0", 0, 5, 0}, VersionCase{"v0_5_3", 0, 5, 3},
                                           VersionCase{"v0_5_4", 0, 5, 4}, VersionCase{"v0_5_5", 0, 5, 5},
                                           VersionCase{"v0_5_6", 0, 5, 6}, VersionCase{"v0_5_7", 0, 5, 7},
                                           VersionCase{"v0_5_8", 0, 5, 8}, VersionCase{"v0_5_9", 0, 5, 9},
                                           VersionCase{"v0_6_0", 0, 6, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SaveReader, VersionsBefore050AndAfter060AreRefusedBeforeAnythingIsRead)
{
	// The state before any load. load() resets the world each time, so a refused file must leave
	// the state equal to this one.
	const GameState before = GameState::now();
	// The versions go wrong in different parts of the number: 0.6.1 in the patch alone, 0.7.0 in
	// the minor, 1.6.0 in the major alone. 0.4.9 lies just under the oldest accepted version.
	for (auto v : {std::vector<byte>{0, 4, 9}, std::vector<byte>{1, 4, 0}, std::vector<byte>{0, 7, 0},
	               std::vector<byte>{0, 6, 1}, std::vector<byte>{1, 6, 0}}) {
		SaveImage im = image();
		// Fills the first three of the four version bytes; the fourth stays 0.
		std::copy(v.begin(), v.end(), im.version);
		const std::string label = std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]);
		SCOPED_TRACE(label);
		EXPECT_FALSE(load(im.bytes()));
		EXPECT_TRUE(shown("Error (Cannot parse savefile) reading " + label + " savefile."));
		EXPECT_FALSE(shown("Loading a"));
		GameState after = GameState::now();
		after.player.window = before.player.window;  // the messages asked for the message window
		EXPECT_EQ(after.difference(before), "");
	}
}

// One damaged field per case, and the note the reader leaves.
struct Refusal {
	const char *name;
	// A plain function pointer, so the lambdas in the table cannot capture anything. The table is
	// built before a fixture exists, which is why kind and race arrive as arguments when the test
	// runs.
	void (*spoil)(SaveImage &im, s16b kind, s16b race);
	const char *note;
};

class SaveRefusals : public SaveReader, public ::testing::WithParamInterface<Refusal> {};

// Spoils a sound image, then loads it. Two notes must appear: the particular reason from the
// reader and the general error naming the version. The bytes are kept so that the file can be
// compared after the refusal.
TEST_P(SaveRefusals, ADamagedFieldRefusesTheFileWithItsReason)
{
	SaveImage im = image();
	GetParam().spoil(im, kind, race);
	const std::vector<byte> bytes = im.bytes();
	EXPECT_FALSE(load(bytes));
	EXPECT_TRUE(shown(GetParam().note)) << "expected note: " << GetParam().note;
	EXPECT_TRUE(shown("Error (Cannot parse savefile) reading 0.6.0 savefile."));
	EXPECT_EQ(world.save_bytes(), bytes);  // nothing on disk changed
}

// An object with just its kind set: one piece, at (0,0), held by no monster and with no bonuses.
ImageItem item(s16b k_idx)
{
	ImageItem i;
	i.k_idx = k_idx;
	return i;
}

// Many values lie just past a limit. A table's count and its index differ by one: 601 kinds are
// too many and kind 600 is already refused, as with 611 races and race 610, because the last index
// of a table is one below its size.
INSTANTIATE_TEST_SUITE_P(
	Fields, SaveRefusals,
	::testing::Values(
		Refusal{"RandomStatePlace", [](SaveImage &im, s16b, s16b) { im.rand_place = 63; }, "Invalid random state (63)."},
		Refusal{"MonsterRaces", [](SaveImage &im, s16b, s16b) { im.lore_count = 611; }, "Too many (611) monster races!"},
		Refusal{"ObjectKinds", [](SaveImage &im, s16b, s16b) { im.kind_count = 601; }, "Too many (601) object kinds!"},
		Refusal{"Quests", [](SaveImage &im, s16b, s16b) { im.quest_count = 5; }, "Too many (5) quests!"},
		Refusal{"Artifacts", [](SaveImage &im, s16b, s16b) { im.artifact_count = 161; }, "Too many (161) artifacts!"},
		Refusal{"Race", [](SaveImage &im, s16b, s16b) { im.prace = 10; }, "Invalid player race (10)."},
		Refusal{"Class", [](SaveImage &im, s16b, s16b) { im.pclass = 10; }, "Invalid player class (10)."},
		Refusal{"LevelZero", [](SaveImage &im, s16b, s16b) { im.lev = 0; }, "Invalid player level (0)."},
		Refusal{"LevelAboveFifty", [](SaveImage &im, s16b, s16b) { im.lev = 51; }, "Invalid player level (51)."},
		Refusal{"MaxLevel", [](SaveImage &im, s16b, s16b) { im.max_lev = 60; }, "Invalid player level (60)."},
		Refusal{"HitDice", [](SaveImage &im, s16b, s16b) { im.hitdie = 0; }, "Invalid hit dice (0)."},
		Refusal{"Stat", [](SaveImage &im, s16b, s16b) { im.stat = 2; }, "Invalid stat (2)."},
		Refusal{"Style", [](SaveImage &im, s16b, s16b) { im.pgroove = 6; }, "Invalid fighting style (6)."},
		Refusal{"Location", [](SaveImage &im, s16b, s16b) { im.location = 35; }, "Invalid location (35)."},
		Refusal{"GameType", [](SaveImage &im, s16b, s16b) { im.what_game_type = 2; }, "Invalid game type (2)."},
		Refusal{"MonsterForm", [](SaveImage &im, s16b, s16b) { im.mimic_idx = 610; }, "Invalid monster form (610)."},
		Refusal{"DuelMonster", [](SaveImage &im, s16b, s16b) { im.duel_idx = -1; }, "Invalid duel monster (-1)."},
		Refusal{"Powers", [](SaveImage &im, s16b, s16b) { im.max_powers = 11; }, "Invalid power count (11)."},
		Refusal{"ChakraGate", [](SaveImage &im, s16b, s16b) { im.chakra_gate_level = 9; }, "Invalid chakra gate (9)."},
		Refusal{"HitPointTable", [](SaveImage &im, s16b, s16b) { im.hp_count = 51; }, "Too many (51) hitpoint entries!"},
		Refusal{"SpellOrder", [](SaveImage &im, s16b, s16b) { im.spell_order = 64; }, "Invalid spell order (64)."},
		Refusal{"RandomArtifacts",
		        [](SaveImage &im, s16b, s16b) {
			        // Both fields are needed, because the random artifact records are written when
			        // rand_artifacts is on; the count alone would not reach the file.
			        im.rand_artifacts = true;
			        im.randart_count = 161;
		        },
		        "Too many (161) random artifacts!"},
		Refusal{"InventoryKindZero", [](SaveImage &im, s16b, s16b) { im.inventory.push_back({1, item(0)}); },
		        "Unable to read inventory"},
		Refusal{"InventoryKindPastTable", [](SaveImage &im, s16b, s16b) { im.inventory.push_back({1, item(600)}); },
		        "Error reading item"},
		Refusal{"InventorySlot", [](SaveImage &im, s16b k, s16b) { im.inventory.push_back({50, item(k)}); },
		        "Unable to read inventory"},
		Refusal{"EquipmentSlotTwice",
		        [](SaveImage &im, s16b k, s16b) {
			        // The first object takes slot 30 and the second finds it occupied. Pack slots
			        // are different: objects there are moved up to the next free place.
			        im.inventory.push_back({30, item(k)});
			        im.inventory.push_back({30, item(k)});
		        },
		        "Unable to read inventory"},
		Refusal{"TwentyFifthPackObject",
		        [](SaveImage &im, s16b k, s16b) {
			        // With the object image() already put in the pack, these 24 make 25. Slot 0 is
			        // named twice, which does not matter for the pack; the number of objects is
			        // what refuses the file.
			        for (int i = 0; i < 24; i++) im.inventory.push_back({static_cast<u16b>(i), item(k)});
		        },
		        "Too many items in the inventory!"},
		Refusal{"Stores", [](SaveImage &im, s16b, s16b) { im.store_count = 12; im.stores.resize(12); },
		        "Too many (12) stores!"},
		Refusal{"StoreOwner", [](SaveImage &im, s16b, s16b) { im.stores[3].owner = 4; }, "Illegal store owner!"},
		Refusal{"PlayerOffTheLevel", [](SaveImage &im, s16b, s16b) { im.py = 66; },
		        "Ignoring illegal player location (66,5)."},
		Refusal{"Feature", [](SaveImage &im, s16b, s16b) { im.floor_feat = 101; }, "Error reading dungeon data"},
		Refusal{"ObjectEntries", [](SaveImage &im, s16b, s16b) { im.object_count = 1025; },
		        "Too many (1025) object entries!"},
		Refusal{"FloorObjectOffTheLevel",
		        [](SaveImage &im, s16b k, s16b) {
			        ImageItem i = item(k);
			        // The level has 66 rows, numbered 0 to 65, so row 70 is outside it. The note
			        // says object 1 because the list's entries are numbered from 1.
			        i.iy = 70;
			        im.objects.push_back(i);
		        },
		        "Cannot place object 1!"},
		Refusal{"NegativeHolder",
		        [](SaveImage &im, s16b k, s16b) {
			        ImageItem i = item(k);
			        i.held_m_idx = -1;
			        im.objects.push_back(i);
		        },
		        "Cannot place object 1!"},
		Refusal{"HolderNotAMonster",
		        [](SaveImage &im, s16b k, s16b) {
			        ImageItem i = item(k);
			        // The image has one monster, index 1, so 5 names nobody. This gives another
			        // note than the negative holder above.
			        i.held_m_idx = 5;
			        im.objects.push_back(i);
		        },
		        "Invalid monster index"},
		Refusal{"MonsterEntries", [](SaveImage &im, s16b, s16b) { im.monster_count = 1025; },
		        "Too many (1025) monster entries!"},
		Refusal{"MonsterRaceZero", [](SaveImage &im, s16b, s16b) { im.monsters[0].r_idx = 0; }, "Cannot place monster 1"},
		Refusal{"MonsterRacePastTable", [](SaveImage &im, s16b, s16b) { im.monsters[0].r_idx = 610; },
		        "Cannot place monster 1"},
		Refusal{"MonsterOffTheLevel", [](SaveImage &im, s16b, s16b) { im.monsters[0].fx = 200; },
		        "Cannot place monster 1"},
		Refusal{"MonsterSpeed", [](SaveImage &im, s16b, s16b) { im.monsters[0].mspeed = 200; }, "Cannot place monster 1"},
		Refusal{"MonsterWithoutHitPoints", [](SaveImage &im, s16b, s16b) { im.monsters[0].maxhp = 0; },
		        "Cannot place monster 1"},
		Refusal{"MonsterOnThePlayer",
		        [](SaveImage &im, s16b, s16b) {
			        // Row and column 5 are where the image puts the player.
			        im.monsters[0].fy = 5;
			        im.monsters[0].fx = 5;
		        },
		        "Cannot place monster 1"},
		Refusal{"ValueSum", [](SaveImage &im, s16b, s16b) { im.wrong_value_sum = true; }, "Invalid checksum"},
		Refusal{"StoredByteSum", [](SaveImage &im, s16b, s16b) { im.wrong_byte_sum = true; },
		        "Invalid encoded checksum"}),
	[](const auto &info) { return std::string(info.param.name); });

// Cuts a sound file at many lengths, including 0: an empty file is refused, unlike a missing one,
// which starts a new character.
TEST_F(SaveReader, AFileCutAnywhereIsRefusedAndNeverReadPastItsEnd)
{
	const std::vector<byte> whole = image().bytes();
	// Tries every length from 0 to 64, where the version and first fields lie, then every 37th
	// (101, 138 and so on) to keep the test short. The full length is never reached, as that file
	// would load.
	for (std::size_t size = 0; size < whole.size(); size += (size < 64 ? 1 : 37)) {
		SCOPED_TRACE(size);
		EXPECT_FALSE(load(std::vector<byte>(whole.begin(), whole.begin() + size)));
	}
	// A string left open at the end of the file, with the sums right.
	world.reset();
	std::vector<byte> open_string = {0, 6, 0, 0};
	for (int i = 0; i < 10000; i++) open_string.push_back('a');
	EXPECT_NE(rd_savefile_bytes(open_string.data(), open_string.size()), 0);
}

TEST_F(SaveReader, ATurnOfZeroIsABrokenFile)
{
	// The general error differs here: "Broken savefile" stands for a file that could be read but
	// holds an impossible turn, "Cannot parse savefile" for one the reader gave up on.
	SaveImage im = image();
	im.turn = 0;
	EXPECT_FALSE(load(im.bytes()));
	EXPECT_TRUE(shown("Error (Broken savefile) reading 0.6.0 savefile."));
}

TEST_F(SaveReader, PackObjectsCloseUpAndStoresKeepTheirFirst24)
{
	SaveImage im = image();
	// Drops the object from image(), so the pack starts with a gap at slots 0 to 2.
	im.inventory.clear();
	for (u16b slot : {3, 7, 9}) {
		ImageItem i = item(kind);
		// The count doubles as a label: it shows after loading which saved slot an object came
		// from.
		i.number = static_cast<byte>(slot);
		im.inventory.push_back({slot, i});
	}
	// Thirty objects labelled 1 to 30, six more than a store keeps. The last one kept, stock[23],
	// must therefore carry the label 24.
	for (int i = 0; i < 30; i++) {
		ImageItem it = item(kind);
		it.number = static_cast<byte>(i + 1);
		im.stores[STORE_HOME].stock.push_back(it);
	}
	// Stock and level objects without a kind are taken as read.
	im.stores[1].stock.push_back(item(0));
	im.objects.push_back(item(0));
	ASSERT_TRUE(load(im.bytes()));
	EXPECT_EQ(inventory[0].number, 3);
	EXPECT_EQ(inventory[1].number, 7);
	EXPECT_EQ(inventory[2].number, 9);
	EXPECT_EQ(inventory[3].k_idx, 0);
	EXPECT_EQ(p_ptr->inven_cnt, 3);
	// 19 is 3 + 7 + 9, the pieces in the three stacks: the weight is worked out per piece, not per
	// stack.
	EXPECT_EQ(p_ptr->total_weight, 19 * k_info[kind].weight);
	ASSERT_EQ(store[STORE_HOME].stock_num, STORE_INVEN_MAX);
	EXPECT_EQ(store[STORE_HOME].stock[23].number, 24);
	EXPECT_EQ(store[1].stock_num, 1);
	// The object without a kind takes up entry 1 of the list, so o_max is 2, but it is not counted
	// as an object, so o_cnt stays 0.
	EXPECT_EQ(o_max, 2);
	EXPECT_EQ(o_cnt, 0);
}

// A level that does not fit is no reason to refuse the character. Its data must still be read to
// the end, since the checksums come after it in the file.
TEST_F(SaveReader, ALevelOfAnotherDepthOrSizeIsReadThroughAndLeftToBeMadeAgain)
{
	struct Case {
		u16b depth, rows, cols;
		const char *note;
	};
	// The first case spoils the depth alone, the second the number of rows alone.
	for (const Case &c : {Case{200, 66, 198, "Ignoring illegal dungeon depth (200)"},
	                      Case{3, 60, 198, "Ignoring illegal dungeon size (60,198)."}}) {
		SCOPED_TRACE(c.note);
		SaveImage im = image();
		im.depth = c.depth;
		im.rows = c.rows;
		im.cols = c.cols;
		ImageItem i = item(kind);
		// Grid (3,3) lies inside both levels, so the object gives the reader nothing further to
		// complain about.
		i.iy = 3;
		i.ix = 3;
		im.objects.push_back(i);
		ASSERT_TRUE(load(im.bytes()));
		EXPECT_TRUE(shown(c.note));
		EXPECT_TRUE(character_loaded);
		// Loaded without a level: character_loaded is set and character_dungeon is not. An m_max
		// of 1 means the monster was dropped, leaving just the unused entry 0.
		EXPECT_FALSE(character_dungeon);
		EXPECT_EQ(m_max, 1);
	}
}

TEST_F(SaveReader, OptionBytesAndTheSexAreBroughtIntoRange)
{
	// These three fields are corrected and the file still loads, where a bad race or class refuses
	// it: 200 and 50 both become 9, and sex 5 becomes 1.
	SaveImage im = image();
	im.delay_factor = 200;
	im.hitpoint_warn = 50;
	im.psex = 5;
	ASSERT_TRUE(load(im.bytes()));
	EXPECT_EQ(op_ptr->delay_factor, 9);
	EXPECT_EQ(op_ptr->hitpoint_warn, 9);
	EXPECT_EQ(p_ptr->psex, 1);
}

TEST_F(SaveReader, ObjectsTakeTheirKindsValuesAndKeepOnlyIndicesThatExist)
{
	// The lookup may find no such kind and give 0. The sword is then left out, and the checks on
	// it are skipped.
	const s16b sword = lookup_kind(TV_SWORD, SV_SWORD_31);
	SaveImage im = image();
	im.lev = 25;
	im.inventory.clear();
	if (sword) im.inventory.push_back({0, item(sword)});
	ImageItem wand = item(kind);
	// Values that do not belong to this kind. After loading, the hit bonus and the dice must be
	// the kind's own and the artifact index must be gone.
	wand.to_h = 9;
	wand.name1 = 3;
	wand.dd = 9;
	im.inventory.push_back({1, wand});
	// Kinds that keep their saved values still lose indices past the tables.
	ImageItem odd = item(450);
	// For this object the dice 4d6 must survive, while the artifact index 250 and ego index 200
	// are both cleared to 0.
	odd.dd = 4;
	odd.ds = 6;
	odd.name1 = 250;
	odd.name2 = 200;
	im.inventory.push_back({2, odd});
	ImageItem wide = item(world.wearable_kinds().at(0));
	// The same ego index 200 on a wearable object is not cleared but refuses the whole file, so
	// the first load fails. With the stock emptied, the rest of the image loads.
	wide.name2 = 200;
	im.stores[2].stock.push_back(wide);
	ASSERT_FALSE(load(im.bytes())) << "an ego index past its table refuses the object";

	im.stores[2].stock.clear();
	ASSERT_TRUE(load(im.bytes()));
	// Pack objects close up, so without the sword the other two move from places 1 and 2 to 0 and
	// 1.
	const int first = sword ? 1 : 0;
	if (sword) {
		EXPECT_EQ(inventory[0].sval, SV_SWORD_31 + 2);
	}
	EXPECT_EQ(inventory[first].to_h, k_info[kind].to_h);
	EXPECT_EQ(inventory[first].name1, 0);
	EXPECT_EQ(inventory[first].dd, k_info[kind].dd);
	EXPECT_EQ(inventory[first].tval, k_info[kind].tval);
	EXPECT_EQ(inventory[first + 1].dd, 4);
	EXPECT_EQ(inventory[first + 1].ds, 6);
	EXPECT_EQ(inventory[first + 1].name1, 0);
	EXPECT_EQ(inventory[first + 1].name2, 0);
}

TEST_F(SaveReader, EgoItemsKeepLargerDiceOfTheSameSidesAndAPvalTheirPowersNeed)
{
	s16b ego = 0;
	// Takes the first ego that has a name, a cost above 0 and at least one of the low 16 bits of
	// flags1 set. Those bits are the powers that need a pval; without them the check for a pval of
	// 1 below would not hold.
	for (int e = 1; e < z_info->e_max && !ego; e++)
		if (e_info[e].name && e_info[e].cost > 0 && (e_info[e].flags1 & 0xFFFF)) ego = static_cast<s16b>(e);
	s16b weapon = 0;
	for (s16b k : world.wearable_kinds())
		if (!weapon && k_info[k].dd > 0 && k_info[k].ds > 0) weapon = k;
	// If either search came up empty its index is still 0, and the test stops here.
	ASSERT_TRUE(ego && weapon);
	const object_kind &k = k_info[weapon];

	SaveImage im = image();
	im.inventory.clear();
	ImageItem same_sides = item(weapon);
	same_sides.name2 = static_cast<byte>(ego);
	// Two dice more than the kind has. For a kind of 2d5, the first object is saved as 4d5 and
	// keeps it; the second is saved as 4d6 and falls back to 2d5, because its sides differ.
	same_sides.dd = static_cast<byte>(k.dd + 2);
	same_sides.ds = k.ds;
	ImageItem other_sides = same_sides;
	other_sides.ds = static_cast<byte>(k.ds + 1);
	ImageItem cursed = item(weapon);
	// A negative pval on an object without an ego must set IDENT_BROKEN on loading.
	cursed.pval = -2;
	im.inventory = {{0, same_sides}, {1, other_sides}, {2, cursed}};
	ASSERT_TRUE(load(im.bytes()));
	EXPECT_EQ(inventory[0].dd, k.dd + 2);
	// The object was saved with a pval of 0, and its ego's powers raise that to 1.
	EXPECT_EQ(inventory[0].pval, 1);
	EXPECT_EQ(inventory[1].dd, k.dd);
	EXPECT_EQ(inventory[1].ds, k.ds);
	EXPECT_TRUE(inventory[2].ident & IDENT_BROKEN);
	EXPECT_FALSE(inventory[0].ident & IDENT_BROKEN);
}

TEST_F(SaveReader, FiddleModeNotesEveryBlockAsItIsRead)
{
	SaveImage im = image();
	// Without this option the file has no random artifact block and its note would be missing. The
	// block may be empty: randart_count is still 0.
	im.rand_artifacts = true;
	world.write_save(im.bytes());
	// Does the steps of load() by hand, so that arg_fiddle is set after the reset and before the
	// file is read.
	world.reset();
	arg_fiddle = true;
	watch();
	ASSERT_TRUE(load_player());
	for (cptr what : {"Loading a 0.6.0 savefile...", "Loaded Randomizer Info", "Loaded Option Flags",
	                  "Loaded Messages", "Loaded Monster Memory", "Loaded Object Memory", "Loaded Quests",
	                  "Loaded Artifacts", "Loaded extra information", "Loaded Random Artifacts",
	                  "Restoring Dungeon..."})
		EXPECT_TRUE(shown(what)) << what;
}

TEST_F(SaveReader, ACharacterBelowZeroHitPointsKeepsWhatKilledHim)
{
	SaveImage im = image();
	// With the image's usual 20 hit points died_from becomes "(alive and well)", as
	// EachAcceptedLayoutLoadsWithWhatItLacksFilledIn checks; below zero that replacement must not
	// happen.
	im.chp = -3;
	ASSERT_TRUE(load(im.bytes()));
	EXPECT_STREQ(p_ptr->died_from, "(saved)");
}

// Goes through three ways a file can fail to be read. A missing file counts as success with
// character_loaded still false, so a caller has to look at both; the other two return false.
TEST_F(SaveReader, OnlyAMissingFileStartsANewCharacter)
{
	const std::string path = world.save_path();
	fs::remove(path);
	watch();
	EXPECT_TRUE(load_player());
	EXPECT_FALSE(character_loaded);
	EXPECT_TRUE(shown("Savefile does not exist."));

	// A save file that is there but cannot be read is an error.
	fs::create_directory(path);
	world.reset();
	watch();
	EXPECT_FALSE(load_player());
	// The version in the message is 0.0.0, as nothing could be read from the file.
	EXPECT_TRUE(shown("Error (Cannot read savefile) reading 0.0.0 savefile."));
	// Clears the directory away so that a plain file can be made under the same name.
	fs::remove(path);

	{
		std::ofstream plain(path);
		plain << "x";
	}
	// The path now runs through a plain file as if it were a directory. Opening it fails with
	// another error than "no such file", so it must not be taken for a missing save.
	std::snprintf(savefile, sizeof(savefile), "%s/inside", path.c_str());
	watch();
	EXPECT_FALSE(load_player());
	EXPECT_TRUE(shown("Error (Cannot open savefile) reading 0.0.0 savefile."));
	// Puts the global file name back to the one the world set up.
	std::snprintf(savefile, sizeof(savefile), "%s", path.c_str());
}

} // namespace
