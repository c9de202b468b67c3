// The command table and the commands served by the dispatcher itself.
// Codes are looked up in a 256-entry index built once from the table, so a
// code with no entry can never reach a handler.
#include "world/command.h"

#include "files/commands.h"
#include "files/debug.h"
#include "files/game_end.h"
#include "files/help.h"
#include "files/knowledge_menu.h"
#include "files/macro_edit.h"
#include "files/options.h"
#include "files/options_menu.h"
#include "files/screen_dump.h"
#include "files/visual_edit.h"
#include "magic/book_magic.h"
#include "magic/class_powers.h"
#include "magic/consumables.h"
#include "magic/devices.h"
#include "magic/meter_powers.h"
#include "magic/ninjutsu.h"
#include "magic/object_area_magic.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/store_visit.h"
#include "objects/tval.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/movie.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/dungeon_cmds.h"
#include "player/look.h"
#include "player/missile.h"
#include "player/move.h"
#include "player/object_cmds.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/talk.h"
#include "world/map.h"

#include <array>

namespace {

// Keeps the low five bits of the letter, which is how a terminal codes a control key: 'A' (0x41)
// gives 1 and 'W' (0x57) gives 23. A lower-case letter gives the same code as its capital.
constexpr byte ctrl(char c)
{
	return static_cast<byte>(c & 0x1F);
}

constexpr command_entry direct(byte code, cptr name, void (*handler)())
{
	return command_entry{code, name, handler};
}

// An entry whose handler is null is accepted and does nothing, without the help hint that a code
// with no entry gets.
void run_entry(const command_entry &e)
{
	if (e.handler) e.handler();
}

// The body-armour kind that lets a magical student transform below level 30.
constexpr int SV_SCHOOL_UNIFORM = 1;
// From this level on, the level alone is enough; the uniform is looked at only below it.
constexpr int TRANSFORM_FREE_LEVEL = 30;

// A zero k_idx answers false before tval and sval are compared, so an empty body slot never counts
// as the uniform.
bool wears_school_uniform()
{
	const object_type &body = inventory[INVEN_BODY];
	return body.k_idx && body.tval == TV_SOFT_ARMOR && body.sval == SV_SCHOOL_UNIFORM;
}

}  // namespace

