// The side panel, the bottom status row and the sub-windows.
//
// Guarantees: every field is recomputed from the player record when drawn;
// texts are formatted into bounded buffers and drawn through the clipping
// terminal calls, so no field writes outside the window; table lookups by
// values from the player record (titles, locations, the tracked monster)
// are range-checked and fall back to blanks.  On a main window of 24 rows
// the bottom row is the side panel's last row, and the status bar, which
// would erase the hunger and state fields there, is not drawn.
#include "player/panel.h"

#include "files/char_sheet.h"
#include "files/options.h"
#include "monsters/monster.h"
#include "monsters/recall.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "platform/format.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/dungeon.h"
#include "world/location.h"
#include "world/map.h"

#include <cstdio>
#include <cstring>


// Draws the player's state on the main terminal and keeps the sub-windows up to date. Other code
// sets bits in p_ptr->redraw and p_ptr->window; redraw_stuff and window_stuff later walk a table
// for each, clear a bit and call its drawing function. Those functions read the current values and
// overwrite their whole field, so stale text does not remain. The rows of this table share their
// order with the flags in status_bar_states, so a row added or moved here must be matched there.
// The row of nulls closes the table and is not drawn.
const status_bar_entry bar[STATUS_BAR_ROWS + 1] = {
	{TERM_VIOLET, "Hu", "Hullc"},
	{TERM_LIGHT_DARK, "Bl", "Blind"},
	{TERM_RED, "Pa", "Paralyzed"},
	{TERM_VIOLET, "Cf", "Confused"},
	{TERM_GREEN, "Po", "Poisoned"},
	{TERM_BLUE, "Af", "Afraid"},
	{TERM_LIGHT_DARK, "Wr", "Wraith"},
	{TERM_SLATE, "Ev", "PrtEvl"},
	{TERM_YELLOW, "Md", "MgcArm"},
	{TERM_WHITE, "Ss", "StnSkn"},
	{TERM_SLATE, "Rm", "ResMag"},
	{TERM_YELLOW, "Ul", "Ultima"},
	{TERM_YELLOW, "Iv", "Invuln"},
	{TERM_GREEN, "Ac", "Acid"},
	{TERM_BLUE, "El", "Elec"},
	{TERM_RED, "Fi", "Fire"},
	{TERM_SLATE, "Co", "Cold"},
	{TERM_GREEN, "Po", "Pois"},
	{TERM_LIGHT_RED, "SFi", "SFire"},
	{TERM_WHITE, "Bs", "Bless"},
	{TERM_WHITE, "He", "Hero"},
	{TERM_RED, "Br", "Berserk"},
	{TERM_RED, "TCf", "TchCnf"},
	{TERM_LIGHT_BLUE, "Se", "SInv"},
	{TERM_ORANGE, "Te", "Telepa"},
	{TERM_LIGHT_BLUE, "Rg", "Regen"},
	{TERM_LIGHT_RED, "If", "Infr"},
	{TERM_WHITE, "Rc", "Recall"},
	{TERM_LIGHT_GREEN, "Rd", "Rader"},
	{0, nullptr, nullptr},
};

