// The four spoiler files: each written from the game's own library and
// compared with its golden copy; the monster figures and sentences of a few
// made-up races; the menu; and the failures that must be reported as such.
#include "files/spoilers.h"

#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "platform/keycodes.h"
#include "platform/memory.h"
#include "platform/term.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "support/play_world.h"
#include "support/temp_lib.h"
#include "world/info.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the spoiler writers into a user directory, reads the files back as bytes and compares them
// with golden copies or literal text. The first tests use the data of a PlayWorld; the
// MonsterSpoilers fixture instead points the global race, name and text tables at small arrays of
// its own, which a test adjusts before calling a writer. Messages are captured as well, since they
// are how success and failure are told apart. A file that cannot be opened reads as an empty
// string.
std::string read_file(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream ss;
	ss << in.rdbuf();
	return ss.str();
}

std::string user_file(cptr name) { return std::string(VESKLAR_DIR_USER) + "/" + name; }

// The first line where two texts part, for a readable failure.
std::string first_difference(const std::string &got, const std::string &want)
{
	std::istringstream a(got), b(want);
	std::string la, lb;
	// Both streams are read before either result is tested, so they stay on the same line number.
	// A text that ends early counts as a difference, but texts that differ just in a final newline
	// give "same lines".
	for (int n = 1;; n++) {
		const bool ga = static_cast<bool>(std::getline(a, la));
		const bool gb = static_cast<bool>(std::getline(b, lb));
		if (!ga && !gb) return "same lines";
		if (ga != gb || la != lb) return "line " + std::to_string(n) + ":\n  got  [" + la + "]\n  want [" + lb + "]";
	}
}

TEST(SpoilerFiles, EachFileMatchesItsGoldenCopy)
{
	PlayWorld game;
	MessageCapture log;
	const struct {
		void (*write)(cptr);
		cptr name;
	} files[] = {
		{spoil_obj_desc, "obj-desc.spo"},
		{spoil_artifact, "artifact.spo"},
		{spoil_mon_desc, "mon-desc.spo"},
		{spoil_mon_info, "mon-info.spo"},
	};
	for (const auto &f : files) {
		f.write(f.name);
		const std::string got = read_file(user_file(f.name));
		const std::string golden = std::string(VESKLAR_SOURCE_DIR) + "/tests/fixtures/spoilers/" + f.name;
		const std::string want = read_file(golden);
		// An empty string also stands for a golden copy that could not be opened, so the path is
		// printed.
		ASSERT_FALSE(want.empty()) << golden;
		// Comparing to a bool keeps two whole files out of the failure output; first_difference
		// shows one line instead.
		EXPECT_TRUE(got == want) << f.name << " " << first_difference(got, want);
	}
	EXPECT_EQ(log.messages(), std::vector<std::string>(4, "Successfully created a spoiler file."));
}

TEST(SpoilerFiles, ArtifactBonusesAndStatLists)
{
	PlayWorld game;
	MessageCapture log;
	// The search wants an artifact with both a name and a known object kind, starting after entry
	// 0; reaching a_max means none was found.
	int a = 1;
	while (a < z_info->a_max && !(a_info[a].name && lookup_kind(a_info[a].tval, a_info[a].sval))) a++;
	ASSERT_LT(a, z_info->a_max);
	GlobalGuard<artifact_type> keep(a_info[a]);
	a_info[a].pval = -2;
	a_info[a].flags1 |= TR1_STR | TR1_INT | TR1_WIS | TR1_DEX | TR1_CON | TR1_CHR | TR1_SPEED;
	// The six sustain bits are expected to merge into "All stats", as the six stat bits do above,
	// where Speed stays a separate item.
	a_info[a].flags2 = TR2_SUST_STR | TR2_SUST_INT | TR2_SUST_WIS | TR2_SUST_DEX | TR2_SUST_CON | TR2_SUST_CHR;
	spoil_artifact("artifact.spo");
	const std::string text = read_file(user_file("artifact.spo"));
	EXPECT_NE(text.find("\n    -2 to All stats, Speed\n"), std::string::npos);
	EXPECT_NE(text.find("\n    Sustain All stats\n"), std::string::npos);
}

