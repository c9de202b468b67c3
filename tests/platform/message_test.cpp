// The top line and the message log, on the headless display module: where
// messages go, when "-more-" waits and for which keys, what the log keeps,
// and the ring's promise that every held message reads back exactly.
#include "platform/message.h"

#include "files/options.h"
#include "platform/input.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Lives outside the fixture so that a lambda without captures can count in it.
int window_refreshes = 0;

class MessageTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Each test starts with all options off and turns on just the ones it is about.
		std::fill(std::begin(op_ptr->opt), std::end(op_ptr->opt), false);
		character_generated = true;
		p_ptr->is_dead = false;
		p_ptr->window = 0;
		msg_flag = false;
		message_column = 0;
		use_sound = false;
		window_refreshes = 0;
		window_stuff_hook = nullptr;
		inkey_xtra = inkey_base = inkey_scan = inkey_flag = false;
		inkey_next = nullptr;
		// Gives the test an empty log; TearDown releases it.
		messages_init();
	}
	void TearDown() override { messages_free(); }

	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<player_other> keep_options_{*op_ptr};
	GlobalGuard<decltype(character_generated)> keep_generated_{character_generated};
	GlobalGuard<decltype(msg_flag)> keep_msg_flag_{msg_flag};
	GlobalGuard<decltype(message_column)> keep_msg_column_{message_column};
	GlobalGuard<decltype(message__color)> keep_colours_{message__color};
	GlobalGuard<decltype(use_sound)> keep_sound_{use_sound};
	GlobalGuard<decltype(window_stuff_hook)> keep_window_{window_stuff_hook};
	KeyReaderGuard keep_keys_;

	// Searches the recorded drawing calls, written as column, row, colour letter and quoted text.
	// It finds text that has since been overwritten, such as a "-more-" that was already answered.
	static bool drew(const HeadlessTerm &t, const std::string &call)
	{
		auto d = t.drawn();
		return std::find(d.begin(), d.end(), call) != d.end();
	}
	static std::string row0(const HeadlessTerm &t)
	{
		// Pending output reaches the fake screen only with a refresh. On a blank row
		// find_last_not_of returns npos, and adding 1 wraps it to 0, so the result is the empty
		// string.
		Term_fresh();
		std::string r = t.row_text(0);
		return r.substr(0, r.find_last_not_of(' ') + 1);
	}
};

std::string text_of(char c, int n)
{
	return std::string(static_cast<std::size_t>(n), c);
}

} // namespace

TEST_F(MessageTest, MessagesShareTheLineUntilTheNextWouldPassColumn72)
{
	HeadlessTerm t(80, 24);
	t.script_keys(" ");
	msg_print(text_of('a', 30).c_str());
	msg_print(text_of('b', 30).c_str());
	// Each message takes its length and one blank: 30 + 1 + 30 + 1 = 62.
	EXPECT_EQ(message_column, 62);
	EXPECT_EQ(t.waits(), 0);
	EXPECT_EQ(row0(t), text_of('a', 30) + " " + text_of('b', 30));

	msg_print(text_of('c', 30).c_str());
	// A third message would run to 62 + 30 = 92, past 72, so the line is flushed first and the
	// message starts again at column 0.
	EXPECT_EQ(t.waits(), 1);
	EXPECT_TRUE(drew(t, "text 62,0 B \"-more-\""));
	EXPECT_EQ(row0(t), text_of('c', 30));
	EXPECT_TRUE(msg_flag);
}

TEST_F(MessageTest, ALongMessageSplitsAtItsLastBlankAndContinuesWithABlank)
{
	// The only blank is at index 60, which fixes where the split must fall.
	std::string msg = text_of('x', 60) + " " + text_of('y', 39);
	ASSERT_EQ(msg.size(), 100u);
	HeadlessTerm t(80, 24);
	t.script_keys("\r");
	msg_print(msg.c_str());
	EXPECT_TRUE(drew(t, "text 0,0 w \"" + text_of('x', 60) + "\""));
	EXPECT_TRUE(drew(t, "text 61,0 B \"-more-\""));
	EXPECT_EQ(row0(t), " " + msg.substr(60));
	// The rest is the added blank, the blank at the split and 39 letters, 41 characters in all,
	// plus one blank before the next message.
	EXPECT_EQ(message_column, 42);
	// The caller's text is left alone, and the log has it whole.
	EXPECT_EQ(msg[59], 'x');
	EXPECT_STREQ(message_str(0), msg.c_str());
}

