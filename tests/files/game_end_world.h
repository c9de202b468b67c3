// A game about to end, for the end-of-game and signal tests: the real
// library loaded, a character named "Tester" (level 12, class 0, race 0,
// male) on dungeon level 5, the headless display as the main window, the
// clock fixed at 1700000000 seconds (shown in UTC), an empty score file and
// a save-file path whose directory is missing, so every save fails the same
// way whatever the save writer does.
//
//   EndWorld w;
//   w.die("a kobold");
//   w.term().script_keys(" \x1by");
//   close_game();
//
// Everything the end of a game changes is put back when the EndWorld dies.
#pragma once

#include "files/game_end.h"
#include "files/save.h"
#include "files/score.h"
#include "objects/inventory.h"
#include "platform/message.h"
#include "platform/util.h"
#include "player/player.h"
#include "player/race_class.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/level_world.h"
#include "support/virtual_clock.h"
#include "world/dungeon.h"

#include <optional>
#include <string>
#include <vector>

// TZ as a test found it; UTC while the guard lives.
class UtcGuard {
public:
	UtcGuard();
	~UtcGuard();
	UtcGuard(const UtcGuard &) = delete;
	UtcGuard &operator=(const UtcGuard &) = delete;

private:
	std::optional<std::string> saved_;
};

class EndWorld {
public:
	EndWorld();
	~EndWorld();
	EndWorld(const EndWorld &) = delete;
	EndWorld &operator=(const EndWorld &) = delete;

	HeadlessTerm &term() { return term_; }
	const HeadlessTerm &term() const { return term_; }

	// Marks the character dead of `cause`, as the game does before the
	// level loop ends.
	void die(cptr cause);

	// A path inside the library copy ("apex/scores.raw").
	std::string lib_path(const std::string &rel) const;
	// Points the save file at an existing directory of the library copy
	// and returns its path.
	std::string use_real_save_dir();

	// The records of the score file, read as the game reads them.
	std::vector<high_score> scores() const;
	// Row y of each screen the game waited on, trailing blanks dropped.
	std::vector<std::string> rows_at_waits(int y) const { return term_.rows_at_waits(y); }
	// Whether any screen the game waited on held `text` in row y.
	bool shown(int y, const std::string &text) const;

private:
	LevelWorld world_;
	HeadlessTerm term_{80, 24};
	KeyReaderGuard keys_;
	VirtualClock clock_{1700000000LL * 1000000};
	UtcGuard utc_;
	GlobalGuard<decltype(cp_ptr)> class_{cp_ptr};
	GlobalGuard<decltype(rp_ptr)> race_{rp_ptr};
	GlobalGuard<decltype(sp_ptr)> sex_{sp_ptr};
	GlobalGuard<decltype(savefile)> savefile_{savefile};
	GlobalGuard<decltype(character_saved)> saved_{character_saved};
	GlobalGuard<decltype(character_icky)> icky_{character_icky};
	GlobalGuard<decltype(signal_count)> signal_count_{signal_count};
	GlobalGuard<decltype(death_time)> death_time_{death_time};
	GlobalGuard<decltype(close_game_started)> started_{close_game_started};
	GlobalGuard<decltype(highscore_fd)> score_fd_{highscore_fd};
	GlobalGuard<decltype(score_idx)> score_idx_{score_idx};
	GlobalGuard<decltype(show_info_fn)> show_info_{show_info_fn};
	GlobalGuard<decltype(file_character_fn)> file_character_{file_character_fn};
	GlobalGuard<decltype(inventory)> inventory_{inventory};
	GlobalGuard<decltype(quit_aux)> quit_aux_{quit_aux};
	GlobalGuard<decltype(msg_flag)> msg_flag_{msg_flag};
	GlobalGuard<decltype(message_column)> message_column_{message_column};
};
