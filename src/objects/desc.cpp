// Object names, built part by part in one bounded line.
//
// Each class gives a pattern: '&' stands for the article or count, '#' for
// the flavour word (or the name the class puts there) and '~' for the plural
// ending.  The prefix, the pattern, the appended names and the combat,
// charge and inscription parts follow one another into a line of
// OBJECT_DESC_MAX bytes, which drops whatever would pass its end.
#include "objects/desc.h"

#include "files/options.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/flavor.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "platform/quark.h"
#include "player/chest.h"
#include "player/player.h"
#include "world/info.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// While its kind is unknown, this ring looks like a plain gold band
// whatever flavour it was dealt.
constexpr int SV_RING_PLAIN_GOLD = 37;
// Index of the line's 76th character: no inscription text may reach it.
constexpr std::size_t INSCRIP_END = 75;
// The flags1 bits whose strength is the object's pval.
constexpr u32b TR1_PVAL_MASK = 0xFFFFU;

class Line {
public:
	void add(char c)
	{
		if (n_ + 1 < OBJECT_DESC_MAX) {
			s_[n_++] = c;
			s_[n_] = '\0';
		}
	}
	void add(cptr str)
	{
		while (str && *str) add(*str++);
	}
	// Adds no character at or past `end`.
	void add_before(cptr str, std::size_t end)
	{
		while (str && *str && n_ < end) add(*str++);
	}
	__attribute__((format(printf, 2, 3))) void addf(const char *fmt, ...)
	{
		char tmp[OBJECT_DESC_MAX];
		va_list ap;
		va_start(ap, fmt);
		std::vsnprintf(tmp, sizeof tmp, fmt, ap);
		va_end(ap);
		add(tmp);
	}
	char last() const { return n_ ? s_[n_ - 1] : '\0'; }
	std::size_t size() const { return n_; }
	cptr str() const { return s_; }

private:
	char s_[OBJECT_DESC_MAX] = {};
	std::size_t n_ = 0;
};

bool valid_kind(int k_idx)
{
	return k_info && z_info && k_idx > 0 && k_idx < z_info->k_max;
}

cptr kind_name(const object_kind &k)
{
	return (k_name && k.name) ? k_name + k.name : "";
}

cptr costume_name(int r_idx)
{
	if (r_info && r_name && z_info && r_idx > 0 && r_idx < z_info->r_max && r_info[r_idx].name) {
		return r_name + r_info[r_idx].name;
	}
	return "Odd Clothing";
}

bool is_vowel(char c)
{
	switch (c) {
	case 'a': case 'e': case 'i': case 'o': case 'u':
	case 'A': case 'E': case 'I': case 'O': case 'U':
		return true;
	default:
		return false;
	}
}

bool is_weapon_tval(int tval)
{
	return tval >= TV_THROWING_WEAPONS && tval <= TV_SWORD;
}

// A trap set outside the table counts as none.
cptr chest_text(int pval)
{
	if (pval == 0) return " (empty)";
	if (pval < 0) {
		int i = -pval;
		return (i < CHEST_TRAPS_SIZE && chest_traps[i]) ? " (disarmed)" : " (unlocked)";
	}
	byte traps = (pval < CHEST_TRAPS_SIZE) ? chest_traps[pval] : 0;
	switch (traps) {
	case 0: return " (Locked)";
	case CHEST_LOSE_STR: case CHEST_LOSE_CON: return " (Poison Needle)";
	case CHEST_POISON: case CHEST_PARALYZE: return " (Gas Trap)";
	case CHEST_EXPLODE: return " (Explosion Device)";
	case CHEST_SUMMON: return " (Summoning Runes)";
	default: return " (Multiple Traps)";
	}
}

