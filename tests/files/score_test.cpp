// The high-score file in a temporary apex directory: records read back as
// written, new entries in rank order with the 100-record cap, damaged files
// that neither crash nor get cut by a failed entry, the Hall of Fame pages
// on the headless display, the refusals of the score entry and the
// tombstone's centring.
#include "files/score.h"

#include "files/game_end.h"
#include "files/options.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/term.h"
#include "player/player.h"
#include "player/race_class.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "world/dungeon.h"
#include "world/info.h"
#include "world/location.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Values at or beyond the widest a field should take go in through bounded formats, so a slot that
// is too short shows up as a cut string.
TEST(HighScore, FormattedFieldsFitTheirSlots)
{
	// The record is zeroed first because the checks on single raw bytes at the end need the unused
	// part of a field to hold zeros.
	high_score rec;
	std::memset(&rec, 0, sizeof(rec));
	std::snprintf(rec.what, sizeof(rec.what), "%s", "0.6.0a2");
	// The modulus keeps the number within nine digits: 4294967295 % 1000000000 is 294967295, which
	// fills the nine columns of "%9lu" exactly.
	std::snprintf(rec.pts, sizeof(rec.pts), "%9lu", 4294967295ul % 1000000000ul);
	std::snprintf(rec.day, sizeof(rec.day), "@%s", "20261221");
	// The precision in "%-.15s" does the cutting: of these 20 letters the first 15 are kept,
	// whatever the size of the field.
	std::snprintf(rec.who, sizeof(rec.who), "%-.15s", "Abcdefghijklmnopqrst");
	std::snprintf(rec.uid, sizeof(rec.uid), "%7u", 0u);
	std::snprintf(rec.p_r, sizeof(rec.p_r), "%2d", 14);
	std::snprintf(rec.max_dun, sizeof(rec.max_dun), "%3d", 127);
	std::snprintf(rec.how, sizeof(rec.how), "%-.31s",
	              "a very long cause of death that does not fit");

	EXPECT_STREQ(rec.what, "0.6.0a2");
	EXPECT_EQ(std::strlen(rec.pts), 9u);
	EXPECT_STREQ(rec.day, "@20261221");
	EXPECT_EQ(std::strlen(rec.who), 15u);
	EXPECT_EQ(std::strlen(rec.how), 31u);

	// The fields lie one after another, each ending in at least one zero.
	const char *raw = reinterpret_cast<const char *>(&rec);
	// The byte just before a field's offset is the last byte of whatever lies in front of it, so a
	// zero there shows that the preceding text ends inside its own slot.
	EXPECT_EQ(raw[offsetof(high_score, pts) - 1], '\0');
	EXPECT_EQ(raw[offsetof(high_score, uid) - 1], '\0');
	EXPECT_EQ(raw[sizeof(rec) - 1], '\0');
}

// A mask that missed one of its bits would let such a character be scored, and a bit shared by the
// two masks would make the wizard and borg refusals overlap.
TEST(HighScore, NoscoreMasksCoverTheirBits)
{
	EXPECT_EQ(NOSCORE_WIZARD_MODE & SCORE_NOSCORE_WIZARD, NOSCORE_WIZARD_MODE);
	EXPECT_EQ(NOSCORE_DEBUG_COMMANDS & SCORE_NOSCORE_WIZARD, NOSCORE_DEBUG_COMMANDS);
	EXPECT_EQ(SCORE_NOSCORE_WIZARD & SCORE_NOSCORE_BORG, 0);
}

// The text is centred in 31 columns and an odd blank goes to the right: "ab" leaves 29 blanks, 14
// before it and 15 after.
TEST(HighScore, CenterStringFillsThirtyOneColumns)
{
	struct Case {
		std::string in;
		std::string out;
	};
	// This makes 3 + 80 + 1 = 84 characters, longer than both the 31 columns and the 80-byte
	// buffer below.
	const std::string long_cause = "by " + std::string(80, 'k') + ".";
	const Case cases[] = {
		{"", std::string(31, ' ')},
		{"the", std::string(14, ' ') + "the" + std::string(14, ' ')},
		{"Level: 10", std::string(11, ' ') + "Level: 10" + std::string(11, ' ')},
		{"ab", std::string(14, ' ') + "ab" + std::string(15, ' ')},
		{std::string(31, 'x'), std::string(31, 'x')},
		// A cause of death longer than the stone is cut to it.
		{long_cause, long_cause.substr(0, 31)},
	};
	for (const Case &c : cases) {
		char buf[80];
		center_string(buf, sizeof(buf), c.in.c_str());
		EXPECT_EQ(std::string(buf), c.out) << "for '" << c.in << "'";
	}
}

// A number right-aligned in `width` characters.
std::string pad(long v, int width)
{
	// The width is a minimum: a number with more digits comes out longer, and it is put() that
	// cuts it to the field.
	char buf[32];
	std::snprintf(buf, sizeof(buf), "%*ld", width, v);
	return buf;
}

// N is deduced from the array itself, so the bound always matches the field. Text that is too long
// is cut to N - 1 characters and still ends in a zero.
template <std::size_t N>
void put(char (&field)[N], const std::string &text)
{
	std::snprintf(field, N, "%s", text.c_str());
}

