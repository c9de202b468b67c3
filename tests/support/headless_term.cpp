// The headless display module.  Guarantees: the device grid holds exactly
// what the hooks were given; nothing sleeps; a wait past the end of the key
// script ends the process instead of hanging.
#include "support/headless_term.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The position in this table is the action code, so str() indexes it directly for codes 0 to 13.
// An entry that is a bare number fills the place of a code with no name here, which keeps the
// later names in step.
const char *const xtra_names[] = {
	"0", "EVENT", "FLUSH", "CLEAR", "SHAPE", "FROSH", "FRESH",
	"NOISE", "SOUND", "BORED", "REACT", "11", "LEVEL", "DELAY",
};

char colour_letter(byte a) { return a < 16 ? "dwsorgbuDWvyRGBU"[a] : '?'; }

// Cursor calls leave n at 0, so code that walks a call's n cells, such as sent_cells(), finds none
// for them.
HookCall make_call(HookCall::Kind kind, int x, int y, int n = 0)
{
	HookCall call;
	call.kind = kind;
	call.x = x;
	call.y = y;
	call.n = n;
	return call;
}

} // namespace

std::string HookCall::str() const
{
	char buf[64];
	switch (kind) {
	case Text:
		std::snprintf(buf, sizeof buf, "text %d,%d %c ", x, y, colour_letter(a));
		// The characters are joined on as a string instead of being printed into buf, so a run
		// longer than the 64 bytes is not cut short.
		return buf + ("\"" + chars + "\"");
	case Wipe:
		std::snprintf(buf, sizeof buf, "wipe %d,%d %d", x, y, n);
		return buf;
	case Pict:
		std::snprintf(buf, sizeof buf, "pict %d,%d %d", x, y, n);
		return buf;
	case Curs:
		std::snprintf(buf, sizeof buf, "curs %d,%d", x, y);
		return buf;
	case BigCurs:
		std::snprintf(buf, sizeof buf, "bigcurs %d,%d", x, y);
		return buf;
	case Xtra:
		// The bound is the length of xtra_names. A code outside it is shown as a number, so code
		// 20 with value 3 reads "xtra 20 3".
		if (n >= 0 && n < 14)
			std::snprintf(buf, sizeof buf, "xtra %s %d", xtra_names[n], v);
		else
			std::snprintf(buf, sizeof buf, "xtra %d %d", n, v);
		return buf;
	}
	return "?";
}

HeadlessTerm::HeadlessTerm(int w, int h, const HeadlessOptions &opt)
	: window_(opt.window), w_(w), h_(h), device_(static_cast<std::size_t>(w) * h)
{
	if (term_init(&term_, w, h, opt.key_size) != 0) {
		ADD_FAILURE() << "headless term: term_init refused " << w << "x" << h;
		// ADD_FAILURE only records the failure and a constructor has no result to return, so the
		// process ends here before a hook or the destructor can touch a term that was not set up.
		std::_Exit(1);
	}
	// self() finds the object through this pointer, so it has to be in place before the term can
	// call a hook.
	term_.data = this;
	term_.always_pict = opt.always_pict;
	term_.higher_pict = opt.higher_pict;
	term_.soft_cursor = opt.soft_cursor;
	term_.icky_corner = opt.icky_corner;
	term_.always_text = opt.always_text;
	term_.never_bored = opt.never_bored;
	term_.never_frosh = opt.never_frosh;
	term_.xtra_hook = xtra_hook;
	term_.curs_hook = curs_hook;
	term_.bigcurs_hook = bigcurs_hook;
	term_.wipe_hook = wipe_hook;
	term_.text_hook = text_hook;
	term_.pict_hook = pict_hook;
	term_.resize_hook = resize_hook;
	// A window number outside 0 to 7 makes a term that is current but sits in no slot.
	if (window_ >= 0 && window_ < 8) vesklar_term[window_] = &term_;
	Term_activate(&term_);
	// Whatever the hooks recorded during activation is dropped, so a test starts with an empty log
	// and zero counts.
	calls_.clear();
	std::fill(xtra_counts_.begin(), xtra_counts_.end(), 0);
}

HeadlessTerm::~HeadlessTerm()
{
	// A newer HeadlessTerm may have taken the same slot, so it is emptied only while it still
	// points at this term.
	if (window_ >= 0 && window_ < 8 && vesklar_term[window_] == &term_) vesklar_term[window_] = nullptr;
	term_nuke(&term_);
}

