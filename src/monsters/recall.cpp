// The monster recall text.  The text is composed from a copy of the race's
// lore, so the cheat_know fill-in never touches the record itself, and is
// then written in one piece through roff, which wraps it at the right edge.
#include "monsters/recall.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/race.h"
#include "platform/format.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

// Turns a race index into a paragraph of English and puts it on the terminal. First the race's
// flag words are cut down to what may be told, then one object walks through the topics in a fixed
// order, its helpers appending fragments to a single shared string. Some fragments leave a
// sentence open for a later helper to finish, so the order of those calls matters. The word tables
// are either indexed by flag bit or carry the flag beside the word. The display functions write
// the body before the header line.
const cptr recall_breath_words[24] = {
	"acid", "lightning", "fire", "frost", "poison", "nether", "light", "darkness",
	"confusion", "sound", "chaos", "disenchantment", "nexus", "time", "inertia", "gravity",
	"shards", "plasma", "force", "mana", "radiation", "something", "something", "something",
};

const cptr recall_ability_words[8] = {
	"open doors", "bash down doors", "pass through walls", "bore through walls",
	"push past weaker monsters", "destroy weaker monsters", "pick up objects", "destroy objects",
};

const cptr recall_spell5_words[32] = {
	"produce acid balls", "produce lightning balls", "produce fire balls", "produce frost balls",
	"produce poison balls", "produce nether balls", "produce water balls", "invoke mana storms",
	"invoke darkness storms", "drain mana", "cause mind blasting", "cause brain smashing",
	"cause light wounds", "cause serious wounds", "cause critical wounds", "cause mortal wounds",
	"produce acid bolts", "produce lightning bolts", "produce fire bolts", "produce frost bolts",
	"produce poison bolts", "produce nether bolts", "produce water bolts", "produce mana bolts",
	"produce plasma bolts", "produce ice bolts", "produce magic missiles", "terrify",
	"blind", "confuse", "slow", "paralyze",
};

// The index is the flag bit, so the "do something" entries hold their places: without them
// "teleport to" would slip from bit 8 and every later spell would be misnamed. The order in which
// the recall tells these words comes from spell6_order instead.
const cptr recall_spell6_words[32] = {
	"haste-self", "do something", "heal-self", "do something",
	"blink-self", "teleport-self", "do something", "do something",
	"teleport to", "teleport away", "teleport level", "invoke Divine Comedy",
	"create darkness", "create traps", "cause amnesia", "invoke Dragon Slave",
	"summon similar monsters", "summon Greater Demons", "summon a monster", "summon monsters",
	"summon goons", "summon spiders", "summon hounds", "summon hententmons",
	"summon an angel", "summon a demon", "summon an undead", "summon a dragon",
	"summon Greater Undead", "summon Ancient Dragons", "summon Ring Wraiths", "summon Unique Monsters",
};

const cptr recall_spell7_words[3] = {"summon frogs", "drain meter", "MacGyver a bomb"};

// Here the flag stands beside its word, so moving a row changes the order within the sentence but
// not which flag a word belongs to.
const recall_flag_word recall_weakness_words[4] = {
	{RF3_HURT_ROCK, "rock remover"}, {RF3_HURT_LITE, "bright light"},
	{RF3_HURT_FIRE, "fire"}, {RF3_HURT_COLD, "cold"},
};
const recall_flag_word recall_immunity_words[5] = {
	{RF3_IM_ACID, "acid"}, {RF3_IM_ELEC, "lightning"}, {RF3_IM_FIRE, "fire"},
	{RF3_IM_COLD, "cold"}, {RF3_IM_POIS, "poison"},
};
const recall_flag_word recall_resistance_words[5] = {
	{RF3_RES_NETH, "nether"}, {RF3_RES_WATE, "water"}, {RF3_RES_PLAS, "plasma"},
	{RF3_RES_NEXU, "nexus"}, {RF3_RES_DISE, "disenchantment"},
};
const recall_flag_word recall_protection_words[4] = {
	{RF3_NO_STUN, "stunned"}, {RF3_NO_FEAR, "frightened"},
	{RF3_NO_CONF, "confused"}, {RF3_NO_SLEEP, "slept"},
};

