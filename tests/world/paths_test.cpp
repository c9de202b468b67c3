// The library paths: built from the root, replaced one by one, freed.
#include "world/paths.h"

#include "support/temp_lib.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Holds the address of the global pointer rather than the string, because init_file_paths replaces
// the strings and a stored copy would go stale.
struct Dir { char *const *path; const char *name; };

const Dir dirs[] = {
	{&VESKLAR_DIR_APEX, "apex"}, {&VESKLAR_DIR_BONE, "bone"}, {&VESKLAR_DIR_DATA, "data"},
	{&VESKLAR_DIR_EDIT, "edit"}, {&VESKLAR_DIR_FILE, "file"}, {&VESKLAR_DIR_HELP, "help"},
	{&VESKLAR_DIR_INFO, "info"}, {&VESKLAR_DIR_SAVE, "save"}, {&VESKLAR_DIR_PREF, "pref"},
	{&VESKLAR_DIR_USER, "user"}, {&VESKLAR_DIR_XTRA, "xtra"},
};

class PathsTest : public ::testing::Test {
protected:
	// A member, so it lives from before each test body until after it, while the body changes the
	// global paths.
	LibPathsGuard keep_paths_;
};

TEST_F(PathsTest, EveryDirectoryHangsOffTheRoot)
{
	for (const char *root : {"./lib/", "/opt/game/lib/", "lib"}) {
		init_file_paths(root);
		std::string expect_root = root;
		// Only "lib" takes this branch: it must become "lib/", giving "lib/apex" and so on. No
		// root here is empty, so back() is valid.
		if (expect_root.back() != '/') expect_root += '/';
		EXPECT_STREQ(VESKLAR_DIR, expect_root.c_str());
		for (const Dir &d : dirs) EXPECT_EQ(std::string(*d.path), expect_root + d.name) << root;
	}
}

TEST_F(PathsTest, CommandLineReplacesOneDirectory)
{
	init_file_paths("./lib/");
	// Upper and lower case are mixed on purpose, as both select the same directory.
	struct Case { char letter; char *const *path; } cases[] = {
		{'a', &VESKLAR_DIR_APEX}, {'B', &VESKLAR_DIR_BONE}, {'d', &VESKLAR_DIR_DATA}, {'E', &VESKLAR_DIR_EDIT},
		{'f', &VESKLAR_DIR_FILE}, {'h', &VESKLAR_DIR_HELP}, {'I', &VESKLAR_DIR_INFO}, {'s', &VESKLAR_DIR_SAVE},
		{'U', &VESKLAR_DIR_USER}, {'x', &VESKLAR_DIR_XTRA},
	};
	for (const Case &c : cases) {
		// The letter makes each value different, so a path left by an earlier step cannot pass.
		std::string value = std::string("/elsewhere/") + c.letter;
		EXPECT_EQ(change_file_path(c.letter, value.c_str()), 0) << c.letter;
		EXPECT_EQ(std::string(*c.path), value);
	}
	// Copied as text, since a kept pointer would follow any change and could not reveal it.
	std::string pref = VESKLAR_DIR_PREF;
	for (char bad : {'p', 'P', 'z', '\0', '1'}) EXPECT_EQ(change_file_path(bad, "/x"), -1) << int(bad);
	EXPECT_EQ(std::string(VESKLAR_DIR_PREF), pref) << "the preference directory has no letter";

	// Building the paths again replaces every earlier value.
	init_file_paths("/new/");
	EXPECT_STREQ(VESKLAR_DIR_USER, "/new/user");
	free_file_paths();
	// Freeing must also clear the pointers, so no caller is left holding a freed string.
	EXPECT_EQ(VESKLAR_DIR, nullptr);
	EXPECT_EQ(VESKLAR_DIR_XTRA, nullptr);
}

}  // namespace
