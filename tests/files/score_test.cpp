// The score record's text fields hold what the file format gives them: a
// record built with the file's formats keeps every field zero-terminated.
#include "files/score.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

TEST(HighScore, FormattedFieldsFitTheirSlots)
{
	high_score rec;
	std::memset(&rec, 0, sizeof(rec));
	std::snprintf(rec.what, sizeof(rec.what), "%s", "0.6.0a2");
	std::snprintf(rec.pts, sizeof(rec.pts), "%9lu", 4294967295ul % 1000000000ul);
	std::snprintf(rec.day, sizeof(rec.day), "@%s", "20261221");
	std::snprintf(rec.who, sizeof(rec.who), "%-.15s", "Abcdefghijklmnopqrst");
	std::snprintf(rec.uid, sizeof(rec.uid), "%7u", 0u);
	std::snprintf(rec.p_r, sizeof(rec.p_r), "%2d", 14);
	std::snprintf(rec.max_dun, sizeof(rec.max_dun), "%3d", 127);
	std::snprintf(rec.how, sizeof(rec.how), "%-.31s",
	              "a very long cause of death that does not fit");

	EXPECT_STREQ(rec.what, "0.6.0a2");
	EXPECT_EQ(std::strlen(rec.pts), 9u);
	EXPECT_STREQ(rec.day, "@20261221");
	EXPECT_EQ(std::strlen(rec.who), 15u);
	EXPECT_EQ(std::strlen(rec.how), 31u);

	// The fields lie one after another, each ending in at least one zero.
	const char *raw = reinterpret_cast<const char *>(&rec);
	EXPECT_EQ(raw[offsetof(high_score, pts) - 1], '\0');
	EXPECT_EQ(raw[offsetof(high_score, uid) - 1], '\0');
	EXPECT_EQ(raw[sizeof(rec) - 1], '\0');
}

TEST(HighScore, NoscoreMasksCoverTheirBits)
{
	EXPECT_EQ(NOSCORE_WIZARD_MODE & SCORE_NOSCORE_WIZARD, NOSCORE_WIZARD_MODE);
	EXPECT_EQ(NOSCORE_DEBUG_COMMANDS & SCORE_NOSCORE_WIZARD, NOSCORE_DEBUG_COMMANDS);
	EXPECT_EQ(SCORE_NOSCORE_WIZARD & SCORE_NOSCORE_BORG, 0);
}

}  // namespace
