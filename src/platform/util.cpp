// String tests, colour letters, logging and the ways the program ends.
// `quit` always runs the quit hook before printing, so a message is never
// lost behind a display that still owns the screen.
#include "platform/util.h"

#include "platform/format.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

cptr argv0 = nullptr;

void (*plog_aux)(cptr msg) = nullptr;
void (*quit_aux)(cptr msg) = nullptr;
void (*core_aux)(cptr msg) = nullptr;

bool streq(cptr a, cptr b)
{
	return std::strcmp(a, b) == 0;
}

bool prefix(cptr s, cptr t)
{
	return std::strncmp(s, t, std::strlen(t)) == 0;
}

bool suffix(cptr s, cptr t)
{
	std::size_t slen = std::strlen(s);
	std::size_t tlen = std::strlen(t);
	if (tlen > slen) return FALSE;
	return std::strcmp(s + slen - tlen, t) == 0;
}

bool is_a_vowel(int ch)
{
	switch (ch) {
	case 'a': case 'e': case 'i': case 'o': case 'u':
	case 'A': case 'E': case 'I': case 'O': case 'U':
		return TRUE;
	default:
		return FALSE;
	}
}

int color_char_to_attr(char c)
{
	static const char letters[] = "dwsorgbuDWvyRGBU";
	// strchr would find the terminator for c == 0.
	if (c == '\0') return -1;
	cptr s = std::strchr(letters, c);
	if (!s) return -1;
	return static_cast<int>(s - letters);
}

void plog(cptr msg)
{
	if (plog_aux) {
		plog_aux(msg);
		return;
	}
	std::fprintf(stderr, "%s: %s\n", argv0 ? argv0 : "?", msg ? msg : "");
}

namespace {

// A message that is only a sign and decimal digits asks for that exit status.
// Anything else, even if it starts with a sign, is a real message to show.
bool status_message(cptr msg, int *status)
{
	if (msg[0] != '-' && msg[0] != '+') return FALSE;
	if (msg[1] == '\0') return FALSE;
	for (cptr s = msg + 1; *s; ++s) {
		if (*s < '0' || *s > '9') return FALSE;
	}
	errno = 0;
	long v = std::strtol(msg, nullptr, 10);
	if (errno == ERANGE || v > INT_MAX || v < INT_MIN) v = (msg[0] == '-') ? INT_MIN : INT_MAX;
	*status = static_cast<int>(v);
	return TRUE;
}

}  // namespace

void quit(cptr msg)
{
	// A hook that fails while closing the display may quit in turn; the
	// second call must not run the hook again and recurse without end.
	static bool quitting = FALSE;
	if (quit_aux && !quitting) {
		quitting = TRUE;
		// A hook that leaves by unwinding (a test's seam) leaves quit as
		// it found it for the next call.
		struct end_of_hook {
			~end_of_hook() { quitting = FALSE; }
		} guard;
		quit_aux(msg);
	}

	if (!msg) std::exit(0);

	int status = 0;
	if (status_message(msg, &status)) std::exit(status);

	plog(msg);
	std::exit(1);
}

void core(cptr msg)
{
	if (core_aux) core_aux(msg);
	if (msg) plog(msg);
	quit("core() failed");
}

// The hooks may format text of their own, which would overwrite the shared
// buffer under them, so each wrapper hands on a private copy.
void plog_fmt(cptr fmt, ...)
{
	va_list vp;
	va_start(vp, fmt);
	std::string text = vformat(fmt, vp);
	va_end(vp);
	plog(text.c_str());
}

void quit_fmt(cptr fmt, ...)
{
	va_list vp;
	va_start(vp, fmt);
	std::string text = vformat(fmt, vp);
	va_end(vp);
	quit(text.c_str());
}

void core_fmt(cptr fmt, ...)
{
	va_list vp;
	va_start(vp, fmt);
	std::string text = vformat(fmt, vp);
	va_end(vp);
	core(text.c_str());
}
