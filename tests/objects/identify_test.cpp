// The identification text: which lines each known power gives and in what
// order, what known and random modes reveal, the activation texts, and the
// paged screen as the player sees it at every key wait.
#include "objects/identify.h"

#include "files/options.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "world/dungeon.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Each list starts at 1, leaving record 0 blank, and its last name is the size of its table:
// K_RING is 5, so K_MAX is 6. A new entry goes before that last name, or the vectors and limits
// come out too short.
enum : s16b { K_SWORD = 1, K_TORCH, K_LANTERN, K_DSM, K_RING, K_MAX };
enum : byte { A_BLADE = 1, A_STAR, ARTS_MAX };
enum : byte { E_RESIST = 1, EGOS_MAX };

// The artifact text buffer: offset 0 is no text.
constexpr char kArtText[] =
	"\0A blade forged in the first dawn of the world, it still hums with the light of that "
	"morning and never dulls.";
// An offset into kArtText, not a length. The octal escape ends before the A, which is no octal
// digit, so byte 0 is the zero and byte 1 is the first letter of the text.
constexpr u32b kBladeText = 1;

// Points the global tables at small private ones that a test may edit at will. The objects under
// test are built by make() or artifact(), and lines() turns what the library says of them into
// strings that can be compared.
class IdentifyTest : public ::testing::Test {
protected:
	// Runs after all members are built, so the guards below already hold the earlier globals when
	// the first of them is changed here.
	void SetUp() override
	{
		// The limits must match the sizes of the vectors, since both come from the same
		// enumerators: five kinds plus the blank one give k_max 6.
		limits_.k_max = K_MAX;
		limits_.a_max = ARTS_MAX;
		limits_.e_max = EGOS_MAX;
		z_info = &limits_;
		k_info = kinds_.data();
		a_info = arts_.data();
		e_info = egos_.data();
		// A string copy would stop at once on the zero at offset 0. Counting with sizeof takes in
		// that byte, the text and the closing zero, which is also the size text_ was given.
		std::memcpy(text_.data(), kArtText, sizeof(kArtText));
		a_text = text_.data();

		kind(K_SWORD, TV_SWORD, 1);
		kind(K_TORCH, TV_LITE, SV_LITE_TORCH);
		kind(K_LANTERN, TV_LITE, SV_LITE_LANTERN);
		// kind() returns the record itself, so the flag lands in the table. The mail and the ring
		// both carry the activation flag, but only the mail has texts, which lets the tests tell
		// the flag from the text.
		kind(K_DSM, TV_DRAGON_SCALE_MAIL, 1).flags3 = TR3_ACTIVATE;
		kind(K_RING, TV_RING, 0).flags3 = TR3_ACTIVATE;

		// The blade mixes powers that show at different stages: the strength bonus and the acid
		// ignore on plain identification, the slaying, the fire resistance and the activation only
		// on full identification.
		artifact_type &blade = arts_[A_BLADE];
		blade.tval = TV_SWORD;
		blade.sval = 1;
		blade.text = kBladeText;
		blade.activation = 10;
		blade.flags1 = TR1_STR | TR1_SLAY_EVIL;
		blade.flags2 = TR2_RES_FIRE;
		blade.flags3 = TR3_ACTIVATE | TR3_IGNORE_ACID;

		// The activation stays 0, which is a real entry ("illumination") and not a mark for none.
		arts_[A_STAR].tval = TV_LITE;
		arts_[A_STAR].sval = 2;
		arts_[A_STAR].flags3 = TR3_ACTIVATE;

		egos_[E_RESIST].flags2 = TR2_RES_ACID;

		// The key reader and the message line in a quiet state (the
		// message capture has made the log and a living character).
		std::fill(std::begin(op_ptr->opt), std::end(op_ptr->opt), false);
		// No key may be left over from an earlier test, or the screen tests would take it in place
		// of a scripted one.
		inkey_next = nullptr;
		inkey_base = inkey_xtra = inkey_scan = inkey_flag = false;
		msg_flag = false;
		// Both counters start at 0 so that the screen tests can check that every saved screen was
		// given back.
		screen_depth = 0;
		character_icky = 0;
	}