// Methods 8, 12 and 20 and everything outside 1 to 23 give nullptr, for which blows() writes "do
// something weird". A new method therefore needs a case here to be named.
cptr blow_method_word(int method)
{
	switch (method) {
	case 1: return "hit";
	case 2: return "touch";
	case 3: return "punch";
	case 4: return "kick";
	case 5: return "claw";
	case 6: return "bite";
	case 7: return "sting";
	case 9: return "butt";
	case 10: return "crush";
	case 11: return "engulf";
	case 13: return "crawl on you";
	case 14: return "drool on you";
	case 15: return "spit";
	case 16: return "molest";
	case 17: return "gaze";
	case 18: return "wail";
	case 19: return "release spores";
	case 21: return "beg";
	case 22: return "insult";
	case 23: return "moan";
	default: return nullptr;
	}
}

// The index is the effect number, 0 to 28. Effect 0 and numbers out of range give nullptr, and
// blows() then leaves out both the effect and the damage. Four neighbouring effects, 25 to 28,
// share one wording on purpose of the table, so the repeats must stay to keep the count.
cptr blow_effect_word(int effect)
{
	static const cptr words[] = {
		nullptr, "attack", "poison", "disenchant", "drain charges", "steal gold", "steal items",
		"eat your food", "absorb light", "shoot acid", "electrify", "burn", "freeze", "blind",
		"confuse", "terrify", "paralyze", "reduce strength", "reduce intelligence",
		"reduce wisdom", "reduce dexterity", "reduce constitution", "reduce charisma",
		"reduce all stats", "shatter", "lower experience", "lower experience",
		"lower experience", "lower experience",
	};
	if (effect < 0 || effect >= static_cast<int>(std::size(words))) return nullptr;
	return words[effect];
}

// The bounds are strict and tested from the highest down, so a value equal to a bound falls to the
// next phrase: 45 gives "takes quite a while to see", 46 "tends to overlook". Zero or less reaches
// the last line.
cptr alertness_phrase(int sleep)
{
	if (sleep > 200) return "prefers to ignore";
	if (sleep > 95) return "pays very little attention to";
	if (sleep > 75) return "pays little attention to";
	if (sleep > 45) return "tends to overlook";
	if (sleep > 25) return "takes quite a while to see";
	if (sleep > 10) return "takes a while to see";
	if (sleep > 5) return "is fairly observant of";
	if (sleep > 3) return "is observant of";
	if (sleep > 1) return "is very observant of";
	if (sleep > 0) return "is vigilant for";
	return "is ever vigilant for";
}

// A race with both flags counts as female because that flag is tested first. The result indexes
// wd_he and wd_his, so it must stay within 0 to 2.
int race_gender(u32b flags1)
{
	if (flags1 & RF1_FEMALE) return 2;
	if (flags1 & RF1_MALE) return 1;
	return 0;
}

