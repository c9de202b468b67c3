// The file layer.  Paths are never cut to fit (a cut path names another
// file), names that come from outside are checked before they reach the
// file system, failures of rename and delete are reported (a save file's
// safety copy depends on them), and the line reader's idea of a printable
// character does not change with the locale.
#include "platform/files.h"

#include "world/paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr huge kPieceLen = 16384;  // largest single read or write
constexpr int kLineChars = 1023;   // most characters read for one line, newline included
constexpr huge kSkipChars = 65536; // most characters of an overlong line's rest skipped
constexpr char kTempTemplate[] = "/tmp/vkXXXXXX";

bool control_char(unsigned char c)
{
	return c < 32 || c == 127;
}

}  // namespace

errr path_parse(char *buf, std::size_t max, cptr file)
{
	if (!buf || max == 0) return -1;
	buf[0] = '\0';
	if (!file) return -1;
	std::size_t len = std::strlen(file);
	if (len >= max) return -1;
	std::memcpy(buf, file, len + 1);
	return 0;
}

errr path_build(char *buf, std::size_t max, cptr path, cptr file)
{
	if (!buf || max == 0) return -1;
	buf[0] = '\0';
	if (!file) return -1;

	if (file[0] == '~' || file[0] == '/' || !path || !path[0]) return path_parse(buf, max, file);

	std::size_t plen = std::strlen(path);
	std::size_t flen = std::strlen(file);
	if (plen + 1 + flen >= max) return -1;
	std::memcpy(buf, path, plen);
	buf[plen] = '/';
	std::memcpy(buf + plen + 1, file, flen + 1);
	return 0;
}

errr path_build_safe(char *buf, std::size_t max, cptr dir, cptr name)
{
	if (buf && max) buf[0] = '\0';
	if (!name || !name[0] || name[0] == '/' || name[0] == '~') return -1;

	// Each component in turn: none may climb out of the directory.
	cptr part = name;
	for (cptr s = name;; ++s) {
		if (*s == '/' || *s == '\0') {
			if (s - part == 2 && part[0] == '.' && part[1] == '.') return -1;
			if (*s == '\0') break;
			part = s + 1;
		} else if (control_char(static_cast<unsigned char>(*s))) {
			return -1;
		}
	}

	return path_build(buf, max, dir, name);
}

bool safe_file_name(cptr name)
{
	if (!name || !name[0] || name[0] == '~') return FALSE;
	if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return FALSE;
	for (cptr s = name; *s; ++s) {
		if (*s == '/' || control_char(static_cast<unsigned char>(*s))) return FALSE;
	}
	return TRUE;
}

int fd_open(cptr file, int flags)
{
	char buf[PATH_MAX_LEN];
	if (path_parse(buf, sizeof(buf), file)) return -1;
	// The mode only matters to a caller that passes O_CREAT.
	return open(buf, flags, 0644);
}

int fd_make(cptr file, int mode)
{
	char buf[PATH_MAX_LEN];
	if (path_parse(buf, sizeof(buf), file)) return -1;
	return open(buf, O_CREAT | O_EXCL | O_WRONLY, mode);
}

errr fd_close(int fd)
{
	if (fd < 0) return -1;
	close(fd);
	return 0;
}

errr fd_read(int fd, vptr buf, huge n)
{
	if (fd < 0) return -1;
	char *p = static_cast<char *>(buf);
	while (n > 0) {
		huge piece = (n > kPieceLen) ? kPieceLen : n;
		ssize_t got;
		do {
			got = read(fd, p, piece);
		} while (got < 0 && errno == EINTR);
		if (got != static_cast<ssize_t>(piece)) return 1;
		p += piece;
		n -= piece;
	}
	return 0;
}

errr fd_write(int fd, const void *buf, huge n)
{
	if (fd < 0) return -1;
	const char *p = static_cast<const char *>(buf);
	while (n > 0) {
		huge piece = (n > kPieceLen) ? kPieceLen : n;
		ssize_t put;
		do {
			put = write(fd, p, piece);
		} while (put < 0 && errno == EINTR);
		if (put != static_cast<ssize_t>(piece)) return 1;
		p += piece;
		n -= piece;
	}
	return 0;
}

errr fd_seek(int fd, huge n)
{
	if (fd < 0) return -1;
	off_t p = lseek(fd, static_cast<off_t>(n), SEEK_SET);
	if (p != static_cast<off_t>(n)) return 1;
	return 0;
}

errr fd_lock(int fd, int)
{
	if (fd < 0) return -1;
	return 0;
}

errr fd_move(cptr file, cptr what)
{
	char from[PATH_MAX_LEN];
	char to[PATH_MAX_LEN];
	if (path_parse(from, sizeof(from), file)) return -1;
	if (path_parse(to, sizeof(to), what)) return -1;
	if (rename(from, to) != 0) return -1;
	return 0;
}

errr fd_kill(cptr file)
{
	char buf[PATH_MAX_LEN];
	if (path_parse(buf, sizeof(buf), file)) return -1;
	if (unlink(buf) != 0) return -1;
	return 0;
}

errr fd_copy(cptr file, cptr what)
{
	char from[PATH_MAX_LEN];
	char to[PATH_MAX_LEN];
	if (path_parse(from, sizeof(from), file)) return -1;
	if (path_parse(to, sizeof(to), what)) return -1;
	return 1;
}

