// The window module's font files: the input is a ".fnt" file.  The check
// runs first, as the module's loader does; a file it passes is loaded by
// the graphics library (when the build has it), its glyphs drawn and the
// font released.
#include "fuzz/fuzz_support.h"

#include "platform/sys/alport.h"
#include "support/temp_lib.h"

#include <string>
#include <vector>

int fuzz_font(const std::uint8_t *data, std::size_t size)
{
	bool ok = alport::font_file_ok(data, size, size);
#if defined(VESKLAR_HAVE_ALLEGRO) && VESKLAR_HAVE_ALLEGRO
	if (!alport::start_headless()) return 0;
	TempLib &lib = fuzz_lib();
	lib.write_bytes("xtra/fuzz.fnt", std::vector<unsigned char>(data, data + size));
	alport::font *f = alport::font_load(lib.path("xtra/fuzz.fnt").c_str());
	// The loader and the check agree.
	if ((f != nullptr) != ok) __builtin_trap();
	if (f) {
		alport::bitmap *b = alport::bmp_create(64, 32);
		std::string all;
		for (int c = 1; c < 256; c++) all += static_cast<char>(c);
		alport::text_out(b, f, all.c_str(), 0, 0, 245);
		alport::text_out(b, f, all.c_str(), -30, 20, 241);
		alport::bmp_destroy(b);
		alport::font_destroy(f);
	}
	if (!fuzz_persistent()) alport::stop();
#else
	(void)ok;
#endif
	return 0;
}