// The feeling word of the inscription part, or null.
cptr feeling_word(const object_type *o_ptr, bool known, bool aware, char *tmp, std::size_t max)
{
	if (o_ptr->discount >= INSCRIP_NULL) {
		// A code past the table (a damaged record) is no feeling.
		int v = o_ptr->discount - INSCRIP_NULL;
		return (v < MAX_INSCRIP) ? inscrip_text[v] : nullptr;
	}
	if (known && (o_ptr->ident & IDENT_CURSED)) return "cursed";
	if (!known && (o_ptr->ident & IDENT_EMPTY)) return "empty";
	if (!aware && object_tried_p(o_ptr)) return "tried";
	if (o_ptr->discount) {
		std::snprintf(tmp, max, "%d%% off", o_ptr->discount);
		return tmp;
	}
	return nullptr;
}

// One object's name, built part by part into a line; its kind must be
// valid.  Never copied: the pattern may point into `mecha`.
struct object_namer {
	Line &t;
	const object_type *o_ptr;
	const object_kind &k;
	const int tval;
	const int number;
	const bool aware;
	const bool known;
	const artifact_type *art;
	const ego_item_type *ego;
	const bool known_art;
	const bool flavour;

	// The class's pattern and the parts it shows.
	cptr basenm;
	cptr modstr = "";
	bool append_name = false;
	bool literal = false;
	bool show_weapon = false;
	bool show_armour = false;
	std::string mecha;

	object_namer(Line &line, const object_type *obj)
		: t(line), o_ptr(obj), k(k_info[obj->k_idx]), tval(obj->tval), number(obj->number),
		  aware(object_aware_p(obj)), known(object_known_p(obj)), art(object_artifact(obj)),
		  ego(object_ego(obj)), known_art(known && art), flavour(k.flavor && (!aware || show_flavors)),
		  basenm(kind_name(k))
	{
	}
	object_namer(const object_namer &) = delete;
	object_namer &operator=(const object_namer &) = delete;

	void name(int pref, int mode)
	{
		if (!choose_pattern()) return;
		add_pattern(add_prefix(pref));
		add_appended_names();
		if (mode < ODESC_COMBAT) return;

		// SHOW_MODS and HIDE_TYPE say how to print, not what the object can
		// do, and only shape the parts shown for a known object.
		u32b f1, f2, f3;
		object_flags(o_ptr, &f1, &f2, &f3);
		add_combat(f3);
		if (mode < ODESC_PVAL) return;
		add_charges_and_pval(f3);
		if (mode < ODESC_FULL) return;
		add_inscription();
	}

	void flavoured(cptr with, cptr without)
	{
		basenm = flavour ? with : without;
		cptr word = flavor_word(tval, o_ptr->sval);
		modstr = word ? word : "";
		append_name = aware;
	}

	// The class's pattern; false when the name is already complete.
	bool choose_pattern()
	{
		switch (tval) {
		case TV_GOLD:
			t.add(kind_name(k));
			return false;
		case TV_THROWING_WEAPONS: case TV_SHOTS: case TV_ARROWS: case TV_BOLTS: case TV_BOW:
		case TV_DIGGER: case TV_HAFTED_WEAPON: case TV_POLEARM: case TV_SWORD:
			show_weapon = true;
			break;
		case TV_BOOTS: case TV_GLOVES: case TV_HELM: case TV_CROWN: case TV_SHIELD:
		case TV_CLOAK: case TV_SOFT_ARMOR: case TV_HARD_ARMOR: case TV_DRAGON_SCALE_MAIL:
		case TV_COSTUME:
			show_armour = true;
			break;
		case TV_SKELETONS: case TV_EMPTY_BOTTLE: case TV_JUNK: case TV_SPIKES: case TV_CHEST:
		case TV_LITE: case TV_FLASK: case TV_MECHAS: case TV_QUEST_ITEM:
			break;
		case TV_AMULET:
			if (known_art && aware) break;
			flavoured("& # Amulet~", "& Amulet~");
			break;
		case TV_RING:
			if (known_art && aware) break;
			flavoured("& # Ring~", "& Ring~");
			if (!aware && o_ptr->sval == SV_RING_PLAIN_GOLD) modstr = "Plain Gold";
			break;
		case TV_STAFF:
			flavoured("& # Staff~", "& Staff~");
			break;
		case TV_WAND:
			flavoured("& # Wand~", "& Wand~");
			break;
		case TV_ROD:
			flavoured("& # Rod~", "& Rod~");
			break;
		case TV_POTION:
			flavoured("& # Potion~", "& Potion~");
			break;
		case TV_FOOD:
			if (o_ptr->sval > SV_FOOD_MUSHROOM_LAST) break;
			flavoured("& # Mushroom~", "& Mushroom~");
			break;
		case TV_SCROLL:
			flavoured("& Scroll~ titled \"#\"", "& Scroll~");
			break;
		case TV_MAGIC_BOOK:
			basenm = "& Book~ of Magic Spells #";
			modstr = kind_name(k);
			break;
		case TV_PRIEST_BOOK:
			basenm = "& Holy Book~ of Prayers #";
			modstr = kind_name(k);
			break;
		case TV_LARGE_SCROLL:
			basenm = "& Large Scroll~ #";
			modstr = kind_name(k);
			break;
		case TV_PARCHMENT:
			basenm = "& Parchment~";
			append_name = true;
			break;
		case TV_TEMP_MECHA:
			// The player named it: shown as typed.
			mecha.assign(p_ptr->temp_mecha_name, strnlen(p_ptr->temp_mecha_name, sizeof p_ptr->temp_mecha_name));
			basenm = mecha.c_str();
			literal = true;
			break;
		default:
			t.add("(nothing)");
			return false;
		}
		return true;
	}