// The order of the rows has no effect on lookup, but each code must appear once, because
// find_command keeps a single entry per code. Two codes may share a handler, as '|' and '~' do.
const command_entry command_table[] = {
	direct(ctrl('A'), "do_cmd_debug", do_cmd_debug_guarded),
	direct(ctrl('B'), "do_cmd_give", do_cmd_give),
	direct(ctrl('E'), "toggle_inven_equip", toggle_inven_equip),
	direct(ctrl('F'), "do_cmd_feeling", do_cmd_feeling),
	direct(ctrl('H'), "do_cmd_cook", do_cmd_cook),
	direct(ctrl('O'), "do_cmd_message_one", do_cmd_message_one),
	direct(ctrl('P'), "do_cmd_messages", do_cmd_messages),
	direct(ctrl('R'), "do_cmd_redraw", do_cmd_redraw),
	direct(ctrl('S'), "do_cmd_save_game", do_cmd_save_game),
	direct(ctrl('T'), "do_cmd_talk", do_cmd_talk),
	direct(ctrl('W'), "wizard_mode", do_cmd_toggle_wizard),
	direct(ctrl('X'), "save_and_quit", do_cmd_save_and_quit),
	direct(ctrl('G'), "nothing", do_cmd_nothing),
	direct(ctrl('J'), "nothing", do_cmd_nothing),
	direct(ctrl('M'), "nothing", do_cmd_nothing),
	direct(ESCAPE, "nothing", do_cmd_nothing),
	direct(' ', "nothing", do_cmd_nothing),
	direct('!', "Term_user", do_cmd_module_menu),
	direct('"', "do_cmd_pref", do_cmd_pref),
	direct('%', "do_cmd_visuals", do_cmd_visuals),
	direct('&', "do_cmd_colors", do_cmd_colors),
	direct('(', "do_cmd_load_screen", do_cmd_load_screen),
	direct(')', "do_cmd_save_screen_html", do_cmd_save_screen_html),
	direct('*', "do_cmd_target", do_cmd_target),
	direct('+', "do_cmd_alter", do_cmd_alter),
	direct(',', "do_cmd_hold", do_cmd_hold),
	direct('-', "do_cmd_jump", do_cmd_jump),
	direct('.', "do_cmd_run", do_cmd_run),
	direct('/', "do_cmd_query_symbol", do_cmd_query_symbol),
	direct(':', "do_cmd_note", do_cmd_note),
	direct(';', "do_cmd_walk", do_cmd_walk),
	direct('<', "do_cmd_go_up", do_cmd_go_up),
	direct('=', "do_cmd_options", do_cmd_options_and_redraw),
	direct('>', "do_cmd_go_down", do_cmd_go_down),
	direct('?', "do_cmd_help", do_cmd_help),
	direct('@', "do_cmd_macros", do_cmd_macros),
	direct('A', "do_cmd_activate", do_cmd_activate),
	direct('B', "do_cmd_bash", do_cmd_bash),
	direct('C', "do_cmd_change_name", do_cmd_change_name),
	direct('D', "do_cmd_disarm", do_cmd_disarm),
	direct('E', "do_cmd_eat_food", do_cmd_eat_food),
	direct('F', "do_cmd_refill", do_cmd_refill),
	direct('G', "do_cmd_study", do_cmd_gain_spell),
	direct('I', "do_cmd_observe", do_cmd_observe),
	direct('L', "do_cmd_locate", do_cmd_locate),
	direct('M', "do_cmd_view_map", do_cmd_view_map),
	direct('O', "transformation", do_cmd_transform),
	direct('Q', "do_cmd_suicide", do_cmd_suicide),
	direct('R', "do_cmd_rest", do_cmd_rest),
	direct('S', "do_cmd_toggle_search", do_cmd_toggle_search),
	direct('T', "do_cmd_tunnel", do_cmd_tunnel),
	direct('U', "do_cmd_intrinsic", do_cmd_intrinsic),
	direct('V', "do_cmd_version", do_cmd_version),
	direct(']', "prepare_movie_hooks", prepare_movie_hooks),
	direct('_', "do_cmd_store", do_cmd_store),
	direct('a', "do_cmd_aim_wand", do_cmd_aim_wand),
	direct('b', "do_cmd_browse", do_cmd_browse),
	direct('c', "do_cmd_close", do_cmd_close),
	direct('d', "do_cmd_drop", do_cmd_drop),
	direct('e', "do_cmd_equip", do_cmd_equip),
	direct('f', "do_cmd_fire", do_cmd_fire),
	direct('g', "do_cmd_stay", do_cmd_stay),
	direct('i', "do_cmd_inven", do_cmd_inven),
	direct('j', "do_cmd_spike", do_cmd_spike),
	direct('k', "do_cmd_destroy", do_cmd_destroy),
	direct('l', "do_cmd_look", do_cmd_look),
	direct('m', "magic", do_cmd_magic),
	direct('o', "do_cmd_open", do_cmd_open),
	direct('p', "do_cmd_super", do_cmd_super),
	direct('q', "do_cmd_quaff_potion", do_cmd_quaff_potion),
	direct('r', "do_cmd_read_scroll", do_cmd_read_scroll),
	direct('s', "do_cmd_search", do_cmd_search),
	direct('t', "do_cmd_takeoff", do_cmd_takeoff),
	direct('u', "do_cmd_use_staff", do_cmd_use_staff),
	direct('v', "do_cmd_throw", do_cmd_throw),
	direct('w', "do_cmd_wield", do_cmd_wield),
	direct('x', "do_cmd_mecha", do_cmd_mecha),
	direct('z', "do_cmd_zap_rod", do_cmd_zap_rod),
	direct('{', "do_cmd_inscribe", do_cmd_inscribe),
	direct('}', "do_cmd_uninscribe", do_cmd_uninscribe),
	direct('|', "do_cmd_knowledge", do_cmd_knowledge),
	direct('~', "do_cmd_knowledge", do_cmd_knowledge),
};

