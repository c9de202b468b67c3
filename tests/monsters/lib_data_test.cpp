// The monster races of the game's library, as the code relies on them: the
// races it places, talks to or tests by number carry the flags that make
// their rules work, every race stays within the tables the game indexes by
// its numbers, and the town, the quests and the duel ladder have monsters.
#include "monsters/race.h"

#include "support/lib_data.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class MonsterData : public ::testing::Test {
protected:
	void SetUp() override
	{
		races = &lib.load("monster");
		ASSERT_TRUE(races->parsed()) << races->failure();
	}

	const monster_race &race(int i) const { return races->rec<monster_race>(i); }
	std::string where(int i) const { return races->where(i, race(i).name); }
	int r_max() const { return races->count(); }

	LibData lib;
	const LibFile *races = nullptr;
};

TEST_F(MonsterData, FitsTheRaceCountAndItsBuffers)
{
	EXPECT_EQ(r_max(), 610) << "monster.txt: the race count in force";
	EXPECT_LT(races->head.name_size, lib.limits().fake_name_size) << "monster.txt names";
	EXPECT_LT(races->head.text_size, lib.limits().fake_text_size) << "monster.txt texts";
	EXPECT_LE(static_cast<long>(r_max()) * sizeof(monster_race), 65535L) << "monster.txt records";
	EXPECT_NE(race(r_max() - 1).name, 0u) << "monster.txt: the last race " << r_max() - 1 << " must exist";
}

TEST_F(MonsterData, EveryRaceFitsTheTablesItsNumbersIndex)
{
	// Race 0 is never placed, but its glyph is the player's.
	EXPECT_NE(race(0).d_char, 0) << where(0) << ": the player's glyph";

	for (int i = 1; i < r_max(); ++i) {
		const monster_race &r = race(i);
		if (!r.name) continue;
		SCOPED_TRACE(where(i));
		EXPECT_LT(r.level, 128) << "level beyond the allocation counters";
		EXPECT_GE(r.hdice, 1) << "hit dice";
		EXPECT_GE(r.hside, 1) << "hit die sides";
		// Hasting adds up to 21 and the birth spread a few more: the sum
		// must stay an index of the energy table.
		EXPECT_LT(r.speed + 21, MAX_SPEED) << "speed " << int{r.speed};
		EXPECT_NE(r.d_char, 0) << "glyph";
		EXPECT_LT(static_cast<long long>(r.mexp) * r.level, 1LL << 31) << "experience times level";
		EXPECT_LE(races->name_at(r.name).size(), 61u) << "name too long for the monster's description";
		// The blow list ends at its first empty slot.
		bool ended = false;
		for (int b = 0; b < MONSTER_BLOW_MAX; ++b) {
			if (!r.blow[b].method) {
				ended = true;
			} else {
				EXPECT_FALSE(ended) << "blow " << b + 1 << " follows an empty slot";
			}
		}
	}
}

TEST_F(MonsterData, TheTownHasMonsters)
{
	int town = 0;
	for (int i = 1; i <= r_max() - 2; ++i)
		if (race(i).name && race(i).level == 0 && race(i).rarity > 0) ++town;
	EXPECT_GE(town, 1) << "monster.txt: no race of level 0 with a rarity: \"No town monsters!\"";
}

struct FixedRace {
	int idx;
	const char *role;
	u32b need1;      // flags1 bits it must carry
	bool drawable;   // must be drawn at random: rarity above 0
};

TEST_F(MonsterData, RacesTheCodeNamesCarryTheirRules)
{
	const u32b LOC = RF1_FORCE_LOCATION;
	const std::vector<FixedRace> fixed = {
		{32, "map ','", 0, false},
		{94, "map 'p'", 0, false},
		{168, "map 'p'", 0, false},
		{261, "map 'p'", 0, false},
		{MON_QUEST_DROP_B, "carrier of the seeker's item", RF1_DROP_CHOSEN, true},
		{MON_QUEST_DROP_A, "boss of Dulk House", LOC | RF1_DROP_CHOSEN | RF1_UNIQUE, false},
		{479, "boss of the Fun Euler Tour", 0, false},
		{MON_LOCATION13_BOSS, "boss of the tower roof", LOC | RF1_UNIQUE, false},
		{MON_TOWN_MENACE, "town menace", LOC | RF1_UNIQUE, false},
		{MON_WILD_GUARD, "guard of Dulk House", LOC, false},
		{MON_RETAINERS, "retainers of the tomb", LOC, false},
		{MON_GUIDE, "guide", 0, false},
		{MON_ITEM_SEEKER, "item seeker of the town", LOC, true},
		{MON_GREETER, "bakery greeter", LOC, false},
		{MON_FOREST_SEEKER, "forest seeker", 0, false},
		{MON_COURIER, "courier", 0, false},
		{MON_DOOR_MIMIC, "door mimic", 0, false},
		{MON_TREASURE_RASCAL, "treasure rascal", 0, false},
	};
	std::vector<FixedRace> all = fixed;
	for (int i = MON_LATE_BOSS_FIRST; i <= MON_LATE_BOSS_LAST; ++i)
		all.push_back({i, "pagoda boss", LOC | RF1_UNIQUE, false});

	for (const FixedRace &f : all) {
		const monster_race &r = race(f.idx);
		ASSERT_NE(r.name, 0u) << "monster.txt: race " << f.idx << " (" << f.role << ") is missing";
		SCOPED_TRACE(where(f.idx) + " (" + f.role + ")");
		EXPECT_EQ(r.flags1 & f.need1, f.need1) << "flags1 lacks 0x" << std::hex << (f.need1 & ~r.flags1);
		if (f.drawable) {
			EXPECT_GT(r.rarity, 0) << "no map places it, so it must be drawn";
		}
		// Most maps lie at depth 0; a race tied to a deeper level would
		// be refused there.
		EXPECT_FALSE((r.flags1 & RF1_FORCE_DEPTH) && r.level > 0) << "FORCE_DEPTH keeps it off the maps";
		EXPECT_FALSE(r.flags1 & RF1_QUESTOR) << "a placed race must not be a quest race";
	}

	// The item seeker lives in the town, where only level 0 is drawn.
	EXPECT_EQ(race(MON_ITEM_SEEKER).level, 0) << where(MON_ITEM_SEEKER);
	// The door mimic sits on open doors and should pass for one.
	EXPECT_TRUE(race(MON_DOOR_MIMIC).d_char == '\'' || race(MON_DOOR_MIMIC).d_char == '+')
		<< where(MON_DOOR_MIMIC) << ": glyph '" << race(MON_DOOR_MIMIC).d_char << "' is no door";
}