	// Fills a record of the fixture's own table and returns it for further changes. Only these
	// three fields are written, so flags set earlier stay, and k_idx must lie below K_MAX.
	object_kind &kind(int k_idx, int tval, int sval)
	{
		object_kind &k = kinds_[k_idx];
		k.tval = static_cast<byte>(tval);
		k.sval = static_cast<byte>(sval);
		k.cost = 100;
		return k;
	}

	// The ident bits are added to whatever object_prep set, not put in its place. A test that
	// needs exact bits assigns o.ident afterwards, as the curse test does. Flags of the kind
	// should be changed before the call.
	static object_type make(int k_idx, byte ident = IDENT_KNOWN)
	{
		object_type o{};
		object_prep(&o, k_idx);
		o.ident |= ident;
		return o;
	}

	// Only name1 ties the object to the artifact; its class and sub-kind are those of the base
	// kind. The star is therefore prepared as a torch and anything else as a sword, to keep the
	// class in step with the record.
	static object_type artifact(byte a_idx, byte ident)
	{
		object_type o = make(a_idx == A_STAR ? K_TORCH : K_SWORD, ident);
		o.name1 = a_idx;
		return o;
	}

	// Copies the first n pointers into strings at once, so a result can be kept and compared after
	// later calls. The 128 slots leave the lists of these tests uncut; the limit itself has a test
	// of its own.
	static Lines lines(const object_type &o, int mode = OBJECT_FLAGS_KNOWN)
	{
		std::array<cptr, 128> info{};
		const int n = identify_fully_aux2(&o, mode, info.data(), static_cast<int>(info.size()));
		return Lines(info.begin(), info.begin() + n);
	}

	// The tables are declared before the guards because members die in reverse order: the guards
	// go first, while the vectors the globals point at still exist.
	maxima limits_{};
	std::vector<object_kind> kinds_ = std::vector<object_kind>(K_MAX);
	std::vector<artifact_type> arts_ = std::vector<artifact_type>(ARTS_MAX);
	std::vector<ego_item_type> egos_ = std::vector<ego_item_type>(EGOS_MAX);
	std::vector<char> text_ = std::vector<char>(sizeof(kArtText));

private:
	// Each guard is given its global while the fixture is being built, before SetUp redirects it.
	// A test that changes another global needs another guard here.
	GlobalGuard<decltype(z_info)> keep_z_{z_info};
	GlobalGuard<decltype(k_info)> keep_k_{k_info};
	GlobalGuard<decltype(a_info)> keep_a_{a_info};
	GlobalGuard<decltype(e_info)> keep_e_{e_info};
	GlobalGuard<decltype(a_text)> keep_a_text_{a_text};
	GlobalGuard<player_other> keep_options_{*op_ptr};
	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(screen_depth)> keep_depth_{screen_depth};
	GlobalGuard<decltype(character_icky)> keep_icky_{character_icky};
	// Declared last, so it is built after the guards and dies before them.
	MessageCapture log_;
};

std::string trimmed(std::string row)
{
	// On a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole row goes.
	// For "ab  " the last letter is at 1 and erasing starts at 2.
	row.erase(row.find_last_not_of(' ') + 1);
	return row;
}

// Every row the device showed each time the game waited for a key, trimmed,
// with the empty rows at the bottom dropped.
std::vector<Lines> screens_at_waits(const HeadlessTerm &t)
{
	std::vector<Lines> out;
	for (const std::vector<std::string> &rows : t.screens_at_waits()) {
		// Blank rows are dropped only from the bottom. Those at the top and in the middle stay, so
		// the index of a line is still its row on the screen, and the expected pages begin with an
		// empty string.
		Lines screen;
		for (const std::string &r : rows) screen.push_back(trimmed(r));
		while (!screen.empty() && screen.back().empty()) screen.pop_back();
		out.push_back(screen);
	}
	return out;
}

// ---- Activation texts ------------------------------------------------------

