// The graphical module's parts that need no display: the window layout as
// "vekdos.cfg" gives it (defaults, names in any case, values that would
// break a window), the game colours' palette entries, the choice of songs,
// the sound events that cannot play, the options menu's Escape, resolution
// and save keys, and the start without a display, which must leave nothing
// changed so the text module can take over.
#include "platform/main_dos.h"

#include "platform/keycodes.h"
#include "platform/main.h"
#include "platform/message.h"
#include "platform/sys/alport.h"
#include "platform/term.h"
#include "platform/util.h"
#include "support/global_guard.h"
#include "support/headless_term.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs each configuration test in a fresh temporary directory with the library started headless,
// so the one "vekdos.cfg" in reach is the one the test wrote. use_config writes and loads that
// file, dos_read_mode turns it into a layout, and read_config gives back the text on disk once the
// options menu has changed it. The volumes and switches the menu works on are globals, so the
// fixture keeps copies of them. Tests that need neither file nor library stand outside the
// fixture.
class DosConfigTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// mkdtemp fills in the X's in place, so this has to be a writable array and not a pointer
		// to a literal.
		char tmpl[] = "/tmp/vekdosXXXXXX";
		ASSERT_NE(mkdtemp(tmpl), nullptr);
		dir_ = tmpl;
		// Taken before the change of directory, or there would be no way back.
		old_ = fs::current_path();
		fs::current_path(dir_);
		ASSERT_TRUE(alport::start_headless());
	}
	// The order matters: the library is stopped while its configuration file's directory still
	// exists, and the process leaves the directory before it is removed.
	void TearDown() override
	{
		alport::stop();
		fs::current_path(old_);
		fs::remove_all(dir_);
	}

	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(digi_volume)> keep_digi_{digi_volume};
	GlobalGuard<decltype(midi_volume)> keep_midi_{midi_volume};
	GlobalGuard<decltype(arg_graphics)> keep_arg_graphics_{arg_graphics};
	GlobalGuard<decltype(arg_sound)> keep_arg_sound_{arg_sound};
	GlobalGuard<decltype(use_sound)> keep_sound_{use_sound};

	void use_config(const std::string &text)
	{
		// The stream is a temporary that closes at the end of the statement, so the file is
		// complete before the next line loads it. Opening it also empties the file, so nothing
		// from an earlier call remains.
		std::ofstream("vekdos.cfg") << text;
		alport::config_file("vekdos.cfg");
	}
	std::string read_config() const
	{
		std::ifstream in(dir_ / "vekdos.cfg");
		std::stringstream s;
		s << in.rdbuf();
		return s.str();
	}

	fs::path dir_;
	fs::path old_;
};

TEST_F(DosConfigTest, WithoutAFileOneWindowOf80By24CellsOf8By13OnA640By480Screen)
{
	// The directory is new and empty, so this names a file that does not exist, and the third
	// argument of each config_int call below is what comes back.
	alport::config_file("vekdos.cfg");
	EXPECT_EQ(alport::config_int("Vesklar", "Resolution", 1), 1);
	EXPECT_EQ(alport::config_int("Vesklar", "Sound", 1), 1);
	EXPECT_EQ(alport::config_int("Vesklar", "Graphics", 1), 1);

	// Unlike config_int, this takes no default from the caller; the values below are its own.
	dos_mode_layout m = dos_read_mode(1);
	EXPECT_EQ(m.screen_wid, 640);
	EXPECT_EQ(m.screen_hgt, 480);
	EXPECT_EQ(m.num_windows, 1);
	EXPECT_EQ(m.bitmap_file, "8x8.bmp");
	EXPECT_EQ(m.bitmap_wid, 8);
	EXPECT_EQ(m.bitmap_hgt, 8);
	EXPECT_EQ(m.graf_mode, "old");
	EXPECT_EQ(m.description, "");
	const dos_window_layout &w = m.windows[0];
	EXPECT_EQ(w.x, 0);
	EXPECT_EQ(w.y, 0);
	EXPECT_EQ(w.cols, 80);
	EXPECT_EQ(w.rows, 24);
	EXPECT_EQ(w.tile_wid, 8);
	EXPECT_EQ(w.tile_hgt, 13);
	EXPECT_EQ(w.font_file, "xm8x13.fnt");
}

