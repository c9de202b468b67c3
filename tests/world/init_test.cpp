// Start-up on a temporary library built from the fixture data files: the
// screen it shows, the caches it writes and reuses, the tables it builds,
// and the ways it ends the program.
#include "world/init.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/alloc.h"
#include "objects/kind.h"
#include "objects/ego.h"
#include "objects/object.h"
#include "objects/store.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/term.h"
#include "platform/util.h"
#include "player/player.h"
#include "support/headless_term.h"
#include "support/info_fixture.h"
#include "support/message_capture.h"
#include "support/temp_lib.h"
#include "world/feature.h"
#include "world/info.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs init_vesklar on throwaway libraries and checks the rows drawn, the files written and the
// tables filled. The text files in edit/ are parsed into .raw caches in data/, later starts read
// those caches while they are current, and the allocation and store tables are built from the
// result. The fixture's start selects the library before it initialises the game, and TearDown
// cleans up whatever a test left running. Start-ups that end the program run in a child process,
// where their output is matched. The notes listed here are in the order of the start-up steps, so
// a step added or moved there changes this list too.
const std::vector<std::string> kNotes = {
	"[Initializing array sizes...]",
	"[Initializing arrays... (features)]",
	"[Initializing arrays... (objects)]",
	"[Initializing arrays... (artifacts)]",
	"[Initializing arrays... (ego-items)]",
	"[Initializing arrays... (monsters)]",
	"[Initializing arrays... (vaults)]",
	"[Initializing arrays... (wilderness)]",
	"[Initializing arrays... (histories)]",
	"[Initializing arrays... (races)]",
	"[Initializing arrays... (classes)]",
	"[Initializing arrays... (owners)]",
	"[Initializing arrays... (prices)]",
	"[Initializing arrays... (other)]",
	"[Initializing arrays... (alloc)]",
	"[Loading basic user pref file...]",
	"[Initialization complete]",
};

std::string trim(const std::string &s)
{
	// Only trailing blanks go; the left margin stays because the notes are compared with their
	// column. A row of nothing but blanks has no last character and gives an empty string.
	std::size_t end = s.find_last_not_of(' ');
	return (end == std::string::npos) ? "" : s.substr(0, end + 1);
}

// The texts the bottom row showed, one per refresh that changed it: the
// device row is rebuilt from the hook calls, since a refresh only sends the
// cells that changed.
std::vector<std::string> bottom_row_history(const HeadlessTerm &t)
{
	// The model of the device row starts blank and keeps its contents between calls, since a text
	// call may carry only part of a note.
	std::string row(80, ' ');
	std::vector<std::string> seen;
	for (const HookCall &c : t.calls()) {
		if (c.kind == HookCall::Text && c.y == 23) {
			// Overwrites exactly as many cells as the call brings, so the row keeps its 80
			// columns.
			row.replace(c.x, c.chars.size(), c.chars);
		} else if (c.kind == HookCall::Wipe && c.y == 23) {
			row.replace(c.x, c.n, std::string(c.n, ' '));
		} else if (c.kind == HookCall::Xtra && c.n == TERM_XTRA_FRESH) {
			std::string now = trim(row);
			// Blank rows are dropped, and so is a refresh that shows the same text as the one
			// before it. The result counts changes of the note, not refreshes.
			if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
		}
	}
	return seen;
}

std::vector<FileStamp> cache_stamps(const TempLib &lib)
{
	std::vector<FileStamp> out;
	// Stamps come in the order of kDataFiles, so two results can be compared index by index and an
	// index leads back to the file's name.
	for (const std::string &f : kDataFiles) out.push_back(lib.stamp("data/" + f + ".raw"));
	return out;
}

class InitTest : public ::testing::Test {
protected:
	void start()
	{
		// Has to come before init_vesklar, which reads its files from the library in use.
		lib.use();
		init_vesklar();
		started = true;
	}
	void stop()
	{
		cleanup_vesklar();
		started = false;
	}
	void TearDown() override
	{
		// A test may have called stop itself; the flag keeps the cleanup from running twice.
		if (started) stop();
	}

