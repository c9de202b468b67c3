// The interface editors driven by keys on the headless screen: every dump
// is the text the preference language reads and loads back to the state it
// was taken from; the editors' steps wrap; names that leave the user
// directory and files that cannot be written are refused aloud.
#include "files/macro_edit.h"
#include "files/visual_edit.h"

#include "files/options.h"
#include "files/prefs.h"
#include "monsters/race.h"
#include "objects/kind.h"
#include "platform/input.h"
#include "platform/memory.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Msgs = std::vector<std::string>;

// Names of the three glyph tables: record 0 and record 2 have none.
constexpr char NAMES[] = "\0Orc\0Floor";
// These are byte offsets into NAMES: byte 0 is the leading NUL, "Orc" fills 1 to 3, its NUL is at
// 4 and "Floor" starts at 5. An offset of 0 therefore reads as an empty name.
constexpr u32b ORC = 1, FLOOR = 5;

// Fixture that points the game's globals at three-record tables and a temporary directory tree,
// then runs the real editor commands on scripted keys. Tests check the screen rows, the captured
// messages, the files written and the globals themselves.
class Editors : public ::testing::Test {
protected:
	void SetUp() override
	{
		std::strcpy(op_ptr->base_name, "Tester");
		macro_init();
		macro_buffer[0] = '\0';
		// The old pointers are dropped without being freed. TearDown frees whatever the table
		// holds by then, so it must hold only strings set during the test.
		for (auto &mode : keymap_act) std::fill(std::begin(mode), std::end(mode), nullptr);
		// The editors keep their position between visits, so tests that count steps need each one
		// to start at record 0.
		color_edit_index = race_edit_index = kind_edit_index = feat_edit_index = 0;

		// The limits must match the length of the arrays below. With 3, the record numbers run
		// from 0 to 2, and a step past either end wraps.
		limits_.r_max = limits_.k_max = limits_.f_max = 3;
		z_info = &limits_;
		r_info = races_;
		k_info = kinds_;
		f_info = feats_;
		// One name buffer serves all three tables, so the same offsets are valid in each.
		r_name = k_name = f_name = names_.data();
		races_[1].name = kinds_[1].name = feats_[1].name = ORC;
		// Offset 0 leaves record 2 nameless: the glyph dumps leave it out, while the editors still
		// stop on it and show an empty name.
		races_[2].name = kinds_[2].name = feats_[2].name = 0;
		races_[0].name = kinds_[0].name = feats_[0].name = FLOOR;

		std::string tmpl = (fs::temp_directory_path() / "editors_test_XXXXXX").string();
		// mkdtemp replaces the X's in place, so the path has to be a writable string. If it fails,
		// root_ stays empty and the test body is skipped, though TearDown still runs.
		ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
		root_ = tmpl;
		fs::create_directory(root_ / "pref");
		fs::create_directory(root_ / "user");
		pref_dir_ = (root_ / "pref").string();
		user_dir_ = (root_ / "user").string();
		// The globals point straight into these member strings, so the strings must not be changed
		// or reallocated while a test runs.
		VESKLAR_DIR_PREF = pref_dir_.data();
		VESKLAR_DIR_USER = user_dir_.data();
		log_ = std::make_unique<MessageCapture>();
	}

	void TearDown() override
	{
		log_.reset();
		for (auto &mode : keymap_act)
			for (cptr &act : mode) {
				string_free(act);
				act = nullptr;
			}
		macro_init();
		// With an error code, a failed clean-up does not throw out of TearDown.
		std::error_code ec;
		fs::remove_all(root_, ec);
	}

	// Runs an editor with the keys given, one per wait.
	void keys(void (*editor)(), const std::string &script)
	{
		term_.clear_calls();
		term_.script_keys(script);
		editor();
	}

	// Reads in binary so that dumps are compared byte for byte. A missing file also reads as an
	// empty string, so tests for absence ask fs::exists instead.
	std::string user_file(const std::string &name = "Tester.prf") const
	{
		std::ifstream in(root_ / "user" / name, std::ios::binary);
		std::stringstream ss;
		ss << in.rdbuf();
		return ss.str();
	}

