// Screen dumps on the headless display: the text dump written and read back
// cell for cell, hostile dump files loaded without leaving the screen, and
// the HTML page's structure, colours and escaping.
#include "files/screen_dump.h"

#include "files/options.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "world/dungeon.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Drives the save, load and HTML commands with scripted keys on a HeadlessTerm, then checks the
// captured messages, the files in a temporary user directory and the cells that Term_what returns.
// SetUp has to come first, since it points VESKLAR_DIR_USER at a string owned by the fixture;
// read_user and write_user reach the same directory from outside the commands. The tests build
// their own HeadlessTerm because the window size decides what is dumped or loaded. TearDown
// removes the directory tree.
class ScreenDumpTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		inkey_xtra = inkey_base = inkey_scan = inkey_flag = false;
		inkey_next = nullptr;
		msg_flag = false;
		message_column = 0;
		character_icky = 0;
		capture_ = std::make_unique<MessageCapture>();

		// mkdtemp overwrites the X's in place, so it needs a writable buffer, and tmpl holds the
		// real name only after the call.
		std::string tmpl = (fs::temp_directory_path() / "screen_dump_test_XXXXXX").string();
		ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
		root_ = tmpl;
		fs::create_directory(root_ / "user");
		user_dir_ = (root_ / "user").string();
		VESKLAR_DIR_USER = user_dir_.data();
	}

	void TearDown() override
	{
		capture_.reset();
		std::error_code ec;
		fs::remove_all(root_, ec);
	}

	std::string read_user(const std::string &name) const
	{
		std::ifstream in(root_ / "user" / name, std::ios::binary);
		std::stringstream ss;
		ss << in.rdbuf();
		return ss.str();
	}
	void write_user(const std::string &name, const std::string &text) const
	{
		std::ofstream out(root_ / "user" / name, std::ios::binary);
		out << text;
	}
	bool said(const std::string &m) const
	{
		auto v = capture_->messages();
		return std::find(v.begin(), v.end(), m) != v.end();
	}

	// The wanted image of the current term, as text rows and colour rows.
	static std::vector<std::string> image_text(int w, int h)
	{
		std::vector<std::string> rows;
		for (int y = 0; y < h; y++) {
			std::string r;
			for (int x = 0; x < w; x++) {
				byte a = 0;
				char c = 0;
				Term_what(x, y, &a, &c);
				r += c;
			}
			rows.push_back(r);
		}
		return rows;
	}
	static std::vector<std::vector<byte>> image_attrs(int w, int h)
	{
		std::vector<std::vector<byte>> rows;
		for (int y = 0; y < h; y++) {
			std::vector<byte> r;
			for (int x = 0; x < w; x++) {
				byte a = 0;
				char c = 0;
				Term_what(x, y, &a, &c);
				r.push_back(a);
			}
			rows.push_back(r);
		}
		return rows;
	}

	// A screen with every colour and some markup characters.
	static void paint()
	{
		Term_clear();
		for (int y = 1; y < 24; y++) {
			for (int x = 0; x < 80; x++) {
				// The remainder is 0 to 89, which gives '!' to 'z': no blanks and no control
				// characters. At x = 3, y = 5 it is 36, an E, until the string below overwrites
				// it.
				char c = static_cast<char>('!' + (x * 7 + y * 3) % 90);
				Term_draw(x, y, static_cast<byte>((x + y) % 16), c);
			}
		}
		Term_putstr(3, 5, -1, 13, "<&>");
		Term_fresh();
	}

	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(msg_flag)> keep_msg_flag_{msg_flag};
	GlobalGuard<decltype(message_column)> keep_msg_column_{message_column};
	GlobalGuard<decltype(character_icky)> keep_icky_{character_icky};
	GlobalGuard<decltype(vesklar_color_table)> keep_colors_{vesklar_color_table};
	GlobalGuard<decltype(VESKLAR_DIR_USER)> keep_user_{VESKLAR_DIR_USER};
	std::unique_ptr<MessageCapture> capture_;
	fs::path root_;
	std::string user_dir_;
};

