// The game about to end: the real library through LevelWorld, a fixed
// character, clock and time zone, and a save path that always fails.
#include "files/game_end_world.h"

#include "files/options.h"
#include "platform/files.h"
#include "world/paths.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Puts the game's globals into a known state for end-of-game tests. The guards in EndWorld's
// member list are built before the constructor body assigns anything, and they are destroyed after
// the destructor body. A test calls die() to set the flags of a finished game, runs the ending,
// then reads the result through scores() and shown(). Both scores() and the destructor work on the
// shared global highscore_fd.
UtcGuard::UtcGuard()
{
	// An unset TZ leaves saved_ empty, which the destructor tells apart from a TZ set to an empty
	// string.
	if (cptr tz = std::getenv("TZ")) saved_ = tz;
	setenv("TZ", "UTC", 1);
	tzset();
}

UtcGuard::~UtcGuard()
{
	if (saved_)
		setenv("TZ", saved_->c_str(), 1);
	else
		unsetenv("TZ");
	tzset();
}

EndWorld::EndWorld()
{
	term_.activate();
	character_generated = true;
	character_saved = false;
	character_icky = 0;
	close_game_started = false;
	highscore_fd = -1;
	score_idx = -1;
	signal_count = 0;
	death_time = 0;
	msg_flag = false;
	message_column = 0;
	// Messages are seen on the top line and acknowledged as in play.
	auto_more = false;
	quick_messages = false;
	inkey_xtra = inkey_base = inkey_scan = inkey_flag = false;
	inkey_next = nullptr;

	for (object_type &o : inventory) o = object_type{};

	std::snprintf(op_ptr->full_name, sizeof(op_ptr->full_name), "%s", "Tester");
	std::snprintf(op_ptr->base_name, sizeof(op_ptr->base_name), "%s", "Tester");
	p_ptr->prace = 0;
	p_ptr->pclass = 0;
	// Must agree with the sex_info[1] that sp_ptr points at below.
	p_ptr->psex = 1;
	rp_ptr = &p_info[0];
	cp_ptr = &c_info[0];
	sp_ptr = &sex_info[1];
	for (int i = 0; i < A_MAX; i++) p_ptr->stat_max[i] = p_ptr->stat_cur[i] = 15;
	p_ptr->lev = p_ptr->max_lev = 12;
	p_ptr->exp = p_ptr->max_exp = 1234;
	p_ptr->au = 567;
	p_ptr->depth = 5;
	p_ptr->max_depth = 6;
	p_ptr->mhp = p_ptr->chp = 40;
	p_ptr->playing = true;
	std::snprintf(p_ptr->died_from, sizeof(p_ptr->died_from), "%s", "(alive and well)");

	std::snprintf(savefile, sizeof(savefile), "%s", lib_path("save/missing/Tester").c_str());
}

EndWorld::~EndWorld()
{
	// This body runs before score_fd_ is destroyed, so the global still holds the descriptor the
	// game left open.
	if (highscore_fd >= 0) fd_close(highscore_fd);
}

void EndWorld::die(cptr cause)
{
	p_ptr->is_dead = true;
	p_ptr->playing = false;
	p_ptr->leaving = true;
	std::snprintf(p_ptr->died_from, sizeof(p_ptr->died_from), "%s", cause);
}

std::string EndWorld::lib_path(const std::string &rel) const
{
	return std::string(VESKLAR_DIR) + rel;
}

std::string EndWorld::use_real_save_dir()
{
	std::snprintf(savefile, sizeof(savefile), "%s", lib_path("save/Tester").c_str());
	return savefile;
}

std::vector<high_score> EndWorld::scores() const
{
	std::vector<high_score> out;
	int fd = fd_open(lib_path("apex/scores.raw").c_str(), O_RDONLY);
	if (fd < 0) return out;
	// highscore_read() takes no descriptor and reads through the global, so the global is lent to
	// this file and then put back, leaving a score file the game has open in place.
	int keep = highscore_fd;
	highscore_fd = fd;
	high_score r;
	while (highscore_read(&r) == 0) out.push_back(r);
	highscore_fd = keep;
	fd_close(fd);
	return out;
}

bool EndWorld::shown(int y, const std::string &text) const
{
	for (const std::string &row : term_.rows_at_waits(y))
		if (row.find(text) != std::string::npos) return true;
	return false;
}