TEST_F(MonsterData, TheQuestsAreWinnable)
{
	std::set<int> quest_levels;
	for (int i = 1; i < r_max(); ++i) {
		const monster_race &r = race(i);
		if (!r.name || !(r.flags1 & RF1_QUESTOR)) continue;
		quest_levels.insert(r.level);
		EXPECT_TRUE(r.flags1 & RF1_UNIQUE) << where(i) << ": a quest race must be unique";
		EXPECT_NE(i, r_max() - 1) << where(i) << ": the last race is never placed";
	}
	EXPECT_TRUE(quest_levels.count(99)) << "monster.txt: no QUESTOR race at level 99";
	EXPECT_TRUE(quest_levels.count(100)) << "monster.txt: no QUESTOR race at level 100";

	// Besides the two quest carriers, a chosen drop is the pair of fixed
	// artifacts (checked with the objects).
	EXPECT_TRUE(race(MON_QUEST_DROP_A).flags1 & RF1_DROP_CHOSEN) << where(MON_QUEST_DROP_A);
	EXPECT_TRUE(race(MON_QUEST_DROP_B).flags1 & RF1_DROP_CHOSEN) << where(MON_QUEST_DROP_B);
}

TEST_F(MonsterData, TheDuelLadderEndsWithItsLastOpponent)
{
	std::vector<int> ladder;
	std::vector<int> last;
	for (int i = 1; i < r_max(); ++i) {
		const monster_race &r = race(i);
		if (!r.name) continue;
		if (r.flags8 & RF8_DUEL_LAST) last.push_back(i);
		if (!(r.flags8 & RF8_DUEL_MONSTER)) continue;
		ladder.push_back(i);
		SCOPED_TRACE(where(i));
		// The guild offers the first opponent still alive: only a unique
		// ever stops being offered.
		EXPECT_TRUE(r.flags1 & RF1_UNIQUE) << "a duel opponent must be unique";
		// An opponent above this one means nobody is left to challenge.
		EXPECT_LT(i, MON_WILD_RANDOM_MAX) << "a duel opponent above 605";
		EXPECT_FALSE((r.flags1 & RF1_FORCE_DEPTH) && r.level > 0) << "FORCE_DEPTH keeps it out of the arena";
	}
	ASSERT_FALSE(ladder.empty()) << "monster.txt: no DUEL_MONSTER race";
	ASSERT_EQ(last.size(), 1u) << "monster.txt: exactly one race must be DUEL_LAST";
	EXPECT_EQ(last[0], ladder.back()) << where(last[0]) << ": DUEL_LAST must be the last opponent of the ladder";
	EXPECT_TRUE(race(last[0]).flags8 & RF8_DUEL_MONSTER) << where(last[0]) << ": DUEL_LAST but no DUEL_MONSTER";
}

TEST_F(MonsterData, PuzzleMarkersAndTheLastRaceAreNeverDrawn)
{
	std::set<int> colours;
	for (int i : {MON_TRIGGER_A, MON_TRIGGER_B, MON_TRIGGER_C}) {
		const monster_race &r = race(i);
		ASSERT_NE(r.name, 0u) << "monster.txt: puzzle marker race " << i << " is missing";
		SCOPED_TRACE(where(i) + " (puzzle marker)");
		EXPECT_FALSE(r.flags1 & RF1_UNIQUE);
		EXPECT_FALSE(r.flags1 & RF1_FORCE_DEPTH);
		EXPECT_TRUE(r.flags1 & RF1_NEVER_MOVE);
		EXPECT_TRUE(r.flags1 & RF1_NEVER_BLOW);
		EXPECT_EQ(r.level, 0);
		EXPECT_EQ(r.rarity, 0);
		colours.insert(r.d_attr);
	}
	EXPECT_EQ(colours.size(), 3u) << "monster.txt: the three puzzle markers need three colours";

	const int last = r_max() - 1;
	EXPECT_EQ(race(last).rarity, 0) << where(last) << ": the last race must never be drawn";
	EXPECT_FALSE(race(last).flags1 & RF1_QUESTOR) << where(last);
}

}  // namespace
