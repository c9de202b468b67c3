// The copy of the last good save that a panic save keeps beside its own,
// and the emergency exit, with the game's real save file.
#include "files/panic_save.h"

#include "files/save.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/save_world.h"
#include "support/virtual_clock.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path &p)
{
	std::ifstream in(p, std::ios::binary);
	if (!in) return "<missing>";
	std::ostringstream s;
	s << in.rdbuf();
	return s.str();
}

void write_file(const fs::path &p, const std::string &text)
{
	std::ofstream(p, std::ios::binary) << text;
}

class LastGoodSave : public ::testing::Test {
protected:
	void SetUp() override
	{
		std::string tmpl = (fs::temp_directory_path() / "vesklar-panic-XXXXXX").string();
		ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
		dir_ = tmpl;
		save_ = dir_ / "Tester";
		std::snprintf(savefile, sizeof(savefile), "%s", save_.c_str());
	}
	void TearDown() override { fs::remove_all(dir_); }

	fs::path bak() const { return save_.string() + ".bak"; }

	// A started game with a living character saved once in its own
	// library; the save file is that library's from now on.
	SaveWorld &start_game()
	{
		world_.emplace();
		world_->make_character(3, false);
		EXPECT_TRUE(save_player());
		character_saved = false;
		return *world_;
	}

	GlobalGuard<decltype(savefile)> keep_savefile_{savefile};
	fs::path dir_;
	fs::path save_;
	VirtualClock clock_;
	std::optional<SaveWorld> world_;
};

TEST_F(LastGoodSave, IsCopiedWholeAndReplacesAnOlderCopy)
{
	std::string big(100000, 'x');
	big[99999] = 'y';
	write_file(save_, big);
	write_file(bak(), "an older copy");
	// Left by a copy that was cut short.
	write_file(save_.string() + ".bak.new", "half");

	EXPECT_TRUE(keep_last_good_save());
	EXPECT_EQ(read_file(bak()), big);
	EXPECT_EQ(read_file(save_), big);
	EXPECT_FALSE(fs::exists(save_.string() + ".bak.new"));
}

TEST_F(LastGoodSave, NothingToKeepLeavesNoCopy)
{
	EXPECT_FALSE(keep_last_good_save());
	EXPECT_FALSE(fs::exists(bak()));

	savefile[0] = '\0';
	EXPECT_FALSE(keep_last_good_save());
	EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(LastGoodSave, AFailedCopyLeavesTheOldCopyAlone)
{
	write_file(save_, "new state");
	write_file(bak(), "the old copy");
	// The temporary file cannot be made where a directory stands.
	fs::create_directories(save_.string() + ".bak.new/inside");
	bool kept = keep_last_good_save();
	EXPECT_FALSE(kept);
	EXPECT_EQ(read_file(bak()), "the old copy");
}

TEST_F(LastGoodSave, ThePanicSaveMarksTheCharacter)
{
	SaveWorld &world = start_game();
	const std::string good = read_file(world.save_path());
	EXPECT_TRUE(panic_save_player());
	EXPECT_EQ(p_ptr->panic_save, 1);
	EXPECT_STREQ(p_ptr->died_from, "(panic save)");
	EXPECT_EQ(read_file(world.save_path() + ".bak"), good);

	// The mark is in the file: the game it gives back knows it.
	world.reset();
	ASSERT_TRUE(load_player());
	EXPECT_TRUE(character_loaded);
	EXPECT_EQ(p_ptr->panic_save, 1);
}

TEST_F(LastGoodSave, TheEmergencyExitSavesOnlyWhatNeedsSaving)
{
	GlobalGuard keep_generated(character_generated);
	GlobalGuard keep_saved(character_saved);
	character_generated = false;
	EXPECT_EXIT(exit_game_panic(), testing::ExitedWithCode(1), "panic");

	SaveWorld &world = start_game();
	character_generated = true;
	const std::string good = read_file(world.save_path());
	const std::string bak = world.save_path() + ".bak";

	// Just saved: nothing is written.
	character_saved = true;
	EXPECT_EXIT(exit_game_panic(), testing::ExitedWithCode(1), "panic");
	EXPECT_EQ(read_file(world.save_path()), good);
	EXPECT_FALSE(fs::exists(bak));

	// Struck down before the game could see to it: saved as alive, since a
	// file of a dead character would only give a new one.
	character_saved = false;
	p_ptr->chp = -3;
	p_ptr->is_dead = true;
	EXPECT_EXIT(exit_game_panic(), testing::ExitedWithCode(1), "panic save succeeded!");
	EXPECT_EQ(read_file(bak), good);
	world.reset();
	ASSERT_TRUE(load_player());
	EXPECT_TRUE(character_loaded);
	EXPECT_EQ(p_ptr->panic_save, 1);
	EXPECT_EQ(p_ptr->chp, -3);
}

} // namespace
