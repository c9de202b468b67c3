// The game's real library loaded as the game loads it, with a character
// about to arrive on a level: the ground on which the level generator runs
// in tests and benchmarks.
//
//   LevelWorld world;                 // lib/ copied, loaded, character made
//   world.arrive(30, 1234);           // depth 30, main generator seeded
//   generate_cave();
//   EXPECT_EQ(check_level(), std::vector<std::string>{});
//
// arrive() empties the object and monster lists, brings every race and
// artifact back to what a new character finds (as character creation sets
// them), clears the quests and store closures and seeds the generator, so
// the same arrival always makes the same level.  While a LevelWorld lives
// the terminal is a plain one that draws nothing; when it dies the library
// is freed and the options, the player record, the random state, the level
// grid and lists' counts and the level globals are as they were before it
// was made.
#pragma once

#include "platform/basic_types.h"

#include <memory>
#include <string>
#include <vector>

class LevelWorld {
public:
	LevelWorld();
	~LevelWorld();
	LevelWorld(const LevelWorld &) = delete;
	LevelWorld &operator=(const LevelWorld &) = delete;

	// A fresh arrival at `depth` in the town's dungeon (location 0), the
	// main generator seeded with `seed`, turn 1 with the previous level
	// made at turn 0 (so the feeling is none), the town's seed fixed.
	void arrive(int depth, u32b seed);

	// Messages logged since the last arrival, oldest first.
	std::vector<std::string> messages() const;

private:
	struct Saved;
	std::unique_ptr<Saved> saved_;
	int first_message_ = 0;
};