TEST_F(MessageTest, MoreAcceptsOnlyItsKeysUnlessQuickMessages)
{
	struct Case {
		const char *keys;
		bool quick;
		int bells_logged;
	} cases[] = {
		{"\x1b", false, 0}, {" ", false, 0}, {"\n", false, 0}, {"\r", false, 0},
		{"xq ", false, 2},  {"x", true, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.keys);
		// Run again for each case, so that the log and the top line start empty and the bells
		// counted below belong to this case alone.
		SetUp();
		quick_messages = c.quick;
		HeadlessTerm t(80, 24);
		t.script_keys(c.keys);
		msg_print("First.");
		// A null message prints nothing and only flushes what is on the line, which brings up the
		// prompt.
		msg_print(nullptr);
		EXPECT_EQ(t.keys_left(), 0);
		EXPECT_EQ(row0(t), "");
		EXPECT_FALSE(msg_flag);
		int bells = 0;
		for (int age = 0; age < message_num(); age++)
			if (message_type(static_cast<s16b>(age)) == MSG_BELL) {
				EXPECT_STREQ(message_str(static_cast<s16b>(age)),
				             "Illegal response to a 'more' prompt!");
				bells++;
			}
		// Each refused key logs one bell: in "xq " the x and the q are refused and the blank is
		// accepted. With quick messages the x is enough.
		EXPECT_EQ(bells, c.bells_logged);
	}
}

TEST_F(MessageTest, TheTypeChoosesColourAndSoundAndTheLogKeepsBoth)
{
	HeadlessTerm t(80, 24);
	use_sound = true;
	ASSERT_EQ(message_color_define(MSG_HIT, TERM_RED), 0);
	// MSG_MAX is one past the last type, so the call is refused with 1.
	EXPECT_EQ(message_color_define(MSG_MAX, TERM_RED), 1);
	message(MSG_HIT, 0, "You hit it.");
	message_format(MSG_KILL, 0, "You have slain %s.", "it");
	msg_format("%d gold.", 12);
	Term_fresh();
	// The generic message asks for no sound, so only two are heard for three messages.
	EXPECT_EQ(t.sounds(), (std::vector<int>{MSG_HIT, MSG_KILL}));
	EXPECT_EQ(t.attr_at(0, 0), TERM_RED);
	// "You hit it." is 11 characters long, so the second message begins at column 12.
	EXPECT_EQ(t.attr_at(12, 0), TERM_WHITE);  // colour 0 shows as white
	EXPECT_EQ(row0(t), "You hit it. You have slain it. 12 gold.");

	EXPECT_EQ(message_num(), 3);
	EXPECT_STREQ(message_str(0), "12 gold.");
	EXPECT_EQ(message_type(0), MSG_GENERIC);
	EXPECT_STREQ(message_str(2), "You hit it.");
	EXPECT_EQ(message_type(2), MSG_HIT);
	EXPECT_EQ(message_color(2), TERM_RED);
	// Ages out of range.
	EXPECT_STREQ(message_str(-1), "");
	EXPECT_EQ(message_type(5000), MSG_HIT);
	EXPECT_EQ(message_color(5000), TERM_RED);
	EXPECT_NE(p_ptr->window & PW_MESSAGE, 0u);
}

