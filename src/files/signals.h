// Signals, and the process-level services that have nothing to do on this
// system (the program runs with the user's own privileges and plays at any
// hour).
//
// Guarantees: a handler only records that its signal came; what the signal
// means for the game (a beep, "Contemplating suicide!", the end of the
// character, a panic save) happens at a safe point, when the key reader
// looks for a key or the game turn calls handle_pending_signals(), so the
// game is never cut in the middle of changing its own state.  A wait for a
// key wakes up for a signal (the handlers do not restart system calls).
// Hang-up, termination and a broken pipe take the panic-save path there.
// Only a genuine fault of the program (a bad memory access, an illegal
// instruction, a failed arithmetic) saves inside its handler, because the
// faulting code can never be returned to; a second fault while that runs
// ends the program at once.
#pragma once

#include "platform/basic_types.h"

void safe_setuid_drop();
void safe_setuid_grab();
void signals_ignore_tstp();
void signals_handle_tstp();
errr check_time_init();
errr check_load_init();
// Play is always allowed: both return 0.
errr check_time();
errr check_load();

// The interrupts a character survives before the fifth ends it.
inline constexpr int SIGNAL_COUNT_CONTEMPLATE = 4;
inline constexpr int SIGNAL_COUNT_INTERRUPT = 5;

// Installs the handlers: interrupt and quit are counted; hang-up,
// termination, broken pipe and the faults take the panic save.
void signals_init();

// The safe point: acts on every signal recorded since the last one, in the
// order the game gives them.  Interrupts, one by one: without a character,
// or right after a save, the program ends at once; a dead character's game
// ends with "Abortion"; the second and third beep, the fourth also shows
// "Contemplating suicide!", the fifth ends the character killed by
// "Interrupting".  A hang-up or termination saves the character (panic
// save) and ends the program.  Returns at once when nothing is pending.
void handle_pending_signals();

// Signals recorded and not yet acted on: interrupts, and the fatal signal
// waiting for its safe point (0 for none).
int pending_interrupts();
int pending_fatal_signal();
