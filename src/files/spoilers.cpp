// The spoiler files: their fixed tables, the wrapping writers, the four
// files and their menu.  A file is opened only under a plain name inside the
// user directory, and its end reports a write or close failure as one.
#include "files/spoilers.h"

#include "monsters/lore.h"
#include "monsters/race.h"
#include "monsters/recall.h"
#include "objects/artifact.h"
#include "objects/desc.h"
#include "objects/identify.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "objects/value.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/sort.h"
#include "platform/term.h"
#include "player/look.h"
#include "world/info.h"
#include "world/paths.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Writes four text files about object kinds, artifacts and monster races from the tables k_info,
// a_info and r_info, picked from a key-driven menu. Each file writer opens its file, sends its
// text to the shared stream spoil_fff and closes it; when the open fails, it returns with nothing
// written. Three of the files print straight to the stream, while the full monster file goes
// through spoil_out, which holds the current line in a shared paragraph until it wraps or ends. A
// direct print in the middle of such a paragraph would therefore land ahead of the held line. The
// tables below turn flag bits into words and sort items under headings.
const grouper group_item[GROUP_ITEM_MAX] = {
	{TV_SHOTS, "Ammo"},
	{TV_ARROWS, nullptr},
	{TV_BOLTS, nullptr},
	{TV_BOW, "Bows"},
	{TV_SWORD, "Weapons"},
	{TV_POLEARM, nullptr},
	{TV_HAFTED_WEAPON, nullptr},
	{TV_DIGGER, nullptr},
	{TV_THROWING_WEAPONS, nullptr},
	{TV_SOFT_ARMOR, "Armour (Body)"},
	{TV_HARD_ARMOR, nullptr},
	{TV_DRAGON_SCALE_MAIL, nullptr},
	{TV_CLOAK, "Armour (Misc)"},
	{TV_SHIELD, nullptr},
	{TV_HELM, nullptr},
	{TV_CROWN, nullptr},
	{TV_GLOVES, nullptr},
	{TV_BOOTS, nullptr},
	{TV_MECHAS, nullptr},
	{TV_COSTUME, nullptr},
	{TV_AMULET, "Amulets"},
	{TV_RING, "Rings"},
	{TV_SCROLL, "Scrolls"},
	{TV_POTION, "Potions"},
	{TV_FOOD, "Food"},
	{TV_ROD, "Rods"},
	{TV_WAND, "Wands"},
	{TV_STAFF, "Staffs"},
	{TV_MAGIC_BOOK, "Books (Mage)"},
	{TV_PRIEST_BOOK, "Books (Priest)"},
	{TV_LARGE_SCROLL, "Large Scroll (Ninja)"},
	{TV_CHEST, "Chests"},
	{TV_SPIKES, "Various"},
	{TV_LITE, nullptr},
	{TV_FLASK, nullptr},
	{TV_JUNK, nullptr},
	{TV_EMPTY_BOTTLE, nullptr},
	{TV_SKELETONS, nullptr},
	{TV_QUEST_ITEM, nullptr},
	{TV_PARCHMENT, "Parchments"},
	{0, ""},
};

// A null name keeps a tval under the heading above it, so both body armour and dragon mail fall
// under "Body Armor". The closing entry has a null name too, so the loop must test tval before
// name. In group_item the closing name is empty but not null, because there it has to trigger the
// writing of the last group.
const grouper group_artifact[GROUP_ARTIFACT_MAX] = {
	{TV_SWORD, "Edged Weapons"},
	{TV_POLEARM, "Polearms"},
	{TV_HAFTED_WEAPON, "Hafted Weapons"},
	{TV_BOW, "Bows"},
	{TV_DIGGER, "Diggers"},
	{TV_SOFT_ARMOR, "Body Armor"},
	{TV_HARD_ARMOR, nullptr},
	{TV_DRAGON_SCALE_MAIL, nullptr},
	{TV_CLOAK, "Cloaks"},
	{TV_SHIELD, "Shields"},
	{TV_HELM, "Helms/Crowns"},
	{TV_CROWN, nullptr},
	{TV_GLOVES, "Gloves"},
	{TV_BOOTS, "Boots"},
	{TV_MECHAS, "Mechas"},
	{TV_LITE, "Light Sources"},
	{TV_AMULET, "Amulets"},
	{TV_RING, "Rings"},
	{0, nullptr},
};

// Table order is print order here and in the flag tables below. When all six stat flags are set,
// write_artifact prints "All stats" instead of going through this table.
const flag_desc stat_flags_desc[STAT_FLAGS_DESC_MAX] = {
	{TR1_STR, "STR"},
	{TR1_INT, "INT"},
	{TR1_WIS, "WIS"},
	{TR1_DEX, "DEX"},
	{TR1_CON, "CON"},
	{TR1_CHR, "CHR"},
};

// Flags whose strength is the object's pval; write_artifact appends them after the stats, under
// the same "+N to" header.
const flag_desc pval_flags1_desc[PVAL_FLAGS1_DESC_MAX] = {
	{TR1_STEALTH, "Stealth"},
	{TR1_SEARCH, "Searching"},
	{TR1_INFRA, "Infravision"},
	{TR1_TUNNEL, "Tunneling"},
	{TR1_SPEED, "Speed"},
	{TR1_BLOWS, "Attacks"},
	{TR1_SHOTS, "Shots"},
	{TR1_MIGHT, "Might"},
};