// Made-up races in a library of their own.
class MonsterSpoilers : public ::testing::Test {
protected:
	void SetUp() override
	{
		lib_.use();
		limits_.r_max = 5;
		z_info = &limits_;
		races_.assign(5, monster_race{});
		// r_info points into the vector's storage, so races_ must not grow after this.
		r_info = races_.data();
		// Counted from the leading NUL, the names start at 1, 7, 12 and 16, the offsets in
		// name_at. The 21 bytes include the literal's own closing NUL.
		std::memcpy(names_, "\0Snaga\0Grip\0Ann\0Last", 21);
		std::memcpy(texts_, "\0A small orc.", 14);
		r_name = names_;
		r_text = texts_;
		const u32b name_at[5] = {0, 1, 7, 12, 16};
		for (int i = 1; i < 5; i++) {
			monster_race &r = races_[i];
			r.name = name_at[i];
			r.text = 1;
			r.level = static_cast<byte>(i);
			r.speed = 110;
			r.hdice = 5;
			r.hside = 8;
			r.d_attr = TERM_UMBER;
			r.d_char = 'o';
		}
	}

	std::string info()
	{
		spoil_mon_info("mon-info.spo");
		return lib_.read("user/mon-info.spo");
	}

	std::vector<monster_race> races_;
	char names_[32]{};
	char texts_[32]{};
	TempLib lib_;
	MessageCapture log_;

private:
	GlobalGuard<decltype(z_info)> keep_limits_{z_info};
	maxima limits_{};
	// The guards for the three table pointers are declared after the arrays, so they are destroyed
	// before the storage that those pointers refer to.
	GlobalGuard<decltype(r_info)> keep_races_{r_info};
	GlobalGuard<decltype(r_name)> keep_names_{r_name};
	GlobalGuard<decltype(r_text)> keep_texts_{r_text};
};

TEST_F(MonsterSpoilers, TableShowsSpeedsHitPointsAndLeavesOutTheLastRace)
{
	// Speed is shown relative to 110, so 100 gives -10 and 125 gives +15. Hit points are dice
	// (5d8) unless one-sided (5) or forced to the maximum (5 * 8 = 40). A unique questor is marked
	// [Q] rather than [U], and colour 20 reads "Icky". Race 4 has a name but is not listed.
	races_[1].speed = 100;
	races_[2].hside = 1;
	races_[2].flags1 = RF1_UNIQUE;
	races_[3].flags1 = RF1_QUESTOR | RF1_UNIQUE | RF1_FORCE_MAXHP;
	races_[3].speed = 125;
	races_[3].d_attr = 20;
	spoil_mon_desc("mon-desc.spo");
	EXPECT_EQ(lib_.read("user/mon-desc.spo"),
	          "Monster Spoilers for Mirethorn Version 0.6.0a2\n"
	          "------------------------------------------\n\n"
	          "Name                                     Lev Rar   Spd      Hp  Ac  Visual Info\n"
	          "----                                     --- ---   ---      --  --  -----------\n"
	          "The Snaga                                  1   0   -10     5d8   0    Umber 'o'\n"
	          "[U] Grip                                   2   0    +0       5   0    Umber 'o'\n"
	          "[Q] Ann                                    3   0   +15      40   0     Icky 'o'\n"
	          "\n");
}