	// Messages gather from SetUp on, across every editor run in the test. After several runs, look
	// at back() or compare from a remembered size.
	Msgs said() const { return log_->messages(); }

	// The screen row each time the game waited, trailing blanks removed.
	std::vector<std::string> rows(int y) { return term_.rows_at_waits(y); }
	// Whether row y read `text` at some wait.
	bool shown(int y, const std::string &text)
	{
		const auto r = rows(y);
		return std::find(r.begin(), r.end(), text) != r.end();
	}
	// Matches only the beginning of a row, for lines that end in a raw glyph whose appearance on
	// screen the test does not fix.
	bool shown_start(int y, const std::string &text)
	{
		for (const std::string &r : rows(y))
			if (r.compare(0, text.size(), text) == 0) return true;
		return false;
	}

	HeadlessTerm term_{80, 24};
	maxima limits_{};
	// Value-initialised, so a glyph that a test does not set is 0 and is dumped as 0x00:0x00.
	monster_race races_[3]{};
	object_kind kinds_[3]{};
	feature_type feats_[3]{};
	// The length must be given: the data begins with a NUL, and building from the pointer alone
	// would yield an empty string. It is 11 bytes, the final NUL included.
	std::string names_{NAMES, sizeof NAMES};
	fs::path root_;
	std::string pref_dir_;
	std::string user_dir_;

private:
	// Members are built in order before SetUp runs, so each guard sees its global untouched. They
	// are destroyed in reverse, so guards declared after the tables and path strings go before the
	// storage that the globals were pointed at. Keep them below it.
	GlobalGuard<player_other> keep_options_{*op_ptr};
	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(macro_buffer)> keep_macro_action_{macro_buffer};
	GlobalGuard<decltype(keymap_act)> keep_keymaps_{keymap_act};
	GlobalGuard<int> keep_color_{color_edit_index};
	GlobalGuard<int> keep_race_{race_edit_index};
	GlobalGuard<int> keep_kind_{kind_edit_index};
	GlobalGuard<int> keep_feat_{feat_edit_index};
	GlobalGuard<decltype(z_info)> keep_z_{z_info};
	GlobalGuard<decltype(r_info)> keep_r_{r_info};
	GlobalGuard<decltype(k_info)> keep_k_{k_info};
	GlobalGuard<decltype(f_info)> keep_f_{f_info};
	GlobalGuard<decltype(r_name)> keep_rn_{r_name};
	GlobalGuard<decltype(k_name)> keep_kn_{k_name};
	GlobalGuard<decltype(f_name)> keep_fn_{f_name};
	GlobalGuard<decltype(vesklar_color_table)> keep_colors_{vesklar_color_table};
	GlobalGuard<decltype(VESKLAR_DIR_PREF)> keep_pref_{VESKLAR_DIR_PREF};
	GlobalGuard<decltype(VESKLAR_DIR_USER)> keep_user_{VESKLAR_DIR_USER};
	// Held by pointer so that capturing starts at the end of SetUp and stops first in TearDown,
	// not with the fixture's own lifetime.
	std::unique_ptr<MessageCapture> log_;
};

// ---------------------------------------------------------------------------
// Colours.

TEST_F(Editors, TheColourDumpWritesEveryColourInUseAndLoadsBack)
{
	std::memset(vesklar_color_table, 0, sizeof vesklar_color_table);
	const byte white[4] = {1, 0xFF, 0xFF, 0xFF};
	std::memcpy(vesklar_color_table[1], white, 4);
	// Only the last byte is set: one nonzero byte anywhere in an entry is enough for the colour to
	// be dumped.
	vesklar_color_table[200][3] = 0x10;

	// 2 chooses the dump, Return accepts the offered name Tester.prf, and Escape leaves the menu.
	keys(do_cmd_colors, "2\r\x1b");
	EXPECT_EQ(said(), Msgs{"Dumped color redefinitions."});
	EXPECT_EQ(user_file(), "\n\n# Color redefinitions\n\n"
	                       "# Color 'White'\nV:1:0x01:0xFF:0xFF:0xFF\n\n"
	                       "# Color 'unknown'\nV:200:0x00:0x00:0x00:0x10\n\n"
	                       "\n\n\n\n");

	byte saved[256][4];
	std::memcpy(saved, vesklar_color_table, sizeof saved);
	// Both dumped entries are spoiled first, so a match proves that the file was read. Comparing
	// the whole table also shows that loading left the other 254 colours alone.
	std::memset(vesklar_color_table[1], 7, 4);
	std::memset(vesklar_color_table[200], 7, 4);
	ASSERT_EQ(process_pref_file("Tester.prf"), 0);
	EXPECT_EQ(std::memcmp(saved, vesklar_color_table, sizeof saved), 0);
}

