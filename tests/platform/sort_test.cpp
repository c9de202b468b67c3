// The hook-driven quicksort on every shape of input, and its bounds with a
// comparison that breaks the contract.
#include "platform/sort.h"

#include "support/global_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Keys in u, a tag per element in v: the tags show that the hooks move
// whole elements of parallel arrays together.
bool comp_keys(vptr u, vptr, int a, int b)
{
	const int *key = static_cast<const int *>(u);
	return key[a] <= key[b];
}

void swap_both(vptr u, vptr v, int a, int b)
{
	std::swap(static_cast<int *>(u)[a], static_cast<int *>(u)[b]);
	std::swap(static_cast<int *>(v)[a], static_cast<int *>(v)[b]);
}

struct SortCase {
	const char *name;
	std::vector<int> keys;
};

std::vector<int> random_keys(unsigned seed, int n, int spread)
{
	std::mt19937 gen(seed);
	std::uniform_int_distribution<int> dist(0, spread);
	std::vector<int> out(n);
	for (int &k : out) k = dist(gen);
	return out;
}

std::vector<int> ramp(int n, int step)
{
	std::vector<int> out(n);
	for (int i = 0; i < n; ++i) out[i] = step > 0 ? i : n - i;
	return out;
}

TEST(VekSort, SortsEveryShapeOfInputAndKeepsPairsTogether)
{
	const SortCase cases[] = {
		{"empty", {}},
		{"one", {5}},
		{"two reversed", {2, 1}},
		{"sorted", ramp(500, 1)},
		{"reversed", ramp(500, -1)},
		{"all equal", std::vector<int>(300, 7)},
		{"few distinct", random_keys(1, 400, 3)},
		{"random", random_keys(2, 1000, 100000)},
		{"organ pipe", {1, 3, 5, 7, 9, 8, 6, 4, 2, 0}},
	};
	for (const SortCase &c : cases) {
		std::vector<int> keys = c.keys;
		std::vector<int> tags(keys.size());
		for (std::size_t i = 0; i < tags.size(); ++i) tags[i] = static_cast<int>(i);

		GlobalGuard keep_comp(vek_sort_comp, comp_keys);
		GlobalGuard keep_swap(vek_sort_swap, swap_both);
		vek_sort(keys.data(), tags.data(), static_cast<int>(keys.size()));

		std::vector<int> expected = c.keys;
		std::sort(expected.begin(), expected.end());
		EXPECT_EQ(keys, expected) << c.name;
		for (std::size_t i = 0; i < tags.size(); ++i) {
			ASSERT_EQ(c.keys[tags[i]], keys[i]) << c.name << " at " << i;
		}
	}
}

// A comparison that is FALSE for equal elements breaks the contract, but it
// must not make the sort touch elements outside the range.
TEST(VekSort, StrictComparisonStaysInsideTheRange)
{
	static std::vector<int> seen;
	seen.clear();
	GlobalGuard keep_comp(vek_sort_comp);
	GlobalGuard keep_swap(vek_sort_swap);
	vek_sort_comp = [](vptr u, vptr, int a, int b) {
		seen.push_back(a);
		seen.push_back(b);
		const int *key = static_cast<const int *>(u);
		return key[a] < key[b];
	};
	vek_sort_swap = [](vptr u, vptr, int a, int b) {
		seen.push_back(a);
		seen.push_back(b);
		std::swap(static_cast<int *>(u)[a], static_cast<int *>(u)[b]);
	};
	std::vector<int> keys = {4, 4, 4, 1, 4, 4, 9, 4};
	vek_sort(keys.data(), nullptr, static_cast<int>(keys.size()));
	for (int i : seen) {
		ASSERT_GE(i, 0);
		ASSERT_LT(i, static_cast<int>(keys.size()));
	}
}

}  // namespace
