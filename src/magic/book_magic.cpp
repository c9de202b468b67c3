// The shared pieces of book magic and its commands: browsing, studying and
// the casting frame.
//
// The realm comes from the class record, which is data; it is looked up
// only through realm_of, so a class naming an unknown realm reads as one
// whose books hold no spells.  A spell index read back from a repeated
// command is checked against the realm's range before it is used.
#include "magic/book_magic.h"

#include "magic/ninjutsu.h"

#include "files/options.h"
#include "magic/effects.h"
#include "magic/realm.h"
#include "magic/spell_types.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "player/exp.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/stat_tables.h"
#include "player/timed.h"
#include "world/cave.h"
#include "world/view.h"

#include <algorithm>
#include <cctype>

namespace {

// The words and rules of one casting command.
struct realm_words {
	// Compared with the class's spell_book to admit a caster, and used to filter the items
	// offered.
	int tval;
	cptr verb;
	cptr no_realm;
	// False lets a blind caster, or one without light, use the realm.
	bool needs_sight;
	cptr book_prompt;
	cptr no_book;
	// Printed when get_spell reports -2, meaning the book holds nothing the player can cast.
	cptr no_usable;
	cptr short_mana;
	cptr failed;
	// Whether this realm can give back the mana of a cast; the class must carry CF_INTERVENTION as
	// well.
	bool intervention;
};

// Indexed directly by realm number in cast_from_book, so the rows must stay in the order of the
// REALM_* values.
const realm_words realms[MAX_REALMS] = {
	{TV_MAGIC_BOOK, "cast", "You cannot cast spells!", true, "Use which book? ",
	 "You have no spell books!", "You don't know any spells from that book.",
	 "You do not have enough mana to cast this spell.", "You failed to get the spell off!", false},
	{TV_PRIEST_BOOK, "recite", "Pray hard enough and your prayers may be answered.", true,
	 "Use which book? ", "You have no prayer books!", "You don't know any prayers in that book.",
	 "You do not have enough mana to recite this prayer.", "You failed to concentrate hard enough!",
	 true},
	{TV_LARGE_SCROLL, "use", "You cannot use ninja techniques!", false, "Use which scroll? ",
	 "You have no ninja scrolls!", "You don't know any ninjutsus from that scroll.",
	 "You do not have enough chakra to use this ninjutsu.", "You failed to get the ninjutsu off!",
	 false},
};

// Must hold before the class or spell tables are read; several helpers below follow these pointers
// without a test.
bool has_book_magic() { return cp_ptr && cp_ptr->spell_book && mp_ptr; }

int realm_of() { return cp_ptr ? cp_ptr->spell_type : -1; }

bool valid_spell(int spell) { return spell >= 0 && spell < PY_MAX_SPELLS; }

// Anything other than the two named kinds, even a missing class, reads as "prayer", so this can be
// called before has_book_magic.
cptr spell_noun()
{
	const int book = cp_ptr ? cp_ptr->spell_book : 0;
	if (book == TV_MAGIC_BOOK) return "spell";
	if (book == TV_LARGE_SCROLL) return "ninjutsu";
	return "prayer";
}

bool in_set(u32b set1, u32b set2, int spell)
{
	// A set spans two 32-bit words: spell 35 is bit 3 of the second. Callers must pass an index of
	// 0 to 63, as a larger shift is undefined.
	return (spell < 32) ? (set1 & (1U << spell)) != 0 : (set2 & (1U << (spell - 32))) != 0;
}

void add_to_set(u32b &set1, u32b &set2, int spell)
{
	if (spell < 32) set1 |= 1U << spell;
	else set2 |= 1U << (spell - 32);
}

// The three sets are kept apart, so a spell can be both learned and forgotten; code that reads
// them has to decide which counts first.
bool learned(int spell) { return in_set(p_ptr->spell_learned1, p_ptr->spell_learned2, spell); }
bool forgotten(int spell) { return in_set(p_ptr->spell_forgotten1, p_ptr->spell_forgotten2, spell); }
bool worked(int spell) { return in_set(p_ptr->spell_worked1, p_ptr->spell_worked2, spell); }

// Does no checking. Callers must have established has_book_magic and valid_spell.
const magic_type &spell_record(int spell) { return mp_ptr->info[spell]; }

// Both values come from data or play, so the stat number and the table index are forced into range
// before adj_mag_stat and adj_mag_fail are read with the result.
int casting_stat_index()
{
	const int stat = std::min<int>(cp_ptr->spell_stat, A_MAX - 1);
	return std::clamp<int>(p_ptr->stat_ind[stat], 0, STAT_TABLE_SIZE - 1);
}

// The spells of a book in ascending order; their count.
int book_spells(int sval, byte *list)
{
	// The list needs room for PY_MAX_SPELLS entries. The order found here also fixes the letters
	// offered in the menus.
	int num = 0;
	for (int spell = 0; spell < PY_MAX_SPELLS; spell++)
		if (book_has_spell(realm_of(), sval, spell)) list[num++] = static_cast<byte>(spell);
	return num;
}

// Asks for a book of the class's kind; the chosen object, or null.
object_type *choose_book(int tval, cptr prompt, cptr none)
{
	// Has to be set before get_item, whose choice it narrows to books of this kind.
	item_tester_tval = static_cast<byte>(tval);
	int item = 0;
	if (!get_item(&item, prompt, none, USE_INVEN | USE_FLOOR)) return nullptr;
	object_type *book = item_object(item);
	object_kind_track(book->k_idx);
	handle_stuff();
	return book;
}

// The comment and colour of a spell's row in the table.
byte spell_comment(int spell, char *buf, std::size_t max)
{
	// Tested first so that a forgotten spell reads as such even while its learned bit is set.
	if (forgotten(spell)) {
		strnfmt(buf, static_cast<unsigned>(max), " forgotten");
		return TERM_YELLOW;
	}
	if (!learned(spell)) {
		const bool too_high = spell_record(spell).slevel > p_ptr->lev;
		strnfmt(buf, static_cast<unsigned>(max), too_high ? " difficult" : " unknown");
		return too_high ? TERM_RED : TERM_LIGHT_BLUE;
	}
	if (!worked(spell)) {
		strnfmt(buf, static_cast<unsigned>(max), " untried");
		return TERM_LIGHT_GREEN;
	}
	// Only a spell that has been cast before shows its details.
	spell_info(buf, max, spell);
	return TERM_WHITE;
}

// Choosing at random among the spells of a book one may learn, each
// equally likely; -2 when there is none.
int random_spell_to_learn(int sval)
{
	byte list[PY_MAX_SPELLS];
	const int num = book_spells(sval, list);
	int chosen = -2;
	int k = 0;
	for (int i = 0; i < num; i++) {
		if (!spell_okay(list[i], false)) continue;
		k++;
		// The k-th candidate replaces the choice with chance 1/k, which makes all equally likely
		// without counting them first. The k == 1 test takes the first one without a roll.
		if (k == 1 || Rand_div(k) == 0) chosen = list[i];
	}
	return chosen;
}

// The bit makes the spell known, and the first empty slot records when it was learned. If no slot
// is empty, the bit alone is set.
void learn_spell(int spell)
{
	add_to_set(p_ptr->spell_learned1, p_ptr->spell_learned2, spell);
	for (byte &entry : p_ptr->spell_order) {
		if (entry != SPELL_ORDER_EMPTY) continue;
		entry = static_cast<byte>(spell);
		break;
	}
}

// The caster faints from casting beyond the mana held.
void faint_from_overdraw(int cost)
{
	// The cost must exceed the mana held. A cost of 12 with 5 left gives 7, which adds 1 to 36
	// turns of paralysis.
	const int oops = cost - p_ptr->csp;
	p_ptr->csp = 0;
	p_ptr->csp_frac = 0;
	msg_print("You faint from the effort!");
	set_paralyzed(p_ptr->paralyzed + Rand_div(5 * oops + 1) + 1);
	// Half of the faints also cost constitution, by 16 to 25, and a quarter of those losses are
	// permanent, or one faint in eight.
	if (Rand_div(100) < 50) {
		msg_print("You have damaged your health!");
		const int amount = 16 + Rand_div(10);
		const bool permanent = Rand_div(100) < 25;
		dec_stat(A_CON, amount, permanent);
	}
}

void pay_for_spell(const realm_words &words, const magic_type &s, int lev)
{
	// The refund is added before the cost is taken, so the two cancel out, and a caster who was
	// short of mana does not faint. At level 30 the chance is 30 in 200.
	if (words.intervention && (cp_ptr->flags & CF_INTERVENTION) && Rand_div(200) < lev)
		p_ptr->csp = static_cast<s16b>(p_ptr->csp + s.smana);
	// While this is set, nothing is deducted and there is no fainting.
	if (p_ptr->wu_transform) return;
	if (s.smana <= p_ptr->csp) p_ptr->csp = static_cast<s16b>(p_ptr->csp - s.smana);
	else faint_from_overdraw(s.smana);
}

// Whether the player may cast now; says why not.
bool may_cast(const realm_words &words)
{
	// Comes first because later code follows both pointers. It also turns away a class that uses
	// another kind of book.
	if (!cp_ptr || cp_ptr->spell_book != words.tval || !mp_ptr) {
		msg_print(words.no_realm);
		return false;
	}
	if (words.needs_sight && (p_ptr->blind || no_lite())) {
		msg_print("You cannot see!");
		return false;
	}
	if (p_ptr->confused) {
		msg_print("You are too confused!");
		return false;
	}
	return true;
}

}  // namespace