namespace {

const cptr wd_he[3] = {"it", "he", "she"};
const cptr wd_his[3] = {"its", "his", "her"};

const cptr innate_words[8] = {
	"shriek for help", "do something", "do something", "shoot a gun",
	"fire an arrow", "fire arrows", "fire a missile", "fire missiles",
};

// flags6 in the recall's order: Greater Demons stand after Ancient Dragons.
const int spell6_order[32] = {
	0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
	16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 17, 30, 31,
};

bool has(u32b word, u32b flag) { return (word & flag) != 0; }

// What the player knows of one race: its lore, under cheat_know filled in
// from the race, and the flag words the text may tell.
struct Knowledge {
	monster_lore lore;
	u32b flags[8];
};

// Overwrites the caller's lore with values high enough to pass the tests the text applies, so the
// composing code needs no separate branch for cheat_know. It must be given a copy, since nothing
// here restores the old values.
void fill_full_lore(const monster_race &r, monster_lore &l)
{
	// This many kills exceeds any threshold armour_known can compute for a level of 0 or more, and
	// also counts as "killed" wherever the text asks just for a nonzero number.
	l.r_tkills = 32767;
	l.r_wake = l.r_ignore = 255;
	for (int i = 0; i < MONSTER_BLOW_MAX; i++)
		if (r.blow[i].method || r.blow[i].effect) l.r_blows[i] = 255;
	// Adds up the largest number of drops the flags allow: one for each percentage chance and the
	// maximum of each dice roll. DROP_90 with DROP_2D2 gives 1 + 4 = 5, told as "up to 5". All six
	// flags together make 22, which fits a byte.
	int n = 0;
	if (r.flags1 & RF1_DROP_60) n += 1;
	if (r.flags1 & RF1_DROP_90) n += 1;
	if (r.flags1 & RF1_DROP_1D2) n += 2;
	if (r.flags1 & RF1_DROP_2D2) n += 4;
	if (r.flags1 & RF1_DROP_3D2) n += 6;
	if (r.flags1 & RF1_DROP_4D2) n += 8;
	l.r_drop_gold = l.r_drop_item = static_cast<byte>(n);
	// The restrictions come after both counts are set, because a zero count is how drops() knows
	// to leave that kind out.
	if (r.flags1 & RF1_ONLY_GOLD) l.r_drop_item = 0;
	if (r.flags1 & RF1_ONLY_ITEM) l.r_drop_gold = 0;
	l.r_cast_inate = l.r_cast_spell = 255;
	l.r_flags1 = r.flags1;
	l.r_flags2 = r.flags2;
	l.r_flags3 = r.flags3;
	l.r_flags4 = r.flags4;
	l.r_flags5 = r.flags5;
	l.r_flags6 = r.flags6;
	l.r_flags7 = r.flags7;
	l.r_flags8 = r.flags8;
}

// Builds the filtered view that the whole text relies on. The lore is copied before any fill-in,
// and the flags are masked afterwards, so under cheat_know the mask lets every race flag through.
Knowledge knowledge_of(int r_idx)
{
	const monster_race &r = r_info[r_idx];
	Knowledge k{};
	k.lore = l_list[r_idx];
	if (cheat_know) fill_full_lore(r, k.lore);
	const monster_lore &l = k.lore;
	const u32b race[8] = {r.flags1, r.flags2, r.flags3, r.flags4, r.flags5, r.flags6, r.flags7, r.flags8};
	const u32b learned[8] = {l.r_flags1, l.r_flags2, l.r_flags3, l.r_flags4,
	                         l.r_flags5, l.r_flags6, l.r_flags7, l.r_flags8};
	// A bit survives when the race has it and the lore has learned it, so a stale lore bit that
	// the race lacks cannot produce a false statement.
	for (int i = 0; i < 8; i++) k.flags[i] = race[i] & learned[i];
	// These need no learning: uniqueness, quest status, gender and company are told of a race the
	// player has never met.
	k.flags[0] |= r.flags1 & (RF1_UNIQUE | RF1_QUESTOR | RF1_MALE | RF1_FEMALE | RF1_FRIEND |
	                          RF1_FRIENDS | RF1_ESCORT | RF1_ESCORTS);
	// One kill by anyone in the lore's total is enough to reveal the race's kind. worth() depends
	// on this, as it picks its noun from these bits and is called under the same condition.
	if (l.r_tkills) {
		k.flags[2] |= r.flags3 & (RF3_SENTAI | RF3_TROLL | RF3_GIANT | RF3_DRAGON | RF3_DEMON |
		                          RF3_UNDEAD | RF3_EVIL | RF3_ANIMAL);
		k.flags[0] |= r.flags1 & (RF1_FORCE_DEPTH | RF1_FORCE_MAXHP | RF1_FORCE_LOCATION);
	}
	return k;
}

// One race's text as it is composed, with the pronouns of its gender.
class Recall {
public:
	// Members are initialized in declaration order, so k_ must stay declared before l_ and the
	// flag words that read from it. Gender and uniqueness are taken from the race itself, not from
	// the filtered flags.
	explicit Recall(int r_idx)
	    : r_(r_info[r_idx]), k_(knowledge_of(r_idx)), l_(k_.lore),
	      f1_(k_.flags[0]), f2_(k_.flags[1]), f3_(k_.flags[2]), f4_(k_.flags[3]),
	      f5_(k_.flags[4]), f6_(k_.flags[5]), f7_(k_.flags[6]), f8_(k_.flags[7])
	{
		const int g = race_gender(r_.flags1);
		he_ = wd_he[g];
		his_ = wd_his[g];
		if (r_name) name_ = r_name + r_.name;
		if (r_text) desc_ = r_text + r_.text;
		unique_ = has(r_.flags1, RF1_UNIQUE);
	}

