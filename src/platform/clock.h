// The one clock of the program.  Every read of the time and every sleep goes
// through `sys_clock`, so a test can swap in a virtual clock whose sleeps
// advance time at once and whose readings are repeatable.
#pragma once

#include "platform/basic_types.h"

#include <cstdint>

struct sys_clock_ops {
	std::int64_t (*mono_us)();            // monotonic microseconds
	std::int64_t (*wall_us)();            // microseconds since the epoch
	void (*sleep_us)(std::int64_t usec);  // pause the program
};

// The clock in use; starts as the real one.
extern sys_clock_ops sys_clock;

// The real clock (clock_gettime and nanosleep).
extern const sys_clock_ops sys_clock_real;

std::int64_t sys_mono_us();
std::int64_t sys_wall_us();
void sys_sleep_us(std::int64_t usec);
void sys_delay_ms(int msec);

// Seconds since the epoch, as time() gives them: seeds and time stamps.
std::int64_t sys_time_seconds();

// Wall time in tenths of a second, wrapping as a 32-bit signed value.
s32b sys_time_tenths();