// A record as a file of the game would hold it.
high_score record(unsigned long pts, const std::string &who = "Hero", int cur_dun = 5,
                  int cur_loc = 0)
{
	high_score r;
	// Zeroing the whole struct also fixes the bytes behind each terminator, which the read-back
	// test needs because it compares records with memcmp.
	std::memset(&r, 0, sizeof(r));
	put(r.what, "0.6.0a2");
	put(r.pts, pad(static_cast<long>(pts), 9));
	put(r.gold, pad(123, 9));
	put(r.turns, pad(4567, 9));
	put(r.day, "@20080405");
	put(r.who, who.substr(0, 15));
	put(r.uid, pad(0, 7));
	put(r.sex, "m");
	put(r.p_r, pad(0, 2));
	// Race 0 and class 1 select "Human" and "Mage" from the fixture's tables, which is what the
	// layout test expects to see.
	put(r.p_c, pad(1, 2));
	put(r.cur_lev, pad(20, 3));
	put(r.cur_dun, pad(cur_dun, 3));
	put(r.cur_loc, pad(cur_loc, 3));
	put(r.max_lev, pad(22, 3));
	// The deepest level is two below the current one, so a record at level 5 is displayed with
	// "(Max 7)".
	put(r.max_dun, pad(cur_dun + 2, 3));
	put(r.how, "a kobold");
	return r;
}

// `n` records of descending points: first, first - step, ...
std::vector<high_score> ranked(int n, unsigned long first = 100000, unsigned long step = 100)
{
	std::vector<high_score> out;
	// The name keeps the original index, so a test can tell which record moved or dropped out. The
	// arithmetic is unsigned: first must be at least step * (n - 1), or the points wrap round to
	// huge values.
	for (int i = 0; i < n; i++) out.push_back(record(first - step * i, "Rank" + std::to_string(i)));
	return out;
}

// The colour of a row's first drawn character (leading blanks may reach the
// device as wiped cells, which have no colour).
byte row_attr(const HeadlessTerm &t, int y)
{
	std::string row = t.row_text(y);
	std::size_t x = row.find_first_not_of(' ');
	// A row that is entirely blank gives 0 instead of a lookup at an invalid column.
	return x == std::string::npos ? 0 : t.attr_at(static_cast<int>(x), y);
}

// The fixture keeps both structs in guards and clears the options with memset. These checks stop
// the build if a member is added that cannot be copied as plain bytes.
static_assert(std::is_trivially_copyable_v<player_type>);
static_assert(std::is_trivially_copyable_v<player_other>);

