// The flavour words and colours in their default order, the syllables of
// the scroll titles, the dealing of the flavours and the reset of visuals.
//
// flavor_init deals the flavours by shuffling these tables in place from
// the character's flavour seed (and copies the wand table over the rod
// table first).  The default order is kept aside before anything can deal,
// and every deal starts from it: stored games rebuild their flavours from
// the seed alone, so each draw of the deal is fixed.
#include "objects/flavor.h"

#include "files/prefs.h"
#include "monsters/race.h"
#include "objects/kind.h"
#include "objects/tval.h"
#include "objects/visual.h"
#include "platform/main.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

// Indexed by a ring's sval once flavor_init has dealt it. The order and the number of words are
// part of the deal: moving, adding or dropping one would give the rings of a stored game other
// words from the same seed.
cptr ring_adj[RING_FLAVORS] = {
	"Alexandrite", "Amethyst", "Aquamarine", "Azurite", "Beryl", "Bloodstone",
	"Calcite", "Carnelian", "Corundum", "Diamond", "Emerald", "Fluorite",
	"Garnet", "Granite", "Jade", "Jasper", "Lapis Lazuli", "Malachite",
	"Marble", "Moonstone", "Onyx", "Opal", "Pearl", "Quartz", "Quartzite",
	"Rhodonite", "Ruby", "Sapphire", "Tiger Eye", "Topaz", "Turquoise",
	"Zircon", "Platinum", "Bronze", "Gold", "Obsidian", "Silver",
	"Tortoise Shell", "Mithril", "Jet", "Engagement", "Adamantite",
};

// Entry i is the colour of word i, so both lists must change together: "Alexandrite" has 5,
// "Amethyst" 10. Values stay within 0 to 15 because kind_flavor keeps only the low four bits.
byte ring_col[RING_FLAVORS] = {
	5, 10, 14, 14, 13, 4, 1, 4, 2, 1, 5, 13, 4, 9, 13, 7,
	6, 5, 1, 9, 12, 9, 1, 9, 9, 12, 4, 6, 11, 11, 14, 15,
	1, 15, 11, 8, 9, 7, 14, 8, 11, 13,
};

cptr amulet_adj[AMULET_FLAVORS] = {
	"Amber", "Driftwood", "Coral", "Agate", "Ivory", "Obsidian", "Bone",
	"Brass", "Bronze", "Pewter", "Tortoise Shell", "Golden", "Azure", "Crystal",
	"Silver", "Copper",
};

byte amulet_col[AMULET_FLAVORS] = {
	11, 15, 1, 9, 1, 8, 1, 15, 15, 2, 7, 11, 14, 1, 9, 15,
};

cptr staff_adj[STAFF_FLAVORS] = {
	"Aspen", "Balsa", "Banyan", "Birch", "Cedar", "Cottonwood", "Cypress",
	"Dogwood", "Elm", "Eucalyptus", "Hemlock", "Hickory", "Ironwood", "Locust",
	"Mahogany", "Maple", "Mulberry", "Oak", "Pine", "Redwood", "Rosewood",
	"Spruce", "Sycamore", "Teak", "Walnut", "Mistletoe", "Hawthorn", "Bamboo",
	"Silver", "Runed", "Golden", "Ashen",
};

byte staff_col[STAFF_FLAVORS] = {
	15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 7, 15, 7, 15,
	15, 15, 15, 4, 4, 15, 15, 15, 7, 5, 15, 15, 9, 7, 11, 2,
};

// Also the source of the rod words, so a change here alters the deal of both classes.
cptr wand_adj[WAND_FLAVORS] = {
	"Aluminum", "Cast Iron", "Chromium", "Copper", "Gold", "Iron", "Magnesium",
	"Molybdenum", "Nickel", "Rusty", "Silver", "Steel", "Tin", "Titanium",
	"Tungsten", "Zirconium", "Zinc", "Aluminum-Plated", "Copper-Plated",
	"Gold-Plated", "Nickel-Plated", "Silver-Plated", "Steel-Plated",
	"Tin-Plated", "Zinc-Plated", "Mithril-Plated", "Mithril", "Runed", "Bronze",
	"Brass", "Platinum", "Lead",
};

