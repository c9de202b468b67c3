// The name prompt: the current name offered as the default, a new name
// checked and its base name derived, Escape keeping the old one.
#include "files/player_name.h"

#include "player/birth_world.h"
#include "platform/term.h"
#include "player/player.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GetName, NewNameDefaultAndEscape)
{
	struct Case {
		const char *keys;
		const char *full;
		const char *base;
	} cases[] = {
		{"\r", "Old Name", "Old_Name"},      // the default kept, checked again
		{"Ana Lu-Mara\r", "Ana Lu-Mara", "Ana_Lu_M"},
		{"New\x1b", "Old Name", "Old"},       // Escape: nothing changes
	};
	for (const Case &c : cases) {
		BirthWorld w;
		std::strcpy(op_ptr->full_name, "Old Name");
		std::strcpy(op_ptr->base_name, "Old");
		w.term().script_keys(c.keys);
		get_name();
		Term_fresh();
		EXPECT_STREQ(op_ptr->full_name, c.full) << c.keys;
		EXPECT_STREQ(op_ptr->base_name, c.base) << c.keys;
		const auto first = w.screens().at(0);
		EXPECT_EQ(trim_right(first[0]), "Enter a name for your character: Old Name") << c.keys;
		EXPECT_EQ(trim_right(w.screens().back()[0]), "") << c.keys;
	}
}

TEST(GetName, TheFieldHoldsFifteenCharacters)
{
	BirthWorld w;
	op_ptr->full_name[0] = '\0';
	w.term().script_keys("ABCDEFGHIJKLMNOPQ\r");
	get_name();
	EXPECT_STREQ(op_ptr->full_name, "ABCDEFGHIJKLMNO");
	EXPECT_GT(w.term().bells(), 0);
}
