// The preference-file language: each command line and its refusals, the
// field splitter, the expression language, conditional sections, includes
// (with their depth limit and the names they may not use), and the two
// directories, over a temporary library.
#include "files/prefs.h"

#include "files/options.h"
#include "monsters/race.h"
#include "objects/kind.h"
#include "objects/visual.h"
#include "platform/input.h"
#include "platform/main.h"
#include "platform/memory.h"
#include "platform/message.h"
#include "platform/term.h"
#include "player/player.h"
#include "player/race_class.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/init.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs single preference lines, the field splitter, the expression evaluator and whole files, and
// reads their effects back from the game's globals. SetUp points the info tables at four-entry
// arrays in the fixture and the two directory names at a fresh temporary directory. A test then
// either hands one line to run() or writes files with pref() and user() and calls
// process_pref_file. The cheat options serve as marks: they start off, so one that is on shows
// that its line was reached. TearDown frees the keymaps and macros and removes the directory
// before the guards put the globals back.
class PrefsTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		std::fill(std::begin(op_ptr->opt), std::end(op_ptr->opt), false);
		std::fill(std::begin(op_ptr->window_flag), std::end(op_ptr->window_flag), 0u);
		std::strcpy(op_ptr->base_name, "Tester");
		inkey_xtra = inkey_base = inkey_scan = inkey_flag = false;
		inkey_next = nullptr;
		// The macro table must start empty, since tests compare macro__num with exact counts.
		macro_init();
		macro_buffer[0] = '\0';

		limits_ = {};
		// These limits must match the sizes of the fixture's arrays. With four entries the valid
		// indices are 0 to 3, so R:3 is taken and R:4 refused.
		limits_.r_max = 4;
		limits_.k_max = 4;
		limits_.f_max = 4;
		z_info = &limits_;
		r_info = races_;
		k_info = kinds_;
		f_info = feats_;

		VESKLAR_SYS = "ibm";
		VESKLAR_GRAF = "old";

		// mkdtemp writes the chosen name over the six X characters, so the template has to be a
		// modifiable string, and root_ is taken from it only afterwards.
		std::string tmpl = (fs::temp_directory_path() / "prefs_test_XXXXXX").string();
		ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
		root_ = tmpl;
		fs::create_directory(root_ / "pref");
		fs::create_directory(root_ / "user");
		pref_dir_ = (root_ / "pref").string();
		user_dir_ = (root_ / "user").string();
		// The global keeps a bare pointer into the member string, so pref_dir_ must not be changed
		// or destroyed while the global points at it. The same holds for user_dir_ below.
		VESKLAR_DIR_PREF = pref_dir_.data();
		VESKLAR_DIR_USER = user_dir_.data();
	}

	void TearDown() override
	{
		// No guard covers the keymap table. The C lines leave allocated strings in it, which are
		// freed here and set to null so that a later test neither sees nor frees them again.
		for (auto &mode : keymap_act)
			for (cptr &act : mode) {
				string_free(act);
				act = nullptr;
			}
		macro_init();
		std::error_code ec;
		// With an error code argument a failed removal is recorded instead of thrown, so cleaning
		// up cannot fail the test.
		fs::remove_all(root_, ec);
	}

	void write(const fs::path &p, const std::string &text)
	{
		// The stream is a temporary that closes at the end of the statement, so the file is
		// complete before anything reads it. Binary mode keeps the newlines as given.
		std::ofstream(p, std::ios::binary) << text;
	}
	void pref(const std::string &name, const std::string &text) { write(root_ / "pref" / name, text); }
	void user(const std::string &name, const std::string &text) { write(root_ / "user" / name, text); }

	// The command takes a modifiable string, so the line is copied into a buffer of its own with a
	// null added, and the caller's literal stays untouched.
	static errr run(const std::string &line)
	{
		std::vector<char> buf(line.begin(), line.end());
		buf.push_back('\0');
		return process_pref_file_command(buf.data());
	}

	static bool on(int opt) { return op_ptr->opt[opt]; }

	HeadlessTerm term_{80, 24};
	maxima limits_{};
	monster_race races_[4]{};
	object_kind kinds_[4]{};
	feature_type feats_[4]{};
	fs::path root_;
	std::string pref_dir_;
	std::string user_dir_;