TEST_F(MessageTest, AutoMoreSendsMessagesOnlyToTheLogAndTheMessageWindow)
{
	HeadlessTerm t(80, 24);
	auto_more = true;
	window_stuff_hook = [] { window_refreshes++; };
	// Five messages of 30 characters would need several prompts on the top line, but with
	// auto_more none appears.
	for (int i = 0; i < 5; i++) msg_print(text_of('a' + i, 30).c_str());
	message_flush();
	EXPECT_EQ(t.waits(), 0);
	EXPECT_EQ(row0(t), "");
	EXPECT_EQ(message_num(), 5);
	EXPECT_EQ(window_refreshes, 5);
	EXPECT_NE(p_ptr->window & PW_MESSAGE, 0u);
}

TEST_F(MessageTest, OnlyALivingCharacterLogsAndOverlongMessagesAreDropped)
{
	HeadlessTerm t(80, 24);
	t.script_keys(" ");
	// The 1000 characters printed at the end fill the line many times over, and one scripted blank
	// cannot answer all those prompts.
	t.on_script_end(' ', 40);
	character_generated = false;
	msg_print("Before the character.");
	character_generated = true;
	p_ptr->is_dead = true;
	msg_print("After death.");
	EXPECT_EQ(message_num(), 0);
	// Neither message was logged, but both were still shown to the player.
	EXPECT_EQ(row0(t), "Before the character. After death.");

	p_ptr->is_dead = false;
	// 1000 characters is the longest message accepted; one more and it is dropped without reaching
	// the log.
	msg_print(text_of('z', 1001).c_str());
	EXPECT_EQ(message_num(), 0);
	message_flush();
	msg_print(text_of('z', 1000).c_str());
	EXPECT_EQ(message_num(), 1);
}

TEST_F(MessageTest, FlushStartsTheNextMessageAtColumnZero)
{
	HeadlessTerm t(80, 24);
	t.script_keys(" ");
	message_flush();  // nothing pending: no wait
	EXPECT_EQ(t.waits(), 0);
	msg_print("One.");
	message_flush();
	// "One." takes 4 characters and a blank, so the prompt stands at column 5.
	EXPECT_TRUE(drew(t, "text 5,0 B \"-more-\""));
	msg_print("Two.");
	EXPECT_EQ(row0(t), "Two.");
}

TEST_F(MessageTest, BellLogsItsReasonRingsOnlyWithTheOptionAndDiscardsKeys)
{
	HeadlessTerm t(80, 24);
	bell("Nope.");
	EXPECT_EQ(t.bells(), 0);
	// Asks the key reader to throw away waiting keys. This happens even though ring_bell is off
	// and no sound was made.
	EXPECT_TRUE(inkey_xtra);
	ring_bell = true;
	// Without a reason the bell rings but logs nothing, so the log still holds one message.
	bell(nullptr);
	EXPECT_EQ(t.bells(), 1);
	EXPECT_EQ(message_num(), 1);
	EXPECT_STREQ(message_str(0), "Nope.");
	EXPECT_EQ(message_type(0), MSG_BELL);
	EXPECT_EQ(t.row_text(0).find("Nope"), std::string::npos);  // logged, not shown
}

TEST_F(MessageTest, EqualRecentTextsShareOneCopy)
{
	for (const char *s : {"one", "two", "three", "four"}) message_add(s, MSG_GENERIC);
	// Four messages are held and a quarter of that is one, so only "four" is compared. The older
	// "two" is missed and the text is stored a second time.
	message_add("two", MSG_MISS);  // only the newest quarter is searched
	u16b head = message__head;
	message_add("two", MSG_HIT);
	EXPECT_EQ(message_num(), 6);
	// This time the newest message matches, so no text is written and the head stays put. The
	// message still counts as its own entry and keeps its own type.
	EXPECT_EQ(message__head, head);
	EXPECT_STREQ(message_str(0), "two");
	EXPECT_EQ(message_type(0), MSG_HIT);
	EXPECT_EQ(message_type(1), MSG_MISS);
	message_add("five", MSG_GENERIC);
	// Four letters and the closing zero.
	EXPECT_EQ(message__head, head + 5);
}