TEST_F(MonsterSpoilers, DescriptionsTellEveryFlag)
{
	// Name offset 0 takes these races out of the file, so the whole output is the text of race 1.
	for (int i = 2; i < 5; i++) races_[i].name = 0;
	monster_race &r = races_[1];
	r.flags1 = RF1_MALE | RF1_DROP_90 | RF1_ESCORT | RF1_NEVER_MOVE;
	r.flags2 = RF2_POWERFUL | RF2_OPEN_DOOR | RF2_INVISIBLE;
	r.flags3 = RF3_EVIL;
	r.flags4 = RF4_BR_FIRE;
	r.flags6 = RF6_S_HI_DEMON | RF6_BLINK;
	// Expected as "1 time in 25", which fits 200 / 8; an aaf of 20 likewise becomes 200 feet.
	r.freq_spell = 8;
	r.sleep = 30;
	r.aaf = 20;
	// The last two numbers are the damage dice: 3d1 is told as a plain 3. The second blow has
	// effect 0, so its 1d4 is not mentioned and the text is just "bite".
	r.blow[0] = {1, 1, 3, 1};
	r.blow[1] = {6, 0, 1, 4};
	EXPECT_EQ(info(),
	          "Monster Spoilers for Mirethorn Version 0.6.0a2\n"
	          "------------------------------------------\n"
	          "\n"
	          "The Snaga  (Umber 'o')\n"
	          "=== Num:1  Lev:1  Rar:0  Spd:+0  Hp:5d8  Ac:0  Exp:0\n"
	          "A small orc.  This evil creature moves normally, but does not deign to\n"
	          "chase intruders.  He usually appears with an escort.  He may breathe fire\n"
	          "powerfully, and is also magical, casting spells which blink-self or summon\n"
	          "greater demons; 1 time in 25.  He can open doors.  He is invisible.  He\n"
	          // A blank that comes when the line is full ends it as it stands.
	          "takes quite a while to see intruders, which he may notice from 200 feet. \n"
	          "He will carry one or two objects or treasures.  He can hit to attack with\n"
	          "damage 3, and bite.\n"
	          "\n");
}

TEST_F(MonsterSpoilers, SpellsWithoutAnyFrequencyDivideByNothing)
{
	// The spell flag stands without a frequency, so the sentence must end after "blind" with no "1
	// time in" figure. A sleep value of 0 reads as "ever vigilant".
	for (int i = 2; i < 5; i++) races_[i].name = 0;
	races_[1].flags5 = RF5_BLIND;
	races_[1].flags1 = RF1_NEVER_BLOW;
	races_[1].hside = 1;
	EXPECT_NE(info().find("Hp:5  Ac:0  Exp:0\n"
	                      "A small orc.  This creature moves normally.  It is magical, casting spells\n"
	                      "which blind.  It is ever vigilant for intruders, which it may notice from\n"
	                      "0 feet.  It has no physical attacks.\n\n"),
	          std::string::npos)
	    << info();
}

TEST_F(MonsterSpoilers, MenuWritesReportsAndComesBack)
{
	HeadlessTerm term(80, 24);
	// '3' into a missing user directory, an unknown key, then '3' for real.
	string_free(VESKLAR_DIR_USER);
	VESKLAR_DIR_USER = string_make(lib_.path("no-such-dir").c_str());
	// The menu waits three times, for '3', for 'x' and for the Escape that leaves it, so its title
	// is expected on row 2 at three waits.
	term.script_keys("3x");
	term.on_script_end(ESCAPE, 1);
	do_cmd_spoilers();
	EXPECT_EQ(log_.messages(), (std::vector<std::string>{"Cannot create spoiler file.", "Illegal command for spoilers!"}));
	const std::vector<std::string> rows = term.rows_at_waits(2);
	ASSERT_EQ(rows.size(), 3u);
	for (const std::string &row : rows) EXPECT_EQ(row, "Create a spoiler file.");
	EXPECT_EQ(term.rows_at_waits(8).back(), "     (4) Full Monster Info (mon-info.spo)");
}

TEST_F(MonsterSpoilers, FailedWritesAndUnsafeNamesAreReported)
{
	// A name that leaves the user directory is never opened.
	spoil_mon_desc("../escaped.spo");
	EXPECT_FALSE(lib_.exists("escaped.spo"));
	// A device that refuses every write.
	string_free(VESKLAR_DIR_USER);
	// Together with the name this makes /dev/full, which opens normally but fails when buffered
	// output is flushed. Hence the second message is about closing, not creating.
	VESKLAR_DIR_USER = string_make("/dev");
	spoil_mon_info("full");
	EXPECT_EQ(log_.messages(), (std::vector<std::string>{"Cannot create spoiler file.", "Cannot close spoiler file."}));
}

}  // namespace
