// The help viewer on the headless display, driven by scripted keys over a
// small help and info directory written here: the header line, paging and
// its wrap, anchors, menus and their nesting, searching and highlighting,
// the messages for files that open nowhere, names that try to leave the
// help directories, and the shipped help files.
#include "files/help.h"

#include "files/options_menu.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kEsc(1, static_cast<char>(ESCAPE));

std::string numbered(int i)
{
	char buf[32];
	std::snprintf(buf, sizeof buf, "Line %02d", i);
	return buf;
}

class HelpTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		inkey_xtra = inkey_base = inkey_scan = inkey_flag = false;
		inkey_next = nullptr;
		msg_flag = false;
		message_column = 0;
		capture_ = std::make_unique<MessageCapture>();

		std::string tmpl = (fs::temp_directory_path() / "help_test_XXXXXX").string();
		ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
		root_ = tmpl;
		fs::create_directory(root_ / "help");
		fs::create_directory(root_ / "info");
		help_dir_ = (root_ / "help").string();
		info_dir_ = (root_ / "info").string();
		VESKLAR_DIR_HELP = help_dir_.data();
		VESKLAR_DIR_INFO = info_dir_.data();

		// 50 ordinary lines; control lines between them are neither shown
		// nor counted, and the second "middle" anchor wins.
		std::string text;
		for (int i = 0; i < 50; i++) {
			if (i == 0) text += "***** <top>\n";
			if (i == 25) text += "***** <middle>\n***** a remark\n";
			if (i == 30) text += "***** <middle>\n";
			text += numbered(i) + (i % 10 == 7 ? " has a Dragon and a dragon" : "") + "\n";
		}
		write("help/long.txt", text);
		write("help/menu.hlp",
		      "***** [1] long.txt\n"
		      "***** [2] long.txt#middle\n"
		      "***** [3] ../secret.txt\n"
		      "***** [4] nothing.txt\n"
		      "The menu\n");
		write("help/empty.txt", "");
		write("info/info.txt", "From the info directory\n");
		write("secret.txt", "secret\n");
	}

	void TearDown() override
	{
		capture_.reset();
		std::error_code ec;
		fs::remove_all(root_, ec);
	}

	void write(const std::string &rel, const std::string &text) const
	{
		std::ofstream(root_ / rel, std::ios::binary) << text;
	}

	bool said(const std::string &m) const
	{
		auto v = capture_->messages();
		return std::find(v.begin(), v.end(), m) != v.end();
	}

	bool said_prefix(const std::string &m) const
	{
		auto v = capture_->messages();
		return std::any_of(v.begin(), v.end(), [&](const std::string &s) { return s.rfind(m, 0) == 0; });
	}

	static std::string title(cptr caption, int line, int size)
	{
		return "[Mirethorn 0.6.0a2, " + std::string(caption) + ", Line " + std::to_string(line) + "/" +
		       std::to_string(size) + "]";
	}

	static std::string row(const HeadlessTerm &t, int y)
	{
		std::string s = t.row_text(y);
		return s.substr(0, s.find_last_not_of(' ') + 1);
	}

	fs::path root_;
	std::string help_dir_, info_dir_;
	GlobalGuard<decltype(VESKLAR_DIR_HELP)> keep_help_{VESKLAR_DIR_HELP};
	GlobalGuard<decltype(VESKLAR_DIR_INFO)> keep_info_{VESKLAR_DIR_INFO};
	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(msg_flag)> keep_msg_flag_{msg_flag};
	GlobalGuard<decltype(message_column)> keep_msg_column_{message_column};
	std::unique_ptr<MessageCapture> capture_;
};

