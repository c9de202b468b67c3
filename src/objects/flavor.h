// Flavours: the random words (and their colours) that name the kinds of
// rings, amulets, staffs, wands, rods, mushrooms, potions and scrolls until
// the player is aware of them, and the reset of every glyph and colour to
// its default.
//
// flavor_init always deals from the default order, so one flavour seed
// gives the same flavours however often it runs.  A flavoured class's kind
// whose sval lies past its table has no flavour and is aware from the start.
//
// A flavoured kind's flavour is the entry of its class's table at its sval,
// so every flavoured kind's sval must lie below its table's size (mushrooms
// are the food svals up to SV_FOOD_MUSHROOM_LAST, but only MUSHROOM_FLAVORS
// of them have a flavour).  Colours are terminal colour indices 0-15.
#pragma once

#include "platform/basic_types.h"

inline constexpr int RING_FLAVORS = 42;
inline constexpr int AMULET_FLAVORS = 16;
inline constexpr int STAFF_FLAVORS = 32;
inline constexpr int WAND_FLAVORS = 32;
inline constexpr int ROD_FLAVORS = 32;
inline constexpr int MUSHROOM_FLAVORS = 20;
inline constexpr int POTION_FLAVORS = 60;
inline constexpr int SCROLL_TITLES = 50;
inline constexpr int SCROLL_TITLE_SIZE = 16; // at most 15 characters
inline constexpr int SYLLABLE_COUNT = 158;

extern cptr ring_adj[RING_FLAVORS];
extern byte ring_col[RING_FLAVORS];
extern cptr amulet_adj[AMULET_FLAVORS];
extern byte amulet_col[AMULET_FLAVORS];
extern cptr staff_adj[STAFF_FLAVORS];
extern byte staff_col[STAFF_FLAVORS];
extern cptr wand_adj[WAND_FLAVORS];
extern byte wand_col[WAND_FLAVORS];
extern cptr rod_adj[ROD_FLAVORS];
extern byte rod_col[ROD_FLAVORS];
extern cptr food_adj[MUSHROOM_FLAVORS];
extern byte food_col[MUSHROOM_FLAVORS];
extern cptr potion_adj[POTION_FLAVORS];
extern byte potion_col[POTION_FLAVORS];
extern char scroll_adj[SCROLL_TITLES][SCROLL_TITLE_SIZE];
extern byte scroll_col[SCROLL_TITLES];

// The syllables from which scroll titles are made.
extern const cptr syllables[SYLLABLE_COUNT];

// The flavour class codes of object_kind::flavor (high four bits; the low
// four hold the flavour's colour).
inline constexpr byte FLAVOR_AMULET = 0x80;
inline constexpr byte FLAVOR_RING = 0x90;
inline constexpr byte FLAVOR_STAFF = 0xA0;
inline constexpr byte FLAVOR_WAND = 0xB0;
inline constexpr byte FLAVOR_ROD = 0xC0;
inline constexpr byte FLAVOR_SCROLL = 0xD0;
inline constexpr byte FLAVOR_POTION = 0xE0;
inline constexpr byte FLAVOR_MUSHROOM = 0xF0;

// The flavour word that a kind of this class and sval would show, or null
// when the class has no flavours or the sval lies past its table.
cptr flavor_word(int tval, int sval);

// Deals the flavours and makes the scroll titles from seed_flavor through
// the quick generator (whose state comes back afterwards), then gives every
// named kind its flavor code; a kind without a flavour becomes aware.
void flavor_init();

// Puts every feature's, kind's and monster race's default colour and glyph
// back, makes every class colour white, then (with `prefs`) reads
// "graf.prf" when graphics are on or "font.prf" otherwise.
void reset_visuals(bool prefs);
