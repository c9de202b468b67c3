// The symbol query's table: every entry is a symbol, a colon and a meaning,
// each symbol appears once, and the list ends with a null entry.
#include "player/target.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

TEST(IdentInfo, EntriesAreSymbolColonMeaning)
{
	std::set<char> symbols;
	int n = 0;
	for (; ident_info[n]; n++) {
		const char *s = ident_info[n];
		ASSERT_GE(std::strlen(s), 3u) << n;
		EXPECT_EQ(s[1], ':') << s;
		EXPECT_TRUE(symbols.insert(s[0]).second) << s;
	}
	EXPECT_EQ(n, IDENT_INFO_MAX - 1);
	EXPECT_STREQ(ident_info[0], " :A dark grid");
	EXPECT_STREQ(ident_info[IDENT_INFO_MAX - 2], "~:A tool (or miscellaneous item)");
	EXPECT_EQ(symbols.count('N'), 0u);  // no meaning given for N
	EXPECT_EQ(symbols.count('k'), 1u);
}

}  // namespace