byte wand_col[WAND_FLAVORS] = {
	14, 8, 1, 15, 11, 2, 9, 9, 15, 4, 9, 9, 9, 1, 1, 9,
	9, 14, 15, 11, 15, 9, 9, 9, 9, 14, 14, 7, 15, 15, 1, 2,
};

cptr food_adj[MUSHROOM_FLAVORS] = {
	"Blue", "Black", "Black Spotted", "Brown", "Dark Blue", "Dark Green",
	"Dark Red", "Yellow", "Furry", "Green", "Grey", "Light Blue", "Light Green",
	"Violet", "Red", "Slimy", "Tan", "White", "White Spotted", "Wrinkled",
};

byte food_col[MUSHROOM_FLAVORS] = {
	6, 8, 8, 7, 6, 5, 4, 11, 9, 5, 2, 14, 13, 10, 4, 2,
	15, 1, 1, 7,
};

// The first POTION_FIXED words, "Clear" to "xxx", belong to svals 0 to 3 in every game; a word
// inserted among them would shift what those svals show.
cptr potion_adj[POTION_FLAVORS] = {
	"Clear", "Light Brown", "Icky Green", "xxx", "Azure", "Blue",
	"Blue Speckled", "Black", "Brown", "Brown Speckled", "Bubbling",
	"Chartreuse", "Cloudy", "Copper Speckled", "Crimson", "Cyan", "Dark Blue",
	"Dark Green", "Dark Red", "Gold Speckled", "Green", "Green Speckled",
	"Grey", "Grey Speckled", "Hazy", "Indigo", "Light Blue", "Light Green",
	"Magenta", "Metallic Blue", "Metallic Red", "Metallic Green",
	"Metallic Purple", "Misty", "Orange", "Orange Speckled", "Pink",
	"Pink Speckled", "Puce", "Purple", "Purple Speckled", "Red", "Red Speckled",
	"Silver Speckled", "Smoky", "Tangerine", "Violet", "Vermilion", "White",
	"Yellow", "Violet Speckled", "Pungent", "Clotted Red", "Viscous Pink",
	"Oily Yellow", "Gloopy Green", "Shimmering", "Coagulated Crimson",
	"Yellow Speckled", "Gold",
};

byte potion_col[POTION_FLAVORS] = {
	1, 15, 5, 0, 14, 6, 6, 8, 7, 7, 9, 13, 1, 15, 4, 14,
	6, 5, 4, 11, 5, 5, 2, 2, 9, 10, 14, 13, 4, 6, 4, 5,
	10, 9, 3, 3, 12, 12, 10, 10, 10, 4, 4, 9, 8, 3, 10, 4,
	1, 11, 10, 12, 4, 12, 11, 5, 10, 4, 11, 11,
};

// Filled from the wand table by flavor_init.
cptr rod_adj[ROD_FLAVORS] = {};
byte rod_col[ROD_FLAVORS] = {};

// Made from the syllables by flavor_init.
char scroll_adj[SCROLL_TITLES][SCROLL_TITLE_SIZE] = {};
// All zero until make_titles sets each entry to TERM_WHITE.
byte scroll_col[SCROLL_TITLES] = {};

