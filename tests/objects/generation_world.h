// The game's own object kinds, artifacts and ego types, with allocation
// tables built from them as start-up builds them, for the object
// generation tests.
//
// While a GenerationWorld lives, k_info, a_info and e_info (and their name
// buffers) are private copies of the library's records that a test may
// change freely, the kind and ego allocation tables are built from them,
// the level grid is a room of floor with the player in it, at a depth
// the test chooses.  The level state that generation reads and writes
// (object_level, rating, good_item_flag, opening_chest, coin_type), the
// options adult_no_artifacts and cheat_peek, the random generator and every
// table pointer come back as they were when it dies.
#pragma once

#include "objects/alloc.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/object_world.h"
#include "platform/rand.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class GenerationWorld {
public:
	// The player at `depth` (location 0), object_level the same, and the
	// random generator seeded with `seed`.
	explicit GenerationWorld(int depth = 10, u32b seed = 42);
	~GenerationWorld();
	GenerationWorld(const GenerationWorld &) = delete;
	GenerationWorld &operator=(const GenerationWorld &) = delete;

	// Moves the player (and object_level) to another depth.
	void set_depth(int depth);

	// The first kind of a class and sub-kind, as lookup_kind finds it;
	// the test fails when the library has none.
	s16b kind_of(int tval, int sval) const;
	// A fresh object of a kind.
	object_type prepared(int tval, int sval) const;

	// The kind allocation table again, from the kinds as they are now.
	void rebuild_alloc();

	std::vector<object_kind> &kinds() { return kinds_; }
	std::vector<artifact_type> &artifacts() { return arts_; }
	std::vector<ego_item_type> &egos() { return egos_; }
	std::vector<alloc_entry> &kind_table() { return kind_table_; }
	std::vector<alloc_entry> &ego_table() { return ego_table_; }

private:
	ObjectWorld base_;
	std::vector<object_kind> kinds_;
	std::vector<artifact_type> arts_;
	std::vector<ego_item_type> egos_;
	std::vector<char> k_names_, a_names_, e_names_;
	std::vector<alloc_entry> kind_table_, ego_table_;

	struct saved_state;
	std::unique_ptr<saved_state> saved_;
};

// The (index, level, prob) rows of an allocation table, sorted by level and
// then index as start-up sorts them.
std::vector<alloc_entry> build_alloc_rows(const std::vector<std::array<int, 3>> &entries);
