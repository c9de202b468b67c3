// The invariants of a level that must hold whenever the game waits for the
// player: after generation and after every game turn.
//
//   EXPECT_EQ(check_level(), std::vector<std::string>{});
//
// check_level() reads the level globals and returns one line of text per
// broken rule (at most a few dozen), or nothing when the level is sound:
//   - the outer border is permanent wall, and CAVE_WALL agrees with the
//     feature of every grid;
//   - on a complete level the player stands inside the level, on a grid
//     without CAVE_WALL, marked -1 there and nowhere else;
//   - every live monster and object lies inside the level on a grid that
//     can hold it, is recorded in its grid (or its holder), and every grid
//     index points back at a live record there; the counts, high-water
//     marks and race counts agree with the lists;
//   - a level of the town's dungeon has its staircases: the town a down
//     staircase and no up one; a dungeon level at least one, and none
//     leading down on a quest level or at the bottom (not while the level
//     is being left: the depth then already names the next level);
//   - the feeling agrees with the rating and the good-item flag it was
//     drawn from (the rating only grows once the level is made).
// It does no allocation beyond its answer and one count per race, so it is
// cheap enough to run after every turn.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> check_level();
