// The headless display module itself: keys only when the game waits, the end
// of the script, delays on the virtual clock, and the screen image.
#include "support/headless_term.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

namespace {

char wait_key()
{
	char ch = 0;
	Term_inkey(&ch, true, true);
	return ch;
}

} // namespace

TEST(HeadlessTerm, ScriptedKeysSurviveFlushesAndArriveOnePerWait)
{
	HeadlessTerm t(10, 2);
	t.script_keys("ab");
	t.script_burst("\x1fxy\r");
	Term_flush();
	Term_xtra(TERM_XTRA_NOISE, 0);
	char ch;
	EXPECT_EQ(Term_inkey(&ch, false, true), 1);  // a poll gets nothing
	EXPECT_EQ(t.keys_left(), 6);
	EXPECT_EQ(wait_key(), 'a');
	EXPECT_EQ(t.get()->key_head, t.get()->key_tail);  // 'b' still in the script
	EXPECT_EQ(wait_key(), 'b');
	// A burst arrives whole, as a device sends a special key.
	EXPECT_EQ(wait_key(), '\x1f');
	std::string rest;
	while (Term_inkey(&ch, false, true) == 0) rest += ch;
	EXPECT_EQ(rest, "xy\r");
	EXPECT_EQ(t.keys_left(), 0);
	EXPECT_EQ(t.bells(), 1);
	EXPECT_EQ(t.flushes(), 1);
}

TEST(HeadlessTerm, WaitingPastTheScriptEndsTheTest)
{
	EXPECT_EXIT(
		{
			HeadlessTerm t(10, 2);
			t.script_keys("q");
			wait_key();
			wait_key();
		},
		::testing::ExitedWithCode(1), "key script exhausted \\(1 scripted keys given, 0 fallback");
}

TEST(HeadlessTerm, FallbackKeysComeAFixedNumberOfTimes)
{
	HeadlessTerm t(10, 2);
	t.script_keys("q");
	t.on_script_end('\x1b', 2);
	EXPECT_EQ(wait_key(), 'q');
	EXPECT_EQ(wait_key(), '\x1b');
	EXPECT_EQ(wait_key(), '\x1b');
	EXPECT_EQ(t.fallback_keys_given(), 2);
	EXPECT_EXIT(wait_key(), ::testing::ExitedWithCode(1), "2 fallback keys");
}

TEST(HeadlessTerm, DelaysAdvanceTheVirtualClockAndNeverSleep)
{
	HeadlessTerm t(10, 2);
	{
		VirtualClock clock;
		std::int64_t before = sys_mono_us();
		Term_xtra(TERM_XTRA_DELAY, 450);
		EXPECT_EQ(sys_mono_us() - before, 450000);
	}
	// Under the real clock a long delay returns at once (only counted).
	std::int64_t before = sys_mono_us();
	Term_xtra(TERM_XTRA_DELAY, 60000);
	EXPECT_LT(sys_mono_us() - before, 5000000);
	EXPECT_EQ(t.delay_ms(), 60450);
}

TEST(HeadlessTerm, DumpShowsTextThenColours)
{
	HeadlessTerm t(4, 2);
	Term_putstr(0, 0, -1, TERM_LIGHT_BLUE, "ab");
	Term_putstr(1, 1, -1, TERM_YELLOW, "c");
	Term_draw(3, 1, 0x90, 'z');
	Term_fresh();
	EXPECT_EQ(t.dump(), "ab  \n c z\nBBdd\ndyd?\n");
	Term_xtra(TERM_XTRA_SOUND, 7);
	EXPECT_EQ(t.sounds(), std::vector<int>{7});
}
