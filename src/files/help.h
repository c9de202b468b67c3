// The help and information file viewer: a full-screen pager over the text
// files of the help directory (then the info directory), with menus of
// other files, anchors that a caller can open directly ("file#tag"),
// searching and highlighting.
//
// A name that comes from a help file, a menu or the keyboard never leaves
// the help and info directories; only a caller that gives a caption may
// name a file by its full path (the knowledge lists in temporary files).
#pragma once

#include "platform/basic_types.h"

// Shows `name` (optionally "name#tag") from line `line`.  With a caption
// `what`, `name` is first tried as a path.  TRUE when the player went back
// with '?' or the file opens nowhere; FALSE when Escape left the help
// altogether.  `mode` only travels on to the files opened from this one.
bool show_file(cptr name, cptr what, int line, int mode);

// The top of the help, "help.hlp", over a saved screen.
void do_cmd_help();

// Turns the letters A-Z of `buf` into lower case in place.
void string_lower(char *buf);