// Used by the menus as well as by the casting roll, so the figure shown is the one rolled against.
s16b spell_chance(int spell)
{
	// Stands outside the 95 cap below: without usable magic, or with an invalid index, failure is
	// certain.
	if (!has_book_magic() || !valid_spell(spell)) return 100;
	const magic_type &s = spell_record(spell);
	const int i = casting_stat_index();
	// With a base of 40, spell level 5, player level 10 and a stat figure of 3, this is 40 - 15 -
	// 6 = 19. Being 3 mana short adds 15.
	int chance = s.sfail - 3 * (p_ptr->lev - s.slevel) - 3 * (adj_mag_stat[i] - 1);
	if (s.smana > p_ptr->csp) chance += 5 * (s.smana - p_ptr->csp);
	int minfail = adj_mag_fail[i];
	// Other classes fail at least 5 times in 100, however good their stat is.
	if (!(cp_ptr->flags & CF_ZERO_FAIL) && minfail < 5) minfail = 5;
	// An unsuitable weapon counts before the floor, stunning after it.
	if (p_ptr->icky_wield) chance += 25;
	// Raises the sum to the floor; the stun penalty comes later and so adds to the floor as well.
	chance = std::max(chance, minfail);
	if (p_ptr->stun > 50) chance += 25;
	else if (p_ptr->stun) chance += 15;
	// Leaves even a hopeless cast 5 chances in 100.
	return static_cast<s16b>(std::min(chance, 95));
}

