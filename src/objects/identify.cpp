// The identification text of objects: activation texts, the lines of the
// flags the player knows, and the paged screen that shows them.
//
// The lines come in a fixed order that players learn to scan; the line
// builder stops at the caller's array size, and an activatable object whose
// activation has no text gets no activation lines rather than an empty one.
#include "objects/identify.h"

#include "objects/artifact.h"
#include "objects/knowledge.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "platform/input.h"
#include "platform/prompt.h"
#include "platform/term.h"

#include <array>
#include <utility>

// Turns an object's flags into fixed English lines and shows them on a saved screen.
// identify_fully_aux collects the lines through identify_fully_aux2, which assembles the flags for
// the given mode, runs them past the flag tables below and gathers the matches in a Lines
// collector. item_activation supplies the activation text, from this table for artifacts and from
// the breath table for dragon scale mail. The order of rows here must match the artifacts'
// activation numbers, while the order of rows in the flag tables sets the order on screen.
const cptr act_description[MAX_ACT_DESCRIPTION] = {
	"illumination",
	"magic mapping",
	"clairvoyance",
	"protection from evil",
	"dispel evil (x5)",
	"heal (500)",
	"heal (1000)",
	"cure wounds (4d7)",
	"haste self (20+d20 turns)",
	"haste self (75+d75 turns)",
	"fire bolt (9d8)",
	"fire ball (72)",
	"large fire ball (120)",
	"frost bolt (6d8)",
	"frost ball (48)",
	"frost ball (100)",
	"frost bolt (12d8)",
	"typhoons (100)",
	"acid bolt (5d8)",
	"recharge item I",
	"sleep II",
	"lightning bolt (4d8)",
	"large lightning ball (250)",
	"genocide",
	"mass genocide",
	"identify",
	"seppuku",
	"drain life (120)",
	"bizarre things",
	"star ball (150)",
	"berserk rage, bless, and resistance",
	"phase door",
	"door and trap destruction",
	"detection",
	"resistance (20+d20 turns)",
	"teleport",
	"restore life levels",
	"magic missile (2d6)",
	"a magical arrow (150)",
	"remove fear and cure poison",
	"Shi o Osoneru Kokoro Nari (200)",
	"stone to mud",
	"teleport away",
	"word of recall",
	"confuse monster",
	"probing",
	"fire branding of bolts",
	"Iai (120)",
};

