// Random artifacts: the name model and names, the power of a record, the
// new bases and abilities, and the rebuild that keeps drawing until every
// class of equipment has enough artifacts.
#include "objects/randart.h"

#include "objects/kind.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/randart_words.h"
#include "objects/tval.h"
#include "platform/memory.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "platform/util.h"
#include "world/cache.h"
#include "world/info.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- names

constexpr int MARK = 26;  // start of a word (as a previous letter) and its end
// make_word returns words of MIN_NAME to MAX_NAME letters, and gives up on a word after EARLY_ENDS
// ends that came too soon.
constexpr int MIN_NAME = 5;
constexpr int MAX_NAME = 9;
constexpr int EARLY_ENDS = 10;

// Counts which letter follows which two letters. Indices 0..25 are a..z and 26 is MARK.
// total[p][q] must equal the sum of probs[p][q][c] over c, since draw picks by it; count keeps the
// two in step.
struct NameModel {
	long probs[27][27][27] = {};
	long total[27][27] = {};

	void count(int p, int q, int c)
	{
		probs[p][q][c]++;
		total[p][q]++;
	}

	// Splits the text at anything that is not a letter. The word "ab" counts a after (MARK, MARK),
	// b after (MARK, a) and MARK after (a, b). The loop also handles the closing zero before it
	// stops, so that the last word gets its end counted.
	void learn(const char *text)
	{
		int p = MARK, q = MARK;
		bool in_word = false;
		for (const char *s = text;; s++) {
			const unsigned char ch = static_cast<unsigned char>(*s);
			if (ch && std::isalpha(ch)) {
				const int c = std::tolower(ch) - 'a';
				count(p, q, c);
				p = q;
				q = c;
				in_word = true;
				continue;
			}
			if (in_word) count(p, q, MARK);
			p = q = MARK;
			in_word = false;
			if (!ch) break;
		}
	}

	// Weighted choice: r is lowered by the count of each letter until it falls below 0. With
	// counts a 2 and b 1, r = 0 or 1 gives a and r = 2 gives b. total[p][q] must be above 0, which
	// make_word tests first.
	int draw(int p, int q) const
	{
		long r = Rand_div(static_cast<s32b>(total[p][q]));
		for (int c = 0; c < 27; c++) {
			r -= probs[p][q][c];
			if (r < 0) return c;
		}
		return MARK;
	}
};

bool has_vowel(const std::string &word)
{
	return word.find_first_of("aeiouAEIOU") != std::string::npos;
}

// Draws letters until the model ends the word at an acceptable point. An end that comes before
// five letters or without a vowel is ignored, and the same pair is drawn from again. Ten such
// ends, or a tenth letter, throw the word away. The word list must be able to yield a fitting
// word, as nothing else ends the outer loop.
std::string make_word(const NameModel &model)
{
	for (;;) {
		std::string word;
		int p = MARK, q = MARK, early = 0;
		while (early < EARLY_ENDS && static_cast<int>(word.size()) <= MAX_NAME) {
			const int c = model.total[p][q] ? model.draw(p, q) : MARK;
			if (c == MARK) {
				if (static_cast<int>(word.size()) >= MIN_NAME && has_vowel(word)) return word;
				early++;
				continue;
			}
			word += static_cast<char>('a' + c);
			p = q;
			q = c;
		}
	}
}

struct FixedName {
	int a_idx;
	const char *name;
};
// These artifacts get the names given here, and scramble leaves their records as they are.
constexpr FixedName FIXED_NAMES[] = {
	{ART_FIXED_13, "of Hakaida"}, {ART_FIXED_34, "of Ken-Oh"}, {ART_FIXED_73, "of Perseverence"},
	{ART_FIXED_111, "of Ken-Oh"}, {ART_FIXED_118, "of Triumph"},
};

bool is_fixed(int a_idx)
{
	return std::any_of(std::begin(FIXED_NAMES), std::end(FIXED_NAMES),
	                   [a_idx](const FixedName &f) { return f.a_idx == a_idx; });
}

std::vector<std::string> make_names(int a_max)
{
	// The three-way table is large (27 x 27 x 27 longs), so it lives on the heap and not on the
	// stack.
	auto model = std::make_unique<NameModel>();
	model->learn(randart_words);
	std::vector<std::string> names(static_cast<std::size_t>(std::max(a_max, 1)));
	// One name is drawn per row, shifted up by one because row 0 has none; the last draw is thrown
	// away. Rows with a fixed name use up a draw as well, so the names of the others do not depend
	// on which are fixed.
	for (int k = 0; k < a_max; k++) {
		std::string word = make_word(*model);
		word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
		std::string name = Rand_div(3) == 0 ? "'" + word + "'" : "of " + word;
		if (k + 1 < a_max) names[static_cast<std::size_t>(k + 1)] = std::move(name);
	}
	for (const FixedName &f : FIXED_NAMES)
		if (f.a_idx < a_max) names[static_cast<std::size_t>(f.a_idx)] = f.name;
	return names;
}

// Replaces the artifact name buffer.  Rows without a tval get no name, so
// none keeps an offset into the freed buffer.
void install_names(const std::vector<std::string> &names, int a_max)
{
	// The leading zero byte makes offset 0 the empty name. Offsets then run on: a six-letter name
	// at offset 1 ends with its zero at 7, and the next one starts at 8.
	std::vector<char> blob(1, '\0');
	for (int a = 1; a < a_max; a++) {
		const std::string &n = names[static_cast<std::size_t>(a)];
		const u32b offset = static_cast<u32b>(blob.size());
		blob.insert(blob.end(), n.begin(), n.end());
		blob.push_back('\0');
		a_info[a].name = a_info[a].tval ? offset : 0;
	}
	a_info[0].name = 0;
	const u32b size = static_cast<u32b>(blob.size());
	char *fresh = static_cast<char *>(ralloc(info_buffer_bytes(size)));
	std::memcpy(fresh, blob.data(), size);
	// The old buffer is released by the size recorded for it, so name_ptr and name_size must
	// change together, and after this call.
	if (a_head.name_ptr) rnfree(a_head.name_ptr, info_buffer_bytes(a_head.name_size));
	a_head.name_ptr = fresh;
	a_head.name_size = size;
	a_name = fresh;
}

