// Program entry: finds the library directory, reads the command line,
// starts a display module and hands over to the game.  It holds no game
// logic; every failure ends the program through quit() with its message.
#pragma once

#include "platform/basic_types.h"

#include <cstddef>
#include <string>

// What the command line asked for (all off or empty at start).
extern bool arg_fiddle;
extern bool arg_wizard;
extern bool arg_sound;
extern bool arg_graphics;  // -g: the display module's graphic font or tiles
extern bool arg_force_original;
extern bool arg_force_roguelike;
extern bool chuukei_server;
extern bool chuukei_client;

// The display module draws with its graphic font or tiles.
extern bool use_graphics;

// The display module that started: "dos" or "ibm" (empty before).
extern cptr VESKLAR_SYS;

// The most characters taken from VESKLAR_PATH.
inline constexpr std::size_t LIBRARY_PATH_MAX = 511;

// The library path from VESKLAR_PATH (or "./lib/"), at most
// LIBRARY_PATH_MAX characters, always ending with "/".
void find_library_path(char *buf, std::size_t max);

// What the command line asked of the start-up itself.
struct start_request {
	bool new_game = false;
	int show_scores = 0;     // 0: play
	std::string module;      // empty: try them in turn
	std::string movie_file;  // -x: play back instead of playing
};

// Reads the options of argv[1..argc-1] into the arg_* flags and `req`; an
// option it does not know, or one without its argument, ends the program
// with the usage (through quit).
void read_command_line(int argc, char **argv, start_request &req);

// Closes every window, last to first, so the screen is back to normal
// before quit prints its message.
void quit_hook(cptr msg);

// The window module's file name, and its entry, which starts the graphical
// display module (0, or -1 when there is no window to be had).
inline constexpr char WINDOW_MODULE_FILE[] = "vesklar-window.so";
inline constexpr char WINDOW_MODULE_ENTRY[] = "vesklar_window_init";
extern "C" errr vesklar_window_init();

// Opens the window module from the binary's own directory and starts it;
// -1 when the module cannot be loaded or has no window to show.  Nothing
// of the graphics library is mapped before this is called.
errr start_window_module();

// Runs the whole program; never returns (it ends with quit).
int vesklar_main(int argc, char **argv);