private:
	// Members are destroyed in reverse order, so the guards declared from here on put the globals
	// back before the arrays, strings and terminal above them go. Moving them above those members
	// would leave globals pointing at dead storage for a while.
	GlobalGuard<player_other> keep_options_{*op_ptr};
	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(macro_buffer)> keep_macro_action_{macro_buffer};
	GlobalGuard<decltype(z_info)> keep_z_{z_info};
	GlobalGuard<decltype(r_info)> keep_r_{r_info};
	GlobalGuard<decltype(k_info)> keep_k_{k_info};
	GlobalGuard<decltype(f_info)> keep_f_{f_info};
	// The expression test points this and the class pointer at its own local variables, so both
	// must be put back before another test can follow them.
	GlobalGuard<decltype(rp_ptr)> keep_race_{rp_ptr};
	GlobalGuard<decltype(cp_ptr)> keep_class_{cp_ptr};
	GlobalGuard<decltype(p_name)> keep_race_names_{p_name};
	GlobalGuard<decltype(c_name)> keep_class_names_{c_name};
	// The V, M, S and E lines write straight into global tables that the fixture does not replace,
	// so this table and the next four are kept and restored.
	GlobalGuard<decltype(vesklar_color_table)> keep_colors_{vesklar_color_table};
	GlobalGuard<decltype(message__color)> keep_message_colors_{message__color};
	GlobalGuard<decltype(misc_to_attr)> keep_misc_attr_{misc_to_attr};
	GlobalGuard<decltype(misc_to_char)> keep_misc_char_{misc_to_char};
	GlobalGuard<decltype(tval_to_attr)> keep_tval_attr_{tval_to_attr};
	GlobalGuard<decltype(VESKLAR_SYS)> keep_sys_{VESKLAR_SYS};
	GlobalGuard<decltype(VESKLAR_GRAF)> keep_graf_{VESKLAR_GRAF};
	GlobalGuard<decltype(VESKLAR_DIR_PREF)> keep_pref_{VESKLAR_DIR_PREF};
	GlobalGuard<decltype(VESKLAR_DIR_USER)> keep_user_{VESKLAR_DIR_USER};
};

} // namespace

