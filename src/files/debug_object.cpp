// The debug command's object tools: the class and kind menus, the raw
// object display, playing with an object and rolling statistics against
// it, and creating an artifact.
//
// Guarantees: the object played with changes only on "accept"; an artifact
// number outside the artifact table makes nothing; the statistics leave
// every artifact's count as they found it.
#include "files/debug.h"

#include "objects/artifact.h"
#include "objects/desc.h"
#include "objects/generate.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "objects/value.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/info.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A menu holds at most this many rows (the labels run out after).
constexpr int MENU_MAX = 57;

// These rows are a caption for the 32 cells that prt_binary draws beneath them: column n stands
// over bit n, and the lower rows read downwards name the flag, so column 0 gives "str". Every
// string must stay 32 characters wide, or the names slide off their bits.
const char *const flags1_header[] = {
	"+------------FLAGS1------------+", "AFFECT..........SLAY.......BRAND",
	"                ae      x  paefc", "siwdcc  ssidsasmnvudotgdd  oclio",
	"tnieoh  trnipthgiinmrrnrr  iierl", "rtsxna..lcfgdkttmldncltgg..sdced",
};
const char *const flags2_header[] = {
	"+------------FLAGS2------------+", "SUST........IMM.RESIST.........",
	"            afecaefcpfldbc s n  ", "siwdcc      cilocliooeialoshnecd",
	"tnieoh      irelierliatrnnnrethi", "rtsxna......decddcedsrekdfddxhss",
};
// Nine rows instead of six, because these names are longer; column 0 reads "slwdigst". The row
// count is repeated by hand in wiz_display_item, which also places the bits just below the last
// row.
const char *const flags3_header[] = {
	"+------------FLAGS3------------+", "s   ts h     tadiiii   aiehs  hp",
	"lf  eefo     egrgggg  bcnaih  vr", "we  lerl    ilgannnn  ltssdo  ym",
	"da reied    merirrrr  eityew ccc", "itlepnel    ppanaefc  svaktm uuu",
	"ghigavai    aoveclio  saanyo rrr", "seteticf    craxierl  etropd sss",
	"trenhste    tttpdced  detwes eee",
};

void put_lines(const char *const *lines, int count, int row, int col)
{
	for (int i = 0; i < count; i++) put_str(lines[i], row + i, col);
}

// Only raises flags; the recalculation, sorting and redrawing happen when pending work is next
// handled. The bonuses are included because the changed object may be one that is worn.
void object_changed()
{
	p_ptr->update |= PU_BONUS;
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	p_ptr->window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
}

// The four values the statistics compare.
struct bonuses {
	int pval, to_a, to_h, to_d;
};

bonuses bonuses_of(const object_type *o) { return {o->pval, o->to_a, o->to_h, o->to_d}; }

// Counts only rolls with the same tval and sval as the object, so the four together normally come
// to far less than the number of rolls.
struct tally {
	long matches = 0, better = 0, worse = 0, other = 0;
};

// Puts a roll in exactly one group. Against to_a 5 and to_h 3, a roll of 7 and 3 is better, 4 and
// 3 is worse, and 7 and 2 is other, since one value rose while another fell.
void count_roll(const bonuses &mine, const bonuses &roll, tally *t)
{
	const bool same = roll.pval == mine.pval && roll.to_a == mine.to_a && roll.to_h == mine.to_h &&
			  roll.to_d == mine.to_d;
	const bool all_up = roll.pval >= mine.pval && roll.to_a >= mine.to_a && roll.to_h >= mine.to_h &&
			    roll.to_d >= mine.to_d;
	const bool all_down = roll.pval <= mine.pval && roll.to_a <= mine.to_a && roll.to_h <= mine.to_h &&
			      roll.to_d <= mine.to_d;
	// Equality has to be tested first: an identical roll also satisfies both all_up and all_down.
	if (same) t->matches++;
	else if (all_up) t->better++;
	else if (all_down) t->worse++;
	else t->other++;
}

cptr tally_text(long rolls, const tally &t)
{
	return format("Rolls: %ld, Matches: %ld, Better: %ld, Worse: %ld, Other: %ld", rolls, t.matches,
		      t.better, t.worse, t.other);
}

