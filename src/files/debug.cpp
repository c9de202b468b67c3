// The debug command's dispatcher and its tools for the character, the
// level and the monsters.
//
// Guarantees: every number typed or counted is clamped to the range its
// tool allows before it is used (levels 0-127, locations 0-34, stats
// 3-118, races inside the race table), and every grid drawn or changed is
// inside the level.
#include "files/debug.h"

#include "files/commands.h"
#include "files/help.h"
#include "files/spoilers.h"
#include "magic/effects.h"
#include "magic/object_area_magic.h"
#include "magic/player_damage.h"
#include "monsters/monster.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "monsters/summon.h"
#include "monsters/visible.h"
#include "objects/generate.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "player/exp.h"
#include "player/player.h"
#include "player/target.h"
#include "player/timed.h"
#include "player/travel.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/info.h"
#include "world/map.h"
#include "world/view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Reads one debug key and runs the matching tool. do_cmd_debug takes a count, level or index from
// p_ptr->command_arg where a tool needs one, then calls an effect from elsewhere or a helper here
// that edits the character, jumps, creates things or paints grids on the map. Some tools finish
// their work at once, while others raise flags in the player record and depend on later handling.
// arg_or and jump write the number they settle on back to command_arg, so it remains there
// afterwards.
constexpr int MAX_JUMP_DEPTH = 127;
constexpr int MAX_JUMP_LOCATION = 34;

// A number typed into a prompt; text that is no number reads as 0.
long typed_number(const char *buf) { return std::strtol(buf, nullptr, 10); }

// Asks for a number with the current value as the default text; FALSE
// when cancelled.
bool ask_number(cptr prompt, long current, int len, long *out)
{
	char buf[32];
	std::snprintf(buf, sizeof(buf), "%ld", current);
	// The length counts the terminator, so 4 leaves room for three digits such as 118, and it is
	// capped at the size of buf. After a cancel *out is left as it was.
	if (!get_string(prompt, buf, std::min<int>(len, static_cast<int>(sizeof(buf))))) return false;
	*out = typed_number(buf);
	return true;
}

// command_arg with a default for values below 1, written back.
int arg_or(int fallback)
{
	// A missing count becomes the tool's default, while a given one passes through: arg_or(20)
	// turns 0 into 20 and leaves 5 alone. No upper limit is applied here.
	if (p_ptr->command_arg < 1) p_ptr->command_arg = static_cast<s16b>(fallback);
	return p_ptr->command_arg;
}

void cure_all()
{
	remove_all_curse();
	for (int stat : {A_STR, A_INT, A_WIS, A_CON, A_DEX, A_CHR}) res_stat(stat);
	restore_level();
	// The points are filled to the maxima as they stand at this moment; the recalculation of those
	// maxima is only requested by the redraw at the end.
	p_ptr->chp = p_ptr->mhp;
	p_ptr->chp_frac = 0;
	p_ptr->csp = p_ptr->msp;
	p_ptr->csp_frac = 0;
	set_blind(0);
	set_confused(0);
	set_poisoned(0);
	set_afraid(0);
	set_paralyzed(0);
	set_image(0);
	set_stun(0);
	set_cut(0);
	set_slow(0);
	set_food(14999);
	do_cmd_redraw();
}

// The character editor; the answers given before a cancel are kept.
void edit_player_fields()
{
	for (int i = A_STR; i <= A_CHR; i++) {
		long v = 0;
		if (!ask_number(format("%s (3-118): ", stat_names[i]), p_ptr->stat_max[i], 4, &v)) return;
		// Out-of-range input is pulled in rather than refused: 200 becomes 118, and text that is
		// no number reads as 0 and becomes 3.
		v = std::clamp(v, 3L, 118L);
		// Both values are set together, so no drained difference between maximum and current is
		// left behind.
		p_ptr->stat_max[i] = p_ptr->stat_cur[i] = static_cast<s16b>(v);
	}
	long v = 0;
	if (!ask_number("Gold: ", p_ptr->au, 10, &v)) return;
	p_ptr->au = static_cast<s32b>(std::clamp(v, 0L, 2147483647L));
	if (!ask_number("Experience: ", p_ptr->exp, 10, &v)) return;
	p_ptr->exp = static_cast<s32b>(std::clamp(v, 0L, 2147483647L));
	// This runs before the next question, so the default offered for Max Exp is the value as it
	// stands after the check.
	check_experience();
	if (!ask_number("Max Exp: ", p_ptr->max_exp, 10, &v)) return;
	p_ptr->max_exp = static_cast<s32b>(std::clamp(v, 0L, 2147483647L));
	check_experience();
	if (!ask_number("Meter: ", p_ptr->c_meter, 5, &v)) return;
	// The upper limit is raised to at least 0, because std::clamp is undefined when its upper
	// limit lies below the lower one.
	p_ptr->c_meter = static_cast<s16b>(std::clamp(v, 0L, static_cast<long>(std::max<s16b>(0, p_ptr->m_meter))));
}

