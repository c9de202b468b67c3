// The self-knowledge screen: every lasting state, resistance, sustain and
// piece of worn magic of the character, one line each, shown a page at a
// time over a saved screen that comes back afterwards.
#include "magic/object_area_magic.h"

#include "monsters/race.h"
#include "objects/inventory.h"
#include "objects/knowledge.h"
#include "objects/object_flags.h"
#include "platform/input.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/info.h"

namespace {

// Turns the character's current state into a list of sentences and shows that list in pages. Three
// builders append to one shared vector in a fixed order: states first, then resistances and
// sustains, then what the equipment does. Most sentences sit in tables of Line rows, each pairing
// a condition with its text, and a row whose condition is false leaves no gap. The builders read
// the player, the class and the inventory without changing them. Drawing and key input happen only
// after the list is complete.
struct Line {
	bool on;
	cptr text;
};

// Appends the text of the rows that are on, in table order, so the order of a table is the order
// on screen. Every condition of a table has been evaluated before this runs, so one row cannot
// guard an expression in another.
void add_lines(std::vector<std::string> &out, std::initializer_list<Line> lines)
{
	for (const Line &l : lines)
		if (l.on) out.emplace_back(l.text);
}

// Immune, doubly resistant, or resistant: the strongest that applies.
void add_element(std::vector<std::string> &out, bool immune, bool resist, bool oppose, cptr element)
{
	// Stays empty when nothing protects against the element, and then no line is added at all.
	std::string line;
	// The first match ends the chain, so immunity hides both resistances. With resist set and
	// oppose clear, the second test fails and the third gives the plain line; with both set, the
	// second wins.
	if (immune) line = std::string("You are completely immune to ") + element + ".";
	else if (resist && oppose) line = std::string("You resist ") + element + " exceptionally well.";
	else if (resist || oppose) line = std::string("You are resistant to ") + element + ".";
	if (!line.empty()) out.push_back(line);
}

void add_states(std::vector<std::string> &out)
{
	static const cptr grooves[6] = {"You fight like a raging fire.", "You fight like water.",
	                                "You fight like the wind.",      "You fight with the force of iron.",
	                                "You fight like a drunk.",       "You fight like a sandstorm."};
	// The bound is the length of grooves and must change with it. A pgroove of 0 picks the first
	// entry; 6 or more adds no line instead of reading past the array.
	if (p_ptr->pgroove < 6) out.emplace_back(grooves[p_ptr->pgroove]);

	const player_type *p = p_ptr;
	// Integer fields need the explicit comparison with 0, because brace initialization of a bool
	// refuses a narrowing conversion from an integer.
	add_lines(out, {
		{p->blind != 0, "You cannot see."},
		{p->confused != 0, "You are confused."},
		{p->afraid != 0, "You are terrified."},
		{p->cut != 0, "You are bleeding."},
		{p->stun != 0, "You are stunned."},
		{p->poisoned != 0, "You are poisoned."},
		{p->image != 0, "You are hallucinating."},
		{p->aggravate, "You aggravate monsters."},
		{p->summon, "You are trying to earn the right to live."},
		{p->teleport, "Your position is very uncertain."},
		{p->blessed != 0, "You feel righteous."},
		{p->hero != 0, "You feel heroic."},
		{p->shero != 0, "You are in a battle rage."},
		{p->s_sayian != 0, "You are a Super Sayian."},
		{p->chakra_gate != 0, "You have Chakra gates open."},
		{p->wu_transform != 0, "You have transformed into your Wu."},
		{p->kaioken != 0, "You invoked Kaioken."},
		{p->double_team != 0, "You are difficult to hit."},
		{p->mag_student != 0, "You are a magical student."},
	});
	// Kept out of the tables because it adds two lines and one of them is looked up. It splits the
	// states into two tables so that these lines keep their place on the screen.
	if (p->mimic) {
		out.emplace_back("You have transformed into...");
		// Valid race indices here run from 1 to r_max - 1: with an r_max of 600, 1 to 599 are
		// looked up, while 0 and 600 are shown as "something".
		const bool known_race = p->mimic_idx > 0 && p->mimic_idx < z_info->r_max;
		// The name field is an offset into the text block r_name, so the index has to be checked
		// before either is used.
		out.emplace_back(known_race ? r_name + r_info[p->mimic_idx].name : "something");
	}
	// The study line needs both a nonzero new_spells and a class without CF_NO_STUDY; cp_ptr is
	// read only when new_spells is nonzero.
	add_lines(out, {
		{p->byakugan != 0, "You have Byakugan eyes."},
		{p->sharingan != 0, "You have Sharingan eyes."},
		{p->geneijin != 0, "You have invoked Genei Jin."},
		{p->ouroborous != 0, "There are orbs floating around you."},
		{p->kekkai != 0, "You have formed a Kekkai."},
		{p->protevil != 0, "You are protected from evil."},
		{p->shield != 0, "You are protected by a mystic shield."},
		{p->invuln != 0, "You are temporarily invulnerable."},
		{p->confusing != 0, "Your hands are glowing dull red."},
		{p->searching != 0, "You are looking around very carefully."},
		{p->new_spells != 0 && !(cp_ptr->flags & CF_NO_STUDY), "You can learn some spells/prayers/jutsus."},
		{p->word_recall != 0, "You will soon be recalled."},
		{p->see_infra != 0, "Your eyes are sensitive to infrared light."},
		{p->slow_digest, "Your appetite is small."},
		{p->ffall, "You land gently."},
		{p->lite, "You are glowing with light."},
		{p->regenerate, "You regenerate quickly."},
		{p->telepathy, "You have ESP."},
		{p->see_inv, "You can see invisible creatures."},
		{p->free_act, "You have free action."},
		{p->hold_life, "You have a firm hold on your life force."},
	});
}

void add_resistances(std::vector<std::string> &out)
{
	const player_type *p = p_ptr;
	add_element(out, p->immune_acid, p->resist_acid, p->oppose_acid != 0, "acid");
	add_element(out, p->immune_elec, p->resist_elec, p->oppose_elec != 0, "lightning");
	add_element(out, p->immune_fire, p->resist_fire, p->oppose_fire != 0, "fire");
	add_element(out, p->immune_cold, p->resist_cold, p->oppose_cold != 0, "cold");
	// Poison is passed no immunity, so the strongest line it can give is the one for both
	// resistances together.
	add_element(out, false, p->resist_pois, p->oppose_pois != 0, "poison");
	add_lines(out, {
		{p->resist_fear, "You are completely fearless."},
		{p->resist_lite, "You are resistant to bright light."},
		{p->resist_dark, "You are resistant to darkness."},
		{p->resist_blind, "Your eyes are resistant to blindness."},
		{p->resist_confu, "You are resistant to confusion."},
		{p->resist_sound, "You are resistant to sonic attacks."},
		{p->resist_shard, "You are resistant to blasts of shards."},
		{p->resist_nexus, "You are resistant to nexus attacks."},
		{p->resist_nethr, "You are resistant to nether forces."},
		{p->resist_chaos, "You are resistant to chaos."},
		{p->resist_disen, "You are resistant to disenchantment."},
		{p->sustain_str, "Your strength is sustained."},
		{p->sustain_int, "Your intelligence is sustained."},
		{p->sustain_wis, "Your wisdom is sustained."},
		{p->sustain_con, "Your constitution is sustained."},
		{p->sustain_dex, "Your dexterity is sustained."},
		{p->sustain_chr, "Your charisma is sustained."},
	});
}

// Merges the flags of all worn objects first and reports afterwards, so a property gets one line
// however many objects carry it.
void add_equipment(std::vector<std::string> &out)
{
	u32b f1 = 0, f3 = 0;
	// The end is inclusive: the INVEN_RIDING slot counts as equipment too.
	for (int i = INVEN_WIELD; i <= INVEN_RIDING; i++) {
		const object_type *o_ptr = &inventory[i];
		if (!o_ptr->k_idx) continue;
		u32b t1, t2, t3;
		// The call fills three flag words, but just the first and third are merged, as no line
		// below tests a bit of the second.
		object_flags(o_ptr, &t1, &t2, &t3);
		// Two objects with TR1_SPEED leave the same single bit set, so the speed line appears once
		// and tells nothing about the amount.
		f1 |= t1;
		f3 |= t3;
	}
	add_lines(out, {
		{(f1 & TR1_STR) != 0, "Your strength is affected by your equipment."},
		{(f1 & TR1_INT) != 0, "Your intelligence is affected by your equipment."},
		{(f1 & TR1_WIS) != 0, "Your wisdom is affected by your equipment."},
		{(f1 & TR1_DEX) != 0, "Your dexterity is affected by your equipment."},
		{(f1 & TR1_CON) != 0, "Your constitution is affected by your equipment."},
		{(f1 & TR1_CHR) != 0, "Your charisma is affected by your equipment."},
		{(f1 & TR1_STEALTH) != 0, "Your stealth is affected by your equipment."},
		{(f1 & TR1_SEARCH) != 0, "Your searching ability is affected by your equipment."},
		{(f1 & TR1_INFRA) != 0, "Your infravision is affected by your equipment."},
		{(f1 & TR1_TUNNEL) != 0, "Your digging ability is affected by your equipment."},
		{(f1 & TR1_SPEED) != 0, "Your speed is affected by your equipment."},
		{(f1 & TR1_BLOWS) != 0, "Your attack speed is affected by your equipment."},
		{(f1 & TR1_SHOTS) != 0, "Your shooting speed is affected by your equipment."},
		{(f1 & TR1_MIGHT) != 0, "Your shooting might is affected by your equipment."},
	});
	// The remaining sentences all speak of "Your weapon", so they are dropped when the wield slot
	// is empty. A line that does not depend on a weapon belongs above this return.
	if (!inventory[INVEN_WIELD].k_idx) return;
	add_lines(out, {
		{(f1 & TR1_BRAND_ACID) != 0, "Your weapon melts your foes."},
		{(f1 & TR1_BRAND_ELEC) != 0, "Your weapon shocks your foes."},
		{(f1 & TR1_BRAND_FIRE) != 0, "Your weapon burns your foes."},
		{(f1 & TR1_BRAND_COLD) != 0, "Your weapon freezes your foes."},
		{(f1 & TR1_BRAND_POIS) != 0, "Your weapon poisons your foes."},
		{(f1 & TR1_SLAY_ANIMAL) != 0, "Your weapon strikes at animals with extra force."},
		{(f1 & TR1_SLAY_EVIL) != 0, "Your weapon strikes at evil with extra force."},
		{(f1 & TR1_SLAY_UNDEAD) != 0, "Your weapon strikes at undead with holy wrath."},
		{(f1 & TR1_SLAY_DEMON) != 0, "Your weapon strikes at demons with holy wrath."},
		{(f1 & TR1_SLAY_SENTAI) != 0, "Your weapon is especially deadly against sentai."},
		{(f1 & TR1_SLAY_MECHA) != 0, "Your weapon is especially deadly against Mecha."},
		{(f1 & TR1_SLAY_TROLL) != 0, "Your weapon is especially deadly against trolls."},
		{(f1 & TR1_SLAY_GIANT) != 0, "Your weapon is especially deadly against giants."},
		{(f1 & TR1_SLAY_DRAGON) != 0, "Your weapon is especially deadly against dragons."},
		{(f1 & TR1_KILL_DRAGON) != 0, "Your weapon is a great bane of dragons."},
		{(f3 & TR3_BLESSED) != 0, "Your weapon has been blessed by the gods."},
		{(f3 & TR3_IMPACT) != 0, "Your weapon can induce earthquakes."},
		{(f3 & TR3_DUST) != 0, "Your weapon launches monsters into the air."},
	});
}

// Starts each page with the title on row 1, leaving row 2 onwards for text. It wipes the whole
// terminal, so the screen must have been saved before the first call.
void show_header()
{
	Term_clear();
	prt("     Your Attributes:", 1, 0);
}

}  // namespace

// Builds a fresh list on each call and does no drawing, so the text can be had without the screen.
std::vector<std::string> self_knowledge_lines()
{
	std::vector<std::string> out;
	add_states(out);
	add_resistances(out);
	add_equipment(out);
	return out;
}

void self_knowledge()
{
	// Gathered once before paging, so the page count and the text stay fixed while keys are
	// awaited.
	const std::vector<std::string> lines = self_knowledge_lines();
	screen_save();
	show_header();
	int row = 2;
	for (std::size_t k = 0; k < lines.size(); k++) {
		prt(lines[k].c_str(), row++, 0);
		// Rows 2 to 21 hold text, 20 lines a page, so 45 lines make pages of 20, 20 and 5. The
		// second test prevents an empty last page: with exactly 20 lines, row reaches 22 but
		// nothing is left, and the closing prompt takes that row.
		if (row == 22 && k + 1 < lines.size()) {
			prt("-- more --", row, 0);
			inkey();
			show_header();
			row = 2;
		}
	}
	// Lands just below the last line: row 22 at the lowest, or row 2 if the list is empty.
	prt("[Press any key to continue]", row, 0);
	inkey();
	// Pairs with the screen_save above; the function has no earlier exit that could skip it.
	screen_load();
}