// One run of 100001 rolls; a key stops it early.
void roll_statistics(const object_type *copy, bool good, bool great, cptr quality)
{
	msg_format("Creating a lot of %s items. Base level = %d.", quality, p_ptr->depth);
	message_flush();
	const bonuses mine = bonuses_of(copy);
	tally t;
	for (long i = 0; i <= 100000L; i++) {
		// Shows progress on each of the first 100 rolls and then on every hundredth, as drawing
		// and polling on every roll would slow the run. inkey_scan is set again before each
		// inkey() so that the call polls for a key instead of waiting for one.
		if (i < 100 || i % 100 == 0) {
			inkey_scan = TRUE;
			if (inkey()) {
				flush();
				break;
			}
			prt(tally_text(i, t), 0, 0);
			Term_fresh();
		}
		object_type o{};
		make_object(&o, good, great);
		// A rolled artifact is thrown away with its object, so its count goes back to 0 and later
		// rolls can make it again. This stands before the kind test because rolls of other kinds
		// can be artifacts too.
		if (o.name1 && o.name1 < z_info->a_max) a_info[o.name1].cur_num = 0;
		if (o.tval != copy->tval || o.sval != copy->sval) continue;
		count_roll(mine, bonuses_of(&o), &t);
	}
	msg_format("%s", tally_text(100001L, t));
	message_flush();
}

void wiz_statistics(const object_type *copy)
{
	const bool artifact = copy->name1 && copy->name1 < z_info->a_max;
	// While its count says it exists, the artifact under study could not be rolled, so no match
	// could turn up. The loop below is left only by break, so the line that sets the count to 1
	// again is reached on each way out.
	if (artifact) a_info[copy->name1].cur_num = 0;
	while (true) {
		wiz_display_item(copy);
		char ch = 0;
		if (!get_com("Roll for [n]ormal, [g]ood, or [e]xcellent treasure? ", &ch)) break;
		if (ch == 'n' || ch == 'N') roll_statistics(copy, FALSE, FALSE, "normal");
		else if (ch == 'g' || ch == 'G') roll_statistics(copy, TRUE, FALSE, "good");
		else if (ch == 'e' || ch == 'E') roll_statistics(copy, TRUE, TRUE, "excellent");
		else break;
	}
	if (artifact) a_info[copy->name1].cur_num = 1;
}

// Rolls on a scratch object, so Escape leaves the copy as it was however many rolls were made.
// Accepting changes only the caller's copy; the real object still waits for the accept in
// wiz_play_object.
void wiz_reroll(object_type *copy)
{
	object_type scratch = *copy;
	while (true) {
		wiz_display_item(&scratch);
		char ch = 0;
		if (!get_com("[a]ccept, [n]ormal, [g]ood, [e]xcellent? ", &ch)) return;
		if (ch == 'a' || ch == 'A') {
			// These fields tell where the object lies and how it is linked and marked, not what
			// was rolled. They are taken back from the copy because preparing the scratch object
			// anew does not keep them.
			scratch.iy = copy->iy;
			scratch.ix = copy->ix;
			scratch.next_o_idx = copy->next_o_idx;
			scratch.marked = copy->marked;
			*copy = scratch;
			object_changed();
			return;
		}
		bool good = false;
		bool great = false;
		if (ch == 'n' || ch == 'N') {
		} else if (ch == 'g' || ch == 'G') {
			good = true;
		} else if (ch == 'e' || ch == 'E') {
			good = great = true;
		} else {
			continue;
		}
		const s16b k_idx = scratch.k_idx;
		// Each roll starts again from the plain kind, so the bonuses of one roll never pile up on
		// those of the one before.
		object_prep(&scratch, k_idx);
		apply_magic(&scratch, p_ptr->depth, FALSE, good, great);
	}
}

// Asks for one s16b value of the copy; FALSE when cancelled.
bool tweak_value(cptr prompt, s16b *field)
{
	char buf[16];
	std::snprintf(buf, sizeof(buf), "%d", *field);
	if (!get_string(prompt, buf, 6)) return false;
	*field = static_cast<s16b>(std::clamp(std::strtol(buf, nullptr, 10), -32768L, 32767L));
	return true;
}

