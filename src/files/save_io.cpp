// Saving and loading the character's file.  Guarantees: the old save is
// replaced only by a new file that was written whole, flushed and synced,
// and the replacement is one rename, so at every moment the save file on
// disk is either the old game or the new one; a save that fails says so
// (false) and leaves the old file as it was.  Only a save file that does
// not exist starts a new character; any other file that cannot be opened,
// read or parsed is an error, and nothing of it is changed on disk.
#include "files/save.h"

#include "files/save_io.h"
#include "files/save_read.h"
#include "files/save_write.h"
#include "platform/main.h"
#include "platform/message.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/dungeon.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

void (*save_step_hook)(save_step step) = nullptr;

namespace {

void step(save_step what)
{
	if (save_step_hook) save_step_hook(what);
}

bool write_all(int fd, const std::vector<byte> &bytes)
{
	std::size_t done = 0;
	while (done < bytes.size()) {
		std::size_t n = bytes.size() - done;
		if (n > static_cast<std::size_t>(SAVE_WRITE_CHUNK)) n = SAVE_WRITE_CHUNK;
		step(save_step::write);
		const ssize_t wrote = ::write(fd, bytes.data() + done, n);
		if (wrote < 0 && errno == EINTR) continue;
		if (wrote <= 0) return false;
		done += static_cast<std::size_t>(wrote);
	}
	return true;
}

bool sync_file(int fd)
{
	step(save_step::sync);
	return ::fsync(fd) == 0;
}

// Makes the rename itself last.  The new file is already in place when
// this runs, so a directory that cannot be synced does not fail the save.
void sync_directory(const std::string &path)
{
	const std::size_t slash = path.find_last_of('/');
	const std::string dir = (slash == std::string::npos) ? "." : (slash == 0 ? "/" : path.substr(0, slash));
	const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
	if (fd < 0) return;
	step(save_step::sync);
	(void)::fsync(fd);
	::close(fd);
}

bool write_new_file(const std::string &new_name)
{
	const int fd = ::open(new_name.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
	if (fd < 0) return false;
	bool ok = wr_savefile_new() && write_all(fd, sf_output()) && sync_file(fd);
	if (::close(fd) != 0) ok = false;
	return ok;
}

// Reads the four plain header bytes; the reason for failing, or null.
cptr read_header()
{
	sf_major = sf_minor = sf_patch = sf_extra = 0;
	const int fd = ::open(savefile, O_RDONLY);
	if (fd < 0) return "Cannot open savefile";
	byte header[4] = {};
	const ssize_t n = ::read(fd, header, sizeof(header));
	::close(fd);
	if (n != static_cast<ssize_t>(sizeof(header))) return "Cannot read savefile";
	sf_major = header[0];
	sf_minor = header[1];
	sf_patch = header[2];
	sf_extra = header[3];
	return nullptr;
}

bool savefile_missing()
{
	struct stat st;
	return ::stat(savefile, &st) != 0 && errno == ENOENT;
}

bool same_version_as_program()
{
	return sf_major == SAVE_VERSION_MAJOR && sf_minor == SAVE_VERSION_MINOR && sf_patch == SAVE_VERSION_PATCH;
}

cptr read_savefile()
{
	if (cptr why = read_header()) return why;
	Term_clear();
	// Files before 0.5.0 use layouts this reader does not know, and no file
	// newer than this program can exist.
	if (sf_minor <= 4 || sf_major != 0 || (sf_minor == SAVE_VERSION_MINOR && sf_patch > SAVE_VERSION_PATCH) ||
	    sf_minor > SAVE_VERSION_MINOR)
		return "Cannot parse savefile";
	if (rd_savefile_new()) return "Cannot parse savefile";
	if (!turn) return "Broken savefile";
	return nullptr;
}

} // namespace

bool save_player()
{
	if (!savefile[0]) return false;
	const std::string name = savefile;
	const std::string new_name = name + ".new";

	(void)::unlink(new_name.c_str());
	if (!write_new_file(new_name)) {
		(void)::unlink(new_name.c_str());
		return false;
	}

	step(save_step::rename);
	if (::rename(new_name.c_str(), savefile) != 0) {
		(void)::unlink(new_name.c_str());
		return false;
	}
	sync_directory(name);

	character_saved = true;
	character_loaded = true;
	return true;
}

bool load_player()
{
	turn = 0;
	p_ptr->is_dead = false;
	if (!savefile[0]) return true;

	if (savefile_missing()) {
		msg_print("Savefile does not exist.");
		message_flush();
		return true;
	}

	if (cptr why = read_savefile()) {
		msg_format("Error (%s) reading %d.%d.%d savefile.", why, sf_major, sf_minor, sf_patch);
		message_flush();
		return false;
	}

	if (!same_version_as_program()) {
		msg_format("Converted a %d.%d.%d savefile.", sf_major, sf_minor, sf_patch);
		message_flush();
	}

	if (p_ptr->is_dead) {
		p_ptr->is_dead = false;
		if (arg_wizard) {
			character_loaded = true;
			return true;
		}
		sf_lives++;
		turn = 0;
		old_turn = 0;
		character_loaded = false;
		return true;
	}

	character_loaded = true;
	if (p_ptr->chp >= 0) {
		std::strncpy(p_ptr->died_from, "(alive and well)", sizeof(p_ptr->died_from) - 1);
		p_ptr->died_from[sizeof(p_ptr->died_from) - 1] = '\0';
	}
	return true;
}
