// Writes the graphical module's 8 x 13 font as a GRX font file (a 56-byte
// header, then 256 fixed-width glyphs of 13 rows, one byte per row, bit 7
// the leftmost pixel), made from the game's 8 x 16 text-mode font.
//
//   make_grx_font INPUT.fnt OUTPUT.fnt
//
// The text font draws its letters on 7 doubled rows (rows 1..14 of 16);
// here two of those rows are kept single, the middle one and the last, so
// the letters keep their shapes and a blank row stays above them.  Every
// kept row is a whole source row, so lines and blocks still join up.
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int GLYPHS = 256;
constexpr int SRC_ROWS = 16;
constexpr int ROWS = 13;
// Source row of each of the 13 rows.
constexpr int source_row[ROWS] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13};

void put16(std::vector<unsigned char> &out, unsigned v)
{
	out.push_back(static_cast<unsigned char>(v & 0xFF));
	out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void put32(std::vector<unsigned char> &out, std::uint32_t v)
{
	put16(out, v & 0xFFFF);
	put16(out, v >> 16);
}

void put_name(std::vector<unsigned char> &out, const char *name)
{
	char buf[16] = {};
	std::strncpy(buf, name, sizeof(buf) - 1);
	out.insert(out.end(), buf, buf + sizeof(buf));
}

} // namespace

int main(int argc, char **argv)
{
	if (argc != 3) {
		std::fprintf(stderr, "usage: make_grx_font INPUT.fnt OUTPUT.fnt\n");
		return 2;
	}

	std::vector<unsigned char> src(GLYPHS * SRC_ROWS);
	std::FILE *in = std::fopen(argv[1], "rb");
	if (!in || std::fread(src.data(), 1, src.size(), in) != src.size()) {
		std::fprintf(stderr, "make_grx_font: cannot read 4096 bytes from %s\n", argv[1]);
		if (in) std::fclose(in);
		return 1;
	}
	std::fclose(in);

	std::vector<unsigned char> out;
	put32(out, 0x19590214u);       // magic
	put32(out, GLYPHS * ROWS);     // bytes of glyph data
	put16(out, 8);                 // width
	put16(out, ROWS);              // height
	put16(out, 0);                 // first character
	put16(out, GLYPHS - 1);        // last character
	put16(out, 1);                 // fixed width: no width table follows
	put16(out, 0);                 // reserved
	put16(out, 10);                // baseline
	put16(out, 1);                 // underline width
	put_name(out, "xm8x13");
	put_name(out, "vesklar");

	for (int g = 0; g < GLYPHS; g++)
		for (int r = 0; r < ROWS; r++) out.push_back(src[g * SRC_ROWS + source_row[r]]);

	std::FILE *o = std::fopen(argv[2], "wb");
	if (!o || std::fwrite(out.data(), 1, out.size(), o) != out.size() || std::fclose(o) != 0) {
		std::fprintf(stderr, "make_grx_font: cannot write %s\n", argv[2]);
		return 1;
	}
	return 0;
}
