// The message log, the top line, sounds and the bell.
//
// Guarantees: the log never holds more than MESSAGE_MAX - 1 messages; every
// held message reads back with exactly the text and type it was added with
// (texts that are about to be overwritten take their messages with them);
// a message line never runs past column 78; the caller's text is only read.
#include "platform/message.h"

#include "player/panel.h"

#include "files/options.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/memory.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/dungeon.h"

#include <cstdarg>
#include <cstring>

u16b *message__ptr = nullptr;
u16b *message__type = nullptr;
char *message__buf = nullptr;
u16b message__next = 0;
u16b message__last = 0;
u16b message__head = 0;
u16b message__tail = MESSAGE_BUF;
byte message__color[MSG_MAX];

bool msg_flag = false;
int message_column = 0;

const char vesklar_sound_name[MSG_MAX][16] = {
	"",        "hit",      "miss",     "flee",     "drop",
	"kill",    "level",    "death",    "study",    "teleport",
	"shoot",   "quaff",    "zap",      "walk",     "tpother",
	"hitwall", "eat",      "store1",   "store2",   "store3",
	"store4",  "dig",      "opendoor", "shutdoor", "tplevel",
	"bell",    "nothing_to_open",      "lockpick_fail",
	"stairs",  "",
};

bool use_sound = false;

void (*window_stuff_hook)() = window_stuff;

namespace {

// Texts that lie this far behind the head are near their reclaim: they are
// neither shared nor accepted as new texts of this length or more.
constexpr int MESSAGE_SHARE = MESSAGE_BUF / 4;

// The top line holds messages up to this column; "-more-" needs the rest.
constexpr int MESSAGE_LINE = 72;

// Longer messages are dropped from the top line and the log alike.
constexpr int MESSAGE_LONGEST = 1000;

u16b slot_after(u16b i)
{
	return static_cast<u16b>((i + 1) % MESSAGE_MAX);
}

// Takes the next slot for a message with text at `ptr`, forgetting the
// oldest message when the ring is full.
void take_slot(u16b ptr, u16b type)
{
	u16b slot = message__next;
	message__next = slot_after(message__next);
	if (message__next == message__last) message__last = slot_after(message__last);
	message__ptr[slot] = ptr;
	message__type[slot] = type;
}

// Forgets every held message up to the newest one whose text starts in
// [from, to): the log can only lose messages from its old end.
void forget_texts_in(int from, int to)
{
	for (u16b j = message__last; j != message__next; j = slot_after(j)) {
		int p = message__ptr[j];
		if (p >= from && p < to) message__last = slot_after(j);
	}
}

bool log_ready()
{
	return message__ptr && message__type && message__buf;
}

// The slot of the message `age` steps back, or -1.
int slot_of_age(s16b age)
{
	if (age < 0 || age >= message_num()) return -1;
	return (message__next + MESSAGE_MAX - 1 - age) % MESSAGE_MAX;
}

void msg_print_aux(u16b type, cptr msg)
{
	if (!msg_flag) message_column = 0;

	std::size_t n = msg ? std::strlen(msg) : 0;

	if (msg_flag && (!msg || message_column + n > MESSAGE_LINE)) {
		msg_flush(message_column);
		msg_flag = false;
		message_column = 0;
	}

	if (!msg || n > MESSAGE_LONGEST) return;

	if (character_generated && !p_ptr->is_dead) message_add(msg, type);
	p_ptr->window |= PW_MESSAGE;

	if (auto_more) {
		if (window_stuff_hook) window_stuff_hook();
		return;
	}

	byte color = type < MSG_MAX ? message__color[type] : TERM_WHITE;
	if (!color) color = TERM_WHITE;

	// The split marks its continuation with a blank; do that on a copy.
	char buf[MESSAGE_LONGEST + 1];
	std::memcpy(buf, msg, n + 1);
	char *t = buf;

	while (n > MESSAGE_LINE) {
		int split = MESSAGE_LINE;
		for (int check = 40; check < MESSAGE_LINE; check++)
			if (t[check] == ' ') split = check;
		Term_putstr(0, 0, split, color, t);
		msg_flush(split + 1);
		t += split - 1;
		n -= static_cast<std::size_t>(split - 1);
		t[0] = ' ';
	}

	Term_putstr(message_column, 0, static_cast<int>(n), color, t);
	msg_flag = true;
	message_column += static_cast<int>(n) + 1;

	if (fresh_after) Term_fresh();
}

} // namespace

errr messages_init()
{
	messages_free();
	message__ptr = static_cast<u16b *>(ralloc(MESSAGE_MAX * sizeof(u16b)));
	message__type = static_cast<u16b *>(ralloc(MESSAGE_MAX * sizeof(u16b)));
	message__buf = static_cast<char *>(ralloc(MESSAGE_BUF));
	std::memset(message__ptr, 0, MESSAGE_MAX * sizeof(u16b));
	std::memset(message__type, 0, MESSAGE_MAX * sizeof(u16b));
	std::memset(message__buf, 0, MESSAGE_BUF);
	for (byte &c : message__color) c = TERM_WHITE;
	message__next = 0;
	message__last = 0;
	message__head = 0;
	message__tail = MESSAGE_BUF;
	return 0;
}