namespace {

// Thirteen spaces, enough to wipe a name field of the side panel before a shorter text goes in.
constexpr cptr BLANK13 = "             ";

int term_width()
{
	// The size is that of the active terminal, so inside fix_windows it is the sub-window's width
	// and not the main window's.
	int w = 0, h = 0;
	Term_get_size(&w, &h);
	return w;
}

int term_height()
{
	int w = 0, h = 0;
	Term_get_size(&w, &h);
	return h;
}

// Light green at full, yellow above the warning fraction, red below it.
byte warning_colour(int cur, int max)
{
	if (cur >= max) return TERM_LIGHT_GREEN;
	// The warning level counts in tenths of the maximum: with max 50 and a setting of 3 the limit
	// is 15, so 16 is yellow and 15 is red.
	if (cur > (max * op_ptr->hitpoint_warn) / 10) return TERM_YELLOW;
	return TERM_RED;
}

// The label in white and the number in its colour at `col`.
void prt_labelled(cptr label, cptr fmt, long value, byte attr, int row, int col)
{
	// The format must take exactly one long. Its minimum width pads the number on the left, so a
	// shorter value covers the digits of a longer one.
	put_str(label, row, 0);
	char buf[32];
	std::snprintf(buf, sizeof(buf), fmt, value);
	c_put_str(attr, buf, row, col);
}

// The state set of the status bar: bit i for row i of `bar`.
u32b status_bar_states()
{
	// The flags stand in the row order of the bar table, so poisoned, at index 4, becomes bit 4,
	// value 16. The result is 32 bits wide, which limits the table to 32 rows.
	const player_type *p = p_ptr;
	const bool on[STATUS_BAR_ROWS] = {
		p->image != 0,       p->blind != 0,       p->paralyzed != 0,   p->confused != 0,
		p->poisoned != 0,    p->afraid != 0,      false,               p->protevil != 0,
		false,               p->shield != 0,      false,               false,
		p->invuln != 0,      p->oppose_acid != 0, p->oppose_elec != 0, p->oppose_fire != 0,
		p->oppose_cold != 0, p->oppose_pois != 0, false,               p->blessed != 0,
		p->hero != 0,        p->shero != 0,       p->confusing != 0,   p->tim_invis != 0,
		false,               false,               p->tim_infra != 0,   p->word_recall != 0,
		false,
	};
	u32b set = 0;
	for (int i = 0; i < STATUS_BAR_ROWS; i++)
		if (on[i]) set |= 1u << i;
	return set;
}

// The tracked monster, or null when there is none to show.
const monster_type *tracked_monster()
{
	const int who = p_ptr->health_who;
	// Index 0 means that no monster is tracked. The upper bound and the r_idx test reject an index
	// that no longer leads to a live entry.
	if (who <= 0 || !m_list || who >= m_max) return nullptr;
	const monster_type *m_ptr = &m_list[who];
	return m_ptr->r_idx ? m_ptr : nullptr;
}

// The mecha in the riding slot, or null.
const object_type *ridden_mecha()
{
	const object_type *o_ptr = &inventory[INVEN_RIDING];
	if (!o_ptr->k_idx) return nullptr;
	// The riding slot may hold a mount that is not a mecha; the panel then goes on showing the
	// player's own hit points.
	if (o_ptr->tval != TV_MECHAS && o_ptr->tval != TV_TEMP_MECHA) return nullptr;
	return o_ptr;
}

int mecha_max_hp(const object_type *o_ptr)
{
	// A temporary mecha keeps its maximum in the player's m_meter; for the others it depends only
	// on the model in sval.
	if (o_ptr->tval == TV_TEMP_MECHA) return p_ptr->m_meter;
	switch (o_ptr->sval) {
	case 0: return 5000;
	case 1: return 7500;
	case 2: return 4250;
	default: return 4000;  // 3 and 4, and any later model
	}
}

// Draws `text` at (row, col) clipped to the columns below `limit`.
void put_clipped(byte attr, cptr text, int row, int col, int limit)
{
	// The room left is passed as the length limit: at column 46 with a limit of 49, only three
	// characters are drawn.
	const int room = limit - col;
	if (room <= 0) return;
	Term_putstr(col, row, room, attr, text);
}

// Names are stored as offsets into one text block, so both the record and the block must be
// loaded; otherwise the field is blanked.
void prt_race() { prt_field((rp_ptr && p_name) ? p_name + rp_ptr->name : "", ROW_RACE, 0); }
void prt_class() { prt_field((cp_ptr && c_name) ? c_name + cp_ptr->name : "", ROW_CLASS, 0); }

void prt_misc()
{
	prt_race();
	prt_class();
}

void prt_stats()
{
	for (int i = 0; i < A_MAX; i++) prt_stat(i);
}

void prt_map_field() { prt_map(); }

// The four state words of row 23.
void prt_state_words()
{
	struct word {
		int col;
		cptr text;
		cptr blank;
		bool on;
	};
	// Each blank is as long as its word, so a state that ends erases exactly its own columns. The
	// words start past the hunger field, which uses columns 0 to 5, and do not overlap each other.
	const word words[] = {
		{7, "Blind", "     ", p_ptr->blind != 0},
		{13, "Confused", "        ", p_ptr->confused != 0},
		{22, "Afraid", "      ", p_ptr->afraid != 0},
		{29, "Poisoned", "        ", p_ptr->poisoned != 0},
	};
	for (const word &w : words)
		if (w.on)
			c_put_str(TERM_ORANGE, w.text, ROW_HUNGER, w.col);
		else
			put_str(w.blank, ROW_HUNGER, w.col);
}

void prt_basic()
{
	prt_misc();
	prt_title();
	prt_level();
	prt_exp();
	prt_stats();
	prt_ac();
	prt_hp();
	prt_sp();
	prt_gold();
	prt_drunk();
	prt_meter();
	prt_depth();
	health_redraw();
}

void prt_extra()
{
	prt_cut();
	prt_stun();
	prt_hunger();
	prt_state_words();
	prt_state();
	prt_speed();
	prt_study();
	prt_status();
}

// prt_basic draws the fields of all these bits, so clearing them together keeps redraw_stuff from
// drawing the same fields again one by one.
constexpr u32b BASIC_BITS = PR_MISC | PR_TITLE | PR_STATS | PR_LEV | PR_EXP | PR_GOLD |
                            PR_ARMOR | PR_HP | PR_MANA | PR_DEPTH | PR_HEALTH;
constexpr u32b EXTRA_BITS =
	PR_CUT | PR_STUN | PR_HUNGER | PR_DRUNK | PR_STATUS | PR_STATE | PR_SPEED | PR_STUDY;

// The composites clear their own bits; redraw_stuff has cleared the
// composite's bit already.
void draw_basic()
{
	p_ptr->redraw &= ~BASIC_BITS;
	prt_basic();
}

void draw_extra()
{
	p_ptr->redraw &= ~EXTRA_BITS;
	prt_extra();
}

}  // namespace