// Printed without a header and joined by ';', so each text has to make sense alone.
const flag_desc brand_flags_desc[BRAND_FLAGS_DESC_MAX] = {
	{TR1_BRAND_ACID, "Acid Brand"},
	{TR1_BRAND_ELEC, "Lightning Brand"},
	{TR1_BRAND_FIRE, "Flame Tongue"},
	{TR1_BRAND_COLD, "Frost Brand"},
	{TR1_BRAND_POIS, "Venom"},
};

// The two dragon entries are separate bits: an artifact with both is listed as "Dragon, Xdragon".
const flag_desc slay_flags_desc[SLAY_FLAGS_DESC_MAX] = {
	{TR1_SLAY_ANIMAL, "Animal"},
	{TR1_SLAY_EVIL, "Evil"},
	{TR1_SLAY_UNDEAD, "Undead"},
	{TR1_SLAY_DEMON, "Demon"},
	{TR1_SLAY_SENTAI, "Sentai"},
	{TR1_SLAY_TROLL, "Troll"},
	{TR1_SLAY_GIANT, "Giant"},
	{TR1_SLAY_MECHA, "Mecha"},
	{TR1_SLAY_DRAGON, "Dragon"},
	{TR1_KILL_DRAGON, "Xdragon"},
};

// Immunities and resistances are tested on separate bits and printed on separate lines, so an
// element can appear in both.
const flag_desc immune_flags_desc[IMMUNE_FLAGS_DESC_MAX] = {
	{TR2_IM_ACID, "Acid"},
	{TR2_IM_ELEC, "Lightning"},
	{TR2_IM_FIRE, "Fire"},
	{TR2_IM_COLD, "Cold"},
};

const flag_desc resist_flags_desc[RESIST_FLAGS_DESC_MAX] = {
	{TR2_RES_ACID, "Acid"},
	{TR2_RES_ELEC, "Lightning"},
	{TR2_RES_FIRE, "Fire"},
	{TR2_RES_COLD, "Cold"},
	{TR2_RES_POIS, "Poison"},
	{TR2_RES_FEAR, "Fear"},
	{TR2_RES_LITE, "Light"},
	{TR2_RES_DARK, "Dark"},
	{TR2_RES_BLIND, "Blindness"},
	{TR2_RES_CONFU, "Confusion"},
	{TR2_RES_SOUND, "Sound"},
	{TR2_RES_SHARD, "Shards"},
	{TR2_RES_NEXUS, "Nexus"},
	{TR2_RES_NETHR, "Nether"},
	{TR2_RES_CHAOS, "Chaos"},
	{TR2_RES_DISEN, "Disenchantment"},
};

const flag_desc sustain_flags_desc[SUSTAIN_FLAGS_DESC_MAX] = {
	{TR2_SUST_STR, "STR"},
	{TR2_SUST_INT, "INT"},
	{TR2_SUST_WIS, "WIS"},
	{TR2_SUST_DEX, "DEX"},
	{TR2_SUST_CON, "CON"},
	{TR2_SUST_CHR, "CHR"},
};

// Also printed without a header. write_artifact adds the light and curse texts after these, as
// they depend on more than one flag bit.
const flag_desc misc_flags3_desc[MISC_FLAGS3_DESC_MAX] = {
	{TR3_SLOW_DIGEST, "Slow Digestion"},
	{TR3_FEATHER, "Feather Falling"},
	{TR3_LITE, "Permanent Light"},
	{TR3_REGEN, "Regeneration"},
	{TR3_TELEPATHY, "ESP"},
	{TR3_SEE_INVIS, "See Invisible"},
	{TR3_FREE_ACT, "Free Action"},
	{TR3_HOLD_LIFE, "Hold Life"},
	{TR3_BLESSED, "Blessed Blade"},
	{TR3_IMPACT, "Earthquake impact on hit"},
	{TR3_AGGRAVATE, "Aggravates"},
	{TR3_DRAIN_EXP, "Drains Experience"},
	{TR3_DUST, "Floats Monsters"},
};

// Both pronoun tables are indexed by the result of race_gender, which must stay within 0 to 2.
const cptr wd_che[3] = {"It", "He", "She"};
const cptr wd_lhe[3] = {"it", "he", "she"};

const cptr attr_names[ATTR_TEXT_MAX] = {
	"xxx", "White", "Slate", "Orange", "Red", "Green", "Blue", "Umber",
	"L.Dark", "L.Slate", "Violet", "Yellow", "L.Red", "L.Green", "L.Blue", "L.Umber",
};

// Bounds-checks the index, so a colour beyond the table gives "Icky" instead of a read past its
// end.
cptr attr_to_text(byte a)
{
	if (a < ATTR_TEXT_MAX) return attr_names[a];
	return "Icky";
}

// Non-null only between a successful open_spoiler and close_spoiler. The writers use it without a
// check, so none of them may run outside that span.
FILE *spoil_fff = nullptr;

namespace {

// Shared by spoil_out and spoiler_outlist, so wrapped prose and artifact lists keep the same right
// margin.
constexpr std::size_t SPOIL_LINE_MAX = 75;

// The paragraph being wrapped: its current line and the place of the line's
// last blank (npos for none); both live until the paragraph ends.
struct Paragraph {
	std::string line;
	std::size_t last_blank = std::string::npos;
};
// One paragraph for the whole program, like the stream: open_spoiler clears it, so text left from
// an earlier file cannot leak into the next.
Paragraph paragraph;

void out(const std::string &s) { std::fputs(s.c_str(), spoil_fff); }

} // namespace

