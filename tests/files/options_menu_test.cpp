// The options menu on the headless display module, driven by scripted keys:
// the page editor, the cheat pages' lasting mark, the window-flag editor,
// the delay factor and hit-point warning, the option dump and its reload,
// the refusals of every editor and of names that leave the user directory.
#include "files/options_menu.h"

#include "files/options.h"
#include "files/prefs.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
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

// The fixture runs the real options menu on a headless terminal: a test scripts its keys first,
// calls the menu, which reads them back, and then checks option bytes, messages, recorded device
// calls and files. SetUp puts the shared option and key-reader globals in a known state and points
// the preference and user directories at a new temporary tree. The replay helpers look at past
// refreshes, because the menu's screen is gone by the time most checks run. The guard members give
// the globals back after each test.
class OptionsMenuTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Starting from the table defaults lets a test name just the options it changes;
		// quick_messages, for instance, begins on and rogue_like_commands off.
		for (int i = 0; i < OPT_MAX; i++) op_ptr->opt[i] = option_norm[i];
		std::fill(std::begin(op_ptr->window_flag), std::end(op_ptr->window_flag), 0u);
		op_ptr->delay_factor = 0;
		op_ptr->hitpoint_warn = 0;
		// The file prompts offer a name built from this one: a bare Return at the append prompt
		// writes Tester.prf.
		std::strcpy(op_ptr->base_name, "Tester");
		inkey_xtra = inkey_base = inkey_scan = inkey_flag = false;
		inkey_next = nullptr;
		msg_flag = false;
		message_column = 0;
		capture_ = std::make_unique<MessageCapture>();

		// mkdtemp replaces the X's in place, so the template has to be a writable string, and
		// afterwards it holds the name of the directory made.
		std::string tmpl = (fs::temp_directory_path() / "options_menu_test_XXXXXX").string();
		ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
		root_ = tmpl;
		fs::create_directory(root_ / "pref");
		fs::create_directory(root_ / "user");
		pref_dir_ = (root_ / "pref").string();
		user_dir_ = (root_ / "user").string();
		// The globals receive raw pointers into these strings, so both strings must be members
		// that live through the test and must not be reassigned after this point.
		VESKLAR_DIR_PREF = pref_dir_.data();
		VESKLAR_DIR_USER = user_dir_.data();
	}

	void TearDown() override
	{
		capture_.reset();
		// The error_code overload keeps a failed removal from throwing out of the teardown.
		std::error_code ec;
		fs::remove_all(root_, ec);
	}

	std::vector<std::string> messages() const { return capture_->messages(); }
	bool said(const std::string &m) const
	{
		// The whole message must match, punctuation included; a part of it is not enough.
		auto v = messages();
		return std::find(v.begin(), v.end(), m) != v.end();
	}
	// Some text call that reached the device carried `text`.
	static bool drew(const HeadlessTerm &t, const std::string &text)
	{
		for (const std::string &d : t.drawn())
			if (d.find(text) != std::string::npos) return true;
		return false;
	}
	// Row `y` as the device showed it at some refresh began with `text`.
	static bool showed(const HeadlessTerm &t, int y, const std::string &text)
	{
		// The row is rebuilt by replaying the device calls in order: text overwrites cells, a wipe
		// blanks n of them, and the comparison happens just at a refresh. Text that was drawn and
		// overwritten between two refreshes therefore does not count as shown.
		std::string row(static_cast<std::size_t>(t.width()), ' ');
		for (const HookCall &c : t.calls()) {
			if (c.kind == HookCall::Text && c.y == y)
				row.replace(static_cast<std::size_t>(c.x), c.chars.size(), c.chars);
			else if (c.kind == HookCall::Wipe && c.y == y)
				row.replace(static_cast<std::size_t>(c.x), static_cast<std::size_t>(c.n),
				            static_cast<std::size_t>(c.n), ' ');
			else if (c.kind == HookCall::Xtra && c.n == TERM_XTRA_FRESH && row.compare(0, text.size(), text) == 0)
				return true;
		}
		return false;
	}
	// Some refresh showed `text` on row `y` from column `x`.
	static bool showed_at(const HeadlessTerm &t, int y, int x, const std::string &text)
	{
		// This is the same replay compared from column x, for rows whose left part holds something
		// else. The column must lie within the width, since compare throws beyond the end of the
		// string.
		std::string row(static_cast<std::size_t>(t.width()), ' ');
		for (const HookCall &c : t.calls()) {
			if (c.kind == HookCall::Text && c.y == y)
				row.replace(static_cast<std::size_t>(c.x), c.chars.size(), c.chars);
			else if (c.kind == HookCall::Wipe && c.y == y)
				row.replace(static_cast<std::size_t>(c.x), static_cast<std::size_t>(c.n),
				            static_cast<std::size_t>(c.n), ' ');
			else if (c.kind == HookCall::Xtra && c.n == TERM_XTRA_FRESH &&
			         row.compare(static_cast<std::size_t>(x), text.size(), text) == 0)
				return true;
		}
		return false;
	}
	static bool on(int opt) { return op_ptr->opt[opt]; }

	std::string read(const fs::path &p) const
	{
		// A file that cannot be opened reads as an empty string, so a missing dump fails the
		// comparison on its text.
		std::ifstream in(p, std::ios::binary);
		std::stringstream ss;
		ss << in.rdbuf();
		return ss.str();
	}

	fs::path root_;
	std::string pref_dir_;
	std::string user_dir_;

