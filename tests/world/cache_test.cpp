// The binary caches: what a cache file holds, that reading it back gives
// exactly the parsed arrays, and that no cache is trusted or left behind
// unless it is whole.
#include "world/cache.h"

#include "monsters/parse_monsters.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/parse_objects.h"
#include "objects/parse_store.h"
#include "objects/store.h"
#include "player/parse_player.h"
#include "player/race_class.h"
#include "support/headless_term.h"
#include "support/info_fixture.h"
#include "support/temp_lib.h"
#include "world/datafile.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/init.h"
#include "world/location.h"
#include "world/parse_world.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// One data file as the game holds it after start-up.
struct LoadedFile {
	cptr name;
	header *head;
	const info_layout *layout;
	parse_info_txt_func parser;
};

const LoadedFile kLoaded[] = {
	{"limits", &z_head, &maxima_layout, parse_z_info},
	{"terrain", &f_head, &feature_layout, parse_f_info},
	{"object", &k_head, &kind_layout, parse_k_info},
	{"artifact", &a_head, &artifact_layout, parse_a_info},
	{"ego_item", &e_head, &ego_layout, parse_e_info},
	{"monster", &r_head, &monster_layout, parse_r_info},
	{"vault", &v_head, &vault_layout, parse_v_info},
	{"wilds", &w_head, &wilderness_layout, parse_w_info},
	{"p_hist", &h_head, &hist_layout, parse_h_info},
	{"p_race", &p_head, &player_race_layout, parse_p_info},
	{"p_class", &c_head, &player_class_layout, parse_c_info},
	{"shop_own", &b_head, &owner_layout, parse_b_info},
	{"cost_adj", &g_head, &price_layout, parse_g_info},
};

u32b le(const std::vector<unsigned char> &b, std::size_t at, int width)
{
	u32b v = 0;
	for (int i = width - 1; i >= 0; --i) v = (v << 8) | b[at + i];
	return v;
}