	// Declared first and therefore destroyed last, after the terminal and the library are gone.
	StartUpGuard keep_;
	TempLib lib;
	HeadlessTerm term{80, 24};
	bool started = false;
};

// A monotonic clock that moves on by `step_us` at every reading.
class SteppingClock {
public:
	explicit SteppingClock(std::int64_t step_us) : saved_(sys_clock)
	{
		// The replacement clock is a lambda without captures, so its time and step have to be
		// static. Two of these alive at once would share them, and each new one starts the time
		// again from zero.
		step_ = step_us;
		now_ = 0;
		sys_clock.mono_us = [] { return now_ += step_; };
	}
	// Puts the whole set of clock functions back, so the fake one lasts only as long as the
	// object.
	~SteppingClock() { sys_clock = saved_; }
	// A copy would restore the saved clock a second time when it was destroyed.
	SteppingClock(const SteppingClock &) = delete;
	SteppingClock &operator=(const SteppingClock &) = delete;

private:
	sys_clock_ops saved_;
	static inline std::int64_t now_ = 0;
	static inline std::int64_t step_ = 0;
};

TEST_F(InitTest, FirstStartShowsNewsAndNotesAndWritesEveryCacheAndTheScoreFile)
{
	ASSERT_FALSE(lib.exists("apex/scores.raw"));
	// Each reading is 5000 microseconds after the last, long enough that no note is held back by
	// the refresh interval and every one can be expected.
	SteppingClock slow_machine(5000);
	start();

	std::string news = trim(term.row_text(0));
	EXPECT_TRUE(news == "news 1" || news == "news 2" || news == "news 3" || news == "news 4") << news;
	EXPECT_EQ(trim(term.row_text(1)), "second line");
	std::vector<std::string> notes;
	// Notes are drawn from column 20 on, and the cells before it stay blank.
	for (const std::string &n : kNotes) notes.push_back(std::string(20, ' ') + n);
	EXPECT_EQ(bottom_row_history(term), notes);
	EXPECT_EQ(term.row_text(23).substr(0, 20), std::string(20, ' '));
	EXPECT_EQ(term.attr_at(20, 23), TERM_WHITE);

	ASSERT_TRUE(lib.exists("apex/scores.raw"));
	// The score file is created empty.
	EXPECT_EQ(lib.read("apex/scores.raw"), "");
	for (const std::string &f : kDataFiles) {
		EXPECT_TRUE(lib.exists("data/" + f + ".raw")) << f;
		// A finished cache must not leave its temporary file behind.
		EXPECT_FALSE(lib.exists("data/" + f + ".raw.tmp")) << f;
	}
}

// Notes that come quicker than the refresh interval are not each sent to
// the terminal; the last one always is.
TEST_F(InitTest, QuickNotesShareARefreshAndTheLastIsAlwaysShown)
{
	const struct {
		// With a step of 0 no time passes, so only the final note is sure to be sent. At 2500
		// about every second note gets through: 17 notes / 2 = 8, where 7 to 9 are accepted.
		std::int64_t step_us;
		std::size_t shown;
	} cases[] = {{0, 1}, {2500, kNotes.size() / 2}};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.step_us);
		// Without this the history would still hold the notes of the previous round.
		term.clear_calls();
		{
			// The inner block ends the fake clock right after the start, before the history is
			// examined.
			SteppingClock clock(c.step_us);
			start();
		}
		std::vector<std::string> history = bottom_row_history(term);
		ASSERT_FALSE(history.empty());
		EXPECT_EQ(history.back(), std::string(20, ' ') + kNotes.back());
		EXPECT_NEAR(static_cast<double>(history.size()), static_cast<double>(c.shown), 1.0);
		stop();
	}
}

