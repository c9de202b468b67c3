// The item prompt and the item lists.
//
// get_item only ever hands back an item number that names an object of a
// place the caller asked for and that passes the filter at that moment: a
// pack slot only when the pack was asked for, an equipment slot only when
// the equipment was, a floor object only when it lies in the pile under the
// player.  Whatever way it returns, the filter's tval and hook are cleared,
// a screen it saved is restored and sub-windows it switched are switched
// back.
#include "objects/item_prompt.h"

#include "files/options.h"
#include "magic/book_magic.h"
#include "objects/desc.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "objects/visual.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/quark.h"
#include "platform/term.h"
#include "player/panel.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/cave.h"
#include "world/info.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// The object an item number names, or null when it names nothing there is.
object_type *existing_object(int item)
{
	if (item >= 0) return item < INVEN_TOTAL ? &inventory[item] : nullptr;
	if (!o_list || -item >= o_max) return nullptr;
	return &o_list[-item];
}

// Names go through the naming seam of the object module, so the lists and
// questions name objects exactly as the pack's messages do.
void name_object(char *buf, std::size_t max, const object_type *o_ptr, int pref, int mode)
{
	if (object_desc_hook) object_desc_hook(buf, max, o_ptr, pref, mode);
	else object_desc(buf, max, o_ptr, pref, mode);
}

byte class_attr(const object_type *o_ptr) { return tval_to_attr[o_ptr->tval % TVAL_ATTR_MAX]; }

// The stack weight as the lists print it ("%3d.%1d lb").
std::string weight_text(const object_type *o_ptr)
{
	const int wgt = o_ptr->weight * o_ptr->number;
	char tmp[32];
	strfmt(tmp, "%3d.%1d lb", wgt / 10, wgt % 10);
	return tmp;
}

// One past the last occupied pack slot (the overflow slot is never listed).
int pack_list_end()
{
	int z = 0;
	for (int i = 0; i < INVEN_PACK; i++)
		if (inventory[i].k_idx) z = i + 1;
	return z;
}

// ---- Overlay lists ---------------------------------------------------------

struct overlay_row {
	char label;
	byte attr;
	std::string name;
	std::string use;  // the equipment slot's mention_use text, or empty
	const object_type *o_ptr;
};

// Draws rows against the right edge of the main screen, from row 1.
void draw_overlay(const std::vector<overlay_row> &rows, bool with_labels)
{
	int len = 79 - 50;
	for (const auto &r : rows) {
		int l = static_cast<int>(r.name.size()) + 5;
		if (with_labels) l += 16;
		if (show_weights) l += 9;
		if (l > len) len = l;
	}
	const int col = (len > 76) ? 0 : (79 - len);
	const int clear_col = col ? col - 2 : col;

	int j = 0;
	for (const auto &r : rows) {
		const int row = j + 1;
		prt("", row, clear_col);
		char tmp[8];
		strfmt(tmp, "%c) ", r.label);
		put_str(tmp, row, col);
		int name_col = col + 3;
		if (with_labels) {
			char use[40];
			strfmt(use, "%-14s: ", r.use.c_str());
			put_str(use, row, name_col);
			name_col += 16;
		}
		c_put_str(r.attr, r.name.c_str(), row, name_col);
		if (show_weights) put_str(weight_text(r.o_ptr).c_str(), row, 71);
		j++;
	}
	if (j < 23) prt("", j + 1, clear_col);
}

overlay_row make_row(char label, const object_type *o_ptr, int limit)
{
	char o_name[OBJECT_DESC_MAX];
	name_object(o_name, sizeof(o_name), o_ptr, true, 3);
	std::string name = o_name;
	if (static_cast<int>(name.size()) > limit) name.resize(static_cast<std::size_t>(limit));
	return overlay_row{label, class_attr(o_ptr), name, std::string(), o_ptr};
}

// ---- The prompt ------------------------------------------------------------

// The candidates of one call: first and last passing slot of each place
// (first above last when there is none), and the pile under the player.
struct candidates {
	bool use_inven = false;
	bool use_equip = false;
	bool use_floor = false;
	int i1 = 0, i2 = -1;
	int e1 = INVEN_WIELD, e2 = -1;
	int f1 = 0, f2 = -1;
	int floor_list[MAX_FLOOR_STACK] = {};
	int floor_num = 0;

	bool allow_inven() const { return i1 <= i2; }
	bool allow_equip() const { return e1 <= e2; }
	bool allow_floor() const { return f1 <= f2; }
};