// Computed here because only this file sees the array's bound; command.h declares the table
// without one. That extern declaration also gives this const external linkage, which a
// namespace-scope const would otherwise lack.
const int command_table_size = static_cast<int>(sizeof(command_table) / sizeof(command_table[0]));

const command_entry *find_command(int code)
{
	// Built on first use from the table, so the table stays the one place
	// that says which codes are commands.
	static const std::array<const command_entry *, 256> index = [] {
		// The empty braces set all 256 pointers to null, and a code the table does not mention
		// keeps that null.
		std::array<const command_entry *, 256> idx{};
		// A second row with the same code would silently replace the first. The stored pointers
		// stay valid because the table lives as long as the program.
		for (const command_entry &e : command_table) idx[e.code] = &e;
		return idx;
	}();
	// Must come before the cast, which would turn -1 into a huge index.
	if (code < 0 || code > 255) return nullptr;
	return index[static_cast<std::size_t>(code)];
}

void process_command()
{
	// Runs before the lookup, so the code looked up is whatever command_cmd holds once it returns.
	repeat_check();
	const command_entry *e = find_command(p_ptr->command_cmd);
	if (!e) {
		prt("Type '?' for help.", 0, 0);
		return;
	}
	run_entry(*e);
}

// Only the wizard bit is tested, so a character already marked for debug commands (0x0008) is
// still asked, and ends with 0x000A after agreeing.
bool enter_wizard_mode()
{
	// Asked once per character, and not at all with verify_special off; the
	// mark is set either way.
	if (verify_special && !(p_ptr->noscore & NOSCORE_WIZARD)) {
		msg_print("You are about to enter 'wizard' mode for the very first time!");
		msg_print("This is a form of cheating, and your game will not be scored!");
		message_flush();
		// Refusing leaves before the mark is set, so the next attempt warns and asks again.
		if (!get_check("Are you sure you want to enter wizard mode? ")) return FALSE;
	}
	p_ptr->noscore |= NOSCORE_WIZARD;
	return TRUE;
}

// Works like enter_wizard_mode but with its own bit: agreeing to one does not answer the question
// of the other. Wizard mode need not be on.
void do_cmd_debug_guarded()
{
	if (verify_special && !(p_ptr->noscore & NOSCORE_DEBUG)) {
		msg_print("You are about to use the dangerous, unsupported, debug commands!");
		msg_print("Your machine may crash, and your savefile may become corrupted!");
		message_flush();
		if (!get_check("Are you sure you want to use the debug commands? ")) return;
	}
	// Set before the debug command runs, so the mark stays whatever the player then does there.
	p_ptr->noscore |= NOSCORE_DEBUG;
	do_cmd_debug();
}

// Switching off asks nothing and leaves the noscore bit set, so switching on again later brings no
// question.
void do_cmd_toggle_wizard()
{
	if (p_ptr->wizard) {
		p_ptr->wizard = FALSE;
		msg_print("Wizard mode off.");
	} else if (enter_wizard_mode()) {
		p_ptr->wizard = TRUE;
		msg_print("Wizard mode on.");
	}
	// Reached on every path, even after a refusal. These only request the work; nothing is
	// recalculated or drawn here.
	p_ptr->update |= PU_MONSTERS;
	p_ptr->redraw |= PR_TITLE;
}

// Only sets two flags and returns; saving and closing down are left to the code that reads them.
void do_cmd_save_and_quit()
{
	p_ptr->playing = FALSE;
	p_ptr->leaving = TRUE;
}