TEST_F(DosConfigTest, AModeWithThreeWindowsIsReadWhateverTheCaseOfItsNames)
{
	// The section and key names change case from one section to the next, while the lookups keep
	// to one spelling.
	use_config("[vesklar]\nRESOLUTION = 2\n\n"
	           "[MODE-2]\nScreen_Wid = 1024\nscreen_hgt = 768\nNUM_WINDOWS = 3\n"
	           "bitmap_file = tiles.bmp\nbitmap_wid = 16\nbitmap_hgt = 16\n"
	           "graf-mode = new\ndescription = Three windows\n\n"
	           "[term-2-0]\nx = 0\ny = 0\ncols = 100\nrows = 40\ntile_wid = 10\n"
	           "tile_hgt = 16\nfont_file = big.dat\n\n"
	           "[Term-2-1]\nX = 800\nY = 10\nCOLS = 20\nROWS = 30\n\n"
	           "[TERM-2-2]\nx = 10\ny = 600\ncols = 60\nrows = 8\n");
	ASSERT_EQ(alport::config_int("Vesklar", "Resolution", 1), 2);

	dos_mode_layout m = dos_read_mode(2);
	EXPECT_EQ(m.screen_wid, 1024);
	EXPECT_EQ(m.screen_hgt, 768);
	EXPECT_EQ(m.num_windows, 3);
	EXPECT_EQ(m.bitmap_file, "tiles.bmp");
	EXPECT_EQ(m.bitmap_wid, 16);
	EXPECT_EQ(m.graf_mode, "new");
	EXPECT_EQ(m.description, "Three windows");

	EXPECT_EQ(m.windows[0].cols, 100);
	EXPECT_EQ(m.windows[0].rows, 40);
	EXPECT_EQ(m.windows[0].tile_wid, 10);
	EXPECT_EQ(m.windows[0].tile_hgt, 16);
	EXPECT_EQ(m.windows[0].font_file, "big.dat");
	EXPECT_EQ(m.windows[1].x, 800);
	EXPECT_EQ(m.windows[1].y, 10);
	EXPECT_EQ(m.windows[1].cols, 20);
	EXPECT_EQ(m.windows[1].rows, 30);
	// This window's section gives neither tile size nor font, so those fall back one by one while
	// the values it does give are kept.
	EXPECT_EQ(m.windows[1].tile_hgt, 13);
	EXPECT_EQ(m.windows[1].font_file, "xm8x13.fnt");
	EXPECT_EQ(m.windows[2].y, 600);
	EXPECT_EQ(m.windows[2].rows, 8);

	// Mode 1 is not in the file: all its defaults.
	EXPECT_EQ(dos_read_mode(1).screen_wid, 640);
	EXPECT_EQ(dos_read_mode(1).windows[0].cols, 80);
	// A mode that is not there ends the menu's list only when it says so.
	use_config("[Mode-3]\nscreen_wid = 0\n");
	// A width of 0 written in the file must come through as 0; replacing it with the 640 of an
	// absent section would hide the end of the list.
	EXPECT_EQ(dos_read_mode(3).screen_wid, 0);
}

TEST_F(DosConfigTest, ValuesThatWouldBreakAWindowAreBroughtIntoRange)
{
	// Counts are pulled to the nearest limit: windows to 1..8, columns and rows to 1..255. Tile
	// and bitmap sizes of 0 or less go back to their defaults instead, so a tile_hgt of -3 gives
	// 13 and not 1.
	struct Case {
		const char *config;
		int num_windows, cols, rows, tile_wid, tile_hgt, bitmap_wid, bitmap_hgt;
	};
	const Case cases[] = {
		{"[Mode-1]\nnum_windows = 0\n", 1, 80, 24, 8, 13, 8, 8},
		{"[Mode-1]\nnum_windows = 12\n", 8, 80, 24, 8, 13, 8, 8},
		{"[Mode-1]\nnum_windows = -3\n", 1, 80, 24, 8, 13, 8, 8},
		{"[Term-1-0]\ncols = 0\nrows = 0\n", 1, 1, 1, 8, 13, 8, 8},
		{"[Term-1-0]\ncols = 300\nrows = 1000\n", 1, 255, 255, 8, 13, 8, 8},
		{"[Term-1-0]\ncols = -5\nrows = -1\n", 1, 1, 1, 8, 13, 8, 8},
		{"[Term-1-0]\ntile_wid = 0\ntile_hgt = -3\n", 1, 80, 24, 8, 13, 8, 8},
		{"[Mode-1]\nbitmap_wid = 0\nbitmap_hgt = -16\n", 1, 80, 24, 8, 13, 8, 8},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.config);
		use_config(c.config);
		dos_mode_layout m = dos_read_mode(1);
		EXPECT_EQ(m.num_windows, c.num_windows);
		EXPECT_EQ(m.windows[0].cols, c.cols);
		EXPECT_EQ(m.windows[0].rows, c.rows);
		EXPECT_EQ(m.windows[0].tile_wid, c.tile_wid);
		EXPECT_EQ(m.windows[0].tile_hgt, c.tile_hgt);
		EXPECT_EQ(m.bitmap_wid, c.bitmap_wid);
		EXPECT_EQ(m.bitmap_hgt, c.bitmap_hgt);
	}
}

