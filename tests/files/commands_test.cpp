// The small commands on the headless display with scripted keys: the level
// feeling, notes, the newest message, the message browser's paging, scrolling
// and search, the character sheet command's keys and the full redraw's
// deferred work and window refresh.
#include "files/commands.h"

#include "files/options.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/panel.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "support/info_fixture.h"
#include "support/temp_lib.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CommandsTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		inkey_xtra = inkey_base = inkey_scan = inkey_flag = false;
		inkey_next = nullptr;
		msg_flag = false;
		message_column = 0;
		character_icky = 0;
		ring_bell = true;
		std::strcpy(op_ptr->base_name, "Tester");
		capture_ = std::make_unique<MessageCapture>();
	}
	void TearDown() override
	{
		capture_.reset();

		feeling = 0;
		p_ptr->depth = 0;
	}
	std::vector<std::string> messages() const { return capture_->messages(); }
	bool said(const std::string &m) const
	{
		auto v = messages();
		return std::find(v.begin(), v.end(), m) != v.end();
	}

	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<player_other> keep_options_{*op_ptr};
	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(character_icky)> keep_icky_{character_icky};
	GlobalGuard<decltype(character_generated)> keep_generated_{character_generated};
	GlobalGuard<decltype(feeling)> keep_feeling_{feeling};
	std::unique_ptr<MessageCapture> capture_;
};


std::string trim(std::string s)
{
	while (!s.empty() && s.back() == ' ') s.pop_back();
	return s;
}

TEST_F(CommandsTest, FeelingTownAndVersion)
{
	HeadlessTerm t(80, 24);
	struct Case {
		s16b depth;
		byte feeling;
		const char *text;
	} cases[] = {
		{0, 3, "Looks like a typical town."},
		{5, 0, "Looks like any other level."},
		{5, 3, "You have an excellent feeling..."},
		{5, 10, "What a boring place..."},
		{5, 200, "What a boring place..."},
	};
	for (const Case &k : cases) {
		p_ptr->depth = k.depth;
		feeling = k.feeling;
		do_cmd_feeling();
		EXPECT_EQ(messages().back(), k.text);
		EXPECT_LE(feeling, 10);
	}
	do_cmd_version();
	EXPECT_EQ(messages().back(), "You are playing Mirethorn 0.6.0a2.  Type '?' for more info.");
}

TEST_F(CommandsTest, NotesAreLoggedUnlessBlankOrCancelled)
{
	HeadlessTerm t(80, 24);
	t.script_keys("hi there\r");
	do_cmd_note();
	EXPECT_EQ(messages().back(), "Note: hi there");
	size_t n = messages().size();
	t.script_keys("  x\r");
	do_cmd_note();
	t.script_keys("\r");
	do_cmd_note();
	t.script_keys("abc\x1b");
	do_cmd_note();
	EXPECT_EQ(messages().size(), n);
}

TEST_F(CommandsTest, MessageOneShowsTheNewestInItsColour)
{
	HeadlessTerm t(80, 24);
	message_color_define(MSG_BELL, TERM_ORANGE);
	message_add("older", MSG_GENERIC);
	message_add("newest", MSG_BELL);
	do_cmd_message_one();
	Term_fresh();
	EXPECT_EQ(trim(t.row_text(0)), "> newest");
	EXPECT_EQ(t.attr_at(2, 0), TERM_ORANGE);
}

TEST_F(CommandsTest, BrowserPagesScrollsAndSearches)
{
	HeadlessTerm t(80, 24);
	for (int i = 0; i < 50; i++) message_add(("msg " + std::to_string(i)).c_str(), MSG_GENERIC);
	int bells0 = t.bells();
	// p p p(bell) 2 n - + 8 4(no bell at 0) 6 4 /msg 3 /zzz(bell) /(empty: bell) =msg 4 ESC
	t.script_keys("ppp2n-+8464");
	t.script_keys("/msg 3\r/zzz\r/\r=msg 4\r\x1b");
	do_cmd_messages();
	EXPECT_EQ(t.bells() - bells0, 3);
	EXPECT_EQ(character_icky, 0);

	auto screens = t.screens_at_waits();
	auto head = [&](size_t k) { return trim(screens.at(k)[0]); };
	// The waits: one per browser key, plus one per key typed at a prompt.
	EXPECT_EQ(head(0), "Message Recall (0-19 of 50), Offset 0");
	EXPECT_EQ(trim(screens[0][21]), "msg 49");  // the newest at the bottom
	EXPECT_EQ(trim(screens[0][2]), "msg 30");
	EXPECT_EQ(trim(screens[0][23]), "[Press 'p' for older, 'n' for newer, ..., or ESCAPE]");
	EXPECT_EQ(head(1), "Message Recall (20-39 of 50), Offset 0");
	EXPECT_EQ(head(2), "Message Recall (40-49 of 50), Offset 0");
	EXPECT_EQ(head(3), "Message Recall (40-49 of 50), Offset 0");  // no older page
	EXPECT_EQ(head(4), "Message Recall (39-49 of 50), Offset 0");
	EXPECT_EQ(head(5), "Message Recall (19-38 of 50), Offset 0");
	EXPECT_EQ(head(6), "Message Recall (9-28 of 50), Offset 0");
	EXPECT_EQ(head(7), "Message Recall (19-38 of 50), Offset 0");
	EXPECT_EQ(head(8), "Message Recall (20-39 of 50), Offset 0");
	EXPECT_EQ(head(9), "Message Recall (20-39 of 50), Offset 0");  // left at 0 stays
	EXPECT_EQ(head(10), "Message Recall (20-39 of 50), Offset 40");
	EXPECT_EQ(trim(screens[10][21]), "");
	EXPECT_EQ(head(11), "Message Recall (20-39 of 50), Offset 0");
	// "/msg 3\r": 7 waits at the prompt, then the first older match, msg 3.
	size_t k = 11 + 7;
	EXPECT_EQ(head(k), "Message Recall (46-49 of 50), Offset 0");
	EXPECT_EQ(trim(screens[k][21]), "msg 3");
	// "/zzz\r": no match, the view stays.
	k += 5;
	EXPECT_EQ(head(k), "Message Recall (46-49 of 50), Offset 0");
	// "/\r": nothing to find, nothing moves.
	k += 2;
	EXPECT_EQ(head(k), "Message Recall (46-49 of 50), Offset 0");
	EXPECT_EQ(k + 7, screens.size() - 1);
}