	// Appends to out_ without clearing it, so an object is good for one call; monster_recall_text
	// makes a fresh one each time.
	std::string compose()
	{
		if (show_details) kills_and_description();
		home_and_movement();
		if (l_.r_tkills) worth();
		company();
		// innate_and_breaths can leave its last sentence without a full stop. spells must follow
		// directly with the returned flag, since it either continues that sentence or closes it.
		const bool breath = innate_and_breaths();
		spells(breath);
		armour_and_life();
		list(He() + " can ", words_of(f2_, 16, recall_ability_words, 8), " and ");
		single_facts();
		list(He() + " is hurt by ", words_of(f3_, recall_weakness_words, 4), " and ");
		list(He() + " resists ", words_of(f3_, recall_immunity_words, 5), " and ");
		list(He() + " resists ", words_of(f3_, recall_resistance_words, 5), " and ");
		list(He() + " cannot be ", words_of(f3_, recall_protection_words, 4), " or ");
		alertness();
		drops();
		blows();
		if (has(f1_, RF1_QUESTOR)) out_ += "You feel an intense desire to kill this monster...  ";
		out_ += "\n";
		return out_;
	}

private:
	const monster_race &r_;
	Knowledge k_;
	// Refers into this object's own k_. A copied Recall would have its reference still bound to
	// the k_ of the object it was copied from, so instances should not be copied and kept.
	const monster_lore &l_;
	u32b f1_, f2_, f3_, f4_, f5_, f6_, f7_, f8_;
	cptr he_ = "";
	cptr his_ = "";
	cptr name_ = "";
	cptr desc_ = "";
	bool unique_ = false;
	std::string out_;

	// The ^ in the format capitalizes the first letter, turning "it" into "It" for the start of a
	// sentence.
	std::string He() const { return format("%^s", he_); }

	// Entry i answers to bit first_bit + i, and first_bit + n must not pass 32. For the breaths,
	// with first_bit 8, entry 2 ("fire") is bit 10.
	static std::vector<cptr> words_of(u32b word, int first_bit, const cptr *words, int n)
	{
		std::vector<cptr> out;
		for (int i = 0; i < n; i++)
			if (word & (1U << (first_bit + i))) out.push_back(words[i]);
		return out;
	}
	static std::vector<cptr> words_of(u32b word, const recall_flag_word *table, int n)
	{
		std::vector<cptr> out;
		for (int i = 0; i < n; i++)
			if (word & table[i].flag) out.push_back(table[i].word);
		return out;
	}

	// The words after `opening`, the last joined by `join`; nothing for none.
	void list_words(const std::string &opening, const std::vector<cptr> &words, cptr join)
	{
		// Three words come out as "a, b or c" and two as "a or b": the join replaces the comma
		// before the last word. With a single word neither is used.
		for (std::size_t i = 0; i < words.size(); i++) {
			if (i == 0) out_ += opening;
			else if (i + 1 < words.size()) out_ += ", ";
			else out_ += join;
			out_ += words[i];
		}
	}
	// The closed form of list_words: the same words with a full stop. The early return keeps a
	// lone full stop out of the text when nothing is known.
	void list(const std::string &opening, const std::vector<cptr> &words, cptr join)
	{
		if (words.empty()) return;
		list_words(opening, words, join);
		out_ += ".  ";
	}