// The order matters: PR_BASIC stands before the single fields it covers, so the bits it clears are
// gone when the loop reaches them.
const redraw_step redraw_order[REDRAW_STEPS] = {
	{PR_MAP, prt_map_field}, {PR_BASIC, draw_basic},   {PR_MISC, prt_misc},
	{PR_TITLE, prt_title},   {PR_LEV, prt_level},      {PR_EXP, prt_exp},
	{PR_STATS, prt_stats},   {PR_STATUS, prt_status},  {PR_ARMOR, prt_ac},
	{PR_HP, prt_hp},         {PR_MANA, prt_sp},        {PR_GOLD, prt_gold},
	{PR_DEPTH, prt_depth},   {PR_METER, prt_meter},    {PR_HEALTH, health_redraw},
	{PR_EXTRA, draw_extra},  {PR_CUT, prt_cut},        {PR_STUN, prt_stun},
	{PR_DRUNK, prt_drunk},   {PR_HUNGER, prt_hunger},  {PR_STATE, prt_state},
	{PR_SPEED, prt_speed},   {PR_STUDY, prt_study},
};

void cnv_stat(int val, char *out_val)
{
	// Seven bytes: six characters and the terminator, for any s16b value.
	char buf[16];
	// Ordinary values are right-aligned, and values above 18 are shown as 18 plus a part: 17 gives
	// "    17", 68 gives " 18/50" and 118 gives "18/100". Each form has at least six characters,
	// so the fixed copy below reads only written bytes.
	if (val <= 18)
		std::snprintf(buf, sizeof(buf), "    %2d", val);
	else if (val < 118)
		std::snprintf(buf, sizeof(buf), " 18/%02d", val - 18);
	else
		std::snprintf(buf, sizeof(buf), "18/%03d", val - 18);
	std::memcpy(out_val, buf, 6);
	out_val[6] = '\0';
}

void prt_field(cptr info, int row, int col)
{
	// The old text is wiped first, since the new one may be shorter. A null text leaves the field
	// blank.
	c_put_str(TERM_WHITE, BLANK13, row, col);
	c_put_str(TERM_LIGHT_BLUE, info ? info : "", row, col);
}