private:
	// The guards are built with the fixture, before SetUp changes anything. They are declared
	// after the path strings and so destroyed before them, which puts the directory globals back
	// while the strings they point into still exist.
	GlobalGuard<player_other> keep_options_{*op_ptr};
	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(msg_flag)> keep_msg_flag_{msg_flag};
	GlobalGuard<decltype(message_column)> keep_msg_column_{message_column};
	GlobalGuard<decltype(VESKLAR_DIR_PREF)> keep_pref_{VESKLAR_DIR_PREF};
	GlobalGuard<decltype(VESKLAR_DIR_USER)> keep_user_{VESKLAR_DIR_USER};
	std::unique_ptr<MessageCapture> capture_;
};

// Each open level takes one Escape: a test that ends inside an editor needs two, one for the
// editor and one for the main menu.
std::string esc(int n)
{
	return std::string(static_cast<std::size_t>(n), static_cast<char>(ESCAPE));
}

} // namespace

TEST_F(OptionsMenuTest, APageShowsItsOptionsInOrderWithTheCursorRowHighlighted)
{
	HeadlessTerm t(80, 24);
	t.script_keys("2" + esc(1));
	do_cmd_options_aux(0, option_page_title[0]);
	Term_fresh();

	EXPECT_EQ(t.row_text(0).substr(0, 67), "User Interface Options (RET to advance, y/n to set, ESC to accept) ");
	// Descriptions are padded to 48 columns: this one has 19 characters, so 29 spaces follow and
	// the colon lands in column 48. The value then starts in column 50, where the cursor is
	// expected below.
	std::string first = std::string("Rogue-like commands") + std::string(48 - 19, ' ') + ": no   (rogue_like_commands)";
	EXPECT_EQ(t.row_text(2).substr(0, first.size()), first);
	EXPECT_NE(t.row_text(3).find(": yes  (quick_messages)"), std::string::npos);
	// The first option is on row 2, so the fifteenth entry of the page is on row 16 and the
	// sixteenth on row 17.
	EXPECT_EQ(t.row_text(16).substr(0, 19), "Show flavors in obj");
	EXPECT_EQ(t.row_text(17).substr(0, 13), "Audible bell ");
	// The cursor moved to the second row before Escape.
	EXPECT_EQ(t.row_attrs(3)[0], 'B');
	EXPECT_EQ(t.row_attrs(2)[0], 'w');
	EXPECT_EQ(t.cursor_x(), 50);
	EXPECT_EQ(t.cursor_y(), 3);
}

TEST_F(OptionsMenuTest, KeysMoveSetClearAndToggleOnAPage)
{
	HeadlessTerm t(80, 24);
	// y sets and advances, n clears and advances, 8 and - go up (wrapping),
	// t toggles in place.
	t.script_keys("1" "y" "n" "8" "t" "--" "n" + esc(2));
	do_cmd_options();
	EXPECT_TRUE(on(OPT_rogue_like_commands));
	// The n cleared this option and moved down, 8 came back up to it, and t switched it on again.
	EXPECT_TRUE(on(OPT_quick_messages));
	// From the second row, the first minus reaches the top row and the second wraps to the bottom
	// one, where n clears the bell.
	EXPECT_FALSE(on(OPT_ring_bell)) << "the last row of page 1 is ring_bell";
	EXPECT_TRUE(on(OPT_show_flavors));
	EXPECT_EQ(t.keys_left(), 0);
}