TEST_F(InitTest, AnExistingScoreFileIsKept)
{
	lib.write("apex/scores.raw", "old scores");
	start();
	EXPECT_EQ(lib.read("apex/scores.raw"), "old scores");
}

TEST_F(InitTest, NextStartReadsEveryCacheAndParsesNoText)
{
	start();
	std::vector<FileStamp> first = cache_stamps(lib);
	// The name field is an offset into r_name. The text is copied into a string because stop frees
	// the table it points to.
	std::string dog = r_name + r_info[1].name;
	stop();

	// A parse would rewrite its cache under a new inode.
	start();
	EXPECT_EQ(cache_stamps(lib), first);
	EXPECT_EQ(std::string(r_name + r_info[1].name), dog);
	stop();

	// Without any text file the caches are all there is.
	for (const std::string &f : kDataFiles) lib.remove("edit/" + f + ".txt");
	start();
	EXPECT_EQ(cache_stamps(lib), first);
	EXPECT_EQ(std::string(r_name + r_info[1].name), dog);
}

TEST_F(InitTest, ANewerTextRebuildsOnlyItsOwnCache)
{
	start();
	stop();

	const std::int64_t base = 1700000000;
	for (const std::string &f : kDataFiles) {
		lib.set_mtime("edit/" + f + ".txt", base);
		// Every cache is ten seconds newer than its text, so all are current until the two changes
		// below.
		lib.set_mtime("data/" + f + ".raw", base + 10);
	}
	// Taken after the times were set, so any difference found later was made by the start itself.
	std::vector<FileStamp> before = cache_stamps(lib);

	// Equal times count as current.
	lib.set_mtime("edit/vault.txt", base + 10);
	// One second newer does not.
	lib.set_mtime("edit/monster.txt", base + 11);
	start();

	std::vector<FileStamp> after = cache_stamps(lib);
	for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
		if (kDataFiles[i] == "monster") {
			// A new stamp means the cache was written again. The vault text has the same time as
			// its cache and must fall in the other branch.
			EXPECT_NE(after[i], before[i]) << kDataFiles[i];
		} else {
			EXPECT_EQ(after[i], before[i]) << kDataFiles[i];
		}
	}
}

TEST_F(InitTest, TablesAreAllocatedFromTheLimitsAndFreedAgain)
{
	start();
	ASSERT_NE(z_info, nullptr);
	// The two limits come from the fixture's own data file, so they change with it.
	EXPECT_EQ(z_info->o_max, 64);
	EXPECT_EQ(z_info->r_max, 16);
	ASSERT_NE(o_list, nullptr);
	ASSERT_NE(m_list, nullptr);
	ASSERT_NE(l_list, nullptr);
	// Zero-filled: the last slot of each list is empty.
	EXPECT_EQ(o_list[z_info->o_max - 1].k_idx, 0);
	EXPECT_EQ(m_list[z_info->m_max - 1].r_idx, 0);
	EXPECT_EQ(l_list[z_info->r_max - 1].r_sights, 0);

	stop();
	// After the cleanup the pointers must be null, not left pointing at freed memory.
	EXPECT_EQ(z_info, nullptr);
	EXPECT_EQ(o_list, nullptr);
	EXPECT_EQ(k_info, nullptr);
	EXPECT_EQ(alloc_kind_table, nullptr);
	EXPECT_EQ(store[0].stock, nullptr);
}

TEST_F(InitTest, OptionsTakeTheirDefaultsAndThePrefFileIsRun)
{
	// Each option is set to the opposite of its default and each window flag to all ones, so a
	// value that the start fails to write shows up.
	for (int i = 0; i < OPT_MAX; ++i) op_ptr->opt[i] = !option_norm[i];
	for (u32b &w : op_ptr->window_flag) w = 0xFFFFFFFF;

	// The hooks are plain lambdas without captures, so they can reach only static variables. Those
	// outlive the test and are cleared by hand before use.
	static std::vector<std::string> ran;
	static bool view_built;
	ran.clear();
	view_built = false;
	vinfo_init_hook = []() -> errr { view_built = true; return 0; };
	process_pref_file_hook = [](cptr name) -> errr {
		ran.push_back(name);
		return -1;  // a missing file is no error
	};
	start();

	for (int i = 0; i < OPT_MAX; ++i) EXPECT_EQ(op_ptr->opt[i], option_norm[i]) << i;
	for (u32b w : op_ptr->window_flag) EXPECT_EQ(w, 0u);
	EXPECT_TRUE(view_built);
	// The file is asked for exactly once, and the failure returned by the hook does not stop the
	// start.
	EXPECT_EQ(ran, std::vector<std::string>{"pref.prf"});
}