candidates find_candidates(int mode)
{
	candidates c;
	c.use_inven = (mode & USE_INVEN) != 0;
	c.use_equip = (mode & USE_EQUIP) != 0;
	c.use_floor = (mode & USE_FLOOR) != 0;
	if (c.use_inven) {
		c.i2 = INVEN_PACK - 1;
		while (c.i1 <= c.i2 && !get_item_okay(c.i1)) c.i1++;
		while (c.i1 <= c.i2 && !get_item_okay(c.i2)) c.i2--;
	}
	if (c.use_equip) {
		c.e2 = INVEN_TOTAL - 1;
		while (c.e1 <= c.e2 && !get_item_okay(c.e1)) c.e1++;
		while (c.e1 <= c.e2 && !get_item_okay(c.e2)) c.e2--;
	}
	c.floor_num = scan_floor(c.floor_list, MAX_FLOOR_STACK, p_ptr->py, p_ptr->px, 0);
	if (c.use_floor) {
		c.f2 = c.floor_num - 1;
		while (c.f1 <= c.f2 && !get_item_okay(-c.floor_list[c.f1])) c.f1++;
		while (c.f1 <= c.f2 && !get_item_okay(-c.floor_list[c.f2])) c.f2--;
	}
	return c;
}

// A stored choice of a repeated command is good only while it still names
// an object where it named one: an occupied slot, or an object of the pile
// under the player (a floor index may have been reused elsewhere since).
bool repeat_choice_valid(int item)
{
	if (item >= 0) return item < INVEN_TOTAL && inventory[item].k_idx && get_item_okay(item);
	if (!in_bounds(p_ptr->py, p_ptr->px)) return false;
	int items[MAX_FLOOR_STACK];
	const int n = scan_floor(items, MAX_FLOOR_STACK, p_ptr->py, p_ptr->px, 0);
	for (int i = 0; i < n; i++)
		if (items[i] == -item) return get_item_okay(item);
	return false;
}

void clear_filter()
{
	item_tester_tval = 0;
	item_tester_hook = nullptr;
}

std::string prompt_text(const candidates &c, int wrk)
{
	std::string out;
	char tmp[32];
	if (wrk == USE_INVEN) {
		out = "Inven:";
		if (c.allow_inven()) {
			strfmt(tmp, " %c-%c,", index_to_label(c.i1), index_to_label(c.i2));
			out += tmp;
		}
		if (!p_ptr->command_see) out += " * to see,";
		if (c.use_equip) out += " / for Equip,";
		if (c.allow_floor()) out += " - for floor,";
	} else if (wrk == USE_EQUIP) {
		out = "Equip:";
		if (c.allow_equip()) {
			strfmt(tmp, " %c-%c,", index_to_label(c.e1), index_to_label(c.e2));
			out += tmp;
		}
		if (!p_ptr->command_see) out += " * to see,";
		if (c.use_inven) out += " / for Inven,";
		if (c.allow_floor()) out += " - for floor,";
	} else {
		out = "Floor:";
		if (c.allow_floor()) {
			strfmt(tmp, " %c-%c,", 'a' + c.f1, 'a' + c.f2);
			out += tmp;
		}
		if (!p_ptr->command_see) out += " * to see,";
		if (c.use_inven) out += " / for Inven,";
		else if (c.use_equip) out += " / for Equip,";
	}
	out += " ESC";
	return out;
}

void show_list(const candidates &c, int wrk)
{
	if (wrk == USE_INVEN) show_inven();
	else if (wrk == USE_EQUIP) show_equip();
	else show_floor(c.floor_list, c.floor_num);
}

// The open sub-windows show only the other one of pack and equipment.
bool windows_need_toggle(int wrk)
{
	int ni = 0;
	int ne = 0;
	for (int j = 0; j < PY_WINDOW_MAX; j++) {
		if (!vesklar_term[j]) continue;
		if (op_ptr->window_flag[j] & PW_INVEN) ni++;
		if (op_ptr->window_flag[j] & PW_EQUIP) ne++;
	}
	return (wrk == USE_EQUIP && ni && !ne) || (wrk == USE_INVEN && !ni && ne);
}

// The first slot whose inscription carries "@<digit>" or "@<command><digit>".
bool find_tag(int *cp, char digit)
{
	for (int i = 0; i < INVEN_TOTAL; i++) {
		const object_type *o_ptr = &inventory[i];
		if (!o_ptr->note) continue;
		cptr s = std::strchr(quark_str(o_ptr->note), '@');
		while (s) {
			if (s[1] == digit) {
				*cp = i;
				return true;
			}
			if (s[1] && static_cast<byte>(s[1]) == p_ptr->command_cmd && s[2] == digit) {
				*cp = i;
				return true;
			}
			s = std::strchr(s + 1, '@');
		}
	}
	return false;
}