	// For a unique, max_num at zero means it is dead, which chooses between "unavenged" and
	// "revenge". A living unique that has killed nobody gets no sentence about kills. For other
	// races the player's own kills are preferred over the ancestors' total.
	void kills_and_description()
	{
		if (unique_) {
			if (l_.r_deaths > 0) {
				out_ += format("%^s has slain %d of your ancestors", he_, l_.r_deaths);
				if (r_.max_num)
					out_ += format(", who %s unavenged.  ", l_.r_deaths == 1 ? "remains" : "remain");
				else
					out_ += ", but you have taken revenge!  ";
			} else if (!r_.max_num) {
				out_ += "You have slain this foe.  ";
			}
		} else if (l_.r_deaths > 0) {
			out_ += format("%d of your ancestors %s been killed by this creature, ", l_.r_deaths,
			               l_.r_deaths == 1 ? "has" : "have");
			if (l_.r_pkills > 0)
				out_ += format("and you have exterminated at least %d of the creatures.  ", l_.r_pkills);
			else if (l_.r_tkills > 0)
				out_ += format("and %s have exterminated at least %d of the creatures.  ",
				               "your ancestors", l_.r_tkills);
			else
				out_ += format("and %s is not ever known to have been defeated.  ", he_);
		} else if (l_.r_pkills > 0) {
			out_ += format("You have killed at least %d of these creatures.  ", l_.r_pkills);
		} else if (l_.r_tkills > 0) {
			out_ += format("Your ancestors have killed at least %d of these creatures.  ", l_.r_tkills);
		} else {
			out_ += "No battles to the death are recalled.  ";
		}
		// Appended as plain data, so a percent sign in the description is not read as a format
		// directive.
		out_ += desc_;
		out_ += "  ";
	}

	// Speed 110 is normal. Above it, 111 to 120 is "quickly", 121 to 130 "very quickly" and more
	// "incredibly quickly"; below it, 100 to 109 is "slowly", 90 to 99 "very slowly" and less
	// "incredibly slowly".
	void speed_words()
	{
		if (r_.speed > 110) {
			if (r_.speed > 130) out_ += " incredibly";
			else if (r_.speed > 120) out_ += " very";
			out_ += " quickly";
		} else if (r_.speed < 110) {
			if (r_.speed < 90) out_ += " incredibly";
			else if (r_.speed < 100) out_ += " very";
			out_ += " slowly";
		} else {
			out_ += " at normal speed";
		}
	}

	// Always writes one full sentence. Town races are placed without a kill, the others need one;
	// without it the sentence starts directly with "moves".
	void home_and_movement()
	{
		if (r_.level == 0) {
			out_ += format("%^s lives in the town", he_);
			out_ += ", and ";
		} else if (l_.r_tkills) {
			if (depth_in_feet)
				out_ += format("%^s is normally found at depths of %d feet", he_, r_.level * 50);
			else
				out_ += format("%^s is normally found on dungeon level %d", he_, r_.level);
			out_ += ", and ";
		} else {
			out_ += format("%^s ", he_);
		}
		out_ += "moves";
		// The two flags combine: both together read "extremely", RAND_50 alone "somewhat" and
		// RAND_25 alone "a bit". Normal speed after them is added without ", and".
		const bool r25 = has(f1_, RF1_RAND_25), r50 = has(f1_, RF1_RAND_50);
		if (r25 || r50) {
			if (r25 && r50) out_ += " extremely";
			else if (r50) out_ += " somewhat";
			else out_ += " a bit";
			out_ += " erratically";
			if (r_.speed == 110) out_ += " at normal speed";
			else {
				out_ += ", and";
				speed_words();
			}
		} else {
			speed_words();
		}
		if (has(f1_, RF1_NEVER_MOVE)) {
			out_ += ", but ";
			out_ += "does not deign to chase intruders";
		}
		out_ += ".  ";
	}

	// The teens are caught first because 11, 12 and 13 take "th", while 21, 22 and 23 follow their
	// last digit.
	static cptr ordinal_suffix(int lev)
	{
		if (lev >= 10 && lev <= 19) return "th";
		switch (lev % 10) {
		case 1: return "st";
		case 2: return "nd";
		case 3: return "rd";
		default: return "th";
		}
	}

