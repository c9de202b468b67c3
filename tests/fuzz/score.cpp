// The score file: the input is "scores.raw" of the apex directory, shown
// by the -s command (display_scores, which ends through quit) on a started
// game, whose race and class tables the records index; then the place a
// new record would take among them.
#include "fuzz/fuzz_game.h"
#include "fuzz/fuzz_support.h"

#include "files/score.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "support/headless_term.h"
#include "support/temp_lib.h"

#include <cstring>
#include <fcntl.h>
#include <vector>

int fuzz_score(const std::uint8_t *data, std::size_t size)
{
	if (!fuzz_game_start()) return 0;
	TempLib &lib = fuzz_lib();
	lib.write_bytes("apex/scores.raw", std::vector<unsigned char>(data, data + size));
	inkey_next = nullptr;
	msg_flag = false;
	{
		// The Hall of Fame waits for a key after each page.
		HeadlessTerm t(80, 24);
		t.on_script_end(ESCAPE, 1000);
		fuzz_catching_quit([] { display_scores(0, MAX_HISCORES); });
		if (highscore_fd >= 0) fd_close(highscore_fd);

		highscore_fd = fd_open(lib.path("apex/scores.raw").c_str(), O_RDONLY);
		high_score mine{};
		std::strcpy(mine.pts, "     1000");
		std::strcpy(mine.who, "Fuzz");
		(void)highscore_where(&mine);
		fd_close(highscore_fd);
		highscore_fd = -1;
	}
	lib.write("apex/scores.raw", "");
	if (!fuzz_persistent()) fuzz_game_stop();
	return 0;
}