// Adds text to the current paragraph, writing a line each time one fills up or a newline arrives.
// Pieces may be split anywhere, even inside a word, because the line and its last blank survive
// between calls. Null ends the paragraph; an empty string adds nothing.
void spoil_out(cptr str)
{
	Paragraph &p = paragraph;
	if (!str) {
		// With nothing but blanks, find_last_not_of gives npos, and npos + 1 is 0, so the whole
		// line is erased and just one newline goes out. Otherwise the text is followed by an empty
		// line.
		p.line.erase(p.line.find_last_not_of(' ') + 1);
		if (p.line.empty()) out("\n");
		else out(p.line + "\n\n");
		p = Paragraph{};
		return;
	}
	for (cptr s = str; *s; s++) {
		const bool newline = *s == '\n';
		// The cast matters: isprint is undefined for a negative char. A newline is not printable,
		// so it becomes a blank here and is remembered in `newline`.
		const char ch = std::isprint(static_cast<unsigned char>(*s)) ? *s : ' ';
		// A letter wraps once the line holds 75 characters, a blank already at 73, since too
		// little room would remain after it for another word.
		const bool wrap = p.line.size() >= SPOIL_LINE_MAX || newline ||
		                  (ch == ' ' && p.line.size() + 2 >= SPOIL_LINE_MAX);
		if (wrap) {
			std::string rest;
			// A letter that does not fit takes its unfinished word along: the text after the last
			// blank moves to the next line. A line with no blank is cut where it stands. When a
			// blank or newline causes the wrap, the last word is complete and nothing moves.
			if (p.last_blank != std::string::npos && ch != ' ') {
				rest = p.line.substr(p.last_blank + 1);
				p.line.erase(p.last_blank);
			}
			out(p.line + "\n");
			p.line = rest;
			// The carried text starts after the last blank, so it contains none itself.
			p.last_blank = std::string::npos;
		}
		// Blanks at the start of a line are dropped, which also swallows the blank that stands for
		// a newline.
		if (!p.line.empty() || ch != ' ') {
			if (ch == ' ') p.last_blank = p.line.size();
			p.line += ch;
		}
	}
}

// Writes a null-terminated list as indented lines of at most 75 characters, unless a single item
// is too long by itself. An empty list writes nothing, not even the header, so callers need not
// check first.
void spoiler_outlist(cptr header, const cptr *list, char separator)
{
	if (!list || !list[0]) return;
	std::string line = "    ";
	if (header && *header) {
		line += header;
		line += ' ';
	}
	for (const cptr *item = list; *item; item++) {
		std::string elt = *item;
		// The separator is attached only when another item follows, and its two characters count
		// towards the width: a line of 70 plus "Cold, " makes 76, so "Cold, " starts a new line.
		if (item[1]) {
			elt += separator;
			elt += ' ';
		}
		if (line.size() + elt.size() <= SPOIL_LINE_MAX) {
			line += elt;
			continue;
		}
		// Items joined by ';' stand alone, so a break drops the separator and the next line starts
		// at the same indent of four. After a comma the separator stays and the next line is
		// indented by six, showing that the list goes on.
		if (line.size() >= 2 && line.compare(line.size() - 2, 2, "; ") == 0) {
			out(line.substr(0, line.size() - 2) + "\n");
			line = "    " + elt;
		} else {
			out(line + "\n");
			line = "      " + elt;
		}
	}
	out(line + "\n");
}

// The dashes match the text's byte length, and a newline follows them.
void spoiler_underline(cptr str)
{
	out(std::string(str) + "\n");
	spoiler_out_n_chars(static_cast<int>(std::strlen(str)), '-');
	out("\n");
}

void spoiler_blanklines(int n)
{
	for (int i = 0; i < n; i++) out("\n");
}

void spoiler_out_n_chars(int n, char c)
{
	// Without the test a negative count would turn into a huge size_t.
	if (n > 0) out(std::string(static_cast<std::size_t>(n), c));
}

// Stores the text of each table entry whose flag is set and returns the place after the last one
// stored. The list needs room for n entries; no terminating null is written, so the caller must
// supply it.
cptr *spoiler_flag_aux(u32b flags, const flag_desc *table, cptr *list, int n)
{
	for (int i = 0; i < n; i++)
		if (flags & table[i].flag) *list++ = table[i].desc;
	return list;
}

// Builds a plain sample of kind k and reads its details from that. `lev` and `val` may each be
// null; the three text buffers are filled only when all are given, and each must hold 80 bytes.
// Passing null for them gets the sort keys without making a description.
void kind_info(char *buf, char *dam, char *wgt, int *lev, s32b *val, int k)
{
	constexpr std::size_t FIELD = 80;
	object_type o{};
	object_prep(&o, k);
	// Clears what object_prep may have set, so that the price and the description are those of an
	// item without bonuses, marked as known.
	o.pval = 0;
	o.to_h = o.to_d = o.to_a = 0;
	o.ident |= IDENT_KNOWN;
	if (lev) *lev = k_info[k].level;
	if (val) *val = object_value(&o);
	if (!buf || !dam || !wgt) return;

	object_desc_store(buf, FIELD, &o, FALSE, 0);
	dam[0] = '\0';
	// Tvals 15 to 18 and 20 to 23 show damage dice such as "2d5", 30 to 38 show the armour class,
	// and the others leave the column empty.
	if ((o.tval >= 15 && o.tval <= 18) || (o.tval >= 20 && o.tval <= 23))
		std::snprintf(dam, FIELD, "%dd%d", o.dd, o.ds);
	else if (o.tval >= 30 && o.tval <= 38)
		std::snprintf(dam, FIELD, "%d", o.ac);
	// Weights are in tenths of a pound: 125 is printed as " 12.5".
	std::snprintf(wgt, FIELD, "%3d.%d", o.weight / 10, o.weight % 10);
}

