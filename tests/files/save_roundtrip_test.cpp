// Saving and loading a whole game: every saved table comes back as it was,
// the file is laid out as the reader of any copy of the game expects, and
// a dead character's file starts a new one.
#include "files/options.h"
#include "files/save.h"
#include "files/save_read.h"
#include "files/save_write.h"
#include "platform/main.h"
#include "platform/message.h"
#include "support/save_world.h"
#include "support/virtual_clock.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

u16b u16_at(const std::vector<byte> &v, std::size_t at)
{
	return static_cast<u16b>(v.at(at) | (v.at(at + 1) << 8));
}

u32b u32_at(const std::vector<byte> &v, std::size_t at)
{
	return static_cast<u32b>(v.at(at)) | (static_cast<u32b>(v.at(at + 1)) << 8) |
	       (static_cast<u32b>(v.at(at + 2)) << 16) | (static_cast<u32b>(v.at(at + 3)) << 24);
}

class SaveRoundTrip : public ::testing::Test {
protected:
	VirtualClock clock;
	SaveWorld world;
};

struct RoundTripCase {
	const char *name;
	int depth;
	bool full;
	bool rand_artifacts;
	bool compress;
};

class SaveRoundTripCases : public SaveRoundTrip, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SaveRoundTripCases, LoadingGivesBackEverySavedTableAndSavingAgainTheSameFile)
{
	const RoundTripCase &c = GetParam();
	world.make_character(c.depth, c.full);
	if (c.full) {
		// Lists filled to their limits, whose counts the file then holds.
		ASSERT_EQ(o_max, z_info->o_max);
		ASSERT_EQ(m_max, z_info->m_max);
		ASSERT_EQ(store[STORE_HOME].stock_num, STORE_INVEN_MAX);
	}
	op_ptr->opt[OPT_adult_rand_artifacts] = c.rand_artifacts;
	op_ptr->opt[OPT_compress_savefile] = c.compress;
	ASSERT_TRUE(save_player());
	EXPECT_TRUE(character_saved);
	const GameState saved = GameState::now();
	const std::vector<byte> first = world.save_bytes();

	world.reset();
	ASSERT_TRUE(load_player());
	EXPECT_TRUE(character_loaded);
	EXPECT_EQ(saved.difference(GameState::now()), "");

	ASSERT_TRUE(save_player());
	std::vector<byte> a = save_values(first);
	std::vector<byte> b = save_values(world.save_bytes());
	ASSERT_EQ(a.size(), b.size());
	// Only the save counter and the two sums may differ.
	EXPECT_EQ(u16_at(b, 14), u16_at(a, 14) + 1);
	for (std::size_t i : {14, 15}) a[i] = b[i] = 0;
	a.resize(a.size() - 8);
	b.resize(b.size() - 8);
	EXPECT_EQ(a, b);
}

