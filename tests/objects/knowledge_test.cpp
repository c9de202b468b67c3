// The one "known" test, the knowledge setters, and the flag words each
// mode reports for plain, ego, artifact and random-power objects.

#include "objects/knowledge.h"

#include "objects/object_world.h"

#include <gtest/gtest.h>

namespace {

// Holds one object's three flag words so that a table row can be compared in one check. The
// defaulted comparison covers all three words, so a stray bit in one of them fails the row.
struct Flags {
	u32b f1, f2, f3;
	bool operator==(const Flags &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Flags &f)
{
	return os << std::hex << "{" << f.f1 << ", " << f.f2 << ", " << f.f3 << "}";
}

// The words start at 1 rather than 0, so a word that object_flags_aux neither clears nor writes
// leaves a stray low bit where a row expects zero.
Flags flags_of(int mode, const object_type &o)
{
	Flags f{1, 1, 1};
	object_flags_aux(mode, &o, &f.f1, &f.f2, &f.f3);
	return f;
}

}  // namespace

TEST(ObjectKnowledge, KnownMeansIdentifiedOrAnAwareEasyKind)
{
	ObjectWorld w;
	struct Case {
		int k_idx;
		bool aware;
		byte ident;
		bool known;
	};
	const Case cases[] = {
		{K_POTION, false, 0, false},
		{K_POTION, true, 0, false},  // aware of the kind is not knowing the object
		{K_POTION, false, IDENT_KNOWN, true},
		{K_FOOD, false, 0, false},   // easy to know, but not yet aware
		{K_FOOD, true, 0, true},
		{K_FOOD, true, IDENT_SENSE, true},
		{K_SWORD, true, IDENT_FULLY, false},  // fully without known is not known
	};
	for (const Case &c : cases) {
		// Awareness belongs to the kind, not the object, and outlives one pass of the loop. Each
		// row therefore sets it again; otherwise the third potion row would inherit true from the
		// second.
		w.kinds()[c.k_idx].aware = c.aware;
		object_type o = ObjectWorld::make(c.k_idx);
		o.ident = c.ident;
		EXPECT_EQ(object_known_p(&o), c.known) << c.k_idx << " " << c.aware << " " << int(c.ident);
		EXPECT_EQ(object_aware_p(&o), c.aware);
	}
}

TEST(ObjectKnowledge, SettersClearFeelingsAndMarkTheKind)
{
	ObjectWorld w;
	object_type o = ObjectWorld::make(K_SWORD);
	o.ident = IDENT_SENSE | IDENT_EMPTY | IDENT_CURSED | IDENT_FIXED;
	o.discount = INSCRIP_AVERAGE;
	object_known(&o);
	// Becoming known drops the sense and empty bits along with the feeling, but the cursed and
	// fixed bits must survive.
	EXPECT_EQ(o.ident, IDENT_KNOWN | IDENT_CURSED | IDENT_FIXED);
	EXPECT_EQ(o.discount, 0);

	o.discount = 30;  // a plain discount stays
	object_known(&o);
	EXPECT_EQ(o.discount, 30);

	// Trying and becoming aware are separate steps: after object_tried the kind still counts as
	// not aware, and object_aware then changes this kind alone.
	EXPECT_FALSE(object_tried_p(&o));
	object_tried(&o);
	EXPECT_TRUE(object_tried_p(&o));
	EXPECT_FALSE(w.kinds()[K_SWORD].aware);
	object_aware(&o);
	EXPECT_TRUE(w.kinds()[K_SWORD].aware);
	EXPECT_FALSE(w.kinds()[K_POTION].aware);
}

TEST(ObjectFlags, EachModeReportsWhatItShould)
{
	ObjectWorld w;
	object_kind &k = w.kinds()[K_SWORD];
	// One distinct bit in each word lets a wrong result be traced to the kind, the ego or the
	// artifact it came from.
	k.flags1 = TR1_SLAY_ANIMAL;
	k.flags2 = TR2_SUST_CON;
	k.flags3 = TR3_ACTIVATE;
	const artifact_type &a = a_info[A_BLADE];
	constexpr u32b ignore = TR3_IGNORE_ACID | TR3_IGNORE_FIRE;

	object_type plain = ObjectWorld::make(K_SWORD);
	object_type ego = plain;
	ego.name2 = E_SPEED;
	object_type art = plain;
	art.name1 = A_BLADE;
	// Built from the ego, so it carries both the ego's flags and a random power. Resist powers
	// count from bit 20 of flags2, so 4 gives bit 24, the blindness resistance.
	object_type extra = ego;
	extra.xtra1 = OBJECT_XTRA_RESIST;
	extra.xtra2 = 4;  // RES_BLIND

	struct Case {
		const char *what;
		object_type o;
		byte ident;
		Flags full, known, random;
	};
	const Flags kind_f{TR1_SLAY_ANIMAL, TR2_SUST_CON, TR3_ACTIVATE};
	const Flags ego_f{TR1_SLAY_ANIMAL | TR1_SPEED, TR2_SUST_CON, TR3_ACTIVATE | TR3_FREE_ACT};
	// An artifact's own words replace those of the kind, whereas an ego's are added to them, as
	// ego_f shows.
	const Flags art_f{a.flags1, a.flags2, a.flags3};
	const Flags zero{0, 0, 0};
	const Flags extra_f{ego_f.f1, ego_f.f2 | TR2_RES_BLIND, ego_f.f3};
	const Case cases[] = {
		{"plain unknown", plain, 0, kind_f, zero, zero},
		{"plain known", plain, IDENT_KNOWN, kind_f, kind_f, zero},
		{"ego unknown", ego, 0, ego_f, zero, zero},
		{"ego known", ego, IDENT_KNOWN, ego_f, ego_f, zero},
		{"artifact unknown", art, 0, art_f, zero, zero},
		// Identified: only the artifact's pval abilities and ignore bits of
		// its own, the kind's flags2.
		{"artifact known", art, IDENT_KNOWN, art_f, {TR1_STR | TR1_SPEED, TR2_SUST_CON, ignore}, zero},
		{"artifact fully", art, IDENT_KNOWN | IDENT_FULLY, art_f, art_f, {a.flags1, a.flags2, TR3_SEE_INVIS}},
		// Fully identified but not known counts as unknown.
		{"artifact fully only", art, IDENT_FULLY, art_f, zero, zero},
		{"extra power known", extra, IDENT_KNOWN, extra_f, ego_f, zero},
		{"extra power fully", extra, IDENT_KNOWN | IDENT_FULLY, extra_f, extra_f, {0, TR2_RES_BLIND, 0}},
	};
	// The row is taken by value because its object gets the row's ident before the three modes are
	// asked.
	for (Case c : cases) {
		c.o.ident = c.ident;
		EXPECT_EQ(flags_of(OBJECT_FLAGS_FULL, c.o), c.full) << c.what;
		EXPECT_EQ(flags_of(OBJECT_FLAGS_KNOWN, c.o), c.known) << c.what;
		EXPECT_EQ(flags_of(OBJECT_FLAGS_RANDOM, c.o), c.random) << c.what;
	}

	// The rows held copies, so art itself is still unidentified. Reusing f also shows that
	// object_flags_known overwrites the words left by the first call.
	Flags f{};
	object_flags(&art, &f.f1, &f.f2, &f.f3);
	EXPECT_EQ(f, art_f);
	object_flags_known(&art, &f.f1, &f.f2, &f.f3);
	EXPECT_EQ(f, zero);
}

TEST(ObjectFlags, RandomPowerFamiliesAddTheirBitAndNothingOutsideTheWord)
{
	ObjectWorld w;
	struct Case {
		byte xtra1, xtra2;
		Flags added;
	};
	// Sustains count from bit 0 of flags2, resists from bit 20 of flags2 and powers from bit 0 of
	// flags3. Resist 11 is thus bit 31, the last one, and resist 12 would be bit 32. First index 9
	// belongs to no family.
	const Case cases[] = {
		{OBJECT_XTRA_SUSTAIN, 0, {0, TR2_SUST_STR, 0}},
		{OBJECT_XTRA_SUSTAIN, 5, {0, TR2_SUST_CHR, 0}},
		{OBJECT_XTRA_RESIST, 0, {0, TR2_RES_POIS, 0}},
		{OBJECT_XTRA_RESIST, 11, {0, TR2_RES_DISEN, 0}},
		{OBJECT_XTRA_POWER, 0, {0, 0, TR3_SLOW_DIGEST}},
		{OBJECT_XTRA_POWER, 7, {0, 0, TR3_HOLD_LIFE}},
		// Damaged records: bits past the word add nothing.
		{OBJECT_XTRA_RESIST, 12, {0, 0, 0}},
		{OBJECT_XTRA_SUSTAIN, 40, {0, 0, 0}},
		{OBJECT_XTRA_POWER, 255, {0, 0, 0}},
		{9, 1, {0, 0, 0}},
	};
	for (const Case &c : cases) {
		// The expected words are the whole result, so this relies on the ring kind having no flags
		// of its own.
		object_type o = ObjectWorld::make(K_RING);
		o.xtra1 = c.xtra1;
		o.xtra2 = c.xtra2;
		EXPECT_EQ(flags_of(OBJECT_FLAGS_FULL, o), c.added) << int(c.xtra1) << ":" << int(c.xtra2);
	}
}

TEST(ObjectFlags, IndicesOutsideTheTablesContributeNothing)
{
	ObjectWorld w;
	w.kinds()[K_SWORD].flags1 = TR1_SLAY_EVIL;
	object_type o = ObjectWorld::make(K_SWORD);
	// ARTS_MAX is the first index past the artifact table. Both lookups must give null, and the
	// flags then fall back to the kind's alone.
	o.name1 = ARTS_MAX;
	o.name2 = 200;
	EXPECT_EQ(object_artifact(&o), nullptr);
	EXPECT_EQ(object_ego(&o), nullptr);
	EXPECT_EQ(flags_of(OBJECT_FLAGS_FULL, o), (Flags{TR1_SLAY_EVIL, 0, 0}));
}