	// The article or the count; the rest of the pattern.
	cptr add_prefix(int pref)
	{
		cptr s = basenm;
		const bool article = !literal && s[0] == '&' && s[1] == ' ';
		if (article) s += 2;
		if (pref) {
			if (number <= 0) {
				t.add("no more ");
			} else if (number == 1) {
				if (known_art) {
					t.add("The ");
				} else if (article) {
					char c = (*s == '#') ? modstr[0] : *s;
					t.add(is_vowel(c) ? "an " : "a ");
				}
			} else {
				t.addf("%d ", number);
			}
		}
		return s;
	}

	void add_pattern(cptr s)
	{
		for (; *s; ++s) {
			if (literal) {
				t.add(*s);
			} else if (*s == '#') {
				t.add(modstr);
			} else if (*s == '~') {
				if (number != 1 && !known_art) {
					char c = t.last();
					t.add((c == 's' || c == 'h') ? "es" : "s");
				}
			} else {
				t.add(*s);
			}
		}
	}

	void add_appended_names()
	{
		if (append_name) {
			t.add(" of ");
			t.add(kind_name(k));
		}
		if (tval == TV_MECHAS) t.addf(" (%d HP)", o_ptr->pval);
		if (tval == TV_COSTUME) {
			t.add(" (");
			t.add(o_ptr->pval ? costume_name(o_ptr->pval) : "Odd Clothing");
			t.add(")");
		}
		if (known) {
			cptr name = nullptr;
			if (art) {
				name = (a_name && art->name) ? a_name + art->name : nullptr;
			} else if (ego) {
				name = (e_name && ego->name) ? e_name + ego->name : nullptr;
			}
			if (name && *name) {
				t.add(' ');
				t.add(name);
			}
		}
	}

	// The chest's traps, the bow's multiplier, the dice and the bonuses.
	void add_combat(u32b f3)
	{
		if (tval == TV_CHEST && known) t.add(chest_text(o_ptr->pval));
		if ((f3 & TR3_SHOW_MODS) || (o_ptr->to_h && o_ptr->to_d)) show_weapon = true;
		if (o_ptr->ac) show_armour = true;

		if (tval == TV_BOW) {
			t.addf(" (x%d)", o_ptr->sval % 10);
		} else if (is_weapon_tval(tval)) {
			t.addf(" (%dd%d)", o_ptr->dd, o_ptr->ds);
		}

		if (known) {
			if (show_weapon) {
				t.addf(" (%+d,%+d)", o_ptr->to_h, o_ptr->to_d);
			} else if (o_ptr->to_h) {
				t.addf(" (%+d)", o_ptr->to_h);
			} else if (o_ptr->to_d) {
				t.addf(" (%+d)", o_ptr->to_d);
			}
			if (show_armour) {
				t.addf(" [%d,%+d]", o_ptr->ac, o_ptr->to_a);
			} else if (o_ptr->to_a) {
				t.addf(" [%+d]", o_ptr->to_a);
			}
		} else if (show_armour) {
			t.addf(" [%d]", o_ptr->ac);
		}
	}