TEST_F(InitTest, TextlessArraysStillReadOffsetZeroAsEmpty)
{
	start();
	// The terrain file writes no text.
	EXPECT_EQ(f_head.text_size, 0u);
	// Even an array without any text needs a valid buffer, because records refer to their text by
	// offset and offset 0 has to read as an empty string.
	ASSERT_NE(f_text, nullptr);
	EXPECT_STREQ(f_text + f_info[1].text, "");
	ASSERT_NE(k_name, nullptr);
	EXPECT_STREQ(k_name + 0, "");
}

// ---------------------------------------------------------------------------
// Allocation tables, from the fixture kinds, races and ego types.

void expect_sorted_by_level(const alloc_entry *table, int size)
{
	for (int i = 1; i < size; ++i) {
		// Within one level the indices may be equal as well as rising, since a kind can have two
		// pairs at the same level.
		bool ordered = table[i - 1].level < table[i].level ||
		               (table[i - 1].level == table[i].level && table[i - 1].index <= table[i].index);
		EXPECT_TRUE(ordered) << "entry " << i;
	}
}

TEST_F(InitTest, KindTableHoldsEveryAllocationPairByLevel)
{
	start();
	int pairs = 0;
	for (int k = 1; k < z_info->k_max; ++k) {
		// A kind has four pairs of level and chance; a chance of 0 marks an unused pair, which
		// gets no entry.
		for (int j = 0; j < 4; ++j) pairs += (k_info[k].chance[j] != 0);
	}
	ASSERT_GT(pairs, 0);
	ASSERT_EQ(alloc_kind_size, pairs);
	expect_sorted_by_level(alloc_kind_table, alloc_kind_size);

	// Every pair appears once with 100 / chance in all three chances.
	for (int k = 1; k < z_info->k_max; ++k) {
		for (int j = 0; j < 4; ++j) {
			if (!k_info[k].chance[j]) continue;
			int found = 0;
			for (int i = 0; i < alloc_kind_size; ++i) {
				const alloc_entry &e = alloc_kind_table[i];
				if (e.index == k && e.level == k_info[k].locale[j]) {
					++found;
					// Whole-number division: a chance of 2 gives 50 and a chance of 3 gives 33.
					EXPECT_EQ(e.prob1, 100 / k_info[k].chance[j]);
					EXPECT_EQ(e.prob2, e.prob1);
					EXPECT_EQ(e.prob3, e.prob1);
					EXPECT_EQ(e.total, 0);
				}
			}
			// At least one, because two pairs of a kind with the same level match each other's
			// entries.
			EXPECT_GE(found, 1) << "kind " << k << " pair " << j;
		}
	}
	// The ration (A:0/1:5/2) comes first: level 0, probability 100; its
	// level-5 pair has 50.
	EXPECT_EQ(alloc_kind_table[0].index, 1);
	EXPECT_EQ(alloc_kind_table[0].level, 0);
	EXPECT_EQ(alloc_kind_table[0].prob1, 100);
}

