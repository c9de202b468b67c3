// The target record and the meanings of the map symbols.
//
// Guarantees: a monster index is checked against the monster list before
// its record is read, so a stale or damaged target_who never reads outside
// m_list.
#include "player/target.h"

#include "monsters/monster.h"
#include "player/player.h"
#include "world/cave.h"

// Keeps one target in the player record, either a monster or a fixed grid, and holds the text for
// each map symbol. Setting a target overwrites the whole record or, if the choice is refused,
// zeroes it, so an earlier target does not survive a failed attempt. Before the target is used,
// target_okay tests it again and brings its grid up to date. The symbol query scans the table up
// to the closing nullptr, compares the first character and prints from the third, so each entry
// needs a one-character symbol and a colon before its text.
const cptr ident_info[IDENT_INFO_MAX] = {
	" :A dark grid",
	"!:A potion (or oil)",
	"\":An amulet (or necklace)",
	"#:A wall (or secret door)",
	"$:Treasure (gold or gems)",
	"%:A vein (magma or quartz)",
	"':An open door",
	"(:Soft armor",
	"):A shield",
	"*:A vein with treasure",
	"+:A closed door",
	",:Food (or mushroom patch)",
	"-:A wand (or rod)",
	".:Floor",
	"/:A polearm (Axe/Pike/etc)",
	"0:Misc. Entrance",
	"1:Entrance to General Store",
	"2:Entrance to Armory",
	"3:Entrance to Weaponsmith",
	"4:Entrance to Temple",
	"5:Entrance to Alchemy shop",
	"6:Entrance to Magic store",
	"7:Entrance to Black Market",
	"8:Entrance to your home",
	"9:Entrance to Train Station",
	"::Rubble",
	";:A glyph of warding",
	"<:An up staircase",
	"=:A ring",
	">:A down staircase",
	"?:A scroll",
	"@:You",
	"A:Angel",
	"B:Bird",
	"C:Canine",
	"D:Ancient Dragon/Wyrm",
	"E:Elemental",
	"F:Dragon Fly",
	"G:Ghost",
	"H:Hybrid",
	"I:Insect",
	"J:Snake",
	"K:Killer Beetle",
	"L:Lich",
	"M:Multi-Tentacle Monster",
	"O:Ogre",
	"P:Giant Humanoid",
	"Q:Quylthulg (Pulsing Flesh Mound)",
	"R:Reptile/Amphibian",
	"S:Spider/Scorpion/Tick",
	"T:Troll",
	"U:Major Demon",
	"V:Vampire",
	"W:Wight/Wraith/etc",
	"X:Xorn/Xaren/etc",
	"Y:Yeti",
	"Z:Zephyr Hound",
	"[:Hard armor",
	"\\:A hafted weapon (mace/whip/etc)",
	"]:Misc. armor",
	"^:A trap",
	"_:A staff",
	"a:Android goon",
	"b:Bat",
	"c:Centipede",
	"d:Dragon",
	"e:Floating Eye",
	"f:Feline",
	"g:Golem",
	"h:Humanoid (Nedian/Sayian/etc.)",
	"i:Icky Thing",
	"j:Jelly",
	"k:Moogle",
	"l:Louse",
	"m:Mold",
	"n:Turtle",
	"o:Sentai",
	"p:Person/Human",
	"q:Quadruped",
	"r:Rodent",
	"s:Skeleton",
	"t:Townsperson",
	"u:Machines (androids/mechas/etc)",
	"v:Vortex",
	"w:Weird Creature",
	"y:Yeek",
	"z:Zombie/Mummy",
	"{:A missile (arrow/bolt/shot)",
	"|:An edged weapon (sword/dagger/etc)",
	"}:A launcher (bow/crossbow/sling)",
	"~:A tool (or miscellaneous item)",
	nullptr,
};

namespace {

void clear_target()
{
	p_ptr->target_set = 0;
	p_ptr->target_who = 0;
	p_ptr->target_row = 0;
	p_ptr->target_col = 0;
}

}  // namespace

bool target_able(int m_idx)
{
	// The upper bound is exclusive: with m_max at 5, indices 1 to 4 pass.
	if (m_idx <= 0 || m_idx >= m_max || !m_list) return false;
	const monster_type *m_ptr = &m_list[m_idx];
	if (!m_ptr->r_idx || !m_ptr->ml) return false;
	if (!projectable(p_ptr->py, p_ptr->px, m_ptr->fy, m_ptr->fx)) return false;
	// A nonzero image rules out every monster, but grid targets never come through here.
	return !p_ptr->image;
}

bool target_okay()
{
	if (!p_ptr->target_set) return false;
	// With target_set on, a target_who of 0 means a grid, which stays valid without any test of
	// sight or range.
	if (p_ptr->target_who <= 0) return true;
	// Failure leaves the record as it was, so the same monster can pass again later.
	if (!target_able(p_ptr->target_who)) return false;
	const monster_type *m_ptr = &m_list[p_ptr->target_who];
	// The monster may have moved since it was chosen, so code that reads the row and column should
	// call this first.
	p_ptr->target_row = m_ptr->fy;
	p_ptr->target_col = m_ptr->fx;
	return true;
}

void target_set_monster(int m_idx)
{
	if (!target_able(m_idx)) {
		clear_target();
		return;
	}
	const monster_type *m_ptr = &m_list[m_idx];
	p_ptr->target_set = 1;
	p_ptr->target_who = static_cast<s16b>(m_idx);
	p_ptr->target_row = m_ptr->fy;
	p_ptr->target_col = m_ptr->fx;
}

void target_set_location(int y, int x)
{
	// The outermost rows and columns are refused: y = 0 clears the target, y = 1 is accepted.
	if (y < 1 || y > DUNGEON_HGT - 2 || x < 1 || x > DUNGEON_WID - 2) {
		clear_target();
		return;
	}
	p_ptr->target_set = 1;
	p_ptr->target_who = 0;
	p_ptr->target_row = static_cast<s16b>(y);
	p_ptr->target_col = static_cast<s16b>(x);
}
