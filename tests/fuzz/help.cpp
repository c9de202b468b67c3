// The help and information viewer on the headless display: the bytes
// before the first NUL are the keys pressed (at most 64, then Escape for
// every further wait), the rest is a help file shown with show_file as the
// help command shows a file.  The library's own help files are there too,
// so menus and links lead somewhere.
#include "fuzz/fuzz_support.h"

#include "support/message_capture.h"
#include "files/help.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/term.h"
#include "support/headless_term.h"
#include "support/info_fixture.h"
#include "support/temp_lib.h"
#include "world/paths.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MAX_KEYS = 64;

void copy_help_files()
{
	static bool copied = false;
	if (copied) return;
	copied = true;
	std::error_code ec;
	for (const auto &entry : fs::directory_iterator(fs::path(VESKLAR_SOURCE_DIR) / "lib" / "help", ec)) {
		fs::copy_file(entry.path(), fuzz_lib().path("help/" + entry.path().filename().string()),
		              fs::copy_options::overwrite_existing, ec);
	}
}

} // namespace

int fuzz_help(const std::uint8_t *data, std::size_t size)
{
	fuzz_split in = fuzz_split_at_nul(data, size);
	if (in.head.size() > MAX_KEYS) in.head.resize(MAX_KEYS);
	copy_help_files();
	fuzz_lib().write("help/fuzz.txt", in.tail);
	fuzz_lib().use();

	inkey_xtra = inkey_base = inkey_scan = inkey_flag = false;
	inkey_next = nullptr;
	msg_flag = false;
	message_column = 0;
	{
		MessageCapture capture;
		HeadlessTerm t(80, 24);
		t.script_keys(in.head);
		t.on_script_end(ESCAPE, 100000);
		fuzz_catching_quit([] { (void)show_file("fuzz.txt", nullptr, 0, 0); });
	}
	inkey_next = nullptr;
	msg_flag = false;
	message_column = 0;
	free_file_paths();
	return 0;
}
