// String tests, colour letters, logging and the ways the program ends.
#include "platform/util.h"

#include "support/global_guard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Checks the string helpers, the letter tables and plog in the test process, and runs each way of
// ending the program in a child through EXPECT_EXIT. The hooks leave a trace on stderr or in
// g_logged, so one comparison shows what was said and in what order. Death-test statements assign
// argv0 and the hooks directly, because those changes end with the child.
TEST(Util, StringTests)
{
	// The second string is the one looked for in the first: "ab" neither begins nor ends with
	// "abc".
	struct Case { cptr s, t; bool eq, pre, suf; } cases[] = {
		{"", "", true, true, true},
		{"abc", "", false, true, true},
		{"abc", "abc", true, true, true},
		{"abc", "ab", false, true, false},
		{"abc", "bc", false, false, true},
		{"ab", "abc", false, false, false},
		{"abc", "abd", false, false, false},
	};
	for (const Case &c : cases) {
		EXPECT_EQ(streq(c.s, c.t), c.eq) << c.s << "|" << c.t;
		EXPECT_EQ(prefix(c.s, c.t), c.pre) << c.s << "|" << c.t;
		EXPECT_EQ(suffix(c.s, c.t), c.suf) << c.s << "|" << c.t;
	}
}

TEST(Util, VowelsAndColourLetters)
{
	std::string vowels;
	for (int c = 0; c < 256; ++c) {
		if (is_a_vowel(c)) vowels += static_cast<char>(c);
	}
	EXPECT_EQ(vowels, "AEIOUaeiou");

	cptr letters = "dwsorgbuDWvyRGBU";
	for (int i = 0; i < 16; ++i) EXPECT_EQ(color_char_to_attr(letters[i]), i);
	// Case matters, as 'v' is 10 but 'V' is nothing. '\0' must give -1 too, although a strchr
	// search of the letters would find their terminator.
	for (char c : {'x', 'V', 'a', '\0', ' ', 'Z'}) EXPECT_EQ(color_char_to_attr(c), -1) << int(c);
	EXPECT_EQ(color_char_to_attr('U'), 15);
}

std::string g_logged;
void capture(cptr msg)
{
	g_logged += msg;
	g_logged += '\n';
}

TEST(Util, PlogWritesNameAndMessageOrHandsItToTheHook)
{
	GlobalGuard keep_name(argv0, "vesklar");
	GlobalGuard keep_hook(plog_aux);
	testing::internal::CaptureStderr();
	plog("all is well");
	argv0 = nullptr;
	plog("no name");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "vesklar: all is well\n?: no name\n");

	g_logged.clear();
	plog_aux = capture;
	// GetCapturedStderr ended the first capture, so a new one is needed to show that the hook
	// replaces the printed line.
	testing::internal::CaptureStderr();
	plog_fmt("%d %s", 12, "apples");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	EXPECT_EQ(g_logged, "12 apples\n");
}

// The quit hook announces itself on the error stream, so each death test
// also shows that the hook ran before anything was printed.
void loud_quit_hook(cptr msg)
{
	std::fprintf(stderr, "[hook:%s]", msg ? msg : "none");
}

[[noreturn]] void quit_with_hook(cptr msg)
{
	argv0 = "vesklar";
	quit_aux = loud_quit_hook;
	quit(msg);
}

TEST(UtilDeathTest, QuitStatuses)
{
	EXPECT_EXIT(quit_with_hook(nullptr), testing::ExitedWithCode(0), "^\\[hook:none\\]$");
	EXPECT_EXIT(quit_with_hook("+3"), testing::ExitedWithCode(3), "^\\[hook:\\+3\\]$");
	// POSIX keeps the low eight bits of an exit status, so -1 arrives as 255.
	EXPECT_EXIT(quit_with_hook("-1"), testing::ExitedWithCode(255), "^\\[hook:-1\\]$");
	EXPECT_EXIT(quit_with_hook("+0"), testing::ExitedWithCode(0), "^\\[hook:\\+0\\]$");
	EXPECT_EXIT(quit_with_hook("Fatal Error."), testing::ExitedWithCode(1),
	            "^\\[hook:Fatal Error.\\]vesklar: Fatal Error.\n$");
	// A sign alone, or a sign that begins a real sentence, is a message.
	EXPECT_EXIT(quit_with_hook("-"), testing::ExitedWithCode(1), "vesklar: -\n$");
	EXPECT_EXIT(quit_with_hook("-1 files left open"), testing::ExitedWithCode(1), "vesklar: -1 files left open\n$");
	EXPECT_EXIT(quit_with_hook("+3x"), testing::ExitedWithCode(1), "vesklar: \\+3x\n$");
}

void failing_quit_hook(cptr msg)
{
	std::fprintf(stderr, "[closing:%s]", msg ? msg : "none");
	// This nested quit must find the hook already dropped, or it would call this function again
	// without end. It also ends the process, so "first" never gets its own line.
	quit("display would not close");
}

TEST(UtilDeathTest, AHookThatQuitsRunsOnce)
{
	EXPECT_EXIT(
		{
			argv0 = "vesklar";
			quit_aux = failing_quit_hook;
			quit("first");
		},
		testing::ExitedWithCode(1), "^\\[closing:first\\]vesklar: display would not close\n$");
}

TEST(UtilDeathTest, QuitFmtAndCore)
{
	EXPECT_EXIT(
		{
			argv0 = "vesklar";
			quit_fmt("Cannot open '%s.txt' file.", "monster");
		},
		testing::ExitedWithCode(1), "^vesklar: Cannot open 'monster.txt' file.\n$");
	// The hook runs before core prints its message, and a second line follows as the program ends
	// with status 1.
	EXPECT_EXIT(
		{
			argv0 = "vesklar";
			core_aux = loud_quit_hook;
			core("broken");
		},
		testing::ExitedWithCode(1), "^\\[hook:broken\\]vesklar: broken\nvesklar: core\\(\\) failed\n$");
	EXPECT_EXIT(
		{
			argv0 = "vesklar";
			core_fmt("%d", 7);
		},
		testing::ExitedWithCode(1), "^vesklar: 7\nvesklar: core\\(\\) failed\n$");
}

}  // namespace
