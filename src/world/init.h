// Start-up and clean-up: the news screen, the score file, the thirteen data
// files loaded into their info arrays (from their binary caches in the data
// directory, or from their text, after which the cache is rebuilt), the
// game-wide tables, the stores' restock tables, the options, the three
// allocation tables by level, and the basic preference file.
//
// Guarantees: init_vesklar returns only when everything is ready; every
// failure ends the program with its own message.  The game never runs on a
// cache it has not checked: a cache that is stale, short, corrupt or does
// not fit the limits is rebuilt from its text, and a cache that could not
// be written whole is never left for a later start.  Every info array that
// has a name or text buffer has at least its leading zero byte, so offset 0
// always reads as the empty string.
#pragma once

#include "platform/basic_types.h"
#include "world/info.h"

// Sets version 0.6.0.0, `num` records of `len` bytes, the 36-byte header
// size and info_size = num * len kept to 16 bits; clears everything else.
void init_header(header *head, int num, int len);

// Loads one info array (one of the game's thirteen headers) from its cache
// or its text `filename`.txt, and hands the records and buffers out through
// the pointers given (`name` and `text` may be null).  0; -1 for a header
// that is not one of the game's, or whose record count and length do not
// fit info_size.  Every other failure ends the program.
errr init_info(cptr filename, header *head, vptr *info, char **name, char **text);

// Reads the cache open on `fd` into `head`: 0, or -1 when it does not match
// the header or cannot be trusted (the header is then untouched).
errr init_info_raw(int fd, header *head);

// Frees an info array's records and buffers and clears their pointers.
void free_info(header *head);

// The progress note on the bottom row (row 23, from column 20, white); the
// screen is refreshed for it only when its last refresh is 5 ms old or
// more, and start-up always shows its last note.
void note(cptr str);

// Reports a broken library directory and ends the program.
[[noreturn]] void init_vesklar_aux(cptr why);

// The whole start-up, after init_file_paths.
void init_vesklar();
// Frees what init_vesklar made, in reverse order, and the directory paths.
void cleanup_vesklar();

// Builds the field-of-view template: vinfo_init, or a test's stand-in.
extern errr (*vinfo_init_hook)();
// Runs a preference file by name (pref directory, then user directory):
// process_pref_file, or a test's stand-in.
extern errr (*process_pref_file_hook)(cptr name);
