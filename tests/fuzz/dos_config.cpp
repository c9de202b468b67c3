// The window module's configuration: the input is "vekdos.cfg", read
// through the graphics library's configuration reader and taken apart as
// the module's start-up and its resolution menu do (the chosen mode, then
// every mode the menu lists), and read again as "sound.cfg" for the
// samples of every sound event.
#include "fuzz/fuzz_support.h"

#include "platform/main_dos.h"
#include "platform/message.h"
#include "platform/sys/alport.h"
#include "support/temp_lib.h"

#include <string>
#include <vector>

int fuzz_dos_config(const std::uint8_t *data, std::size_t size)
{
#if defined(VESKLAR_HAVE_ALLEGRO) && VESKLAR_HAVE_ALLEGRO
	if (!alport::start_headless()) return 0;
	TempLib &lib = fuzz_lib();
	std::vector<unsigned char> bytes(data, data + size);
	lib.write_bytes("xtra/vekdos.cfg", bytes);
	std::string path = lib.path("xtra/vekdos.cfg");

	alport::config_file(path.c_str());
	int chosen = alport::config_int("Vesklar", "Resolution", 1);
	(void)dos_read_mode(chosen);
	for (int m = 1; m <= 15; m++) {
		if (dos_read_mode(m).screen_wid <= 0) break;
	}
	(void)alport::config_int("Vesklar", "Sound", 1);
	(void)alport::config_int("Vesklar", "Graphics", 1);
	for (int i = 0; i < 16; i++) (void)alport::config_string("Background", ("Background-" + std::to_string(i)).c_str(), "");

	alport::config_override(path.c_str());
	for (int e = 1; e < DOS_SOUND_EVENTS && e < MSG_MAX; e++) {
		if (!vesklar_sound_name[e][0]) continue;
		(void)alport::config_words("Sound", vesklar_sound_name[e]);
	}
	alport::config_override(nullptr);

	// No file: nothing is left to write back.
	lib.write("xtra/empty.cfg", "");
	alport::config_file(lib.path("xtra/empty.cfg").c_str());
	if (!fuzz_persistent()) alport::stop();
#else
	(void)data;
	(void)size;
#endif
	return 0;
}