void put_le(std::vector<unsigned char> &b, std::size_t at, u32b v, int width)
{
	for (int i = 0; i < width; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

class CacheTest : public ::testing::Test {
protected:
	void start()
	{
		lib.use();
		init_vesklar();
		started = true;
	}
	void stop()
	{
		cleanup_vesklar();
		started = false;
	}
	void restart()
	{
		stop();
		start();
	}
	void TearDown() override
	{
		if (started) stop();
	}
	// Makes every cache newer than its text, so only its content decides.
	void age_texts()
	{
		for (const std::string &f : kDataFiles) {
			lib.set_mtime("edit/" + f + ".txt", 1700000000);
			lib.set_mtime("data/" + f + ".raw", 1700000100);
		}
	}

	StartUpGuard keep_;
	TempLib lib;
	HeadlessTerm term{80, 24};
	bool started = false;
};

TEST(CacheLayout, RecordLengthsAreThoseOfTheCacheFiles)
{
	const std::pair<const info_layout *, int> lengths[] = {
		{&maxima_layout, 36}, {&feature_layout, 16},     {&kind_layout, 60},
		{&artifact_layout, 52}, {&ego_layout, 44},       {&monster_layout, 84},
		{&vault_layout, 12},  {&wilderness_layout, 16},  {&hist_layout, 8},
		{&player_race_layout, 68}, {&player_class_layout, 444}, {&owner_layout, 12},
		{&price_layout, 1},
	};
	for (const auto &[lay, len] : lengths) EXPECT_EQ(lay->len, len) << lay->what;
	EXPECT_FALSE(maxima_layout.names || maxima_layout.texts);
	EXPECT_FALSE(hist_layout.names);
	EXPECT_TRUE(hist_layout.texts);
}

TEST_F(CacheTest, ReadBackEqualsTheParsedArraysByteForByte)
{
	start();
	for (const LoadedFile &f : kLoaded) {
		SCOPED_TRACE(f.name);
		const header &got = *f.head;

		header h{};
		init_header(&h, got.info_num, got.info_len);
		std::vector<unsigned char> info(h.info_size);
		std::vector<char> names(z_info->fake_name_size);
		std::vector<char> texts(z_info->fake_text_size);
		h.info_ptr = info.data();
		h.name_ptr = f.layout->names ? names.data() : nullptr;
		h.text_ptr = f.layout->texts ? texts.data() : nullptr;
		FILE *fp = std::fopen(lib.path(std::string("edit/") + f.name + ".txt").c_str(), "r");
		ASSERT_NE(fp, nullptr);
		char buf[INFO_LINE_LEN];
		ASSERT_EQ(init_info_txt(fp, buf, &h, f.parser), 0);
		std::fclose(fp);

		ASSERT_EQ(got.info_size, h.info_size);
		EXPECT_EQ(std::memcmp(got.info_ptr, info.data(), h.info_size), 0);
		ASSERT_EQ(got.name_size, h.name_size);
		ASSERT_EQ(got.text_size, h.text_size);
		if (h.name_size) {
			EXPECT_EQ(std::memcmp(got.name_ptr, names.data(), h.name_size), 0);
		}
		if (h.text_size) {
			EXPECT_EQ(std::memcmp(got.text_ptr, texts.data(), h.text_size), 0);
		}
		// Every buffer of the array exists, even an empty one.
		EXPECT_EQ(got.name_ptr != nullptr, f.layout->names);
		EXPECT_EQ(got.text_ptr != nullptr, f.layout->texts);
	}
}

TEST_F(CacheTest, FileHoldsTheHeaderRecordsAndBuffersLittleEndian)
{
	start();
	std::vector<unsigned char> b = lib.bytes("data/object.raw");
	const std::vector<unsigned char> head12 = {0, 6, 0, 0, 16, 0, 60, 0, 36, 0, 960 & 0xFF, 960 >> 8};
	ASSERT_GE(b.size(), 36u);
	EXPECT_EQ(std::vector<unsigned char>(b.begin(), b.begin() + 12), head12);
	EXPECT_EQ(le(b, 12, 4), k_head.name_size);
	EXPECT_EQ(le(b, 16, 4), k_head.text_size);
	EXPECT_EQ(b.size(), 36u + 960u + k_head.name_size + k_head.text_size);

	// The dagger, record 2: weight (s16 at 22) and cost (s32 at 24).
	std::size_t dagger = 36 + 2 * 60;
	EXPECT_EQ(le(b, dagger + 8, 1), k_info[2].tval);
	EXPECT_EQ(static_cast<s16b>(le(b, dagger + 22, 2)), k_info[2].weight);
	EXPECT_EQ(static_cast<s32b>(le(b, dagger + 24, 4)), k_info[2].cost);
	EXPECT_EQ(le(b, dagger + 0, 4), k_info[2].name);
	// The names follow the records.
	EXPECT_STREQ(reinterpret_cast<const char *>(b.data()) + 36 + 960 + k_info[2].name, "& Dagger~");
}

TEST_F(CacheTest, ADifferenceInAnyOfTheFirstTwelveBytesRebuildsTheCache)
{
	start();
	std::vector<unsigned char> good = lib.bytes("data/monster.raw");
	for (int i = 0; i < 12; ++i) {
		SCOPED_TRACE(i);
		std::vector<unsigned char> bad = good;
		bad[i] ^= 0x5A;
		stop();
		lib.write_bytes("data/monster.raw", bad);
		age_texts();
		start();
		EXPECT_EQ(lib.bytes("data/monster.raw"), good);
		EXPECT_STREQ(r_name + r_info[1].name, "Scruffy little dog");
	}
}

TEST_F(CacheTest, ReservedWordsAndATailAreIgnored)
{
	start();
	std::vector<unsigned char> b = lib.bytes("data/monster.raw");
	for (int i = 20; i < 36; ++i) b[i] = 0xEE;
	b.insert(b.end(), {1, 2, 3, 4, 5});
	stop();
	lib.write_bytes("data/monster.raw", b);
	age_texts();
	start();
	EXPECT_EQ(lib.bytes("data/monster.raw"), b);
	EXPECT_STREQ(r_name + r_info[1].name, "Scruffy little dog");
}

struct Corruption {
	cptr what;
	std::function<void(std::vector<unsigned char> &)> spoil;
};

TEST_F(CacheTest, AShortOrCorruptCacheIsRebuiltFromItsText)
{
	start();
	const std::vector<unsigned char> good = lib.bytes("data/monster.raw");
	const u32b names = r_head.name_size;
	const u32b texts = r_head.text_size;
	const std::size_t names_at = 36 + r_head.info_size;
	const std::size_t race1 = 36 + 84;
	ASSERT_GT(texts, 0u);
	const u32b big = z_info->fake_name_size + 1;

	const Corruption cases[] = {
		{"header cut short", [](auto &b) { b.resize(20); }},
		{"records missing", [](auto &b) { b.resize(36); }},
		{"records cut", [&](auto &b) { b.resize(names_at - 1); }},
		{"text cut by one byte", [](auto &b) { b.pop_back(); }},
		{"name size beyond the limits", [&](auto &b) { put_le(b, 12, big, 4); }},
		{"name size beyond the file", [&](auto &b) { put_le(b, 12, names + texts + 1, 4); }},
		{"text size zero under text offsets", [](auto &b) { put_le(b, 16, 0, 4); }},
		{"name offset past the names", [&](auto &b) { put_le(b, race1, names, 4); }},
		{"text offset past the texts", [&](auto &b) { put_le(b, race1 + 4, texts + 7, 4); }},
		{"names not zero-terminated", [&](auto &b) { b[names_at + names - 1] = 'x'; }},
		{"names not starting with the empty string", [&](auto &b) { b[names_at] = 'x'; }},
	};
	for (const Corruption &c : cases) {
		SCOPED_TRACE(c.what);
		std::vector<unsigned char> bad = good;
		c.spoil(bad);
		stop();
		lib.write_bytes("data/monster.raw", bad);
		age_texts();
		start();
		EXPECT_EQ(lib.bytes("data/monster.raw"), good);
		EXPECT_STREQ(r_name + r_info[1].name, "Scruffy little dog");
		EXPECT_EQ(r_head.name_size, names);
	}
}

TEST_F(CacheTest, LimitsWhoseArraysOverflowSixteenBitsAreRebuiltFromTheText)
{
	start();
	const std::vector<unsigned char> good = lib.bytes("data/limits.raw");
	std::vector<unsigned char> bad = good;
	// k_max (u16 at 10 of the record): 1093 kinds of 60 bytes need 65580.
	put_le(bad, 36 + 10, 1093, 2);
	stop();
	lib.write_bytes("data/limits.raw", bad);
	age_texts();
	start();
	EXPECT_EQ(lib.bytes("data/limits.raw"), good);
	EXPECT_EQ(z_info->k_max, 16);
}

TEST_F(CacheTest, ACacheThatCannotBeWrittenWholeIsNeverLeftBehind)
{
	start();
	const std::vector<unsigned char> old_cache = lib.bytes("data/vault.raw");
	stop();

	std::string text = lib.read("edit/vault.txt");
	std::size_t at = text.find("Small cell");
	ASSERT_NE(at, std::string::npos);
	text.replace(at, 10, "Tiny cellar");
	lib.write("edit/vault.txt", text);
	age_texts();
	lib.set_mtime("edit/vault.txt", 1700000200);

	// Any file written past 40 bytes fails: the new cache cannot be written.
	std::signal(SIGXFSZ, SIG_IGN);
	struct rlimit saved;
	getrlimit(RLIMIT_FSIZE, &saved);
	struct rlimit tiny = saved;
	tiny.rlim_cur = 40;
	ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
	lib.use();
	init_vesklar();
	started = true;
	setrlimit(RLIMIT_FSIZE, &saved);

	// The game runs on the text it parsed, and the old cache is untouched.
	EXPECT_STREQ(v_name + v_info[1].name, "Tiny cellar");
	EXPECT_STREQ(v_text + v_info[1].text, "%%%%%%.&.%%%%%%");
	EXPECT_EQ(lib.bytes("data/vault.raw"), old_cache);
	EXPECT_FALSE(lib.exists("data/vault.raw.tmp"));

	// The next start still finds the cache stale and rebuilds it.
	restart();
	EXPECT_NE(lib.bytes("data/vault.raw"), old_cache);
	EXPECT_STREQ(v_name + v_info[1].name, "Tiny cellar");
}

TEST_F(CacheTest, WriteFailsCleanlyWithoutItsDirectory)
{
	header h{};
	init_header(&h, 1, 1);
	byte rec = 7;
	h.info_ptr = &rec;
	std::string path = lib.path("nowhere/x.raw");
	EXPECT_EQ(cache_write(path.c_str(), &h, price_layout), -1);
	EXPECT_FALSE(lib.exists("nowhere/x.raw.tmp"));

	path = lib.path("data/x.raw");
	EXPECT_EQ(cache_write(path.c_str(), &h, price_layout), 0);
	std::vector<unsigned char> b = lib.bytes("data/x.raw");
	ASSERT_EQ(b.size(), 37u);
	EXPECT_EQ(b[36], 7);
	EXPECT_FALSE(lib.exists("data/x.raw.tmp"));
}

TEST(CacheLoader, ACountWhoseRecordsOverflowSixteenBitsIsRefused)
{
	// 1093 kinds of 60 bytes need 65580 bytes, which info_size cannot say.
	DataHeadsGuard keep_heads;
	init_header(&k_head, 1093, 60);
	vptr info = nullptr;
	char *name = nullptr;
	char *text = nullptr;
	EXPECT_EQ(init_info("object", &k_head, &info, &name, &text), -1);
	EXPECT_EQ(info, nullptr);

	header stranger{};
	init_header(&stranger, 1, 1);
	EXPECT_EQ(init_info("cost_adj", &stranger, &info, &name, &text), -1);
}

}  // namespace
