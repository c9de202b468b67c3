// A thin layer over the system's files: paths built from the library
// directories, numbered handles for binary files, buffered streams for text,
// a cleaned line reader and a safely created temporary file.  Errors come
// back as results (-1 bad handle, path or refusal; 1 short transfer or
// failed line; NULL stream); nothing here prints.
//
// Paths are at most 1024 bytes with "/" as separator.  A path that does not
// fit its buffer is never cut (a cut path names another file): it is refused
// and the buffer left empty.
#pragma once

#include "platform/basic_types.h"

#include <cstddef>
#include <cstdio>

inline constexpr std::size_t PATH_MAX_LEN = 1024;

// Copies `file` into `buf` (no expansion on this platform); -1 when it does
// not fit.
errr path_parse(char *buf, std::size_t max, cptr file);
// `file` itself when it begins with "~" or "/" or `path` is empty,
// otherwise path "/" file; -1 (buf empty) when the result does not fit.
errr path_build(char *buf, std::size_t max, cptr path, cptr file);

// For names that a player typed or a data file holds: builds `dir`/`name`
// only when `name` stays inside `dir` (not empty, no leading '/' or '~', no
// ".." component, no control character); otherwise -1 and `buf` empty.
errr path_build_safe(char *buf, std::size_t max, cptr dir, cptr name);
// TRUE for a plain file name to write: not empty, no '/', no control
// character, no leading '~', and not "." or "..".
bool safe_file_name(cptr name);

// Handles: every call refuses a negative handle with -1.
int fd_open(cptr file, int flags);       // the handle or -1
int fd_make(cptr file, int mode);        // new file only (exclusive); handle or -1
errr fd_close(int fd);
errr fd_read(int fd, vptr buf, huge n);          // exactly n bytes; 1 when short
errr fd_write(int fd, const void *buf, huge n);  // exactly n bytes; 1 when short
errr fd_seek(int fd, huge n);            // absolute position; 1 when not reached
errr fd_lock(int fd, int what);          // no locking on this platform: 0
errr fd_move(cptr file, cptr what);      // rename; -1 when refused
errr fd_kill(cptr file);                 // delete; -1 when refused
errr fd_copy(cptr file, cptr what);      // not supported: 1

// Streams.
FILE *my_fopen(cptr file, cptr mode);
errr my_fclose(FILE *fff);               // 0; 1 when closing fails; -1 for none
// A new unique file "/tmp/vkXXXXXX" open for writing; its name goes to `buf`.
FILE *my_fopen_temp(char *buf, std::size_t max);
// One cleaned line into `buf` (n bytes): tabs to the next multiple of 8,
// only the characters 32..126 kept, at most 1023 characters read (the
// newline among them).  0 on success; 1 (buf empty) at the end of the
// file, for a last line without a newline, or for a line that does not fit
// (the rest of it is skipped, up to 65536 more characters: what is left of
// an endless line comes as further lines that do not fit).  Nothing is ever
// read without bound.
errr my_fgets(FILE *fff, char *buf, huge n);
// The same cleaned line for readers that must not lose a line silently:
// 0 a line (also a last line without its newline); 1 (buf empty) the end of
// the file; 2 a line of more than 1023 characters, or too wide for `buf`:
// what fitted stays in `buf` and the rest of the line is skipped (up to
// 65536 more characters, as above); -1 (buf empty) a read error (a
// directory, say), or no stream or buffer.
errr my_fgets_line(FILE *fff, char *buf, huge n);
// Writes `buf` and a newline; 1 when the stream refuses.
errr my_fputs(FILE *fff, cptr buf, huge n);

// Whether the open binary cache `fd` is at least as new as the text file
// `template_file` of the edit directory: 0 use the cache (also when the text
// cannot be examined), -1 rebuild it (also when the cache cannot be examined).
errr check_modification_date(int fd, cptr template_file);
