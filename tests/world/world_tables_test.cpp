// The world's fixed tables: energy by speed, location names and panel rule,
// room extents, and the parse error texts.
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/location.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ExtractEnergy, MatchesTheSpeedBands)
{
	const struct {
		int speed;
		int energy;
	} cases[] = {
		{0, 1},    {69, 1},   {70, 2},   {86, 2},   {87, 3},   {94, 3},   {95, 4},
		{99, 4},   {100, 5},  {104, 6},  {109, 9},  {110, 10}, {120, 20}, {136, 36},
		{137, 36}, {138, 37}, {159, 44}, {160, 45}, {165, 46}, {170, 47}, {179, 48},
		{180, 49}, {199, 49},
	};
	// The samples sit mostly at the edges of runs of equal energy, and the failing speed is
	// appended to the message.
	for (const auto &c : cases)
		EXPECT_EQ(extract_energy[c.speed], c.energy) << "speed " << c.speed;
	// Starts at 1 because each entry is compared with the one before it. Together with the samples
	// this pins whole runs: speeds 70 and 86 both give 2, so no entry between them can differ
	// without a drop somewhere.
	for (int s = 1; s < MAX_SPEED; s++)
		EXPECT_GE(extract_energy[s], extract_energy[s - 1]) << s;
}

TEST(Locations, NamesMatchTheWorld)
{
	EXPECT_STREQ(display_loc[LOC_TOWN], "Town");
	EXPECT_STREQ(display_loc[LOC_DULK_HOUSE_2], "Dulk Fl 2 ");
	EXPECT_STREQ(display_loc[LOC_TOWER_FLOOR_9], "TokTw Fl 9");
	EXPECT_STREQ(display_loc[LOC_TOWER_FLOOR_1], "TokTw Fl 1");
	EXPECT_STREQ(display_loc[LOC_TOKYO_TOWER], "TokyoTower");
	EXPECT_STREQ(display_loc[LOC_PAGODA_FLOOR_6], "Pagoda Fl6");
	EXPECT_STREQ(display_loc[LOC_PAGODA_FLOOR_1], "Pagoda Fl1");
	EXPECT_STREQ(long_display_loc[LOC_FUN_ROOM], "Puzzle Land's treasure room");
	EXPECT_STREQ(long_display_loc[LOC_TOWER_FLOOR_9 + 1], "Tokyo Tower - Floor 8");
	EXPECT_STREQ(long_display_loc[LOC_PAGODA_FLOOR_1], "Pagoda - Floor 1");
	// Floors are numbered downwards as the index rises, so floor 9 comes first and floor 1 lies 9
	// - 1 = 8 entries later.
	EXPECT_EQ(LOC_TOWER_FLOOR_1 - LOC_TOWER_FLOOR_9, 8);
	EXPECT_EQ(LOC_PAGODA_FLOOR_1 - LOC_PAGODA_FLOOR_6, 5);
	EXPECT_EQ(LOC_PAGODA_FLOOR_1, MAX_LOCATIONS - 1);
	for (int i = 0; i < MAX_LOCATIONS; i++) {
		EXPECT_GT(std::strlen(display_loc[i]), 0u) << i;
		EXPECT_GT(std::strlen(long_display_loc[i]), 0u) << i;
	}
}

TEST(Locations, FixedPanelLocations)
{
	// Starts all false, so the loop below also catches a location that is fixed but not listed.
	// The list holds raw indices and must follow any renumbering of the locations.
	bool fixed[MAX_LOCATIONS] = {};
	for (int loc : {0, 3, 4, 11, 23, 24, 26, 28, 29, 30, 31, 32, 33, 34})
		fixed[loc] = true;
	for (int i = 0; i < MAX_LOCATIONS; i++)
		EXPECT_EQ(no_scroll[i], fixed[i]) << i;
}

TEST(Rooms, VaultsTakeTheLargestBlocks)
{
	EXPECT_EQ(room[ROOM_NORMAL].level, 1);
	EXPECT_EQ(room[ROOM_LESSER_VAULT].dy2, 1);
	// The field has to hold negative offsets; in an unsigned byte, -1 would read back as 255.
	EXPECT_EQ(room[ROOM_GREATER_VAULT].dy1, -1);
	EXPECT_EQ(room[ROOM_GREATER_VAULT].dx2, 3);
	EXPECT_EQ(room[ROOM_GREATER_VAULT].level, 10);
}

TEST(Features, WallRangeBoundsTheDoorsAndWalls)
{
	EXPECT_EQ(FEAT_WALL_FIRST, 32);
	EXPECT_EQ(FEAT_WALL_LAST, 65);
	EXPECT_EQ(FEAT_LOCKED_DOOR_FIRST + 7, FEAT_JAMMED_DOOR_FIRST);
	EXPECT_EQ(FEAT_JAMMED_DOOR_FIRST + 8, FEAT_SECRET_DOOR);
	// Both ends belong to the range, hence the + 1.
	EXPECT_EQ(FEAT_TELE_PAD_LAST - FEAT_TELE_PAD_FIRST + 1, 20);
	EXPECT_EQ(FEAT_COLOR_LAST - FEAT_COLOR_FIRST + 1, 6);
	EXPECT_EQ(FEAT_DUEL_GUILD, 100);
}

TEST(ParseErrors, TextsByCode)
{
	// Code 0 has no text, so its slot is compared as a pointer and not as a string.
	EXPECT_EQ(err_str[0], nullptr);
	EXPECT_STREQ(err_str[PARSE_ERROR_GENERIC], "parse error");
	EXPECT_STREQ(err_str[PARSE_ERROR_INVALID_FLAG], "invalid flag specification");
	EXPECT_STREQ(err_str[PARSE_ERROR_INVALID_ITEM_NUMBER], "invalid number of items (0-99)");
	EXPECT_STREQ(err_str[PARSE_ERROR_TOO_MANY_ENTRIES], "too many entries");
	EXPECT_EQ(PARSE_ERROR_TOO_MANY_ENTRIES, PARSE_ERROR_MAX - 1);
}

TEST(Header, CacheBlockLeadsTheDescriptor)
{
	// The cache writer and reader move the block as it stands in memory.
	header h{};
	// Both sides become void pointers because comparing the typed ones would convert the header
	// back to its base and match at any offset.
	EXPECT_EQ(static_cast<void *>(static_cast<header_block *>(&h)), static_cast<void *>(&h));
	EXPECT_EQ(sizeof(header_block), 36u);
}

}  // namespace