// With `known` true this asks whether the spell can be cast, with false whether it can be learned.
// A spell above the player's level or a forgotten one fails both.
bool spell_okay(int spell, bool known)
{
	if (!has_book_magic() || !valid_spell(spell)) return false;
	if (spell_record(spell).slevel > p_ptr->lev) return false;
	if (forgotten(spell)) return false;
	if (learned(spell)) return known;
	return !known;
}

void spell_info(char *p, std::size_t max, int spell)
{
	if (!max) return;
	// The buffer is emptied before anything else, so an early return leaves a valid string.
	p[0] = '\0';
	if (!cp_ptr || !valid_spell(spell)) return;
	if (cp_ptr->spell_book == TV_MAGIC_BOOK) arcane_spell_info(p, max, spell, p_ptr->lev);
	else if (cp_ptr->spell_book == TV_LARGE_SCROLL) ninjutsu_info(p, max, spell, p_ptr->lev);
	else if (cp_ptr->spell_book == TV_PRIEST_BOOK) prayer_info(p, max, spell, p_ptr->lev);
}

int book_spell_list(int sval, byte *list)
{
	return cp_ptr && mp_ptr ? book_spells(sval, list) : 0;
}

// Uses num + 2 rows from y: the heading, the spells and an empty row below.
void print_spells(const byte *spells, int num, int y, int x)
{
	prt("", y, x);
	put_str("Name", y, x + 5);
	put_str("Lv Mana Fail Info", y, x + 35);
	for (int i = 0; i < num; i++) {
		const int spell = spells[i];
		char row[160];
		// An unusable entry still takes its row and letter, so the letters keep matching the
		// positions in the list.
		if (!has_book_magic() || !valid_spell(spell) || spell_record(spell).slevel >= 99) {
			strnfmt(row, sizeof(row), "  %c) %-30s", 'a' + i, "(illegible)");
			c_prt(TERM_LIGHT_DARK, row, y + i + 1, x);
			continue;
		}
		const magic_type &s = spell_record(spell);
		char comment[80];
		const byte attr = spell_comment(spell, comment, sizeof(comment));
		strnfmt(row, sizeof(row), "  %c) %-30s%2d %4d %3d%%%s", 'a' + i, spell_name_of(realm_of(), spell),
		        s.slevel, s.smana, spell_chance(spell), comment);
		c_prt(attr, row, y + i + 1, x);
	}
	prt("", y + num + 1, x);
}