// Gives each test its own apex directory, small race and class tables and a dead character with
// known values. The guards are initialised from the globals when the fixture is constructed,
// before SetUp changes them. The score file starts out absent: a test writes it first, then opens
// the handle with open_scores().
class ScoreTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// mkdtemp replaces the X characters in place, so it needs a writable string, and the same
		// string then holds the real directory name.
		std::string tmpl = (fs::temp_directory_path() / "score_test_XXXXXX").string();
		ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
		root_ = tmpl;
		apex_ = (root_ / "apex").string();
		fs::create_directory(apex_);
		// The global points into apex_'s own buffer, so apex_ must not be modified or moved while
		// a test runs.
		VESKLAR_DIR_APEX = apex_.data();
		score_path_ = apex_ + "/scores.raw";

		// Two races and two classes, numbered from 0.
		limits_ = maxima{};
		// With limits of 2 the valid race and class numbers are 0 and 1; the damaged-file test
		// relies on 99 and -7 being outside them.
		limits_.p_max = 2;
		limits_.c_max = 2;
		z_info = &limits_;
		races_ = std::make_unique<player_race[]>(2);
		classes_ = std::make_unique<player_class[]>(2);
		// A name is an offset into the text blocks at the end of the class. In "\0Human\0Elf"
		// offset 1 starts "Human" and 7 starts "Elf"; in "\0Warrior\0Mage" they are 1 for
		// "Warrior" and 9 for "Mage".
		races_[0].name = 1;
		races_[1].name = 7;
		classes_[0].name = 1;
		classes_[1].name = 9;
		p_info = races_.get();
		c_info = classes_.get();
		p_name = race_names_;
		c_name = class_names_;

		// All options off: messages wait at "-more-" for their key.
		std::memset(op_ptr->opt, 0, sizeof(op_ptr->opt));
		std::snprintf(op_ptr->full_name, sizeof(op_ptr->full_name), "%s", "Mira");
		p_ptr->is_dead = true;
		p_ptr->noscore = 0;
		p_ptr->total_winner = 0;
		std::snprintf(p_ptr->died_from, sizeof(p_ptr->died_from), "%s", "a cave bear");
		// The tests expect 5400 points for this character, which agrees with 4500 + 100 * 9.
		// Changing either number shifts the expected ranks in several tests.
		p_ptr->max_exp = 4500;
		p_ptr->max_depth = 9;
		p_ptr->depth = 8;
		p_ptr->au = 777;
		p_ptr->lev = 18;
		p_ptr->max_lev = 19;
		p_ptr->location = 0;
		p_ptr->psex = 1;
		p_ptr->prace = 1;
		p_ptr->pclass = 0;
		turn = 31337;
		death_time = local_time(2008, 4, 5);

		// Input state left over from an earlier test could swallow or supply a key, and the tests
		// count how often the terminal waits for one.
		inkey_xtra = inkey_base = inkey_scan = inkey_flag = false;
		inkey_next = nullptr;
		msg_flag = false;
		message_column = 0;
		// In these tests -1 stands for no open score file and for no entered score.
		highscore_fd = -1;
		score_idx = -1;
	}

	void TearDown() override
	{
		// These two globals have no guard, so they are put back by hand, and the handle is closed
		// before its directory is removed.
		if (highscore_fd >= 0) close(highscore_fd);
		highscore_fd = -1;
		score_idx = -1;
		std::error_code ec;
		// With an error code remove_all reports a failure there instead of throwing out of the
		// teardown.
		fs::remove_all(root_, ec);
	}

	static std::int64_t local_time(int y, int m, int d)
	{
		std::tm tm{};
		tm.tm_year = y - 1900;
		tm.tm_mon = m - 1;
		tm.tm_mday = d;
		// Noon keeps the date the same when a daylight-saving rule moves the clock by an hour, and
		// -1 below lets mktime work out whether one applies. The fields are offsets: 2008, 4, 5
		// becomes year 108, month 3, day 5.
		tm.tm_hour = 12;
		tm.tm_isdst = -1;
		return static_cast<std::int64_t>(std::mktime(&tm));
	}

	void write_bytes(const std::string &bytes) const
	{
		// The stream is closed on return, so the bytes are in the file before a test opens its
		// handle. Truncating keeps the same file, so a handle that is already open sees the new
		// contents.
		std::ofstream out(score_path_, std::ios::binary | std::ios::trunc);
		out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
	}

	void write_records(const std::vector<high_score> &list) const
	{
		std::string bytes;
		// The format is the structs' raw bytes back to back with no header, so record i starts at
		// i * sizeof(high_score).
		for (const high_score &r : list) bytes.append(reinterpret_cast<const char *>(&r), sizeof(r));
		write_bytes(bytes);
	}

	std::string file_bytes() const
	{
		// Reads through the path and not through highscore_fd, so it shows what is in the
		// directory now, even if the handle refers to another file.
		std::ifstream in(score_path_, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), {});
	}

	// The points of every whole record in the file, in file order.
	std::vector<long> file_points() const
	{
		std::string bytes = file_bytes();
		std::vector<long> out;
		// The bound leaves out a cut record at the end; comparing the count with the file size is
		// therefore how a test detects leftover bytes.
		for (std::size_t at = 0; at + sizeof(high_score) <= bytes.size(); at += sizeof(high_score)) {
			high_score r;
			std::memcpy(&r, bytes.data() + at, sizeof(r));
			r.pts[sizeof(r.pts) - 1] = '\0';
			out.push_back(std::atol(r.pts));
		}
		return out;
	}

	high_score file_record(int i) const
	{
		std::string bytes = file_bytes();
		high_score r{};
		std::size_t at = static_cast<std::size_t>(i) * sizeof(high_score);
		// An index past the end returns a zeroed record, so a name check fails cleanly instead of
		// reading outside the buffer.
		if (at + sizeof(r) <= bytes.size()) std::memcpy(&r, bytes.data() + at, sizeof(r));
		return r;
	}

	void open_scores(int flags = O_RDWR)
	{
		// Overwrites the global without closing an earlier handle, so callers that loop close the
		// old one first.
		highscore_fd = open(score_path_.c_str(), flags);
		ASSERT_GE(highscore_fd, 0);
	}

	// Files of the apex directory other than the score file.
	std::vector<std::string> stray_files() const
	{
		// Writing a new list may need a temporary file beside the old one; a non-empty result
		// means that one was left behind.
		std::vector<std::string> out;
		for (const auto &e : fs::directory_iterator(apex_))
			if (e.path().filename() != "scores.raw") out.push_back(e.path().filename().string());
		return out;
	}

	fs::path root_;
	std::string apex_;
	std::string score_path_;

private:
	// The initialisers run in the constructor, which comes before SetUp, so each guard is given
	// its global while the old value is still in it.
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<player_other> keep_options_{*op_ptr};
	GlobalGuard<decltype(turn)> keep_turn_{turn};
	GlobalGuard<decltype(death_time)> keep_death_time_{death_time};
	GlobalGuard<decltype(VESKLAR_DIR_APEX)> keep_apex_{VESKLAR_DIR_APEX};
	GlobalGuard<decltype(z_info)> keep_z_{z_info};
	GlobalGuard<decltype(p_info)> keep_races_{p_info};
	GlobalGuard<decltype(p_name)> keep_race_names_{p_name};
	GlobalGuard<decltype(c_info)> keep_classes_{c_info};
	GlobalGuard<decltype(c_name)> keep_class_names_{c_name};
	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(msg_flag)> keep_msg_flag_{msg_flag};
	GlobalGuard<decltype(message_column)> keep_msg_column_{message_column};
	maxima limits_{};
	std::unique_ptr<player_race[]> races_;
	std::unique_ptr<player_class[]> classes_;
	char race_names_[16] = "\0Human\0Elf";
	char class_names_[16] = "\0Warrior\0Mage";
};

