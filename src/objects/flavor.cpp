// The flavour words and colours in their default order, and the
// syllables of the scroll titles.
//
// flavor_init deals the flavours by shuffling these tables in place from
// the character's flavour seed (and copies the wand table over the rod
// table first), so they hold their default order only until then.
#include "objects/flavor.h"

cptr ring_adj[RING_FLAVORS] = {
	"Alexandrite", "Amethyst", "Aquamarine", "Azurite", "Beryl", "Bloodstone",
	"Calcite", "Carnelian", "Corundum", "Diamond", "Emerald", "Fluorite",
	"Garnet", "Granite", "Jade", "Jasper", "Lapis Lazuli", "Malachite",
	"Marble", "Moonstone", "Onyx", "Opal", "Pearl", "Quartz", "Quartzite",
	"Rhodonite", "Ruby", "Sapphire", "Tiger Eye", "Topaz", "Turquoise",
	"Zircon", "Platinum", "Bronze", "Gold", "Obsidian", "Silver",
	"Tortoise Shell", "Mithril", "Jet", "Engagement", "Adamantite",
};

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
byte scroll_col[SCROLL_TITLES] = {};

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
