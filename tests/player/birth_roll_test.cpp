// The rolled values of a new character with fixed dice: stat steps, the
// stat dice, hit points of all fifty levels, age, height and weight, the
// history walk and its wrapping, and the gold of a rolled character.
#include "player/birth.h"

#include "files/options.h"
#include "player/birth_world.h"
#include "player/race_class.h"
#include "support/scripted_rand.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the numbers and text that each step of character creation derives from known dice. A test
// builds a BirthWorld, picks sex, race and class with choose() or points rp_ptr at a changed race,
// queues its dice, calls one step and reads p_ptr or stat_use. Queued values count from zero and
// must follow the order in which the step rolls, so several tests also require that none remain.
// Stats above 18 are stored as 18 plus the part after the slash, so 38 means 18/20.
std::vector<std::string> history_lines()
{
	std::vector<std::string> out;
	for (const char *line : p_ptr->history) out.emplace_back(line);
	return out;
}

}  // namespace

TEST(BirthRoll, AdjustStatSteps)
{
	BirthWorld w;
	// `dice` holds the rolls a row should use: with auto_roll the steps are fixed, and without it
	// each gain past 18 takes one die. From 18, a scripted 0 adds 6 and a 14 adds 20, giving 24
	// and 38.
	struct Case {
		int value;
		int amount;
		bool auto_roll;
		bool maximize;
		std::vector<s32b> dice;
		int want;
	} cases[] = {
		{10, 3, true, false, {}, 13},
		{17, 2, true, false, {}, 38},    // 18, then 18/20
		{87, 1, true, false, {}, 107},   // 18/69 + 20
		{88, 1, true, false, {}, 96},    // 18/70 + 8
		{107, 1, true, false, {}, 115},  // 18/89 + 8
		{108, 1, true, false, {}, 109},
		{117, 2, true, false, {}, 118},  // never past 18/100
		{18, 1, false, false, {0}, 24},  // 6..20
		{18, 1, false, false, {14}, 38},
		{88, 1, false, false, {0}, 91},  // 3..8
		{88, 1, false, false, {5}, 96},
		{40, -1, false, false, {}, 30},  // losses as modify_stat_value
		{20, -1, true, false, {}, 18},
		{17, 2, true, true, {}, 28},     // maximize: modify_stat_value
	};
	for (const Case &c : cases) {
		adult_maximize = c.maximize;
		ScriptedRand dice;
		for (s32b d : c.dice) dice.push(d);
		EXPECT_EQ(adjust_stat(c.value, c.amount, c.auto_roll), c.want)
		    << c.value << " " << c.amount << (c.auto_roll ? " auto" : "") << (c.maximize ? " max" : "");
		// Shows that the scripted die was really drawn, not replaced by a fixed step.
		EXPECT_EQ(dice.remaining(), 0u) << c.value;
	}
}