// ---------------------------------------------------------------- power

constexpr u32b IGNORE_ALL = TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD;

// Each artifact's base kind while the artifacts are rebuilt; empty else.
std::vector<s16b> kinds;

s16b base_kind(int a_idx)
{
	// During a rebuild the answer comes from kinds, where 0 means not looked up yet. new_base
	// writes its choice there too, so the cache stays in step with the record's tval and sval.
	if (a_idx < static_cast<int>(kinds.size()) && kinds[static_cast<std::size_t>(a_idx)])
		return kinds[static_cast<std::size_t>(a_idx)];
	const artifact_type *a_ptr = &a_info[a_idx];
	const s16b k = lookup_kind(a_ptr->tval, a_ptr->sval);
	if (!k) quit_fmt("Illegal tval/sval value for artifact %d!", a_idx);
	if (a_idx < static_cast<int>(kinds.size())) kinds[static_cast<std::size_t>(a_idx)] = k;
	return k;
}

// (v + k) / d away from zero.
long away(long v, long k, long d)
{
	// Integer division cuts towards zero, so k is added or taken away by sign to treat both alike:
	// away(5, 3, 4) is 2 and away(-5, 3, 4) is -2.
	if (v > 0) return (v + k) / d;
	if (v < 0) return (v - k) / d;
	return 0;
}

bool is_weapon(int tval)
{
	return tval == TV_DIGGER || tval == TV_HAFTED_WEAPON || tval == TV_POLEARM || tval == TV_SWORD;
}

bool is_armour(int tval)
{
	// A range test, which depends on the armour tvals lying between TV_BOOTS and TV_HARD_ARMOR.
	return tval >= TV_BOOTS && tval <= TV_HARD_ARMOR;
}

// False for a launcher of no known sval, whose power is then 0.
bool launcher_power(const artifact_type *a, const object_kind *k, long &p)
{
	// Damage is added before the multiplier and accuracy after it. Base 5 with to_d 9 gives 10,
	// times 3 for sval 13 gives 30, and to_h 10 adds 3 for a total of 33.
	p += away(a->to_d, 1, 2);
	long mult;
	switch (a->sval) {
	case 2: case 12: mult = 2; break;
	case 13: case 23: mult = 3; break;
	case 24: mult = 4; break;
	default:
		msg_format("Illegal bow sval %s", std::to_string(a->sval).c_str());
		return false;
	}
	if (a->flags1 & TR1_MIGHT) {
		if (a->pval > 3) {
			// 20000 serves as a ban, here and in the other power functions: it lifts the power far
			// over ordinary budgets, so grow_to undoes the step that led to it.
			p += 20000;
			mult = 1;
		} else {
			mult += a->pval;
		}
	}
	p *= mult;
	if (a->flags1 & TR1_SHOTS) {
		if (a->pval > 3) p += 20000;
		else if (a->pval > 0) p = 2 * a->pval * p;
	}
	p += away(a->to_h, 3, 4);
	if (a->weight < k->weight) p++;
	return true;
}

long weapon_power(const artifact_type *a, const object_kind *k, long p)
{
	// About half the largest roll of the dice: 2d5 gives (10 + 1) / 2 = 5.
	p += (a->dd * a->ds + 1) / 2;
	struct Slay { u32b flag; long num, den; };
	constexpr Slay slays[] = {
		{TR1_SLAY_EVIL, 3, 2}, {TR1_KILL_DRAGON, 3, 2}, {TR1_SLAY_ANIMAL, 4, 3}, {TR1_SLAY_UNDEAD, 4, 3},
		{TR1_SLAY_DRAGON, 4, 3}, {TR1_SLAY_DEMON, 5, 4}, {TR1_SLAY_TROLL, 5, 4}, {TR1_SLAY_SENTAI, 5, 4},
		{TR1_SLAY_GIANT, 6, 5}, {TR1_BRAND_ACID, 2, 1}, {TR1_BRAND_ELEC, 3, 2}, {TR1_BRAND_FIRE, 4, 3},
		{TR1_BRAND_COLD, 4, 3},
	};
	// Factors multiply one after another, with the fraction cut at each step, so the row order can
	// change the result. Bonuses to damage come later and are not multiplied by slays, though they
	// are by extra blows.
	for (const Slay &s : slays)
		if (a->flags1 & s.flag) p = p * s.num / s.den;
	p += away(a->to_d, 2, 3);
	if (a->to_d > 15) p += (a->to_d - 14) / 2;
	if (a->flags1 & TR1_BLOWS) {
		// A pval of 4 would divide by zero below, so the limit is also a guard. Values 1, 2 and 3
		// multiply the power by 2, 3 and 6.
		if (a->pval > 3) p += 20000;
		else if (a->pval > 0) p = p * 6 / (4 - a->pval);
	}
	if ((a->flags1 & TR1_TUNNEL) && a->tval != TV_DIGGER) p += 3 * a->pval;
	p += away(a->to_h, 3, 4) + (k->weight - a->weight) / 20;
	return p;
}

// Counts to_a in rising bands, and for weapons as well as armour. A to_a of 35 gives 9, plus 8 for
// passing 20, plus 3 for passing 30, in all 20. Beyond 40 the ban of 20000 applies.
long armour_bonus(const artifact_type *a)
{
	long p = 0;
	if (a->to_a > 0) {
		p += (a->to_a + 3) / 4;
		if (a->to_a > 20) p += (a->to_a - 19) / 2;
		if (a->to_a > 30) p += (a->to_a - 29) / 2;
		if (a->to_a > 40) p += 20000;
	} else if (a->to_a < 0) {
		p += (a->to_a - 3) / 4;
	}
	return p;
}

