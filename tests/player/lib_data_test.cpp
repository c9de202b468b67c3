// The races, classes and histories of the game's library, as the code
// relies on them: the class and race numbers it tests exist, every race can
// take a class, every pair gives a hit die and an experience factor the
// bytes can hold, every history that a race starts ends, and every class's
// starting kit names kinds that exist.
#include "player/race_class.h"

#include "objects/kind.h"
#include "objects/tval.h"
#include "support/lib_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class PlayerData : public ::testing::Test {
protected:
	void SetUp() override
	{
		for (const char *name : {"p_race", "p_class", "p_hist"}) {
			std::string why = lib.needs_limits(name);
			if (!why.empty()) GTEST_SKIP() << why;
			if (!lib.has(std::string("edit/") + name + ".txt")) GTEST_SKIP() << name << ".txt is not in the library yet";
		}
		races = &lib.load("p_race");
		classes = &lib.load("p_class");
		hist = &lib.load("p_hist");
		for (const LibFile *f : {races, classes, hist}) ASSERT_TRUE(f->parsed()) << f->failure();
	}

	const player_race &race(int i) const { return races->rec<player_race>(i); }
	const player_class &cls(int i) const { return classes->rec<player_class>(i); }
	std::string race_at(int i) const { return races->where(i, race(i).name); }
	std::string class_at(int i) const { return classes->where(i, cls(i).name); }

	LibData lib;
	const LibFile *races = nullptr;
	const LibFile *classes = nullptr;
	const LibFile *hist = nullptr;
};

TEST_F(PlayerData, FilesFitTheirLimits)
{
	const maxima &z = lib.limits();
	EXPECT_EQ(z.c_max, 10) << "limits.txt: classes 0-9, one row each of the class power table";
	EXPECT_GE(z.p_max, RACE_HENTENTMON + 1) << "limits.txt: the race numbers the game tests";
	EXPECT_LE(z.p_max, 15) << "limits.txt: the race menu holds 15 races";
	for (const LibFile *f : {races, classes, hist}) {
		EXPECT_LT(f->head.name_size, z.fake_name_size) << f->name << ".txt names";
		EXPECT_LT(f->head.text_size, z.fake_text_size) << f->name << ".txt texts";
		EXPECT_LE(static_cast<long>(f->count()) * f->head.info_len, 65535L) << f->name << ".txt records";
	}
}

TEST_F(PlayerData, EveryClassIsThereWithWhatTheCodeReads)
{
	const LibFile &kinds = lib.load("object");
	ASSERT_TRUE(kinds.parsed()) << kinds.failure();
	auto kind_exists = [&](int tval, int sval) {
		for (int i = 1; i < kinds.count(); ++i) {
			const object_kind &k = kinds.rec<object_kind>(i);
			if (k.name && k.tval == tval && k.sval == sval) return true;
		}
		return false;
	};

	for (int c = 0; c < classes->count(); ++c) {
		const player_class &pc = cls(c);
		ASSERT_NE(pc.name, 0u) << "p_class.txt: class " << c << " is missing";
		SCOPED_TRACE(class_at(c));
		EXPECT_LE(classes->name_at(pc.name).size(), 13u) << "name wider than the side panel";
		for (int t = 0; t < PY_MAX_TITLES; ++t) {
			EXPECT_NE(pc.title[t], 0u) << "title " << t + 1 << " is missing";
			EXPECT_LE(classes->text_at(pc.title[t]).size(), 13u) << "title " << t + 1 << " wider than the side panel";
		}
		EXPECT_GE(pc.c_mmt, 1) << "the meter's maximum divides";
		EXPECT_GE(pc.max_attacks, 1);
		EXPECT_GE(pc.min_weight, 1) << "blows divide by the weapon weight or this";
		std::set<int> books = {0, TV_MAGIC_BOOK, TV_PRIEST_BOOK, 92, TV_LARGE_SCROLL};
		EXPECT_TRUE(books.count(pc.spell_book)) << "spell_book " << int{pc.spell_book};
		EXPECT_LE(pc.spell_type, 2) << "realm";
		EXPECT_LE(pc.spell_stat, 5) << "spell stat";
		const std::map<int, int> realm_of_book = {{TV_MAGIC_BOOK, 0}, {TV_PRIEST_BOOK, 1}, {TV_LARGE_SCROLL, 2}};
		if (realm_of_book.count(pc.spell_book)) {
			EXPECT_EQ(pc.spell_type, realm_of_book.at(pc.spell_book)) << "the realm of the books";
			for (int sval = 0; sval < BOOK_SVALS; ++sval)
				EXPECT_TRUE(kind_exists(pc.spell_book, sval)) << "no book " << int{pc.spell_book} << ":" << sval;
			// A spell the class can reach must be in one of its books.
			for (int s = 0; s < PY_MAX_SPELLS; ++s) {
				if (pc.spells.info[s].slevel >= 99) continue;
				bool in_a_book = false;
				for (int sval = 0; sval < BOOK_SVALS; ++sval) in_a_book |= book_has_spell(pc.spell_type, sval, s);
				EXPECT_TRUE(in_a_book) << "spell " << s << " is in no book";
			}
		}
		for (const start_item &e : pc.start_items) {
			if (!e.tval) continue;
			EXPECT_TRUE(kind_exists(e.tval, e.sval)) << "starting kit names no kind " << int{e.tval} << ":" << int{e.sval};
			EXPECT_GE(e.min, 1) << "starting kit " << int{e.tval} << ":" << int{e.sval};
			EXPECT_LE(e.min, e.max) << "starting kit " << int{e.tval} << ":" << int{e.sval};
		}
	}

	// The magical student transforms; the mimic and the ninja leave a form.
	for (int c : {CLASS_MIMIC, CLASS_MAGICAL_STUDENT, CLASS_NINJA}) {
		EXPECT_NE(cls(c).mstudent, 0) << class_at(c) << ": needs the transformation command";
	}
	EXPECT_EQ(cls(CLASS_MAGICAL_STUDENT).spell_book, 92) << class_at(CLASS_MAGICAL_STUDENT);
}