TEST_F(MessageTest, TheRingHoldsAtMost2047AndForgetsTheOldest)
{
	for (int i = 0; i < 2047; i++) message_add(("m" + std::to_string(i)).c_str(), MSG_GENERIC);
	EXPECT_EQ(message_num(), 2047);
	// Age counts back from the newest, so with 2047 messages held the oldest has age 2046.
	EXPECT_STREQ(message_str(2046), "m0");
	message_add("m2047", MSG_GENERIC);
	EXPECT_EQ(message_num(), 2047);
	EXPECT_STREQ(message_str(2046), "m1");
	EXPECT_STREQ(message_str(0), "m2047");

	// With its closing zero this text would take 8193 bytes and is refused, leaving the log as it
	// was. The next one takes exactly 8192 and is kept.
	message_add(text_of('q', 8192).c_str(), MSG_GENERIC);
	EXPECT_STREQ(message_str(0), "m2047");
	message_add(text_of('q', 8191).c_str(), MSG_GENERIC);
	EXPECT_EQ(std::strlen(message_str(0)), 8191u);
}

// Random texts (some repeated, some long enough to wrap the text ring
// often): whatever the ring holds reads back as the newest messages in
// order, with their types.
TEST_F(MessageTest, EveryHeldMessageReadsBackExactly)
{
	// A fixed seed gives the same texts on every run, so a failure can be repeated.
	std::mt19937 rng(20261221);
	std::vector<std::pair<std::string, u16b>> added;
	std::vector<std::string> pool;
	for (int i = 0; i < 40; i++) pool.push_back("pool message " + std::to_string(i));

	for (int n = 0; n < 30000; n++) {
		std::string text;
		int pick = static_cast<int>(rng() % 100);
		// About 30 in 100 texts come from the pool and can share a copy, 3 are runs of up to 9000
		// characters that force the text ring to wrap, and the rest end in n, which makes them
		// differ from one another.
		if (pick < 30) {
			text = pool[rng() % pool.size()];
		} else if (pick < 33) {
			text = std::string(rng() % 9001, static_cast<char>('A' + rng() % 26));
		} else {
			text = std::string(rng() % 120, static_cast<char>('a' + rng() % 26)) +
			       std::to_string(n);
		}
		u16b type = static_cast<u16b>(rng() % MSG_MAX);
		message_add(text.c_str(), type);
		// Texts of 8192 characters or more are refused by message_add, so they must not be
		// expected back.
		if (text.size() < 8192) added.emplace_back(text, type);

		int held = message_num();
		ASSERT_LE(held, 2047);
		ASSERT_GE(held, 1);
		// Reading back the whole ring in each of the 30000 rounds would be slow. Most rounds check
		// the newest three, and every 500th checks all that is held.
		int check = (n % 500 == 0) ? held : std::min(held, 3);
		for (int age = 0; age < check; age++) {
			// Age 0 is the last element of added, age 1 the one before it.
			const auto &want = added[added.size() - 1 - static_cast<std::size_t>(age)];
			ASSERT_EQ(message_str(static_cast<s16b>(age)), want.first) << "n " << n << " age " << age;
			ASSERT_EQ(message_type(static_cast<s16b>(age)), want.second);
		}
	}
}

TEST(SoundNames, FollowTheMessageTypes)
{
	// The message type is the index into the table, so its order must follow the type numbers.
	// Types without a sound have an empty name.
	EXPECT_STREQ(vesklar_sound_name[MSG_GENERIC], "");
	EXPECT_STREQ(vesklar_sound_name[MSG_HIT], "hit");
	EXPECT_STREQ(vesklar_sound_name[MSG_TPLEVEL], "tplevel");
	EXPECT_STREQ(vesklar_sound_name[MSG_BELL], "bell");
	EXPECT_STREQ(vesklar_sound_name[MSG_NOTHING_TO_OPEN], "nothing_to_open");
	EXPECT_STREQ(vesklar_sound_name[MSG_STAIRS], "stairs");
	EXPECT_STREQ(vesklar_sound_name[MSG_LOW_HITPOINT], "");
}