namespace {

using FlagLine = std::pair<u32b, cptr>;

// The breaths of dragon scale mail, by sval.
constexpr std::pair<int, cptr> dragon_breaths[] = {
	{1, "breathe acid (130) every 450+d450 turns"},
	{2, "breathe lightning (100) every 450+d450 turns"},
	{3, "breathe frost (110) every 450+d450 turns"},
	{4, "breathe fire (200) every 450+d450 turns"},
	{5, "breathe poison gas (150) every 450+d450 turns"},
	{6, "breathe multi-hued (250) every 225+d225 turns"},
	{10, "breathe light/darkness (200) every 300+d300 turns"},
	{12, "breathe sound/shards (230) every 300+d300 turns"},
	{14, "breathe confusion (120) every 450+d450 turns"},
	{16, "breathe sound (130) every 450+d450 turns"},
	{18, "breathe chaos/disenchant (220) every 300+d300 turns"},
	{20, "breathe balance (250) every 300+d300 turns"},
	{30, "breathe the elements (300) every 300+d300 turns"},
};

// Each row pairs a flag bit with its line. The lines give neither the size nor the sign of the
// bonus, so a penalty reads the same as a gain.
constexpr FlagLine f1_abilities[] = {
	{TR1_STR, "It affects your strength."},
	{TR1_INT, "It affects your intelligence."},
	{TR1_WIS, "It affects your wisdom."},
	{TR1_DEX, "It affects your dexterity."},
	{TR1_CON, "It affects your constitution."},
	{TR1_CHR, "It affects your charisma."},
	{TR1_STEALTH, "It affects your stealth."},
	{TR1_SEARCH, "It affects your searching."},
	{TR1_INFRA, "It affects your infravision."},
	{TR1_TUNNEL, "It affects your ability to tunnel."},
	{TR1_SPEED, "It affects your speed."},
	{TR1_BLOWS, "It affects your attack speed."},
	{TR1_SHOTS, "It affects your shooting speed."},
	{TR1_MIGHT, "It affects your shooting power."},
};

// Slaying jellies and mecha is told by no line.
constexpr FlagLine f1_slays[] = {
	{TR1_SLAY_ANIMAL, "It is especially deadly against natural creatures."},
	{TR1_SLAY_EVIL, "It fights against evil with holy fury."},
	{TR1_SLAY_UNDEAD, "It strikes at undead with holy wrath."},
	{TR1_SLAY_DEMON, "It strikes at demons with holy wrath."},
	{TR1_SLAY_SENTAI, "It is especially deadly against sentai."},
	{TR1_SLAY_TROLL, "It is especially deadly against trolls."},
	{TR1_SLAY_GIANT, "It is especially deadly against giants."},
	{TR1_SLAY_DRAGON, "It is especially deadly against dragons."},
	{TR1_KILL_DRAGON, "It is a great bane of dragons."},
};

constexpr FlagLine f1_brands[] = {
	{TR1_BRAND_ACID, "It does extra damage from acid."},
	{TR1_BRAND_ELEC, "It does extra damage from electricity."},
	{TR1_BRAND_FIRE, "It does extra damage from fire."},
	{TR1_BRAND_COLD, "It does extra damage from frost."},
	{TR1_BRAND_POIS, "It does extra damage from poison."},
};

constexpr FlagLine f2_sustains[] = {
	{TR2_SUST_STR, "It sustains your strength."},
	{TR2_SUST_INT, "It sustains your intelligence."},
	{TR2_SUST_WIS, "It sustains your wisdom."},
	{TR2_SUST_DEX, "It sustains your dexterity."},
	{TR2_SUST_CON, "It sustains your constitution."},
	{TR2_SUST_CHR, "It sustains your charisma."},
};

// An immunity makes the matching resistance not worth a line.
struct ElementLine {
	// Tested first; when this bit is set, the resistance below is not looked at.
	u32b im;
	cptr im_text;
	u32b res;
	cptr res_text;
};

// Only these four elements have an immunity line, which is why they stay out of the plain
// resistance table.
constexpr ElementLine f2_elements[] = {
	{TR2_IM_ACID, "It provides immunity to acid.", TR2_RES_ACID, "It provides resistance to acid."},
	{TR2_IM_ELEC, "It provides immunity to electricity.", TR2_RES_ELEC,
	 "It provides resistance to electricity."},
	{TR2_IM_FIRE, "It provides immunity to fire.", TR2_RES_FIRE, "It provides resistance to fire."},
	{TR2_IM_COLD, "It provides immunity to cold.", TR2_RES_COLD, "It provides resistance to cold."},
};

constexpr FlagLine f2_resists[] = {
	{TR2_RES_POIS, "It provides resistance to poison."},
	{TR2_RES_FEAR, "It provides resistance to fear."},
	{TR2_RES_LITE, "It provides resistance to light."},
	{TR2_RES_DARK, "It provides resistance to dark."},
	{TR2_RES_BLIND, "It provides resistance to blindness."},
	{TR2_RES_CONFU, "It provides resistance to confusion."},
	{TR2_RES_SOUND, "It provides resistance to sound."},
	{TR2_RES_SHARD, "It provides resistance to shards."},
	{TR2_RES_NEXUS, "It provides resistance to nexus."},
	{TR2_RES_NETHR, "It provides resistance to nether."},
	{TR2_RES_CHAOS, "It provides resistance to chaos."},
	{TR2_RES_DISEN, "It provides resistance to disenchantment."},
};

constexpr FlagLine f3_abilities[] = {
	{TR3_SLOW_DIGEST, "It slows your metabolism."},
	{TR3_FEATHER, "It induces feather falling."},
	{TR3_LITE, "It provides permanent light."},
	{TR3_REGEN, "It speeds your regenerative powers."},
	{TR3_TELEPATHY, "It gives telepathic powers."},
	{TR3_SEE_INVIS, "It allows you to see invisible monsters."},
	{TR3_FREE_ACT, "It provides immunity to paralysis."},
	{TR3_HOLD_LIFE, "It provides resistance to life draining."},
};

// Not being edible is told by no line.
constexpr FlagLine f3_powers[] = {
	{TR3_IMPACT, "It induces earthquakes."},
	{TR3_DUST, "It launches monsters into the air."},
	{TR3_SUMMON, "It summons monsters randomly."},
	{TR3_TELEPORT, "It induces random teleportation."},
	{TR3_AGGRAVATE, "It aggravates nearby creatures."},
	{TR3_DRAIN_EXP, "It drains experience."},
	{TR3_BLESSED, "It has been blessed by the gods."},
	{TR3_COOKABLE, "It is cookable."},
};

// Used only when at least one of the four bits is missing; a full set is told by a single line
// instead.
constexpr FlagLine f3_ignores[] = {
	{TR3_IGNORE_ACID, "It cannot be harmed by acid."},
	{TR3_IGNORE_ELEC, "It cannot be harmed by electricity."},
	{TR3_IGNORE_FIRE, "It cannot be harmed by fire."},
	{TR3_IGNORE_COLD, "It cannot be harmed by cold."},
};

constexpr u32b TR3_IGNORE_ALL = TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD;

// Collects lines up to the caller's array size.
class Lines {
public:
	// A negative length counts as zero, so nothing is then written through info.
	Lines(cptr *info, int len) : info_(info), len_(len > 0 ? len : 0) {}
	void add(cptr line)
	{
		// Lines past the end are dropped silently and n_ stays put, so 0 <= n_ <= len_ holds at
		// all times.
		if (n_ < len_) info_[n_++] = line;
	}
	// The table is taken by array reference so that N is deduced; a new row needs no count changed
	// here.
	template <std::size_t N>
	void add_flags(u32b flags, const FlagLine (&table)[N])
	{
		for (const FlagLine &f : table)
			if (flags & f.first) add(f.second);
	}
	// Counts the lines stored, not those offered, so a caller may use it directly as a loop bound
	// over its array.
	int count() const { return n_; }

private:
	// The caller's array, borrowed and not freed here.
	cptr *info_;
	int len_;
	int n_ = 0;
};

// The row after which the screen is full and the lines go on on a new page.
constexpr int LAST_LINE_ROW = 21;

}  // namespace

