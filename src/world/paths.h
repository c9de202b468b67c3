// The library directory and its eleven sub-directories.  Every file the game
// reads or writes is found through these strings; the command line may
// replace any sub-directory except the preference one.
#pragma once

#include "platform/basic_types.h"

// The library root, ending with "/".
extern char *VESKLAR_DIR;
// The sub-directories, without a trailing separator.
extern char *VESKLAR_DIR_APEX;  // high scores
extern char *VESKLAR_DIR_BONE;
extern char *VESKLAR_DIR_DATA;  // binary caches
extern char *VESKLAR_DIR_EDIT;  // text data files
extern char *VESKLAR_DIR_FILE;  // news, speech and other text
extern char *VESKLAR_DIR_HELP;
extern char *VESKLAR_DIR_INFO;
extern char *VESKLAR_DIR_SAVE;
extern char *VESKLAR_DIR_PREF;  // shipped preference files
extern char *VESKLAR_DIR_USER;  // the player's own files and dumps
extern char *VESKLAR_DIR_XTRA;  // fonts, graphics, sound

// Sets the twelve paths from the library root `path` (a "/" is added when a
// root that is not empty lacks one), freeing any earlier values.
void init_file_paths(cptr path);
// Replaces the sub-directory named by a letter (either case): a apex, b bone,
// d data, e edit, f file, h help, i info, s save, u user, x xtra.  The old
// string is freed and a copy of `path` stored.  -1 for any other letter.
errr change_file_path(char letter, cptr path);
// Frees the twelve paths (at clean-up).
void free_file_paths();