void messages_free()
{
	message__ptr = static_cast<u16b *>(rnfree(message__ptr, MESSAGE_MAX * sizeof(u16b)));
	message__type = static_cast<u16b *>(rnfree(message__type, MESSAGE_MAX * sizeof(u16b)));
	message__buf = static_cast<char *>(rnfree(message__buf, MESSAGE_BUF));
	message__next = 0;
	message__last = 0;
	message__head = 0;
	message__tail = MESSAGE_BUF;
}

void message_add(cptr str, u16b type)
{
	if (!str || !log_ready()) return;

	std::size_t len = std::strlen(str);
	if (len >= static_cast<std::size_t>(MESSAGE_SHARE)) return;
	int n = static_cast<int>(len);

	// A recent equal text is shared rather than copied again.
	int k = message_num() / 4;
	if (k > 32) k = 32;
	u16b i = message__next;
	for (; k > 0; k--) {
		i = static_cast<u16b>((i + MESSAGE_MAX - 1) % MESSAGE_MAX);
		if (i == message__last) break;
		int behind = (message__head + MESSAGE_BUF - message__ptr[i]) % MESSAGE_BUF;
		if (behind >= MESSAGE_SHARE) continue;
		if (!std::strcmp(message__buf + message__ptr[i], str)) {
			take_slot(message__ptr[i], type);
			return;
		}
	}

	// No room before the end of the ring: start again at its beginning.
	if (message__head + n + 1 >= MESSAGE_BUF) {
		forget_texts_in(message__head, MESSAGE_BUF);
		if (message__tail >= message__head) message__tail = 0;
		message__head = 0;
	}

	// No room before the tail: claim the next quarter of the ring.
	if (message__head + n + 1 > message__tail) {
		int old_tail = message__tail;
		message__tail = static_cast<u16b>(old_tail + MESSAGE_SHARE);
		forget_texts_in(message__head, message__tail);
	}

	take_slot(message__head, type);
	std::memcpy(message__buf + message__head, str, len + 1);
	message__head = static_cast<u16b>(message__head + n + 1);
}

s16b message_num()
{
	return static_cast<s16b>((message__next - message__last + MESSAGE_MAX) % MESSAGE_MAX);
}

cptr message_str(s16b age)
{
	int slot = slot_of_age(age);
	if (slot < 0 || !log_ready()) return "";
	return message__buf + message__ptr[slot];
}

u16b message_type(s16b age)
{
	int slot = slot_of_age(age);
	if (slot < 0 || !log_ready()) return MSG_HIT;
	return message__type[slot];
}

byte message_color(s16b age)
{
	u16b type = message_type(age);
	return type < MSG_MAX ? message__color[type] : TERM_WHITE;
}

errr message_color_define(u16b type, byte color)
{
	if (type >= MSG_MAX) return 1;
	message__color[type] = color;
	return 0;
}

void msg_print(cptr msg)
{
	msg_print_aux(MSG_GENERIC, msg);
}

void msg_format(cptr fmt, ...)
{
	char buf[1024];
	va_list vp;
	va_start(vp, fmt);
	vstrnfmt(buf, sizeof buf, fmt, vp);
	va_end(vp);
	msg_print_aux(MSG_GENERIC, buf);
}

void message(u16b message_type, s16b extra, cptr msg)
{
	(void)extra;
	sound(message_type);
	msg_print_aux(message_type, msg);
}

void message_format(u16b message_type, s16b extra, cptr fmt, ...)
{
	char buf[1024];
	va_list vp;
	va_start(vp, fmt);
	vstrnfmt(buf, sizeof buf, fmt, vp);
	va_end(vp);
	message(message_type, extra, buf);
}

void message_flush()
{
	if (msg_flag) {
		msg_flush(message_column);
		msg_flag = false;
	}
	message_column = 0;
}

void msg_flush(int x)
{
	Term_putstr(x, 0, -1, TERM_LIGHT_BLUE, "-more-");
	while (true) {
		int ch = inkey();
		if (quick_messages) break;
		if (ch == ESCAPE || ch == ' ' || ch == '\n' || ch == '\r') break;
		bell("Illegal response to a 'more' prompt!");
	}
	Term_erase(0, 0, 255);
}

void sound(int type)
{
	if (use_sound) Term_xtra(TERM_XTRA_SOUND, type);
}

void bell(cptr reason)
{
	Term_fresh();
	if (reason && character_generated) message_add(reason, MSG_BELL);
	if (ring_bell) Term_xtra(TERM_XTRA_NOISE, 0);
	flush();
}