// The cases run in order on shared state. The action set by the A line is the one the later P and
// C lines store, and W:1:2:0 clears the flag that W:1:2:1 set. Moving a row can therefore change
// what another row sees.
TEST_F(PrefsTest, EachCommandAppliesOrIsRefused)
{
	struct Case {
		const char *line;
		errr want;
		std::function<bool()> effect;  // null: nothing to check
	};
	// Values other than zero show whether a zero in a line is stored or skipped. R:1:0:0 and E:5:0
	// leave the old values, while S:0:0:0 really writes zeros.
	misc_to_attr[0] = 9;
	misc_to_char[0] = 'q';
	tval_to_attr[5] = 2;
	races_[1].x_attr = 7;
	races_[1].x_char = 'z';

	// Large indices wrap to the table size: S:300 lands at 300 - 256 = 44, E:200 at 200 - 128 = 72
	// and V:274 at 274 - 256 = 18. A negative index is refused before it can wrap, so E:-3 must
	// not touch entry 125. Numbers may be decimal, hexadecimal or octal: 043 is 35, the code of
	// the hash sign.
	const std::vector<Case> cases = {
		{"", 0, nullptr},
		{"# a comment", 0, nullptr},
		{" R:1:0x0C:0x41", 0, [&] { return races_[1].x_attr == 7; }},
		{"R:1:0:0", 0, [&] { return races_[1].x_attr == 7 && races_[1].x_char == 'z'; }},
		{"R:1:0x0C:0x41", 0, [&] { return races_[1].x_attr == 12 && races_[1].x_char == 'A'; }},
		{"R:3:1:1", 0, [&] { return races_[3].x_attr == 1; }},
		{"R:4:1:1", PREF_ERR_LINE, nullptr},
		{"R:-1:1:1", PREF_ERR_LINE, nullptr},
		{"R:1:2", PREF_ERR_LINE, nullptr},
		{"K:2:3:0x62", 0, [&] { return kinds_[2].x_attr == 3 && kinds_[2].x_char == 'b'; }},
		{"K:9:1:1", PREF_ERR_LINE, nullptr},
		{"F:3:5:043", 0, [&] { return feats_[3].x_attr == 5 && feats_[3].x_char == '#'; }},
		{"F:-2:1:1", PREF_ERR_LINE, nullptr},
		{"S:300:7:0x2A", 0, [] { return misc_to_attr[44] == 7 && misc_to_char[44] == '*'; }},
		{"S:0:0:0", 0, [] { return misc_to_attr[0] == 0 && misc_to_char[0] == 0; }},
		{"S:-1:1:1", PREF_ERR_LINE, [] { return misc_to_attr[255] != 1; }},
		{"S:1:2", PREF_ERR_LINE, nullptr},
		{"E:200:4", 0, [] { return tval_to_attr[72] == 4; }},
		{"E:5:0", 0, [] { return tval_to_attr[5] == 2; }},
		{"E:5:3:9", 0, [] { return tval_to_attr[5] == 3; }},
		{"E:-3:4", PREF_ERR_LINE, [] { return tval_to_attr[125] != 4; }},
		{"E:5", PREF_ERR_LINE, nullptr},
		{"V:17:1:0x10:0x20:0x30", 0,
		 [] { return vesklar_color_table[17][0] == 1 && vesklar_color_table[17][3] == 0x30; }},
		{"V:274:0:0:0:9", 0, [] { return vesklar_color_table[18][3] == 9; }},
		{"V:-1:5:5:5:5", PREF_ERR_LINE, [] { return vesklar_color_table[255][0] != 5; }},
		{"V:1:2:3:4", PREF_ERR_LINE, nullptr},
		{"A:go^M", 0, [] { return std::string(macro_buffer) == "go\r"; }},
		{"P:^X", 0, [] { return macro_find_exact("\x18") >= 0; }},
		{"P:", 0, [] { return macro__num == 1; }},  // only that macro is lost
		{"C:0:x", 0, [] { return keymap_act[0]['x'] && std::string(keymap_act[0]['x']) == "go\r"; }},
		{"C:1:^A", 0, [] { return keymap_act[1][1] != nullptr; }},
		{"C:2:x", PREF_ERR_LINE, nullptr},
		{"C:-1:x", PREF_ERR_LINE, nullptr},
		{"C:0:xy", PREF_ERR_LINE, nullptr},
		{"C:0:", PREF_ERR_LINE, nullptr},
		{"C:0", PREF_ERR_LINE, nullptr},
		{"Y:cheat_peek", 0, [] { return on(OPT_cheat_peek); }},
		{"Y:birth_ironman", 0, [] { return on(OPT_birth_ironman); }},
		{"X:cheat_peek", 0, [] { return !on(OPT_cheat_peek); }},
		{"Y:adult_ironman", PREF_ERR_LINE, [] { return !on(OPT_adult_ironman); }},
		{"Y:score_peek", PREF_ERR_LINE, [] { return !on(OPT_score_peek); }},
		{"Y:no_such_option", PREF_ERR_LINE, nullptr},
		// The flag is a bit number; bits without a text are accepted and ignored.
		{"W:1:2:1", 0, [] { return op_ptr->window_flag[1] == PW_PLAYER_0; }},
		{"W:7:31:1", 0, [] { return op_ptr->window_flag[7] == 0; }},
		{"W:1:4:1", 0, [] { return op_ptr->window_flag[1] == PW_PLAYER_0; }},
		{"W:1:2:0", 0, [] { return op_ptr->window_flag[1] == 0; }},
		{"W:7:15:1", 0, [] { return op_ptr->window_flag[7] == PW_BORG_2; }},
		{"W:0:2:1", PREF_ERR_LINE, [] { return op_ptr->window_flag[0] == 0; }},
		{"W:8:4:1", PREF_ERR_LINE, nullptr},
		{"W:1:32:1", PREF_ERR_LINE, nullptr},
		{"W:1:-1:1", PREF_ERR_LINE, nullptr},
		{"W:1:4", PREF_ERR_LINE, nullptr},
		{"M:3:r", 0, [] { return message__color[3] == TERM_RED; }},
		{"M:29:U", 0, [] { return message__color[29] == TERM_LIGHT_UMBER; }},
		{"M:30:r", PREF_ERR_LINE, nullptr},
		{"M:-1:r", PREF_ERR_LINE, nullptr},
		{"M:3:z", PREF_ERR_LINE, nullptr},
		{"M:3:", PREF_ERR_LINE, nullptr},
		{"Q:1", PREF_ERR_LINE, nullptr},
		{"R1:2:3", PREF_ERR_LINE, nullptr},
		{"R", PREF_ERR_LINE, nullptr},
		{"?:1", PREF_ERR_LINE, nullptr},
	};
	for (const Case &c : cases) {
		EXPECT_EQ(run(c.line), c.want) << c.line;
		if (c.effect) {
			EXPECT_TRUE(c.effect()) << c.line;
		}
	}
}