// A draw picks by position, so the order and the count decide every title a seed yields. No entry
// is longer than four letters, which keeps a two-syllable word to eight; make_title needs the
// first word to fit in SCROLL_TITLE_SIZE - 2 characters.
const cptr syllables[SYLLABLE_COUNT] = {
	"a", "i", "u", "e", "o", "ka", "ki", "ku", "ke", "ko", "sa", "shi", "su",
	"se", "so", "ta", "chi", "tsu", "te", "to", "na", "ni", "nu", "ne", "no",
	"ma", "mi", "mu", "me", "mo", "ha", "hi", "fu", "he", "ho", "ya", "yu",
	"yo", "ra", "ri", "ru", "wa", "n", "ga", "gi", "gu", "ge", "go", "za", "zu",
	"ze", "zo", "da", "du", "de", "do", "ba", "bi", "bu", "be", "bo", "pa",
	"pi", "pu", "pe", "po", "ji", "kosu", "yumi", "ten", "dai", "ban", "kuru",
	"giri", "koso", "shin", "izu", "hado", "uken", "make", "kuso", "pen",
	"furu", "ame", "ino", "toki", "oni", "kya", "kyu", "kyo", "sha", "shu",
	"sho", "nya", "nyu", "nyo", "myuu", "ryu", "ryo", "gya", "gyu", "gyo",
	"poke", "mon", "dake", "toto", "sumi", "kuro", "kaze", "uru", "doki",
	"samu", "aki", "hana", "yuki", "kami", "suki", "haya", "waya", "gen",
	"niho", "igo", "muro", "sen", "sei", "soru", "sora", "kara", "kano", "mizu",
	"jide", "reka", "baka", "hito", "huta", "poro", "toro", "sake", "man",
	"iyo", "basu", "suo", "teto", "umi", "magu", "uni", "miru", "dan", "komi",
	"gako", "ken", "kun", "chan", "hen", "sama", "yowa", "nemu", "yomi",
};

namespace {

// Potions below this index keep their place in every deal.
constexpr int POTION_FIXED = 4;
// Of a hundred, the chance that a title word has one syllable, not two.
constexpr int TITLE_SHORT_WORD = 30;
// Title prefixes that must differ from every earlier title.
constexpr std::size_t TITLE_PREFIX = 4;

// A copy of one class's words and colours. The words are copied as pointers to the same literals.
// Both `of` and `put` move exactly N entries without a check, so the arrays passed in must hold at
// least N.
template <int N>
struct Table {
	std::array<cptr, N> adj;
	std::array<byte, N> col;