TEST_F(Editors, ModifyingAColourStepsAndWrapsAndRedrawsThePalette)
{
	std::memset(vesklar_color_table, 0, sizeof vesklar_color_table);
	// The bytes of an entry are K, R, G, B. Red starts at its maximum so that a single r wraps it
	// to 0.
	vesklar_color_table[254][1] = 0xFF;
	const int reacts = term_.xtra_count(TERM_XTRA_REACT);
	// Back from 0 to 255, on to 254; red up past 0xFF; blue down past 0.
	keys(do_cmd_colors, "3NNrBBkx\x1b\x1b");
	// Element 0 is the wait at the menu, before 3 was pressed, so the palette's own rows start at
	// element 1.
	const auto names = rows(10);
	ASSERT_GE(names.size(), 4u);
	EXPECT_EQ(names[1], "     Color = 0, Name = Dark");
	EXPECT_EQ(names[2], "     Color = 255, Name = undefined");
	EXPECT_EQ(names[3], "     Color = 254, Name = undefined");
	EXPECT_EQ(color_edit_index, 254);
	// K goes from 0 to 1, red from 0xFF to 0x00, and blue from 0 through 0xFF to 0xFE after two
	// steps down. The unknown key x changes nothing.
	const byte want[4] = {1, 0x00, 0x00, 0xFE};
	EXPECT_EQ(std::memcmp(vesklar_color_table[254], want, 4), 0);
	EXPECT_TRUE(shown(12, "     K = 0x01 / R,G,B = 0x00,0x00,0xfe"));
	EXPECT_TRUE(shown(14, "Command (n/N/k/K/r/R/g/G/b/B):"));
	// Every key of the palette loop, Escape aside, told the display module.
	EXPECT_EQ(term_.xtra_count(TERM_XTRA_REACT) - reacts, 7);

	// The next visit starts on the colour left.
	keys(do_cmd_colors, "3\x1b\x1b");
	EXPECT_TRUE(shown(10, "     Color = 254, Name = undefined"));
}

TEST_F(Editors, TheColourMenuRefusesOtherKeysAndLoadsFiles)
{
	// x is no menu entry, and 1 asks for a file to load. Typing replaces the offered name, so no
	// backspaces are needed.
	keys(do_cmd_colors, "x1nope.prf\r\x1b");
	EXPECT_EQ(said(), (Msgs{"Illegal command for colors!", "Failed to load 'nope.prf'!"}));
	EXPECT_EQ(rows(2).front(), "Interact with Colors");
	EXPECT_EQ(rows(8).front(), "Command:");
}

// ---------------------------------------------------------------------------
// Visuals.