// The state of one prompt while its keys are read.
struct prompt_state {
	candidates c;
	int wrk = USE_INVEN;
	bool done = false;
	bool item = false;
	int choice = 0;

	void choose(int k)
	{
		choice = k;
		item = true;
		done = true;
	}
	// Takes k unless an inscription makes the player refuse it.
	void choose_allowed(int k)
	{
		if (!get_item_allow(k)) {
			done = true;
			return;
		}
		choose(k);
	}
	void switch_to(int list)
	{
		wrk = list;
		if (p_ptr->command_see) {
			screen_load();
			screen_save();
		}
	}
};

void key_toggle_list()
{
	if (p_ptr->command_see) {
		p_ptr->command_see = false;
		screen_load();
	} else {
		screen_save();
		p_ptr->command_see = true;
	}
}

void key_switch(prompt_state &st)
{
	if (st.c.use_inven && st.wrk != USE_INVEN) st.switch_to(USE_INVEN);
	else if (st.c.use_equip && st.wrk != USE_EQUIP) st.switch_to(USE_EQUIP);
	else bell("Cannot switch item selector!");
}

void key_floor(prompt_state &st)
{
	const candidates &c = st.c;
	if (!c.allow_floor()) {
		bell("Cannot select floor!");
		return;
	}
	if (easy_floor) {
		if (c.floor_num == 1 && (st.wrk == USE_FLOOR || !floor_query_flag)) {
			st.choose_allowed(-c.floor_list[0]);
			return;
		}
		st.switch_to(USE_FLOOR);
		return;
	}
	for (int i = 0; i < c.floor_num; i++) {
		const int k = -c.floor_list[i];
		if (!get_item_okay(k)) continue;
		if (floor_query_flag && !verify_item("Try", k)) continue;
		if (!get_item_allow(k)) continue;
		st.choose(k);
		return;
	}
}

void key_tag(prompt_state &st, char digit)
{
	int k = 0;
	if (!find_tag(&k, digit)) {
		bell("Illegal object choice (tag)!");
		return;
	}
	const bool list_allowed = (k < INVEN_WIELD) ? st.c.allow_inven() : st.c.allow_equip();
	if (!list_allowed || !get_item_okay(k)) {
		bell("Illegal object choice (tag)!");
		return;
	}
	st.choose_allowed(k);
}

void key_default(prompt_state &st)
{
	const candidates &c = st.c;
	int k = 0;
	bool one = false;
	if (st.wrk == USE_INVEN) {
		one = c.i1 == c.i2;
		k = c.i1;
	} else if (st.wrk == USE_EQUIP) {
		one = c.e1 == c.e2;
		k = c.e1;
	} else {
		one = c.f1 == c.f2;
		if (one) k = -c.floor_list[c.f1];
	}
	if (!one || !get_item_okay(k)) {
		bell("Illegal object choice (default)!");
		return;
	}
	st.choose_allowed(k);
}

void key_label(prompt_state &st, char key)
{
	const candidates &c = st.c;
	const bool verify = std::isupper(static_cast<unsigned char>(key)) != 0;
	const char which = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
	int k = -1;
	if (st.wrk == USE_INVEN) {
		// A list shown only because nothing else was asked for offers nothing.
		if (c.use_inven) k = label_to_inven(which);
		if (k < 0) {
			bell("Illegal object choice (inven)!");
			return;
		}
	} else if (st.wrk == USE_EQUIP) {
		if (c.use_equip) k = label_to_equip(which);
		if (k < 0) {
			bell("Illegal object choice (equip)!");
			return;
		}
	} else {
		const int pos = which - 'a';
		if (!c.use_floor || pos < 0 || pos >= c.floor_num) {
			bell("Illegal object choice (floor)!");
			return;
		}
		k = -c.floor_list[pos];
	}
	if (!get_item_okay(k)) {
		bell("Illegal object choice (normal)!");
		return;
	}
	if (verify && !verify_item("Try", k)) {
		st.done = true;
		return;
	}
	st.choose_allowed(k);
}