	static Table of(const cptr *a, const byte *c)
	{
		Table t;
		std::copy(a, a + N, t.adj.begin());
		std::copy(c, c + N, t.col.begin());
		return t;
	}
	void put(cptr *a, byte *c) const
	{
		std::copy(adj.begin(), adj.end(), a);
		std::copy(col.begin(), col.end(), c);
	}
};

// Rods and scrolls have no member: rods start from the wand words and titles are made anew in each
// deal. The initialiser of `defaults` is positional and must follow this member order. It reads
// tables of constants, which are filled before any start-up code runs.
struct Defaults {
	Table<RING_FLAVORS> ring;
	Table<AMULET_FLAVORS> amulet;
	Table<STAFF_FLAVORS> staff;
	Table<WAND_FLAVORS> wand;
	Table<MUSHROOM_FLAVORS> food;
	Table<POTION_FLAVORS> potion;
};

// Taken during start-up, before any deal can have run.
const Defaults defaults = {
	Table<RING_FLAVORS>::of(ring_adj, ring_col),
	Table<AMULET_FLAVORS>::of(amulet_adj, amulet_col),
	Table<STAFF_FLAVORS>::of(staff_adj, staff_col),
	Table<WAND_FLAVORS>::of(wand_adj, wand_col),
	Table<MUSHROOM_FLAVORS>::of(food_adj, food_col),
	Table<POTION_FLAVORS>::of(potion_adj, potion_col),
};

// Every entry i in turn trades places with a drawn entry from `first` on;
// words and colours move together.
void shuffle(cptr *adj, byte *col, int first, int n)
{
	for (int i = first; i < n; ++i) {
		// The partner comes from the whole range, not just from the entries still ahead: with
		// first 4 and n 10, j is 4 to 9 for every i. Narrowing the range would change the flavours
		// of stored games.
		int j = first + Rand_div(n - first);
		std::swap(adj[i], adj[j]);
		std::swap(col[i], col[j]);
	}
}

// Adds words, each behind a blank, until a drawn word would not fit. That last word is dropped,
// but its draws are spent and so count in the sequence that follows.
void make_title(char *out)
{
	char title[SCROLL_TITLE_SIZE + 1] = "";
	std::size_t len = 0;
	for (;;) {
		char word[SCROLL_TITLE_SIZE * 2] = "";
		int syllable_count = (Rand_div(100) < TITLE_SHORT_WORD) ? 1 : 2;
		for (int s = 0; s < syllable_count; ++s) {
			// The limit is the room left in `word` less one byte for the terminator, which strncat
			// writes on top of its count.
			std::strncat(word, syllables[Rand_div(SYLLABLE_COUNT)], sizeof word - std::strlen(word) - 1);
		}
		std::size_t wlen = std::strlen(word);
		// Counts the blank and the word against SCROLL_TITLE_SIZE - 1, so the terminator copied
		// below lands at that index at the latest.
		if (len + 1 + wlen > SCROLL_TITLE_SIZE - 1) break;
		title[len++] = ' ';
		std::memcpy(title + len, word, wlen + 1);
		len += wlen;
	}
	// The first word always fits, so the title is never empty.
	std::memcpy(out, title + 1, len);
}

// Redraws title i until its first four characters differ from those of all titles before it: after
// "ka shin", "ka sumi" is refused because both begin "ka s". Refused titles use up draws too, so
// the comparison itself is part of what a seed yields.
void make_titles()
{
	for (int i = 0; i < SCROLL_TITLES; ++i) {
		bool fresh;
		do {
			// make_title writes only up to its terminator; clearing first leaves no tail of a
			// refused title or of an earlier deal.
			std::memset(scroll_adj[i], 0, SCROLL_TITLE_SIZE);
			make_title(scroll_adj[i]);
			fresh = true;
			for (int j = 0; j < i && fresh; ++j) {
				if (std::strncmp(scroll_adj[i], scroll_adj[j], TITLE_PREFIX) == 0) fresh = false;
			}
		} while (!fresh);
		scroll_col[i] = TERM_WHITE;
	}
}

// The class code and flavour colour of a kind, or 0.
byte kind_flavor(int tval, int sval)
{
	// An sval outside the table yields 0, the same as a class without flavours. Otherwise the
	// colour fills the low four bits beside the class code, so colour 5 gives base | 5.
	auto code = [sval](byte base, const byte *col, int n) -> byte {
		if (sval < 0 || sval >= n) return 0;
		return static_cast<byte>(base | (col[sval] & 0x0F));
	};
	switch (tval) {
	case TV_AMULET: return code(FLAVOR_AMULET, amulet_col, AMULET_FLAVORS);
	case TV_RING: return code(FLAVOR_RING, ring_col, RING_FLAVORS);
	case TV_STAFF: return code(FLAVOR_STAFF, staff_col, STAFF_FLAVORS);
	case TV_WAND: return code(FLAVOR_WAND, wand_col, WAND_FLAVORS);
	case TV_ROD: return code(FLAVOR_ROD, rod_col, ROD_FLAVORS);
	case TV_SCROLL: return code(FLAVOR_SCROLL, scroll_col, SCROLL_TITLES);
	case TV_POTION: return code(FLAVOR_POTION, potion_col, POTION_FLAVORS);
	case TV_FOOD:
		// Food past the mushrooms gets no flavour, and flavor_init therefore marks it aware.
		if (sval > SV_FOOD_MUSHROOM_LAST) return 0;
		return code(FLAVOR_MUSHROOM, food_col, MUSHROOM_FLAVORS);
	default: return 0;
	}
}

}  // namespace