void prt_title()
{
	cptr p = "";
	if (p_ptr->wizard)
		p = "[=-WIZARD-=]";
	else if (p_ptr->total_winner || p_ptr->lev > PY_MAX_LEVEL)
		p = "***WINNER***";
	else if (cp_ptr && c_text) {
		// Titles change every five levels: levels 1 to 5 use entry 0, level 6 uses entry 1 and
		// level 23 uses entry 4. The clamps keep the index inside the title table.
		int i = (p_ptr->lev - 1) / 5;
		if (i < 0) i = 0;
		if (i >= PY_MAX_TITLES) i = PY_MAX_TITLES - 1;
		p = c_text + cp_ptr->title[i];
	}
	prt_field(p, ROW_TITLE, 0);
}

void prt_level()
{
	// A drained level shows in both the colour and the letter case of the label. The two labels
	// are equally long, so one fully replaces the other.
	if (p_ptr->lev >= p_ptr->max_lev)
		prt_labelled("LEVEL ", "%6ld", p_ptr->lev, TERM_LIGHT_GREEN, ROW_LEVEL, 6);
	else
		prt_labelled("Level ", "%6ld", p_ptr->lev, TERM_YELLOW, ROW_LEVEL, 6);
}

void prt_exp()
{
	if (p_ptr->exp >= p_ptr->max_exp)
		prt_labelled("EXP ", "%8ld", p_ptr->exp, TERM_LIGHT_GREEN, ROW_EXP, 4);
	else
		prt_labelled("Exp ", "%8ld", p_ptr->exp, TERM_YELLOW, ROW_EXP, 4);
}

void prt_gold() { prt_labelled("AU ", "%9ld", p_ptr->au, TERM_LIGHT_GREEN, ROW_GOLD, 3); }

void prt_drunk()
{
	if (p_ptr->c_alcohol > 1000)
		c_put_str(TERM_RED, "Drunk", ROW_DRUNK, 0);
	else
		put_str("     ", ROW_DRUNK, 0);
}

void prt_stat(int stat)
{
	// The index picks both the screen row and the array entries, so a value out of range draws
	// nothing.
	if (stat < 0 || stat >= A_MAX) return;
	const int row = ROW_STAT + stat;
	char tmp[8];
	cnv_stat(p_ptr->stat_use[stat], tmp);
	// The drain test compares stat_cur with stat_max, while the number shown is stat_use.
	if (p_ptr->stat_cur[stat] < p_ptr->stat_max[stat]) {
		put_str(stat_names_reduced[stat], row, 0);
		c_put_str(TERM_YELLOW, tmp, row, 6);
	} else {
		put_str(stat_names[stat], row, 0);
		c_put_str(TERM_LIGHT_GREEN, tmp, row, 6);
	}
	// The mark for a maximum of 18/100 goes on top of the label, so it must be drawn after it.
	if (p_ptr->stat_max[stat] == 18 + 100) put_str("!", row, 3);
}

void prt_meter()
{
	char buf[32];
	std::snprintf(buf, sizeof(buf), "%5d||%5d", p_ptr->c_meter, p_ptr->m_meter);
	c_put_str(TERM_LIGHT_GREEN, buf, ROW_METER, 0);
}

void prt_ac()
{
	prt_labelled("Cur AC ", "%5ld", p_ptr->dis_ac + p_ptr->dis_to_a, TERM_LIGHT_GREEN, ROW_AC, 7);
}

void prt_hp()
{
	int max = p_ptr->mhp;
	int cur = p_ptr->chp;
	cptr max_label = "Max HP ";
	cptr cur_label = "Cur HP ";
	// While a mecha is ridden, its hit points replace the player's in the same two rows. A
	// temporary one keeps its current points in c_meter, any other in its own pval. The labels are
	// as long as the usual ones and cover them fully.
	if (const object_type *o_ptr = ridden_mecha()) {
		max = mecha_max_hp(o_ptr);
		cur = (o_ptr->tval == TV_TEMP_MECHA) ? p_ptr->c_meter : o_ptr->pval;
		max_label = "Mec MH ";
		cur_label = "Mec HP ";
	}
	prt_labelled(max_label, "%5ld", max, TERM_LIGHT_GREEN, ROW_MAXHP, 7);
	prt_labelled(cur_label, "%5ld", cur, warning_colour(cur, max), ROW_CURHP, 7);
}