TEST_F(InitTest, RaceTableLeavesOutRarityZeroAndTheLastRace)
{
	// The last race (15) is made drawable in the fixture copy, and a race
	// of rarity 0 is added: neither may enter the table.
	std::string text = lib.read("edit/monster.txt");
	// In the W line the first number is the level and the second the rarity. Race 14 thus has
	// rarity 0 and race 15 rarity 5, and 15 is the last index with r_max at 16.
	text += "\nN:14:Never drawn\nG:x:w\nI:110:1d1:1:1:1\nW:0:0:0:0\n"
	        "\nN:15:Last race\nG:y:w\nI:110:1d1:1:1:1\nW:0:5:0:0\n";
	lib.write("edit/monster.txt", text);
	start();

	// Shows that race 15 really was loaded, so its absence below is the work of the table and not
	// of the parser.
	ASSERT_STREQ(r_name + r_info[15].name, "Last race");
	ASSERT_EQ(r_info[15].rarity, 5);
	expect_sorted_by_level(alloc_race_table, alloc_race_size);
	int expected = 0;
	// The bound stops one short of the usual one to leave out the last race, and the test for
	// rarity drops race 14.
	for (int r = 1; r < z_info->r_max - 1; ++r) expected += (r_info[r].rarity != 0);
	EXPECT_EQ(alloc_race_size, expected);
	for (int i = 0; i < alloc_race_size; ++i) {
		const alloc_entry &e = alloc_race_table[i];
		EXPECT_NE(e.index, 15);
		EXPECT_NE(e.index, 14);
		EXPECT_EQ(e.prob1, 100 / r_info[e.index].rarity);
		EXPECT_EQ(e.level, r_info[e.index].level);
	}
	// The scruffy dog (level 0, rarity 1) is the town monster.
	EXPECT_EQ(alloc_race_table[0].index, 1);
	EXPECT_EQ(alloc_race_table[0].prob1, 100);
}

TEST_F(InitTest, EgoTableOrdersByLevelAndDividesTheRarity)
{
	start();
	expect_sorted_by_level(alloc_ego_table, alloc_ego_size);
	int expected = 0;
	// Types of rarity 0 have no entry, which also keeps the division by the rarity from meeting a
	// zero.
	for (int e = 1; e < z_info->e_max; ++e) expected += (e_info[e].rarity != 0);
	ASSERT_EQ(alloc_ego_size, expected);
	for (int i = 0; i < alloc_ego_size; ++i) {
		const alloc_entry &a = alloc_ego_table[i];
		EXPECT_EQ(a.level, e_info[a.index].level);
		EXPECT_EQ(a.prob1, 100 / e_info[a.index].rarity);
	}
}

TEST_F(InitTest, ChanceAboveOneHundredGivesProbabilityZero)
{
	std::string text = lib.read("edit/object.txt");
	// The A line gives two pairs: level 0 with chance 3 and level 9 with chance 150.
	text += "\nN:6:& Odd Thing~\nG:~:w\nI:5:9:0\nW:0:0:1:1\nA:0/3:9/150\n";
	lib.write("edit/object.txt", text);
	start();
	int seen = 0;
	for (int i = 0; i < alloc_kind_size; ++i) {
		const alloc_entry &e = alloc_kind_table[i];
		if (e.index != 6) continue;
		++seen;
		// 100 / 3 = 33, while 100 / 150 rounds down to 0. The second pair keeps its entry in the
		// table but has no weight, so both are still seen.
		EXPECT_EQ(e.prob1, (e.level == 0) ? 33 : 0) << "level " << int(e.level);
	}
	EXPECT_EQ(seen, 2);
}

// ---------------------------------------------------------------------------
// Store tables.

std::vector<int> store_kinds(int s)
{
	// Only the first table_num entries are filled; table_size is the room that was allocated.
	return std::vector<int>(store[s].table, store[s].table + store[s].table_num);
}

