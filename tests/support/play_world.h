// A game ready to be played in a test: the real library (LevelWorld), the
// headless terminal as the main window, and a fixed character standing on a
// freshly generated level.
//
//   PlayWorld game;                   // library loaded, 80x24 headless term
//   game.arrive(5, 1234);             // level 5 made, the character on it
//   game.term().script_keys("R\r");
//   process_game_turn();
//
// The character is a level-1 human warrior with 14 in every stat, normal
// speed, full hit points, well fed and holding nothing; every test may
// change any of it afterwards.  arrive() also enters the level as dungeon()
// does unless asked not to.  play_game() ends as a program's game ends:
// close_game() runs (give it the keys of its prompts), and the character
// is saved under its name in the library copy, as no save file is named
// while the PlayWorld lives.  When the PlayWorld dies the pack, the chosen
// race and class, the main loop's flags, the command reader, the
// command-line flags, the end-of-game flags, the save file's name, the
// flavours and the colour table are as they were before it was made
// (LevelWorld puts back the rest).
#pragma once

#include "platform/basic_types.h"
#include "support/headless_term.h"
#include "support/level_world.h"
#include "support/test_character.h"

#include <memory>
#include <string>
#include <vector>


class PlayWorld {
public:
	PlayWorld();
	~PlayWorld();
	PlayWorld(const PlayWorld &) = delete;
	PlayWorld &operator=(const PlayWorld &) = delete;

	// A fresh level at `depth` (0: the town) made from `seed`, with the test
	// character on it; entered as dungeon() enters a level when `enter`.
	void arrive(int depth, u32b seed, bool enter = true);

	HeadlessTerm &term() { return *term_; }
	LevelWorld &world() { return world_; }
	std::vector<std::string> messages() const { return world_.messages(); }
	// Whether any logged message since the arrival equals `text`.
	bool said(const std::string &text) const;

private:
	struct Saved;
	LevelWorld world_;
	std::unique_ptr<HeadlessTerm> term_;
	std::unique_ptr<Saved> saved_;
};
