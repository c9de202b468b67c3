// The panic save and the copy of the last good save kept beside it.  The
// copy uses plain system calls and fixed buffers only, because a fault
// handler may be what calls it.
#include "files/panic_save.h"

#include "files/save.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/util.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr cptr kTempSuffix = ".new";

// `a` then `b` into `buf`; false (nothing usable) when they do not fit.
bool join(char *buf, std::size_t max, cptr a, cptr b)
{
	std::size_t la = std::strlen(a);
	std::size_t lb = std::strlen(b);
	if (la + lb + 1 > max) return false;
	std::memcpy(buf, a, la);
	std::memcpy(buf + la, b, lb + 1);
	return true;
}

bool write_all(int fd, const char *p, ssize_t n)
{
	while (n > 0) {
		ssize_t put = write(fd, p, static_cast<std::size_t>(n));
		if (put < 0 && errno == EINTR) continue;
		if (put <= 0) return false;
		p += put;
		n -= put;
	}
	return true;
}

// Copies every byte of `from` into the new file `fd`.
bool copy_contents(int from, int fd)
{
	char block[8192];
	for (;;) {
		ssize_t got = read(from, block, sizeof(block));
		if (got < 0 && errno == EINTR) continue;
		if (got < 0) return false;
		if (got == 0) return true;
		if (!write_all(fd, block, got)) return false;
	}
}

} // namespace

bool keep_last_good_save()
{
	if (!savefile[0]) return false;

	char backup[SAVEFILE_LEN + 16];
	char temp[SAVEFILE_LEN + 16];
	if (!join(backup, sizeof(backup), savefile, PANIC_BACKUP_SUFFIX)) return false;
	if (!join(temp, sizeof(temp), backup, kTempSuffix)) return false;

	int from = open(savefile, O_RDONLY);
	if (from < 0) return false;

	// A leftover of an earlier copy that was cut short is of no use.
	unlink(temp);
	int to = open(temp, O_CREAT | O_EXCL | O_WRONLY, 0644);
	if (to < 0) {
		close(from);
		return false;
	}

	bool ok = copy_contents(from, to);
	close(from);
	if (ok) ok = fsync(to) == 0;
	if (close(to) != 0) ok = false;
	// Renamed only once complete, so "<save>.bak" is never half a file.
	if (ok) ok = rename(temp, backup) == 0;
	if (!ok) unlink(temp);
	return ok;
}

bool panic_save_player()
{
	keep_last_good_save();
	p_ptr->panic_save = 1;
	std::snprintf(p_ptr->died_from, sizeof(p_ptr->died_from), "%s", "(panic save)");
	return save_player();
}

void exit_game_panic()
{
	if (!character_generated || character_saved) quit("panic");

	msg_flag = false;
	prt("", 0, 0);
	disturb(1, 0);

	// Hit points below zero would load as a dead character.
	if (p_ptr->chp < 0) p_ptr->is_dead = false;

	if (!panic_save_player()) quit("panic save failed!");
	quit("panic save succeeded!");
}
