// Putting a save on disk: a save that fails keeps the old file and says so,
// a panic save keeps the last good file beside it, and a save killed at any
// write, sync or rename leaves either the old game or the new one.
#include "files/panic_save.h"
#include "files/save.h"
#include "files/save_io.h"
#include "support/save_world.h"
#include "support/virtual_clock.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<byte> read_bytes(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	return std::vector<byte>(std::istreambuf_iterator<char>(in), {});
}

class SaveReplace : public ::testing::Test {
protected:
	void SetUp() override
	{
		world.make_character(6, true);
		p_ptr->au = 1111;
		ASSERT_TRUE(save_player());
		old_file = world.save_bytes();
		character_saved = false;
		p_ptr->au = 2222;
	}

	// The gold of the game the save file on disk holds (0: it does not load).
	s32b gold_on_disk()
	{
		const GameState now = GameState::now();
		world.reset();
		const s32b gold = load_player() && character_loaded ? p_ptr->au : 0;
		now.apply();
		return gold;
	}

	VirtualClock clock;
	SaveWorld world;
	std::vector<byte> old_file;
};

TEST_F(SaveReplace, ASaveThatCannotBeMadeKeepsTheOldFileAndSaysSo)
{
	// A directory where the new file would be made.
	const std::string blocker = world.save_path() + ".new";
	fs::create_directories(blocker + "/inner");
	EXPECT_FALSE(save_player());
	EXPECT_FALSE(character_saved);
	EXPECT_EQ(world.save_bytes(), old_file);
	EXPECT_EQ(gold_on_disk(), 1111);
	fs::remove_all(blocker);
}

TEST_F(SaveReplace, ASaveThatCannotTakeTheOldFilesPlaceLeavesNoNewFileBehind)
{
	const std::string path = world.save_path();
	fs::remove(path);
	fs::create_directories(path + "/inner");
	EXPECT_FALSE(save_player());
	EXPECT_FALSE(character_saved);
	EXPECT_FALSE(fs::exists(path + ".new"));
	EXPECT_TRUE(fs::is_directory(path + "/inner"));
	fs::remove_all(path);
}

TEST_F(SaveReplace, AWriteThatFailsPartWayKeepsTheOldFile)
{
	const pid_t pid = fork();
	ASSERT_GE(pid, 0);
	if (pid == 0) {
		// Files may grow to 4 KiB only: the new save's writes fail past it.
		std::signal(SIGXFSZ, SIG_IGN);
		struct rlimit limit = {4096, 4096};
		setrlimit(RLIMIT_FSIZE, &limit);
		_exit(save_player() ? 1 : 0);
	}
	int status = 0;
	waitpid(pid, &status, 0);
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save reported success";
	EXPECT_EQ(world.save_bytes(), old_file);
	EXPECT_FALSE(fs::exists(world.save_path() + ".new"));
}

TEST_F(SaveReplace, APanicSaveKeepsTheLastGoodFileBesideIt)
{
	ASSERT_TRUE(panic_save_player());
	EXPECT_TRUE(character_saved);
	EXPECT_TRUE(character_loaded);
	EXPECT_EQ(read_bytes(world.save_path() + ".bak"), old_file);
	EXPECT_EQ(gold_on_disk(), 2222);

	// An ordinary save, even of a character once panic-saved, leaves the
	// backup alone.
	ASSERT_TRUE(save_player());
	EXPECT_EQ(read_bytes(world.save_path() + ".bak"), old_file);
	p_ptr->panic_save = 0;
	ASSERT_TRUE(save_player());
	EXPECT_EQ(read_bytes(world.save_path() + ".bak"), old_file);
}

TEST_F(SaveReplace, WithoutASaveFileNameNothingIsSaved)
{
	savefile[0] = '\0';
	EXPECT_FALSE(save_player());
	EXPECT_FALSE(character_saved);
}

int steps_until_kill = 0;
int steps_seen = 0;

void kill_at_step(save_step)
{
	if (++steps_seen == steps_until_kill) kill(getpid(), SIGKILL);
}

TEST_F(SaveReplace, ASaveKilledAtAnyStepLeavesTheOldGameOrTheNewOne)
{
	const GameState new_game = GameState::now();
	int kills = 0;
	bool finished = false;
	bool saw_new_after_kill = false;
	for (int step = 1; step < 200 && !finished; step++) {
		SCOPED_TRACE("killed before step " + std::to_string(step));
		world.write_save(old_file);
		fs::remove(world.save_path() + ".new");
		new_game.apply();

		const pid_t pid = fork();
		ASSERT_GE(pid, 0);
		if (pid == 0) {
			steps_until_kill = step;
			save_step_hook = kill_at_step;
			_exit(save_player() ? 0 : 1);
		}
		int status = 0;
		waitpid(pid, &status, 0);
		const s32b gold = gold_on_disk();
		if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
			kills++;
			EXPECT_TRUE(gold == 1111 || gold == 2222) << "the save on disk holds " << gold;
			saw_new_after_kill = saw_new_after_kill || gold == 2222;
		} else {
			finished = true;
			ASSERT_TRUE(WIFEXITED(status));
			EXPECT_EQ(WEXITSTATUS(status), 0);
			EXPECT_EQ(gold, 2222);
		}
	}
	EXPECT_TRUE(finished);
	// Many writes, the file's sync, the rename and the directory's sync.
	EXPECT_GT(kills, 4);
	EXPECT_TRUE(saw_new_after_kill) << "a kill after the rename must find the new game";
}

} // namespace
