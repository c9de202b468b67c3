// The option tables: names and defaults by index, the menu pages, the birth,
// adult, cheat and score families lining up, and the named references.
#include "files/options.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>

namespace {

// These tests check the option tables directly, with no terminal or menu. Names, descriptions and
// defaults are parallel arrays read by the same option number, and the menu pages hold such
// numbers, so an entry that slips in one table breaks its match with the others. Further tests
// hold the birth, adult, cheat and score ranges to their fixed offsets and check that the named
// references alias the live option bytes.
TEST(Options, NamesAndDefaultsByIndex)
{
	const struct {
		int index;
		const char *name;
		bool norm;
	} cases[] = {
		{0, "rogue_like_commands", false}, {1, "quick_messages", true},
		{14, "ring_bell", true},           {15, "show_flavors", true},
		{30, "allow_quantity", true},      {42, "flow_by_sound", false},
		{52, "flush_failure", true},       {55, "fresh_before", true},
		{71, "auto_more", false},          {75, "display_path", true},
		{130, "birth_maximize", true},     {135, "birth_rand_artifacts", false},
		{164, "cheat_know", false},        {195, "adult_preserve", true},
		{199, "adult_rand_artifacts", false}, {229, "score_live", false},
	};
	for (const auto &c : cases) {
		ASSERT_NE(option_text[c.index], nullptr) << c.index;
		EXPECT_STREQ(option_text[c.index], c.name);
		EXPECT_EQ(option_norm[c.index], c.norm) << c.name;
		EXPECT_NE(option_desc[c.index], nullptr) << c.name;
	}
	EXPECT_STREQ(option_desc[71], "Automatically clear '-more-' prompts");
	EXPECT_STREQ(option_desc[74], "Beta: Solve the 'Too Much Junk' problem");
	// An unused number has a null name and a false default. 136, 166, 200 and 230 come right after
	// the last birth, cheat, adult and score options.
	for (int unused : {31, 34, 35, 44, 45, 54, 57, 76, 127, 136, 166, 200, 230, 255}) {
		EXPECT_EQ(option_text[unused], nullptr) << unused;
		EXPECT_FALSE(option_norm[unused]) << unused;
	}
}

TEST(Options, NamesAreUniqueAndEveryNamedOptionHasADescription)
{
	std::set<std::string> names;
	int named = 0;
	for (int i = 0; i < OPT_MAX; i++) {
		EXPECT_EQ(option_text[i] == nullptr, option_desc[i] == nullptr) << i;
		if (!option_text[i])
			continue;
		named++;
		EXPECT_TRUE(names.insert(option_text[i]).second) << option_text[i];
	}
	// The pages hold 16 + 16 + 19 + 18 + 8 + 6 = 83 options; the 8 adult and 6 score copies make
	// 97.
	EXPECT_EQ(named, 97);
}

TEST(Options, PagesHoldEachMenuOptionOnce)
{
	const int expected_sizes[OPT_PAGE_MAX] = {16, 16, 19, 18, 8, 6};
	std::set<int> placed;
	for (int p = 0; p < OPT_PAGE_MAX; p++) {
		int n = 0;
		for (int k = 0; k < OPT_PAGE_PER; k++) {
			const int i = option_page[p][k];
			// Pages share one fixed length, so shorter ones are filled with this marker, which
			// must be skipped before the number is used as an index.
			if (i == OPT_PAGE_EMPTY)
				continue;
			n++;
			EXPECT_NE(option_text[i], nullptr) << i;
			EXPECT_TRUE(placed.insert(i).second) << i;
		}
		EXPECT_EQ(n, expected_sizes[p]) << "page " << p + 1;
	}
	// Every named option below the adult range sits on a page; none above.
	for (int i = 0; i < OPT_MAX; i++) {
		if (option_text[i]) {
			// The equality tests both directions: a lower option missing from the pages fails, and
			// so does an adult or score copy placed on one.
			EXPECT_EQ(placed.count(i) == 1, i < OPT_ADULT_START) << option_text[i];
		}
	}

	// Page 1 lists show_flavors before ring_bell; page 2 ends with auto_more.
	EXPECT_EQ(option_page[0][14], OPT_show_flavors);
	EXPECT_EQ(option_page[0][15], OPT_ring_bell);
	EXPECT_EQ(option_page[1][15], OPT_auto_more);
	EXPECT_EQ(option_page[2][10], OPT_smart_monsters);
}

TEST(Options, FrozenAndScoreCopiesLineUp)
{
	const std::string birth = "birth_", adult = "adult_", cheat = "cheat_", score = "score_";
	for (int i = 0; i < 8; i++) {
		const std::string b = option_text[OPT_BIRTH_START + i];
		const std::string a = option_text[OPT_ADULT_START + i];
		EXPECT_EQ(b.substr(0, 6), birth);
		// For example, birth_rand_artifacts at 135 pairs with adult_rand_artifacts at 199.
		EXPECT_EQ(a, adult + b.substr(6));
		// Dropping seven characters removes "Birth: " with its space.
		EXPECT_EQ(std::string(option_desc[OPT_ADULT_START + i]),
		          "Adult: " + std::string(option_desc[OPT_BIRTH_START + i]).substr(7));
		EXPECT_EQ(option_norm[OPT_ADULT_START + i], option_norm[OPT_BIRTH_START + i]);
	}
	for (int i = 0; i < 6; i++) {
		const std::string c = option_text[OPT_CHEAT_START + i];
		EXPECT_EQ(c.substr(0, 6), cheat);
		// Leaving the cheat page sets the option 64 above each cheat.
		EXPECT_EQ(std::string(option_text[OPT_CHEAT_START + i + 64]), score + c.substr(6));
	}
	EXPECT_EQ(OPT_SCORE_START, OPT_CHEAT_START + 64);
}

TEST(Options, NamedReferencesReachTheOptionBytes)
{
	// Comparing addresses proves that the name is the byte itself; equal values could be chance.
	EXPECT_EQ(&auto_more, &op_ptr->opt[71]);
	EXPECT_EQ(&cheat_know, &op_ptr->opt[164]);
	EXPECT_EQ(&adult_rand_artifacts, &op_ptr->opt[199]);
	auto_more = true;
	EXPECT_TRUE(op_ptr->opt[OPT_auto_more]);
	// The option array is shared and no guard restores it here, so the option is switched off
	// again, its default.
	auto_more = false;
}

TEST(Options, WindowFlagTexts)
{
	EXPECT_STREQ(window_flag_desc[0], "Display inven/equip");
	EXPECT_STREQ(window_flag_desc[6], "Display messages");
	EXPECT_STREQ(window_flag_desc[15], "Display borg status");
	// Bits without a text must be null.
	for (int b : {4, 5, 10, 12, 13, 16, 31})
		EXPECT_EQ(window_flag_desc[b], nullptr) << b;
	// The bit number of a one-bit mask is its count of trailing zeros, which is the index into the
	// texts.
	EXPECT_STREQ(window_flag_desc[std::countr_zero(PW_OBJECT)], "Display object recall");
}

}  // namespace