	// Tells the experience for a kill at the player's present level. Natural, evil and undead may
	// stack as adjectives, while the noun is a single choice in which dragon wins over demon,
	// giant, troll and sentai.
	void worth()
	{
		out_ += unique_ ? "Killing this" : "A kill of this";
		if (has(f3_, RF3_ANIMAL)) out_ += " natural";
		if (has(f3_, RF3_EVIL)) out_ += " evil";
		if (has(f3_, RF3_UNDEAD)) out_ += " undead";
		if (has(f3_, RF3_DRAGON)) out_ += " dragon";
		else if (has(f3_, RF3_DEMON)) out_ += " demon";
		else if (has(f3_, RF3_GIANT)) out_ += " giant";
		else if (has(f3_, RF3_TROLL)) out_ += " troll";
		else if (has(f3_, RF3_SENTAI)) out_ += " sentai";
		else out_ += " creature";

		// A level-0 character does not exist; the guard keeps the division safe.
		const std::int64_t lev = std::max<int>(1, p_ptr->lev);
		// The product is widened before multiplying. The fraction is worked out in thousandths and
		// rounded to hundredths: 30 experience at race level 2 for a level 7 character is 60 / 7,
		// giving 8 with remainder 4; 4000 / 7 = 571, plus 5, over 10 is 57, so "8.57".
		const std::int64_t total = static_cast<std::int64_t>(r_.mexp) * r_.level;
		const long long i = total / lev;
		const long long f = ((total % lev) * 1000 / lev + 5) / 10;
		// The product can pass 32 bits, which the game's own format does not
		// carry, so the figures are written by the standard library.
		char buf[160];
		const int l = static_cast<int>(lev);
		// The article follows the spoken number: eighth, eleventh and eighteenth take "an". The
		// point is singular for exactly 1.00.
		std::snprintf(buf, sizeof buf, " is worth %lld.%02lld point%s for a%s %d%s level character.  ", i, f,
		              (i == 1 && f == 0) ? "" : "s", (l == 8 || l == 11 || l == 18) ? "n" : "", l,
		              ordinal_suffix(l));
		out_ += buf;
	}

	// Escorts are tested first, so a race with both kinds of flag is described by its escorts
	// alone.
	void company()
	{
		if (has(f1_, RF1_ESCORT | RF1_ESCORTS))
			out_ += format("%^s usually appears with escorts.  ", he_);
		else if (has(f1_, RF1_FRIEND | RF1_FRIENDS))
			out_ += format("%^s usually appears in groups.  ", he_);
	}

	// Writes the innate attacks and the breaths; true when any breath was.
	bool innate_and_breaths()
	{
		list(He() + " may ", words_of(f4_, 0, innate_words, 8), " or ");
		const std::vector<cptr> breaths = words_of(f4_, 8, recall_breath_words, 24);
		// Uses list_words, not list, so the sentence stays open for spells() to add the magic or
		// the frequency.
		list_words(He() + " may breathe ", breaths, " or ");
		return !breaths.empty();
	}

	// Gathers the three spell words into one list so that commas and the final "or" fall correctly
	// across them. After a breath it continues the open sentence with ", and is also"; otherwise
	// it starts its own.
	void spells(bool breath)
	{
		std::vector<cptr> words = words_of(f5_, 0, recall_spell5_words, 32);
		for (int bit : spell6_order)
			if (f6_ & (1U << bit)) words.push_back(recall_spell6_words[bit]);
		for (cptr w : words_of(f7_, 0, recall_spell7_words, 3)) words.push_back(w);

		if (!words.empty()) {
			out_ += breath ? std::string(", and is also") : format("%^s is", he_);
			out_ += " magical, casting spells";
			if (has(f2_, RF2_SMART)) out_ += " intelligently";
			list_words(" which ", words, " or ");
		}
		if (breath || !words.empty()) {
			// The observed casts decide how exact the figure is. Above 100 it is 100 / m; with
			// fewer, m is first rounded up to a multiple of ten. For m = 13 that means "1 time in
			// 7" against "about 1 time in 5". With none observed no figure is given.
			const int n = l_.r_cast_inate + l_.r_cast_spell;
			const int m = (r_.freq_inate + r_.freq_spell) / 2;
			// A race with spell flags but no frequency never casts: no
			// frequency to tell (and none to divide by).
			if (m > 0) {
				if (n > 100) out_ += format("; 1 time in %d", 100 / m);
				else if (n > 0) out_ += format("; about 1 time in %d", 100 / ((m + 9) / 10 * 10));
			}
			out_ += ".  ";
		}
	}

