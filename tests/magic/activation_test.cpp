// Activation rows, dragon breath svals and super moves hold their numbers.

#include "magic/activation.h"
#include "magic/meter_powers.h"

#include <set>

#include <gtest/gtest.h>

// Pins the numbers behind three groups of constants to literals, each case on its own and with no
// game state, so that inserting or reordering a name fails a test.
TEST(Activations, RowsFollowTheActivationTable)
{
	struct Case { int act; int row; };
	const Case cases[] = {
		{ACT_ILLUMINATION, 0}, {ACT_HEAL_500, 5}, {ACT_FROST_BALL_100, 15},
		{ACT_TYPHOONS_100, 17}, {ACT_SEPPUKU, 26}, {ACT_BIZARRE_THINGS, 28},
		{ACT_PHASE_DOOR, 31}, {ACT_SHI_O_OSONERU_KOKORO_NARI_200, 40},
		{ACT_WORD_OF_RECALL, 43}, {ACT_FIRE_BRANDING_OF_BOLTS, 46}, {ACT_IAI_120, 47},
	};
	for (const Case &c : cases) EXPECT_EQ(c.act, c.row);
}

TEST(Activations, DragonBreathSvals)
{
	const int svals[] = {DRAGON_BREATH_ACID, DRAGON_BREATH_ELEC, DRAGON_BREATH_COLD,
	                     DRAGON_BREATH_FIRE, DRAGON_BREATH_POIS, DRAGON_BREATH_MULTI,
	                     DRAGON_BREATH_LITE_DARK, DRAGON_BREATH_SOUND_SHARDS,
	                     DRAGON_BREATH_CONF, DRAGON_BREATH_SOUND,
	                     DRAGON_BREATH_CHAOS_DISEN, DRAGON_BREATH_BALANCE,
	                     DRAGON_BREATH_ELEMENTS};
	// Sets ignore the order of the names, but thirteen names must give thirteen distinct numbers,
	// so two names sharing one value would fail too.
	EXPECT_EQ(std::set<int>(std::begin(svals), std::end(svals)),
	          (std::set<int>{1, 2, 3, 4, 5, 6, 10, 12, 14, 16, 18, 20, 30}));
}

TEST(SuperMoves, NumberedZeroToThirteen)
{
	const int moves[] = {SUPER_INVULNERABLE, SUPER_FAIRY_HEAL, SUPER_SAYIAN,
	                     SUPER_SHIELD, SUPER_NUKE, SUPER_FURY_SWIPES, SUPER_FRENZY,
	                     SUPER_WU_TRANSFORM, SUPER_KEKKAI, SUPER_BEAM, SUPER_NOTHING,
	                     SUPER_GENEI_JIN, SUPER_RANDOM, SUPER_MOOGLE_DANCE};
	// The bound is the array's length written by hand; a name added or removed above needs it
	// changed as well.
	for (int i = 0; i < 14; ++i) EXPECT_EQ(moves[i], i);
}