void handle_key(prompt_state &st, char key)
{
	switch (key) {
	case ESCAPE:
		st.done = true;
		break;
	case ' ':
	case '*':
	case '?':
		key_toggle_list();
		break;
	case '/':
		key_switch(st);
		break;
	case '-':
		key_floor(st);
		break;
	case '\n':
	case '\r':
		key_default(st);
		break;
	default:
		if (key >= '0' && key <= '9') key_tag(st, key);
		else key_label(st, key);
		break;
	}
}

int starting_list(const candidates &c)
{
	if (p_ptr->command_see && p_ptr->command_wrk == USE_EQUIP && c.use_equip) return USE_EQUIP;
	if (c.use_inven) return USE_INVEN;
	if (c.use_equip) return USE_EQUIP;
	if (easy_floor) return USE_FLOOR;
	return USE_INVEN;
}

void refresh_windows()
{
	p_ptr->window |= PW_INVEN | PW_EQUIP;
	window_stuff();
}

}  // namespace

bool item_tester_okay(const object_type *o_ptr)
{
	if (item_tester_full) return true;
	if (!o_ptr || !o_ptr->k_idx) return false;
	if (o_ptr->tval == TV_GOLD) return false;
	if (item_tester_tval && item_tester_tval != o_ptr->tval) return false;
	if (!item_tester_hook) return true;
	return item_tester_hook(o_ptr);
}

bool get_item_okay(int item)
{
	const object_type *o_ptr = existing_object(item);
	return o_ptr && item_tester_okay(o_ptr);
}

int scan_floor(int *items, int size, int y, int x, int mode)
{
	if (!in_bounds(y, x)) return 0;
	int num = 0;
	for (s16b o = cave_o_idx[y][x]; o && num < size; o = o_list[o].next_o_idx) {
		const object_type *o_ptr = &o_list[o];
		if ((mode & 0x01) && !item_tester_okay(o_ptr)) continue;
		if ((mode & 0x02) && !o_ptr->marked) continue;
		items[num++] = o;
	}
	return num;
}

bool verify_item(cptr prompt, int item)
{
	const object_type *o_ptr = existing_object(item);
	char o_name[OBJECT_DESC_MAX];
	name_object(o_name, sizeof(o_name), o_ptr, true, 3);
	char out_val[OBJECT_DESC_MAX + 80];
	strfmt(out_val, "%s %s? ", prompt, o_name);
	return get_check(out_val);
}

bool get_item_allow(int item)
{
	const object_type *o_ptr = existing_object(item);
	if (!o_ptr || !o_ptr->note) return true;
	cptr s = std::strchr(quark_str(o_ptr->note), '!');
	while (s) {
		const bool this_command = s[1] && static_cast<byte>(s[1]) == p_ptr->command_cmd;
		if ((this_command || s[1] == '*') && !verify_item("Really try", item)) return false;
		s = std::strchr(s + 1, '!');
	}
	return true;
}

void toggle_inven_equip()
{
	for (int j = 0; j < PY_WINDOW_MAX; j++) {
		if (!vesklar_term[j]) continue;
		u32b &flags = op_ptr->window_flag[j];
		if (flags & PW_INVEN) {
			flags = (flags & ~PW_INVEN) | PW_EQUIP;
			p_ptr->window |= PW_EQUIP;
		} else if (flags & PW_EQUIP) {
			flags = (flags & ~PW_EQUIP) | PW_INVEN;
			p_ptr->window |= PW_INVEN;
		}
	}
}

bool get_item(int *cp, cptr pmt, cptr str, int mode)
{
	int stored = 0;
	if (repeat_pull(&stored) && repeat_choice_valid(stored)) {
		*cp = stored;
		clear_filter();
		return true;
	}

	message_flush();
	prompt_state st;
	st.c = find_candidates(mode);

	if (!st.c.allow_inven() && !st.c.allow_equip() && !st.c.allow_floor()) {
		p_ptr->command_see = false;
		clear_filter();
		if (str) msg_print(str);
		return false;
	}

	st.wrk = starting_list(st.c);
	if (p_ptr->command_see) screen_save();

	bool toggled = false;
	while (!st.done) {
		if (show_choices) {
			if (windows_need_toggle(st.wrk)) {
				toggle_inven_equip();
				toggled = !toggled;
			}
			refresh_windows();
		}
		if (p_ptr->command_see) show_list(st.c, st.wrk);
		const std::string line = "(" + prompt_text(st.c, st.wrk) + ") " + (pmt ? pmt : "");
		prt(line.c_str(), 0, 0);
		handle_key(st, inkey());
	}

	p_ptr->command_wrk = static_cast<s16b>(st.wrk);
	if (p_ptr->command_see) {
		screen_load();
		p_ptr->command_see = false;
	}
	clear_filter();
	if (toggled) toggle_inven_equip();
	refresh_windows();
	prt("", 0, 0);
	if (st.item) {
		*cp = st.choice;
		repeat_push(st.choice);
	}
	return st.item;
}

