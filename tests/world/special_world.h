// The game's real terrain, location maps, monster races and object kinds
// installed as the live info arrays, on a cleared level with empty object
// and monster lists, a race allocation table like the start-up's, a player
// at the surface of a location and a headless screen, for building special
// levels the way the level generator does.
//
//   SpecialWorld world;              // the town at depth 0, seed 1
//   world.enter(LOC_BAKERY, 0);      // a fresh level, player record reset
//   wilderness_gen(LOC_BAKERY, 0);
//   EXPECT_EQ(world.map(26).at(p_ptr->py, p_ptr->px), '@');
//
// The library is read once per process; each SpecialWorld works on copies
// of its arrays (placement changes the races' counts), and everything it
// changed comes back when it dies: the info pointers and headers, the
// lists, the player record, the generator's globals and the random state.
#pragma once

#include "platform/basic_types.h"
#include "support/headless_term.h"

#include <cstdint>
#include <string>
#include <vector>

struct monster_race;
struct object_kind;

// One record of the location file as laid on the level.
struct LaidMap {
	int rec = 0;
	int hgt = 0;
	int wid = 0;
	std::string text;

	int top() const { return (66 - hgt) / 2; }
	int left() const { return (198 - wid) / 2; }
	// The map character over level grid (y, x); ' ' off the map.
	char at(int y, int x) const;
};

class SpecialWorld {
public:
	SpecialWorld();
	~SpecialWorld();
	SpecialWorld(const SpecialWorld &) = delete;
	SpecialWorld &operator=(const SpecialWorld &) = delete;

	// Why the library could not be installed ("" when it was).
	const std::string &failure() const { return failure_; }

	// A fresh level for arriving at a location: the grid cleared to
	// permanent rock, the lists emptied, the races' counts reset, a new
	// player record at the location and depth, and the random generator
	// seeded.
	void enter(int loc, int depth, u32b seed = 1);

	LaidMap map(int rec) const;
	int map_count() const;
	const monster_race &race(int r_idx) const;
	// The copies in use, for a test that breaks a record on purpose.
	object_kind &kind(int k_idx);
	void set_map_size(int rec, int hgt, int wid);

	// Replaces one record of the location file with a map of our own
	// (rows of equal width) for the life of the world.
	void set_map(int rec, const std::vector<std::string> &rows);

	// What is wrong with the level as any special level must have it: the
	// border is permanent rock; the player's grid holds his mark and he can
	// stand there; every monster and floor object lies inside the border on
	// a grid that records it, and every grid's record names a live one.
	// "" when nothing is.
	std::string level_faults() const;

	// A digest of the level: terrain, grid flags, monsters by race and
	// objects by kind and pval, and the player's grid.
	std::uint64_t level_hash() const;

private:
	void install();
	void restore();

	std::string failure_;
	HeadlessTerm term_{80, 24};
	struct Saved;
	Saved *saved_;
	struct Copies;
	Copies *copies_;
};