// Having a handler at all is what keeps these keys from drawing the help hint.
void do_cmd_nothing() {}

// Wraps Term_user, which takes an argument, in the argument-free form the table's handler type
// requires.
void do_cmd_module_menu()
{
	Term_user(0);
}

// The redraw follows every visit to the options, whether or not one was changed.
void do_cmd_options_and_redraw()
{
	do_cmd_options();
	do_cmd_redraw();
}

void do_cmd_gain_spell()
{
	if (p_ptr->pclass == CLASS_CHI_WARRIOR) {
		// There is no third outcome here: any false answer goes on to the swap.
		if (get_check_chi_warrior("[G]ain or [S]wap?"))
			do_cmd_study_chi_warrior();
		else
			do_cmd_swap_chi_warrior();
		return;
	}
	do_cmd_study();
}

// Here mstudent is the permission and mag_student the state being switched. Undoing a form is
// handled before the class, mana and uniform checks, so none of them can keep a player
// transformed.
void do_cmd_transform()
{
	if (!p_ptr->mstudent) {
		msg_print("You cannot transform!");
		return;
	}
	// A mimic form is ended here too, even if mag_student was never set.
	if (p_ptr->mag_student || p_ptr->mimic) {
		msg_print("You switch back to normal.");
		p_ptr->mag_student = 0;
		p_ptr->mimic = 0;
		p_ptr->max_powers = 0;
		p_ptr->update |= PU_BONUS;
		p_ptr->energy_use = 100;
		// Must follow the PU_BONUS request: it carries out pending updates, so the bonuses are
		// right before the command returns.
		handle_stuff();
		return;
	}
	// A player with mstudent set but of another class can only switch back; with no form active,
	// the key does nothing and costs no time.
	if (p_ptr->pclass != CLASS_MAGICAL_STUDENT) return;
	// One point is enough, and none is spent here. This check comes first, so at zero mana even a
	// player lacking the uniform gets the mana message.
	if (p_ptr->csp <= 0) {
		msg_print("You don't have enough mana to transform!");
		return;
	}
	// Level 30 itself passes without the uniform; at level 29 without it, control falls through to
	// the last message and no energy is used.
	if (p_ptr->lev >= TRANSFORM_FREE_LEVEL || wears_school_uniform()) {
		msg_print("You transform!");
		p_ptr->mag_student = 1;
		p_ptr->update |= PU_BONUS;
		p_ptr->redraw |= PR_MANA;
		p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
		p_ptr->energy_use = 100;
		handle_stuff();
		return;
	}
	msg_print("You need to wear a school uniform!");
}

// Picks the handler by class; for CLASS_MIMIC and CLASS_NINJA the current mimic form matters as
// well.
void do_cmd_magic()
{
	switch (p_ptr->pclass) {
	case CLASS_PRIEST: do_cmd_pray(); break;
	case CLASS_SENTAI: do_cmd_sentai_power(); break;
	case CLASS_MIMIC:
		if (p_ptr->mimic)
			do_cmd_mimic_cast();
		else
			do_cmd_cast();
		break;
	case CLASS_MAGICAL_STUDENT: do_cmd_power(); break;
	case CLASS_MAGIC_KNIGHT: do_cmd_mknight(); break;
	case CLASS_CHI_WARRIOR: do_cmd_chi_power(); break;
	case CLASS_NINJA:
		// The question is asked only while a form is active; otherwise the test stops at mimic and
		// goes straight to ninjutsu.
		if (p_ptr->mimic && get_check_ninja("[N]injutsu or [T]ransform Powers?"))
			do_cmd_mimic_cast();
		else
			do_cmd_ninjutsu();
		break;
	// Every class without a case of its own lands here, so a new class casts through do_cmd_cast
	// until it gets one.
	default: do_cmd_cast(); break;
	}
}