TEST_F(OptionsMenuTest, LeavingACheatPageMarksTheScoreForGood)
{
	HeadlessTerm t(80, 24);
	// Down to the last cheat option; y sets it and wraps to the first.
	t.script_keys("6" "22222" "y" "t" + esc(1) + "6" "t" + esc(2));
	do_cmd_options();
	// The page has six cheats, so five moves down from the first reach this one. After y wraps to
	// the top, t switches cheat_peek on; the second visit switches it off again.
	EXPECT_TRUE(on(OPT_cheat_live));
	EXPECT_FALSE(on(OPT_cheat_peek));
	EXPECT_TRUE(on(OPT_score_live));
	EXPECT_TRUE(on(OPT_score_peek)) << "turning the cheat off again keeps the mark";
	EXPECT_FALSE(on(OPT_score_hear));

	// Any page's Escape marks the cheats that are on, and nothing else.
	for (int i = 0; i < OPT_MAX; i++) op_ptr->opt[i] = false;
	// The bytes are set directly, so the marking has to come from the state of the options and not
	// from keys pressed on the cheat page. The birth option is there to show that options outside
	// the cheats gain no mark.
	op_ptr->opt[OPT_cheat_know] = true;
	op_ptr->opt[OPT_birth_ironman] = true;
	t.script_keys("5" + esc(2));
	do_cmd_options();
	for (int i = 0; i < OPT_MAX; i++) {
		bool want = (i == OPT_cheat_know || i == OPT_score_know || i == OPT_birth_ironman);
		EXPECT_EQ(on(i), want) << i;
	}
}

TEST_F(OptionsMenuTest, EveryEditorRefusesOtherKeysWithItsOwnBell)
{
	struct Case {
		std::string keys;
		cptr reason;
	};
	// The number of Escapes follows the depth: z is refused by the main menu itself, while the
	// other cases first open an editor. Wt toggles at once because the window editor starts on the
	// main window.
	const std::vector<Case> cases = {
		{"z" + esc(1), "Illegal command for options!"},
		{"1x" + esc(2), "Illegal command for normal options!"},
		{"Wz" + esc(2), "Illegal command for window options!"},
		{"Wt" + esc(2), "Cannot set main window flags!"},
		{"Dx" + esc(2), "Illegal delay factor!"},
		{"Hx" + esc(2), "Illegal hitpoint warning!"},
	};
	for (const Case &c : cases) {
		HeadlessTerm t(80, 24);
		op_ptr->opt[OPT_ring_bell] = true;
		t.script_keys(c.keys);
		do_cmd_options();
		EXPECT_EQ(t.bells(), 1) << c.keys;
		// The six reasons all differ, so a message left by an earlier case cannot satisfy a later
		// one.
		EXPECT_TRUE(said(c.reason)) << c.keys;
		EXPECT_EQ(t.keys_left(), 0) << c.keys;
	}
	EXPECT_EQ(op_ptr->window_flag[0], 0u);
}

TEST_F(OptionsMenuTest, TheWindowEditorMovesWithWrapAndTogglesFlags)
{
	// The side window is built and written to before the main terminal exists, so the old text
	// goes to the side and the menu then runs on the main one.
	HeadlessOptions side_opt;
	side_opt.window = 1;
	HeadlessTerm side(80, 24, side_opt);
	Term_putstr(0, 0, -1, TERM_WHITE, "old contents");
	Term_fresh();
	HeadlessTerm t(80, 24);

	// Right to window 1, down to flag 1, toggle; left twice wraps to window 7,
	// up twice wraps to flag 15, toggle; down-left wraps to flag 0 of window 6.
	t.script_keys("W" "6" "2" "t" "44" "88" "t" "1" "5" + esc(2));
	do_cmd_options();

	EXPECT_EQ(op_ptr->window_flag[0], 0u);
	EXPECT_EQ(op_ptr->window_flag[1], PW_EQUIP);
	EXPECT_EQ(op_ptr->window_flag[7], PW_BORG_2);
	// The 5 key toggles just as t does: after 1 moves from window 7, flag 15 to window 6, flag 0,
	// it sets that flag.
	EXPECT_EQ(op_ptr->window_flag[6], PW_INVEN);
	EXPECT_TRUE(drew(t, "Window flags (<dir> to move, 't' to toggle, or ESC)"));
	EXPECT_TRUE(drew(t, "(Unused option)"));
	EXPECT_TRUE(drew(t, "Display borg status"));
	EXPECT_EQ(side.row_text(0).substr(0, 12), std::string(12, ' ')) << "a window whose flags changed is cleared";

	// Window names centred on the columns of their marks, even ones on row 2
	// and odd ones on row 3; each flag's row shows its text and its marks.
	EXPECT_TRUE(showed_at(t, 2, 35 - 4, "Mirethorn"));
	// Window w has its marks in column 35 + 5 * w, and its name starts half its length, rounded
	// down, to the left. Term-1 has six letters, so it starts at 40 - 3 = 37.
	EXPECT_TRUE(showed_at(t, 3, 40 - 3, "Term-1"));
	EXPECT_TRUE(showed_at(t, 2, 45 - 3, "Term-2"));
	EXPECT_TRUE(showed_at(t, 3, 70 - 3, "Term-7"));
	EXPECT_TRUE(showed_at(t, 5, 0, "Display inven/equip"));
	// Flag f is on row 5 + f, so flag 1 is on row 6. The X stands five cells after column 35, in
	// column 40, which belongs to window 1.
	EXPECT_TRUE(showed_at(t, 6, 35, ".    X    .    .    .    .    .    ."));
	EXPECT_TRUE(showed_at(t, 9, 0, "(Unused option)"));
}

