// Fixes the next results of Rand_div for a test: while a ScriptedRand lives,
// each Rand_div(m) with m > 1 takes the next scripted value (kept within
// 0..m-1 by Rand_div itself).  When the script runs out, draws come from the
// real generator again, so seed it too if the test goes on drawing.
#pragma once

#include "platform/rand.h"
#include "support/global_guard.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

class ScriptedRand {
public:
	explicit ScriptedRand(std::initializer_list<s32b> values = {});
	~ScriptedRand();
	ScriptedRand(const ScriptedRand &) = delete;
	ScriptedRand &operator=(const ScriptedRand &) = delete;

	// Appends values to the script.
	void push(s32b value);
	// Values not yet used.
	std::size_t remaining() const;
	// The ranges (m) of every Rand_div answered from the script, in order.
	const std::vector<s32b> &ranges() const;

private:
	GlobalGuard<decltype(Rand_div_hook)> keep_hook_;
};

// The game's generators as a test found them: a test that seeds or draws
// keeps one, so the next test meets the stream it would meet alone.
struct RandGuard {
	GlobalGuard<decltype(Rand_quick)> quick{Rand_quick};
	GlobalGuard<decltype(Rand_value)> value{Rand_value};
	GlobalGuard<decltype(Rand_place)> place{Rand_place};
	GlobalGuard<decltype(Rand_state)> state{Rand_state};
};
