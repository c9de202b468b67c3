// The binary caches, through the start-up that loads them: the first byte
// picks the data file (in loading order), the rest is its cache, newer
// than its text.  A cache the loader refuses is rebuilt from the text.
#include "fuzz/fuzz_game.h"
#include "fuzz/fuzz_support.h"
#include "support/temp_lib.h"

#include <vector>

int fuzz_cache(const std::uint8_t *data, std::size_t size)
{
	if (size < 1) return 0;
	fuzz_game_library_ready();
	TempLib &lib = fuzz_lib();
	const std::string &name = kDataFiles[data[0] % kDataFiles.size()];
	lib.write_bytes(fuzz_game_cache(name), std::vector<unsigned char>(data + 1, data + size));
	fuzz_game_start_and_stop();
	fuzz_game_restore();
	return 0;
}
