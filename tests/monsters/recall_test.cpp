// The recall text at each stage of what the player knows of a race: the
// whole text for a table of lore states, the worth arithmetic and its
// ordinals, the cheat_know fill-in that leaves the lore as it was, and the
// header and body on a headless screen.
#include "monsters/recall.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/race.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/headless_term.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Holds one race, index 1, with its lore, and points the global tables at them. A test changes
// race() and lore(), then reads text(), which builds the recall afresh on each call.
class Recall : public ::testing::Test {
protected:
	// The table test runs this again before each of its cases, so whatever a case may change,
	// options included, has to be reset here.
	void SetUp() override
	{
		races_.assign(2, monster_race{});
		lore_.assign(2, monster_lore{});
		r_info = races_.data();
		l_list = lore_.data();
		r_name = names_;
		r_text = texts_;
		show_details = false;
		cheat_know = false;
		depth_in_feet = false;
		p_ptr->lev = 7;
		// Text starts at offset 1, leaving an empty string at offset 0.
		std::strcpy(names_ + 1, "Cave orc");
		std::strcpy(texts_ + 1, "A squat green thing.");
		race().name = 1;
		race().text = 1;
		race().level = 5;
		// Speed 110 is what the recall calls normal speed.
		race().speed = 110;
		race().mexp = 30;
		race().sleep = 20;
		race().aaf = 20;
		race().hdice = 11;
		race().hside = 10;
		race().ac = 36;
		race().d_attr = TERM_GREEN;
		race().d_char = 'o';
		race().x_attr = TERM_RED;
		race().x_char = 'O';
	}

	// The accessors return references, so assignments reach the tables that the recall code reads.
	monster_race &race() { return races_[1]; }
	monster_lore &lore() { return lore_[1]; }
	std::string text() { return monster_recall_text(1); }

	std::vector<monster_race> races_;
	std::vector<monster_lore> lore_;
	char names_[64]{};
	char texts_[64]{};

private:
	// The guards take their values before SetUp first runs, so calling SetUp again in mid-test
	// does not disturb what they hold. They are declared after the storage and therefore destroyed
	// before it.
	GlobalGuard<decltype(r_info)> keep_r_info_{r_info};
	GlobalGuard<decltype(l_list)> keep_l_list_{l_list};
	GlobalGuard<decltype(r_name)> keep_r_name_{r_name};
	GlobalGuard<decltype(r_text)> keep_r_text_{r_text};
	GlobalGuard<bool> keep_details_{show_details};
	GlobalGuard<bool> keep_cheat_{cheat_know};
	GlobalGuard<bool> keep_feet_{depth_in_feet};
	// The level is the one player field these tests change, so it is guarded by itself.
	GlobalGuard<s16b> keep_lev_{p_ptr->lev};
};

