// Drives the text display module on a real terminal for the end-to-end
// test: draws the sixteen colours and some code-page glyphs, then shows the
// code of every key it reads, as decimal numbers, until it reads 'q'.
// '#' empties the list of codes (so a test can start each check afresh).
//
//   term_driver LIBDIR [-g]      (-g: ask for the graphic font)
#include "platform/main_ibm.h"
#include "platform/term.h"
#include "platform/util.h"
#include "world/paths.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void give_back_screen(cptr)
{
	for (int i = 7; i >= 0; i--)
		if (vesklar_term[i]) term_nuke(vesklar_term[i]);
}

const char *const colour_names[16] = {
	"dark", "white", "slate", "orange", "red", "green", "blue", "umber",
	"light dark", "light slate", "violet", "yellow", "light red",
	"light green", "light blue", "light umber",
};

constexpr int KEY_ROW = 20;

void show_keys(const std::vector<int> &codes)
{
	for (int y = KEY_ROW; y < 24; y++) Term_erase(0, y, 80);
	// Whole numbers per row; the newest codes are kept when the list
	// outgrows its rows.
	std::vector<std::string> rows(1, "keys:");
	for (int code : codes) {
		std::string word = " " + std::to_string(code);
		if (rows.back().size() + word.size() > 79) rows.emplace_back();
		rows.back() += word;
	}
	std::size_t first = rows.size() > 4 ? rows.size() - 4 : 0;
	for (std::size_t i = first; i < rows.size(); i++)
		Term_putstr(0, KEY_ROW + static_cast<int>(i - first), -1, TERM_WHITE, rows[i].c_str());
}

} // namespace

int main(int argc, char **argv)
{
	argv0 = "term_driver";
	if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "-g") != 0)) {
		std::fputs("usage: term_driver LIBDIR [-g]\n", stderr);
		return 2;
	}
	arg_graphics = argc == 3;
	init_file_paths(argv[1]);
	quit_aux = give_back_screen;

	if (init_ibm() != 0) quit("Unable to prepare any 'display module'!");

	Term_clear();
	Term_putstr(0, 0, -1, TERM_WHITE, "Mirethorn text module driver");
	Term_putstr(0, 1, -1, TERM_SLATE, use_color_complex ? "colours: complex" : "colours: simple");
	for (int i = 0; i < 16; i++) {
		char line[40];
		std::snprintf(line, sizeof(line), "colour %2d %s", i, colour_names[i]);
		Term_putstr(0, 2 + i, -1, static_cast<byte>(i), line);
	}
	Term_putstr(40, 2, -1, TERM_WHITE, "glyphs:");
	Term_putstr(48, 2, -1, TERM_WHITE, "\xB0\xB1\xB2\xDB\xFA");

	std::vector<int> codes;
	show_keys(codes);
	Term_fresh();

	for (;;) {
		char ch = 0;
		Term_inkey(&ch, true, true);
		int code = static_cast<unsigned char>(ch);
		if (code == 'q') break;
		if (code == '#') {
			codes.clear();
		} else {
			codes.push_back(code);
		}
		show_keys(codes);
		Term_fresh();
	}
	quit(nullptr);
}