TEST_F(OptionsMenuTest, DelayFactorAndHitpointWarningTakeADigit)
{
	HeadlessTerm t(80, 24);
	// A digit does not close its editor: 7 replaces 3 before the Escape.
	t.script_keys("D" "9" + esc(1) + "H" "3" "7" + esc(2));
	do_cmd_options();
	EXPECT_EQ(op_ptr->delay_factor, 9);
	EXPECT_EQ(op_ptr->hitpoint_warn, 7);
	EXPECT_TRUE(showed(t, 19, "Command: Base Delay Factor"));
	EXPECT_TRUE(showed(t, 22, "Current base delay factor: 0 (0 msec)"));
	// The time shown is the square of the factor, 9 * 9 = 81.
	EXPECT_TRUE(showed(t, 22, "Current base delay factor: 9 (81 msec)"));
	EXPECT_TRUE(showed(t, 21, "New base delay factor (0-9 or ESC to accept): "));
	EXPECT_TRUE(showed(t, 19, "Command: Hitpoint Warning"));
	EXPECT_TRUE(showed(t, 22, "Current hitpoint warning:  0%"));
	EXPECT_TRUE(showed(t, 22, "Current hitpoint warning: 30%"));
	// The stored value is the digit itself, 7, and the screen shows ten times that.
	EXPECT_TRUE(showed(t, 22, "Current hitpoint warning: 70%"));
	EXPECT_TRUE(showed(t, 21, "New hitpoint warning (0-9 or ESC to accept): "));
}

TEST_F(OptionsMenuTest, AppendedOptionsLoadBack)
{
	HeadlessOptions side_opt;
	side_opt.window = 1;
	HeadlessTerm side(80, 24, side_opt);
	HeadlessTerm t(80, 24);

	op_ptr->opt[OPT_rogue_like_commands] = true;
	op_ptr->opt[OPT_quick_messages] = false;
	op_ptr->opt[OPT_birth_ironman] = true;
	// A cheat is switched on so that its absence from the dump means something.
	op_ptr->opt[OPT_cheat_peek] = true;
	op_ptr->window_flag[1] = PW_INVEN | PW_MESSAGE;

	t.script_keys("A\r" + esc(1));
	do_cmd_options();
	EXPECT_TRUE(said("Done."));

	std::string dump = read(root_ / "user" / "Tester.prf");
	// An option that is on is written as a Y line and one that is off as an X line.
	std::string head = "\n\n# Automatic option dump\n\n"
	                   "# Option 'Rogue-like commands'\nY:rogue_like_commands\n\n"
	                   "# Option 'Activate quick messages'\nX:quick_messages\n\n";
	EXPECT_EQ(dump.substr(0, head.size()), head);
	EXPECT_NE(dump.find("# Option 'Birth: Restrict the use of stairs/recall'\nY:birth_ironman\n\n"), std::string::npos);
	EXPECT_EQ(dump.find("cheat_"), std::string::npos);
	EXPECT_EQ(dump.find("adult_"), std::string::npos);
	// A W line holds the window, the flag's bit number and 1 or 0.
	std::string win = std::string("# Window '") + vesklar_term_name[1] + "', Flag 'Display messages'\nW:1:6:1\n\n";
	EXPECT_NE(dump.find(win), std::string::npos);
	// Clear flags are written too, with a 0; without them a load could add flags but not remove
	// any.
	EXPECT_NE(dump.find("Flag 'Display equip/inven'\nW:1:1:0\n\n"), std::string::npos);
	EXPECT_EQ(dump.find("W:2:"), std::string::npos) << "only windows that exist";

	// A second dump appends; loading it back restores every choice.
	t.script_keys("A\r" + esc(1));
	do_cmd_options();
	EXPECT_EQ(read(root_ / "user" / "Tester.prf"), dump + dump);

	op_ptr->opt[OPT_rogue_like_commands] = false;
	op_ptr->opt[OPT_quick_messages] = true;
	op_ptr->opt[OPT_birth_ironman] = false;
	// This flag is not among the saved ones, so the load must clear it as well as set the other
	// two.
	op_ptr->window_flag[1] = PW_EQUIP;
	t.script_keys("L\r" + esc(1));
	do_cmd_options();
	EXPECT_TRUE(said("Loaded 'Tester.prf'."));
	EXPECT_TRUE(on(OPT_rogue_like_commands));
	EXPECT_FALSE(on(OPT_quick_messages));
	EXPECT_TRUE(on(OPT_birth_ironman));
	EXPECT_EQ(op_ptr->window_flag[1], PW_INVEN | PW_MESSAGE);
}