TEST(DosPalette, EachGameColourIsItsTableValueInSixBits)
{
	GlobalGuard keep_colors(vesklar_color_table);
	// Columns 1 to 3 of an entry feed the three outputs; column 0 is not part of the colour.
	// Division by 4 takes 0..255 to 0..63: 255 gives 63, 130 gives 32 and 3 gives 0.
	vesklar_color_table[TERM_ORANGE][1] = 255;
	vesklar_color_table[TERM_ORANGE][2] = 130;
	vesklar_color_table[TERM_ORANGE][3] = 3;
	byte out[16][3];
	dos_color_palette(out);
	EXPECT_EQ(out[TERM_ORANGE][0], 63);
	EXPECT_EQ(out[TERM_ORANGE][1], 32);
	EXPECT_EQ(out[TERM_ORANGE][2], 0);
	for (int c = 0; c < 16; c++)
		for (int j = 0; j < 3; j++)
			EXPECT_EQ(out[c][j], vesklar_color_table[c][j + 1] / 4) << "colour " << c;
	// The last game colour falls on the last index a byte can hold.
	EXPECT_EQ(DOS_COLOR_BASE + TERM_LIGHT_UMBER, 255);
}

TEST(DosMusic, TwoSongsAlternateOneRepeatsAndMoreNeverRepeatAtOnce)
{
	// With two songs the next one is 3 minus the current one: 1 gives 2 and 2 gives 1.
	int song = 1;
	for (int i = 0; i < 40; i++) {
		int next = dos_next_song(song, 2);
		EXPECT_EQ(next, 3 - song);
		song = next;
	}
	// A lone song has to follow itself; a rule against repeats would find nothing to play.
	for (int i = 0; i < 10; i++) EXPECT_EQ(dos_next_song(1, 1), 1);
	std::set<int> seen;
	// 0 is no song's number, so the first choice is free. After that, 200 draws are plenty for all
	// five to turn up.
	song = 0;
	for (int i = 0; i < 200; i++) {
		int next = dos_next_song(song, 5);
		EXPECT_NE(next, song);
		EXPECT_GE(next, 1);
		EXPECT_LE(next, 5);
		seen.insert(next);
		song = next;
	}
	EXPECT_EQ(seen.size(), 5u);
}

TEST_F(DosConfigTest, SongsAreTheMidiFilesOfTheDirectorySortedAndAtMost255)
{
	// "notes.txt" has the wrong ending, "mid" no dot and ".mid" no name before it, and
	// "folder.mid" is a directory, so two songs remain.
	fs::create_directory("music");
	for (const char *name : {"b.mid", "a.MID", "notes.txt", "mid", ".mid"})
		std::ofstream(fs::path("music") / name) << "x";
	fs::create_directory("music/folder.mid");
	EXPECT_EQ(dos_list_songs("music"), (std::vector<std::string>{"a.MID", "b.mid"}));
	EXPECT_TRUE(dos_list_songs("no-such-dir").empty());

	fs::create_directory("many");
	for (int i = 0; i < 300; i++) {
		char name[32];
		// The padding to three digits makes the order by name the order by number. The last name
		// kept being song254 shows that the list is sorted before it is cut to 255.
		std::snprintf(name, sizeof(name), "song%03d.mid", i);
		std::ofstream(fs::path("many") / name) << "x";
	}
	std::vector<std::string> songs = dos_list_songs("many");
	ASSERT_EQ(songs.size(), 255u);
	EXPECT_EQ(songs.front(), "song000.mid");
	EXPECT_EQ(songs.back(), "song254.mid");
}

TEST(DosSound, EventsOutsideOneTo29OrWithoutSamplesPlayNothing)
{
	// With sound on, 1 reports an event that could not be played. 1 and 29 are within the range
	// but have no sample loaded here.
	use_sound = true;
	for (int v : {-1, -1000, 0, 30, 255, 1, 29})
		EXPECT_EQ(Term_xtra_dos(TERM_XTRA_SOUND, v), 1) << "event " << v;
	// With sound off, the same event counts as dealt with and gives 0.
	use_sound = false;
	EXPECT_EQ(Term_xtra_dos(TERM_XTRA_SOUND, 1), 0);
	EXPECT_EQ(Term_xtra_dos(11, 0), 1);
}

TEST(DosStart, WithoutADisplayNothingIsOpenedAndNothingChanged)
{
	unsetenv("DISPLAY");
	// Kept for comparison, as a failed start must not leave its own quit hook behind.
	auto *hook = quit_aux;
	EXPECT_EQ(init_dos(), -1);
	EXPECT_EQ(quit_aux, hook);
	EXPECT_EQ(vesklar_term[0], nullptr);
	EXPECT_EQ(Term, nullptr);
	EXPECT_FALSE(alport::started());
}

