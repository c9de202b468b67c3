// The character sheet: both pages drawn from the player record as it is at
// the moment of drawing, the equipment glyphs, the flag grid, and the
// rating words of the skills.  Nothing is remembered between calls but the
// colour of the last rating; every table lookup is bounded, so a damaged
// record draws blanks rather than reading past a table.
#include "files/char_sheet.h"

#include "files/options.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object_flags.h"
#include "objects/visual.h"
#include "platform/format.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/calcs.h"
#include "player/panel.h"
#include "player/race_class.h"
#include "player/stat_tables.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

// Draws the two-page character sheet at fixed screen positions and holds the tables that turn flag
// bits, skill values and finished quests into text. display_player clears the screen, draws
// identity and stats for both pages, then adds either the page 0 blocks or the equipment grids.
// The grids collect flag words with slot_flags and character_flags, and stat_cell and flag_mark
// turn these into single characters. likert returns a word and leaves its colour in likert_color,
// so a caller must use that colour before rating another value.
const byte display_player_flag_set[PLAYER_FLAG_GROUPS] = {2, 2, 3, 1};

// Each entry is the bit of row 0, and lower rows shift it left by up to 7. The eight flags of a
// group must therefore be neighbouring bits in the order of the labels: TR2_RES_ACID << 2 is the
// bit tested for the Fire row.
const u32b display_player_flag_head[PLAYER_FLAG_GROUPS] = {
	TR2_RES_ACID,
	TR2_RES_BLIND,
	TR3_SLOW_DIGEST,
	TR1_STEALTH,
};

const cptr display_player_flag_names[PLAYER_FLAG_GROUPS][PLAYER_FLAG_ROWS] = {
	{" Acid:", " Elec:", " Fire:", " Cold:", " Pois:", " Fear:", " Lite:", " Dark:"},
	{"Blind:", "Confu:", "Sound:", "Shard:", "Nexus:", "Nethr:", "Chaos:", "Disen:"},
	{"S.Dig:", "Feath:", "PLite:", "Regen:", "Telep:", "Invis:", "FrAct:", "HLife:"},
	{"Stea.:", "Sear.:", "Infra:", "Tunn.:", "Speed:", "Blows:", "Shots:", "Might:"},
};

// Line i belongs to normal_quests[i], so the order here has to follow that array.
const cptr solved_quests[MAX_NORMAL_QUESTS] = {
	"You have made the Totoro happy.",
	"You are the puzzle master.",
	"You have avenged the Hekar clan.",
	"You are the world Martial Arts Champion.",
	"You have prevented the Land Dragons from destroying Tokyo Tower.",
	"You have helped replant Tollberg Forest.",
	"You have reached fighting enlightenment.",
	"You defended Auhu from the hententmons.",
	"You are the IRON CHEF!",
};

byte likert_color = TERM_WHITE;

// Divides x by y, dropping the remainder, and takes the first scale entry whose limit lies above
// the quotient. A value of 40 with step 6 gives 6, which passes the limits 2, 3, 5 and 6 and stops
// at 7, "Very Good". A quotient of 18 or more runs off the scale and is "Legendary".
cptr likert(int x, int y)
{
	if (y <= 0) y = 1;
	// Negative values are caught before the division, because it truncates toward zero: -3 / 6 is
	// 0 and would read as "Bad".
	if (x < 0) {
		likert_color = TERM_RED;
		return "Very Bad";
	}
	struct rating {
		int below;  // the quotients under this take the word
		byte attr;
		cptr word;
	};
	// The limits must rise from entry to entry, since the first match wins.
	static constexpr rating scale[] = {
		{2, TERM_RED, "Bad"},          {3, TERM_RED, "Poor"},
		{5, TERM_YELLOW, "Fair"},      {6, TERM_YELLOW, "Good"},
		{7, TERM_YELLOW, "Very Good"}, {9, TERM_LIGHT_GREEN, "Excellent"},
		{14, TERM_LIGHT_GREEN, "Superb"}, {18, TERM_LIGHT_GREEN, "Heroic"},
	};
	const int q = x / y;
	for (const rating &r : scale) {
		if (q < r.below) {
			likert_color = r.attr;
			return r.word;
		}
	}
	likert_color = TERM_LIGHT_GREEN;
	return "Legendary";
}

