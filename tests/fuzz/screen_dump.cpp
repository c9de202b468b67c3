// The screen-dump loader: the input is "dump.txt" of the user directory,
// loaded onto the headless main window as the load-screen command does.
#include "fuzz/fuzz_support.h"

#include "support/message_capture.h"
#include "files/screen_dump.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/term.h"
#include "support/headless_term.h"
#include "support/info_fixture.h"
#include "support/temp_lib.h"
#include "world/paths.h"

int fuzz_screen_dump(const std::uint8_t *data, std::size_t size)
{
	fuzz_lib().write("user/dump.txt", std::string(reinterpret_cast<const char *>(data), size));
	fuzz_lib().use();
	inkey_xtra = inkey_base = inkey_scan = inkey_flag = false;
	inkey_next = nullptr;
	msg_flag = false;
	message_column = 0;
	{
		MessageCapture capture;
		HeadlessTerm t(80, 24);
		t.on_script_end(ESCAPE, 1000);
		fuzz_catching_quit([] { do_cmd_load_screen(); });
	}
	msg_flag = false;
	message_column = 0;
	fuzz_lib().remove("user/dump.txt");
	free_file_paths();
	return 0;
}