TEST_F(OptionsMenuTest, TypedFileNamesStayInTheUserDirectory)
{
	HeadlessTerm t(80, 24);
	// The file lies one level above the user directory, where ../outside.prf would lead. Were it
	// read, cheat_xtra would come on, which the check after the loop would catch.
	std::ofstream(root_ / "outside.prf") << "Y:cheat_xtra\n";

	struct Case {
		std::string keys;
		cptr message;
	};
	const std::vector<Case> cases = {
		{"A../evil.prf\r", "Failed!"},
		{"A/tmp/evil.prf\r", "Failed!"},
		{"A~/evil.prf\r", "Failed!"},
		{"L../outside.prf\r", "Failed to load '../outside.prf'!"},
		{"Lmissing.prf\r", "Failed to load 'missing.prf'!"},
	};
	for (const Case &c : cases) {
		t.script_keys(c.keys + esc(1));
		do_cmd_options();
		EXPECT_TRUE(said(c.message)) << c.keys;
	}
	EXPECT_FALSE(fs::exists(root_ / "evil.prf"));
	EXPECT_FALSE(on(OPT_cheat_xtra));

	// Escape at the name prompt does nothing at all.
	t.script_keys("A" + esc(2) + "L" + esc(2));
	do_cmd_options();
	// An empty directory also shows that the refused appends left nothing behind here.
	EXPECT_TRUE(fs::is_empty(root_ / "user"));
}

TEST_F(OptionsMenuTest, EscapeLeavesWithTheScreenRestored)
{
	HeadlessTerm t(80, 24);
	// Row 5 is also used by the menu, for its second entry, so the text survives only if the
	// screen is really put back.
	Term_putstr(0, 5, -1, TERM_WHITE, "the map");
	Term_fresh();
	t.script_keys(esc(1));
	do_cmd_options();
	Term_fresh();
	EXPECT_EQ(t.row_text(5).substr(0, 7), "the map");
	EXPECT_EQ(screen_depth, 0);
	const struct {
		int row, col;
		cptr text;
	} menu[] = {
		{2, 0, "Mirethorn options"},          {4, 5, "(1) User Interface Options"},
		{5, 5, "(2) Disturbance Options"},    {6, 5, "(3) Game-Play Options"},
		{7, 5, "(4) Efficiency Options"},     {8, 5, "(5) Birth Options"},
		{9, 5, "(6) Cheat Options"},          {11, 5, "(W) Window flags"},
		{13, 5, "(L) Load a user pref file"}, {14, 5, "(A) Append options to a file"},
		{16, 5, "(D) Base Delay Factor"},     {17, 5, "(H) Hitpoint Warning"},
		{19, 0, "Command: "},
	};
	for (const auto &m : menu) EXPECT_TRUE(showed_at(t, m.row, m.col, m.text)) << m.text;
	EXPECT_EQ(t.keys_left(), 0);
}