void prt_sp()
{
	// A class without a spell book has no spell points to show, and its two rows are left
	// untouched.
	if (!cp_ptr || !cp_ptr->spell_book) return;
	prt_labelled("Max SP ", "%5ld", p_ptr->msp, TERM_LIGHT_GREEN, ROW_MAXSP, 7);
	prt_labelled("Cur SP ", "%5ld", p_ptr->csp, warning_colour(p_ptr->csp, p_ptr->msp),
	             ROW_CURSP, 7);
}

void health_redraw()
{
	const monster_type *m_ptr = tracked_monster();
	if (!m_ptr) {
		// Twelve columns is the full width of the bar with its brackets.
		Term_erase(0, ROW_INFO, 12);
		return;
	}
	// When the monster is not visible or the player is hallucinating, the bar stays empty, so it
	// gives away neither health nor condition.
	if (!m_ptr->ml || p_ptr->image) {
		c_put_str(TERM_WHITE, "[----------]", ROW_INFO, 0);
		return;
	}

	long pct = 0;
	// The test of maxhp prevents a division by zero, and a monster at zero or below counts as 0
	// percent.
	if (m_ptr->maxhp > 0 && m_ptr->hp > 0) pct = 100L * m_ptr->hp / m_ptr->maxhp;

	// The last matching test wins. Conditions therefore override the health colour, and later
	// conditions override earlier ones: a monster both afraid and asleep is shown in blue.
	byte attr = TERM_RED;
	if (pct >= 10) attr = TERM_LIGHT_RED;
	if (pct >= 25) attr = TERM_ORANGE;
	if (pct >= 60) attr = TERM_YELLOW;
	if (pct >= 100) attr = TERM_LIGHT_GREEN;
	if (m_ptr->monfear) attr = TERM_VIOLET;
	if (m_ptr->confused) attr = TERM_UMBER;
	if (m_ptr->stunned) attr = TERM_LIGHT_BLUE;
	if (m_ptr->csleep) attr = TERM_BLUE;
	if (m_ptr->mondust) attr = TERM_SLATE;

	// There is always at least one star: 5 percent gives 1, 10 gives 2, 45 gives 5, 89 gives 9,
	// and from 90 on all 10 are shown.
	int len = (pct < 10) ? 1 : (pct < 90) ? static_cast<int>(pct / 10 + 1) : 10;

	c_put_str(TERM_WHITE, "[----------]", ROW_INFO, 0);
	Term_putstr(1, ROW_INFO, len, attr, "**********");
}

void prt_cut()
{
	// The limits are tested from the highest down and are exclusive: 100 is still a nasty cut, 101
	// a severe one. The texts are padded to twelve characters so that each covers the one before.
	const int c = p_ptr->cut;
	if (c > 1000)
		c_put_str(TERM_LIGHT_RED, "Mortal wound", ROW_CUT, 0);
	else if (c > 200)
		c_put_str(TERM_RED, "Deep gash   ", ROW_CUT, 0);
	else if (c > 100)
		c_put_str(TERM_RED, "Severe cut  ", ROW_CUT, 0);
	else if (c > 50)
		c_put_str(TERM_ORANGE, "Nasty cut   ", ROW_CUT, 0);
	else if (c > 25)
		c_put_str(TERM_ORANGE, "Bad cut     ", ROW_CUT, 0);
	else if (c > 10)
		c_put_str(TERM_YELLOW, "Light cut   ", ROW_CUT, 0);
	else if (c > 0)
		c_put_str(TERM_YELLOW, "Graze       ", ROW_CUT, 0);
	else
		put_str("            ", ROW_CUT, 0);
}