long pval_power(const artifact_type *a)
{
	long p = 0;
	const long pv = a->pval;
	// A positive pval counts squared for each of these flags, a negative one plainly: with
	// strength and dexterity, 3 gives 18 and -3 gives -6.
	for (u32b f : {TR1_STR, TR1_INT, TR1_WIS, TR1_DEX, TR1_CON, TR1_STEALTH})
		if (a->flags1 & f) p += pv > 0 ? pv * pv : pv;
	if (a->flags1 & TR1_CHR) p += pv;
	if (a->flags1 & TR1_INFRA) p += away(pv, 1, 2);
	if (a->flags1 & TR1_SPEED) p += pv * 3 / 2;
	return p;
}

struct Worth { u32b flag; long value; };

long sum_of(u32b flags, std::initializer_list<Worth> table)
{
	long p = 0;
	for (const Worth &w : table)
		if (flags & w.flag) p += w.value;
	return p;
}

long ability_power(const artifact_type *a)
{
	long p = sum_of(a->flags2, {{TR2_SUST_STR, 6}, {TR2_SUST_INT, 4}, {TR2_SUST_WIS, 4}, {TR2_SUST_DEX, 4},
	                            {TR2_SUST_CON, 4}, {TR2_SUST_CHR, 1}, {TR2_IM_ACID, 20}, {TR2_IM_ELEC, 24},
	                            {TR2_IM_FIRE, 36}, {TR2_IM_COLD, 24}});
	int immunities = 0;
	for (u32b f : {TR2_IM_ACID, TR2_IM_ELEC, TR2_IM_FIRE, TR2_IM_COLD}) immunities += (a->flags2 & f) != 0;
	// The extras add up: two immunities bring 16, three bring 32, and four run into the ban.
	if (immunities >= 2) p += 16;
	if (immunities >= 3) p += 16;
	if (immunities == 4) p += 20000;
	p += sum_of(a->flags2, {{TR2_RES_ACID, 6}, {TR2_RES_ELEC, 6}, {TR2_RES_FIRE, 6}, {TR2_RES_COLD, 6},
	                        {TR2_RES_POIS, 12}, {TR2_RES_LITE, 8}, {TR2_RES_DARK, 10}, {TR2_RES_BLIND, 10},
	                        {TR2_RES_CONFU, 8}, {TR2_RES_SOUND, 10}, {TR2_RES_SHARD, 8}, {TR2_RES_NETHR, 12},
	                        {TR2_RES_NEXUS, 10}, {TR2_RES_CHAOS, 12}, {TR2_RES_DISEN, 12}});
	p += sum_of(a->flags3, {{TR3_FREE_ACT, 8}, {TR3_HOLD_LIFE, 10}, {TR3_FEATHER, 2}, {TR3_LITE, 2},
	                        {TR3_SEE_INVIS, 8}, {TR3_TELEPATHY, 20}, {TR3_SLOW_DIGEST, 4}, {TR3_REGEN, 8},
	                        {TR3_TELEPORT, -20}, {TR3_AGGRAVATE, -8}, {TR3_DRAIN_EXP, -16}, {TR3_BLESSED, 4},
	                        {TR3_LIGHT_CURSE, -4}, {TR3_HEAVY_CURSE, -20}});
	return p;
}

// ---------------------------------------------------------------- abilities

bool one_in(int n)
{
	return Rand_div(n) == 0;
}

// Both tables must keep the same stat order, since one index picks a stat and its sustain
// together. add_stat and add_weapon_ability also count on index 2 being wisdom.
constexpr u32b STAT_FLAGS[6] = {TR1_STR, TR1_INT, TR1_WIS, TR1_DEX, TR1_CON, TR1_CHR};
constexpr u32b SUST_FLAGS[6] = {TR2_SUST_STR, TR2_SUST_INT, TR2_SUST_WIS, TR2_SUST_DEX, TR2_SUST_CON, TR2_SUST_CHR};

void add_stat(artifact_type *a, int stat)
{
	a->flags1 |= STAT_FLAGS[stat];
	do_pval(a);
	if (stat == 2 && (a->tval == TV_POLEARM || a->tval == TV_SWORD)) a->flags3 |= TR3_BLESSED;
}

// An artifact has a single pval for all the flags that use it, so a further such ability usually
// strengthens the earlier ones too.
void add_with_pval(artifact_type *a, u32b flag1)
{
	a->flags1 |= flag1;
	do_pval(a);
}