TEST_F(IdentifyTest, ActivationTextComesFromTheArtifactOrTheDragonBreath)
{
	// The rows set the object's sub-kind and the blade's activation apart from each other, to show
	// that an artifact is looked up by its record and dragon mail by its sub-kind. Entry 47 still
	// has a text and 48 has none.
	struct Case {
		const char *name;
		int k_idx;
		int sval;        // for dragon scale mail; -1 keeps the kind's
		byte name1;
		int activation;  // of the blade; -1 keeps it
		u32b kind_f3;
		const char *text;  // null: none
	} cases[] = {
		{"plain sword", K_SWORD, -1, 0, -1, 0, nullptr},
		{"artifact 0", K_SWORD, -1, A_BLADE, 0, 0, "illumination"},
		{"artifact 10", K_SWORD, -1, A_BLADE, 10, 0, "fire bolt (9d8)"},
		{"artifact 47", K_SWORD, -1, A_BLADE, 47, 0, "Iai (120)"},
		{"activation past the table", K_SWORD, -1, A_BLADE, 48, 0, nullptr},
		{"activatable kind, no artifact", K_RING, -1, 0, -1, 0, nullptr},
		{"dragon 1", K_DSM, 1, 0, -1, 0, "breathe acid (130) every 450+d450 turns"},
		{"dragon 6", K_DSM, 6, 0, -1, 0, "breathe multi-hued (250) every 225+d225 turns"},
		{"dragon 20", K_DSM, 20, 0, -1, 0, "breathe balance (250) every 300+d300 turns"},
		{"dragon 30", K_DSM, 30, 0, -1, 0, "breathe the elements (300) every 300+d300 turns"},
		{"dragon with no breath", K_DSM, 7, 0, -1, 0, nullptr},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		// No ident bit is set: the text is found whether or not the player knows the object.
		// Hiding it is left to the code that builds the lines.
		object_type o = make(c.k_idx, 0);
		// Changed on the object and not on the kind, so the next row starts from the kind's own
		// value again.
		if (c.sval >= 0) o.sval = static_cast<byte>(c.sval);
		o.name1 = c.name1;
		// Written for every row, with 10 standing in for -1, so that a value such as 48 does not
		// carry over to the rows that follow.
		arts_[A_BLADE].activation = static_cast<byte>(c.activation >= 0 ? c.activation : 10);
		cptr got = item_activation(&o);
		if (c.text) {
			EXPECT_STREQ(got, c.text);
		} else {
			EXPECT_EQ(got, nullptr);
		}
	}

	// Without the activation flag nothing activates, whatever the record.
	arts_[A_BLADE].flags3 = 0;
	// The last row left the activation at 10, a valid entry, so a null here can come only from the
	// cleared flag.
	object_type o = artifact(A_BLADE, IDENT_KNOWN);
	EXPECT_EQ(item_activation(&o), nullptr);
	EXPECT_STREQ(act_description[17], "typhoons (100)");
	EXPECT_STREQ(act_description[40], "Shi o Osoneru Kokoro Nari (200)");
}

// ---- Lines of the flags ----------------------------------------------------