TEST_F(Editors, EachGlyphDumpWritesTheNamedRecordsAndLoadsBack)
{
	// The pointers lead to the glyph of record 1 in each table, so one loop can set, spoil and
	// check all three kinds. The letter is both the line tag in the dump and the file's name.
	struct Case {
		char key;
		std::string header, letter, message;
		byte *attr;
		char *chr;
	} cases[] = {
	    {'2', "Monster", "R", "Dumped monster attr/chars.", &races_[1].x_attr, &races_[1].x_char},
	    {'3', "Object", "K", "Dumped object attr/chars.", &kinds_[1].x_attr, &kinds_[1].x_char},
	    {'4', "Feature", "F", "Dumped feature attr/chars.", &feats_[1].x_attr, &feats_[1].x_char},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.header);
		const std::string file = c.letter + ".prf";
		*c.attr = 0x0B;
		*c.chr = static_cast<char>(0xE0);
		// Ten backspaces are enough to erase "Tester.prf" before the new name is typed.
		keys(do_cmd_visuals, std::string(1, c.key) + "\b\b\b\b\b\b\b\b\b\b" + file + "\r\x1b");
		EXPECT_EQ(said().back(), c.message);
		EXPECT_EQ(user_file(file), "\n\n# " + c.header + " attr/char definitions\n\n"
		                                                  "# Floor\n" + c.letter + ":0:0x00:0x00\n\n"
		                                                  "# Orc\n" + c.letter + ":1:0x0B:0xE0\n\n"
		                                                  "\n\n\n\n");
		*c.attr = 3;
		*c.chr = 'x';
		ASSERT_EQ(process_pref_file(file.c_str()), 0);
		EXPECT_EQ(*c.attr, 0x0B);
		EXPECT_EQ(*c.chr, static_cast<char>(0xE0));
	}
}

TEST_F(Editors, ChangingGlyphsStepsThroughEveryRecordAndWrapsTheBytes)
{
	// The default glyph is set apart from the current one, so that rows 19 and 20 must differ: 'o'
	// is printed as 111.
	races_[1].d_attr = 4;
	races_[1].d_char = 'o';
	races_[1].x_attr = 0;
	races_[1].x_char = static_cast<char>(0xFF);
	// To record 1; attr down past 0, char up past 255; then 2 and round to 0.
	keys(do_cmd_visuals, "6nAcnn\x1b\x1b");
	EXPECT_EQ(races_[1].x_attr, 0xFF);
	EXPECT_EQ(races_[1].x_char, '\0');
	EXPECT_EQ(race_edit_index, 0);
	// One row per wait: the menu, record 0, record 1 three times (on arrival, after A and after
	// c), then record 2 at element 5.
	const auto names = rows(17);
	ASSERT_GE(names.size(), 6u);
	EXPECT_EQ(names[1], "     Monster = 0, Name = Floor");
	EXPECT_EQ(names[2], "     Monster = 1, Name = Orc");
	EXPECT_EQ(names[5], "     Monster = 2, Name =");
	EXPECT_TRUE(shown(19, "          Default attr/char =   4 / 111 << o >>"));
	EXPECT_TRUE(shown_start(20, "          Current attr/char =   0 / 255 << "));

	// Objects print their glyphs signed.
	kinds_[2].x_char = static_cast<char>(0xFF);
	// N steps back from record 0 and wraps to 2. The byte 0xFF, printed as 255 for monsters,
	// appears here as -1.
	keys(do_cmd_visuals, "7N\x1b\x1b");
	EXPECT_TRUE(shown(17, "     Object = 2, Name ="));
	EXPECT_TRUE(shown_start(20, "          Current attr/char =   0 /  -1 << "));
	EXPECT_EQ(kind_edit_index, 2);
}

TEST_F(Editors, TheVisualMenuRefusesItsUnusedEntries)
{
	keys(do_cmd_visuals, "59\x1b");
	EXPECT_EQ(said(), (Msgs{"Illegal command for visuals!", "Illegal command for visuals!"}));
	EXPECT_EQ(rows(13).front(), "     (0) Reset visuals");
	EXPECT_EQ(rows(15).front(), "Command:");
}

// ---------------------------------------------------------------------------
// Dump files.