namespace {

constexpr int EQUIP_SLOTS = INVEN_TOTAL - INVEN_WIELD;
// The '@' stands at offset 13 and heads the character's own column: 26 + 13 = 39 in the stat grid,
// 6 + 13 = 19 within a flag group. Those columns are written as plain numbers below, so a change
// in the number of slots means changing them too.
constexpr cptr EQUIP_LETTERS = "abcdefghijklm@";

// The flag words of an equipment slot; an empty slot has none.
struct flag_words {
	u32b f[3] = {0, 0, 0};
};

// With known_only the words hold just what object_flags_known reports; otherwise they hold the
// full flags. An empty slot returns zeroed words, so callers can test bits without checking the
// slot first.
flag_words slot_flags(int slot, bool known_only)
{
	flag_words w;
	const object_type *o_ptr = &inventory[slot];
	if (!o_ptr->k_idx) return w;
	if (known_only)
		object_flags_known(o_ptr, &w.f[0], &w.f[1], &w.f[2]);
	else
		object_flags(o_ptr, &w.f[0], &w.f[1], &w.f[2]);
	return w;
}

flag_words character_flags()
{
	flag_words w;
	player_flags(&w.f[0], &w.f[1], &w.f[2]);
	return w;
}

std::string stat_text(int value)
{
	char buf[16];
	cnv_stat(value, buf);
	return buf;
}

// Names are stored as offsets into one text block, so both the record and the block must exist
// before they are added.
cptr race_name() { return rp_ptr && p_name ? p_name + rp_ptr->name : ""; }
cptr class_name() { return cp_ptr && c_name ? c_name + cp_ptr->name : ""; }

cptr title_text()
{
	if (p_ptr->wizard) return "[=-WIZARD-=]";
	if (p_ptr->total_winner || p_ptr->lev > PY_MAX_LEVEL) return "***WINNER***";
	if (!cp_ptr || !c_text) return "";
	// Each title covers five levels: levels 1 to 5 take title 0, 6 to 10 title 1. The clamp keeps
	// an out-of-range level inside the title array.
	const int t = std::clamp((p_ptr->lev - 1) / 5, 0, PY_MAX_TITLES - 1);
	return c_text + cp_ptr->title[t];
}

void show_identity()
{
	struct row {
		cptr label;
		std::string value;
	};
	// The class value stays blank because its row, 2 + 3 = 5, is filled after the loop from two
	// parts: the groove at column 8 and the class name at column 14. Moving the Class entry means
	// changing that row number as well.
	const row rows[] = {
		{"Name", op_ptr->full_name},
		{"Sex", sp_ptr ? sp_ptr->title : ""},
		{"Race", race_name()},
		{"Class", ""},
		{"Title", title_text()},
		{"HP", format("%d/%d", p_ptr->chp, p_ptr->mhp)},
		{"SP", format("%d/%d", p_ptr->csp, p_ptr->msp)},
	};
	for (int i = 0; i < static_cast<int>(std::size(rows)); i++) {
		put_str(rows[i].label, 2 + i, 1);
		c_put_str(TERM_LIGHT_BLUE, rows[i].value.c_str(), 2 + i, 8);
	}
	if (p_ptr->pgroove < MAX_GROOVES) c_put_str(TERM_LIGHT_BLUE, Grooves[p_ptr->pgroove], 5, 8);
	c_put_str(TERM_LIGHT_BLUE, class_name(), 5, 14);
}

void show_stats()
{
	put_str("  Self", 2, 47);
	put_str(" RB", 2, 54);
	put_str(" CB", 2, 58);
	put_str(" EB", 2, 62);
	put_str("  Best", 2, 66);
	for (int i = 0; i < A_MAX; i++) {
		const int row = 3 + i;
		// A stat counts as drained when the value in use is below its best; only then does the row
		// get the reduced label and a third value at column 73.
		const bool drained = p_ptr->stat_use[i] < p_ptr->stat_top[i];
		put_str(drained ? stat_names_reduced[i] : stat_names[i], row, 42);
		// 118 is the stored form of 18/100, and '!' directly after the label marks a natural
		// maximum that has reached exactly that.
		if (p_ptr->stat_max[i] == 18 + 100) put_str("!", row, 45);
		c_put_str(TERM_LIGHT_GREEN, stat_text(p_ptr->stat_max[i]).c_str(), row, 47);
		c_put_str(TERM_LIGHT_BLUE, format("%+3d", rp_ptr ? rp_ptr->r_adj[i] : 0), row, 54);
		c_put_str(TERM_LIGHT_BLUE, format("%+3d", cp_ptr ? cp_ptr->c_adj[i] : 0), row, 58);
		c_put_str(TERM_LIGHT_BLUE, format("%+3d", p_ptr->stat_add[i]), row, 62);
		c_put_str(TERM_LIGHT_GREEN, stat_text(p_ptr->stat_top[i]).c_str(), row, 66);
		if (drained) c_put_str(TERM_YELLOW, stat_text(p_ptr->stat_use[i]).c_str(), row, 73);
	}
}

void show_physical()
{
	const std::pair<cptr, int> rows[] = {
		{"Age", p_ptr->age}, {"Height", p_ptr->ht}, {"Weight", p_ptr->wt}, {"Status", p_ptr->sc}};
	for (int i = 0; i < 4; i++) {
		put_str(rows[i].first, 3 + i, 27);
		c_put_str(TERM_LIGHT_BLUE, format("%4d", rows[i].second), 3 + i, 36);
	}
	put_str("Maximize", 7, 27);
	c_put_str(TERM_LIGHT_BLUE, adult_maximize ? "Y" : "N", 7, 39);
	put_str("Preserve", 8, 27);
	c_put_str(TERM_LIGHT_BLUE, adult_preserve ? "Y" : "N", 8, 39);
}

void show_progress()
{
	// The text is padded to ten characters, which lines the numbers up on the right at column 18.
	auto value = [](int row, cptr label, const std::string &text, byte attr) {
		put_str(label, row, 1);
		c_put_str(attr, format("%10s", text.c_str()), row, 9);
	};
	value(10, "Level", format("%d", p_ptr->lev),
	      p_ptr->lev < p_ptr->max_lev ? TERM_YELLOW : TERM_LIGHT_GREEN);
	value(11, "Cur Exp", format("%ld", static_cast<long>(p_ptr->exp)),
	      p_ptr->exp < p_ptr->max_exp ? TERM_YELLOW : TERM_LIGHT_GREEN);
	value(12, "Max Exp", format("%ld", static_cast<long>(p_ptr->max_exp)), TERM_LIGHT_GREEN);
	if (p_ptr->lev >= PY_MAX_LEVEL) {
		value(13, "Adv Exp", "********", TERM_LIGHT_GREEN);
	} else {
		// Entry lev - 1 is the base cost of the next level, scaled by expfact as a percentage.
		// Multiplying before dividing keeps the fraction: 45 at 150 percent gives 67, while 45 /
		// 100 first would give 0.
		const int idx = std::clamp(p_ptr->lev - 1, 0, PLAYER_EXP_SIZE - 1);
		const long adv = static_cast<long>(player_exp[idx]) * p_ptr->expfact / 100L;
		value(13, "Adv Exp", format("%ld", adv), TERM_LIGHT_GREEN);
	}
	value(15, "Gold", format("%ld", static_cast<long>(p_ptr->au)), TERM_LIGHT_GREEN);
	const long w = p_ptr->total_weight;
	// The weight is held in tenths of a pound, so 1234 prints as 123.4 lbs.
	value(17, "Burden", format("%ld.%ld lbs", w / 10L, w % 10L), TERM_LIGHT_GREEN);
}

void show_combat()
{
	const object_type *weapon = &inventory[INVEN_WIELD];
	const object_type *bow = &inventory[INVEN_SHOOT];
	// Melee and Shoot add an item's bonuses only once the object is known. Until then Melee shows
	// the same numbers as Fight.
	const bool weapon_known = weapon->k_idx && object_known_p(weapon);
	const bool bow_known = bow->k_idx && object_known_p(bow);

	auto value = [](int row, cptr label, const std::string &text) {
		put_str(label, row, 26);
		c_put_str(TERM_LIGHT_BLUE, format("%13s", text.c_str()), row, 31);
	};
	value(10, "Armor", format("[%d,%+d]", p_ptr->dis_ac, p_ptr->dis_to_a));
	value(11, "Fight", format("(%+d,%+d)", p_ptr->dis_to_h, p_ptr->dis_to_d));
	value(12, "Melee", format("(%+d,%+d)", p_ptr->dis_to_h + (weapon_known ? weapon->to_h : 0),
	                          p_ptr->dis_to_d + (weapon_known ? weapon->to_d : 0)));
	// The damage part is the bow's alone; the character's own damage bonus does not enter it.
	value(13, "Shoot", format("(%+d,%+d)", p_ptr->dis_to_h + (bow_known ? bow->to_h : 0),
	                          bow_known ? bow->to_d : 0));
	value(14, "Blows", format("%d/turn", p_ptr->num_blow));
	value(15, "Shots", format("%d/turn", p_ptr->num_fire));
	value(17, "Infra", format("%d ft", p_ptr->see_infra * 10));
}

void show_skills()
{
	// The skill rows count the real bonuses, known or not.
	const int weapon_to_h = inventory[INVEN_WIELD].to_h;
	const int bow_to_h = inventory[INVEN_SHOOT].to_h;
	// Each point of to-hit counts three times in the two combat skills. A fighting skill of 60
	// with a total bonus of +5 becomes 75, and 75 / 12 = 6 rates "Very Good".
	const struct {
		cptr label;
		int value;
		int step;
	} rows[] = {
		{"Saving Throw", p_ptr->skill_sav, 6},
		{"Stealth", p_ptr->skill_stl, 1},
		{"Fighting", p_ptr->skill_thn + (p_ptr->to_h + weapon_to_h) * 3, 12},
		{"Shooting", p_ptr->skill_thb + (p_ptr->to_h + bow_to_h) * 3, 12},
		{"Disarming", p_ptr->skill_dis, 8},
		{"Magic Device", p_ptr->skill_dev, 6},
		{"Perception", p_ptr->skill_fos, 6},
		{"Searching", p_ptr->skill_srh, 6},
	};
	for (int i = 0; i < 8; i++) {
		put_str(rows[i].label, 10 + i, 49);
		// The word is fetched in its own statement because likert also sets the colour. Inside the
		// c_put_str call the two arguments could be evaluated in either order, and the colour of
		// the previous row might be used.
		cptr word = likert(rows[i].value, rows[i].step);
		c_put_str(likert_color, format("%9s", word), 10 + i, 63);
	}
}

void show_history()
{
	for (int i = 0; i < PY_HISTORY_LINES; i++) {
		char line[PY_HISTORY_LEN];
		// Works on a copy and forces a terminator into its last byte, so a history line that fills
		// its whole field still ends, and the record itself is not altered.
		std::memcpy(line, p_ptr->history[i], sizeof(line));
		line[PY_HISTORY_LEN - 1] = '\0';
		put_str(line, 19 + i, 5);
	}
}

// One cell of the equipment page's stat grid.
void stat_cell(int col, int row, int stat, const flag_words &full, const flag_words &known, int pval)
{
	byte a = TERM_SLATE;
	char c = '.';
	// The stat bonus bits follow one another from TR1_STR, just as the sustain bits do from
	// TR2_SUST_STR. With the flag set, a pval of 3 gives a green '3', -2 a red '2', and 12 or -12
	// a '*'; a pval of 0 gives a slate '*'.
	if (full.f[0] & (TR1_STR << stat)) {
		if (pval > 0) {
			a = TERM_LIGHT_GREEN;
			c = pval < 10 ? static_cast<char>('0' + pval) : '*';
		} else if (pval < 0) {
			a = TERM_RED;
			c = pval > -10 ? static_cast<char>('0' - pval) : '*';
		} else {
			c = '*';
		}
	}
	// A sustain recolours the cell but keeps a digit or star already there; 's' appears only where
	// the cell would have been a dot.
	if (known.f[1] & (TR2_SUST_STR << stat)) {
		a = TERM_GREEN;
		if (c == '.') c = 's';
	}
	Term_putch(col, row, a, c);
}

void show_stat_grid()
{
	for (int k = 0; k < EQUIP_SLOTS; k++) {
		const int slot = INVEN_WIELD + k;
		const flag_words full = slot_flags(slot, false);
		const flag_words known = slot_flags(slot, true);
		for (int i = 0; i < A_MAX; i++) stat_cell(26 + k, 3 + i, i, full, known, inventory[slot].pval);
	}
	const flag_words own = character_flags();
	for (int i = 0; i < A_MAX; i++) {
		if (own.f[1] & (TR2_SUST_STR << i))
			Term_putch(39, 3 + i, TERM_GREEN, 's');
		else
			Term_putch(39, 3 + i, TERM_SLATE, '.');
	}
}

// '*' for an immunity, '+' for the row's flag, else 0.
char flag_mark(int group, int row, const flag_words &w)
{
	// The set table numbers the flag words from 1, while the array starts at 0.
	const u32b word = w.f[display_player_flag_set[group] - 1];
	// Immunity is tested first so that it wins over a plain resistance. Only the first four rows
	// have an immunity bit; shifting further would test unrelated flags.
	if (group == 0 && row < 4 && (word & (TR2_IM_ACID << row))) return '*';
	if (word & (display_player_flag_head[group] << row)) return '+';
	return 0;
}

}  // namespace

