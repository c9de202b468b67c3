// The copy of the last good save that a panic save keeps beside its own,
// and the emergency exit.
#include "files/panic_save.h"

#include "files/save.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

	GlobalGuard<decltype(savefile)> keep_savefile_{savefile};
	fs::path dir_;
	fs::path save_;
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
	GlobalGuard keep_player(*p_ptr);
	write_file(save_, "good");
	panic_save_player();
	EXPECT_EQ(p_ptr->panic_save, 1);
	EXPECT_STREQ(p_ptr->died_from, "(panic save)");
	EXPECT_EQ(read_file(bak()), "good");
}

TEST_F(LastGoodSave, TheEmergencyExitSavesOnlyWhatNeedsSaving)
{
	GlobalGuard keep_player(*p_ptr);
	GlobalGuard keep_generated(character_generated);
	GlobalGuard keep_saved(character_saved);
	character_generated = false;
	EXPECT_EXIT(exit_game_panic(), testing::ExitedWithCode(1), "panic");

	character_generated = true;
	character_saved = false;
	write_file(save_, "good");
	EXPECT_EXIT(exit_game_panic(), testing::ExitedWithCode(1), "panic save (succeeded|failed)!");
	EXPECT_EQ(read_file(bak()), "good");
}

} // namespace