	// The higher the level, the fewer kills are needed. At level 30, 304 / 34 = 8, so nine kills
	// are required; for a unique 304 / (37 + 38) = 4, so five are enough. Integer division makes
	// both bounds round down.
	bool armour_known() const
	{
		const int level = r_.level;
		if (l_.r_tkills > 304 / (level + 4)) return true;
		return unique_ && l_.r_tkills > 304 / (level * 5 / 4 + 38);
	}

	// With FORCE_MAXHP known the life rating is the product, so 10d10 is told as 100; otherwise
	// the dice themselves are shown.
	void armour_and_life()
	{
		if (!armour_known()) return;
		out_ += format("%^s has an armor rating of %d", he_, r_.ac);
		if (has(f1_, RF1_FORCE_MAXHP))
			out_ += format(" and a life rating of %d.  ", r_.hdice * r_.hside);
		else
			out_ += format(" and a life rating of %dd%d.  ", r_.hdice, r_.hside);
	}

	void single_facts()
	{
		static const struct {
			int word;
			u32b flag;
			cptr text;
		} facts[] = {
			{2, RF2_INVISIBLE, "%^s is invisible.  "},
			{2, RF2_NO_SUMMON, "%^s rarely gets summoned.  "},
			{2, RF2_COLD_BLOOD, "%^s is cold blooded.  "},
			{2, RF2_EMPTY_MIND, "%^s is not detected by telepathy.  "},
			{2, RF2_WEIRD_MIND, "%^s is rarely detected by telepathy.  "},
			{2, RF2_MULTIPLY, "%^s breeds explosively.  "},
			{2, RF2_REGENERATE, "%^s regenerates quickly.  "},
			{2, RF2_MUTODORI, "%^s exploits flaws in your attacks.  "},
			{8, RF8_REPLACEMENT, "%^s can use the replacement technique.  "},
		};
		// The word number picks between flags2 and flags8; anything but 2 means flags8, so a fact
		// from another word needs this test extended. The texts serve as formats and must hold
		// exactly one string directive.
		for (const auto &fact : facts)
			if ((fact.word == 2 ? f2_ : f8_) & fact.flag) out_ += format(fact.text, he_);
	}

	// Known once the square of the noticed wakings exceeds the sleep value: for 95, ten wakings
	// suffice, as 100 > 95. A full ignore count also does, or ten kills of a race that does not
	// sleep. The range is 10 feet per unit of aaf.
	void alertness()
	{
		const bool known = l_.r_wake * l_.r_wake > r_.sleep || l_.r_ignore == 255 ||
		                   (r_.sleep == 0 && l_.r_tkills >= 10);
		if (!known) return;
		out_ += format("%^s %s intruders, which %s may notice from %d feet.  ", he_,
		               alertness_phrase(r_.sleep), he_, 10 * r_.aaf);
	}

	// The higher of the two counts serves for both kinds, so the number is told once, ahead of the
	// nouns.
	void drops()
	{
		if (!l_.r_drop_gold && !l_.r_drop_item) return;
		const int n = std::max(l_.r_drop_gold, l_.r_drop_item);
		out_ += format("%^s may carry", he_);
		if (n == 1) out_ += " a";
		else if (n == 2) out_ += " one or two";
		else out_ += format(" up to %d", n);

		cptr quality = nullptr;
		bool good = false;
		if (has(f1_, RF1_DROP_GREAT)) quality = " exceptional";
		else if (has(f1_, RF1_DROP_GOOD)) quality = " good", good = true;
		// The " a" is already written, so this decides whether an "n" must follow it: "an object"
		// and "an exceptional object", but "a good object".
		bool article_n = n == 1 && !good;

		if (l_.r_drop_item > 0) {
			if (article_n) out_ += "n";
			article_n = false;
			if (quality) out_ += quality;
			out_ += " object";
			if (n != 1) out_ += "s";
			// Reused as the connecting word. If treasure can drop too, the next block writes " or
			// treasure" and does not repeat the quality.
			quality = " or";
		}
		if (l_.r_drop_gold > 0) {
			if (quality) {
				if (article_n) out_ += "n";
				out_ += quality;
			}
			out_ += " treasure";
			if (n != 1) out_ += "s";
		}
		out_ += ".  ";
	}

