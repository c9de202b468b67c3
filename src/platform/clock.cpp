// The real clock behind sys_clock.  Sleeps always last their full length,
// even when a signal arrives, and the tenths of a second used for time
// stamps wrap as a 32-bit value without overflow.
#include "platform/clock.h"

#include <cerrno>
#include <ctime>

namespace {

std::int64_t real_mono_us()
{
	timespec ts{};
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return std::int64_t{ts.tv_sec} * 1000000 + ts.tv_nsec / 1000;
}

std::int64_t real_wall_us()
{
	timespec ts{};
	clock_gettime(CLOCK_REALTIME, &ts);
	return std::int64_t{ts.tv_sec} * 1000000 + ts.tv_nsec / 1000;
}

void real_sleep_us(std::int64_t usec)
{
	if (usec <= 0) return;
	timespec ts{static_cast<time_t>(usec / 1000000), static_cast<long>(usec % 1000000) * 1000};
	// A signal may cut the sleep short; finish it.
	while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
	}
}

} // namespace

const sys_clock_ops sys_clock_real = {real_mono_us, real_wall_us, real_sleep_us};
sys_clock_ops sys_clock = sys_clock_real;

std::int64_t sys_mono_us() { return sys_clock.mono_us(); }
std::int64_t sys_wall_us() { return sys_clock.wall_us(); }
void sys_sleep_us(std::int64_t usec) { sys_clock.sleep_us(usec); }
void sys_delay_ms(int msec) { sys_clock.sleep_us(std::int64_t{msec} * 1000); }
std::int64_t sys_time_seconds() { return sys_clock.wall_us() / 1000000; }

s32b sys_time_tenths()
{
	// Unsigned arithmetic wraps without undefined behaviour.
	return static_cast<s32b>(static_cast<u32b>(sys_clock.wall_us() / 100000));
}