TEST_F(HelpTest, ShowsTheHeaderAndPagesThroughTheFile)
{
	struct Case {
		std::string keys;
		int top;
	};
	// 20 text rows on a 24-row screen.
	const std::vector<Case> cases = {
		{"", 0},         {" ", 20},       {"  ", 40},  {"   ", 0} /* past the end: the top */,
		{"  -", 20},     {"  _", 30},     {"+", 10},   {"\r\n=", 1},
		{"-", 0},        {"_=", 0},       {"#33\r", 33}, {"#999\r", 0},
		{"#-5\r", 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE("keys \"" + c.keys + "\"");
		HeadlessTerm t(80, 24);
		t.script_keys(c.keys + kEsc);
		EXPECT_FALSE(show_file("long.txt", nullptr, 0, 0));
		Term_fresh();
		EXPECT_EQ(row(t, 0), title("Help file 'long.txt'", c.top, 50));
		EXPECT_EQ(row(t, 23), "[Press Space to advance, or ESC to exit.]");
		for (int i = 0; i < 20; i++) {
			int n = c.top + i;
			std::string want = n < 50 ? numbered(n) : "";
			EXPECT_EQ(row(t, i + 2).substr(0, want.size() ? 7 : std::string::npos), want) << "row " << i + 2;
		}
		EXPECT_EQ(t.screen_text().find("*****"), std::string::npos);
		EXPECT_EQ(t.attr_at(0, 2), TERM_WHITE);
		EXPECT_EQ(t.keys_left(), 0);
	}
}

TEST_F(HelpTest, AnchorsAndSmallFiles)
{
	struct Case {
		cptr name;
		int line;
		std::string title;
		std::string first;
		std::string prompt;
	};
	const std::vector<Case> cases = {
		{"long.txt#middle", 0, title("Help file 'long.txt'", 30, 50), "Line 30", "[Press Space to advance, or ESC to exit.]"},
		{"long.txt#top", 5, title("Help file 'long.txt'", 0, 50), "Line 00", "[Press Space to advance, or ESC to exit.]"},
		{"long.txt#Middle", 12, title("Help file 'long.txt'", 12, 50), "Line 12", "[Press Space to advance, or ESC to exit.]"},
		{"empty.txt", 0, title("Help file 'empty.txt'", 0, 0), "", "[Press ESC to exit.]"},
		{"info.txt", 0, title("Info file 'info.txt'", 0, 1), "From the info directory", "[Press ESC to exit.]"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		HeadlessTerm t(80, 24);
		t.script_keys(kEsc);
		EXPECT_FALSE(show_file(c.name, nullptr, c.line, 0));
		Term_fresh();
		EXPECT_EQ(row(t, 0), c.title);
		EXPECT_EQ(row(t, 2).substr(0, c.first.size()), c.first);
		EXPECT_EQ(row(t, 23), c.prompt);
	}

	// A caption names the file by its path first (the knowledge lists).
	HeadlessTerm t(80, 24);
	t.script_keys(kEsc);
	std::string path = (root_ / "secret.txt").string();
	EXPECT_FALSE(show_file(path.c_str(), "Known things", 0, 0));
	Term_fresh();
	EXPECT_EQ(row(t, 0), title("Known things", 0, 1));
	EXPECT_EQ(row(t, 2), "secret");
}

TEST_F(HelpTest, MenuKeysOpenTheirFilesAndQuestionMarkComesBack)
{
	{
		// The entry with a tag opens at its anchor; Escape there leaves all.
		HeadlessTerm t(80, 24);
		t.script_keys("2" + kEsc);
		EXPECT_FALSE(show_file("menu.hlp", nullptr, 0, 0));
		Term_fresh();
		EXPECT_EQ(row(t, 0), title("Help file 'long.txt'", 30, 50));
		EXPECT_EQ(t.keys_left(), 0);
	}
	{
		// '?' goes back to the menu; a digit without an entry does nothing.
		HeadlessTerm t(80, 24);
		t.script_keys("1 ?5" + kEsc);
		EXPECT_FALSE(show_file("menu.hlp", nullptr, 0, 0));
		Term_fresh();
		EXPECT_EQ(row(t, 0), title("Help file 'menu.hlp'", 0, 1));
		EXPECT_EQ(row(t, 2), "The menu");
		EXPECT_EQ(row(t, 23), "[Press a Number, or ESC to exit.]");
		EXPECT_EQ(t.keys_left(), 0);
	}
	{
		// '?' on the top file hands back to the caller.
		HeadlessTerm t(80, 24);
		t.script_keys("?");
		EXPECT_TRUE(show_file("menu.hlp", nullptr, 0, 0));
	}
	{
		// "Goto File" nests like a menu entry.
		HeadlessTerm t(80, 24);
		t.script_keys("%long.txt#middle\r" "?" + kEsc);
		EXPECT_FALSE(show_file("empty.txt", nullptr, 0, 0));
		Term_fresh();
		EXPECT_EQ(row(t, 0), title("Help file 'empty.txt'", 0, 0));
		EXPECT_EQ(t.keys_left(), 0);
	}
}

TEST_F(HelpTest, SearchIsCaseBlindUntilToggledAndHighlights)
{
	{
		HeadlessTerm t(80, 24);
		t.script_keys("/DRAGON\r" + kEsc);
		EXPECT_FALSE(show_file("long.txt", nullptr, 0, 0));
		Term_fresh();
		// The search starts after the top line: line 7 is the first match.
		EXPECT_EQ(row(t, 0), title("Help file 'long.txt'", 7, 50));
		std::string top = row(t, 2);
		ASSERT_EQ(top, "Line 07 has a Dragon and a dragon");
		std::string attrs = t.row_attrs(2);
		for (std::size_t x = 0; x < top.size(); x++) {
			bool in_match = (x >= 14 && x < 20) || (x >= 27 && x < 33);
			EXPECT_EQ(attrs[x], in_match ? 'y' : 'w') << "column " << x;
		}
		// Further lines that match are highlighted too.
		EXPECT_EQ(t.attr_at(14, 12), TERM_YELLOW);
	}
	{
		// Case-sensitive, "Dragon" is found; "DRAGON" nowhere, which rings
		// the bell and keeps the earlier position.
		HeadlessTerm t(80, 24);
		t.script_keys("! /Dragon\r" "/DRAGON\r" + kEsc);
		EXPECT_FALSE(show_file("long.txt", nullptr, 0, 0));
		Term_fresh();
		EXPECT_EQ(row(t, 0), title("Help file 'long.txt'", 27, 50));
		EXPECT_TRUE(said("Search string not found!"));
		EXPECT_EQ(t.keys_left(), 0);
	}
	{
		// A search from the last line begins again at the top; an empty
		// highlight ('&' then Escape) leaves every cell white.
		auto before = capture_->messages().size();
		HeadlessTerm t(80, 24);
		t.script_keys("#49\r" "/line 0\r" "&" + kEsc + kEsc);
		EXPECT_FALSE(show_file("long.txt", nullptr, 0, 0));
		Term_fresh();
		EXPECT_EQ(row(t, 0), title("Help file 'long.txt'", 0, 50));
		EXPECT_EQ(t.row_attrs(2).substr(0, 7), "wwwwwww");
		EXPECT_EQ(capture_->messages().size(), before) << "no bell";
	}
}

TEST_F(HelpTest, FilesThatOpenNowhereAreReportedAndHostileNamesRefused)
{
	std::string abs_secret = (root_ / "secret.txt").string();
	const std::vector<std::string> names = {
		"missing.txt", "../secret.txt", "sub/../../secret.txt", abs_secret, "~/secret.txt", "",
		std::string(1100, 'a'),
	};
	for (const std::string &name : names) {
		SCOPED_TRACE(name.substr(0, 40));
		HeadlessTerm t(80, 24);
		t.on_script_end(' ', 5);  // the "-more-" prompts
		EXPECT_TRUE(show_file(name.c_str(), nullptr, 0, 0));
		// The log keeps no message that long; the refusal is what counts.
		if (name.size() < 200) {
			EXPECT_TRUE(said("Cannot open '" + name + "'."));
		}
		EXPECT_EQ(t.screen_text().find("secret\n"), std::string::npos);
	}

	// The same from a menu entry and from "Goto File": the menu stays.
	HeadlessTerm t(80, 24);
	t.script_keys("3 %../secret.txt\r " + kEsc);
	EXPECT_FALSE(show_file("menu.hlp", nullptr, 0, 0));
	Term_fresh();
	EXPECT_TRUE(said("Cannot open '../secret.txt'."));
	EXPECT_EQ(row(t, 0), title("Help file 'menu.hlp'", 0, 1));
	EXPECT_EQ(t.keys_left(), 0);
}

TEST_F(HelpTest, TheShippedHelpOpensItsMenuAndTheOptionsEntries)
{
	fs::remove_all(root_ / "help");
	fs::copy(fs::path(VESKLAR_SOURCE_DIR) / "lib" / "help", root_ / "help", fs::copy_options::recursive);

	{
		HeadlessTerm t(80, 24);
		// From the top menu into the options file; Escape leaves the help
		// and the screen under it comes back.
		t.script_keys("7" + kEsc);
		Term_putstr(0, 5, -1, TERM_WHITE, "the map");
		do_cmd_help();
		Term_fresh();
		EXPECT_EQ(t.keys_left(), 0);
		EXPECT_EQ(row(t, 5), "the map");
	}
	{
		HeadlessTerm t(80, 24);
		t.script_keys(kEsc);
		EXPECT_FALSE(show_file("help.hlp", nullptr, 0, 0));
		Term_fresh();
		EXPECT_EQ(row(t, 23), "[Press a Number, or ESC to exit.]");
		EXPECT_NE(t.screen_text().find("Welcome to the Mirethorn help"), std::string::npos);
	}
	{
		// '?' on an options page opens the entry of the option under the
		// cursor; leaving the viewer clears its text and redraws the page.
		HeadlessTerm t(80, 24);
		t.script_keys("2?" + kEsc + "8?" + kEsc + kEsc);
		do_cmd_options_aux(2, option_page_title[2]);
		Term_fresh();
		EXPECT_EQ(t.keys_left(), 0);
		std::vector<std::string> entries;
		for (const std::vector<std::string> &screen : t.screens_at_waits()) {
			if (screen[0].rfind("[Mirethorn 0.6.0a2, Help file 'option.txt'", 0) == 0)
				entries.push_back(screen[2].substr(0, screen[2].find(' ')));
		}
		EXPECT_EQ(entries, (std::vector<std::string>{"auto_scum", "auto_haggle"}));
		EXPECT_EQ(row(t, 0).substr(0, 17), "Game-Play Options");
		EXPECT_EQ(row(t, 2).substr(0, 21), "Auto-haggle in stores");
		EXPECT_EQ(row(t, 22), "") << "the viewer's text is gone";
	}
}

TEST(StringLower, LowersOnlyAsciiCapitals)
{
	char buf[] = "AbZ az@[`{ \xC4Q";
	string_lower(buf);
	EXPECT_STREQ(buf, "abz az@[`{ \xC4q");
}

}  // namespace