TEST_F(CommandsTest, BrowserHighlightsTheShownText)
{
	HeadlessTerm t(80, 24);
	message_add("a cat and a cat", MSG_GENERIC);
	t.script_keys("=cat\r");
	t.script_keys("\x1b");
	do_cmd_messages();
	// Find the text call that over-printed in yellow.
	int yellow = 0;
	for (const HookCall &c : t.calls())
		if (c.kind == HookCall::Text && c.a == TERM_YELLOW && c.y == 21 && c.chars == "cat") yellow++;
	EXPECT_GE(yellow, 2);
	for (const HookCall &c : t.calls()) {
		if (c.kind == HookCall::Text && c.y == 21 && c.a == TERM_YELLOW) {
			EXPECT_EQ(c.chars, "cat");
		}
	}
}

TEST_F(CommandsTest, ChangeNameKeys)
{
	TempLib lib;
	lib.use();
	HeadlessTerm t(80, 24);
	const player_other saved_other = *op_ptr;
	std::strcpy(op_ptr->full_name, "Tester");
	t.script_keys("h");
	t.script_keys("cAnn\r");       // a new name
	t.script_keys("x");
	t.script_keys("f\r");          // the default name
	t.script_keys("f../up.txt\r");  // leaves the user directory
	t.script_keys("f \r");          // a name beginning with a space
	t.script_keys("h\x1b");
	do_cmd_change_name();
	EXPECT_STREQ(op_ptr->full_name, "Ann");
	EXPECT_STREQ(op_ptr->base_name, "Ann");
	// The default file name follows the new name.
	EXPECT_TRUE(lib.exists("user/Ann.txt"));
	EXPECT_FALSE(lib.exists("up.txt"));
	EXPECT_TRUE(said("Illegal command for change name!"));
	EXPECT_TRUE(said("Character dump successful."));
	EXPECT_TRUE(said("Character dump failed!"));
	EXPECT_EQ(character_icky, 0);
	const auto screens = t.screens_at_waits();
	EXPECT_EQ(trim(screens.at(0)[23]), "  ['c' to change name, 'f' to file, 'h' to change mode, or ESC]");
	// Page 0 first, then the equipment page after 'h' (its "Level" row).
	EXPECT_EQ(screens.at(0)[10].substr(0, 6), " Level");
	EXPECT_EQ(screens.at(0)[9].substr(0, 6), "      ");
	EXPECT_EQ(screens.at(1)[9].substr(0, 6), " Level");
	*op_ptr = saved_other;
}

u32b g_redraw_seen = 0;
u32b g_window_seen = 0;

TEST_F(CommandsTest, RedrawRequestsEverythingAndRefreshesEveryWindow)
{
	HeadlessTerm sub(40, 10, HeadlessOptions{.window = 1});
	HeadlessTerm t(80, 24);
	Term_putstr(0, 0, -1, TERM_WHITE, "main");
	Term_fresh();
	sub.activate();
	Term_putstr(0, 0, -1, TERM_WHITE, "sub");
	Term_fresh();
	t.activate();
	t.clear_calls();
	sub.clear_calls();

	capture_.reset();  // no character: the update work waits
	character_generated = false;
	p_ptr->notice = p_ptr->update = p_ptr->redraw = p_ptr->window = 0;
	g_redraw_seen = g_window_seen = 0;
	int react0 = t.xtra_count(TERM_XTRA_REACT);
	{
		GlobalGuard keep_redraw(redraw_stuff_hook, [] { g_redraw_seen = p_ptr->redraw; p_ptr->redraw = 0; });
		GlobalGuard keep_window(window_stuff_hook, [] { g_window_seen = p_ptr->window; p_ptr->window = 0; });
		do_cmd_redraw();
	}
	EXPECT_EQ(p_ptr->notice, PN_COMBINE | PN_REORDER);
	// The player's values were recomputed; the view and the monsters wait
	// for a character.
	EXPECT_EQ(p_ptr->update, PU_UN_VIEW | PU_VIEW | PU_MONSTERS);
	const u32b redraw = PR_EXTRA | PR_BASIC | PR_MAP;
	EXPECT_EQ(g_redraw_seen & redraw, redraw);
	EXPECT_EQ(g_window_seen, PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1 | PW_MESSAGE |
	                         PW_OVERHEAD | PW_MONSTER | PW_OBJECT);
	EXPECT_EQ(t.xtra_count(TERM_XTRA_REACT) - react0, 1);
	EXPECT_EQ(Term, t.get());
	// The main screen was cleared; the sub-window was sent again in full.
	EXPECT_EQ(trim(t.row_text(0)), "");
	EXPECT_EQ(trim(sub.row_text(0)), "sub");
	bool resent = false;
	for (const HookCall &c : sub.calls())
		if (c.kind == HookCall::Text && c.chars.find("sub") != std::string::npos) resent = true;
	EXPECT_TRUE(resent);
	p_ptr->notice = p_ptr->update = 0;
}

}  // namespace
