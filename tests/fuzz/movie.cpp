// Movie playback: the input is a movie file of the user directory, played
// with -x's calls onto the headless main window under the virtual clock.
#include "fuzz/fuzz_support.h"

#include "support/message_capture.h"
#include "platform/keycodes.h"
#include "platform/files.h"
#include "platform/main.h"
#include "platform/movie.h"
#include "platform/input.h"
#include "platform/message.h"
#include "support/headless_term.h"
#include "support/info_fixture.h"
#include "support/temp_lib.h"
#include "support/virtual_clock.h"
#include "world/paths.h"

#include <vector>

int fuzz_movie(const std::uint8_t *data, std::size_t size)
{
	TempLib &lib = fuzz_lib();
	lib.write_bytes("user/fuzz.vmv", std::vector<unsigned char>(data, data + size));
	lib.use();
	inkey_next = nullptr;
	msg_flag = false;
	message_column = 0;
	{
		VirtualClock clock;
		MessageCapture capture;
		HeadlessTerm t(80, 24);
		// An overflowing ring waits for a key.
		t.on_script_end(ESCAPE, 1000);
		term *main = vesklar_term[0];
		main->fixed_shape = false;
		fuzz_catching_quit([] {
			if (prepare_browse_movie("fuzz.vmv") == 0) browse_movie();
		});
		if (movie_fd >= 0) fd_close(movie_fd);
		movie_fd = -1;
		browsing_movie = false;
		epoch_time = 0;
		chuukei_client = false;
	}
	msg_flag = false;
	message_column = 0;
	free_file_paths();
	return 0;
}