TEST_F(ScoreTest, RecordsReadBackAsWrittenAndDamagedFieldsEndInZero)
{
	write_bytes("");
	open_scores();
	const std::vector<high_score> list = ranked(3);
	// Writing from the last record to the first shows that the position comes from the seek and
	// not from appending: record 2 goes beyond the end of the empty file and the gap is filled
	// afterwards.
	for (int i = 2; i >= 0; i--) {
		ASSERT_EQ(highscore_seek(i), 0);
		ASSERT_EQ(highscore_write(&list[i]), 0);
	}
	EXPECT_EQ(file_bytes().size(), 3 * sizeof(high_score));
	for (int i = 0; i < 3; i++) {
		high_score back;
		ASSERT_EQ(highscore_seek(i), 0);
		ASSERT_EQ(highscore_read(&back), 0);
		EXPECT_EQ(std::memcmp(&back, &list[i], sizeof(back)), 0) << "record " << i;
	}
	high_score past;
	// The loop has just read record 2, so the handle stands at the end of the file and another
	// read has to fail.
	EXPECT_NE(highscore_read(&past), 0);
	EXPECT_NE(highscore_seek(-1), 0);

	// A record without a single zero byte: every field is cut at its end.
	write_bytes(std::string(sizeof(high_score), 'x'));
	high_score junk;
	// The file was rewritten in place, so the same handle reads the new bytes once it is moved
	// back to the start.
	ASSERT_EQ(highscore_seek(0), 0);
	ASSERT_EQ(highscore_read(&junk), 0);
	EXPECT_EQ(std::strlen(junk.what), sizeof(junk.what) - 1);
	EXPECT_EQ(std::strlen(junk.pts), sizeof(junk.pts) - 1);
	EXPECT_EQ(std::strlen(junk.sex), 1u);
	EXPECT_EQ(std::strlen(junk.how), sizeof(junk.how) - 1);
}

