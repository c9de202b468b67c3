// A small world for the player's movement and looking tests: the object
// world of the object tests (kinds, an object list, a monster list, a level
// grid), plus named terrain, a few monster races with their lore, a
// headless screen, a message log and a fresh player standing in it.
//
// While a PlayerWorld lives the player record, the options, the pack, the
// info pointers and the hooks it replaces are its own; all of them come
// back when it dies, so tests may change any of them freely.
#pragma once

#include "objects/object_world.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "support/info_fixture.h"

#include "monsters/lore.h"
#include "monsters/race.h"
#include "world/feature.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Races of the world.
enum : s16b {
	R_ORC = 1,     // male, 'o'
	R_WITCH,       // female, 'p'
	R_GHOST,       // 'G', undead
	R_KING,        // unique, 'o'
	R_HIDDEN,      // the last race: never listed
	R_MAX
};

class PlayerWorld : public ::testing::Test {
protected:
	PlayerWorld();
	~PlayerWorld() override;

	// Lays a map with its top-left character on grid (0, 0), so a picture's
	// row and column are the grid's.
	// Each map is a fresh level: solid rock around it, and no objects or
	// monsters left from an earlier one.
	static void lay(const GridPicture &rows);
	// A visible, awake monster of a race at full health; its index.
	s16b monster(int y, int x, int r_idx = R_ORC);
	// An object of a kind on a grid's pile (newest first), seen unless told
	// otherwise; its index.
	s16b drop(int y, int x, int k_idx, int number = 1, bool seen = true);
	// Marks every grid of the laid map remembered.
	void remember_all();
	// Messages since the last call.
	std::vector<std::string> said();
	// The text of the top row, trailing blanks removed.
	std::string top_row() const;
	// The top row each time the game waited for a key, trailing blanks
	// removed.
	std::vector<std::string> &prompts() { return prompts_; }

	ObjectWorld w_;
	HeadlessTerm term_{80, 24};
	std::vector<monster_race> races_;
	std::vector<monster_lore> lore_;
	std::vector<feature_type> feats_;
	std::vector<char> f_names_;
	std::vector<char> r_names_;
	std::vector<char> k_names_;

private:
	static errr recording_xtra(int n, int v);
	static PlayerWorld *self_;

	struct Saved;
	std::unique_ptr<Saved> saved_;
	std::unique_ptr<MessageCapture> log_;
	std::size_t seen_ = 0;
	std::vector<std::string> prompts_;
	errr (*base_xtra_)(int n, int v) = nullptr;
};