void prt_stun()
{
	// As with cuts, the limits are exclusive: 50 is a plain stun and 51 a heavy one.
	const int s = p_ptr->stun;
	if (s > 100)
		c_put_str(TERM_RED, "Knocked out ", ROW_STUN, 0);
	else if (s > 50)
		c_put_str(TERM_ORANGE, "Heavy stun  ", ROW_STUN, 0);
	else if (s > 0)
		c_put_str(TERM_ORANGE, "Stun        ", ROW_STUN, 0);
	else
		put_str("            ", ROW_STUN, 0);
}

void prt_hunger()
{
	// Here the limits are tested upwards: 1999 is hungry, and 2000 to 9999 is the normal range,
	// which draws six blanks to erase an earlier word.
	const int f = p_ptr->food;
	if (f < 500)
		c_put_str(TERM_RED, "Weak  ", ROW_HUNGER, 0);
	else if (f < 1000)
		c_put_str(TERM_ORANGE, "Weak  ", ROW_HUNGER, 0);
	else if (f < 2000)
		c_put_str(TERM_YELLOW, "Hungry", ROW_HUNGER, 0);
	else if (f < 10000)
		c_put_str(TERM_LIGHT_GREEN, "      ", ROW_HUNGER, 0);
	else if (f < 15000)
		c_put_str(TERM_LIGHT_GREEN, "Full  ", ROW_HUNGER, 0);
	else
		c_put_str(TERM_GREEN, "Gorged", ROW_HUNGER, 0);
}

void prt_state()
{
	char text[16] = "";
	const int r = p_ptr->resting;
	// Resting comes before a repeated command, and that before searching; with none of them the
	// text stays empty. Counts above 999 are shown in whole hundreds, so 1250 turns of rest read
	// as 1200. The negative values -1 and -2 have symbols of their own.
	if (r) {
		if (r > 999)
			std::snprintf(text, sizeof(text), "%2d00 ", r / 100);
		else if (r > 0)
			std::snprintf(text, sizeof(text), "%4d ", r);
		else if (r == -1)
			std::snprintf(text, sizeof(text), "**** ");
		else if (r == -2)
			std::snprintf(text, sizeof(text), "&&&& ");
		else
			std::snprintf(text, sizeof(text), "     ");
	} else if (p_ptr->command_rep) {
		if (p_ptr->command_rep > 999)
			std::snprintf(text, sizeof(text), "%2d00", p_ptr->command_rep / 100);
		else
			std::snprintf(text, sizeof(text), " %3d", p_ptr->command_rep);
	} else if (p_ptr->searching) {
		std::snprintf(text, sizeof(text), "Srch");
	}
	char out[8];
	// Exactly five characters are written, padded on the left or cut, so an empty text also wipes
	// the field.
	std::snprintf(out, sizeof(out), "%5.5s", text);
	c_put_str(TERM_WHITE, out, ROW_STATE, COL_STATE);
}

void prt_status()
{
	const int w = term_width();
	const int h = term_height();
	// The bottom row of a 24-row window is the side panel's last row, whose
	// hunger and state fields the bar would erase.
	if (h - 1 <= ROW_HUNGER) return;
	const int row = h - 1;
	// The 32 columns on the right are kept for the speed, study and depth fields, which share this
	// row.
	const int width = w - 32;
	if (width <= 0) return;

	// The gap column after the bar is erased too: the tightest fit with
	// blanks reaches it.
	Term_erase(0, row, width + 1);

	const u32b states = status_bar_states();
	int n = 0, long_len = 0, short_len = 0;
	for (int i = 0; i < STATUS_BAR_ROWS; i++) {
		if (!(states & (1u << i))) continue;
		long_len += static_cast<int>(std::strlen(bar[i].long_name));
		short_len += static_cast<int>(std::strlen(bar[i].short_name));
		n++;
	}
	if (!n) return;
	// One blank goes between neighbouring names, hence n - 1.
	long_len += n - 1;

	// Long names are preferred, then short names with blanks, and short names run together as the
	// last resort. The short form is tested with n - 2 although it has n - 1 blanks, because its
	// last character may use the gap column.
	const bool use_long = long_len <= width;
	const bool blanks = use_long || short_len + n - 2 <= width;
	const int total = use_long ? long_len + 1 : blanks ? short_len + n - 1 : short_len;

	// The bar is centred. On an 80-column window the width is 48; "Blind" and "Poisoned" take 14
	// columns with their blank, total is 15 and drawing starts at column 16. A text wider than the
	// bar starts at 0 and is clipped.
	int col = (width - total) / 2;
	if (col < 0) col = 0;
	for (int i = 0; i < STATUS_BAR_ROWS && col <= width; i++) {
		if (!(states & (1u << i))) continue;
		cptr name = use_long ? bar[i].long_name : bar[i].short_name;
		put_clipped(static_cast<byte>(bar[i].attr), name, row, col, width + 1);
		col += static_cast<int>(std::strlen(name)) + (blanks ? 1 : 0);
	}
}