// Spell points and the count of spells to learn both start at spell_first,
// so a class with spells must not come to them before its first spell.
TEST_F(PlayerData, AClassWithSpellsFindsItsFirstSpellAtItsFirstSpellLevel)
{
	for (int c = 0; c < classes->count(); ++c) {
		const player_class &pc = cls(c);
		int lowest = 99;
		for (const magic_type &m : pc.spells.info) lowest = std::min<int>(lowest, m.slevel);
		if (lowest >= 99) continue;  // no book spells
		EXPECT_EQ(pc.spell_first, lowest) << class_at(c);
	}
}

TEST_F(PlayerData, EveryRaceTakesAClassAndEveryPairFitsItsBytes)
{
	for (int r = 0; r < races->count(); ++r) {
		const player_race &pr = race(r);
		ASSERT_NE(pr.name, 0u) << "p_race.txt: race " << r << " is missing";
		SCOPED_TRACE(race_at(r));
		EXPECT_LE(races->name_at(pr.name).size(), 13u) << "name wider than the side panel";
		// A random class is drawn until the race allows it.
		EXPECT_NE(pr.choice, 0) << "no class is allowed";
		EXPECT_GE(pr.r_rlb, 0) << "super move";
		EXPECT_LE(pr.r_rlb, 13) << "super move";
		EXPECT_GT(pr.hist, 0) << "no history chart";
		for (int c = 0; c < classes->count(); ++c) {
			int hitdie = pr.r_mhp + cls(c).c_mhp;
			EXPECT_TRUE(hitdie >= 1 && hitdie <= 255) << "with " << class_at(c) << ": hit die " << hitdie;
			EXPECT_LE(pr.r_exp + cls(c).c_exp, 255) << "with " << class_at(c) << ": experience factor";
		}
	}
	for (int r : {RACE_SAYAJIN, RACE_NO_HUNGER, RACE_HENTENTMON}) {
		EXPECT_LT(r, races->count()) << "p_race.txt: race " << r << " is tested by the game";
	}
}

TEST_F(PlayerData, EveryHistoryARaceStartsEnds)
{
	// The records of each chart, in file order.
	std::map<int, std::vector<int>> charts;
	ASSERT_GE(hist->idx, 0) << "p_hist.txt holds no record";
	for (int i = 0; i <= hist->idx; ++i) charts[hist->rec<hist_type>(i).chart].push_back(i);
	EXPECT_FALSE(charts.count(0)) << "p_hist.txt: chart 0 means no history";

	for (const auto &[chart, recs] : charts) {
		int last = 0;
		for (int i : recs) {
			const hist_type &h = hist->rec<hist_type>(i);
			EXPECT_GT(h.roll, last) << hist->where(i) << " (chart " << chart << "): rolls must ascend";
			last = h.roll;
			EXPECT_NE(h.text, 0u) << hist->where(i) << ": no text";
			if (h.next) {
				EXPECT_TRUE(charts.count(h.next)) << hist->where(i) << ": next chart " << int{h.next} << " is missing";
			}
		}
		EXPECT_EQ(last, 100) << "p_hist.txt chart " << chart << ": the last roll must be 100";
	}

	// From each race's chart every path must reach a record with next 0:
	// no chart may lead back to one on its own path.
	std::map<int, int> state;  // 1 on the current path, 2 done
	std::vector<int> path;
	std::function<bool(int)> ends = [&](int c) {
		if (state[c] == 2) return true;
		if (state[c] == 1 || !charts.count(c)) return false;
		state[c] = 1;
		path.push_back(c);
		for (int i : charts[c]) {
			int next = hist->rec<hist_type>(i).next;
			if (next && !ends(next)) return false;
		}
		path.pop_back();
		state[c] = 2;
		return true;
	};
	for (int r = 0; r < races->count(); ++r) {
		path.clear();
		std::string trail;
		bool ok = ends(race(r).hist);
		for (int c : path) trail += " " + std::to_string(c);
		EXPECT_TRUE(ok) << race_at(r) << ": the history from chart " << race(r).hist
			<< " never ends (charts" << trail << ")";
	}
}

}  // namespace