TEST_F(InitTest, StoreTablesTakeTheFirstKindOfEachStockPair)
{
	start();
	for (int s = 0; s < MAX_STORES; ++s) {
		EXPECT_EQ(store[s].stock_size, STORE_INVEN_MAX) << s;
		EXPECT_NE(store[s].stock, nullptr) << s;
		// These two have shelves like the other stores but no table of kinds to choose from.
		if (s == STORE_BLACK_MARKET || s == STORE_HOME) {
			EXPECT_EQ(store[s].table_size, 0) << s;
			EXPECT_EQ(store[s].table, nullptr) << s;
		} else {
			EXPECT_EQ(store[s].table_size, STORE_CHOICES) << s;
			EXPECT_NE(store[s].table, nullptr) << s;
		}
	}
	// Fixture kinds: 1 ration (80:35), 2 dagger (23:4), 4 potion (75:30),
	// 5 soft leather armour (36:2).  A pair listed twice is offered twice;
	// pairs with no kind are left out.
	EXPECT_EQ(store_kinds(STORE_GENERAL), (std::vector<int>{1, 1, 1}));
	EXPECT_EQ(store_kinds(STORE_ARMOURY), (std::vector<int>{5, 5}));
	EXPECT_EQ(store_kinds(STORE_WEAPONSMITH), (std::vector<int>{2}));
	EXPECT_EQ(store_kinds(STORE_ALCHEMIST), (std::vector<int>{4}));
	EXPECT_EQ(store_kinds(STORE_VENDING_MACHINE), (std::vector<int>{}));
}

// ---------------------------------------------------------------------------
// Fatal start-ups.  The child prints the messages of the top line after the
// quit hook so that they can be matched with the final line.

void print_messages_on_quit(cptr)
{
	// Counts down from the highest age, so the messages are printed oldest first and the patterns
	// can list them in the order they were given.
	for (int age = message_num() - 1; age >= 0; --age) {
		std::fprintf(stderr, "message: %s\n", message_str(static_cast<s16b>(age)));
	}
}

// One way to spoil a library and the report that must follow. The expected text is a regular
// expression searched for in the child's error output, which is why its literal dots are escaped.
struct FatalCase {
	cptr what;
	void (*spoil)(const TempLib &lib);
	cptr expect;
};