TEST_F(PrefsTest, FieldsSplitAtColonAndSlashWithinTheLine)
{
	struct Case {
		const char *line;
		s16b num;
		std::vector<std::string> fields;
	};
	// The last field takes the rest of the line, so a limit of 3 turns a:b:c:d/e into a, b and
	// c:d/e, and a limit of 0 or 1 gives the line whole. A quoted or backslashed separator does
	// not split, and its quotes or backslash stay in the field. In 'a:b the third character is
	// overwritten with a quote, which removes the colon.
	const std::vector<Case> cases = {
		{"a:b:c", 3, {"a", "b", "c"}},
		{"a:b:c:d/e", 3, {"a", "b", "c:d/e"}},
		{"a/b", 2, {"a", "b"}},
		{"a:b", 1, {"a:b"}},
		{"a:b", 0, {"a:b"}},
		{"a", 3, {"a"}},
		{"", 2, {""}},
		{"':':x", 2, {"':'", "x"}},
		{"'\\/'/x", 2, {"'\\/'", "x"}},
		{"'a:b", 2, {"'a'b"}},    // the closing quote is forced
		{"\\::x", 2, {"\\:", "x"}},
		// A quote or backslash at the end never reaches past the line.
		{"x'", 2, {"x'"}},
		{"x'a", 2, {"x'a"}},
		{"x'\\", 2, {"x'\\"}},
		{"x\\", 2, {"x\\"}},
		{"a:b:c:d:e", 3, {"a", "b", "c:d:e"}},
	};
	for (const Case &c : cases) {
		// Exactly sized, so a sanitizer sees any access past the end.
		std::size_t len = std::strlen(c.line) + 1;
		std::unique_ptr<char[]> buf(new char[len]);
		std::memcpy(buf.get(), c.line, len);
		// One slot more than the limit is set to null. A limit of 0 still yields one field, so it
		// gets room for one.
		std::vector<char *> tokens(static_cast<std::size_t>(std::max<s16b>(c.num, 1)) + 1, nullptr);
		s16b n = tokenize(buf.get(), c.num, tokens.data());
		// The loop below indexes the expected fields up to n, so a wrong count has to end the test
		// here.
		ASSERT_EQ(n, static_cast<s16b>(c.fields.size())) << c.line;
		for (s16b i = 0; i < n; i++) EXPECT_EQ(tokens[i], c.fields[i]) << c.line << " field " << i;
		// The extra slot must still be null, which shows that no field was stored beyond the
		// limit.
		EXPECT_EQ(tokens.back(), nullptr) << c.line;
	}
}

TEST_F(PrefsTest, ExpressionsAndVariables)
{
	static char race_names[] = "\0Saiyan";
	static char class_names[] = "\0Ninja";
	player_race race{};
	// Names are offsets into one block of text. Offset 1 steps over the leading null and lands on
	// the S of Saiyan.
	race.name = 1;
	player_class cls{};
	cls.name = 1;

	struct Case {
		const char *expr;
		const char *value;
	};
	// LEQ and GEQ are strict, so equal operands give 0. With no operands AND gives 1 and IOR gives
	// 0, and a word other than 0 counts as true, as the x in [IOR 0 x] does. An unknown operator
	// or variable gives ?o?o?, and a missing closing bracket gives ?x?x?.
	const std::vector<Case> before_birth = {
		{"1", "1"},
		{"0", "0"},
		{"  word rest", "word"},
		{"[EQU a a]", "1"},
		{"[EQU a b]", "0"},
		{"[EQU a a a]", "1"},
		{"[EQU a a b]", "0"},
		{"[LEQ a a]", "0"},
		{"[LEQ a b]", "1"},
		{"[LEQ b a]", "0"},
		{"[GEQ b a]", "1"},
		{"[GEQ a a]", "0"},
		{"[NOT 0]", "1"},
		{"[NOT 1]", "0"},
		{"[AND]", "1"},
		{"[AND 1 0]", "0"},
		{"[IOR]", "0"},
		{"[IOR 0 0]", "0"},
		{"[IOR 0 x]", "1"},
		{"[FOO x]", "?o?o?"},
		{"[]", "?o?o?"},
		{"[EQU a a", "?x?x?"},
		{"[AND [EQU a a] [NOT 0]]", "1"},
		{"[AND [EQU a b] 1]", "0"},
		{"[IOR [EQU a b] [EQU c c]]", "1"},
		{"$SYS", "ibm"},
		{"[EQU $SYS ibm]", "1"},
		{"[EQU $SYS dos]", "0"},
		{"$GRAF", "old"},
		{"$PLAYER", "Tester"},
		{"$RACE", ""},
		{"$CLASS", ""},
		{"$REALM", "?o?o?"},
	};
	const std::vector<Case> after_birth = {
		{"$RACE", "Saiyan"},
		{"$CLASS", "Ninja"},
		{"[EQU $CLASS Ninja]", "1"},
	};
	auto check = [](const std::vector<Case> &cases) {
		for (const Case &c : cases) {
			std::string line = c.expr;
			std::vector<char> buf(line.begin(), line.end());
			buf.push_back('\0');
			// The evaluator moves s forward as it reads, so it gets the address of a separate
			// pointer and buf keeps the start.
			char *s = buf.data();
			char f = 0;
			EXPECT_STREQ(process_pref_file_expr(&s, &f), c.value) << c.expr;
			// The furthest s may go is the closing null, which stands at line.size().
			EXPECT_LE(s, buf.data() + line.size()) << c.expr;
		}
	};
	// This has to run before the race and class pointers are set, because these cases expect $RACE
	// and $CLASS to be empty.
	check(before_birth);
	p_name = race_names;
	c_name = class_names;
	rp_ptr = &race;
	cp_ptr = &cls;
	check(after_birth);
}

