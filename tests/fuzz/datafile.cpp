// The thirteen data files, each through the start-up that reads it: the
// first byte picks the file (in loading order), the rest is its text.  Its
// cache is gone, so the start-up parses the text, writes the cache and
// runs on what it reads back, as on a first start.
#include "fuzz/fuzz_game.h"
#include "fuzz/fuzz_support.h"
#include "support/temp_lib.h"

int fuzz_datafile(const std::uint8_t *data, std::size_t size)
{
	if (size < 1) return 0;
	fuzz_game_library_ready();
	TempLib &lib = fuzz_lib();
	const std::string &name = kDataFiles[data[0] % kDataFiles.size()];
	lib.write(fuzz_game_text(name), std::string(reinterpret_cast<const char *>(data + 1), size - 1));
	lib.remove(fuzz_game_cache(name));
	fuzz_game_start_and_stop();
	fuzz_game_restore();
	return 0;
}