void add_general(artifact_type *a)
{
	constexpr u32b RESISTS[11] = {TR2_RES_ACID, TR2_RES_ELEC, TR2_RES_FIRE, TR2_RES_COLD, TR2_RES_POIS, TR2_RES_LITE,
	                              TR2_RES_DARK, TR2_RES_BLIND, TR2_RES_CONFU, TR2_RES_SOUND, TR2_RES_SHARD};
	// Gives 0..42, one number per ability. Some take a second chance test and add nothing when it
	// fails: immunity to fire comes up in 1 of 43 * 4 = 172 draws.
	const int r = Rand_div(43);
	if (r <= 5) {
		add_stat(a, r);
		if (one_in(2)) a->flags2 |= SUST_FLAGS[r];
	} else if (r == 6) {
		add_with_pval(a, TR1_STEALTH);
	} else if (r == 7) {
		add_with_pval(a, TR1_SEARCH);
	} else if (r == 8) {
		add_with_pval(a, TR1_INFRA);
	} else if (r == 9) {
		a->flags1 |= TR1_SPEED;
		// Speed on a record without a pval starts at 3..5, not at the 1..3 of do_pval.
		if (a->pval == 0) a->pval = static_cast<s16b>(3 + Rand_div(3));
		else do_pval(a);
	} else if (r <= 15) {
		a->flags2 |= SUST_FLAGS[r - 10];
		if (one_in(2)) add_stat(a, r - 10);
	} else if (r == 16) {
		if (one_in(3)) a->flags2 |= TR2_IM_ACID;
	} else if (r == 17) {
		if (one_in(3)) a->flags2 |= TR2_IM_ELEC;
	} else if (r == 18) {
		if (one_in(4)) a->flags2 |= TR2_IM_FIRE;
	} else if (r == 19) {
		if (one_in(3)) a->flags2 |= TR2_IM_COLD;
	} else if (r == 20) {
		a->flags3 |= TR3_FREE_ACT;
	} else if (r == 21) {
		a->flags3 |= TR3_HOLD_LIFE;
	} else if (r <= 32) {
		// r runs from 22 to 32 here, which covers the eleven entries 0..10.
		a->flags2 |= RESISTS[r - 22];
	} else if (r == 33) {
		if (one_in(2)) a->flags2 |= TR2_RES_NETHR;
	} else if (r == 34) {
		a->flags2 |= TR2_RES_NEXUS;
	} else if (r == 35) {
		a->flags2 |= TR2_RES_CHAOS;
	} else if (r == 36) {
		if (one_in(2)) a->flags2 |= TR2_RES_DISEN;
	} else if (r == 37) {
		a->flags3 |= TR3_FEATHER;
	} else if (r == 38) {
		a->flags3 |= TR3_LITE;
	} else if (r == 39) {
		a->flags3 |= TR3_SEE_INVIS;
	} else if (r == 40) {
		if (one_in(3)) a->flags3 |= TR3_TELEPATHY;
	} else if (r == 41) {
		a->flags3 |= TR3_SLOW_DIGEST;
	} else {
		a->flags3 |= TR3_REGEN;
	}
}

s16b plus(s16b v, int by)
{
	// The sum is made in int and then held to the range of s16b, so repeated bonuses stop at the
	// limit and do not wrap.
	return static_cast<s16b>(std::clamp(v + by, -32768, 32767));
}

void lighter(artifact_type *a)
{
	// Takes off a tenth and cuts the fraction: 15 becomes 13. Less weight than the base kind
	// raises the power of weapons, launchers and armour.
	a->weight = static_cast<s16b>(a->weight * 9 / 10);
}

// r is 0..99 in this and the following functions, so the bounds read as percentages: shots 15,
// might 20, accuracy 30 and damage 35.
void add_bow_ability(artifact_type *a, int r)
{
	if (r < 15) add_with_pval(a, TR1_SHOTS);
	else if (r < 35) add_with_pval(a, TR1_MIGHT);
	else if (r <= 64) a->to_h = plus(a->to_h, 2 + Rand_div(2));
	else a->to_d = plus(a->to_d, 2 + Rand_div(3));
}

void brand(artifact_type *a, u32b brand1, u32b resist2)
{
	a->flags1 |= brand1;
	// The matching resistance comes along three times in four.
	if (Rand_div(4) < 3) a->flags2 |= resist2;
}

// The first slay is certain; the others are tossed for one by one.
void slay_with(artifact_type *a, u32b first, std::initializer_list<u32b> maybe)
{
	a->flags1 |= first;
	for (u32b f : maybe)
		if (one_in(2)) a->flags1 |= f;
}

void add_weapon_ability(artifact_type *a, int r)
{
	if (r < 4) {
		add_stat(a, 2);
		if (one_in(2)) a->flags2 |= TR2_SUST_WIS;
	} else if (r < 7) {
		brand(a, TR1_BRAND_ACID, TR2_RES_ACID);
	} else if (r < 10) {
		brand(a, TR1_BRAND_ELEC, TR2_RES_ELEC);
	} else if (r < 15) {
		brand(a, TR1_BRAND_FIRE, TR2_RES_FIRE);
	} else if (r < 20) {
		brand(a, TR1_BRAND_COLD, TR2_RES_COLD);
	} else if (r < 28) {
		// Adds one to three dice, up to nine in all.
		a->dd = static_cast<byte>(std::min(a->dd + 1 + Rand_div(2) + Rand_div(2), 9));
	} else if (r <= 30) {
		a->flags1 |= TR1_KILL_DRAGON;
	} else if (r <= 34) {
		a->flags1 |= TR1_SLAY_DRAGON;
	} else if (r < 40) {
		a->flags1 |= TR1_SLAY_EVIL;
	} else if (r <= 44) {
		a->flags1 |= TR1_SLAY_ANIMAL;
	} else if (r < 50) {
		slay_with(a, TR1_SLAY_UNDEAD, {TR1_SLAY_DEMON});
	} else if (r < 54) {
		slay_with(a, TR1_SLAY_DEMON, {TR1_SLAY_UNDEAD});
	} else if (r < 59) {
		slay_with(a, TR1_SLAY_SENTAI, {TR1_SLAY_TROLL, TR1_SLAY_GIANT});
	} else if (r < 63) {
		slay_with(a, TR1_SLAY_TROLL, {TR1_SLAY_SENTAI, TR1_SLAY_GIANT});
	} else if (r <= 66) {
		slay_with(a, TR1_SLAY_GIANT, {TR1_SLAY_SENTAI, TR1_SLAY_TROLL});
	} else if (r <= 71) {
		a->flags3 |= TR3_SEE_INVIS;
	} else if (r <= 75) {
		// Extra blows are not offered with a negative pval, as remove_contradictory would strip
		// them again.
		if (a->pval >= 0) add_with_pval(a, TR1_BLOWS);
	} else if (r < 89) {
		a->to_d = plus(a->to_d, 3 + Rand_div(4));
		a->to_h = plus(a->to_h, 3 + Rand_div(4));
	} else if (r < 92) {
		a->to_a = plus(a->to_a, 3 + Rand_div(3));
	} else if (r <= 97) {
		lighter(a);
	} else if (a->tval != TV_DIGGER) {
		// The last two numbers give a digger nothing; its tunnelling is not priced by weapon_power
		// either.
		add_with_pval(a, TR1_TUNNEL);
	}
}