TEST_F(Recall, TextAtEachStageOfKnowledge)
{
	// set changes the race and its lore, and may also switch a global option. expected is the
	// complete text, down to the spaces and the final newline.
	struct Case {
		const char *what;
		std::function<void(monster_race &, monster_lore &)> set;
		std::string expected;
	};
	const std::vector<Case> cases = {
		{"never met", [](monster_race &, monster_lore &) {},
		 "It moves at normal speed.  Nothing is known about its attack.  \n"},
		{"never met, with details",
		 [](monster_race &, monster_lore &) { show_details = true; },
		 "No battles to the death are recalled.  A squat green thing.  "
		 "It moves at normal speed.  Nothing is known about its attack.  \n"},
		{"living male unique that slew one ancestor",
		 [](monster_race &r, monster_lore &l) {
			 show_details = true;
			 r.flags1 = RF1_UNIQUE | RF1_MALE;
			 // A max_num above 0 means the unique still lives, so the death is unavenged. His sex
			 // comes straight from the race flags, though the lore has learned none.
			 r.max_num = 1;
			 l.r_deaths = 1;
		 },
		 "He has slain 1 of your ancestors, who remains unavenged.  A squat green thing.  "
		 "He moves at normal speed.  Nothing is known about his attack.  \n"},
		{"avenged unique",
		 [](monster_race &r, monster_lore &l) {
			 show_details = true;
			 // max_num is left at 0, so this unique is dead and counts as avenged. The recorded
			 // kill also reveals her level and worth.
			 r.flags1 = RF1_UNIQUE | RF1_FEMALE;
			 l.r_deaths = 2;
			 l.r_tkills = 1;
			 l.r_pkills = 1;
		 },
		 "She has slain 2 of your ancestors, but you have taken revenge!  A squat green thing.  "
		 "She is normally found on dungeon level 5, and moves at normal speed.  "
		 "Killing this creature is worth 21.43 points for a 7th level character.  "
		 "Nothing is known about her attack.  \n"},
		{"killed by ancestors only, in feet, with kinds known",
		 [](monster_race &r, monster_lore &l) {
			 show_details = true;
			 // Fifty feet to a level: level 5 reads as 250 feet.
			 depth_in_feet = true;
			 // After a kill the kinds are told from the race's own flags, without the lore having
			 // learned them. With both troll and giant set, the text says giant.
			 r.flags3 = RF3_EVIL | RF3_ANIMAL | RF3_TROLL | RF3_GIANT;
			 l.r_deaths = 3;
			 l.r_tkills = 4;
		 },
		 "3 of your ancestors have been killed by this creature, and your ancestors have "
		 "exterminated at least 4 of the creatures.  A squat green thing.  "
		 "It is normally found at depths of 250 feet, and moves at normal speed.  "
		 "A kill of this natural evil giant is worth 21.43 points for a 7th level character.  "
		 "Nothing is known about its attack.  \n"},
		{"erratic, fast, escorted, never moving, in the town",
		 [](monster_race &r, monster_lore &l) {
			 // Level 0 is told as the town even without a kill.
			 r.level = 0;
			 r.speed = 120;
			 // Company is told without being learned, and escorts take the place of groups when
			 // both are set. Erratic movement and never moving need the lore flags below.
			 r.flags1 = RF1_RAND_50 | RF1_NEVER_MOVE | RF1_ESCORT | RF1_FRIENDS;
			 l.r_flags1 = RF1_RAND_50 | RF1_NEVER_MOVE;
		 },
		 "It lives in the town, and moves somewhat erratically, and quickly, but does not deign "
		 "to chase intruders.  It usually appears with escorts.  "
		 "Nothing is known about its attack.  \n"},
		{"flags the race has but the lore has not learned stay untold",
		 [](monster_race &r, monster_lore &l) {
			 r.speed = 85;
			 r.flags1 = RF1_RAND_25 | RF1_FRIEND;
			 r.flags2 = RF2_INVISIBLE | RF2_OPEN_DOOR;
			 r.flags3 = RF3_IM_FIRE | RF3_EVIL;
			 // Opening doors is the one learned ability, so invisibility, fire resistance, evil
			 // and erratic movement must not show.
			 l.r_flags2 = RF2_OPEN_DOOR;
		 },
		 "It moves incredibly slowly.  It usually appears in groups.  It can open doors.  "
		 "Nothing is known about its attack.  \n"},
		{"breaths and spells with their frequency",
		 [](monster_race &r, monster_lore &l) {
			 // The frequency is the mean of the two rates: (10 + 10) / 2 = 10 percent, or 1 time
			 // in 10. After 20 casts it is still given as "about".
			 r.freq_inate = 10;
			 r.freq_spell = 10;
			 r.flags2 = RF2_SMART;
			 r.flags4 = RF4_SHRIEK | RF4_BR_ACID | RF4_BR_FIRE | RF4_BR_POIS;
			 r.flags6 = RF6_S_HI_DEMON | RF6_S_DRAGON | RF6_BLINK;
			 l.r_flags2 = RF2_SMART;
			 l.r_flags4 = r.flags4;
			 l.r_flags6 = r.flags6;
			 l.r_cast_spell = 20;
		 },
		 "It moves at normal speed.  It may shriek for help.  It may breathe acid, fire or poison, "
		 "and is also magical, casting spells intelligently which blink-self, summon a dragon or "
		 "summon Greater Demons; about 1 time in 10.  Nothing is known about its attack.  \n"},
		{"breaths seen often, no spells",
		 [](monster_race &r, monster_lore &l) {
			 // (25 + 0) / 2 = 12, and 100 / 12 = 8 in whole numbers. After 101 casts the "about"
			 // is gone.
			 r.freq_inate = 25;
			 r.flags4 = RF4_BR_LITE;
			 l.r_flags4 = RF4_BR_LITE;
			 l.r_cast_inate = 101;
		 },
		 "It moves at normal speed.  It may breathe light; 1 time in 8.  "
		 "Nothing is known about its attack.  \n"},
		{"spells without breaths and without any frequency",
		 [](monster_race &r, monster_lore &l) {
			 r.flags5 = RF5_BLIND | RF5_CONF;
			 // Bit 2 of flags7 is the one race_test.cpp checks as RF7_MAKE_BOMB.
			 r.flags7 = 1U << 2;
			 l.r_flags5 = r.flags5;
			 l.r_flags7 = r.flags7;
			 // Many casts have been seen, but both rates are 0, so there is no frequency to tell.
			 l.r_cast_spell = 200;
		 },
		 "It moves at normal speed.  It is magical, casting spells which blind, confuse or "
		 "MacGyver a bomb.  Nothing is known about its attack.  \n"},
		{"armour, abilities, facts, weaknesses and resistances",
		 [](monster_race &r, monster_lore &l) {
			 // Once learned, this flag turns the life rating from 11d10 into the fixed 11 * 10 =
			 // 110.
			 r.flags1 = RF1_FORCE_MAXHP;
			 r.flags2 = RF2_OPEN_DOOR | RF2_BASH_DOOR | RF2_TAKE_ITEM | RF2_COLD_BLOOD | RF2_MUTODORI;
			 r.flags3 = RF3_HURT_LITE | RF3_HURT_ROCK | RF3_IM_POIS | RF3_IM_ACID | RF3_RES_NEXU |
			            RF3_NO_CONF | RF3_NO_SLEEP;
			 r.flags8 = RF8_REPLACEMENT;
			 l.r_flags1 = r.flags1;
			 l.r_flags2 = r.flags2;
			 l.r_flags3 = r.flags3;
			 l.r_flags8 = r.flags8;
			 // Armour at level 5 needs more than 304 / 9 = 33 kills, so 34 is the first count that
			 // shows it.
			 l.r_tkills = 34;
		 },
		 "It is normally found on dungeon level 5, and moves at normal speed.  "
		 "A kill of this creature is worth 21.43 points for a 7th level character.  "
		 "It has an armor rating of 36 and a life rating of 110.  "
		 "It can open doors, bash down doors and pick up objects.  It is cold blooded.  "
		 "It exploits flaws in your attacks.  It can use the replacement technique.  "
		 "It is hurt by rock remover and bright light.  It resists acid and poison.  "
		 "It resists nexus.  It cannot be confused or slept.  "
		 "Nothing is known about its attack.  \n"},
		{"alertness, drops and blows",
		 [](monster_race &r, monster_lore &l) {
			 r.flags1 = RF1_MALE | RF1_DROP_GOOD | RF1_QUESTOR;
			 // A blow is method, effect, dice and sides: 1, 1, 1, 8 reads as hit, to attack, 1d8.
			 r.blow[0] = {1, 1, 1, 8};
			 r.blow[1] = {6, 2, 20, 10};
			 r.blow[2] = {18, 15, 0, 0};
			 // This blow has no wording of its own, so the text falls back to doing something
			 // weird.
			 r.blow[3] = {8, 99, 1, 1};
			 l.r_flags1 = RF1_DROP_GOOD;
			 l.r_wake = 5;
			 l.r_drop_gold = 3;
			 l.r_blows[0] = 100;
			 // One sighting gives the bite and its poison but not its 20d10 damage; the hit, seen
			 // 100 times, does show damage.
			 l.r_blows[1] = 1;
			 l.r_blows[2] = 1;
			 l.r_blows[3] = 1;
		 },
		 "He moves at normal speed.  He takes a while to see intruders, which he may notice from "
		 "200 feet.  He may carry up to 3 good treasures.  He can hit to attack with damage 1d8, "
		 "bite to poison, wail to terrify, and do something weird.  "
		 "You feel an intense desire to kill this monster...  \n"},
		{"an object or treasure",
		 [](monster_race &r, monster_lore &l) {
			 r.flags1 = RF1_MALE | RF1_NEVER_BLOW;
			 l.r_flags1 = RF1_NEVER_BLOW;
			 // The largest drop seen of either sort is one, so the text names a single object or
			 // treasure.
			 l.r_drop_gold = 1;
			 l.r_drop_item = 1;
		 },
		 "He moves at normal speed.  He may carry an object or treasure.  "
		 "He has no physical attacks.  \n"},
		{"one or two exceptional objects",
		 [](monster_race &r, monster_lore &l) {
			 // With both flags set, great drops are called exceptional and the good ones go
			 // unmentioned.
			 r.flags1 = RF1_DROP_GREAT | RF1_DROP_GOOD;
			 l.r_flags1 = r.flags1;
			 l.r_drop_item = 2;
			 l.r_ignore = 255;
			 r.sleep = 0;
		 },
		 "It moves at normal speed.  It is ever vigilant for intruders, which it may notice from "
		 "200 feet.  It may carry one or two exceptional objects.  "
		 "Nothing is known about its attack.  \n"},
	};
	for (const Case &c : cases) {
		races_[1] = monster_race{};
		// Clears the lore and the options as well as the race, so no case inherits anything from
		// the one before.
		SetUp();
		c.set(race(), lore());
		EXPECT_EQ(text(), c.expected) << c.what;
	}
}

