// Signals: handlers that record, a safe point that acts, and the
// process-level services that have nothing to do here (no privileges to
// change, no job control of our own, play allowed at any hour).
//
// The records are lock-free atomics, the only state a handler touches.  A
// fault is told from the same signal number sent by another process (or by
// raise) through its origin: the kernel marks its own with a positive code,
// and only those need handling in place.
#include "files/signals.h"

#include "files/game_end.h"
#include "files/panic_save.h"
#include "files/save.h"
#include "platform/term.h"
#include "platform/util.h"
#include "player/player.h"
#include "world/dungeon.h"

#include <atomic>
#include <csignal>
#include <cstdio>

#include <signal.h>

void safe_setuid_drop() {}
void safe_setuid_grab() {}
// The text display module handles suspending itself.
void signals_ignore_tstp() {}
void signals_handle_tstp() {}
errr check_time_init() { return 0; }
errr check_load_init() { return 0; }
errr check_time() { return 0; }
errr check_load() { return 0; }

namespace {

std::atomic<int> interrupts_recorded{0};
std::atomic<int> fatal_recorded{0};
static_assert(std::atomic<int>::is_always_lock_free, "handlers may only touch lock-free state");

constexpr int kInterruptSignals[] = {SIGINT, SIGQUIT};
// Signals that end the game with a panic save at the next safe point.
constexpr int kEndingSignals[] = {SIGHUP, SIGTERM, SIGPIPE};
// Signals a fault of the program raises (SIGKILL cannot be caught).
constexpr int kFaultSignals[] = {SIGFPE, SIGILL, SIGTRAP, SIGSEGV, SIGBUS};

// The stack a fault handler runs on, so that even a stack overflow can
// still save.
alignas(16) char fault_stack[256 * 1024];

extern "C" void record_interrupt(int)
{
	interrupts_recorded.fetch_add(1, std::memory_order_relaxed);
}

// Only the first of them counts; the game ends at the next safe point.
extern "C" void record_ending(int sig)
{
	int none = 0;
	fatal_recorded.compare_exchange_strong(none, sig, std::memory_order_relaxed);
}

void draw_panic_line(cptr result)
{
	Term_putstr(45, 23, -1, TERM_RED, result);
	Term_fresh();
}

// Announces the panic save on the bottom row, makes it and ends the
// program.
[[noreturn]] void panic_save_and_quit()
{
	Term_erase(0, 23, 255);
	Term_putstr(0, 23, -1, TERM_RED, "A gruesome software bug LEAPS out at you!");
	draw_panic_line("Panic save...");

	bool saved = panic_save_player();
	draw_panic_line(saved ? "Panic save succeeded!" : "Panic save failed!");
	quit("software bug");
}

// A fault: the code that made it cannot go on, so the save is made here.
// Any fault from now on takes its default action, so a save that faults in
// turn ends the program rather than coming back here.
[[noreturn]] void act_on_fault()
{
	for (int s : kFaultSignals) std::signal(s, SIG_DFL);
	// Nothing to save, yet the program did fail: the status says so.
	if (!character_generated || character_saved) quit("software bug");
	panic_save_and_quit();
}

extern "C" void on_fault(int sig, siginfo_t *info, void *)
{
	if (!info || info->si_code <= 0) {
		// Sent, not caused: it waits for a safe point like a termination.
		record_ending(sig);
		return;
	}
	act_on_fault();
}

// One interrupt, as its count says.
void act_on_interrupt()
{
	if (!character_generated || character_saved) quit(nullptr);

	signal_count++;

	if (p_ptr->is_dead) {
		std::snprintf(p_ptr->died_from, sizeof(p_ptr->died_from), "%s", "Abortion");
		close_game();
		quit("interrupt");
	}

	if (signal_count >= SIGNAL_COUNT_INTERRUPT) {
		std::snprintf(p_ptr->died_from, sizeof(p_ptr->died_from), "%s", "Interrupting");
		p_ptr->is_dead = true;
		p_ptr->playing = false;
		p_ptr->leaving = true;
		close_game();
		quit("interrupt");
	}

	if (signal_count == SIGNAL_COUNT_CONTEMPLATE) {
		Term_xtra(TERM_XTRA_NOISE, 0);
		Term_erase(0, 0, 255);
		Term_putstr(0, 0, -1, TERM_WHITE, "Contemplating suicide!");
		Term_fresh();
	} else if (signal_count >= 2) {
		Term_xtra(TERM_XTRA_NOISE, 0);
	}
}

// Takes one recorded interrupt; false when none is left.
bool take_interrupt()
{
	int n = interrupts_recorded.load(std::memory_order_relaxed);
	while (n > 0) {
		if (interrupts_recorded.compare_exchange_weak(n, n - 1, std::memory_order_relaxed))
			return true;
	}
	return false;
}

void install(int sig, struct sigaction &action)
{
	sigaction(sig, &action, nullptr);
}

} // namespace

void signals_init()
{
	stack_t alt{};
	alt.ss_sp = fault_stack;
	alt.ss_size = sizeof(fault_stack);
	sigaltstack(&alt, nullptr);

	// No SA_RESTART: a wait for a key must come back for the signal.
	struct sigaction action {};
	sigemptyset(&action.sa_mask);

	action.sa_handler = record_interrupt;
	for (int s : kInterruptSignals) install(s, action);

	action.sa_handler = record_ending;
	for (int s : kEndingSignals) install(s, action);

	action.sa_handler = nullptr;
	action.sa_sigaction = on_fault;
	action.sa_flags = SA_SIGINFO | SA_ONSTACK;
	for (int s : kFaultSignals) install(s, action);
}

void handle_pending_signals()
{
	if (fatal_recorded.exchange(0, std::memory_order_relaxed) != 0) {
		if (!character_generated || character_saved) quit(nullptr);
		panic_save_and_quit();
	}

	// One at a time: acting on one may read keys, and so come back here
	// for the next.
	while (take_interrupt()) act_on_interrupt();
}

int pending_interrupts()
{
	return interrupts_recorded.load(std::memory_order_relaxed);
}

int pending_fatal_signal()
{
	return fatal_recorded.load(std::memory_order_relaxed);
}
