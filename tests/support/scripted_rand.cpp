// The scripted answers behind ScriptedRand; one script at a time.
#include "support/scripted_rand.h"

#include <deque>

namespace {

std::deque<s32b> g_script;
std::vector<s32b> g_ranges;

bool scripted_div(s32b m, s32b *result)
{
	// An empty script declines the draw: *result stays untouched and the range is not recorded.
	if (g_script.empty()) return FALSE;
	*result = g_script.front();
	g_script.pop_front();
	g_ranges.push_back(m);
	return TRUE;
}

}  // namespace

ScriptedRand::ScriptedRand(std::initializer_list<s32b> values) : keep_hook_(Rand_div_hook)
{
	// The script is file-wide, so this drops whatever an earlier one left over.
	g_script.assign(values.begin(), values.end());
	g_ranges.clear();
	Rand_div_hook = scripted_div;
}

ScriptedRand::~ScriptedRand()
{
	// The hook stays installed until keep_hook_ is destroyed after this body.
	g_script.clear();
	g_ranges.clear();
}

void ScriptedRand::push(s32b value)
{
	g_script.push_back(value);
}

std::size_t ScriptedRand::remaining() const
{
	return g_script.size();
}

const std::vector<s32b> &ScriptedRand::ranges() const
{
	return g_ranges;
}