TEST_F(Recall, WorthByCharacterLevel)
{
	// One recorded kill is enough for the worth to be told.
	lore().r_tkills = 1;
	// The worth is experience times race level over character level: 30 * 5 / 7 = 21.43. The
	// levels cover the ordinals, with 11 and 12 taking "th" while 21, 32 and 43 do not, and "an"
	// before 8 and 11. Exactly 1.00 takes the singular "point".
	const struct {
		int lev;
		s32b mexp;
		const char *worth;
	} cases[] = {
		{7, 30, "is worth 21.43 points for a 7th level character.  "},
		{11, 30, "is worth 13.64 points for an 11th level character.  "},
		{21, 30, "is worth 7.14 points for a 21st level character.  "},
		{12, 30, "is worth 12.50 points for a 12th level character.  "},
		{8, 30, "is worth 18.75 points for an 8th level character.  "},
		{32, 30, "is worth 4.69 points for a 32nd level character.  "},
		{43, 30, "is worth 3.49 points for a 43rd level character.  "},
		{5, 1, "is worth 1.00 point for a 5th level character.  "},
		// Beyond 32 bits the product of experience and level still counts.
		{1, 1000000000, "is worth 5000000000.00 points for a 1st level character.  "},
	};
	for (const auto &c : cases) {
		p_ptr->lev = static_cast<s16b>(c.lev);
		race().mexp = c.mexp;
		EXPECT_NE(text().find(c.worth), std::string::npos) << c.lev << ": " << text();
	}
}