TEST_F(ScreenDumpTest, TextDumpHoldsTheScreenAndLoadsBackEqual)
{
	HeadlessTerm t(80, 24);
	paint();
	t.script_keys("\r");
	do_cmd_save_screen_html();
	EXPECT_TRUE(said("Screen dump saved."));
	EXPECT_TRUE(said("Dump saved."));

	// Column 79 is left out, because a dumped row holds 79 characters of the 80-column screen.
	auto text = image_text(79, 24);
	auto attrs = image_attrs(79, 24);

	// 24 rows, an empty line, 24 colour rows, an empty line.
	std::string dump = read_user("dump.txt");
	std::vector<std::string> lines;
	std::stringstream ss(dump);
	for (std::string l; std::getline(ss, l);) lines.push_back(l);
	ASSERT_EQ(lines.size(), 50u);
	EXPECT_EQ(dump.back(), '\n');
	EXPECT_EQ(lines[24], "");
	EXPECT_EQ(lines[49], "");
	EXPECT_EQ(lines[5].substr(3, 3), "<&>");
	EXPECT_EQ(lines[25 + 5].substr(3, 3), "GGG");  // colour 13
	for (int y = 0; y < 24; y++) {
		EXPECT_EQ(lines[y], text[y]) << "row " << y;
		ASSERT_EQ(lines[25 + y].size(), 79u);
	}

	// Loaded under an outer saved screen, the picture stays to be read.
	Term_clear();
	// The screen is blanked first, so the comparison below can hold only if the picture came from
	// the file.
	Term_fresh();
	screen_save();
	do_cmd_load_screen();
	EXPECT_TRUE(said("Screen dump loaded."));
	EXPECT_EQ(image_text(79, 24), text);
	EXPECT_EQ(image_attrs(79, 24), attrs);
	screen_load();
}

TEST_F(ScreenDumpTest, LoadWithoutAFileDoesNothing)
{
	HeadlessTerm t(80, 24);
	Term_putstr(0, 3, -1, TERM_RED, "kept");
	do_cmd_load_screen();
	EXPECT_FALSE(said("Screen dump loaded."));
	// The test saved no screen itself, so any other depth would be a save the command had not
	// undone.
	EXPECT_EQ(character_icky, 0);
	byte a = 0;
	char c = 0;
	Term_what(0, 3, &a, &c);
	EXPECT_EQ(c, 'k');
	EXPECT_EQ(a, TERM_RED);
}

TEST_F(ScreenDumpTest, HostileDumpsStayOnTheScreen)
{
	std::string big_line(3000, 'x');
	std::string binary;
	// Newlines fall at 10, 266 and so on up to 3850: sixteen of them, hence seventeen lines, fewer
	// than a full text half. The first byte is a NUL, expected to show as a blank.
	for (int i = 0; i < 4000; i++) binary += static_cast<char>(i % 256);
	std::string rows24;
	for (int i = 0; i < 24; i++) rows24 += "hi\n";
	std::string many;
	for (int i = 0; i < 200; i++) many += std::string(200, 'R') + "\n";

	struct Case {
		const char *what;
		std::string file;
		int w, h;
		char c00;  // expected character at (0,0)
		byte a00;  // and its colour
	};
	// The halves are told apart by counting 24 rows, not by the empty line. After rows24 the r of
	// "rz" colours the h red; after a lone "hi" and an empty line, "rz" is still text and the h
	// stays white.
	const std::vector<Case> cases = {
		{"empty", "", 80, 24, ' ', TERM_DARK},
		{"three short lines", "ab\nc\n", 80, 24, 'a', TERM_WHITE},
		{"no colour half", "hello\n", 80, 24, 'h', TERM_WHITE},
		{"colour half cut short", rows24 + "\nrz\n", 80, 24, 'h', TERM_RED},
		{"text half cut short", "hi\n\nrz\n", 80, 24, 'h', TERM_WHITE},
		{"lines longer than any buffer", big_line + "\n\n" + big_line + "\n", 80, 24, 'x', TERM_WHITE},
		{"binary junk", binary, 80, 24, ' ', TERM_WHITE},
		{"too many rows for a small window", many + "\n" + many, 20, 5, 'R', TERM_LIGHT_RED},
	};
	for (const Case &k : cases) {
		SCOPED_TRACE(k.what);
		HeadlessTerm t(k.w, k.h);
		write_user("dump.txt", k.file);
		screen_save();
		do_cmd_load_screen();
		byte a = 0;
		char c = 0;
		Term_what(0, 0, &a, &c);
		EXPECT_EQ(c, k.c00);
		EXPECT_EQ(a, k.a00);
		// A short line leaves blanks in the rest of its row.
		Term_what(k.w - 1, k.h - 1, &a, &c);
		// In the 20 by 5 window the long rows of R cover this corner. In the 80 by 24 cases no
		// line reaches column 79 of row 23.
		EXPECT_EQ(c, k.h < 24 ? 'R' : ' ');
		screen_load();
		EXPECT_EQ(character_icky, 0);
	}
}