void add_boots_ability(artifact_type *a, int r)
{
	if (r <= 9) {
		a->flags3 |= TR3_FEATHER;
	} else if (r < 50) {
		a->to_a = plus(a->to_a, 2 + Rand_div(4));
	} else if (r < 80) {
		add_with_pval(a, TR1_STEALTH);
	} else if (r < 90) {
		a->flags1 |= TR1_SPEED;
		// Boots without a pval get speed 3..10. A positive pval rises by one half of the time, and
		// a negative one is left alone.
		if (a->pval == 0) a->pval = static_cast<s16b>(3 + Rand_div(8));
		else if (a->pval > 0 && one_in(2)) a->pval++;
	} else {
		lighter(a);
	}
}

void add_gloves_ability(artifact_type *a, int r)
{
	if (r <= 24) {
		a->flags3 |= TR3_FREE_ACT;
	} else if (r < 50) {
		add_with_pval(a, TR1_DEX);
	} else if (r <= 74) {
		a->to_a = plus(a->to_a, 3 + Rand_div(3));
	} else {
		a->to_h = plus(a->to_h, 2 + Rand_div(3));
		a->to_d = plus(a->to_d, 2 + Rand_div(3));
		// The flag goes with the accuracy and damage that gloves gain here.
		a->flags3 |= TR3_SHOW_MODS;
	}
}

void add_helm_ability(artifact_type *a, int r)
{
	if (r < 20) a->flags2 |= TR2_RES_BLIND;
	else if (r <= 44) a->flags3 |= TR3_TELEPATHY;
	else if (r <= 64) a->flags3 |= TR3_SEE_INVIS;
	else if (r < 75) add_with_pval(a, TR1_INFRA);
	else if (r <= 84) add_with_pval(a, TR1_INT);
	else a->to_a = plus(a->to_a, 3 + Rand_div(3));
}

void add_shield_ability(artifact_type *a, int r)
{
	if (r < 20) a->flags2 |= TR2_RES_ACID;
	else if (r < 40) a->flags2 |= TR2_RES_ELEC;
	else if (r < 60) a->flags2 |= TR2_RES_FIRE;
	else if (r < 80) a->flags2 |= TR2_RES_COLD;
	else a->to_a = plus(a->to_a, 3 + Rand_div(3));
}

void add_cloak_ability(artifact_type *a, int r)
{
	if (r < 50) add_with_pval(a, TR1_STEALTH);
	else a->to_a = plus(a->to_a, 3 + Rand_div(3));
}

void add_body_ability(artifact_type *a, int r)
{
	if (r < 8) {
		add_with_pval(a, TR1_STEALTH);
	} else if (r <= 15) {
		a->flags3 |= TR3_HOLD_LIFE;
	} else if (r < 22) {
		add_with_pval(a, TR1_CON);
		if (one_in(2)) a->flags2 |= TR2_SUST_CON;
	} else if (r < 34) {
		a->flags2 |= TR2_RES_ACID;
	} else if (r <= 45) {
		a->flags2 |= TR2_RES_ELEC;
	} else if (r < 58) {
		a->flags2 |= TR2_RES_FIRE;
	} else if (r < 70) {
		a->flags2 |= TR2_RES_COLD;
	} else if (r < 80) {
		lighter(a);
	} else {
		a->to_a = plus(a->to_a, 3 + Rand_div(3));
	}
}

void add_suited(artifact_type *a)
{
	// Drawn before the tval is looked at, so a type without a list, such as a ring or light, still
	// uses up one number and gains nothing.
	const int r = Rand_div(100);
	switch (a->tval) {
	case TV_BOW: add_bow_ability(a, r); break;
	case TV_DIGGER: case TV_HAFTED_WEAPON: case TV_POLEARM: case TV_SWORD: add_weapon_ability(a, r); break;
	case TV_BOOTS: add_boots_ability(a, r); break;
	case TV_GLOVES: add_gloves_ability(a, r); break;
	case TV_HELM: case TV_CROWN: add_helm_ability(a, r); break;
	case TV_SHIELD: add_shield_ability(a, r); break;
	case TV_CLOAK: add_cloak_ability(a, r); break;
	case TV_SOFT_ARMOR: case TV_HARD_ARMOR: add_body_ability(a, r); break;
	default: break;
	}
}

// ---------------------------------------------------------------- bases

// A threshold table: the first row whose bound x does not exceed gives the
// sval; the last row's bound is ignored.
struct Step { int upto; int sval; };

// Rows must stand in rising order of bound and the list must not be empty. For launchers x = 20
// passes the bounds 2 and 9 and stops at 29, which gives sval 13.
int pick(std::initializer_list<Step> steps, int x)
{
	for (const Step &s : steps)
		if (x <= s.upto) return s.sval;
	return (steps.end() - 1)->sval;
}

constexpr int ELSE = 0x7fffffff;

struct Base { int tval; int sval; };