TEST_F(DosConfigTest, OptionsMenuEscapeAsksForARedrawAndTheScreenShowsTheOptions)
{
	HeadlessTerm t(80, 24);
	use_graphics = false;
	use_sound = true;
	// The x is no menu key and must be passed over; the Escape then leaves the menu.
	t.script_keys("x\x1b");
	EXPECT_EQ(Term_user_dos(0), 0);
	// Brings the menu's text to the screen, where row_text reads it.
	Term_fresh();
	EXPECT_EQ(t.row_text(2).substr(0, 11), "DOS options");
	EXPECT_EQ(t.row_text(1).substr(45, 10), "Compiled: ");
	EXPECT_EQ(t.row_text(4).substr(5, 16), "(V) Sound Volume");
	EXPECT_EQ(t.row_text(5).substr(5, 16), "(M) Music Volume");
	EXPECT_EQ(t.row_text(7).substr(5, 19), "(G) Graphics : Off ");
	EXPECT_EQ(t.row_text(8).substr(5, 21), "(S) Sound/Music : On ");
	EXPECT_EQ(t.row_text(12).substr(5, 21), "(R) Screen resolution");
	EXPECT_EQ(t.row_text(14).substr(5, 24), "(W) Save current options");
	EXPECT_EQ(t.row_text(18).substr(0, 9), "Command: ");

	char ch = 0;
	// Looks for a key without waiting and takes it off the queue. Code 18 is Control-R, which the
	// menu put there on its way out.
	ASSERT_EQ(Term_inkey(&ch, false, true), 0);
	EXPECT_EQ(ch, 18);
	use_sound = false;
}

TEST_F(DosConfigTest, ResolutionChoiceAndSavedOptionsReachTheConfigurationFile)
{
	// Mode 3 has a width of 0 and ends the list, so the menu offers two modes.
	use_config("[Vesklar]\nResolution = 1\nSound = 1\n\n"
	           "[Mode-1]\nscreen_wid = 640\nscreen_hgt = 480\nDescription = Small\n\n"
	           "[Mode-2]\nscreen_wid = 800\nscreen_hgt = 600\nDescription = Big\n\n"
	           "[Mode-3]\nscreen_wid = 0\n\n"
	           "[sound]\ndigi_volume = 100\n");
	HeadlessTerm t(80, 24);

	// Mode 2 is chosen; a digit beyond the list means mode 1; Escape keeps
	// the choice.
	t.script_keys("R2\x1b");
	Term_user_dos(0);
	EXPECT_EQ(alport::config_int("Vesklar", "Resolution", 0), 2);
	// The first Escape leaves the choice of resolution and the second the menu itself.
	t.script_keys("R\x1b\x1b");
	Term_user_dos(0);
	EXPECT_EQ(alport::config_int("Vesklar", "Resolution", 0), 2);
	t.script_keys("R3\x1b");
	Term_user_dos(0);
	EXPECT_EQ(alport::config_int("Vesklar", "Resolution", 0), 1);

	// The volume keys stay within 0..255; W writes the volumes and switches.
	digi_volume = 254;
	midi_volume = 1;
	// Starting from 254, three plus keys reach 255 and stay there; from 1, three minus keys stop
	// at 0. An Escape closes each volume prompt before the next menu key.
	t.script_keys("V+++\x1bM---\x1bW\x1b");
	// The file gave no Graphics value, so the "Graphics = 0" found below must have been written by
	// W.
	arg_graphics = false;
	arg_sound = true;
	Term_user_dos(0);
	EXPECT_EQ(digi_volume, 255);
	EXPECT_EQ(midi_volume, 0);
	// The library is stopped before the file is read, so that changes it still holds in memory
	// have reached the disk.
	alport::stop();

	std::string text = read_config();
	EXPECT_NE(text.find("digi_volume = 255"), std::string::npos) << text;
	EXPECT_NE(text.find("midi_volume = 0"), std::string::npos) << text;
	EXPECT_NE(text.find("Graphics = 0"), std::string::npos) << text;
	EXPECT_NE(text.find("Sound = 1"), std::string::npos) << text;
	EXPECT_NE(text.find("Resolution = 1"), std::string::npos) << text;
	// Started again to load the saved file afresh. The defaults of -1 below would show up if a
	// value had not been stored.
	ASSERT_TRUE(alport::start_headless());
	alport::config_file("vekdos.cfg");
	EXPECT_EQ(alport::config_int("Sound", "digi_volume", -1), 255);
	EXPECT_EQ(alport::config_int("Vesklar", "Graphics", -1), 0);
	arg_sound = false;
}

} // namespace