TEST_F(ScreenDumpTest, HtmlPageIsEscapedAndColoured)
{
	HeadlessTerm t(6, 3);
	// Elements 1, 2 and 3 come out as red, green and blue. They differ within a colour, so swapped
	// channels would show, and 0x0C must keep its leading zero.
	vesklar_color_table[TERM_WHITE][1] = 0xFF;
	vesklar_color_table[TERM_WHITE][2] = 0xFE;
	vesklar_color_table[TERM_WHITE][3] = 0xFD;
	vesklar_color_table[TERM_DARK][1] = 0x01;
	vesklar_color_table[TERM_DARK][2] = 0x02;
	vesklar_color_table[TERM_DARK][3] = 0x03;
	vesklar_color_table[13][1] = 0x12;
	vesklar_color_table[13][2] = 0xAB;
	vesklar_color_table[13][3] = 0x0C;
	Term_clear();
	Term_putstr(0, 0, -1, TERM_WHITE, "a<b");
	Term_putstr(3, 0, -1, 13, "&>\"");
	Term_putstr(0, 1, -1, 13, "x");
	Term_fresh();

	std::string path = user_dir_ + "/page.html";
	ASSERT_EQ(html_screenshot(path.c_str()), 0);
	// A FONT tag comes where the colour changes, not once per row: the first row ends in colour 13
	// and the x below has the same, so no tag stands between them. The blanks after the x are in
	// TERM_DARK and open the third colour.
	std::string want = "<HTML>\n<HEAD>\n<META NAME=\"GENERATOR\" Content=\"Vesklar 0.6.0\">\n"
	                   "<TITLE>page.html</TITLE>\n</HEAD>\n"
	                   "<BODY TEXT=\"#FFFFFF\" BGCOLOR=\"#000000\">"
	                   "<FONT COLOR=\"#FFFEFD\">\n<PRE><TT>"
	                   "a&lt;b</FONT><FONT COLOR=\"#12AB0C\">&amp;&gt;&quot;\n"
	                   "x</FONT><FONT COLOR=\"#010203\">     \n"
	                   "      \n"
	                   "</TT></PRE></FONT>\n</BODY>\n</HTML>\n";
	EXPECT_EQ(read_user("page.html"), want);
}

TEST_F(ScreenDumpTest, ThePageIsTitledWithTheChosenNameAlone)
{
	HeadlessTerm t(80, 24);
	paint();
	t.script_keys("mine.html\r");
	do_cmd_save_screen_html();
	ASSERT_TRUE(said("Dump saved."));
	std::string page = read_user("mine.html");
	EXPECT_NE(page.find("<TITLE>mine.html</TITLE>\n"), std::string::npos);
	EXPECT_EQ(page.find(user_dir_), std::string::npos);
	EXPECT_EQ(page.find(root_.string()), std::string::npos);
}

TEST_F(ScreenDumpTest, HtmlNamesStayInTheUserDirectory)
{
	HeadlessTerm t(80, 24);
	paint();
	t.script_keys("../escaped.html\r");
	do_cmd_save_screen_html();
	EXPECT_TRUE(said("Screen dump saved."));
	EXPECT_TRUE(said("Dump failed!"));
	EXPECT_FALSE(said("Dump saved."));
	// One step up from the user directory is root_, where the file would land if the name were
	// followed.
	EXPECT_FALSE(fs::exists(root_ / "escaped.html"));

	// Escape at the name asks nothing more and writes nothing.
	fs::remove(root_ / "user" / "dump.txt");
	// With dump.txt removed beforehand, its absence afterwards shows that Escape at the name stops
	// the text dump too.
	t.script_keys("\x1b");
	do_cmd_save_screen_html();
	EXPECT_FALSE(fs::exists(root_ / "user" / "dump.txt"));
}

}  // namespace
