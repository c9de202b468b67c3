// Command dispatch: the command table from command codes (keys of the
// original key set, after the keymaps) to their handlers, the commands
// served here (wizard mode and its guard, the debug guard, quit, magic by
// class, the transformation), and process_command.
//
// Guarantees: every code 0..255 either has one table entry or gets the help
// hint "Type '?' for help." at no cost in game time; a handler that does
// nothing leaves energy_use at 0, so the main loop reads another command.
#pragma once

#include "platform/basic_types.h"

// One command of the table: its code, the name of the handler it runs and
// the handler itself.
struct command_entry {
	byte code;
	cptr name;
	void (*handler)();
};

extern const command_entry command_table[];
extern const int command_table_size;

// The entry of a command code, or null for a code that only gets the help
// hint.
const command_entry *find_command(int code);

// repeat_check, then the handler of p_ptr->command_cmd.
void process_command();

// TRUE when wizard mode may be entered: the first time (with the option
// verify_special) only after the player agrees; it marks the character.
bool enter_wizard_mode();

// Bits of p_ptr->noscore: wizard mode and the debug commands were used.
inline constexpr u16b NOSCORE_WIZARD = 0x0002;
inline constexpr u16b NOSCORE_DEBUG = 0x0008;

// The commands served here, in table order.
void do_cmd_debug_guarded();       // ^A
void do_cmd_toggle_wizard();       // ^W
void do_cmd_save_and_quit();       // ^X
void do_cmd_nothing();             // ^G, ^J, ^M, Escape, blank
void do_cmd_module_menu();         // !
void do_cmd_options_and_redraw();  // =
void do_cmd_gain_spell();          // G
void do_cmd_transform();           // O
void do_cmd_magic();               // m
