// Signals delivered to the test process itself: the handlers only record,
// and the game acts at its safe points (the key reader, or a direct call
// as from the game turn) with the effects of each interrupt in turn; the
// panic save on termination, hang-up, a broken pipe and a genuine fault
// keeps the last good save beside the new one; an interrupt during the
// post-mortem menu ends the program without a second death save or score.
#include "files/signals.h"

#include "files/game_end.h"
#include "files/game_end_world.h"
#include "files/panic_save.h"
#include "files/save.h"
#include "platform/input.h"
#include "platform/term.h"
#include "platform/util.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

constexpr int kHandled[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGPIPE,
                            SIGFPE, SIGILL, SIGTRAP, SIGSEGV, SIGBUS};

// The dispositions and the signal stack as a test found them.
class SignalsGuard {
public:
	SignalsGuard()
	{
		for (int s : kHandled) sigaction(s, nullptr, &saved_[s]);
		sigaltstack(nullptr, &stack_);
	}
	~SignalsGuard()
	{
		for (int s : kHandled) sigaction(s, &saved_[s], nullptr);
		// A disabled stack is given back as disabled.
		if (stack_.ss_flags & SS_DISABLE) {
			stack_t off{};
			off.ss_flags = SS_DISABLE;
			sigaltstack(&off, nullptr);
		} else {
			sigaltstack(&stack_, nullptr);
		}
	}
	SignalsGuard(const SignalsGuard &) = delete;
	SignalsGuard &operator=(const SignalsGuard &) = delete;

private:
	std::map<int, struct sigaction> saved_;
	stack_t stack_{};
};

std::string read_file(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	if (!in) return "<missing>";
	std::ostringstream s;
	s << in.rdbuf();
	return s.str();
}

void write_file(const std::string &path, const std::string &text)
{
	std::ofstream(path, std::ios::binary) << text;
}

// The headless display of the running test, for tell_state.
HeadlessTerm *g_term;

std::string trim_row(int y)
{
	std::string row = g_term ? g_term->row_text(y) : "";
	return row.substr(0, row.find_last_not_of(' ') + 1);
}

// What the program held as it ended, for the parent to match.
void tell_state(cptr)
{
	std::fprintf(stderr, "[died_from=%s dead=%d panic=%d row23=%s]\n", p_ptr->died_from,
	             p_ptr->is_dead ? 1 : 0, p_ptr->panic_save, trim_row(23).c_str());
}

class SignalsTest : public ::testing::Test {
protected:
	void SetUp() override { signals_init(); }
	void TearDown() override
	{
		// Nothing may be left for a later test's safe point.
		EXPECT_EQ(pending_interrupts(), 0);
		EXPECT_EQ(pending_fatal_signal(), 0);
	}

	SignalsGuard keep_signals_;
	EndWorld w;
};

TEST_F(SignalsTest, InterruptsAreActedOnOnlyAtTheSafePointOneByOne)
{
	std::raise(SIGINT);
	std::raise(SIGQUIT);
	std::raise(SIGINT);
	// Recorded, nothing done.
	EXPECT_EQ(pending_interrupts(), 3);
	EXPECT_EQ(signal_count, 0);
	EXPECT_EQ(w.term().bells(), 0);

	handle_pending_signals();
	EXPECT_EQ(signal_count, 3);
	// The first is silent; the second and third beep.
	EXPECT_EQ(w.term().bells(), 2);
	EXPECT_EQ(pending_interrupts(), 0);

	std::raise(SIGINT);
	handle_pending_signals();
	EXPECT_EQ(signal_count, 4);
	EXPECT_EQ(w.term().bells(), 3);
	Term_fresh();
	EXPECT_EQ(w.term().row_text(0).substr(0, 23), "Contemplating suicide! ");
	EXPECT_EQ(w.term().attr_at(0, 0), TERM_WHITE);
	EXPECT_FALSE(p_ptr->is_dead);
}

TEST_F(SignalsTest, TheKeyReaderActsBeforeItStartsTheCountAgain)
{
	for (int i = 0; i < 4; i++) std::raise(SIGINT);
	w.term().script_keys("a");
	EXPECT_EQ(inkey(), 'a');
	EXPECT_EQ(w.rows_at_waits(0), (std::vector<std::string>{"Contemplating suicide!"}));
	EXPECT_EQ(w.term().bells(), 3);
	// Waiting for the key began a new count.
	EXPECT_EQ(signal_count, 0);

	std::raise(SIGINT);
	w.term().script_keys("b");
	inkey();
	EXPECT_EQ(signal_count, 0);
	EXPECT_EQ(w.term().bells(), 3);
}

