// Quarks: one index per text, 0 for none, and a full table keeps nothing.
#include "platform/quark.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test here runs on a table that quarks_init has just set up and quarks_free then clears, so
// the indexes it expects start again at 1. The lifecycle test does without this fixture and makes
// both calls itself, because it checks what happens around them.
class QuarkTest : public ::testing::Test {
protected:
	void SetUp() override { quarks_init(); }
	void TearDown() override { quarks_free(); }
};

} // namespace

TEST_F(QuarkTest, EqualTextsShareAnIndexAndZeroMeansNone)
{
	s16b a = quark_add("@r1");
	s16b b = quark_add("=g");
	EXPECT_EQ(a, 1);
	EXPECT_EQ(b, 2);
	EXPECT_EQ(quark_add("@r1"), a);
	EXPECT_EQ(quark_add(""), 3);  // the empty text is a text too
	EXPECT_STREQ(quark_str(a), "@r1");
	EXPECT_STREQ(quark_str(b), "=g");
	// After three texts, 4 is the first index not yet given out; 511 is the last one a full table
	// reaches.
	for (s16b i : {0, -1, 4, 511, 600}) EXPECT_EQ(quark_str(i), nullptr) << i;
	EXPECT_EQ(quark_add(nullptr), 0);
}

TEST_F(QuarkTest, AFullTableGivesZeroButKeepsFindingOldTexts)
{
	// Index 0 stands for none, so the table holds QUARK_MAX - 1 texts.
	for (int i = 1; i < QUARK_MAX; i++)
		ASSERT_EQ(quark_add(("q" + std::to_string(i)).c_str()), i);
	EXPECT_EQ(quark_add("one more"), 0);
	EXPECT_EQ(quark_add("q7"), 7);
	EXPECT_STREQ(quark_str(QUARK_MAX - 1), "q511");
	EXPECT_EQ(quark_str(QUARK_MAX), nullptr);
}

TEST(QuarkLifecycle, NothingBeforeInitAndAFreshTableAfterFree)
{
	quarks_free();
	EXPECT_EQ(quark_add("x"), 0);
	EXPECT_EQ(quark_str(1), nullptr);
	quarks_init();
	EXPECT_EQ(quark_add("x"), 1);
	quarks_free();
	quarks_init();
	EXPECT_EQ(quark_str(1), nullptr);
	EXPECT_EQ(quark_add("y"), 1);
	quarks_free();
}