void edit_player()
{
	// The redraw follows even a cancelled edit, since the answers given before the cancel are
	// already stored.
	edit_player_fields();
	do_cmd_redraw();
}

void reroll_hp()
{
	// A hit die of at least 1 keeps the random roll and the division in the final message away
	// from zero.
	const int hitdie = std::max<int>(1, p_ptr->hitdie);
	// These bound the total at the highest level. A hit die of 9 gives 150 * 8 / 8 + 50 = 200 and
	// 250 * 8 / 8 + 50 = 300.
	const int lo = 150 * (hitdie - 1) / 8 + 50;
	const int hi = 250 * (hitdie - 1) / 8 + 50;
	p_ptr->player_hp[0] = static_cast<s16b>(hitdie);
	// The table is cumulative, each entry being the previous one plus a roll of 1 to hitdie. The
	// whole table is rolled again until its last entry lies within the bounds, so single levels
	// are never adjusted.
	do {
		for (int i = 1; i < PY_MAX_LEVEL; i++)
			p_ptr->player_hp[i] = static_cast<s16b>(p_ptr->player_hp[i - 1] + Rand_div(hitdie) + 1);
	} while (p_ptr->player_hp[PY_MAX_LEVEL - 1] < lo || p_ptr->player_hp[PY_MAX_LEVEL - 1] > hi);
	p_ptr->update |= PU_HP;
	p_ptr->redraw |= PR_HP;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
	handle_stuff();
	// With a hit die of 9 and a total of 245 this is 49000 / 450, shown as 108.
	msg_format("Current Life Rating is %d/100.", p_ptr->player_hp[PY_MAX_LEVEL - 1] * 200 / (50 * hitdie));
}

// The jumps to a level or a location.
void jump(bool location)
{
	const int top = location ? MAX_JUMP_LOCATION : MAX_JUMP_DEPTH;
	if (p_ptr->command_arg < 1) {
		long v = 0;
		const long current = location ? p_ptr->location : p_ptr->depth;
		if (!ask_number(format("Jump to %s (0-%d): ", location ? "location" : "level", top), current, 11, &v))
			return;
		// Clamping before the cast matters, as a large typed number would otherwise wrap in the
		// narrow type. The line below then limits it to the tool's range: 500 becomes level 127,
		// and -1 becomes 0.
		p_ptr->command_arg = static_cast<s16b>(std::clamp(v, -1L, 32767L));
	}
	const int to = std::clamp<int>(p_ptr->command_arg, 0, top);
	p_ptr->command_arg = static_cast<s16b>(to);
	if (location) {
		msg_format("You jump to location %d.", to);
		p_ptr->location = static_cast<s16b>(to);
	} else {
		msg_format("You jump to dungeon level %d.", to);
		p_ptr->depth = static_cast<s16b>(to);
	}
	// Nothing is built here; the target has been recorded and the flag asks for the current level
	// to be left.
	p_ptr->leaving = TRUE;
}

void learn_kinds(int max_level)
{
	for (int k = 1; k < z_info->k_max; k++) {
		if (k_info[k].level > max_level) continue;
		// object_aware works on an object, so a temporary one is prepared for each kind and
		// dropped again. Kind 0 is skipped because it stands for an empty slot.
		object_type o{};
		object_prep(&o, k);
		object_aware(&o);
	}
}

