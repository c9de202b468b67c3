// The allocator: zero lengths, strings, and running out of memory.
#include "platform/memory.h"
#include "platform/util.h"

#include "support/global_guard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Records the traffic through the allocator hooks.
std::vector<huge> g_allocs;
// Holds the lengths that callers pass when freeing, which must match those given when allocating.
std::vector<huge> g_frees;

vptr counting_alloc(huge len)
{
	g_allocs.push_back(len);
	return ::operator new(len);
}

vptr counting_free(vptr p, huge len)
{
	g_frees.push_back(len);
	::operator delete(p);
	// rnfree hands this null on, which lets a caller free and clear a pointer in one assignment.
	return nullptr;
}

class MemoryTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		g_allocs.clear();
		g_frees.clear();
		ralloc_aux = counting_alloc;
		rnfree_aux = counting_free;
	}
	// These are built before SetUp replaces the hooks, so they hold the original ones.
	GlobalGuard<decltype(ralloc_aux)> keep_alloc_{ralloc_aux};
	GlobalGuard<decltype(rnfree_aux)> keep_free_{rnfree_aux};
	GlobalGuard<decltype(rpanic_aux)> keep_panic_{rpanic_aux};
};

TEST_F(MemoryTest, ZeroLengthsCallNothing)
{
	EXPECT_EQ(ralloc(0), nullptr);
	vptr p = ralloc(16);
	// The block is still owned after this call, so p stays valid for the real free below.
	EXPECT_EQ(rnfree(p, 0), nullptr);
	EXPECT_EQ(g_frees.size(), 0u) << "a zero length leaves the block allocated";
	p = rnfree(p, 16);
	EXPECT_EQ(p, nullptr);
	EXPECT_EQ(g_allocs, std::vector<huge>{16});
	EXPECT_EQ(g_frees, std::vector<huge>{16});
}

TEST_F(MemoryTest, StringsCarryTheirLength)
{
	EXPECT_EQ(string_make(nullptr), nullptr);
	EXPECT_EQ(string_free(nullptr), 0);

	char *s = string_make("quark");
	ASSERT_NE(s, nullptr);
	EXPECT_STREQ(s, "quark");
	EXPECT_EQ(string_free(s), 0);

	char *e = string_make("");
	EXPECT_STREQ(e, "");
	string_free(e);

	// Lengths include the closing zero: "quark" takes 6 bytes and the empty string 1.
	EXPECT_EQ(g_allocs, (std::vector<huge>{6, 1}));
	EXPECT_EQ(g_frees, (std::vector<huge>{6, 1}));
}

TEST_F(MemoryTest, PanicHookAnswersForAFailedAllocation)
{
	// Static, so that the lambda below can use it without a capture and still convert to a plain
	// function pointer.
	static char reserve[32];
	ralloc_aux = [](huge) -> vptr { return nullptr; };
	rpanic_aux = [](huge len) -> vptr { return len <= sizeof(reserve) ? reserve : nullptr; };
	// 8 bytes fit in the 32-byte reserve. The string below needs 101, so the panic hook gives null
	// too and string_make passes it on.
	EXPECT_EQ(ralloc(8), reserve);
	EXPECT_EQ(string_make(std::string(100, 'x').c_str()), nullptr);
}

TEST(MemoryDeathTest, RunningOutOfMemoryEndsTheProgram)
{
	EXPECT_EXIT(
		{
			argv0 = "vesklar";
			ralloc_aux = [](huge) -> vptr { return nullptr; };
			ralloc(100);
		},
		testing::ExitedWithCode(1), "^vesklar: Out of Memory!\nvesklar: core\\(\\) failed\n$");
}

}  // namespace
