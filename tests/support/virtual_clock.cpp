/*
 * Replaces sys_clock with functions over file-wide counters, so a sleep returns at once after
 * moving both readings. Constructing another VirtualClock resets the counters for all.
 */
#include "support/virtual_clock.h"

namespace {

std::int64_t g_mono;
std::int64_t g_wall;
std::int64_t g_slept;
int g_sleeps;

std::int64_t virtual_mono() { return g_mono; }
std::int64_t virtual_wall() { return g_wall; }
void virtual_sleep(std::int64_t usec)
{
	// A negative request moves no time but still counts in sleeps().
	if (usec < 0) usec = 0;
	g_mono += usec;
	g_wall += usec;
	g_slept += usec;
	++g_sleeps;
}

} // namespace

VirtualClock::VirtualClock(std::int64_t start_wall_us) : keep_clock_(sys_clock)
{
	g_mono = 0;
	g_wall = start_wall_us;
	g_slept = 0;
	g_sleeps = 0;
	sys_clock = {virtual_mono, virtual_wall, virtual_sleep};
}

VirtualClock::~VirtualClock() = default;

void VirtualClock::advance_us(std::int64_t usec)
{
	// Unlike a sleep, this leaves slept_us() and sleeps() unchanged.
	g_mono += usec;
	g_wall += usec;
}

std::int64_t VirtualClock::now_us() const { return g_mono; }
std::int64_t VirtualClock::slept_us() const { return g_slept; }
int VirtualClock::sleeps() const { return g_sleeps; }