void named_monster(int r_idx)
{
	if (r_idx <= 0) {
		msg_print("!r_idx");
		return;
	}
	// The last race index is refused along with everything beyond it: with r_max at 600 the
	// highest accepted index is 598.
	if (r_idx >= z_info->r_max - 1) {
		msg_print("Out of bounds");
		return;
	}
	// Tries up to ten grids next to the player and stops at the first success. If all ten fail, no
	// message is given.
	for (int tries = 0; tries < 10; tries++) {
		int y = 0;
		int x = 0;
		scatter(&y, &x, p_ptr->py, p_ptr->px, 1, 0);
		// The bounds test must stay first, since the two lookups after it index the level arrays
		// with y and x.
		if (!in_bounds(y, x) || (cave_info[y][x] & CAVE_WALL) || cave_m_idx[y][x]) continue;
		if (place_monster_aux(y, x, r_idx, TRUE, TRUE)) break;
	}
}

// Draws one grid of the viewers: '@' on the player, '#' on walls.
void mark_grid(int y, int x, byte wall_attr, byte floor_attr)
{
	const bool wall = cave_info[y][x] & CAVE_WALL;
	const char c = (y == p_ptr->py && x == p_ptr->px) ? '@' : wall ? '#' : '*';
	print_rel(c, wall ? wall_attr : floor_attr, y, x);
}

template <typename F>
void for_panel_grids(F f)
{
	// The panel may reach past the edge of the level, so each grid is tested before f sees it, and
	// the callbacks can index the level arrays directly.
	for (int y = p_ptr->wy; y < p_ptr->wy + PANEL_HGT; y++)
		for (int x = p_ptr->wx; x < p_ptr->wx + PANEL_WID; x++)
			if (in_bounds_fully(y, x)) f(y, x);
}

u16b query_mask(char key)
{
	switch (key) {
	case '0': case 'm': return CAVE_MARK;
	case '1': case 'g': return CAVE_GLOW;
	case '2': case 'i': return CAVE_ICKY;
	case '3': case 'r': return CAVE_ROOM;
	case '4': case 's': return CAVE_SEEN;
	case '5': case 'v': return CAVE_VIEW;
	case '6': case 't': return CAVE_TEMP;
	case '7': case 'w': return CAVE_WALL;
	default: return 0;
	}
}

void summon_any(int n)
{
	for (int i = 0; i < n; i++) summon_specific(p_ptr->py, p_ptr->px, p_ptr->depth, SUMMON_ANY);
}

void create_item(int py, int px)
{
	screen_save();
	const s16b k = wiz_create_itemtype();
	screen_load();
	// Kind 0 means nothing was chosen. The screen has already been restored by then, so this early
	// return leaves no menu behind.
	if (!k) return;
	object_type o{};
	object_prep(&o, k);
	apply_magic(&o, p_ptr->depth, FALSE, FALSE, FALSE);
	drop_near(&o, -1, py, px);
	msg_print("Allocated.");
}

void gain_debug_exp()
{
	// Without an argument the gain is the current experience plus one, which roughly doubles it
	// and still gives 1 when starting from 0.
	if (p_ptr->command_arg) gain_exp(p_ptr->command_arg);
	else gain_exp(p_ptr->exp + 1);
}

}  // namespace

void do_cmd_wiz_query()
{
	char key = 0;
	if (!get_com("Debug Command Query: ", &key)) return;
	const u16b mask = query_mask(key);
	for_panel_grids([mask](int y, int x) {
		// A key that query_mask does not know gives a mask of 0, and the query then shows the
		// grids that are not marked.
		const bool chosen = mask ? (cave_info[y][x] & mask) != 0 : !(cave_info[y][x] & CAVE_MARK);
		if (chosen) mark_grid(y, x, TERM_RED, TERM_YELLOW);
	});
	msg_print("Press any key.");
	message_flush();
	prt_map();
}

void do_cmd_wiz_hack_qal()
{
	// Grids carrying the same stamp as the player's own grid are drawn yellow, those with a
	// different one red.
	const byte stamp = cave_when[p_ptr->py][p_ptr->px];
	for (int d = 0; d < 32; d++) {
		for_panel_grids([d, stamp](int y, int x) {
			if (cave_cost[y][x] != d) return;
			const byte attr = cave_when[y][x] == stamp ? TERM_YELLOW : TERM_RED;
			mark_grid(y, x, attr, attr);
		});
		prt(format("Depth %d: ", d), 0, 0);
		if (inkey() == ESCAPE) break;
		// Redrawing the map wipes the layer just shown, so each screen holds the grids of one cost
		// value only. After Escape the redraw below the loop does the same.
		prt_map();
	}
	prt("", 0, 0);
	prt_map();
}

