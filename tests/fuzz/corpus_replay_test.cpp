// Every input ever kept for a fuzz target (the library's own files, the
// test fixtures and each crasher found, minimised) is run through the
// target again, so a reader fault once fixed stays fixed.
#include "fuzz/fuzz_game.h"
#include "fuzz/fuzz_support.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> target_names()
{
	std::vector<std::string> names;
	for (const fuzz_target &t : fuzz_targets()) names.push_back(t.name);
	return names;
}

class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpus, EveryKeptInputRunsCleanly)
{
	const fuzz_target *target = nullptr;
	for (const fuzz_target &t : fuzz_targets())
		if (GetParam() == t.name) target = &t;
	ASSERT_NE(target, nullptr);

	fs::path dir = fs::path(VESKLAR_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / GetParam();
	std::vector<fs::path> inputs;
	for (const auto &entry : fs::directory_iterator(dir))
		if (entry.is_regular_file()) inputs.push_back(entry.path());
	std::sort(inputs.begin(), inputs.end());
	ASSERT_FALSE(inputs.empty()) << "no corpus in " << dir;

	for (const fs::path &p : inputs) {
		SCOPED_TRACE(p.filename().string());
		std::ifstream in(p, std::ios::binary);
		std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		EXPECT_EQ(target->run(bytes.data(), bytes.size()), 0);
	}
}

// The fuzz stage of the test script fuzzes every corpus directory, and the
// replay above only runs listed targets: a corpus without its target would
// be neither fuzzed nor replayed.
TEST(FuzzCorpus, EveryCorpusHasItsTarget)
{
	fs::path root = fs::path(VESKLAR_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
	std::vector<std::string> dirs;
	for (const auto &entry : fs::directory_iterator(root))
		if (entry.is_directory()) dirs.push_back(entry.path().filename().string());
	std::vector<std::string> names = target_names();
	std::sort(dirs.begin(), dirs.end());
	std::sort(names.begin(), names.end());
	EXPECT_EQ(dirs, names);
}

// The targets that need a started game would test nothing if the game did
// not start on their library.
TEST(FuzzGame, TheGameStartsOnTheFuzzLibraryAndStopsCleanly)
{
	ASSERT_TRUE(fuzz_game_start()) << fuzz_last_quit();
	EXPECT_NE(VESKLAR_DIR_EDIT, nullptr);
	fuzz_game_stop();
	EXPECT_EQ(VESKLAR_DIR_EDIT, nullptr);
	EXPECT_FALSE(fuzz_game_start_and_stop()) << fuzz_last_quit();
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(target_names()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

} // namespace
