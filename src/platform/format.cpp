// The bounded formatter.  Each conversion goes through snprintf into a
// 1024-byte scratch buffer, so no conversion can write past it, and the
// result is copied into the caller's buffer only as far as its bound allows.
// Anything the formatter does not understand empties the whole result: a
// half-formatted message would be more misleading than none.
#include "platform/format.h"

#include "platform/memory.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned kDefaultMax = 32767;  // the bound when the caller gives 0
constexpr unsigned kTempLen = 1024;      // scratch for one conversion
constexpr unsigned kAuxLen = 1000;       // room given to the %v handler
constexpr unsigned kSpecMax = 100;       // longest collected conversion
constexpr unsigned kFormatStart = 1024;  // first size of the shared buffer
constexpr unsigned kFormatLimit = 1u << 30;

bool ascii_letter(char c)
{
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool ascii_space(char c)
{
	return c == ' ' || (c >= '\t' && c <= '\r');
}

// Flags, width and precision.  Anything else (a '$' position above all)
// would let the system's printf read arguments the caller never gave.
bool spec_char(char c)
{
	return (c >= '0' && c <= '9') || std::strchr(" +-#'.", c) != nullptr;
}

}  // namespace

vstrnfmt_aux_func vstrnfmt_aux = vstrnfmt_aux_dflt;

char *format_buf = nullptr;
unsigned format_len = 0;

byte gamma_table[256];

// About 256 x ln(i / 256).
s16b gamma_helper[256] = {
	0, -1420, -1242, -1138, -1065, -1008, -961, -921, -887, -857, -830, -806, -783, -763, -744, -726,
	-710, -694, -680, -666, -653, -640, -628, -617, -606, -596, -585, -576, -567, -558, -549, -540,
	-532, -524, -517, -509, -502, -495, -488, -482, -475, -469, -463, -457, -451, -445, -439, -434,
	-429, -423, -418, -413, -408, -403, -398, -394, -389, -385, -380, -376, -371, -367, -363, -359,
	-355, -351, -347, -343, -339, -336, -332, -328, -325, -321, -318, -314, -311, -308, -304, -301,
	-298, -295, -291, -288, -285, -282, -279, -276, -273, -270, -268, -265, -262, -259, -256, -254,
	-251, -248, -246, -243, -241, -238, -236, -233, -231, -228, -226, -223, -221, -219, -216, -214,
	-212, -209, -207, -205, -203, -200, -198, -196, -194, -192, -190, -188, -186, -184, -181, -179,
	-178, -175, -173, -172, -170, -168, -166, -164, -162, -160, -158, -156, -155, -153, -151, -149,
	-147, -146, -144, -142, -140, -139, -137, -135, -133, -132, -130, -128, -127, -125, -124, -122,
	-120, -119, -117, -116, -114, -112, -111, -109, -108, -106, -105, -103, -102, -100, -99, -97,
	-96, -94, -93, -92, -90, -89, -87, -86, -85, -83, -82, -80, -79, -78, -76, -75,
	-74, -72, -71, -70, -68, -67, -66, -64, -63, -62, -61, -59, -58, -57, -56, -54,
	-53, -52, -51, -49, -48, -47, -46, -45, -43, -42, -41, -40, -39, -38, -36, -35,
	-34, -33, -32, -31, -30, -29, -27, -26, -25, -24, -23, -22, -21, -20, -19, -18,
	-17, -15, -14, -13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1,
};

unsigned vstrnfmt_aux_dflt(char *buf, unsigned max, cptr, vptr arg)
{
	if (max == 0) return 0;
	int len = std::snprintf(buf, max, "<<%p>>", arg);
	if (len < 0) {
		buf[0] = '\0';
		return 0;
	}
	return std::strlen(buf);
}

