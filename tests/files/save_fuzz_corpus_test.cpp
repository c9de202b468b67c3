// The seed files of the save reader's fuzz corpus: every kind of file the
// reader takes, each accepted, and how to make them again.  (The whole
// corpus is replayed through the target with the other fuzz targets'.)
#include "files/save_image.h"
#include "files/save.h"
#include "files/save_read.h"
#include "fuzz/save.h"
#include "support/save_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path corpus_dir()
{
	return fs::path(VESKLAR_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / "save";
}

// The seed files reach the end of the reader, so the fuzzer starts from
// accepted games rather than from refusals.
TEST(SaveFuzzCorpus, TheSeedFilesAreAccepted)
{
	SaveWorld world;
	int seeds = 0;
	for (const auto &entry : fs::directory_iterator(corpus_dir())) {
		const std::string name = entry.path().filename().string();
		if (name.rfind("game-", 0) != 0 && name.rfind("image-", 0) != 0) continue;
		SCOPED_TRACE(name);
		std::ifstream in(entry.path(), std::ios::binary);
		std::vector<byte> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		if (!bytes.empty() && bytes[0] == FUZZ_SAVE_VALUES) {
			bytes.erase(bytes.begin());
			bytes.resize(bytes.size() + 8);
			bytes = save_encode(bytes);
		}
		world.reset();
		EXPECT_EQ(rd_savefile_bytes(bytes.data(), bytes.size()), 0);
		seeds++;
	}
	EXPECT_GE(seeds, 9);
	world.reset();
}

void write_seed(const std::string &name, std::vector<byte> bytes, bool as_values)
{
	if (as_values) {
		bytes = save_values(bytes);
		bytes.resize(bytes.size() - 8);
		bytes.insert(bytes.begin(), FUZZ_SAVE_VALUES);
	}
	std::ofstream out(corpus_dir() / name, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Run by hand (--gtest_also_run_disabled_tests) to make the seed files
// again after the layout changed; the set is the one a minimising merge of
// the fuzzer keeps (a living game as a raw file adds nothing to the same
// game given as values).
TEST(SaveFuzzCorpus, DISABLED_WriteSeeds)
{
	SaveWorld world;
	world.make_character(4, false);
	ASSERT_TRUE(save_player());
	write_seed("game-living-values", world.save_bytes(), true);
	p_ptr->is_dead = true;
	ASSERT_TRUE(save_player());
	write_seed("game-dead", world.save_bytes(), false);

	const s16b kind = world.plain_kinds().at(0);
	const s16b wear = world.wearable_kinds().at(0);
	// 0.5.5 is laid out as 0.5.4, and adds nothing the fuzzer can reach.
	for (int minor_patch : {50, 53, 54, 57, 58, 59, 60}) {
		SaveImage im;
		im.version[1] = static_cast<byte>(minor_patch / 10);
		im.version[2] = static_cast<byte>(minor_patch % 10);
		ImageItem a;
		a.k_idx = kind;
		a.note = "@q";
		ImageItem b;
		b.k_idx = wear;
		im.inventory = {{0, a}, {24, b}, {999, a}};
		im.stores[7].stock = {a, b};
		ImageMonster m;
		m.r_idx = world.monster_race_idx();
		m.fy = 7;
		m.fx = 7;
		im.monsters = {m};
		ImageItem held = a;
		held.held_m_idx = 1;
		ImageItem floor = b;
		floor.iy = 3;
		floor.ix = 4;
		im.objects = {held, floor};
		if (minor_patch == 60) {
			im.rand_artifacts = true;
			im.randart_count = 2;
		}
		write_seed("image-0." + std::to_string(minor_patch / 10) + "." + std::to_string(minor_patch % 10),
		           im.bytes(), true);
	}
}

} // namespace