// The dealt word for an sval, or null when the class has no flavours or the sval lies outside its
// table. It follows the same limits as kind_flavor, so word and colour belong together. A scroll
// title points into scroll_adj, whose text the next flavor_init overwrites.
cptr flavor_word(int tval, int sval)
{
	auto word = [sval](const cptr *adj, int n) -> cptr {
		return (sval >= 0 && sval < n) ? adj[sval] : nullptr;
	};
	switch (tval) {
	case TV_AMULET: return word(amulet_adj, AMULET_FLAVORS);
	case TV_RING: return word(ring_adj, RING_FLAVORS);
	case TV_STAFF: return word(staff_adj, STAFF_FLAVORS);
	case TV_WAND: return word(wand_adj, WAND_FLAVORS);
	case TV_ROD: return word(rod_adj, ROD_FLAVORS);
	case TV_SCROLL: return (sval >= 0 && sval < SCROLL_TITLES) ? scroll_adj[sval] : nullptr;
	case TV_POTION: return word(potion_adj, POTION_FLAVORS);
	case TV_FOOD:
		if (sval > SV_FOOD_MUSHROOM_LAST) return nullptr;
		return word(food_adj, MUSHROOM_FLAVORS);
	default: return nullptr;
	}
}

// Safe to repeat: the same seed_flavor gives the same deal, whatever was dealt before. All
// shuffles and the titles draw from one sequence, so their order must stay as it is.
void flavor_init()
{
	// Both values are put back after the last draw, so the deal does not disturb the game's own
	// random state.
	const bool saved_quick = Rand_quick;
	const u32b saved_value = Rand_value;
	Rand_quick = true;
	Rand_value = seed_flavor;

	defaults.ring.put(ring_adj, ring_col);
	defaults.amulet.put(amulet_adj, amulet_col);
	defaults.staff.put(staff_adj, staff_col);
	defaults.wand.put(wand_adj, wand_col);
	// Copies WAND_FLAVORS entries, so the rod tables must be of that size. Rods are then shuffled
	// on their own, and a wand and a rod of equal sval usually get different words.
	defaults.wand.put(rod_adj, rod_col);
	defaults.food.put(food_adj, food_col);
	defaults.potion.put(potion_adj, potion_col);

	shuffle(ring_adj, ring_col, 0, RING_FLAVORS);
	shuffle(amulet_adj, amulet_col, 0, AMULET_FLAVORS);
	shuffle(staff_adj, staff_col, 0, STAFF_FLAVORS);
	shuffle(wand_adj, wand_col, 0, WAND_FLAVORS);
	shuffle(rod_adj, rod_col, 0, ROD_FLAVORS);
	shuffle(food_adj, food_col, 0, MUSHROOM_FLAVORS);
	shuffle(potion_adj, potion_col, POTION_FIXED, POTION_FLAVORS);
	make_titles();

	Rand_quick = saved_quick;
	Rand_value = saved_value;

	// The words are dealt and the random state is restored by now; only the marking of kinds needs
	// these tables.
	if (!k_info || !z_info) return;
	for (int i = 1; i < z_info->k_max; ++i) {
		object_kind &k = k_info[i];
		if (!k.name) continue;
		// Reads the shuffled colours, so it must come after the deal.
		k.flavor = kind_flavor(k.tval, k.sval);
		// With no flavour there is nothing to learn. A flavoured kind keeps the awareness it had,
		// since nothing here clears it.
		if (!k.flavor) k.aware = true;
	}
}

// Puts the default look of features, kinds and races back into the fields in use, skipping any
// table that is not loaded.
void reset_visuals(bool prefs)
{
	if (z_info) {
		for (int i = 0; f_info && i < z_info->f_max; ++i) {
			f_info[i].x_attr = f_info[i].d_attr;
			f_info[i].x_char = f_info[i].d_char;
		}
		for (int i = 0; k_info && i < z_info->k_max; ++i) {
			k_info[i].x_attr = k_info[i].d_attr;
			k_info[i].x_char = k_info[i].d_char;
		}
		for (int i = 0; r_info && i < z_info->r_max; ++i) {
			r_info[i].x_attr = r_info[i].d_attr;
			r_info[i].x_char = r_info[i].d_char;
		}
	}
	std::fill(std::begin(tval_to_attr), std::end(tval_to_attr), TERM_WHITE);
	// Comes last so that what the file sets is not overwritten by the defaults above.
	if (prefs) process_pref_file(use_graphics ? "graf.prf" : "font.prf");
}