// The hooks are static and get no object, so a call is credited to whichever term is current. Term
// must therefore be one made by this class when a hook runs.
HeadlessTerm *HeadlessTerm::self() { return static_cast<HeadlessTerm *>(Term->data); }

// Cells lie row by row, so on a device 80 wide (3, 2) is index 163. Null for a place off the
// device is what lets the drawing hooks clip without checks of their own.
HeadlessTerm::Cell *HeadlessTerm::cell(int x, int y)
{
	if (x < 0 || x >= w_ || y < 0 || y >= h_) return nullptr;
	return &device_[static_cast<std::size_t>(y) * w_ + x];
}

const HeadlessTerm::Cell *HeadlessTerm::cell(int x, int y) const
{
	if (x < 0 || x >= w_ || y < 0 || y >= h_) return nullptr;
	return &device_[static_cast<std::size_t>(y) * w_ + x];
}

// Gives 0 off the device, which differs from the ' ' of a blank cell.
char HeadlessTerm::char_at(int x, int y) const
{
	const Cell *p = cell(x, y);
	return p ? p->c : 0;
}

byte HeadlessTerm::attr_at(int x, int y) const
{
	const Cell *p = cell(x, y);
	return p ? p->a : 0;
}

byte HeadlessTerm::terrain_attr_at(int x, int y) const
{
	const Cell *p = cell(x, y);
	return p ? p->ta : 0;
}

char HeadlessTerm::terrain_char_at(int x, int y) const
{
	const Cell *p = cell(x, y);
	return p ? p->tc : 0;
}

std::string HeadlessTerm::row_text(int y) const
{
	std::string s;
	for (int x = 0; x < w_; x++) s += char_at(x, y);
	return s;
}

std::string HeadlessTerm::row_attrs(int y) const
{
	std::string s;
	for (int x = 0; x < w_; x++) s += colour_letter(attr_at(x, y));
	return s;
}

std::string HeadlessTerm::screen_text() const
{
	std::string s;
	for (int y = 0; y < h_; y++) s += row_text(y) + "\n";
	return s;
}

std::string HeadlessTerm::dump() const
{
	std::string s = screen_text();
	for (int y = 0; y < h_; y++) s += row_attrs(y) + "\n";
	return s;
}

std::vector<std::string> HeadlessTerm::drawn() const
{
	std::vector<std::string> out;
	for (const HookCall &c : calls_)
		if (c.kind == HookCall::Text || c.kind == HookCall::Wipe || c.kind == HookCall::Pict)
			out.push_back(c.str());
	return out;
}

std::vector<SentCell> HeadlessTerm::sent_cells() const
{
	std::vector<SentCell> out;
	for (const HookCall &c : calls_) {
		// For an Xtra call n is the action code, not a width. The loop may still turn, but no
		// branch accepts that kind, so nothing is added. Cells off the device are listed too, as
		// the log is not clipped.
		for (int i = 0; i < c.n; i++) {
			if (c.kind == HookCall::Text)
				out.push_back({c.x + i, c.y, c.a, c.chars[i], false});
			else if (c.kind == HookCall::Pict)
				out.push_back({c.x + i, c.y, c.attrs[i], c.chars[i], false});
			else if (c.kind == HookCall::Wipe)
				out.push_back({c.x + i, c.y, 0, ' ', true});
		}
	}
	return out;
}

int HeadlessTerm::xtra_count(int action) const
{
	if (action < 0 || action >= static_cast<int>(xtra_counts_.size())) return 0;
	return xtra_counts_[action];
}

// Each key becomes an entry of its own because event() hands out one entry per wait.
void HeadlessTerm::script_keys(std::string_view keys)
{
	for (char k : keys) script_.emplace_back(1, k);
}

void HeadlessTerm::script_burst(std::string_view keys)
{
	// An empty entry would use up a wait without delivering a key.
	if (!keys.empty()) script_.emplace_back(keys);
}

void HeadlessTerm::on_script_end(char fallback, int times)
{
	// A fallback of 0 becomes an empty view, which turns the fallback off. The view points at this
	// parameter, which is long enough because the other overload copies it.
	on_script_end(fallback ? std::string_view(&fallback, 1) : std::string_view(), times);
}