FILE *my_fopen(cptr file, cptr mode)
{
	char buf[PATH_MAX_LEN];
	if (!mode) return nullptr;
	if (path_parse(buf, sizeof(buf), file)) return nullptr;
	return std::fopen(buf, mode);
}

errr my_fclose(FILE *fff)
{
	if (!fff) return -1;
	if (std::fclose(fff) != 0) return 1;
	return 0;
}

FILE *my_fopen_temp(char *buf, std::size_t max)
{
	if (!buf || max < sizeof(kTempTemplate)) return nullptr;

	// mkstemp creates the file itself, so no other program can slip a file
	// of its own under the name between choosing it and opening it.
	char name[sizeof(kTempTemplate)];
	std::memcpy(name, kTempTemplate, sizeof(kTempTemplate));
	int fd = mkstemp(name);
	if (fd < 0) return nullptr;

	FILE *fff = fdopen(fd, "w");
	if (!fff) {
		close(fd);
		unlink(name);
		return nullptr;
	}
	std::memcpy(buf, name, sizeof(name));
	return fff;
}

namespace {

// The streams of this layer are each read by one thread, so a line is read
// without taking the stream's lock for every character.
// Skips what is left of an overlong line, so that a reader that goes on is
// not handed its tail as a line of its own; but never more than
// kSkipChars characters: a file that is one endless line (a device, a
// damaged file) must not hold the reader, which then meets the rest of it
// as further overlong lines.
void skip_rest_of_line(FILE *fff)
{
	for (huge k = 0; k < kSkipChars; ++k) {
		int c = getc_unlocked(fff);
		if (c == '\n' || c == EOF) return;
	}
}

}  // namespace

errr my_fgets(FILE *fff, char *buf, huge n)
{
	if (!buf || n == 0) return 1;
	buf[0] = '\0';
	if (!fff) return 1;

	huge i = 0;
	bool fits = TRUE;
	for (int count = 0;; ++count) {
		int c = getc_unlocked(fff);

		// The last line of a file that lacks its newline is not a line.
		if (c == EOF) break;

		// A line that is too long, or too wide for the buffer, fails.  The
		// newline is one of the characters read, so the longest line holds
		// 1022 before it.
		if (count == kLineChars) {
			if (c != '\n') skip_rest_of_line(fff);
			break;
		}

		if (c == '\n') {
			if (!fits) break;
			buf[i] = '\0';
			return 0;
		}
		if (!fits) continue;

		if (c == '\t') {
			if (i + 8 >= n) {
				fits = FALSE;
				continue;
			}
			do {
				buf[i++] = ' ';
			} while (i % 8 != 0);
		} else if (c >= 32 && c <= 126) {
			buf[i++] = static_cast<char>(c);
			if (i >= n) fits = FALSE;
		}
	}

	buf[0] = '\0';
	return 1;
}

errr my_fgets_line(FILE *fff, char *buf, huge n)
{
	if (!buf || n == 0) return -1;
	buf[0] = '\0';
	if (!fff) return -1;

	huge i = 0;
	bool fits = TRUE;
	bool any = FALSE;
	for (int count = 0;; ++count) {
		int c = getc_unlocked(fff);
		if (c == EOF) {
			if (std::ferror(fff)) {
				buf[0] = '\0';
				return -1;
			}
			// A last line without its newline is still a line.
			if (!any) return 1;
			break;
		}
		if (c == '\n') break;
		any = TRUE;

		// Past the longest line nothing more of it is read here.
		if (count == kLineChars) {
			skip_rest_of_line(fff);
			if (std::ferror(fff)) {
				buf[0] = '\0';
				return -1;
			}
			fits = FALSE;
			break;
		}
		if (!fits) continue;

		if (c == '\t') {
			huge stop = (i | 7) + 1;
			if (stop >= n) {
				fits = FALSE;
				continue;
			}
			while (i < stop) buf[i++] = ' ';
		} else if (c >= 32 && c <= 126) {
			if (i + 1 >= n) {
				fits = FALSE;
				continue;
			}
			buf[i++] = static_cast<char>(c);
		}
	}

	buf[i] = '\0';
	return fits ? 0 : 2;
}

errr my_fputs(FILE *fff, cptr buf, huge)
{
	if (!fff || !buf) return 1;
	if (std::fprintf(fff, "%s\n", buf) < 0) return 1;
	return 0;
}

errr check_modification_date(int fd, cptr template_file)
{
	char path[PATH_MAX_LEN];
	struct stat txt_stat;
	struct stat raw_stat;

	// Without a text file to compare with, the cache is all there is.
	if (path_build(path, sizeof(path), VESKLAR_DIR_EDIT, template_file)) return 0;
	if (stat(path, &txt_stat) != 0) return 0;

	if (fd < 0 || fstat(fd, &raw_stat) != 0) return -1;

	// Full precision: a text edited in the same second as the cache was
	// built is still newer.
	if (raw_stat.st_mtim.tv_sec != txt_stat.st_mtim.tv_sec) {
		return (raw_stat.st_mtim.tv_sec > txt_stat.st_mtim.tv_sec) ? 0 : -1;
	}
	return (raw_stat.st_mtim.tv_nsec >= txt_stat.st_mtim.tv_nsec) ? 0 : -1;
}