// Each value is stored as soon as it is entered: cancelling at the third prompt keeps the first
// two. The two arrays must stay in the same order, as they are paired by index.
void wiz_tweak(object_type *copy)
{
	s16b *fields[] = {&copy->pval, &copy->to_a, &copy->to_h, &copy->to_d};
	cptr prompts[] = {"Enter new 'pval' setting: ", "Enter new 'to_a' setting: ",
			  "Enter new 'to_h' setting: ", "Enter new 'to_d' setting: "};
	for (int i = 0; i < 4; i++) {
		if (!tweak_value(prompts[i], fields[i])) return;
		wiz_display_item(copy);
	}
}

void wiz_quantity(object_type *copy, bool in_pack)
{
	char buf[16];
	std::snprintf(buf, sizeof(buf), "%d", copy->number);
	if (!get_string("Quantity: ", buf, 3)) return;
	// Text that is not a number reads as 0 and becomes 1, so a stack never ends up empty; the
	// upper bound of 99 also keeps the value within a byte.
	const int n = static_cast<int>(std::clamp(std::strtol(buf, nullptr, 10), 1L, 99L));
	if (in_pack) p_ptr->total_weight += (n - copy->number) * copy->weight;
	copy->number = static_cast<byte>(n);
}

}  // namespace

// Row 22 gives 'C' and row 56 gives '@'. Row 57 would give 'A' again, the label of row 20, which
// is why MENU_MAX stops at 57.
char wiz_menu_label(int i)
{
	if (i < 20) return static_cast<char>('a' + i);
	if (i < 40) return static_cast<char>('A' + i - 20);
	return static_cast<char>('0' + i - 40);
}

// The inverse of wiz_menu_label, and case matters: 'c' is row 2, 'C' is row 22. It knows nothing
// of how many rows are filled, so callers must check the result against their own count.
int wiz_menu_index(char key)
{
	if (key >= 'a' && key <= 't') return key - 'a';
	if (key >= 'A' && key <= 'T') return key - 'A' + 20;
	if (key >= '0' && key <= '@') return key - '0' + 40;
	return -1;
}

s16b wiz_create_itemtype()
{
	Term_clear();
	int classes = 0;
	// Stops at the table's entry with a zero tval or when the labels run out. Rows fill columns of
	// 20, each 30 cells wide: entry 25 lands on screen row 7, column 30.
	for (; classes < MENU_MAX && tvals[classes].tval; classes++) {
		const int i = classes;
		prt(format("[%c] %s", wiz_menu_label(i), tvals[i].desc), i % 20 + 2, (i / 20) * 30);
	}
	char ch = 0;
	if (!get_com("Get what type of object? ", &ch)) return 0;
	const int pick = wiz_menu_index(ch);
	if (pick < 0 || pick >= classes) return 0;
	const int tval = tvals[pick].tval;
	cptr desc = tvals[pick].desc;

	Term_clear();
	std::vector<s16b> kinds;
	for (int k = 1; k < z_info->k_max && static_cast<int>(kinds.size()) < MENU_MAX; k++) {
		const object_kind &kk = k_info[k];
		// Skipped kinds leave gaps in the k_idx sequence, so kinds records which one each menu row
		// stands for. The search starts at 1, which leaves 0 free to mean that nothing was chosen.
		if (kk.tval != tval || (kk.flags3 & TR3_INSTA_ART)) continue;
		const int i = static_cast<int>(kinds.size());
		char name[80];
		strip_name(name, sizeof(name), k);
		prt(format("[%c] %s", wiz_menu_label(i), name), i % 20 + 2, (i / 20) * 30);
		kinds.push_back(static_cast<s16b>(k));
	}
	if (!get_com(format("What Kind of %s? ", desc), &ch)) return 0;
	const int which = wiz_menu_index(ch);
	if (which < 0 || which >= static_cast<int>(kinds.size())) return 0;
	return kinds[which];
}

void prt_binary(u32b flags, int row, int col)
{
	for (int i = 0; i < 32; i++) {
		const bool set = flags & (1U << i);
		Term_putch(col + i, row, set ? TERM_BLUE : TERM_WHITE, set ? '*' : '-');
	}
}