void HeadlessTerm::on_script_end(std::string_view fallbacks, int times, std::function<void()> first)
{
	fallback_ = std::string(fallbacks);
	// With no keys the count must be 0, since event() takes a remainder by the length of
	// fallback_.
	fallback_left_ = fallback_.empty() ? 0 : times;
	at_fallback_ = std::move(first);
}

int HeadlessTerm::keys_left() const
{
	int n = 0;
	for (const std::string &s : script_) n += static_cast<int>(s.size());
	return n;
}

// Replays the log onto a blank screen of the present size and copies that screen at each wait.
// Polls are skipped, and picture calls are not replayed, so cells drawn that way keep what was
// there before.
std::vector<std::vector<std::string>> HeadlessTerm::screens_at_waits() const
{
	const auto w = static_cast<std::size_t>(w_);
	std::vector<std::string> rows(static_cast<std::size_t>(h_), std::string(w, ' '));
	// Writes up to n cells of a row, as far as the device reaches.
	auto put = [&](int x, int y, int n, auto &&cell_char) {
		if (y < 0 || y >= h_) return;
		for (int i = 0; i < n && x + i < w_; i++)
			if (x + i >= 0) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x + i)] = cell_char(i);
	};
	std::vector<std::vector<std::string>> out;
	for (const HookCall &c : calls_) {
		if (c.kind == HookCall::Text)
			put(c.x, c.y, static_cast<int>(c.chars.size()), [&](int i) { return c.chars[static_cast<std::size_t>(i)]; });
		else if (c.kind == HookCall::Wipe)
			put(c.x, c.y, c.n, [](int) { return ' '; });
		else if (c.kind == HookCall::Xtra && c.n == TERM_XTRA_CLEAR)
			for (std::string &r : rows) r.assign(w, ' ');
		else if (c.kind == HookCall::Xtra && c.n == TERM_XTRA_EVENT && c.v == 1)
			out.push_back(rows);
	}
	return out;
}

std::vector<std::string> HeadlessTerm::rows_at_waits(int y) const
{
	std::vector<std::string> out;
	for (const std::vector<std::string> &screen : screens_at_waits()) {
		// A row outside the device makes at() throw.
		const std::string &row = screen.at(static_cast<std::size_t>(y));
		// On a blank row the search gives npos, and adding 1 wraps it to 0, so the result is an
		// empty string.
		out.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
	}
	return out;
}

void HeadlessTerm::script_exhausted() const
{
	char msg[160];
	std::snprintf(msg, sizeof msg,
	              "headless term: key script exhausted (%d scripted keys given, %d fallback keys)",
	              keys_given_, fallback_given_);
	ADD_FAILURE() << msg;
	std::fprintf(stderr, "%s\n", msg);
	// The screen the game last waited on tells which prompt would not end.
	const std::vector<std::vector<std::string>> screens = screens_at_waits();
	if (!screens.empty())
		for (const std::string &row : screens.back()) std::fprintf(stderr, "|%s|\n", row.c_str());
	// _Exit does not flush the standard streams, so the messages could be lost without this.
	std::fflush(stdout);
	std::fflush(stderr);
	std::_Exit(1);
}

// A wait uses the script first, then the fallback keys, and ends the process when both are gone,
// so it never returns without having sent a key.
void HeadlessTerm::event(bool wait)
{
	if (!wait) {
		polls_++;
		return;
	}
	if (!script_.empty()) {
		std::string keys = std::move(script_.front());
		script_.pop_front();
		for (char k : keys) {
			Term_keypress(static_cast<byte>(k));
			keys_given_++;
		}
		return;
	}
	if (fallback_left_ > 0) {
		if (at_fallback_) {
			// The callback is taken out of the member before it runs, so it runs once and may
			// safely set a new one. Keys it adds to the script are read from the next wait on, as
			// this wait still gets a fallback key.
			const std::function<void()> first = std::move(at_fallback_);
			at_fallback_ = nullptr;
			first();
		}
		fallback_left_--;
		fallback_given_++;
		// The keys are taken in a circle by the number given so far: "ab" with 3 times gives a, b,
		// a.
		Term_keypress(static_cast<byte>(fallback_[static_cast<std::size_t>(fallback_given_ - 1) % fallback_.size()]));
		return;
	}
	script_exhausted();
}