	// The charges, the light and the known pval with what it raises.
	void add_charges_and_pval(u32b f3)
	{
		if (known && (tval == TV_STAFF || tval == TV_WAND)) {
			t.addf(" (%d charge%s)", o_ptr->pval, o_ptr->pval == 1 ? "" : "s");
		} else if (known && tval == TV_ROD) {
			if (o_ptr->pval) t.add(" (charging)");
		} else if (tval == TV_LITE && !art) {
			t.addf(" (with %d turns of light)", o_ptr->pval);
		}

		u32b k1, k2, k3;
		object_flags_known(o_ptr, &k1, &k2, &k3);
		if (known && (k1 & TR1_PVAL_MASK)) {
			t.addf(" (%+d", o_ptr->pval);
			if (!(f3 & TR3_HIDE_TYPE)) {
				if (k1 & TR1_STEALTH) {
					t.add(" to stealth");
				} else if (k1 & TR1_SEARCH) {
					t.add(" to searching");
				} else if (k1 & TR1_INFRA) {
					t.add(" to infravision");
				} else if (k1 & TR1_SPEED) {
					t.add(" to speed");
				} else if (k1 & TR1_BLOWS) {
					t.add(" attack");
					if (std::abs(o_ptr->pval) != 1) t.add('s');
				}
			}
			t.add(')');
		}
		if (known && o_ptr->timeout) t.add(" (charging)");
	}

	// The inscription and the feeling.
	void add_inscription()
	{
		cptr note = o_ptr->note ? quark_str(static_cast<s16b>(o_ptr->note)) : nullptr;
		if (note && !*note) note = nullptr;
		char tmp[16];
		cptr feel = feeling_word(o_ptr, known, aware, tmp, sizeof tmp);
		if (feel && !*feel) feel = nullptr;
		if (note || feel) {
			t.add(" {");
			t.add_before(note, INSCRIP_END);
			if (note && feel) t.add_before(", ", INSCRIP_END);
			t.add_before(feel, INSCRIP_END);
			t.add('}');
		}
	}
};

void describe(Line &t, const object_type *o_ptr, int pref, int mode)
{
	if (!valid_kind(o_ptr->k_idx)) {
		t.add("(nothing)");
		return;
	}
	object_namer namer(t, o_ptr);
	namer.name(pref, mode);
}

}  // namespace

void object_desc(char *buf, std::size_t max, const object_type *o_ptr, int pref, int mode)
{
	if (!buf || !max) return;
	Line t;
	if (o_ptr) {
		describe(t, o_ptr, pref, mode);
	} else {
		t.add("(nothing)");
	}
	std::snprintf(buf, max, "%s", t.str());
}

void object_desc_store(char *buf, std::size_t max, const object_type *o_ptr, int pref, int mode)
{
	if (!buf || !max) return;
	if (!o_ptr || !valid_kind(o_ptr->k_idx)) {
		object_desc(buf, max, o_ptr, pref, mode);
		return;
	}
	object_type copy = *o_ptr;
	copy.ident |= IDENT_KNOWN;
	object_kind &k = k_info[copy.k_idx];
	const byte flavor = k.flavor;
	const bool aware = k.aware;
	k.flavor = 0;
	k.aware = true;
	object_desc(buf, max, &copy, pref, mode);
	k.flavor = flavor;
	k.aware = aware;
}

void strip_name(char *buf, std::size_t max, int k_idx)
{
	if (!buf || !max) return;
	buf[0] = '\0';
	if (!valid_kind(k_idx)) return;
	cptr s = kind_name(k_info[k_idx]);
	while (*s == ' ' || *s == '&') ++s;
	std::size_t n = 0;
	for (; *s && n + 1 < max; ++s) {
		if (*s != '~') buf[n++] = *s;
	}
	buf[n] = '\0';
}
