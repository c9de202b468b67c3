// The random-number generators: the exact streams stored games depend on,
// edge ranges, the normal table, dice and the private stream.
#include "platform/rand.h"
#include "support/global_guard.h"
#include "support/scripted_rand.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Each test starts from the generators as the program starts them, and
// leaves them as it found them.
class RandTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		Rand_quick = TRUE;
		Rand_value = 0;
		Rand_place = 0;
		std::fill(std::begin(Rand_state), std::end(Rand_state), 0u);
	}
	RandGuard keep_rand_;
	static void seed_additive(u32b seed)
	{
		Rand_quick = FALSE;
		Rand_place = 0;
		Rand_state_init(seed);
	}
	static std::vector<s32b> draws(int count, s32b m)
	{
		std::vector<s32b> out;
		for (int i = 0; i < count; ++i) out.push_back(Rand_div(m));
		return out;
	}
};

// Stored games and every seeded rebuild depend on these streams; they were
// computed once by an independent model of the generator.
TEST_F(RandTest, AdditiveStreamFromSeedIsPinned)
{
	seed_additive(12345);
	EXPECT_EQ(Rand_place, 0);
	std::vector<s32b> expected = {50, 6, 12, 67, 74, 32, 3, 34, 36, 83, 49, 69, 86, 86, 1, 61, 22, 48, 32, 46};
	EXPECT_EQ(draws(20, 100), expected);
	EXPECT_EQ(Rand_place, 20);
	EXPECT_EQ(Rand_state[20], 1975712432u);

	seed_additive(0);
	EXPECT_EQ(draws(10, 6), (std::vector<s32b>{4, 5, 0, 2, 1, 4, 3, 4, 4, 1}));
}

TEST_F(RandTest, QuickStreamIsPinned)
{
	Rand_quick = TRUE;
	Rand_value = 0;
	EXPECT_EQ(Rand_div(100), 0);
	EXPECT_EQ(Rand_value, 12345u);

	Rand_value = 0xDEADBEEF;
	EXPECT_EQ(draws(10, 1000), (std::vector<s32b>{109, 621, 417, 489, 453, 466, 161, 938, 635, 105}));
	EXPECT_EQ(Rand_value, 454387517u);
}

TEST_F(RandTest, QuickSeedRepeatsWhateverTheAdditiveStateHolds)
{
	seed_additive(1);
	Rand_quick = TRUE;
	Rand_value = 777;
	std::vector<s32b> first = draws(30, 1000);

	seed_additive(99);
	for (int i = 0; i < 17; ++i) Rand_div(50);
	Rand_quick = TRUE;
	Rand_value = 777;
	EXPECT_EQ(draws(30, 1000), first);
}

TEST_F(RandTest, DivEdgeArgumentsDrawNothingAndStayInRange)
{
	Rand_value = 4242;
	for (s32b m : {1, 0, -1, -1000, static_cast<s32b>(0x80000000u)}) {
		EXPECT_EQ(Rand_div(m), 0) << m;
		EXPECT_EQ(Rand_mod(m), 0) << m;
	}
	EXPECT_EQ(Rand_value, 4242u) << "ranges of at most one value draw nothing";

	// Ranges beyond what 28-bit draws can serve neither divide by zero nor
	// loop; they are drawn as the widest range there is.
	for (s32b m : {0x10000000, 0x10000001, 0x7fffffff}) {
		for (int i = 0; i < 50; ++i) {
			s32b r = Rand_div(m);
			EXPECT_GE(r, 0);
			EXPECT_LT(r, 0x10000000);
		}
	}
	for (int i = 0; i < 1000; ++i) {
		s32b r = Rand_div(3);
		ASSERT_TRUE(r >= 0 && r < 3);
	}
}

TEST_F(RandTest, DivIsUnbiasedAcrossTheRange)
{
	seed_additive(2024);
	std::vector<int> count(7, 0);
	for (int i = 0; i < 70000; ++i) ++count[Rand_div(7)];
	for (int c : count) EXPECT_NEAR(c, 10000, 400);
}

TEST_F(RandTest, StateInitLeavesThePlaceWhereItStartedAndBadPlacesAreSafe)
{
	Rand_place = 17;
	Rand_state_init(5);
	EXPECT_EQ(Rand_place, 17);

	// A place out of range (a damaged save file) starts again at 0.
	Rand_quick = FALSE;
	Rand_place = 500;
	Rand_div(10);
	EXPECT_EQ(Rand_place, 1);
}

TEST_F(RandTest, NormalTableFollowsItsRule)
{
	for (int i = 0; i < RANDNOR_NUM; ++i) {
		double rule = 32768.0 * std::erf((i + 0.5) / RANDNOR_STD / std::sqrt(2.0));
		EXPECT_LE(std::fabs(Rand_normal_table[i] - rule), 2.0) << i;
		if (i) {
			EXPECT_LE(Rand_normal_table[i - 1], Rand_normal_table[i]) << i;
		}
	}
	const int pinned[][2] = {{0, 206}, {1, 613}, {2, 1022}, {3, 1430}, {4, 1838}, {60, 21479}, {120, 30810},
	                         {250, 32766}, {254, 32766}, {255, 32767}};
	for (const auto &p : pinned) EXPECT_EQ(Rand_normal_table[p[0]], p[1]) << p[0];
}