// r (0..99) chooses the class and x the sval within it, larger x meaning later rows. x may be
// negative, which is what the rows bounded by -1 are for. The bounds on r are repeated as class
// starts in all_bases, so the two must change together.
Base base_for(int r, int x)
{
	if (r < 5) return {TV_BOW, pick({{2, 2}, {9, 12}, {29, 13}, {44, 23}, {ELSE, 24}}, x)};
	if (r < 9) return {TV_DIGGER, pick({{14, 1}, {29, 4}, {59, 2}, {89, 5}, {119, 3}, {ELSE, 6}}, x)};
	if (r < 19)
		return {TV_HAFTED_WEAPON, pick({{5, 2}, {11, 5}, {19, 8}, {29, 3}, {33, 10}, {37, 12}, {44, 13}, {49, 14},
		                                {54, 15}, {79, 6}, {119, 18}, {ELSE, 20}}, x)};
	if (r < 33)
		return {TV_SWORD, pick({{-1, 1}, {0, 2}, {4, 4}, {8, 5}, {9, 7}, {11, 8}, {13, 10}, {15, 11}, {17, 12},
		                        {19, 15}, {22, 16}, {25, 17}, {29, 18}, {44, 21}, {59, 20}, {89, 25}, {119, 28},
		                        {ELSE, 30}}, x)};
	if (r < 42)
		return {TV_POLEARM, pick({{11, 2}, {19, 5}, {26, 20}, {34, 4}, {44, 8}, {49, 10}, {54, 11}, {59, 22},
		                          {64, 13}, {79, 15}, {119, 25}, {127, 17}, {134, 28}, {ELSE, 30}}, x)};
	if (r < 64) {
		if (x <= 44) return {TV_SOFT_ARMOR, pick({{-1, 1}, {4, 2}, {9, 4}, {14, 5}, {19, 6}, {29, 7}, {ELSE, 11}}, x)};
		return {TV_HARD_ARMOR, pick({{54, 1}, {64, 3}, {74, 4}, {84, 6}, {89, 7}, {96, 8}, {104, 9}, {114, 12},
		                             {124, 13}, {134, 15}, {139, 18}, {149, 20}, {169, 25}, {ELSE, 30}}, x)};
	}
	if (r < 71) return {TV_BOOTS, pick({{8, 2}, {14, 3}, {ELSE, 6}}, x)};
	if (r < 78) return {TV_GLOVES, pick({{9, 1}, {29, 2}, {ELSE, 5}}, x)};
	if (r < 87) {
		if (x <= 49) return {TV_HELM, pick({{8, 2}, {19, 3}, {39, 5}, {ELSE, 6}}, x)};
		return {TV_CROWN, pick({{59, 10}, {89, 11}, {ELSE, 12}}, x)};
	}
	if (r < 94) return {TV_SHIELD, pick({{8, 2}, {19, 3}, {39, 4}, {59, 5}, {ELSE, 10}}, x)};
	return {TV_CLOAK, x > 89 ? 6 : 1};
}

// Every base the tables can give, checked before a rebuild.
std::vector<Base> all_bases()
{
	std::vector<Base> out;
	for (int r : {0, 5, 9, 19, 33, 42, 64, 71, 78, 87, 94}) {
		// The range reaches below the lowest bound's upper edge and beyond the highest finite
		// bound, 169, so each row is met at least once.
		for (int x = -1; x <= 200; x++) {
			const Base b = base_for(r, x);
			if (std::none_of(out.begin(), out.end(), [&](const Base &o) { return o.tval == b.tval && o.sval == b.sval; }))
				out.push_back(b);
		}
	}
	return out;
}

// Replaces the base of one artifact and rolls fresh bonuses; level stays, and activation is left
// to scramble_one. Needs kinds to be filled to a_max, and the bases to have passed bases_exist,
// since the result of lookup_kind is used unchecked.
void new_base(int a_idx)
{
	artifact_type *a = &a_info[a_idx];
	const object_kind *old = &k_info[base_kind(a_idx)];
	// The sum of artifact rarity and the kind's first chance value is carried over to the new
	// base, within 1..255. Rarity 3 on a kind with 1, moved to a kind with 2, becomes 2. The old
	// kind must be read before kinds is overwritten.
	int rarity = a->rarity + old->chance[0];
	const int level = old->level;
	const int r = Rand_div(100);
	// The draw centres on twice the level of the present base, so deep bases tend to give way to
	// deep ones.
	const Base b = base_for(r, Rand_normal(2 * level, level));

	const s16b k_idx = lookup_kind(b.tval, b.sval);
	kinds[static_cast<std::size_t>(a_idx)] = k_idx;
	const object_kind *k = &k_info[k_idx];
	rarity -= k->chance[0];
	a->rarity = static_cast<byte>(std::clamp(rarity, 1, 255));

	a->tval = k->tval;
	a->sval = k->sval;
	a->pval = k->pval;
	a->to_h = k->to_h;
	a->to_d = k->to_d;
	a->to_a = k->to_a;
	a->ac = k->ac;
	a->dd = k->dd;
	a->ds = k->ds;
	a->weight = k->weight;
	a->flags1 = k->flags1;
	a->flags2 = k->flags2;
	a->flags3 = k->flags3 | IGNORE_ALL;

	if (a->tval >= TV_BOW && a->tval <= TV_SWORD) {
		a->to_h = plus(k->to_h, Rand_div(4) + Rand_div(4) + a->level / 10);
		const int extra = Rand_div(4);  // drawn before the dice part, for a fixed order
		// The dice part runs from 0 to half the largest roll: 2d5 adds 0..5.
		a->to_d = plus(k->to_d, extra + a->level / 10 + Rand_div(a->dd * a->ds / 2 + 1));
	} else if (is_armour(a->tval)) {
		int to_a = k->to_a + a->level / 10 + a->ac / 3 + Rand_div(8);
		// Weak armour is helped along: a total of 7 gains 2..8 more.
		if (to_a < 10) to_a += 2 + Rand_div(4) + Rand_div(4);
		a->to_a = plus(0, to_a);
		if (a->tval == TV_SOFT_ARMOR || a->tval == TV_HARD_ARMOR) {
			for (u32b res : {TR2_RES_ACID, TR2_RES_ELEC, TR2_RES_COLD, TR2_RES_FIRE}) {
				// The first failed toss ends the chain, so acid comes with chance 1/2, then
				// electricity 1/4, cold 1/8 and fire 1/16.
				if (!one_in(2)) break;
				a->flags2 |= res;
			}
		}
	}
}