TEST_F(IdentifyTest, EachGroupOfPowersGivesItsLinesInItsOwnOrder)
{
	// Wide masks stand for whole groups. 0xFF3F has bits 0 to 5 and 8 to 15, hence 14 lines;
	// 0xFFF00000 has the top 12 bits, hence 12 resistances. The expected order is that of the
	// lines, which need not be that of the flags: the poison brand comes last.
	struct Case {
		const char *name;
		u32b f1, f2, f3;
		Lines want;
	} cases[] = {
		{"nothing", 0, 0, 0, {}},
		{"stats and abilities",
		 0xFF3FU, 0, 0,
		 {"It affects your strength.", "It affects your intelligence.", "It affects your wisdom.",
		  "It affects your dexterity.", "It affects your constitution.", "It affects your charisma.",
		  "It affects your stealth.", "It affects your searching.", "It affects your infravision.",
		  "It affects your ability to tunnel.", "It affects your speed.", "It affects your attack speed.",
		  "It affects your shooting speed.", "It affects your shooting power."}},
		{"slays, jellies and mecha untold",
		 TR1_SLAY_ANIMAL | TR1_SLAY_EVIL | TR1_SLAY_UNDEAD | TR1_SLAY_DEMON | TR1_SLAY_SENTAI |
			 TR1_SLAY_TROLL | TR1_SLAY_GIANT | TR1_SLAY_DRAGON | TR1_KILL_DRAGON | TR1_SLAY_JELLY |
			 TR1_SLAY_MECHA,
		 0, 0,
		 {"It is especially deadly against natural creatures.", "It fights against evil with holy fury.",
		  "It strikes at undead with holy wrath.", "It strikes at demons with holy wrath.",
		  "It is especially deadly against sentai.", "It is especially deadly against trolls.",
		  "It is especially deadly against giants.", "It is especially deadly against dragons.",
		  "It is a great bane of dragons."}},
		{"brands, poison last",
		 TR1_BRAND_POIS | TR1_BRAND_ACID | TR1_BRAND_ELEC | TR1_BRAND_FIRE | TR1_BRAND_COLD, 0, 0,
		 {"It does extra damage from acid.", "It does extra damage from electricity.",
		  "It does extra damage from fire.", "It does extra damage from frost.",
		  "It does extra damage from poison."}},
		{"sustains",
		 0, 0x3FU, 0,
		 {"It sustains your strength.", "It sustains your intelligence.", "It sustains your wisdom.",
		  "It sustains your dexterity.", "It sustains your constitution.", "It sustains your charisma."}},
		{"immunity hides the resistance",
		 0, TR2_IM_FIRE | TR2_RES_FIRE | TR2_RES_ACID | TR2_IM_COLD, 0,
		 {"It provides resistance to acid.", "It provides immunity to fire.", "It provides immunity to cold."}},
		{"the four elements",
		 0, TR2_RES_ACID | TR2_RES_ELEC | TR2_RES_FIRE | TR2_IM_ELEC | TR2_RES_COLD, 0,
		 {"It provides resistance to acid.", "It provides immunity to electricity.",
		  "It provides resistance to fire.", "It provides resistance to cold."}},
		{"other resistances",
		 0, 0xFFF00000U, 0,
		 {"It provides resistance to poison.", "It provides resistance to fear.",
		  "It provides resistance to light.", "It provides resistance to dark.",
		  "It provides resistance to blindness.", "It provides resistance to confusion.",
		  "It provides resistance to sound.", "It provides resistance to shards.",
		  "It provides resistance to nexus.", "It provides resistance to nether.",
		  "It provides resistance to chaos.", "It provides resistance to disenchantment."}},
		{"abilities",
		 0, 0, 0xFFU,
		 {"It slows your metabolism.", "It induces feather falling.", "It provides permanent light.",
		  "It speeds your regenerative powers.", "It gives telepathic powers.",
		  "It allows you to see invisible monsters.", "It provides immunity to paralysis.",
		  "It provides resistance to life draining."}},
		{"other powers, not eating untold",
		 0, 0, TR3_COOKABLE | TR3_BLESSED | TR3_DRAIN_EXP | TR3_AGGRAVATE | TR3_TELEPORT | TR3_SUMMON |
			 TR3_DUST | TR3_IMPACT | TR3_NO_EAT,
		 {"It induces earthquakes.", "It launches monsters into the air.", "It summons monsters randomly.",
		  "It induces random teleportation.", "It aggravates nearby creatures.", "It drains experience.",
		  "It has been blessed by the gods.", "It is cookable."}},
		{"all four ignores in one line",
		 0, 0, TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD,
		 {"It cannot be harmed by the elements."}},
		{"some ignores",
		 0, 0, TR3_IGNORE_ACID | TR3_IGNORE_FIRE | TR3_IGNORE_COLD,
		 {"It cannot be harmed by acid.", "It cannot be harmed by fire.", "It cannot be harmed by cold."}},
		{"flags that tell nothing",
		 0, 0, TR3_EASY_KNOW | TR3_HIDE_TYPE | TR3_SHOW_MODS | TR3_INSTA_ART | TR3_LIGHT_CURSE, {}},
		{"one of every group, in group order",
		 TR1_BRAND_FIRE | TR1_SLAY_EVIL | TR1_SPEED, TR2_RES_POIS | TR2_RES_COLD | TR2_SUST_CON,
		 TR3_IGNORE_FIRE | TR3_BLESSED | TR3_REGEN,
		 {"It affects your speed.", "It fights against evil with holy fury.",
		  "It does extra damage from fire.", "It sustains your constitution.",
		  "It provides resistance to cold.", "It provides resistance to poison.",
		  "It speeds your regenerative powers.", "It has been blessed by the gods.",
		  "It cannot be harmed by fire."}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		// The flags go into the kind, and the object is made afterwards, so each row replaces all
		// three words and nothing remains of the row before.
		kinds_[K_SWORD].flags1 = c.f1;
		kinds_[K_SWORD].flags2 = c.f2;
		kinds_[K_SWORD].flags3 = c.f3;
		object_type o = make(K_SWORD);
		// Some rows carry curse flags. Without the cursed bit these must tell nothing, so the bit
		// is cleared in case making the object set it.
		o.ident &= static_cast<byte>(~IDENT_CURSED);
		EXPECT_EQ(lines(o), c.want);
		// Nothing is told of an object the player does not know.
		o.ident = 0;
		EXPECT_EQ(lines(o), Lines{});
	}
}

// A curse line needs three things at once: the known bit, the cursed bit and a curse flag. Only
// the strongest flag is told, so permanent, heavy and light together give the permanent line
// alone.
TEST_F(IdentifyTest, CursesAreToldOnlyOfKnownCursedObjects)
{
	struct Case {
		const char *name;
		byte ident;
		u32b f3;
		Lines want;
	} cases[] = {
		{"permanent", IDENT_KNOWN | IDENT_CURSED, TR3_PERMA_CURSE | TR3_HEAVY_CURSE | TR3_LIGHT_CURSE,
		 {"It is permanently cursed."}},
		{"heavy", IDENT_KNOWN | IDENT_CURSED, TR3_HEAVY_CURSE | TR3_LIGHT_CURSE, {"It is heavily cursed."}},
		{"light", IDENT_KNOWN | IDENT_CURSED, TR3_LIGHT_CURSE, {"It is cursed."}},
		{"curse broken", IDENT_KNOWN, TR3_HEAVY_CURSE, {}},
		{"cursed but unknown", IDENT_CURSED | IDENT_SENSE, TR3_PERMA_CURSE, {}},
		{"with a power before it and an ignore after",
		 IDENT_KNOWN | IDENT_CURSED, TR3_AGGRAVATE | TR3_IGNORE_COLD | TR3_HEAVY_CURSE,
		 {"It aggravates nearby creatures.", "It is heavily cursed.", "It cannot be harmed by cold."}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		kinds_[K_SWORD].flags3 = c.f3;
		object_type o = make(K_SWORD, 0);
		// Assigned and not added, so that "curse broken" really lacks the cursed bit even if
		// making the object had set it.
		o.ident = c.ident;
		EXPECT_EQ(lines(o), c.want);
	}
}

TEST_F(IdentifyTest, LightsTellTheirRadiusWhateverIsKnown)
{
	// With no ident bit nearly everything is hidden, so the radius line standing alone shows that
	// it does not depend on knowledge.
	object_type torch = make(K_TORCH, 0);
	EXPECT_EQ(lines(torch), Lines{"It provides light (radius 1) when fueled."});
	object_type lantern = make(K_LANTERN, 0);
	EXPECT_EQ(lines(lantern), Lines{"It provides light (radius 2) when fueled."});

	// An artifact light shines forever; its light is told after the
	// activation and before the powers.
	arts_[A_STAR].flags1 = TR1_INFRA;
	// The star is made from the torch kind, yet it gives radius 3 and no word of fuel: being an
	// artifact outweighs the sub-kind.
	object_type star = artifact(A_STAR, IDENT_KNOWN | IDENT_FULLY);
	EXPECT_EQ(lines(star), (Lines{"It can be activated for...", "illumination", "...if it is being worn.",
	                              "It provides light (radius 3) forever.", "It affects your infravision."}));
	// Taking the knowledge away removes the activation and the infravision from the same object
	// and leaves only the light.
	star.ident = 0;
	EXPECT_EQ(lines(star), Lines{"It provides light (radius 3) forever."});
}

// Runs one blade through each state of knowledge. Plain identification shows the strength and the
// acid ignore and turns the rest into one hint; full identification replaces the hint with the
// lines themselves. Random mode leaves the ignore out in both states.
TEST_F(IdentifyTest, KnownAndRandomModesRevealWhatIdentificationHasShown)
{
	struct Case {
		const char *name;
		byte ident;
		int mode;
		Lines want;
	} cases[] = {
		{"identified: bonuses and ignores, then a hint", IDENT_KNOWN, OBJECT_FLAGS_KNOWN,
		 {"It affects your strength.", "It cannot be harmed by acid.", "It might have hidden powers."}},
		{"fully identified: everything", IDENT_KNOWN | IDENT_FULLY, OBJECT_FLAGS_KNOWN,
		 {"It can be activated for...", "fire bolt (9d8)", "...if it is being worn.",
		  "It affects your strength.", "It fights against evil with holy fury.",
		  "It provides resistance to fire.", "It cannot be harmed by acid."}},
		{"random mode: beyond the kind, ignores aside", IDENT_KNOWN | IDENT_FULLY, OBJECT_FLAGS_RANDOM,
		 {"It can be activated for...", "fire bolt (9d8)", "...if it is being worn.",
		  "It affects your strength.", "It fights against evil with holy fury.",
		  "It provides resistance to fire."}},
		{"random mode before full identification", IDENT_KNOWN, OBJECT_FLAGS_RANDOM,
		 {"It might have hidden powers."}},
		{"unknown", 0, OBJECT_FLAGS_KNOWN, {}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		object_type o = artifact(A_BLADE, c.ident);
		EXPECT_EQ(lines(o, c.mode), c.want);
	}

	// An ego item with a random resistance: hinted at until fully known,
	// and then the only line of the random mode.
	kinds_[K_SWORD].flags3 = TR3_IGNORE_ELEC;
	// Three sources meet in this object: the kind ignores electricity, the ego type resists acid,
	// and the xtra fields add a resistance of the object's own. Only the last is random.
	object_type ego = make(K_SWORD);
	ego.name2 = E_RESIST;
	ego.xtra1 = OBJECT_XTRA_RESIST;
	// Counting from 0 in the order of the resistance lines, poison, fear, light, dark, the value 3
	// is dark.
	ego.xtra2 = 3;  // dark
	EXPECT_EQ(lines(ego), (Lines{"It provides resistance to acid.", "It cannot be harmed by electricity.",
	                             "It might have hidden powers."}));
	// Full knowledge puts the dark line in its place among the resistances, before the ignore
	// line, and the hint goes away.
	ego.ident |= IDENT_FULLY;
	EXPECT_EQ(lines(ego), (Lines{"It provides resistance to acid.", "It provides resistance to dark.",
	                             "It cannot be harmed by electricity."}));
	std::array<cptr, 8> info{};
	// The fixed acid and electricity lines are left out, so the count is 1. It is asserted first
	// because the next check reads the slot.
	ASSERT_EQ(identify_random_gen(&ego, info.data(), 8), 1);
	EXPECT_STREQ(info[0], "It provides resistance to dark.");
}

TEST_F(IdentifyTest, AnActivatableObjectWithNoActivationTextGetsNoActivationLines)
{
	// The ring is known and has the activation flag but no text. All three activation lines must
	// be missing, not just the middle one, or the player would read a sentence with a hole in it.
	object_type ring = make(K_RING);
	EXPECT_EQ(lines(ring), Lines{});
	object_type dsm = make(K_DSM);
	// The same mail with another sub-kind: 7 has no breath and 14 has one, so the lines follow the
	// object's sub-kind and not the flag.
	dsm.sval = 7;
	EXPECT_EQ(lines(dsm), Lines{});
	dsm.sval = 14;
	EXPECT_EQ(lines(dsm), (Lines{"It can be activated for...", "breathe confusion (120) every 450+d450 turns",
	                             "...if it is being worn."}));
}

// Offers 14 lines to a caller with room for fewer. The result is the number written, 4 here, and
// not the number there would have been.
TEST_F(IdentifyTest, LinesStopAtTheCallersArray)
{
	kinds_[K_SWORD].flags1 = 0xFF3FU;
	object_type o = make(K_SWORD);
	std::array<cptr, 6> info{};
	// The array has two slots more than the limit passed, each with a marker, so that a write past
	// the limit shows up in slot 4.
	info.fill("untouched");
	EXPECT_EQ(identify_fully_aux2(&o, OBJECT_FLAGS_KNOWN, info.data(), 4), 4);
	EXPECT_STREQ(info[3], "It affects your dexterity.");
	EXPECT_STREQ(info[4], "untouched");
	// Room for zero lines, or a negative size, must come back as 0 and not as an error or a huge
	// count.
	EXPECT_EQ(identify_fully_aux2(&o, OBJECT_FLAGS_KNOWN, info.data(), 0), 0);
	EXPECT_EQ(identify_random_gen(&o, info.data(), -1), 0);

	// Every power at once stays within the screen's own array.
	kinds_[K_TORCH].flags1 = kinds_[K_TORCH].flags2 = kinds_[K_TORCH].flags3 = 0xFFFFFFFFU;
	// Setting every bit of both the torch kind and the star brings in all groups at once; the
	// ident bits and the extra power below let curses and random powers count too.
	arts_[A_STAR].flags1 = arts_[A_STAR].flags2 = arts_[A_STAR].flags3 = 0xFFFFFFFFU;
	object_type all = artifact(A_STAR, IDENT_KNOWN | IDENT_FULLY | IDENT_CURSED);
	all.xtra1 = OBJECT_XTRA_POWER;
	// The room given is 128 and not IDENTIFY_MAX_LINES. As long as the constant is smaller, a list
	// that has outgrown it gives a larger count here instead of being cut to fit.
	std::array<cptr, 128> big{};
	EXPECT_LE(identify_fully_aux2(&all, OBJECT_FLAGS_KNOWN, big.data(), 128), IDENTIFY_MAX_LINES);
}

// ---- The screen ------------------------------------------------------------

TEST_F(IdentifyTest, AnObjectWithNothingToTellShowsNothing)
{
	HeadlessTerm t(80, 24);
	object_type unknown = make(K_SWORD, 0);
	// Known but without flags, so it has nothing to say, while the other object may have something
	// but is unknown. Both must return false before a screen is opened.
	object_type plain = make(K_SWORD);
	for (const object_type *o : {&unknown, &plain}) {
		EXPECT_FALSE(identify_fully_aux(o));
		// Sends any pending drawing to the device; without it, text that was written but not yet
		// flushed would escape the check below.
		Term_fresh();
		EXPECT_EQ(t.waits(), 0);
		EXPECT_EQ(t.drawn(), std::vector<std::string>{});
		EXPECT_EQ(screen_depth, 0);
	}
}

TEST_F(IdentifyTest, TheScreenShowsTheArtifactTextThenItsAttributesAndRestoresTheMap)
{
	HeadlessTerm t(80, 24);
	put_str("the map", 5, 20);
	// The map text must be on the device before the screen opens, so that its return afterwards
	// shows a real restore.
	Term_fresh();
	// One key for one page. The blade is only plainly identified, so the short list and the hint
	// fit below the text.
	t.script_keys(" ");
	object_type o = artifact(A_BLADE, IDENT_KNOWN);
	EXPECT_TRUE(identify_fully_aux(&o));
	const std::vector<Lines> screens = screens_at_waits(t);
	EXPECT_EQ(screens,
	          (std::vector<Lines>{{"",
	                               "A blade forged in the first dawn of the world, it still hums with the light of",
	                               "that morning and never dulls.", "", " Item Attributes:",
	                               "It affects your strength.", "It cannot be harmed by acid.",
	                               "It might have hidden powers.", "[Press any key to continue]"}}));
	// The restored screen reaches the device only with this flush; row 5 should then have its 20
	// blanks and the text again.
	Term_fresh();
	EXPECT_EQ(trimmed(t.row_text(5)), "                    the map");
	EXPECT_EQ(screen_depth, 0);
	EXPECT_EQ(character_icky, 0);

	// An artifact text alone is worth a screen; an unknown artifact's is not.
	arts_[A_BLADE].flags1 = arts_[A_BLADE].flags2 = arts_[A_BLADE].flags3 = 0;
	// With no flags and full knowledge there is no attribute line and no hint left, so the text
	// alone must carry the screen.
	o.ident |= IDENT_FULLY;
	// Forgets the first page, so that the count of 1 below belongs to the second call only.
	t.clear_calls();
	t.script_keys(" ");
	EXPECT_TRUE(identify_fully_aux(&o));
	ASSERT_EQ(screens_at_waits(t).size(), 1U);
	EXPECT_EQ(screens_at_waits(t)[0].back(), "[Press any key to continue]");
	EXPECT_EQ(screens_at_waits(t)[0][4], " Item Attributes:");
	o.ident = 0;
	EXPECT_FALSE(identify_fully_aux(&o));
}

TEST_F(IdentifyTest, AnArtifactTextLongerThanTheScreenStillEndsInTheAttributes)
{
	// 300 times 7 letters make 2100, more than the 1920 cells of an 80 by 24 screen, so the text
	// cannot fit however it is wrapped.
	std::string tale;
	for (int i = 0; i < 300; i++) tale += "legend ";
	// The zero in front keeps offset 0 as no text, and kBladeText, which is 1, still finds the
	// first letter.
	std::vector<char> blob(1, '\0');
	blob.insert(blob.end(), tale.begin(), tale.end());
	blob.push_back('\0');
	a_text = blob.data();
	// Drops the activation and the ignore line, so exactly three attribute lines are left for the
	// second page.
	arts_[A_BLADE].flags3 = 0;

	HeadlessTerm t(80, 24);
	t.script_keys("  ");
	object_type o = artifact(A_BLADE, IDENT_KNOWN | IDENT_FULLY);
	EXPECT_TRUE(identify_fully_aux(&o));
	const std::vector<Lines> screens = screens_at_waits(t);
	ASSERT_EQ(screens.size(), 2U);
	// The text runs to the bottom: the header lands on row 23, the last one, and the wait line on
	// row 22. The attributes then start on a fresh page under the indented header.
	EXPECT_EQ(screens[0][23], " Item Attributes:");
	EXPECT_EQ(screens[0][22], "-- more --");
	EXPECT_EQ(screens[1], (Lines{"", "     Item Attributes:", "It affects your strength.",
	                             "It fights against evil with holy fury.", "It provides resistance to fire.",
	                             "[Press any key to continue]"}));
	EXPECT_EQ(screen_depth, 0);
}

TEST_F(IdentifyTest, ALongListGoesOnOnANewPageUnderTheShortHeader)
{
	// The lambda sets the flags before it makes the object, and lines() runs last. The 14 bonuses,
	// 6 sustains and 12 resistances give the 32 lines from which the pages below are cut.
	const Lines abilities = lines([&] {
		kinds_[K_SWORD].flags1 = 0xFF3FU;
		kinds_[K_SWORD].flags2 = 0x3FU | 0xFFF00000U;
		return make(K_SWORD);
	}());
	ASSERT_EQ(abilities.size(), 32U);

	// Row 0 is blank and row 1 the header, so 20 lines fill rows 2 to 21 and the wait line takes
	// row 22. The cases 20 and 21 stand on either side of that edge.
	struct Case {
		std::size_t lines;
		std::size_t pages;
	} cases[] = {{1, 1}, {20, 1}, {21, 2}, {30, 2}, {32, 2}};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.lines);
		// Keep the first c.lines powers of the table above.
		kinds_[K_SWORD].flags1 = kinds_[K_SWORD].flags2 = 0;
		// The 14 bits of 0xFF3F one by one, with the gap at 0x40 and 0x80 left out, in the order
		// in which their lines are told.
		const u32b bits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000};
		for (std::size_t i = 0; i < c.lines; i++) {
			if (i < 14)
				kinds_[K_SWORD].flags1 |= bits[i];
			else if (i < 20)
				kinds_[K_SWORD].flags2 |= 1U << (i - 14);
			else
				kinds_[K_SWORD].flags2 |= 1U << (20 + i - 20);
		}
		object_type o = make(K_SWORD);
		// Checks the choice of flags itself before any page is compared, so a wrong bit is not
		// mistaken for a paging error.
		ASSERT_EQ(lines(o), Lines(abilities.begin(), abilities.begin() + static_cast<long>(c.lines)));

		// A new terminal for each case, so that the waits counted below start from none.
		HeadlessTerm t(80, 24);
		t.script_keys(std::string(c.pages, ' '));
		EXPECT_TRUE(identify_fully_aux(&o));
		const std::vector<Lines> screens = screens_at_waits(t);
		ASSERT_EQ(screens.size(), c.pages);

		const std::size_t first = std::min<std::size_t>(c.lines, 20);
		Lines page1 = {"", " Item Attributes:"};
		page1.insert(page1.end(), abilities.begin(), abilities.begin() + static_cast<long>(first));
		page1.push_back(c.pages == 1 ? "[Press any key to continue]" : "-- more --");
		EXPECT_EQ(screens[0], page1);
		if (c.pages == 2) {
			Lines page2 = {"", "     Item Attributes:"};
			page2.insert(page2.end(), abilities.begin() + 20, abilities.begin() + static_cast<long>(c.lines));
			page2.push_back("[Press any key to continue]");
			EXPECT_EQ(screens[1], page2);
		}
		// Each page must take exactly one key.
		EXPECT_EQ(t.keys_left(), 0);
		EXPECT_EQ(screen_depth, 0);
	}
}

}  // namespace