TEST_F(RandTest, NormalDistributionWithFixedSeed)
{
	EXPECT_EQ(Rand_normal(10, 0), 10);
	EXPECT_EQ(Rand_normal(10, -3), 10);

	seed_additive(31337);
	const int n = 20000;
	double sum = 0;
	int within_one = 0;
	int low = 0, high = 0;
	for (int i = 0; i < n; ++i) {
		int v = Rand_normal(0, 64);
		ASSERT_GE(v, -255);
		ASSERT_LE(v, 255);
		sum += v;
		if (std::abs(v) < 64) ++within_one;
		low = std::min(low, v);
		high = std::max(high, v);
	}
	EXPECT_NEAR(sum / n, 0.0, 2.0);
	EXPECT_NEAR(static_cast<double>(within_one) / n, 0.683, 0.02);
	EXPECT_LT(low, -150);
	EXPECT_GT(high, 150);
}

TEST_F(RandTest, NormalReadsTheTableByHalving)
{
	// 32768ths: 0 and 206 give index 0, 207 index 1, the top value 255.
	struct Case { s32b tmp; s32b side; int expect; } cases[] = {
		{0, 0, 100}, {206, 99, 100}, {207, 0, 99}, {207, 50, 101}, {32767, 0, 100 - 255}, {21479, 70, 160},
	};
	for (const Case &c : cases) {
		ScriptedRand script{c.tmp, c.side};
		EXPECT_EQ(Rand_normal(100, 64), c.expect) << c.tmp << " " << c.side;
		EXPECT_EQ(script.ranges(), (std::vector<s32b>{32768, 100}));
	}
}

TEST_F(RandTest, Dice)
{
	EXPECT_EQ(damroll(0, 6), 0);
	EXPECT_EQ(damroll(3, 0), 0);
	EXPECT_EQ(damroll(-2, 6), 0);
	EXPECT_EQ(damroll(2, -6), 0);
	EXPECT_EQ(maxroll(3, 6), 18);

	seed_additive(7);
	bool seen_min = false, seen_max = false;
	for (int i = 0; i < 5000; ++i) {
		int v = damroll(3, 6);
		ASSERT_GE(v, 3);
		ASSERT_LE(v, 18);
		seen_min |= v == 3;
		seen_max |= v == 18;
	}
	EXPECT_TRUE(seen_min && seen_max);

	ScriptedRand script{5, 0, 2};
	EXPECT_EQ(damroll(3, 6), 6 + 1 + 3);
}

TEST_F(RandTest, ScriptedDrawsAreKeptInRangeAndThenFallBack)
{
	seed_additive(12345);
	{
		ScriptedRand script{3, 500, -4};
		EXPECT_EQ(Rand_div(10), 3);
		EXPECT_EQ(Rand_div(10), 9);
		EXPECT_EQ(Rand_div(10), 0);
		EXPECT_EQ(Rand_div(1), 0) << "an empty choice takes no scripted value";
		EXPECT_EQ(script.remaining(), 0u);
		EXPECT_EQ(Rand_place, 0) << "scripted draws leave the generator alone";
		EXPECT_EQ(Rand_div(100), 50) << "after the script, the seeded stream";
	}
	EXPECT_EQ(Rand_div_hook, nullptr);
}

TEST_F(RandTest, SimpleLeavesTheGameGeneratorsUntouched)
{
	VirtualClock clock(1000LL * 1000000);
	Rand_quick = FALSE;
	Rand_value = 99;
	seed_additive(3);
	const std::vector<u32b> state(std::begin(Rand_state), std::end(Rand_state));

	{
		ScriptedRand script{1};
		for (int i = 0; i < 10; ++i) Rand_simple(1000);
		EXPECT_EQ(script.remaining(), 1u) << "scripted draws belong to the game";
	}

	EXPECT_FALSE(Rand_quick);
	EXPECT_EQ(Rand_value, 99u);
	EXPECT_EQ(Rand_place, 0);
	EXPECT_EQ(std::vector<u32b>(std::begin(Rand_state), std::end(Rand_state)), state);
}

// The private stream is seeded once a process, by its first draw, and other
// tests draw from it too; so its seed is watched in a process of its own.
TEST(RandDeathTest, TheSimpleStreamIsSeededFromTheClockAtItsFirstDraw)
{
	GlobalGuard keep_style(::testing::GTEST_FLAG(death_test_style), std::string("threadsafe"));
	EXPECT_EXIT(
		{
			VirtualClock clock(1000LL * 1000000);
			std::vector<s32b> got;
			for (int i = 0; i < 10; ++i) got.push_back(Rand_simple(1000));
			// Seeded from the clock's 1000 seconds: the quick stream from that seed.
			Rand_quick = TRUE;
			Rand_value = 1000;
			std::vector<s32b> want;
			for (int i = 0; i < 10; ++i) want.push_back(Rand_div(1000));
			std::exit(got == want ? 0 : 1);
		},
		::testing::ExitedWithCode(0), "");
}

}  // namespace