TEST_F(PrefsTest, ConditionsSelectSectionsWithoutNesting)
{
	// Each condition replaces the one before it. The first is false and skips the option, the bad
	// Q line and the include; ?:1 then reads on without any closing line. [FOO] evaluates to
	// ?o?o?, which is not 0, so its section is read even though ?:0 stands just before it.
	pref("cond.prf",
	     "?:[EQU $SYS dos]\n"
	     "Y:cheat_peek\n"
	     "Q:ignored while bypassed\n"
	     "%:missing.prf\n"
	     "?:1\n"
	     "Y:cheat_hear\n"
	     "?:[EQU $SYS ibm]\n"
	     "Y:cheat_room\n"
	     "?:0\n"
	     "?:[FOO]\n"
	     "Y:cheat_xtra\n"
	     "?:0\n"
	     "Y:cheat_know\n");
	MessageCapture mc;
	EXPECT_EQ(process_pref_file("cond.prf"), 0);
	EXPECT_FALSE(on(OPT_cheat_peek));
	EXPECT_TRUE(on(OPT_cheat_hear));
	EXPECT_TRUE(on(OPT_cheat_room));
	EXPECT_TRUE(on(OPT_cheat_xtra));
	EXPECT_FALSE(on(OPT_cheat_know));
	EXPECT_TRUE(mc.messages().empty());
}

TEST_F(PrefsTest, AnErrorStopsTheFileAndNamesItsLineFromZero)
{
	pref("bad.prf", "# first\nY:cheat_peek\nQ:bad\nY:cheat_hear\n");
	user("bad.prf", "Y:cheat_room\n");
	MessageCapture mc;
	EXPECT_EQ(process_pref_file("bad.prf"), PREF_ERR_LINE);
	EXPECT_TRUE(on(OPT_cheat_peek));
	EXPECT_FALSE(on(OPT_cheat_hear));
	EXPECT_FALSE(on(OPT_cheat_room)) << "the user file is not read after an error";
	std::string path = pref_dir_ + "/bad.prf";
	EXPECT_EQ(mc.messages(), (std::vector<std::string>{"Error 1 in line 2 of file '" + path + "'.",
	                                                 "Parsing 'Q:bad'"}));
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsReportedNotTakenAsEmpty)
{
	std::string path = pref_dir_ + "/dir.prf";
	// On Linux a directory can be opened for reading but its contents cannot be read as a file, so
	// this reaches the failure after a successful open.
	ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
	user("dir.prf", "Y:cheat_room\n");
	MessageCapture mc;
	EXPECT_EQ(process_pref_file("dir.prf"), PREF_ERR_LINE);
	EXPECT_EQ(mc.messages(), (std::vector<std::string>{"Cannot read the file '" + path + "'."}));
	EXPECT_FALSE(on(OPT_cheat_room)) << "the user file is not read after an error";
}