// Assembles the flags itself with object_flags, without regard to what the player knows; a caller
// that must not reveal too much has to test its own flags first, as identify_fully_aux2 does.
cptr item_activation(const object_type *o_ptr)
{
	u32b f1 = 0, f2 = 0, f3 = 0;
	object_flags(o_ptr, &f1, &f2, &f3);
	if (!(f3 & TR3_ACTIVATE)) return nullptr;

	// Both paths inside return, so an artifact that is also dragon scale mail never gets a breath
	// text from the table.
	if (const artifact_type *a_ptr = object_artifact(o_ptr)) {
		// Valid indices are 0 to 47; an activation of 48 or more yields null instead of reading
		// past the table.
		if (a_ptr->activation >= MAX_ACT_DESCRIPTION) return nullptr;
		return act_description[a_ptr->activation];
	}

	if (o_ptr->tval == TV_DRAGON_SCALE_MAIL) {
		// The svals have gaps (6 is followed by 10), so the table is searched rather than indexed;
		// an sval without a row falls through to null.
		for (const auto &b : dragon_breaths)
			if (b.first == o_ptr->sval) return b.second;
	}
	return nullptr;
}

// Only the flag lines follow the mode. The light, curse and hidden-power lines also depend on the
// object's tval, ident or xtra1, so they can appear in either mode.
int identify_fully_aux2(const object_type *o_ptr, int mode, cptr *info, int len)
{
	u32b f1 = 0, f2 = 0, f3 = 0;
	object_flags_aux(mode, o_ptr, &f1, &f2, &f3);

	Lines lines(info, len);

	if (f3 & TR3_ACTIVATE) {
		// The text is fetched before the lead-in line is added, so the three lines are offered
		// together or not at all.
		if (cptr act = item_activation(o_ptr)) {
			lines.add("It can be activated for...");
			lines.add(act);
			lines.add("...if it is being worn.");
		}
	}

	if (o_ptr->tval == TV_LITE) {
		// The artifact test comes first, so an artifact light gets radius 3 whatever its sval.
		if (object_artifact(o_ptr))
			lines.add("It provides light (radius 3) forever.");
		else if (o_ptr->sval == SV_LITE_LANTERN)
			lines.add("It provides light (radius 2) when fueled.");
		else
			lines.add("It provides light (radius 1) when fueled.");
	}

	lines.add_flags(f1, f1_abilities);
	lines.add_flags(f1, f1_slays);
	lines.add_flags(f1, f1_brands);
	lines.add_flags(f2, f2_sustains);
	for (const ElementLine &e : f2_elements) {
		// An object with both bits gives one line: immune and resistant to fire reports only the
		// immunity.
		if (f2 & e.im)
			lines.add(e.im_text);
		else if (f2 & e.res)
			lines.add(e.res_text);
	}
	lines.add_flags(f2, f2_resists);
	lines.add_flags(f3, f3_abilities);
	lines.add_flags(f3, f3_powers);

	const bool known = object_known_p(o_ptr);
	// The ident bit decides whether a curse is told at all; the flags only choose its strength,
	// strongest first, so at most one curse line appears.
	if (known && (o_ptr->ident & IDENT_CURSED)) {
		if (f3 & TR3_PERMA_CURSE)
			lines.add("It is permanently cursed.");
		else if (f3 & TR3_HEAVY_CURSE)
			lines.add("It is heavily cursed.");
		else
			lines.add("It is cursed.");
	}

	// Compares with the whole mask because a plain test would be true for any single bit. Acid and
	// fire alone fail here and give their two separate lines.
	if ((f3 & TR3_IGNORE_ALL) == TR3_IGNORE_ALL)
		lines.add("It cannot be harmed by the elements.");
	else
		lines.add_flags(f3, f3_ignores);

	if (known && !(o_ptr->ident & IDENT_FULLY) && (o_ptr->xtra1 || object_artifact(o_ptr)))
		lines.add("It might have hidden powers.");

	return lines.count();
}

