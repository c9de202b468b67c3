// The clock: the virtual twin advances at once on a sleep and is put back
// afterwards, and the tenths used for time stamps wrap cleanly.
#include "platform/clock.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

TEST(Clock, VirtualSleepAdvancesTimeAtOnceAndIsRestored)
{
	{
		VirtualClock clock(10LL * 1000000);
		std::int64_t before = sys_mono_us();
		sys_delay_ms(250);
		EXPECT_EQ(sys_mono_us() - before, 250000);
		EXPECT_EQ(sys_time_seconds(), 10);
		EXPECT_EQ(sys_time_tenths(), 102);
		EXPECT_EQ(clock.sleeps(), 1);
	}
	EXPECT_EQ(sys_clock.mono_us, sys_clock_real.mono_us);
}

TEST(Clock, TenthsWrapWithoutOverflow)
{
	VirtualClock clock((std::int64_t{1} << 32) * 100000 + 700000);
	EXPECT_EQ(sys_time_tenths(), 7);
}