TEST_F(Editors, ADumpGoesOnlyToAWritableFileInsideTheUserDirectory)
{
	// A directory bearing the dump's name lies inside the user directory, so its path is
	// acceptable and the failure has to come from opening it.
	fs::create_directory(root_ / "user" / "dir.prf");
	struct Case {
		const char *name;
		std::string typed;
	} cases[] = {
	    {"climbs out", "../out.prf"},
	    {"absolute", (root_ / "abs.prf").string()},
	    {"home", "~/home.prf"},
	    {"not a file", "dir.prf"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		for (void (*editor)() : {do_cmd_colors, do_cmd_macros}) {
			// Colours dump with '2', macros with '2' and keymaps with '6'.
			for (const char *entry : editor == do_cmd_macros ? std::vector<const char *>{"2", "6"}
			                                                  : std::vector<const char *>{"2"}) {
				// Messages pile up over the loops, so only those added by this run are compared:
				// exactly one "Failed!" and no report of success.
				const std::size_t before = said().size();
				keys(editor, std::string(entry) + c.typed + "\r\x1b");
				const Msgs all = said();
				EXPECT_EQ(Msgs(all.begin() + static_cast<long>(before), all.end()), Msgs{"Failed!"}) << entry;
			}
		}
	}
	// From the user directory, "../out.prf" would land in root_, and the absolute path points
	// there too, so a stray file would be found here and removed by TearDown.
	EXPECT_FALSE(fs::exists(root_ / "out.prf"));
	EXPECT_FALSE(fs::exists(root_ / "abs.prf"));
}

TEST_F(Editors, EscapeAtTheFilePromptWritesNothingAndSaysNothing)
{
	keys(do_cmd_colors, "2\x1b\x1b");
	// The literal is split because a hex escape takes in every hex digit that follows: "\x1b6"
	// would be read as one character.
	keys(do_cmd_macros, "2\x1b" "6\x1b\x1b");
	EXPECT_EQ(said(), Msgs{});
	EXPECT_FALSE(fs::exists(root_ / "user" / "Tester.prf"));
}

// ---------------------------------------------------------------------------
// Macros and keymaps.

std::string as_text(cptr keys)
{
	// The text form can be longer than the keys, since control characters are spelled out, and it
	// must fit in these 256 bytes.
	char buf[256];
	ascii_to_text(buf, keys);
	return buf;
}

TEST_F(Editors, AMacroIsCreatedDumpedAndLoadedBack)
{
	// A function key's sequence arrives in one go and is one trigger.
	const std::string trigger = "\x1f" "F1\r";
	term_.script_keys("4");
	term_.script_burst(trigger);
	// The action is typed as the characters z, backslash and e; the editor stores it as z and a
	// single escape byte. Return accepts it and the last Escape leaves the menu.
	term_.script_keys("z\\e\r\x1b");
	do_cmd_macros();
	ASSERT_EQ(macro__num, 1);
	EXPECT_EQ(macro__pat[0], trigger);
	EXPECT_STREQ(macro__act[0], "z\x1b");
	EXPECT_STREQ(macro_buffer, "z\x1b");
	EXPECT_EQ(said(), Msgs{"Added a macro."});
	EXPECT_TRUE(shown(18, "Trigger: " + as_text(trigger.c_str())));
	EXPECT_TRUE(shown(20, "Action: z\\e"));

	keys(do_cmd_macros, "2\r\x1b");
	EXPECT_EQ(said().back(), "Appended macros.");
	// The A line comes before the P line because loading sets the current action first and then
	// binds the trigger to it.
	EXPECT_EQ(user_file(), "\n\n# Automatic macro dump\n\n"
	                       "# Macro '0'\n\nA:z\\e\nP:" + as_text(trigger.c_str()) + "\n\n\n"
	                       "\n\n\n\n");

	// Emptying the macros first means that the count of 1 below can only come from the file.
	macro_init();
	ASSERT_EQ(process_pref_file("Tester.prf"), 0);
	ASSERT_EQ(macro__num, 1);
	EXPECT_EQ(macro__pat[0], trigger);
	EXPECT_STREQ(macro__act[0], "z\x1b");
}

TEST_F(Editors, QueryingFindsAMacroAndARemovedMacroGivesBackItsTrigger)
{
	ASSERT_EQ(macro_add("\x1f" "a\r", "xyz"), 0);
	struct Step {
		const char *keys;
		const char *message;
		const char *action;  // macro_buffer afterwards
	} steps[] = {
	    {"3b", "Found no macro.", ""},
	    {"5b", "Removed a macro.", ""},
	    {"3b", "Found a macro.", "b"},
	};
	// The steps share state and must run in this order. The first finds nothing for b; removing b
	// then leaves a macro that maps it to itself, which the third step finds.
	for (const Step &st : steps) {
		SCOPED_TRACE(st.keys);
		keys(do_cmd_macros, std::string(st.keys) + "\x1b");
		EXPECT_EQ(said().back(), st.message);
		EXPECT_STREQ(macro_buffer, st.action);
	}
	// The macro added at the start is still there after b was removed. Its trigger has to arrive
	// as a burst to be taken as one sequence.
	term_.script_keys("3");
	term_.script_burst("\x1f" "a\r");
	term_.script_keys("\x1b");
	do_cmd_macros();
	EXPECT_EQ(said().back(), "Found a macro.");
	EXPECT_STREQ(macro_buffer, "xyz");
	EXPECT_TRUE(shown(22, "xyz")) << "the action found is shown";
}

TEST_F(Editors, AKeymapBelongsToTheKeySetInUseAndLoadsBack)
{
	for (bool rogue : {false, true}) {
		SCOPED_TRACE(rogue ? "rogue-like" : "original");
		const int mode = rogue ? 1 : 0;
		const std::string file = rogue ? "rogue.prf" : "orig.prf";
		rogue_like_commands = rogue;
		// The first pass ends with its keymap loaded back into set 0. Without this clearing, the
		// second pass would fail its check that the other set is empty.
		for (auto &set : keymap_act) {
			string_free(set['q']);
			set['q'] = nullptr;
		}
		// 8 binds q to ";2", and 7 then looks q up again.
		keys(do_cmd_macros, "8q;2\r7q\x1b");
		EXPECT_STREQ(keymap_act[mode]['q'], ";2");
		EXPECT_EQ(keymap_act[1 - mode]['q'], nullptr);
		EXPECT_EQ(said().back(), "Found a keymap.");
		EXPECT_TRUE(shown(18, "Keypress: q"));

		keys(do_cmd_macros, "6\b\b\b\b\b\b\b\b\b\b" + file + "\r\x1b");
		EXPECT_EQ(said().back(), "Appended keymaps.");
		EXPECT_EQ(user_file(file), "\n\n# Automatic keymap dump\n\nA:;2\nC:" + std::to_string(mode) + ":q\n\n\n\n\n");

		// 9 removes the keymap and 7 confirms that it is gone, so the action seen after loading
		// must come from the file.
		keys(do_cmd_macros, "9q7q\x1b");
		EXPECT_EQ(keymap_act[mode]['q'], nullptr);
		EXPECT_EQ(said().back(), "Found no keymap.");
		ASSERT_EQ(process_pref_file(file.c_str()), 0);
		EXPECT_STREQ(keymap_act[mode]['q'], ";2");
	}
}

TEST_F(Editors, ANewActionIsTypedAsText)
{
	std::strcpy(macro_buffer, "old");
	// Three backspaces erase "old". The typed text \e^Ax then becomes three bytes: 0x1b, 0x01 and
	// x.
	keys(do_cmd_macros, "0\b\b\b\\e^Ax\r\x1b");
	EXPECT_STREQ(macro_buffer, "\x1b\x01x");
	// Escape keeps the action as it was.
	keys(do_cmd_macros, "0abc\x1b\x1b");
	EXPECT_STREQ(macro_buffer, "\x1b\x01x");
	keys(do_cmd_macros, "x\x1b");
	EXPECT_EQ(said().back(), "Illegal command for macros!");
}

// ---------------------------------------------------------------------------
// One preference line.

TEST_F(Editors, APreferenceLineTypedTakesEffect)
{
	keys(do_cmd_pref, "V:3:0x01:0x02:0x03:0x04\r");
	const byte want[4] = {1, 2, 3, 4};
	EXPECT_EQ(std::memcmp(vesklar_color_table[3], want, 4), 0);
	EXPECT_TRUE(shown(0, "Pref:"));
	// A refused line changes nothing and says nothing.
	keys(do_cmd_pref, "V:999:0x01:0x02:0x03:0x04\r");
	// Escape at the prompt abandons the line, also without a message.
	keys(do_cmd_pref, "\x1b");
	EXPECT_EQ(said(), Msgs{});
}

}  // namespace