namespace {

// Opens `fname` in the user directory for writing as spoil_fff; false (and
// the player told) when it cannot be.  A name that would leave the user
// directory is refused as a file that cannot be created.
bool open_spoiler(cptr fname)
{
	char path[PATH_MAX_LEN];
	spoil_fff = nullptr;
	if (VESKLAR_DIR_USER && path_build_safe(path, sizeof path, VESKLAR_DIR_USER, fname) == 0)
		spoil_fff = my_fopen(path, "w");
	if (!spoil_fff) {
		msg_print("Cannot create spoiler file.");
		return false;
	}
	// Drops any state an earlier file left behind, before the first spoil_out.
	paragraph = Paragraph{};
	return true;
}

void close_spoiler()
{
	// The error flag must be read before the close, which ends the stream's life. Keeping the two
	// results apart also makes sure the file is closed after a failed write.
	const bool write_failed = std::ferror(spoil_fff) != 0;
	const bool close_failed = my_fclose(spoil_fff) != 0;
	spoil_fff = nullptr;
	if (write_failed || close_failed) msg_print("Cannot close spoiler file.");
	else msg_print("Successfully created a spoiler file.");
}

// The races 1 .. last that have a name, by level, then experience, then index.
std::vector<u16b> races_by_level(int last)
{
	// Race 0 and the unnamed entries are left out; name is an offset into r_name, and 0 means no
	// name.
	std::vector<u16b> who;
	for (int i = 1; i <= last; i++)
		if (r_info[i].name) who.push_back(static_cast<u16b>(i));
	if (who.size() > 1) {
		u16b why = 2;
		// vek_sort gets its comparison and swap through these globals, so they are set right
		// before the call in case another sort left different ones.
		vek_sort_comp = vek_sort_comp_hook;
		vek_sort_swap = vek_sort_swap_hook;
		vek_sort(who.data(), &why, static_cast<int>(who.size()));
	}
	return who;
}

// Speed relative to 110: 120 gives "+10", 110 gives "+0" and 100 gives "-10".
std::string speed_text(const monster_race &r)
{
	if (r.speed >= 110) return "+" + std::to_string(r.speed - 110);
	return "-" + std::to_string(110 - r.speed);
}

// Hit points as dice, or as a plain number when they cannot vary: 10d10 with the maximum forced
// gives "100", and 30d1 gives "30".
std::string hp_text(const monster_race &r)
{
	if ((r.flags1 & RF1_FORCE_MAXHP) || r.hside == 1) return std::to_string(r.hdice * r.hside);
	return std::to_string(r.hdice) + "d" + std::to_string(r.hside);
}

cptr name_prefix(const monster_race &r)
{
	// The quest flag is tested first, so a race that is both a quest monster and unique is marked
	// "[Q] ".
	if (r.flags1 & RF1_QUESTOR) return "[Q] ";
	if (r.flags1 & RF1_UNIQUE) return "[U] ";
	return "The ";
}

// ---- The object file ----

void write_kind_lines(std::vector<int> &kinds)
{
	struct Entry {
		int k;
		int lev;
		s32b val;
	};
	std::vector<Entry> entries;
	for (int k : kinds) {
		Entry e{k, 0, 0};
		// Null buffers: just the sort keys are wanted here. The texts are made in the printing
		// loop below.
		kind_info(nullptr, nullptr, nullptr, &e.lev, &e.val, k);
		entries.push_back(e);
	}
	// A bubble sort, so that kinds of equal value and level keep their order.
	for (std::size_t pass = 1; pass < entries.size(); pass++)
		for (std::size_t j = 0; j + 1 < entries.size(); j++) {
			const Entry &a = entries[j], &b = entries[j + 1];
			if (a.val > b.val || (a.val == b.val && a.lev > b.lev)) std::swap(entries[j], entries[j + 1]);
		}
	for (const Entry &e : entries) {
		char desc[80], dam[80], wgt[80];
		int lev = 0;
		s32b val = 0;
		kind_info(desc, dam, wgt, &lev, &val, e.k);
		std::fprintf(spoil_fff, "  %-51s%7s%6s%4d%9ld\n", desc, dam, wgt, lev, static_cast<long>(val));
	}
	kinds.clear();
}

// ---- The artifact file ----

std::vector<cptr> flag_texts(u32b flags, const flag_desc *table, int n)
{
	std::vector<cptr> list(static_cast<std::size_t>(n) + 1, nullptr);
	cptr *end = spoiler_flag_aux(flags, table, list.data(), n);
	list.resize(static_cast<std::size_t>(end - list.data()));
	return list;
}

// Takes the list by value, so the null added for spoiler_outlist does not reach the caller's copy.
void outlist(cptr header, std::vector<cptr> list, char separator)
{
	list.push_back(nullptr);
	spoiler_outlist(header, list.data(), separator);
}

// Builds the artifact as an object, so the description, flags and activation come from the same
// functions that serve real items. The caller must have checked that a kind exists for its tval
// and sval.
void write_artifact(int a_idx)
{
	const artifact_type &a = a_info[a_idx];
	object_type o{};
	object_wipe(&o);
	object_prep(&o, lookup_kind(a.tval, a.sval));
	// name1 marks the object as this artifact, and the kind's own numbers are then replaced by the
	// artifact's. All of this must come before the description and flags are asked for.
	o.name1 = static_cast<byte>(a_idx);
	o.pval = a.pval;
	o.ac = a.ac;
	o.dd = a.dd;
	o.ds = a.ds;
	o.to_a = a.to_a;
	o.to_h = a.to_h;
	o.to_d = a.to_d;
	o.weight = a.weight;

	char desc[160];
	object_desc_store(desc, sizeof desc, &o, TRUE, 1);
	u32b f1 = 0, f2 = 0, f3 = 0;
	object_flags(&o, &f1, &f2, &f3);

	std::string bonus;
	std::vector<cptr> pval_list;
	// With a pval of 0 the bonus text stays empty and the whole line is skipped. A pval of 3 with
	// strength and stealth gives "+3 to STR, Stealth"; a negative one brings its own minus sign.
	if (o.pval) {
		bonus = (o.pval > 0 ? "+" : "") + std::to_string(o.pval);
		// The mask must match in full: five of the six stats are listed by name, all six become
		// "All stats".
		constexpr u32b all_stats = TR1_STR | TR1_INT | TR1_WIS | TR1_DEX | TR1_CON | TR1_CHR;
		if ((f1 & all_stats) == all_stats) pval_list.push_back("All stats");
		else pval_list = flag_texts(f1, stat_flags_desc, STAT_FLAGS_DESC_MAX);
		for (cptr t : flag_texts(f1, pval_flags1_desc, PVAL_FLAGS1_DESC_MAX)) pval_list.push_back(t);
	}
	std::vector<cptr> sustains;
	constexpr u32b all_sustains =
	    TR2_SUST_STR | TR2_SUST_INT | TR2_SUST_WIS | TR2_SUST_DEX | TR2_SUST_CON | TR2_SUST_CHR;
	if ((f2 & all_sustains) == all_sustains) sustains.push_back("All stats");
	else sustains = flag_texts(f2, sustain_flags_desc, SUSTAIN_FLAGS_DESC_MAX);
	std::vector<cptr> misc = flag_texts(f3, misc_flags3_desc, MISC_FLAGS3_DESC_MAX);
	if (o.tval == TV_LITE) misc.push_back("Permanent Light(3)");
	if (o.ident & IDENT_CURSED) {
		// Tested from the strongest curse down, so just one curse text is printed.
		if (f3 & TR3_PERMA_CURSE) misc.push_back("Permanently Cursed");
		else if (f3 & TR3_HEAVY_CURSE) misc.push_back("Heavily Cursed");
		else misc.push_back("Cursed");
	}

	out(std::string(desc) + "\n");
	if (!bonus.empty()) outlist((bonus + " to").c_str(), pval_list, ',');
	outlist("Slay", flag_texts(f1, slay_flags_desc, SLAY_FLAGS_DESC_MAX), ',');
	outlist(nullptr, flag_texts(f1, brand_flags_desc, BRAND_FLAGS_DESC_MAX), ';');
	outlist("Immunity to", flag_texts(f2, immune_flags_desc, IMMUNE_FLAGS_DESC_MAX), ',');
	outlist("Resist", flag_texts(f2, resist_flags_desc, RESIST_FLAGS_DESC_MAX), ',');
	outlist("Sustain", sustains, ',');
	outlist(nullptr, misc, ';');
	// The line is left out when item_activation returns null.
	if (cptr act = item_activation(&o)) std::fprintf(spoil_fff, "%sActivates for %s\n", "    ", act);
	std::fprintf(spoil_fff, "%sLevel %u, Rarity %u, %d.%d lbs, %ld Gold\n\n", "    ",
	             static_cast<unsigned>(a.level), static_cast<unsigned>(a.rarity), a.weight / 10,
	             a.weight % 10, static_cast<long>(a.cost));
}

// ---- The monster descriptions ----

const cptr info_innate_words[8] = {
	"shriek for help", "do something", "do something", "fire a gun",
	"fire arrows", "fire arrows", "fire missiles", "fire missiles",
};

// A list sentence: He, the opening, the words with ", " between and the
// joining word before the last.
void spoil_list(cptr he, cptr opening, const std::vector<cptr> &words, cptr join)
{
	for (std::size_t i = 0; i < words.size(); i++) {
		if (i == 0) {
			spoil_out(he);
			spoil_out(opening);
		} else if (i + 1 < words.size()) {
			spoil_out(", ");
		} else {
			spoil_out(join);
		}
		spoil_out(words[i]);
	}
}

// Bit first_bit + i selects words[i]: with a first bit of 8, bit 9 gives words[1]. first_bit + n
// must not exceed 32, and `words` needs n entries.
std::vector<cptr> bit_words(u32b word, int first_bit, const cptr *words, int n)
{
	std::vector<cptr> out;
	for (int i = 0; i < n; i++)
		if (word & (1U << (first_bit + i))) out.push_back(words[i]);
	return out;
}

std::vector<cptr> flag_words(u32b word, const recall_flag_word *table, int n)
{
	std::vector<cptr> out;
	for (int i = 0; i < n; i++)
		if (word & table[i].flag) out.push_back(table[i].word);
	return out;
}

// Formats a short piece and passes it to spoil_out for wrapping. Text beyond 1023 characters is
// cut, so long descriptions go to spoil_out directly.
void spoil_format(cptr fmt, ...)
{
	char buf[1024];
	va_list vp;
	va_start(vp, fmt);
	std::vsnprintf(buf, sizeof buf, fmt, vp);
	va_end(vp);
	spoil_out(buf);
}

// Writes two lines, such as "The Name  (Red 'o')" and the row of numbers. Each ends in a newline,
// so the description below starts on a fresh line.
void info_heading(int r_idx, const monster_race &r)
{
	spoil_out(name_prefix(r));
	spoil_format("%s  (", r_name + r.name);
	spoil_out(attr_to_text(r.d_attr));
	spoil_format(" '%c')\n", r.d_char);
	spoil_out("=== ");
	spoil_format("Num:%d  ", r_idx);
	spoil_format("Lev:%d  ", r.level);
	spoil_format("Rar:%d  ", r.rarity);
	spoil_format("Spd:%s  ", speed_text(r).c_str());
	spoil_format("Hp:%s  ", hp_text(r).c_str());
	spoil_format("Ac:%d  ", r.ac);
	spoil_format("Exp:%ld\n", static_cast<long>(r.mexp));
}

void info_kind_and_movement(const monster_race &r)
{
	// Passed as plain text, not as a format: a percent sign stays harmless and the length is not
	// limited.
	spoil_out(r_text + r.text);
	spoil_out("  ");
	spoil_out("This");
	if (r.flags3 & RF3_ANIMAL) spoil_out(" natural");
	if (r.flags3 & RF3_EVIL) spoil_out(" evil");
	if (r.flags3 & RF3_UNDEAD) spoil_out(" undead");
	// Natural, evil and undead can add up, but the noun is the first match of this chain, with
	// "creature" when none fits.
	if (r.flags3 & RF3_DRAGON) spoil_out(" dragon");
	else if (r.flags3 & RF3_DEMON) spoil_out(" demon");
	else if (r.flags3 & RF3_GIANT) spoil_out(" giant");
	else if (r.flags3 & RF3_TROLL) spoil_out(" troll");
	else if (r.flags3 & RF3_SENTAI) spoil_out(" sentai");
	else if (r.flags3 & RF3_FRIENDLY) spoil_out(" friendly");
	else spoil_out(" creature");

	spoil_out(" moves");
	// The two bits combine: both set mean the most erratic movement, not either one alone.
	const bool r25 = r.flags1 & RF1_RAND_25, r50 = r.flags1 & RF1_RAND_50;
	if (r25 && r50) spoil_out(" extremely erratically");
	else if (r50) spoil_out(" somewhat erratically");
	else if (r25) spoil_out(" a bit erratically");
	else spoil_out(" normally");
	if (r.flags1 & RF1_NEVER_MOVE) spoil_out(", but does not deign to chase intruders");
	spoil_out(".  ");
}

void info_company(const monster_race &r, cptr He)
{
	// The escort flag decides whether there is a sentence; the plural flag alone only picks its
	// wording and adds nothing without it.
	if (r.flags1 & RF1_ESCORT) {
		spoil_format("%s usually appears with ", He);
		spoil_out((r.flags1 & RF1_ESCORTS) ? "escorts.  " : "an escort.  ");
	} else if (r.flags1 & (RF1_FRIEND | RF1_FRIENDS)) {
		spoil_format("%s usually appears in groups.  ", He);
	}
	if (r.flags2 & RF2_MUTODORI) spoil_format("%s is proficient in the mutodori technique.  ", He);
	if (r.flags8 & RF8_REPLACEMENT) spoil_format("%s is proficient in the replacement technique.  ", He);
}

// Five summons get a wording of their own; for the other bits the shared recall table is used, so
// bit must be 0 to 31.
cptr info_spell6_word(int bit)
{
	switch (bit) {
	case 17: return "summon greater demons";
	case 28: return "summon greater undead";
	case 29: return "summon ancient dragons";
	case 30: return "summon ring wraiths";
	case 31: return "summon unique monsters";
	default: return recall_spell6_words[bit];
	}
}

// Innate attacks form a sentence of their own. Breaths and spells share one, for example "He may
// breathe fire powerfully, and is also magical, casting spells which blink; 1 time in 5."
void info_attacks_and_spells(const monster_race &r, cptr He)
{
	// flags4 is split in two: bits 0 to 7 are innate attacks and bits 8 to 31, the next 24, are
	// breaths.
	const std::vector<cptr> innate = bit_words(r.flags4, 0, info_innate_words, 8);
	spoil_list(He, " may ", innate, " or ");
	if (!innate.empty()) spoil_out(".  ");

	const std::vector<cptr> breaths = bit_words(r.flags4, 8, recall_breath_words, 24);
	spoil_list(He, " may breathe ", breaths, " or ");
	if (!breaths.empty() && (r.flags2 & RF2_POWERFUL)) spoil_out(" powerfully");

	std::vector<cptr> spells;
	for (int bit = 0; bit < 32; bit++) {
		if (!(r.flags5 & (1U << bit))) continue;
		if (bit == 7) spells.push_back("produce mana storms");
		else if (bit == 8) spells.push_back("produce darkness storms");
		else spells.push_back(recall_spell5_words[bit]);
	}
	for (int bit = 0; bit < 32; bit++)
		if (r.flags6 & (1U << bit)) spells.push_back(info_spell6_word(bit));
	for (cptr w : bit_words(r.flags7, 0, recall_spell7_words, 3)) spells.push_back(w);
	if (!spells.empty()) {
		if (!breaths.empty()) spoil_out(", and is also");
		else {
			spoil_out(He);
			spoil_out(" is");
		}
		spoil_out(" magical, casting spells");
		if (r.flags2 & RF2_SMART) spoil_out(" intelligently");
		// The subject is already written, so an empty string takes its place; null would end the
		// paragraph.
		spoil_list("", " which ", spells, " or ");
	}
	if (!breaths.empty() || !spells.empty()) {
		// A race with spells but no frequency never casts; it has no
		// frequency to tell and none to divide by.
		const int freq = r.freq_inate + r.freq_spell;
		// This is 100 divided by the average of the two frequencies: 20 and 20 give 200 / 40, so 1
		// time in 5. Integer division rounds down.
		if (freq > 0) spoil_format("; 1 time in %d.  ", 200 / freq);
		else spoil_out(".  ");
	}

	const std::vector<cptr> abilities = bit_words(r.flags2, 16, recall_ability_words, 8);
	spoil_list(He, " can ", abilities, " and ");
	if (!abilities.empty()) spoil_out(".  ");
}

void info_facts_and_defences(const monster_race &r, cptr He)
{
	const struct {
		u32b flag;
		cptr text;
	} facts[] = {
		{RF2_INVISIBLE, " is invisible.  "},
		{RF2_COLD_BLOOD, " is cold blooded.  "},
		{RF2_EMPTY_MIND, " is not detected by telepathy.  "},
		{RF2_WEIRD_MIND, " is rarely detected by telepathy.  "},
		{RF2_MULTIPLY, " breeds explosively.  "},
		{RF2_REGENERATE, " regenerates quickly.  "},
	};
	for (const auto &f : facts)
		if (r.flags2 & f.flag) {
			spoil_out(He);
			spoil_out(f.text);
		}
	const struct {
		const recall_flag_word *table;
		int n;
		cptr opening;
		cptr join;
	} lists[] = {
		{recall_weakness_words, 4, " is hurt by ", " and "},
		{recall_immunity_words, 5, " resists ", " and "},
		{recall_resistance_words, 5, " resists ", " and "},
		{recall_protection_words, 4, " cannot be ", " or "},
	};
	for (const auto &l : lists) {
		const std::vector<cptr> words = flag_words(r.flags3, l.table, l.n);
		spoil_list(He, l.opening, words, l.join);
		if (!words.empty()) spoil_out(".  ");
	}
}

void info_alertness_and_drops(const monster_race &r, cptr He, cptr he)
{
	spoil_out(He);
	spoil_out(" ");
	spoil_out(alertness_phrase(r.sleep));
	spoil_format(" intruders, which %s may notice from %d feet.  ", he, 10 * r.aaf);

	// Adds up the most items the drop flags allow: the 90 flag and 2d2 make 2 + 4, printed as "up
	// to 6". Zero leaves out the sentence.
	unsigned n = 0;
	if (r.flags1 & RF1_DROP_60) n += 1;
	if (r.flags1 & RF1_DROP_90) n += 2;
	if (r.flags1 & RF1_DROP_1D2) n += 2;
	if (r.flags1 & RF1_DROP_2D2) n += 4;
	if (r.flags1 & RF1_DROP_3D2) n += 6;
	if (r.flags1 & RF1_DROP_4D2) n += 8;
	if (n == 0) return;
	spoil_out(He);
	spoil_out(" will carry");
	if (n == 1) spoil_out(" a");
	else if (n == 2) spoil_out(" one or two");
	else spoil_format(" up to %u", n);
	// Completes " a" to " an" before a vowel, so only the branches for "exceptional" and "object"
	// write it.
	const cptr an = n == 1 ? "n" : "";
	if (r.flags1 & RF1_DROP_GREAT) {
		spoil_out(an);
		spoil_out(" exceptional object");
	} else if (r.flags1 & RF1_DROP_GOOD) {
		spoil_out(" good object");
	} else if (r.flags1 & RF1_DROP_USEFUL) {
		spoil_out(" useful object");
	} else if (r.flags1 & RF1_ONLY_ITEM) {
		spoil_out(an);
		spoil_out(" object");
	} else if (r.flags1 & RF1_ONLY_GOLD) {
		spoil_out(" treasure");
	} else {
		spoil_out(an);
		spoil_out(" object");
		// The shared "s" further down reaches just the last word, so "object" needs its own here
		// to give "objects or treasures".
		if (n > 1) spoil_out("s");
		spoil_out(" or treasure");
	}
	if (n > 1) spoil_out("s");
	if (r.flags1 & RF1_DROP_CHOSEN) spoil_out(", in addition to chosen objects");
	spoil_out(".  ");
}

void info_blows(const monster_race &r, cptr He)
{
	// Unused slots are dropped first, so that commas and the final "and" depend on the blows that
	// exist, not on slot numbers.
	std::vector<const monster_blow *> blows;
	for (const monster_blow &b : r.blow)
		if (b.method) blows.push_back(&b);
	for (std::size_t i = 0; i < blows.size(); i++) {
		const monster_blow &b = *blows[i];
		if (i == 0) {
			spoil_out(He);
			spoil_out(" can ");
		} else if (i + 1 < blows.size()) {
			spoil_out(", ");
		} else {
			spoil_out(", and ");
		}
		cptr method = blow_method_word(b.method);
		spoil_out(method ? method : "?");
		if (b.effect) {
			cptr effect = blow_effect_word(b.effect);
			spoil_out(" to ");
			spoil_out(effect ? effect : "?");
			if (b.d_dice && b.d_side) {
				spoil_out(" with damage");
				// One-sided dice do not vary, so 5d1 is shown as 5. Damage is mentioned only for a
				// blow that has an effect.
				if (b.d_side == 1) spoil_format(" %d", b.d_dice);
				else spoil_format(" %dd%d", b.d_dice, b.d_side);
			}
		}
	}
	if (!blows.empty()) spoil_out(".  ");
	else if (r.flags1 & RF1_NEVER_BLOW) spoil_format("%s has no physical attacks.  ", He);
}

// Joins the sentences of one race into a single paragraph. The calls run in reading order, as each
// adds to the same held line, and the final null writes out the rest and leaves a blank line
// before the next race.
void write_race_info(int r_idx)
{
	const monster_race &r = r_info[r_idx];
	const int g = race_gender(r.flags1);
	cptr He = wd_che[g];
	cptr he = wd_lhe[g];
	info_heading(r_idx, r);
	info_kind_and_movement(r);
	info_company(r, He);
	info_attacks_and_spells(r, He);
	info_facts_and_defences(r, He);
	info_alertness_and_drops(r, He, he);
	info_blows(r, He);
	spoil_out(nullptr);
}

} // namespace

