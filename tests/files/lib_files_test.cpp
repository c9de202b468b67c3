// The plain-text files of the game's library, as the code relies on them:
// the news screens the start-up shows, the tombstone the end of the game
// writes into, the speech blocks the monsters draw from, the preference
// files read at start-up, the help menus the viewer follows and the option
// descriptions the options menu opens by name.
#include "files/options.h"
#include "files/prefs.h"
#include "monsters/race.h"
#include "platform/keycodes.h"
#include "support/headless_term.h"
#include "support/info_fixture.h"
#include "support/message_capture.h"
#include "support/temp_lib.h"
#include "support/lib_data.h"
#include "world/init.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A text file's lines, and whether the last one ends with a newline (the
// game's line reader drops a last line without one).
struct TextFile {
	bool present = false;
	bool ends_in_newline = true;
	std::vector<std::string> lines;
};

TextFile read_text(const std::string &path)
{
	TextFile f;
	std::ifstream in(path, std::ios::binary);
	if (!in) return f;
	f.present = true;
	std::stringstream ss;
	ss << in.rdbuf();
	std::string all = ss.str();
	f.ends_in_newline = all.empty() || all.back() == '\n';
	std::string line;
	std::istringstream is(all);
	while (std::getline(is, line)) {
		if (!line.empty() && line.back() == '\r') line.pop_back();
		f.lines.push_back(line);
	}
	return f;
}

TEST(LibFiles, NewsScreensFitTheMainWindow)
{
	LibData lib;
	// Without news.txt the game refuses to start.
	ASSERT_TRUE(lib.has("file/news.txt")) << "file/news.txt is missing";
	for (int n = 1; n <= 4; ++n) {
		std::string name = "file/news" + std::to_string(n) + ".txt";
		TextFile f = read_text(lib.path(name));
		ASSERT_TRUE(f.present) << name << " is missing: one of the four is shown at random";
		EXPECT_TRUE(f.ends_in_newline) << name << ": its last line is never shown";
		EXPECT_LE(f.lines.size(), 24u) << name << ": rows beyond the screen";
		for (std::size_t i = 0; i < f.lines.size(); ++i)
			EXPECT_LE(f.lines[i].size(), 80u) << name << " line " << i + 1 << ": wider than the screen";
	}
}

TEST(LibFiles, TheTombstoneLeavesFreeTheCellsItsInscriptionWrites)
{
	LibData lib;
	TextFile f = read_text(lib.path("file/dead.txt"));
	if (!f.present) GTEST_SKIP() << "file/dead.txt is optional and absent";
	EXPECT_TRUE(f.ends_in_newline) << "file/dead.txt: its last line is never drawn";
	// Name, "the", title, class, level, experience, gold, depth, killer and
	// date, each centred in columns 11-41.
	for (int row : {6, 7, 8, 10, 11, 12, 13, 14, 15, 17}) {
		std::string line = row < static_cast<int>(f.lines.size()) ? f.lines[row] : "";
		for (int col = 11; col <= 41; ++col) {
			char c = col < static_cast<int>(line.size()) ? line[col] : ' ';
			EXPECT_EQ(c, ' ') << "file/dead.txt row " << row << " column " << col << ": the inscription writes here";
		}
	}
}

TEST(LibFiles, SpeechBlocksNameRacesThatSpeak)
{
	LibData lib;
	const LibFile &races = lib.load("monster");
	ASSERT_TRUE(races.parsed()) << races.failure();
	for (const char *name : {"file/monspeak.txt", "file/monfear.txt"}) {
		TextFile f = read_text(lib.path(name));
		if (!f.present) continue;  // no speech at all is allowed
		EXPECT_TRUE(f.ends_in_newline) << name << ": its last line is never said";
		for (std::size_t i = 0; i < f.lines.size(); ++i) {
			const std::string &l = f.lines[i];
			EXPECT_LE(l.size(), 1023u) << name << " line " << i + 1;
			if (l.rfind("N:", 0) != 0) continue;
			std::string what = l.substr(2);
			if (what == "*" || what == "M" || what == "F") continue;
			SCOPED_TRACE(std::string(name) + " line " + std::to_string(i + 1) + " \"" + l + "\"");
			ASSERT_FALSE(what.empty()) << "an empty header is an error";
			ASSERT_EQ(what.find_first_not_of("0123456789"), std::string::npos) << "not a race number: matches nothing";
			int r = std::stoi(what);
			ASSERT_LT(r, races.count()) << "no such race";
			const monster_race &race = races.rec<monster_race>(r);
			ASSERT_NE(race.name, 0u) << "no such race";
			EXPECT_TRUE(race.flags2 & RF2_CAN_SPEAK) << races.where(r, race.name) << " lacks CAN_SPEAK: never says it";
		}
	}
}