void show_inven()
{
	const int limit = show_weights ? 67 : 76;
	std::vector<overlay_row> rows;
	const int z = pack_list_end();
	for (int i = 0; i < z; i++) {
		const object_type *o_ptr = &inventory[i];
		if (!item_tester_okay(o_ptr)) continue;
		rows.push_back(make_row(index_to_label(i), o_ptr, limit));
	}
	draw_overlay(rows, false);
}

void show_equip()
{
	int limit = show_labels ? 60 : 76;
	if (show_weights) limit -= 9;
	std::vector<overlay_row> rows;
	for (int i = INVEN_WIELD; i < INVEN_TOTAL; i++) {
		const object_type *o_ptr = &inventory[i];
		if (!item_tester_okay(o_ptr)) continue;
		overlay_row r = make_row(index_to_label(i), o_ptr, limit);
		if (show_labels) r.use = mention_use(i);
		rows.push_back(r);
	}
	draw_overlay(rows, show_labels);
}

void show_floor(const int *items, int count)
{
	const int limit = show_weights ? 67 : 76;
	std::vector<overlay_row> rows;
	for (int i = 0; i < count && i < MAX_FLOOR_STACK; i++) {
		const object_type *o_ptr = existing_object(-items[i]);
		if (!o_ptr || !item_tester_okay(o_ptr)) continue;
		rows.push_back(make_row(static_cast<char>('a' + i), o_ptr, limit));
	}
	draw_overlay(rows, false);
}

namespace {

// One sub-window row: the label for a candidate, the name in its class
// colour, the rest of the row erased.
void window_row(int row, int slot)
{
	const object_type *o_ptr = &inventory[slot];
	char tmp[8];
	if (item_tester_okay(o_ptr)) strfmt(tmp, "%c) ", index_to_label(slot));
	else strfmt(tmp, "   ");
	Term_putstr(0, row, 3, TERM_WHITE, tmp);
	char o_name[OBJECT_DESC_MAX];
	name_object(o_name, sizeof(o_name), o_ptr, true, 3);
	const int n = static_cast<int>(std::strlen(o_name));
	Term_putstr(3, row, n, class_attr(o_ptr), o_name);
	Term_erase(3 + n, row, 255);
}

void erase_rows_from(int row)
{
	for (int y = row; y < Term->hgt; y++) Term_erase(0, y, 255);
}

}  // namespace

void display_inven()
{
	const int z = pack_list_end();
	for (int i = 0; i < z; i++) {
		window_row(i, i);
		const object_type *o_ptr = &inventory[i];
		if (show_weights && o_ptr->weight * o_ptr->number != 0)
			Term_putstr(71, i, -1, TERM_WHITE, weight_text(o_ptr).c_str());
	}
	erase_rows_from(z);
}

void display_equip()
{
	for (int i = INVEN_WIELD; i < INVEN_TOTAL; i++) {
		const int row = i - INVEN_WIELD;
		window_row(row, i);
		const object_type *o_ptr = &inventory[i];
		if (show_labels) {
			Term_putstr(61, row, 3, TERM_WHITE, "<--");
			Term_putstr(65, row, -1, TERM_WHITE, mention_use(i));
		}
		if (show_weights && o_ptr->weight * o_ptr->number != 0)
			Term_putstr(show_labels ? 52 : 71, row, -1, TERM_WHITE, weight_text(o_ptr).c_str());
	}
	erase_rows_from(INVEN_TOTAL - INVEN_WIELD);
}

void display_koff(int k_idx)
{
	Term_clear();
	if (!k_idx || !k_info || !z_info || k_idx < 0 || k_idx >= z_info->k_max) return;
	object_type dummy{};
	object_prep(&dummy, k_idx);
	char o_name[OBJECT_DESC_MAX];
	object_desc_store(o_name, sizeof(o_name), &dummy, false, 0);
	Term_putstr(0, 0, -1, TERM_WHITE, o_name);
	// A book of the player's own realm lists the spells it holds for them.
	if (cp_ptr && dummy.tval == cp_ptr->spell_book) {
		byte spells[64];
		const int num = book_spell_list(dummy.sval, spells);
		print_spells(spells, num, 2, 0);
	}
}