void spoil_obj_desc(cptr fname)
{
	if (!open_spoiler(fname)) return;
	std::fprintf(spoil_fff, "Spoiler File -- Basic Items (%s)\n\n\n", VERSION_STRING);
	std::fprintf(spoil_fff, "%-51s  %7s%6s%4s%9s\n", "Description", "Dam/AC", "Wgt", "Lev", "Cost");
	std::fprintf(spoil_fff, "%-51s  %7s%6s%4s%9s\n", "----------------------------------------", "------",
	             "---", "---", "----");
	std::vector<int> kinds;
	// A heading is printed only after the group before it has been written, so kinds collect
	// across the entries without a name: shots, arrows and bolts are sorted together under "Ammo".
	// The closing entry writes the last group and then leaves the loop.
	for (const grouper &g : group_item) {
		if (g.name) {
			write_kind_lines(kinds);
			if (!g.tval) break;
			std::fprintf(spoil_fff, "\n\n%s\n\n", g.name);
		}
		for (int k = 1; k < z_info->k_max; k++)
			if (k_info[k].tval == g.tval && !(k_info[k].flags3 & TR3_INSTA_ART)) kinds.push_back(k);
	}
	close_spoiler();
}

void spoil_artifact(cptr fname)
{
	if (!open_spoiler(fname)) return;
	char title[128];
	std::snprintf(title, sizeof title, "Artifact Spoilers for %s Version %s", VERSION_NAME, VERSION_STRING);
	spoiler_underline(title);
	for (const grouper &g : group_artifact) {
		if (!g.tval) break;
		if (g.name) {
			spoiler_blanklines(2);
			spoiler_underline(g.name);
			spoiler_blanklines(1);
		}
		for (int j = 1; j < z_info->a_max; j++) {
			const artifact_type &a = a_info[j];
			// Skips unnamed entries and those without a matching kind, which write_artifact needs.
			// Within a tval, artifacts stay in index order.
			if (a.tval != g.tval || !a.name || !lookup_kind(a.tval, a.sval)) continue;
			write_artifact(j);
		}
	}
	close_spoiler();
}