void display_player_equippy(int y, int x)
{
	for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++) {
		const object_type *o_ptr = &inventory[slot];
		if (!o_ptr->k_idx || !k_info) continue;
		const object_kind &k = k_info[o_ptr->k_idx];
		// A kind with a flavour is drawn with the flavour's glyph; flavour 0 means it has none and
		// uses its own.
		const byte a = k.flavor ? misc_to_attr[k.flavor] : k.x_attr;
		const char c = k.flavor ? misc_to_char[k.flavor] : k.x_char;
		Term_putch(x + slot - INVEN_WIELD, y, a, c);
	}
}

void display_player_flag_info()
{
	flag_words slots[EQUIP_SLOTS];
	// The flags are gathered once per slot here, as each slot is looked up again in all 32 rows of
	// the grid.
	for (int k = 0; k < EQUIP_SLOTS; k++) slots[k] = slot_flags(INVEN_WIELD + k, true);
	const flag_words own = character_flags();

	for (int g = 0; g < PLAYER_FLAG_GROUPS; g++) {
		// A group is 20 columns wide: six for the label, thirteen for the slots and one for the
		// character. Four groups fill columns 0 to 79 exactly.
		const int c = 20 * g;
		put_str(EQUIP_LETTERS, 11, c + 6);
		for (int y = 0; y < PLAYER_FLAG_ROWS; y++) {
			const int row = 12 + y;
			put_str(display_player_flag_names[g][y], row, c);
			for (int k = 0; k < EQUIP_SLOTS; k++) {
				const int slot = INVEN_WIELD + k;
				const char mark = flag_mark(g, y, slots[k]);
				if (mark) {
					Term_putch(c + 6 + k, row, TERM_WHITE, mark);
				} else {
					byte a = (slot % 2) ? TERM_LIGHT_SLATE : TERM_SLATE;
					if (!inventory[slot].k_idx) a = TERM_LIGHT_DARK;
					Term_putch(c + 6 + k, row, a, '.');
				}
			}
			Term_putch(c + 19, row, TERM_SLATE, '.');
			if (const char mark = flag_mark(g, y, own)) Term_putch(c + 19, row, TERM_WHITE, mark);
		}
		put_str(EQUIP_LETTERS, 20, c + 6);
		display_player_equippy(21, c + 6);
	}
}

void display_player(int mode)
{
	// Clearing has to come first: display_player_equippy skips empty slots, so old glyphs would
	// otherwise remain in their cells.
	clear_from(0);
	show_identity();
	show_stats();

	if (mode == 0) {
		show_physical();
		show_progress();
		show_combat();
		show_skills();
		show_history();
		return;
	}

	put_str("Level", 9, 1);
	c_put_str(TERM_LIGHT_BLUE, format("%d", p_ptr->lev), 9, 8);
	show_stat_grid();
	put_str(EQUIP_LETTERS, 9, 26);
	display_player_equippy(10, 26);
	display_player_flag_info();
}
