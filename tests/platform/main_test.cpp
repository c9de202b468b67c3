// The program entry: the library path, and the command line's usage text,
// messages and exit statuses (each run in a child process).
#include "platform/main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string library_path_for(const char *env)
{
	if (env)
		setenv("VESKLAR_PATH", env, 1);
	else
		unsetenv("VESKLAR_PATH");
	char buf[1024];
	find_library_path(buf, sizeof(buf));
	return buf;
}

[[noreturn]] void run(std::vector<std::string> words)
{
	std::vector<char *> argv;
	for (auto &w : words) argv.push_back(w.data());
	argv.push_back(nullptr);
	vesklar_main(static_cast<int>(words.size()), argv.data());
	std::exit(99);  // vesklar_main never returns
}

} // namespace

TEST(Main, LibraryPathAlwaysEndsWithASlash)
{
	EXPECT_EQ(library_path_for(nullptr), "./lib/");
	EXPECT_EQ(library_path_for("/opt/game"), "/opt/game/");
	EXPECT_EQ(library_path_for("/opt/game/"), "/opt/game/");
	EXPECT_EQ(library_path_for(""), "/");
	std::string longest(600, 'a');
	EXPECT_EQ(library_path_for(longest.c_str()), std::string(LIBRARY_PATH_MAX, 'a') + "/");
}

TEST(MainDeathTest, CommandLineFailures)
{
	unsetenv("VESKLAR_PATH");
	struct {
		std::vector<std::string> words;
		int status;
		std::string message;
	} cases[] = {
		{{"vesklar", "-dq=/tmp"}, 1, "Bad semantics in '-dq=/tmp'"},
		{{"vesklar", "-Dp=/tmp"}, 1, "Bad semantics in '-dp=/tmp'"},
		{{"vesklar", "-dx"}, 1, "Try '-d<what>=<path>' not '-dx'"},
		{{"vesklar", "-mfoo"}, 1, "Unable to prepare any 'display module'!"},
		{{"vesklar", "-uSixteen_chars_!!"}, 1, "too long"},
		// The name is cut to its field (31 characters) before it is checked.
		{{"vesklar", "-u" + std::string(31, 'a') + "TAIL"}, 1, "The name '" + std::string(31, 'a') + "' is too long!"},
		{{"vesklar", "-q"}, 0, ""},
		{{"vesklar", "plain"}, 0, ""},
		{{"vesklar", "-u"}, 0, ""},
		{{"vesklar", "-X"}, 0, ""},
		// Upper-case c, p and x are unknown letters even with an argument;
		// the module name after them is never reached.
		{{"vesklar", "-Cfoo", "-mfoo"}, 0, ""},
		{{"vesklar", "-Pfoo", "-mfoo"}, 0, ""},
		{{"vesklar", "-Xmovie", "-mfoo"}, 0, ""},
		{{"vesklar", "-cfoo", "-pbar", "-mfoo"}, 1, "Unable to prepare any 'display module'!"},
		{{"vesklar", "-xmovie", "-mfoo"}, 1, "Cannot open movie file '\\./lib/user/movie'"},
	};
	for (const auto &c : cases) {
		EXPECT_EXIT(run(c.words), testing::ExitedWithCode(c.status), c.message) << c.words[1];
	}
}