errr HeadlessTerm::xtra_hook(int n, int v)
{
	HeadlessTerm *h = self();
	HookCall call;
	call.kind = HookCall::Xtra;
	call.n = n;
	call.v = v;
	// Logged before it is acted on, so the wait that finds the script exhausted already has its
	// screen in screens_at_waits().
	h->calls_.push_back(call);
	if (n >= 0 && n < static_cast<int>(h->xtra_counts_.size())) h->xtra_counts_[n]++;

	switch (n) {
	case TERM_XTRA_EVENT:
		h->event(v != 0);
		return 0;
	case TERM_XTRA_CLEAR:
		std::fill(h->device_.begin(), h->device_.end(), Cell{});
		return 0;
	case TERM_XTRA_SHAPE:
		h->curs_shown_ = v != 0;
		return 0;
	case TERM_XTRA_SOUND:
		h->sounds_.push_back(v);
		return 0;
	case TERM_XTRA_DELAY:
		if (v > 0) {
			h->delay_ms_ += v;
			// Under the real clock a test must not wait: only count.
			if (sys_clock.sleep_us != sys_clock_real.sleep_us) sys_delay_ms(v);
		}
		return 0;
	// These need no action on the device. The log and the count above are their whole effect, and
	// 0 tells them apart from an unknown code, which returns 1.
	case TERM_XTRA_FLUSH:
	case TERM_XTRA_FROSH:
	case TERM_XTRA_FRESH:
	case TERM_XTRA_NOISE:
	case TERM_XTRA_BORED:
	case TERM_XTRA_REACT:
	case TERM_XTRA_LEVEL:
		return 0;
	default:
		return 1;
	}
}

errr HeadlessTerm::curs_hook(int x, int y)
{
	HeadlessTerm *h = self();
	h->calls_.push_back(make_call(HookCall::Curs, x, y));
	h->curs_x_ = x;
	h->curs_y_ = y;
	return 0;
}

errr HeadlessTerm::bigcurs_hook(int x, int y)
{
	HeadlessTerm *h = self();
	h->calls_.push_back(make_call(HookCall::BigCurs, x, y));
	h->curs_x_ = x;
	h->curs_y_ = y;
	return 0;
}

errr HeadlessTerm::wipe_hook(int x, int y, int n)
{
	HeadlessTerm *h = self();
	// The log keeps the call as sent, while the loop below drops cells off the device.
	h->calls_.push_back(make_call(HookCall::Wipe, x, y, n));
	for (int i = 0; i < n; i++)
		if (Cell *p = h->cell(x + i, y)) *p = Cell{};
	return 0;
}

errr HeadlessTerm::text_hook(int x, int y, int n, byte a, const char *s)
{
	HeadlessTerm *h = self();
	HookCall call = make_call(HookCall::Text, x, y, n);
	call.a = a;
	// Exactly n characters are taken, so s need not end with a NUL.
	call.chars.assign(s, static_cast<std::size_t>(n));
	h->calls_.push_back(call);
	for (int i = 0; i < n; i++)
		if (Cell *p = h->cell(x + i, y)) *p = Cell{a, s[i], 0, 0};
	return 0;
}

// The terrain layer goes only to the device. The log holds the foreground alone, so a test checks
// terrain through terrain_attr_at() and terrain_char_at().
errr HeadlessTerm::pict_hook(int x, int y, int n, const byte *ap, const char *cp, const byte *tap,
                             const char *tcp)
{
	HeadlessTerm *h = self();
	HookCall call = make_call(HookCall::Pict, x, y, n);
	call.chars.assign(cp, static_cast<std::size_t>(n));
	call.attrs.assign(ap, ap + n);
	h->calls_.push_back(call);
	for (int i = 0; i < n; i++)
		if (Cell *p = h->cell(x + i, y)) *p = Cell{ap[i], cp[i], tap[i], tcp[i]};
	return 0;
}

// Keeps the part that both sizes share. Going from 80x24 to 100x20 drops rows 20 to 23 and leaves
// columns 80 to 99 blank.
void HeadlessTerm::resize_hook()
{
	HeadlessTerm *h = self();
	int w = Term->wid;
	int ht = Term->hgt;
	std::vector<Cell> grown(static_cast<std::size_t>(w) * ht);
	for (int y = 0; y < std::min(ht, h->h_); y++)
		for (int x = 0; x < std::min(w, h->w_); x++)
			grown[static_cast<std::size_t>(y) * w + x] = *h->cell(x, y);
	// The old device, w_ and h_ change only after the copy, because cell() reads through them.
	h->device_ = std::move(grown);
	h->w_ = w;
	h->h_ = ht;
}