	// Bigger damage takes more observed blows and a higher level takes fewer. For 2d6 at level 20
	// the test is 960 < blows * 24, true from 41 blows; a unique's doubled side makes it true from
	// 21.
	bool damage_known(int i) const
	{
		const monster_blow &b = r_.blow[i];
		const long lhs = 80L * b.d_dice * b.d_side;
		const long rhs = static_cast<long>(l_.r_blows[i]) * (r_.level + 4);
		return unique_ ? lhs < 2 * rhs : lhs < rhs;
	}

	// Collects the indices of the observed blows first, since the joining words depend on knowing
	// which is last. The original index is kept because damage_known needs it to find the matching
	// lore count.
	void blows()
	{
		std::vector<int> counted;
		for (int i = 0; i < MONSTER_BLOW_MAX; i++)
			if (r_.blow[i].method && l_.r_blows[i]) counted.push_back(i);
		const std::size_t k = counted.size();
		for (std::size_t n = 0; n < k; n++) {
			const monster_blow &b = r_.blow[counted[n]];
			if (n == 0) out_ += format("%^s can ", he_);
			else if (n + 1 < k) out_ += ", ";
			else out_ += ", and ";
			cptr method = blow_method_word(b.method);
			out_ += method ? method : "do something weird";
			// Damage hangs on a named effect: a blow without one stops after its method, even when
			// its dice are known.
			if (cptr effect = blow_effect_word(b.effect)) {
				out_ += " to ";
				out_ += effect;
				if (b.d_dice && b.d_side && damage_known(counted[n])) {
					out_ += " with damage";
					out_ += format(" %dd%d", b.d_dice, b.d_side);
				}
			}
		}
		if (k) out_ += ".  ";
		else if (has(f1_, RF1_NEVER_BLOW)) out_ += format("%^s has no physical attacks.  ", he_);
		else out_ += format("Nothing is known about %s attack.  ", his_);
	}
};

void add_white(cptr s) { Term_addstr(-1, TERM_WHITE, s); }

} // namespace

std::string monster_recall_text(int r_idx) { return Recall(r_idx).compose(); }

void roff_aux(int r_idx)
{
	const std::string text = monster_recall_text(r_idx);
	roff(text.c_str());
}

// Takes its name and glyphs straight from the race, so the header is the same whatever the player
// has learned. Uniques go without "The".
void roff_top(int r_idx)
{
	const monster_race &r = r_info[r_idx];
	Term_erase(0, 0, 255);
	Term_gotoxy(0, 0);
	if (!(r.flags1 & RF1_UNIQUE)) add_white("The ");
	add_white(r_name + r.name);
	add_white(" ('");
	Term_addch(r.d_attr, r.d_char);
	add_white("')");
	add_white("/('");
	Term_addch(r.x_attr, r.x_char);
	add_white("'):");
}

// Clears every row first, as a shorter text would leave the tail of the previous one below it. The
// body starts at the cursor on row 1, and the header comes last because it moves the cursor to row
// 0.
void display_roff(int r_idx)
{
	for (int y = 0; y < Term->hgt; y++) Term_erase(0, y, 255);
	Term_gotoxy(0, 1);
	roff_aux(r_idx);
	roff_top(r_idx);
}

// Unlike display_roff it clears just row 1 here and row 0 through roff_top, leaving the rest of
// the main screen to roff.
void screen_roff(int r_idx)
{
	message_flush();
	Term_erase(0, 1, 255);
	roff_aux(r_idx);
	roff_top(r_idx);
}