TEST(BirthRoll, StatDiceAreRerolledOutsideTheirBandAndTakeTheBonuses)
{
	// Human warrior: STR +3, INT -2, WIS -2, DEX +2, CON +2, CHR 0.
	const std::vector<s32b> too_low(18, 0);  // eighteen ones: 18
	// Dice 3+4+5, 1+1+1, 2+2+2, 3+3+3, 2+3+4, 2+2+3: 46 in all.
	const std::vector<s32b> fair = {2, 3, 4, 0, 0, 0, 1, 1, 1, 2, 2, 2, 1, 2, 3, 1, 1, 2};
	// With maximize the bonuses go into stat_use alone and stat_max keeps the bare roll. Without
	// it they are built into stat_max as well.
	for (bool maximize : {false, true}) {
		BirthWorld w;
		w.choose(1, 0, 0);
		adult_maximize = maximize;
		ScriptedRand dice;
		for (s32b d : too_low) dice.push(d);
		for (s32b d : fair) dice.push(d);
		// STR rolls 17 and gains 3: the first point makes 18, then 10 and 6 make 34. With maximize
		// the last two steps are 10 each, giving 38, and both dice stay unused.
		dice.push(4);  // STR past 18: +10,
		dice.push(0);  // then +6
		get_stats();

		const std::vector<s32b> &ranges = dice.ranges();
		ASSERT_GE(ranges.size(), 36u);
		// Both sets are rolled as threes of 3, 4 and 5 sides. The total of 18 is refused and all
		// eighteen dice are thrown again, which makes 36 rolls.
		for (int i = 0; i < 36; i++) EXPECT_EQ(ranges[i], 3 + i % 3) << i;
		// Each stat is 5 plus its three dice: 5 + 12 = 17 for STR, 5 + 3 = 8 for INT.
		const std::vector<s16b> rolled = {17, 8, 11, 14, 14, 12};
		const std::vector<s16b> adjusted = maximize ? std::vector<s16b>{38, 6, 9, 16, 16, 12}
		                                            : std::vector<s16b>{34, 6, 9, 16, 16, 12};
		for (int i = 0; i < A_MAX; i++) {
			EXPECT_EQ(p_ptr->stat_max[i], maximize ? rolled[i] : adjusted[i]) << i;
			EXPECT_EQ(p_ptr->stat_cur[i], p_ptr->stat_max[i]) << i;
			EXPECT_EQ(stat_use[i], adjusted[i]) << i;
		}
		EXPECT_EQ(dice.remaining(), maximize ? 2u : 0u);
	}
}

TEST(BirthRoll, HitPointsOfFiftyLevelsStayInTheirBand)
{
	BirthWorld w;
	for (int race = 0; race < z_info->p_max; race++) {
		for (int cls = 0; cls < z_info->c_max; cls++) {
			w.choose(0, race, cls);
			// The dice are not scripted here, so several rounds give a value outside the band more
			// chances to show.
			for (int round = 0; round < 5; round++) {
				get_extra();
				const int hd = p_ptr->hitdie;
				ASSERT_EQ(hd, p_info[race].r_mhp + c_info[cls].c_mhp);
				EXPECT_EQ(p_ptr->player_hp[0], hd);
				EXPECT_EQ(p_ptr->mhp, hd);
				for (int i = 1; i < PY_MAX_LEVEL; i++) {
					const int step = p_ptr->player_hp[i] - p_ptr->player_hp[i - 1];
					ASSERT_TRUE(step >= 1 && step <= hd) << race << "/" << cls << " level " << i;
				}
				// Index 49 is level 50. For a hit die of 19 the band runs from 2700 / 8 + 50 = 387
				// to 4500 / 8 + 50 = 612, with the fractions dropped.
				EXPECT_GE(p_ptr->player_hp[49], 150 * (hd - 1) / 8 + 50) << race << "/" << cls;
				EXPECT_LE(p_ptr->player_hp[49], 250 * (hd - 1) / 8 + 50) << race << "/" << cls;
			}
		}
	}
}

TEST(BirthRoll, ExtraValuesOfANewCharacter)
{
	BirthWorld w;
	w.choose(1, 0, 0);
	// The meter and alcohol start above zero so that the checks below prove they were cleared.
	p_ptr->c_meter = 7;
	p_ptr->c_alcohol = 3;
	get_extra();
	EXPECT_EQ(p_ptr->lev, 1);
	EXPECT_EQ(p_ptr->max_lev, 1);
	EXPECT_EQ(p_ptr->expfact, p_info[0].r_exp + c_info[0].c_exp);
	EXPECT_EQ(p_ptr->hitdie, 19);
	EXPECT_EQ(p_ptr->c_meter, 0);
	EXPECT_EQ(p_ptr->m_meter, c_info[0].c_mmt);
	EXPECT_EQ(p_ptr->mstudent, c_info[0].mstudent);
	EXPECT_EQ(p_ptr->c_alcohol, 0);
	EXPECT_EQ(p_ptr->l_break, p_info[0].r_rlb);
	EXPECT_STREQ(p_ptr->temp_mecha_name, "Mecha");
	EXPECT_STREQ(p_ptr->temp_mecha_gun_name, "machine gun");
}