// On failure *sn tells why: -2 when the book has no suitable spell, -1 when the player backed out.
// Callers use this to choose between a message and silence.
bool get_spell(int *sn, cptr prompt, int sval, bool known)
{
	cptr noun = spell_noun();

	int repeated = 0;
	// A stored answer may be stale, so its range is checked before it indexes any table, and it
	// must still suit the purpose. Otherwise the player is asked as usual.
	if (repeat_pull(&repeated) && valid_spell(repeated) && spell_okay(repeated, known)) {
		*sn = repeated;
		return true;
	}

	byte list[PY_MAX_SPELLS];
	const int num = book_spells(sval, list);
	*sn = -2;
	// Checked before prompting; an empty list ends here too, so the letter range below has at
	// least one entry.
	if (std::none_of(list, list + num, [&](byte s) { return spell_okay(s, known); })) return false;
	*sn = -1;

	char out_val[160];
	strnfmt(out_val, 78, "(%^ss %c-%c, *=List, ESC=exit) %^s which %s? ", noun, 'a', 'a' + num - 1,
	        prompt, noun);

	bool shown = false;
	int chosen = -1;
	char choice = 0;
	while (chosen < 0 && get_com(out_val, &choice)) {
		// These keys show or hide the list; `shown` keeps the screen saves and loads paired.
		if (choice == ' ' || choice == '*' || choice == '?') {
			if (shown) {
				screen_load();
			} else {
				screen_save();
				print_spells(list, num, 1, 20);
			}
			shown = !shown;
			continue;
		}
		// A capital letter picks the same spell but asks for confirmation first, quoting its mana
		// and failure chance.
		const bool ask = std::isupper(static_cast<unsigned char>(choice)) != 0;
		const int lower = std::tolower(static_cast<unsigned char>(choice));
		const int pos = lower - 'a';
		// The letter is turned into a position, 'c' being 2, and anything beyond the list is
		// refused.
		if (!std::islower(lower) || pos < 0 || pos >= num) {
			bell("Illegal spell choice!");
			continue;
		}
		const int spell = list[pos];
		// The menu letters cover the whole book, so a spell that does not suit can be picked and
		// has to be refused here.
		if (!spell_okay(spell, known)) {
			bell("Illegal spell choice!");
			msg_format("You may not %s that %s.", prompt, noun);
			continue;
		}
		if (ask) {
			char tmp[160];
			strnfmt(tmp, 78, "%^s %s (%d mana, %d%% fail)? ", prompt, spell_name_of(realm_of(), spell),
			        spell_record(spell).smana, spell_chance(spell));
			if (!get_check(tmp)) continue;
		}
		chosen = spell;
	}
	// Needed just when the list was still open as the loop ended; a list toggled off has already
	// been restored.
	if (shown) screen_load();
	if (chosen < 0) return false;
	*sn = chosen;
	// Stores the choice for the repeat_pull above.
	repeat_push(chosen);
	return true;
}

// Takes no game turn. The key that ends the display is passed on as the next command.
void do_cmd_browse()
{
	if (!has_book_magic()) {
		msg_print("You cannot read books!");
		return;
	}
	const object_type *book = choose_book(cp_ptr->spell_book, "Browse which book? ",
	                                      "You have no books that you can read.");
	if (!book) return;

	byte list[PY_MAX_SPELLS];
	const int num = book_spells(book->sval, list);
	screen_save();
	print_spells(list, num, 1, 20);
	prt("(Browsing) Command: ", 0, 0);
	const char key = inkey();
	// The key is the next command, unless it only closed the list.
	p_ptr->command_new = (key == ESCAPE) ? 0 : key;
	screen_load();
}