// ---------------------------------------------------------------- rebuild

struct ArtifactPlan {
	s32b power;
	bool activates;
	bool aggravates;
};

void curse_badly(artifact_type *a)
{
	add_ability(a);
	add_ability(a);
	for (int i = 0; i < 3; i++) do_curse(a);
	// do_curse may turn the pval negative or add aggravation without tidying up, so this has to
	// come last.
	remove_contradictory(a);
}

// Adds abilities until the power is within about a tenth of the target. For 50, a result above 56
// is undone and another ability is tried, and 45 or more ends the loop. A result below -5 ends it
// too. After 200 tries the record stays as it is.
void grow_to(int a_idx, s32b power)
{
	artifact_type *a = &a_info[a_idx];
	for (int tries = 0; tries < 200; tries++) {
		const artifact_type before = *a;
		add_ability(a);
		const s32b p = artifact_power(a_idx);
		if (p > power * 11 / 10 + 1) {
			*a = before;
			continue;
		}
		if (p >= power * 9 / 10) break;
		if (p < 0 && p < -power / 10) break;
	}
}

void scramble_one(int a_idx)
{
	artifact_type *a = &a_info[a_idx];
	// Power and activation must be read before the record is changed: the first is the budget for
	// the new artifact, and the second is lost when flags3 is replaced.
	const s32b power = artifact_power(a_idx);
	const bool activates = a->flags3 & TR3_ACTIVATE;
	// Up to 100 there is no aggravation and no number is drawn. Above that the chance grows by
	// three percent a point: 30 percent at 110 and certain from 134.
	const bool aggravates = power > 100 && Rand_div(100) < 3 * power - 300;
	const bool special = a_idx <= ART_SPECIAL_LAST;

	// Special artifacts keep their base and lose their bonuses and abilities, apart from the four
	// ignore flags.
	if (special) {
		a->pval = a->to_h = a->to_d = a->to_a = 0;
		a->flags1 = a->flags2 = 0;
		a->flags3 &= IGNORE_ALL;
	} else {
		for (int tries = 0; tries < 200; tries++) {
			new_base(a_idx);
			const s32b p = artifact_power(a_idx);
			// Leaves room for abilities: for a power of 50 the bare base must lie between 5 and
			// 41. If no try fits, the last base stands.
			if (p >= power / 10 && p <= power * 4 / 5 + 1) break;
		}
	}

	if (power < 0) {
		curse_badly(a);
	} else {
		grow_to(a_idx, power);
		if (aggravates) {
			// Added after growing, so its cost in power is not made up for; the tidying then
			// removes stealth.
			a->flags3 |= TR3_AGGRAVATE;
			remove_contradictory(a);
		}
	}

	const s32b final_power = artifact_power(a_idx);
	a->cost = final_power < 0 ? 0 : 1000 * final_power;
	// These flags were wiped along with the old ones and are put back once the power no longer
	// matters.
	if (activates) a->flags3 |= TR3_ACTIVATE;
	if (special) a->flags3 |= TR3_INSTA_ART;
	if (a->pval) a->flags3 |= TR3_HIDE_TYPE;
}

bool enough_of_each_class(int a_max)
{
	int swords = 0, polearms = 0, hafted = 0, bows = 0, body = 0, shields = 0, cloaks = 0, heads = 0, gloves = 0,
	    boots = 0;
	// Counts from ART_NORMAL_FIRST on, so special artifacts do not help to reach the minimums.
	// Diggers are not counted.
	for (int a = ART_NORMAL_FIRST; a < a_max; a++) {
		switch (a_info[a].tval) {
		case TV_SWORD: swords++; break;
		case TV_POLEARM: polearms++; break;
		case TV_HAFTED_WEAPON: hafted++; break;
		case TV_BOW: bows++; break;
		case TV_SOFT_ARMOR: case TV_HARD_ARMOR: body++; break;
		case TV_SHIELD: shields++; break;
		case TV_CLOAK: cloaks++; break;
		case TV_HELM: case TV_CROWN: heads++; break;
		case TV_GLOVES: gloves++; break;
		case TV_BOOTS: boots++; break;
		default: break;
		}
	}
	return swords >= 5 && polearms >= 5 && hafted >= 5 && bows >= 3 && body >= 5 && shields >= 3 && cloaks >= 3 &&
	       heads >= 4 && gloves >= 4 && boots >= 4;
}

// Each round draws every base afresh, so a few rounds are nearly always
// enough; a bound keeps a thin artifact table from holding up the start.
constexpr int MAX_ROUNDS = 100;

void scramble(int a_max)
{
	kinds.assign(static_cast<std::size_t>(a_max), 0);
	for (int round = 0; round < MAX_ROUNDS; round++) {
		// A further round starts from the records the last one left, so their new power is the
		// next target. Rows without a tval are unused and are skipped, as base_kind would find no
		// kind for them.
		for (int a = 1; a < a_max; a++) {
			if (is_fixed(a) || !a_info[a].tval) continue;
			scramble_one(a);
		}
		if (enough_of_each_class(a_max)) break;
	}
	kinds.clear();
	kinds.shrink_to_fit();
}

// Run before the first record changes, so a missing kind stops the rebuild with the artifacts'
// bases and abilities still as they were.
bool bases_exist()
{
	for (const Base &b : all_bases()) {
		bool found = false;
		for (int k = 1; k < z_info->k_max && !found; k++) found = k_info[k].tval == b.tval && k_info[k].sval == b.sval;
		if (!found) {
			msg_format("The random artifacts need the object kind (%d,%d).", b.tval, b.sval);
			return false;
		}
	}
	return true;
}

}  // namespace