TEST_F(Recall, ArmourIsKnownSoonerForAUnique)
{
	// Level 20: a common race needs more than 304 / 24 = 12 kills, a unique
	// more than 304 / 63 = 4.
	race().level = 20;
	// Five kills lie between the two limits, so changing the unique flag alone decides whether the
	// armour shows.
	lore().r_tkills = 5;
	EXPECT_EQ(text().find("armor rating"), std::string::npos);
	race().flags1 = RF1_UNIQUE;
	EXPECT_NE(text().find("It has an armor rating of 36 and a life rating of 11d10.  "), std::string::npos);
	race().flags1 = 0;
	lore().r_tkills = 13;
	EXPECT_NE(text().find("armor rating of 36"), std::string::npos);
}

TEST_F(Recall, CheatKnowTellsEverythingAndLeavesTheLoreAlone)
{
	// The two drop flags allow one item each, hence "one or two", and RF1_ONLY_GOLD makes them
	// treasures.
	race().flags1 = RF1_DROP_60 | RF1_DROP_90 | RF1_ONLY_GOLD | RF1_RAND_25;
	race().flags2 = RF2_INVISIBLE;
	race().flags4 = RF4_BR_COLD;
	race().freq_inate = 20;
	race().blow[0] = {3, 1, 2, 4};
	lore().r_sights = 3;
	// The death goes untold because show_details is off; cheat_know does not override that option.
	lore().r_deaths = 1;
	// The full knowledge must be built in a copy: the stored lore is compared byte for byte with
	// this snapshot at the end.
	const monster_lore before = lore();
	cheat_know = true;
	const std::string t = text();
	EXPECT_EQ(t,
	          "It is normally found on dungeon level 5, and moves a bit erratically at normal speed.  "
	          "A kill of this creature is worth 21.43 points for a 7th level character.  "
	          "It may breathe frost; 1 time in 10.  "
	          "It has an armor rating of 36 and a life rating of 11d10.  It is invisible.  "
	          "It takes a while to see intruders, which it may notice from 200 feet.  "
	          "It may carry one or two treasures.  It can punch to attack with damage 2d4.  \n");
	EXPECT_EQ(std::memcmp(&before, &lore(), sizeof(monster_lore)), 0);
}

TEST_F(Recall, ScreenShowsHeaderAndBody)
{
	HeadlessTerm t(80, 24);
	race().flags1 = RF1_UNIQUE;
	// Old text below the header, which the display has to clear.
	Term_putstr(0, 5, -1, TERM_WHITE, "left over");
	display_roff(1);
	Term_fresh();
	EXPECT_EQ(t.row_text(0).substr(0, 24), "Cave orc ('o')/('O'):   ");
	// Columns 11 and 17 hold the two symbols, each drawn in its own colour.
	EXPECT_EQ(t.attr_at(11, 0), TERM_GREEN);
	EXPECT_EQ(t.attr_at(17, 0), TERM_RED);
	EXPECT_EQ(t.row_text(1).substr(0, 64), "It moves at normal speed.  Nothing is known about its attack.   ");
	EXPECT_EQ(t.row_text(5).find("left over"), std::string::npos);

	// A race that is not unique gets "The" before its name.
	race().flags1 = 0;
	screen_roff(1);
	Term_fresh();
	EXPECT_EQ(t.row_text(0).substr(0, 26), "The Cave orc ('o')/('O'): ");
}

} // namespace