TEST_F(ScoreTest, NewEntriesTakeTheirRankAndTheListStopsAtOneHundred)
{
	struct Case {
		const char *name;
		std::vector<high_score> file;
		unsigned long pts;
		int slot;
		std::vector<long> after;  // empty: just check the count and order
	};
	// In the full lists record i has 100000 - 100 * i points. The entry "better than the last" has
	// 90150, between 90200 at index 98 and 90100 at index 99, so it takes slot 99 and pushes
	// Rank99 out.
	const Case cases[] = {
		{"empty file", {}, 500, 0, {500}},
		{"best", {record(900), record(300)}, 1000, 0, {1000, 900, 300}},
		{"tie goes after", {record(900), record(300), record(100)}, 300, 2, {900, 300, 300, 100}},
		{"last", {record(900), record(300)}, 50, 2, {900, 300, 50}},
		{"full, better than the last", ranked(100), 100000 - 100 * 98 - 50, 99, {}},
		{"full, best", ranked(100), 200000, 0, {}},
		// The new entry always shows up: a worse one takes the last place.
		{"full, worse than all", ranked(100), 1, 99, {}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		write_records(c.file);
		open_scores();
		high_score mine = record(c.pts, "Newcomer");
		// The lookup runs before the insertion on an unchanged file, so both have to give the same
		// slot.
		EXPECT_EQ(highscore_where(&mine), c.slot);
		EXPECT_EQ(highscore_add(&mine), c.slot);

		std::vector<long> pts = file_points();
		// Equal sizes mean that the file ends exactly at a record boundary.
		EXPECT_EQ(file_bytes().size(), pts.size() * sizeof(high_score));
		if (!c.after.empty()) {
			EXPECT_EQ(pts, c.after);
		}
		EXPECT_EQ(pts.size(), std::min<std::size_t>(c.file.size() + 1, MAX_HISCORES));
		// Walking backwards, the points must not decrease, so equal points next to each other
		// pass.
		EXPECT_TRUE(std::is_sorted(pts.rbegin(), pts.rend()) || c.pts == 1);
		EXPECT_STREQ(file_record(c.slot).who, "Newcomer");
		if (c.file.size() == 100 && c.slot > 0) {
			// Everything above the new entry stays where it was.
			EXPECT_STREQ(file_record(c.slot - 1).who, c.file[c.slot - 1].who);
		}
		if (c.file.size() == 100 && c.slot == 0) {
			// A new leader moves all old records down by one: Rank98 lands in the last slot and
			// Rank99 is dropped.
			EXPECT_STREQ(file_record(99).who, "Rank98");
		}

		// The open handle now reads the new file.
		high_score back;
		ASSERT_EQ(highscore_seek(c.slot), 0);
		ASSERT_EQ(highscore_read(&back), 0);
		EXPECT_STREQ(back.who, "Newcomer");
		EXPECT_TRUE(stray_files().empty());
		close(highscore_fd);
		highscore_fd = -1;
	}
}

TEST_F(ScoreTest, DamagedFilesNeverCrashAndKeepToTheFormat)
{
	high_score hostile;
	// No field contains a zero byte, so code that trusted a terminator would run from one field
	// into the next.
	std::memset(&hostile, 'z', sizeof(hostile));
	std::memcpy(hostile.pts, "   500000", 9);
	// Race 99 is above the limit of 2 and class -7 is below zero, so each would index outside its
	// table if used unchecked.
	std::memcpy(hostile.p_r, "99", 2);
	std::memcpy(hostile.p_c, "-7", 2);
	// Dungeon level 0 makes the display name a location instead of a depth, which brings the
	// out-of-range location 777 into use.
	std::memcpy(hostile.cur_dun, "  0", 3);
	std::memcpy(hostile.cur_loc, "777", 3);
	hostile.who[0] = '\x1b';

	struct Case {
		const char *name;
		std::string bytes;
		int slot;
		std::size_t records_after;
	};
	std::string two_and_a_half;
	for (const high_score &r : ranked(2))
		two_and_a_half.append(reinterpret_cast<const char *>(&r), sizeof(r));
	two_and_a_half += std::string(60, '7');
	std::string oversized;
	for (const high_score &r : ranked(150))
		oversized.append(reinterpret_cast<const char *>(&r), sizeof(r));
	// The new entry has a single point, so it goes behind the whole records that count. 50 stray
	// bytes count as none, giving slot 0; a cut third record is dropped, giving slot 2; 150
	// records shrink to 100 with the newcomer at index 99.
	const Case cases[] = {
		{"shorter than a record", std::string(50, '\xff'), 0, 1},
		{"a partial last record", two_and_a_half, 2, 3},
		{"more than a hundred records", oversized, 99, 100},
		{"hostile record", std::string(reinterpret_cast<const char *>(&hostile), sizeof(hostile)), 1, 2},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		write_bytes(c.bytes);
		open_scores();
		{
			// The inner block destroys this terminal before the entry is added, and the plain list
			// and one with an extra entry must both get through the damaged file.
			HeadlessTerm t(80, 24);
			t.on_script_end(' ', 100);
			display_scores_aux(0, 100, 0, nullptr);
			Term_fresh();
			high_score mine = record(1, "Newcomer");
			display_scores_aux(0, 100, 100, &mine);
		}
		high_score mine = record(1, "Newcomer");
		EXPECT_EQ(highscore_add(&mine), c.slot);
		EXPECT_EQ(file_bytes().size(), c.records_after * sizeof(high_score));
		EXPECT_STREQ(file_record(c.slot).who, "Newcomer");
		close(highscore_fd);
		highscore_fd = -1;
	}

	// The hostile record is shown with its bad numbers as "?" and no control
	// character reaches the screen.
	write_bytes(std::string(reinterpret_cast<const char *>(&hostile), sizeof(hostile)));
	open_scores(O_RDONLY);
	HeadlessTerm t(80, 24);
	t.script_keys(" ");
	display_scores_aux(0, 10, -1, nullptr);
	// The escape byte that starts the name appears as "?", while the printable letters after it
	// are kept.
	EXPECT_EQ(t.row_text(2).substr(0, 28), "  1.   500000  ?zzzzzzzzzzzz");
	// The level field holds only letters, which read as the number 0.
	EXPECT_NE(t.row_text(2).find(" the ? ?, Level 0"), std::string::npos) << t.row_text(2);
	EXPECT_NE(t.row_text(3).find(" in ?"), std::string::npos) << t.row_text(3);
	for (int y = 0; y < 24; y++)
		for (char ch : t.row_text(y)) EXPECT_GE(static_cast<unsigned char>(ch), 32) << "row " << y;
}

TEST_F(ScoreTest, AFailedEntryLeavesTheOldFileAsItWas)
{
	std::string records;
	for (const high_score &r : ranked(150))
		records.append(reinterpret_cast<const char *>(&r), sizeof(r));
	// All three lists are longer than the ten records allowed below, so a rewrite has to fail in
	// each case, including those where it would also shorten or tidy the file.
	const std::string sizes[] = {
		records.substr(0, 60 * sizeof(high_score)),
		records,                                                   // too many
		records.substr(0, 30 * sizeof(high_score)) + "partial",    // a cut record
	};
	// Declared outside the loop because the last file's contents are compared once more at the end
	// of the test.
	std::string before;
	for (const std::string &bytes : sizes) {
		SCOPED_TRACE(bytes.size());
		write_bytes(bytes);
		before = file_bytes();
		if (highscore_fd >= 0) close(highscore_fd);
		open_scores();

		// No file may grow past ten records: the new list cannot be written.
		std::signal(SIGXFSZ, SIG_IGN);
		struct rlimit saved;
		ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
		struct rlimit tiny = saved;
		// Lowering just the soft limit lets an ordinary process raise it again afterwards.
		tiny.rlim_cur = 10 * sizeof(high_score);
		ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
		enter_score();
		high_score best = record(200000, "Newcomer");
		// The result is kept and checked after the limit is restored, so that no failed assertion
		// can return early and leave the whole test program under the tiny limit.
		int slot = highscore_add(&best);
		setrlimit(RLIMIT_FSIZE, &saved);
		std::signal(SIGXFSZ, SIG_DFL);

		EXPECT_EQ(score_idx, -1);
		EXPECT_EQ(slot, -1);
		EXPECT_EQ(file_bytes(), before);
		EXPECT_TRUE(stray_files().empty());
		// The handle still reads the old list.
		high_score first;
		ASSERT_EQ(highscore_seek(0), 0);
		ASSERT_EQ(highscore_read(&first), 0);
		EXPECT_STREQ(first.who, "Rank0");
	}
	// With 100001 points this entry would lead the list, so its refusal cannot be a matter of
	// rank.
	high_score mine = record(100000 + 1, "Newcomer");

	// A handle that is not the apex directory's score file is never
	// written through another path.
	const std::string elsewhere = (root_ / "other.raw").string();
	// The copy has the same bytes, so nothing in the contents tells the two files apart; what
	// differs is which file the handle refers to.
	fs::copy_file(score_path_, elsewhere);
	close(highscore_fd);
	highscore_fd = open(elsewhere.c_str(), O_RDWR);
	ASSERT_GE(highscore_fd, 0);
	EXPECT_EQ(highscore_add(&mine), -1);
	EXPECT_EQ(file_bytes(), before);
}

TEST_F(ScoreTest, EnteredScoreHoldsTheCharacter)
{
	std::snprintf(op_ptr->full_name, sizeof(op_ptr->full_name), "%s", "Wilhelmina Stormcrow");
	std::snprintf(p_ptr->died_from, sizeof(p_ptr->died_from), "%s",
	              "an ancient multi-hued dragon of the far north");
	p_ptr->au = 2000000000;  // a winner's gold: more than nine digits
	// 5400 points fall between 9000 and 10, so the entry belongs at index 1.
	write_records({record(9000), record(10)});
	open_scores();
	enter_score();
	ASSERT_EQ(score_idx, 1);

	const high_score r = file_record(1);
	EXPECT_STREQ(r.what, "0.6.0a2");
	EXPECT_STREQ(r.pts, "     5400");
	// Two billion needs ten digits, so the gold is capped at the largest nine-digit number and not
	// cut to its first digits.
	EXPECT_STREQ(r.gold, "999999999");
	EXPECT_STREQ(r.turns, "    31337");
	EXPECT_STREQ(r.day, "@20080405");
	EXPECT_STREQ(r.who, "Wilhelmina Stor");
	EXPECT_STREQ(r.uid, "      0");
	EXPECT_STREQ(r.sex, "m");
	EXPECT_STREQ(r.p_r, " 1");
	EXPECT_STREQ(r.p_c, " 0");
	EXPECT_STREQ(r.cur_lev, " 18");
	EXPECT_STREQ(r.cur_dun, "  8");
	EXPECT_STREQ(r.cur_loc, "  0");
	EXPECT_STREQ(r.max_lev, " 19");
	EXPECT_STREQ(r.max_dun, "  9");
	// The cause is cut after 31 characters, here just behind "of".
	EXPECT_STREQ(r.how, "an ancient multi-hued dragon of");
	// Unused bytes of every field are zero.
	const char *raw = reinterpret_cast<const char *>(&r);
	EXPECT_EQ(raw[offsetof(high_score, who) + 15], '\0');
	EXPECT_EQ(raw[offsetof(high_score, sex) + 1], '\0');

	// The new entry is highlighted among the others.
	HeadlessTerm t(80, 24);
	t.script_keys(" ");
	display_scores_aux(0, 10, score_idx, nullptr);
	EXPECT_EQ(t.row_text(6).substr(0, 40), "  2.     5400  Wilhelmina Stor the Elf W");
	// An entry takes three rows and a blank one, starting at row 2, so entry i begins at row 2 + 4
	// * i: the second at 6, the third at 10.
	for (int y = 6; y <= 8; y++) EXPECT_EQ(row_attr(t, y), TERM_YELLOW) << "row " << y;
	EXPECT_EQ(row_attr(t, 2), TERM_WHITE);
	EXPECT_EQ(row_attr(t, 10), TERM_WHITE);
}

TEST_F(ScoreTest, EntryRefusals)
{
	struct Case {
		const char *name;
		std::function<void()> setup;
		const char *message;  // nullptr: scored
	};
	// Two cases set two reasons at once to fix the order of the checks: wizard mode is reported
	// before cheats, and cheats before quitting. Options 224 and 255 test both ends of the score
	// option range.
	const Case cases[] = {
		{"wizard mode", [] { p_ptr->noscore = NOSCORE_WIZARD_MODE; }, "Score not registered for wizards."},
		{"debug commands", [] { p_ptr->noscore = NOSCORE_DEBUG_COMMANDS; },
		 "Score not registered for wizards."},
		{"borg", [] { p_ptr->noscore = 0x0010; }, "Score not registered for borgs."},
		{"wizard before cheats", [] { p_ptr->noscore = 0x0001; op_ptr->opt[OPT_score_peek] = true; },
		 "Score not registered for wizards."},
		{"first score option", [] { op_ptr->opt[224] = true; }, "Score not registered for cheaters."},
		{"last score option", [] { op_ptr->opt[255] = true; }, "Score not registered for cheaters."},
		{"cheats before quitting",
		 [] {
			 op_ptr->opt[OPT_score_live] = true;
			 std::strcpy(p_ptr->died_from, "Quitting");
		 },
		 "Score not registered for cheaters."},
		{"interrupted", [] { std::strcpy(p_ptr->died_from, "Interrupting"); },
		 "Score not registered due to interruption."},
		{"quit", [] { std::strcpy(p_ptr->died_from, "Quitting"); },
		 "Score not registered due to quitting."},
		{"a winner who quits", [] {
			 // Quitting alone refuses the score, but a winner who ends the game that way is still
			 // entered.
			 p_ptr->total_winner = 1;
			 std::strcpy(p_ptr->died_from, "Quitting");
		 }, nullptr},
		{"a cheat option that is not a score option", [] { op_ptr->opt[OPT_CHEAT_START] = true; },
		 nullptr},
		{"a plain death", [] {}, nullptr},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		write_records(ranked(3));
		const std::string before = file_bytes();
		// The cases share one character, so everything a setup may change is reset before the next
		// one runs.
		std::memset(op_ptr->opt, 0, sizeof(op_ptr->opt));
		p_ptr->noscore = 0;
		p_ptr->total_winner = 0;
		std::strcpy(p_ptr->died_from, "a cave bear");
		c.setup();
		open_scores();
		msg_flag = false;
		{
			HeadlessTerm t(80, 24);
			// A scored entry gets no key at all, since it must finish without waiting.
			if (c.message) t.script_keys(" ");
			enter_score();
			if (c.message) {
				// The device still shows the line as it was while waiting.
				EXPECT_EQ(t.row_text(0).rfind(std::string(c.message) + " -more-", 0), 0u)
					<< t.row_text(0);
				EXPECT_EQ(t.waits(), 1);  // the message waited for its key
				EXPECT_EQ(score_idx, -1);
				EXPECT_EQ(file_bytes(), before);
			} else {
				EXPECT_EQ(t.waits(), 0);
				// The three records hold 99800 points or more, so 5400 comes fourth, at index 3.
				EXPECT_EQ(score_idx, 3);
				EXPECT_EQ(file_points().size(), 4u);
			}
		}
		close(highscore_fd);
		highscore_fd = -1;
	}

	// A living character, or no open file: nothing at all.
	write_records(ranked(3));
	const std::string before = file_bytes();
	open_scores();
	p_ptr->is_dead = false;
	enter_score();
	// The last case above left score_idx at 3 and the test does not reset it, so -1 here shows
	// that enter_score() clears it even for a living character.
	EXPECT_EQ(score_idx, -1);
	close(highscore_fd);
	highscore_fd = -1;
	p_ptr->is_dead = true;
	enter_score();
	EXPECT_EQ(score_idx, -1);
	EXPECT_EQ(file_bytes(), before);
}

TEST_F(ScoreTest, EntryLayoutAndLocationLine)
{
	std::vector<high_score> list = {record(5000, "Alice"), record(4000, "Bob", 0, 0),
	                                record(3000, "Cyd", 0, LOC_TOLLBERG)};
	// Bob's maximum depth and level now equal his current ones, which is why his lines below carry
	// no "(Max ...)" note.
	put(list[1].max_dun, pad(0, 3));
	put(list[1].max_lev, pad(20, 3));
	// A date without the leading "@" is shown as it stands, while "@20080405" is spread out to
	// 2008-04-05.
	put(list[2].day, "TODAY");
	write_records(list);
	open_scores(O_RDONLY);

	HeadlessTerm t(80, 24);
	t.script_keys("q");
	display_scores_aux(0, -1, -1, nullptr);
	EXPECT_EQ(t.waits(), 1);
	auto line = [&](int y) {
		std::string s = t.row_text(y);
		// On an all-blank row the search returns npos, and adding 1 wraps to 0, so the result is
		// an empty string.
		return s.substr(0, s.find_last_not_of(' ') + 1);
	};
	EXPECT_EQ(line(0), "                Mirethorn Hall of Fame");
	EXPECT_EQ(line(2), "  1.     5000  Alice the Human Mage, Level 20 (Max 22)");
	EXPECT_EQ(line(3), "               Killed by a kobold on Dungeon Level 5 (Max 7)");
	EXPECT_EQ(line(4), "               (User 0, Date 2008-04-05, Gold 123, Turn 4567).");
	EXPECT_EQ(line(5), "");
	EXPECT_EQ(line(6), "  2.     4000  Bob the Human Mage, Level 20");
	EXPECT_EQ(line(7), "               Killed by a kobold in The Town");
	EXPECT_EQ(line(11), std::string("               Killed by a kobold in ") +
	                        long_display_loc[LOC_TOLLBERG] + " (Max 2)");
	EXPECT_EQ(line(12), "               (User 0, Date TODAY, Gold 123, Turn 4567).");
	EXPECT_EQ(line(14), "");
	EXPECT_EQ(line(23), "                 [Press ESC to quit, any other key to continue.]");
	for (int y = 2; y <= 12; y++) {
		// Rows 5 and 9 are the blank lines between entries and have no drawn character to take a
		// colour from.
		if (y % 4 == 1) continue;
		EXPECT_EQ(row_attr(t, y), TERM_WHITE) << "row " << y;
	}
}

TEST_F(ScoreTest, PagesOfFiveUntilEscape)
{
	write_records(ranked(12));
	open_scores(O_RDONLY);
	HeadlessTerm t(80, 24);

	// Three pages, one key each.
	t.script_keys("abc");
	// Twelve records make pages of 5, 5 and 2, so three keys are used up, and the last page starts
	// at position 11.
	display_scores_aux(0, 100, -1, nullptr);
	EXPECT_EQ(t.waits(), 3);
	EXPECT_EQ(t.row_text(0).substr(40, 18), "(from position 11)");
	EXPECT_EQ(t.row_text(2).substr(0, 4), " 11.");
	EXPECT_EQ(t.row_text(6).substr(0, 4), " 12.");
	EXPECT_EQ(t.row_text(10).substr(0, 4), "    ");

	// Escape on the second page ends the display there.
	t.script_keys("a\x1b");
	display_scores_aux(0, 100, -1, nullptr);
	// The terminal counts waits over its whole life, so the two keys of this display are added to
	// the three before it.
	EXPECT_EQ(t.waits(), 5);
	EXPECT_EQ(t.row_text(0).substr(40, 17), "(from position 6)");
	EXPECT_EQ(t.row_text(2).substr(0, 4), "  6.");
	EXPECT_EQ(t.row_text(18).substr(0, 4), " 10.");

	// The first page of the file has no position note; a range that starts
	// later has one on its first page too; an empty range shows nothing.
	t.script_keys("x");
	// The range counts from 0 and excludes its end: 3 to 5 shows indexes 3 and 4, which are
	// positions 4 and 5.
	display_scores_aux(3, 5, -1, nullptr);
	EXPECT_EQ(t.waits(), 6);
	EXPECT_EQ(t.row_text(0).substr(40, 17), "(from position 4)");
	EXPECT_EQ(t.row_text(2).substr(0, 4), "  4.");
	EXPECT_EQ(t.row_text(6).substr(0, 4), "  5.");
	EXPECT_EQ(t.row_text(10).substr(0, 4), "    ");
	// Index 12 lies just past the last of twelve records, so there is no page and no wait for a
	// key.
	display_scores_aux(12, 20, -1, nullptr);
	display_scores_aux(5, 5, -1, nullptr);
	EXPECT_EQ(t.waits(), 6);
}

TEST_F(ScoreTest, PredictedPlaceTwelve)
{
	// Records of 7500, 7300, ...: 5400 points would stand at position 12.
	write_records(ranked(20, 7500, 200));
	open_scores();
	HeadlessTerm t(80, 24);

	// The first five, then positions 10 to 19 on two pages.
	t.script_keys("a\x1b");
	predict_score();
	EXPECT_EQ(t.waits(), 2);
	EXPECT_EQ(t.row_text(0).substr(40, 18), "(from position 10)");
	EXPECT_EQ(t.row_text(2).substr(0, 15), " 10.     5700  ");
	EXPECT_EQ(t.row_text(6).substr(0, 15), " 11.     5500  ");
	// Index 10 holds 7500 - 2000 = 5500 points and index 11 holds 5300, so 5400 goes between them
	// at position 12.
	EXPECT_EQ(t.row_text(10).substr(0, 25), " 12.     5400  Mira the E");
	for (int y = 10; y <= 12; y++) EXPECT_EQ(row_attr(t, y), TERM_LIGHT_GREEN) << "row " << y;
	EXPECT_NE(t.row_text(11).find("Killed by nobody (yet!) on Dungeon Level 8 (Max 9)"),
	          std::string::npos);
	EXPECT_NE(t.row_text(12).find("Date TODAY, Gold 777, Turn 31337"), std::string::npos);
	// Records below the predicted entry are numbered one higher than in the file: index 11 moves
	// from position 12 to 13.
	EXPECT_EQ(t.row_text(14).substr(0, 21), " 13.     5300  Rank11");
	EXPECT_EQ(row_attr(t, 14), TERM_WHITE);

	t.script_keys("abc");
	predict_score();
	EXPECT_EQ(t.waits(), 5);
	EXPECT_EQ(t.row_text(0).substr(40, 18), "(from position 15)");
	EXPECT_EQ(t.row_text(2).substr(0, 4), " 15.");
	EXPECT_EQ(t.row_text(18).substr(0, 20), " 19.     4100  Rank1");

	// Nothing was written.  A prediction that would lead shows the first
	// fifteen records and the extra entry: four pages.
	EXPECT_EQ(file_points().size(), 20u);
	// This lifts the character far above the leading 7500 points.
	p_ptr->max_exp = 100000;
	t.script_keys("abcd");
	predict_score();
	EXPECT_EQ(t.waits(), 9);
	EXPECT_EQ(t.row_text(0).substr(40, 18), "(from position 16)");
	// With the extra entry in front, position 16 is the record at index 14: 7500 - 14 * 200 = 4700
	// points. Sixteen entries in pages of five explain the four keys.
	EXPECT_EQ(t.row_text(2).substr(0, 20), " 16.     4700  Rank1");
	EXPECT_EQ(t.row_text(6).substr(0, 4), "    ");

	// Without a score file.
	close(highscore_fd);
	highscore_fd = -1;
	t.script_keys(" ");
	predict_score();
	EXPECT_EQ(t.waits(), 10);
	EXPECT_EQ(t.row_text(0).rfind("Score file unavailable.", 0), 0u) << t.row_text(0);
	// The message is 23 characters long and a blank follows, so the prompt starts at column 24.
	EXPECT_EQ(t.row_text(0).find("-more-"), 24u);
}

TEST_F(ScoreTest, PredictionPastTheLastRecordIsShownLast)
{
	write_records(ranked(3, 9000, 1000));
	open_scores();
	HeadlessTerm t(80, 24);
	t.script_keys(" ");
	predict_score();
	EXPECT_EQ(t.waits(), 1);
	// The records hold 9000, 8000 and 7000 points, so 5400 comes after them all as the fourth
	// entry, at row 2 + 4 * 3 = 14.
	EXPECT_EQ(t.row_text(14).substr(0, 20), "  4.     5400  Mira ");
	EXPECT_EQ(row_attr(t, 14), TERM_LIGHT_GREEN);
	EXPECT_EQ(t.row_text(18).substr(0, 4), "    ");
}

TEST_F(ScoreTest, ShowScoresCommandEndsTheProgram)
{
	write_records(ranked(7));
	// The statement runs in a child process, because display_scores() ends the program. The test
	// does not open the score file, so the command has to find it in the apex directory itself.
	EXPECT_EXIT(
		{
			HeadlessTerm t(80, 24);
			t.script_keys("a");  // the one page
			t.script_keys("b");  // "[Press any key to quit.]"
			display_scores(0, 5);
		},
		::testing::ExitedWithCode(0), "");
	// With the file gone the command must fail with exit code 1, and the expected text is matched
	// against what the child prints to standard error.
	fs::remove(score_path_);
	EXPECT_EXIT(
		{
			HeadlessTerm t(80, 24);
			display_scores(0, 5);
		},
		::testing::ExitedWithCode(1), "Score file unavailable.");
}

}  // namespace
