// Running on hand-made levels: corridors followed round bends and into
// from an angle, the stops at forks, openings beside the player, things
// worth a look and the end of the way, and the limits on a run's length.
#include "player/move.h"

#include "files/options.h"
#include "player/player.h"
#include "player/player_world.h"
#include "support/grid_fixture.h"
#include "world/cave.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Path = std::vector<std::pair<int, int>>;

class Run : public PlayerWorld {
protected:
	Run()
	{
		p_ptr->skill_fos = 50;
		run_use_corners = true;
		run_cut_corners = false;
		run_ignore_doors = false;
		run_ignore_stairs = false;
		always_pickup = false;
		easy_floor = false;
	}

	// Lays a map the player knows, and runs in `dir` until the run ends;
	// the grids stepped on, in order.
	Path run(const GridPicture &rows, int dir)
	{
		lay(rows);
		remember_all();
		return run_on(dir);
	}
	Path run_on(int dir)
	{
		Path path;
		run_step(dir);
		path.emplace_back(p_ptr->py, p_ptr->px);
		// Far more turns than any run may take.
		for (int turn = 0; p_ptr->running && turn < 3000; turn++) {
			run_step(0);
			if (path.back() != std::make_pair<int, int>(p_ptr->py, p_ptr->px))
				path.emplace_back(p_ptr->py, p_ptr->px);
		}
		EXPECT_EQ(p_ptr->running, 0) << "the run ended";
		return path;
	}
};

TEST_F(Run, AStraightCorridorToItsEnd)
{
	const Path path = run({
		"#######",
		"#@....#",
		"#######",
	}, 6);
	EXPECT_EQ(path, (Path{{1, 2}, {1, 3}, {1, 4}, {1, 5}}));
	EXPECT_TRUE(p_ptr->update & PU_TORCH);
}

TEST_F(Run, ACorridorIsFollowedRoundItsBends)
{
	const GridPicture bend = {
		"#######",
		"#@...##",
		"####.##",
		"####.##",
		"#######",
	};
	EXPECT_EQ(run(bend, 6), (Path{{1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4}}));

	// Cutting the corner of a bend that is seen closed.
	run_cut_corners = true;
	EXPECT_EQ(run(bend, 6), (Path{{1, 2}, {1, 3}, {2, 4}, {3, 4}}));
}

TEST_F(Run, ARunStartedAtAnAngleTurnsIntoTheCorridor)
{
	const Path path = run({
		"########",
		"##.....#",
		"#@######",
		"#.######",
		"########",
	}, 9);
	EXPECT_EQ(path, (Path{{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}));
}

TEST_F(Run, AForkStopsTheRun)
{
	const Path path = run({
		"#########",
		"#@......#",
		"####.####",
		"####.####",
		"#########",
	}, 6);
	EXPECT_EQ(path.back(), std::make_pair(1, 4));

	// Three ways on stop it as well.
	const Path cross = run({
		"#########",
		"####.####",
		"#@......#",
		"####.####",
		"#########",
	}, 6);
	EXPECT_EQ(cross.back(), std::make_pair(2, 3));
}

TEST_F(Run, AlongARoomWallUntilTheWallOpens)
{
	const GridPicture room = {
		"#########",
		"#@......#",
		"#.......#",
		"#.......#",
		"#########",
	};
	EXPECT_EQ(run(room, 6).back(), std::make_pair(1, 7));

	GridPicture gap = room;
	gap[0][5] = '.';
	EXPECT_EQ(run(gap, 6).back(), std::make_pair(1, 4));
}

TEST_F(Run, ThingsWorthALookStopTheRunBesideThem)
{
	struct Case { char thing; bool *ignore; int stop_x; };
	const Case cases[] = {
		{'\'', nullptr, 4}, {'\'', &run_ignore_doors, 6},
		{'<', nullptr, 4},  {'<', &run_ignore_stairs, 6},
		{'+', nullptr, 4},  {':', nullptr, 4},
		{'^', nullptr, 4},  {'1', nullptr, 4},
	};
	for (const Case &c : cases) {
		run_ignore_doors = run_ignore_stairs = false;
		if (c.ignore) *c.ignore = true;
		std::string corridor = "#@.....#";
		corridor[5] = c.thing;
		const Path path = run({"########", corridor, "########"}, 6);
		EXPECT_EQ(path.back().second, c.stop_x) << c.thing << (c.ignore ? " ignored" : "");
	}
}

TEST_F(Run, SeenObjectsAndVisibleMonstersStopIt)
{
	const GridPicture corridor = {
		"#########",
		"#@......#",
		"#########",
	};
	lay(corridor);
	remember_all();
	drop(1, 5, K_JUNK);
	EXPECT_EQ(run_on(6).back(), std::make_pair(1, 4));

	// An object not yet seen is only found underfoot.
	lay(corridor);
	remember_all();
	drop(1, 5, K_JUNK, 1, false);
	EXPECT_EQ(run_on(6).back(), std::make_pair(1, 5));
	said();

	lay(corridor);
	remember_all();
	monster(1, 6);
	EXPECT_EQ(run_on(6).back(), std::make_pair(1, 5));
}

TEST_F(Run, ARunLastsItsCountOrAThousandSteps)
{
	std::string row(120, '.');
	row.front() = row.back() = '#';
	const GridPicture hall = {std::string(120, '#'), row, std::string(120, '#')};

	lay(hall);
	cave_m_idx[1][1] = -1;
	p_ptr->py = 1;
	p_ptr->px = 1;
	remember_all();
	run_step(6);
	EXPECT_EQ(p_ptr->running, 999);
	EXPECT_EQ(p_ptr->energy_use, 100);

	for (s16b count : {5, -3}) {
		lay(hall);
		cave_m_idx[1][1] = -1;
		p_ptr->py = 1;
		p_ptr->px = 1;
		remember_all();
		p_ptr->command_arg = count;
		const Path path = run_on(6);
		EXPECT_EQ(path.size(), count > 0 ? 5u : 117u) << count;
	}
}

TEST_F(Run, ARunWithNoDirectionNeverStarts)
{
	lay({
		"#####",
		"#@..#",
		"#####",
	});
	for (int dir : {5, 10, -1}) {
		p_ptr->running = 0;
		p_ptr->energy_use = 0;
		run_step(dir);
		EXPECT_EQ(p_ptr->px, 1) << dir;
		EXPECT_EQ(p_ptr->energy_use, 0) << dir;
	}
	// A run in progress whose heading is no direction stops.
	p_ptr->running = 10;
	p_ptr->run_old_dir = 0;
	p_ptr->run_cur_dir = 0;
	run_step(0);
	EXPECT_EQ(p_ptr->running, 0);
	EXPECT_EQ(p_ptr->px, 1);
}

TEST_F(Run, TheRunCommandRefusesConfusionAndKnownWalls)
{
	lay({
		"#####",
		"#@..#",
		"#####",
	});
	remember_all();
	p_ptr->confused = 3;
	do_cmd_run();
	EXPECT_EQ(said(), (std::vector<std::string>{"You are too confused!"}));
	EXPECT_EQ(p_ptr->energy_use, 0);

	p_ptr->confused = 0;
	p_ptr->command_dir = 0;
	term_.script_keys("8");
	do_cmd_run();
	EXPECT_EQ(said(), (std::vector<std::string>{"There is a wall in the way!"}));
	EXPECT_EQ(p_ptr->running, 0);

	p_ptr->command_dir = 0;
	term_.script_keys("6");
	do_cmd_run();
	EXPECT_EQ(p_ptr->px, 2);
	EXPECT_GT(p_ptr->running, 0);
}

}  // namespace
