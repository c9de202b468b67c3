// Movie recording and playback.
//
// Recording wraps the main window's drawing hooks: every call is written as
// a record and then passed on unchanged, so the game draws exactly as it
// would without a movie.  Playback reads the file through a small receive
// buffer into a ring, queues the time stamp of every frame and shows each
// frame once its time has come.  The relay roles share the ring; their
// transport does not exist, so nothing is ever sent or received.
//
// A movie file comes from outside: each record is taken by its own length,
// a record too short for its kind is skipped, counts are cut to the bytes
// present, only the extra actions that recording writes are replayed, and
// every call is cut to the window before it reaches a hook or the screen
// image.  Its time stamps are outside input too: no pause between two
// frames is longer than MAX_FRAME_GAP, a stamp earlier than the one before
// it is shown at once, and a key ends the playback while it waits.
#include "platform/movie.h"

#include "files/commands.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/main.h"
#include "platform/prompt.h"
#include "platform/message.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

int movie_mode = 0;
int movie_fd = -1;
bool browsing_movie = false;
long epoch_time = 0;
int browse_delay = 0;
void (*movie_redraw_hook)() = do_cmd_redraw;

namespace {

constexpr int FRESH_QUEUE_SIZE = 4096;
constexpr int RINGBUF_SIZE = 1048576;
constexpr int RECV_BUF_SIZE = 1024;
constexpr int WAIT_FRAME_US = 100000;
// The longest pause between two frames, in tenths: a stamp far ahead of
// the one before (a cut or hostile file) would otherwise hold the screen
// for days.
constexpr s32b MAX_FRAME_GAP = 50;

// The format's limits: a run count is kept below 128, any other count in
// one byte, and a coordinate plus one in one byte.
constexpr int MAX_RUN = 127;
constexpr int MAX_TEXT = 255;
constexpr int MAX_COORD = 254;

constexpr char overflow_message[] =
	"Send/receive buffer overflowed. Cutting the connection to the server.";

// The hooks of the main window that the recording wrappers replaced.
struct saved_hooks {
	term *owner = nullptr;  // the window they belong to; none while not wrapped
	errr (*xtra)(int n, int v) = nullptr;
	errr (*curs)(int x, int y) = nullptr;
	errr (*bigcurs)(int x, int y) = nullptr;
	errr (*wipe)(int x, int y, int n) = nullptr;
	errr (*text)(int x, int y, int n, byte a, const char *s) = nullptr;
	errr (*pict)(int x, int y, int n, const byte *ap, const char *cp, const byte *tap,
	             const char *tcp) = nullptr;
};
saved_hooks old_hooks;

// Frames read but not yet shown, by time stamp.
struct {
	long time[FRESH_QUEUE_SIZE] = {};
	int next = 0;
	int tail = 0;
} fresh_queue;

// The records waiting to be shown (playback) or sent (relay server).
struct {
	std::vector<char> buf;
	int wptr = 0;
	int rptr = 0;
	int inlen = 0;
} ring;

// The playback reader.
char recv_buf[RECV_BUF_SIZE];
int recv_len = 0;
bool time_base_set = false;
// The stamp of the last 'd' record read, and the time it was queued for
// after the gap was capped.
long last_stamp = 0;
long last_due = 0;

// After a write fails the file ends there: later records are dropped
// rather than written after a hole.
bool movie_write_failed = false;

// The relay connection; never opened.
int sd = 0;

// a - b on the 32-bit clock: the stamps wrap, only differences count.
s32b tenths_diff(long a, long b)
{
	return static_cast<s32b>(static_cast<u32b>(a) - static_cast<u32b>(b));
}

bool queue_empty() { return fresh_queue.next == fresh_queue.tail; }

// ---- Recording -------------------------------------------------------------

bool encodable(int x, int y) { return x >= 0 && x <= MAX_COORD && y >= 0 && y <= MAX_COORD; }

std::string record_at(char id, int x, int y)
{
	std::string rec(1, id);
	rec += static_cast<char>(x + 1);
	rec += static_cast<char>(y + 1);
	return rec;
}

void record_wipe(int x, int y, int n)
{
	while (n > 0 && encodable(x, y)) {
		int k = std::min(n, MAX_TEXT);
		std::string rec = record_at('w', x, y);
		rec += static_cast<char>(k);
		insert_ringbuf(rec.c_str());
		x += k;
		n -= k;
	}
}

// Text of one colour.  A NUL character cannot stand in a record and is
// drawn as a blank; colour 0 cannot either, and is recorded as the erase it
// looks like.
void record_text(int x, int y, int n, byte a, const char *s)
{
	if (n <= 0 || !s) return;
	if (a == 0) {
		record_wipe(x, y, n);
		return;
	}
	std::string text(s, static_cast<std::size_t>(n));
	std::replace(text.begin(), text.end(), '\0', ' ');

	int i = 0;
	while (i < n && encodable(x + i, y)) {
		int rest = n - i;
		bool same = std::all_of(text.begin() + i, text.end(), [&](char c) { return c == text[i]; });
		std::string rec;
		int k;
		if (rest == 1) {
			k = 1;
			rec = record_at('s', x + i, y);
			rec += static_cast<char>(a);
			rec += text[i];
		} else if (same) {
			k = std::min(rest, MAX_RUN);
			rec = record_at('n', x + i, y);
			rec += static_cast<char>(k);
			rec += static_cast<char>(a);
			rec += text[i];
		} else {
			k = std::min(rest, MAX_TEXT);
			rec = record_at('t', x + i, y);
			rec += static_cast<char>(k);
			rec += static_cast<char>(a);
			rec.append(text, static_cast<std::size_t>(i), static_cast<std::size_t>(k));
		}
		insert_ringbuf(rec.c_str());
		i += k;
	}
}

// ---- Playback --------------------------------------------------------------

// The next record of the ring, without its NUL.
void take_record(std::string &rec)
{
	rec.clear();
	while (ring.inlen > 0) {
		char c = ring.buf[static_cast<std::size_t>(ring.rptr)];
		ring.rptr = (ring.rptr + 1) % RINGBUF_SIZE;
		ring.inlen--;
		if (c == '\0') return;
		rec += c;
	}
}

// Cut a call of n cells at (x, y) to the current term and the main window;
// false when nothing of it is left.
bool clip_call(const term *t0, int x, int y, int &n)
{
	int w = std::min<int>(Term->wid, t0->wid);
	int h = std::min<int>(Term->hgt, t0->hgt);
	if (x < 0 || y < 0 || x >= w || y >= h || n <= 0) return false;
	n = std::min(n, w - x);
	return true;
}

// The wall and floor glyphs of the text font become plain characters.
void plain_glyphs(std::string &text, byte colour)
{
	for (char &c : text) {
		if (static_cast<byte>(c) == 127)
			c = (colour == TERM_LIGHT_SLATE) ? '%' : '#';
		else if (static_cast<byte>(c) == 31)
			c = '.';
	}
}

void replay_text(term *t0, int x, int y, byte colour, std::string text)
{
	int n = static_cast<int>(text.size());
	update_term_size(x, y, n);
	if (!clip_call(t0, x, y, n)) return;
	plain_glyphs(text, colour);
	if (t0->text_hook) t0->text_hook(x, y, n, colour, text.data());
	for (int i = 0; i < n; i++) {
		Term->scr->a[y][x + i] = colour;
		Term->scr->c[y][x + i] = text[static_cast<std::size_t>(i)];
	}
}

void replay_record(const std::string &rec)
{
	term *t0 = vesklar_term[0];
	if (!t0 || !Term || !Term->scr || rec.empty()) return;

	std::size_t len = rec.size();
	auto b = [&](std::size_t i) { return static_cast<int>(static_cast<byte>(rec[i])); };
	int x = len > 1 ? b(1) - 1 : 0;
	int y = len > 2 ? b(2) - 1 : 0;

	switch (rec[0]) {
	case 'x': {
		if (len < 2) return;
		int n = b(1) - 1;
		// Only these are ever recorded; anything else (a wait for a key,
		// say) has no business in a movie.
		if (n != TERM_XTRA_CLEAR && n != TERM_XTRA_SHAPE && n != TERM_XTRA_FRESH) return;
		if (n == TERM_XTRA_CLEAR) Term_clear();
		if (t0->xtra_hook) t0->xtra_hook(n, 0);
		return;
	}
	case 'c':
	case 'C': {
		if (len < 3) return;
		int n = 1;
		update_term_size(x, y, 1);
		if (!clip_call(t0, x, y, n)) return;
		if (rec[0] == 'C') {
			if (t0->bigcurs_hook) t0->bigcurs_hook(x, y);
		} else if (t0->curs_hook) {
			t0->curs_hook(x, y);
		}
		return;
	}
	case 'w': {
		if (len < 4) return;
		int n = b(3);
		update_term_size(x, y, n);
		if (!clip_call(t0, x, y, n)) return;
		if (t0->wipe_hook) t0->wipe_hook(x, y, n);
		return;
	}
	case 's':
		if (len < 5) return;
		replay_text(t0, x, y, static_cast<byte>(b(3)), rec.substr(4, 1));
		return;
	case 'n':
		if (len < 6) return;
		replay_text(t0, x, y, static_cast<byte>(b(4)), std::string(static_cast<std::size_t>(b(3)), rec[5]));
		return;
	case 't': {
		if (len < 6) return;
		std::size_t n = std::min(static_cast<std::size_t>(b(3)), len - 5);
		replay_text(t0, x, y, static_cast<byte>(b(4)), rec.substr(5, n));
		return;
	}
	default:
		return;
	}
}

// The stamp of a 'd' record: optionally signed decimal digits, read as far
// as they go and held to the 32-bit range of the clock.
long read_stamp(const char *digits)
{
	const char *s = digits;
	bool negative = false;
	if (*s == '+' || *s == '-') negative = (*s++ == '-');
	long long v = 0;
	for (; *s >= '0' && *s <= '9'; ++s) {
		v = v * 10 + (*s - '0');
		if (v > INT_MAX) v = static_cast<long long>(INT_MAX) + 1;
	}
	if (negative) v = -v;
	return static_cast<long>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// When the frame stamped `stamp` is due: as long after the previous frame
// as the file says, but never more than MAX_FRAME_GAP and never before it.
long frame_due_time(long stamp)
{
	if (!time_base_set) {
		last_stamp = last_due = stamp;
		return stamp;
	}
	s32b gap = std::clamp<s32b>(tenths_diff(stamp, last_stamp), 0, MAX_FRAME_GAP);
	last_stamp = stamp;
	last_due = static_cast<s32b>(static_cast<u32b>(last_due) + static_cast<u32b>(gap));
	return last_due;
}

// Show the queued frames as their times come, 0.1 s at a time; false when a
// key ended the wait.
bool show_queued_frames()
{
	while (!queue_empty()) {
		if (!flush_ringbuf_client()) {
			char ch;
			if (Term_inkey(&ch, false, true) == 0) return false;
			Term_xtra(TERM_XTRA_FLUSH, 0);
			sys_sleep_us(WAIT_FRAME_US);
		}
	}
	return true;
}

// Whether the relay handle has something to read, or is no usable handle
// at all (which ends the wait just the same instead of spinning for ever).
bool relay_handle_ready()
{
	pollfd p{};
	p.fd = sd;
	p.events = POLLIN;
	int r;
	do {
		r = poll(&p, 1, 0);
	} while (r < 0 && errno == EINTR);
	return r != 0;
}

} // namespace

// ---- Recording -------------------------------------------------------------

void prepare_movie_hooks()
{
	if (movie_mode) {
		movie_mode = 0;
		if (!chuukei_server) disable_chuukei_server();
		fd_close(movie_fd);
		movie_fd = -1;
		msg_print("Stopped recording.");
		return;
	}

	char buf[80];
	std::snprintf(buf, sizeof(buf), "%s.vmv", op_ptr->full_name);
	// A name is no path: the default stays in the user directory.
	std::replace(buf, buf + std::strlen(buf), '/', '_');
	if (!get_string("Movie file name: ", buf, sizeof(buf))) return;

	int fd = -1;
	char path[1024];
	if (path_build_safe(path, sizeof(path), VESKLAR_DIR_USER, buf) == 0) {
		int probe = fd_open(path, O_RDONLY);
		if (probe < 0) {
			fd = fd_make(path, 0644);
		} else {
			fd_close(probe);
			if (!get_check(format("Replace existing file %s? ", path))) return;
			fd = fd_open(path, O_WRONLY | O_TRUNC);
		}
	}
	if (fd < 0) {
		msg_print("Can not open file.");
		return;
	}

	movie_fd = fd;
	movie_write_failed = false;
	movie_mode = 1;
	if (!chuukei_server) prepare_chuukei_hooks();
	if (movie_redraw_hook)
		movie_redraw_hook();
	else
		Term_redraw();
}

void prepare_chuukei_hooks()
{
	term *t = vesklar_term[0];
	// Wrapping twice would make the wrappers call themselves.
	if (!t || old_hooks.owner) return;

	old_hooks.owner = t;
	old_hooks.xtra = t->xtra_hook;
	old_hooks.curs = t->curs_hook;
	old_hooks.bigcurs = t->bigcurs_hook;
	old_hooks.wipe = t->wipe_hook;
	old_hooks.text = t->text_hook;
	old_hooks.pict = t->pict_hook;

	t->xtra_hook = send_xtra_to_chuukei_server;
	t->curs_hook = send_curs_to_chuukei_server;
	t->bigcurs_hook = send_bigcurs_to_chuukei_server;
	t->wipe_hook = send_wipe_to_chuukei_server;
	t->text_hook = send_text_to_chuukei_server;
	t->pict_hook = send_pict_to_chuukei_server;
}

void disable_chuukei_server()
{
	term *t = old_hooks.owner;
	// The saved hooks stay known: a wrapper that is running still passes
	// its call on.
	if (t && t == vesklar_term[0]) {
		t->xtra_hook = old_hooks.xtra;
		t->curs_hook = old_hooks.curs;
		t->bigcurs_hook = old_hooks.bigcurs;
		t->wipe_hook = old_hooks.wipe;
		t->text_hook = old_hooks.text;
		t->pict_hook = old_hooks.pict;
	}
	old_hooks.owner = nullptr;
	chuukei_server = false;
}

errr send_xtra_to_chuukei_server(int n, int v)
{
	if (n == TERM_XTRA_CLEAR || n == TERM_XTRA_SHAPE || n == TERM_XTRA_FRESH) {
		const char rec[3] = {'x', static_cast<char>(n + 1), '\0'};
		insert_ringbuf(rec);
		if (n == TERM_XTRA_FRESH) {
			char stamp[32];
			std::snprintf(stamp, sizeof(stamp), "d%ld",
			              static_cast<long>(tenths_diff(get_current_time(), epoch_time)));
			insert_ringbuf(stamp);
		}
	}
	if (!old_hooks.xtra) return -1;
	return old_hooks.xtra(n, v);
}

errr send_curs_to_chuukei_server(int x, int y)
{
	if (encodable(x, y)) insert_ringbuf(record_at('c', x, y).c_str());
	return old_hooks.curs ? old_hooks.curs(x, y) : -1;
}

errr send_bigcurs_to_chuukei_server(int x, int y)
{
	if (encodable(x, y)) insert_ringbuf(record_at('C', x, y).c_str());
	return old_hooks.bigcurs ? old_hooks.bigcurs(x, y) : -1;
}

errr send_wipe_to_chuukei_server(int x, int y, int n)
{
	record_wipe(x, y, n);
	return old_hooks.wipe ? old_hooks.wipe(x, y, n) : -1;
}

errr send_text_to_chuukei_server(int x, int y, int n, byte a, const char *s)
{
	record_text(x, y, n, a, s);
	return old_hooks.text ? old_hooks.text(x, y, n, a, s) : -1;
}

errr send_pict_to_chuukei_server(int x, int y, int n, const byte *ap, const char *cp,
                                 const byte *tap, const char *tcp)
{
	// Tiles and the filler halves of big tiles have no text form and are
	// left out; the other cells go in as runs of one colour.
	if (ap && cp) {
		auto tile = [&](int i) {
			byte a = ap[i];
			return ((a & 0x80) && (static_cast<byte>(cp[i]) & 0x80)) || (a & 0xF0) == 0xF0;
		};
		int i = 0;
		while (i < n) {
			byte a = ap[i];
			if (tile(i)) {
				i++;
				continue;
			}
			int j = i + 1;
			while (j < n && ap[j] == a && !tile(j)) j++;
			record_text(x + i, y, j - i, a, cp + i);
			i = j;
		}
	}
	return old_hooks.pict ? old_hooks.pict(x, y, n, ap, cp, tap, tcp) : -1;
}

int insert_ringbuf(cptr str)
{
	if (!str) return 0;
	int len = static_cast<int>(std::strlen(str)) + 1;

	if (movie_mode) {
		if (!movie_write_failed && fd_write(movie_fd, str, static_cast<huge>(len)) != 0)
			movie_write_failed = true;
		// Only the relay server and playback use the ring.
		if (!chuukei_server) return 0;
	}

	if (ring.buf.empty()) ring.buf.assign(RINGBUF_SIZE, 0);

	if (ring.inlen + len >= RINGBUF_SIZE) {
		if (chuukei_server)
			disable_chuukei_server();
		else
			chuukei_client = false;
		prt(overflow_message, 0, 0);
		inkey();
		// The relay connection was never opened (its handle is the
		// standard input), so there is nothing to close.  Nothing reads
		// the ring once the relay has stopped.
		ring.wptr = ring.rptr = ring.inlen = 0;
		return -1;
	}

	for (int i = 0; i < len; i++) {
		ring.buf[static_cast<std::size_t>(ring.wptr)] = str[i];
		ring.wptr = (ring.wptr + 1) % RINGBUF_SIZE;
	}
	ring.inlen += len;
	return 0;
}

// ---- Playback --------------------------------------------------------------

errr prepare_browse_movie(cptr file)
{
	char path[1024];
	path_build(path, sizeof(path), VESKLAR_DIR_USER, file);
	return prepare_browse_movie_aux(path);
}

errr prepare_browse_movie_aux(cptr path)
{
	movie_fd = fd_open(path, O_RDONLY);
	browsing_movie = true;
	fresh_queue.next = 0;
	fresh_queue.tail = 0;
	fresh_queue.time[0] = 0;
	ring.wptr = 0;
	ring.rptr = 0;
	ring.inlen = 0;
	ring.buf.assign(RINGBUF_SIZE, 0);
	recv_len = 0;
	time_base_set = false;
	last_stamp = last_due = 0;
	return movie_fd < 0 ? -1 : 0;
}

void browse_movie()
{
	Term_clear();
	Term_fresh();
	Term_xtra(TERM_XTRA_REACT, 0);

	for (;;) {
		// A buffer full of bytes without a NUL asks for 0 more bytes,
		// which ends the playback like the end of the file: a record can
		// never be longer than the buffer.
		if (movie_fd < 0) break;
		ssize_t got;
		do {
			got = read(movie_fd, recv_buf + recv_len, static_cast<std::size_t>(RECV_BUF_SIZE - recv_len));
		} while (got < 0 && errno == EINTR);
		if (got <= 0) break;
		recv_len += static_cast<int>(got);

		bool failed = false;
		bool stopped = false;
		while (!failed && !stopped) {
			const char *end = static_cast<const char *>(std::memchr(recv_buf, '\0', static_cast<std::size_t>(recv_len)));
			if (!end) break;
			int len = static_cast<int>(end - recv_buf) + 1;

			if (recv_buf[0] == 'd') {
				long v = read_stamp(recv_buf + 1);
				long due = frame_due_time(v);
				if (!time_base_set) {
					epoch_time = static_cast<long>(static_cast<s32b>(
						static_cast<u32b>(get_current_time()) + static_cast<u32b>(browse_delay) -
						static_cast<u32b>(v)));
					time_base_set = true;
				}
				// A full queue is shown before it takes more.
				if ((fresh_queue.tail + 1) % FRESH_QUEUE_SIZE == fresh_queue.next &&
				    !show_queued_frames())
					stopped = true;
				fresh_queue.time[fresh_queue.tail] = due;
				fresh_queue.tail = (fresh_queue.tail + 1) % FRESH_QUEUE_SIZE;
			}
			if (insert_ringbuf(recv_buf) != 0) failed = true;

			std::memmove(recv_buf, recv_buf + len, static_cast<std::size_t>(recv_len - len));
			recv_len -= len;
		}
		if (failed || stopped) break;

		if (!show_queued_frames()) break;
	}

	fd_close(movie_fd);
	movie_fd = -1;
	// What was not shown never will be; a ring left full would make the
	// next user of the ring overflow at once.
	ring.wptr = ring.rptr = ring.inlen = 0;
	fresh_queue.next = fresh_queue.tail = 0;
}

void browse_chuukei()
{
	Term_clear();
	Term_fresh();
	Term_xtra(TERM_XTRA_REACT, 0);

	for (;;) {
		while (flush_ringbuf_client()) {
		}
		if (!chuukei_client) {
			if (queue_empty()) return;
			sys_sleep_us(WAIT_FRAME_US);
			continue;
		}
		if (relay_handle_ready()) {
			chuukei_client = false;
			continue;
		}
		Term_xtra(TERM_XTRA_FLUSH, 0);
		sys_sleep_us(WAIT_FRAME_US);
	}
}

bool flush_ringbuf_client()
{
	if (queue_empty()) return false;
	s32b now = tenths_diff(get_current_time(), epoch_time);
	if (tenths_diff(now, fresh_queue.time[fresh_queue.next]) < 0) return false;

	std::string rec;
	while (ring.inlen > 0) {
		take_record(rec);
		if (!rec.empty() && rec[0] == 'd') break;
		replay_record(rec);
	}
	fresh_queue.next = (fresh_queue.next + 1) % FRESH_QUEUE_SIZE;
	return true;
}

void update_term_size(int x, int y, int len)
{
	int w = 0;
	int h = 0;
	if (Term_get_size(&w, &h) != 0) return;
	int nw = std::max(w, std::min(255, x + std::max(len, 0)));
	int nh = std::max(h, std::min(255, y + 1));
	if (nw != w || nh != h) Term_resize(nw, nh);
}

long get_current_time() { return sys_time_tenths(); }

void connect_chuukei_server()
{
	// The relay transport does not exist.
}

void flush_ringbuf()
{
	// Nothing is held back until the relay exists.
}