void spoil_mon_desc(cptr fname)
{
	if (!open_spoiler(fname)) return;
	std::fprintf(spoil_fff, "Monster Spoilers for %s Version %s\n", VERSION_NAME, VERSION_STRING);
	std::fprintf(spoil_fff, "------------------------------------------\n\n");
	// One format for headings and rows, which is why the numbers are passed as text. Names are cut
	// at 40 characters; the visual column's 11 just fit the longest colour name, as in "L.Umber
	// 'x'".
	const char *row = "%-40.40s%4s%4s%6s%8s%4s  %11.11s\n";
	std::fprintf(spoil_fff, row, "Name", "Lev", "Rar", "Spd", "Hp", "Ac", "Visual Info");
	std::fprintf(spoil_fff, row, "----", "---", "---", "---", "--", "--", "-----------");
	for (u16b i : races_by_level(z_info->r_max - 2)) {
		const monster_race &r = r_info[i];
		const std::string name = std::string(name_prefix(r)) + (r_name + r.name);
		const std::string visual = std::string(attr_to_text(r.d_attr)) + " '" + r.d_char + "'";
		std::fprintf(spoil_fff, row, name.c_str(), std::to_string(r.level).c_str(),
		             std::to_string(r.rarity).c_str(), speed_text(r).c_str(), hp_text(r).c_str(),
		             std::to_string(r.ac).c_str(), visual.c_str());
	}
	std::fprintf(spoil_fff, "\n");
	close_spoiler();
}