TEST(BirthRoll, AHitDieOfZeroEndsTheHitPointRoll)
{
	BirthWorld w;
	// Race and class are changed in local copies, which leaves the shared tables as they were for
	// the other steps.
	player_race race = p_info[0];
	player_class cls = c_info[0];
	race.r_mhp = 0;
	cls.c_mhp = 0;
	rp_ptr = &race;
	cp_ptr = &cls;
	get_extra();
	EXPECT_EQ(p_ptr->player_hp[0], 0);
	// Even with no hit die the roll must finish, and the 49 levels after the first add 49 points
	// in all.
	EXPECT_EQ(p_ptr->player_hp[49], 49);
}

TEST(BirthRoll, AgeHeightAndWeightBySex)
{
	BirthWorld w;
	player_race race = p_info[0];
	race.b_age = 14;
	race.m_age = 6;
	// No spread: the base values themselves.
	race.m_b_ht = 70;
	race.m_b_wt = 180;
	race.f_b_ht = 62;
	race.f_b_wt = 130;
	race.m_m_ht = race.m_m_wt = race.f_m_ht = race.f_m_wt = 0;
	rp_ptr = &race;
	for (int sex : {0, 1}) {
		p_ptr->psex = static_cast<byte>(sex);
		// The one scripted die is for age: a 5 counts as 6, and 14 + 6 = 20. Height and weight
		// have no spread, so they equal their bases.
		ScriptedRand age({5});
		get_ahw();
		EXPECT_EQ(p_ptr->age, 20);
		EXPECT_EQ(p_ptr->ht, sex ? 70 : 62);
		EXPECT_EQ(p_ptr->wt, sex ? 180 : 130);
	}
}

TEST(BirthRoll, HistoryFollowsTheRaceChartsAndWraps)
{
	BirthWorld w;
	w.choose(1, 0, 0);
	// Social class 3; chart 1 rolls 85 (+10), chart 2 rolls 1, chart 100
	// rolls 100 (+3).
	ScriptedRand rolls({2, 84, 0, 99});
	get_history();
	// The class starts at 3, gains 10 from chart 1 and 3 from chart 100, and chart 2 leaves it
	// alone: 16.
	EXPECT_EQ(p_ptr->sc, 16);
	EXPECT_EQ(history_lines(), (std::vector<std::string>{
	                               "You are the child of a salaryman. You have brown eyes and",
	                               "straight black hair. You are rather good at karaoke.", "", ""}));
	EXPECT_EQ(rolls.remaining(), 0u);
}

// Charts of its own in place of the library's for one test.
class HistoryCharts {
public:
	HistoryCharts(std::vector<hist_type> records, std::string text)
	    : records_(std::move(records)), text_(std::move(text)), saved_info_(h_info), saved_text_(h_text),
	      saved_max_(z_info->h_max)
	{
		// The members already own the records and have saved the old pointers by now, because the
		// initialisers run before this body.
		h_info = records_.data();
		h_text = text_.data();
		z_info->h_max = static_cast<u16b>(records_.size());
		race_ = p_info[0];
		// The walk starts at the race's chart, so the records of each case begin with chart 1.
		race_.hist = 1;
		rp_ptr = &race_;
	}
	// The globals must stop pointing into records_ and text_ before those members are destroyed.
	~HistoryCharts()
	{
		h_info = saved_info_;
		h_text = saved_text_;
		z_info->h_max = saved_max_;
	}

private:
	std::vector<hist_type> records_;
	std::string text_;
	hist_type *saved_info_;
	char *saved_text_;
	u16b saved_max_;
	player_race race_{};
};

// `n` copies of `word` joined by blanks.
std::string repeated(const std::string &word, int n)
{
	std::string out;
	for (int i = 0; i < n; i++) out += (i ? " " : "") + word;
	return out;
}