unsigned vstrnfmt(char *buf, unsigned max, cptr fmt, va_list vp)
{
	if (max == 0) max = kDefaultMax;
	if (!fmt) fmt = "";

	unsigned n = 0;
	cptr s = fmt;

	// One conversion as the caller wrote it (with '*' replaced by numbers and
	// the caret removed), and the same without 'l' for the system's printf.
	char conv[kSpecMax + 16];
	char sys_spec[kSpecMax + 16];
	char tmp[kTempLen];

	while (*s) {
		if (*s != '%') {
			if (n >= max - 1) break;
			buf[n++] = *s++;
			continue;
		}
		++s;

		if (*s == '%') {
			if (n < max - 1) buf[n++] = '%';
			++s;
			continue;
		}
		if (*s == 'n') {
			int *where = va_arg(vp, int *);
			if (where) *where = static_cast<int>(n);
			++s;
			continue;
		}
		if (*s == 'r') {
			vstrnfmt_aux_func hook = va_arg(vp, vstrnfmt_aux_func);
			vstrnfmt_aux = hook ? hook : vstrnfmt_aux_dflt;
			++s;
			continue;
		}

		unsigned q = 0;
		bool capitalise = FALSE;
		char letter = '\0';
		conv[q++] = '%';
		while (!letter) {
			char c = *s;
			if (c == '\0') goto fail;
			if (c == 'L') goto fail;
			if (ascii_letter(c)) {
				conv[q++] = c;
				if (c != 'l') letter = c;
			} else if (c == '*') {
				int value = va_arg(vp, int);
				if (value < 0 && q > 1 && conv[q - 1] == '.') {
					// A negative precision counts as none at all.
					--q;
				} else {
					int len = std::snprintf(conv + q, sizeof(conv) - q, "%d", value);
					if (len < 0 || static_cast<unsigned>(len) >= sizeof(conv) - q) goto fail;
					q += static_cast<unsigned>(len);
				}
			} else if (c == '^') {
				capitalise = TRUE;
			} else if (spec_char(c)) {
				conv[q++] = c;
			} else {
				goto fail;
			}
			++s;
			if (q > kSpecMax) goto fail;
		}
		conv[q] = '\0';

		unsigned k = 0;
		for (unsigned i = 0; i < q; ++i) {
			if (conv[i] != 'l') sys_spec[k++] = conv[i];
		}
		sys_spec[k] = '\0';

		int len = 0;
		switch (letter) {
		case 'c':
		case 'd':
		case 'i':
			len = std::snprintf(tmp, kTempLen, sys_spec, va_arg(vp, int));
			break;
		case 'o':
		case 'u':
		case 'x':
		case 'X':
			len = std::snprintf(tmp, kTempLen, sys_spec, va_arg(vp, unsigned));
			break;
		case 'p':
			len = std::snprintf(tmp, kTempLen, sys_spec, va_arg(vp, void *));
			break;
		case 'e':
		case 'E':
		case 'f':
		case 'g':
		case 'G':
			len = std::snprintf(tmp, kTempLen, sys_spec, va_arg(vp, double));
			break;
		case 's': {
			cptr arg = va_arg(vp, cptr);
			char cut[kTempLen];
			std::size_t arg_len = arg ? strnlen(arg, kTempLen - 1) : 0;
			if (arg_len) std::memcpy(cut, arg, arg_len);
			cut[arg_len] = '\0';
			len = std::snprintf(tmp, kTempLen, sys_spec, cut);
			break;
		}
		case 'v':
		case 'V': {
			vptr arg = va_arg(vp, vptr);
			std::memset(tmp, 0, kAuxLen);
			vstrnfmt_aux(tmp, kAuxLen, conv, arg);
			tmp[kAuxLen - 1] = '\0';
			break;
		}
		default:
			goto fail;
		}
		if (len < 0) goto fail;

		std::size_t tlen = strnlen(tmp, kTempLen - 1);
		tmp[tlen] = '\0';

		if (capitalise) {
			std::size_t i = 0;
			while (i < tlen && ascii_space(tmp[i])) ++i;
			if (i < tlen && tmp[i] >= 'a' && tmp[i] <= 'z') tmp[i] = static_cast<char>(tmp[i] - 'a' + 'A');
		}

		for (std::size_t i = 0; i < tlen && n < max - 1; ++i) buf[n++] = tmp[i];
	}

	buf[n] = '\0';
	return n;

fail:
	buf[0] = '\0';
	return 0;
}

unsigned strnfmt(char *buf, unsigned max, cptr fmt, ...)
{
	va_list vp;
	va_start(vp, fmt);
	unsigned len = vstrnfmt(buf, max, fmt, vp);
	va_end(vp);
	return len;
}

namespace {

void format_buf_make(unsigned len)
{
	format_len = len;
	format_buf = static_cast<char *>(ralloc(format_len));
	std::memset(format_buf, 0, format_len);
}

}  // namespace

char *vformat(cptr fmt, va_list vp)
{
	if (!format_buf) format_buf_make(kFormatStart);
	if (!fmt) return format_buf;

	for (;;) {
		// Each attempt reads the arguments afresh: a list once read is spent.
		va_list ap;
		va_copy(ap, vp);
		unsigned len = vstrnfmt(format_buf, format_len, fmt, ap);
		va_end(ap);

		// A text that filled the buffer may have been cut.
		if (len < format_len - 1 || format_len >= kFormatLimit) break;

		rnfree(format_buf, format_len);
		format_buf_make(format_len * 2);
	}
	return format_buf;
}

char *format(cptr fmt, ...)
{
	va_list vp;
	va_start(vp, fmt);
	char *res = vformat(fmt, vp);
	va_end(vp);
	return res;
}

void vformat_kill()
{
	if (format_buf) rnfree(format_buf, format_len);
	format_buf = nullptr;
	format_len = 0;
}

void build_gamma_table(int gamma)
{
	// Gamma values far outside 0 to 4 would overflow the series below.
	if (gamma < 0) gamma = 0;
	if (gamma > 1024) gamma = 1024;

	gamma_table[0] = 0;
	gamma_table[255] = 255;

	for (int i = 1; i < 255; ++i) {
		// 256 x exp(d / 65536), summed as a series in 65536ths.
		long long d = static_cast<long long>(gamma - 256) * gamma_helper[i];
		long long sum = 65536;
		long long term = d;
		long long k = 512;
		while (term != 0) {
			sum += term;
			term = d * (term / 256) / k;
			k += 256;
		}
		long long f = sum / 256;
		long long value = i * f / 256;
		if (value < 0) value = 0;
		if (value > 255) value = 255;
		gamma_table[i] = static_cast<byte>(value);
	}
}