TEST_F(SignalsTest, WithoutACharacterOrRightAfterASaveAnInterruptEndsTheProgram)
{
	EXPECT_EXIT(
		{
			character_saved = true;
			std::raise(SIGINT);
			handle_pending_signals();
		},
		testing::ExitedWithCode(0), "");
	EXPECT_EXIT(
		{
			character_generated = false;
			std::raise(SIGINT);
			handle_pending_signals();
		},
		testing::ExitedWithCode(0), "");
	// Also a termination: there is nothing to save.
	EXPECT_EXIT(
		{
			character_saved = true;
			std::raise(SIGTERM);
			handle_pending_signals();
		},
		testing::ExitedWithCode(0), "");
}

TEST_F(SignalsTest, TheFifthInterruptEndsTheCharacterUnscored)
{
	g_term = &w.term();
	EXPECT_EXIT(
		{
			quit_aux = tell_state;
			// The failed death save and the refused score are acknowledged,
			// then the menu is left.
			w.term().script_keys("  \x1by");
			for (int i = 0; i < SIGNAL_COUNT_INTERRUPT; i++) std::raise(SIGINT);
			handle_pending_signals();
			std::fprintf(stderr, "handle_pending_signals returned\n");
			std::_Exit(3);
		},
		testing::ExitedWithCode(1), "died_from=Interrupting dead=1(.|\n)*interrupt");
	g_term = nullptr;
	EXPECT_TRUE(w.scores().empty());
}

void interrupt_now() { std::raise(SIGINT); }

TEST_F(SignalsTest, AnInterruptDuringThePostMortemMenuEndsWithoutASecondEnding)
{
	g_term = &w.term();
	w.die("a kobold");
	EXPECT_EXIT(
		{
			quit_aux = tell_state;
			show_info_fn = interrupt_now;
			// The failed death save, then 'i': the interrupt comes during
			// the review and is acted on when the menu reads its next key.
			w.term().script_keys(" i");
			close_game();
			std::_Exit(3);
		},
		testing::ExitedWithCode(1), "died_from=Abortion dead=1(.|\n)*interrupt");
	g_term = nullptr;
	// One death, one score.
	EXPECT_EQ(w.scores().size(), 1u);
}

// ---- The panic save -------------------------------------------------------

class PanicSaveTest : public SignalsTest {
protected:
	void SetUp() override
	{
		SignalsTest::SetUp();
		save_ = w.use_real_save_dir();
		write_file(save_, "the last good save");
		g_term = &w.term();
	}
	void TearDown() override
	{
		g_term = nullptr;
		SignalsTest::TearDown();
	}
	std::string save_;
};

TEST_F(PanicSaveTest, EndingSignalsWaitForTheSafePointAndKeepTheLastGoodSave)
{
	for (int sig : {SIGTERM, SIGHUP, SIGPIPE, SIGSEGV}) {
		// The panic save of the signal before replaced it.
		write_file(save_, "the last good save");
		std::remove((save_ + ".bak").c_str());
		EXPECT_EXIT(
			{
				quit_aux = tell_state;
				std::raise(sig);
				if (pending_fatal_signal() != sig || read_file(save_ + ".bak") != "<missing>") {
					std::fprintf(stderr, "acted on before the safe point\n");
					std::_Exit(3);
				}
				handle_pending_signals();
				std::_Exit(3);
			},
			testing::ExitedWithCode(1),
			"died_from=\\(panic save\\) dead=0 panic=1 row23=A gruesome software bug LEAPS out at you! "
			"+Panic save succeeded!(.|\n)*software bug")
			<< strsignal(sig);
		EXPECT_EQ(read_file(save_ + ".bak"), "the last good save") << strsignal(sig);
		EXPECT_NE(read_file(save_), "the last good save") << strsignal(sig);
	}
}

TEST_F(PanicSaveTest, AGenuineFaultSavesAtOnce)
{
	EXPECT_EXIT(
		{
			quit_aux = tell_state;
			long page = sysconf(_SC_PAGESIZE);
			void *p = mmap(nullptr, static_cast<std::size_t>(page), PROT_NONE,
			               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
			*static_cast<volatile char *>(p) = 1;
			std::_Exit(3);
		},
		testing::ExitedWithCode(1),
		"died_from=\\(panic save\\) dead=0 panic=1 row23=A gruesome.*Panic save succeeded!(.|\n)*software bug");
	EXPECT_EQ(read_file(save_ + ".bak"), "the last good save");
	EXPECT_NE(read_file(save_), "the last good save");
}

} // namespace