s32b artifact_power(int a_idx)
{
	const artifact_type *a = &a_info[a_idx];
	const object_kind *k = &k_info[base_kind(a_idx)];
	// One point for each started eight levels of the base kind: level 20 gives 27 / 8 = 3. Special
	// artifacts get nothing for their base.
	const long base = a_idx <= ART_SPECIAL_LAST ? 0 : (k->level + 7) / 8;

	long p = base;
	if (a->tval == TV_BOW) {
		// An unknown launcher ends here with 0, without its abilities being counted.
		if (!launcher_power(a, k, p)) return 0;
	} else if (is_weapon(a->tval)) {
		p = weapon_power(a, k, base);
	} else if (is_armour(a->tval)) {
		p = base + away(a->ac, 4, 5) + away(a->to_h, 1, 2) + away(a->to_d, 1, 2) + (k->weight - a->weight) / 30;
	} else if (a->tval == TV_LITE) {
		p = base + 10;
	} else if (a->tval == TV_AMULET || a->tval == TV_RING) {
		p = base + 20;
	} else {
		p = base;
	}
	p += armour_bonus(a) + pval_power(a) + ability_power(a);
	return static_cast<s32b>(p);
}

// Half of the calls draw from the general list and half from the list suited to the type. A call
// may add nothing. The tidying afterwards means that grow_to measures a consistent record.
void add_ability(artifact_type *a_ptr)
{
	if (Rand_div(10) > 4) add_general(a_ptr);
	else add_suited(a_ptr);
	remove_contradictory(a_ptr);
}

void do_curse(artifact_type *a_ptr)
{
	if (one_in(3)) a_ptr->flags3 |= TR3_AGGRAVATE;
	if (one_in(5)) a_ptr->flags3 |= TR3_DRAIN_EXP;
	if (one_in(7)) a_ptr->flags3 |= TR3_TELEPORT;
	if (one_in(20)) a_ptr->flags3 |= TR3_SUMMON;
	// Only positive values are turned, so a later curse does not turn one back. Since && skips the
	// toss for the others, the count of random numbers used depends on the record.
	if (a_ptr->pval > 0 && one_in(2)) a_ptr->pval = static_cast<s16b>(-a_ptr->pval);
	if (a_ptr->to_a > 0 && one_in(2)) a_ptr->to_a = static_cast<s16b>(-a_ptr->to_a);
	if (a_ptr->to_h > 0 && one_in(2)) a_ptr->to_h = static_cast<s16b>(-a_ptr->to_h);
	if (a_ptr->to_d > 0 && one_in(4)) a_ptr->to_d = static_cast<s16b>(-a_ptr->to_d);
	// The first curse is light, and one in four also becomes heavy; on a record already cursed the
	// chance is one in two.
	if (a_ptr->flags3 & TR3_LIGHT_CURSE) {
		if (one_in(2)) a_ptr->flags3 |= TR3_HEAVY_CURSE;
	} else {
		a_ptr->flags3 |= TR3_LIGHT_CURSE;
		if (one_in(4)) a_ptr->flags3 |= TR3_HEAVY_CURSE;
	}
}

// Moves the pval away from 0: none becomes 1..3, a negative one falls by one half of the time, and
// a positive one rises by one two times in three.
void do_pval(artifact_type *a_ptr)
{
	if (a_ptr->pval == 0) a_ptr->pval = static_cast<s16b>(1 + Rand_div(3));
	else if (a_ptr->pval < 0) a_ptr->pval = static_cast<s16b>(a_ptr->pval - (one_in(2) ? 1 : 0));
	else if (Rand_div(3) > 0) a_ptr->pval++;
}

void remove_contradictory(artifact_type *a_ptr)
{
	if (a_ptr->flags3 & TR3_AGGRAVATE) a_ptr->flags1 &= ~TR1_STEALTH;
	struct Pair { u32b immunity, resistance; };
	constexpr Pair pairs[] = {{TR2_IM_ACID, TR2_RES_ACID}, {TR2_IM_ELEC, TR2_RES_ELEC},
	                          {TR2_IM_FIRE, TR2_RES_FIRE}, {TR2_IM_COLD, TR2_RES_COLD}};
	// Immunity covers the resistance to the same element; dropping the latter also keeps
	// ability_power from counting both.
	for (const Pair &p : pairs)
		if (a_ptr->flags2 & p.immunity) a_ptr->flags2 &= ~p.resistance;
	// With a negative pval, stats that the artifact lowers lose their sustain, and extra blows go.
	if (a_ptr->pval < 0) {
		for (int s = 0; s < 6; s++)
			if (a_ptr->flags1 & STAT_FLAGS[s]) a_ptr->flags2 &= ~SUST_FLAGS[s];
		a_ptr->flags1 &= ~TR1_BLOWS;
	}
	if (a_ptr->flags3 & TR3_LIGHT_CURSE) a_ptr->flags3 &= ~TR3_BLESSED;
	if (a_ptr->flags1 & TR1_KILL_DRAGON) a_ptr->flags1 &= ~TR1_SLAY_DRAGON;
	if (a_ptr->flags3 & TR3_DRAIN_EXP) a_ptr->flags3 &= ~TR3_HOLD_LIFE;
}

// Draws names, and with full also the artifacts, from the quick generator started at the seed, so
// the same seed and tables give the same result. Adding, removing or moving a random draw anywhere
// above changes what existing seeds produce.
errr do_randart(u32b randart_seed, bool full)
{
	if (!a_info || !z_info) return -1;
	const int a_max = z_info->a_max;
	// The game's own generator state is saved here and put back on success and failure alike; a
	// return added in between would have to restore it too.
	const bool quick = Rand_quick;
	const u32b value = Rand_value;
	Rand_quick = true;
	Rand_value = randart_seed;

	// Names come first, so they are the same for a seed with or without full. They are also
	// already replaced when a missing base makes the result -1.
	install_names(make_names(a_max), a_max);
	errr result = 0;
	if (full) {
		if (bases_exist()) scramble(a_max);
		else result = -1;
	}

	Rand_quick = quick;
	Rand_value = value;
	return result;
}