TEST(LibFiles, PreferenceFilesReadAtStartUpExist)
{
	LibData lib;
	for (const char *name : {"pref/pref.prf", "pref/font.prf", "pref/graf.prf"}) {
		TextFile f = read_text(lib.path(name));
		ASSERT_TRUE(f.present) << name << " is missing";
		EXPECT_TRUE(f.ends_in_newline) << name << ": its last line is never read";
		for (std::size_t i = 0; i < f.lines.size(); ++i) EXPECT_LE(f.lines[i].size(), 1023u) << name << " line " << i + 1;
	}

	// The command table has no entry for a digit or a rogue-like direction
	// letter: only these keymaps make them walk.
	TextFile pref = read_text(lib.path("pref/pref.prf"));
	std::set<std::string> keymaps;
	for (const std::string &l : pref.lines)
		if (l.rfind("C:", 0) == 0) keymaps.insert(l);
	for (char d = '1'; d <= '9'; ++d) {
		for (const char *set : {"C:0:", "C:1:"})
			EXPECT_TRUE(keymaps.count(set + std::string(1, d))) << "pref/pref.prf has no keymap \"" << set << d << "\"";
	}
	for (char c : std::string("hjklyubn"))
		EXPECT_TRUE(keymaps.count("C:1:" + std::string(1, c))) << "pref/pref.prf has no keymap \"C:1:" << c << "\"";
}

// The real start-up over a copy of the library: the basic preference file
// runs at its end against the real data, and the glyph files read when the
// visuals are reset run after it.  A refused line would show its report.
TEST(LibFiles, PreferenceFilesReadWithoutAnErrorReport)
{
	StartUpGuard keep;
	LibPathsGuard keep_paths;
	LibData lib;
	HeadlessTerm term(80, 24);
	// A report waits at "-more-" for a key.
	term.on_script_end(ESCAPE, 100);
	MessageCapture capture;
	init_file_paths(lib.dir().c_str());
	init_vesklar();
	EXPECT_EQ(capture.messages(), std::vector<std::string>{}) << "pref/pref.prf at start-up";
	for (const char *name : {"font.prf", "graf.prf"}) {
		EXPECT_EQ(process_pref_file(name), 0) << name;
		EXPECT_EQ(capture.messages(), std::vector<std::string>{}) << "pref/" << name;
	}
	cleanup_vesklar();
}

// The viewer's control lines: menu entries by digit, and anchors.
struct HelpFile {
	bool present = false;
	bool ends_in_newline = true;
	std::map<char, std::string> menu;
	std::set<std::string> anchors;
};

HelpFile read_help(const LibData &lib, const std::string &name)
{
	HelpFile h;
	TextFile f = read_text(lib.path("help/" + name));
	if (!f.present) f = read_text(lib.path("info/" + name));
	if (!f.present) return h;
	h.present = true;
	h.ends_in_newline = f.ends_in_newline;
	for (const std::string &l : f.lines) {
		if (l.rfind("***** ", 0) != 0 || l.size() < 7) continue;
		if (l[6] == '[' && l.size() > 10 && l[7] >= '0' && l[7] <= '9' && l[8] == ']' && l[9] == ' ') h.menu[l[7]] = l.substr(10);
		else if (l[6] == '<') h.anchors.insert(l.substr(7, l.size() - 8));
	}
	return h;
}

TEST(LibFiles, EveryHelpMenuEntryOpensAFile)
{
	LibData lib;
	std::map<std::string, HelpFile> seen;
	std::vector<std::string> todo = {"help.hlp"};
	ASSERT_TRUE(read_help(lib, "help.hlp").present) << "help/help.hlp is missing";
	while (!todo.empty()) {
		std::string name = todo.back();
		todo.pop_back();
		if (seen.count(name)) continue;
		HelpFile h = read_help(lib, name);
		seen[name] = h;
		EXPECT_TRUE(h.ends_in_newline) << "help/" << name << ": its last line is never shown";
		for (const auto &[digit, entry] : h.menu) {
			std::string file = entry.substr(0, entry.find('#'));
			SCOPED_TRACE("help/" + name + " menu entry [" + std::string(1, digit) + "] \"" + entry + "\"");
			EXPECT_LE(entry.size(), 31u) << "the viewer keeps 31 characters of an entry";
			HelpFile target = read_help(lib, file);
			if (!target.present) {
				ADD_FAILURE() << file << " is in neither help/ nor info/";
				continue;
			}
			if (entry.find('#') != std::string::npos) {
				std::string tag = entry.substr(entry.find('#') + 1);
				EXPECT_TRUE(target.anchors.count(tag)) << file << " has no anchor <" << tag << ">";
			}
			todo.push_back(file);
		}
	}
}

TEST(LibFiles, EveryOptionOnTheMenuHasItsDescription)
{
	LibData lib;
	HelpFile h = read_help(lib, "option.txt");
	ASSERT_TRUE(h.present) << "help/option.txt is missing";
	int named = 0;
	for (const auto &page : option_page) {
		for (byte idx : page) {
			if (idx == OPT_PAGE_EMPTY || !option_text[idx]) continue;
			++named;
			EXPECT_TRUE(h.anchors.count(option_text[idx]))
				<< "help/option.txt has no anchor \"***** <" << option_text[idx] << ">\" for option " << int{idx};
		}
	}
	EXPECT_GT(named, 0) << "the option menu pages are empty";
}

}  // namespace