int identify_random_gen(const object_type *o_ptr, cptr *info, int len)
{
	return identify_fully_aux2(o_ptr, OBJECT_FLAGS_RANDOM, info, len);
}

bool identify_fully_aux(const object_type *o_ptr)
{
	cptr text = nullptr;
	// An artifact's description is shown only once the object is known; its flag lines below do
	// not wait for that.
	if (object_known_p(o_ptr)) {
		const artifact_type *a_ptr = object_artifact(o_ptr);
		// The text field is an offset into a_text, and 0 means that there is no description.
		if (a_ptr && a_text && a_ptr->text) text = a_text + a_ptr->text;
	}

	// The fullest object gives 75 lines: 3 for activation, 1 for light, 66 from the ability, slay,
	// brand, sustain, element, resistance and power tables, 1 for a curse, 3 for ignored elements
	// and 1 for hidden powers. When adding table rows, raise IDENTIFY_MAX_LINES to match, or the
	// last lines are lost.
	std::array<cptr, IDENTIFY_MAX_LINES> info{};
	const int n = identify_fully_aux2(o_ptr, OBJECT_FLAGS_KNOWN, info.data(), static_cast<int>(info.size()));
	// Leaves before screen_save, so this return needs no matching screen_load.
	if (!text && n == 0) return false;

	screen_save();
	Term_clear();

	move_cursor(1, 0);
	if (text) {
		roff(text);
		roff("\n\n");
	}

	// The header goes where the text ended; a text that ran off the bottom
	// leaves its header on the last row.
	int x = 0;
	int y = 1;
	int w = 80;
	int h = 24;
	Term_get_size(&w, &h);
	// On a 24-row screen the fallback row is 23.
	if (Term_locate(&x, &y) || y >= h) y = h - 1;
	prt(" Item Attributes:", y, 0);

	// With the header on row 5, lines fill rows 6 to 21, which is 16 on the first page. With the
	// header on row 23, row starts at 24 and the first line already goes to a new page.
	int row = y + 1;
	for (int i = 0; i < n; i++) {
		// A page holds lines down to its last row; the rest go on the next.
		if (row > LAST_LINE_ROW) {
			prt("-- more --", 22, 0);
			inkey();
			Term_clear();
			prt("     Item Attributes:", 1, 0);
			// The header is on row 1 here, so a following page holds 20 lines, on rows 2 to 21.
			row = 2;
		}
		prt(info[i], row, 0);
		row++;
	}

	// After a full page row is 22, just below the last line; the clamp keeps the prompt on screen
	// when the header was on the bottom row.
	prt("[Press any key to continue]", row < h ? row : h - 1, 0);
	inkey();
	// Pairs with the screen_save above; a new exit between the two must also restore the screen.
	screen_load();
	return true;
}