void wiz_display_item(const object_type *o_ptr)
{
	u32b f1 = 0;
	u32b f2 = 0;
	u32b f3 = 0;
	object_flags(o_ptr, &f1, &f2, &f3);
	Term_clear();
	char name[OBJECT_DESC_MAX];
	object_desc_store(name, sizeof(name), o_ptr, TRUE, 3);
	prt(name, 2, 0);
	const int level = (o_ptr->k_idx > 0 && o_ptr->k_idx < z_info->k_max) ? k_info[o_ptr->k_idx].level : 0;
	prt(format("kind = %-5d  level = %-4d  tval = %-5d  sval = %-5d", o_ptr->k_idx, level, o_ptr->tval,
		   o_ptr->sval), 4, 0);
	prt(format("number = %-3d  wgt = %-6d  ac = %-5d    damage = %dd%d", o_ptr->number, o_ptr->weight,
		   o_ptr->ac, o_ptr->dd, o_ptr->ds), 5, 0);
	prt(format("pval = %-5d  toac = %-5d  tohit = %-4d  todam = %-4d", o_ptr->pval, o_ptr->to_a, o_ptr->to_h,
		   o_ptr->to_d), 6, 0);
	prt(format("name1 = %-4d  name2 = %-4d  cost = %ld", o_ptr->name1, o_ptr->name2,
		   static_cast<long>(object_value(o_ptr))), 7, 0);
	prt(format("ident = %04x  timeout = %-d", o_ptr->ident, o_ptr->timeout), 8, 0);
	// The left half stacks two blocks, captions on rows 10 to 15 and 17 to 22 with their bits on
	// rows 16 and 23; the third block stands beside them from column 32.
	put_lines(flags1_header, 6, 10, 0);
	prt_binary(f1, 16, 0);
	put_lines(flags2_header, 6, 17, 0);
	prt_binary(f2, 23, 0);
	put_lines(flags3_header, 9, 10, 32);
	prt_binary(f3, 19, 32);
}

void wiz_play_object()
{
	int item = 0;
	if (!get_item(&item, "Play with which object? ", "You have nothing to play with.",
		      USE_EQUIP | USE_INVEN | USE_FLOOR))
		return;
	object_type *o_ptr = item_object(item);
	screen_save();
	object_type copy = *o_ptr;
	while (true) {
		wiz_display_item(&copy);
		char ch = 0;
		if (!get_com("[a]ccept [s]tatistics [r]eroll [t]weak [q]uantity? ", &ch)) {
			screen_load();
			msg_print("Changes ignored.");
			return;
		}
		// An artifact may be inspected, rolled against and accepted, but the reroll, tweak and
		// quantity keys do nothing for it.
		const bool artifact = copy.name1 != 0;
		if (ch == 'a' || ch == 'A') {
			screen_load();
			msg_print("Changes accepted.");
			*o_ptr = copy;
			object_changed();
			return;
		}
		if (ch == 's' || ch == 'S') wiz_statistics(&copy);
		else if (ch == 'r' && !artifact) wiz_reroll(&copy);
		else if ((ch == 't' || ch == 'T') && !artifact) wiz_tweak(&copy);
		else if ((ch == 'q' || ch == 'Q') && !artifact) wiz_quantity(&copy, item >= 0);
	}
}

void wiz_create_artifact(int a_idx)
{
	if (a_idx < 1 || a_idx >= z_info->a_max) return;
	const artifact_type &a = a_info[a_idx];
	if (!a.name) return;
	const s16b k = lookup_kind(a.tval, a.sval);
	if (!k) return;
	object_type o{};
	// Preparation must come first: it fills in the base kind, and the artifact's own values are
	// then laid over it.
	object_prep(&o, k);
	o.name1 = static_cast<byte>(a_idx);
	o.pval = a.pval;
	o.ac = a.ac;
	o.dd = a.dd;
	o.ds = a.ds;
	o.to_a = a.to_a;
	o.to_h = a.to_h;
	o.to_d = a.to_d;
	o.weight = a.weight;
	drop_near(&o, -1, p_ptr->py, p_ptr->px);
	msg_print("Allocated.");
}