const FatalCase kFatalCases[] = {
	{"parse error",
	 [](const TempLib &lib) { lib.write("edit/terrain.txt", "V:0.6.0\nN:1:floor\nN:1:again\n"); },
	 "message: Error at line 3 of 'terrain'\\.\n"
	 "message: Record 1 contains a 'non-sequential records' error\\.\n"
	 "message: Parsing 'N:1:again'\\.\n"
	 ".*Error in 'terrain\\.txt' file\\."},
	{"bad flag",
	 [](const TempLib &lib) {
		 // The record is added to the end of the valid file, so everything before it parses and
		 // only the unknown flag can be the cause.
		 lib.write("edit/ego_item.txt", lib.read("edit/ego_item.txt") + "\nN:5:of Doom\nF:NOT_A_FLAG\n");
	 },
	 "Record 5 contains a 'invalid flag specification' error\\.\n"
	 "message: Parsing 'F:NOT_A_FLAG'\\.\n"
	 ".*Error in 'ego_item\\.txt' file\\."},
	{"error found at the end of the file",
	 [](const TempLib &lib) { lib.write("edit/vault.txt", "V:0.6.0\nN:1:Bad\nX:7:5:3:5\nD:%%%%%\n"); },
	 "message: Error at line 4 of 'vault'\\.\n"
	 "message: Record 1 contains a 'value out of bounds' error\\.\n"
	 "message: Parsing 'D:%%%%%'\\.\n"
	 ".*Error in 'vault\\.txt' file\\."},
	{"no news",
	 [](const TempLib &lib) { lib.remove("file/news.txt"); },
	 "Cannot access the '.*file/news\\.txt' file!\n"
	 ".*The 'lib' directory is probably missing or broken\\.\n"
	 ".*Perhaps the archive was not extracted correctly\\.\n"
	 ".*See the 'README' file for more information\\.\n"
	 ".*Fatal Error\\."},
	{"no text and no cache", [](const TempLib &lib) { lib.remove("edit/vault.txt"); },
	 "Cannot open 'vault\\.txt' file\\."},
	{"text file that never ends its first line",
	 [](const TempLib &lib) {
		 lib.remove("edit/vault.txt");
		 // The device yields zero bytes without end and never a newline, so a reader that waited
		 // for the end of the line would never return.
		 std::filesystem::create_symlink("/dev/zero", lib.path("edit/vault.txt"));
	 },
	 "message: Error at line 1 of 'vault'\\.\n"
	 "message: Record -1 contains a 'parse error' error\\.\n"
	 ".*Error in 'vault\\.txt' file\\."},
	{"text file that is a directory",
	 [](const TempLib &lib) {
		 lib.remove("edit/vault.txt");
		 // A directory can sometimes be opened like a file and fails only when read; it must be
		 // reported as one that cannot be opened.
		 std::filesystem::create_directory(lib.path("edit/vault.txt"));
	 },
	 "Cannot open 'vault\\.txt' file\\."},
	{"no town monsters",
	 [](const TempLib &lib) {
		 // The only race lives at level 9, so the table has no entry at level 0, which is what the
		 // town draws from.
		 lib.write("edit/monster.txt", "V:0.6.0\nN:1:Deep one\nG:d:w\nI:110:1d1:1:1:1\nW:9:1:0:0\n");
	 },
	 "No town monsters!"},
	{"no town objects",
	 [](const TempLib &lib) {
		 // Likewise the only kind has a single pair, at level 9.
		 lib.write("edit/object.txt", "V:0.6.0\nN:1:& Deep Thing~\nG:~:w\nI:5:1:0\nW:0:0:1:1\nA:9/1\n");
	 },
	 "No town objects!"},
	{"no data directory",
	 [](const TempLib &lib) {
		 std::filesystem::remove_all(lib.path("data"));
		 // An ordinary file takes the directory's name, so no cache can be made inside it. The
		 // limits are the first file to need one, so they appear in the message.
		 lib.write("data", "not a directory");
	 },
	 "Cannot create the '.*data/limits\\.raw' file!"},
	{"score file cannot be made",
	 [](const TempLib &lib) { std::filesystem::remove_all(lib.path("apex")); },
	 "Cannot create the '.*apex/scores\\.raw' file!\n"
	 ".*The 'lib' directory is probably missing or broken\\."},
};

TEST_F(InitTest, FatalStartupsEndWithTheirMessages)
{
	for (const FatalCase &c : kFatalCases) {
		SCOPED_TRACE(c.what);
		// Every case gets a library of its own, so the damage does not add up from one to the
		// next.
		TempLib broken;
		c.spoil(broken);
		// The block runs in a child process. The quit hook, the terminal and the half-built tables
		// vanish with it, and the next case starts clean.
		EXPECT_EXIT(
			{
				HeadlessTerm t(80, 24);
				t.on_script_end(ESCAPE, 100);
				MessageCapture capture;
				quit_aux = print_messages_on_quit;
				broken.use();
				init_vesklar();
			},
			::testing::ExitedWithCode(1), c.expect);
	}
}

// The report of a broken library reaches the player: it is written only
// once the display has been given back.
TEST_F(InitTest, ABrokenLibraryIsReportedAfterTheDisplayIsClosed)
{
	lib.remove("file/news.txt");
	// The hook's line comes first in the pattern, so the test fails if the report is written
	// before the display is closed.
	EXPECT_EXIT(
		{
			HeadlessTerm t(80, 24);
			quit_aux = [](cptr) { std::fprintf(stderr, "display closed\n"); };
			lib.use();
			init_vesklar();
		},
		::testing::ExitedWithCode(1),
		"display closed\n"
		".*Cannot access the '.*file/news\\.txt' file!\n"
		".*The 'lib' directory is probably missing or broken\\.\n"
		".*Perhaps the archive was not extracted correctly\\.\n"
		".*See the 'README' file for more information\\.\n"
		".*Fatal Error\\.");
}

}  // namespace