TEST(BirthRoll, HistoryEdgeCases)
{
	const std::string word(70, 'x');
	// Twelve words of four letters with eleven blanks make 59 characters, exactly one line. The
	// leading blank parts each copy from the one before.
	const std::string words = " " + repeated("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll", 1);
	// Offsets into the text: the long word, the twelve words, " end.".
	const std::string text = std::string(1, '\0') + word + '\0' + words + '\0' + " end." + '\0';
	// Offset 0 holds a lone terminator, so the texts start at 1. Each later offset skips the text
	// before it and its terminator: 1 + 70 + 1 = 72, then 72 + 60 + 1 = 133.
	const u32b word_at = 1;
	const u32b words_at = word_at + static_cast<u32b>(word.size()) + 1;
	const u32b end_at = words_at + static_cast<u32b>(words.size()) + 1;
	const std::string line_of_words = words.substr(1);

	// A record's bonus counts from 50, so 50 changes nothing, 200 adds 150 and is cut to 100, and
	// 0 takes away 50 and stops at 1. The looping case has 33 dice, one for the class and 32 for
	// the charts, and its 32 copies of "end." fill lines of 12, 12 and 8.
	struct Case {
		const char *what;
		std::vector<hist_type> records;  // text, roll, chart, next, bonus
		std::vector<s32b> rolls;         // social class, then one per chart
		s16b sc;
		std::vector<std::string> lines;
	} cases[] = {
		{"a run without blanks is cut at the line's width",
		 {{word_at, 100, 1, 0, 50}},
		 {0, 0},
		 1,
		 {std::string(59, 'x'), std::string(11, 'x'), "", ""}},
		{"text past the fourth line is lost; the class stops at 100",
		 {{words_at, 100, 1, 2, 200},
		  {words_at, 100, 2, 3, 200},
		  {words_at, 100, 3, 4, 200},
		  {words_at, 100, 4, 5, 200},
		  {words_at, 100, 5, 0, 200}},
		 {0, 0, 0, 0, 0, 0},
		 100,
		 {line_of_words, line_of_words, line_of_words, line_of_words}},
		{"a chart without a matching roll ends the walk; the class stops at 1",
		 {{end_at, 40, 1, 2, 0}, {end_at, 40, 2, 0, 50}},
		 {0, 0, 99},
		 1,
		 {"end.", "", "", ""}},
		{"a chain that loops ends after 32 charts",
		 {{end_at, 100, 1, 1, 50}},
		 std::vector<s32b>(33, 0),
		 1,
		 {repeated("end.", 12), repeated("end.", 12), repeated("end.", 8), ""}},
	};
	for (const Case &c : cases) {
		BirthWorld w;
		// Declared after the world, the charts are destroyed first and put z_info back while the
		// world still exists.
		HistoryCharts charts(c.records, text);
		ScriptedRand rolls;
		for (s32b r : c.rolls) rolls.push(r);
		get_history();
		EXPECT_EQ(history_lines(), c.lines) << c.what;
		EXPECT_EQ(p_ptr->sc, c.sc) << c.what;
		// In the case of five charts this also shows that the last one is still rolled, although
		// its text no longer fits.
		EXPECT_EQ(rolls.remaining(), 0u) << c.what;
	}
}

TEST(BirthRoll, GoldOfARolledCharacter)
{
	BirthWorld w;
	struct Case {
		s16b sc;
		std::vector<s16b> stats;
		s32b roll;
		s32b gold;
	} cases[] = {
		// 6 x 50 + 301 + 9, less 10 x value - 80 for each stat of 10: 20 each.
		{50, {10, 10, 10, 10, 10, 10}, 9, 490},
		// 18/50, 18/20, 18/01, 18 and 8 cost 300, 200, 150, 100 and 0.
		{100, {68, 38, 19, 18, 8, 8}, 0, 151},
		{1, {68, 68, 68, 68, 68, 68}, 99, 100},  // never below 100
	};
	for (const Case &c : cases) {
		p_ptr->sc = c.sc;
		// stat_use is filled directly, so the gold depends on these numbers and not on a stat
		// roll. The second row gives 600 + 301 - 750 = 151, and the third would fall to 406 -
		// 1800, so it is raised to 100.
		for (int i = 0; i < A_MAX; i++) stat_use[i] = c.stats[i];
		ScriptedRand roll({c.roll});
		get_money();
		EXPECT_EQ(p_ptr->au, c.gold) << c.sc;
	}
}