TEST_F(PrefsTest, BothDirectoriesAreRead)
{
	struct Case {
		const char *pref_text;  // null: no such file
		const char *user_text;
		errr want;
		bool peek;
		bool hear;
	};
	// One file in either directory is enough for success; -1 means that neither has it. An error
	// in the first file keeps the user file from being read, while an error in the user file
	// leaves the first file's settings in place.
	const std::vector<Case> cases = {
		{"Y:cheat_peek\n", "Y:cheat_hear\n", 0, true, true},
		{"Y:cheat_peek\n", nullptr, 0, true, false},
		{nullptr, "Y:cheat_hear\n", 0, false, true},
		{nullptr, nullptr, -1, false, false},
		{"Y:cheat_peek\n", "Q:x\n", PREF_ERR_LINE, true, false},
		{"Q:x\n", "Y:cheat_hear\n", PREF_ERR_LINE, false, false},
		// The last line needs no newline; a line too long to read is refused.
		{"Y:cheat_peek", nullptr, 0, true, false},
		{nullptr, "X:" "cheat_hear" "\nY:cheat_peek", 0, true, false},
	};
	MessageCapture mc;
	int n = 0;
	for (const Case &c : cases) {
		// A new name for each case keeps a file written by an earlier one from standing in for a
		// file that should be absent.
		std::string name = "both" + std::to_string(n++) + ".prf";
		if (c.pref_text) pref(name, c.pref_text);
		if (c.user_text) user(name, c.user_text);
		op_ptr->opt[OPT_cheat_peek] = op_ptr->opt[OPT_cheat_hear] = false;
		EXPECT_EQ(process_pref_file(name.c_str()), c.want) << name;
		EXPECT_EQ(on(OPT_cheat_peek), c.peek) << name;
		EXPECT_EQ(on(OPT_cheat_hear), c.hear) << name;
	}

	// The middle line is over 1100 characters long. The option before it stays set, and the one
	// after it is not reached.
	pref("long.prf", "Y:cheat_peek\nY:" + std::string(1100, 'a') + "\nY:cheat_hear\n");
	op_ptr->opt[OPT_cheat_peek] = op_ptr->opt[OPT_cheat_hear] = false;
	EXPECT_EQ(process_pref_file("long.prf"), PREF_ERR_LINE);
	EXPECT_TRUE(on(OPT_cheat_peek));
	EXPECT_FALSE(on(OPT_cheat_hear));
}

TEST_F(PrefsTest, IncludesReadBothDirectoriesAndIgnoreTheirResult)
{
	// The three includes are found in the user directory alone, found nowhere, and found with a
	// bad line. The last line is reached only if none of these results stops the outer file.
	pref("top.prf", "%:part.prf\n%:missing.prf\n%:broken.prf\nY:cheat_live\n");
	user("part.prf", "Y:cheat_know\n");
	pref("broken.prf", "Q:x\n");
	MessageCapture mc;
	EXPECT_EQ(process_pref_file("top.prf"), 0);
	EXPECT_TRUE(on(OPT_cheat_know));
	EXPECT_TRUE(on(OPT_cheat_live));
	EXPECT_EQ(mc.messages().size(), 2u) << "the broken include reports its own line";
}

TEST_F(PrefsTest, IncludeCyclesStopAtTheDepthLimit)
{
	// Each file includes its own name, which is looked up in both directories. If the depth error
	// were ignored as other include results are, the number of reads would double with each level,
	// so it has to pass up through all of them.
	pref("self.prf", "%:self.prf\nY:cheat_live\n");
	user("self.prf", "%:self.prf\nY:cheat_xtra\n");
	// The option before the include is applied on the way in, and the one after it must not be
	// applied on the way out.
	pref("a.prf", "Y:cheat_peek\n%:b.prf\nY:cheat_hear\n");
	pref("b.prf", "%:a.prf\n");
	{
		MessageCapture mc;
		EXPECT_EQ(process_pref_file("self.prf"), PREF_ERR_DEPTH);
		EXPECT_FALSE(on(OPT_cheat_live));
		EXPECT_FALSE(on(OPT_cheat_xtra));
		auto r = mc.messages();
		ASSERT_EQ(r.size(), 2u) << "reported once, by the innermost file";
		EXPECT_EQ(r[0], "Error 2 in line 0 of file '" + pref_dir_ + "/self.prf'.");
	}
	{
		MessageCapture mc;
		EXPECT_EQ(process_pref_file("a.prf"), PREF_ERR_DEPTH);
		EXPECT_TRUE(on(OPT_cheat_peek));
		EXPECT_FALSE(on(OPT_cheat_hear));
		EXPECT_EQ(mc.messages().size(), 2u);
	}

	// Fifteen files inside the first are allowed.
	for (int i = 0; i < PREF_DEPTH_MAX - 1; i++)
		pref("d" + std::to_string(i) + ".prf", "%:d" + std::to_string(i + 1) + ".prf\n");
	// The last file includes nothing, so the chain is exactly PREF_DEPTH_MAX files long with d0
	// counted. Its option shows that the innermost one was read.
	pref("d" + std::to_string(PREF_DEPTH_MAX - 1) + ".prf", "Y:cheat_room\n");
	EXPECT_EQ(process_pref_file("d0.prf"), 0);
	EXPECT_TRUE(on(OPT_cheat_room));
}

