// Message types, the message log and the top line.
//
// A message's type chooses its colour in the log and the sound event of the
// same number, so the numbers are shared with the sound configuration and
// the preference files' message-colour lines.
//
// Messages are shown one after another on row 0 of the main window, with a
// "-more-" prompt before the row would overflow; nothing is ever drawn past
// column 78, and the caller's text is never changed.
#pragma once

#include "platform/basic_types.h"

enum : int {
	MSG_GENERIC = 0,
	MSG_HIT = 1,
	MSG_MISS = 2,
	MSG_FLEE = 3,
	MSG_DROP = 4,
	MSG_KILL = 5,
	MSG_LEVEL = 6,
	MSG_DEATH = 7,
	MSG_STUDY = 8,
	MSG_TELEPORT = 9,
	MSG_SHOOT = 10,
	MSG_QUAFF = 11,
	MSG_ZAP = 12,
	MSG_WALK = 13,
	MSG_TPOTHER = 14,
	MSG_HITWALL = 15,
	MSG_EAT = 16,
	MSG_STORE1 = 17,
	MSG_STORE2 = 18,
	MSG_STORE3 = 19,
	MSG_STORE4 = 20,
	MSG_DIG = 21,
	MSG_OPENDOOR = 22,
	MSG_SHUTDOOR = 23,
	MSG_TPLEVEL = 24,
	MSG_BELL = 25,
	MSG_NOTHING_TO_OPEN = 26,
	MSG_LOCKPICK_FAIL = 27,
	MSG_STAIRS = 28,
	MSG_LOW_HITPOINT = 29,
};

// Number of message types.
inline constexpr int MSG_MAX = 30;

// ---------------------------------------------------------------------------
// The message log: a ring of MESSAGE_MAX slots whose texts live in a ring of
// MESSAGE_BUF bytes.  Equal recent texts are stored once; when the text ring
// runs out, the messages whose texts are about to be overwritten are
// forgotten first, so a held message always reads back exactly as added.
// It holds at most MESSAGE_MAX - 1 messages.

inline constexpr int MESSAGE_MAX = 2048;
inline constexpr int MESSAGE_BUF = 32768;

extern u16b *message__ptr;   // per slot: offset of its text in message__buf
extern u16b *message__type;  // per slot: its type
extern char *message__buf;   // the text ring
extern u16b message__next;   // the slot the next message takes
extern u16b message__last;   // the oldest slot still held (empty when == next)
extern u16b message__head;   // where the next text is written
extern u16b message__tail;   // end of the region new text may overwrite
extern byte message__color[MSG_MAX];

// The top line: messages are shown and not yet acknowledged; where the next
// one goes.
extern bool msg_flag;
extern int message_column;

// Sound-event names by message type ("" for the types without a sound).
extern const char vesklar_sound_name[MSG_MAX][16];

// Sound is on: messages play their type's sound event.
extern bool use_sound;

// Refreshes the sub-windows: window_stuff, or a test's stand-in.  With the
// option auto_more messages reach only the log and the message window, so
// they call it at once.
extern void (*window_stuff_hook)();

errr messages_init();
void messages_free();

// Appends a message; NULL or a text of 8192 characters or more is ignored.
void message_add(cptr str, u16b type);
s16b message_num();
// The message `age` steps back (0 the newest); out of range: "" and type 1.
cptr message_str(s16b age);
u16b message_type(s16b age);
byte message_color(s16b age);
// 1 for a type above 29, else 0.
errr message_color_define(u16b type, byte color);

// The top line.  msg_print(NULL) only acknowledges what is pending.
void msg_print(cptr msg);
void msg_format(cptr fmt, ...);
void message(u16b message_type, s16b extra, cptr msg);
void message_format(u16b message_type, s16b extra, cptr fmt, ...);
// Shows "-more-" after pending messages and waits; the next message then
// starts at column 0.
void message_flush();
// Shows "-more-" at column x of row 0, waits for an acknowledging key and
// erases the row.
void msg_flush(int x);

void sound(int type);
// Refreshes the screen, logs `reason` (when a character exists), beeps when
// the option ring_bell is on and discards the keys waiting.
void bell(cptr reason);
