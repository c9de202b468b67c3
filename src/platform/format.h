// The program's own bounded printf.  Output never passes the caller's bound
// (`max` bytes including the terminating zero), a single conversion never
// yields more than 1023 characters, and a malformed format yields an empty
// result rather than a partial one.
//
// Conversions: %% %n %r, c p d i o u x X (a 32-bit argument; `l` is
// accepted and changes nothing, so %ld takes an s32b), e E f g G (a double),
// s (a string, NULL is empty), v V (a pointer handed to `vstrnfmt_aux`).
// `*` takes the width or precision from an int argument; a caret (%^s)
// capitalises the first non-blank character of the converted text.
//
// Formats are program constants: never pass player or file text as `fmt`
// (%n and %r read pointers from the arguments); use "%s" instead.
#pragma once

#include "platform/basic_types.h"

#include <cstdarg>
#include <cstddef>

using vstrnfmt_aux_func = unsigned (*)(char *buf, unsigned max, cptr fmt, vptr arg);

// Writes the text of %v and %V; returns its length.  Starts as the default.
extern vstrnfmt_aux_func vstrnfmt_aux;
// Writes the pointer as "<<%p>>", cut to `max`-1 characters.
unsigned vstrnfmt_aux_dflt(char *buf, unsigned max, cptr fmt, vptr arg);

// Formats into `buf` (at most `max` bytes with the zero; 0 means 32767) and
// returns the number of characters written.  A NULL `fmt` is empty.
unsigned vstrnfmt(char *buf, unsigned max, cptr fmt, va_list vp);
unsigned strnfmt(char *buf, unsigned max, cptr fmt, ...);

// strnfmt bounded by the size of the array it writes into.
template <std::size_t N>
unsigned strfmt(char (&buf)[N], cptr fmt, ...)
{
	static_assert(N > 0 && N <= 32767, "strfmt needs a buffer of 1 to 32767 bytes");
	va_list vp;
	va_start(vp, fmt);
	unsigned len = vstrnfmt(buf, static_cast<unsigned>(N), fmt, vp);
	va_end(vp);
	return len;
}

// Formats into the shared buffer, which grows as needed, and returns it.
// The text stays valid until the next format, vformat, plog_fmt, quit_fmt
// or core_fmt.  A NULL `fmt` returns the buffer as it stands.
char *vformat(cptr fmt, va_list vp);
char *format(cptr fmt, ...);
// Releases the shared buffer (at clean-up); the next format makes it anew.
void vformat_kill();

// The shared buffer and its size (1024 at first, doubling when a text does
// not fit; it never shrinks).
extern char *format_buf;
extern unsigned format_len;

// Gamma correction of colour values, for a gamma given in 256ths.
extern byte gamma_table[256];
extern s16b gamma_helper[256];
void build_gamma_table(int gamma);