TEST_F(PrefsTest, NamesThatLeaveTheDirectoriesAreRefused)
{
	// This file lies in the parent of both directories, so its option turns on only if a name led
	// out of them.
	write(root_ / "secret.prf", "Y:cheat_xtra\n");
	fs::create_directory(root_ / "pref" / "sub");
	pref("sub/inner.prf", "Y:cheat_know\n");
	MessageCapture mc;

	struct Case {
		const char *line;
		errr want;
	};
	// Names that climb with two dots, start at the root or the home directory, or are empty are
	// refused. A plain subdirectory is allowed.
	const std::vector<Case> includes = {
		{"%:../secret.prf", PREF_ERR_LINE},
		{"%:sub/../../secret.prf", PREF_ERR_LINE},
		{"%:/etc/passwd", PREF_ERR_LINE},
		{"%:~/secret.prf", PREF_ERR_LINE},
		{"%:", PREF_ERR_LINE},
		{"%", PREF_ERR_LINE},
		{"%:sub/inner.prf", 0},
	};
	int n = 0;
	for (const Case &c : includes) {
		std::string name = "inc" + std::to_string(n++) + ".prf";
		pref(name, std::string(c.line) + "\n");
		EXPECT_EQ(process_pref_file(name.c_str()), c.want) << c.line;
	}
	EXPECT_FALSE(on(OPT_cheat_xtra));
	EXPECT_TRUE(on(OPT_cheat_know));

	// A refused name passed directly gives -1, the same result as a file found in neither
	// directory, whereas the include lines above give PREF_ERR_LINE.
	EXPECT_EQ(process_pref_file("../secret.prf"), -1);
	EXPECT_EQ(process_pref_file((root_ / "secret.prf").c_str()), -1);
	EXPECT_EQ(process_pref_file(""), -1);
	EXPECT_FALSE(on(OPT_cheat_xtra));
}

TEST_F(PrefsTest, StartUpReadsThroughThisReader)
{
	// Neither the fixture nor this test sets the hook, so it must already hold the reader.
	EXPECT_EQ(process_pref_file_hook, &process_pref_file);
}

TEST_F(PrefsTest, AMacroThatCannotBeStoredIsSkippedAndTheFileGoesOn)
{
	std::string text = "A:act\n";
	for (int i = 0; i < MACRO_MAX; i++) {
		char line[32];
		// The reader turns the escape into one byte, so i = 7 gives the trigger a followed by
		// 0x07. The leading a keeps the trigger from being empty when i is 0, since that byte ends
		// the string.
		std::snprintf(line, sizeof line, "P:a\\x%02X\n", i);
		text += line;
	}
	// The table is full: an existing trigger still takes the new action, a
	// new one is dropped, and so is an empty one; the lines after them apply.
	text += "A:new\nP:a\\x07\nP:b\nP:\nY:cheat_peek\n";
	pref("macros.prf", text);
	MessageCapture mc;
	EXPECT_EQ(process_pref_file("macros.prf"), 0);
	EXPECT_EQ(macro__num, MACRO_MAX);
	// The next line uses the result as an index, and -1 means not found, so the test must stop
	// here on a miss.
	ASSERT_GE(macro_find_exact("a\x07"), 0);
	EXPECT_STREQ(macro__act[macro_find_exact("a\x07")], "new");
	EXPECT_EQ(macro_find_exact("b"), -1);
	EXPECT_TRUE(on(OPT_cheat_peek));
	EXPECT_EQ(mc.messages(), std::vector<std::string>{});
}
