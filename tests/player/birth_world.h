// The ground of the character-creation tests: the real library loaded by
// the game's start-up, a headless 80x24 screen with scripted keys, no
// character yet, and a fixed seed.  Everything creation touches that the
// library's own teardown does not free (the pack, the quests, the chosen
// race, class and sex, creation's rolled stats) is put back afterwards.
//
//   BirthWorld w;
//   w.term().script_keys("baaaan\x1b" "Ann\r\x1b");
//   player_birth();
//   EXPECT_EQ(w.screens().back()[23], ...);
#pragma once

#include "objects/inventory.h"
#include "objects/object.h"
#include "player/player.h"
#include "support/headless_term.h"
#include "support/level_world.h"
#include "world/quest.h"

#include <memory>
#include <string>
#include <vector>

class BirthWorld {
public:
	explicit BirthWorld(u32b seed = 42);
	~BirthWorld();
	BirthWorld(const BirthWorld &) = delete;
	BirthWorld &operator=(const BirthWorld &) = delete;

	HeadlessTerm &term() { return *term_; }

	// The screen rows as they stood at each wait for a key (with
	// `at_refresh`, at each refresh too), then the rows as they stand now.
	std::vector<std::vector<std::string>> screens(bool at_refresh = false) const;
	// The first screen, at a wait or a refresh, whose row `row` contains
	// `text`; empty when none does.
	std::vector<std::string> screen_with(int row, const std::string &text) const;

	// Choose race, class and sex rows directly, as the questions would.
	void choose(int sex, int race, int cls);

private:
	// What the world does not put back, saved before it is made.
	std::vector<object_type> inventory_;
	std::vector<quest> quests_;
	std::vector<s16b> stat_use_;
	const void *rp_ = nullptr;
	const void *cp_ = nullptr;
	const void *sp_ = nullptr;
	const void *mp_ = nullptr;
	bool generated_ = false;
	bool ring_ = false;
	std::unique_ptr<LevelWorld> world_;
	std::unique_ptr<HeadlessTerm> term_;
};

// Trailing blanks cut.
std::string trim_right(std::string s);