void do_cmd_study()
{
	cptr noun = spell_noun();
	if (!has_book_magic()) {
		msg_print("You cannot read books!");
		return;
	}
	if (p_ptr->blind || no_lite()) {
		msg_print("You cannot see!");
		return;
	}
	if (p_ptr->confused) {
		msg_print("You are too confused!");
		return;
	}
	if (!p_ptr->new_spells) {
		msg_format("You cannot learn any new %ss!", noun);
		return;
	}
	const object_type *book = choose_book(cp_ptr->spell_book, "Study which book? ",
	                                      "You have no books that you can read.");
	if (!book) return;

	int spell = -2;
	if (cp_ptr->flags & CF_CHOOSE_SPELLS) {
		// Escape ends the command in silence with no turn spent. A -2 goes on to the message
		// below, which the random branch shares.
		if (!get_spell(&spell, "study", book->sval, false) && spell == -1) return;
	} else {
		spell = random_spell_to_learn(book->sval);
	}
	if (spell < 0) {
		msg_format("You cannot learn any %ss in that book.", noun);
		return;
	}

	// Set only once a spell is certain to be learned, so the refusals above cost no time.
	p_ptr->energy_use = 100;
	learn_spell(spell);
	message_format(MSG_STUDY, 0, "You have learned the %s of %s.", noun, spell_name_of(realm_of(), spell));
	p_ptr->new_spells--;
	if (p_ptr->new_spells && !(cp_ptr->flags & CF_NO_STUDY))
		msg_format("You can learn %d more %s%s.", p_ptr->new_spells, noun, (p_ptr->new_spells != 1) ? "s" : "");
	p_ptr->old_spells = p_ptr->new_spells;
	p_ptr->redraw |= PR_STUDY;
	p_ptr->window |= PW_OBJECT;
}

// The shared path of a cast: check the caster, choose book and spell, roll for failure, run the
// effect, then pay. Returns before the payment spend neither turn nor mana.
void cast_from_book(int realm, book_spell_effect effect)
{
	if (realm < 0 || realm >= MAX_REALMS) return;
	const realm_words &words = realms[realm];
	if (!may_cast(words)) return;
	// Taken before the effect, since the experience gained below may raise the level; the payment
	// still uses this value.
	const int lev = p_ptr->lev;

	const object_type *book = choose_book(words.tval, words.book_prompt, words.no_book);
	if (!book) return;

	int spell = -1;
	if (!get_spell(&spell, words.verb, book->sval, true)) {
		if (spell == -2) msg_print(words.no_usable);
		return;
	}
	const magic_type &s = spell_record(spell);

	// Casting beyond one's mana is allowed after confirmation; pay_for_spell then makes the caster
	// faint, unless the cost is refunded or waived.
	if (s.smana > p_ptr->csp) {
		msg_print(words.short_mana);
		flush();
		if (!get_check("Attempt it anyway? ")) return;
	}

	// A failed cast goes on to the payment and costs the same turn and mana as a success.
	if (Rand_div(100) < spell_chance(spell)) {
		if (flush_failure) flush();
		msg_print(words.failed);
	} else {
		// Classes without CF_BEAM pass half their level, rounded down: 15 at level 31.
		const int beam = (cp_ptr->flags & CF_BEAM) ? lev : lev / 2;
		// An effect that returns false counts as called off: no turn, no mana and no experience.
		if (!effect(spell, lev, beam)) return;
		// Experience is given for the first success only. A spell of level 7 with sexp 4 yields
		// 28.
		if (!worked(spell)) {
			add_to_set(p_ptr->spell_worked1, p_ptr->spell_worked2, spell);
			gain_exp(static_cast<s32b>(s.sexp) * s.slevel);
			p_ptr->window |= PW_OBJECT;
		}
	}

	p_ptr->energy_use = 100;
	pay_for_spell(words, s, lev);
	p_ptr->redraw |= PR_MANA;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
}

void do_cmd_cast() { cast_from_book(REALM_ARCANE, arcane_spell_effect); }

void do_cmd_pray() { cast_from_book(REALM_PRAYER, prayer_effect); }
