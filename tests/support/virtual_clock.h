// A virtual clock for tests: sleeping advances it at once, readings are
// repeatable.  Installing it replaces `sys_clock` until the guard dies.
#pragma once

#include "platform/clock.h"
#include "support/global_guard.h"

#include <cstdint>

class VirtualClock {
public:
	explicit VirtualClock(std::int64_t start_wall_us = 1700000000LL * 1000000);
	~VirtualClock();
	VirtualClock(const VirtualClock &) = delete;
	VirtualClock &operator=(const VirtualClock &) = delete;

	void advance_us(std::int64_t usec);
	std::int64_t now_us() const;      // monotonic reading
	std::int64_t slept_us() const;    // total of every sleep asked for
	int sleeps() const;               // how many sleeps were asked for

private:
	GlobalGuard<sys_clock_ops> keep_clock_;
};