void do_cmd_wiz_unhide(int d)
{
	for (int i = 1; i < m_max; i++) {
		monster_type *m_ptr = &m_list[i];
		// Entry 0 is never visited, and an entry whose r_idx is 0 holds no monster; both loops
		// over the list follow this rule.
		if (!m_ptr->r_idx || m_ptr->cdis > d) continue;
		repair_mflag_show = TRUE;
		repair_mflag_mark = TRUE;
		// The flags go in before update_mon, so that the call works on the monster with them
		// already set.
		m_ptr->mflag |= MFLAG_SHOW | MFLAG_MARK;
		update_mon(i, FALSE);
	}
}

void do_cmd_wiz_zap(int d)
{
	for (int i = 1; i < m_max; i++) {
		const monster_type *m_ptr = &m_list[i];
		if (!m_ptr->r_idx || m_ptr->cdis > d) continue;
		delete_monster_idx(i);
	}
}

void do_cmd_debug()
{
	const int py = p_ptr->py;
	const int px = p_ptr->px;
	char cmd = 0;
	if (!get_com("Debug Command: ", &cmd)) return;

	switch (cmd) {
	case ' ': case '\n': case '\r': case ESCAPE: break;
	case DEBUG_KEY_SPOILERS: do_cmd_spoilers(); break;
	case DEBUG_KEY_HELP: do_cmd_help(); break;
	case DEBUG_KEY_CREATE_ARTIFACT: wiz_create_artifact(p_ptr->command_arg); break;
	case DEBUG_KEY_JUMP_LOCATION: jump(true); break;
	case DEBUG_KEY_TRAIN: do_train_station(); break;
	case DEBUG_KEY_FLOW_MAP: do_cmd_wiz_hack_qal(); break;
	case DEBUG_KEY_CURE_ALL: cure_all(); break;
	case DEBUG_KEY_TELEPORT_TARGET:
		// Without a valid target the command does nothing and says nothing.
		if (target_okay()) teleport_player_to(p_ptr->target_row, p_ptr->target_col);
		break;
	case DEBUG_KEY_CREATE_ITEM: create_item(py, px); break;
	case DEBUG_KEY_DETECT: detect_all(); break;
	case DEBUG_KEY_EDIT_PLAYER: edit_player(); break;
	case DEBUG_KEY_IDENTIFY_FULLY: identify_fully(); break;
	case DEBUG_KEY_GOOD_OBJECTS: acquirement(py, px, arg_or(1), FALSE); break;
	case DEBUG_KEY_REROLL_HP: reroll_hp(); break;
	case DEBUG_KEY_IDENTIFY: ident_spell(); break;
	case DEBUG_KEY_JUMP_LEVEL: jump(false); break;
	case DEBUG_KEY_SELF_KNOWLEDGE: self_knowledge(); break;
	case DEBUG_KEY_LEARN: learn_kinds(p_ptr->command_arg); break;
	case DEBUG_KEY_MAP: map_area(); break;
	// The argument goes in as it is, because named_monster itself reports 0 and indices that are
	// too high.
	case DEBUG_KEY_NAMED_MONSTER: named_monster(p_ptr->command_arg); break;
	case DEBUG_KEY_PLAY_OBJECT: wiz_play_object(); break;
	case DEBUG_KEY_PHASE: teleport_player(10); break;
	case DEBUG_KEY_QUERY_GRID: do_cmd_wiz_query(); break;
	case DEBUG_KEY_SUMMON: summon_any(arg_or(1)); break;
	case DEBUG_KEY_TELEPORT: teleport_player(100); break;
	case DEBUG_KEY_UNHIDE: do_cmd_wiz_unhide(arg_or(255)); break;
	case DEBUG_KEY_GREAT_OBJECTS: acquirement(py, px, arg_or(1), TRUE); break;
	case DEBUG_KEY_WIZ_LIGHT: wiz_lite(); break;
	case DEBUG_KEY_GAIN_EXP: gain_debug_exp(); break;
	// Zapping without an argument stops at distance 20, while the unhide command above defaults to
	// 255.
	case DEBUG_KEY_ZAP: do_cmd_wiz_zap(arg_or(20)); break;
	default: msg_print("That is not a valid debug command."); break;
	}
}
