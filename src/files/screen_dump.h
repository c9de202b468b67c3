// Screen dumps: the text dump "dump.txt" (written and read back) and the
// HTML page, both in the user directory.  Reading a dump never draws outside
// the screen, whatever the file holds.
#pragma once

#include "platform/basic_types.h"

#include <cstddef>

// One screen row of the main window: its colour letters ("dwsorgbuDWvyRGBU")
// into abuf and its characters into cbuf, each `len` bytes, zero-terminated
// (at most len - 1 cells).  The panel's map cells show the map's text glyphs
// unless a menu covers the map.
void cmovie_clean_line(int y, char *abuf, char *cbuf, std::size_t len);

// Writes the HTML page of the main window to `name` (a full path), titled
// with the file's own name; -1 when the file cannot be written.
errr html_screenshot(cptr name);

// Commands.
void do_cmd_save_screen_html();
void do_cmd_load_screen();
