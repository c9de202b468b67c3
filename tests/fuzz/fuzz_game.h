// The game's start-up on the fuzz library, for the targets whose reader
// runs inside it (the data files and their caches) or needs its tables
// (preference files).
//
// The library holds the real data files of lib/edit (dated long ago) and
// the caches that a start-up built from them.  A target replaces one file,
// runs a start-up and calls fuzz_game_restore, which puts back every data
// file and cache that no longer is what it was.
#pragma once

#include <string>

// The library is ready: data files, fresh caches, preference and help files.
void fuzz_game_library_ready();

// Runs the whole start-up (init_vesklar) with quit caught, then frees what
// it made (cleanup_vesklar) and the message log it used; true when it
// ended through quit.
bool fuzz_game_start_and_stop();

// Starts the game and leaves it running (for fuzz_game_stop); true when it
// is running.
bool fuzz_game_start();
void fuzz_game_stop();

// Puts back every data file and cache that changed since the library was
// made ready.
void fuzz_game_restore();

// "edit/<name>.txt" and "data/<name>.raw" of the library.
std::string fuzz_game_text(const std::string &name);
std::string fuzz_game_cache(const std::string &name);