void prt_speed()
{
	int i = p_ptr->pspeed;
	// Adding 10 while searching hides that much slowness: a searching player at SPEED_NORMAL - 10
	// gets a blank field.
	if (p_ptr->searching) i += 10;

	byte attr = TERM_WHITE;
	char buf[32] = "";
	if (i > SPEED_NORMAL) {
		std::snprintf(buf, sizeof(buf), "Fast (+%d)", i - SPEED_NORMAL);
		attr = TERM_LIGHT_GREEN;
	} else if (i < SPEED_NORMAL) {
		std::snprintf(buf, sizeof(buf), "Slow (-%d)", SPEED_NORMAL - i);
		attr = TERM_LIGHT_UMBER;
	}
	// A temporary effect changes the colour only when it acts alone; with both or neither, the
	// colour follows the speed itself.
	if (p_ptr->fast && !p_ptr->slow) attr = TERM_YELLOW;
	if (p_ptr->slow && !p_ptr->fast) attr = TERM_VIOLET;

	char out[32];
	// Padding to ten columns erases a longer earlier text, and at normal speed the whole field.
	std::snprintf(out, sizeof(out), "%-10s", buf);
	const int w = term_width();
	const int h = term_height();
	c_put_str(attr, out, h - 1, w - 30);
}

void prt_study()
{
	const bool no_study = cp_ptr && (cp_ptr->flags & CF_NO_STUDY);
	const int w = term_width();
	const int h = term_height();
	if (p_ptr->new_spells && !p_ptr->mstudent && !no_study)
		put_str("Study", h - 1, w - 19);
	else
		put_str("     ", h - 1, w - 19);
}

void prt_depth()
{
	char depths[LOC_NAME_LEN + 8];
	// A level counts as 50 feet, so depth 3 reads "150 ft" or "Lev 3" according to the option. Off
	// the levels the place name is shown instead, with an index out of range falling back to entry
	// 0.
	if (p_ptr->depth > 0) {
		if (depth_in_feet)
			std::snprintf(depths, sizeof(depths), "%d ft", p_ptr->depth * 50);
		else
			std::snprintf(depths, sizeof(depths), "Lev %d", p_ptr->depth);
	} else {
		int loc = p_ptr->location;
		if (loc < 0 || loc >= MAX_LOCATIONS) loc = 0;
		std::snprintf(depths, sizeof(depths), "%.*s", LOC_NAME_LEN - 1, display_loc[loc]);
	}

	static const byte feeling_attr[] = {
		TERM_SLATE,  TERM_LIGHT_BLUE, TERM_VIOLET,      TERM_RED,         TERM_LIGHT_RED,
		TERM_ORANGE, TERM_YELLOW,     TERM_LIGHT_UMBER, TERM_LIGHT_SLATE,
	};
	// The entries are single bytes, so sizeof gives their number, 9; a feeling of 9 or more is
	// drawn in white.
	const byte attr = feeling < sizeof(feeling_attr) ? feeling_attr[feeling] : TERM_WHITE;

	char out[sizeof(depths) + 12];
	std::snprintf(out, sizeof(out), "%12s", depths);
	const int w = term_width();
	const int h = term_height();
	c_prt(attr, out, h - 1, w - 13);
}