void spoil_mon_info(cptr fname)
{
	if (!open_spoiler(fname)) return;
	char title[128];
	std::snprintf(title, sizeof title, "Monster Spoilers for %s Version %s\n", VERSION_NAME, VERSION_STRING);
	// The title goes through spoil_out as well, and its closing newlines leave the held line empty
	// before the first race.
	spoil_out(title);
	spoil_out("------------------------------------------\n\n");
	for (u16b i : races_by_level(z_info->r_max - 1)) write_race_info(i);
	close_spoiler();
}

// Repeats until escape, so several files can be made in one visit. The saved screen is put back on
// the only way out.
void do_cmd_spoilers()
{
	screen_save();
	while (true) {
		Term_clear();
		prt("Create a spoiler file.", 2, 0);
		prt("(1) Brief Object Info (obj-desc.spo)", 5, 5);
		prt("(2) Brief Artifact Info (artifact.spo)", 6, 5);
		prt("(3) Brief Monster Info (mon-desc.spo)", 7, 5);
		prt("(4) Full Monster Info (mon-info.spo)", 8, 5);
		prt("Command: ", 12, 0);
		const char key = inkey();
		// Tested before the switch, where a break would leave just the switch and not the loop.
		if (key == ESCAPE) break;
		switch (key) {
		case '1': spoil_obj_desc("obj-desc.spo"); break;
		case '2': spoil_artifact("artifact.spo"); break;
		case '3': spoil_mon_desc("mon-desc.spo"); break;
		case '4': spoil_mon_info("mon-info.spo"); break;
		default: bell("Illegal command for spoilers!"); break;
		}
		// Lets the player see the result message before the next pass clears the screen.
		message_flush();
	}
	screen_load();
}
