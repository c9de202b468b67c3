// A small program around the graphical display module, for the end-to-end
// test.
//
//   dos_driver KEYS_FILE     opens the module (vekdos.cfg of the current
//                            directory, the library of VESKLAR_PATH), writes
//                            one line per game colour c on row c + 1, writes
//                            "ready N" (N windows opened) to KEYS_FILE, then
//                            appends the code of
//                            every key-queue entry it reads, one per line,
//                            until it reads 'q'.
//                            With graphics on, the cell at column 0 of row
//                            17 shows tile 1 over tile 0.
//   dos_driver --bmp FILE    reads an 8-bit screen dump and prints, per
//                            text row 0..17 of 8 x 13 cells, the palette
//                            entries other than 240 found in columns 0..29,
//                            then palette entries 240..255.
//   dos_driver --tiles FILE  writes an 8-bit picture of two 8 x 8 tiles:
//                            tile 0 all entry 5, tile 1 transparent but for
//                            a 2 x 2 square of entry 7.
#include "platform/main.h"
#include "platform/main_dos.h"
#include "platform/term.h"
#include "platform/util.h"
#include "world/paths.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

unsigned get16(const std::vector<unsigned char> &b, std::size_t at)
{
	return b[at] | (b[at + 1] << 8);
}

unsigned get32(const std::vector<unsigned char> &b, std::size_t at)
{
	return get16(b, at) | (get16(b, at + 2) << 16);
}

int read_bmp(const char *path)
{
	std::ifstream in(path, std::ios::binary);
	std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	if (b.size() < 54 + 1024 || b[0] != 'B' || b[1] != 'M') {
		std::fprintf(stderr, "not a BMP file: %s\n", path);
		return 1;
	}
	unsigned offset = get32(b, 10);
	unsigned header = get32(b, 14);
	int wid = static_cast<int>(get32(b, 18));
	int hgt = static_cast<int>(get32(b, 22));
	unsigned bits = get16(b, 28);
	if (bits != 8 || wid <= 0 || hgt <= 0) {
		std::fprintf(stderr, "not an 8-bit BMP: %s\n", path);
		return 1;
	}
	std::size_t stride = (static_cast<std::size_t>(wid) + 3) & ~std::size_t{3};
	if (offset + stride * static_cast<std::size_t>(hgt) > b.size()) {
		std::fprintf(stderr, "short BMP: %s\n", path);
		return 1;
	}
	auto pixel = [&](int x, int y) {
		// Rows are stored bottom-up.
		return b[offset + stride * static_cast<std::size_t>(hgt - 1 - y) + static_cast<std::size_t>(x)];
	};

	std::printf("size %d %d\n", wid, hgt);
	for (int row = 0; row < 18 && (row + 1) * 13 <= hgt; row++) {
		std::set<int> found;
		for (int y = row * 13; y < (row + 1) * 13; y++)
			for (int x = 0; x < 30 * 8 && x < wid; x++)
				if (pixel(x, y) != 240) found.insert(pixel(x, y));
		std::printf("row %d:", row);
		for (int v : found) std::printf(" %d", v);
		std::printf("\n");
	}
	std::size_t pal = 14 + header;
	for (int i = 240; i < 256; i++) {
		std::size_t at = pal + static_cast<std::size_t>(i) * 4;
		std::printf("pal %d %d %d %d\n", i, b[at + 2], b[at + 1], b[at]);
	}
	return 0;
}

void put16(std::FILE *f, unsigned v)
{
	std::fputc(static_cast<int>(v & 0xFF), f);
	std::fputc(static_cast<int>((v >> 8) & 0xFF), f);
}

void put32(std::FILE *f, unsigned v)
{
	put16(f, v & 0xFFFF);
	put16(f, v >> 16);
}

int write_tiles(const char *path)
{
	constexpr unsigned wid = 16, hgt = 8, pixels = wid * hgt, offset = 14 + 40 + 256 * 4;
	std::FILE *f = std::fopen(path, "wb");
	if (!f) return 1;
	std::fputs("BM", f);
	put32(f, offset + pixels);
	put32(f, 0);
	put32(f, offset);
	put32(f, 40);
	put32(f, wid);
	put32(f, hgt);
	put16(f, 1);
	put16(f, 8);
	for (unsigned v : {0u, pixels, 2835u, 2835u, 256u, 0u}) put32(f, v);
	for (int i = 0; i < 256; i++) {
		// Blue, green, red, unused.
		unsigned char c[4] = {0, 0, 0, 0};
		if (i == 5) c[0] = 120, c[1] = 80, c[2] = 40;
		if (i == 7) c[0] = 50, c[1] = 100, c[2] = 200;
		std::fwrite(c, 1, 4, f);
	}
	for (unsigned y = 0; y < hgt; y++) {
		for (unsigned x = 0; x < wid; x++) {
			int v = x < 8 ? 5 : ((x == 11 || x == 12) && (y == 3 || y == 4)) ? 7 : 0;
			std::fputc(v, f);
		}
	}
	return std::fclose(f) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
	if (argc == 3 && std::strcmp(argv[1], "--bmp") == 0) return read_bmp(argv[2]);
	if (argc == 3 && std::strcmp(argv[1], "--tiles") == 0) return write_tiles(argv[2]);
	if (argc != 2) {
		std::fprintf(stderr, "usage: dos_driver KEYS_FILE | --bmp FILE | --tiles FILE\n");
		return 2;
	}

	argv0 = "dos_driver";
	char path[1024];
	find_library_path(path, sizeof(path));
	init_file_paths(path);

	if (init_dos() != 0) {
		std::fprintf(stderr, "dos_driver: the graphical module did not start\n");
		return 3;
	}

	for (int c = 0; c < 16; c++) {
		char line[32];
		std::snprintf(line, sizeof(line), "Colour %2d: Mirethorn", c);
		Term_putstr(0, c + 1, -1, static_cast<byte>(c), line);
	}
	if (use_graphics) {
		// Tile row 0: column 1 over column 0.
		Term_queue_char(0, 17, 0x80, static_cast<char>(0x81), 0x80, static_cast<char>(0x80));
	}
	Term_fresh();

	std::FILE *out = std::fopen(argv[1], "w");
	if (!out) quit("cannot write the keys file");
	int windows = 0;
	for (term *t : vesklar_term) windows += t ? 1 : 0;
	std::fprintf(out, "ready %d\n", windows);
	std::fflush(out);

	while (true) {
		char ch = 0;
		if (Term_inkey(&ch, true, true) != 0) continue;
		std::fprintf(out, "%d\n", static_cast<unsigned char>(ch));
		std::fflush(out);
		if (ch == 'q') break;
	}
	std::fclose(out);
	quit(nullptr);
}