void redraw_stuff()
{
	// These early returns leave the bits set, so a request made while the screen cannot be drawn
	// is carried out by a later call.
	if (!p_ptr->redraw) return;
	if (!character_generated) return;
	if (character_icky) return;
	if (!Term) return;

	for (const redraw_step &s : redraw_order) {
		if (!(p_ptr->redraw & s.bit)) continue;
		// The bit is cleared before the drawing, so a request raised again while drawing is not
		// lost. The mask is read afresh at each step, which lets a composite cancel later ones.
		p_ptr->redraw &= ~s.bit;
		s.draw();
	}
}

namespace {

// Draws one sub-window kind into every existing window that asks for it.
void fix_windows(u32b bit, void (*draw)())
{
	for (int j = 0; j < PY_WINDOW_MAX; j++) {
		term *t = vesklar_term[j];
		if (!t || !(op_ptr->window_flag[j] & bit)) continue;
		// The drawing calls work on the active terminal, so each sub-window is made active, drawn
		// and flushed, and the previous terminal is restored before the next one is looked at.
		term *old = Term;
		Term_activate(t);
		draw();
		Term_fresh();
		Term_activate(old);
	}
}

void draw_inven() { display_inven(); }
void draw_equip() { display_equip(); }
void draw_player_0() { display_player(0); }
void draw_player_1() { display_player(1); }

void draw_message()
{
	const int w = term_width();
	const int h = term_height();
	for (int r = 0; r < h; r++) {
		// Message 0 goes on the bottom row and higher numbers go upwards: in a window of 24 rows,
		// message 0 is on row 23 and message 23 on row 0.
		const int y = h - 1 - r;
		Term_erase(0, y, w);
		Term_putstr(0, y, -1, message_color(static_cast<s16b>(r)), message_str(static_cast<s16b>(r)));
	}
}

void draw_overhead() { display_map(nullptr, nullptr); }

void draw_monster()
{
	// With no race tracked, the window keeps what it showed before.
	if (p_ptr->monster_race_idx) display_roff(p_ptr->monster_race_idx);
}

void draw_object()
{
	if (p_ptr->object_kind_idx) display_koff(p_ptr->object_kind_idx);
}

struct window_kind {
	u32b bit;
	void (*fix)();
};

// Ties each request bit to the function that serves it; a new kind of sub-window needs an entry
// here, or window_stuff will not draw it.
const window_kind window_kinds[] = {
	{PW_INVEN, fix_inven},       {PW_EQUIP, fix_equip},       {PW_PLAYER_0, fix_player_0},
	{PW_PLAYER_1, fix_player_1}, {PW_MESSAGE, fix_message},   {PW_OVERHEAD, fix_overhead},
	{PW_MONSTER, fix_monster},   {PW_OBJECT, fix_object},
};

}  // namespace

// This and the functions below can also be called directly: they redraw their windows whether or
// not the bit is set in p_ptr->window, and leave that bit alone.
void fix_inven() { fix_windows(PW_INVEN, draw_inven); }
void fix_equip() { fix_windows(PW_EQUIP, draw_equip); }
void fix_player_0() { fix_windows(PW_PLAYER_0, draw_player_0); }
void fix_player_1() { fix_windows(PW_PLAYER_1, draw_player_1); }
void fix_message() { fix_windows(PW_MESSAGE, draw_message); }
void fix_overhead() { fix_windows(PW_OVERHEAD, draw_overhead); }
void fix_monster() { fix_windows(PW_MONSTER, draw_monster); }
void fix_object() { fix_windows(PW_OBJECT, draw_object); }

void window_stuff()
{
	if (!p_ptr->window) return;

	u32b mask = 0;
	// Collects what the existing windows display, so that requests nobody shows are dropped: if
	// the only window shows messages, PW_INVEN | PW_MESSAGE shrinks to PW_MESSAGE. A window that
	// starts to show another kind later needs a new request.
	for (int j = 0; j < PY_WINDOW_MAX; j++)
		if (vesklar_term[j]) mask |= op_ptr->window_flag[j];
	p_ptr->window &= mask;
	if (!p_ptr->window) return;

	for (const window_kind &k : window_kinds) {
		if (!(p_ptr->window & k.bit)) continue;
		p_ptr->window &= ~k.bit;
		k.fix();
	}
}