INSTANTIATE_TEST_SUITE_P(Games, SaveRoundTripCases,
                         ::testing::Values(RoundTripCase{"TownWalk", 0, false, false, false},
                                           RoundTripCase{"FullListsAtDepth30", 30, true, false, false},
                                           RoundTripCase{"CompressedLog", 12, true, false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The names of random artifacts are never saved: the reader has them made
// again from the seed.
TEST_F(SaveRoundTrip, RandomArtifactRecordsComeBackWithoutTheirNames)
{
	world.make_character(5, false);
	op_ptr->opt[OPT_adult_rand_artifacts] = true;
	for (int i = 1; i < z_info->a_max; i++) {
		a_info[i].to_h = static_cast<s16b>(i);
		a_info[i].flags2 = 0x1000u + static_cast<u32b>(i);
		a_info[i].randtime = static_cast<u16b>(3 * i);
	}
	const std::vector<artifact_type> before(a_info, a_info + z_info->a_max);
	ASSERT_TRUE(save_player());
	const std::size_t with_block = world.save_bytes().size();
	op_ptr->opt[OPT_adult_rand_artifacts] = false;
	ASSERT_TRUE(save_player());
	// A count, then 39 bytes an artifact, only while the option is on.
	EXPECT_EQ(with_block - world.save_bytes().size(), 2u + 39u * z_info->a_max);
	op_ptr->opt[OPT_adult_rand_artifacts] = true;
	ASSERT_TRUE(save_player());

	world.reset();
	ASSERT_TRUE(load_player());
	for (int i = 0; i < z_info->a_max; i++) {
		SCOPED_TRACE(i);
		artifact_type expect = before[i];
		expect.name = a_info[i].name;
		EXPECT_EQ(std::memcmp(&expect, &a_info[i], sizeof(expect)), 0);
		EXPECT_EQ(a_info[i].name != 0, a_info[i].tval != 0);
	}
}

TEST_F(SaveRoundTrip, TheFileStartsWithItsVersionAndFixedBlocksAtFixedPlaces)
{
	world.make_character(3, false);
	ASSERT_TRUE(save_player());
	const std::vector<byte> file = world.save_bytes();
	ASSERT_GT(file.size(), 430u);
	EXPECT_EQ(std::vector<byte>(file.begin(), file.begin() + 4), (std::vector<byte>{0, 6, 0, 0}));

	const std::vector<byte> v = save_values(file);
	EXPECT_EQ(u32_at(v, 4), 0u);                                   // sf_xtra
	EXPECT_EQ(u32_at(v, 8), 1700000000u);                          // the time of the save
	EXPECT_EQ(u16_at(v, 12), 2);                                   // lives
	EXPECT_EQ(u16_at(v, 14), 6);                                   // saves: one more than before
	EXPECT_EQ(u16_at(v, 26), Rand_place);
	EXPECT_EQ(u32_at(v, 28), Rand_state[0]);
	EXPECT_EQ(v[296], 3);                                          // delay factor
	EXPECT_EQ(v[297], 4);                                          // hit-point warning
	EXPECT_EQ(u16_at(v, 428), 30);                                 // messages

	// The sums: values, then the stored bytes including those of the first.
	u32b values = 0;
	u32b stored = 0;
	for (std::size_t i = 4; i + 8 < file.size(); i++) {
		values += v[i];
		stored += file[i];
	}
	EXPECT_EQ(u32_at(v, file.size() - 8), values);
	for (std::size_t i = file.size() - 8; i < file.size() - 4; i++) stored += file[i];
	EXPECT_EQ(u32_at(v, file.size() - 4), stored);
}

TEST_F(SaveRoundTrip, TwoSavesDifferFromTheFirstChangedFieldOn)
{
	world.make_character(3, false);
	ASSERT_TRUE(save_player());
	const std::vector<byte> first = world.save_bytes();
	ASSERT_TRUE(save_player());
	const std::vector<byte> second = world.save_bytes();
	ASSERT_EQ(first.size(), second.size());
	// The save counter (offset 14) changed; every stored byte after it differs
	// only when the chain carried the change, and so almost all of them do.
	EXPECT_EQ(std::vector<byte>(first.begin(), first.begin() + 14), std::vector<byte>(second.begin(), second.begin() + 14));
	std::size_t differing = 0;
	for (std::size_t i = 14; i < first.size(); i++) differing += first[i] != second[i];
	EXPECT_GT(differing, (first.size() - 14) * 9 / 10);
}

TEST_F(SaveRoundTrip, OnlyTheNewestFortyMessagesAreKeptWhenTheFileIsCompressed)
{
	world.make_character(3, false);
	for (int i = 0; i < 2000; i++) message_add(("Noise " + std::to_string(i)).c_str(), MSG_GENERIC);
	op_ptr->opt[OPT_compress_savefile] = true;
	ASSERT_TRUE(save_player());
	EXPECT_EQ(u16_at(save_values(world.save_bytes()), 428), 40);

	world.reset();
	ASSERT_TRUE(load_player());
	ASSERT_EQ(message_num(), 40);
	EXPECT_STREQ(message_str(0), "Noise 1999");
	EXPECT_STREQ(message_str(39), "Noise 1960");
}

TEST_F(SaveRoundTrip, ADeadCharactersFileHasNoLevelAndStartsANewCharacterWithOneMoreLife)
{
	world.make_character(8, false);
	ASSERT_TRUE(save_player());
	const std::size_t living_size = world.save_bytes().size();

	world.make_character(8, false);
	p_ptr->is_dead = true;
	ASSERT_TRUE(save_player());
	const std::vector<byte> dead = world.save_bytes();
	EXPECT_LT(dead.size() + 13068 / 255 * 2, living_size);

	world.reset();
	ASSERT_TRUE(load_player());
	EXPECT_FALSE(character_loaded);
	EXPECT_FALSE(character_dungeon);
	EXPECT_FALSE(p_ptr->is_dead);
	EXPECT_EQ(sf_lives, 3);
	EXPECT_EQ(turn, 0);
	EXPECT_EQ(old_turn, 0);

	// In wizard mode the dead character itself comes back.
	world.reset();
	arg_wizard = true;
	ASSERT_TRUE(load_player());
	EXPECT_TRUE(character_loaded);
	EXPECT_FALSE(p_ptr->is_dead);
	EXPECT_EQ(turn, 123456);
	EXPECT_EQ(sf_lives, 2);
}

TEST_F(SaveRoundTrip, TheLevelRunsStartWithAnEmptyRunAndBreakEvery255Grids)
{
	world.make_character(3, false);
	ASSERT_TRUE(wr_savefile_new());
	const std::size_t start = sf_output().size();
	// The first 300 grids are lit, nothing else has flags.
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_info[y][x] &= static_cast<byte>(~0x0F);
	for (int g = 0; g < 300; g++) cave_info[g / DUNGEON_WID][g % DUNGEON_WID] |= CAVE_GLOW;
	wr_dungeon();
	const std::vector<byte> out = sf_output();
	std::vector<byte> v;
	for (std::size_t i = start; i < out.size(); i++) v.push_back(out[i] ^ out[i - 1]);
	ASSERT_GT(v.size(), 30u);
	EXPECT_EQ(u16_at(v, 0), 3);     // depth
	EXPECT_EQ(u16_at(v, 4), 10);    // py
	EXPECT_EQ(u16_at(v, 6), 10);    // px
	EXPECT_EQ(u16_at(v, 8), 66);
	EXPECT_EQ(u16_at(v, 10), 198);
	EXPECT_EQ((std::vector<byte>(v.begin() + 16, v.begin() + 24)),
	          (std::vector<byte>{0, 0, 255, CAVE_GLOW, 45, CAVE_GLOW, 255, 0}));

	// The feature runs follow the flag runs: the top row and the first grid
	// of the second are permanent rock.
	std::size_t at = 16;
	for (long grids = 0; grids < 66L * 198; at += 2) grids += v.at(at);
	EXPECT_EQ(v.at(at), 0);
	EXPECT_EQ(v.at(at + 1), 0);
	EXPECT_EQ(v.at(at + 2), 198 + 1);
	EXPECT_EQ(v.at(at + 3), FEAT_PERM_SOLID);
}

} // namespace
