// Movies: a recording of everything drawn on the main window, and its
// playback at the recorded pace.
//
// A movie file is a stream of records, each a string of bytes ended by a
// NUL: 'x' extra action + 1, 'd' time stamp in tenths (decimal, closes a
// frame), 'c' / 'C' cursor x + 1, y + 1, 'w' x + 1, y + 1, n, 's' x + 1,
// y + 1, attr, ch, 'n' x + 1, y + 1, count, attr, ch, 't' x + 1, y + 1, n,
// attr, then n characters.  Coordinates are stored plus one so that no field
// byte of column or row 0 is a NUL.
//
// Guarantees: a movie file is outside input; playback never reads past a
// record, never draws or stores outside the main window (which it grows up
// to 255 by 255 cells when a record asks for more), ends cleanly on any
// truncated or corrupt file, never waits more than five seconds for a
// frame whatever its time stamp says, and ends on a key while it waits.
// Recording never writes a record that playback would misread: runs, texts
// and cells that do not fit one record are split or written in an
// equivalent form.  `flush_ringbuf` may be called at
// any time and never blocks.
#pragma once

#include "platform/basic_types.h"

// 1 while recording to a file.
extern int movie_mode;
// The movie file (written while recording, read while playing back); -1
// when none is open.
extern int movie_fd;
// Playback was prepared (the -x option).
extern bool browsing_movie;
// The time base of playback (0 until the first stamp sets it).
extern long epoch_time;
// Extra tenths of a second before the first frame of a playback.
extern int browse_delay;

// The full redraw of the game screen, run when a recording starts so that
// the whole screen is in the movie from its first frame: do_cmd_redraw, or
// a test's stand-in.  While it is empty the terminal simply resends every
// cell.
extern void (*movie_redraw_hook)();

// The ']' command: start or stop recording.
void prepare_movie_hooks();

// Wrap the main window's drawing hooks with the recording wrappers (once;
// a second call changes nothing); put the saved hooks back and leave the
// relay-server role.
void prepare_chuukei_hooks();
void disable_chuukei_server();

// The recording wrappers: each records its call and then calls the hook it
// replaced with the same arguments, returning its result.
errr send_xtra_to_chuukei_server(int n, int v);
errr send_curs_to_chuukei_server(int x, int y);
errr send_bigcurs_to_chuukei_server(int x, int y);
errr send_wipe_to_chuukei_server(int x, int y, int n);
errr send_text_to_chuukei_server(int x, int y, int n, byte a, const char *s);
// A display module that sends every cell as a picture (the text module)
// would otherwise leave nothing but cursor moves in the movie: its
// non-picture cells are recorded as text.
errr send_pict_to_chuukei_server(int x, int y, int n, const byte *ap, const char *cp,
                                 const byte *tap, const char *tcp);

// Store one NUL-ended record: into the movie file while recording, and
// into the relay ring in the relay roles and during playback.  0, or -1
// when the ring would overflow (the relay then stops).
int insert_ringbuf(cptr str);

// Prepare playback of `file` in the user directory; -1 when the file
// cannot be opened (playback then ends at once).
errr prepare_browse_movie(cptr file);
errr prepare_browse_movie_aux(cptr path);
// Play the prepared movie to its end.
void browse_movie();
// The relay client's loop: shows what the relay sends until the connection
// ends.  No connection is ever made, so it only waits for its handle.
void browse_chuukei();
// Show the next frame of the ring when its time has come; FALSE when there
// is none due.
bool flush_ringbuf_client();
// Grow the current term when a replayed call reaches past its edge (never
// beyond 255 by 255).
void update_term_size(int x, int y, int len);

// The wall clock in tenths of a second, wrapping as a 32-bit signed value.
long get_current_time();

// The relay transport does not exist: these do nothing.
void connect_chuukei_server();
// Let the movie relay send the drawing it still holds; called each time the
// terminal looks for a key.
void flush_ringbuf();
